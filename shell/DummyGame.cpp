/*
 * Builds the two scenes of the dummy match from code and adds the front-end button that leads to
 * them. Registration only stores the builders; the canvases are made when a builder is run. Inside
 * the match, a pause button passes its exit code to PauseMenu, which reports the result and then
 * raises the scene loader's exit event. The message box is reached through MenuManagerInGame,
 * whose latest instance replaces an earlier one.
 */
#include "shell/DummyGame.h"

#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "modes/Metrics.h"
#include "modes/RugbyChampionshipBase.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using Engine::UI::TextAnchor;

namespace {

bool CompetitionActive() {
    const Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    // False with no manager, with no active championship (a cast of null gives null) and with a
    // championship of another kind.
    return manager && dynamic_cast<const RugbyChampionshipBase*>(manager->ActiveChampionship().get()) != nullptr;
}

// Shows its one child (the button) only while a competition is the active championship.
class DummyMatchButtonShow final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Button;
    void Update() override {
        Engine::GameObject* const button = Button.Get();
        const bool show = CompetitionActive();
        // Runs every update, so it calls SetActive only when the state has to change.
        if (button && button->ActiveSelf() != show) button->SetActive(show);
    }
};

void BuildDummyGame() {
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("Dummy pitch", 0);
    Widgets::Backdrop(canvas, "Grass", Engine::Color(0.1f, 0.42f, 0.16f, 1.0f));
    Widgets::Panel(canvas, "Halfway", 0.0f, 0.0f, 6.0f, 4000.0f, Engine::Color(0.92f, 0.92f, 0.9f, 1.0f));
    Widgets::Label(canvas, "Title", 0.0f, 250.0f, 900.0f, "Dummy match", 48, TextAnchor::MiddleCenter);
}

void BuildInGameMenus() {
    // Makes an event system only when none is current, so a second one is not added beside it.
    if (!Engine::UI::EventSystem::Current()) Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::GameObject* const canvas = Widgets::FullScreenCanvas("In-game menus", 20);
    MenuManagerInGame* const manager = canvas->AddComponent<MenuManagerInGame>();
    Engine::GameObject* const pause = Widgets::Panel(canvas, "Pause menu", 0.0f, -20.0f, 420.0f, 380.0f, Engine::Color(0.02f, 0.08f, 0.04f, 0.9f));
    PauseMenu* const menu = pause->AddComponent<PauseMenu>();
    // One row per button: Value is the exit code sent on a press, and Field is the PauseMenu
    // member that receives the built button.
    struct Entry {
        const char* Name;
        const char* Text;
        int32_t Value;
        Engine::Ref<Engine::UI::Button>* Field;
    };
    const Entry entries[] = {{"Win", "Win", 1, &menu->WinButton},
                             {"Lose", "Lose", 2, &menu->LoseButton},
                             {"Draw", "Draw", 3, &menu->DrawButton},
                             {"Quit", "Quit", 0, &menu->QuitButton}};
    // Buttons run downwards in steps of 80: Win at 120, Lose at 40, Draw at -40, Quit at -120.
    float y = 120.0f;
    for (const Entry& entry : entries) {
        Engine::UI::Button* const button = Widgets::Button(pause, entry.Name, 0.0f, y, 300.0f, 60.0f, entry.Text, 26);
        *entry.Field = Engine::Ref<Engine::UI::Button>(button);
        // The code is captured by value because the table ends with this function. The menu is
        // looked up through its Ref on each press, and a press without a live menu does nothing.
        button->OnClick.AddListener([menu = Engine::Ref<PauseMenu>(menu), value = entry.Value] {
            if (PauseMenu* const live = menu.Get()) live->OnButtonPress(value);
        });
        y -= 80.0f;
    }
    Engine::GameObject* const box = Widgets::Panel(canvas, "Message box", 0.0f, 260.0f, 800.0f, 70.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    manager->PauseMenu = Engine::Ref<Engine::GameObject>(pause);
    manager->MessageBox = Engine::Ref<Engine::GameObject>(box);
    manager->MessageText = Engine::Ref<Engine::UI::Text>(Widgets::Label(box, "Message", 0.0f, 0.0f, 780.0f, "", 24, TextAnchor::MiddleCenter));
    // The box starts hidden with an empty text until ShowMessage is called; the pause panel is
    // left showing.
    box->SetActive(false);
}

}  // namespace

void PauseMenu::OnButtonPress(const int32_t exitValue) {
    Engine::Log::Info("Request exit game scene: " + std::to_string(exitValue));
    // Win (1) reports 5 and 0, Lose (2) 0 and 5, and both Draw and Quit 5 and 5. The last flag,
    // true only for Quit, is what tells those two apart.
    Metrics::EndGame(exitValue == 2 ? 0 : 5, exitValue == 1 ? 0 : 5, exitValue == 1, exitValue == 0);
    // Sent after the report, because it asks for the game that holds this menu to be taken down.
    SceneLoader::ExitGameSceneEvent().Invoke(exitValue);
}

void MenuManagerInGame::Awake() {
    // The newest manager wins. The older one's whole game object goes, and with it the canvas and
    // menus it sits on.
    if (MenuManagerInGame* const older = _instance->Get(); older && older != this) Engine::Destroy(older->GetGameObject());
    *_instance = Engine::Ref<MenuManagerInGame>(this);
}

void MenuManagerInGame::OnDestroy() {
    // Clears the entry only if it still names this object. A replaced manager may be destroyed
    // after its successor has registered, and must not wipe that entry.
    if (_instance->Get() == this) *_instance = {};
}

void MenuManagerInGame::ShowMessage(const std::string& message) {
    // The text is set before the box appears, so the previous message is not shown again. A part
    // that is not set is skipped.
    if (Engine::UI::Text* const text = MessageText.Get()) text->SetText(message);
    if (Engine::GameObject* const box = MessageBox.Get()) box->SetActive(true);
}

void MenuManagerInGame::HideMessage() {
    if (Engine::GameObject* const box = MessageBox.Get()) box->SetActive(false);
}

void RegisterDummyGameScenes() {
    Engine::SceneManager::RegisterScene("DummyGame", [] { BuildDummyGame(); });
    Engine::SceneManager::RegisterScene("InGameMenus", [] { BuildInGameMenus(); });
}

Engine::GameObject* CreateDummyMatchButton(Engine::GameObject* const parent) {
    Engine::GameObject* const holder = Widgets::Box(parent, "Dummy match", 230.0f, 325.0f, 170.0f, 48.0f)->GetGameObject();
    Engine::UI::Button* const button = Widgets::Button(holder, "Dummy match button", 0.0f, 0.0f, 170.0f, 48.0f, "Dummy match", 20);
    button->OnClick.AddListener([] {
        if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->OnExitPlayGame(0);
    });
    // The watcher sits on the holder, not on the button, so hiding the button does not switch off
    // the object that has to show it again.
    holder->AddComponent<DummyMatchButtonShow>()->Button = Engine::Ref<Engine::GameObject>(button->GetGameObject());
    // Hidden until the watcher's first update finds a competition.
    button->GetGameObject()->SetActive(false);
    return holder;
}

}  // namespace Halyard
