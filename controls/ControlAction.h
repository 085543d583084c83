#pragma once
// The two shapes in which every control widget reports what the person did: a named action
// raised through IControlAction, and the SwipeEvent a worldspace swipe gesture reports.
// Widgets never know who receives their reports: every operation takes the receiver, and
// the controls root decides whether a report joins the current frame or waits for the next.
#include <string>

#include "engine/Vector2.h"

namespace VarnelGameControls {

class ActionButtonPanel;

class IControlAction {
public:
    virtual ~IControlAction() = default;
    // The panel argument is informational only; receivers ignore it.
    virtual void RaiseAction(ActionButtonPanel* panelRasingAction, const std::string& actionName) = 0;
    virtual void RaiseSwipeEvent(Engine::Vector2 screenPosStart, Engine::Vector2 screenEndPos, Engine::Vector2 direction,
                                 float speed) = 0;
};

// Screen positions are pixels of the touch records (origin bottom left, y up); the speed is
// in scaled units per millisecond.
struct SwipeEvent {
    bool Valid = false;
    Engine::Vector2 ScreenPositionStart;
    Engine::Vector2 ScreenPositionEnd;
    Engine::Vector2 ScreenDirection;  // unit length, zero for a one-point swipe
    float Speed = 0.0f;
};

}  // namespace VarnelGameControls
