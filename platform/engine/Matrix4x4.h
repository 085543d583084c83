#pragma once
// Matrix4x4: a 4x4 transform in column-vector convention (p' = M * p), stored
// column-major. TRS(t, r, s) scales, then rotates, then translates.
#include "engine/Quaternion.h"
#include "engine/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    // m[column * 4 + row]
    float m[16] = {};

    static const Matrix4x4 zero, identity;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    float operator()(const int row, const int column) const { return m[column * 4 + row]; }
    float& operator()(const int row, const int column) { return m[column * 4 + row]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // The general inverse; zero when the matrix is singular.
    static Matrix4x4 Inverse(const Matrix4x4& a);
    static Matrix4x4 Transpose(const Matrix4x4& a);

    Matrix4x4 Inverse() const { return Inverse(*this); }
    Matrix4x4 Transpose() const { return Transpose(*this); }
    float Determinant() const;
    bool IsIdentity() const;
    // The rotation part of a TRS matrix (scale divided out).
    Quaternion Rotation() const;
    // The scale part of a TRS matrix (lengths of the basis columns).
    Vector3 LossyScale() const;

    // Full transform of a point with the projective divide.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform of a point (bottom row ignored); the fast form for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Direction transform: rotation and scale, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
                                               Vector4(0, 0, 0, 1)};

}  // namespace Engine
