// The developer displays: the ball read-out's formats and angles, the frame counter's second, and
// (in debug builds, the only ones that carry them) each debug button's effect and the ball
// repossessor. That shipped builds lack the cheats is checked on the built library by ctest's
// debug_cheats_configuration.
#include "match_ui/DebugDisplays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game_test_support/TestStage.h"
#include "match_ui/MatchUIScene.h"
#include "physics/Rigidbody.h"
#include "presentation/StadiumWeather.h"
#include "test_support/AllocationCounter.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/DebugLayer.h"
#include "ui/Text.h"

#if defined(RUGBY_DEBUG_CHEATS)
#include "behavior/BehaviorTree.h"
#include "behavior/ExternalBehaviorTree.h"
#include "input/Input.h"
#include "input/InputConfiguration.h"
#include "input/InputEvent.h"
#include "match/Director.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamTacticsInterfaces.h"
#include "ui/Selectable.h"
#endif

namespace RugbyBase {
namespace {

// A fiftieth of a second, 0.02 s, is the step of the fixture's driver and of the input frames that
// the steal-key test builds by hand.
constexpr float kFrame = 1.0f / 50.0f;

// Each authored text carries its own pattern, so the same call covers rounding to the pattern's
// decimals (12.34 becomes 12.3, 89.6 becomes 90), the two-decimal default, and a text without a
// placeholder, which comes back unchanged.
TEST(ValueFormatTest, TheAuthoredTextIsTheFormatOfItsValue) {
    struct Case {
        const char* authored;
        float value;
        const char* shown;
    };
    // The last row pins the bad-input rule: a value that is not a number is shown as zero in the
    // pattern's own decimals, so "nan" never reaches the screen.
    const Case cases[] = {
        {"Ball {0:0.0} mph", 12.34f, "Ball 12.3 mph"},
        {"{0:0} deg", 89.6f, "90 deg"},
        {"{0}", 1.5f, "1.50"},  // two decimals without a pattern
        {"Wind {0:0.00}", -3.14159f, "Wind -3.14"},
        {"no value here", 7.0f, "no value here"},
        {"{0:0.0}", std::nanf(""), "0.0"},
    };
    for (const Case& c : cases) {
        ValueFormat format(c.authored);
        EXPECT_EQ(format.Write(c.value), c.shown) << c.authored;
    }
}

// The expected values agree with atan2(x, -z) in degrees: (0, -1) gives 0, (1, 0) gives 90 and (1,
// -1) gives 45. The point (0, 1) lies on the seam where 180 and -180 meet, and the test fixes the
// positive sign there.
TEST(BallPhysicsUITest, DirectionIsDegreesFromMinusZTowardPlusX) {
    struct Case {
        float x, z, degrees;
    };
    for (const Case& c : {Case{0, -1, 0}, Case{1, 0, 90}, Case{-1, 0, -90}, Case{0, 1, 180}, Case{1, -1, 45}}) {
        // Compared with a small tolerance, because the angle is a rounded float while the table
        // holds whole degrees.
        EXPECT_NEAR(BallPhysicsUI::BallDirectionDegrees(c.x, c.z), c.degrees, 1e-3f) << c.x << ", " << c.z;
    }
}

// Gives each test a newly built stage and a fixed 1280 by 720 canvas. The displays themselves are
// left to the tests, so that a test can prepare weather or teams first.
class DeveloperDisplaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage = Testing::BuildTestStage();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
    }
    // GoogleTest runs this even after a fatal assertion has ended the test early, so the reset is
    // not skipped and the next test does not start from a half-used engine.
    void TearDown() override { Engine::Reset(); }

    Testing::TestStage stage;
    Engine::HeadlessDriver driver{kFrame};
};

// Speeds go in as metres per second and come out as miles per hour: 10 × 2.237 is 22.37, shown as
// 22.4 with one decimal. The same number for ball and wind shows that both take the same
// conversion.
TEST_F(DeveloperDisplaysTest, TheReadOutShowsBallAndWindInMilesPerHourThroughItsFormats) {
    StadiumWeatherController* const weather =
        Engine::GameObject::Create("Weather")->AddComponent<StadiumWeatherController>();
    weather->SetCurrentWindSpeed(10.0f);
    weather->SetCurrentWindAngle(45.0f);
    const DeveloperDisplays displays = CreateDeveloperDisplays(stage.match);
    BallPhysicsUI* const readOut = displays.BallPhysics;
    ASSERT_NE(readOut, nullptr);
    readOut->WeatherController = weather;
    // Motion along plus x alone, with z at 0, is the 90 degree case of the direction rule, hence
    // "Heading 90 deg" below.
    stage.ball->Rigidbody()->SetVelocity({10.0f, 0.0f, 0.0f});
    // Held by value, so the comparison after the update is with the old rotation and not with
    // whatever the transform holds by then.
    const Engine::Quaternion arrowBefore = readOut->RelativeWindDirectionArrow->GetTransform()->LocalRotation();
    // Called directly instead of through the driver: exactly one refresh happens, and no frame
    // runs in between that could change the velocity just set.
    readOut->Update();
    EXPECT_EQ(readOut->BallSpeedText->GetText(), "Ball 22.4 mph");
    EXPECT_EQ(readOut->BallDirectionText->GetText(), "Heading 90 deg");
    EXPECT_EQ(readOut->WindSpeedText->GetText(), "Wind 22.4 mph");
    EXPECT_EQ(readOut->WindDirectionText->GetText(), "Wind from 45 deg");
    EXPECT_EQ(readOut->RelativeWindDirectionArrow->GetTransform()->LocalRotation(), arrowBefore)
        << "no main camera: the arrow stays as it was";
}

// The texts are rewritten on each refresh, so a single allocation in that path would recur in
// every frame of play. The test varies all the inputs to make sure that changing text lengths do
// not allocate either.
TEST_F(DeveloperDisplaysTest, AReadOutFrameAllocatesNothingWhateverItShows) {
    // Without a working counter the difference at the end would prove nothing, so the test reports
    // itself as skipped instead of passing emptily.
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    StadiumWeatherController* const weather =
        Engine::GameObject::Create("Weather")->AddComponent<StadiumWeatherController>();
    const DeveloperDisplays displays = CreateDeveloperDisplays(stage.match);
    BallPhysicsUI* const readOut = displays.BallPhysics;
    readOut->WeatherController = weather;
    Engine::Physics::Rigidbody* const body = stage.ball->Rigidbody();
    // Varies speed, heading and wind with the frame number, so the run is repeatable. The wind
    // angle stays from -180 up to just under 180: frame 0 gives -180, frame 10 gives 170 - 180 =
    // -10, and frame 22 wraps from 374 to 14 and gives -166.
    const auto frame = [&](const int i) {
        const float t = static_cast<float>(i);
        body->SetVelocity({std::sin(t) * 30.0f, 2.0f, std::cos(t * 0.7f) * 25.0f});
        weather->SetCurrentWindSpeed(3.0f + std::sin(t));
        weather->SetCurrentWindAngle(std::fmod(t * 17.0f, 360.0f) - 180.0f);
        readOut->Update();
    };
    for (int i = 0; i < 10; ++i) frame(i);  // warmed up: each text has grown to its longest
    // Read after the warm-up, because the counter also holds what the set-up and the first ten
    // frames allocated. Only the difference over the next hundred frames counts.
    const long before = ::Testing::Allocations();
    for (int i = 10; i < 110; ++i) frame(i);
    EXPECT_EQ(::Testing::Allocations() - before, 0);
}

// What the window's immediate-mode layer is asked to draw.
class RecordingLayer final : public Engine::UI::DebugLayer {
public:
    void BigLabel(const char* const id, const Engine::Vector2& topLeft, const Engine::Vector2& size,
                  const std::string_view text, const uint32_t rgba) override {
        // The text arrives as a view that need not outlive this call, so the record keeps its own
        // string.
        labels.push_back({id, topLeft, size, std::string(text), rgba});
    }
    // Owns copies of all the arguments, which lets a test examine them after the drawing call has
    // returned.
    struct Label {
        std::string id;
        Engine::Vector2 topLeft;
        Engine::Vector2 size;
        std::string text;
        uint32_t rgba;
    };
    // Grows in call order and is not cleared, so its size is the number of labels drawn since the
    // layer was made.
    std::vector<Label> labels;
};

// The counter closes a second by game time but counts the frames that were run, which is why a
// freeze makes the next reading larger.
TEST_F(DeveloperDisplaysTest, TheFrameCounterCountsWholeSecondsOfGameTime) {
    const DeveloperDisplays displays = CreateDeveloperDisplays(stage.match);
    FrameRateDisplay* const counter = displays.FrameRate;
    // 1/64 is a power of two, so 64 additions give exactly 1.0 and the boundary falls on frame 64.
    // The fixture's 1/50 has no exact binary form and could land a frame early or late.
    Engine::HeadlessDriver frames(1.0f / 64.0f);  // a second of these adds up exactly
    // 63 frames make 0.984375 s, the last point before the first second is complete.
    frames.RunFrames(63);
    EXPECT_EQ(counter->Fps(), 0.0f) << "no second completed yet";
    frames.RunFrames(1);
    EXPECT_EQ(counter->Fps(), 64.0f);

    // Frozen, the second never completes; the first count after includes every paused frame.
    Engine::Time::FreezeTime();
    frames.RunFrames(200);
    // Game time stood still for those 200 frames, so the reading is still the one from the first
    // second.
    EXPECT_EQ(counter->Fps(), 64.0f);
    Engine::Time::UnfreezeTime();
    frames.RunFrames(64);
    // The 200 frozen frames and the 64 that complete the second add up to 264.
    EXPECT_EQ(counter->Fps(), 264.0f);

    // Drawn through the debug layer, white, below the score bar.
    RecordingLayer layer;
    counter->OnGUI(layer);
    // Fatal on purpose: the checks below index the first label, which must exist.
    ASSERT_EQ(layer.labels.size(), 1u);
    EXPECT_EQ(layer.labels[0].text, "264 FPS");
    EXPECT_EQ(layer.labels[0].topLeft, Engine::Vector2(10.0f, 96.0f));
    EXPECT_EQ(layer.labels[0].size, Engine::Vector2(200.0f, 200.0f));
    EXPECT_EQ(layer.labels[0].rgba, 0xffffffffu);
}

#if defined(RUGBY_DEBUG_CHEATS)

// Stands for a side's team AI: only whether a person controls the side matters here.
class SideAI final : public Engine::Component, public ITeamAI {
public:
    // Set by MakeTeam. It decides whether the side counts as the user's or the computer's when the
    // ball is stolen.
    bool user = false;
    // The co_return makes this a coroutine that ends at once, so a director waiting for the side's
    // reset is not held up.
    Engine::Routine DirectorReset() override { co_return; }
    void ForceRebuildFormation() override {}
    bool UserControlled() const override { return user; }
};

// Stands for a player's AI: it is never downed, has no events and resets at once, so canInteract
// is the one answer that a test can change.
class StandInPlayerAI final : public Engine::Component, public IPlayerAI {
public:
    // True by default, so a new player can take the ball. The steal test clears it to make a
    // player busy.
    bool canInteract = true;
    bool CanInteract() const override { return canInteract; }
    bool IsEventActive(std::string_view) const override { return false; }
    void FireNextEvent(std::string_view, std::optional<Engine::Vector2>) override {}
    void ClearAllEvents() override {}
    bool IsDowned() const override { return false; }
    void SetIsDowned(bool) override {}
    void Reset() override {}
    Engine::Routine DirectorReset() override { co_return; }
    bool IsAIEnabled() const override { return true; }
};

// Adds what the cheats act on: a messenger, a user-controlled home side and a computer-controlled
// away side of three players each, and a director. The derived tests click buttons by caption or
// drive the repossessor directly.
class DebugCheatsTest : public DeveloperDisplaysTest {
protected:
    void SetUp() override {
        // Must come first, since it builds the stage whose match is wired up below.
        DeveloperDisplaysTest::SetUp();
        Match* const match = stage.match;
        messenger = match->GetGameObject()->AddComponent<MatchMessenger>();
        match->Messenger = messenger;
        // The link is set in both directions: the match finds its messenger, and the messenger
        // knows its match.
        messenger->Match = match;
        home = MakeTeam("Home", true);
        away = MakeTeam("Away", false);
        match->HomeTeam = home;
        match->AwayTeam = away;
        for (Team* const team : {home, away}) {
            for (const char* name : {"First", "Second", "Third"}) MakePlayer(team, name);
        }
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        director->DirectorData = std::make_shared<DirectorData>();
        match->Director = director;
        // Created last, when the match already has its teams, messenger and director for the
        // buttons to work on.
        displays = CreateDeveloperDisplays(match);
        // A fatal failure during set-up keeps the test body from running, so the tests can use
        // both pointers without checking them again.
        ASSERT_NE(displays.Canvas, nullptr);
        ASSERT_NE(displays.Repossessor, nullptr);
    }
    Team* MakeTeam(const char* name, const bool user) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, stage.stadium);
        object->AddComponent<SideAI>()->user = user;
        Team* const team = object->AddComponent<Team>();
        team->Match = stage.match;
        team->TeamData = std::make_shared<TeamData>();
        team->TeamData->FullTeamName = name;
        return team;
    }
    // Appends the player to both the full list and the active list, so positions follow the order
    // of creation: First is 0, Second is 1 and Third is 2.
    Player* MakePlayer(Team* const team, const char* name) {
        Engine::GameObject* const object = Engine::GameObject::Create(name, team->GetGameObject());
        object->AddComponent<PlayerPossession>();
        object->AddComponent<StandInPlayerAI>();
        Player* const player = object->AddComponent<Player>();
        player->Team = team;
        player->PlayerData = std::make_shared<PlayerData>();
        player->PlayerData->FirstName = name;
        team->Players.push_back(player);
        team->ActivePlayerList.push_back(player);
        return player;
    }
    // The index is not checked and must be below the length of the active list, which is three for
    // both sides here.
    Player* PlayerAt(const Team* team, const size_t index) const { return team->ActivePlayerList[index].Get(); }
    // The canvas's buttons by caption, in the order they were added.
    std::vector<Engine::UI::Button*> Buttons() const {
        std::vector<Engine::UI::Button*> buttons;
        const Engine::Transform* const column = displays.Canvas->ContainingTransform;
        for (int i = 0; i < column->ChildCount(); ++i) {
            // Children of the column without a button component are passed over, so other items in
            // it do not disturb the order.
            if (auto* const button = column->GetChild(i)->GetGameObject()->GetComponent<Engine::UI::Button>()) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    // Reads the text on or beneath the button's object and needs one to exist there.
    static std::string Caption(const Engine::UI::Button* button) {
        return button->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true)->GetText();
    }
    // Fires the button's click event without any pointer input, so the effect has happened by the
    // time this returns, unless the handler leaves work for later frames. An unknown caption is a
    // non-fatal failure, and the test carries on.
    void Click(const std::string& caption) {
        for (Engine::UI::Button* const button : Buttons()) {
            if (Caption(button) == caption) {
                button->OnClick.Invoke();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption;
    }
    // Builds the smallest rules tree the restart buttons need: an idle root that does nothing
    // itself and the DebugEventName variable they write. It is attached to the match, where the
    // buttons look for it.
    BT::BehaviorTree* RulesTree() {
        const auto asset = BT::ExternalBehaviorTree::FromText("rules", R"({
          "variables": [{"name": "DebugEventName", "type": "BT.SharedString", "value": ""}],
          "root": {"type": "BT.Idle"}})");
        // If the text does not parse, the asset's own error is printed with the failure.
        EXPECT_TRUE(asset->Init()) << asset->Error();
        auto* const tree = stage.match->GetGameObject()->AddComponent<BT::BehaviorTree>();
        tree->SetExternalBehavior(asset);
        stage.match->RulesBehavior = tree;
        return tree;
    }

    MatchMessenger* messenger = nullptr;
    Team* home = nullptr;
    Team* away = nullptr;
    Director* director = nullptr;
    DeveloperDisplays displays;
};

// Comparing the whole list checks the number, the spelling and the order together: ten restarts,
// eight scores and five match controls make 23.
TEST_F(DebugCheatsTest, TheCanvasHasItsTwentyThreeButtonsInOrder) {
    std::vector<std::string> captions;
    for (const Engine::UI::Button* button : Buttons()) {
        captions.push_back(Caption(button));
        // The object's name must equal its caption as well, so a button can also be found by name
        // in the scene.
        EXPECT_EQ(button->GetGameObject()->Name(), captions.back());
        EXPECT_TRUE(button->GetGameObject()->ActiveSelf());
    }
    const std::vector<std::string> expected{
        "Home Scrum",         "Away Scrum",         "Home Lineout",        "Away Lineout",       "Home Kickoff",
        "Away Kickoff",       "Home Dropout",       "Away Dropout",        "Home Penalty",       "Away Penalty",
        "Home ScoreTry",      "Away ScoreTry",      "Home ScoreConversion", "Away ScoreConversion",
        "Home ScoreDropGoal", "Away ScoreDropGoal", "Home ScorePenalty",   "Away ScorePenalty",  "Start Replay",
        "End Replay",         "End Period",         "Finish Match",        "Exit Match"};
    EXPECT_EQ(captions, expected);
}

TEST_F(DebugCheatsTest, RestartButtonsSetTheRulesTreesDebugEventNameWithoutBlanks) {
    BT::BehaviorTree* const rules = RulesTree();
    // Gives the tree that was just added one frame to start before a click writes to its variable.
    driver.RunFrames(1);
    // Each click overwrites the variable, so the cases need no reset between them, and a click
    // that did nothing would still show the previous name.
    for (const auto& [caption, name] : {std::pair{"Home Scrum", "HomeScrum"}, std::pair{"Away Penalty", "AwayPenalty"},
                                        std::pair{"Away Kickoff", "AwayKickoff"}}) {
        Click(caption);
        EXPECT_EQ(rules->GetVariableValue<std::string>("DebugEventName"), name) << caption;
    }
}

// The side is taken out of the caption: "Away ScorePenalty" sends a message named "ScorePenalty",
// and the team travels as the message's reference team.
TEST_F(DebugCheatsTest, ScoreButtonsSendTheScoreAsAPlayerMessageOfTheSidesFirstPlayer) {
    std::vector<std::tuple<std::string, Player*, Team*, Player*>> sent;
    // The listener holds a reference to a local list, so nothing may send a player message through
    // this messenger once the test body has ended.
    messenger->OnPlayerMessage.AddListener([&sent](const PlayerRef& target, const MessagePtr& message) {
        sent.emplace_back(message->MessageName, message->ReferencePlayer.Get(), message->ReferenceTeam.Get(), target.Get());
    });
    Click("Away ScorePenalty");
    Click("Home ScoreTry");
    // Exactly two entries also means one message per click, sent inside the click, since no frame
    // has run.
    ASSERT_EQ(sent.size(), 2u);
    // The same first player is both the target of the message and the player it refers to.
    EXPECT_EQ(sent[0], std::make_tuple(std::string("ScorePenalty"), PlayerAt(away, 0), away, PlayerAt(away, 0)));
    EXPECT_EQ(sent[1], std::make_tuple(std::string("ScoreTry"), PlayerAt(home, 0), home, PlayerAt(home, 0)));
}

TEST_F(DebugCheatsTest, DirectorButtonsDriveReplaysAndTheEnd) {
    std::vector<Director::EndCondition> ends;
    director->OnDirectorEnded.AddListener([&ends](const Director::EndCondition c) { ends.push_back(c); });
    driver.RunFrames(1);
    Click("Start Replay");
    // The state has changed inside the click; no frame is needed.
    EXPECT_EQ(director->HighLevelState(), DirectorState::HighLevelState::Replay);
    Click("End Replay");
    // Leaving the replay is allowed a few frames, so the check below asks only that the replay is
    // over and not which state follows.
    driver.RunFrames(5);
    EXPECT_NE(director->HighLevelState(), DirectorState::HighLevelState::Replay);
    Click("Finish Match");
    // A single entry also shows that the two replay buttons did not end the director.
    EXPECT_EQ(ends, std::vector<Director::EndCondition>{Director::EndCondition::MatchFinish});
}

TEST_F(DebugCheatsTest, ExitMatchEndsTheDirectorAsAManualExit) {
    std::vector<Director::EndCondition> ends;
    director->OnDirectorEnded.AddListener([&ends](const Director::EndCondition c) { ends.push_back(c); });
    // No frame has run yet, so the exit has to work on a director that has not been updated.
    Click("Exit Match");
    EXPECT_EQ(ends, std::vector<Director::EndCondition>{Director::EndCondition::ManualExit});
}

// The button moves the clock on by a fixed large amount and relies on the clock to stop at the
// period's end.
TEST_F(DebugCheatsTest, EndPeriodLeavesTheClockAtThePeriodsEnd) {
    MatchClock* const clock = stage.match->GetGameObject()->AddComponent<MatchClock>();
    clock->SetTimekeepingData(std::make_shared<MatchTimekeepingData>());
    stage.match->Clock = clock;
    clock->BeginPeriod(Match::MatchPeriod::FirstHalf, 0);
    // Moves the clock a minute into the half, so that the jump starts from inside the period and
    // not from its first moment.
    clock->SetCurrentOfficialTimeClamped(clock->CurrentOfficialTimeClamped() + 60.0f);
    const float before = clock->CurrentOfficialTimeClamped();
    Click("End Period");
    const float end = clock->CurrentOfficialTimeClamped();
    // The two bounds work together: the clock did move, yet by less than the full jump, so the
    // period's end must have cut it short.
    EXPECT_GT(end, before);
    EXPECT_LT(end, before + DebugCanvas::kEndPeriodSeconds) << "clamped to the period's end";
    Click("End Period");
    // Exact equality is intended: a second jump from the end must not move the clock at all.
    EXPECT_EQ(clock->CurrentOfficialTimeClamped(), end) << "already at the end";
}

// Covers the three outcomes in turn: a team-mate who is free, the other side when the flag is
// cleared, and no change when nobody on the chosen side is free.
TEST_F(DebugCheatsTest, StealingTheBallGivesItToTheNextPlayerWhoCanTakeIt) {
    Player* const first = PlayerAt(home, 0);
    first->PossessBall(stage.ball);
    // The steal has to start from a known holder, otherwise passing over the first player would
    // prove nothing.
    ASSERT_EQ(stage.ball->PossessionPlayer().Get(), first);
    PlayerAt(home, 1)->GetComponent<StandInPlayerAI>()->canInteract = false;
    displays.Repossessor->Repossess();
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(home, 2)) << "the holder and a busy player are passed over";

    displays.Repossessor->UserTeamRepossess = false;
    displays.Repossessor->Repossess();
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(away, 0)) << "or to the computer's side";

    // Makes the whole home side busy while an away player holds the ball, so the next steal finds
    // no candidate.
    for (size_t i = 0; i < 3; ++i) PlayerAt(home, i)->GetComponent<StandInPlayerAI>()->canInteract = false;
    displays.Repossessor->UserTeamRepossess = true;
    displays.Repossessor->Repossess();
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(away, 0)) << "nobody can take it: nothing changes";
}

TEST_F(DebugCheatsTest, TheGamesStealKeyHandsTheBallOverOncePerPress) {
    Engine::Input::SetConfiguration(Engine::InputConfiguration::LoadDefault());
    PlayerAt(home, 0)->PossessBall(stage.ball);
    // Runs one input frame by hand. The repossessor updates last, after the events are fed and
    // closed, so that it sees the key state of this frame.
    const auto frame = [this](std::vector<Engine::InputEvent> events) {
        Engine::Input::BeginFrame();
        for (const Engine::InputEvent& e : events) Engine::Input::Feed(e);
        Engine::Input::EndEvents(kFrame);
        displays.Repossessor->Update();
    };
    const int32_t f9 = static_cast<int32_t>(Engine::KeyCode::F9);
    frame({{0, Engine::InputEventType::KeyDown, f9, 0, 0}});
    // The first player holds the ball, so the press gives it to the second.
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(home, 1));
    frame({});  // held: no second hand-over
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(home, 1));
    // The key has to come up first, or the next key-down would not count as a new press.
    frame({{0, Engine::InputEventType::KeyUp, f9, 0, 0}});
    frame({{0, Engine::InputEventType::KeyDown, f9, 0, 0}});
    // The search begins at the front of the list and not after the holder: with the second player
    // holding, the ball returns to the first and does not go on to the third.
    EXPECT_EQ(stage.ball->PossessionPlayer().Get(), PlayerAt(home, 0));
    // Input is shared static state, so the pressed key and the loaded configuration are removed
    // before another test runs.
    Engine::Input::Clear();
    Engine::Input::SetConfiguration(Engine::InputConfiguration{});
}

#endif

}  // namespace
}  // namespace RugbyBase
