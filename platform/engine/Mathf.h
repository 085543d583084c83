#pragma once
// Scalar helpers of the engine's value math, in single precision.
// Conventions: Lerp, InverseLerp and SmoothStep clamp their parameter to 0..1;
// InverseLerp of equal bounds is 0; Sign(0) is +1; angles are in degrees;
// LerpAngle and MoveTowardsAngle turn the shorter way; Epsilon is the smallest
// positive float (the denormal minimum); RoundHalfToEven rounds halves to the even
// neighbour (std::round goes away from zero).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Time.h"

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
inline constexpr float MaxValue = std::numeric_limits<float>::max();
inline constexpr float MinValue = std::numeric_limits<float>::lowest();

inline float Abs(const float v) { return std::fabs(v); }
constexpr int Abs(const int v) { return v < 0 ? -v : v; }
constexpr float Sign(const float v) { return v >= 0.0f ? 1.0f : -1.0f; }
constexpr float Min(const float a, const float b) { return a < b ? a : b; }
constexpr float Max(const float a, const float b) { return a > b ? a : b; }
constexpr int Min(const int a, const int b) { return a < b ? a : b; }
constexpr int Max(const int a, const int b) { return a > b ? a : b; }
inline float Sqrt(const float v) { return std::sqrt(v); }
inline float Pow(const float v, const float p) { return std::pow(v, p); }
inline float Exp(const float v) { return std::exp(v); }
inline float Log(const float v) { return std::log(v); }
inline float Sin(const float r) { return std::sin(r); }
inline float Cos(const float r) { return std::cos(r); }
inline float Tan(const float r) { return std::tan(r); }
inline float Asin(const float v) { return std::asin(v); }
// std::acos, with its two commonest arguments answered without the library: acos(+-0) is pi/2
// rounded to float, which is PI / 2 exactly, and acos(1) is +0.
inline float Acos(const float v) {
    if (v == 0.0f) return PI / 2.0f;
    if (v == 1.0f) return 0.0f;
    return std::acos(v);
}
inline float Atan(const float v) { return std::atan(v); }
inline float Atan2(const float y, const float x) { return std::atan2(y, x); }
inline float Floor(const float v) { return std::floor(v); }
inline float Ceil(const float v) { return std::ceil(v); }
inline int FloorToInt(const float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(const float v) { return static_cast<int>(std::ceil(v)); }

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
inline float RoundHalfToEven(const float v) {
    const float lower = std::floor(v);
    const float fraction = v - lower;
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
inline int RoundHalfToEvenToInt(const float v) { return static_cast<int>(RoundHalfToEven(v)); }

constexpr float Clamp(const float v, const float min, const float max) { return v < min ? min : (v > max ? max : v); }
constexpr int Clamp(const int v, const int min, const int max) { return v < min ? min : (v > max ? max : v); }
constexpr float Clamp01(const float v) { return Clamp(v, 0.0f, 1.0f); }

constexpr float LerpUnclamped(const float a, const float b, const float t) { return a + (b - a) * t; }
constexpr float Lerp(const float a, const float b, const float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// 0 when a == b; the result is clamped to 0..1.
constexpr float InverseLerp(const float a, const float b, const float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Hermite ease between from and to, parameter clamped to 0..1.
inline float SmoothStep(const float from, const float to, const float t) {
    const float c = Clamp01(t);
    const float s = -2.0f * c * c * c + 3.0f * c * c;
    return to * s + from * (1.0f - s);
}

// Equal within a tolerance scaled to the operands (at least 8 times Epsilon).
inline bool Approximately(const float a, const float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline float MoveTowards(const float current, const float target, const float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// t wrapped into [0, length): Repeat(-1, 3) == 2.
inline float Repeat(const float t, const float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length.
inline float PingPong(const float t, const float length) {
    const float r = Repeat(t, length * 2.0f);
    return length - Abs(r - length);
}

// The shortest signed difference from current to target, in (-180, 180].
inline float DeltaAngle(const float current, const float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
inline float LerpAngle(const float a, const float b, const float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowardsAngle(const float current, const float target, const float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target; velocity is carried between calls.
// maxSpeed limits the change (Infinity for none); deltaTime <= 0 leaves current.
inline float SmoothDamp(const float current, float target, float& currentVelocity, float smoothTime,
                        const float maxSpeed, const float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        currentVelocity = (result - originalTarget) / deltaTime;
    }
    return result;
}
// The same over the current frame's time.
inline float SmoothDamp(const float current, const float target, float& currentVelocity, const float smoothTime,
                        const float maxSpeed = Infinity) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}
inline float SmoothDampAngle(const float current, float target, float& currentVelocity, const float smoothTime,
                             const float maxSpeed, const float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

inline bool IsFinite(const float v) { return std::isfinite(v); }

}  // namespace Engine::Mathf
