// The front end's road of a competition: the match record the hub's play button launches
// (durations, weather, sides, night), the tournament runner from the mode buttons through team
// select to the hub and on after results, saves that do not load kept aside, the swipe rule,
// the team select's indices, the home menu's round names and the live event's checked options.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "assembly/MatchAssembly.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "front_end/CompetitionHub.h"
#include "front_end/FrontEndTestSupport.h"
#include "front_end/HomeMenu.h"
#include "front_end/LiveGame.h"
#include "front_end/MatchLaunch.h"
#include "front_end/SwipeButton.h"
#include "front_end/TeamSelect.h"
#include "front_end/TournamentRunner.h"
#include "league/Fixture.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/LeagueModes.h"
#include "modes/ModeAssets.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "presentation/StadiumWeather.h"
#include "players/TeamList.h"
#include "saves/GameStateStore.h"
#include "saves/SaveSlot.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/Text.h"
#include "league/ChampionshipTeam.h"
#include "ui/Canvas.h"

// POSIX leaves this declaration to the program. RunHelper hands it to posix_spawn, so the helper
// process runs with the same environment as the tests.
extern char** environ;

namespace {

using Engine::GameObject;
using Halyard::TournamentRunner;

// Mode has to be the class that the asset's definition creates, because the dynamic cast gives
// null for another one.
template <class Mode>
std::shared_ptr<Mode> ModeFrom(const char* asset, Championship::IGameStateStore& store) {
    // Loading returns a result that is either a definition or an error, and the error text becomes
    // the failure message.
    const auto definition = ModeAssets::LoadMode(asset);
    EXPECT_TRUE(definition) << definition.Error();
    auto mode = std::dynamic_pointer_cast<Mode>(definition->Definition->CreateChampionship());
    // The store is handed over by address, so a caller declares its store before the mode: locals
    // are destroyed in reverse order, and the store then outlives the mode.
    mode->SetGameStateStore(&store);
    return mode;
}

// ---- [Match launch]

TEST(MatchLaunchTest, DurationsAndWeatherProfilesFollowTheSettingsTables) {
    // In the three rows extra time and sudden death are both a quarter of normal time: 180 / 4 =
    // 45, 300 / 4 = 75, 600 / 4 = 150. The numbers are written out rather than computed, so a
    // change to the table shows up here.
    struct Case {
        int32_t MatchTime, Normal, Extra, SuddenDeath;
    };
    for (const Case c : {Case{0, 180, 45, 45}, Case{1, 300, 75, 75}, Case{2, 600, 150, 150}}) {
        const Halyard::MatchLaunch::RealtimeDurations d = Halyard::MatchLaunch::DurationsForMatchTime(c.MatchTime);
        EXPECT_EQ(d.Normal, c.Normal) << c.MatchTime;
        EXPECT_EQ(d.ExtraTime, c.Extra) << c.MatchTime;
        EXPECT_EQ(d.SuddenDeath, c.SuddenDeath) << c.MatchTime;
    }
    EXPECT_EQ(Halyard::MatchLaunch::DurationsForMatchTime(7).Normal, 180) << "a stored index outside the table reads as short";
    using Weather = RugbyChampionshipData::Weather;
    // 0, 4 and 8 lie on the diagonal of a three by three table. Index 8 is also checked by name
    // below, which ties the number to the order of kWeatherProfiles.
    EXPECT_EQ(Halyard::MatchLaunch::WeatherProfileIndex(2, Weather::Snow), 8);
    EXPECT_EQ(Halyard::MatchLaunch::WeatherProfileIndex(0, Weather::Dry), 0);
    EXPECT_EQ(Halyard::MatchLaunch::WeatherProfileIndex(1, Weather::Rain), 4);
    EXPECT_STREQ(Halyard::MatchLaunch::kWeatherProfiles[8], "Snow");
}

// Follows the order a game uses: initialise the mode, set both team ids, set up, prepare the
// match, and only then build the record from the prepared mode. The ids 1 and 2 must come out
// again as the home and away teams.
TEST(MatchLaunchTest, PlayNowRecordHasTheTwoTeamsTheUserAtHomeAndMayEndLevel) {
    Championship::MemoryGameStateStore store;
    const auto mode = ModeFrom<PlayNow>("modes/PlayNow", store);
    TournamentRunner::InitializeChampionship(*mode);
    mode->SetYourTeamId(1);
    mode->SetPlayNowOpponentTeamId(2);
    mode->SetupChampionship();
    mode->MatchPrepare();
    SettingsData settings;
    // Index 1 selects the 300, 75, 75 row of the durations, and DayNight 1 asks for a night match;
    // both are read back from the record below.
    settings.MatchTime = 1;
    settings.DayNight = 1;
    settings.Difficulty = 2;
    const Halyard::MatchLaunch::GameSetUp setUp = Halyard::MatchLaunch::BuildGameSetUp(*mode, settings);
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    const RugbyBase::MatchData& match = *setUp.Record->Match;
    EXPECT_EQ(match.UserTeam, RugbyBase::MatchData::UserTeamSelection::Home);
    // The match holds its teams through a base type, so the cast is needed to reach the team
    // record. Comparing it with null in the ASSERT also proves the handle's type.
    const auto* const home = dynamic_cast<const RugbyBase::TeamDataHandle*>(match.HomeTeam.get());
    const auto* const away = dynamic_cast<const RugbyBase::TeamDataHandle*>(match.AwayTeam.get());
    ASSERT_TRUE(home && away);
    EXPECT_EQ(home->Data->TeamId, 1);
    EXPECT_EQ(away->Data->TeamId, 2);
    // Both pointers are required first; otherwise one missing set of limits would be enough to
    // satisfy the inequality that follows.
    ASSERT_TRUE(home->Data->PlayerLimits && away->Data->PlayerLimits);
    EXPECT_NE(home->Data->PlayerLimits, away->Data->PlayerLimits) << "the user's side and the computer's have their own limits";
    EXPECT_TRUE(match.Progression->CanTieEndOfNormalTime);
    EXPECT_EQ(match.Timekeeping->NormalRealtimeDurationSeconds, 300);
    EXPECT_EQ(match.Timekeeping->ExtraTimeRealtimeDurationSeconds, 75);
    EXPECT_EQ(match.Timekeeping->SuddenDeathRealtimeDurationSeconds, 75);
    const RugbyBase::SceneOptions& scene = setUp.Record->SceneOptions;
    EXPECT_TRUE(scene.IsNight);
    // Night changes only the scene that is loaded: its name gains the suffix "_night", while the
    // human name stays the plain stadium name.
    EXPECT_EQ(scene.StadiumSceneName, home->Data->StadiumSceneName + "_night");
    EXPECT_EQ(scene.StadiumHumanName, home->Data->StadiumSceneName);
    EXPECT_EQ(setUp.Record->GameplayOptions.GameplayCameraType, RugbyBase::CameraType::GameplayFollowBehind);
    EXPECT_EQ(setUp.Record->GameplayOptions.TimeToRecordForReplays, 7);
    EXPECT_FALSE(setUp.Record->DirectorTree);
}

// The fixture is edited by hand after MatchPrepare, so the test does not depend on how the draw
// placed the user's team. BuildGameSetUp must read these two fields when it is called:
// ResultRequired turns off the level ending and Second puts the user on the away side.
TEST(MatchLaunchTest, AFixtureThatNeedsAWinnerCannotEndLevelAndTheUserMayPlayAway) {
    Championship::MemoryGameStateStore store;
    const auto mode = ModeFrom<SixNations>("modes/SixNations", store);
    TournamentRunner::InitializeChampionship(*mode);
    mode->SetYourTeamId(1);
    mode->SetupChampionship();
    mode->MatchPrepare();
    Championship::Fixture* const fixture = mode->GetMyFixture();
    ASSERT_NE(fixture, nullptr);
    fixture->ResultRequired = true;
    fixture->YourTeam = Championship::ChampConstants::YourTeamInMatch::Second;
    SettingsData settings;
    settings.DayNight = 0;
    // The third argument replaces the length from the settings. The quarter rule still holds for
    // it: 20 seconds of normal time give 20 / 4 = 5 of extra time.
    const auto setUp = Halyard::MatchLaunch::BuildGameSetUp(*mode, settings, 20);
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    EXPECT_FALSE(setUp.Record->Match->Progression->CanTieEndOfNormalTime);
    EXPECT_EQ(setUp.Record->Match->UserTeam, RugbyBase::MatchData::UserTeamSelection::Away);
    EXPECT_EQ(setUp.Record->Match->Timekeeping->NormalRealtimeDurationSeconds, 20) << "the short length asked for";
    EXPECT_EQ(setUp.Record->Match->Timekeeping->ExtraTimeRealtimeDurationSeconds, 5);
    EXPECT_FALSE(setUp.Record->SceneOptions.IsNight);
}

// ---- [Runner]

class RunnerTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the favourite team is written before a test calls
        // BuildFrontEnd. The play now test relies on this id as its home side.
        FrontEndTest::SetUp();
        SettingsData::Instance().FavouriteTeamId = 1;
    }
    // A click only starts a change of menu. The frames let it finish before Current() or
    // CurrentMenu() is read, so a test calls this after a step that navigates.
    void Settle() { driver.RunFrames(120); }
    std::string Current() const { return navigation->CurrentMenuName(); }
};

// Plays two runs of the game on one store. The first starts a tournament and records one result;
// the second is built after a reset and must show the same team, round, table and last result,
// which it can only take from the save.
TEST_F(RunnerTest, ANewTournamentGoesThroughTeamSelectToTheHubAndResumesAfterARestart) {
    BuildFrontEnd();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(Current(), "Home menu");
    EXPECT_EQ(runner->GetSixNations(), nullptr);
    runner->OnStartSixClicked();
    Settle();
    EXPECT_EQ(Current(), "Team select tournament");
    auto* const select = navigation->CurrentMenu()->GetComponent<Halyard::TeamSelectTournament>();
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->ShownTeam(), nullptr);
    // Moves off the preselected team, so that the id checked later proves the user's choice was
    // carried on and not a default.
    select->SwipeObjectRight(select->HomeTeamBar.Get());
    // Read before AdvanceButton, because that leaves the team select and the screen should not be
    // asked afterwards.
    const int32_t chosen = select->ShownTeam()->TeamId;
    select->AdvanceButton();
    Settle();
    EXPECT_EQ(Current(), "Competition hub");
    EXPECT_EQ(navigation->MenuStackSize(), 1u) << "team select is not kept below the hub";
    ASSERT_NE(runner->GetSixNations(), nullptr);
    EXPECT_EQ(runner->GetSixNations()->GetYourTeamId(), chosen);
    // The save already exists when the hub is reached, before a match has been played.
    ASSERT_NE(store.Find("sixnations", "sixnations"), nullptr);

    // A result, as the dummy match gives it: the table moves on and the next round is ready.
    runner->OnWinClicked();
    // Asked of the manager instead of the runner, since the hub works with the active
    // championship. The pointer belongs to this run and is not used after the reset.
    auto* const six = dynamic_cast<SixNations*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->GetRound(), 1);
    const auto table = Halyard::CompetitionHub::TableTexts(*six);
    // One row for each of the six nations. The rows are kept and compared as a whole with those of
    // the resumed tournament.
    ASSERT_EQ(table.size(), 6u);
    const std::string last = Halyard::CompetitionHub::LastResultText(*six);
    // The user has just played, so the chosen team's name has to appear in the text whichever
    // opponent was drawn.
    EXPECT_NE(last.find(Championship::ChampionshipManager::GetTeamName(chosen)), std::string::npos) << last;

    // Another run: the saved tournament shows on the home menu and its button goes to the hub.
    Engine::Reset();
    // The engine and the input locks are cleared but the fixture's store is kept, which is what a
    // restart looks like to the front end. Pointers from the first run, such as select and six,
    // must not be used past this point.
    Halyard::InputLocks::Reset();
    BuildFrontEnd();
    ASSERT_NE(runner->GetSixNations(), nullptr);
    EXPECT_EQ(runner->GetSixNations()->GetYourTeamId(), chosen);
    EXPECT_EQ(runner->GetSixNations()->GetRound(), 1);
    // The same button that opened team select in the first run now skips it, because a saved
    // tournament was found.
    runner->OnStartSixClicked();
    Settle();
    EXPECT_EQ(Current(), "Competition hub");
    // Fetched again after the reset; comparing its texts with the stored strings checks what the
    // user sees rather than the internals of the save.
    auto* const resumed = dynamic_cast<SixNations*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(Halyard::CompetitionHub::TableTexts(*resumed), table);
    EXPECT_EQ(Halyard::CompetitionHub::LastResultText(*resumed), last);

    // Quitting deletes the save: the panel shows a new tournament again.
    runner->OnQuitClick();
    // Both holders have to let go: the runner's own tournament and the manager's active
    // championship.
    EXPECT_EQ(runner->GetSixNations(), nullptr);
    EXPECT_EQ(Championship::ChampionshipManager::Instance()->ActiveChampionship(), nullptr);
}

TEST_F(RunnerTest, TheHubShowsTheStartingFifteenAndTheLatestResultsOldestFirst) {
    using Form = Halyard::CompetitionHub::FormResult;
    BuildFrontEnd();
    // A world cup: its knockout rounds have no fixtures yet, and the form still shows.
    runner->OnStartWorldClicked();
    Settle();
    // No swipe here, so the team already shown is taken; the test reads its id from the cup later.
    navigation->CurrentMenu()->GetComponent<Halyard::TeamSelectTournament>()->AdvanceButton();
    Settle();
    ASSERT_EQ(Current(), "Competition hub");
    auto* const cup = dynamic_cast<RugbyChampionshipBase*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    ASSERT_NE(cup, nullptr);
    // With no result there is no form, not a row of blanks.
    EXPECT_TRUE(Halyard::CompetitionHub::Form(*cup).empty());
    runner->OnWinClicked();
    runner->OnDrawClicked();
    runner->OnLoseClicked();
    // The three clicks were win, draw and loss in that order, and the form keeps it: the oldest
    // result is first and the latest is last.
    EXPECT_EQ(Halyard::CompetitionHub::Form(*cup), (std::vector<Form>{Form::Won, Form::Drawn, Form::Lost}));

    // The line-up's slots 0 to 14, a swap with the bench shown at once.
    const auto team = cup->GetTeamData(cup->GetYourTeamId());
    Championship::ChampionshipTeam* const entry = cup->GetChampionshipTeamById(team->TeamId);
    ASSERT_TRUE(team && entry);
    // Read before the swap, since afterwards slot 17 holds the former starter. This roster index
    // is expected to turn up in slot 2.
    const int32_t bench = entry->Lineup[17];
    entry->LineupSwapByIndex(2, 17);
    const std::vector<std::string> names = Halyard::CompetitionHub::StartingFifteen(*cup);
    ASSERT_EQ(names.size(), 15u);
    // A line-up slot holds an index into the roster, not a player id, so a name takes two lookups:
    // slot to roster index, then roster index to player.
    for (size_t slot = 0; slot < 15; ++slot) EXPECT_EQ(names[slot], team->Roster[static_cast<size_t>(entry->Lineup[slot])]->FullName());
    EXPECT_EQ(names[2], team->Roster[static_cast<size_t>(bench)]->FullName());

    auto* const hub = navigation->CurrentMenu()->GetComponent<Halyard::CompetitionHub>();
    ASSERT_NE(hub, nullptr);
    // The swap was made on the line-up directly, not through a control of the hub, so the hub is
    // told to fill its widgets again before they are read.
    hub->Refresh();
    // One child object for each of the three results. A refresh that added markers without
    // removing the earlier ones would give more.
    EXPECT_EQ(hub->FormGroup.Get()->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(hub->PlayerName[2].Get()->GetText(), names[2]);

    // Abandoned, it reads as no tournament at the next look, not as a save that will not load.
    Engine::LogCapture log;
    // The capture is opened before the quit, so it covers both the quitting and the later look at
    // the saves.
    runner->OnQuitClick();
    runner->LoadTournaments();
    EXPECT_EQ(runner->GetWorldCup(), nullptr);
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "Failed to deserialize save"));
}

// Bytes that are no valid save are stored under the tournament's own name before the front end is
// built. They must read as no tournament, and must move to the name with the unreadable suffix
// once a new save needs the place.
TEST_F(RunnerTest, ASaveThatDoesNotLoadIsKeptAsideWhenTheNewTournamentIsSaved) {
    const std::vector<uint8_t> damaged = {0x00, 0x01, 0x02, 0x7f, 0x13};
    store.BlobNamed("sixnations")["sixnations"] = damaged;
    BuildFrontEnd();
    EXPECT_EQ(runner->GetSixNations(), nullptr);
    runner->OnStartSixClicked();
    Settle();
    EXPECT_EQ(Current(), "Team select tournament");
    // Called directly in place of the screen's button, with team 1 and no opponent, as a
    // tournament has none to choose. This starts the tournament and writes its save, which is the
    // moment the old bytes would be lost.
    runner->SetTeamSelected(1, TournamentRunner::kNoOpponent);
    const auto* const kept = store.Find("sixnations", std::string("sixnations") + std::string(Championship::SaveSlot::kUnreadableSuffix));
    ASSERT_NE(kept, nullptr) << "the damaged save is kept, not overwritten";
    EXPECT_EQ(*kept, damaged);
    // The usual name now holds something else, so the new tournament was saved as well as the
    // damaged one kept.
    EXPECT_NE(*store.Find("sixnations", "sixnations"), damaged);
}

// Follows one pairing across three owners: the home menu's panel, the team select and the PlayNow
// mode. The opponent is the panel's choice, so later steps compare with AwayTeamId() and not with
// a fixed number.
TEST_F(RunnerTest, PlayNowGoesFromThePanelThroughItsTeamSelectWithThePairing) {
    BuildFrontEnd();
    auto* const panel = home->GetComponentInChildren<Halyard::MainMenuPlayNow>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->HomeTeamId(), 1);
    EXPECT_NE(panel->AwayTeamId(), 1);
    EXPECT_NE(panel->AwayTeamId(), -1);
    panel->ButtonPressed();
    Settle();
    EXPECT_EQ(Current(), "Team select play now");
    auto* const select = navigation->CurrentMenu()->GetComponent<Halyard::TeamSelectPlayNow>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->HomeTeam() && select->AwayTeam());
    EXPECT_EQ(select->HomeTeam()->TeamId, 1);
    EXPECT_EQ(select->AwayTeam()->TeamId, panel->AwayTeamId());
    select->AdvanceButton();
    Settle();
    auto* const mode = dynamic_cast<PlayNow*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    ASSERT_NE(mode, nullptr);
    // Index 0 is the home team and index 1 the away team.
    EXPECT_EQ(mode->GetTeamId(0), 1);
    EXPECT_EQ(mode->GetTeamId(1), panel->AwayTeamId());
}

// The helper's output up to "saved" (then it is killed), or all of it.
std::string RunHelper(const std::vector<std::string>& arguments, const bool killAfterSaved) {
    // out[0] is the end the test reads from, out[1] the end the helper writes to.
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe, and its copy of the reading end is closed
    // because only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all = {FRONT_END_RESTART_HELPER};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, so that vector must not grow or change from here
    // until the spawn has returned.
    for (std::string& a : all) argv.push_back(a.data());
    // The argument array has to end with a null pointer; that is how the child finds its length.
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, FRONT_END_RESTART_HELPER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own writing end before reading. While it stayed open the pipe would
    // never report its end, and the loop below would wait for ever after the helper had exited.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return "not started";
    }
    std::string text;
    char buffer[256];
    // A read returns whatever is there, up to 256 bytes, so "saved\n" can be split over two reads.
    // That is why the search runs over the collected text and not the buffer. The loop stops at
    // the pipe's end (0) or on an error (-1).
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(n));
        if (killAfterSaved && text.find("saved\n") != std::string::npos) {
            // SIGKILL cannot be caught, so the helper gets no chance to save on its way out: the
            // next run finds what was on disk by then.
            kill(pid, SIGKILL);
            break;
        }
    }
    close(out[0]);
    int status = 0;
    // Waits until the process is really gone and collects it, so a second helper does not start on
    // the same directory while the first is still ending. The exit status is not looked at.
    waitpid(pid, &status, 0);
    return text;
}

// Unlike the runner's restart, this uses two real processes that share nothing but a directory.
// The first is killed once it reports its save; the second must print the same hub text from the
// files alone.
TEST(FrontEndRestart, ATournamentKilledBetweenTwoRoundsShowsTheSameHubAfterARestart) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs at the same time out of each other's saves.
    const fs::path dir = fs::temp_directory_path() / ("front-end-restart-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string before = RunHelper({"start", dir.string()}, true);
    ASSERT_NE(before.find("saved\n"), std::string::npos) << before;
    // Cuts the marker and whatever was read after it, leaving the hub's text to compare with the
    // second run.
    before.erase(before.find("saved\n"));
    EXPECT_NE(before.find("menu Competition hub\nround 1 team 1\n"), std::string::npos) << before;
    const std::string after = RunHelper({"resume", dir.string()}, false);
    EXPECT_EQ(after, before);
    std::error_code ignored;
    // This overload reports through the error code and does not throw, so a failed clean-up does
    // not fail the test.
    fs::remove_all(dir, ignored);
}

// The same two-process check for a career, with the home menu's career panel as the text compared.
// The helper's two commands differ, while the marker, the kill and the comparison work as above.
TEST(FrontEndRestart, ACareerKilledAtTheHomeMenuShowsTheSameCareerPanelAfterARestart) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("front-end-career-restart-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string before = RunHelper({"careerstart", dir.string()}, true);
    ASSERT_NE(before.find("saved\n"), std::string::npos) << before;
    before.erase(before.find("saved\n"));
    // The season, the league, the club, the next opponent and one win.
    EXPECT_NE(before.find("career panel\nSeason 1\n"), std::string::npos) << before;
    // The win has to be in the panel before the kill; otherwise two equal but empty panels would
    // pass.
    EXPECT_NE(before.find("W 1\n"), std::string::npos) << before;
    const std::string after = RunHelper({"careerresume", dir.string()}, false);
    EXPECT_EQ(after, before);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

// ---- [Team select]

TEST(TeamSelectTest, PlayNowIndicesWrapAndAnIndexPastTheLeagueGoesBackToTheFirstTeam) {
    // Other tests leave objects and state in the engine, so this one starts from an empty world
    // and empties it again at its end.
    Engine::Reset();
    auto small = std::make_shared<RugbyBase::TeamList>();
    auto large = std::make_shared<RugbyBase::TeamList>();
    // Ids 1 to 3 go to the small league and 4 to 6 to the large one. The next loop adds 7 to 10,
    // so the large league has seven teams, at indices 0 to 6.
    for (int32_t id = 1; id <= 6; ++id) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        (id <= 3 ? small : large)->Teams.push_back(team);
    }
    for (int32_t id = 7; id <= 10; ++id) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        large->Teams.push_back(team);
    }
    GameObject* const object = GameObject::Create("Select");
    // The object stays inactive while the leagues and bars are filled in, and is activated once
    // the component has what it needs.
    object->SetActive(false);
    auto* const select = object->AddComponent<Halyard::TeamSelectPlayNow>();
    select->LeagueStructure = {{"A", small}, {"B", large}};
    select->HomeTeamBar = Engine::Ref<GameObject>(GameObject::Create("Home bar"));
    select->HomeLeagueBar = Engine::Ref<GameObject>(GameObject::Create("Home league"));
    object->SetActive(true);
    // The bar passed in tells the screen what to change: the team bar steps the team index, the
    // league bar the league index. From index 0, left wraps to 2, which is id 3.
    select->SwipeObjectLeft(select->HomeTeamBar.Get());
    EXPECT_EQ(select->HomeTeam()->TeamId, 3) << "down from the first team is the last";
    select->SwipeObjectRight(select->HomeTeamBar.Get());
    EXPECT_EQ(select->HomeTeam()->TeamId, 1) << "up from the last team is the first";
    select->SwipeObjectRight(select->HomeLeagueBar.Get());
    // HomeIndices() holds the league at 0 and the team within that league at 1.
    EXPECT_EQ(select->HomeIndices()[0], 1);
    EXPECT_EQ(select->HomeTeam()->TeamId, 4) << "a new league shows its first team";
    // Six steps from index 0 reach index 6, the last team of the large league, without wrapping.
    for (int i = 0; i < 6; ++i) select->SwipeObjectRight(select->HomeTeamBar.Get());
    EXPECT_EQ(select->HomeIndices()[1], 6);
    // The pairing preselected in the first league: the away id is not in it.
    select->SetInitialTeams(2, 99);
    // Both sides are looked up in the first league. Id 2 is found at index 1, and this also brings
    // the home side back from the large league.
    EXPECT_EQ(select->HomeTeam()->TeamId, 2);
    EXPECT_EQ(select->AwayTeam()->TeamId, 2) << "the away index 1 kept";
    select->SwipeObjectRight(select->HomeLeagueBar.Get());
    // Back in the large league the index starts at 0, so five steps make it 5, which the first
    // league with its three teams does not have.
    for (int i = 0; i < 5; ++i) select->SwipeObjectRight(select->HomeTeamBar.Get());
    select->SetInitialTeams(99, 3);
    // Id 99 is not found, so the index 5 would be kept; as it lies past the end it becomes 0
    // instead. Away id 3 is found as usual.
    EXPECT_EQ(select->HomeIndices()[1], 0) << "a team index past the first league's end goes back to its first team";
    ASSERT_NE(select->HomeTeam(), nullptr);
    EXPECT_EQ(select->AwayTeam()->TeamId, 3);
    Engine::Reset();
}

// Counts the swipes a screen is sent.
class SwipeProbe final : public Engine::Component, public Halyard::ISwipeableButton {
public:
    void SwipeObjectLeft(GameObject*) override { ++lefts; }
    void SwipeObjectRight(GameObject*) override { ++rights; }
    int lefts = 0, rights = 0;
};

TEST(SwipeButtonTest, ADragOfThreePixelsSwipesOnceAndOneOrTwoPixelsNever) {
    struct Case {
        float Pixels;
        int Lefts, Rights;
    };
    // Movement to the right counts as a swipe left and movement to the left as a swipe right. The
    // 2 and 3 pixel cases mark the limit on both sides, and 40 pixels show that a long drag still
    // counts once.
    for (const Case c : {Case{1, 0, 0}, Case{2, 0, 0}, Case{3, 1, 0}, Case{-1, 0, 0}, Case{-2, 0, 0}, Case{-3, 0, 1}, Case{40, 1, 0}}) {
        // A fresh world for each case, so that the probe's counts start at zero and no drag is
        // carried over.
        Engine::Reset();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        Engine::UI::EventSystem* const events = GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        // Set below the distances under test, so that the button's own three pixel rule decides
        // and not the event system's threshold.
        events->SetDragThreshold(1.0f);
        GameObject* const canvas = Halyard::Widgets::FullScreenCanvas("Canvas", 0);
        GameObject* const screen = GameObject::Create("Screen");
        SwipeProbe* const probe = screen->AddComponent<SwipeProbe>();
        GameObject* const bar = Halyard::Widgets::Panel(canvas, "Bar", 0, 0, 400, 60, Engine::Color::white);
        // The swipes go to the object named here, not to the bar, which is why the probe sits on
        // an object of its own.
        bar->AddComponent<Halyard::SwipeButton>()->ParentScript = Engine::Ref<GameObject>(screen);
        Engine::HeadlessDriver driver{1.0f / 30.0f};
        driver.RunFrames(1);
        // Half of the 1280 by 720 canvas, which is where a panel placed at 0, 0 has its middle.
        const Engine::Vector2 centre{640.0f, 360.0f};
        events->ProcessPointer({0, centre, Engine::UI::PointerPhase::Down});
        // This first movement decides. In the 1 pixel case the next Move ends 3 pixels from the
        // start, yet no swipe is expected; in the 3 pixel case it ends at 9 and no second swipe
        // follows.
        events->ProcessPointer({0, {centre.x + c.Pixels, centre.y}, Engine::UI::PointerPhase::Move});
        // Further movement in the same drag is not judged again.
        events->ProcessPointer({0, {centre.x + c.Pixels * 3, centre.y}, Engine::UI::PointerPhase::Move});
        events->ProcessPointer({0, {centre.x + c.Pixels * 3, centre.y}, Engine::UI::PointerPhase::Up});
        EXPECT_EQ(probe->lefts, c.Lefts) << c.Pixels;
        EXPECT_EQ(probe->rights, c.Rights) << c.Pixels;
    }
    Engine::Reset();
}

// ---- [Home menu]

TEST(HomeMenuTest, KnockoutRoundsTakeTheirTermsAndARoundPastThemItsNumber) {
    // The expected texts are looked up in the same language as the menu's, so the test does not
    // depend on the wording.
    Engine::Localisation::SetCurrentLanguage("English");
    Championship::MemoryGameStateStore store;
    const auto cup = ModeFrom<WorldCup>("modes/WorldCup", store);
    // Rounds 5 and 7 are the first and last with a knockout term. Round 2, before them, and round
    // 8, after them, both fall back to the cup's own round name.
    EXPECT_EQ(Halyard::MainMenuTournament::RoundText(*cup, 5), Engine::Localisation::GetTranslationOrKey("Tournaments/Round_QF"));
    EXPECT_EQ(Halyard::MainMenuTournament::RoundText(*cup, 7), Engine::Localisation::GetTranslationOrKey("Tournaments/Round_Final"));
    EXPECT_EQ(Halyard::MainMenuTournament::RoundText(*cup, 8), cup->GetRoundName(8)) << "no fourth knockout term";
    EXPECT_EQ(Halyard::MainMenuTournament::RoundText(*cup, 2), cup->GetRoundName(2));
}

TEST_F(RunnerTest, EachTournamentCompletesItsOwnAchievementAndTheAsianCupNone) {
    BuildFrontEnd();
    // Makes a new championship from the definition and asks the hub for its achievement. A null
    // name means none and becomes "-", because a string cannot be made from a null pointer.
    const auto achievement = [this](const std::shared_ptr<const RugbyChampionshipData>& definition) {
        const auto mode = definition->CreateChampionship();
        const char* const name = Halyard::CompetitionHub::TournamentAchievement(*mode, *runner);
        return std::string(name ? name : "-");
    };
    EXPECT_EQ(achievement(runner->SixNationsMode.TournamentData), "winsixnations");
    EXPECT_EQ(achievement(runner->FourNationsMode.TournamentData), "winfournations");
    EXPECT_EQ(achievement(runner->WorldCupMode.TournamentData), "winworldcup");
    EXPECT_EQ(achievement(runner->AmericasCupMode.TournamentData), "winamericascup");
    EXPECT_EQ(achievement(runner->PacificCupMode.TournamentData), "winpacificcup");
    // Another regional cup, made from a definition of its own.
    auto asian = std::make_shared<LeagueCupDefinition>(*std::dynamic_pointer_cast<const LeagueCupDefinition>(runner->PacificCupMode.TournamentData));
    asian->DisplayName = "Tournaments/AsianCup";
    EXPECT_EQ(achievement(asian), "-");
}

// ---- [Live game]

TEST(LiveGameTest, TheEventsOptionsOutsideWhatTheGameCanPlayFallBackToTheirDefaults) {
    // std::less<> lets the map be searched with a string_view directly, without building a string
    // for each lookup.
    std::map<std::string, int32_t, std::less<>> attributes = {{"Difficulty", 2}, {"Weather", 1}, {"Stadium", 3}, {"MatchLength", 5}, {"TimeOfDay", 1}};
    // The map is captured by reference, so the same reader sees the new attributes assigned
    // further down.
    const auto reader = [&attributes](const std::string_view name, const int32_t fallback) {
        const auto found = attributes.find(name);
        return found == attributes.end() ? fallback : found->second;
    };
    // The 4 is the number of stadiums, so indices 0 to 3 are accepted: Stadium 3 is kept here and
    // Stadium 4 falls back to 0 below.
    Halyard::LiveGame::MatchOptions options = Halyard::LiveGame::ReadMatchOptions(reader, 4);
    EXPECT_EQ(options.Difficulty, 2);
    EXPECT_EQ(options.Weather, 1);
    EXPECT_EQ(options.Stadium, 3);
    EXPECT_EQ(options.MatchLengthMinutes, 5);
    EXPECT_TRUE(options.Night);
    // Each value lies just outside its range: 3 above the difficulties, -1 below the weathers, 4
    // at the stadium count and 0 minutes. TimeOfDay is left out, so its fallback applies and gives
    // day.
    attributes = {{"Difficulty", 3}, {"Weather", -1}, {"Stadium", 4}, {"MatchLength", 0}};
    options = Halyard::LiveGame::ReadMatchOptions(reader, 4);
    EXPECT_EQ(options.Difficulty, 0);
    EXPECT_EQ(options.Weather, 0);
    EXPECT_EQ(options.Stadium, 0);
    EXPECT_EQ(options.MatchLengthMinutes, 3);
    EXPECT_FALSE(options.Night);
}

TEST(LiveGameTest, TheLiveGameRecordTakesTheEventsLengthAndTheChosenSide) {
    const auto list = RugbyBase::PlayerAssets::LoadTeamList("teams/TeamList");
    ASSERT_TRUE(list) << list.Error();
    const auto home = list->FindTeamById(1);
    const auto away = list->FindTeamById(2);
    ASSERT_TRUE(home && away);
    // `true` puts the user on the away side, and the 5 is minutes: 5 * 60 = 300 seconds, with a
    // quarter of that, 75, for the two later periods. The default settings do not shorten or
    // lengthen it.
    const auto setUp = Halyard::MatchLaunch::BuildLiveGameSetUp(*home, *away, true, 1, 2, 5, SettingsData{});
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    const RugbyBase::MatchData& match = *setUp.Record->Match;
    EXPECT_EQ(match.UserTeam, RugbyBase::MatchData::UserTeamSelection::Away);
    EXPECT_EQ(match.Timekeeping->NormalRealtimeDurationSeconds, 300);
    EXPECT_EQ(match.Timekeeping->ExtraTimeRealtimeDurationSeconds, 75);
    EXPECT_EQ(match.Timekeeping->SuddenDeathRealtimeDurationSeconds, 75);
    EXPECT_TRUE(match.Progression->CanTieEndOfNormalTime);
    ASSERT_TRUE(setUp.Record->WeatherProfile);
    const auto snow = RugbyBase::StadiumWeatherProfile::Load("Snow");
    ASSERT_TRUE(snow);
    const auto* const handle = dynamic_cast<const RugbyBase::TeamDataHandle*>(match.HomeTeam.get());
    ASSERT_NE(handle, nullptr);
    // The record works on a copy of the team, so what a live game changes for its match does not
    // reach the team list.
    EXPECT_NE(handle->Data.get(), home.get()) << "the cached team record is not written";
    EXPECT_FALSE(handle->Data->InitialLineup);
}

// The arguments come in pairs, home first. The result runs from 0, when the home side has
// everything, to 1, when the away side has; 0.5 stands for an even balance and for nothing to
// weigh.
TEST(LiveGameTest, TheBalanceOfTheEventsResults) {
    using Halyard::LiveGame::AwayBalance;
    EXPECT_FLOAT_EQ(AwayBalance(0, 0, 0, 0, 0, 0), 0.5f);
    EXPECT_FLOAT_EQ(AwayBalance(3, 0, 40, 0, 3, 0), 0.0f);
    EXPECT_FLOAT_EQ(AwayBalance(0, 2, 0, 30, 0, 2), 1.0f);
    EXPECT_FLOAT_EQ(AwayBalance(1, 1, 10, 10, 2, 2), 0.5f);
    EXPECT_FLOAT_EQ(AwayBalance(2, 1, 20, 10, 0, 4), 0.5f) << "wins with no games counted give no share";
}

}  // namespace
