/*
 * Gives engine code its 3D arithmetic, measurements and motion helpers. Small by-value operators
 * and SqrMagnitude form the base, and the length, projection, angle and interpolation functions
 * are built from them. The longer routines are declared in the struct and defined below it:
 * RotateTowards turns through SlerpUnclamped and falls back to MoveTowards, and SmoothDamp limits
 * its speed through ClampMagnitude. No function keeps state between calls; the velocity SmoothDamp
 * needs belongs to the caller, who passes it in by reference.
 */
#pragma once
// Vector3: a 3D value in the engine's left-handed frame (x right, y up, z forward).
// == compares with a tolerance (difference shorter than 1e-5); normalising a vector
// shorter than 1e-5 gives zero; Lerp clamps its parameter, LerpUnclamped does not.
#include "engine/Mathf.h"
#include "engine/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 1e-5f;
    // Lower limit for the product of two lengths in Angle, so far smaller than kEpsilon: two
    // vectors of length 1e-7 multiply to 1e-14 and still get an angle, though Normalized would
    // turn each into zero.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(const float x_, const float y_, const float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(const float x_, const float y_) : x(x_), y(y_), z(0.0f) {}
    // (x, y, 0), and back to (x, y) dropping z, as the engine's own conversions do.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Only declared here, because the type is incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    // Index 0 is x, 1 is y, and every other value, negative ones included, selects z.
    float operator[](const int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](const int i) { return i == 0 ? x : (i == 1 ? y : z); }
    void Set(const float nx, const float ny, const float nz) { x = nx; y = ny; z = nz; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        // A NaN length fails this comparison as well and gives zero. (3, 0, 4) has length 5 and
        // becomes (0.6, 0, 0.8).
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(const float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(const float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(const float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(const float s) { x /= s; y /= s; z /= s; return *this; }
    // Compares squares (limit 1e-10) to spare the square root. The relation is not transitive, so
    // it can't serve as a key comparison. Equal infinities subtract to NaN and compare unequal
    // here; use Equals for positiveInfinity and negativeInfinity.
    bool operator==(const Vector3& o) const { return (*this - o).SqrMagnitude() < kEpsilon * kEpsilon; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    // Exact component equality, for containers and stored data.
    constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the sign. Parallel vectors give zero, which is why
    // SlerpUnclamped picks its helper axis with care.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, const float t) { return a + (b - a) * t; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, const float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqr = delta.SqrMagnitude();
        // The zero test keeps the division below from 0/0. The sign test is needed because
        // squaring loses it: a step of -3 would otherwise count as 9 and snap to a near target,
        // whereas a negative step moves away from it.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, const float maxLength) {
        const float sqr = v.SqrMagnitude();
        // (0, 6, 8) with limit 5: 100 > 25, so it is divided by 10 and multiplied by 5, giving (0,
        // 3, 4). An infinite limit never passes the test, which SmoothDamp relies on for its
        // default maxSpeed.
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sqr = onNormal.SqrMagnitude();
        if (sqr < Mathf::Epsilon) return zero;
        // Dividing by the squared length lets onNormal have any length: (3, 4, 5) on (0, 2, 0)
        // gives 8 / 4 = 2, hence (0, 4, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // With a zero normal Project returns zero, so v comes back unchanged.
        return v - Project(v, planeNormal);
    }
    // Reflection off a plane with the given (unit) normal.
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // (1, -1, 0) off up: the dot is -1, so twice the normal is added, giving (1, 1, 0). The
        // normal's length enters squared, so one of length 2 would count four times.
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the ratio of parallel vectors just past 1, where the arc cosine is
        // undefined; hence the clamp.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, positive when the turn is clockwise about `axis`
    // looking along the axis in this left-handed frame (about up: +z toward +x is positive).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        const float unsignedAngle = Angle(from, to);
        // Only the sign of the dot counts, so axis need not be unit length. A dot of zero keeps
        // the positive angle: opposite vectors give 180, not -180.
        return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
    }
    // currentVelocity carries the motion from one call to the next: keep one per smoothed value,
    // start it at zero and pass the same one each time.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, const float maxSpeed, const float deltaTime);
    // The same over the current frame's time.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              const float smoothTime, const float maxSpeed = Mathf::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
    }
    // Rotates current toward target by at most maxRadiansDelta in angle and
    // maxMagnitudeDelta in length.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
};

constexpr Vector3 operator*(const float s, const Vector3& v) { return v * s; }

// These are constant-initialised, so initialisers of other static objects can read them whatever
// the order.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Moves like a critically damped spring: smoothTime sets the stiffness, and position and velocity
// are advanced together over deltaTime.
inline Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                                   float smoothTime, const float maxSpeed, const float deltaTime) {
    // With no time passed the velocity stays untouched too, so motion resumes where it left off.
    if (deltaTime <= 0.0f) return current;
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Speed is limited by shortening the distance the spring sees; clampedTarget then lies on the
    // line to target, and equals it (up to rounding) when nothing was cut.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 result = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero;
    }
    return result;
}

// Turns the direction along the arc while the length changes linearly; t outside 0..1 carries on
// past either end.
inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, const float t) {
    const float lengthA = a.Magnitude();
    const float lengthB = b.Magnitude();
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    // A vector this short has no usable direction, so the blend is a straight line.
    if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 ua = a / lengthA;
    const Vector3 ub = b / lengthB;
    const float dot = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    const float theta = Mathf::Acos(dot) * t;
    // What is left of ub after removing its part along ua: the direction, in the plane of both,
    // toward which ua turns.
    Vector3 ortho = ub - ua * dot;
    // Its length is the sine of the angle, so this catches vectors that are almost parallel or
    // almost opposite, where no plane is defined.
    if (ortho.SqrMagnitude() < 1e-12f) {
        // Same direction: the straight blend is as good as the arc. For opposite vectors the
        // helper axis switches to up when ua is close to x, since a cross product with right would
        // nearly vanish. Forward to back thus turns by way of up.
        if (dot > 0.0f) return LerpUnclamped(ua, ub, t).Normalized() * length;
        // Opposite: turn about any axis perpendicular to a.
        ortho = Cross(ua, std::fabs(ua.x) < 0.9f ? right : up);
    }
    ortho.Normalize();
    return (ua * std::cos(theta) + ortho * std::sin(theta)) * length;
}
inline Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, const float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, const float maxRadiansDelta,
                                      const float maxMagnitudeDelta) {
    const float lengthCurrent = current.Magnitude();
    const float lengthTarget = target.Magnitude();
    if (lengthCurrent < kEpsilon || lengthTarget < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const float angle = Mathf::Acos(Mathf::Clamp(Dot(current / lengthCurrent, target / lengthTarget), -1.0f, 1.0f));
    const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    // The second test also keeps the division by angle below away from zero.
    if (angle <= maxRadiansDelta || angle < 1e-6f) return (target / lengthTarget) * length;
    // The slerp supplies the direction only; its own blended length is replaced by the separately
    // limited one. For 30 of 90 degrees t is 1/3.
    return SlerpUnclamped(current, target, maxRadiansDelta / angle).Normalized() * length;
}

}  // namespace Engine
