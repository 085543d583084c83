/*
 * Implements the widgets a user can point at or move between: the shared selectable behaviour,
 * button, toggle with its group, slider and scroll area. Enabled selectables sit in one list per
 * world, which directional navigation searches. Pointer, submit and move handlers check
 * IsInteractable before they change a value or invoke a click, and value changes then run through
 * one setter per widget that updates the visuals and notifies listeners. Copying goes in two
 * steps: CopyTo takes over fields and references as they are, and RemapReferences then passes the
 * references through the copy map.
 */
#include "ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/Canvas.h"
#include "ui/RectTransformUtility.h"

namespace Engine::UI {

namespace {
WorldLocal<std::vector<Selectable*>> enabledSelectables;  // each world's

Vector2 CentreOf(const Selectable& selectable) {
    const RectTransform* const rect = selectable.GetGameObject()->GetComponent<RectTransform>();
    if (rect == nullptr) {
        const Vector3 p = selectable.GetTransform()->Position();
        return {p.x, p.y};
    }
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Opposite corners average to the centre whatever the rotation or pivot.
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

Vector2 DirectionOf(const MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return {-1.0f, 0.0f};
        case MoveDirection::Up: return {0.0f, 1.0f};
        case MoveDirection::Right: return {1.0f, 0.0f};
        case MoveDirection::Down: return {0.0f, -1.0f};
    }
    return {};
}

// One strip of the selection frame, along an edge of its parent.
void FrameStrip(GameObject* const frame, const char* const name, const Vector2 anchorMin, const Vector2 anchorMax,
                const Vector2 position, const Vector2 sizeDelta) {
    RectTransform* const rect = CreateUIObject(name, frame);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(sizeDelta);
    Image* const image = rect->GetGameObject()->AddComponent<Image>();
    image->SetColor(Color(1.0f, 0.84f, 0.1f, 1.0f));
    // The strip must not catch pointer events meant for the widgets under it.
    image->SetRaycastTarget(false);
}
}  // namespace

// ---- [Selectable]

std::span<Selectable* const> Selectable::AllSelectables() { return *enabledSelectables; }

void Selectable::OnEnable() {
    std::vector<Selectable*>& selectables = *enabledSelectables;
    // Keeps each selectable in the list once, whatever the number of calls.
    if (std::find(selectables.begin(), selectables.end(), this) == selectables.end()) {
        selectables.push_back(this);
    }
}

// Finds the nearest navigable canvas at or above this object. An active canvas that is not
// navigable is passed over and the climb goes on, but an inactive one met on the way ends the
// search with null.
Canvas* Selectable::NavigationCanvas() const {
    if (!IsActiveAndEnabled()) return nullptr;
    for (const Transform* t = GetTransform(); t != nullptr; t = t->Parent()) {
        Canvas* const canvas = t->GetGameObject()->GetComponent<Canvas>();
        if (canvas == nullptr) continue;
        if (!canvas->IsActiveAndEnabled()) return nullptr;  // a hidden canvas hides everything on it
        if (canvas->Navigable()) return canvas;
    }
    return nullptr;
}

// The plain flag is tested first and the climb to the canvas comes last, as it costs the most.
bool Selectable::IsNavigable() const { return !skipsNavigation_ && IsInteractable() && NavigationCanvas() != nullptr; }

bool Selectable::IsSelected() const {
    const EventSystem* const events = EventSystem::Current();
    return events != nullptr && events->SelectedGameObject() == GetGameObject();
}

void Selectable::Select() {
    if (EventSystem* const events = EventSystem::Current()) events->SetSelectedGameObject(GetGameObject());
}

// Searches the enabled selectables on the same canvas and returns null when none lies that way.
// This object itself needs a navigation canvas but need not be interactable.
Selectable* Selectable::FindSelectable(const MoveDirection direction) const {
    const Canvas* const canvas = NavigationCanvas();
    if (canvas == nullptr) return nullptr;
    const Vector2 from = CentreOf(*this);
    const Vector2 way = DirectionOf(direction);
    Selectable* best = nullptr;
    float bestCost = 0.0f;
    for (Selectable* const other : *enabledSelectables) {
        if (other == this || other->skipsNavigation_ || other->NavigationCanvas() != canvas || !other->IsInteractable()) continue;
        const Vector2 offset = CentreOf(*other) - from;
        const float along = offset.x * way.x + offset.y * way.y;
        // Drops widgets level with this one or behind it, so there is no wrapping round at the
        // edges.
        if (along <= 0.0f) continue;
        // Nearest that way, a step aside counting twice a step along: the row below before a
        // nearer widget off to the side.
        const float aside = std::abs(offset.x * way.y - offset.y * way.x);
        // Going down, a widget at offset (0, -100) costs 100, while one at (60, -50) costs 50 + 2
        // × 60 = 170 and loses although it is nearer.
        const float cost = along + 2.0f * aside;
        // The strict comparison lets the selectable enabled earlier win a tie.
        if (best == nullptr || cost < bestCost) {
            bestCost = cost;
            best = other;
        }
    }
    return best;
}

// Builds the frame on first use, so widgets that are never selected carry no extra objects. Later
// calls only switch it on and off.
void Selectable::ShowSelectionFrame(const bool shown) {
    GameObject* frame = selectionFrame_.Get();
    if (frame == nullptr) {
        if (!shown) return;
        RectTransform* const rect = CreateUIObject("Selection", GetGameObject());
        // Anchors at the corners with no size delta make the frame follow the widget's size.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        frame = rect->GetGameObject();
        constexpr float kWidth = 4.0f;
        // Each strip lies just outside its edge: the centre is moved out by half the width, 2, so
        // the 4 units of thickness start at the edge. The extra 8 in length closes the corners; on
        // a widget 100 wide the top strip is 108 wide.
        FrameStrip(frame, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kWidth * 0.5f}, {kWidth * 2.0f, kWidth});
        FrameStrip(frame, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -kWidth * 0.5f}, {kWidth * 2.0f, kWidth});
        FrameStrip(frame, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {-kWidth * 0.5f, 0.0f}, {kWidth, kWidth * 2.0f});
        FrameStrip(frame, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kWidth * 0.5f, 0.0f}, {kWidth, kWidth * 2.0f});
        selectionFrame_ = frame;
    }
    // Update calls this each frame, so SetActive runs only when the state really changes.
    if (frame->ActiveSelf() != shown) frame->SetActive(shown);
}

void Selectable::SetInteractable(const bool value) {
    interactable_ = value;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(GetGameObject());
}

void Selectable::RefreshTint() {
    Graphic* const graphic = targetGraphic_.Get();
    if (graphic == nullptr) return;
    // Leaves out whether the component is active, unlike IsInteractable, so disabling the
    // component does not by itself bring up the disabled colour.
    const bool interactable = interactable_ && GroupsAllowInteraction(GetGameObject());
    graphic->CrossFadeColor(!interactable ? colors_.DisabledColor : (pressed_ ? colors_.PressedColor : colors_.NormalColor));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

// Has no interactable check: a widget blocked while held down must still lose its pressed state.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

// Groups above can change without telling their selectables, so the tint follows each frame.
void Selectable::Update() {
    RefreshTint();
    // The frame also goes away while the widget stays selected but a group or canvas blocks it.
    ShowSelectionFrame(IsSelected() && IsNavigable());
}

// Clears the press, since the release may never arrive here and the widget would come back looking
// pressed.
void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
    std::vector<Selectable*>& selectables = *enabledSelectables;
    selectables.erase(std::remove(selectables.begin(), selectables.end(), this), selectables.end());
}

void Selectable::RemapReferences(const CopyMap& map) {
    targetGraphic_ = map.Remap(targetGraphic_.Get());
    selectionFrame_ = map.Remap(selectionFrame_.Get());
}

// The pressed state is left out, as it belongs to a pointer on the source. The frame reference is
// included, because a copy without it would build a second frame when selected.
void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.interactable_ = interactable_;
    copy.targetGraphic_ = targetGraphic_;
    copy.colors_ = colors_;
    copy.skipsNavigation_ = skipsNavigation_;
    copy.selectionFrame_ = selectionFrame_;
}

// ---- [Button]

void Button::OnPointerClick(PointerEventData&) {
    // Checked again at the click, as the widget may have been blocked since the press.
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnSubmit() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

// Listeners of OnClick are not carried over to the copy.
Component* Button::CopyTo(GameObject& target) const {
    Button* const copy = target.AddComponent<Button>();
    CopySelectableTo(*copy);
    return copy;
}

// ---- [Toggle]

void Toggle::Awake() {
    RefreshGraphic();
    if (ToggleGroup* const group = group_.Get()) group->RegisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* const group = group_.Get()) group->UnregisterToggle(this);
}

// The new graphic takes on the current state at once, without waiting for a change.
void Toggle::SetGraphic(Graphic* const graphic) {
    graphic_ = graphic;
    RefreshGraphic();
}

// Leaves the old group before joining the new one, so the toggle does not count in both. Null
// leaves it ungrouped.
void Toggle::SetGroup(ToggleGroup* const group) {
    if (ToggleGroup* const old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group == nullptr) return;
    group->RegisterToggle(this);
    // A toggle that joins while on wins the group.
    if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

// The single path for a change of state, with or without events. Setting the current value does
// nothing, and an inactive group imposes no rule.
void Toggle::Set(const bool value, const bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* const group = group_.Get();
    const bool grouped = group != nullptr && group->IsActiveAndEnabled();
    if (!value && grouped && !group->AllowSwitchOff() && !group->AnyOtherOn(this)) return;  // the last one stays on
    // Stored before the group is told, so listeners of the toggles being switched off already see
    // this one as on. If A is on and B is switched on, A's listeners hear false first, then B's
    // hear true.
    isOn_ = value;
    if (value && grouped) group->NotifyToggleOn(this, notify);
    RefreshGraphic();
    if (notify) OnValueChanged.Invoke(isOn_);
}

void Toggle::RefreshGraphic() {
    if (Graphic* const graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // In a group that forbids switching off, clicking the toggle that is on has no effect, because
    // Set refuses the change.
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

Component* Toggle::CopyTo(GameObject& target) const {
    Toggle* const copy = target.AddComponent<Toggle>();
    CopySelectableTo(*copy);
    copy->isOn_ = isOn_;
    copy->graphic_ = graphic_;
    copy->group_ = group_;
    return copy;
}

void Toggle::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    graphic_ = map.Remap(graphic_.Get());
    group_ = map.Remap(group_.Get());
    // The reference may now name another graphic, whose enabled state has to match isOn_.
    RefreshGraphic();
}

// ---- [ToggleGroup]

void ToggleGroup::RegisterToggle(Toggle* const toggle) {
    // A repeated registration is ignored, so a toggle stands in the list once and is notified
    // once.
    for (const Ref<Toggle>& t : toggles_) {
        if (t.Get() == toggle) return;
    }
    toggles_.emplace_back(toggle);
}

// Also clears out entries whose reference has become empty.
void ToggleGroup::UnregisterToggle(Toggle* const toggle) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
                   toggles_.end());
}

// Switches off each other toggle by writing its state directly. Going through Toggle::Set would
// apply the group rules again in the middle of the change.
void ToggleGroup::NotifyToggleOn(Toggle* const toggle, const bool sendCallback) {
    // Counts by index and reads the size anew on each round, because a listener may register or
    // unregister toggles and so invalidate iterators.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* const other = toggles_[i].Get();
        if (other == nullptr || other == toggle || !other->isOn_) continue;
        other->isOn_ = false;
        other->RefreshGraphic();
        if (sendCallback) other->OnValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyOtherOn(const Toggle* const toggle) const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t.Get() != toggle && t->isOn_) return true;
    }
    return false;
}

// Empty entries are skipped before the comparison, so passing null excludes no toggle.
bool ToggleGroup::AnyTogglesOn() const { return AnyOtherOn(nullptr); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn_) on.push_back(t.Get());
    }
    return on;
}

// First means earliest in registration order, not position on screen.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn_) return t.Get();
    }
    return nullptr;
}

// Writes the states directly, so it leaves the group with no toggle on even when switching off is
// not allowed.
void ToggleGroup::SetAllTogglesOff(const bool sendCallback) {
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* const t = toggles_[i].Get();
        if (t == nullptr || !t->isOn_) continue;
        t->isOn_ = false;
        t->RefreshGraphic();
        if (sendCallback) t->OnValueChanged.Invoke(false);
    }
}

Component* ToggleGroup::CopyTo(GameObject& target) const {
    ToggleGroup* const copy = target.AddComponent<ToggleGroup>();
    copy->allowSwitchOff_ = allowSwitchOff_;
    return copy;
}

// ---- [Slider]

float Slider::Clamped(const float value) const {
    // Sorted first, so a slider whose minimum is above its maximum still clamps to the span
    // between them.
    const float lo = Mathf::Min(minValue_, maxValue_);
    const float hi = Mathf::Max(minValue_, maxValue_);
    float v = Mathf::Clamp(value, lo, hi);
    // Halves round away from zero: 2.5 in a range of 0 to 10 becomes 3.
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(const float value, const bool notify) {
    const float clamped = Clamped(value);
    if (clamped == value_) {
        // The value may be unchanged while the range is not. With value 5, raising the maximum
        // from 10 to 20 moves the handle from 0.5 to 0.25, and no event is sent because the value
        // is the same.
        RefreshVisuals();
        return;
    }
    value_ = clamped;
    RefreshVisuals();
    if (notify) OnValueChanged.Invoke(value_);
}

// Fits the current value into the new range and notifies if it moved. Limits set one after the
// other can therefore notify twice: value 0.5 in 0 to 1, changed to 10 to 20 with the minimum
// first, goes to 1 and then to 10.
void Slider::SetMinValue(const float value) {
    minValue_ = value;
    Set(value_, true);
}
void Slider::SetMaxValue(const float value) {
    maxValue_ = value;
    Set(value_, true);
}
void Slider::SetWholeNumbers(const bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    // An empty range counts as 0 and never reaches the division.
    return minValue_ == maxValue_ ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}
// The result is rounded in whole-number mode, so reading back can differ: 0.26 of 0 to 10 is 2.6,
// becomes 3 and reads as 0.3.
void Slider::SetNormalizedValue(const float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::SetDirection(const SliderDirection direction) {
    direction_ = direction;
    RefreshVisuals();
}
void Slider::SetFillRect(RectTransform* const rect) {
    fillRect_ = rect;
    RefreshVisuals();
}
void Slider::SetHandleRect(RectTransform* const rect) {
    handleRect_ = rect;
    RefreshVisuals();
}

// Shows the value through anchors alone, so the fill and handle keep their own size deltas and
// follow their parents when those resize.
void Slider::RefreshVisuals() {
    const float n = NormalizedValue();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* const fill = fillRect_.Get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        if (reversed) {
            // The fill grows from the far end: at n = 0.3 it covers 0.7 to 1, where the normal
            // direction covers 0 to 0.3.
            anchorMin[axis] = 1.0f - n;
        } else {
            anchorMax[axis] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* const handle = handleRect_.Get()) {
        Vector2 anchorMin = Vector2::zero;
        Vector2 anchorMax = Vector2::one;
        // Equal anchors pin the handle to one point along the axis, where its size comes from its
        // size delta alone; across the axis it still stretches.
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    RectTransform* const rect = EnsureRectTransform(GetGameObject());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, data.Position, EventCamera(GetGameObject()), local)) {
        return;
    }
    const Engine::Rect r = rect->Rect();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    // Measured over the slider's own rect, not the fill's or handle's parent. For x from -80 to
    // 80, a pointer at 40 gives 0.75, which the line below turns into 0.25 when reversed.
    float n = vertical ? Mathf::InverseLerp(r.YMin(), r.YMax(), local.y) : Mathf::InverseLerp(r.XMin(), r.XMax(), local.x);
    if (reversed) n = 1.0f - n;
    SetNormalizedValue(n);
}

// Returns false when the move was not used, either because it runs across the slider or because
// the slider is blocked. A move along it returns true even at the end of the range, where the
// value cannot change.
bool Slider::OnMove(const MoveDirection direction) {
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool along = horizontal ? (direction == MoveDirection::Left || direction == MoveDirection::Right)
                                  : (direction == MoveDirection::Up || direction == MoveDirection::Down);
    if (!along || !IsInteractable()) return false;
    const bool forwards = direction == MoveDirection::Right || direction == MoveDirection::Up;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
    // Right on a right-to-left slider is both forwards and reversed, so it lowers the value and
    // the handle still moves right. Over a range of 0 to 50 one step is 5.
    SetValue(value_ + (forwards != reversed ? step : -step));
    return true;
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The value jumps to the pressed point at once, without waiting for a drag.
    FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) { FollowPointer(data); }

Component* Slider::CopyTo(GameObject& target) const {
    Slider* const copy = target.AddComponent<Slider>();
    CopySelectableTo(*copy);
    // Fields are written directly: the setters would clamp against a half-copied range, send
    // events, and move the source's fill and handle, which the references still name until they
    // are remapped.
    copy->value_ = value_;
    copy->minValue_ = minValue_;
    copy->maxValue_ = maxValue_;
    copy->wholeNumbers_ = wholeNumbers_;
    copy->direction_ = direction_;
    copy->fillRect_ = fillRect_;
    copy->handleRect_ = handleRect_;
    return copy;
}

void Slider::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    fillRect_ = map.Remap(fillRect_.Get());
    handleRect_ = map.Remap(handleRect_.Get());
}

// ---- [ScrollRect]

RectTransform* ScrollRect::Viewport() const {
    // Without a viewport of its own, the scroll area's own rect serves as the view.
    if (RectTransform* const viewport = viewport_.Get()) return viewport;
    return EnsureRectTransform(GetGameObject());
}

// Gives both rectangles in the viewport's local space, so they can be compared directly. Returns
// false and leaves the outputs alone when there is no content.
bool ScrollRect::Bounds(Engine::Rect& content, Engine::Rect& view) const {
    RectTransform* const c = content_.Get();
    if (c == nullptr) return false;
    RectTransform* const v = Viewport();
    // The corners and the inverse transform read Transforms, so both chains must be up to date
    // before measuring.
    c->RefreshLayoutChain();
    v->RefreshLayoutChain();
    view = v->Rect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // The infinities let the first corner set both bounds. Taking the extremes of all four corners
    // gives an upright box even for rotated content.
    Vector2 lo = Vector2::positiveInfinity;
    Vector2 hi = Vector2::negativeInfinity;
    for (const Vector3& corner : corners) {
        const Vector3 local = v->GetTransform()->InverseTransformPoint(corner);
        lo = Vector2::Min(lo, {local.x, local.y});
        hi = Vector2::Max(hi, {local.x, local.y});
    }
    content = Engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

// 0 shows the content's left or bottom end and 1 its right or top end. Content 300 tall in a view
// of 100 hides 200; with its bottom 50 below the view's bottom the result is 0.25.
float ScrollRect::NormalizedAlong(const int axis) const {
    Engine::Rect content;
    Engine::Rect view;
    if (!Bounds(content, view)) return 0.0f;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    const float offset = view.Min()[axis] - content.Min()[axis];
    // Content that fits has no range to divide by, so the answer is one end or the other, with a
    // small tolerance for rounding.
    if (hidden <= 0.0f) return offset > 0.001f ? 1.0f : 0.0f;
    return offset / hidden;
}

void ScrollRect::SetNormalizedAlong(const int axis, float value) {
    if (movementType_ != UI::MovementType::Unrestricted) value = Mathf::Clamp01(value);
    Engine::Rect content;
    Engine::Rect view;
    if (!Bounds(content, view)) return;
    const float hidden = content.Size()[axis] - view.Size()[axis];
    if (hidden <= 0.0f) return;  // nothing to scroll along this axis
    // The inverse of NormalizedAlong. With the view's minimum at -50, 200 hidden and value 0.25,
    // the content's minimum belongs at -100.
    const float desiredMin = view.Min()[axis] - value * hidden;
    Vector2 offset;
    offset[axis] = desiredMin - content.Min()[axis];
    if (offset[axis] == 0.0f) return;
    const UI::MovementType movement = movementType_;
    // Lifting the limit also keeps MoveContent from realigning the other axis when the content is
    // shorter than the view there. The real type is restored before listeners run.
    movementType_ = UI::MovementType::Unrestricted;  // already within limits
    MoveContent(offset);
    movementType_ = movement;
    OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    // The axes are applied in turn, so a change in both notifies twice, the first time with the
    // old y.
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

// Takes an offset in the viewport's space. Unless movement is unrestricted, it is first corrected
// so that no gap opens between the content and the view's edges.
void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* const c = content_.Get();
    if (c == nullptr) return;
    if (movementType_ != UI::MovementType::Unrestricted) {
        Engine::Rect content;
        Engine::Rect view;
        Bounds(content, view);
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = content.Min()[axis] + offset[axis];
            const float hi = content.Max()[axis] + offset[axis];
            const float hidden = content.Size()[axis] - view.Size()[axis];
            // The requested offset is discarded on this axis, so dragging short content leaves it
            // aligned.
            if (hidden < 0.0f) {
                // Shorter than the view: lists sit at the left and at the top.
                offset[axis] = axis == 0 ? view.Min()[axis] - content.Min()[axis] : view.Max()[axis] - content.Max()[axis];
            } else if (lo > view.Min()[axis]) {
                // With the view from -50 to 50 and content from -250 to 50, a drag of 230 would
                // put the minimum at -20; taking off the excess 30 leaves 200 and the edges meet.
                // Content at least as long as the view cannot leave gaps at both ends, so one
                // correction is enough.
                offset[axis] -= lo - view.Min()[axis];
            } else if (hi < view.Max()[axis]) {
                offset[axis] += view.Max()[axis] - hi;
            }
        }
    }
    // Viewport space to the content's parent space.
    const Transform* const viewport = Viewport()->GetTransform();
    const Transform* const parent = c->GetTransform()->Parent();
    Vector2 local = offset;
    if (parent != nullptr && parent != viewport) {
        // Mapping two points and subtracting cancels the translation and leaves only rotation and
        // scale. If the parent is scaled by 2 relative to the viewport, an offset of 10 becomes 5.
        const Vector3 a = parent->InverseTransformPoint(viewport->TransformPoint(Vector3::zero));
        const Vector3 b = parent->InverseTransformPoint(viewport->TransformPoint({offset.x, offset.y, 0.0f}));
        local = {b.x - a.x, b.y - a.y};
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // If the pointer cannot be mapped onto the viewport, no drag starts and OnDrag ignores its
    // events until the next begin.
    dragging_ = RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.Position,
                                                                         EventCamera(GetGameObject()), lastLocalPointer_);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    Vector2 local;
    // Measured against the viewport, which holds still while the content moves; after a failed
    // mapping the last point is kept, so the next good event covers the whole distance.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), data.Position, EventCamera(GetGameObject()), local)) {
        return;
    }
    Vector2 delta = local - lastLocalPointer_;
    // Updated even when the content is held at a limit, so it moves back as soon as the pointer
    // turns round.
    lastLocalPointer_ = local;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    const Vector2 before = NormalizedPosition();
    MoveContent(delta);
    const Vector2 after = NormalizedPosition();
    // Pulling against a limit leaves the position as it was, so listeners hear nothing.
    if (!before.Equals(after)) OnValueChanged.Invoke(after);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

Component* ScrollRect::CopyTo(GameObject& target) const {
    ScrollRect* const copy = target.AddComponent<ScrollRect>();
    // The drag state is not copied, since it belongs to a pointer on the source.
    copy->content_ = content_;
    copy->viewport_ = viewport_;
    copy->horizontal_ = horizontal_;
    copy->vertical_ = vertical_;
    copy->movementType_ = movementType_;
    return copy;
}

void ScrollRect::RemapReferences(const CopyMap& map) {
    content_ = map.Remap(content_.Get());
    viewport_ = map.Remap(viewport_.Get());
}

}  // namespace Engine::UI
