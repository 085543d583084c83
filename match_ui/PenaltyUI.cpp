/*
 * Shows the penalty choices while the person's team holds possession in the Penalty state and
 * passes the chosen option to the match. Clicks and hardware buttons meet in SelectPenalty, which
 * sends the request and then starts a delayed hide. Leaving the state hides the screen at once
 * instead. Both ways end in Hide, which also turns off the button panel that Update keeps on.
 */
#include "match_ui/PenaltyUI.h"

#include "controls/GameControls.h"
#include "engine/GameObject.h"
#include "players/Team.h"
#include "ui/Selectable.h"

namespace RugbyBase {

void PenaltyUI::Initialize() {
    for (PenaltyUIPenaltyButton* const button : PenaltyButtons) {
        if (button == nullptr || button->Button == nullptr) continue;
        // Captured by value when the listener is wired, so changing a button's Option later would
        // alter the hardware path in Update but not its click.
        const Match::PenaltyOption option = button->Option;
        button->Button->OnClick.AddListener([this, option] { SelectPenalty(option); }, this);
    }
    MatchStateScreen::Initialize();
}

void PenaltyUI::OnMatchStateChanged(const Match::MatchState state) {
    // A spectator's match has no side of the person's to choose for.
    const TeamRef user = Object ? Object->UserTeam() : TeamRef();
    // A valid user team implies a non-null Object, so the test of `user` must stay ahead of the
    // call to PossessionTeam.
    const bool show = state == Match::MatchState::Penalty && user && Object->PossessionTeam() == user;
    if (show) {
        GetGameObject()->SetActive(true);
    } else {
        Hide();
    }
}

const char* PenaltyUI::ActionOf(const Match::PenaltyOption option) {
    switch (option) {
        case Match::PenaltyOption::TapAndGo: return "PenaltyTapAndGo";
        case Match::PenaltyOption::KickToTouch: return "PenaltyKickToTouch";
        case Match::PenaltyOption::KickToGoal: return "PenaltyKickToGoal";
        case Match::PenaltyOption::Scrum: return "PenaltyScrum";
        case Match::PenaltyOption::Lineout: return "PenaltyLineout";
    }
    return "";
}

void PenaltyUI::Update() {
    VarnelGameControls::GameControls* const controls = Controls();
    if (controls == nullptr) return;
    controls->EnableButtonPanel(kButtonPanel);
    // Only the options on screen are offered, whatever else the panel's buttons raise.
    for (const PenaltyUIPenaltyButton* const button : PenaltyButtons) {
        if (button != nullptr && controls->IsActionTriggered(ActionOf(button->Option))) {
            SelectPenalty(button->Option);
            // One choice per update: if two actions are raised together, the earlier entry in
            // PenaltyButtons wins.
            return;
        }
    }
}

void PenaltyUI::SelectPenalty(const Match::PenaltyOption penaltyOption) {
    if (Object) Object->RequestPenaltyOption(Object->UserTeam(), penaltyOption);
    Finish();
}

void PenaltyUI::Finish() {
    // Finish is public and may be called when the screen is already hidden; then there is nothing
    // left to hide.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideRoutine());
}

Engine::Routine PenaltyUI::HideRoutine() {
    co_yield Engine::WaitForSeconds{kHideDelay};
    Hide();
}

void PenaltyUI::Hide() {
    // The panel goes with the screen, so its buttons choose nothing once the choice is gone.
    if (VarnelGameControls::GameControls* const controls = Controls()) controls->DisableButtonPanel(kButtonPanel);
    GetGameObject()->SetActive(false);
}

}  // namespace RugbyBase
