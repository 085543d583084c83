#pragma once
// Colliders: the shapes of the physics world. A collider on an object with a Rigidbody
// (on the object or an ancestor) moves with that body; one without is static (it may
// still be moved through its transform, at a cost). The first enabled solid collider on
// a body's own object is the body's shape; triggers and further colliders follow the
// body's object. Sizes are in the object's local frame, scaled by its lossy scale.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Engine::Physics {

class Rigidbody;

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Cylinder, Mesh };

// Triangles in an object's local frame: three vertex indices a triangle.
struct TriangleMesh {
    std::vector<Vector3> Vertices;
    std::vector<int32_t> Indices;
};

// Local-frame description of a shape, before scale.
struct ShapeDescription {
    ShapeKind Kind = ShapeKind::Sphere;
    Vector3 Center;
    Vector3 Size;       // box: full size
    float Radius = 0.5f;
    float Height = 2.0f;  // capsule and cylinder: full height along Direction
    int Direction = 1;    // capsule and cylinder axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> Mesh;  // mesh: none collides with nothing
};

class Collider : public Component {
public:
    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // Combined by averaging the two sides of a contact.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    const Vector3& Center() const { return shape_.Center; }
    void SetCenter(const Vector3& center);

    // Half-extents of the collider's axis-aligned bounding box in world space.
    Vector3 HalfExtents() const;
    // The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;

    const ShapeDescription& Shape() const { return shape_; }
    // Bumped whenever the shape or material changes, so the world rebuilds it.
    uint32_t Revision() const { return revision_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(const ShapeKind kind) { shape_.Kind = kind; }
    ShapeDescription& MutableShape() {
        ++revision_;
        return shape_;
    }

private:
    ShapeDescription shape_;
    float friction_ = 0.6f;
    float restitution_ = 0.0f;
    uint32_t revision_ = 0;
    bool isTrigger_ = false;
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ShapeKind::Sphere) {}
    float Radius() const { return Shape().Radius; }
    void SetRadius(float radius);
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ShapeKind::Capsule) {}
    float Radius() const { return Shape().Radius; }
    void SetRadius(float radius);
    // Full height, end caps included; never less than the diameter.
    float Height() const { return Shape().Height; }
    void SetHeight(float height);
    int Direction() const { return Shape().Direction; }
    void SetDirection(int axis);
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) { MutableShape().Size = Vector3::one; }
    const Vector3& Size() const { return Shape().Size; }
    void SetSize(const Vector3& size);
};

class CylinderCollider final : public Collider {
public:
    CylinderCollider() : Collider(ShapeKind::Cylinder) {}
    float Radius() const { return Shape().Radius; }
    void SetRadius(float radius);
    float Height() const { return Shape().Height; }
    void SetHeight(float height);
    int Direction() const { return Shape().Direction; }
    void SetDirection(int axis);
};

// A collider of triangles (Bullet's triangle mesh with its bounding-volume tree), for static
// ground shapes such as marked areas: it belongs on objects without a body or with a kinematic
// one (a moving body with a mesh shape gets no rotational inertia). Without a mesh, or with
// one of no triangles, it collides with nothing. A mesh whose indices are not whole triangles
// of its vertices, or whose vertices are not finite, is refused (logged) and the previous one
// kept. Setting a mesh, even the same one again, rebuilds the shape.
class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(ShapeKind::Mesh) {}
    const std::shared_ptr<const TriangleMesh>& SharedMesh() const { return Shape().Mesh; }
    void SetSharedMesh(std::shared_ptr<const TriangleMesh> mesh);
};

}  // namespace Engine::Physics
