// The global generator: xorshift128 seeded by a linear recurrence (see Random.h for
// the draws each call consumes).
#include "engine/Random.h"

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

}  // namespace

Random::State Random::s_state = Seeded(0);

void Random::InitState(const std::int32_t seed) { s_state = Seeded(seed); }
Random::State Random::state() { return s_state; }

void Random::SetState(const State& s) {
    // The all-zero state would only ever give zeros.
    s_state = (s.s0 | s.s1 | s.s2 | s.s3) != 0 ? s : Seeded(0);
}

std::uint32_t Random::NextUInt() {
    State& s = s_state;
    const std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

int Random::Range(const int min, const int max) {
    if (max <= min) return min;
    // The draw modulo the span: its bias is below span / 2^32, nothing at the game's spans.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() { return UnitInclusive(NextUInt()); }

float Random::Range(const float min, const float max) {
    const float t = value();
    return t >= 1.0f ? max : min + (max - min) * t;
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    const float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Quaternion Random::rotationUniform() {
    // Shoemake's method: three uniform numbers give a uniform unit quaternion.
    const float u1 = value();
    const float u2 = value() * 2.0f * Mathf::PI;
    const float u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).Normalized();
}

}  // namespace Engine
