#pragma once
// The challenges menu: one button per scripted match situation of the ladder, each in one of
// three views (the next one to play, locked, completed), and the launch of a challenge match
// with its teams, side, score, clock, ball, weather, difficulty and day or night.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/MatchLaunch.h"
#include "front_end/TeamSelect.h"

class ChallengeData;
class ChallengesList;
class SettingsData;
namespace Engine::UI {
class Text;
}

namespace Halyard {

class MenuChallenges;
class TournamentRunner;

class ChallengeButton final : public Engine::Component {
public:
    enum class State : int32_t { Unlocked = 0, Locked = 1, Completed = 2 };
    static constexpr std::array<const char*, 3> kDifficultyTerms = {
        "Options/Gameplay_Difficulty_Amateur", "Options/Gameplay_Difficulty_SemiPro", "Options/Gameplay_Difficulty_Pro"};

    Engine::Ref<MenuChallenges> Menu;
    Engine::Ref<Engine::GameObject> ActiveCanvas;
    Engine::Ref<Engine::UI::Text> ActiveNumber, ActiveChallengeType;
    ShownTeamWidgets ActiveHome, ActiveAway;
    Engine::Ref<Engine::UI::Text> ActiveHomeTeamScore, ActiveAwayTeamScore, ActiveInstructions, ActiveDifficulty;
    Engine::Ref<Engine::GameObject> LockedCanvas;
    Engine::Ref<Engine::UI::Text> LockedNumber, LockedChallengeType, LockedDifficulty;
    Engine::Ref<Engine::GameObject> CompletedCanvas;
    Engine::Ref<Engine::UI::Text> CompletedNumber, CompletedChallengeType;
    ShownTeamWidgets CompletedHome, CompletedAway;
    Engine::Ref<Engine::UI::Text> CompletedDifficulty;
    int32_t Index = 0;

    void PopulateData(const ChallengeData& challenge, int32_t index, State state);
    // Tries × 5 + conversions × 2 + penalty goals × 3 + drop goals × 3.
    static int32_t CalculateScore(int32_t tries, int32_t conversions, int32_t penalties, int32_t dropGoals);
    void ButtonPressed();
    State GetState() const { return _state; }
    // Exactly one view, by the state.
    void Update() override;

private:
    State _state = State::Locked;
};

class MenuChallenges final : public Engine::Component {
public:
    Engine::Ref<TournamentRunner> Runner;
    Engine::Ref<Engine::GameObject> ButtonParentContainer;
    std::shared_ptr<const ChallengesList> Challenges;

    // The buttons are made afresh each time the menu opens, so a challenge won shows at once.
    void OnEnable() override { BuildButtons(); }
    void BuildButtons();
    static ChallengeButton::State StateFor(int32_t index, int32_t unlockedStage);
    // Makes the challenge mode active, records the challenge played and starts its match;
    // false (logged) when it cannot.
    bool GoIntoGame(int32_t challengeDataIndex);
    const std::vector<Engine::Ref<ChallengeButton>>& Buttons() const { return _buttons; }

private:
    std::vector<Engine::Ref<ChallengeButton>> _buttons;
};

// The home menu's challenges panel: how many of the ladder's challenges are completed.
class MainMenuChallenges final : public Engine::Component {
public:
    Engine::Ref<TournamentRunner> Runner;
    std::shared_ptr<const ChallengesList> Challenges;
    Engine::Ref<Engine::UI::Text> CompletedText;

    void Refresh();
    // "{0}/{1}": challenges completed of all.
    static std::string CompletedTextFor(int32_t unlockedStage, int32_t challengeCount);
};

// The match record of a challenge: the challenge's own teams (copies, so the cached team
// records keep their limits), the user's side and its limits by the challenge's difficulty,
// its weather profile, the clock from its start minute and remaining real seconds (extra
// time and sudden death a quarter of normal time each), a draw allowed, its starting score,
// ball and place, and the home side's ground by day or night.
MatchLaunch::GameSetUp BuildChallengeSetUp(const ChallengeData& challenge, const SettingsData& settings, const std::string& tournamentName);

// The menu (hidden; the home menu's challenges panel opens it).
MenuChallenges* CreateChallengesMenu(Engine::GameObject* parent, TournamentRunner* runner);
// The panel's contents under `panel`, with the button that opens `challengesMenu`.
MainMenuChallenges* CreateChallengesPanel(Engine::GameObject* panel, TournamentRunner* runner, MenuChallenges* challengesMenu);

}  // namespace Halyard
