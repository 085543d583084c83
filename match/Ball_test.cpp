// The ball: its five modes and their side effects, carriers, launches, prediction, drag and
// wind, the goal sweep and the pitch areas, on the default stadium at 50 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "match/BallExtensions.h"
#include "match/BallFluidForce.h"
#include "match/BallGoalScoreCollisionDetection.h"
#include "match/BallTestSupport.h"
#include "match/Kick.h"
#include "match/PitchAreaTriggers.h"
#include "match/ProjectileHelpers.h"
#include "match/StadiumPhysicsRoot.h"
#include "match/Tags.h"
#include "physics/Collider.h"

namespace RugbyBase {

namespace {

using Engine::Vector2;
using Engine::Vector3;
using BallMode = Ball::Mode;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- [modes]

TEST(BallExtensionsTest, EveryModeHasItsPhysicsAndPlayerProperties) {
    // The fields stand in the column order of the table below, so a new property needs a value in
    // the same place of each row.
    struct Row {
        BallMode mode;
        bool kinematic, fixed, fluid, pitch, player, trail, chase;
        int layer;
    };
    // Frozen is kinematic yet still answers pitch and player contacts, which is how a touch can
    // loosen it. Held is the one mode that is fixed and answers neither. The modes that show a
    // trail, Thrown and Kicked, are also the ones on layer 27.
    const Row rows[] = {
        {BallMode::Loose, false, false, true, true, true, false, true, 30},
        {BallMode::Frozen, true, false, false, true, true, false, true, 30},
        {BallMode::Held, true, true, false, false, false, false, false, 30},
        {BallMode::Thrown, false, false, false, true, true, true, false, 27},
        {BallMode::Kicked, false, false, true, true, true, true, true, 27},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        EXPECT_EQ(BallExtensions::IsKinematic(r.mode), r.kinematic);
        EXPECT_EQ(BallExtensions::IsFixed(r.mode), r.fixed);
        EXPECT_EQ(BallExtensions::AllowsFluidForce(r.mode), r.fluid);
        EXPECT_EQ(BallExtensions::RespondsToPitchCollision(r.mode), r.pitch);
        EXPECT_EQ(BallExtensions::RespondsToPlayerCollision(r.mode), r.player);
        EXPECT_EQ(BallExtensions::ShowsBallTrail(r.mode), r.trail);
        EXPECT_EQ(BallExtensions::CanChaseBall(r.mode), r.chase);
        EXPECT_EQ(BallExtensions::Layer(r.mode), r.layer);
    }
}

using BallTest = BallFixture;

TEST_F(BallTest, SettingAModeAppliesItsSideEffectsAndRecordsTheChange) {
    ball->SetPosition({3, 1, 4});
    ball->SetTargeted(true);
    body->SetVelocity({1, 2, 3});
    // The counter is static and the fixture may already have moved it, so the test compares
    // against a snapshot and not against a fixed number.
    const uint64_t counted = *Ball::ModeChanges();
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_EQ(*Ball::ModeChanges(), counted + 1);
    EXPECT_EQ(ball->BallMode(), BallMode::Kicked);
    EXPECT_EQ(ball->PreviousBallMode(), BallMode::Loose);
    EXPECT_EQ(ball->BallModeStartPosition(), Vector3(3, 1, 4));
    EXPECT_FALSE(ball->Targeted());
    EXPECT_EQ(ball->GetGameObject()->Layer(), 27);
    EXPECT_FALSE(body->IsKinematic());
    // The velocity set before the change is gone: setting a mode stops the body. A launch
    // therefore has to choose its mode first and set the velocity afterwards.
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    EXPECT_TRUE(ball->FluidForce()->Enabled());
    EXPECT_TRUE(ball->TrailShown());
    EXPECT_EQ(ball->TrailClears(), 1);

    ball->SetBallMode(BallMode::Frozen);
    EXPECT_EQ(ball->GetGameObject()->Layer(), 30);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(ball->FluidForce()->Enabled());
    EXPECT_FALSE(ball->TrailShown());
    EXPECT_EQ(ball->PreviousBallMode(), BallMode::Kicked);
    // This is where Kicked began, not where Loose did. No frame has run since the kick, so the
    // ball is still at (3, 1, 4).
    EXPECT_EQ(ball->PreviousBallModeStartPosition(), Vector3(3, 1, 4));
}

// A repeated mode splits the work in two. The record (counter, previous mode, start position)
// stays as the first Thrown left it, while the effects on the body and the target flag are applied
// again.
TEST_F(BallTest, SettingTheSameModeRecordsNothingButStillAppliesItsEffects) {
    ball->SetBallMode(BallMode::Thrown);
    ball->SetPosition({0, 5, 0});
    ball->SetTargeted(true);
    body->SetVelocity({4, 0, 0});
    const uint64_t counted = *Ball::ModeChanges();
    ball->SetBallMode(BallMode::Thrown);
    EXPECT_EQ(*Ball::ModeChanges(), counted);  // what remembered tree checks go by
    EXPECT_EQ(ball->PreviousBallMode(), BallMode::Loose);
    // The start position is the fixture's resting place, where the first Thrown began, although
    // the ball has since been moved to a height of 5.
    EXPECT_EQ(ball->BallModeStartPosition(), Vector3(0, 0.1f, 0));
    EXPECT_FALSE(ball->Targeted());
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    // The one clear comes from the first change to Thrown; the repeat leaves the running trail
    // alone.
    EXPECT_EQ(ball->TrailClears(), 1);
}

TEST_F(BallTest, ALooseBallCountsAsLooseSinceAnEarlierFrameFromTheNextFrameOn) {
    EXPECT_TRUE(ball->IsLooseSinceEarlierFrame());  // loose from the start
    ball->SetBallMode(BallMode::Thrown);
    EXPECT_FALSE(ball->IsLooseSinceEarlierFrame());
    ball->SetBallMode(BallMode::Loose);
    // The drop happened in the current frame, so it does not count as earlier until a frame has
    // passed.
    EXPECT_FALSE(ball->IsLooseSinceEarlierFrame());
    Frames(1);
    EXPECT_TRUE(ball->IsLooseSinceEarlierFrame());
    ball->SetBallMode(BallMode::Loose);  // the same mode again is no new drop
    EXPECT_TRUE(ball->IsLooseSinceEarlierFrame());
}

TEST_F(BallTest, KickSoundPlaysOnlyWhenTheBallBecomesKicked) {
    ball->SetBallMode(BallMode::Held);
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_EQ(ball->KickSoundPlays(), 1);
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_EQ(ball->KickSoundPlays(), 1);
}

// The mode sequence decides the answer: Kicked then Held is a catch on the full, while a Loose
// between them stands for the bounce and spoils it.
TEST_F(BallTest, HeldOnTheFullOnlyWhenCaughtBeforeTheBounce) {
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_TRUE(BallExtensions::IsKickedOnTheFull(*ball));
    ball->SetBallMode(BallMode::Held);
    EXPECT_TRUE(BallExtensions::IsHeldOnTheFull(*ball));
    ball->SetBallMode(BallMode::Kicked);
    ball->SetBallMode(BallMode::Loose);
    ball->SetBallMode(BallMode::Held);
    EXPECT_FALSE(BallExtensions::IsHeldOnTheFull(*ball));
}

// The contacts are handed straight to the handler with only a tag filled in, so the result depends
// on tag and mode alone and no physics step is needed.
TEST_F(BallTest, ContactsLoosenAFreeOrFrozenBallButNeverAHeldOne) {
    Engine::Physics::Collision player;
    player.Tag = Tags::kPlayer;
    Engine::Physics::Collision pitch;
    pitch.Tag = Tags::kPitch;
    ball->FreezeBall();
    ball->OnCollisionEnter(player);
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
    // Both kinds of contact are tried on a held ball, because the hand carries it through players
    // and close to the ground and neither may take it away.
    ball->SetBallMode(BallMode::Held);
    ball->OnCollisionEnter(player);
    ball->OnCollisionEnter(pitch);
    EXPECT_EQ(ball->BallMode(), BallMode::Held);
    ball->SetBallMode(BallMode::Thrown);
    ball->OnCollisionEnter(pitch);
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
}

TEST_F(BallTest, FreezeAndUnfreeze) {
    body->SetVelocity({1, 0, 0});
    ball->FreezeBall({10, 0.2f, -20}, Engine::Quaternion::identity);
    EXPECT_EQ(ball->BallMode(), BallMode::Frozen);
    EXPECT_EQ(body->Velocity(), Vector3::zero);
    EXPECT_EQ(ball->Position(), Vector3(10, 0.2f, -20));
    ball->SetBallMode(BallMode::Held);
    // Unfreezing acts on a frozen ball only. Called on a held one it must leave the mode alone, or
    // the ball would come loose while a player still carries it.
    ball->UnfreezeBall();
    EXPECT_EQ(ball->BallMode(), BallMode::Held);
    ball->SetBallMode(BallMode::Frozen);
    ball->UnfreezeBall();
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
}

TEST_F(BallTest, APitchContactSlowsTheSpinAndLeavingItClearsTheDrag) {
    ball->SetPosition({0, 0.5f, 0});
    // At 0.02 s a frame this is 3 s. The fall from 0.5 m to the resting height of 0.1 m takes
    // about 0.29 s, so the ball has long been touching the pitch.
    Frames(150);
    EXPECT_GT(body->AngularDrag(), 0.0f);
    EXPECT_LE(body->AngularDrag(), Ball::kMaximumAngularDrag);
    Engine::Physics::Collision pitch;
    pitch.Tag = Tags::kPitch;
    // The exit is raised by hand, since the ball is lying on the pitch and would not leave it by
    // itself.
    ball->OnCollisionExit(pitch);
    EXPECT_EQ(body->AngularDrag(), 0.0f);
}

TEST_F(BallTest, AFreeBallSunkBelowTheGroundIsLiftedEachFrame) {
    // A frozen body is kinematic, so no contact pushes it out of the ground; the ball has to
    // correct its own height. It rises from 0.05 to 0.1, its radius, and keeps x and z.
    ball->FreezeBall({5, 0.05f, 5}, Engine::Quaternion::identity);
    Frames(1);
    EXPECT_EQ(ball->Position(), Vector3(5, 0.1f, 5));
}

// ---- [carriers]

TEST_F(BallTest, PossessionEventsSetCarrierTeamAndModeBeforeOtherListeners) {
    TestCarrier a;
    TestCarrier b;
    FixturePlayer* const playerA = MakePlayer(a, {4, 0, -6});
    FixturePlayer* const playerB = MakePlayer(b, {8, 0, -6});
    Engine::GameObject* const team = Engine::GameObject::Create("Team");
    playerA->Team = team->AddComponent<FixtureTeam>();
    Engine::GameObject* const handA = Engine::GameObject::Create("Hand", playerA->GetGameObject());
    handA->GetTransform()->SetLocalPosition({0.3f, 1.1f, 0.2f});
    BallMode seen = BallMode::Loose;
    // This listener was added after the ball's own. That it already sees Held shows that the ball
    // updates itself first, so later listeners can rely on its mode.
    ball->OnBallPossessed.AddListener([&](const PlayerRef&) { seen = ball->BallMode(); });

    Possess(playerA, handA);
    EXPECT_EQ(seen, BallMode::Held);
    EXPECT_EQ(ball->PossessionPlayer(), PlayerRef(playerA));
    EXPECT_EQ(ball->PossessionTeam(), playerA->Team);
    // While carried, the effective position is the carrier's place on the pitch, and the plain
    // position is the hand's: (4, 0, -6) plus (0.3, 1.1, 0.2) gives (4.3, 1.1, -5.8).
    EXPECT_EQ(ball->EffectivePosition(), Vector3(4, 0, -6));
    EXPECT_EQ(ball->Position(), Vector3(4.3f, 1.1f, -5.8f));
    EXPECT_TRUE(ball->IsStationary());
    a.pitchVelocity = {3, 4};
    // The carrier's 2D pitch velocity maps x to x and y to z, so (3, 4) reads as (3, 0, 4). The
    // body's own velocity plays no part while the ball is held.
    EXPECT_EQ(ball->EffectiveVelocity(), Vector3(3, 0, 4));

    Depossess(playerA);
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
    EXPECT_FALSE(ball->PossessionPlayer());
    EXPECT_EQ(ball->PreviousPossessionPlayer(), PlayerRef(playerA));
    // Losing the ball clears the player but keeps the team, so the side that last had it is still
    // known while it is loose.
    EXPECT_EQ(ball->PossessionTeam(), playerA->Team);

    Possess(playerB, playerB->GetGameObject());
    // A new possession does not overwrite the previous player with the new one; A remains the last
    // holder before B.
    EXPECT_EQ(ball->PreviousPossessionPlayer(), PlayerRef(playerA));
}

TEST_F(BallTest, AHeldBallSitsOnTheHandAfterEveryFrame) {
    TestCarrier a;
    FixturePlayer* const player = MakePlayer(a, {0, 0, 0});
    Engine::GameObject* const hand = Engine::GameObject::Create("Hand", player->GetGameObject());
    hand->GetTransform()->SetLocalPosition({0, 1, 0});
    Possess(player, hand);
    // The ball is pushed off the hand on purpose. The next frame has to bring the local offset
    // back to zero, which puts the ball at the hand's (0, 1, 0).
    ball->GetTransform()->SetLocalPosition({0.5f, 0.5f, 0.5f});
    Frames(1);
    EXPECT_EQ(ball->GetTransform()->LocalPosition(), Vector3::zero);
    EXPECT_EQ(ball->Position(), Vector3(0, 1, 0));
}

TEST_F(BallTest, DirectorResetNamesTheBallAndHasTheCarrierReleaseIt) {
    TestCarrier a;
    FixturePlayer* const player = MakePlayer(a, {0, 0, 0});
    Possess(player, player->GetGameObject());
    Engine::Routine reset = ball->DirectorReset();
    // The reset is a routine, so the test steps it to its end here instead of leaving that to the
    // frame loop.
    while (reset.MoveNext()) {
    }
    EXPECT_EQ(ball->GetGameObject()->Name(), "Ball");
    EXPECT_EQ(player->DepossessCalls, 1);
}

// ---- [launches]

TEST_F(BallTest, KicksLeaveWithTheirVelocityAndNoSpinWhereverTheBallLies) {
    // Starting from Frozen matters: the body is kinematic then, and the kick has to free it before
    // a velocity can carry it anywhere.
    ball->FreezeBall({30, 0.2f, 40}, Engine::Quaternion::identity);
    ball->KickBallWithVelocity({0, 10, 20});
    EXPECT_EQ(ball->BallMode(), BallMode::Kicked);
    EXPECT_EQ(body->Velocity(), Vector3(0, 10, 20));
    EXPECT_EQ(body->AngularVelocity(), Vector3::zero);
    EXPECT_EQ(ball->EffectiveVelocity(), Vector3(0, 10, 20));
    // An offset from the centre spins the ball by offset x impulse over the inertia.
    ball->KickBallWithVelocity({0, 0, 1}, {0, 0.05f, 0});
    // The inertia is that of a solid sphere of radius 0.1 m, 2/5 m r squared. The mass cancels
    // out: 0.05 m / (0.004 m) = 12.5 rad/s about x, whatever the ball weighs.
    const float inertia = 0.4f * ball->Mass() * 0.1f * 0.1f;
    EXPECT_NEAR(body->AngularVelocity().x, 0.05f * ball->Mass() / inertia, 1e-3f);
}

// The lower of the kick's own speed and the carrier's maximum wins. A grubber goes at 20 m/s, so a
// maximum of 16 cuts it to 16 and a maximum of 22 leaves it at 20.
TEST_F(BallTest, GrubberAndAimedKicksAreCappedByTheKickersMaximum) {
    TestCarrier a;
    FixturePlayer* const player = MakePlayer(a, {0, 0, 0});
    a.held = ball;
    a.facing = {1, 0};
    a.maximumKickSpeed = 16.0f;
    Kick::ExecuteGrubber(player);
    EXPECT_EQ(player->DepossessCalls, 1);
    EXPECT_NEAR(body->Velocity().Magnitude(), 16.0f, 1e-4f);
    // The elevation is recovered from the vertical part of the velocity: asin(y / 16) must come to
    // 5 degrees. The part along the facing is then 16 cos 5, about 15.9, hence the bound of 15
    // below.
    EXPECT_NEAR(std::asin(body->Velocity().y / 16.0f) * Engine::Mathf::Rad2Deg, 5.0f, 1e-3f);
    EXPECT_GT(body->Velocity().x, 15.0f);
    a.maximumKickSpeed = 22.0f;
    Kick::ExecuteGrubber(player);
    EXPECT_NEAR(body->Velocity().Magnitude(), 20.0f, 1e-4f);

    // With nothing in hand the kick falls back to the match ball. Nobody has to give it up first,
    // so the release count stays at the 2 left by the two grubbers.
    a.held = nullptr;
    a.matchBall = ball;
    Kick::ExecuteAimed(player, 90.0f, 30.0f, 30.0f);
    EXPECT_EQ(player->DepossessCalls, 2);
    EXPECT_NEAR(body->Velocity().Magnitude(), 22.0f, 1e-4f);
    // Pitch angle 90 points along +z, so x comes out as zero but for rounding, which is why it is
    // compared with a tolerance.
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
    EXPECT_GT(body->Velocity().z, 0.0f);

    // Without a held ball or a match ball there is nothing to kick. The call must do nothing, and
    // the ball staying Frozen shows that it was not touched.
    a.held = nullptr;
    a.matchBall = nullptr;
    ball->FreezeBall();
    Kick::ExecuteGrubber(player);
    EXPECT_EQ(ball->BallMode(), BallMode::Frozen);
}

TEST_F(BallTest, ThrowToATargetReachesItAndSpinsAboutTheFlightLine) {
    ball->FreezeBall({0, 1, 0}, Engine::Quaternion::identity);
    const float time = ball->ThrowBallToTarget({0, 1, 10}, 10.0f, 100.0f, true);
    // The flight time is the distance across the ground over the lateral speed: 10 m at 10 m/s is
    // 1 s. The height difference does not enter it.
    EXPECT_FLOAT_EQ(time, 1.0f);
    EXPECT_EQ(ball->BallMode(), BallMode::Thrown);
    EXPECT_TRUE(ball->Targeted());
    EXPECT_EQ(ball->ThrownTargetPosition(), Vector3(0, 1, 10));
    EXPECT_NEAR(body->Velocity().z, 10.0f, 1e-4f);
    // Start and target are equally high, so the upward speed only has to cancel gravity over the
    // flight: 9.81 x 1 / 2 = 4.905. The total of about 11.1 m/s is well under the cap of 100.
    EXPECT_NEAR(body->Velocity().y, 4.905f, 1e-3f);
    const Vector3 spin = body->AngularVelocity();
    // 3600 degrees a second is ten turns a second, about 62.8 rad/s. The check of the angle below
    // shows that the axis lies along the launch velocity.
    EXPECT_NEAR(spin.Magnitude(), 3600.0f * Engine::Mathf::Deg2Rad, 1e-2f);
    EXPECT_NEAR(Vector3::Angle(spin, body->Velocity()), 0.0f, 0.05f);
    // Slower than 5 m/s across the ground the spin axis tilts: 45 degrees at 4 m/s.
    ball->FreezeBall({0, 1, 0}, Engine::Quaternion::identity);
    ball->ThrowBallToTarget({0, 1, 4}, 4.0f, 100.0f, false);
    EXPECT_FALSE(ball->Targeted());
    // An untargeted throw must also drop the target of the throw before it, or a receiver could
    // still be sent to the old (0, 1, 10).
    EXPECT_EQ(ball->ThrownTargetPosition(), Vector3::zero);
    EXPECT_NEAR(Vector3::Angle(body->AngularVelocity(), body->Velocity()), 45.0f, 0.05f);
}

// The flight time is a quotient, so these inputs would spoil it: no distance across the ground
// gives 0 s, 10 m at 0 m/s gives infinity, and a NaN spreads into whatever is worked out from it.
TEST_F(BallTest, ThrowsWithoutAFiniteFlightTimeStayFinite) {
    struct Case {
        const char* name;
        Vector3 target;
        float lateralSpeed;
    };
    const Case cases[] = {
        {"target straight above", {0, 5, 0}, 10.0f},
        {"zero lateral speed", {0, 1, 10}, 0.0f},
        {"NaN lateral speed", {0, 1, 10}, kNaN},
        {"NaN target", {kNaN, 1, 10}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->FreezeBall({0, 1, 0}, Engine::Quaternion::identity);
        const float time = ball->ThrowBallToTarget(c.target, c.lateralSpeed, 30.0f, true);
        EXPECT_TRUE(std::isfinite(time));
        // The lower bound matters for the target straight above: the upward speed divides the 4 m
        // climb by the time, which at 0 s would be infinite.
        EXPECT_GE(time, Ball::kMinimumThrowFlightTime);
        const Vector3 v = body->Velocity();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
        EXPECT_LE(v.Magnitude(), 30.0f + 1e-3f);
        const Vector3 w = body->AngularVelocity();
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z));
    }
}

TEST_F(BallTest, ThrowSpeedIsCappedAndTheBallFallsShort) {
    ball->FreezeBall({0, 1, 0}, Engine::Quaternion::identity);
    const float time = ball->ThrowBallToTarget({0, 1, 40}, 20.0f, 15.0f, true);
    // The time is the planned one, 40 m at 20 m/s, and the cap does not change it. The plan needs
    // about 22.3 m/s (20 across, 9.81 up), so at 15 the ball is not at the target after those 2 s.
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 15.0f, 1e-4f);
}

TEST_F(BallTest, RollAndFumble) {
    // The second argument is a turn rate in degrees a second about the vertical axis: 90 becomes
    // about 1.571 rad/s on the body.
    ball->RollBall({0, 0, 3}, 90.0f);
    EXPECT_EQ(ball->BallMode(), BallMode::Thrown);
    EXPECT_EQ(body->Velocity(), Vector3(0, 0, 3));
    EXPECT_NEAR(body->AngularVelocity().y, 90.0f * Engine::Mathf::Deg2Rad, 1e-5f);
    // The long axis lies across the roll: forward along velocity x up = (-3, 0, 0).
    EXPECT_EQ(body->Rotation() * Vector3::forward, Vector3(-1, 0, 0));
    ball->FumbleBall({1, 2, 0});
    // A fumble ends in Loose and not in Thrown, so the ball can be chased at once and drag acts on
    // it.
    EXPECT_EQ(ball->BallMode(), BallMode::Loose);
    EXPECT_EQ(body->Velocity(), Vector3(1, 2, 0));
}

// ---- [prediction]

TEST(ProjectileHelpersTest, WorkedNumbers) {
    // This test has no fixture to reset the world, and the numbers below hold for default gravity
    // only.
    Engine::Physics::ResetSettings();
    // At 45 degrees the range is v squared / g, so 40 m needs sqrt(40 x 9.81) = 19.81 m/s. The
    // next two checks run the same relation backwards, for the distance and for the angle.
    const float speed = ProjectileHelpers::GetInitialProjectileSpeed(40.0f, 45.0f);
    EXPECT_NEAR(speed, 19.81f, 0.01f);
    EXPECT_NEAR(ProjectileHelpers::GetProjectileMaximumDistance(speed, 45.0f), 40.0f, 1e-3f);
    EXPECT_NEAR(ProjectileHelpers::GetInitialProjectileAngle(40.0f, speed), 45.0f, 0.05f);
    const Vector3 up(0, 10, 0);
    // The later of the two crossings is wanted, the one on the way down: (10 + sqrt(100 - 2 x 9.81
    // x h)) / 9.81. Height 0 gives 2.039 s, 1.3 gives 1.900 s and 2.0 gives about 1.814 s.
    EXPECT_NEAR(ProjectileHelpers::GetFutureYInterceptTime(Vector3::zero, up, 0.0f), 2.039f, 1e-3f);
    EXPECT_NEAR(ProjectileHelpers::GetFutureYInterceptTime(Vector3::zero, up, 1.3f), 1.900f, 1e-3f);
    EXPECT_NEAR(ProjectileHelpers::GetFutureYInterceptTime(Vector3::zero, up, 2.0f), 1.813f, 1e-3f);
    // A launch at 5 m/s peaks at 25 / 19.62 = 1.27 m and never reaches 2 m. NaN is the answer for
    // that, so callers have to test for it.
    EXPECT_TRUE(std::isnan(ProjectileHelpers::GetFutureYInterceptTime(Vector3::zero, {0, 5, 0}, 2.0f)));
    // Pitch angle 90 points along +y of the pitch, which is +z of the local frame.
    const Vector3 direction = ProjectileHelpers::GetProjectileDirection(90.0f, 30.0f);
    EXPECT_EQ(direction, Vector3(0, 0.5f, std::sqrt(3.0f) / 2));
    Vector2 pitchDirection;
    float elevation = 0.0f;
    ProjectileHelpers::GetProjectilePitchDirectionAndProjectileAngle({3, 4, 0}, pitchDirection, elevation);
    EXPECT_EQ(pitchDirection, Vector2(1, 0));
    // The velocity has 3 across the ground and 4 up, so the elevation is atan(4 / 3) = 53.13
    // degrees.
    EXPECT_NEAR(elevation, 53.13f, 0.01f);
    EXPECT_NEAR(ProjectileHelpers::GetProjectileMaximumDisplacement(Vector3(0, 14.007f, 14.007f)).y, 40.0f, 0.01f);
    // (6, 8) is a ground speed of 10. At 60 degrees only cos 60 = 0.5 of the full speed runs along
    // the ground, so the full speed is 10 / 0.5 = 20.
    EXPECT_NEAR(ProjectileHelpers::GetProjectileSpeedAccountingForProjectileAngle({6, 8}, 60.0f), 20.0f, 1e-4f);
}

TEST_F(BallTest, PredictionIsCachedOncePerFrameFromTheBodysState) {
    ball->FreezeBall({0, 0, 0}, Engine::Quaternion::identity);
    ball->UnfreezeBall();
    body->SetVelocity({0, 10, 0});
    EXPECT_NEAR(ball->TimeToProjectileBounce(), 2.039f, 1e-3f);
    // The values match the worked numbers for heights of 1.3 m standing and 2.0 m jumping.
    EXPECT_NEAR(ball->TimeToProjectileStandingCatchHeight(), 1.900f, 1e-3f);
    EXPECT_NEAR(ball->TimeToProjectileJumpingCatchHeight(), 1.813f, 1e-3f);
    body->SetVelocity({0, 5, 0});
    EXPECT_NEAR(ball->TimeToProjectileBounce(), 2.039f, 1e-3f);  // same frame: cached
    Frames(1);
    // The new frame reads the slower body, whose climb of at most about 1.3 m stays below the
    // jumping height, so the time turns from 1.813 into NaN.
    EXPECT_TRUE(std::isnan(ball->TimeToProjectileJumpingCatchHeight()));
    float bounce = 0.0f;
    const Vector3 at = ball->GetProjectileBouncePosition(bounce);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    // A NaN time is a normal result of the calls above, so passing it on gives the ball's present
    // place and not a NaN position.
    EXPECT_EQ(ball->GetFutureProjectilePosition(kNaN), ball->Position());
}

// The next bounce is worked out on its first read in a frame, kept for the rest of the
// frame, and worked out again from the body in the next one.
TEST_F(BallTest, TheNextBounceIsKeptForTheFrameOfItsFirstReadAndFollowsTheBodyAfter) {
    ball->FreezeBall({0, 0, 0}, Engine::Quaternion::identity);
    ball->UnfreezeBall();
    body->SetVelocity({2, 10, 0});
    float time = 0.0f;
    const Vector3 first = ball->NextBouncePosition();
    EXPECT_TRUE(first.Equals(ball->GetProjectileBouncePosition(time)));
    EXPECT_GT(first.x, 0.0f);
    // Only the sideways direction is turned round. A bounce worked out afresh would land on the
    // other side, so an unchanged answer can only be the kept one.
    body->SetVelocity({-2, 10, 0});
    EXPECT_TRUE(ball->NextBouncePosition().Equals(first));
    Frames(1);
    const Vector3 next = ball->NextBouncePosition();
    EXPECT_TRUE(next.Equals(ball->GetProjectileBouncePosition(time)));
    EXPECT_LT(next.x, first.x);
}

// A kick's landing against the prediction made at launch, without drag: the physics step
// loses 1/2 g dt t of height over the flight, well within half a metre.
TEST_F(BallTest, KickedFlightLandsWithinHalfAMetreOfItsPrediction) {
    for (const float distance : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f}) {
        SCOPED_TRACE(distance);
        ball->FreezeBall({0, 0.1f, -30}, Engine::Quaternion::identity);
        Frames(1);
        ball->KickBallWithVelocity(ProjectileHelpers::GetInitialProjectileVelocity({0, distance}, 45.0f));
        // This has to follow the kick, because entering Kicked switches the drag on again.
        ball->FluidForce()->SetEnabled(false);
        Frames(1);
        const Vector3 predicted = ball->NextBouncePosition();
        Vector3 previous = ball->Position();
        // The flight ends when the pitch contact turns Kicked into Loose. The longest, 60 m, takes
        // about 3.5 s or 175 frames, so 400 only stops a loop that would never land.
        for (int i = 0; i < 400 && ball->BallMode() == BallMode::Kicked; ++i) {
            previous = ball->Position();
            Frames(1);
        }
        ASSERT_EQ(ball->BallMode(), BallMode::Loose);
        // The position from before the contact frame is used, since by the time the mode reads
        // Loose the bounce has already acted on the ball.
        EXPECT_NEAR(previous.z, predicted.z, 0.5f);
        EXPECT_NEAR(predicted.z, -30.0f + distance, 0.5f);
    }
}

// ---- [drag and wind]

TEST_F(BallTest, DragOpposesMotionAndWindPushesAlongItsAxis) {
    const BallFluidForce& fluid = *ball->FluidForce();
    const Vector3 still = fluid.GetFluidDragForce({20, 0, 0});
    // 1/2 x 1.225 x 20 squared x 0.48 x 0.027172 = 3.195 N, negative because it works against the
    // motion.
    EXPECT_NEAR(still.x, -3.195f, 1e-3f);
    EXPECT_EQ(still.y, 0.0f);
    ball->FluidForce()->FlowVelocity = {0, 5};
    const Vector3 windOnly = fluid.GetFluidDragForce(Vector3::zero);
    EXPECT_EQ(windOnly.x, 0.0f);
    // A ball at rest is still pushed: 5 m/s of wind on the pitch's y gives 25 / 400 of the force
    // above, 0.1997 N, along z. The calm axis gets exactly zero.
    EXPECT_NEAR(windOnly.z, 0.1997f, 1e-4f);
    Vector3 velocity(10, 15.5569f, 0);
    // The wind goes back to zero so that the correction answers to drag in still air alone.
    ball->FluidForce()->FlowVelocity = Vector2::zero;
    fluid.ApplyCrudeVelocityCorrection(velocity);
    EXPECT_NEAR(velocity.x, 14.36f, 0.01f);
    EXPECT_EQ(velocity.y, 15.5569f);
    Vector3 flat(10, 0, 5);
    fluid.ApplyCrudeVelocityCorrection(flat);
    // A velocity with no upward part comes back unchanged, sideways parts included.
    EXPECT_EQ(flat, Vector3(10, 0, 5));
}

// It is a component so that the stadium can own it, and a wind source so that the ball can read
// it.
struct Wind final : Engine::Component, IStadiumWind {
    Vector2 velocity;
    Vector2 CurrentWindVelocity() const override { return velocity; }
};

TEST_F(BallTest, DragActsEachStepOnlyWhileLooseOrKicked) {
    // With gravity off, drag and wind are the only things left that change the velocity, so one
    // step can be checked against force / mass x step time.
    Engine::Physics::SetGravity(Vector3::zero);
    auto* const wind = stadium->AddComponent<Wind>();
    wind->velocity = {0, 5};
    ball->FluidForce()->WeatherController = wind;
    ball->FreezeBall({0, 20, 0}, Engine::Quaternion::identity);
    ball->KickBallWithVelocity({20, 0, 0});
    Frames(1);
    const float mass = ball->Mass();
    EXPECT_NEAR(body->Velocity().x, 20.0f - 3.195f / mass * kFrame, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 0.1997f / mass * kFrame, 1e-4f);
    // The flow was never set here; the physics step took it from the weather controller before
    // working out the force.
    EXPECT_EQ(ball->FluidForce()->FlowVelocity, Vector2(0, 5));
    for (const BallMode mode : {BallMode::Thrown, BallMode::Frozen, BallMode::Held}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ball->SetBallMode(mode);
        // The velocity is set after the mode, because changing the mode zeroes it. It must then
        // come through the frame untouched.
        body->SetVelocity({20, 0, 0});
        Frames(1);
        EXPECT_EQ(body->Velocity(), Vector3(20, 0, 0));
    }
}

// ---- [goal sweep]

class GoalSweepTest : public BallFixture {
protected:
    void SetUp() override {
        BallFixture::SetUp();
        // Without gravity a kick keeps its height, so the y given to KickAcross is also the height
        // at which the ball meets the goal plane.
        Engine::Physics::SetGravity(Vector3::zero);
        ball->FluidForce()->SetEnabled(false);
        // The sweep's events are heard through the area component, whose events also carry the
        // other pitch areas, hence the filter on GoalScore.
        ball->GetComponent<PitchAreaTriggers>()->OnEnterLocation.AddListener([this](PitchLocation l) {
            if (l == PitchLocation::GoalScore) events.push_back("enter");
        });
        ball->GetComponent<PitchAreaTriggers>()->OnExitLocation.AddListener([this](PitchLocation l) {
            if (l == PitchLocation::GoalScore) events.push_back("exit");
        });
    }
    // Kicks from (x, y, 40) toward the north try line at 30 m/s (0.6 m per step).
    void KickAcross(const float x, const float y) {
        // Back under the bar first: the sweep sees a placement as a movement too.
        PlaceAt({x, 0.5f, ball->Position().z});
        // The ball travels back at 0.5 m and is raised only at z = 40, well short of the goal.
        // Going straight to the new place could draw a sweep through the posts and count as a
        // score.
        PlaceAt({x, 0.5f, 40});
        PlaceAt({x, y, 40});
        events.clear();
        ball->KickBallWithVelocity({0, 0, 30});
        for (int i = 0; i < 40 && events.size() < 1; ++i) Frames(1);
        stepsToExit = 0;
        while (events.size() == 1 && stepsToExit < 10) {
            Frames(1);
            ++stepsToExit;
        }
    }
    void PlaceAt(const Vector3& at) {
        ball->FreezeBall(at, Engine::Quaternion::identity);
        // A step has to pass for the sweep to take this place as its last position; otherwise two
        // placements would merge into one slanting movement.
        Frames(2);
    }
    std::vector<std::string> events;
    int stepsToExit = 0;
};

TEST_F(GoalSweepTest, BetweenThePostsOverTheBarEntersOnceAndExitsThreeStepsLater) {
    KickAcross(0, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(stepsToExit, BallGoalScoreCollisionDetection::kFireExitGoalScoreUpdateCount);
    EXPECT_FALSE(HasAllFlags(ball->CurrentLocation(), PitchLocation::GoalScore));
}

TEST_F(GoalSweepTest, AnAreaVolumeOnTheTryLineNeverHidesTheGoal) {
    Engine::GameObject* const line = Engine::GameObject::Create("TryLineArea", stadium);
    line->SetTag(Tags::kInGoal);
    line->SetLayer(Layers::kPitch);
    // The volume fills z from 49.6 to 49.8, just in front of the goal and across its whole height.
    // A ray that could hit the pitch layer would stop there first and miss the goal.
    line->GetTransform()->SetPosition({0, 30, 49.7f});
    auto* const box = line->AddComponent<Engine::Physics::BoxCollider>();
    box->SetSize({70, 60, 0.2f});
    box->SetIsTrigger(true);
    KickAcross(0, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

// One kick passes too low and two pass wide on either side. Each call clears the events before it
// kicks, so an empty list speaks for that kick alone.
TEST_F(GoalSweepTest, UnderTheBarOrOutsideThePostsIsNoGoal) {
    KickAcross(0, 2.5f);
    EXPECT_TRUE(events.empty());
    KickAcross(3.5f, 6);
    EXPECT_TRUE(events.empty());
    KickAcross(-3.5f, 6);
    EXPECT_TRUE(events.empty());
}

TEST_F(GoalSweepTest, ASlowBallIsNeverSwept) {
    PlaceAt({0, 0.5f, 49.8f});
    PlaceAt({0, 6, 49.8f});
    events.clear();
    ball->KickBallWithVelocity({0, 0, 4});  // 0.08 m per step, under the ball's 0.1 m radius
    Frames(10);
    // Ten steps of 0.08 m carry the ball past the goal plane. Checking this shows that the silence
    // comes from the movement threshold and not from a ball that fell short.
    EXPECT_GT(ball->Position().z, 50.2f);
    EXPECT_TRUE(events.empty());
}

// ---- [pitch areas]

TEST_F(BallTest, AreaFlagsFollowTheBallAcrossTheLines) {
    auto* const areas = ball->GetComponent<PitchAreaTriggers>();
    std::vector<std::string> log;
    areas->OnEnterLocation.AddListener([&](PitchLocation l) { log.push_back("+" + std::to_string(static_cast<int>(l))); });
    areas->OnExitLocation.AddListener([&](PitchLocation l) { log.push_back("-" + std::to_string(static_cast<int>(l))); });
    const auto placeAt = [&](const float x, const float z) {
        ball->FreezeBall({x, 0.5f, z}, Engine::Quaternion::identity);
        // The overlaps are found by the physics step, so the flags are up to date only after a
        // frame.
        Frames(1);
    };
    // The ball already lies in the field of play, so this placement raises no event and the log
    // still begins with the 22.
    placeAt(0, 0);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::Pitch);
    placeAt(0, 40);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::Pitch | PitchLocation::TwentyTwo);
    placeAt(0, 55);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::InGoal);
    placeAt(40, 55);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::InGoalTouch);
    placeAt(40, 10);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::Touch);
    placeAt(0, -65);
    EXPECT_EQ(areas->CurrentLocation(), PitchLocation::Dead);
    // Into the 22 from the field of play: one entry, the field of play is not left.
    EXPECT_EQ(log.front(), "+2");
    // The mode change copies the flags where the mode began.
    placeAt(0, 40);
    ball->SetBallMode(BallMode::Kicked);
    EXPECT_TRUE(HasAllFlags(ball->PreviousBallModeStartLocation(), PitchLocation::TwentyTwo));
}

TEST_F(BallTest, AreaVolumesCountOverlapsPerTagAndNeverSetGoalScore) {
    auto* const areas = ball->GetComponent<PitchAreaTriggers>();
    Engine::Physics::Collision inGoal;
    inGoal.Tag = Tags::kInGoal;
    Engine::Physics::Collision goal;
    goal.Tag = Tags::kGoalScore;
    Engine::Physics::Collision untagged;
    untagged.Tag = "Untagged";
    const PitchLocation before = areas->CurrentLocation();
    int raised = 0;
    areas->OnEnterLocation.AddListener([&](PitchLocation) { ++raised; });
    // The goal volume's tag is ignored by this handler, as is an unknown one: the GoalScore flag
    // is left to the sweep, and two sources would report a score twice.
    areas->OnTriggerEnter(goal);
    areas->OnTriggerEnter(untagged);
    EXPECT_EQ(areas->CurrentLocation(), before);
    EXPECT_EQ(raised, 0);
    areas->OnTriggerEnter(inGoal);
    areas->OnTriggerEnter(inGoal);
    // Two volumes with the same tag can overlap, so the flag follows a count: two entries and one
    // exit leave one, and only the second exit clears it. The event is raised on the first entry
    // alone.
    areas->OnTriggerExit(inGoal);
    EXPECT_TRUE(HasAllFlags(areas->CurrentLocation(), PitchLocation::InGoal));
    areas->OnTriggerExit(inGoal);
    EXPECT_FALSE(HasAllFlags(areas->CurrentLocation(), PitchLocation::InGoal));
    EXPECT_EQ(raised, 1);
}

// ---- [physics scale]

TEST_F(BallTest, EveryPhysicsScaleGivesTheSameFlightInPitchMetres) {
    StadiumPhysicsRoot* const root = stadium->AddComponent<StadiumPhysicsRoot>();
    const auto fly = [&](const float scale) {
        root->PhysicsScale = scale;
        EXPECT_FLOAT_EQ(Ball::PhysicsScale(), scale);
        // Gravity is scaled along with the lengths. At scale 2 a pitch metre is two units of the
        // physics world, so unscaled gravity would look half as strong on the pitch.
        Engine::Physics::SetGravity(Engine::Physics::kDefaultGravity * scale);
        // From a height of 200 m the ball cannot reach the ground within the 25 frames, so no
        // bounce disturbs the comparison.
        ball->FreezeBall({0, 200, 0}, Engine::Quaternion::identity);
        Frames(1);
        ball->KickBallWithVelocity({5, 10, 20});
        EXPECT_EQ(ball->EffectiveVelocity(), Vector3(5, 10, 20));
        Frames(25);
        return std::vector<float>{ball->Position().x, ball->Position().y, ball->Position().z,
                                  ball->EffectiveVelocity().x, ball->NextBouncePosition().z};
    };
    const std::vector<float> one = fly(1.0f);
    const std::vector<float> two = fly(2.0f);
    // The tolerance grows with the value, because rounding does: about 0.001 near zero and about
    // 0.2 at a height of 200.
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_NEAR(one[i], two[i], 1e-3f * (1.0f + std::fabs(one[i])));
}

// The ball keeps its world's root slot, not a root: a root enabled after the ball woke, a root
// gone, and a read while another world is current each convert with the root of the world read.
TEST_F(BallTest, ConversionsUseTheRootOfTheWorldTheyAreReadIn) {
    ASSERT_EQ(StadiumPhysicsRoot::Instance(), nullptr);
    ball->FreezeBall({1, 2, 3}, Engine::Quaternion::identity);
    body->SetVelocity({2, 4, 8});
    const Vector3 inBody = body->Position();
    // The body is never moved between calls, so only the scale can change what is read. At scale 2
    // the body's (1, 2, 3) reads as (0.5, 1, 1.5) and its velocity (2, 4, 8) as (1, 2, 4).
    const auto convertsBy = [&](const float scale) {
        EXPECT_EQ(ball->Position(), inBody / scale);
        EXPECT_EQ(ball->EffectivePosition(), inBody / scale);
        EXPECT_EQ(ball->GetFutureProjectilePosition(0.0f), inBody / scale);
        return ball->EffectiveVelocity() == Vector3(2, 4, 8) / scale;
    };
    EXPECT_TRUE(convertsBy(1.0f));
    StadiumPhysicsRoot* const root = stadium->AddComponent<StadiumPhysicsRoot>();
    root->PhysicsScale = 2.0f;
    EXPECT_TRUE(convertsBy(2.0f));
    {
        Engine::World other;
        // The other world is current only until the end of this block; the check after it shows
        // that the first world's root applies again.
        const Engine::WorldScope current(other);
        EXPECT_TRUE(convertsBy(1.0f));  // that world has no root
        Engine::GameObject::Create("OtherStadium")->AddComponent<StadiumPhysicsRoot>()->PhysicsScale = 4.0f;
        EXPECT_TRUE(convertsBy(4.0f));
    }
    EXPECT_TRUE(convertsBy(2.0f));
    // The root goes at once and not at the end of a frame, so the very next read must already fall
    // back to a scale of 1.
    Engine::DestroyImmediate(root);
    EXPECT_TRUE(convertsBy(1.0f));
}

// Only a positive finite scale converts: zero, a negative, an infinite or a NaN scale reads as 1,
// a tiny one and the largest float as themselves.
TEST_F(BallTest, AScaleThatIsNotAPositiveFiniteNumberConvertsAsOne) {
    StadiumPhysicsRoot* const root = stadium->AddComponent<StadiumPhysicsRoot>();
    ball->FreezeBall({8, 4, -2}, Engine::Quaternion::identity);
    const Vector3 inBody = body->Position();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Even this scale leaves finite results: 8 / 1e-30 is 8e30, well within a float.
    constexpr float kTiny = 1e-30f;
    // The awkward values need different tests: a NaN fails every comparison, negative zero is not
    // above zero, and positive infinity is above zero but not finite.
    const struct {
        float scale;
        float used;
    } cases[] = {{2.0f, 2.0f},       {0.5f, 0.5f}, {kLargest, kLargest}, {kTiny, kTiny},
                 {0.0f, 1.0f},       {-0.0f, 1.0f}, {-3.0f, 1.0f},       {kInfinity, 1.0f},
                 {-kInfinity, 1.0f}, {kNaN, 1.0f},  {-kNaN, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        root->PhysicsScale = c.scale;
        EXPECT_EQ(Ball::PhysicsScale(), c.used);
        EXPECT_EQ(ball->Position(), inBody / c.used);
        EXPECT_EQ(ball->EffectivePosition(), inBody / c.used);
    }
}

// The ball reads its body when it has one and its object's transform otherwise, in pitch metres
// whatever the scale; a ball without a body never moves of itself.
TEST_F(BallTest, APlacedBallReadsBackWhereItWasPutWithOrWithoutABody) {
    StadiumPhysicsRoot* const root = stadium->AddComponent<StadiumPhysicsRoot>();
    // An object with nothing but the ball component, so its position can only come from the
    // transform.
    Ball* const bare = Engine::GameObject::Create("BareBall", stadium)->AddComponent<Ball>();
    ASSERT_EQ(bare->Rigidbody(), nullptr);
    const struct {
        Ball* ball;
        float scale;
        Vector3 at;
    } cases[] = {{ball, 1.0f, {3, 1, -4}}, {ball, 2.0f, {-7, 2, 9}}, {bare, 1.0f, {5, 0.5f, 12}}, {bare, 2.0f, {-2, 3, -8}}};
    for (const auto& c : cases) {
        root->PhysicsScale = c.scale;
        c.ball->FreezeBall();
        c.ball->SetPosition(c.at);
        // The transform holds scaled units and the ball hands back pitch metres: at scale 2, (-7,
        // 2, 9) is stored as (-14, 4, 18) and read as (-7, 2, 9).
        EXPECT_EQ(c.ball->GetTransform()->Position(), c.at * c.scale);
        EXPECT_EQ(c.ball->Position(), c.at);
        EXPECT_EQ(c.ball->EffectivePosition(), c.at);
        EXPECT_EQ(c.ball->EffectivePitchPosition(), Vector2(c.at.x, c.at.z));
    }
    // The last case leaves the scale at 2, which the velocity check below depends on.
    ball->UnfreezeBall();
    body->SetVelocity({4, 6, 8});
    EXPECT_EQ(ball->EffectiveVelocity(), Vector3(2, 3, 4));  // at scale 2
    EXPECT_EQ(bare->EffectiveVelocity(), Vector3::zero);
    EXPECT_TRUE(bare->IsStationary());
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// The shapes are counted after one direct call of Update, with no frame in between, so that each
// is drawn exactly once.
TEST_F(BallFixture, AFreeBallDrawsGravityItsBounceAndItsPathWhenViewed) {
    // The fixture switches debug drawing off for its tests and restores the earlier setting in
    // TearDown, so turning it on here does not reach the next test.
    Engine::Debug::SetEnabled(true);
    Engine::Debug::Clear();
    ball->FreezeBall({0, 10, 0}, Engine::Quaternion::identity);
    ball->KickBallWithVelocity({0, 5, 10});
    ball->Update();
    // One gravity ray and 19 path segments, and the bounce sphere.
    int lines = 0;
    int spheres = 0;
    for (const Engine::DebugShape& shape : Engine::Debug::Shapes()) {
        lines += shape.kind == Engine::DebugShapeKind::Line ? 1 : 0;
        spheres += shape.kind == Engine::DebugShapeKind::WireSphere ? 1 : 0;
    }
    EXPECT_EQ(lines, 20);
    EXPECT_EQ(spheres, 1);
}

}  // namespace
}  // namespace RugbyBase
