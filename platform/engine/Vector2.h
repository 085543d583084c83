/*
 * Provides a two-float vector with inline arithmetic, comparison, angle and easing functions.
 * Operators and most helpers return new values, while Set, Normalize and the compound assignments
 * change the vector in place. Larger helpers build on smaller ones: SignedAngle adds a sign to
 * Angle, and SmoothDamp limits its step with ClampMagnitude. No state is kept between calls, so a
 * caller of SmoothDamp must hold the velocity and pass it back at each step.
 */
#pragma once
// Vector2: a 2D value. Angles in degrees; SignedAngle is positive counter-clockwise
// (from +x toward +y). == compares with a tolerance (difference shorter than 1e-5);
// normalising a vector shorter than 1e-5 gives zero.
#include "engine/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kEpsilon = 1e-5f;
    // Compared with the product of two lengths in Angle, not with a single length.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(const float x_, const float y_) : x(x_), y(y_) {}

    // Only declared here, because the struct is still incomplete inside its own body; the values
    // follow below it.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // Index 0 gives x and every other index gives y; there is no range check.
    float operator[](const int i) const { return i == 0 ? x : y; }
    float& operator[](const int i) { return i == 0 ? x : y; }
    void Set(const float nx, const float ny) { x = nx; y = ny; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        const float m = Magnitude();
        // The comparison is strict, so the division is never reached with a zero length.
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(const float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(const float s) const { return {x / s, y / s}; }
    // Component-wise product and quotient.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(const float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(const float s) { x /= s; y /= s; return *this; }
    // Compares squared lengths, which saves a square root. With a tolerance, a == b and b == c do
    // not imply a == c, so keys and hashes need Equals.
    bool operator==(const Vector2& o) const { return (*this - o).SqrMagnitude() < kEpsilon * kEpsilon; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    // Exact component equality, for containers and stored data.
    constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static float SqrMagnitude(const Vector2& v) { return v.SqrMagnitude(); }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, const float t) { return a + (b - a) * t; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, const float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, const float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqr = delta.SqrMagnitude();
        // Returns the target itself once it is within reach, so repeated calls end exactly on it.
        // The zero test also keeps the division below from dividing by zero when the step is
        // negative; such a step moves away from the target.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, const float maxLength) {
        const float sqr = v.SqrMagnitude();
        // The root is taken only when the vector is too long: (6, 8) with a limit of 5 has 100 >
        // 25 and becomes (6, 8) / 10 * 5 = (3, 4).
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // The normal must have length 1, as it is not normalised here. For (1, -1) against up the
        // dot product is -1, so 2 * up is added, giving (1, 1).
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // The vector turned 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient just past 1 or -1, where the arc cosine has no value,
        // hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        const float unsignedAngle = Angle(from, to);
        // The sign comes from the 2D cross product. It is zero for opposite vectors, so a half
        // turn reads as +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -unsignedAngle : unsignedAngle;
    }
    // The same over the current frame's time.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              const float smoothTime, const float maxSpeed = Mathf::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
    }
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, const float maxSpeed, const float deltaTime) {
        // With no time passed, the position and the velocity both stay as they are.
        if (deltaTime <= 0.0f) return current;
        // The lower bound keeps the division for omega finite when smoothTime is zero or negative.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float k = omega * deltaTime;
        // A cheap approximation of exp(-k). For smoothTime 0.2 and a 1/60 second step, k is about
        // 0.167 and decay about 0.847.
        const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        // Limits the distance covered by the spring, which in turn limits the speed. An infinite
        // maxSpeed leaves the difference unchanged.
        const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        const Vector2 clampedTarget = current - change;
        const Vector2 temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * decay;
        Vector2 result = clampedTarget + (change + temp) * decay;
        // A positive dot product means the result lies beyond the target as seen from current. It
        // is then set onto the target and the velocity cleared, so it does not swing past.
        if (Dot(target - current, result - target) > 0.0f) {
            result = target;
            currentVelocity = zero;
        }
        return result;
    }
};

constexpr Vector2 operator*(const float s, const Vector2& v) { return v * s; }

// Being inline, these definitions can sit in a header included by many source files without
// clashing at link time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

}  // namespace Engine
