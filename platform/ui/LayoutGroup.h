#pragma once
// Layout groups: a row or a column of the active children of a rect, for lists whose entries
// are copies of a template (team lists, fixtures, debug buttons).
//
// Children keep their own sizes; the group pins each to its top-left corner and places them
// one after another from the padding, `Spacing` apart, left to right (horizontal) or top to
// bottom (vertical); across the other axis `ChildAlignment` places each child, and along the
// layout axis it places the whole run when it is shorter than the group. Inactive children
// take no room. With `FitToContent` the group's own size along its axis becomes the run's
// length plus padding (a scroll view's content that grows with its rows). The canvas layout
// pass arranges groups before their children are laid out, so entries settle in the frame
// they are made; Arrange() does it at once.
#include <cstdint>

#include "ui/Text.h"
#include "ui/UIBehaviour.h"

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    float Left = 0.0f, Right = 0.0f, Top = 0.0f, Bottom = 0.0f;
};

class LayoutGroup : public UIBehaviour {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }
    float Spacing() const { return spacing_; }
    void SetSpacing(const float spacing) { spacing_ = spacing; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(const TextAnchor alignment) { alignment_ = alignment; }
    bool FitToContent() const { return fitToContent_; }
    void SetFitToContent(const bool fit) { fitToContent_ = fit; }

    // Places the children now (and fits the group's size when asked).
    void Arrange();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit LayoutGroup(const bool vertical) : vertical_(vertical) {}
    void CopyGroupTo(LayoutGroup& copy) const;

private:
    friend class RectTransform;
    // Sets the group's size along its axis from the children (the layout pass calls it first).
    void Fit(RectTransform& rect);
    void Place(RectTransform& rect);

    RectOffset padding_;
    float spacing_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fitToContent_ = false;
    bool vertical_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
    Component* CopyTo(GameObject& target) const override;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
    Component* CopyTo(GameObject& target) const override;
};

}  // namespace Engine::UI
