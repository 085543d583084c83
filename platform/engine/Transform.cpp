// Transform: world pose from the parent chain, parenting, siblings and path look-up.
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {
float SafeInverse(const float v) { return v != 0.0f ? 1.0f / v : 0.0f; }
Vector3 InverseScale(const Vector3& s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }
}  // namespace

Vector3 Transform::TransformPoint(const Vector3& point) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
    return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation;
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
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
    if (direction.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* const parent, const ParentMode mode) {
    if (parent == parent_) return;
    GameObject* const object = GetGameObject();
    if (ObjectAccess::TearingDown(*object) || (parent != nullptr && ObjectAccess::TearingDown(*parent))) return;
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::ErrorFormat("Cannot parent '{0}' under itself or one of its children.", object->Name());
        return;
    }
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    const int oldScene = object->GetScene().Handle();
    ObjectAccess::DetachFromParentOrScene(object);
    if (parent != nullptr) {
        parent->children_.push_back(this);
        parent_ = parent;
        ObjectAccess::SetSceneOfTree(object, parent->GetGameObject()->GetScene().Handle());
    } else {
        Detail::SceneData* scene = Detail::FindScene(oldScene);
        if (scene == nullptr) scene = &Detail::ActiveScene();
        ObjectAccess::AttachAsRoot(object, *scene);
    }

    switch (mode) {
        case ParentMode::KeepLocal:
            break;
        case ParentMode::KeepWorld:
            SetPosition(worldPosition);
            SetRotation(worldRotation);
            localScale_ = parent_ != nullptr ? Vector3::Scale(worldScale, InverseScale(parent_->LossyScale())) : worldScale;
            break;
        case ParentMode::ResetLocal:
            localPosition_ = Vector3::zero;
            localRotation_ = Quaternion::identity;
            localScale_ = Vector3::one;
            break;
    }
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
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(const int index) {
    if (parent_ != nullptr) {
        MoveTo(parent_->children_, this, index);
    } else if (auto* const roots = SiblingRoots(this)) {
        MoveTo(*roots, GetGameObject(), index);
    }
}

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
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* const child : current->children_) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return current == this && !path.empty() ? nullptr : const_cast<Transform*>(current);
}

}  // namespace Engine
