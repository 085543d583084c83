/*
 * Finds the lattice cell around a point, hashes the cell's four corners to a gradient each, and
 * blends the four gradient values with eased weights. The hash chains the permutation table, first
 * over x and then over y, so neighbouring cells agree on the corners they share and the noise
 * joins up across edges. The blended value is finally moved into [0, 1].
 */
#include "engine/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Engine::Mathf {

namespace {

// Ken Perlin's reference permutation.
constexpr std::array<uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps the index, so callers may pass sums beyond the table: 255 + 255 + 1 = 511 reads
// entry 255.
int Hash(const int i) { return kPermutation[static_cast<size_t>(i & 255)]; }

// Eases 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope and curvature at both ends, which hides the
// seams between cells.
float Fade(const float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product with one of eight unit-ish gradients picked by the hash.
float Gradient(const int hash, const float x, const float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

float Lerp(const float a, const float b, const float t) { return a + (b - a) * t; }

}  // namespace

float PerlinNoise(const float x, const float y) {
    // Infinity and NaN have no cell, and converting them to int would be undefined; they get the
    // same value as a lattice point.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // fmod comes before the cast so that huge coordinates fit an int, and it keeps the sign, hence
    // the added 256: -3 gives 253, while 300 gives 44 + 256 = 300, masked to 44.
    const int xi = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    const int yi = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = Fade(dx);
    const float v = Fade(dy);
    // The first letter is the x side and the second the y side, a for the lower and b for the
    // upper.
    const int aa = Hash(Hash(xi) + yi);
    const int ab = Hash(Hash(xi) + yi + 1);
    const int ba = Hash(Hash(xi + 1) + yi);
    const int bb = Hash(Hash(xi + 1) + yi + 1);
    // Each gradient takes the offset from its own corner, so the far side subtracts 1. On a
    // lattice point the offset and both weights are 0, which makes the result exactly 0.5.
    const float bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    const float top = Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    // The raw value lies within about [-1, 1]; halve and lift it into [0, 1].
    const float value = 0.5f * (Lerp(bottom, top, v) + 1.0f);
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace Engine::Mathf
