/*
 * Builds the competition hub and fills it from whichever championship is active when it is drawn.
 * CreateCompetitionHub makes the widgets and menus once, with blank labels, and wires the buttons
 * to the hub, the TournamentRunner and MenuNavigation. Refresh, run from OnEnable, writes the
 * texts, redraws the standings preview, line-up and form, and then deals with achievements,
 * statistics and popups. The hub keeps no championship pointer, so Refresh and ShowStandings look
 * it up again on each call and do nothing when there is none. The static functions only read a
 * championship and return values; the Show methods put these into widgets.
 */
#include "front_end/CompetitionHub.h"

#include <algorithm>

#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "front_end/CompetitionTables.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/HistoryScreens.h"
#include "front_end/TournamentRunner.h"
#include "front_end/TeamPreviewPicture.h"
#include "league/Fixture.h"
#include "league/LeagueTable.h"
#include "localisation/Localisation.h"
#include "modes/LeagueModes.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "players/TeamData.h"
#include "shell/ShellServices.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellWidgets.h"
#include "shell/SocialInterface.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Championship::Fixture;
using Championship::IChampionship;
using Engine::UI::TextAnchor;

std::string NameOf(const int32_t teamId) { return Championship::ChampionshipManager::GetTeamName(teamId); }

using FrontEndWidgets::Term;

}  // namespace

// Walks the rounds from first to last and keeps overwriting the match found, so the one left is
// the user's latest in round order. With rounds 0 and 1 played and round 2 still to come, round
// 1's match is shown.
std::string CompetitionHub::LastResultText(IChampionship& championship) {
    const int32_t you = championship.GetYourTeamId();
    const Fixture* last = nullptr;
    for (int32_t round = 0; round < championship.GetNumberOfRounds(); ++round) {
        for (int32_t row = 0; row < championship.GetNumberOfFixturesForRound(round); ++row) {
            const Fixture* const fixture = championship.GetFixture(round, row);
            if (fixture && fixture->IsPlayed() && fixture->IsTeamPlaying(you)) last = fixture;
        }
    }
    if (!last) return Term("FrontEnd/NoResultYet");
    // Teams[0] is the home side and Teams[1] the away side. The translated term has to number its
    // placeholders in this order: home name, home points, away points, away name.
    return Engine::Format(Term("FrontEnd/LastResult"), NameOf(last->HomeTeamId()), last->Teams[0].MatchPoints, last->Teams[1].MatchPoints,
                          NameOf(last->AwayTeamId()));
}

std::string CompetitionHub::NextFixtureText(IChampionship& championship) {
    // The end is tested first, so a finished competition does not go on to name a fixture.
    if (championship.HasChampionshipEnded()) return Term("FrontEnd/CompetitionOver");
    const Fixture* const next = championship.GetMyFixture();
    // A fixture can exist without the user in it, marked None. It is treated like no fixture at
    // all, as this text is about the user's own match.
    if (!next || next->YourTeam == Championship::ChampConstants::YourTeamInMatch::None) return Term("FrontEnd/NoMatchThisRound");
    return Engine::Format(Term("FrontEnd/NextMatch"), championship.GetRoundName(championship.GetRound()), NameOf(next->HomeTeamId()),
                          NameOf(next->AwayTeamId()));
}

std::vector<std::string> CompetitionHub::TableTexts(const IChampionship& championship) {
    std::vector<std::string> rows;
    const Championship::LeagueBase* const league = championship.GetLeague(0);
    // Only league 0 is read; without it the list is simply empty.
    if (!league) return rows;
    std::vector<const Championship::LeagueTeam*> teams;
    for (int32_t i = 0; i < league->GetNumberOfRows(); ++i) {
        if (const Championship::LeagueTeam* const row = league->GetRow(i)) teams.push_back(row);
    }
    // GetRow's order is not relied on. The rows are put in order of Position, and the stable sort
    // leaves teams with equal positions in the order the league gave them.
    std::stable_sort(teams.begin(), teams.end(), [](const auto* a, const auto* b) { return a->Position < b->Position; });
    for (size_t i = 0; i < teams.size(); ++i) {
        const Championship::LeagueTeam& row = *teams[i];
        // The number shown is the place in the sorted list, not Position, so the lines run 1, 2, 3
        // without a gap even if a null row was dropped or two positions are equal.
        rows.push_back(Engine::Format("{0}. {1}   P {2}  W {3}  D {4}  L {5}  PD {6}  Pts {7}", i + 1, NameOf(row.TeamId), row.Played,
                                      row.Wins, row.Draws, row.Loss, row.PointsDifference, row.TablePoints));
    }
    return rows;
}

// The championship's type settles three of the tournaments. LeagueCup serves more than one
// regional cup, so there the settings decide.
const char* CompetitionHub::TournamentAchievement(const IChampionship& championship, const TournamentRunner& runner) {
    if (dynamic_cast<const WorldCup*>(&championship)) return SocialInterface::kAchievementWinWorldCup;
    if (dynamic_cast<const SixNations*>(&championship)) return SocialInterface::kAchievementWinSixNations;
    if (dynamic_cast<const FourNations*>(&championship)) return SocialInterface::kAchievementWinFourNations;
    if (dynamic_cast<const LeagueCup*>(&championship)) {
        const Championship::ChampionshipData* const settings = championship.GetSettings();
        // The settings are compared by address, so the championship has to use the very data
        // object the runner's mode holds. The null test matters: without it, a cup with no
        // settings would equal a mode whose data is null and be given that mode's achievement.
        if (settings && settings == runner.AmericasCupMode.TournamentData.get()) return SocialInterface::kAchievementWinAmericasCup;
        if (settings && settings == runner.PacificCupMode.TournamentData.get()) return SocialInterface::kAchievementWinPacificCup;
    }
    return nullptr;
}

std::vector<std::string> CompetitionHub::StartingFifteen(IChampionship& championship) {
    std::vector<std::string> names;
    // The three lookups lean on each other: no rugby championship gives no team, no team gives no
    // entry, and a missing entry ends in an empty list. Past that point rugby, team and entry are
    // all set, and the list gets exactly kStartingPlayers names.
    auto* const rugby = dynamic_cast<RugbyChampionshipBase*>(&championship);
    const auto team = rugby ? rugby->GetTeamData(rugby->GetYourTeamId()) : nullptr;
    const Championship::ChampionshipTeam* const entry = team ? rugby->GetChampionshipTeamById(team->TeamId) : nullptr;
    if (!entry) return names;
    for (int32_t slot = 0; slot < kStartingPlayers; ++slot) {
        // A line-up slot holds an index into the roster. An index of -1, one past the roster's
        // end, or one whose roster place is null gives an empty name, so the names after it keep
        // their slots.
        const int32_t index = entry->Lineup[static_cast<size_t>(slot)];
        const bool known = index >= 0 && index < static_cast<int32_t>(team->Roster.size()) && team->Roster[static_cast<size_t>(index)];
        names.push_back(known ? team->Roster[static_cast<size_t>(index)]->FullName() : std::string());
    }
    return names;
}

std::vector<CompetitionHub::FormResult> CompetitionHub::Form(IChampionship& championship) {
    std::vector<FormResult> form;
    if (!dynamic_cast<RugbyChampionshipBase*>(&championship)) return form;
    // For play now the result is not the user's: Won stands for a home win and Lost for an away
    // win, whichever side the user had.
    if (dynamic_cast<const PlayNow*>(&championship)) {
        const int32_t round = championship.GetRound();
        for (int32_t row = 0; row < championship.GetNumberOfFixturesForRound(round); ++row) {
            const Fixture* const fixture = championship.GetFixture(round, row);
            if (!fixture) continue;
            form.push_back(fixture->IsHomeWin() ? FormResult::Won : fixture->IsAwayWin() ? FormResult::Lost : FormResult::Drawn);
        }
        // Later matches come later in the round, so the surplus is cut from the front: with 8
        // results and kFormIcons at 6, the first 2 go and the latest 6 stay.
        if (form.size() > static_cast<size_t>(kFormIcons)) form.erase(form.begin(), form.end() - kFormIcons);
        return form;
    }
    // Latest first. Rounds not drawn yet (a knockout still to come) have no fixtures and are
    // passed over.
    const int32_t you = championship.GetYourTeamId();
    std::vector<FormResult> latest;
    for (int32_t round = championship.GetNumberOfRounds() - 1; round >= 0; --round) {
        for (int32_t row = 0; row < championship.GetNumberOfFixturesForRound(round); ++row) {
            const Fixture* const fixture = championship.GetFixture(round, row);
            if (!fixture || !fixture->IsPlayed() || !fixture->IsYourTeamPlaying()) continue;
            // A win counts only for the side whose team id is the user's. What is neither a win
            // nor a draw falls through to Lost.
            const bool won = (fixture->HomeTeamId() == you && fixture->IsHomeWin()) || (fixture->AwayTeamId() == you && fixture->IsAwayWin());
            latest.push_back(won ? FormResult::Won : fixture->IsDraw() ? FormResult::Drawn : FormResult::Lost);
        }
    }
    // Takes the newest results and turns them round. The test compares i before lowering it, which
    // suits an unsigned index: with 8 results i starts at 6 and the body runs for 5 down to 0, and
    // with no results it does not run.
    for (size_t i = std::min(latest.size(), static_cast<size_t>(kFormIcons)); i-- > 0;) form.push_back(latest[i]);
    return form;
}

void CompetitionHub::ShowLineup(IChampionship& championship) {
    const std::vector<std::string> names = StartingFifteen(championship);
    const auto team = Championship::ChampionshipManager::GetTeamDataById(championship.GetYourTeamId());
    // Each slot is visited on each call, so an empty list from StartingFifteen blanks the names of
    // the team shown before. A shirt is recoloured only when the team data is found.
    for (size_t slot = 0; slot < PlayerName.size(); ++slot) {
        if (Engine::UI::Text* const text = PlayerName[slot].Get()) text->SetText(slot < names.size() ? names[slot] : std::string());
        if (Engine::UI::Image* const shirt = PlayerShirtImage[slot].Get(); shirt && team) shirt->SetColor(team->HomeColour());
    }
}

// Rebuilds the icons from nothing on each call. The clearing loop takes child 0 until none is
// left, so it needs a destroy that acts at once: a removal put off until later would leave
// ChildCount unchanged and the loop would not end.
void CompetitionHub::ShowForm(IChampionship& championship) {
    Engine::GameObject* const group = FormGroup.Get();
    if (!group) return;
    while (group->GetTransform()->ChildCount() > 0) Engine::DestroyImmediate(group->GetTransform()->GetChild(0)->GetGameObject());
    const std::vector<FormResult> form = Form(championship);
    // Both arrays are indexed by the value of FormResult, so their order must stay Won, Lost,
    // Drawn: green, red and grey.
    static const Engine::Color kColours[3] = {{0.15f, 0.6f, 0.25f, 1.0f}, {0.7f, 0.18f, 0.15f, 1.0f}, {0.45f, 0.45f, 0.45f, 1.0f}};
    static const char* const kTerms[3] = {"HUB/FormWon", "HUB/FormLost", "HUB/FormDrawn"};
    for (size_t i = 0; i < form.size(); ++i) {
        const auto k = static_cast<size_t>(form[i]);
        // Icons are 30 wide and 34 apart, which leaves a gap of 4; the third, i = 2, is placed at
        // x 68.
        Engine::GameObject* const icon = Widgets::Panel(group, "Form", 34.0f * static_cast<float>(i), 0.0f, 30.0f, 30.0f, kColours[k]);
        Widgets::Label(icon, "Letter", 0.0f, 0.0f, 30.0f, Term(kTerms[k]), 16, TextAnchor::MiddleCenter);
    }
}

// Anything that is not a rugby championship counts as having no standings, so the callers need no
// null case of their own.
static RugbyChampionshipBase::StandingsType StandingsTypeOf(const IChampionship& championship) {
    const auto* const rugby = dynamic_cast<const RugbyChampionshipBase*>(&championship);
    return rugby ? rugby->GetStandingsType() : RugbyChampionshipBase::StandingsType::None;
}

void CompetitionHub::ShowStandingsPanel(IChampionship& championship) {
    using Type = RugbyChampionshipBase::StandingsType;
    const Type type = StandingsTypeOf(championship);
    if (type == Type::None) return;
    // League and group standings share one panel. HistoryPanel is a reference to a component, so
    // it needs a null test before its object can be taken.
    Engine::GameObject* const shown = type == Type::League || type == Type::Group ? LeaguePanel.Get()
                                      : type == Type::Knockout                   ? KnockoutPanel.Get()
                                      : HistoryPanel.Get()                       ? HistoryPanel.Get()->GetGameObject()
                                                                                 : nullptr;
    // The other panels are switched off before the chosen one is tested, so a type whose panel is
    // missing still hides the one shown before.
    Engine::GameObject* const panels[3] = {LeaguePanel.Get(), KnockoutPanel.Get(), HistoryPanel.Get() ? HistoryPanel.Get()->GetGameObject() : nullptr};
    for (Engine::GameObject* const panel : panels) {
        if (panel && panel != shown) panel->SetActive(false);
    }
    if (!shown) return;
    // Showing a panel draws it; one already shown is drawn again for the new state.
    if (shown->ActiveSelf()) {
        // HUBKnockoutMessage sets its banner in OnEnable, so a panel that is already on is
        // switched off first, and the call below then enables it afresh.
        shown->SetActive(false);
    }
    shown->SetActive(true);
    // The history panel is filled by this explicit call, made once the panel is active.
    if (Halyard::HistoryPanel* const history = HistoryPanel.Get(); history && type == Type::History) history->PopulateInfo();
    if (Engine::UI::Text* const text = TableHeading.Get()) {
        text->SetText(Term(type == Type::History ? "FrontEnd/HistoryHeading" : type == Type::Knockout ? "FrontEnd/KnockoutHeading" : "FrontEnd/Table"));
    }
}

void CompetitionHub::ShowStandings() {
    MenuNavigation* const navigation = MenuNavigation::Instance();
    IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    if (!navigation || !championship) return;
    using Type = RugbyChampionshipBase::StandingsType;
    Engine::GameObject* menu = nullptr;
    switch (StandingsTypeOf(*championship)) {
        case Type::League:
        case Type::Group: menu = LeagueTableMenu.Get(); break;
        case Type::History: menu = HistoryMenu.Get(); break;
        case Type::Knockout: menu = KnockoutTreeMenu.Get(); break;
        case Type::None: break;
    }
    // With no standings, or a menu that was not set, the user stays on the hub.
    if (menu) navigation->NavigateForward(menu);
}

void CompetitionHub::Refresh() {
    IChampionship* const championship = FrontEndWidgets::ActiveChampionship();
    if (!championship) return;
    if (Engine::UI::Text* const text = Title.Get()) text->SetText(CareerHub::Title(*championship));
    if (Engine::UI::Text* const text = Round.Get()) {
        text->SetText(championship->HasChampionshipEnded() ? Term("FrontEnd/CompetitionOver")
                                                           : championship->GetRoundName(championship->GetRound()));
    }
    if (Engine::UI::Text* const text = LastResult.Get()) text->SetText(LastResultText(*championship));
    if (Engine::UI::Text* const text = NextFixture.Get()) text->SetText(NextFixtureText(*championship));
    ShowStandingsPanel(*championship);
    ShowLineup(*championship);
    ShowForm(*championship);
    if (Engine::GameObject* const quit = QuitButton.Get()) quit->SetActive(dynamic_cast<const PlayNow*>(championship) == nullptr);
    if (Engine::UI::Text* const text = PlayLabel.Get()) {
        const bool match = !championship->IsNonMatchStage();
        // The end outranks the stage: an ended competition reads Finish whether or not there is a
        // match, and only then does match choose between the other two.
        text->SetText(Term(championship->HasChampionshipEnded() ? "FrontEnd/Finish" : match ? "FrontEnd/PlayMatch" : "FrontEnd/Continue"));
    }
    const auto team = Championship::ChampionshipManager::GetTeamDataById(championship->GetYourTeamId());
    ShowTeam(YourTeam, team.get());
    TeamPreviewPicture::ShowTeam(YourTeam, team.get());
    // A won tournament completes its achievement each time its end is shown.
    const auto* const rugby = dynamic_cast<const RugbyChampionshipBase*>(championship);
    // Match is the neutral choice for other championships: it is neither of the two winning types
    // tested below, so no achievement is looked up.
    const RugbyChampionshipBase::RoundType roundType = rugby ? rugby->GetCurrentRoundType() : RugbyChampionshipBase::RoundType::Match;
    if (roundType == RugbyChampionshipBase::RoundType::ChampionshipWon || roundType == RugbyChampionshipBase::RoundType::WonFinal) {
        const TournamentRunner* const runner = Runner.Get();
        // TournamentAchievement needs the runner to tell the regional cups apart, so without a
        // runner no achievement is completed, whatever the tournament.
        const char* const achievement = runner ? TournamentAchievement(*championship, *runner) : nullptr;
        if (IPrimaryScoresService* const scores = ShellServices::PrimaryScoresService(); scores && achievement) scores->CompleteAchievement(achievement);
    }
    // This runs on each Refresh at a stage without a match, so drawing the hub twice at one stage
    // makes the call twice.
    if (championship->IsNonMatchStage()) CareerHub::SendCareerStatistics(*championship);
    // Raised last, when the widgets already show the new state.
    CareerPopups.Raise(*championship, MenuNavigation::Instance());
}

// The runner may be null, as each handler that uses it tests it. The handlers keep plain pointers
// to the runner and the hub, so both have to live as long as the buttons can be clicked.
CompetitionHub* CreateCompetitionHub(Engine::GameObject* const parent, TournamentRunner* const runner) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Competition hub");
    CompetitionHub* const hub = root->AddComponent<CompetitionHub>();
    hub->Runner = Engine::Ref<TournamentRunner>(runner);
    hub->Title = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Title", 0.0f, 265.0f, 900.0f, "", 30, TextAnchor::MiddleCenter));
    hub->Round = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Round", 0.0f, 228.0f, 900.0f, "", 20, TextAnchor::MiddleCenter));
    hub->YourTeam = FrontEndWidgets::TeamCard(root, "Your team card", -370.0f, 60.0f);
    // The result of TeamCard is assigned as a whole, so the name label has to be set after it; the
    // other way round, the assignment would overwrite Name.
    hub->YourTeam.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Your team", -370.0f, 205.0f, 440.0f, "", 22, TextAnchor::MiddleCenter));
    Engine::GameObject* const summary = Widgets::Panel(root, "Summary", 230.0f, 40.0f, 700.0f, 330.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    hub->LastResult = Engine::Ref<Engine::UI::Text>(Widgets::Label(summary, "Last result", 0.0f, 140.0f, 660.0f, "", 20, TextAnchor::MiddleLeft));
    hub->TableHeading = Engine::Ref<Engine::UI::Text>(Widgets::Label(summary, "Table heading", 0.0f, 100.0f, 660.0f, "", 18, TextAnchor::MiddleLeft));
    hub->LeaguePanel = Engine::Ref<Engine::GameObject>(CreateTablePreview(summary, CompetitionHub::kTableRows));
    hub->KnockoutPanel = Engine::Ref<Engine::GameObject>(CreateKnockoutPreview(summary));
    hub->HistoryPanel = Engine::Ref<HistoryPanel>(CreateHistoryPanel(summary, 0.0f, -30.0f));
    // The full-screen menus go under the hub's parent and not under its root, so hiding the hub
    // does not hide them.
    const StandingsMenus menus = CreateStandingsMenus(parent);
    hub->LeagueTableMenu = Engine::Ref<Engine::GameObject>(menus.LeagueTableMenu);
    hub->KnockoutTreeMenu = Engine::Ref<Engine::GameObject>(menus.KnockoutTreeMenu);
    hub->HistoryMenu = Engine::Ref<Engine::GameObject>(CreateHistoryMenu(parent));
    Widgets::Button(summary, "Standings", 250.0f, 140.0f, 160.0f, 36.0f, Term("FrontEnd/Standings"), 18)->OnClick.AddListener([hub] {
        hub->ShowStandings();
    });
    // The form beside the last result's line, the starting fifteen beside the summary.
    hub->FormGroup = Engine::Ref<Engine::GameObject>(Widgets::Box(summary, "Form", -310.0f, -145.0f, 30.0f, 30.0f)->GetGameObject());
    // A fully transparent holder at the root's centre, so the offsets below read as offsets from
    // the root.
    Engine::GameObject* const lineup = Widgets::Panel(root, "Starting fifteen", 0.0f, 0.0f, 10.0f, 10.0f, Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    for (int32_t slot = 0; slot < CompetitionHub::kStartingPlayers; ++slot) {
        const float x = -590.0f + 240.0f * static_cast<float>(slot % 5);
        const float y = -140.0f - 19.0f * static_cast<float>(slot / 5);
        // White until ShowLineup gives it the team's home colour.
        Engine::GameObject* const shirt = Widgets::Panel(lineup, "Shirt", x, y, 14.0f, 15.0f, Engine::Color::white);
        hub->PlayerShirtImage[static_cast<size_t>(slot)] = Engine::Ref<Engine::UI::Image>(shirt->GetComponent<Engine::UI::Image>());
        hub->PlayerName[static_cast<size_t>(slot)] =
            Engine::Ref<Engine::UI::Text>(Widgets::Label(lineup, "Player", x + 116.0f, y, 210.0f, "", 13, TextAnchor::MiddleLeft));
    }
    hub->NextFixture = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Next fixture", 0.0f, -203.0f, 1100.0f, "", 20, TextAnchor::MiddleCenter));
    Widgets::Button(root, "Back", -450.0f, -250.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->NavigateHome();
    });
    Engine::UI::Button* const quit = Widgets::Button(root, "Quit", -200.0f, -250.0f, 240.0f, 54.0f, Term("FrontEnd/QuitCompetition"), 20);
    hub->QuitButton = Engine::Ref<Engine::GameObject>(quit->GetGameObject());
    quit->OnClick.AddListener([runner] {
        // Without a runner nothing can be quit, so the click does not leave the hub either.
        if (!runner) return;
        runner->OnQuitClick();
        if (MenuNavigation* const navigation = MenuNavigation::Instance()) navigation->NavigateHome();
    });
    Engine::UI::Button* const play = Widgets::Button(root, "Play", 450.0f, -250.0f, 260.0f, 54.0f, "", 24);
    // The button makes its own text, so the label is found among its children. It starts blank
    // because the wording depends on the stage.
    hub->PlayLabel = Engine::Ref<Engine::UI::Text>(play->GetGameObject()->GetComponentInChildren<Engine::UI::Text>());
    play->OnClick.AddListener([runner] {
        if (runner) runner->OnTournamentPlayClicked();
    });
    // Left hidden with its labels blank: showing the hub enables the component, and that runs
    // Refresh.
    root->SetActive(false);
    return hub;
}

}  // namespace Halyard
