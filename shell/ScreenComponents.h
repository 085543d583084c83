#pragma once
// Small components the front-end screens are built from: a rebuild of the child canvases'
// layout each time a screen is shown, a scroll list that starts at its top when a screen is
// reached going forwards, a light showing the state of the service SDK's dispatcher, and the
// base of the rating widgets that show one whole number.
#include <cstdint>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Engine::UI {
class Graphic;
}

namespace Halyard {

// Each time it is enabled, every active canvas among its children (its own excepted) is
// switched off and on again, so that its layout is rebuilt.
class CanvasRefresh : public Engine::Component {
public:
    void OnEnable() override;
};

// Each time it is enabled, the scroll view on its object goes back to its top-left corner
// when the screen was reached directly or going forwards; coming back keeps the position.
class ResetScrollOnNewShow : public Engine::Component {
public:
    void OnEnable() override;
};

// Colours an image, every frame, by the state of the service SDK's dispatcher: red, none;
// blue, no object of its name; magenta, that object inactive; grey, the object carries no
// dispatcher; yellow, the dispatcher not active and enabled; green, all well.
class LatticeStateShow : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Graphic> _image;

    static Engine::Color StateColour();
    // The same rules for a dispatcher of type D on an object named `objectName` (tests use a
    // stand-in that starts no service library).
    template <class D>
    static Engine::Color StateColourOf(std::string_view objectName);
    void Update() override;

private:
    // The object of that name among the scenes' objects, active or not; null when none.
    static Engine::GameObject* NamedObject(std::string_view name);
};

template <class D>
Engine::Color LatticeStateShow::StateColourOf(const std::string_view objectName) {
    if (Engine::FindObjectOfType<D>(true) == nullptr) return Engine::Color::red;
    const Engine::GameObject* const object = NamedObject(objectName);
    if (object == nullptr) return Engine::Color::blue;
    if (!object->ActiveInHierarchy()) return Engine::Color::magenta;
    const D* const dispatcher = object->GetComponent<D>();
    if (dispatcher == nullptr) return Engine::Color::grey;
    if (!dispatcher->IsActiveAndEnabled()) return Engine::Color::yellow;
    return Engine::Color::green;
}

// A screen component that shows one whole number (a team's rating, say).
class NumericControl : public Engine::Component {
public:
    virtual void SetValue(int32_t value) = 0;
};

}  // namespace Halyard
