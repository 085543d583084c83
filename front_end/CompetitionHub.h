#pragma once
// The competition hub's summary: the mode, the user's team and round, the user's last result,
// the table and the next fixture, with the play button (the next match, or the step on when
// there is nothing to play) and the way back to the home menu.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/CareerHub.h"
#include "front_end/TeamSelect.h"

namespace Championship {
class IChampionship;
}
namespace Engine::UI {
class Text;
}

namespace Halyard {

class HistoryPanel;
class TournamentRunner;

class CompetitionHub final : public Engine::Component {
public:
    // The hub's table shows this many rows around the user's team.
    static constexpr int32_t kTableRows = 5;

    Engine::Ref<TournamentRunner> Runner;
    Engine::Ref<Engine::UI::Text> Title, Round, LastResult, NextFixture, TableHeading, PlayLabel;
    // The standings: full-screen menus behind the standings button, and the previews in the
    // hub of which at most one is shown.
    Engine::Ref<Engine::GameObject> LeagueTableMenu, KnockoutTreeMenu, HistoryMenu;
    Engine::Ref<Engine::GameObject> LeaguePanel, KnockoutPanel;
    Engine::Ref<Halyard::HistoryPanel> HistoryPanel;
    Engine::Ref<Engine::GameObject> QuitButton;  // hidden for play now, whose save holds its history
    ShownTeamWidgets YourTeam;
    // The career's popups, raised on a redraw while their condition holds.
    CareerHubPopups CareerPopups;

    void OnEnable() override { Refresh(); }
    void Refresh();
    void ShowStandings();

    // The texts the hub shows, from a championship (also what its tests read).
    static std::string LastResultText(Championship::IChampionship& championship);
    static std::string NextFixtureText(Championship::IChampionship& championship);
    static std::vector<std::string> TableTexts(const Championship::IChampionship& championship);
    // The achievement a won tournament completes: each tournament its own, and none for a
    // regional cup that has no achievement of its own (the Asian cup); null for none.
    static const char* TournamentAchievement(const Championship::IChampionship& championship, const TournamentRunner& runner);

private:
    void ShowStandingsPanel(Championship::IChampionship& championship);
};

CompetitionHub* CreateCompetitionHub(Engine::GameObject* parent, TournamentRunner* runner);

}  // namespace Halyard
