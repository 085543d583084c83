#pragma once
// Engine::Transform: the placement of a GameObject (every object has exactly one, its
// first component) and the tree of parent and children.
//
// Local pose = position, rotation and scale relative to the parent; world pose composes
// the chain (world point = parent's world rotation * (parent's scale * local) + parent's
// position). Rotation is a quaternion; Euler angles are degrees, as Quaternion::Euler.
// Parenting has three forms (ParentMode): keep the local pose as it is (the object moves
// with its new parent), keep the world pose (local pose recomputed), or reset the local
// pose to identity. Changing the parent may change the active-in-hierarchy state, with
// the hooks that go with it (see GameObject.h).
//
// The world pose is cached: a local change or a re-parenting marks the transform and its
// subtree stale, and the next world read recomputes it from the parent's cache, so reads
// of an unchanged hierarchy cost no walk up the chain. The cache has parts (rotation and
// scale, position, the full map, their inverses, the forward axis), each refreshed only when
// read: an object that moves every frame and reads its rotation does not rebuild its matrix. A move marks
// only the parts a position feeds (the world positions and inverse maps of the subtree), so
// the rotations read after it stay cached. A part stale at a transform is stale at its
// descendants too, which lets marking stop at the first transform with all its parts stale, and
// below one whose children all have them stale (a player's hand markers go unread most frames).
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

enum class ParentMode { KeepLocal, KeepWorld, ResetLocal };

namespace Detail {
// Identical representations (so -0 differs from +0, and a NaN is compared by its bits).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// An affine map as its three basis columns and translation.
struct Affine {
    Vector3 x = Vector3::right, y = Vector3::up, z = Vector3::forward, t;
};
}  // namespace Detail

class Transform final : public Component {
public:
    Transform() = default;

    // ---- [local pose]
    // Writing back the very value held (bit for bit) leaves the cached world pose valid, so it
    // is not marked stale: most objects hold still most frames.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        if (Detail::SameBits(position, localPosition_)) return;
        localPosition_ = position;
        MarkWorldStale(kMovedParts);
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        if (Detail::SameBits(rotation, localRotation_)) return;
        localRotation_ = rotation;
        MarkWorldStale();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        MarkWorldStale();
    }

    // ---- [world pose]
    Vector3 Position() const {
        if (stale_ & kPositionPart) RefreshPosition();
        return world_.localToWorld.t;
    }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const { return Oriented().rotation; }
    void SetRotation(const Quaternion& rotation) {
        SetLocalRotation(parent_ != nullptr ? parent_->InverseRotation() * rotation : rotation);
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    // The product of the scales up the chain (exact without rotated non-uniform scale).
    Vector3 LossyScale() const { return Oriented().scale; }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World axes of this transform. The forward axis is kept with the world pose: facings are
    // read many times between turns.
    Vector3 Forward() const {
        if (stale_ & kForwardPart) RefreshForward();
        return forward_;
    }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    // Turns so that Forward() points along `forward` (ignored when it is zero).
    void SetForward(const Vector3& forward);

    // Local space to world space as a matrix (the renderer's model matrix).
    Matrix4x4 LocalToWorldMatrix() const {
        const Detail::Affine& a = LocalToWorld();
        return {Vector4(a.x.x, a.x.y, a.x.z, 0.0f), Vector4(a.y.x, a.y.y, a.y.z, 0.0f), Vector4(a.z.x, a.z.y, a.z.z, 0.0f),
                Vector4(a.t.x, a.t.y, a.t.z, 1.0f)};
    }

    // Local space of this transform to world space and back.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const { return InverseRotation() * direction; }

    // Moves by `translation` in world space.
    void Translate(const Vector3& translation) { SetPosition(Position() + translation); }
    // Turns by Euler degrees about the local axes.
    void Rotate(float x, float y, float z) { SetLocalRotation(localRotation_ * Quaternion::Euler(x, y, z)); }
    // Turns so Forward() points at `target` with the given world up.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up);

    // ---- [hierarchy]
    Transform* Parent() const { return parent_; }
    // Null parent makes the object a root of its scene.
    void SetParent(Transform* parent, ParentMode mode);
    void SetParent(Transform* parent, const bool worldPositionStays = true) {
        SetParent(parent, worldPositionStays ? ParentMode::KeepWorld : ParentMode::KeepLocal);
    }
    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Room for count children, so that parenting up to that many later allocates nothing.
    void ReserveChildren(const int count) { children_.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // The descendant at a slash path of child names ("Posts/Left"), or null.
    Transform* Find(std::string_view path) const;

private:
    friend struct ObjectAccess;
    friend class GameObject;

    struct WorldPose {
        Detail::Affine localToWorld;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
    };

    // The parts of the cache that may be stale (bits of stale_).
    static constexpr uint8_t kRotationPart = 1;  // world rotation and scale
    static constexpr uint8_t kPositionPart = 2;  // world position (localToWorld.t)
    static constexpr uint8_t kMatrixPart = 4;    // localToWorld's basis columns
    static constexpr uint8_t kInversePart = 8;   // worldToLocal
    static constexpr uint8_t kInverseRotationPart = 16;
    static constexpr uint8_t kForwardPart = 32;  // forward_
    static constexpr uint8_t kAllParts = 63;
    // What a change of local position makes stale, here and below: a world rotation, scale or
    // basis does not depend on any position.
    static constexpr uint8_t kMovedParts = kPositionPart | kInversePart;

    const WorldPose& Oriented() const {
        if (stale_ & kRotationPart) RefreshRotation();
        return world_;
    }
    const Detail::Affine& LocalToWorld() const {
        if (stale_ & (kPositionPart | kMatrixPart)) Refresh();
        return world_.localToWorld;
    }
    // The inverse map is kept apart: most frames move an object and read its pose, and
    // only some then map points back into it.
    const Detail::Affine& WorldToLocal() const {
        if (stale_ & kInversePart) RefreshInverse();
        return worldToLocal_;
    }
    const Quaternion& InverseRotation() const {
        if (stale_ & kInverseRotationPart) RefreshInverseRotation();
        return inverseRotation_;
    }
    // Each recomputes its part from the parent's cache (refreshing the parent's first when
    // stale), with the same arithmetic whichever part is read first.
    void Refresh() const;
    void RefreshRotation() const;
    void RefreshPosition() const;
    void RefreshInverse() const;
    void RefreshInverseRotation() const;
    void RefreshForward() const {
        forward_ = Rotation() * Vector3::forward;
        Refreshed(kForwardPart);
    }
    // Clears the parts here, and so at the parent the mark that every child has them stale.
    void Refreshed(const uint8_t parts) const {
        stale_ &= static_cast<uint8_t>(~parts);
        if (parent_ != nullptr) parent_->childrenStale_ &= static_cast<uint8_t>(~parts);
    }
    // Marks the given parts of this transform and every descendant stale; no allocation, no
    // recursion.
    void MarkWorldStale(uint8_t parts = kAllParts);

    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // owned through their objects
    mutable WorldPose world_;
    mutable Detail::Affine worldToLocal_;
    mutable Quaternion inverseRotation_ = Quaternion::identity;
    mutable Vector3 forward_ = Vector3::forward;
    mutable uint8_t stale_ = kAllParts;
    // The parts stale at every child (so in the whole subtree below). A child joins fully stale:
    // parenting marks it so first.
    mutable uint8_t childrenStale_ = kAllParts;
};

}  // namespace Engine
