// The ball's and the pitch's tree tasks, run on the default stadium.
#include <gtest/gtest.h>

#include "match/BallBehaviorTasks.h"
#include "match/BallTestSupport.h"
#include "match/KickingTee.h"
#include "match/PitchAreaTriggers.h"
#include "match/PitchBehaviorTasks.h"
#include "physics/Collision.h"

namespace RugbyBase {
namespace {

using BT::TaskStatus;
using Engine::Vector2;
using Engine::Vector3;
using BallMode = Ball::Mode;

// The tasks here run without a tree: each test fills in the fields and calls OnUpdate itself, so a
// result reflects the ball exactly as the preceding line left it.
class BallTasksTest : public BallFixture {
protected:
    BallBehavior::SharedBall BallVar() const { return BallBehavior::SharedBall(Engine::Ref<Ball>(ball)); }
    // Hands the tag straight to the trigger handler, as if the ball had just entered that area.
    // The ball does not move and no exit is sent, so flags from successive calls add up.
    void Enter(const char* tag) {
        Engine::Physics::Collision c;
        c.Tag = tag;
        ball->GetComponent<PitchAreaTriggers>()->OnTriggerEnter(c);
    }
};

// Two flags are asked for. With only InGoal entered the task fails, and once Touch has joined it
// the same task succeeds. PlayingArea then succeeds too, although both other flags are still set,
// so it does not mean that the ball is outside those areas.
TEST_F(BallTasksTest, PitchTriggerNeedsEveryFlag) {
    BallBehavior::CompareBallPitchTrigger task;
    task.Ball = BallVar();
    task.Location = PitchLocation::InGoal | PitchLocation::Touch;
    Enter("InGoal");
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure);
    Enter("Touch");
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    task.Location = PitchLocation::PlayingArea;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

// The kick starts at z = 40, between the 22 at 28 and the try line at 50, and flies towards the
// centre. The current flags lose TwentyTwo on the way, while the task goes on answering from where
// the Kicked mode began.
TEST_F(BallTasksTest, PreviousPitchTriggerIsWhereTheCurrentModeBegan) {
    BallBehavior::CompareBallPreviousPitchTrigger task;
    task.Ball = BallVar();
    task.Location = PitchLocation::TwentyTwo;
    ball->FreezeBall({0, 0.5f, 40}, Engine::Quaternion::identity);
    // This frame runs before the mode changes, so that the area flags can catch up with the ball's
    // new place before the kick records them.
    Frames(1);
    ball->SetBallMode(BallMode::Held);
    ball->KickBallWithVelocity({0, 15, -25});
    Frames(40);
    // A bounce would turn Kicked into Loose and start a new mode at the landing place, so the
    // expectations below hold only while the kick is still in the air.
    ASSERT_EQ(ball->BallMode(), BallMode::Kicked);
    EXPECT_FALSE(HasAllFlags(ball->CurrentLocation(), PitchLocation::TwentyTwo));
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

// Each bool field is the wanted answer, not a switch: the task succeeds when the ball's state
// equals it. That is why IsFixed = false fails on a held ball, which is fixed.
TEST_F(BallTasksTest, ModeConditionals) {
    BallBehavior::CompareBallCanChaseBall chase;
    chase.Ball = BallVar();
    chase.CanChase = true;
    BallBehavior::CompareBallMode mode;
    mode.Ball = BallVar();
    mode.Mode = BallMode::Thrown;
    BallBehavior::CompareBallKinematic kinematic;
    kinematic.Ball = BallVar();
    kinematic.IsKinematic = true;
    BallBehavior::CompareBallFixed fixed;
    fixed.Ball = BallVar();
    fixed.IsFixed = false;
    ball->SetBallMode(BallMode::Held);
    EXPECT_EQ(chase.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(kinematic.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(fixed.OnUpdate(), TaskStatus::Failure);
    ball->SetBallMode(BallMode::Thrown);
    // A thrown ball is loose from any hand and still may not be chased, unlike a kicked one.
    EXPECT_EQ(chase.OnUpdate(), TaskStatus::Failure);
    EXPECT_EQ(mode.OnUpdate(), TaskStatus::Success);
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_EQ(chase.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(kinematic.OnUpdate(), TaskStatus::Failure);
    // With no ball assigned the task fails whatever its Mode.
    BallBehavior::CompareBallMode none;
    EXPECT_EQ(none.OnUpdate(), TaskStatus::Failure);
}

// The task's Y is the world's z. At z = -46 the absolute value 46 exceeds 45 and succeeds, while
// the signed -46 does not and fails.
TEST_F(BallTasksTest, CompareXYOnAbsoluteY) {
    BallBehavior::CompareBallXY task;
    task.Ball = BallVar();
    task.CompareX = false;
    task.CompareAbsolute = true;
    task.IsGreaterThan = true;
    task.CompareValue = 45.0f;
    ball->FreezeBall({0, 0.5f, -46}, Engine::Quaternion::identity);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    task.CompareAbsolute = false;
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure);
}

// Unfreezing must not disturb a ball in play: Held, Kicked and Thrown all report Success and keep
// their mode, and only Frozen turns into Loose.
TEST_F(BallTasksTest, FreezeTaskUnfreezesOnlyAFrozenBall) {
    BallBehavior::FreezeBall task;
    task.Ball = BallVar();
    task.Frozen = false;
    for (const BallMode mode : {BallMode::Held, BallMode::Kicked, BallMode::Thrown}) {
        ball->SetBallMode(mode);
        EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
        EXPECT_EQ(ball->BallMode(), mode);
    }
    ball->SetBallMode(BallMode::Frozen);
    task.OnUpdate();
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
    task.Frozen = true;
    task.ResetForces = true;
    // The speed is given while the ball is Loose, so that ResetForces has something to clear when
    // the freeze follows.
    body->SetVelocity({3, 0, 0});
    task.OnUpdate();
    EXPECT_EQ(ball->BallMode(), BallMode::Frozen);
    EXPECT_EQ(body->Velocity(), Vector3::zero);
}

// The hand sits at (0.4, 1, 0.3) from a player at (10, 0, 20), so the ball object is at (10.4,
// 20.3) once height is dropped. EffectivePitchPosition gives the carrier's own ground position,
// (10, 20), instead.
TEST_F(BallTasksTest, PositionsOfAHeldBallAndRelativeToASide) {
    TestCarrier carrier;
    FixturePlayer* const player = MakePlayer(carrier, {10, 0, 20});
    Engine::GameObject* const hand = Engine::GameObject::Create("Hand", player->GetGameObject());
    hand->GetTransform()->SetLocalPosition({0.4f, 1, 0.3f});
    Possess(player, hand);
    BallBehavior::GetBallPosition position;
    position.Ball = BallVar();
    position.Position = Vector2();
    position.OnUpdate();
    EXPECT_EQ(position.Position.Value(), Vector2(10.4f, 20.3f));
    EXPECT_EQ(ball->EffectivePitchPosition(), Vector2(10, 20));

    Engine::GameObject* const side = Engine::GameObject::Create("Away");
    FixtureTeam* const away = side->AddComponent<FixtureTeam>();
    // A side heading down the pitch sees it turned by half a circle, so both signs flip: (10.4,
    // 20.3) becomes (-10.4, -20.3).
    away->TeamHeading = {0, -1};
    BallBehavior::GetBallRelativePosition relative;
    relative.Ball = BallVar();
    relative.Team = BallBehavior::SharedTeam(TeamRef(away));
    relative.Position = Vector2();
    relative.OnUpdate();
    EXPECT_EQ(relative.Position.Value(), Vector2(-10.4f, -20.3f));

    BallBehavior::GetBallPossession possession;
    possession.Ball = BallVar();
    possession.Target = PlayerRef();
    possession.OnUpdate();
    EXPECT_EQ(possession.Target.Value(), PlayerRef(player));
}

// With a player set, the task goes through his carrier interface, which receives the ball. With an
// empty player it asks the present holder to let go.
TEST_F(BallTasksTest, SetBallPossessionTakesOrReleases) {
    TestCarrier carrier;
    FixturePlayer* const player = MakePlayer(carrier, {0, 0, 0});
    BallBehavior::SetBallPossession task;
    task.Ball = BallVar();
    task.Player = PlayerRef(player);
    task.OnUpdate();
    EXPECT_EQ(carrier.possessCalls, 1);
    EXPECT_EQ(carrier.held, Engine::Ref<Ball>(ball));
    // The ball needs a real holder before the release can be tested, so the fixture puts it in the
    // player's possession here.
    Possess(player, player->GetGameObject());
    task.Player = PlayerRef();
    task.OnUpdate();
    EXPECT_EQ(player->DepossessCalls, 1);
}

// OnStart clears the done flag, and OnUpdate stays Running until OnFixedUpdate has placed the
// ball. The order of calls below is therefore the point of the test.
TEST_F(BallTasksTest, SetBallPositionWaitsForAPhysicsStep) {
    BallBehavior::SetBallPosition task;
    task.Ball = BallVar();
    task.Position = Vector2(12, -8);
    task.OnStart();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Running);
    task.OnFixedUpdate();
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(ball->PitchPosition(), Vector2(12, -8));
}

// ---- [pitch tasks]

class PitchTasksTest : public BallFixture {
protected:
    // The base set-up comes first because it prepares the stadium and ball. The match belongs to
    // its game object, so the raw pointer is never deleted here.
    void SetUp() override {
        BallFixture::SetUp();
        match = Engine::GameObject::Create("Match")->AddComponent<Match>();
    }
    PitchBehavior::SharedMatch MatchVar() const { return PitchBehavior::SharedMatch(Engine::Ref<Match>(match)); }
    Match* match = nullptr;
};

// Try lines lie at -50 and 50. From y = -30 the nearer is -50, and from 0, equally far from both,
// the positive one wins.
TEST_F(PitchTasksTest, LineOffsetsNearestLinesAndClamping) {
    PitchBehavior::GetNearestLineOffset nearest;
    nearest.Match = MatchVar();
    nearest.Line = Pitch::LineType::TryLine;
    nearest.Value = 0.0f;
    nearest.ReferencePosition = Vector2(0, -30);
    EXPECT_EQ(nearest.OnUpdate(), TaskStatus::Success);
    EXPECT_EQ(nearest.Value.Value(), -50.0f);
    nearest.ReferencePosition.SetValue({0, 0});
    nearest.OnUpdate();
    EXPECT_EQ(nearest.Value.Value(), 50.0f);
    nearest.Line = Pitch::LineType::CentreLine;
    nearest.OnUpdate();
    EXPECT_EQ(nearest.Value.Value(), 0.0f);
    // A value that has no line offset must fail rather than pass off a number as a result.
    nearest.Line = static_cast<Pitch::LineType>(12);
    EXPECT_EQ(nearest.OnUpdate(), TaskStatus::Failure);

    PitchBehavior::GetLineOffset line;
    line.Match = MatchVar();
    line.Line = Pitch::LineType::FifteenMeterLine;
    line.Value = 0.0f;
    EXPECT_EQ(line.OnUpdate(), TaskStatus::Success);
    // Measured from the centre: a touch line at 35 less 15 gives 20.
    EXPECT_EQ(line.Value.Value(), 20.0f);

    PitchBehavior::ClampPositionToPlayableArea clamp;
    clamp.Match = MatchVar();
    clamp.Position = Vector2(-34, 70);
    clamp.OffsetFromTouchLine = 5.0f;
    clamp.OffsetFromTryLine = 0.0f;
    EXPECT_EQ(clamp.OnUpdate(), TaskStatus::Success);
    // x = -34 is pulled in to -(35 - 5) = -30, and y = 70 comes back to the try line at 50.
    EXPECT_EQ(clamp.Position.Value(), Vector2(-30, 50));

    PitchBehavior::GetLineOffset noMatch;
    EXPECT_EQ(noMatch.OnUpdate(), TaskStatus::Failure);
}

// The negative 22 lies at -(50 - 22) = -28, and ahead of it means towards the centre. So -27 is
// ahead and -29 is not, and CompareAhead = false turns the second answer into Success.
TEST_F(PitchTasksTest, AheadOfTheTwentyTwoOnTheNegativeSide) {
    PitchBehavior::CompareAheadOfLine task;
    task.Match = MatchVar();
    task.Line = Pitch::LineType::TwentyTwoMeterLine;
    task.LineOffset = 0.0f;
    task.PositiveSide = false;
    task.CompareAhead = true;
    task.Position = Vector2(0, -27);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
    task.Position.SetValue({0, -29});
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Failure);
    task.CompareAhead.SetValue(false);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success);
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// A penalty alone does not show the tee; the kick at goal must also be selected. A frame follows
// each change so that the tee can read the new state.
TEST_F(BallFixture, KickingTeeShowsOnlyForAKickAtGoal) {
    Match* const match = Engine::GameObject::Create("Match")->AddComponent<Match>();
    match->SetBall(ball);
    Engine::GameObject* const object = Engine::GameObject::Create("Tee", match->GetGameObject());
    auto* const tee = object->AddComponent<KickingTee>();
    tee->Object = match;
    Frames(1);
    EXPECT_FALSE(tee->RendererEnabled());
    EXPECT_EQ(tee->LastMatchState(), Match::MatchState::Stopped);
    match->SetupRestartOfPlayState(Match::MatchState::Penalty, {5, 20}, nullptr);
    Frames(1);
    EXPECT_FALSE(tee->RendererEnabled());
    match->SetSelectedPenaltyOption(Match::PenaltyOption::KickToGoal);
    ball->SetConversionPosition({5, 20});
    ball->SetConversionYRotation(30.0f);
    Frames(1);
    EXPECT_TRUE(tee->RendererEnabled());
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Engine::Vector3(5, 0, 20));
    // The conversion's 30 degrees go into the middle angle, while the other two stay at -90.
    EXPECT_EQ(object->GetTransform()->LocalRotation(), Engine::Quaternion::Euler(-90, 30, -90));
}

}  // namespace
}  // namespace RugbyBase
