#pragma once
// The career's panel on the home menu: no career yet; a club season in progress (the league,
// the season, the club with its record and the next opponent); or the player away with his
// national side (the tournament, the side and the next opponent). Its button starts a new
// career or resumes the saved one.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

class Career;
namespace Engine::UI {
class Text;
}

namespace Halyard {

class TournamentRunner;

class MainMenuCareer final : public Engine::Component {
public:
    Engine::Ref<TournamentRunner> Runner;
    Engine::Ref<Engine::GameObject> NotStartedCanvas, InProgressCanvas, InternationalCanvas;
    // Club season.
    Engine::Ref<Engine::UI::Text> LeagueName, Season, GamesWon, GamesLost, GamesDrawn;
    ShownTeamWidgets UserTeam, NextTeam;
    Engine::Ref<Engine::GameObject> NextMatchPanel;
    // International.
    Engine::Ref<Engine::UI::Text> InternationalTournamentName;
    ShownTeamWidgets InternationalUserTeam, InternationalNextTeam;
    Engine::Ref<Engine::GameObject> InternationalNextMatchPanel;
    Engine::Ref<Engine::UI::Text> PlayLabel;

    void OnEnable() override { UpdateInfo(); }
    void UpdateInfo();
    void ButtonPressed();
};

// The panel's contents inside a home-menu panel frame.
MainMenuCareer* CreateCareerPanel(Engine::GameObject* panel, TournamentRunner* runner);

}  // namespace Halyard
