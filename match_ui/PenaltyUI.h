#pragma once
// PenaltyUI: the penalty options offered to the person when their side is awarded a penalty.
// A button's click asks the match for that option (the match takes it only from the side in
// possession while the penalty stands) and the screen hides a second of game time later; the
// buttons stay live meanwhile, and every click asks again.
//
// A pad or keyboard chooses through the "Penalty" panel of the controls, on while the screen is
// shown: its hardware button for an offered option asks for it exactly as that option's click.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/Match.h"
#include "match_ui/MatchStateScreen.h"

namespace Engine::UI {
class Button;
}

namespace RugbyBase {

class PenaltyUIPenaltyButton : public Engine::Component {
public:
    Match::PenaltyOption Option = Match::PenaltyOption::TapAndGo;
    Engine::UI::Button* Button = nullptr;
};

class PenaltyUI : public MatchStateScreen {
public:
    static constexpr float kHideDelay = 1.0f;
    static constexpr const char* kButtonPanel = "Penalty";

    std::vector<PenaltyUIPenaltyButton*> PenaltyButtons;

    // Listens to the match and wires each button's click to SelectPenalty with its option.
    void Initialize() override;
    void OnMatchStateChanged(Match::MatchState state) override;
    // Reads the panel's hardware buttons while the screen is shown.
    void Update() override;
    void SelectPenalty(Match::PenaltyOption penaltyOption);
    // Starts the hide without choosing.
    void Finish();

    // The action the panel's hardware button for an option raises ("PenaltyKickToGoal", ...).
    static const char* ActionOf(Match::PenaltyOption option);

private:
    Engine::Routine HideRoutine();
    void Hide();
};

}  // namespace RugbyBase
