#pragma once
// GameMatchUIPause: the pause menu. It holds the gameplay options that may change mid-match
// (camera height, automatic sprint), two pages of controls help, and the buttons to open
// the substitutions screen, resume and quit.
#include "engine/Ref.h"
#include "match/MatchData.h"
#include "match_ui/GameMatchUI.h"

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class GameMatchUIPause : public GameMatchUIOverlay {
public:
    Engine::UI::Canvas* PauseCanvas = nullptr;
    Engine::GameObject* MainSettingsCanvas = nullptr;
    Engine::GameObject* ControlsCanvas = nullptr;
    Engine::UI::Toggle* CameraLow = nullptr;
    Engine::UI::Toggle* CameraMedium = nullptr;
    Engine::UI::Toggle* CameraHigh = nullptr;
    Engine::UI::Toggle* AutoSprintOn = nullptr;
    Engine::UI::Toggle* AutoSprintOff = nullptr;
    Engine::UI::Toggle* StandardControls = nullptr;
    Engine::UI::Toggle* AdvancedControls = nullptr;
    Engine::GameObject* ButtonControlScroller = nullptr;
    Engine::GameObject* SwipeControlScroller = nullptr;
    Engine::Ref<RugbyBase::Director> Director;
    GameMatchUI* MatchUI = nullptr;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override;
    void SetOptions();
    // True while the controls help page is open.
    bool ControlsPageActive() const;

    void OnCameraSettingLow(bool on);
    void OnCameraSettingMedium(bool on);
    void OnCameraSettingHigh(bool on);
    void OnSprintAutoOn(bool on);
    void OnSprintAutoOff(bool on);
    void OnViewStandardControls(bool on);
    void OnViewAdvancedControls(bool on);
    void OnViewControls();
    void OnViewControlsBack();
    void OnTeamManagementClicked();
    void OnResumeButtonClicked();
    void OnQuitMatchButtonClicked();

private:
    // The director's set-up options, or null before a director with set-up data is known.
    GameplayOptions* Options() const;
    void SetCameraHeight(CameraHeight height);
};

}  // namespace RugbyBase
