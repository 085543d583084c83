#pragma once
// The shapes the front end's menus share, on top of the shell's widgets: a menu (a hidden
// full-screen object tagged "Menu"), a team card (the badge slot, the kit swatches and the
// area the 3D preview players stand in) and the back action.
#include "front_end/TeamSelect.h"

namespace Engine {
class GameObject;
}

namespace Halyard::FrontEndWidgets {

Engine::GameObject* Menu(Engine::GameObject* parent, const char* name);
// The card's object is named `name`; its preview area is the child "Team preview area", left
// empty for the preview players, and its badge slot the child "Badge".
ShownTeamWidgets TeamCard(Engine::GameObject* parent, const char* name, float x, float y);
void NavigateBack();

}  // namespace Halyard::FrontEndWidgets
