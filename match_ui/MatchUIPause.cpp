/*
 * Runs the pause panel around one flag, _holdsFreeze, which is true while this component has a
 * time freeze outstanding. Update polls the keys and passes a press to OnBackKey, which closes the
 * substitutions screen, resumes or pauses. Pause and Resume use the flag to keep freezes and
 * unfreezes in pairs. A hidden panel does not mean play is running, as the substitutions screen
 * takes its place during a pause.
 */
#include "match_ui/MatchUIPause.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "input/Input.h"
#include "match_ui/MatchUISubstitutions.h"
#include "match_ui/OverlayWidgets.h"
#include "ui/Canvas.h"

namespace RugbyBase {

bool MatchUIPause::IsVisible() const { return OverlayWidgets::CanvasVisible(PauseCanvas); }

void MatchUIPause::SetVisibility(const bool visible) { OverlayWidgets::SetCanvasVisible(PauseCanvas, visible); }

bool MatchUIPause::SubstitutionsShown() const {
    return Substitutions != nullptr && Substitutions->SubstitutionsCanvas != nullptr &&
           OverlayWidgets::CanvasVisible(Substitutions->SubstitutionsCanvas);
}

// The substitutions screen is tested first because it can be open during a pause; otherwise one
// press would resume play underneath it. Opening the panel needs a match in play, and a time scale
// of zero prevents it unless time is frozen.
void MatchUIPause::OnBackKey() {
    if (SubstitutionsShown()) {
        Substitutions->Close();  // back to the panel, still paused
    } else if (_holdsFreeze) {
        Resume();
    } else if (Director && Director->HighLevelState() == DirectorState::HighLevelState::MatchInPlay &&
               (Engine::Time::TimeScale() != 0.0f || Engine::Time::TimeFrozen())) {
        Pause();
    }
}

void MatchUIPause::Pause() {
    // A second call while paused takes no second freeze, which a single Resume would not give
    // back; it just shows the panel again.
    if (!_holdsFreeze) {
        Engine::Time::FreezeTime();
        _holdsFreeze = true;
        if (Director && Director->GameControls) Director->GameControls->Pause();
    }
    SetVisibility(true);
}

void MatchUIPause::Resume() {
    SetVisibility(false);
    if (!_holdsFreeze) return;
    Engine::Time::UnfreezeTime();
    _holdsFreeze = false;
    if (Director && Director->GameControls) Director->GameControls->Resume();
}

void MatchUIPause::OpenSubstitutions() {
    if (Substitutions == nullptr || !Substitutions->Team) return;
    // The freeze is kept, so play stays stopped while the side is changed and Update can bring the
    // panel back.
    SetVisibility(false);
    Substitutions->SetVisibility(true);
}

void MatchUIPause::QuitMatch() {
    // Resume first, so the end of the match never leaves play frozen.
    Resume();
    if (Director) Director->EndDirector(Director::EndCondition::ManualExit);
}

void MatchUIPause::Update() {
    using Engine::Input;
    const bool back = Input::BackPressed() || Input::GetKeyDown(Engine::KeyCode::P) ||
                      Input::GetControllerButtonDown(Engine::ControllerButton::Start) ||
                      (_holdsFreeze && Input::GetControllerButtonDown(Engine::ControllerButton::East));
    if (back) OnBackKey();
    // The substitutions screen closed while paused: the panel comes back.
    if (_holdsFreeze && !IsVisible() && !SubstitutionsShown()) SetVisibility(true);
}

void MatchUIPause::OnDestroy() {
    // A component destroyed during a pause gives its freeze back, or game time would stay stopped
    // after it is gone.
    if (_holdsFreeze) Engine::Time::UnfreezeTime();
    _holdsFreeze = false;
}

}  // namespace RugbyBase
