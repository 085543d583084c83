#pragma once
// The team select screens. Play now: a league bar and a team bar for each side, swiped (or
// stepped with their arrow buttons) through the league structure; until the club world is
// in, the national sides are its one league. Tournament: one team of the mode's eligible
// teams, shown in its home and away kits. Each screen keeps an area for the 3D preview players
// and a badge slot beside each team name.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/SwipeButton.h"

class RugbyChampionshipData;
namespace Engine::UI {
class Text;
class Image;
}  // namespace Engine::UI
namespace RugbyBase {
class TeamData;
class TeamList;
}  // namespace RugbyBase

namespace Halyard {

class TournamentRunner;

// A league of the team select's structure: its display-name term and its starting teams.
struct TeamSelectLeague {
    std::string NameKey;
    std::shared_ptr<const RugbyBase::TeamList> StartingTeams;
};

// One team on show: its bar's label, its badge slot and its kit swatches.
struct ShownTeamWidgets {
    Engine::Ref<Engine::UI::Text> Name;
    Engine::Ref<Engine::UI::Image> Badge;
    Engine::Ref<Engine::UI::Text> BadgeText;
    Engine::Ref<Engine::UI::Image> HomeSwatch, AwaySwatch;
    Engine::Ref<Engine::UI::Image> Preview;  // the area the 3D preview's picture fills
};
// Shows a team's name, its badge and its kits.
void ShowTeam(const ShownTeamWidgets& widgets, const RugbyBase::TeamData* team);

class TeamSelectPlayNow final : public Engine::Component, public ISwipeableButton {
public:
    Engine::Ref<TournamentRunner> Runner;
    std::vector<TeamSelectLeague> LeagueStructure;  // the first country group's leagues
    Engine::Ref<Engine::GameObject> HomeLeagueBar, HomeTeamBar, AwayLeagueBar, AwayTeamBar;
    Engine::Ref<Engine::UI::Text> HomeLeagueName, AwayLeagueName;
    ShownTeamWidgets HomeShown, AwayShown;

    void SwipeObjectLeft(Engine::GameObject* button) override;
    void SwipeObjectRight(Engine::GameObject* button) override;
    // Preselects the pairing in the first league; an id that league does not hold leaves
    // that side's team where it was, and a team index past the league's end goes back to 0.
    void SetInitialTeams(int32_t homeTeamId, int32_t awayTeamId);
    void AdvanceButton();

    const RugbyBase::TeamData* HomeTeam() const;
    const RugbyBase::TeamData* AwayTeam() const;
    const std::array<int32_t, 2>& HomeIndices() const { return _homeIndices; }
    const std::array<int32_t, 2>& AwayIndices() const { return _awayIndices; }

    void OnEnable() override { UpdateTeams(); }

private:
    void Step(std::array<int32_t, 2>& indices, bool league, int32_t by);
    void Clamp(std::array<int32_t, 2>& indices) const;
    const RugbyBase::TeamData* TeamAt(const std::array<int32_t, 2>& indices) const;
    void UpdateTeams();

    std::array<int32_t, 2> _homeIndices{0, 0};
    std::array<int32_t, 2> _awayIndices{0, 1};
};

class TeamSelectTournament final : public Engine::Component, public ISwipeableButton {
public:
    Engine::Ref<TournamentRunner> Runner;
    Engine::Ref<Engine::GameObject> HomeTeamBar;
    Engine::Ref<Engine::UI::Text> Title;
    ShownTeamWidgets Shown;

    void SwipeObjectLeft(Engine::GameObject* button) override;
    void SwipeObjectRight(Engine::GameObject* button) override;
    void SetTeamList(const RugbyChampionshipData* championshipData);
    void AdvanceButton();
    const RugbyBase::TeamData* ShownTeam() const;
    int32_t TeamIndex() const { return _teamIndex; }

    void OnEnable() override;

private:
    void Step(int32_t by);
    void UpdateShownTeam();

    std::shared_ptr<const RugbyBase::TeamList> _teamList;
    std::string _titleKey;
    int32_t _teamIndex = 0;
};

// Builds the two screens (menus tagged "Menu", hidden) under the front end's canvas.
TeamSelectPlayNow* CreateTeamSelectPlayNow(Engine::GameObject* parent, TournamentRunner* runner);
TeamSelectTournament* CreateTeamSelectTournament(Engine::GameObject* parent, TournamentRunner* runner);

}  // namespace Halyard
