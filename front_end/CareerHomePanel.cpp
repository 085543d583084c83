/*
 * Builds the career box of the home menu and fills it from the runner's career. CreateCareerPanel
 * makes three overlapping canvases and one shared button, and stores references to them in the
 * component. UpdateInfo then hides the three and shows the one that fits: no team yet, away with
 * the national side, or a club season. It reads the career afresh on each call and runs whenever
 * the component is enabled, so a change made while the panel is showing needs another call. The
 * button hands over to the runner.
 */
#include "front_end/CareerHomePanel.h"

#include "career/Career.h"
#include "career/CareerLeagueDefinition.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "front_end/CareerWidgets.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/TournamentRunner.h"
#include "league/Fixture.h"
#include "league/LeagueTable.h"
#include "players/TeamData.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

using CareerScreens::Term;
using Engine::UI::TextAnchor;

namespace {

// The other side of the user's fixture; none without one.
int32_t OpponentOf(const Championship::Fixture* const fixture, const int32_t you) {
    // -1 stands for no team. With home 4 and away 7, you = 7 gives 4 and you = 4 gives 7.
    if (!fixture) return -1;
    return fixture->AwayTeamId() == you ? fixture->HomeTeamId() : fixture->AwayTeamId();
}

using FrontEndWidgets::SetText;

}  // namespace

void MainMenuCareer::UpdateInfo() {
    // All three go off first, so a change of state cannot leave two showing on top of each other.
    // The references are empty until CreateCareerPanel fills them, hence the null checks.
    for (const auto* canvas : {&NotStartedCanvas, &InProgressCanvas, &InternationalCanvas}) {
        if (Engine::GameObject* const object = canvas->Get()) object->SetActive(false);
    }
    TournamentRunner* const runner = Runner.Get();
    Career* const career = runner ? runner->GetCareer() : nullptr;
    // A missing runner or career falls through as team -1 with no team data, and so ends in the
    // not-started state.
    const int32_t you = career ? career->GetYourTeamId() : -1;
    const auto team = career ? career->GetTeamData(you) : nullptr;
    // The team decides, not the career: a career object without a team still counts as not started
    // and offers a new career.
    SetText(PlayLabel, Term(team ? "Career/Resume" : "Career/NewCareer"));
    if (!team) {
        if (Engine::GameObject* const object = NotStartedCanvas.Get()) object->SetActive(true);
        return;
    }
    // From here on career cannot be null, because team was obtained from it.
    const RugbyChampionshipBase::RoundType round = career->GetCurrentRoundType();
    Championship::Fixture* const fixture = career->GetMyFixture();
    // The player is away with his country when his current team is his national side.
    if (you == career->GetYourInternationalTeamId()) {
        if (Engine::GameObject* const object = InternationalCanvas.Get()) object->SetActive(true);
        const RugbyChampionshipData* const tournament = career->GetCurrentChampionshipDefinition();
        SetText(InternationalTournamentName, tournament ? tournament->GetDisplayName() : std::string());
        ShowTeam(InternationalUserTeam, team.get());
        // A call-up round counts as a match here, unlike in the club season below.
        const bool match = round == RugbyChampionshipBase::RoundType::Match || round == RugbyChampionshipBase::RoundType::CareerInternationalCallup;
        if (Engine::GameObject* const panel = InternationalNextMatchPanel.Get()) panel->SetActive(match);
        // With no match and no fixture the user's own side is shown. A fixture in another kind of
        // round still gives its opponent, and a match round without a fixture gives -1.
        const int32_t next = match || fixture ? OpponentOf(fixture, you) : you;
        // The pointer object returned by GetTeamData lives to the end of this statement, which
        // covers the call that uses its raw pointer.
        ShowTeam(InternationalNextTeam, career->GetTeamData(next).get());
        return;
    }
    if (Engine::GameObject* const object = InProgressCanvas.Get()) object->SetActive(true);
    const Career::ClubContract& contract = career->SaveData->CurrentContract;
    SetText(LeagueName, CareerScreens::LeagueDisplayName(career->GetLeagueDefinition(contract.Country, contract.Tier)));
    // SeasonsPlayed starts counting at 0, so 0 is shown as season 1 and 3 as season 4.
    SetText(Season, Engine::Format(Term("Career/SeasonNumber"), career->SaveData->SeasonsPlayed + 1));
    ShowTeam(UserTeam, team.get());
    const Championship::LeagueBase* const league = career->GetLeague(0);
    // Without a league, or with the club not in its table, row is null and the record reads 0 won,
    // 0 lost and 0 drawn.
    const Championship::LeagueTeam* const row = league ? league->FindTeamById(you) : nullptr;
    SetText(GamesWon, Engine::Format(Term("Career/WonCount"), row ? row->Wins : 0));
    SetText(GamesLost, Engine::Format(Term("Career/LostCount"), row ? row->Loss : 0));
    SetText(GamesDrawn, Engine::Format(Term("Career/DrawnCount"), row ? row->Draws : 0));
    const bool match = round == RugbyChampionshipBase::RoundType::Match;
    if (Engine::GameObject* const panel = NextMatchPanel.Get()) panel->SetActive(match);
    ShowTeam(NextTeam, career->GetTeamData(OpponentOf(fixture, you)).get());
}

// The same call serves a new career and a resumed one; only the caption set in UpdateInfo differs.
void MainMenuCareer::ButtonPressed() {
    if (TournamentRunner* const runner = Runner.Get()) runner->OnStartCareerClicked();
}

namespace {

// Makes an empty badge and name on one line at height y. ShowTeam fills them in later, so the
// returned references must be kept in the component.
ShownTeamWidgets TeamLine(Engine::GameObject* const parent, const char* name, const float y) {
    ShownTeamWidgets shown;
    Engine::GameObject* const badge = Widgets::Panel(parent, name, -85.0f, y, 54.0f, 54.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    shown.Badge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
    shown.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(parent, "Team", 30.0f, y, 160.0f, "", 16, TextAnchor::MiddleLeft));
    return shown;
}

}  // namespace

// Only builds the widgets and leaves the changing texts empty; they appear with the next
// UpdateInfo. The returned component belongs to the panel object.
MainMenuCareer* CreateCareerPanel(Engine::GameObject* const panel, TournamentRunner* const runner) {
    MainMenuCareer* const career = panel->AddComponent<MainMenuCareer>();
    career->Runner = Engine::Ref<TournamentRunner>(runner);
    // The three state boxes share this position and size, which works because UpdateInfo shows one
    // at a time.
    Engine::GameObject* const notStarted = Widgets::Box(panel, "Not started", 0.0f, 40.0f, 230.0f, 260.0f)->GetGameObject();
    Widgets::Label(notStarted, "Text", 0.0f, 0.0f, 220.0f, Term("Career/NotStarted"), 18, TextAnchor::MiddleCenter);
    career->NotStartedCanvas = Engine::Ref<Engine::GameObject>(notStarted);

    Engine::GameObject* const season = Widgets::Box(panel, "Season", 0.0f, 40.0f, 230.0f, 260.0f)->GetGameObject();
    career->LeagueName = Engine::Ref<Engine::UI::Text>(Widgets::Label(season, "League", 0.0f, 120.0f, 230.0f, "", 17, TextAnchor::MiddleCenter));
    career->Season = Engine::Ref<Engine::UI::Text>(Widgets::Label(season, "Season", 0.0f, 96.0f, 230.0f, "", 15, TextAnchor::MiddleCenter));
    career->UserTeam = TeamLine(season, "Club", 50.0f);
    career->GamesWon = Engine::Ref<Engine::UI::Text>(Widgets::Label(season, "Won", -75.0f, 8.0f, 80.0f, "", 14, TextAnchor::MiddleCenter));
    career->GamesLost = Engine::Ref<Engine::UI::Text>(Widgets::Label(season, "Lost", 0.0f, 8.0f, 80.0f, "", 14, TextAnchor::MiddleCenter));
    career->GamesDrawn = Engine::Ref<Engine::UI::Text>(Widgets::Label(season, "Drawn", 75.0f, 8.0f, 80.0f, "", 14, TextAnchor::MiddleCenter));
    Engine::GameObject* const next = Widgets::Box(season, "Next match", 0.0f, -60.0f, 230.0f, 100.0f)->GetGameObject();
    Widgets::Label(next, "Heading", 0.0f, 30.0f, 230.0f, Term("Career/NextMatch"), 15, TextAnchor::MiddleCenter);
    career->NextMatchPanel = Engine::Ref<Engine::GameObject>(next);
    // A child of the season box and not of the next-match box, so switching NextMatchPanel does
    // not touch it. Its height is -60 - 12 = -72, the same as the international line below.
    career->NextTeam = TeamLine(season, "Opponent", -60.0f - 12.0f);
    career->InProgressCanvas = Engine::Ref<Engine::GameObject>(season);

    Engine::GameObject* const international = Widgets::Box(panel, "International", 0.0f, 40.0f, 230.0f, 260.0f)->GetGameObject();
    career->InternationalTournamentName =
        Engine::Ref<Engine::UI::Text>(Widgets::Label(international, "Tournament", 0.0f, 115.0f, 230.0f, "", 17, TextAnchor::MiddleCenter));
    career->InternationalUserTeam = TeamLine(international, "Nation", 50.0f);
    Engine::GameObject* const internationalNext = Widgets::Box(international, "Next match", 0.0f, -60.0f, 230.0f, 100.0f)->GetGameObject();
    Widgets::Label(internationalNext, "Heading", 0.0f, 30.0f, 230.0f, Term("Career/NextMatch"), 15, TextAnchor::MiddleCenter);
    career->InternationalNextMatchPanel = Engine::Ref<Engine::GameObject>(internationalNext);
    career->InternationalNextTeam = TeamLine(international, "Opponent", -72.0f);
    career->InternationalCanvas = Engine::Ref<Engine::GameObject>(international);

    // Placed on the panel itself, outside the three canvases, so it stays visible in every state.
    // Its caption is empty until UpdateInfo picks one.
    Engine::UI::Button* const play = Widgets::Button(panel, "Career", 0.0f, -160.0f, 220.0f, 54.0f, "", 22);
    career->PlayLabel = Engine::Ref<Engine::UI::Text>(play->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true));
    // The raw pointer is captured on the understanding that button and component live on the same
    // panel and go together.
    play->OnClick.AddListener([career] { career->ButtonPressed(); });
    return career;
}

}  // namespace Halyard
