// Matrix4x4 construction, products and inverse (column-vector convention, column-major storage).
#include "engine/Matrix4x4.h"

namespace Engine {

// Element (r, c) lives at m[c * 4 + r], so a column is four neighbours and a row is every fourth
// element. The index is not range-checked.
Vector4 Matrix4x4::GetColumn(const int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
Vector4 Matrix4x4::GetRow(const int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }

void Matrix4x4::SetColumn(const int c, const Vector4& v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(const int r, const Vector4& v) {
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
}

// Scale acts first, then rotation, then translation. The first three columns are the rotated axes,
// each stretched by its own scale factor, and the fourth is the position. The last components 0,
// 0, 0, 1 form the bottom row that MultiplyPoint3x4 relies on.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    const Vector3 right = r * Vector3::right * s.x;
    const Vector3 up = r * Vector3::up * s.y;
    const Vector3 forward = r * Vector3::forward * s.z;
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(t, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero, Quaternion::identity, v); }

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t(r, c) = a(c, r);
    return t;
}

// The product applies b first and this matrix second. It is built in a separate matrix, so an
// operand can also be the destination, as in a = a * b.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 p;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(r, k) * b(k, c);
            p(r, c) = sum;
        }
    return p;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Whether nearly equal matrices match is decided by the comparison of Vector4; IsIdentity inherits
// that.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int c = 0; c < 4; ++c)
        if (GetColumn(c) != o.GetColumn(c)) return false;
    return true;
}

bool Matrix4x4::IsIdentity() const { return *this == identity; }

// Full projective transform: a result of (2, 4, 6) with w = 2 becomes (1, 2, 3). When w is 0 the
// answer is the zero vector instead of a division by zero.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4(p, 1.0f);
    const float w = h.w != 0.0f ? 1.0f / h.w : 0.0f;
    return {h.x * w, h.y * w, h.z * w};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only when that row is 0, 0,
// 0, 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the fourth column, so directions are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Lengths of the first three columns. Signs are lost: a scale of (-2, 1, 1) reads back as (2, 1,
// 1).
Vector3 Matrix4x4::LossyScale() const {
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

// Normalizing removes the scale. Up is rebuilt from forward and right, so the second column is
// never read.
Quaternion Matrix4x4::Rotation() const {
    const Vector3 right = Vector3(m[0], m[1], m[2]).Normalized();
    const Vector3 forward = Vector3(m[8], m[9], m[10]).Normalized();
    return Quaternion::LookRotation(forward, Vector3::Cross(forward, right));
}

float Matrix4x4::Determinant() const {
    const Matrix4x4& a = *this;
    float det = 0.0f;
    for (int c = 0; c < 4; ++c) {
        // 3x3 minor of row 0, column c.
        float minor[9];
        int n = 0;
        for (int r = 1; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                if (k != c) minor[n++] = a(r, k);
        // The minor is stored row by row, so entries 0 to 2 are its top row; for c = 1 they come
        // from columns 0, 2 and 3 of row 1.
        const float d = minor[0] * (minor[4] * minor[8] - minor[5] * minor[7]) -
                        minor[1] * (minor[3] * minor[8] - minor[5] * minor[6]) +
                        minor[2] * (minor[3] * minor[7] - minor[4] * minor[6]);
        det += (c % 2 == 0 ? 1.0f : -1.0f) * a(0, c) * d;
    }
    return det;
}

// Reduces the left half of [a | identity] to the identity, which turns the right half into the
// inverse. A singular matrix yields the zero matrix, with no other signal to the caller.
Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
    double w[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            w[r][c] = a(r, c);
            w[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(w[r][col]) > std::fabs(w[pivot][col])) pivot = r;
        // The largest candidate was chosen above, so a tiny one means the column has no usable
        // pivot. The threshold is absolute, not relative to the size of the entries.
        if (std::fabs(w[pivot][col]) < 1e-12) return zero;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(w[pivot][c], w[col][c]);
        // Taken before the loop, which overwrites the pivot itself with 1.
        const double scale = 1.0 / w[col][col];
        for (int c = 0; c < 8; ++c) w[col][c] *= scale;
        // Clears the column above the pivot as well as below, so no back-substitution is needed.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Copied first because the loop sets w[r][col] to zero while later columns still need
            // the factor.
            const double f = w[r][col];
            for (int c = 0; c < 8; ++c) w[r][c] -= f * w[col][c];
        }
    }
    Matrix4x4 inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) inv(r, c) = static_cast<float>(w[r][c + 4]);
    return inv;
}

}  // namespace Engine
