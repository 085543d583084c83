#pragma once
// SwipeButton: a horizontal drag on a screen element becomes a swipe-left or swipe-right call
// on the screen that owns the element (ISwipeableButton on the object ParentScript names,
// looked up at each call). A drag event moving right by more than SwipeThreshhold pixels swipes
// left, one moving left by more swipes right; with SingleSwipe only a drag's first event is
// judged. With Inertia the drag's momentum repeats its swipe once a frame until it dies away.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/EventSystem.h"

namespace Halyard {

class ISwipeableButton {
public:
    virtual ~ISwipeableButton() = default;
    // The element that was dragged, so one screen can tell several apart.
    virtual void SwipeObjectLeft(Engine::GameObject* button) = 0;
    virtual void SwipeObjectRight(Engine::GameObject* button) = 0;
};

class SwipeButton final : public Engine::Component,
                          public Engine::UI::IBeginDragHandler,
                          public Engine::UI::IDragHandler,
                          public Engine::UI::IEndDragHandler {
public:
    Engine::Ref<Engine::GameObject> ParentScript;
    bool SingleSwipe = true;
    float DecelerationRate = 700.0f;  // pixels a second of momentum lost each second
    bool Inertia = false;
    float SwipeThreshhold = 2.0f;  // pixels within one drag event

    void OnBeginDrag(Engine::UI::PointerEventData& data) override;
    void OnDrag(Engine::UI::PointerEventData& data) override;
    void OnEndDrag(Engine::UI::PointerEventData& data) override;
    void Update() override;

    float Momentum() const { return _inertia; }

private:
    void Swipe(bool left) const;

    float _inertia = 0.0f;
    Engine::Ref<Engine::GameObject> button;
    bool _swiped = false;
};

}  // namespace Halyard
