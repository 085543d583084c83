/*
 * Keeps the shape and material of colliders valid and works out the size of their world-space
 * bounds. Each setter checks its input first and, on a bad value, logs an error and leaves the old
 * state and revision as they were. An accepted change raises the revision, in the material setters
 * directly and in the shape setters through MutableShape, which is how the world learns that it
 * must rebuild. Enabling a collider registers it with the world and disabling takes it out.
 */
#include "physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "physics/FiniteValues.h"
#include "physics/Rigidbody.h"
#include "physics/World.h"

namespace Engine::Physics {

namespace {

// Half-extents of a local box turned by `rotation`.
Vector3 RotatedHalfExtents(const Quaternion& rotation, const Vector3& half) {
    // Each half-axis is turned on its own, and the absolute parts are added per world axis, which
    // gives the reach of the farthest corner. A half-size of (1, 1, 1) turned 45 degrees about y
    // reaches 0.707 + 0.707 = 1.414 along x and z.
    const Vector3 ax = rotation * Vector3(half.x, 0, 0);
    const Vector3 ay = rotation * Vector3(0, half.y, 0);
    const Vector3 az = rotation * Vector3(0, 0, half.z);
    return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

}  // namespace

void Collider::SetIsTrigger(const bool isTrigger) {
    // Setting the same value again leaves the revision alone, so it causes no rebuild. The other
    // setters raise it even for an equal value.
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    ++revision_;
}

void Collider::SetFriction(const float friction) {
    // The finite test is needed beside the sign test, because a NaN compares false with everything
    // and would pass "friction < 0".
    if (!Finite(friction) || friction < 0.0f) return Log::Error("Collider friction must be finite and not negative.");
    friction_ = friction;
    ++revision_;
}

void Collider::SetRestitution(const float restitution) {
    if (!Finite(restitution) || restitution < 0.0f) {
        return Log::Error("Collider restitution must be finite and not negative.");
    }
    restitution_ = restitution;
    ++revision_;
}

void Collider::SetCenter(const Vector3& center) {
    if (!Finite(center)) return Log::Error("Collider centre must be finite.");
    MutableShape().Center = center;
}

Vector3 Collider::HalfExtents() const {
    const Vector3 scale = GetTransform()->LossyScale();
    // A negative scale mirrors the shape, so only its magnitude counts for the size.
    const Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    const ShapeDescription& d = shape_;
    Vector3 local;
    switch (d.Kind) {
        case ShapeKind::Sphere: {
            // A sphere stays a sphere under uneven scale by taking the largest factor. It returns
            // early because turning its box would only enlarge the bounds.
            const float r = d.Radius * std::max({s.x, s.y, s.z});
            return {r, r, r};
        }
        case ShapeKind::Box:
            local = Vector3::Scale(d.Size, s) * 0.5f;
            break;
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder: {
            const int axis = std::clamp(d.Direction, 0, 2);
            // The radius takes the larger scale of the two axes across the shape. With Direction
            // 1, Radius 0.5, Height 2 and scale (2, 3, 1), the radius is 0.5 * 2 = 1 and the half
            // height 3, giving (1, 3, 1).
            const float radius = d.Radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // A capsule is at least as tall as its two end caps, so a Height of 0 still gives a
            // half height of one radius. A cylinder may be flat.
            const float half = std::max(d.Height * s[axis] * 0.5f, d.Kind == ShapeKind::Capsule ? radius : 0.0f);
            local = {radius, radius, radius};
            local[axis] = half;
            break;
        }
        case ShapeKind::Mesh: {
            if (!d.Mesh || d.Mesh->Vertices.empty()) return Vector3::zero;
            Vector3 low = d.Mesh->Vertices.front();
            Vector3 high = low;
            for (const Vector3& v : d.Mesh->Vertices) {
                low = Vector3::Min(low, v);
                high = Vector3::Max(high, v);
            }
            local = Vector3::Scale(high - low, s) * 0.5f;
            break;
        }
    }
    return RotatedHalfExtents(GetTransform()->Rotation(), local);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(true); }

void Collider::OnEnable() { World::Instance().Register(*this); }

void Collider::OnDisable() {
    // Without a world there is nothing to leave, so Instance is not called.
    if (World::Exists()) World::Instance().Unregister(*this);
}

void SphereCollider::SetRadius(const float radius) {
    if (!Finite(radius) || radius <= 0.0f) return Log::Error("Sphere collider radius must be positive.");
    MutableShape().Radius = radius;
}

void CapsuleCollider::SetRadius(const float radius) {
    if (!Finite(radius) || radius <= 0.0f) return Log::Error("Capsule collider radius must be positive.");
    MutableShape().Radius = radius;
}
void CapsuleCollider::SetHeight(const float height) {
    if (!Finite(height) || height < 0.0f) return Log::Error("Capsule collider height must not be negative.");
    MutableShape().Height = height;
}
void CapsuleCollider::SetDirection(const int axis) {
    if (axis < 0 || axis > 2) return Log::Error("Capsule collider direction must be 0, 1 or 2.");
    MutableShape().Direction = axis;
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!Finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        return Log::Error("Box collider size must be finite and not negative.");
    }
    MutableShape().Size = size;
}

void CylinderCollider::SetRadius(const float radius) {
    if (!Finite(radius) || radius <= 0.0f) return Log::Error("Cylinder collider radius must be positive.");
    MutableShape().Radius = radius;
}
void CylinderCollider::SetHeight(const float height) {
    if (!Finite(height) || height < 0.0f) return Log::Error("Cylinder collider height must not be negative.");
    MutableShape().Height = height;
}
void CylinderCollider::SetDirection(const int axis) {
    if (axis < 0 || axis > 2) return Log::Error("Cylinder collider direction must be 0, 1 or 2.");
    MutableShape().Direction = axis;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh) {
    if (mesh) {
        if (mesh->Indices.size() % 3 != 0) return Log::Error("Mesh collider indices must come three a triangle.");
        const std::size_t count = mesh->Vertices.size();
        for (const int32_t index : mesh->Indices) {
            if (index < 0 || static_cast<std::size_t>(index) >= count) {
                return Log::Error("Mesh collider index " + std::to_string(index) + " names no vertex of " + std::to_string(count) + ".");
            }
        }
        for (const Vector3& v : mesh->Vertices) {
            if (!Finite(v)) return Log::Error("Mesh collider vertices must be finite.");
        }
    }
    // Reached only after all checks pass, since MutableShape already raises the revision. A null
    // mesh skips the checks and clears the shape.
    MutableShape().Mesh = std::move(mesh);
}

}  // namespace Engine::Physics
