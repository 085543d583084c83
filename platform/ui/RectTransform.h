#pragma once
// Engine::UI::RectTransform: the rectangle of a UI object, placed inside its parent's rectangle.
//
// Rules (all in the parent rectangle's local space, whose origin is the parent's pivot):
//   anchor box      = parent rect min + anchorMin × parent size .. parent rect min + anchorMax × parent size
//   size            = anchor box size + sizeDelta
//   pivot position  = anchor box min + pivot × anchor box size + anchoredPosition   (the local position)
//   rect            = (-pivot × size, size), relative to the object's own pivot
//   offsetMin/Max   = the rect's lower-left and upper-right corners relative to the anchor box's corners
// A rect transform without a rect-transform parent (a canvas root) lays out against an empty
// parent rect at the origin: its size is sizeDelta and its local position anchoredPosition.
//
// The object's Transform holds the resulting pose (local position from the rules, rotation and
// scale as set), so world points, parenting and the transform cache work as for any object.
// Setting a value re-places this rect and its descendants at once; canvases re-place their whole
// tree every frame as well, so changes of parent (template copies) and of screen size settle.
// A layout group on the object (LayoutGroup.h) arranges the children first.
// A steady layout pass allocates nothing.
#include <string>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine::UI {

class RectTransform final : public Component {
public:
    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    const Vector2& AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& value);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);

    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space (origin at the pivot): xMin, yMin, width, height.
    Engine::Rect Rect() const;
    // Convenience edges of Rect() (top = yMax, bottom = yMin, local space).
    float Top() const { return Rect().YMax(); }
    float Bottom() const { return Rect().YMin(); }

    // The Transform's local position and scale; setting the position moves anchoredPosition.
    Vector3 LocalPosition() const;
    void SetLocalPosition(const Vector3& position);
    const Vector3& LocalScale() const;
    void SetLocalScale(const Vector3& scale);

    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The parent's rect transform, or null.
    RectTransform* ParentRectTransform() const;

    // Re-places the chain from the root down to this rect, so reads of world points see every
    // change made since the last layout pass.
    void RefreshLayoutChain();
    // Re-places this rect inside `parentRect` (the parent's Rect()) and then its descendants.
    void LayoutSubtree(const Engine::Rect& parentRect);

    // Copies the layout values (not the hierarchy) from another rect transform.
    void CopyLayoutFrom(const RectTransform& other);

private:
    friend class LayoutGroup;
    Engine::Rect ParentRect() const;
    Vector2 SizeIn(const Engine::Rect& parentRect) const;
    Vector2 AnchorReference(const Engine::Rect& parentRect) const;
    void Relayout();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    class LayoutGroup* layoutGroup_ = nullptr;  // arranges the children before they are laid out
};

// The rect transform of an object, added when it has none.
RectTransform* EnsureRectTransform(GameObject* object);
// A new object with a rect transform, the last child of `parent` (a root when null).
RectTransform* CreateUIObject(std::string name, GameObject* parent = nullptr);

}  // namespace Engine::UI
