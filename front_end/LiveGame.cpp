/*
 * Turns the running live event into a match the user can start. Enabling the team select loads the
 * event's two teams, picks a first pair of kits and draws the preview; the side buttons and shirt
 * toggles then change the screen's own state. AdvancePressed joins that state to the event's
 * checked options, builds the set-up record and hands it to the scene loader, so it depends on
 * OnEnable having found both teams. The two LiveGame functions use no screen state and work from
 * their arguments alone.
 */
#include "front_end/LiveGame.h"

#include <algorithm>
#include <string>

#include "assembly/MatchAssembly.h"
#include "championship/ChampionshipManager.h"
#include "cloud/LiveEvents.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/MatchLaunch.h"
#include "front_end/TeamPreviewPicture.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/Metrics.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "saves/SettingsData.h"
#include "shell/CloudInterface.h"
#include "shell/SceneLoader.h"
#include "shell/ShellWidgets.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard::LiveGame {

namespace {

// A value outside min ... max is replaced by the default, not moved to the nearest bound: a
// Difficulty of 7 gives 0, not 2. The default itself is not checked, so callers pass one that lies
// in the range.
int32_t Checked(const AttributeReader& attribute, const std::string_view name, const int32_t defaultValue, const int32_t min,
                const int32_t max) {
    const int32_t value = attribute(name, defaultValue);
    if (value >= min && value <= max) return value;
    Engine::Log::Warning("The live event's \"" + std::string(name) + "\" is " + std::to_string(value) + ", not one of " + std::to_string(min) +
                         " ... " + std::to_string(max) + "; " + std::to_string(defaultValue) + " is used.");
    return defaultValue;
}

}  // namespace

MatchOptions ReadMatchOptions(const AttributeReader& attribute, const int32_t stadiumCount) {
    MatchOptions options;
    options.Difficulty = Checked(attribute, "Difficulty", 0, 0, 2);
    options.Weather = Checked(attribute, "Weather", 0, 0, 2);
    // With five stadiums the range is 0 ... 4. With none it shrinks to 0 ... 0, which keeps the
    // upper bound from becoming -1 and rejecting the default.
    options.Stadium = Checked(attribute, "Stadium", 0, 0, stadiumCount > 0 ? stadiumCount - 1 : 0);
    options.MatchLengthMinutes = Checked(attribute, "MatchLength", 3, 1, kLongestMatchMinutes);
    // Any value but 1 means day, and unlike the options above an odd value is not logged.
    options.Night = attribute("TimeOfDay", 0) == 1;
    return options;
}

float AwayBalance(const float homeWins, const float awayWins, const float homePoints, const float awayPoints, const float homeGames,
                  const float awayGames) {
    // Both sides have won, so each is weighed as its points times its win percentage. Home with
    // 100 points and 6 wins in 10 gives 6000, away with 300 points and 3 wins in 10 gives 9000,
    // and the away share is 9000 / 15000 = 0.6.
    if (homeWins > 0.0f && awayWins > 0.0f) {
        if (homeGames <= 0.0f || awayGames <= 0.0f) return 0.5f;
        const float away = awayPoints * (awayWins / awayGames * 100.0f);
        const float home = homePoints * (homeWins / homeGames * 100.0f);
        // Two sides with wins but no points add up to 0; the even share is returned in place of 0
        // / 0.
        return away + home > 0.0f ? away / (away + home) : 0.5f;
    }
    // With wins on one side alone that side takes the whole ring, whatever its points.
    if (homeWins > 0.0f) return 0.0f;
    if (awayWins > 0.0f) return 1.0f;
    return 0.5f;
}

}  // namespace Halyard::LiveGame

namespace Halyard {

namespace {

using Kind = CloudInterface::LiveGameEventType;
using Engine::UI::TextAnchor;

using FrontEndWidgets::Term;

}  // namespace

void TeamSelectLiveGames::OnEnable() {
    if (!CloudInterface::IsLiveGameAvailable(Kind::Current) || !TeamList) return;
    _homeTeamData = CloudInterface::GetTeamDataForEvent(*TeamList, true, Kind::Current);
    _awayTeamData = CloudInterface::GetTeamDataForEvent(*TeamList, false, Kind::Current);
    ShowTeam(HomeShown, _homeTeamData.get());
    ShowTeam(AwayShown, _awayTeamData.get());
    // The first kits are the pair that does not clash; both chosen first, so the preview is
    // drawn once.
    const MatchLaunch::KitChoice kits = _homeTeamData && _awayTeamData ? MatchLaunch::FirstKits(*_homeTeamData, *_awayTeamData) : MatchLaunch::KitChoice{};
    ChooseKit(true, kits.HomeSideAway ? 1 : 0);
    ChooseKit(false, kits.AwaySideAway ? 1 : 0);
    ShowPreview();
    // The kits are chosen anew at each showing, but the side the user picked is kept. Passing it
    // back in rewrites the label with the name of the team just loaded.
    SelectTeam(_awayTeamSelected);
}

void TeamSelectLiveGames::SetHomeKit(const int32_t away) {
    if (ChooseKit(true, away)) ShowPreview();
}

void TeamSelectLiveGames::SetAwayKit(const int32_t away) {
    if (ChooseKit(false, away)) ShowPreview();
}

// Changes the state and the toggles but draws nothing, so that OnEnable can set both sides before
// one preview. The setters draw when it returns true.
bool TeamSelectLiveGames::ChooseKit(const bool home, const int32_t away) {
    if (_settingToggles) return false;
    bool& chosenAway = home ? _homeKitAway : _awayKitAway;
    chosenAway = away != 0;
    // While this is up, a nested call from a toggle's listener returns false at the top and cannot
    // overturn the choice being written.
    _settingToggles = true;
    if (Engine::UI::Toggle* const toggle = (home ? HomeHomeShirtToggle : AwayHomeShirtToggle).Get()) toggle->SetIsOnWithoutNotify(!chosenAway);
    if (Engine::UI::Toggle* const toggle = (home ? HomeAwayShirtToggle : AwayAwayShirtToggle).Get()) toggle->SetIsOnWithoutNotify(chosenAway);
    _settingToggles = false;
    return true;
}

void TeamSelectLiveGames::ShowPreview() const {
    TeamPreviewPicture::ShowTeamsInKits(HomeShown, _homeTeamData.get(), _homeKitAway, AwayShown, _awayTeamData.get(), _awayKitAway);
}

void TeamSelectLiveGames::SelectTeam(const bool away) {
    _awayTeamSelected = away;
    if (Engine::UI::Text* const label = SideLabel.Get()) {
        const RugbyBase::TeamData* const team = (away ? _awayTeamData : _homeTeamData).get();
        // A team that was not found leaves its place in the sentence empty.
        label->SetText(Engine::Format(Term("FrontEnd/YouPlay"), team ? RugbyBase::TeamDataExtensions::GetFullTeamName(*team) : std::string()));
    }
}

bool TeamSelectLiveGames::AdvancePressed() {
    const auto event = CloudInterface::GetLiveEvent(Kind::Current);
    SceneLoader* const loader = SceneLoader::Instance();
    if (!event || !_homeTeamData || !_awayTeamData || !loader) {
        Engine::Log::Warning("No live game is running, or its teams are not known.");
        return false;
    }
    // A live game is no championship's match: its result is scored for the event.
    if (Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance()) {
        // This comes before the record is built, so no championship is active even when the set-up
        // below fails.
        manager->SetActiveChampionship(nullptr);
    }
    // The reader wraps each plain name in the type the event expects. It holds the event by
    // reference, which is enough because ReadMatchOptions uses it during this call and does not
    // keep it.
    const LiveGame::MatchOptions options = LiveGame::ReadMatchOptions(
        [&event](const std::string_view name, const int32_t fallback) { return event->GetConfigAttribute(Lattice::Cloud::LiveEvents::Name(name), fallback); },
        static_cast<int32_t>(loader->DayStadiums.size()));
    const SettingsData& settings = SettingsData::Instance();
    MatchLaunch::GameSetUp setUp = MatchLaunch::BuildLiveGameSetUp(*_homeTeamData, *_awayTeamData, _awayTeamSelected, options.Difficulty,
                                                                   options.Weather, options.MatchLengthMinutes, settings);
    // An empty record means failure, with the reason in Error. Everything below dereferences the
    // record, so this test has to come first.
    if (!setUp.Record) {
        Engine::Log::Error("The live game could not be set up: " + setUp.Error);
        return false;
    }
    // A short demonstration or test length given to the runner (rugby --length) holds here too.
    if (const TournamentRunner* const runner = TournamentRunner::Instance(); runner && runner->MatchLengthOverrideSeconds > 0) {
        // The override replaces the event's length after the record is built. However short it is,
        // extra time and sudden death keep at least one second each.
        const MatchLaunch::RealtimeDurations durations = MatchLaunch::DurationsForNormalTime(runner->MatchLengthOverrideSeconds);
        RugbyBase::MatchTimekeepingData& timekeeping = *setUp.Record->Match->Timekeeping;
        timekeeping.NormalRealtimeDurationSeconds = durations.Normal;
        timekeeping.ExtraTimeRealtimeDurationSeconds = std::max(1, durations.ExtraTime);
        timekeeping.SuddenDeathRealtimeDurationSeconds = std::max(1, durations.SuddenDeath);
    }
    // The match wears the kits chosen here, on its own copies of the teams.
    for (const bool home : {true, false}) {
        // The record holds each side through a more general type. A side that is not a
        // TeamDataHandle, or whose handle has no data, is passed over and keeps the kit it had.
        const auto* const handle = dynamic_cast<const RugbyBase::TeamDataHandle*>((home ? setUp.Record->Match->HomeTeam : setUp.Record->Match->AwayTeam).get());
        if (handle && handle->Data) MatchLaunch::DressInKit(*handle->Data, home ? _homeKitAway : _awayKitAway);
    }
    setUp.Record->Match->TournamentName = Term("MainMenu/LiveGame");
    Metrics::StartGame("LiveGame", options.Difficulty);
    MatchLaunch::MakeInGameBadges(*setUp.Record);
    // The loader's answer is passed on as it is; a refusal gives false with no log line from here.
    return loader->OnGoPressed(options.Stadium, options.Night, setUp.Record);
}

TeamSelectLiveGames* CreateTeamSelectLiveGames(Engine::GameObject* const parent, std::shared_ptr<const RugbyBase::TeamList> teams) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Team select live game");
    TeamSelectLiveGames* const screen = root->AddComponent<TeamSelectLiveGames>();
    // Set after the component is added: an OnEnable that ran before this would find no list and
    // return at once.
    screen->TeamList = std::move(teams);
    Widgets::Label(root, "Title", 0.0f, 250.0f, 900.0f, Term("FrontEnd/LiveGames"), 30, TextAnchor::MiddleCenter);
    for (const bool home : {true, false}) {
        const float x = home ? -330.0f : 330.0f;
        ShownTeamWidgets shown = FrontEndWidgets::TeamCard(root, home ? "Home team card" : "Away team card", x, 0.0f);
        // The card's name label is replaced by this one, placed above the card, before the widgets
        // are copied into the screen.
        shown.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Team", x, 160.0f, 440.0f, "", 24, TextAnchor::MiddleCenter));
        (home ? screen->HomeShown : screen->AwayShown) = shown;
        // SelectTeam takes "away", hence the negation: the home button passes false.
        Widgets::Button(root, home ? "Play home" : "Play away", x, -150.0f, 260.0f, 50.0f, Term(home ? "FrontEnd/Home" : "FrontEnd/Away"), 22)
            ->OnClick.AddListener([screen, home] { screen->SelectTeam(!home); });
    }
    for (const bool home : {true, false}) {
        const float x = home ? -330.0f : 330.0f;
        Engine::UI::Toggle* const homeShirt = Widgets::Toggle(root, "Home shirt", x - 80.0f, -198.0f, 150.0f, 40.0f, Term("KitSelect/HomeKit"), 18);
        Engine::UI::Toggle* const awayShirt = Widgets::Toggle(root, "Away shirt", x + 80.0f, -198.0f, 150.0f, 40.0f, Term("KitSelect/AwayKit"), 18);
        (home ? screen->HomeHomeShirtToggle : screen->AwayHomeShirtToggle) = Engine::Ref<Engine::UI::Toggle>(homeShirt);
        (home ? screen->HomeAwayShirtToggle : screen->AwayAwayShirtToggle) = Engine::Ref<Engine::UI::Toggle>(awayShirt);
        // A pointer to the side's setter lets one loop body wire both sides.
        const auto set = home ? &TeamSelectLiveGames::SetHomeKit : &TeamSelectLiveGames::SetAwayKit;
        // The toggle that goes off is ignored, so a change that turns one shirt on and the other
        // off sets the kit once.
        homeShirt->OnValueChanged.AddListener([screen, set](const bool on) { if (on) (screen->*set)(0); });
        awayShirt->OnValueChanged.AddListener([screen, set](const bool on) { if (on) (screen->*set)(1); });
    }
    screen->SideLabel = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Side", 0.0f, 205.0f, 900.0f, "", 20, TextAnchor::MiddleCenter));
    Widgets::Button(root, "Back", -450.0f, -250.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener(FrontEndWidgets::NavigateBack);
    Widgets::Button(root, "Advance", 450.0f, -250.0f, 240.0f, 54.0f, Term("FrontEnd/Play"), 24)->OnClick.AddListener([screen] {
        screen->AdvancePressed();
    });
    // Left hidden; showing it later runs OnEnable, which loads the teams and kits.
    root->SetActive(false);
    return screen;
}

}  // namespace Halyard
