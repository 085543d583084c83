/*
 * Turns anchors, pivot, anchored position and size delta into the local position held by the
 * object's Transform. Setters that change the rect's shape store the value and run Relayout, which
 * places this rect and then walks down through its children. Sizes are not stored: they are worked
 * out on demand by asking up the chain of parents. Layout writes only x and y of the local
 * position and keeps z as it was.
 */
#include "ui/RectTransform.h"

#include "engine/GameObject.h"
#include "ui/LayoutGroup.h"

namespace Engine::UI {

namespace {
bool SameValue(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

void RectTransform::SetAnchorMin(const Vector2& value) {
    if (SameValue(value, anchorMin_)) return;
    anchorMin_ = value;
    Relayout();
}
void RectTransform::SetAnchorMax(const Vector2& value) {
    if (SameValue(value, anchorMax_)) return;
    anchorMax_ = value;
    Relayout();
}
void RectTransform::SetPivot(const Vector2& value) {
    if (SameValue(value, pivot_)) return;
    pivot_ = value;
    Relayout();
}
void RectTransform::SetAnchoredPosition(const Vector2& value) {
    if (SameValue(value, anchoredPosition_)) return;
    anchoredPosition_ = value;
    // Only this rect moves: the children sit relative to it.
    const Engine::Rect parent = ParentRect();
    const Vector2 local = AnchorReference(parent) + anchoredPosition_;
    Transform* const t = GetTransform();
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
}
void RectTransform::SetSizeDelta(const Vector2& value) {
    if (SameValue(value, sizeDelta_)) return;
    sizeDelta_ = value;
    Relayout();
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
// Moves the lower-left corner and leaves the upper-right one in place: the size gives up the
// change and the pivot takes its share of it. With pivot 0.5, size 100 and position 0, moving the
// minimum from -50 to -70 gives size 120 and position -10, so the maximum stays at 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 change = value - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::one - pivot_);
    Relayout();
}
// The same for the upper-right corner. From that starting point, moving the maximum from 50 to 80
// gives size 130 and position 15, and the minimum stays at -50.
void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 change = value - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Relayout();
}

// Climbs the parents on each call, since a size needs the parent's size first. It reads no
// Transform position, so the result does not wait for a layout pass.
Engine::Rect RectTransform::Rect() const {
    const Vector2 size = SizeIn(ParentRect());
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::LocalPosition() const { return GetTransform()->LocalPosition(); }
// Works the layout rule backwards, so that the next layout pass lands on this x and y instead of
// undoing the move.
void RectTransform::SetLocalPosition(const Vector3& position) {
    anchoredPosition_ = Vector2(position.x, position.y) - AnchorReference(ParentRect());
    GetTransform()->SetLocalPosition(position);
}
const Vector3& RectTransform::LocalScale() const { return GetTransform()->LocalScale(); }
void RectTransform::SetLocalScale(const Vector3& scale) { GetTransform()->SetLocalScale(scale); }

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Engine::Rect r = Rect();
    const Transform* const t = GetTransform();
    corners[0] = t->TransformPoint({r.XMin(), r.YMin(), 0.0f});
    corners[1] = t->TransformPoint({r.XMin(), r.YMax(), 0.0f});
    corners[2] = t->TransformPoint({r.XMax(), r.YMax(), 0.0f});
    corners[3] = t->TransformPoint({r.XMax(), r.YMin(), 0.0f});
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* const parent = GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Engine::Rect RectTransform::ParentRect() const {
    const RectTransform* const parent = ParentRectTransform();
    return parent != nullptr ? parent->Rect() : Engine::Rect();
}

// A parent 200 wide with anchors 0.25 to 0.75 and a size delta of 10 gives 200 × 0.5 + 10 = 110.
Vector2 RectTransform::SizeIn(const Engine::Rect& parentRect) const {
    return Vector2::Scale(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

// The point that anchoredPosition is measured from: the pivot's fraction of the way across the
// anchor box, in the parent's local space. With anchors 0 to 1, pivot 0.5 and a parent from -100
// to 100, it is 0.
Vector2 RectTransform::AnchorReference(const Engine::Rect& parentRect) const {
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), anchor);
}

void RectTransform::LayoutSubtree(const Engine::Rect& parentRect) {
    // The group runs before this rect's values are read below, so whatever it changes in them
    // counts in the same pass.
    if (layoutGroup_ != nullptr) {
        layoutGroup_->Fit(*this);
        layoutGroup_->Place(*this);
    }
    const Vector2 local = AnchorReference(parentRect) + anchoredPosition_;
    Transform* const t = GetTransform();
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
    const Vector2 size = SizeIn(parentRect);
    const Engine::Rect own(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    const int count = t->ChildCount();
    for (int i = 0; i < count; ++i) {
        // A child without a rect transform is passed over together with everything below it.
        if (RectTransform* const child = t->GetChild(i)->GetGameObject()->GetComponent<RectTransform>()) {
            child->LayoutSubtree(own);
        }
    }
}

// Places only this rect and its ancestors; layout groups do not run and other branches stay as
// they are.
void RectTransform::RefreshLayoutChain() {
    if (RectTransform* const parent = ParentRectTransform()) parent->RefreshLayoutChain();
    const Vector2 local = AnchorReference(ParentRect()) + anchoredPosition_;
    Transform* const t = GetTransform();
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
}

void RectTransform::Relayout() { LayoutSubtree(ParentRect()); }

void RectTransform::CopyLayoutFrom(const RectTransform& other) {
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    pivot_ = other.pivot_;
    anchoredPosition_ = other.anchoredPosition_;
    sizeDelta_ = other.sizeDelta_;
}

RectTransform* EnsureRectTransform(GameObject* const object) {
    if (RectTransform* const existing = object->GetComponent<RectTransform>()) return existing;
    return object->AddComponent<RectTransform>();
}

RectTransform* CreateUIObject(std::string name, GameObject* const parent) {
    return GameObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

}  // namespace Engine::UI
