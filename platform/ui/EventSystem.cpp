#include "ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "input/Input.h"
#include "ui/CanvasDraw.h"
#include "ui/Graphic.h"

namespace Engine::UI {

namespace {
std::vector<EventSystem*> enabledSystems;

GameObject* ObjectUnder(const Vector2& point) {
    RaycastResult hit;
    return RaycastTopmost(point, hit) ? hit.Target->GetGameObject() : nullptr;
}

// Calls `call` on every active, enabled H of the object.
template <class H, class F>
void Execute(GameObject* const object, F&& call) {
    if (object == nullptr) return;
    const int count = object->ComponentCount();
    for (int i = 0; i < count; ++i) {
        Component* const component = object->GetComponentAt(i);
        if (!component->IsActiveAndEnabled()) continue;
        if (H* const handler = dynamic_cast<H*>(component)) call(*handler);
    }
}
}  // namespace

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
template GameObject* FindHandlerObject<IPointerDownHandler>(GameObject*);
template GameObject* FindHandlerObject<IPointerUpHandler>(GameObject*);
template GameObject* FindHandlerObject<IPointerClickHandler>(GameObject*);
template GameObject* FindHandlerObject<IBeginDragHandler>(GameObject*);
template GameObject* FindHandlerObject<IDragHandler>(GameObject*);
template GameObject* FindHandlerObject<IEndDragHandler>(GameObject*);

EventSystem* EventSystem::Current() { return enabledSystems.empty() ? nullptr : enabledSystems.back(); }

void EventSystem::OnEnable() { enabledSystems.push_back(this); }

void EventSystem::OnDisable() {
    enabledSystems.erase(std::remove(enabledSystems.begin(), enabledSystems.end(), this), enabledSystems.end());
    // Presses held across a disable would click on a later release that nobody saw begin.
    for (PointerState& state : pointers_) state = PointerState{};
    mouseHeld_ = false;
}

bool EventSystem::IsPointOverWidget(const Vector2& screenPoint) { return ObjectUnder(screenPoint) != nullptr; }

EventSystem::PointerState* EventSystem::Find(const int32_t pointerId) {
    for (PointerState& state : pointers_) {
        if (state.Active && state.PointerId == pointerId) return &state;
    }
    return nullptr;
}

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
    if (state == nullptr) return;
    state->PressPosition = input.Position;
    state->LastPosition = input.Position;
    GameObject* const under = ObjectUnder(input.Position);
    GameObject* press = FindHandlerObject<IPointerDownHandler>(under);
    GameObject* const clickTarget = FindHandlerObject<IPointerClickHandler>(under);
    if (press == nullptr) press = clickTarget;
    state->Press = press;
    state->Drag = FindHandlerObject<IDragHandler>(under);
    state->EligibleForClick = true;
    PointerEventData data = DataFor(*state, input, under);
    Execute<IPointerDownHandler>(FindHandlerObject<IPointerDownHandler>(under),
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state, const PointerInput& input) {
    if (state.Drag && !state.Dragging &&
        (input.Position - state.PressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
        state.Dragging = true;
        GameObject* const drag = state.Drag.Get();
        if (state.Press.Get() != drag) {
            // The drag takes the pointer over: the pressed widget lets go without a click.
            PointerEventData up = DataFor(state, input, nullptr);
            Execute<IPointerUpHandler>(state.Press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            state.Press = nullptr;
            state.EligibleForClick = false;
        }
        PointerEventData begin = DataFor(state, input, nullptr);
        begin.Delta = Vector2::zero;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    }
    if (state.Dragging) {
        PointerEventData data = DataFor(state, input, nullptr);
        Execute<IDragHandler>(state.Drag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
    state.LastPosition = input.Position;
}

void EventSystem::Release(PointerState& state, const PointerInput& input, const bool cancelled) {
    GameObject* const under = cancelled ? nullptr : ObjectUnder(input.Position);
    PointerEventData data = DataFor(state, input, under);
    GameObject* const press = state.Press.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!cancelled && press != nullptr && state.EligibleForClick &&
        FindHandlerObject<IPointerClickHandler>(under) == press) {
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (state.Dragging) {
        Execute<IEndDragHandler>(state.Drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    state = PointerState{};
}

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
    mouseHeld_ = buttonHeld;
    ProcessPointer(input);
}

void EventSystem::Update() {
    if (!readsEngineInput_) return;
    ProcessTouches(Input::Touches());
    if (Input::BackPressed()) ProcessBackKey();
}

void EventSystem::ProcessBackKey() {
    if (!IsActiveAndEnabled()) return;
    OnBack.Invoke();
}

}  // namespace Engine::UI
