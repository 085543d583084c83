#include "match_ui/PenaltyUI.h"

#include "engine/GameObject.h"
#include "players/Team.h"
#include "ui/Selectable.h"

namespace RugbyBase {

void PenaltyUI::Initialize() {
    for (PenaltyUIPenaltyButton* const button : PenaltyButtons) {
        if (button == nullptr || button->Button == nullptr) continue;
        const Match::PenaltyOption option = button->Option;
        button->Button->OnClick.AddListener([this, option] { SelectPenalty(option); }, this);
    }
    MatchStateScreen::Initialize();
}

void PenaltyUI::OnMatchStateChanged(const Match::MatchState state) {
    // A spectator's match has no side of the person's to choose for.
    const TeamRef user = Object ? Object->UserTeam() : TeamRef();
    const bool show = state == Match::MatchState::Penalty && user && Object->PossessionTeam() == user;
    GetGameObject()->SetActive(show);
}

void PenaltyUI::SelectPenalty(const Match::PenaltyOption penaltyOption) {
    if (Object) Object->RequestPenaltyOption(Object->UserTeam(), penaltyOption);
    Finish();
}

void PenaltyUI::Finish() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideRoutine());
}

Engine::Routine PenaltyUI::HideRoutine() {
    co_yield Engine::WaitForSeconds{kHideDelay};
    GetGameObject()->SetActive(false);
}

}  // namespace RugbyBase
