/*
 * Keeps each screen's choice as plain indices and looks the team up from them when needed, so the
 * labels, the 3D picture and the advance button agree on one choice. A swipe or an arrow press is
 * matched to its bar, moves an index through Wrapped and ends in a redraw, which runs ShowTeam and
 * then TeamPreviewPicture. Advancing hands team ids to the runner, which sets the championship up.
 * Play now checks its indices against the league structure again before each redraw, because that
 * structure is a public field and may change between calls. The Create functions build the
 * widgets, wire them to the screen and leave it hidden.
 */
#include "front_end/TeamSelect.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/TournamentRunner.h"
#include "front_end/TeamPreviewPicture.h"
#include "localisation/Localisation.h"
#include "modes/RugbyChampionshipData.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;

// A missing list counts as empty, so callers can range-check an index without testing the pointer
// first.
int32_t CountOf(const std::shared_ptr<const RugbyBase::TeamList>& list) {
    return list ? static_cast<int32_t>(list->Teams.size()) : 0;
}

// index + by, wrapping at both ends of 0 ... count - 1.
int32_t Wrapped(const int32_t index, const int32_t by, const int32_t count) {
    // An empty list gives 0, which is not a valid index there; TeamAt and ShownTeam check the
    // range again and return null for it.
    if (count <= 0) return 0;
    // Overshoot goes to the nearest end and is not carried over, which is exact for the steps of 1
    // used here. With 6 teams, 5 + 1 = 6 becomes 0 and 0 - 1 = -1 becomes 5.
    const int32_t next = index + by;
    return next < 0 ? count - 1 : next >= count ? 0 : next;
}

}  // namespace

// Each widget is optional and skipped when its reference is empty. A null team is valid input: it
// blanks the name and resets the badge and the swatches, so nothing of the team shown before stays
// on the card.
void ShowTeam(const ShownTeamWidgets& widgets, const RugbyBase::TeamData* const team) {
    if (Engine::UI::Text* const name = widgets.Name.Get()) name->SetText(team ? RugbyBase::TeamDataExtensions::GetFullTeamName(*team) : std::string());
    const RugbyBase::KitDataRef home = team ? team->HomeKit() : nullptr;
    // The second kit in the list is the away kit. A team with a single kit has none, and its away
    // swatch turns white below.
    const RugbyBase::KitDataRef away = team && team->Kits.size() > 1 ? team->Kits[1] : nullptr;
    // The team's badge picture; the slot's own grey with no team.
    if (Engine::UI::Image* const badge = widgets.Badge.Get()) {
        if (team) {
            RugbyBase::TeamBadges::SetBadgeImage(*team, badge);
            // White leaves the badge's own colours unchanged; without it the grey set for an empty
            // slot would go on tinting the picture.
            badge->SetColor(Engine::Color::white);
        } else {
            badge->SetSprite(nullptr);
            badge->SetColor(Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        }
    }
    if (Engine::UI::Text* const text = widgets.BadgeText.Get()) text->SetText(std::string());
    if (Engine::UI::Image* const swatch = widgets.HomeSwatch.Get()) swatch->SetColor(home ? home->BaseColour : Engine::Color::white);
    if (Engine::UI::Image* const swatch = widgets.AwaySwatch.Get()) swatch->SetColor(away ? away->BaseColour : Engine::Color::white);
}

// ---- [Play now]

const RugbyBase::TeamData* TeamSelectPlayNow::TeamAt(const std::array<int32_t, 2>& indices) const {
    // Both indices are checked here, league first and then team, so a stale pair gives null
    // instead of reading past a list. The entry itself may also be null, so callers test the
    // result either way.
    if (indices[0] < 0 || indices[0] >= static_cast<int32_t>(LeagueStructure.size())) return nullptr;
    const auto& teams = LeagueStructure[static_cast<size_t>(indices[0])].StartingTeams;
    if (indices[1] < 0 || indices[1] >= CountOf(teams)) return nullptr;
    return teams->Teams[static_cast<size_t>(indices[1])].get();
}

const RugbyBase::TeamData* TeamSelectPlayNow::HomeTeam() const { return TeamAt(_homeIndices); }
const RugbyBase::TeamData* TeamSelectPlayNow::AwayTeam() const { return TeamAt(_awayIndices); }

// Brings a pair back into range by sending a bad index to 0. The league goes first because the
// team count depends on it: with leagues of 20 and 12 teams, team 15 is kept in the first and
// becomes 0 in the second. With no leagues or no teams the pair still ends at 0, which TeamAt
// rejects.
void TeamSelectPlayNow::Clamp(std::array<int32_t, 2>& indices) const {
    if (indices[0] < 0 || indices[0] >= static_cast<int32_t>(LeagueStructure.size())) indices[0] = 0;
    const int32_t count = LeagueStructure.empty() ? 0 : CountOf(LeagueStructure[static_cast<size_t>(indices[0])].StartingTeams);
    if (indices[1] < 0 || indices[1] >= count) indices[1] = 0;
}

void TeamSelectPlayNow::Step(std::array<int32_t, 2>& indices, const bool league, const int32_t by) {
    if (LeagueStructure.empty()) return;
    // Clamping before the step makes the league lookup below valid, and the step then starts from
    // the team that is on show.
    Clamp(indices);
    if (league) {
        indices[0] = Wrapped(indices[0], by, static_cast<int32_t>(LeagueStructure.size()));
        // The old team index means nothing in another league, so a league change starts at its
        // first team.
        indices[1] = 0;
    } else {
        indices[1] = Wrapped(indices[1], by, CountOf(LeagueStructure[static_cast<size_t>(indices[0])].StartingTeams));
    }
    UpdateTeams();
}

// The button is compared with each bar, so one handler serves both sides and both levels. Left is
// the previous entry and right the next. The null test matters because an unset bar reference also
// yields null and would otherwise match.
void TeamSelectPlayNow::SwipeObjectLeft(Engine::GameObject* const button) {
    if (!button) return;
    if (button == HomeTeamBar.Get()) Step(_homeIndices, false, -1);
    if (button == HomeLeagueBar.Get()) Step(_homeIndices, true, -1);
    if (button == AwayTeamBar.Get()) Step(_awayIndices, false, -1);
    if (button == AwayLeagueBar.Get()) Step(_awayIndices, true, -1);
}

void TeamSelectPlayNow::SwipeObjectRight(Engine::GameObject* const button) {
    if (!button) return;
    if (button == HomeTeamBar.Get()) Step(_homeIndices, false, 1);
    if (button == HomeLeagueBar.Get()) Step(_homeIndices, true, 1);
    if (button == AwayTeamBar.Get()) Step(_awayIndices, false, 1);
    if (button == AwayLeagueBar.Get()) Step(_awayIndices, true, 1);
}

// Sets the indices without redrawing; the widgets follow when the screen is next enabled or
// stepped. Null entries in the list are passed over, and if an id occurs twice the later entry
// wins.
void TeamSelectPlayNow::SetInitialTeams(const int32_t homeTeamId, const int32_t awayTeamId) {
    _homeIndices[0] = 0;
    _awayIndices[0] = 0;
    if (!LeagueStructure.empty() && LeagueStructure[0].StartingTeams) {
        const auto& teams = LeagueStructure[0].StartingTeams->Teams;
        for (size_t i = 0; i < teams.size(); ++i) {
            if (!teams[i]) continue;
            if (teams[i]->TeamId == homeTeamId) _homeIndices[1] = static_cast<int32_t>(i);
            if (teams[i]->TeamId == awayTeamId) _awayIndices[1] = static_cast<int32_t>(i);
        }
    }
    // A team index kept from another league may lie past the end of this one.
    Clamp(_homeIndices);
    Clamp(_awayIndices);
}

void TeamSelectPlayNow::UpdateTeams() {
    // Both sides are clamped before anything is read, since the league name lookup below tests
    // just for an empty structure and relies on the league index being in range.
    Clamp(_homeIndices);
    Clamp(_awayIndices);
    const auto leagueName = [this](const std::array<int32_t, 2>& indices) {
        return LeagueStructure.empty() ? std::string()
                                       : Engine::Localisation::GetTranslationOrKey(LeagueStructure[static_cast<size_t>(indices[0])].NameKey);
    };
    if (Engine::UI::Text* const text = HomeLeagueName.Get()) text->SetText(leagueName(_homeIndices));
    if (Engine::UI::Text* const text = AwayLeagueName.Get()) text->SetText(leagueName(_awayIndices));
    ShowTeam(HomeShown, HomeTeam());
    ShowTeam(AwayShown, AwayTeam());
    // The picture is asked for after the cards are filled and for both sides at once, even if one
    // side changed, because a single rig draws the two models together.
    TeamPreviewPicture::ShowTeams(HomeShown, HomeTeam(), AwayShown, AwayTeam());
}

void TeamSelectPlayNow::AdvanceButton() {
    const RugbyBase::TeamData* const home = HomeTeam();
    const RugbyBase::TeamData* const away = AwayTeam();
    TournamentRunner* const runner = Runner.Get();
    if (!home || !away || !runner) return;
    // Ids are compared instead of indices, because the same team may be reached through different
    // leagues on the two sides.
    if (home->TeamId == away->TeamId) {
        Engine::Log::Warning("A side cannot play itself: choose another opponent.");
        return;
    }
    runner->SetTeamSelected(home->TeamId, away->TeamId);
}

// ---- [Tournament]

void TeamSelectTournament::SetTeamList(const RugbyChampionshipData* const championshipData) {
    // The list is held through a shared pointer, so it stays alive while this screen shows it.
    // Null data leaves no list and an empty title, and ShownTeam then returns null.
    _teamList = championshipData ? championshipData->EligibleTeams : nullptr;
    _titleKey = championshipData ? championshipData->DisplayName : std::string();
    _teamIndex = 0;
    UpdateShownTeam();
}

const RugbyBase::TeamData* TeamSelectTournament::ShownTeam() const {
    if (_teamIndex < 0 || _teamIndex >= CountOf(_teamList)) return nullptr;
    return _teamList->Teams[static_cast<size_t>(_teamIndex)].get();
}

// Each time the screen is enabled the choice goes back to the first team, while the list and title
// from the last SetTeamList are kept.
void TeamSelectTournament::OnEnable() {
    _teamIndex = 0;
    UpdateShownTeam();
}

void TeamSelectTournament::Step(const int32_t by) {
    _teamIndex = Wrapped(_teamIndex, by, CountOf(_teamList));
    UpdateShownTeam();
}

void TeamSelectTournament::SwipeObjectLeft(Engine::GameObject* const button) {
    if (button && button == HomeTeamBar.Get()) Step(-1);
}

void TeamSelectTournament::SwipeObjectRight(Engine::GameObject* const button) {
    if (button && button == HomeTeamBar.Get()) Step(1);
}

void TeamSelectTournament::UpdateShownTeam() {
    if (Engine::UI::Text* const title = Title.Get()) title->SetText(Engine::Localisation::GetTranslationOrKey(_titleKey));
    ShowTeam(Shown, ShownTeam());
    TeamPreviewPicture::ShowTeam(Shown, ShownTeam());
}

void TeamSelectTournament::AdvanceButton() {
    const RugbyBase::TeamData* const team = ShownTeam();
    TournamentRunner* const runner = Runner.Get();
    // With kNoOpponent the runner leaves the play now opponent alone and sets the user's team
    // alone.
    if (team && runner) runner->SetTeamSelected(team->TeamId, TournamentRunner::kNoOpponent);
}

// ---- [Building]

namespace {

// A bar: the label between two arrow buttons, swiped as a whole.
Engine::GameObject* Bar(Engine::GameObject* const parent, const char* name, const float x, const float y, Engine::GameObject* const screen,
                        Engine::UI::Text*& label, ISwipeableButton* const target) {
    Engine::GameObject* const bar = Widgets::Panel(parent, name, x, y, 440.0f, 54.0f, Engine::Color(0.05f, 0.18f, 0.1f, 0.95f));
    SwipeButton* const swipe = bar->AddComponent<SwipeButton>();
    swipe->ParentScript = Engine::Ref<Engine::GameObject>(screen);
    label = Widgets::Label(bar, "Label", 0.0f, 0.0f, 330.0f, "", 22, TextAnchor::MiddleCenter);
    // The arrows call the same handlers as a swipe and pass the bar, not the arrow button, because
    // the handlers recognise a side by its bar.
    Widgets::Button(bar, "Previous", -195.0f, 0.0f, 46.0f, 46.0f, "<", 24)->OnClick.AddListener([target, bar] { target->SwipeObjectLeft(bar); });
    Widgets::Button(bar, "Next", 195.0f, 0.0f, 46.0f, 46.0f, ">", 24)->OnClick.AddListener([target, bar] { target->SwipeObjectRight(bar); });
    return bar;
}

}  // namespace

TeamSelectPlayNow* CreateTeamSelectPlayNow(Engine::GameObject* const parent, TournamentRunner* const runner) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Team select play now");
    TeamSelectPlayNow* const screen = root->AddComponent<TeamSelectPlayNow>();
    screen->Runner = Engine::Ref<TournamentRunner>(runner);
    Widgets::Label(root, "Title", 0.0f, 250.0f, 900.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/ChooseTeams"), 30,
                   TextAnchor::MiddleCenter);
    // One pass builds each side, mirrored about the middle at x = -330 and x = 330. The bars and
    // widgets made in a pass are stored in that side's fields, which the swipe handlers and
    // UpdateTeams read.
    for (const bool home : {true, false}) {
        const float x = home ? -330.0f : 330.0f;
        Widgets::Label(root, "Side", x, 200.0f, 440.0f, Engine::Localisation::GetTranslationOrKey(home ? "FrontEnd/Home" : "FrontEnd/Away"), 20,
                       TextAnchor::MiddleCenter);
        Engine::UI::Text* leagueLabel = nullptr;
        Engine::UI::Text* teamLabel = nullptr;
        Engine::GameObject* const league = Bar(root, home ? "Home league bar" : "Away league bar", x, 150.0f, root, leagueLabel, screen);
        Engine::GameObject* const team = Bar(root, home ? "Home team bar" : "Away team bar", x, 86.0f, root, teamLabel, screen);
        ShownTeamWidgets shown = FrontEndWidgets::TeamCard(root, home ? "Home team card" : "Away team card", x, -70.0f);
        // The card's Name is pointed at the team bar's label, so ShowTeam writes the team name
        // into the bar.
        shown.Name = Engine::Ref<Engine::UI::Text>(teamLabel);
        (home ? screen->HomeLeagueBar : screen->AwayLeagueBar) = Engine::Ref<Engine::GameObject>(league);
        (home ? screen->HomeTeamBar : screen->AwayTeamBar) = Engine::Ref<Engine::GameObject>(team);
        (home ? screen->HomeLeagueName : screen->AwayLeagueName) = Engine::Ref<Engine::UI::Text>(leagueLabel);
        (home ? screen->HomeShown : screen->AwayShown) = shown;
    }
    Widgets::Button(root, "Back", -450.0f, -250.0f, 200.0f, 54.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/Back"), 22)
        ->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    Widgets::Button(root, "Advance", 450.0f, -250.0f, 240.0f, 54.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/Continue"), 24)
        ->OnClick.AddListener([screen] { screen->AdvanceButton(); });
    // The screen is hidden once it is fully wired; showing it later runs OnEnable, which fills in
    // the teams.
    root->SetActive(false);
    return screen;
}

TeamSelectTournament* CreateTeamSelectTournament(Engine::GameObject* const parent, TournamentRunner* const runner) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Team select tournament");
    TeamSelectTournament* const screen = root->AddComponent<TeamSelectTournament>();
    screen->Runner = Engine::Ref<TournamentRunner>(runner);
    screen->Title = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Title", 0.0f, 250.0f, 900.0f, "", 30, TextAnchor::MiddleCenter));
    Widgets::Label(root, "Choose", 0.0f, 200.0f, 900.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/ChooseYourTeam"), 20,
                   TextAnchor::MiddleCenter);
    Engine::UI::Text* teamLabel = nullptr;
    screen->HomeTeamBar = Engine::Ref<Engine::GameObject>(Bar(root, "Team bar", 0.0f, 140.0f, root, teamLabel, screen));
    ShownTeamWidgets shown = FrontEndWidgets::TeamCard(root, "Team card", 0.0f, -40.0f);
    // As in play now, the team name is shown in the bar, so the bar's label becomes the card's
    // Name.
    shown.Name = Engine::Ref<Engine::UI::Text>(teamLabel);
    screen->Shown = shown;
    Widgets::Button(root, "Back", -450.0f, -250.0f, 200.0f, 54.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/Back"), 22)
        ->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    Widgets::Button(root, "Advance", 450.0f, -250.0f, 240.0f, 54.0f, Engine::Localisation::GetTranslationOrKey("FrontEnd/Continue"), 24)
        ->OnClick.AddListener([screen] { screen->AdvanceButton(); });
    root->SetActive(false);
    return screen;
}

}  // namespace Halyard
