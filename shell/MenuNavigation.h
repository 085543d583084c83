#pragma once
// MenuNavigation: the front end's navigation controller. Every screen is an object tagged
// "Menu" and every popup one tagged "Popup"; one menu is active at a time and is found by its
// tag. The controller keeps a stack of menus left by forward moves and one of popups left by
// popup-to-popup moves, fades from one menu to the next with input switched off, makes the
// shared background layers follow the fade, answers the back key and records the kind of the
// last move, which screens read to tell a fresh show from a return.
//
// Input during fades: each fade takes one lock on the event system and gives it back when it
// ends; input comes back only when the last lock is given back, so two fades close together
// cannot switch input on while one of them still runs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class CanvasGroup;
class EventSystem;
}  // namespace Engine::UI

namespace Halyard {

// Counted locks on the front end's input (the current event system).
class InputLocks {
public:
    static void Acquire();
    static void Release();
    static int32_t Count();
    static void Reset();
};

class MenuNavigation : public Engine::Component {
public:
    enum class NavigationType : int32_t {
        Direct = 0, Forwards = 1, Backwards = 2, Sideways = 3, Popup = 4,
        PopupForwards = 5, PopupBackwards = 6, PopupSideways = 7, PopupHide = 8,
    };

    Engine::Ref<Engine::GameObject> StartMenu;
    Engine::Ref<Engine::GameObject> HomeMenu;
    Engine::Ref<Engine::GameObject> InitialPopupMenu;
    Engine::Ref<Engine::GameObject> ExitAppPopupMenu;
    Engine::Ref<Engine::UI::CanvasGroup> MenuBackgroundCanvas, BlackBackgroundCanvas, CreatePlayerCanvas, EnergyCanvas;
    Engine::Ref<Engine::GameObject> TeamSelectPitch;
    std::vector<Engine::Ref<Engine::GameObject>> TeamSelectMenus;
    Engine::Ref<Engine::UI::CanvasGroup> LogoCanvas;
    std::vector<Engine::Ref<Engine::GameObject>> LogoVisibleMenus;
    std::vector<Engine::Ref<Engine::GameObject>> CustomBackMenus;
    std::string MenuTag = "Menu";
    std::string PopupTag = "Popup";
    float FadeTimeMultiplier = 1.0f;
    float FadePauseDuration = 0.2f;
    bool DebugMenus = true;

    // The last navigation of this world (Direct, zero, until the first).
    static inline Engine::WorldLocal<NavigationType> LastOperation;
    static MenuNavigation* Instance() { return _instance->Get(); }

    void NavigateForward(Engine::GameObject* nextMenu);
    void NavigateForwardNoFade(Engine::GameObject* nextMenu, bool doFadeOut);
    void NavigateBack();
    void NavigateSideways(Engine::GameObject* nextMenu, bool newMenu);
    void NavigateHome();
    static void GoHome();
    void PopupShow(Engine::GameObject* popupMenu);
    void PopupNavigateForward(Engine::GameObject* nextPopup);
    void PopupNavigateBack(bool closeAll);
    void PopupHideAll();
    void MenuHideAll();
    void RefreshCurrentMenu();
    void OnExitPlayGame(int32_t exitCode);
    void CloseApp();
    // The device's back button.
    void OnBackKey();

    Engine::Routine TransitionFadeFromTo(Engine::Ref<Engine::GameObject> originMenu, Engine::Ref<Engine::GameObject> nextMenu);
    Engine::Routine TransitionNoFadeOut(Engine::Ref<Engine::GameObject> originMenu, Engine::Ref<Engine::GameObject> nextMenu);
    void SetAlphaOfOriginMenu(Engine::GameObject* originMenu, Engine::GameObject* nextMenu, float alpha);
    void SetAlphaOfNextMenu(Engine::GameObject* originMenu, Engine::GameObject* nextMenu, float alpha);
    bool IsMenuLogoVisible(std::string_view menuName) const;
    bool IsMenuTeamSelect(std::string_view menuName) const;
    bool IsMenuCustomBack(std::string_view menuName) const;

    Engine::GameObject* CurrentMenu() const;
    Engine::GameObject* CurrentPopup() const;
    const std::string& CurrentMenuName() const { return _currentMenuName; }
    const std::string& CurrentPopupName() const { return _currentPopupName; }
    std::size_t MenuStackSize() const { return _menuStack.size(); }
    std::size_t PopupStackSize() const { return _popupStack.size(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool Named(const std::vector<Engine::Ref<Engine::GameObject>>& menus, std::string_view name);
    static std::string NameOf(const Engine::GameObject* object);
    void SwitchTeamSelectPitch(const Engine::GameObject* origin, const Engine::GameObject* next, bool black);
    // Shows the next menu, fading it in over its canvas group when it has one; the last step of
    // every transition.
    Engine::Routine FadeInNextMenu(Engine::Ref<Engine::GameObject> originMenu, Engine::Ref<Engine::GameObject> nextMenu);

    std::vector<Engine::Ref<Engine::GameObject>> _menuStack;
    std::vector<Engine::Ref<Engine::GameObject>> _popupStack;
    std::string _currentMenuName;
    std::string _currentPopupName;
    int32_t _heldLocks = 0;
    static inline Engine::WorldLocal<Engine::Ref<MenuNavigation>> _instance;
};

}  // namespace Halyard
