#pragma once
// FavouriteTeam: the favourite-team picker, the popup the front end opens on the first run
// (no favourite chosen yet). Choosing a team stores it and closes the popup.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine {
class GameObject;
}

namespace Halyard {

class MenuNavigation;

class FavouriteTeam : public Engine::Component {
public:
    Engine::Ref<MenuNavigation> Navigation;
    Engine::Ref<Engine::GameObject> MainMenu;

    void SelectTeam(int32_t teamId);
};

// The popup (inactive, tagged "Popup") with one button per team of the team list.
FavouriteTeam* CreateFavouriteTeamPopup(Engine::GameObject* parent);

}  // namespace Halyard
