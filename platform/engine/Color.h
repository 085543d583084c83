/*
 * Holds colours in two forms: floats for arithmetic, blending and HSV work, and bytes for compact
 * storage. Float arithmetic runs channel by channel, alpha included, and may leave 0..1; the range
 * is enforced only on the way to bytes. Conversions between the forms are explicit, since going to
 * bytes loses precision. The HSV conversions and the asset reader are defined out of line, which
 * keeps the asset headers out of this one.
 */
#pragma once
// Color: RGBA in floats (0..1 for ordinary colours, not clamped); Color32: RGBA bytes.
// Lerp clamps its parameter; == compares with a tolerance like the vectors.
#include <cstdint>
#include <string_view>

#include "engine/Vector4.h"

namespace Engine {

// A declaration is enough here, as Read takes the reader by reference.
class AssetReader;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three channels give an opaque colour, whereas the default constructor leaves alpha at 0,
    // fully transparent.
    constexpr Color(const float r_, const float g_, const float b_, const float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // Color is still incomplete at this point, so the constants are only declared here; their
    // constexpr definitions follow the class.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

    // Any index other than 0, 1 or 2 lands on alpha.
    float operator[](const int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float& operator[](const int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out, so this is the V of HSV.
    float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Alpha takes part like the other channels: the sum of two opaque colours has alpha 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(const float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(const float s) const { return {r / s, g / s, b / s, a / s}; }
    // Goes through Vector4 for its tolerance, so two colours that compare equal may still differ
    // slightly in their bits.
    bool operator==(const Color& o) const { return static_cast<Vector4>(*this) == static_cast<Vector4>(o); }
    bool operator!=(const Color& o) const { return !(*this == o); }

    // Extrapolates when t is outside 0..1: from clear to opaque white, t = 2 gives 2 in each
    // channel.
    static Color LerpUnclamped(const Color& x, const Color& y, const float t) { return x + (y - x) * t; }
    static Color Lerp(const Color& x, const Color& y, const float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // Hue, saturation and value all 0..1.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);

    // Reads field `field` of an asset: {"r": .., "g": .., "b": .., "a": ..} (a optional, 1).
    static Color Read(const AssetReader& reader, std::string_view field);
};

constexpr Color operator*(const float s, const Color& c) { return c * s; }

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Green is 235/255 and blue 4/255, so this is not the pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(const std::uint8_t r_, const std::uint8_t g_, const std::uint8_t b_, const std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, scaled to 0..255 and rounded to nearest.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Exact, byte for byte, unlike the tolerant comparison of Color.
    constexpr bool operator==(const Color32&) const = default;

    static std::uint8_t ToByte(const float v) {
        // Clamping first keeps the result within a byte, so 2.0 gives 255. lround takes halves
        // away from zero: 0.5 * 255 = 127.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
    }
};

}  // namespace Engine
