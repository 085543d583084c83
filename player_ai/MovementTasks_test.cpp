// Movement tasks on one or two players: the commands they hand the movement controller.
#include "player_ai/MovementTasks.h"

#include <gtest/gtest.h>

#include "player_ai/PlayerAITestSupport.h"
#include "player_ai/TeamTacticsServices.h"

namespace RugbyBase::Testing {
namespace {

using BT::TaskStatus;
using Engine::Vector2;
using PlayerBehavior::BaseEvent;
using PlayerBehavior::SharedBaseEvent;

// Gives each test a home player at the pitch origin, so expected targets and distances can be
// worked out from the event's numbers alone.
class MovementTasksTest : public PlayerAIFixture {
protected:
    void SetUp() override {
        // The base set-up runs first because MakePlayer and the home side come from it.
        PlayerAIFixture::SetUp();
        player = MakePlayer(home, {0.0f, 0.0f});
    }
    // Binds the task to the fixture player and wakes it.
    template <class T>
    void Bind(T& task, std::shared_ptr<BaseEvent> event = nullptr) {
        task.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(player));
        task.MovementController = PlayerBehavior::SharedPlayerMovementController(
            Engine::Ref<PlayerMovementController>(&ControllerOf(player)));
        // Fixed values that the urgency expectations build on, such as the 0.8 in the ball chase.
        task.Urgency = 0.8f;
        task.FacingUrgency = 0.5f;
        // Tasks without an Event member, such as GoToIdle and GoInDirection, skip this line at
        // compile time, so one helper serves them too.
        if constexpr (requires { task.Event; }) task.Event = SharedBaseEvent(std::move(event));
        // Waking and starting come after the fields are set, as in a real run where OnStart may
        // read them. Settings changed after Bind are picked up by the next OnUpdate.
        task.OnAwake();
        task.OnStart();
    }
    static std::shared_ptr<BaseEvent> At(const Vector2 position) {
        auto event = std::make_shared<BaseEvent>("GoTo");
        // Only the position is filled in; a test that needs a reference direction adds it to the
        // returned event.
        event->ReferencePosition = position;
        return event;
    }
    PlayerMovementController& Controller() const { return ControllerOf(player); }
    Player* player = nullptr;
};

TEST_F(MovementTasksTest, GoToLocationStopsOffsetShortAndFacesAlongTheApproach) {
    PlayerBehavior::GoToLocation task;
    task.Offset = 2.0f;
    Bind(task, At({0.0f, 10.0f}));
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    // The unit approach (0, 1) times Offset 2 is (0, 2), and (0, 10) less that is (0, 8).
    EXPECT_EQ(Controller().TargetPosition(), Vector2(0.0f, 8.0f));
    // The facing is the offset vector itself and is not normalised, hence length 2.
    EXPECT_EQ(Controller().TargetFacing(), Vector2(0.0f, 2.0f));
    // Exact is off by default, so the rough command is used and carries the default Range.
    EXPECT_FLOAT_EQ(Controller().TargetRange(), 1.0f);

    PlayerBehavior::GoToLocation noPosition;
    // An event without a reference position must fail the task rather than send the player to a
    // default point.
    Bind(noPosition, std::make_shared<BaseEvent>("GoTo"));
    EXPECT_EQ(noPosition.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MovementTasksTest, GoToLocationWithFacingPrefersItsOwnHeadingOverTheEvents) {
    auto event = At({10.0f, 0.0f});
    event->ReferenceDirection = Vector2(1.0f, 0.0f);
    PlayerBehavior::GoToLocationWithFacing task;
    task.HeadingOffset = 1.0f;
    Bind(task, event);
    // A zero heading counts as unset, which lets the event's (1, 0) through; one unit of
    // HeadingOffset then pulls the target from 10 back to 9.
    task.Heading = Vector2::zero;
    task.OnUpdate();
    EXPECT_EQ(Controller().TargetFacing(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(Controller().TargetPosition(), Vector2(9.0f, 0.0f));
    // The event still has its direction, so this shows the task's own heading winning once it is
    // not zero.
    task.Heading = Vector2(0.0f, -1.0f);
    task.HeadingScale = 2.0f;
    task.OnUpdate();
    EXPECT_EQ(Controller().TargetFacing(), Vector2(0.0f, -2.0f));
    // The scaled heading is (0, -2), and subtracting it from (10, 0) puts the target at (10, 2).
    EXPECT_EQ(Controller().TargetPosition(), Vector2(10.0f, 2.0f));
}

TEST_F(MovementTasksTest, GoToLocationWithFacingCompletesOnlyWhenSlowEnough) {
    PlayerBehavior::GoToLocationWithFacing task;
    task.CompleteInRange = true;
    Bind(task, At({0.0f, 0.5f}));
    // The player is 0.5 from the target, inside the default Range of 1, so the speed decides: 0.4
    // is below 0.5 and 1.0 is not.
    player->PlayerMotion->SetCurrentVelocity({0.0f, 0.4f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    player->PlayerMotion->SetCurrentVelocity({0.0f, 1.0f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    // Without stopping the speed no longer matters, and the same fast approach succeeds.
    task.StopAtTarget = false;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

TEST_F(MovementTasksTest, WaypointsAreRunThroughAndOnlyTheLastStops) {
    auto event = std::make_shared<PlayerBehavior::MoveViaWaypointsEvent>();
    // Not aimed at while there are waypoints, but the task fails without it.
    event->ReferencePosition = Vector2(0.0f, 30.0f);
    event->WayPoints = std::make_shared<std::vector<Vector2>>(std::vector<Vector2>{{0, 0.5f}, {0, 10}, {0, 20}});
    event->HasFinalFacingDirection = true;
    event->FinalFacingDirection = {1.0f, 0.0f};
    PlayerBehavior::GoToLocationViaWaypoints task;
    task.CompleteInRange = true;
    Bind(task, event);
    task.OnUpdate();  // within range of the first: on to the second, still aiming at the first
    EXPECT_EQ(task.CurrentWayPoint, 1);
    EXPECT_EQ(Controller().TargetPosition(), Vector2(0.0f, 0.5f));
    // StopAtTarget is on by default in the task, yet it is held back until the last waypoint.
    EXPECT_FALSE(Controller().StopAtTarget());
    task.OnUpdate();
    EXPECT_EQ(Controller().TargetPosition(), Vector2(0.0f, 10.0f));
    EXPECT_FALSE(Controller().StopAtTarget());

    // World z is pitch y, so the player is now 0.5 from the second waypoint, within the default
    // WaypointRange of 1, and the index moves to 2.
    player->GetTransform()->SetLocalPosition({0.0f, 0.0f, 9.5f});
    task.OnUpdate();
    EXPECT_EQ(task.CurrentWayPoint, 2);
    // At 15 the last waypoint is 5 away: too far to complete, but the stop flag and final facing
    // already apply.
    player->GetTransform()->SetLocalPosition({0.0f, 0.0f, 15.0f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_EQ(Controller().TargetPosition(), Vector2(0.0f, 20.0f));
    EXPECT_TRUE(Controller().StopAtTarget());
    EXPECT_EQ(Controller().TargetFacing(), Vector2(1.0f, 0.0f));
    player->GetTransform()->SetLocalPosition({0.0f, 0.0f, 19.5f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    // Completing does not step the index past the end of the list.
    EXPECT_EQ(task.CurrentWayPoint, 2);
}

TEST_F(MovementTasksTest, AnEmptyWaypointListHeadsForTheReferencePositionWithoutStopping) {
    auto event = std::make_shared<PlayerBehavior::MoveViaWaypointsEvent>();
    event->ReferencePosition = Vector2(0.0f, 0.5f);
    PlayerBehavior::GoToLocationViaWaypoints task;
    task.CompleteInRange = true;
    Bind(task, event);
    // The point is 0.5 away, inside Range, but the completion test belongs to the last waypoint
    // and an empty list has none.
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    EXPECT_EQ(Controller().TargetPosition(), Vector2(0.0f, 0.5f));
    EXPECT_FALSE(Controller().StopAtTarget());

    PlayerBehavior::GoToLocationViaWaypoints plain;
    // A plain BaseEvent has a position but is not a MoveViaWaypointsEvent, so the cast fails and
    // the task with it.
    Bind(plain, At({0.0f, 5.0f}));
    EXPECT_EQ(plain.OnUpdate(), TaskStatus::Failure);
}

TEST_F(MovementTasksTest, GoToBallAimsAtTheCarriersBallAndAtTheCatchHeightOfAKick) {
    Player* const carrier = MakePlayer(away, {4.0f, 6.0f});
    GiveBall(carrier);
    auto event = std::make_shared<BaseEvent>("Chase");
    event->ReferenceBall = ball;
    PlayerBehavior::GoToBall task;
    Bind(task, event);
    // The urgency reads the blackboard's distance to the ball, so it is sampled after the ball has
    // been given to the carrier.
    BlackboardOf(player).Resample();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    // A carried ball is neither loose nor kicked, so the target is its effective position with no
    // flight prediction.
    EXPECT_EQ(Controller().TargetPosition(), Vector2(4.0f, 6.0f));
    EXPECT_FLOAT_EQ(Controller().Urgency(), 1.0f);  // clamp(0.8 x 7.2 x 0.5)
    EXPECT_FLOAT_EQ(Controller().SlowFactor(), 2.0f);
}

TEST_F(MovementTasksTest, GoToBallAimsWhereAHighKickComesDownToJumpingCatchHeight) {
    auto event = std::make_shared<BaseEvent>("Chase");
    event->ReferenceBall = ball;
    PlayerBehavior::GoToBall task;
    Bind(task, event);
    LaunchBall({0.0f, 3.0f, 10.0f}, {0.0f, 6.0f, 5.0f}, Ball::Mode::Kicked);
    // Worked out before the update from the same two ball calls that the task uses for a ball
    // above jumping height.
    const Engine::Vector3 expected = ball->GetFutureProjectilePosition(ball->TimeToProjectileJumpingCatchHeight());
    task.OnUpdate();
    EXPECT_NEAR(Controller().TargetPosition().x, expected.x, 1e-4f);
    // The pitch y of the target is compared with the world z of the prediction.
    EXPECT_NEAR(Controller().TargetPosition().y, expected.z, 1e-4f);
    // Guards the test itself: the predicted point has to lie beyond the launch at z 10, or aiming
    // at the ball's present position could pass too.
    EXPECT_GT(expected.z, 10.0f);
}

// Records the skip positions a side is told of.
class RecordedSkipPositions final : public Engine::Component, public ITeamSkipPositions {
public:
    // The player argument is ignored, so the tests can check positions and call counts but not
    // whom they were for.
    void SetPlayerSkipPosition(const Player&, const Vector2 position) override { Set.push_back(position); }
    void UnsetPlayerSkipPosition(const Player&) override { ++Unset; }
    std::vector<Vector2> Set;
    int Unset = 0;
};

TEST_F(MovementTasksTest, GoToBallTellsTheSideItsSkipPositionOnlyWhenAskedTo) {
    // It sits on the team's own object because the tasks find it by asking the team for an
    // ITeamSkipPositions component.
    auto* const skips = home->GetGameObject()->AddComponent<RecordedSkipPositions>();
    Player* const carrier = MakePlayer(away, {4.0f, 6.0f});
    GiveBall(carrier);
    auto event = std::make_shared<BaseEvent>("Chase");
    event->ReferenceBall = ball;

    PlayerBehavior::GoToBall plain;
    Bind(plain, event);
    EXPECT_EQ(plain.OnUpdate(), TaskStatus::Running);
    EXPECT_TRUE(skips->Set.empty());

    PlayerBehavior::GoToBall recording;
    recording.SetSkipPosition = true;
    recording.CompleteInRange = true;
    recording.Range = 1.0f;
    Bind(recording, event);
    // The ball is about 7.2 away, outside Range 1, so the chase goes on and records its target.
    EXPECT_EQ(recording.OnUpdate(), TaskStatus::Running);
    ASSERT_EQ(skips->Set.size(), 1u);
    EXPECT_EQ(skips->Set[0], Vector2(4.0f, 6.0f));
    EXPECT_EQ(skips->Unset, 0);

    recording.Range = 10.0f;  // now within range: done, and the skip position is withdrawn
    EXPECT_EQ(recording.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(skips->Unset, 1);
    // The completing update returns before the set, so no second position is recorded.
    EXPECT_EQ(skips->Set.size(), 1u);
}

TEST_F(MovementTasksTest, GoToPlayerWithoutAMeetingPointHeadsForThePlayer) {
    Player* const target = MakePlayer(away, {3.0f, 4.0f});
    auto event = std::make_shared<BaseEvent>("Chase");
    event->ReferencePlayer = target;
    PlayerBehavior::GoToPlayer task;
    task.CompleteInRange = true;
    task.Range = 1.0f;
    Bind(task, event);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);  // standing still: no pursuit speed
    // The target is the other player's own position, 5 away and so outside Range 1.
    EXPECT_EQ(Controller().TargetPosition(), Vector2(3.0f, 4.0f));
    // Now 0.5 away, which is inside Range and completes the task.
    target->GetTransform()->SetLocalPosition({0.5f, 0.0f, 0.0f});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

TEST_F(MovementTasksTest, HookOntoPlayerKeepsTheSeparationExactly) {
    // The separation to be kept is (0, 0) less (2, 1), which is (-2, -1) on the pitch.
    Player* const hooking = MakePlayer(away, {2.0f, 1.0f});
    hooking->PlayerMotion->SetCurrentPitchVelocity({0.0f, 3.0f});
    auto event = std::make_shared<BaseEvent>("Maul");
    event->ReferencePlayer = hooking;
    PlayerBehavior::HookOntoPlayer task;
    task.PositionHooked = true;
    // Fields are set by hand because HookOntoPlayer is a plain BT::Action without the movement
    // controller that Bind assigns.
    task.Player = PlayerBehavior::SharedPlayer(Engine::Ref<Player>(player));
    task.Event = SharedBaseEvent(event);
    task.OnStart();
    // The velocity is already copied by OnStart, before any update.
    EXPECT_EQ(player->CurrentPitchVelocity(), Vector2(0.0f, 3.0f));
    hooking->GetTransform()->SetLocalPosition({7.0f, 0.0f, -4.0f});
    task.OnUpdate();
    // The other player's new place (7, -4) plus the stored (-2, -1) gives (5, -5).
    EXPECT_EQ(player->PitchPosition(), Vector2(5.0f, -5.0f));
    EXPECT_TRUE(player->PlayerMotion->MaintainCurrentVelocity);
    task.OnEnd();
    EXPECT_FALSE(player->PlayerMotion->MaintainCurrentFacing);
}

TEST_F(MovementTasksTest, IdleAndDirectionReissueTheirCommandEveryUpdate) {
    PlayerBehavior::GoInDirection direction;
    Bind(direction);
    // Set after Bind, so the expectation below shows that the direction is read on update and not
    // at start.
    direction.Direction = Vector2(1.0f, 0.0f);
    EXPECT_EQ(direction.OnUpdate(), TaskStatus::Running);
    ASSERT_TRUE(Controller().TargetDirection());
    EXPECT_EQ(*Controller().TargetDirection(), Vector2(1.0f, 0.0f));
    PlayerBehavior::GoToIdle idle;
    Bind(idle);
    EXPECT_EQ(idle.OnUpdate(), TaskStatus::Running);
    // Idling replaces the 0.8 that Bind gave the task; the controller ends with no urgency.
    EXPECT_FLOAT_EQ(Controller().Urgency(), 0.0f);
    EXPECT_TRUE(Controller().MaintainCurrentFacing());
}

}  // namespace
}  // namespace RugbyBase::Testing
