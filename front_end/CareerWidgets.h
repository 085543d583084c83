#pragma once
// The shapes the career's screens share: a popup over the menus (its own canvas, the screen
// dimmed behind it, tagged "Popup" so the navigation closes it), a radial bar that shows a whole
// number, and the look-ups every career screen starts from.
#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "front_end/FrontEndWidgets.h"
#include "shell/ScreenComponents.h"

class Career;
class CareerLeagueDefinition;
namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Halyard {

// A ring filled by value / 100 with the value written in its middle.
class RadialBar final : public NumericControl {
public:
    Engine::Ref<Engine::UI::Image> Radial;
    Engine::Ref<Engine::UI::Text> Number;

    void SetValue(int32_t value) override;
    int32_t Value() const { return _value; }

private:
    int32_t _value = 0;
};

namespace CareerScreens {

// The active championship when it is a career; null otherwise.
Career* ActiveCareer();
using FrontEndWidgets::Term;
// The league's display name in the current language; empty for none.
std::string LeagueDisplayName(const CareerLeagueDefinition* league);

// A hidden popup named `name` on a canvas of its own, with a panel of that size in the middle.
struct PopupObjects {
    Engine::GameObject* Root = nullptr;   // shown and hidden by the navigation
    Engine::GameObject* Panel = nullptr;  // what the popup draws on
};
PopupObjects Popup(Engine::GameObject* parent, const char* name, float w, float h);
// A ring of that diameter: its filled image (radial, empty) over a dark backing.
Engine::UI::Image* Ring(Engine::GameObject* parent, const char* name, float x, float y, float size, Engine::Color colour);
RadialBar* CreateRadialBar(Engine::GameObject* parent, const char* name, float x, float y, float size);

}  // namespace CareerScreens

}  // namespace Halyard
