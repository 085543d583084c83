/*
 * Turns touches, mouse, keys and pad into calls on widgets. Pointer input passes through
 * ProcessPointer into a slot per held pointer, which remembers the pressed and dragged objects
 * from Down through Move to Release; handlers are looked up from the hit object towards its
 * parents. Keyboard and pad input works on one selected widget instead, which NavigableSelection
 * keeps or picks again. Update ties both together each frame and gives the keyboard to a field
 * being edited before any menu navigation.
 */
#include "ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "input/Input.h"
#include "ui/CanvasDraw.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace Engine::UI {

namespace {
WorldLocal<std::vector<EventSystem*>> enabledSystems;  // each world's, in the order enabled

GameObject* ObjectUnder(const Vector2& point) {
    RaycastResult hit;
    return RaycastTopmost(point, hit) ? hit.Target->GetGameObject() : nullptr;
}

// Calls `call` on every active, enabled H of the object.
template <class H, class F>
void Execute(GameObject* const object, F&& call) {
    if (object == nullptr) return;
    // The count is read once, so a component that a handler appends waits for the next event.
    const int count = object->ComponentCount();
    for (int i = 0; i < count; ++i) {
        Component* const component = object->GetComponentAt(i);
        if (!component->IsActiveAndEnabled()) continue;
        // The handler interfaces are separate from Component, so the cast both tests for the
        // interface and reaches it.
        if (H* const handler = dynamic_cast<H*>(component)) call(*handler);
    }
}
}  // namespace

// Returns the nearest object, from start upwards, with an active and enabled H, so a hit on a
// caption inside a button resolves to the button. A null start gives null, which lets callers pass
// a missed hit straight in.
template <class H>
GameObject* FindHandlerObject(GameObject* const start) {
    for (GameObject* o = start; o != nullptr; o = o->Parent()) {
        const int count = o->ComponentCount();
        for (int i = 0; i < count; ++i) {
            Component* const component = o->GetComponentAt(i);
            if (component->IsActiveAndEnabled() && dynamic_cast<H*>(component) != nullptr) return o;
        }
    }
    return nullptr;
}
// The template's body lives in this source file, so other files can link only the instantiations
// listed here; a new handler type used elsewhere needs its own line.
template GameObject* FindHandlerObject<IPointerDownHandler>(GameObject*);
template GameObject* FindHandlerObject<IPointerUpHandler>(GameObject*);
template GameObject* FindHandlerObject<IPointerClickHandler>(GameObject*);
template GameObject* FindHandlerObject<IBeginDragHandler>(GameObject*);
template GameObject* FindHandlerObject<IDragHandler>(GameObject*);
template GameObject* FindHandlerObject<IEndDragHandler>(GameObject*);

// The system enabled last wins, and when it is disabled the one enabled before it takes over
// again.
EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& systems = *enabledSystems;
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() { enabledSystems->push_back(this); }

void EventSystem::OnDisable() {
    std::vector<EventSystem*>& systems = *enabledSystems;
    // Removes this system wherever it stands, as systems need not be disabled in reverse order.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    // Presses held across a disable would click on a later release that nobody saw begin.
    for (PointerState& state : pointers_) state = PointerState{};
    // A button still held when the system is enabled again therefore counts as a new press in
    // ProcessMouse.
    mouseHeld_ = false;
}

bool EventSystem::IsPointOverWidget(const Vector2& screenPoint) { return ObjectUnder(screenPoint) != nullptr; }

EventSystem::PointerState* EventSystem::Find(const int32_t pointerId) {
    for (PointerState& state : pointers_) {
        // Active is tested too, because a free slot also carries some pointer id.
        if (state.Active && state.PointerId == pointerId) return &state;
    }
    return nullptr;
}

// Reuses the pointer's own slot or resets a free one. Null means every slot is held, and no slot
// is ever added.
EventSystem::PointerState* EventSystem::Claim(const int32_t pointerId) {
    if (PointerState* const existing = Find(pointerId)) return existing;
    for (PointerState& state : pointers_) {
        if (!state.Active) {
            state = PointerState{};
            state.Active = true;
            state.PointerId = pointerId;
            return &state;
        }
    }
    return nullptr;
}

// Delta is measured from LastPosition, so event data has to be built before that position is moved
// on.
PointerEventData EventSystem::DataFor(const PointerState& state, const PointerInput& input, GameObject* const under) const {
    PointerEventData data;
    data.PointerId = input.PointerId;
    data.Position = input.Position;
    data.PressPosition = state.PressPosition;
    data.Delta = input.Position - state.LastPosition;
    data.PointerPress = state.Press.Get();
    data.PointerDrag = state.Drag.Get();
    data.PointerCurrentRaycast = under;
    data.Dragging = state.Dragging;
    return data;
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    if (!IsActiveAndEnabled()) return;
    switch (input.Phase) {
        case PointerPhase::Down:
            Down(input);
            break;
        case PointerPhase::Move:
            // A pointer with no slot is ignored, such as a finger that was already down when the
            // system was enabled.
            if (PointerState* const state = Find(input.PointerId)) Move(*state, input);
            break;
        case PointerPhase::Stationary:
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (PointerState* const state = Find(input.PointerId)) Release(*state, input, input.Phase == PointerPhase::Cancel);
            break;
    }
}

void EventSystem::Down(const PointerInput& input) {
    // A second down of a pointer still held (a lost up record) first ends the old press.
    if (PointerState* const old = Find(input.PointerId)) Release(*old, input, true);
    PointerState* const state = Claim(input.PointerId);
    // With all slots taken, the press is dropped, and its later moves and release find no slot
    // either.
    if (state == nullptr) return;
    state->PressPosition = input.Position;
    // Starts at the press point, so the first move reports its distance from there.
    state->LastPosition = input.Position;
    GameObject* const under = ObjectUnder(input.Position);
    // A press outside the field being edited ends its edit.
    if (InputField* const editing = InputField::Editing()) {
        // Compares the object that would take the click, so pressing the field's own text keeps
        // the edit going while pressing empty space or another widget ends it.
        if (FindHandlerObject<IPointerClickHandler>(under) != editing->GetGameObject()) editing->DeactivateInputField();
    }
    GameObject* press = FindHandlerObject<IPointerDownHandler>(under);
    GameObject* const clickTarget = FindHandlerObject<IPointerClickHandler>(under);
    // Without a press handler the click target counts as pressed, so a widget that only handles
    // clicks can still be clicked.
    if (press == nullptr) press = clickTarget;
    state->Press = press;
    // Looked up separately from the press: a button inside a draggable list gives the button as
    // Press and the list as Drag.
    state->Drag = FindHandlerObject<IDragHandler>(under);
    state->EligibleForClick = true;
    PointerEventData data = DataFor(*state, input, under);
    // Sent last, when the slot is filled in, so the event already carries the press and drag
    // objects.
    Execute<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(under),
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, const PointerInput& input) {
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and just
    // starts the drag. The distance is taken from the press point, so slow movement adds up.
    if (state.Drag && !state.Dragging &&
        (input.Position - state.PressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
        state.Dragging = true;
        GameObject* const drag = state.Drag.Get();
        // When one object handles both press and drag, it keeps its press and can still be clicked
        // on release.
        if (state.Press.Get() != drag) {
            // The drag takes the pointer over: the pressed widget lets go without a click.
            PointerEventData up = DataFor(state, input, nullptr);
            Execute<IPointerUpHandler>(state.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            state.Press = nullptr;
            state.EligibleForClick = false;
        }
        PointerEventData begin = DataFor(state, input, nullptr);
        // The begin event carries no movement; the same input goes on to OnDrag below with its
        // full delta, so no distance is lost or counted twice.
        begin.Delta = Vector2::zero;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    if (state.Dragging) {
        PointerEventData data = DataFor(state, input, nullptr);
        Execute<IDragHandler>(state.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
    // Updated after all the events above, which measure their delta from the old value. It moves
    // on below the threshold as well.
    state.LastPosition = input.Position;
}

// Ends a press in a set order: pointer up, click, end of drag, slot freed. A cancel looks for no
// object underneath and so gives the up and the end of drag but no click.
void EventSystem::Release(PointerState& state, const PointerInput& input, const bool cancelled) {
    GameObject* const under = cancelled ? nullptr : ObjectUnder(input.Position);
    PointerEventData data = DataFor(state, input, under);
    GameObject* const press = state.Press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release must resolve to the object that was pressed, so sliding off a button before
    // letting go gives no click. The eligibility flag is already false if a drag took the press
    // over.
    if (!cancelled && press != nullptr && state.EligibleForClick &&
        FindHandlerObject<IPointerClickHandler>(under) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Sent on a cancel too, so a handler that saw the drag begin also sees it end.
    if (state.Dragging) {
        Execute<IEndDragHandler>(state.Drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Clears Active along with the rest, freeing the slot; it comes last because the steps above
    // still read it.
    state = PointerState{};
}

// Translates each touch's phase and forwards it with the finger id as pointer id, so several
// fingers are tracked side by side.
void EventSystem::ProcessTouches(const std::span<const Touch> touches) {
    for (const Touch& touch : touches) {
        PointerPhase phase = PointerPhase::Stationary;
        switch (touch.Phase) {
            case TouchPhase::Began: phase = PointerPhase::Down; break;
            case TouchPhase::Moved: phase = PointerPhase::Move; break;
            case TouchPhase::Stationary: phase = PointerPhase::Stationary; break;
            case TouchPhase::Ended: phase = PointerPhase::Up; break;
            case TouchPhase::Canceled: phase = PointerPhase::Cancel; break;
        }
        ProcessPointer({touch.FingerId, touch.Position, phase});
    }
}

// Derives phases from the button's change since the last call: newly held is Down, newly free is
// Up, still held is Move. With the button up in both calls nothing is sent, so there is no hover.
void EventSystem::ProcessMouse(const Vector2& position, const bool buttonHeld) {
    if (!IsActiveAndEnabled()) return;
    PointerInput input{kMousePointerId, position, PointerPhase::Move};
    if (buttonHeld && !mouseHeld_) {
        input.Phase = PointerPhase::Down;
    } else if (!buttonHeld && mouseHeld_) {
        input.Phase = PointerPhase::Up;
    } else if (!buttonHeld) {
        return;
    }
    // Stored before the event goes out, so a handler that disables this system has its reset of
    // the flag stand.
    mouseHeld_ = buttonHeld;
    ProcessPointer(input);
}

void EventSystem::Update() {
    // A menu shown always has a widget picked, so the keyboard's place is never a guess.
    if (AnyNavigableCanvasShown()) NavigableSelection();
    // With engine input off, the owner feeds the Process calls itself; the selection above is
    // still kept up.
    if (!readsEngineInput_) return;
    ProcessTouches(Input::Touches());
    // Read after the touches, since a press among them may just have ended or begun an edit.
    InputField* const editing = InputField::Editing();
    if (editing != nullptr && editing->IsActiveAndEnabled()) {
        // The field takes the keyboard: letters, Space, Enter and Escape edit it, not the menu.
        editing->ProcessEditingInput();
        // Arrows and stick reach the field here, and the return below keeps the back key and menu
        // navigation from reading the same input.
        ReadEditingMoves(*editing);
        return;
    }
    if (Input::BackPressed()) ProcessBackKey();
    ReadNavigationInput();
}

// Sends arrow keys, pad and stick to the field, without W, A, S and D, which are text while
// editing. The tests are independent, so up and left in one frame both arrive.
void EventSystem::ReadEditingMoves(InputField& field) {
    const Vector2 stick{Input::GetControllerAxis(ControllerAxis::LeftX), Input::GetControllerAxis(ControllerAxis::LeftY)};
    const auto pushed = [&](const float now, const float before, const float sign) {
        // True only on the crossing of half way: 0.3 to 0.7 counts, 0.7 to 0.9 does not. A sign of
        // -1 mirrors the test for left and down.
        return now * sign > 0.5f && before * sign <= 0.5f;
    };
    const bool left = pushed(stick.x, lastStick_.x, -1.0f);
    const bool right = pushed(stick.x, lastStick_.x, 1.0f);
    const bool up = pushed(stick.y, lastStick_.y, 1.0f);
    const bool down = pushed(stick.y, lastStick_.y, -1.0f);
    // Shared with ReadNavigationInput, so a stick still held when the edit ends is not taken as a
    // fresh push in the menu.
    lastStick_ = stick;
    const auto key = [](const KeyCode k) { return Input::GetKeyDown(k); };
    const auto pad = [](const ControllerButton b) { return Input::GetControllerButtonDown(b); };
    if (up || key(KeyCode::UpArrow) || pad(ControllerButton::DpadUp)) field.OnMove(MoveDirection::Up);
    if (down || key(KeyCode::DownArrow) || pad(ControllerButton::DpadDown)) field.OnMove(MoveDirection::Down);
    if (left || key(KeyCode::LeftArrow) || pad(ControllerButton::DpadLeft)) field.OnMove(MoveDirection::Left);
    if (right || key(KeyCode::RightArrow) || pad(ControllerButton::DpadRight)) field.OnMove(MoveDirection::Right);
}

// ---- [Keyboard and pad]

namespace {

// Halfway between opposite corners: (100, 500) and (300, 540) give (200, 520). An object without a
// RectTransform falls back to its position.
Vector2 Centre(const Selectable& selectable) {
    Vector3 corners[4];
    if (const RectTransform* const rect = selectable.GetGameObject()->GetComponent<RectTransform>()) {
        rect->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    const Vector3 p = selectable.GetTransform()->Position();
    return {p.x, p.y};
}

// Reading order: rows from the top (within a few pixels counts as one row), then from the left.
bool ReadsBefore(const Selectable& a, const Selectable& b) {
    const Vector2 pa = Centre(a);
    const Vector2 pb = Centre(b);
    if (std::abs(pa.y - pb.y) > 4.0f) return pa.y > pb.y;
    return pa.x < pb.x;
}

// Uses the root's sorting order, so widgets on a nested canvas rank with the canvas that contains
// them. The cast is there because RootCanvas is not a const method.
int32_t CanvasOrder(const Canvas& canvas) {
    return const_cast<Canvas&>(canvas).RootCanvas()->SortingOrder();
}

}  // namespace

bool EventSystem::AnyNavigableCanvasShown() {
    for (const Selectable* const s : Selectable::AllSelectables()) {
        if (s->IsNavigable()) return true;
    }
    return false;
}

// Returns the selected widget while it can still be navigated to; otherwise picks another and
// stores it. The call can thus change selected_, and clears it when nothing qualifies.
Selectable* EventSystem::NavigableSelection() {
    if (GameObject* const object = selected_.Get()) {
        if (Selectable* const current = object->GetComponent<Selectable>(); current && current->IsNavigable()) return current;
    }
    // The topmost navigable canvas shown, and its first widget in reading order, as laid out now.
    Canvas::LayoutAll();
    Selectable* first = nullptr;
    int32_t firstOrder = 0;
    for (Selectable* const s : Selectable::AllSelectables()) {
        if (!s->IsNavigable()) continue;
        const int32_t order = CanvasOrder(*s->NavigationCanvas());
        // A higher canvas beats any position: with orders 0 and 10 shown, the winner is on 10 even
        // if a widget on 0 sits further up. Reading order decides only between equal orders.
        if (first == nullptr || order > firstOrder || (order == firstOrder && ReadsBefore(*s, *first))) {
            first = s;
            firstOrder = order;
        }
    }
    selected_ = first != nullptr ? first->GetGameObject() : nullptr;
    return first;
}

void EventSystem::ProcessMove(const MoveDirection direction) {
    if (!IsActiveAndEnabled()) return;
    // Must be read before NavigableSelection, which may fill selected_ and hide that nothing was
    // selected.
    const bool had = selected_.Get() != nullptr;
    Selectable* const current = NavigableSelection();
    if (current == nullptr || !had) return;  // the first press only shows where the selection is
    // The widget gets the direction first; if it reports the move as used, the selection stays
    // put.
    if (current->OnMove(direction)) return;
    Canvas::LayoutAll();  // where each widget is now
    // A neighbour that skips navigation is not stepped over; the selection simply stays.
    if (Selectable* const next = current->FindSelectable(direction); next && !next->SkipsNavigation()) {
        selected_ = next->GetGameObject();
    }
}

// Steps through the widgets of the selection's own canvas in reading order and wraps at both ends,
// so Tab never leaves that canvas.
void EventSystem::ProcessTab(const bool backwards) {
    if (!IsActiveAndEnabled()) return;
    Selectable* const current = NavigableSelection();
    if (current == nullptr) return;
    const Canvas* const canvas = current->NavigationCanvas();
    Canvas::LayoutAll();
    std::vector<Selectable*> order;
    for (Selectable* const s : Selectable::AllSelectables()) {
        if (s->IsNavigable() && s->NavigationCanvas() == canvas) order.push_back(s);
    }
    // Stable, so widgets that compare as equal keep the order in which they were listed.
    std::stable_sort(order.begin(), order.end(), [](const Selectable* a, const Selectable* b) { return ReadsBefore(*a, *b); });
    const auto at = std::find(order.begin(), order.end(), current);
    const auto index = static_cast<int64_t>(at - order.begin());
    const auto count = static_cast<int64_t>(order.size());
    // In C++ the remainder of a negative number is not positive, hence the added count: with three
    // widgets, going back from 0 gives (-1 + 3) % 3 = 2, and going on from 2 gives 0. The signed
    // types above are needed for this.
    const int64_t next = ((index + (backwards ? -1 : 1)) % count + count) % count;
    selected_ = order[static_cast<size_t>(next)]->GetGameObject();
}

void EventSystem::ProcessSubmit() {
    if (!IsActiveAndEnabled()) return;
    // When nothing was selected this picks a widget and submits it in the same call, unlike
    // ProcessMove, which stops after picking.
    if (Selectable* const current = NavigableSelection()) current->OnSubmit();
}

void EventSystem::ReadNavigationInput() {
    // The left stick moves once each time it is pushed past half way.
    const Vector2 stick{Input::GetControllerAxis(ControllerAxis::LeftX), Input::GetControllerAxis(ControllerAxis::LeftY)};
    const auto pushed = [&](const float now, const float before, const float sign) {
        return now * sign > 0.5f && before * sign <= 0.5f;
    };
    const bool left = pushed(stick.x, lastStick_.x, -1.0f);
    const bool right = pushed(stick.x, lastStick_.x, 1.0f);
    const bool up = pushed(stick.y, lastStick_.y, 1.0f);
    const bool down = pushed(stick.y, lastStick_.y, -1.0f);
    // Stored before the return below, so a stick already pushed when a menu appears does not move
    // its selection until it is pushed again.
    lastStick_ = stick;
    if (!AnyNavigableCanvasShown()) return;
    const auto key = [](const KeyCode a, const KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); };
    const auto pad = [](const ControllerButton b) { return Input::GetControllerButtonDown(b); };
    // One chain, so at most one step is taken per frame: up wins over down, then left, right and
    // Tab.
    if (up || key(KeyCode::UpArrow, KeyCode::W) || pad(ControllerButton::DpadUp)) {
        ProcessMove(MoveDirection::Up);
    } else if (down || key(KeyCode::DownArrow, KeyCode::S) || pad(ControllerButton::DpadDown)) {
        ProcessMove(MoveDirection::Down);
    } else if (left || key(KeyCode::LeftArrow, KeyCode::A) || pad(ControllerButton::DpadLeft)) {
        ProcessMove(MoveDirection::Left);
    } else if (right || key(KeyCode::RightArrow, KeyCode::D) || pad(ControllerButton::DpadRight)) {
        ProcessMove(MoveDirection::Right);
    } else if (Input::GetKeyDown(KeyCode::Tab)) {
        // Either Shift key, held rather than just pressed, reverses the direction.
        ProcessTab(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
    }
    // Outside the chain above, so a move and a submit in one frame both happen, and the submit
    // acts on the newly selected widget.
    if (key(KeyCode::Return, KeyCode::Space) || pad(ControllerButton::South)) ProcessSubmit();
    // Reached only with a navigable canvas shown, whereas Update checks BackPressed without that
    // condition.
    if (pad(ControllerButton::East)) ProcessBackKey();
}

// Only raises OnBack; what going back means is left to its listeners. A disabled system raises
// nothing.
void EventSystem::ProcessBackKey() {
    if (!IsActiveAndEnabled()) return;
    OnBack.Invoke();
}

}  // namespace Engine::UI
