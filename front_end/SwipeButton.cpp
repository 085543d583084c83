/*
 * Drag events set the dragged element and build up momentum, and Update replays the swipe from
 * them. Both paths end in Swipe, which does nothing while ParentScript is unset.
 */
#include "front_end/SwipeButton.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Halyard {

void SwipeButton::OnBeginDrag(Engine::UI::PointerEventData& data) {
    _inertia = 0.0f;
    button = Engine::Ref<Engine::GameObject>(data.PointerDrag ? data.PointerDrag : GetGameObject());
}

void SwipeButton::OnDrag(Engine::UI::PointerEventData& data) {
    const float dx = data.Delta.x;
    // Added before the single-swipe check, so the whole drag feeds the momentum.
    if (Inertia) _inertia += dx;
    if (SingleSwipe && _swiped) return;
    if (dx > SwipeThreshhold) {
        Swipe(true);
    } else if (dx < -SwipeThreshhold) {
        Swipe(false);
    }
    // Judged once: a first event below the threshold gives no swipe for the whole drag.
    _swiped = true;
}

void SwipeButton::OnEndDrag(Engine::UI::PointerEventData& /*data*/) { _swiped = false; }

void SwipeButton::Update() {
    if (!Inertia || _inertia == 0.0f) return;
    // At 700 a second, a frame of 0.02 seconds takes off 14 pixels. Momentum that would cross zero
    // is set to zero and gives no swipe.
    const float decay = Engine::Time::DeltaTime() * DecelerationRate;
    if (_inertia > 0.0f) {
        _inertia -= decay;
        if (_inertia < 0.0f) {
            _inertia = 0.0f;
            return;
        }
    } else {
        _inertia += decay;
        if (_inertia > 0.0f) {
            _inertia = 0.0f;
            return;
        }
    }
    if (_inertia > 0.0f) Swipe(true);
    if (_inertia < 0.0f) Swipe(false);
}

void SwipeButton::Swipe(const bool left) const {
    Engine::GameObject* const parent = ParentScript.Get();
    if (!parent) return;
    for (ISwipeableButton* const target : parent->GetComponents<ISwipeableButton>()) {
        if (left) {
            target->SwipeObjectLeft(button.Get());
        } else {
            target->SwipeObjectRight(button.Get());
        }
        // Only the first handler found on the parent gets the call.
        return;
    }
}

}  // namespace Halyard
