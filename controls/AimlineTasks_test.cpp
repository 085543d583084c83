// The aim tasks in a small tree: the angle sweep about the goal and the force sweep, each
// turning at its bounds with one direction shared by both and kept across runs, and the
// set, compare and clamp tasks.
#include "controls/AimlineTasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "behavior/Behavior.h"
#include "controls/ControlsTestSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "match/Director.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"

namespace RugbyBase::MatchBehavior {
namespace {

using Mode = Aimline::Mode;

// Trees here are built from the same registry as the other control tests, so the aim tasks and
// their variable types must be registered in it.
BT::TaskRegistry& Registry() { return VarnelGameControls::Testing::ControlTaskRegistry(); }

// A bare list of entries, not whole JSON: Build puts the enclosing brackets round it. The
// accessors in the fixture look these variables up by name, so a rename here has to be made there
// too.
constexpr const char* kVariables = R"(
    {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
    {"name": "Player", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
    {"name": "Team", "type": "RugbyBase.PlayerBehavior.SharedTeam"},
    {"name": "AimingKickAngle", "type": "BT.SharedFloat"},
    {"name": "AimingKickForce", "type": "BT.SharedFloat"},
    {"name": "AimlineMode", "type": "RugbyBase.MatchBehavior.SharedAimlineMode"},
    {"name": "Equal", "type": "BT.SharedBool", "value": true})";

class AimlineTasksTest : public ::testing::Test {
protected:
    // The kicker is not moved and the team keeps its default heading, which the sweep tests see as
    // a goal at 90 degrees and so a sweep from 55 to 125.
    void SetUp() override {
        Engine::Reset();
        match = Engine::GameObject::Create("Match")->AddComponent<Match>();
        match->SetPitchOffsets({35.0f, 50.0f});
        team = Engine::GameObject::Create("Team")->AddComponent<Team>();
        team->Match = match;
        player = Engine::GameObject::Create("Kicker")->AddComponent<Player>();
        player->Team = team;
    }
    // The tree goes first, while the match, team and player that its variables refer to still
    // exist.
    void TearDown() override {
        tree.reset();
        Engine::Reset();
    }
    // Wraps one root task in the shared variable list and starts it. A test may call it again for
    // another root: the new tree has its own variables, so values set in the old one are gone.
    void Build(const std::string& root) {
        const std::string text = std::string(R"({"variables": [)") + kVariables + R"(], "root": )" + root + "}";
        asset = BT::ExternalBehaviorTree::FromText("Aim.json", text, Registry());
        tree = asset->Instantiate();
        ASSERT_TRUE(tree) << asset->Error();
        // The references go in before Start, so that the first run already finds its match, player
        // and team.
        tree->GetVariable<Engine::Ref<Match>>("Match").SetValue(Engine::Ref<Match>(match));
        tree->GetVariable<PlayerRef>("Player").SetValue(PlayerRef(player));
        tree->GetVariable<TeamRef>("Team").SetValue(TeamRef(team));
        // One-shot tasks finish within a tick; restarting lets each further Tick run them again on
        // new values.
        tree->SetRestartWhenComplete(true);
        tree->Start();
    }
    float Angle() const { return tree->GetVariable<float>("AimingKickAngle").Value(); }
    float Force() const { return tree->GetVariable<float>("AimingKickForce").Value(); }
    Mode CurrentMode() const { return tree->GetVariable<Mode>("AimlineMode").Value(); }
    // Stands in for the tree's SetAimlineMode task, moving a running sweep from one stage to the
    // next.
    void SetMode(const Mode mode) { tree->GetVariable<Mode>("AimlineMode").SetValue(mode); }

    Match* match = nullptr;
    Team* team = nullptr;
    Player* player = nullptr;
    std::shared_ptr<BT::ExternalBehaviorTree> asset;
    std::unique_ptr<BT::Tree> tree;
};

constexpr const char* kAimTree = R"({"type": "RugbyBase.MatchBehavior.Aimline", "fields": {
    "Match": {"var": "Match"}, "Player": {"var": "Player"}, "TargetAngle": {"var": "AimingKickAngle"},
    "TargetForce": {"var": "AimingKickForce"}, "AimlineMode": {"var": "AimlineMode"}}})";

TEST_F(AimlineTasksTest, TheAngleSweepsThirtyFiveDegreesEitherSideOfTheGoalAndTurnsAtEachBound) {
    Build(kAimTree);
    constexpr float kFrame = 0.1f;
    // The first tick starts at the minimum and steps below it, which turns the sweep upward.
    EXPECT_EQ(tree->Tick(kFrame), BT::TaskStatus::Running);
    EXPECT_EQ(CurrentMode(), Mode::Angle);
    EXPECT_NEAR(Angle(), 55.0f - 5.1f, 1e-4f);
    // While the angle sweeps, the force already shows its starting value, half way between 5 and
    // the kicker's maximum.
    EXPECT_NEAR(Force(), 5.0f + (player->GetMaximumKickSpeed() - 5.0f) * 0.5f, 1e-4f);
    tree->Tick(kFrame);
    EXPECT_NEAR(Angle(), 55.0f, 1e-4f);
    float lowest = Angle();
    float highest = Angle();
    int32_t turns = 0;
    float previous = Angle();
    // The tick before went from 49.9 up to 55, so the count of turns starts from a rising line.
    bool rising = true;
    // Sixty ticks cover about 306 degrees of travel over a range of 70, a little over four passes,
    // which is enough for the three turns asked for below.
    for (int32_t i = 0; i < 60; ++i) {
        tree->Tick(kFrame);
        lowest = std::min(lowest, Angle());
        highest = std::max(highest, Angle());
        const bool nowRising = Angle() > previous;
        turns += nowRising != rising ? 1 : 0;
        rising = nowRising;
        previous = Angle();
    }
    // Unclamped: a crossing tick lies beyond the bound by at most one step.
    EXPECT_GT(highest, 125.0f);
    EXPECT_LE(highest, 125.0f + 5.1f + 1e-3f);
    // The lower bound is overshot in the same way: a falling step from just above 55 can end near
    // 49.9 before the sweep turns.
    EXPECT_GE(lowest, 55.0f - 5.1f - 1e-3f);
    EXPECT_GE(turns, 3);
}

// The direction is a single flag shared by both sweeps, so the force starts out the way the angle
// was last going, and a new run starts out the way the force was.
TEST_F(AimlineTasksTest, TheForceSweepsFromHalfWayInTheAngleSweepsLastDirectionWhichLaterRunsKeep) {
    Build(kAimTree);
    const float maximum = player->GetMaximumKickSpeed();
    const float halfWay = 5.0f + (maximum - 5.0f) * 0.5f;
    tree->Tick(0.1f);  // the angle sweep has turned upward
    SetMode(Mode::Force);
    const float angle = Angle();
    tree->Tick(0.1f);
    // The step is 12.6 a second times 0.1 s, and it is upward because the angle sweep had just
    // turned upward.
    EXPECT_NEAR(Force(), halfWay + 1.26f, 1e-4f);
    EXPECT_FLOAT_EQ(Angle(), angle);  // the angle holds while the force sweeps
    // Long enough to meet both bounds, each of which may be passed by at most one step of 1.26.
    for (int32_t i = 0; i < 200; ++i) {
        tree->Tick(0.1f);
        EXPECT_GE(Force(), 5.0f - 1.26f - 1e-3f);
        EXPECT_LE(Force(), maximum + 1.26f + 1e-3f);
    }
    // Run until the sweep heads up, then start a new run: its angle sweep goes on upward.
    float before = Force();
    tree->Tick(0.1f);
    // Stops as soon as a tick has not lowered the force. If the first tick already raised it, the
    // loop does not run at all.
    while (Force() < before) {
        before = Force();
        tree->Tick(0.1f);
    }
    // Stop interrupts the task while it is still Running, so it is OnEnd that has to put the mode
    // back to Inactive.
    tree->Stop();
    EXPECT_EQ(CurrentMode(), Mode::Inactive);  // a run cut off mid-aim hides the ribbon
    tree->Start();
    tree->Tick(0.1f);
    EXPECT_EQ(CurrentMode(), Mode::Angle);
    // The angle itself starts again from the minimum, 55. Only the direction carries over: a first
    // run goes down to 49.9, this one up to 60.1.
    EXPECT_NEAR(Angle(), 55.0f + 5.1f, 1e-4f);
    EXPECT_NEAR(Force(), halfWay, 1e-4f);
}

// Angles are measured from +x toward +y. From (10, 40) to the goal at (0, 50) the offset is (-10,
// 10), which gives 135; from (-10, 40) it is (10, 10), which gives 45.
TEST(AimlineAngleToGoal, PointsAtTheMiddleOfTheTryLineTheSideAttacks) {
    struct Case {
        Engine::Vector2 from, heading;
        float angle;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 1.0f}, 90.0f},
        {{0.0f, 0.0f}, {0.0f, -1.0f}, -90.0f},
        {{10.0f, 40.0f}, {0.0f, 1.0f}, 135.0f},
        {{-10.0f, 40.0f}, {0.0f, 1.0f}, 45.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AngleToGoal(c.from, c.heading, 50.0f), c.angle, 1e-4f);
}

// The sequence succeeds only if the compare task, in the same tick, sees the mode that the set
// task has just written.
TEST_F(AimlineTasksTest, SetAndCompareTheMode) {
    Build(R"({"type": "BT.Sequence", "children": [
        {"type": "RugbyBase.MatchBehavior.SetAimlineMode", "fields": {"AimlineMode": {"var": "AimlineMode"}, "Mode": "Force"}},
        {"type": "RugbyBase.MatchBehavior.CompareSharedAimlineMode", "fields": {"Variable": {"var": "AimlineMode"}, "Value": "Force", "Equal": {"var": "Equal"}}}
    ]})");
    EXPECT_EQ(tree->Tick(0.1f), BT::TaskStatus::Success);
    EXPECT_EQ(CurrentMode(), Mode::Force);
    // The mode still matches the value, so with Equal turned off the condition has to fail, and
    // the sequence with it.
    tree->GetVariable<bool>("Equal").SetValue(false);
    EXPECT_EQ(tree->Tick(0.1f), BT::TaskStatus::Failure);
}

// Both tasks number the angle by the side's heading, so a side heading -y works with 270 where
// atan2 would give -90.
TEST_F(AimlineTasksTest, TheAngleStartsUpTheSidesWayAndIsClampedToItsHalfOfThePitch) {
    Build(R"({"type": "BT.Sequence", "children": [
        {"type": "RugbyBase.MatchBehavior.InitialiseAimlineAngle", "fields": {"Team": {"var": "Team"}, "AimlineAngle": {"var": "AimingKickAngle"}}}
    ]})");
    tree->Tick(0.1f);
    EXPECT_FLOAT_EQ(Angle(), 90.0f);
    team->TeamHeading = {0.0f, -1.0f};
    tree->Tick(0.1f);
    EXPECT_FLOAT_EQ(Angle(), 270.0f);

    // The limit is measured in from straight across at both ends: 20 leaves 20 to 160 for a side
    // heading +y and 200 to 340 for one heading -y. The kick-off limit of 60 narrows the first to
    // 60 to 120.
    Build(R"({"type": "RugbyBase.MatchBehavior.ClampAimlineAngle", "fields": {"Team": {"var": "Team"},
        "ClampLimit": 20, "ClampLimitKickOff": 60, "AimlineAngle": {"var": "AimingKickAngle"}}})");
    struct Case {
        float headingY;
        bool kickOff;
        float angle, clamped;
    };
    const Case cases[] = {
        {1.0f, false, 10.0f, 20.0f},    {1.0f, false, 170.0f, 160.0f}, {1.0f, false, 90.0f, 90.0f},
        {-1.0f, false, 190.0f, 200.0f}, {-1.0f, false, 350.0f, 340.0f}, {-1.0f, false, 90.0f, 200.0f},
        // The same direction clamps the same way however it is numbered: atan2's -90 is the
        // -y side's 270, and 350 is a +y side's -10, just right of straight across.
        {-1.0f, false, -90.0f, 270.0f}, {-1.0f, false, -170.0f, 200.0f}, {1.0f, false, 350.0f, 20.0f},
        {1.0f, false, 450.0f, 90.0f},
        {1.0f, true, 30.0f, 60.0f},     {1.0f, true, 150.0f, 120.0f},
    };
    for (const Case& c : cases) {
        team->TeamHeading = {0.0f, c.headingY};
        // Nothing in the loop takes the match out of kick-off again, so the kick-off rows have to
        // stay last in the table.
        if (c.kickOff) match->SetupRestartOfPlayState(Match::MatchState::KickOff, {0.0f, 0.0f}, Engine::Ref<Team>(team));
        tree->GetVariable<float>("AimingKickAngle").SetValue(c.angle);
        tree->Tick(0.1f);
        EXPECT_FLOAT_EQ(Angle(), c.clamped) << c.angle << " heading " << c.headingY << " kick-off " << c.kickOff;
    }
}

// The rows cover the ends of both ranges: 180 is kept and -180 becomes 180 for a side heading +y,
// while 360 becomes 0 for one heading -y. Angles several turns out are brought in too, as -450
// plus two turns is 270.
TEST(AimlineAngleForHeading, NumbersADirectionInTheSidesUnbrokenForwardArc) {
    struct Case {
        float angle;
        bool upPitch;
        float numbered;
    };
    const Case cases[] = {
        {90.0f, true, 90.0f},    {350.0f, true, -10.0f}, {-180.0f, true, 180.0f}, {540.0f, true, 180.0f},
        {-90.0f, false, 270.0f}, {270.0f, false, 270.0f}, {360.0f, false, 0.0f},  {-450.0f, false, 270.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AngleForHeading(c.angle, c.upPitch), c.numbered) << c.angle << " " << c.upPitch;
}

TEST_F(AimlineTasksTest, TheForceIsClampedBetweenTheMinimumAndTheKickersMaximumLowerBoundFirst) {
    Build(R"({"type": "RugbyBase.MatchBehavior.ClampAimlineForce", "fields": {"SharedMatch": {"var": "Match"},
        "Player": {"var": "Player"}, "ClampForceMin": 12, "ClampForceMinKickOff": 50, "AimlineForce": {"var": "AimingKickForce"}}})");
    const float maximum = player->GetMaximumKickSpeed();
    // The cases only mean something while the kicker's maximum lies between 12 and 50. If the
    // player's speed changes beyond that, these stop the test instead of letting it check the
    // wrong thing.
    ASSERT_LT(12.0f, maximum);
    ASSERT_GT(50.0f, maximum);
    const float between = (12.0f + maximum) * 0.5f;
    const std::pair<float, float> cases[] = {{3.0f, 12.0f}, {between, between}, {maximum + 10.0f, maximum}};
    for (const auto& [force, clamped] : cases) {
        tree->GetVariable<float>("AimingKickForce").SetValue(force);
        tree->Tick(0.1f);
        EXPECT_FLOAT_EQ(Force(), clamped) << force;
    }
    // At kick-off the minimum lies above the maximum: the lower bound wins.
    match->SetupRestartOfPlayState(Match::MatchState::KickOff, {0.0f, 0.0f}, Engine::Ref<Team>(team));
    tree->GetVariable<float>("AimingKickForce").SetValue(between);
    tree->Tick(0.1f);
    EXPECT_FLOAT_EQ(Force(), 50.0f);
}

// ---- [The stick turning the line, over real controls]

class TurnAimlineAngleTest : public VarnelGameControls::Testing::ControlsFixture {
protected:
    // The controls are not given to the director here: the test does that itself once its joypad
    // is set up.
    void SetUp() override {
        ControlsFixture::SetUp();
        match = Engine::GameObject::Create("Match")->AddComponent<Match>();
        director = Engine::GameObject::Create("Director")->AddComponent<RugbyBase::Director>();
        match->Director = director;
        asset = BT::ExternalBehaviorTree::FromText("Turn.json", R"({"variables": [
            {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
            {"name": "AimingKickAngle", "type": "BT.SharedFloat", "value": 90}],
          "root": {"type": "RugbyBase.MatchBehavior.TurnAimlineAngle", "fields": {"Match": {"var": "Match"},
            "JoypadIdentifier": "Stick", "TurnRate": 60, "AimlineAngle": {"var": "AimingKickAngle"}}}})", Registry());
        tree = asset->Instantiate();
        ASSERT_TRUE(tree) << asset->Error();
        tree->GetVariable<Engine::Ref<Match>>("Match").SetValue(Engine::Ref<Match>(match));
        tree->SetRestartWhenComplete(true);
        tree->Start();
    }
    // Ticks the tree before pumping input, so a touch made before this call reaches the task one
    // call later.
    void TickAndPump() {
        tree->Tick(kFrame);
        Frame();
    }
    float Angle() const { return tree->GetVariable<float>("AimingKickAngle").Value(); }

    Match* match = nullptr;
    RugbyBase::Director* director = nullptr;
    std::shared_ptr<BT::ExternalBehaviorTree> asset;
    std::unique_ptr<BT::Tree> tree;
};

// The expected angles count ticks: none before the stick is seen, two to the right, a third to the
// right while the move left waits for its pump, then one back to the left, which leaves two steps
// in all.
TEST_F(TurnAimlineAngleTest, RightTurnsTheLineClockwiseAtTheRateAndNoInputHoldsIt) {
    AddJoypad("Stick", 1000, 0, 800, 800);
    Running({}, {"Stick"});
    director->GameControls = controls;
    TickAndPump();
    EXPECT_FLOAT_EQ(Angle(), 90.0f);  // no controls input yet
    Down(1, 1400, 400);
    Move(1, 1500, 400);
    // This tick runs before the press is pumped, so the angle is still 90 after it.
    TickAndPump();  // the pump of this frame sees the stick right
    TickAndPump();
    EXPECT_NEAR(Angle(), 90.0f - 60.0f * kFrame, 1e-4f);
    TickAndPump();
    EXPECT_NEAR(Angle(), 90.0f - 2.0f * 60.0f * kFrame, 1e-4f);
    Move(1, 1300, 400);
    TickAndPump();  // still the right the last pump saw
    TickAndPump();
    EXPECT_NEAR(Angle(), 90.0f - 2.0f * 60.0f * kFrame, 1e-4f);  // left turns it back
    const float held = Angle();

    // Without controls the angle stays as it is.
    match->Director = Engine::Ref<RugbyBase::Director>();
    // The finger is still held to the left, so the line would have turned on this tick if the task
    // could still reach the controls.
    tree->Tick(kFrame);
    EXPECT_FLOAT_EQ(Angle(), held);
}

}  // namespace
}  // namespace RugbyBase::MatchBehavior
