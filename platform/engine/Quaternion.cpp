// Quaternion construction, conversion and interpolation (see Quaternion.h for the conventions).
#include "engine/Quaternion.h"

#include <bit>
#include <cstdint>

namespace Engine {
namespace {

float WrapDegrees360(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    // -0.0 and values that round up to 360 read as 0.
    return degrees >= 360.0f || degrees == 0.0f ? 0.0f : degrees;
}

// A unit vector perpendicular to v (v non-zero).
Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 other = std::fabs(v.x) < 0.9f * v.Magnitude() ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, other).Normalized();
}

// LookRotation of a level forward (its y exactly +0) about the unit up, the turn a player's
// facing asks every frame it changes: the general construction less the operations whose
// results the zero and the unit components fix. A product with 1 is its factor, a zero over a
// positive finite number is that very zero, and a zero square adds nothing to a square; every
// other operation is the general one, in its order. False where the general path must decide
// (an infinite forward, a degenerate basis, or the rarer branches of the basis conversion).
bool LevelLookRotation(const float x, const float z, Quaternion& q) {
    const float m = std::sqrt(x * x + z * z);
    if (!(m > Vector3::kEpsilon)) {
        q = Quaternion::identity;
        return true;
    }
    if (!(m <= Mathf::MaxValue)) return false;
    const float fx = x / m;
    const float fz = z / m;
    const float sqr = fx * fx + fz * fz;
    if (sqr == 0.0f) {
        q = Quaternion::identity;
        return true;
    }
    // Up crossed with the forward has the forward's square length; a short one is the general
    // path's to turn from +z.
    if (sqr < 1e-12f) return false;
    const float mr = std::sqrt(sqr);
    if (!(mr > Vector3::kEpsilon)) return false;
    // Right, the normalised cross of up and forward: its y is a zero, kept as such.
    const float rx = fz / mr;
    const float ry = 0.0f * fx - 0.0f * fz;
    const float rz = (0.0f - fx) / mr;
    // Up, forward crossed with right: its x and z are zeros.
    const float ux = 0.0f * rz - fz * ry;
    const float uy = fz * rx - fx * rz;
    const float uz = fx * ry - 0.0f * rx;
    // FromBasis(right, up, forward), in the two branches a level forward takes: ahead of the
    // positive trace, or the up axis the largest diagonal term. The components worked out from
    // zeros alone are zeros whatever the positive divisor; one square root serves both.
    const float trace = rx + uy + fz;
    const bool ahead = trace > 0.0f;
    if (!ahead && ((rx > uy && rx > fz) || !(uy > fz))) return false;
    const float square = ahead ? trace + 1.0f : 1.0f + uy - rx - fz;
    // A square root that is not positive would leave zeros divided by zero.
    if (!(square > 0.0f)) return false;
    const float s = std::sqrt(square) * 2.0f;
    const float qx = ahead ? uz - 0.0f : ux + ry;
    const float qy = ahead ? (fx - rz) / s : 0.25f * s;
    const float qz = ahead ? ry - ux : 0.0f + uz;
    const float qw = ahead ? 0.25f * s : (fx - rz) / s;
    // Normalize, whose zero components' squares leave the others' sum as it is.
    const float n = std::sqrt(qy * qy + qw * qw);
    if (n < Mathf::Epsilon * 8.0f) {
        q = Quaternion::identity;
        return true;
    }
    q = {qx, qy / n, qz, qw / n};
    return true;
}

}  // namespace

Quaternion Quaternion::AngleAxis(const float angle, const Vector3& axis) {
    const Vector3 unit = axis.Normalized();
    if (unit.SqrMagnitude() == 0.0f) return identity;
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// AngleAxis of an angle of exactly +0 is exactly identity: skipping its trigonometry keeps
// every bit of the product (a -0 angle gives -0 components, so it takes the full path).
Quaternion Quaternion::Euler(const float x, const float y, const float z) {
    const auto turn = [](const float angle, const Vector3& axis) {
        return std::bit_cast<uint32_t>(angle) == 0u ? identity : AngleAxis(angle, axis);
    };
    return turn(y, Vector3::up) * turn(x, Vector3::right) * turn(z, Vector3::forward);
}

Quaternion Quaternion::FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns of the rotation matrix are right, up and forward.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return identity;
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1.0f - 1e-6f) return identity;
    if (dot <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(a));
    // Half-way construction: stable and already shortest.
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    if (std::bit_cast<uint32_t>(forward.y) == 0u && std::bit_cast<uint32_t>(upwards.x) == 0u &&
        std::bit_cast<uint32_t>(upwards.y) == std::bit_cast<uint32_t>(1.0f) &&
        std::bit_cast<uint32_t>(upwards.z) == 0u) {
        if (Quaternion q; LevelLookRotation(forward.x, forward.z, q)) return q;
    }
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity;
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon * 8.0f) return identity;
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, const float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return Normalize({a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, const float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, const float t) {
    float dot = Dot(a, b);
    Quaternion end = b;
    if (dot < 0.0f) {
        dot = -dot;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    if (dot > 0.9995f) return LerpUnclamped(a, end, t);
    const float theta = std::acos(Mathf::Min(dot, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, const float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, const float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Elements of R = Ry * Rx * Rz used by the decomposition.
    const float m00 = 1.0f - 2.0f * (yy + zz);
    const float m02 = 2.0f * (xz + wy);
    const float m10 = 2.0f * (xy + wz);
    const float m11 = 1.0f - 2.0f * (xx + zz);
    const float m12 = 2.0f * (yz - wx);
    const float m20 = 2.0f * (xz - wy);
    const float m22 = 1.0f - 2.0f * (xx + yy);
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.9999995f) {
        // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
        ex = sinX > 0.0f ? 90.0f : -90.0f;
        ey = std::atan2(-m20, m00) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
        ez = std::atan2(m10, m11) * Mathf::Rad2Deg;
    }
    return {WrapDegrees360(ex), WrapDegrees360(ey), WrapDegrees360(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    if (s < 1e-6f) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

}  // namespace Engine
