/*
 * Checks the grounding and pick-up nodes by calling OnStart and OnUpdate by hand on a small match
 * built by the fixture, with no tree around them. Most cases change one condition at a time and
 * ask again, so the order of the steps inside a test matters. The pick-up cases share BindPickup
 * and read PickupStarted, since the status alone does not tell waiting from picking up.
 */
#include "player_ai/Grounding.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "player_ai/PlayerSkillsTestSupport.h"

namespace RugbyBase::PlayerBehavior {
namespace {

using Type = TouchdownAction::Type;
using Auto = GameplayOptions::AutoMode;

// None is in the table too, so that a kind without a rate of its own is known to give 0.
TEST(TouchdownTaskTest, BrakingByGroundingKind) {
    const std::pair<Type, float> cases[] = {{Type::None, 0.0f},           {Type::TryDiveFlamboyant, 24.0f},
                                            {Type::TryTouchdown, 0.6f},   {Type::TryDive, 24.0f},
                                            {Type::Touchdown, 0.6f}};
    for (const auto& [type, rate] : cases) EXPECT_FLOAT_EQ(TouchdownTask::GetSlowPlayerScale(type), rate);
    EXPECT_TRUE(TouchdownTask::IsDiving(Type::TryDive));
    EXPECT_FALSE(TouchdownTask::IsDiving(Type::TryTouchdown));
}

class GroundingTest : public Testing::PlayerSkillsFixture {
protected:
    // A home player at the centre, told to pick up the match ball.
    void BindPickup(PickupBallTask& task) {
        // An acting player is needed because one from MakePlayer has no animator, hence no
        // actions, and could not begin a pick-up.
        Player* const player = MakeActingPlayer(home, {0.0f, 0.0f});
        auto event = std::make_shared<BaseEvent>("PickupBall");
        event->ReferenceBall = Engine::Ref<Ball>(ball);
        Bind(task, player, event);
        task.Match = Engine::Ref<Match>(match);
    }
};

TEST_F(GroundingTest, AssistsFollowTheUsersSettingsForTheUsersPlayerOnly) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    IsAutoGroundEnabled ground;
    IsAutoTryEnabled tryAssist;
    ground.Player = PlayerRef(player);
    tryAssist.Player = PlayerRef(player);
    EXPECT_EQ(ground.OnUpdate(), BT::TaskStatus::Success);  // autonomous: always on

    auto* const director = Engine::GameObject::Create("Director", stadium)->AddComponent<Director>();
    director->DirectorData = std::make_shared<DirectorData>();
    match->Director = director;
    AIOf(player).PlayerControlMode = PlayerAI::ControlMode::UserControl;
    // The user now controls the player and no assist has been switched on yet, so both conditions
    // fail.
    EXPECT_EQ(ground.OnUpdate(), BT::TaskStatus::Failure);
    EXPECT_EQ(tryAssist.OnUpdate(), BT::TaskStatus::Failure);
    // Ground is set without the try assist, so the two conditions must part here. Sprint beside it
    // shows that the options are tested flag by flag and not as one whole value.
    director->DirectorData->GameplayOptions.UserAutoplayOptions = Auto::Sprint | Auto::Ground;
    EXPECT_EQ(ground.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_EQ(tryAssist.OnUpdate(), BT::TaskStatus::Failure);
    AIOf(player).PlayerControlMode = PlayerAI::ControlMode::AIControl;
    // The try assist is still off in the options, so this success comes from the control mode
    // alone.
    EXPECT_EQ(tryAssist.OnUpdate(), BT::TaskStatus::Success);
}

TEST_F(GroundingTest, AGroundingWithoutItsActionEndsAtOnce) {
    Player* const player = MakePlayer(home, {0.0f, 49.0f});  // no animator: no actions
    Hold(player);
    TouchdownTask task;
    task.Player = PlayerRef(player);
    // Has to exist before OnStart, or a warning logged there would be missed.
    Engine::LogCapture log;
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Success);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "TouchdownTask: no \"Touchdown\" action"));
    // Success here means only that the task has ended: without the action the ball is not released
    // and stays with the player.
    EXPECT_TRUE(player->PlayerInPossession());
}

TEST_F(GroundingTest, ABallAboveTwoMetresOrInTheKnockOnWindowIsLeftAlone) {
    PickupBallTask task;
    BindPickup(task);
    // The ball is straight above the player, so its height of 2.5 m is the only thing that keeps
    // him from it.
    PlaceBall({0.0f, 2.5f, 0.0f});
    task.OnStart();
    EXPECT_FALSE(task.PickupStarted());
    EXPECT_EQ(task.OnUpdate(), BT::TaskStatus::Running);

    // From here the knock-on must be what holds him back, because the ball is lowered into reach
    // before the next update.
    match->CurrentKnockOn = std::make_shared<KnockOn>();
    task.KnockOnIgnoreTime = 100.0f;
    PlaceBall({0.0f, 0.1f, 0.0f});  // at his feet
    task.OnUpdate();
    EXPECT_FALSE(task.PickupStarted());
    task.KnockOnIgnoreTime.SetValue(-1.0f);  // the window is over
    task.OnUpdate();
    EXPECT_TRUE(task.PickupStarted());
}

// A ball dropped during this frame's updates waits for the next frame, when the laws have ruled
// on it first: otherwise the side whose players update later would reach every dropped ball.
TEST_F(GroundingTest, ABallDroppedThisFrameIsLeftAloneUntilTheNextFrame) {
    PickupBallTask task;
    BindPickup(task);
    PlaceBall({0.0f, 0.1f, 0.0f});  // at his feet
    // Passing through Held makes the change to Loose a fresh drop that belongs to the current
    // frame.
    ball->SetBallMode(Ball::Mode::Held);
    ball->SetBallMode(Ball::Mode::Loose);
    task.OnStart();
    EXPECT_FALSE(task.PickupStarted());
    // Nothing but the frame changes between the two checks, so the frame alone decides whether the
    // pick-up may start.
    Run(1);
    task.OnUpdate();
    EXPECT_TRUE(task.PickupStarted());
}

// Walks through the three states in turn: no holder succeeds, a standing holder fails and a downed
// holder succeeds.
TEST_F(GroundingTest, IsPossessionPlayerDownedWhenNobodyHoldsTheBall) {
    IsPossessionPlayerDowned condition;
    condition.Match = Engine::Ref<Match>(match);
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Success);
    Player* const holder = MakePlayer(home, {0.0f, 0.0f});
    Hold(holder);
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);
    AIOf(holder).SetIsDowned(true);
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Success);
}

TEST_F(GroundingTest, PressureIsTheOpponentNearestTheBallWithinTheDistance) {
    Player* const player = MakePlayer(home, {0.0f, 0.0f});
    Player* const opponent = MakePlayer(away, {0.0f, 4.0f});
    IsUnderPressure condition;
    condition.Player = PlayerRef(player);
    condition.MinimumPressureDistance = 5.0f;
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);  // the opponents' list is empty
    // The opponent already stood 4 m away, inside the limit of 5. The condition goes by this
    // ordered list, so he counts only once he is in it.
    BoardOf(away).order.push_back(opponent);
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Success);
    condition.MinimumPressureDistance.SetValue(4.0f);  // closer than, not at
    EXPECT_EQ(condition.OnUpdate(), BT::TaskStatus::Failure);
}

}  // namespace
}  // namespace RugbyBase::PlayerBehavior
