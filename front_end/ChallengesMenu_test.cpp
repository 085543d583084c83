// The challenges ladder: the buttons' states from the progress, the starting scores, the
// match record of a challenge, and a won challenge opening the next one across a restart.
#include <gtest/gtest.h>

#include "assembly/MatchAssembly.h"
#include <optional>
#include <cstdio>
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchRules.h"
#include "input/ScriptedInputSource.h"
#include "input/Input.h"
#include "engine/Random.h"
#include "assembly/MatchTemplates.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "front_end/ChallengesMenu.h"
#include "front_end/FrontEndTestSupport.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/ChallengeMode.h"
#include "modes/Metrics.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "saves/GameStateStore.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/ShellServices.h"
#include "shell/ShellWidgets.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace {

using Engine::GameObject;
using Halyard::ChallengeButton;
using Halyard::MenuChallenges;
using State = ChallengeButton::State;

TEST(ChallengeButtonTest, StatesFollowTheUnlockedStageAndScoresTheRulesPoints) {
    // With stage 2 of five, the two entries below it are completed, the third is open and the rest
    // are locked.
    const std::vector<State> expected = {State::Completed, State::Completed, State::Unlocked, State::Locked, State::Locked};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(MenuChallenges::StateFor(i, 2), expected[static_cast<size_t>(i)]) << i;
    // A fresh ladder has stage 0, so its first challenge is open and none is completed.
    EXPECT_EQ(MenuChallenges::StateFor(0, 0), State::Unlocked);
    EXPECT_EQ(ChallengeButton::CalculateScore(2, 1, 0, 0), 12);
    EXPECT_EQ(ChallengeButton::CalculateScore(0, 0, 1, 0), 3);
    // One of each adds up to 5 + 2 + 3 + 3 = 13. Since conversions and penalties are worth
    // different amounts, the mixed cases above also catch swapped arguments.
    EXPECT_EQ(ChallengeButton::CalculateScore(1, 1, 1, 1), 13);
    EXPECT_EQ(Halyard::MainMenuChallenges::CompletedTextFor(2, 5), "2/5");
}

// Runs the kit choice through the whole set-up instead of calling the clash rule directly, so it
// also covers putting the right kit on the right side.
TEST(ChallengeSetUpTest, TheSidesWearTheKitsTheClashRuleChooses) {
    Engine::Reset();
    RugbyBase::PlayerAssets::Register();
    // The flag speaks only of the visitors, because in each of these pairings the home side keeps
    // its home kit.
    struct Case {
        const char* home;
        const char* away;
        bool awaySideInAwayKit;
    } const cases[] = {
        {"teams/England", "teams/Wales", false},  // white and red: both home kits
        {"teams/Wales", "teams/Tonga", true},     // red and red: the visitors change
        {"teams/England", "teams/Fiji", true},    // white and white
    };
    for (const Case& k : cases) {
        const auto home = Engine::Resources::Load<RugbyBase::TeamData>(k.home);
        const auto away = Engine::Resources::Load<RugbyBase::TeamData>(k.away);
        ASSERT_TRUE(home && away);
        // Only the teams are set; the other fields keep their defaults, which must be enough to
        // build a record.
        ChallengeData c;
        c.HomeTeam = home.Asset();
        c.AwayTeam = away.Asset();
        const Halyard::MatchLaunch::GameSetUp setUp = Halyard::BuildChallengeSetUp(c, SettingsData(), "Challenges");
        ASSERT_TRUE(setUp.Record) << setUp.Error;
        // The match holds its teams through a more general type, so the cast is needed to reach
        // the team data. It gives null if the set-up ever stores another kind of handle.
        const auto* const homeSide = dynamic_cast<const RugbyBase::TeamDataHandle*>(setUp.Record->Match->HomeTeam.get());
        const auto* const awaySide = dynamic_cast<const RugbyBase::TeamDataHandle*>(setUp.Record->Match->AwayTeam.get());
        ASSERT_TRUE(homeSide && awaySide);
        EXPECT_EQ(homeSide->Data->ActiveKit, home->HomeKit()) << k.home << " v " << k.away;
        EXPECT_EQ(awaySide->Data->ActiveKit, k.awaySideInAwayKit ? away->AwayKit() : away->HomeKit()) << k.home << " v " << k.away;
        EXPECT_TRUE(homeSide->Data->ActiveKitMaterial && awaySide->Data->ActiveKitMaterial);
        // The set-up dresses its own copy. A material on the loaded team would mean that one
        // challenge's kit leaks into whatever uses that team next.
        EXPECT_FALSE(home->ActiveKitMaterial) << "the cached team record is not dressed";
    }
}

// Puts the user on the away side on purpose, since that is where limits handed out by side rather
// than by user would end up on the wrong team.
TEST(ChallengeSetUpTest, TheAwaySideAtProTakesTheUserLimitsAndTheRecordCarriesTheStartingState) {
    Engine::Reset();
    RugbyBase::PlayerAssets::Register();
    const auto home = Engine::Resources::Load<RugbyBase::TeamData>("teams/France");
    const auto away = Engine::Resources::Load<RugbyBase::TeamData>("teams/Italy");
    ASSERT_TRUE(home && away);
    // Remembered before the set-up runs, to show afterwards that the loaded team still has the
    // same limits.
    const auto cachedLimits = home->PlayerLimits;
    ChallengeData c;
    c.HomeTeam = home.Asset();
    c.AwayTeam = away.Asset();
    c.UserTeam = RugbyBase::MatchData::UserTeamSelection::Away;
    // The home side starts on 2 * 5 + 2 = 12 and the away side on 3. The counts differ by kind, so
    // a mix-up between the fields shows.
    c.HomeTryCount = 2;
    c.HomeConversionCount = 1;
    c.AwayPenaltyGoalCount = 1;
    c.HomeTeamInPossession = true;
    c.StartTime = 60;
    c.RemainingTime = 90.0f;
    c.StartingPosition = {0.25f, 0.75f};
    c.StartingMatchState = RugbyBase::Match::MatchState::Scrum;
    c.IsNight = true;
    c.Difficulty = ChallengeData::DifficultyType::Pro;
    c.Weather = ChallengeData::WeatherType::Snow;
    // Pins the number that the set-up uses as its index into the weather profile names.
    EXPECT_EQ(c.WeatherProfileIndex(), 8);

    SettingsData settings;
    const Halyard::MatchLaunch::GameSetUp setUp = Halyard::BuildChallengeSetUp(c, settings, "Challenges");
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    const RugbyBase::MatchData& match = *setUp.Record->Match;
    EXPECT_EQ(match.UserTeam, RugbyBase::MatchData::UserTeamSelection::Away);
    EXPECT_EQ(match.TournamentName, "Challenges");
    const auto* const homeSide = dynamic_cast<const RugbyBase::TeamDataHandle*>(match.HomeTeam.get());
    const auto* const awaySide = dynamic_cast<const RugbyBase::TeamDataHandle*>(match.AwayTeam.get());
    ASSERT_TRUE(homeSide && awaySide);
    using Difficulty = RugbyBase::PlayerAssets::Difficulty;
    // Loaded again by name and compared with what the two sides carry: the user's set belongs to
    // the away side, the computer's to the home side.
    const auto userPro = RugbyBase::PlayerAssets::LoadLimits(RugbyBase::PlayerAssets::LimitsName(true, Difficulty::Pro));
    const auto aiPro = RugbyBase::PlayerAssets::LoadLimits(RugbyBase::PlayerAssets::LimitsName(false, Difficulty::Pro));
    ASSERT_TRUE(userPro && aiPro);
    EXPECT_EQ(awaySide->Data->PlayerLimits, userPro.Asset());
    EXPECT_EQ(homeSide->Data->PlayerLimits, aiPro.Asset());
    EXPECT_EQ(home->PlayerLimits, cachedLimits) << "the cached team record keeps its own limits";
    ASSERT_TRUE(setUp.Record->WeatherProfile);

    const RugbyBase::MatchTimekeepingData& clock = *match.Timekeeping;
    EXPECT_EQ(clock.MatchStartTimeMinutes, 60);
    // The expected value is worked out from the clock's own normal time, so the check holds
    // however the clock turns the remaining 90 seconds into that time.
    EXPECT_EQ(clock.ExtraTimeRealtimeDurationSeconds, std::max(1, clock.NormalRealtimeDurationSeconds / 4));
    EXPECT_EQ(clock.SuddenDeathRealtimeDurationSeconds, clock.ExtraTimeRealtimeDurationSeconds);
    EXPECT_TRUE(match.Progression->CanTieEndOfNormalTime);
    ASSERT_TRUE(match.InitialState);
    const RugbyBase::MatchInitialState& initial = *match.InitialState;
    EXPECT_EQ(initial.State, RugbyBase::Match::MatchState::Scrum);
    EXPECT_FLOAT_EQ(initial.NormalisedPitchPosition.x, 0.25f);
    EXPECT_FLOAT_EQ(initial.NormalisedPitchPosition.y, 0.75f);
    EXPECT_TRUE(initial.HomeTeamPossession);
    // Reads the counts by field name, which guards the order of the braced values in
    // BuildChallengeSetUp. With penalties and conversions swapped there, the home conversion and
    // the away penalty would both read 0.
    EXPECT_EQ(initial.HomeTeamInitialState.TryCount, 2);
    EXPECT_EQ(initial.HomeTeamInitialState.ConversionCount, 1);
    EXPECT_EQ(initial.AwayTeamInitialState.PenaltyGoalCount, 1);
    EXPECT_TRUE(setUp.Record->SceneOptions.IsNight);
    // Night changes the scene to load, while the human name checked next must stay without the
    // suffix.
    EXPECT_EQ(setUp.Record->SceneOptions.StadiumSceneName, home->StadiumSceneName + "_night");
    EXPECT_EQ(setUp.Record->SceneOptions.StadiumHumanName, home->StadiumSceneName);
    EXPECT_EQ(setUp.Record->GameplayOptions.GameplayCameraType, RugbyBase::CameraType::GameplayFollowBehind);
}

// The analytics events the launch sends, kept here rather than sent.
class RecordedAnalytics final : public Metrics::Sink {
public:
    void LogCoreGameplayStart(const std::string_view mode, const std::string_view label) override {
        // The views are copied into strings, because the text they point to need not outlive the
        // call.
        Starts.push_back(std::string(mode) + ":" + std::string(label));
    }
    // The sink's other events are dropped; the tests look only at the starts.
    void LogCoreGameplayEnd(int32_t, int32_t, Metrics::EndMode) override {}
    void SendCustomEvent(const Metrics::CustomEvent&) override {}
    void LogUsageGoal(std::string_view) override {}
    std::vector<std::string> Starts;
};

// Runs the real front end with the recorder in place of the analytics, so that a press can be
// followed from the home menu to the event it sends.
class ChallengesMenuTest : public Halyard::Testing::FrontEndTest {
protected:
    void SetUp() override {
        // Installed before the base class sets up, so events sent during that set-up are also
        // recorded.
        Metrics::SetSink(&analytics);
        FrontEndTest::SetUp();
    }
    void TearDown() override {
        // The recorder is a member of this fixture and is destroyed with it, so the global pointer
        // must be cleared first.
        Metrics::SetSink(nullptr);
        FrontEndTest::TearDown();
    }
    // The challenges menu, opened from the home menu's panel.
    MenuChallenges* OpenMenu() {
        // Uses EXPECT with explicit null checks because the ASSERT macros return without a value
        // and cannot be used in a function that returns one.
        auto* const panel = home->GetComponentInChildren<Halyard::MainMenuChallenges>();
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        // Read while the home menu is still showing, so the tests can later compare the panel's
        // count with the ladder's states.
        shownCount = panel->CompletedText.Get() ? std::string(panel->CompletedText.Get()->GetText()) : std::string();
        GameObject* const button = GameObject::Find("Open challenges");
        EXPECT_NE(button, nullptr);
        if (auto* const open = button ? button->GetComponent<Engine::UI::Button>() : nullptr) open->OnClick.Invoke();
        // At the usual 60 frames a second this is two seconds, time for the navigation to finish
        // opening the menu before its name is checked.
        driver.RunFrames(120);
        EXPECT_EQ(navigation->CurrentMenuName(), "Challenges menu");
        return navigation->CurrentMenu() ? navigation->CurrentMenu()->GetComponent<MenuChallenges>() : nullptr;
    }
    static std::vector<State> States(const MenuChallenges& menu) {
        std::vector<State> states;
        // A button that no longer exists is reported as locked, so the list keeps its length and
        // positions.
        for (const auto& button : menu.Buttons()) states.push_back(button.Get() ? button.Get()->GetState() : State::Locked);
        return states;
    }

    RecordedAnalytics analytics;
    std::string shownCount;
};

// Follows the progress through a win, a restart and a result that is not a win, checking the home
// panel's count and the button states together.
TEST_F(ChallengesMenuTest, AWonChallengeOpensTheNextOneAndStaysOpenAfterARestart) {
    BuildFrontEnd();
    MenuChallenges* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownCount, "0/5");
    EXPECT_EQ(States(*menu), (std::vector<State>{State::Unlocked, State::Locked, State::Locked, State::Locked, State::Locked}));
    ChallengeButton* const first = menu->Buttons()[0].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveCanvas.Get()->ActiveSelf());
    EXPECT_FALSE(first->LockedCanvas.Get()->ActiveSelf());
    // Compares the shown text with the challenge's own starting score, so the button's sum and the
    // data's must agree.
    EXPECT_EQ(first->ActiveHomeTeamScore.Get()->GetText(), std::to_string(menu->Challenges->Challenges[0]->HomeStartingScore()));

    // The press sets the challenge up (there is no match scene here to load), then the result
    // is handed back as the scene loader hands a finished match back.
    first->ButtonPressed();
    auto* const manager = Championship::ChampionshipManager::Instance();
    auto* const mode = dynamic_cast<::ChallengeMode*>(manager->ActiveChampionship().get());
    ASSERT_NE(mode, nullptr);
    // The stage is set although no match was loaded, because GoIntoGame marks it before it builds
    // the record.
    EXPECT_EQ(mode->GetChampStage(), 0);
    // The event carries the mode's display name as stored, a localisation key, and the challenge's
    // position counted from 0.
    EXPECT_EQ(analytics.Starts, (std::vector<std::string>{"Modes/Challenges:0"}));
    // A win by 17 to 10. The result is recorded first and the tournament advanced after it, the
    // order in which a finished match is handed back.
    mode->RecordChallengeResult(17, 10);
    manager->AdvanceTournament();

    // Stands in for closing and reopening the game. Earlier pointers such as menu and first must
    // not be used after it, so the front end is built and the menu opened again; the progress can
    // only come from what was saved.
    Engine::Reset();
    Halyard::InputLocks::Reset();
    BuildFrontEnd();
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(shownCount, "1/5");
    // Stage 1 now completes the first entry and opens the second, in line with the panel's "1/5".
    EXPECT_EQ(States(*menu), (std::vector<State>{State::Completed, State::Unlocked, State::Locked, State::Locked, State::Locked}));

    // A lost challenge opens nothing.
    menu->Buttons()[1].Get()->ButtonPressed();
    auto* const again = dynamic_cast<::ChallengeMode*>(Championship::ChampionshipManager::Instance()->ActiveChampionship().get());
    ASSERT_NE(again, nullptr);
    // 3 to 3 is a draw, the closest result that is still not a win, and the stage must stay at 1.
    again->RecordChallengeResult(3, 3);
    EXPECT_EQ(again->SaveData.UnlockedStage, 1);
}

// ---- [A challenge match]

// A challenge begins part-way, with its starting score: the score is counted, play starts at
// the challenge's own restart with no replay of a try nobody saw, and the user's kick-off goes
// when he presses Kick. The match is shown as in the window (cameras and replays).
TEST(ChallengeMatchTest, TheStartingScoreCountsAndTheUsersKickOffGoesWhenHePressesKick) {
    Engine::Reset();
    // A fixed seed keeps the match the same from run to run.
    Engine::Random::InitState(5);
    RugbyBase::MatchTemplates::RegisterMatchAssembly();
    RugbyBase::PlayerAssets::Register();
    const auto list = ChallengesList::Load("challenges/ChallengesList");
    ASSERT_TRUE(list) << list.Error();
    const ChallengeData& challenge = *list->Challenges.front();
    // The rest of the test depends on these facts about the first challenge in the list. If that
    // data is edited, the test stops here with a clear reason instead of failing later in the
    // match.
    ASSERT_EQ(challenge.StartingMatchState, RugbyBase::Match::MatchState::KickOff);
    ASSERT_TRUE(challenge.HomeTeamInPossession && challenge.UserTeam == RugbyBase::MatchData::UserTeamSelection::Home);
    const Halyard::MatchLaunch::GameSetUp setUp = Halyard::BuildChallengeSetUp(challenge, SettingsData(), "Challenges");
    ASSERT_TRUE(setUp.Record) << setUp.Error;
    setUp.Record->SceneOptions.StadiumSceneName = RugbyBase::MatchTemplates::kDevStadium;  // the headless stadium
    RugbyBase::RootGenerator* const root = RugbyBase::MatchTemplates::CreateRootGenerator();
    ASSERT_NE(root, nullptr);
    // Added before the match is loaded. Without the presentation, the later check that no replay
    // starts would prove little.
    RugbyBase::MatchTemplates::AddPresentation(*root);
    Engine::HeadlessDriver driver(1.0f / 60.0f);
    // Empty until the callback runs, which tells a load that never finished from one that finished
    // and failed.
    std::optional<bool> loaded;
    root->LoadMatch(setUp.Record, [&loaded](const bool ok) { loaded = ok; });
    // Allows 600 frames, ten seconds of game time at this driver's step.
    driver.RunUntil([&] { return loaded.has_value(); }, 600);
    ASSERT_EQ(loaded, std::optional<bool>(true));
    RugbyBase::Director* const director = root->CurrentDirector();
    director->StartRoutine(director->DirectorReset());
    RugbyBase::Match* const match = director->Match.Get();
    ASSERT_NE(match, nullptr);

    using State = RugbyBase::Match::MatchState;
    using HighLevel = RugbyBase::DirectorState::HighLevelState;
    // Replay counts as in play here so that an unwanted replay ends the wait at once and is caught
    // by the check below, rather than running on to the limit.
    const auto inPlay = [&] { return director->HighLevelState() == HighLevel::MatchInPlay || director->HighLevelState() == HighLevel::Replay; };
    ASSERT_GT(driver.RunUntil(inPlay, 60 * 60), 0);
    // A few more frames give a replay of the starting tries the chance to begin before the state
    // is checked.
    driver.RunFrames(5);
    EXPECT_EQ(director->HighLevelState(), HighLevel::MatchInPlay) << "no replay of the starting score";
    EXPECT_EQ(match->State(), State::KickOff);
    EXPECT_EQ(match->PossessionTeam().Interface(), match->HomeTeam.Interface());
    ASSERT_TRUE(match->Rules);
    // 17 and 12 are the points that the first challenge's starting counts add up to, so they
    // change with that data. Seeing them here shows that the match's rules count the starting
    // state, not just the menu.
    EXPECT_EQ(match->Rules->GetScore(true), 17);
    EXPECT_EQ(match->Rules->GetScore(false), 12);

    // Kick tapped every half second: the kick-off goes.
    std::vector<Engine::InputEvent> events;
    // Each tap holds the key for 60 ms: down at 500 and up at 560, then down at 1000 and so on,
    // with the last press at 39500. The events are added in time order.
    for (int64_t ms = 500; ms < 40000; ms += 500) {
        events.push_back({ms, Engine::InputEventType::KeyDown, static_cast<int32_t>(Engine::KeyCode::K), 0, 0});
        events.push_back({ms + 60, Engine::InputEventType::KeyUp, static_cast<int32_t>(Engine::KeyCode::K), 0, 0});
    }
    // Drops any key state left from earlier, so that only the scripted taps reach the match.
    Engine::Input::Clear();
    Engine::ScriptedInputSource script(events);
    int frame = 0;
    // Plays at most 2400 frames, forty seconds to match the script, and stops as soon as the
    // kick-off is over. The input is fed before the frame runs, so that same frame can react to
    // it.
    for (; frame < 40 * 60 && match->State() == State::KickOff; ++frame) {
        script.PlayFrame(driver.FrameTime());
        driver.RunFrames(1);
    }
    // The loop can stop between a key press and its release, so the input is cleared to keep a
    // held key from reaching a later test.
    Engine::Input::Clear();
    EXPECT_NE(match->State(), State::KickOff) << "the kick-off never went";
}
}  // namespace
