// Transform: the cached world pose and its invalidation, parenting, siblings and path look-up.
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/PoseChanges.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {
// Keeps world poses as a cache that is filled on demand from the local pose and the parent's
// cache. Setters change the local pose and flag the affected parts down the subtree; a later read
// refreshes just the parts it needs, going up the chain as far as parts are stale. World setters
// first convert into the parent's space, so they read the parent's cache too. The remaining
// methods edit and search the tree, where a change of parent must leave the whole moved subtree
// stale.
float SafeInverse(const float v) { return v != 0.0f ? 1.0f / v : 0.0f; }
// A zero axis gives 0 instead of infinity: (2, 0, 4) becomes (0.5, 0, 0.25).
Vector3 InverseScale(const Vector3& s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

// Where a point in a's input space lands.
Vector3 Apply(const Detail::Affine& a, const Vector3& p) { return a.x * p.x + a.y * p.y + a.z * p.z + a.t; }
Vector3 ApplyLinear(const Detail::Affine& a, const Vector3& v) { return a.x * v.x + a.y * v.y + a.z * v.z; }
// a after b.
Detail::Affine Compose(const Detail::Affine& a, const Detail::Affine& b) {
    // The columns of b are directions, so a's translation is left out for them; b's translation is
    // a point and takes it in.
    return {ApplyLinear(a, b.x), ApplyLinear(a, b.y), ApplyLinear(a, b.z), Apply(a, b.t)};
}

// The rotation of q as basis columns, each scaled by the matching component of s.
Detail::Affine Linear(const Quaternion& q, const Vector3& s) {
    // The formula holds for a unit quaternion. A quarter turn about z has z = w = 0.707, so zz =
    // wz = 0.5 and the first column comes out as (0, 1, 0).
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {Vector3(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy)) * s.x,
            Vector3(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx)) * s.y,
            Vector3(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy)) * s.z, Vector3::zero};
}
}  // namespace

void Transform::RefreshRotation() const {
    if (parent_ != nullptr) {
        const WorldPose& parent = parent_->Oriented();
        world_.rotation = parent.rotation * localRotation_;
        world_.scale = Vector3::Scale(parent.scale, localScale_);
    } else {
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    Refreshed(kRotationPart);
}

void Transform::RefreshPosition() const {
    // Writes only the translation, so the basis columns stay stale. This is the sum Compose does
    // for its translation, so Refresh gives the same position.
    world_.localToWorld.t = parent_ != nullptr ? Apply(parent_->LocalToWorld(), localPosition_) : localPosition_;
    Refreshed(kPositionPart);
}

void Transform::Refresh() const {
    Detail::Affine toParent = Linear(localRotation_, localScale_);
    toParent.t = localPosition_;
    world_.localToWorld = parent_ != nullptr ? Compose(parent_->LocalToWorld(), toParent) : toParent;
    Refreshed(kPositionPart | kMatrixPart);
}

void Transform::RefreshInverse() const {
    // Undo the rotation, then the scale; a zero scale axis maps back to zero.
    const Detail::Affine rotationBack = Linear(Quaternion::Inverse(localRotation_), Vector3::one);
    const Vector3 inverseScale = InverseScale(localScale_);
    // Scaling each column component by component scales the rows, which applies the inverse scale
    // after the inverse rotation. Passing the scale to Linear would apply it before.
    Detail::Affine fromParent{Vector3::Scale(inverseScale, rotationBack.x), Vector3::Scale(inverseScale, rotationBack.y),
                              Vector3::Scale(inverseScale, rotationBack.z), Vector3::zero};
    // Chosen so that localPosition_ maps to zero. With scale 2, no rotation and position (4, 0, 0)
    // the translation is (-2, 0, 0), and the parent's point (6, 0, 0) maps to (1, 0, 0).
    fromParent.t = -ApplyLinear(fromParent, localPosition_);
    // World points go into the parent's space first, then into this one, the reverse of the order
    // in Refresh.
    worldToLocal_ = parent_ != nullptr ? Compose(fromParent, parent_->WorldToLocal()) : fromParent;
    Refreshed(kInversePart);
}

void Transform::RefreshInverseRotation() const {
    inverseRotation_ = Quaternion::Inverse(Rotation());
    Refreshed(kInverseRotationPart);
}

// A bit of stale_ beside the cache's parts: set wherever a mark reaches, and cleared only by
// TakeWorldPoseChange. Every mark includes the position part, and a transform whose position
// is fresh has it fresh up its chain, so a mark after a watcher's read always reaches it.
constexpr uint8_t kPoseChangedMark = 128;

void Transform::MarkWorldStale(const uint8_t parts) {
    static_assert((kAllParts & kPoseChangedMark) == 0 && (kMovedParts & kPositionPart) != 0);
    if ((stale_ & parts) == parts) return;  // so are they in its subtree
    stale_ |= parts | kPoseChangedMark;
    // Reached when a part was read here but at no child since the last mark, so only this
    // transform needed marking.
    if ((childrenStale_ & parts) == parts) return;
    // Depth-first over the subtree, climbing back through parent links to find the next
    // sibling, so no stack is needed.
    const Transform* node = this;
    std::size_t next = 0;
    for (;;) {
        // `next` is the index of the child of `node` to look at; children before it are done.
        if (next < node->children_.size()) {
            Transform* const child = node->children_[next];
            // A leaf (most children: the hands of a player), or a child whose own children have the
            // parts stale already, is marked in place, with no climb back.
            if ((child->stale_ & parts) != parts) {
                child->stale_ |= parts | kPoseChangedMark;
                if ((child->childrenStale_ & parts) != parts) {
                    node = child;
                    next = 0;
                    continue;
                }
            }
            ++next;
            continue;
        }
        node->childrenStale_ |= parts;  // every child has them now
        if (node == this) return;
        const auto& siblings = node->parent_->children_;
        // The index within the parent was not kept on the way down, so it is searched for here, at
        // a cost that grows with the number of siblings.
        next = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin()) + 1;
        node = node->parent_;
    }
}

bool ObjectAccess::TakeWorldPoseChange(const Transform& transform) {
    const bool changed = (transform.stale_ & kPoseChangedMark) != 0;
    // Taking the mark clears it, so a change is reported to one caller only; two watchers of the
    // same transform would take it from each other.
    transform.stale_ &= static_cast<uint8_t>(~kPoseChangedMark);
    return changed;
}

bool TakeWorldPoseChange(const Transform& transform) { return ObjectAccess::TakeWorldPoseChange(transform); }

Vector3 Transform::TransformPoint(const Vector3& point) const { return Apply(LocalToWorld(), point); }

Vector3 Transform::InverseTransformPoint(const Vector3& point) const { return Apply(WorldToLocal(), point); }

void Transform::SetPosition(const Vector3& position) {
    // Under a parent with a zero scale axis, the local coordinate on that axis becomes 0, whatever
    // position was asked for.
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetForward(const Vector3& forward) {
    if (forward.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(forward));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - Position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* const parent, const ParentMode mode) {
    // This comes before the mode is looked at, so ResetLocal with the present parent resets
    // nothing.
    if (parent == parent_) return;
    GameObject* const object = GetGameObject();
    if (ObjectAccess::TearingDown(*object) || (parent != nullptr && ObjectAccess::TearingDown(*parent))) return;
    // IsChildOf also holds for the transform itself. A loop in the parent links would make walks
    // such as Root() endless.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::ErrorFormat("Cannot parent '{0}' under itself or one of its children.", object->Name());
        return;
    }
    // The world pose has to be read while the old parent is still linked; afterwards it could not
    // be worked out.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    const int oldScene = object->GetScene().Handle();
    ObjectAccess::DetachFromParentOrScene(object);  // marks this subtree stale
    if (parent != nullptr) {
        parent->children_.push_back(this);
        parent_ = parent;
        ObjectAccess::SetSceneOfTree(object, parent->GetGameObject()->GetScene().Handle());
    } else {
        Detail::SceneData* scene = Detail::FindScene(oldScene);
        // The scene the object came from may no longer be found, and a root needs a scene to be
        // listed in.
        if (scene == nullptr) scene = &Detail::ActiveScene();
        ObjectAccess::AttachAsRoot(object, *scene);
    }

    switch (mode) {
        case ParentMode::KeepLocal:
            break;
        case ParentMode::KeepWorld:
            SetPosition(worldPosition);
            SetRotation(worldRotation);
            // World scale 2 under a parent of scale 4 gives local scale 0.5; a zero axis of the
            // parent gives 0.
            SetLocalScale(parent_ != nullptr ? Vector3::Scale(worldScale, InverseScale(parent_->LossyScale())) : worldScale);
            break;
        case ParentMode::ResetLocal:
            // The fields are written directly, without the setters' marking; the mark after the
            // switch covers them.
            localPosition_ = Vector3::zero;
            localRotation_ = Quaternion::identity;
            localScale_ = Vector3::one;
            break;
    }
    // Needed for KeepLocal as well: the local pose is the same, but the parent it is relative to
    // is not.
    MarkWorldStale();
    // Comes last because it may run hooks, which then see the finished tree and pose.
    ObjectAccess::SetActiveInHierarchy(object, parent == nullptr || parent->GetGameObject()->ActiveInHierarchy());
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(const int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

namespace {
// Roots have no parent to list them, so their order is the scene's list of objects; null when the
// scene is not found.
std::vector<GameObject*>* SiblingRoots(const Transform* t) {
    Detail::SceneData* const scene = Detail::FindScene(t->GetGameObject()->GetScene().Handle());
    return scene != nullptr ? &scene->roots : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    if (const auto* const roots = SiblingRoots(this)) {
        return static_cast<int>(std::find(roots->begin(), roots->end(), GetGameObject()) - roots->begin());
    }
    return 0;
}

namespace {
template <class V, class T>
void MoveTo(V& list, const T item, int index) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: moving A to 1 in A, B, C leaves B, C and then
    // gives B, A, C. Clamping lets any number through, so a negative one means first.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(const int index) {
    if (parent_ != nullptr) {
        // Sibling order has no part in the world pose, so nothing is marked stale.
        MoveTo(parent_->children_, this, index);
    } else if (auto* const roots = SiblingRoots(this)) {
        MoveTo(*roots, GetGameObject(), index);
    }
}

// Relies on the clamp in MoveTo to turn a huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* const ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(const std::string_view path) const {
    const Transform* current = this;
    std::string_view rest = path;
    while (current != nullptr && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty names are skipped, so "/Posts//Left" finds the same as "Posts/Left".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // The first child of that name is taken for good: if the rest of the path is missing below
        // it, a later child of the same name is not tried.
        for (const Transform* const child : current->children_) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    // A path of slashes alone never leaves this transform and gives null, while an empty path
    // gives the transform itself.
    return current == this && !path.empty() ? nullptr : const_cast<Transform*>(current);
}

}  // namespace Engine
