/*
 * Gives four-component arithmetic along the lines of Vector3, with w treated like the other
 * components in lengths, dot products, comparison and blending. Nothing here gives w a homogeneous
 * meaning, so a perspective divide is up to the caller. Converting to or from Vector3 has to be
 * written out, which keeps w from being lost or filled in silently.
 */
#pragma once
// Vector4: a 4D value (homogeneous points, packed parameters). == compares with a
// tolerance (difference shorter than 1e-5).
#include "engine/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(const float x_, const float y_, const float z_, const float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // (x, y, z, 0); back to a Vector3 drops w.
    constexpr explicit Vector4(const Vector3& v, const float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one;

    // Every index other than 0, 1 and 2 selects w.
    float operator[](const int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](const int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float m = Magnitude();
        // w counts toward the length: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        return m > kEpsilon ? *this / m : Vector4();
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(const float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(const float s) const { return {x / s, y / s, z / s, w / s}; }
    // Values that differ only in w are unequal: (1, 2, 3, 0) and (1, 2, 3, 1) are 1 apart.
    bool operator==(const Vector4& o) const { return (*this - o).SqrMagnitude() < kEpsilon * kEpsilon; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // w is blended as well, so halfway between w = 0 and w = 1 it is 0.5.
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, const float t) { return a + (b - a) * t; }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, const float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

constexpr Vector4 operator*(const float s, const Vector4& v) { return v * s; }

// As in Vector3, defined after the struct because the type must be complete first.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace Engine
