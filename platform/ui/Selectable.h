#pragma once
// The interactive widgets: Selectable (the base: interactable flag, target graphic, tint per
// state), Button, Toggle and ToggleGroup, Slider and ScrollRect.
//
// A selectable is interactable when its own flag is set and every canvas group above it
// allows interaction (CanvasGroup::Interactable, up to a group that ignores its parents).
// It tints its target graphic NormalColor, PressedColor while a pointer holds it, or
// DisabledColor when not interactable.
//
// Keyboard and pad: a selectable on a navigable canvas (Canvas::Navigable) can be the event
// system's selection, shown by a frame round it. A move goes to the nearest navigable
// selectable of the same canvas whose centre lies that way (a step aside counting double);
// submit presses a button, flips a toggle; a slider takes left and right moves itself.
//
// Toggles in a group: turning one on turns the others off. Without `AllowSwitchOff` the last
// toggle on stays on (a click on it, or setting it off, changes nothing); SetAllTogglesOff
// clears the group either way. A slider's value is clamped to its range (0..1 by default,
// whole numbers when asked); a scroll view's normalised position is clamped to 0..1 unless
// its movement is unrestricted (0 = left or bottom edge of the content in view, 1 = right or
// top). Value changes raise OnValueChanged only when the value really changes, and not from
// the ...WithoutNotify setters.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/UIBehaviour.h"

namespace Engine::UI {

struct ColorBlock {
    Color NormalColor = Color::white;
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Canvas;

enum class MoveDirection : uint8_t { Left, Up, Right, Down };

class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Every enabled selectable, in the order they were enabled.
    static std::span<Selectable* const> AllSelectables();
    // The navigable canvas it sits on, when that canvas is shown; else null.
    Canvas* NavigationCanvas() const;
    // Interactable, not skipped, and on a shown navigable canvas: the keyboard and pad can
    // reach it.
    bool IsNavigable() const;
    // A pointer-only shortcut (a screen's arrows beside a row that takes the moves itself).
    bool SkipsNavigation() const { return skipsNavigation_; }
    void SetSkipsNavigation(const bool value) { skipsNavigation_ = value; }
    // Whether it is the current event system's selection.
    bool IsSelected() const;
    // Makes it the current event system's selection.
    void Select();
    // The nearest navigable selectable of the same canvas in `direction`, or null.
    Selectable* FindSelectable(MoveDirection direction) const;
    // Submit while selected (Enter, Space, the pad's South button).
    virtual void OnSubmit() {}
    // A move while selected; true when the widget used it itself.
    virtual bool OnMove(MoveDirection direction) {
        (void)direction;
        return false;
    }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag, canvas groups, and active and enabled.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CopyMap& map) override;

protected:
    void CopySelectableTo(Selectable& copy) const;
    void RefreshTint();

private:
    void ShowSelectionFrame(bool shown);

    bool interactable_ = true;
    bool pressed_ = false;
    bool skipsNavigation_ = false;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;
    Ref<GameObject> selectionFrame_;  // made the first time it is selected
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    Engine::Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    Component* CopyTo(GameObject& target) const override;
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(const bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(const bool value) { Set(value, false); }
    // The check mark: shown while on.
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    Engine::Event<bool> OnValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void Awake() override;
    void OnDestroy() override;
    Component* CopyTo(GameObject& target) const override;
    void RemapReferences(const CopyMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void RefreshGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

class ToggleGroup final : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(const bool value) { allowSwitchOff_ = value; }

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    int ToggleCount() const { return static_cast<int>(toggles_.size()); }

    Component* CopyTo(GameObject& target) const override;

private:
    friend class Toggle;
    bool AnyOtherOn(const Toggle* toggle) const;
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    float Value() const { return value_; }
    void SetValue(const float value) { Set(value, true); }
    void SetValueWithoutNotify(const float value) { Set(value, false); }
    float MinValue() const { return minValue_; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // 0..1 across the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection direction);
    // The fill stretches from the start to the value; the handle sits at the value.
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    Engine::Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    // Left and right (or down and up, for a vertical slider) step the value: one whole
    // number, or a tenth of the range.
    bool OnMove(MoveDirection direction) override;
    Component* CopyTo(GameObject& target) const override;
    void RemapReferences(const CopyMap& map) override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void FollowPointer(const PointerEventData& data);
    void RefreshVisuals();

    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

class ScrollRect final : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible window; the scroll view's own rect when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(const bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(const bool value) { vertical_ = value; }
    UI::MovementType MovementType() const { return movementType_; }
    void SetMovementType(const UI::MovementType type) { movementType_ = type; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& position);
    float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
    void SetHorizontalNormalizedPosition(const float value) { SetNormalizedAlong(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
    void SetVerticalNormalizedPosition(const float value) { SetNormalizedAlong(1, value); }

    Engine::Event<Vector2> OnValueChanged;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    Component* CopyTo(GameObject& target) const override;
    void RemapReferences(const CopyMap& map) override;

private:
    // Content and view bounds in the viewport's local space.
    bool Bounds(Engine::Rect& content, Engine::Rect& view) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    // Moves the content by `offset` in viewport space, then keeps it within limits when restricted.
    void MoveContent(Vector2 offset);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    UI::MovementType movementType_ = UI::MovementType::Elastic;
    Vector2 lastLocalPointer_;
    bool dragging_ = false;
};

}  // namespace Engine::UI
