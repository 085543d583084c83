#pragma once
// The competition hub's summary: the mode, the user's team and round, the user's last result,
// the table and the next fixture, with the play button (the next match, or the step on when
// there is nothing to play) and the way back to the home menu.
#include <array>
#include <cstdint>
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
class Image;
class Text;
}

namespace Halyard {

class HistoryPanel;
class TournamentRunner;

class CompetitionHub final : public Engine::Component {
public:
    // The hub's table shows this many rows around the user's team.
    static constexpr int32_t kTableRows = 5;
    static constexpr int32_t kStartingPlayers = 15;
    // The form shows at most this many of the user's latest results.
    static constexpr int32_t kFormIcons = 6;
    enum class FormResult : int32_t { Won = 0, Lost = 1, Drawn = 2 };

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
    // The user's starting fifteen: line-up slots 0 to 14.
    std::array<Engine::Ref<Engine::UI::Text>, kStartingPlayers> PlayerName;
    std::array<Engine::Ref<Engine::UI::Image>, kStartingPlayers> PlayerShirtImage;
    // The parent of the form icons, oldest result first.
    Engine::Ref<Engine::GameObject> FormGroup;

    void OnEnable() override { Refresh(); }
    void Refresh();
    void ShowStandings();

    // The texts the hub shows, from a championship (also what its tests read).
    static std::string LastResultText(Championship::IChampionship& championship);
    static std::string NextFixtureText(Championship::IChampionship& championship);
    static std::vector<std::string> TableTexts(const Championship::IChampionship& championship);
    // The names of the user's line-up slots 0 to 14 (empty for a slot naming no player).
    static std::vector<std::string> StartingFifteen(Championship::IChampionship& championship);
    // The user's latest results, oldest first; play now's are its round's fixtures, each a
    // home win, an away win or a draw.
    static std::vector<FormResult> Form(Championship::IChampionship& championship);
    // The achievement a won tournament completes: each tournament its own, and none for a
    // regional cup that has no achievement of its own (the Asian cup); null for none.
    static const char* TournamentAchievement(const Championship::IChampionship& championship, const TournamentRunner& runner);

private:
    void ShowStandingsPanel(Championship::IChampionship& championship);
    void ShowLineup(Championship::IChampionship& championship);
    void ShowForm(Championship::IChampionship& championship);
};

CompetitionHub* CreateCompetitionHub(Engine::GameObject* parent, TournamentRunner* runner);

}  // namespace Halyard
