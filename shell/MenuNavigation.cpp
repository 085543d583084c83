/*
 * Moves the front end between menus and popups by switching tagged objects on and off. The menu or
 * popup on show is looked up in the scene by its tag, while the two stacks hold just the places
 * that back moves return to. A menu move updates the stack and LastOperation at once and leaves
 * the rest to a transition routine, which locks input, hides the origin, shows the next menu and
 * unlocks. PopupHideAll writes LastOperation itself, so a move that calls it has to record its own
 * kind afterwards.
 */
#include "shell/MenuNavigation.h"

#include <algorithm>

#include "championship/ChampionshipManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Input.h"
#include "saves/SettingsData.h"
#include "shell/SceneLoader.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/InputField.h"
#include "ui/UIAnimator.h"

namespace Halyard {

using Engine::GameObject;
using Engine::UI::CanvasGroup;

// ---- [Input locks]

namespace {

// `system` is the event system that the first lock switched off. It is remembered so that the last
// release enables that same one, even if another has become current meanwhile.
struct LockState {
    int32_t count = 0;
    Engine::Ref<Engine::UI::EventSystem> system;
};

LockState& Locks() {
    static Engine::WorldLocal<LockState> state;
    return *state;
}

}  // namespace

// The event system is touched just on the step from 0 to 1. With two overlapping fades the count
// runs 0, 1, 2, 1, 0: input goes off at the first step and comes back at the last.
void InputLocks::Acquire() {
    LockState& state = Locks();
    if (state.count++ == 0) {
        Engine::UI::EventSystem* const system = Engine::UI::EventSystem::Current();
        state.system = Engine::Ref<Engine::UI::EventSystem>(system);
        if (system) system->SetEnabled(false);
    }
}

void InputLocks::Release() {
    LockState& state = Locks();
    // A surplus release is ignored. A negative count would keep the next Acquire from seeing 0 and
    // switching input off.
    if (state.count == 0) return;
    if (--state.count == 0) {
        if (Engine::UI::EventSystem* const system = state.system.Get()) system->SetEnabled(true);
        state.system = {};
    }
}

int32_t InputLocks::Count() { return Locks().count; }

// Clears the record alone: an event system that a lock had switched off is not enabled here.
void InputLocks::Reset() { Locks() = LockState{}; }

// ---- [Controller]

std::string MenuNavigation::NameOf(const GameObject* const object) { return object ? object->Name() : std::string(); }

// Menus are compared by name, not by identity, so menus that share a name are treated alike. An
// empty name never matches, which makes the answer false for the name of a null object.
bool MenuNavigation::Named(const std::vector<Engine::Ref<GameObject>>& menus, const std::string_view name) {
    return std::any_of(menus.begin(), menus.end(), [name](const Engine::Ref<GameObject>& menu) {
        const GameObject* const object = menu.Get();
        return object && !object->Name().empty() && object->Name() == name;
    });
}

bool MenuNavigation::IsMenuLogoVisible(const std::string_view menuName) const { return Named(LogoVisibleMenus, menuName); }
bool MenuNavigation::IsMenuTeamSelect(const std::string_view menuName) const { return Named(TeamSelectMenus, menuName); }
bool MenuNavigation::IsMenuCustomBack(const std::string_view menuName) const { return Named(CustomBackMenus, menuName); }

// A menu counts only if its parents are active too. The result is null when none is showing, for
// example in the pause of a fade, when the origin is already off and the next menu not yet on; a
// forward move made then does nothing.
GameObject* MenuNavigation::CurrentMenu() const {
    for (GameObject* const menu : GameObject::FindGameObjectsWithTag(MenuTag)) {
        if (menu->ActiveInHierarchy()) return menu;
    }
    return nullptr;
}

GameObject* MenuNavigation::CurrentPopup() const {
    for (GameObject* const popup : GameObject::FindGameObjectsWithTag(PopupTag)) {
        if (popup->ActiveInHierarchy()) return popup;
    }
    return nullptr;
}

void MenuNavigation::Awake() {
    // The first controller stays and a later one destroys its own object. Start and OnDestroy
    // compare with the instance again, so that the duplicate neither shows menus nor clears the
    // reference to the first.
    if (*_instance && _instance->Get() != this) {
        Engine::Destroy(GetGameObject());
        return;
    }
    *_instance = Engine::Ref<MenuNavigation>(this);
    _menuStack.clear();
    _popupStack.clear();
    if (CanvasGroup* const energy = EnergyCanvas.Get()) {
        energy->SetAlpha(0.0f);
        energy->GetGameObject()->SetActive(false);
    }
}

void MenuNavigation::Start() {
    if (_instance->Get() != this) return;
    GameObject* const start = StartMenu.Get();
    if (!start) {
        Engine::Log::Error("No start menu has been assigned.");
        return;
    }
    // With DebugMenus set, the menus stay as the scene has them. The flag is true by default, so
    // whoever builds the controller must clear it to get the normal start.
    if (DebugMenus) return;
    PopupHideAll();
    MenuHideAll();
    *LastOperation = NavigationType::Direct;
    // MenuHideAll spares the start menu, so it may already be showing. In that case it is not
    // activated again, and its name has been recorded by MenuHideAll.
    if (!start->ActiveInHierarchy()) {
        start->SetActive(true);
        _currentMenuName = start->Name();
    }
    // Comes last, so that LastOperation ends as Popup and not Direct; OnBackKey relies on this to
    // close a popup that is on no stack.
    if (SettingsData::Instance().FavouriteTeamId == -1) PopupShow(InitialPopupMenu.Get());
}

void MenuNavigation::OnDestroy() {
    // A fade cut short by the front end going gives its locks back.
    for (; _heldLocks > 0; --_heldLocks) InputLocks::Release();
    // A duplicate on its way out must leave the first controller's reference alone.
    if (_instance->Get() == this) *_instance = {};
}

void MenuNavigation::Update() {
    // Escape ends a text field's edit, not the menu.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !Engine::UI::InputField::TookKeysThisFrame()) OnBackKey();
    // Runs on frames 0, 32, 64 and so on, which at 60 frames per second is about twice a second.
    if (Engine::Time::FrameCount() % 32 == 0) Engine::Memory::CollectGarbage();
}

void MenuNavigation::OnBackKey() {
    // The first case that fits takes the key, even if its custom-back test then stops the move.
    // Popups reached from another popup step back first, then a popup opened by PopupShow is
    // closed, then the menus go back. The exit popup is offered on the home menu when nothing is
    // left to go back to.
    if (!_popupStack.empty()) {
        if (!IsMenuCustomBack(NameOf(CurrentPopup()))) PopupNavigateBack(false);
    } else if (*LastOperation == NavigationType::Popup) {
        if (!IsMenuCustomBack(NameOf(CurrentPopup()))) PopupHideAll();
    } else if (!_menuStack.empty()) {
        if (!IsMenuCustomBack(NameOf(CurrentMenu()))) NavigateBack();
    } else if (ExitAppPopupMenu && HomeMenu && NameOf(CurrentMenu()) == HomeMenu->Name() && !CurrentPopup()) {
        PopupShow(ExitAppPopupMenu.Get());
    }
}

// ---- [Menu moves]

void MenuNavigation::NavigateForward(GameObject* const nextMenu) {
    GameObject* const current = CurrentMenu();
    if (!current) return;
    PopupHideAll();
    _menuStack.emplace_back(current);
    *LastOperation = NavigationType::Forwards;
    StartRoutine(TransitionFadeFromTo(Engine::Ref<GameObject>(current), Engine::Ref<GameObject>(nextMenu)));
}

void MenuNavigation::NavigateForwardNoFade(GameObject* const nextMenu, const bool doFadeOut) {
    // With `doFadeOut` this is a plain forward move. Without it the current menu vanishes at once,
    // but the next one still fades in if it has a canvas group.
    if (doFadeOut) {
        NavigateForward(nextMenu);
        return;
    }
    GameObject* const current = CurrentMenu();
    if (!current) return;
    PopupHideAll();
    _menuStack.emplace_back(current);
    *LastOperation = NavigationType::Forwards;
    StartRoutine(TransitionNoFadeOut(Engine::Ref<GameObject>(current), Engine::Ref<GameObject>(nextMenu)));
}

void MenuNavigation::NavigateBack() {
    if (_menuStack.empty()) return;
    // Copied out of the stack, because pop_back destroys the element while the routine goes on
    // using the reference for many frames.
    const Engine::Ref<GameObject> previous = _menuStack.back();
    StartRoutine(TransitionFadeFromTo(Engine::Ref<GameObject>(CurrentMenu()), previous));
    _menuStack.pop_back();
    PopupHideAll();
    *LastOperation = NavigationType::Backwards;
}

// The stack is left alone, so going back from the new menu leads to where the old one would have
// led. `newMenu` changes just the recorded kind of move. With no current menu the transition
// simply skips its fade-out.
void MenuNavigation::NavigateSideways(GameObject* const nextMenu, const bool newMenu) {
    PopupHideAll();
    *LastOperation = newMenu ? NavigationType::Forwards : NavigationType::Sideways;
    StartRoutine(TransitionFadeFromTo(Engine::Ref<GameObject>(CurrentMenu()), Engine::Ref<GameObject>(nextMenu)));
}

// Goes straight to HomeMenu and drops the steps between: with three menus on the stack there is
// one fade, not three. An empty stack means no move.
void MenuNavigation::NavigateHome() {
    if (_menuStack.empty()) return;
    StartRoutine(TransitionFadeFromTo(Engine::Ref<GameObject>(CurrentMenu()), HomeMenu));
    _menuStack.clear();
    PopupHideAll();
    *LastOperation = NavigationType::Direct;
}

// Static, for callers that have no controller at hand. Unlike NavigateHome it does not ask whether
// the stack is empty, and it leaves open popups as they are.
void MenuNavigation::GoHome() {
    MenuNavigation* const navigation = Instance();
    if (!navigation) return;
    *LastOperation = NavigationType::Direct;
    navigation->StartRoutine(navigation->TransitionFadeFromTo(Engine::Ref<GameObject>(navigation->CurrentMenu()), navigation->HomeMenu));
    navigation->_menuStack.clear();
}

void MenuNavigation::MenuHideAll() {
    for (GameObject* const menu : GameObject::FindGameObjectsWithTag(MenuTag)) {
        if (menu != StartMenu.Get() && menu->ActiveInHierarchy()) menu->SetActive(false);
    }
    // Recorded even if the start menu is not active yet; Start activates it right after this call.
    _currentMenuName = NameOf(StartMenu.Get());
}

void MenuNavigation::RefreshCurrentMenu() {
    GameObject* const current = CurrentMenu();
    if (!current || !current->ActiveInHierarchy()) return;
    // Off and on again shows the menu afresh without touching the stack, the recorded name or
    // LastOperation.
    current->SetActive(false);
    current->SetActive(true);
}

// ---- [Popup moves]

void MenuNavigation::PopupShow(GameObject* const popupMenu) {
    *LastOperation = NavigationType::Popup;
    // LastOperation has been set by now, so a null popup still counts as the last move. A popup
    // shown here is not put on the stack.
    if (!popupMenu) return;
    popupMenu->SetActive(true);
    _currentPopupName = popupMenu->Name();
}

void MenuNavigation::PopupNavigateForward(GameObject* const nextPopup) {
    GameObject* const current = CurrentPopup();
    if (!current) return;
    _popupStack.emplace_back(current);
    *LastOperation = NavigationType::PopupForwards;
    // With a null `nextPopup` the current popup is closed but stays on the stack, so a step back
    // shows it again.
    current->SetActive(false);
    if (nextPopup) nextPopup->SetActive(true);
    _currentPopupName = NameOf(nextPopup);
}

// `closeAll` matters just when the stack is empty. With one popup on the stack, the first call
// returns to it whatever the flag; a second call with true closes it, and with false leaves it
// open.
void MenuNavigation::PopupNavigateBack(const bool closeAll) {
    if (!_popupStack.empty()) {
        if (GameObject* const current = CurrentPopup()) current->SetActive(false);
        *LastOperation = NavigationType::PopupBackwards;
        GameObject* const previous = _popupStack.back().Get();
        if (previous) previous->SetActive(true);
        _currentPopupName = NameOf(previous);
        _popupStack.pop_back();
    } else if (closeAll) {
        PopupHideAll();
    }
}

void MenuNavigation::PopupHideAll() {
    _popupStack.clear();
    for (GameObject* const popup : GameObject::FindGameObjectsWithTag(PopupTag)) {
        // Skipping inactive popups keeps the closing animation from being started on ones that are
        // not open.
        if (!popup->ActiveInHierarchy()) continue;
        // A popup with an animator closes itself through its closing animation.
        if (Engine::UI::UIAnimator* const animator = popup->GetComponent<Engine::UI::UIAnimator>()) {
            // The popup is still active while this animation plays, so CurrentPopup can return it
            // although its recorded name is cleared below.
            animator->Play("Anim_OUT");
        } else {
            popup->SetActive(false);
        }
    }
    _currentPopupName.clear();
    *LastOperation = NavigationType::PopupHide;
}

void MenuNavigation::OnExitPlayGame(const int32_t exitCode) { SceneLoader::ExitMenuSceneEvent().Invoke(exitCode); }

void MenuNavigation::CloseApp() { Engine::Application::Quit(); }

// ---- [Fades]

void MenuNavigation::SwitchTeamSelectPitch(const GameObject* const origin, const GameObject* const next, const bool black) {
    // The next menu is tested first, so a move between two team select menus keeps the pitch on.
    // It goes off only when the origin is such a menu and the next one is not.
    if (next && IsMenuTeamSelect(next->Name())) {
        if (black && BlackBackgroundCanvas) BlackBackgroundCanvas->SetAlpha(1.0f);
        if (GameObject* const pitch = TeamSelectPitch.Get()) pitch->SetActive(true);
    } else if (origin && IsMenuTeamSelect(origin->Name())) {
        if (black && BlackBackgroundCanvas) BlackBackgroundCanvas->SetAlpha(0.0f);
        if (GameObject* const pitch = TeamSelectPitch.Get()) pitch->SetActive(false);
    }
}

Engine::Routine MenuNavigation::FadeInNextMenu(Engine::Ref<GameObject> originMenu, Engine::Ref<GameObject> nextMenu) {
    if (GameObject* const next = nextMenu.Get()) {
        CanvasGroup* const group = next->GetComponent<CanvasGroup>();
        if (!group) {
            next->SetActive(true);
            _currentMenuName = next->Name();
        } else {
            // Set to 0 before the menu is activated; otherwise it could be drawn for a frame at
            // its old alpha.
            group->SetAlpha(0.0f);
            SetAlphaOfNextMenu(originMenu.Get(), next, 0.0f);
            next->SetActive(true);
            float alpha = 0.0f;
            // The menu may be destroyed while the routine waits for a frame. The test on
            // `nextMenu` ends the loop before `group`, which belongs to that menu, is used again.
            while (alpha < 1.0f && nextMenu) {
                // With a multiplier of 1 the fade lasts one second. At 0.25 s per frame alpha goes
                // 0.25, 0.5, 0.75, 1, and the last step does not wait for another frame.
                alpha = std::min(1.0f, alpha + Engine::Time::DeltaTime() * FadeTimeMultiplier);
                group->SetAlpha(alpha);
                SetAlphaOfNextMenu(originMenu.Get(), next, alpha);
                if (alpha < 1.0f) co_yield Engine::NextFrame;
            }
            _currentMenuName = NameOf(nextMenu.Get());
        }
    }
}

// Fades out, pauses, then fades in. With the default values and canvas groups on both menus, fully
// opaque at the start, input is locked for about 1 + 0.2 + 1 = 2.2 s.
Engine::Routine MenuNavigation::TransitionFadeFromTo(Engine::Ref<GameObject> originMenu, Engine::Ref<GameObject> nextMenu) {
    InputLocks::Acquire();
    // Counts the locks held by this controller's running transitions. If it is destroyed before a
    // routine reaches its end, OnDestroy releases that many.
    ++_heldLocks;
    float pause = FadePauseDuration;
    if (GameObject* const origin = originMenu.Get()) {
        CanvasGroup* const group = origin->GetComponent<CanvasGroup>();
        if (!group) {
            origin->SetActive(false);
        } else {
            // Starts from the present alpha, so a menu that is already half faded carries on from
            // there and one at 0 is switched off at once.
            float alpha = group->Alpha();
            while (alpha > 0.0f) {
                alpha = std::max(0.0f, alpha - Engine::Time::DeltaTime() * FadeTimeMultiplier);
                group->SetAlpha(alpha);
                SetAlphaOfOriginMenu(origin, nextMenu.Get(), alpha);
                if (alpha > 0.0f) co_yield Engine::NextFrame;
                // The origin can be destroyed during the wait, and `group` with it, so the loop
                // must not run again.
                if (!originMenu) break;
            }
            if (GameObject* const still = originMenu.Get()) still->SetActive(false);
        }
    }
    // Done between the two fades, when the origin is gone and the next menu not yet shown, so the
    // pitch does not change under a visible menu.
    SwitchTeamSelectPitch(originMenu.Get(), nextMenu.Get(), true);
    // A pause of 0.2 at 0.1 s per frame takes two frames; a pause of 0 or less takes none.
    while (pause > 0.0f) {
        pause -= Engine::Time::DeltaTime();
        co_yield Engine::NextFrame;
    }
    co_yield FadeInNextMenu(originMenu, nextMenu);
    --_heldLocks;
    InputLocks::Release();
}

Engine::Routine MenuNavigation::TransitionNoFadeOut(Engine::Ref<GameObject> originMenu, Engine::Ref<GameObject> nextMenu) {
    InputLocks::Acquire();
    ++_heldLocks;
    if (GameObject* const origin = originMenu.Get()) {
        if (CanvasGroup* const group = origin->GetComponent<CanvasGroup>()) {
            // The origin and the layers that follow it get the end state of a fade-out in a single
            // step.
            group->SetAlpha(0.0f);
            SetAlphaOfOriginMenu(origin, nextMenu.Get(), 0.0f);
        }
        origin->SetActive(false);
    }
    SwitchTeamSelectPitch(originMenu.Get(), nextMenu.Get(), false);
    co_yield Engine::NextFrame;
    co_yield FadeInNextMenu(originMenu, nextMenu);
    --_heldLocks;
    InputLocks::Release();
}

namespace {

// Switches the layer's object off at alpha 0 and on for anything above, so a fully transparent
// layer does not stay active.
void FollowActive(CanvasGroup* const layer, const float alpha) {
    if (!layer) return;
    layer->SetAlpha(alpha);
    layer->GetGameObject()->SetActive(alpha > 0.0f);
}

bool CareerActive() {
    // The career's championships come with the career; until then none is a career.
    return false;
}

}  // namespace

// Called with alpha falling to 0. On the way into a team select menu the menu background fades
// with it. On the way out the black layer rises instead, so alpha 0.25 gives black 0.75, and
// SwitchTeamSelectPitch clears it once the pitch is off.
void MenuNavigation::SetAlphaOfOriginMenu(GameObject* const originMenu, GameObject* const nextMenu, const float alpha) {
    const std::string origin = NameOf(originMenu);
    const std::string next = NameOf(nextMenu);
    if (LogoCanvas && IsMenuLogoVisible(origin)) LogoCanvas->SetAlpha(alpha);
    if (MenuBackgroundCanvas && IsMenuTeamSelect(next)) MenuBackgroundCanvas->SetAlpha(alpha);
    if (BlackBackgroundCanvas && !IsMenuTeamSelect(next) && IsMenuTeamSelect(origin)) BlackBackgroundCanvas->SetAlpha(1.0f - alpha);
    if (!IsMenuTeamSelect(origin)) {
        FollowActive(CreatePlayerCanvas.Get(), alpha);
        if (!(HomeMenu && origin == HomeMenu->Name()) && CareerActive()) FollowActive(EnergyCanvas.Get(), alpha);
    }
}

// The counterpart with alpha rising to 1. Into a team select menu the black layer, set to 1 with
// the pitch in a full transition, clears as 1 - alpha and uncovers it. Coming from one, the menu
// background returns.
void MenuNavigation::SetAlphaOfNextMenu(GameObject* const originMenu, GameObject* const nextMenu, const float alpha) {
    const std::string origin = NameOf(originMenu);
    const std::string next = NameOf(nextMenu);
    if (LogoCanvas && IsMenuLogoVisible(next)) LogoCanvas->SetAlpha(alpha);
    if (MenuBackgroundCanvas && !IsMenuTeamSelect(next) && IsMenuTeamSelect(origin)) MenuBackgroundCanvas->SetAlpha(alpha);
    if (BlackBackgroundCanvas && IsMenuTeamSelect(next)) BlackBackgroundCanvas->SetAlpha(1.0f - alpha);
    if (!IsMenuTeamSelect(next)) {
        FollowActive(CreatePlayerCanvas.Get(), alpha);
        // The energy layer is left out on the home menu, and as long as CareerActive gives false
        // no fade shows it, so it stays hidden as Awake left it.
        if (!(HomeMenu && next == HomeMenu->Name()) && CareerActive()) FollowActive(EnergyCanvas.Get(), alpha);
    }
}

}  // namespace Halyard
