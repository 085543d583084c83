#pragma once
// The home menu: one panel per mode, each showing where its mode stands (not started, in
// progress with the user's team, round and next opponent, or ended), the play-now panel with
// its suggested pairing, the challenges ladder and the live game, plus the match settings
// screen for a match of the user's own choosing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

class RugbyChampionshipBase;
class RugbyChampionshipData;
namespace Engine::UI {
class Text;
}
namespace RugbyBase {
class TeamList;
}

namespace Halyard {

class MainMenuCareer;
class MainMenuChallenges;
class MenuNavigation;
class IEnergyEconomy;
class TournamentRunner;

// One tournament's panel.
class MainMenuTournament final : public Engine::Component {
public:
    static constexpr std::array<const char*, 3> _knockoutTerms = {"Tournaments/Round_QF", "Tournaments/Round_SF", "Tournaments/Round_Final"};
    static constexpr int32_t kFirstKnockoutRound = 5;

    Engine::Ref<TournamentRunner> Runner;
    std::shared_ptr<const RugbyChampionshipData> ChampionShipData;
    Engine::Ref<Engine::UI::Text> Status;

    void Refresh();
    // The panel's text for a mode (none: not started).
    static std::string StatusText(RugbyChampionshipBase* mode);
    // The name of a round: a knockout round's term, any other round its number; a knockout
    // round outside the three terms is shown by its number too.
    static std::string RoundText(const RugbyChampionshipBase& mode, int32_t round);
};

class MainMenuPlayNow final : public Engine::Component {
public:
    Engine::Ref<TeamSelectPlayNow> TeamSelect;
    Engine::Ref<TournamentRunner> Runner;
    std::shared_ptr<const RugbyBase::TeamList> InternationalTeamList;
    ShownTeamWidgets Home, Away;

    // Draws the suggested opponent and shows the pairing.
    void UpdateInfo();
    void ButtonPressed();
    int32_t AwayTeamId() const { return _awayTeamId; }
    int32_t HomeTeamId() const;

private:
    int32_t _awayTeamId = -1;
};

class MainMenu final : public Engine::Component {
public:
    Engine::Ref<TournamentRunner> Runner;
    std::vector<Engine::Ref<MainMenuTournament>> Tournaments;
    Engine::Ref<MainMenuPlayNow> PlayNowPanel;
    Engine::Ref<MainMenuChallenges> ChallengesPanel;
    Engine::Ref<MainMenuCareer> CareerPanel;
    Engine::Ref<Engine::UI::Text> LiveGameStatus;

    void OnEnable() override;
    void Refresh();
};

struct FrontEndOptions {
    // Opens the match settings screen (a match of the user's own choosing); none: no button.
    std::function<void()> OpenMatchSettings;
    int32_t MatchLengthOverrideSeconds = 0;
    // The economy the energy rules use; none: the native economy's.
    std::shared_ptr<IEnergyEconomy> EnergyEconomy;
};

// Builds the front end's menus under the shell's canvas: the runner, the home menu, the team
// selects and the hub. Gives the home menu (hidden; the navigation shows it).
Engine::GameObject* BuildFrontEndMenus(Engine::GameObject* canvas, MenuNavigation* navigation, const FrontEndOptions& options);

}  // namespace Halyard
