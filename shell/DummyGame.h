#pragma once
// The development dummy match: the scene pair "DummyGame" (a stand-in pitch) and "InGameMenus"
// (the pause menu and a message box). The pause menu's buttons end the match with an exit
// code, Quit 0, Win 1, Lose 2, Draw 3, which the front end's tournament runner turns into a
// fixed result for the user's fixture. Only the developer reaches it (rugby --developer
// --dummy-game shows a button for it in the front end while a competition is open).
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Halyard {

class PauseMenu : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> QuitButton, WinButton, LoseButton, DrawButton;

    void OnButtonPress() { OnButtonPress(0); }
    // Reports the fixed score to analytics (win 5-0, loss 0-5, draw and quit 5-5) and asks the
    // scene loader to take the game down with `exitValue`.
    void OnButtonPress(int32_t exitValue);
};

class MenuManagerInGame : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> PauseMenu;
    Engine::Ref<Engine::GameObject> MessageBox;
    Engine::Ref<Engine::UI::Text> MessageText;

    static MenuManagerInGame* Instance() { return _instance->Get(); }
    void ShowMessage(const std::string& message);
    void HideMessage();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Engine::WorldLocal<Engine::Ref<MenuManagerInGame>> _instance;
};

// Registers "DummyGame" and "InGameMenus".
void RegisterDummyGameScenes();
// Adds the developer's dummy-match button under `parent`: shown while a competition is the
// active championship, it leaves the front end for the dummy match.
Engine::GameObject* CreateDummyMatchButton(Engine::GameObject* parent);

}  // namespace Halyard
