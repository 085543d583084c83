#pragma once
// The shapes the front end's menus share, on top of the shell's widgets: a menu (a hidden
// full-screen object tagged "Menu"), a team card (the badge slot, the kit swatches and the
// area the 3D preview players stand in), the back action, and setters of a screen's widgets
// held by reference.
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Championship {
class IChampionship;
}  // namespace Championship

namespace Halyard::FrontEndWidgets {

// A term in the current language, or the key itself when the language lacks it.
std::string Term(std::string_view key);

Engine::GameObject* Menu(Engine::GameObject* parent, const char* name);
// The card's object is named `name`; its preview area is the child "Team preview area", left
// empty for the preview players, and its badge slot the child "Badge".
ShownTeamWidgets TeamCard(Engine::GameObject* parent, const char* name, float x, float y);
void NavigateBack();
// A panel of `colour` filled as a ring, clockwise from the top; its fill amount shows a share.
Engine::Ref<Engine::UI::Image> Ring(Engine::GameObject* parent, const char* name, float x, float y, float size, Engine::Color colour);

// The championship the player is in, or null.
Championship::IChampionship* ActiveChampionship();
// A widget made for a screen, held by reference.
Engine::Ref<Engine::UI::Text> TextRef(Engine::UI::Text* text);

// A screen's widgets are held by reference; one that is gone takes no change.
void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value);
void SetFill(const Engine::Ref<Engine::UI::Image>& image, float fill);
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);

}  // namespace Halyard::FrontEndWidgets
