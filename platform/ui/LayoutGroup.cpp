/*
 * Fits a layout group to its children and places them in a row or a column by writing their
 * anchors, sizes and positions. An enabled group registers itself on its RectTransform, through
 * which the layout pass reaches Fit and Place; Fit goes first, because Place reads the group's
 * size. Arrange starts that pass for this subtree at once.
 */
#include "ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "ui/RectTransform.h"

namespace Engine::UI {

namespace {

template <class F>
void ForEachLaidOutChild(const RectTransform& rect, F&& visit) {
    const Transform* const t = rect.GetTransform();
    const int count = t->ChildCount();
    for (int i = 0; i < count; ++i) {
        GameObject* const child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf()) continue;
        if (RectTransform* const childRect = child->GetComponent<RectTransform>()) visit(*childRect);
    }
}

}  // namespace

void LayoutGroup::OnEnable() { EnsureRectTransform(GetGameObject())->layoutGroup_ = this; }

void LayoutGroup::OnDisable() {
    // A group enabled later on the same rect may hold the slot by now; it is left alone.
    if (RectTransform* const rect = GetGameObject()->GetComponent<RectTransform>(); rect && rect->layoutGroup_ == this) {
        rect->layoutGroup_ = nullptr;
    }
}

void LayoutGroup::Fit(RectTransform& rect) {
    if (!fitToContent_) return;
    const int axis = vertical_ ? 1 : 0;
    float length = vertical_ ? padding_.Top + padding_.Bottom : padding_.Left + padding_.Right;
    int count = 0;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        length += child.Rect().Size()[axis];
        ++count;
    });
    // The guard matters for an empty group, where count - 1 would take a spacing away.
    if (count > 1) length += spacing_ * static_cast<float>(count - 1);
    // The size along the axis, whatever the anchors stretch.
    Vector2 delta = rect.SizeDelta();
    // SizeDelta adds to what the anchors span, so only the difference goes in: size 320 with delta
    // -40 and length 150 gives -40 + (150 - 320) = -210.
    delta[axis] += length - rect.Rect().Size()[axis];
    rect.sizeDelta_ = delta;
}

void LayoutGroup::Place(RectTransform& rect) {
    const Engine::Rect own = rect.Rect();
    // Relies on TextAnchor running row by row from UpperLeft: MiddleRight is 5, so row 1, column
    // 2.
    const int row = static_cast<int>(alignment_) / 3;
    const int column = static_cast<int>(alignment_) % 3;
    float run = 0.0f;
    int count = 0;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        run += vertical_ ? child.Rect().height : child.Rect().width;
        ++count;
    });
    if (count > 1) run += spacing_ * static_cast<float>(count - 1);
    const float innerWidth = own.width - padding_.Left - padding_.Right;
    const float innerHeight = own.height - padding_.Top - padding_.Bottom;
    // Where the run starts along the axis, from the top-left inner corner.
    const float slack = (vertical_ ? innerHeight : innerWidth) - run;
    const int along = vertical_ ? row : column;
    // The run is pushed by none, half or all of the slack. A run longer than the group starts at
    // the near edge and overflows the far one.
    float cursor = slack > 0.0f ? slack * 0.5f * static_cast<float>(along) : 0.0f;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        // Read before the anchors change, since they take part in the size; with both anchors on
        // one point sizeDelta is the size itself.
        const Engine::Rect r = child.Rect();
        const Vector2 pivot = child.Pivot();
        child.anchorMin_ = {0.0f, 1.0f};
        child.anchorMax_ = {0.0f, 1.0f};
        child.sizeDelta_ = r.Size();
        float x = 0.0f;
        float y = 0.0f;  // from the top, downwards
        if (vertical_) {
            x = (innerWidth - r.width) * 0.5f * static_cast<float>(column);
            y = cursor;
            cursor += r.height + spacing_;
        } else {
            x = cursor;
            y = (innerHeight - r.height) * 0.5f * static_cast<float>(row);
            cursor += r.width + spacing_;
        }
        // The position is the pivot's, with y upwards: left 10, top 20, size 200x40 and a centred
        // pivot give (110, -40).
        child.anchoredPosition_ = {padding_.Left + x + pivot.x * r.width, -(padding_.Top + y) - (1.0f - pivot.y) * r.height};
    });
}

void LayoutGroup::Arrange() {
    RectTransform* const rect = EnsureRectTransform(GetGameObject());
    rect->LayoutSubtree(rect->ParentRectTransform() != nullptr ? rect->ParentRectTransform()->Rect() : Engine::Rect());
}

void LayoutGroup::CopyGroupTo(LayoutGroup& copy) const {
    copy.padding_ = padding_;
    copy.spacing_ = spacing_;
    copy.alignment_ = alignment_;
    copy.fitToContent_ = fitToContent_;
}

Component* HorizontalLayoutGroup::CopyTo(GameObject& target) const {
    HorizontalLayoutGroup* const copy = target.AddComponent<HorizontalLayoutGroup>();
    CopyGroupTo(*copy);
    return copy;
}

Component* VerticalLayoutGroup::CopyTo(GameObject& target) const {
    VerticalLayoutGroup* const copy = target.AddComponent<VerticalLayoutGroup>();
    CopyGroupTo(*copy);
    return copy;
}

}  // namespace Engine::UI
