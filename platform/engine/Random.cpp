// The global generator: xorshift128 seeded by a linear recurrence (see Random.h for
// the draws each call consumes).
#include "engine/Random.h"

#include "engine/World.h"

namespace Engine {
namespace {

constexpr std::uint32_t kSeedMultiplier = 1812433253u;

// 23 random bits over 2^23 - 1 steps: 0 and 1 are both reachable.
float UnitInclusive(const std::uint32_t draw) {
    return static_cast<float>(draw & 0x7FFFFFu) * (1.0f / 8388607.0f);
}

Random::State Seeded(const std::int32_t seed) {
    Random::State s;
    s.s0 = static_cast<std::uint32_t>(seed);
    s.s1 = s.s0 * kSeedMultiplier + 1u;
    s.s2 = s.s1 * kSeedMultiplier + 1u;
    s.s3 = s.s2 * kSeedMultiplier + 1u;
    return s;
}

// One generator per world, so a match draws the same numbers whatever plays beside it.
struct Generator {
    Random::State state = Seeded(0);
};

WorldLocal<Generator> generator;

// The calls below look the world's generator up once and draw from it.
Random::State& Current() { return generator->state; }

std::uint32_t Next(Random::State& s) {
    const std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float UnitValue(Random::State& s) { return UnitInclusive(Next(s)); }

float Between(Random::State& s, const float min, const float max) {
    const float t = UnitValue(s);
    return t >= 1.0f ? max : min + (max - min) * t;
}

}  // namespace

void Random::InitState(const std::int32_t seed) { Current() = Seeded(seed); }
Random::State Random::state() { return Current(); }

void Random::SetState(const State& s) {
    // The all-zero state would only ever give zeros.
    Current() = (s.s0 | s.s1 | s.s2 | s.s3) != 0 ? s : Seeded(0);
}

std::uint32_t Random::NextUInt() { return Next(Current()); }

int Random::Range(const int min, const int max) {
    if (max <= min) return min;
    // The draw modulo the span: its bias is below span / 2^32, nothing at the game's spans.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() { return UnitValue(Current()); }

float Random::Range(const float min, const float max) { return Between(Current(), min, max); }

Vector2 Random::insideUnitCircle() {
    State& s = Current();
    const float angle = UnitValue(s) * 2.0f * Mathf::PI;
    const float radius = std::sqrt(UnitValue(s));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

namespace {
Vector3 OnUnitSphere(Random::State& s) {
    const float z = Between(s, -1.0f, 1.0f);
    const float angle = UnitValue(s) * 2.0f * Mathf::PI;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}
}  // namespace

Vector3 Random::onUnitSphere() { return OnUnitSphere(Current()); }

Vector3 Random::insideUnitSphere() {
    State& s = Current();
    const Vector3 direction = OnUnitSphere(s);
    return direction * std::cbrt(UnitValue(s));
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    State& s = Current();
    const float u1 = UnitValue(s);
    const float u2 = UnitValue(s) * 2.0f * Mathf::PI;
    const float u3 = UnitValue(s) * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

}  // namespace Engine
