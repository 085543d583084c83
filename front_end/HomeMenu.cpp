/*
 * Builds the front end's menus under one canvas and keeps the home menu's panels up to date.
 * BuildFrontEndMenus runs in a fixed order: it creates the runner inactive, loads its definitions,
 * creates the screens that need the runner, stores references to them back in it and activates it
 * last. Later, enabling the home menu loads the tournaments, draws a play-now pairing and
 * refreshes the panels. The panels hold no progress of their own; they read it from the runner,
 * the cloud interface and the settings at each refresh. Button callbacks capture raw pointers to
 * the built objects, so those objects have to live as long as the buttons do.
 */
#include "front_end/HomeMenu.h"

#include <algorithm>

#include "championship/ChampionshipManager.h"
#include "championship/Terms.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CareerDevelopment.h"
#include "front_end/CareerEditor.h"
#include "front_end/CareerHomePanel.h"
#include "front_end/ChallengesMenu.h"
#include "front_end/CompetitionHub.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/KitSelect.h"
#include "front_end/LiveGame.h"
#include "front_end/LiveGameScreens.h"
#include "front_end/TeamManagement.h"
#include "front_end/TournamentRunner.h"
#include "league/Fixture.h"
#include "localisation/Localisation.h"
#include "modes/ChallengeMode.h"
#include "modes/LeagueModes.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "saves/SettingsData.h"
#include "cloud/LiveEvents.h"
#include "shell/CloudInterface.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;

using FrontEndWidgets::Term;

// The mode's own team data gives the full name; the championship manager's lookup by id is used
// when the mode has no data for that team.
std::string TeamNameOf(const RugbyChampionshipBase& mode, const int32_t teamId) {
    if (const auto team = mode.GetTeamData(teamId)) return RugbyBase::TeamDataExtensions::GetFullTeamName(*team);
    return Championship::ChampionshipManager::GetTeamName(teamId);
}

}  // namespace

// ---- [Tournament panels]

std::string MainMenuTournament::RoundText(const RugbyChampionshipBase& mode, const int32_t round) {
    // Turns a round into an index into the knockout terms: round 5 gives 0 (QF), 6 gives 1 (SF)
    // and 7 gives 2 (Final). A knockout round 4 would give -1 and a round 8 would give 3; both
    // fail the range test and fall through to the mode's own round name. The test for a negative
    // comes before the cast to size_t, which would turn -1 into a huge index.
    const int32_t knockout = round - kFirstKnockoutRound;
    if (mode.IsKnockoutRound(round) && knockout >= 0 && knockout < static_cast<int32_t>(_knockoutTerms.size())) {
        return Term(_knockoutTerms[static_cast<size_t>(knockout)]);
    }
    return mode.GetRoundName(round);
}

// Works from the least progress to the most detail: no mode object, then an ended championship,
// then one still running. The end is tested before the fixture is read, so a finished mode shows
// its result and not a round. A running mode gives two lines, the user's team and then the round,
// with the opponent added when there is one.
std::string MainMenuTournament::StatusText(RugbyChampionshipBase* const mode) {
    if (!mode) return Term("FrontEnd/NotStarted");
    const int32_t you = mode->GetYourTeamId();
    if (mode->HasChampionshipEnded()) {
        return Engine::Format(Term(mode->DidWin() ? "FrontEnd/EndedWon" : "FrontEnd/EndedLost"), TeamNameOf(*mode, you));
    }
    const Championship::Fixture* const fixture = mode->GetMyFixture();
    std::string text = TeamNameOf(*mode, you) + "\n" + RoundText(*mode, mode->GetRound());
    // A missing fixture, or one the user's team does not play in, leaves the text at the round
    // name, without a colon or an opponent.
    if (fixture && fixture->YourTeam != Championship::ChampConstants::YourTeamInMatch::None) {
        // The opponent is the side that is not the user's: with the user as team 7 and team 7
        // away, it is the home team; otherwise it is the away team.
        const int32_t opponent = fixture->AwayTeamId() == you ? fixture->HomeTeamId() : fixture->AwayTeamId();
        text += ": " + Engine::Format(Term("FrontEnd/Versus"), TeamNameOf(*mode, opponent));
    }
    return text;
}

// Finds the panel's mode by comparing data pointers, not names or ids, so ChampionShipData has to
// be the very object the runner's settings hold; an equal copy would match nothing and leave the
// status text as it was. A matched mode that the runner returns as null is passed on and shown as
// not started.
void MainMenuTournament::Refresh() {
    TournamentRunner* const runner = Runner.Get();
    Engine::UI::Text* const status = Status.Get();
    if (!runner || !status || !ChampionShipData) return;
    const RugbyChampionshipData* const data = ChampionShipData.get();
    RugbyChampionshipBase* mode = nullptr;
    // ChampionShipData is known to be set here, so a mode whose own TournamentData is null cannot
    // match by accident.
    if (data == runner->AmericasCupMode.TournamentData.get()) mode = runner->GetAmericasCup();
    else if (data == runner->AsianCupMode.TournamentData.get()) mode = runner->GetAsianCup();
    else if (data == runner->FourNationsMode.TournamentData.get()) mode = runner->GetFourNations();
    else if (data == runner->PacificCupMode.TournamentData.get()) mode = runner->GetPacificCup();
    else if (data == runner->SixNationsMode.TournamentData.get()) mode = runner->GetSixNations();
    else if (data == runner->WorldCupMode.TournamentData.get()) mode = runner->GetWorldCup();
    else return;
    status->SetText(StatusText(mode));
}

// ---- [Play now panel]

int32_t MainMenuPlayNow::HomeTeamId() const {
    // A negative favourite means none is chosen, and the first team of the international list
    // stands in. With no list, or an empty one, the negative value itself is returned, so callers
    // have to accept an id that names no team.
    const int32_t favourite = SettingsData::Instance().FavouriteTeamId;
    if (favourite >= 0 || !InternationalTeamList || InternationalTeamList->Teams.empty()) return favourite;
    return InternationalTeamList->Teams.front()->TeamId;
}

// Collects the ids of the listed teams, leaving out null entries, and lets PlayNow draw an
// opponent for the home team from them. Without a list the draw gets no ids and both sides are
// shown with a null team.
void MainMenuPlayNow::UpdateInfo() {
    std::vector<int32_t> ids;
    if (InternationalTeamList) {
        for (const auto& team : InternationalTeamList->Teams) {
            if (team) ids.push_back(team->TeamId);
        }
    }
    const int32_t home = HomeTeamId();
    // Kept in the member because ButtonPressed has to pass on the opponent that is on show;
    // drawing again there could give a different one.
    _awayTeamId = PlayNow::DrawOpponent(ids, home);
    ShowTeam(Home, InternationalTeamList ? InternationalTeamList->FindTeamById(home).get() : nullptr);
    ShowTeam(Away, InternationalTeamList ? InternationalTeamList->FindTeamById(_awayTeamId).get() : nullptr);
}

void MainMenuPlayNow::ButtonPressed() {
    // The pairing goes to the team select before the runner is told of the click, so the select
    // already holds these teams when the runner acts.
    if (TeamSelectPlayNow* const select = TeamSelect.Get()) select->SetInitialTeams(HomeTeamId(), _awayTeamId);
    if (TournamentRunner* const runner = Runner.Get()) runner->OnPlayNowClicked();
}

// ---- [Home menu]

void MainMenu::OnEnable() {
    // Loading comes first because the refresh below reads the modes through the runner. The new
    // pairing is drawn here and not in Refresh, so calling Refresh by itself leaves the suggested
    // opponent alone.
    if (TournamentRunner* const runner = Runner.Get()) runner->LoadTournaments();
    if (MainMenuPlayNow* const panel = PlayNowPanel.Get()) panel->UpdateInfo();
    Refresh();
}

// Can be called at any time, even before the build is complete: a panel whose reference is empty
// is skipped and the rest are still updated.
void MainMenu::Refresh() {
    for (const Engine::Ref<MainMenuTournament>& panel : Tournaments) {
        if (MainMenuTournament* const tournament = panel.Get()) tournament->Refresh();
    }
    if (MainMenuChallenges* const challenges = ChallengesPanel.Get()) challenges->Refresh();
    if (MainMenuCareer* const career = CareerPanel.Get()) career->UpdateInfo();
    if (Engine::UI::Text* const text = LiveGameStatus.Get()) {
        using Kind = CloudInterface::LiveGameEventType;
        // A current event takes precedence, and a future one is looked for only when there is
        // none. At most one of the two flags is true, so current alone is enough to pick the kind
        // further down.
        const bool current = CloudInterface::IsLiveGameAvailable(Kind::Current);
        const bool future = !current && CloudInterface::IsLiveGameAvailable(Kind::Future);
        if (!current && !future) {
            text->SetText(Term("FrontEnd/NoLiveGame"));
        } else {
            const Kind kind = current ? Kind::Current : Kind::Future;
            std::string names;
            // If the team list does not load, names stays empty and the heading is followed by a
            // blank line. If only one side is missing, that side becomes a question mark and the
            // other keeps its short name.
            if (const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList")) {
                const auto home = CloudInterface::GetTeamDataForEvent(*list, true, kind);
                const auto away = CloudInterface::GetTeamDataForEvent(*list, false, kind);
                names = (home ? home->ShortTeamName : std::string("?")) + " - " + (away ? away->ShortTeamName : std::string("?"));
            }
            std::string balance;
            // Only a current event gets a balance line; for a future one the pointer is null and
            // the text ends after the team names.
            if (const auto event = current ? CloudInterface::GetLiveEvent(kind) : nullptr) {
                // Captures the event by reference, which holds because the lambda is used only
                // inside this block, while the event is still in scope.
                const auto value = [&event](const char* name) { return static_cast<float>(event->GetResultAttributeValue(name)); };
                const float away = LiveGame::AwayBalance(value("HomeMatchWins"), value("AwayMatchWins"), value("HomeMatchPoints"),
                                                         value("AwayMatchPoints"), value("HomeMatchGames"), value("AwayMatchGames"));
                // AwayBalance gives the away side's share as a fraction, and the home side gets
                // the rest. A share of 0.4 prints 60% - 40%, home first, in the same order as the
                // names above it.
                balance = Engine::Format("\n{0:0}% - {1:0}%", (1.0f - away) * 100.0f, away * 100.0f);
            }
            text->SetText(Term(current ? "FrontEnd/LiveGameNow" : "FrontEnd/LiveGameSoon") + "\n" + names + balance);
        }
    }
}

// ---- [Building]

namespace {

// Pairs a mode's settings with its start method as pointers to members, so one loop can build the
// tournament rows. They are bound to the runner at different times: the settings while building,
// the start method when the button is clicked.
struct TournamentButton {
    TournamentRunner::ButtonSettings TournamentRunner::*Settings;
    void (TournamentRunner::*Start)();
};

// Five panels side by side.
constexpr float kPanelWidth = 244.0f;
// Centres are 254 apart and panels 244 wide, which leaves a gap of 10 between neighbours. The
// outer edges lie at 508 + 122 = 630 on either side, so a change of width needs new centres too.
constexpr float kPanelX[5] = {-508.0f, -254.0f, 0.0f, 254.0f, 508.0f};

// The common frame of the five panels. What is later placed on a panel is created as its child, so
// the positions given for it are relative to the panel and not to the menu.
Engine::GameObject* PanelFrame(Engine::GameObject* const parent, const char* name, const float x, const char* titleKey) {
    Engine::GameObject* const panel = Widgets::Panel(parent, name, x, 10.0f, kPanelWidth, 440.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    Widgets::Label(panel, "Title", 0.0f, 196.0f, kPanelWidth - 10.0f, Term(titleKey), 24, TextAnchor::MiddleCenter);
    return panel;
}

}  // namespace

// The order of the steps matters: the definitions are loaded before tournament data is read, the
// hub exists before the popups and the kit select are attached to it, and the runner is activated
// at the end. The navigation may be null, so it is tested where it is used here, including inside
// the click callbacks.
Engine::GameObject* BuildFrontEndMenus(Engine::GameObject* const canvas, MenuNavigation* const navigation, const FrontEndOptions& options) {
    // The competitions' and the teams' texts in the current language.
    Championship::Terms::SetWorldTranslator(&Engine::Localisation::TranslationCopy);
    RugbyBase::TeamDataExtensions::SetWorldTranslator(&Engine::Localisation::TranslationCopy);
    Engine::GameObject* const runnerObject = Engine::GameObject::Create("Tournament runner", canvas);
    runnerObject->SetActive(false);  // enabled once its settings are filled in
    TournamentRunner* const runner = runnerObject->AddComponent<TournamentRunner>();
    runner->FrontEndNavigation = Engine::Ref<MenuNavigation>(navigation);
    runner->MatchLengthOverrideSeconds = options.MatchLengthOverrideSeconds;
    if (auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList")) {
        // The runner gets a TeamList object of its own, copied from the loaded one and const from
        // here on. If loading fails, MasterTeamList is not assigned.
        runner->MasterTeamList = std::make_shared<const RugbyBase::TeamList>(*list);
    }
    // Has to run before the reads of TournamentData below: play now takes its eligible teams from
    // it, and a tournament whose data is null gets no row.
    runner->LoadDefinitions();

    Engine::GameObject* const home = FrontEndWidgets::Menu(canvas, "Home menu");
    MainMenu* const menu = home->AddComponent<MainMenu>();
    menu->Runner = Engine::Ref<TournamentRunner>(runner);
    TeamSelectPlayNow* const playNowSelect = CreateTeamSelectPlayNow(canvas, runner);
    TeamSelectTournament* const tournamentSelect = CreateTeamSelectTournament(canvas, runner);
    CompetitionHub* const hub = CreateCompetitionHub(canvas, runner);
    runner->ChampionshipHub = Engine::Ref<Engine::GameObject>(hub->GetGameObject());
    // The hub's CareerPopups are passed in here and read again near the end, where the development
    // popup is given the edit button, so this call has to stay ahead of that step.
    BuildCareerPopups(canvas, navigation, hub->CareerPopups);
    TeamManagement* const teamManagement = CreateTeamManagement(canvas);
    Widgets::Button(hub->GetGameObject(), "Team management", 140.0f, -250.0f, 240.0f, 54.0f, Term("FrontEnd/TeamManagement"), 20)
        ->OnClick.AddListener([navigation, teamManagement] {
            if (navigation) navigation->NavigateForward(teamManagement->GetGameObject());
        });
    runner->DefaultTeamSelectionMenu = Engine::Ref<Engine::GameObject>(tournamentSelect->GetGameObject());
    runner->PlayNowMode.TeamSelectionMenu = Engine::Ref<Engine::GameObject>(playNowSelect->GetGameObject());
    BuildKitSelectAndEnergy(canvas, runner, hub->GetGameObject(), options.EnergyEconomy);

    // Until the club world is in, the national sides are the play-now screen's one league.
    std::shared_ptr<const RugbyBase::TeamList> nationalSides;
    // This one list serves both as the play-now screen's league and as the source of the panel's
    // suggested pairing, so the suggested teams are among those the screen offers. Without
    // play-now data it stays null, the league structure is left alone and the panel works without
    // a list.
    if (runner->PlayNowMode.TournamentData) nationalSides = runner->PlayNowMode.TournamentData->EligibleTeams;
    if (nationalSides) playNowSelect->LeagueStructure = {{"FrontEnd/NationalSides", nationalSides}};

    // Tournaments.
    Engine::GameObject* const tournaments = PanelFrame(home, "Tournaments panel", kPanelX[0], "FrontEnd/Tournaments");
    // The order here is the order of the rows from top to bottom. A new entry also needs a branch
    // in MainMenuTournament::Refresh, or its status line stays blank.
    const std::array<TournamentButton, 5> buttons = {{{&TournamentRunner::SixNationsMode, &TournamentRunner::OnStartSixClicked},
                                                      {&TournamentRunner::FourNationsMode, &TournamentRunner::OnStartFourClicked},
                                                      {&TournamentRunner::AmericasCupMode, &TournamentRunner::OnStartAmericasClicked},
                                                      {&TournamentRunner::PacificCupMode, &TournamentRunner::OnStartPacificClicked},
                                                      {&TournamentRunner::WorldCupMode, &TournamentRunner::OnStartWorldClicked}}};
    // Rows are 76 apart, so five of them have their buttons at 150, 74, -2, -78 and -154, with the
    // status text 38 below each, the last at -192. The step is taken at the end of the body, so a
    // mode without data leaves no gap.
    float y = 150.0f;
    for (const TournamentButton& entry : buttons) {
        const TournamentRunner::ButtonSettings& settings = runner->*entry.Settings;
        if (!settings.TournamentData) continue;
        // The row object only carries the component. The button and the status label are children
        // of the panel itself, so y is measured from the panel and not from the row.
        Engine::GameObject* const row = Engine::GameObject::Create("Mode", tournaments);
        // Copied out of the entry because the array is local to this function, while the callback
        // runs long after it has returned.
        const auto start = entry.Start;
        Widgets::Button(tournaments, settings.TournamentData->DisplayName.c_str(), 0.0f, y, kPanelWidth - 24.0f, 36.0f,
                        Term(settings.TournamentData->DisplayName.c_str()), 20)
            ->OnClick.AddListener([runner, start] { (runner->*start)(); });
        MainMenuTournament* const panel = row->AddComponent<MainMenuTournament>();
        panel->Runner = Engine::Ref<TournamentRunner>(runner);
        // Shares the settings' own object and does not copy it, which the pointer comparison in
        // MainMenuTournament::Refresh depends on.
        panel->ChampionShipData = settings.TournamentData;
        panel->Status = Engine::Ref<Engine::UI::Text>(Widgets::Label(tournaments, "Status", 0.0f, y - 38.0f, 280.0f, "", 13, TextAnchor::MiddleCenter));
        menu->Tournaments.emplace_back(panel);
        y -= 76.0f;
    }

    // Play now.
    Engine::GameObject* const playNow = PanelFrame(home, "Play now panel", kPanelX[1], "FrontEnd/PlayNow");
    MainMenuPlayNow* const playNowPanel = playNow->AddComponent<MainMenuPlayNow>();
    playNowPanel->TeamSelect = Engine::Ref<TeamSelectPlayNow>(playNowSelect);
    playNowPanel->Runner = Engine::Ref<TournamentRunner>(runner);
    playNowPanel->InternationalTeamList = nationalSides;
    for (const bool isHome : {true, false}) {
        // The badges sit at 110 and -40; the label between them is placed at their midpoint, (110
        // - 40) / 2 = 35, and has to move with them.
        const float py = isHome ? 110.0f : -40.0f;
        Engine::GameObject* const badge = Widgets::Panel(playNow, "Badge", -72.0f, py, 80.0f, 80.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        // A reference into the panel, so the assignments below fill its Home or Away widgets
        // directly; a copy would leave the panel with empty ones.
        ShownTeamWidgets& shown = isHome ? playNowPanel->Home : playNowPanel->Away;
        shown.Badge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
        shown.BadgeText = Engine::Ref<Engine::UI::Text>(Widgets::Label(badge, "Initials", 0.0f, 0.0f, 76.0f, "", 22, TextAnchor::MiddleCenter));
        shown.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(playNow, "Team", 45.0f, py, 140.0f, "", 18, TextAnchor::MiddleLeft));
    }
    Widgets::Label(playNow, "Versus", 0.0f, 35.0f, 200.0f, Term("FrontEnd/Vs"), 18, TextAnchor::MiddleCenter);
    Widgets::Button(playNow, "Play now", 0.0f, -160.0f, 220.0f, 54.0f, Term("FrontEnd/Play"), 24)->OnClick.AddListener([playNowPanel] {
        playNowPanel->ButtonPressed();
    });
    menu->PlayNowPanel = Engine::Ref<MainMenuPlayNow>(playNowPanel);

    // The career.
    Engine::GameObject* const career = PanelFrame(home, "Career panel", kPanelX[2], "FrontEnd/Career");
    menu->CareerPanel = Engine::Ref<MainMenuCareer>(CreateCareerPanel(career, runner));

    // Challenges: the ladder's progress and the way to its menu.
    Engine::GameObject* const challenges = PanelFrame(home, "Challenges panel", kPanelX[3], "FrontEnd/Challenges");
    menu->ChallengesPanel = Engine::Ref<MainMenuChallenges>(CreateChallengesPanel(challenges, runner, CreateChallengesMenu(canvas, runner)));

    // Live games.
    Engine::GameObject* const live = PanelFrame(home, "Live game panel", kPanelX[4], "FrontEnd/LiveGames");
    menu->LiveGameStatus = Engine::Ref<Engine::UI::Text>(Widgets::Label(live, "Status", 0.0f, 40.0f, kPanelWidth - 10.0f, "", 18, TextAnchor::MiddleCenter));
    // Created before the live game menus because they take its game object as an argument.
    TeamSelectLiveGames* const liveSelect = CreateTeamSelectLiveGames(canvas, runner->MasterTeamList);
    Engine::GameObject* const liveGame = CreateLiveGameMenus(canvas, runner->MasterTeamList, liveSelect->GetGameObject()).Current->GetGameObject();
    Widgets::Button(live, "Play live game", 0.0f, -160.0f, 240.0f, 54.0f, Term("FrontEnd/Play"), 24)->OnClick.AddListener([navigation, liveGame] {
        if (navigation) navigation->NavigateForward(liveGame);
    });
    // The scene loader's stadium lists, which a live game picks from: the teams' own grounds.
    if (SceneLoader* const loader = SceneLoader::Instance(); loader && loader->DayStadiums.empty() && runner->MasterTeamList) {
        for (const auto& team : runner->MasterTeamList->Teams) {
            if (!team || team->StadiumSceneName.empty()) continue;
            // Teams that share a ground add it once; a second entry would make that ground more
            // likely in an even pick.
            if (std::find(loader->DayStadiums.begin(), loader->DayStadiums.end(), team->StadiumSceneName) != loader->DayStadiums.end()) continue;
            loader->DayStadiums.push_back(team->StadiumSceneName);
            // Each ground adds one entry to both lists, so a scene named North also gives
            // North_night.
            loader->NightStadiums.push_back(Engine::Format("{0}_night", team->StadiumSceneName));
        }
    }

    // The career player: his editor, and the home menu's button that opens it.
    CareerEditPlayer* const editor = CreateCareerEditPlayer(runner);
    if (navigation) navigation->CustomBackMenus.emplace_back(editor->GetGameObject());
    EditPlayerButton* const playerButton = CreateEditPlayerButton(home, -440.0f, -268.0f);
    // The edit button has an image but needs a clickable component of its own; using that image as
    // the target graphic makes it the one that reacts to the pointer.
    Engine::UI::Button* const openEditor = playerButton->GetGameObject()->AddComponent<Engine::UI::Button>();
    openEditor->SetTargetGraphic(playerButton->GetGameObject()->GetComponent<Engine::UI::Image>());
    openEditor->OnClick.AddListener([runner] { runner->OnEditPlayerClick(); });
    runner->EditProfileButton = Engine::Ref<EditPlayerButton>(playerButton);
    // The popup gets the same button as the runner, so both work on the one edit button of the
    // home menu. A hub without the popup, or a popup without the component, is skipped.
    if (Engine::GameObject* const popup = hub->CareerPopups.PlayerDevelopmentPopup.Get()) {
        if (CareerPlayerDevelopment* const development = popup->GetComponent<CareerPlayerDevelopment>()) {
            development->EditProfileButton = Engine::Ref<EditPlayerButton>(playerButton);
        }
    }

    if (options.OpenMatchSettings) {
        Widgets::Button(home, "Match settings", 0.0f, -260.0f, 300.0f, 50.0f, Term("FrontEnd/MatchSettings"), 20)
            ->OnClick.AddListener(options.OpenMatchSettings);
    }
    // Comes after the last reference is stored in the runner, among them the hub, the team
    // selects, the kit select, the energy controller and the edit button. Activated earlier, it
    // could run with some of them empty.
    runnerObject->SetActive(true);
    home->SetActive(false);
    return home;
}

}  // namespace Halyard
