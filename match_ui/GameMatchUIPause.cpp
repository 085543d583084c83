/*
 * Runs the pause menu directly on the director's GameplayOptions, with no copy of them held here.
 * Showing the menu copies the options into the toggles; after that the toggle handlers write each
 * choice straight back. Those handlers act only on a toggle turning on, because choosing one of a
 * set can also report another turning off. Page changes just switch objects on and off, while the
 * buttons go through MatchUI to change overlays or resume, and through the director to end the
 * match. Widgets and links that are null are skipped.
 */
#include "match_ui/GameMatchUIPause.h"

#include "engine/GameObject.h"
#include "match_ui/OverlayWidgets.h"
#include "match/Director.h"
#include "ui/Canvas.h"
#include "ui/Selectable.h"

namespace RugbyBase {

namespace {

void SetOn(Engine::UI::Toggle* toggle, const bool on) {
    // Set without notifying, so that showing the stored options does not run the change handlers
    // and write them back.
    if (toggle != nullptr) toggle->SetIsOnWithoutNotify(on);
}

void SetActive(Engine::GameObject* object, const bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace

bool GameMatchUIPause::IsVisible() const { return OverlayWidgets::CanvasVisible(PauseCanvas); }

void GameMatchUIPause::SetVisibility(const bool visible) {
    if (visible) {
        // Always opens on the main page, showing the options in force.
        SetActive(MainSettingsCanvas, true);
        SetActive(ControlsCanvas, false);
        SetOptions();
    }
    // Hiding leaves both pages as they are, so ControlsPageActive can stay true until the next
    // show resets them.
    OverlayWidgets::SetCanvasVisible(PauseCanvas, visible);
}

bool GameMatchUIPause::ControlsPageActive() const { return ControlsCanvas != nullptr && ControlsCanvas->ActiveSelf(); }

GameplayOptions* GameMatchUIPause::Options() const {
    if (!Director || !Director->DirectorData) return nullptr;
    return &Director->DirectorData->GameplayOptions;
}

void GameMatchUIPause::SetOptions() {
    const GameplayOptions* const options = Options();
    if (options == nullptr) return;
    switch (options->CameraHeight) {
        case CameraHeight::Low:
        case CameraHeight::Medium:
        case CameraHeight::High:
            SetOn(CameraLow, options->CameraHeight == CameraHeight::Low);
            SetOn(CameraMedium, options->CameraHeight == CameraHeight::Medium);
            SetOn(CameraHigh, options->CameraHeight == CameraHeight::High);
            break;
        default:  // an unknown height leaves the toggles as they are
            break;
    }
    // Automatic sprint is the lowest bit alone: a value of 6 reads as off and 7 as on, whatever
    // the other bits hold.
    const bool sprint = (static_cast<int32_t>(options->UserAutoplayOptions) & 1) != 0;
    SetOn(AutoSprintOn, sprint);
    SetOn(AutoSprintOff, !sprint);
}

void GameMatchUIPause::SetCameraHeight(const CameraHeight height) {
    // Without options the choice is dropped, and SetOptions will not restore it later.
    if (GameplayOptions* const options = Options()) options->CameraHeight = height;
}

void GameMatchUIPause::OnCameraSettingLow(const bool on) {
    if (on) SetCameraHeight(CameraHeight::Low);
}
void GameMatchUIPause::OnCameraSettingMedium(const bool on) {
    if (on) SetCameraHeight(CameraHeight::Medium);
}
void GameMatchUIPause::OnCameraSettingHigh(const bool on) {
    if (on) SetCameraHeight(CameraHeight::High);
}

void GameMatchUIPause::OnSprintAutoOn(const bool on) {
    GameplayOptions* const options = Options();
    if (!on || options == nullptr) return;
    // Only the lowest bit changes, so the other automatic modes survive: 6 becomes 7 here, and
    // OnSprintAutoOff takes 7 back to 6.
    options->UserAutoplayOptions =
        static_cast<GameplayOptions::AutoMode>(static_cast<int32_t>(options->UserAutoplayOptions) | 1);
}

void GameMatchUIPause::OnSprintAutoOff(const bool on) {
    GameplayOptions* const options = Options();
    if (!on || options == nullptr) return;
    options->UserAutoplayOptions =
        static_cast<GameplayOptions::AutoMode>(static_cast<int32_t>(options->UserAutoplayOptions) & ~1);
}

void GameMatchUIPause::OnViewStandardControls(const bool on) {
    if (!on) return;
    SetActive(ButtonControlScroller, true);
    SetActive(SwipeControlScroller, false);
}

void GameMatchUIPause::OnViewAdvancedControls(const bool on) {
    if (!on) return;
    SetActive(ButtonControlScroller, false);
    SetActive(SwipeControlScroller, true);
}

void GameMatchUIPause::OnViewControls() {
    // The help reopens on the standard controls whichever was viewed last. The toggles are set
    // silently, so the scrollers must be switched here as well.
    SetOn(StandardControls, true);
    SetOn(AdvancedControls, false);
    SetActive(ButtonControlScroller, true);
    SetActive(SwipeControlScroller, false);
    SetActive(MainSettingsCanvas, false);
    SetActive(ControlsCanvas, true);
}

void GameMatchUIPause::OnViewControlsBack() {
    SetActive(MainSettingsCanvas, true);
    SetActive(ControlsCanvas, false);
}

void GameMatchUIPause::OnTeamManagementClicked() {
    if (MatchUI == nullptr) return;
    // Play is not resumed here; the team management screen's back button returns to this menu.
    MatchUI->ShowHideOverlay("pause", false);
    MatchUI->ShowHideOverlay("teammanagement", true);
}

void GameMatchUIPause::OnResumeButtonClicked() {
    if (MatchUI == nullptr) return;
    MatchUI->ResumeGame();
    MatchUI->ShowHideOverlay("pause", false);
}

void GameMatchUIPause::OnQuitMatchButtonClicked() {
    // Resume first, so the end of the match never leaves play frozen.
    if (MatchUI != nullptr) MatchUI->ResumeGame();
    // Checked apart from MatchUI, so the match can still be ended when there is no UI to resume.
    if (Director) Director->EndDirector(Director::EndCondition::ManualExit);
}

}  // namespace RugbyBase
