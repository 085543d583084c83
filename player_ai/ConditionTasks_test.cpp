// Condition and accessor tasks: the edge cases the trees rely on.
#include "player_ai/ConditionTasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "behavior/Tree.h"
#include "engine/Log.h"
#include "match/PlayerStats.h"
#include "player_ai/PlayerAITestSupport.h"

namespace RugbyBase::Testing {
namespace {

using BT::TaskStatus;
using Engine::Vector2;
using PlayerBehavior::BaseEvent;
using PlayerBehavior::SharedBaseEvent;
using PlayerBehavior::SharedPlayer;

// Gives each test one home player at the centre of the pitch. The tasks are plain objects here and
// their OnUpdate is called directly, so a test that needs OnStart or a host must supply it.
class ConditionTasksTest : public PlayerAIFixture {
protected:
    void SetUp() override {
        PlayerAIFixture::SetUp();
        // The fixture's own SetUp has to run first, because home comes from it.
        player = MakePlayer(home, {0.0f, 0.0f});
    }
    // Wraps the current player in a new SharedPlayer, so it can only be used after SetUp has made
    // him.
    SharedPlayer Bound() const { return SharedPlayer(Engine::Ref<Player>(player)); }
    Player* player = nullptr;
};

TEST_F(ConditionTasksTest, AnEmptyPlayerCountsAsDownedAndAsThePotentialChaserButCannotAct) {
    PlayerBehavior::PlayerIsDowned downed;
    PlayerBehavior::PlayerIsPotentialChaser chaser;
    PlayerBehavior::PlayerCanAct canAct;
    // The three tasks have had no Player assigned so far, which is the empty case under test.
    EXPECT_EQ(downed.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(chaser.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(canAct.OnUpdate(), TaskStatus::Failure);
    downed.Player = Bound();
    EXPECT_EQ(downed.OnUpdate(), TaskStatus::Failure);
    // The same task gives the new answer at once, so the flag is read afresh on each OnUpdate.
    AIOf(player).SetIsDowned(true);
    EXPECT_EQ(downed.OnUpdate(), TaskStatus::Success);
    chaser.Player = Bound();
    EXPECT_EQ(chaser.OnUpdate(), TaskStatus::Failure);  // no side AI names a chaser
    // Its result follows the player and the sides' choices of chaser alone.
    const BT::Variable* inputs[2] = {};
    // There is room for two entries, so a result of 1 shows how many the task filled in and not
    // how many would fit.
    ASSERT_EQ(chaser.ResultInputs(inputs, 2), 1);
    EXPECT_EQ(inputs[0], chaser.Player.GetVariable().get());
    const uint64_t* counters[1] = {};
    ASSERT_EQ(chaser.StateInputs(counters, 1), 1);
    EXPECT_EQ(counters[0], ITeamAIChaser::PickChanges());
}

TEST_F(ConditionTasksTest, EventConditions) {
    PlayerBehavior::IsEventDefined defined;
    defined.Event = SharedBaseEvent(std::make_shared<BaseEvent>(""));
    EXPECT_EQ(defined.OnUpdate(), TaskStatus::Failure);
    defined.Event.SetValue(std::make_shared<BaseEvent>("TrackPlayer"));
    EXPECT_EQ(defined.OnUpdate(), TaskStatus::Success);

    PlayerBehavior::CompareEventName compare;
    compare.Event = defined.Event;
    // Differs from the event's name in case alone, which must be enough to fail the comparison.
    compare.Compare = std::string("trackplayer");
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Failure);
    compare.Compare.SetValue("TrackPlayer");
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Success);
    // A variable that holds no event is an ordinary Failure, not an error.
    compare.Event.SetValue(nullptr);
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Failure);
}

TEST_F(ConditionTasksTest, CompareBallModePrefersTheEventsBallAndLogsWhenThereIsNone) {
    PlayerBehavior::CompareBallMode compare;
    compare.BallMode = Ball::Mode::Held;
    {
        Engine::LogCapture log;
        EXPECT_EQ(compare.OnUpdate(), TaskStatus::Failure);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Event.Value and Ball.Value were both null"));
    }
    // Puts the ball into Held mode, the mode this check compares with.
    GiveBall(player);
    compare.Ball = PlayerBehavior::SharedBall(Engine::Ref<Ball>(ball));
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Success);
    // The held ball is still in compare.Ball, so a fall back to it would succeed. The expected
    // Failure shows that the event alone decides.
    compare.Event = SharedBaseEvent(std::make_shared<BaseEvent>("NoBall"));  // an event without a ball
    EXPECT_EQ(compare.OnUpdate(), TaskStatus::Failure);
}

// A tree keeps the result while the ball variable and the balls' mode count stand; never with
// an event (whose ball may change inside it) or without a ball (reported on every check).
TEST_F(ConditionTasksTest, CompareBallModeNamesItsInputsOnlyForABallWithoutAnEvent) {
    PlayerBehavior::CompareBallMode compare;
    const BT::Variable* inputs[2] = {};
    // Neither an event nor a ball is set, so the task refuses to name inputs.
    EXPECT_EQ(compare.ResultInputs(inputs, 2), -1);
    compare.Ball = PlayerBehavior::SharedBall(Engine::Ref<Ball>(ball));
    ASSERT_EQ(compare.ResultInputs(inputs, 2), 1);
    EXPECT_EQ(inputs[0], compare.Ball.GetVariable().get());
    const uint64_t* counters[1] = {};
    ASSERT_EQ(compare.StateInputs(counters, 1), 1);
    EXPECT_EQ(counters[0], Ball::ModeChanges());
    // The ball is still bound and listed a moment ago; adding the event is what turns the answer
    // into -1.
    compare.Event = SharedBaseEvent(std::make_shared<BaseEvent>("Catch"));
    EXPECT_EQ(compare.ResultInputs(inputs, 2), -1);
}

TEST_F(ConditionTasksTest, OwnHalfExcludesHalfway) {
    PlayerBehavior::PlayerIsInOwnHalf ownHalf;
    ownHalf.Player = Bound();
    EXPECT_EQ(ownHalf.OnUpdate(), TaskStatus::Failure);
    // Pitch y is world z, so this puts the home player 0.1 behind halfway on his own side.
    player->GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    EXPECT_EQ(ownHalf.OnUpdate(), TaskStatus::Success);
    // Stands on the very spot where the home player just succeeded. The away side's own half is
    // the other one, so he must fail.
    Player* const visitor = MakePlayer(away, {0.0f, -0.1f});
    ownHalf.Player = SharedPlayer(Engine::Ref<Player>(visitor));
    EXPECT_EQ(ownHalf.OnUpdate(), TaskStatus::Failure);
}

// The home side defends the try line at -y. The cover man stands deep; the carrier is at the
// origin; one team-mate of the cover man stands where each case puts him.
TEST_F(ConditionTasksTest, TheLineIsBrokenOnlyWhenNoUprightTeamMateIsGoalSideWithinReach) {
    struct Case {
        const char* what;
        Vector2 mateAt;
        bool downed;
        // Null where the team-mate has no event.
        const char* mateEvent;
        TaskStatus expected;
    };
    const Case cases[] = {
        {"goal-side and near", {1.0f, -3.0f}, false, nullptr, TaskStatus::Failure},
        {"level with him", {-2.0f, 0.0f}, false, nullptr, TaskStatus::Failure},
        {"goal-side but on the ground", {1.0f, -3.0f}, true, nullptr, TaskStatus::Success},
        {"just broken away from", {0.5f, -0.5f}, false, "StandingTackleFail", TaskStatus::Success},
        {"still closing in", {0.5f, -2.0f}, false, "StandingTackle", TaskStatus::Failure},
        {"beaten, behind him", {0.0f, 2.0f}, false, nullptr, TaskStatus::Success},
        {"goal-side but out of reach", {0.0f, -8.0f}, false, nullptr, TaskStatus::Success},
    };
    // Faces -y, towards the try line the home side defends, so goal-side of him means a smaller y.
    Player* const carrier = MakePlayer(away, {0.0f, 0.0f}, {0.0f, -1.0f});
    player->GetTransform()->SetLocalPosition({0.0f, 0.0f, -15.0f});  // the cover man himself never counts
    Player* const mate = MakePlayer(home, {0.0f, 0.0f});
    GiveTree(mate);
    PlayerBehavior::IsLineBroken broken;
    broken.Player = Bound();
    broken.Match = PlayerBehavior::SharedMatch(Engine::Ref<Match>(match));
    EXPECT_EQ(broken.OnUpdate(), TaskStatus::Failure);  // nobody holds the ball
    GiveBall(carrier);
    for (const Case& c : cases) {
        // Pitch coordinates (x, y) go into world x and z, with height 0.
        mate->GetTransform()->SetLocalPosition({c.mateAt.x, 0.0f, c.mateAt.y});
        AIOf(mate).SetIsDowned(c.downed);
        // Position, downed flag and event are all set on each pass, so no row depends on the one
        // before it.
        AIOf(mate).FireEvent(c.mateEvent ? std::make_shared<BaseEvent>(c.mateEvent) : nullptr);
        EXPECT_EQ(broken.OnUpdate(), c.expected) << c.what;
    }
    // Our own man with the ball is no break.
    TakeBall(carrier);
    GiveBall(mate);
    // The mate still stands at (0, -8) from the last row, with only the cover man himself behind
    // him. Positions alone would not explain a Failure, so it comes from the ball being with the
    // home side.
    EXPECT_EQ(broken.OnUpdate(), TaskStatus::Failure);
}

// Kept at namespace scope because Stick is a plain function that can capture nothing, and its
// address is what the match receives. The value outlives a test, so set it before each read.
Vector2 gStick;
Vector2 Stick() { return gStick; }

// A tree run on a scene object, as a player's behaviour tree runs on the player.
class ObjectHost final : public BT::TreeHost {
public:
    explicit ObjectHost(Engine::GameObject* object) : object_(object) {}
    Engine::RoutineHandle StartTreeRoutine(Engine::Routine) override { return {}; }
    void StopTreeRoutine(Engine::RoutineHandle) override {}
    Engine::GameObject* TreeObject() const override { return object_; }

private:
    Engine::GameObject* object_;
};

// The stick is the one the player's match was handed; a match without one reads a released stick.
TEST_F(ConditionTasksTest, TheStickIsTheMatchsAndKeepsItsLastDirectionWhenReleased) {
    auto owned = std::make_unique<PlayerBehavior::GetHorizontalVerticalAxes>();
    // Taken before the pointer moves into the tree. Moving a unique_ptr leaves the task at the
    // same address, so the reference stays good for as long as the tree holds the task.
    PlayerBehavior::GetHorizontalVerticalAxes& axes = *owned;
    std::vector<std::unique_ptr<BT::Task>> tasks;
    tasks.push_back(std::move(owned));
    std::vector<BT::Tree::Node> nodes(1);
    nodes[0].Name = "Axes";
    BT::Tree tree("Test", std::move(tasks), std::move(nodes), {});
    ObjectHost host(player->GetGameObject());
    // Has to come before the first OnUpdate: without a host the task has no player to reach the
    // match through.
    tree.SetHost(&host);
    axes.Result = Vector2::zero;
    axes.Intensity = 0.0f;

    // Pushed while the match has no stick yet, so any trace of 0.8 in the result would mean the
    // task read it from somewhere else.
    gStick = {0.8f, 0.0f};
    axes.OnUpdate();
    EXPECT_EQ(axes.Result.Value(), Vector2(0.0f, 1.0f)) << "the match has no stick";
    EXPECT_FLOAT_EQ(axes.Intensity.Value(), 0.0f);

    match->InputAxes = &Stick;
    // Released before any push, which shows the starting direction.
    gStick = Vector2::zero;
    axes.OnUpdate();
    EXPECT_EQ(axes.Result.Value(), Vector2(0.0f, 1.0f));
    // Length 0.6, so the direction is scaled up to (-1, 0) and the 0.6 appears only as Intensity.
    gStick = {-0.6f, 0.0f};
    axes.OnUpdate();
    EXPECT_EQ(axes.Result.Value(), Vector2(-1.0f, 0.0f));
    EXPECT_FLOAT_EQ(axes.Intensity.Value(), 0.6f);
    gStick = Vector2::zero;
    axes.OnUpdate();
    EXPECT_EQ(axes.Result.Value(), Vector2(-1.0f, 0.0f));
    EXPECT_FLOAT_EQ(axes.Intensity.Value(), 0.0f);

    PlayerBehavior::GetHorizontalVerticalAxes loose;  // in no tree: no player, no match
    // A full push that must not show, although the match still has its stick.
    gStick = {0.0f, -1.0f};
    loose.OnUpdate();
    EXPECT_FLOAT_EQ(loose.Intensity.Value(), 0.0f);
}

TEST_F(ConditionTasksTest, AutoSprintFailsUnlessTheUserSwitchedItOn) {
    PlayerBehavior::AutoSprint sprint;
    sprint.Player = Bound();
    // A value neither 0 nor 1, so a write by the task would be noticed below.
    sprint.SprintInput = 0.5f;
    sprint.OnStart();
    EXPECT_EQ(sprint.OnUpdate(), TaskStatus::Failure);
    EXPECT_FLOAT_EQ(sprint.SprintInput.Value(), 0.5f);
}

TEST_F(ConditionTasksTest, ACollisionSharesMomentumByWeightPower) {
    Player* const other = MakePlayer(away, {0.0f, 1.0f});
    for (Player* const p : {player, other}) {
        // Weight power is read from this component, so both players need one before they collide.
        p->PlayerStats = p->GetGameObject()->AddComponent<PlayerStats>();
        // Equal Power leaves weight as the only difference, which gives shares of 2 to 1.
        p->PlayerData->Power = 80;
    }
    player->PlayerData->Weight = 100.0f;
    other->PlayerData->Weight = 50.0f;
    player->PlayerMotion->SetCurrentPitchVelocity({0.0f, 6.0f});
    // The event names the other party, while collide.Player is the one who runs into him.
    auto event = std::make_shared<BaseEvent>("Collide");
    event->ReferencePlayer = other;
    PlayerBehavior::CollideWithPlayer collide;
    collide.Player = Bound();
    collide.Event = SharedBaseEvent(event);
    // Stops the test if the weight power is zero, since the shares below would then mean nothing.
    ASSERT_GT(player->PlayerStats->CurrentWeightPower(), 0.0f);
    EXPECT_EQ(collide.OnUpdate(), TaskStatus::Success);
    // 100 * 6 + 50 * 0 = 600, shared over 150, gives 4 for both. Comparing the length of the
    // difference checks both components with one tolerance.
    EXPECT_NEAR((player->CurrentPitchVelocity() - Vector2(0.0f, 4.0f)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((other->CurrentPitchVelocity() - Vector2(0.0f, 4.0f)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(ConditionTasksTest, TeamHeadingArithmetic) {
    Player* const visitor = MakePlayer(away, {0.0f, 0.0f});
    PlayerBehavior::MultiplyByTeamHeadingVector3 multiply;
    multiply.Player = SharedPlayer(Engine::Ref<Player>(visitor));
    multiply.Vector3 = Engine::Vector3(1.0f, 2.0f, 3.0f);
    multiply.StoreResult = Engine::Vector3();
    multiply.OnUpdate();
    EXPECT_EQ(multiply.StoreResult.Value(), Engine::Vector3(-1.0f, -2.0f, -3.0f));
    PlayerBehavior::ResetInputAxesToForward forward;
    // The same visitor, whose side plays towards -y, so forward must come out as (0, -1).
    forward.Player = multiply.Player;
    forward.InputAxes = Vector2::zero;
    forward.OnUpdate();
    EXPECT_EQ(forward.InputAxes.Value(), Vector2(0.0f, -1.0f));
}

}  // namespace
}  // namespace RugbyBase::Testing
