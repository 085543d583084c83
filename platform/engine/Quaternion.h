#pragma once
// Quaternion: a rotation in the engine's left-handed frame (x right, y up, z forward).
// A positive angle about an axis turns clockwise looking along the axis: a positive
// yaw (about up) turns +z toward +x, a positive pitch (about right) turns +z toward -y.
// Euler angles are degrees applied in the order z, then x, then y (q = y * x * z);
// EulerAngles() gives each angle in [0, 360). q * v rotates v; a * b applies b first.
// == compares rotations with a tolerance (|dot product| above 1 - 1e-6).
#include "engine/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(const float x_, const float y_, const float z_, const float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float operator[](const int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    void Set(const float nx, const float ny, const float nz, const float nw) { x = nx; y = ny; z = nz; w = nw; }

    // Rotation about axis by angle degrees (the axis need not be unit length; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // z degrees about forward, then x about right, then y about up.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The rotation whose forward is `forward` and whose up lies in the plane of
    // forward and `upwards`; identity for a zero forward. When forward is parallel to
    // upwards, the shortest rotation from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest rotation carrying the direction `from` onto `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation with the given orthonormal basis as its right, up and forward axes.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Inverse(const Quaternion& q) {
        const float n = Dot(q, q);
        if (n == 0.0f) return identity;
        return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
    }
    static Quaternion Normalize(const Quaternion& q);
    // Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; Lerp clamps t to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // from turned toward to by at most maxDegreesDelta degrees (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) == *this.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    // angle in degrees (0..360) and unit axis; identity gives angle 0 and axis +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    Vector3 operator*(const Vector3& v) const {
        const Vector3 u(x, y, z);
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The same rotation: q and -q compare equal.
    bool operator==(const Quaternion& o) const { return std::fabs(Dot(*this, o)) > 1.0f - kEpsilon; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
    constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace Engine
