// Motion and steering: frames, speeds, burst, turning before speeding up, root motion,
// and the movement controller's commands.
#include "players/PlayerMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/Mathf.h"
#include "animation/Animator.h"
#include "engine/Loop.h"
#include "match/Ball.h"
#include "match/PlayerStats.h"
#include "match/StadiumLayout.h"
#include "players/PlayerAction.h"
#include "players/PlayerAnimatorController.h"
#include "players/PlayerAnimatorManager.h"
#include "players/SetPieceActionStandIns.h"
#include "players/PlayerAssets.h"
#include "players/PlayersTestSupport.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
constexpr float kStep = 0.02f;

class PlayerMotionTest : public Testing::PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        team = MakeTeam("Home");
        player = MakePlayer(team, {0.0f, 0.0f});
        motion = player->PlayerMotion.Get();
        controller = player->GetComponent<PlayerMovementController>();
        // No animator here: the player moves itself.
        motion->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
    }
    void Steps(const int n) {
        for (int i = 0; i < n; ++i) {
            controller->UpdateNavigation();
            motion->DoUpdate(kStep);
        }
    }
    Team* team = nullptr;
    Player* player = nullptr;
    PlayerMotion* motion = nullptr;
    PlayerMovementController* controller = nullptr;
};

// Player frame: x sidestep to the right, y forward; pitch frame counter-clockwise.
TEST_F(PlayerMotionTest, OwnAxesAgainstThePitchFrame) {
    struct Case {
        Vector2 Facing, Own, Pitch;
    };
    const Case cases[] = {
        {{0, 1}, {0, 2}, {0, 2}},    // facing along the pitch: forward is +y
        {{0, 1}, {3, 0}, {3, 0}},    // and the right is +x
        {{1, 0}, {0, 2}, {2, 0}},    // facing +x: forward is +x
        {{1, 0}, {3, 0}, {0, -3}},   // and the right is -y
        {{0, -1}, {3, 0}, {-3, 0}},  // the away side's right is -x
    };
    for (const Case& c : cases) {
        motion->SetCurrentFacing(c.Facing);
        motion->SetCurrentVelocity(c.Own);
        EXPECT_EQ(motion->CurrentPitchVelocity(), c.Pitch) << c.Facing.x << "," << c.Facing.y;
        motion->SetCurrentPitchVelocity(c.Pitch);
        EXPECT_EQ(motion->CurrentVelocity(), c.Own);
        motion->DesiredFacing = c.Facing;
        motion->DesiredVelocity = c.Own;
        EXPECT_EQ(motion->DesiredPitchVelocity(), c.Pitch);
    }
}

TEST_F(PlayerMotionTest, TurnDeltaIsPositiveToTheRight) {
    motion->SetCurrentFacing({0, 1});
    struct Case {
        Vector2 Desired;
        float Delta;
    };
    const Case cases[] = {{{1, 0}, 90.0f}, {{-1, 0}, -90.0f}, {{1, 1}, 45.0f}, {{0, 1}, 0.0f}};
    for (const Case& c : cases) {
        motion->DesiredFacing = c.Desired;
        EXPECT_NEAR(motion->DesiredTurnDelta(), c.Delta, 1e-3f);
    }
    // The same desired facing from a new facing: facing +x, the pitch's forward is to the left.
    motion->SetCurrentFacing({1, 0});
    EXPECT_NEAR(motion->DesiredTurnDelta(), -90.0f, 1e-3f);
}

TEST_F(PlayerMotionTest, MaximumVelocityWithDefaultProfileAndBurst) {
    EXPECT_EQ(motion->MaximumVelocity(), Vector2(10.0f, 10.0f));
    motion->SetSprinting(true);
    EXPECT_EQ(motion->MaximumVelocity(), Vector2(10.0f, 10.0f));  // a full meter: factor 1
    EXPECT_EQ(motion->MinimumVelocity(), Vector2(-10.0f, -10.0f));
}

TEST_F(PlayerMotionTest, CarrierSpeedAndTheSprintBurst) {
    Ball* const ball = BuildBall(BallLayout{}, stadium);
    Engine::HeadlessDriver(kStep).RunFrames(1);
    player->PlayerPossession->PossessBall(ball);
    ASSERT_TRUE(player->PlayerInPossession());
    EXPECT_EQ(motion->MaximumVelocity(), Vector2(8.5f, 8.5f));
    motion->SetSprinting(true);
    EXPECT_EQ(motion->MaximumVelocity(), Vector2(8.5f, 8.5f));  // full meter
    motion->DesiredVelocity = {0.0f, 10.0f};
    motion->DesiredFacing = {0.0f, 1.0f};
    for (int i = 0; i < 250; ++i) {
        motion->SetSprinting(true);
        motion->DoUpdate(kStep);
    }
    EXPECT_NEAR(motion->BurstMeter(), 0.0f, 1e-4f);  // 5 s of sprinting
    motion->SetSprinting(true);
    EXPECT_NEAR(motion->MaximumVelocity().y, 5.1f, 1e-3f);  // empty meter: 0.6 of 8.5
    motion->SetSprinting(false);
    for (int i = 0; i < 125; ++i) motion->DoUpdate(kStep);
    EXPECT_NEAR(motion->BurstMeter(), 0.5f, 1e-3f);  // along the recovery curve
    for (int i = 0; i < 126; ++i) motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(motion->BurstMeter(), 1.0f);

    // A slow desire does not keep the sprint: under 0.55 of the maximum the flag drops.
    motion->SetSprinting(true);
    motion->DesiredVelocity = {0.0f, 2.0f};
    motion->DoUpdate(kStep);
    EXPECT_FALSE(motion->Sprinting());
}

// The speed profile is the owner's limits' as they stand at each read, the default one without
// limits or without an owner.
TEST_F(PlayerMotionTest, TheSpeedProfileFollowsTheOwnersLimits) {
    const SpeedProfile defaults;
    const auto first = std::make_shared<PlayerLimits>();
    const auto second = std::make_shared<PlayerLimits>();
    const SpeedProfile& unowned = Engine::GameObject::Create("Bare")->AddComponent<PlayerMotion>()->SpeedProfile();
    EXPECT_EQ(unowned.MaximumForwardSpeed, defaults.MaximumForwardSpeed);
    struct Case {
        std::shared_ptr<const PlayerLimits> Limits;
        const char* Name;
    };
    const Case cases[] = {{first, "first"}, {second, "second"}, {nullptr, "none"}, {first, "first again"}};
    for (const Case& c : cases) {
        player->PlayerLimits = c.Limits;
        const SpeedProfile& profile = motion->SpeedProfile();
        EXPECT_EQ(&profile, c.Limits ? &c.Limits->SpeedProfile : &unowned) << c.Name;
    }
}

// Only a carrier sprints: the flag set on a player without the ball drops at the next step,
// with no burst spent.
TEST_F(PlayerMotionTest, ASprintWithoutTheBallDropsAtTheNextStep) {
    ASSERT_FALSE(player->PlayerInPossession());
    motion->DesiredVelocity = {0.0f, 10.0f};
    motion->SetSprinting(true);
    motion->DoUpdate(kStep);
    EXPECT_FALSE(motion->Sprinting());
    EXPECT_FLOAT_EQ(motion->BurstMeter(), 1.0f);
}

TEST_F(PlayerMotionTest, AnimatorParametersAndTheBallArmLayer) {
    RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();
    auto* const animator = player->GetGameObject()->AddComponent<Engine::Animation::Animator>();
    animator->SetController(controller.Asset());
    player->PlayerData->LeftHanded = true;
    Engine::HeadlessDriver(kStep).RunFrames(1);
    EXPECT_TRUE(animator->GetBool("LeftHanded"));
    motion->MaintainCurrentVelocity = true;
    motion->SetCurrentVelocity({0.0f, 0.04f});
    motion->DesiredVelocity = {0.0f, 0.04f};
    motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);  // dead zone
    EXPECT_FLOAT_EQ(animator->GetFloat("DesiredSpeed"), 0.04f);

    motion->OnBallPossess(nullptr);
    EXPECT_TRUE(animator->GetBool("Possession"));
    motion->SetCurrentVelocity({0.0f, 10.0f});
    motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(motion->DesiredBallArmLayerTargetWeight, 1.8f);
    motion->SetCurrentVelocity({0.0f, -2.0f});
    motion->DoUpdate(kStep);
    EXPECT_LT(motion->DesiredBallArmLayerTargetWeight, 0.0f);
    motion->DisablePinBall();
    motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(motion->DesiredBallArmLayerTargetWeight, 0.0f);
}

// A settled player's writes are skipped while the animator keeps what they wrote: whatever else
// changes its parameters, a rebind, a new controller or a write listener has them written again.
TEST_F(PlayerMotionTest, SettledParameterWritesFollowWhatTheAnimatorHolds) {
    using Engine::Animation::Animator;
    RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();
    struct Case {
        const char* name;
        std::function<void(Animator&)> between;
        int heard;  // writes a listener set between hears over the next two steps
    };
    const Case cases[] = {
        {"nothing", [](Animator&) {}, 0},
        {"another writer",
         [](Animator& a) {
             a.SetFloat("Speed", 3.0f);
             a.SetFloat("IdleIntensity", 0.0f);
         },
         0},
        {"another parameter", [](Animator& a) { a.SetBool("LeftHanded", true); }, 0},
        {"a rebind", [](Animator& a) { a.Rebind(); }, 0},
        {"a new controller", [&](Animator& a) { a.SetController(controller.Asset()); }, 0},
        {"a write listener", [](Animator&) {}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* const object = MakePlayer(team, {5.0f, 5.0f})->GetGameObject();
        PlayerMotion* const settled = object->GetComponent<PlayerMotion>();
        auto* const animator = object->AddComponent<Animator>();
        animator->SetController(controller.Asset());
        Engine::HeadlessDriver(kStep).RunFrames(1);  // the motion finds its animator
        settled->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        settled->MaintainCurrentVelocity = true;
        settled->MaintainCurrentFacing = true;
        settled->SetCurrentVelocity({0.5f, 2.0f});
        settled->DesiredVelocity = {0.25f, 1.5f};
        settled->DesiredFacing = {1.0f, 0.0f};
        settled->DesiredIdleIntensity = settled->IdleIntensitySpeed = 0.0f;
        settled->SetCurrentIdleIntensity(0.75f);
        settled->DoUpdate(kStep);
        settled->DoUpdate(kStep);  // the same values again
        c.between(*animator);
        int heard = 0;
        if (c.heard > 0)
            animator->SetParameterWriteListener([&heard](int32_t) { ++heard; });
        settled->DoUpdate(kStep);
        settled->DoUpdate(kStep);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(animator->GetFloat("SidestepSpeed"), 0.5f);
        EXPECT_EQ(animator->GetFloat("Speed"), 2.0f);
        EXPECT_EQ(animator->GetFloat("DesiredSidestepSpeed"), 0.25f);
        EXPECT_EQ(animator->GetFloat("DesiredSpeed"), 1.5f);
        EXPECT_EQ(animator->GetFloat("DesiredTurnDelta"), settled->DesiredTurnDelta());
        EXPECT_NE(animator->GetFloat("DesiredTurnDelta"), 0.0f);
        EXPECT_TRUE(animator->GetBool("MaintainSpeed"));
        EXPECT_TRUE(animator->GetBool("MaintainFacing"));
        EXPECT_EQ(animator->GetFloat("IdleIntensity"), 0.75f);
        Engine::DestroyImmediate(object);
    }
}

// The fixed step's hook idles while the animator it follows is not in AnimatePhysics mode:
// however that mode comes about, the next fixed steps move the player again.
TEST_F(PlayerMotionTest, TheFixedStepFollowsTheAnimatorsModeHoweverItChanges) {
    using Engine::Animation::Animator;
    using Engine::Animation::AnimatorUpdateMode;
    RugbyBase::Testing::RegisterSetPieceActionStandIns(Engine::Animation::BehaviourRegistry::Global());
    const auto controller = PlayerAnimatorController::Load();
    ASSERT_TRUE(controller) << controller.Error();
    constexpr AnimatorUpdateMode kPhysics = AnimatorUpdateMode::AnimatePhysics;
    struct Case {
        const char* name;
        // Given the object and its animator (found in Normal mode), leaves the motion's animator
        // in AnimatePhysics mode.
        std::function<void(Engine::GameObject&, Animator&)> change;
    };
    const Case cases[] = {
        {"set before the motion found it", nullptr},
        {"set after", [&](Engine::GameObject&, Animator& a) { a.SetUpdateMode(kPhysics); }},
        {"set back and forth",
         [&](Engine::GameObject&, Animator& a) {
             a.SetUpdateMode(kPhysics);
             Engine::HeadlessDriver(kStep).RunFrames(1);
             a.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
             Engine::HeadlessDriver(kStep).RunFrames(1);
             a.SetUpdateMode(kPhysics);
         }},
        {"with a new controller",
         [&](Engine::GameObject&, Animator& a) {
             a.SetUpdateMode(kPhysics);
             a.SetController(controller.Asset());
         }},
        {"on a disabled animator",
         [&](Engine::GameObject&, Animator& a) {
             a.SetEnabled(false);
             a.SetUpdateMode(kPhysics);
         }},
        {"while the motion is disabled",
         [&](Engine::GameObject& o, Animator& a) {
             o.GetComponent<PlayerMotion>()->SetEnabled(false);
             a.SetUpdateMode(kPhysics);
             Engine::HeadlessDriver(kStep).RunFrames(1);
             o.GetComponent<PlayerMotion>()->SetEnabled(true);
         }},
        {"on an animator that replaces it",
         [&](Engine::GameObject& o, Animator& a) {
             Engine::DestroyImmediate(&a);
             Engine::HeadlessDriver(kStep).RunFrames(1);  // the motion has no animator
             auto* const replacement = o.AddComponent<Animator>();
             replacement->SetController(controller.Asset());
             replacement->SetUpdateMode(kPhysics);
             Engine::HeadlessDriver(kStep).RunFrames(1);  // the motion finds it
         }},
        {"with a second motion on the animator",
         [&](Engine::GameObject& o, Animator& a) {
             o.AddComponent<PlayerMotion>();
             Engine::HeadlessDriver(kStep).RunFrames(1);
             a.SetUpdateMode(kPhysics);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* const object = MakePlayer(team, {5.0f, 5.0f})->GetGameObject();
        PlayerMotion* const moving = object->GetComponent<PlayerMotion>();
        moving->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        moving->SkipNavigationUpdate = true;
        auto* const animator = object->AddComponent<Animator>();
        animator->SetController(controller.Asset());
        if (!c.change) animator->SetUpdateMode(kPhysics);
        Engine::HeadlessDriver(kStep).RunFrames(1);  // the motion finds its animator
        if (c.change) c.change(*object, *animator);
        moving->SetCurrentVelocity({0.0f, 0.0f});
        moving->DesiredVelocity = {0.0f, 3.0f};
        // Only the fixed step moves the player in that mode.
        Engine::HeadlessDriver(kStep).RunFrames(2);
        EXPECT_GT(moving->CurrentVelocity().y, 0.0f);
        Engine::DestroyImmediate(object);
    }
}

TEST_F(PlayerMotionTest, AcceleratesAtTheCurveRateAndClampsToTheRange) {
    motion->DesiredVelocity = {0.0f, 6.0f};
    motion->DesiredFacing = {0.0f, 1.0f};
    for (int i = 0; i < 150; ++i) motion->DoUpdate(kStep);
    EXPECT_NEAR(motion->CurrentVelocity().y, 3.0f, 1e-3f);
    for (int i = 0; i < 150; ++i) motion->DoUpdate(kStep);
    EXPECT_NEAR(motion->CurrentVelocity().y, 6.0f, 1e-3f);
    motion->DesiredVelocity = {0.0f, 40.0f};
    for (int i = 0; i < 400; ++i) motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(motion->CurrentVelocity().y, 10.0f);
    // Fake root motion moved the player forward along the pitch, at height 0.
    EXPECT_GT(player->PitchPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(player->GetTransform()->LocalPosition().y, 0.0f);
}

TEST_F(PlayerMotionTest, TurnsBeforeSpeedingUpPastNinetyDegrees) {
    // Running up the pitch, asked to keep running there while facing the other way:
    // the desired velocity is backwards (over 90 degrees), so the player turns first
    // and the pitch-frame velocity survives the turn unchanged.
    motion->SetCurrentFacing({0, 1});
    motion->SetCurrentVelocity({0.0f, 4.0f});
    motion->DesiredFacing = {0, -1};
    motion->DesiredVelocity = {0.0f, -4.0f};
    motion->DoUpdate(kStep);
    EXPECT_NEAR(Vector2::Angle({0, 1}, motion->CurrentFacing()), 180.0f * kStep, 1e-2f);
    EXPECT_EQ(motion->CurrentPitchVelocity(), Vector2(0.0f, 4.0f));

    // Under 90 degrees the speed changes first, in the old axes, and the turn then
    // carries the velocity round with the player.
    motion->SetCurrentFacing({0, 1});
    motion->SetCurrentVelocity({0.0f, 4.0f});
    motion->DesiredFacing = {1, 0};
    motion->DesiredVelocity = {0.0f, 4.0f};
    motion->DoUpdate(kStep);
    EXPECT_NEAR(motion->CurrentVelocity().x, 0.02f, 1e-4f);  // 1 m/s^2 toward the new desire
    EXPECT_NEAR(motion->CurrentVelocity().y, 3.98f, 1e-4f);
    EXPECT_NE(motion->CurrentPitchVelocity(), Vector2(0.02f, 3.98f));  // then turned with the player
}

// A player at rest is never more than 90 degrees from its desire: it speeds up in its old
// axes first, and the turn then carries the new velocity round with it.
TEST_F(PlayerMotionTest, FromRestTheSpeedChangesBeforeTheTurn) {
    motion->SetCurrentFacing({0, 1});
    motion->SetCurrentVelocity({0.0f, 0.0f});
    motion->DesiredFacing = {1, 0};
    motion->DesiredVelocity = {0.0f, 4.0f};  // along the desired facing: the player's right
    motion->DoUpdate(kStep);
    EXPECT_GT(motion->CurrentVelocity().x, 0.0f);
    EXPECT_NEAR(motion->CurrentVelocity().y, 0.0f, 1e-4f);  // no forward part from a turn made first
    EXPECT_GT(motion->CurrentFacing().x, 0.0f);               // and then turned
}

// The turn step is remembered for a settled facing; a new desired facing or a new turn limit
// (the turn speed follows the run speed) is a new step.
TEST_F(PlayerMotionTest, ARememberedTurnGivesWayToANewDesireOrTurnLimit) {
    auto limits = std::make_shared<PlayerLimits>();
    limits->SpeedProfile.TurnSpeed = Engine::AnimationCurve::Linear(0.0f, 360.0f, 8.0f, 90.0f);
    player->PlayerLimits = limits;
    motion->MaintainCurrentVelocity = true;
    const auto sine = [](const float degrees) { return std::sin(degrees * Engine::Mathf::Deg2Rad); };
    const auto turnAt = [&](const float speed, const Vector2 desired = {1, 0}) {
        motion->SetCurrentFacing({0, 1});
        motion->SetCurrentVelocity({0.0f, speed});
        motion->DesiredFacing = desired;
        motion->DoUpdate(kStep);
        return motion->CurrentFacing().x;  // the sine of the turn to the right
    };
    EXPECT_NEAR(turnAt(0.0f), sine(360.0f * kStep), 1e-4f);
    EXPECT_NEAR(turnAt(8.0f), sine(90.0f * kStep), 1e-4f);  // same facings, a slower turn
    EXPECT_NEAR(turnAt(0.0f), sine(360.0f * kStep), 1e-4f);

    for (int i = 0; i < 30; ++i) motion->DoUpdate(kStep);
    EXPECT_EQ(motion->CurrentFacing(), Vector2(1, 0));  // settled
    motion->DesiredFacing = {0, 1};
    motion->DoUpdate(kStep);
    EXPECT_NEAR(motion->CurrentFacing().y, sine(360.0f * kStep), 1e-4f);
    // Three degrees to turn, reached at rest (7.2 a step): still reached at 4 m/s (4.5), not at 8 (1.8).
    const Vector2 slight{sine(3.0f), std::cos(3.0f * Engine::Mathf::Deg2Rad)};
    EXPECT_NEAR(turnAt(0.0f, slight), sine(3.0f), 1e-4f);
    EXPECT_NEAR(turnAt(4.0f, slight), sine(3.0f), 1e-4f);
    EXPECT_NEAR(turnAt(8.0f, slight), sine(90.0f * kStep), 1e-4f);
}

TEST_F(PlayerMotionTest, MaintainedVelocityNeverChangesAndTackleStopsTheRun) {
    motion->SetCurrentVelocity({0.0f, 8.0f});
    motion->MaintainCurrentVelocity = true;
    motion->DesiredVelocity = {0.0f, 0.0f};
    for (int i = 0; i < 50; ++i) motion->DoUpdate(kStep);
    EXPECT_FLOAT_EQ(motion->CurrentVelocity().y, 8.0f);

    motion->MaintainCurrentVelocity = false;
    motion->StartTackle();
    motion->DesiredVelocity = {0.0f, 10.0f};
    for (int i = 0; i < 20; ++i) motion->DoUpdate(kStep);  // 0.4 s at 20 m/s^2
    EXPECT_NEAR(motion->CurrentVelocity().Magnitude(), 0.0f, 1e-4f);
}

TEST_F(PlayerMotionTest, RootMotionModes) {
    struct Case {
        PlayerMotion::RootMotionMode Mode;
        float Forward;
        bool Real;
    };
    using M = PlayerMotion::RootMotionMode;
    const Case cases[] = {{M::InheritFromVelocity, 2.0f, true}, {M::InheritFromVelocity, 0.0f, true},
                          {M::InheritFromVelocity, -1.0f, false}, {M::ForceReal, -1.0f, true},
                          {M::ForceFake, 3.0f, false}};
    for (const Case& c : cases) {
        motion->RootMotion = c.Mode;
        motion->SetCurrentVelocity({0.0f, c.Forward});
        EXPECT_EQ(motion->UsesRealRootMotion(), c.Real);
    }
}

TEST_F(PlayerMotionTest, AnimationEventsAreIgnoredWhileDisabled) {
    motion->DisableTurn();
    motion->SetEnabled(false);
    motion->EnableTurn();
    motion->SetEnabled(true);
    motion->SetCurrentFacing({0, 1});
    motion->DesiredFacing = {1, 0};
    motion->DoUpdate(kStep);
    EXPECT_EQ(motion->CurrentFacing(), Vector2(0, 1));  // turning still off
    motion->StartTackle();  // re-enables turning
    motion->DoUpdate(kStep);
    EXPECT_NE(motion->CurrentFacing(), Vector2(0, 1));
}

// A dive left before its get-up never plays the events that give turning and speed back:
// the locks end with the action that set them, and only then.
TEST_F(PlayerMotionTest, LocksSetByAnActionEndWithItAndLocksSetOutsideOneWaitForTheirEvent) {
    struct Case {
        const char* Name;
        bool SetInAction;
        bool ActionEnds;
        bool Released;
    };
    const Case cases[] = {
        {"the action still runs", true, false, false},
        {"the action was left early", true, true, true},
        {"set outside any action", false, true, false},
    };
    auto* const manager = player->GetGameObject()->AddComponent<PlayerAnimatorManager>();
    player->PlayerStateManager = manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        motion->Reset();
        PlayerAction dive;
        manager->SetCurrentAction(c.SetInAction ? &dive : nullptr);
        motion->DisableTurn();
        motion->DisableSpeedChange();
        motion->StartTackle();  // gives turning back, as the clip's event does
        motion->DisableTurn();
        if (c.ActionEnds) manager->SetCurrentAction(nullptr);
        motion->SetCurrentVelocity({0.0f, 5.0f});
        motion->DesiredVelocity = {0.0f, 5.0f};
        motion->DoUpdate(kStep);
        EXPECT_EQ(motion->CanTurn(), c.Released);
        EXPECT_EQ(motion->CanChangeSpeed(), c.Released);
        EXPECT_EQ(motion->UnderTackle(), !c.Released);
        manager->SetCurrentAction(nullptr);
    }
}

TEST_F(PlayerMotionTest, ResetTakesTheCurrentStateAsDesired) {
    motion->SetCurrentVelocity({1.0f, 2.0f});
    motion->SetCurrentFacing({1, 0});
    motion->SetSprinting(true);
    motion->RootMotion = PlayerMotion::RootMotionMode::ForceReal;
    motion->Reset();
    EXPECT_EQ(motion->DesiredVelocity, Vector2(1.0f, 2.0f));
    EXPECT_EQ(motion->DesiredFacing, Vector2(1, 0));
    EXPECT_FALSE(motion->Sprinting());
    EXPECT_EQ(motion->RootMotion, PlayerMotion::RootMotionMode::InheritFromVelocity);
    EXPECT_FLOAT_EQ(motion->CurrentBallArmLayerWeight, 0.0f);
}

TEST_F(PlayerMotionTest, AuthoredLimitsGiveBacksMoreSpeedThanForwards) {
    const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::Pro));
    ASSERT_TRUE(authored) << authored.Error();
    auto back = std::make_shared<PlayerData>();
    back->Speed = 95;
    auto forward = std::make_shared<PlayerData>();
    forward->Speed = 40;
    Player* wing = MakePlayer(team, {5, 0}, {0, 1}, back);
    Player* prop = MakePlayer(team, {-5, 0}, {0, 1}, forward);
    wing->PlayerLimits = prop->PlayerLimits = authored.Asset();
    const float wingSpeed = wing->PlayerMotion->MaximumVelocity().y;
    const float propSpeed = prop->PlayerMotion->MaximumVelocity().y;
    EXPECT_GE(wingSpeed, 8.5f);
    EXPECT_LE(wingSpeed, 9.6f);
    EXPECT_GE(propSpeed, 7.0f);
    EXPECT_LE(propSpeed, 8.0f);
}

TEST_F(PlayerMotionTest, TheSpeedAttributeScalesSpeedingUpButNotBraking) {
    auto limits = std::make_shared<PlayerLimits>();
    limits->SpeedProfile.AccelerationFactor = {0.5f, 1.5f};
    auto quickData = std::make_shared<PlayerData>();
    quickData->Speed = 100;
    auto slowData = std::make_shared<PlayerData>();
    slowData->Speed = 0;
    Player* quick = MakePlayer(team, {5, 0}, {0, 1}, quickData);
    Player* slow = MakePlayer(team, {-5, 0}, {0, 1}, slowData);
    quick->PlayerLimits = slow->PlayerLimits = limits;
    EXPECT_FLOAT_EQ(quick->PlayerMotion->AccelerationFactor(), 1.5f);
    EXPECT_FLOAT_EQ(slow->PlayerMotion->AccelerationFactor(), 0.5f);
    for (PlayerMotion* const m : {quick->PlayerMotion.Get(), slow->PlayerMotion.Get()}) {
        m->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        m->DesiredVelocity = {0.0f, 6.0f};
        m->DesiredFacing = {0.0f, 1.0f};
    }
    // The default curves give 1 m/s per second: 1.5 and 0.5 here, over 2 s.
    for (int i = 0; i < 100; ++i) {
        quick->PlayerMotion->DoUpdate(kStep);
        slow->PlayerMotion->DoUpdate(kStep);
    }
    EXPECT_NEAR(quick->PlayerMotion->CurrentVelocity().y, 3.0f, 1e-3f);
    EXPECT_NEAR(slow->PlayerMotion->CurrentVelocity().y, 1.0f, 1e-3f);
    // Braking keeps the curve's own rate whatever the attribute.
    const SpeedProfile& profile = limits->SpeedProfile;
    EXPECT_FLOAT_EQ(profile.UpdateVelocity({0.0f, 3.0f}, {0.0f, 0.0f}, 1.0f, 1.5f).y, 2.0f);
    EXPECT_FLOAT_EQ(profile.UpdateVelocity({0.0f, 3.0f}, {0.0f, 0.0f}, 1.0f, 0.5f).y, 2.0f);
}

// The speed reading is kept between reads: it follows the condition, the player's data and
// the limits as each changes, and never drifts from the statistics' own reading.
TEST_F(PlayerMotionTest, TheKeptSpeedReadingFollowsConditionDataAndLimits) {
    auto* const stats = player->GetGameObject()->AddComponent<PlayerStats>();
    player->PlayerStats = stats;
    player->PlayerData->Speed = 80;
    auto tiring = std::make_shared<PlayerLimits>();
    tiring->Other.ConditionStaminaFactorRange = {1.0f, 0.5f};  // by stamina 0..100
    tiring->Other.ConditionWeightMultiplier = 0.0001f;         // per kg and metre
    player->PlayerLimits = tiring;
    const auto reading = [&] { return player->CurrentAttributes().CurrentSpeed(); };
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    const uint8_t fresh = reading();
    stats->SetConditionDistanceTimeTravelled(8000.0f);  // tired
    EXPECT_LT(reading(), fresh);
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    player->PlayerData->Stamina = 0;
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    player->PlayerData->Weight = 130.0f;
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    player->PlayerData->Speed = 40;
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    auto limits = std::make_shared<PlayerLimits>(*tiring);
    limits->Other.ConditionStatScaleRange = {0.2f, 1.0f};
    player->PlayerLimits = limits;
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    auto other = std::make_shared<PlayerData>(*player->PlayerData);
    other->Speed = 95;
    player->PlayerData = other;
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    stats->SetConditionDistanceTimeTravelled(0.0f);
    EXPECT_EQ(reading(), stats->CurrentSpeed());
    player->PlayerStats = nullptr;
    EXPECT_EQ(reading(), 95);  // the stored attribute without statistics
}

// Kept over the span its condition holds for, the reading still steps down with the
// statistics' own one as the player covers ground, read after every stride.
TEST_F(PlayerMotionTest, TheKeptSpeedReadingStepsDownWithTheDistanceCovered) {
    auto* const stats = player->GetGameObject()->AddComponent<PlayerStats>();
    player->PlayerStats = stats;
    player->PlayerData->Speed = 80;
    auto tiring = std::make_shared<PlayerLimits>();
    tiring->Other.ConditionStaminaFactorRange = {1.0f, 0.5f};
    tiring->Other.ConditionWeightMultiplier = 0.0001f;
    player->PlayerLimits = tiring;
    const uint8_t fresh = player->CurrentAttributes().CurrentSpeed();
    for (float distance = 0.0f; distance < 12000.0f; distance += 3.7f) {
        stats->SetConditionDistanceTimeTravelled(distance);
        ASSERT_EQ(player->CurrentAttributes().CurrentSpeed(), stats->CurrentSpeed()) << distance;
    }
    EXPECT_LT(player->CurrentAttributes().CurrentSpeed(), fresh);
    stats->SetConditionDistanceTimeTravelled(0.0f);  // back (a new match)
    EXPECT_EQ(player->CurrentAttributes().CurrentSpeed(), fresh);
}

TEST_F(PlayerMotionTest, AuthoredLimitsMapAccelerationBySpeed) {
    const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::SemiPro));
    ASSERT_TRUE(authored) << authored.Error();
    const SpeedProfile& profile = authored.Asset()->SpeedProfile;
    EXPECT_GT(profile.GetAccelerationFactorFor(90), profile.GetAccelerationFactorFor(60));
}

// ---- [Movement controller]

class MovementControllerTest : public PlayerMotionTest {};

TEST_F(MovementControllerTest, ExactTargetCloseByStopsAndFacesTheCallDirection) {
    controller->GoToTargetExact({0.05f, 0.0f}, 1.0f);
    controller->UpdateNavigation();
    EXPECT_EQ(motion->DesiredVelocity, Vector2(0, 0));
    EXPECT_EQ(motion->DesiredFacing, Vector2(1, 0));
}

// At the target the final facing is turned by no angle: the shortcut for a zero turn must give
// what the trigonometry would, bit for bit (signed zeros included).
TEST_F(MovementControllerTest, AtTheTargetTheFacingIsTheCallFacingTurnedByNothing) {
    volatile float zero = 0.0f;  // the reference goes through the library
    const float c = std::cos(static_cast<float>(zero));
    const float s = std::sin(static_cast<float>(zero));
    for (const Vector2 facing : {Vector2(3.0f, -4.0f), Vector2(-0.0f, -2.0f), Vector2(-0.0f, 2.0f), Vector2(1e-3f, 5.0f)}) {
        controller->GoToTargetExactWithFinalFacing({0.05f, 0.0f}, facing, 1.0f);
        controller->UpdateNavigation();
        const Vector2 n = facing.Normalized();
        const Vector2 expected(n.x * c - n.y * s, n.x * s + n.y * c);
        EXPECT_EQ(std::memcmp(&motion->DesiredFacing, &expected, sizeof expected), 0) << facing.x << "," << facing.y;
    }
}

// The turn to a facing alone is kept with the facing it came from: each frame must give what
// the facing gives worked out afresh, whatever came before, another writer of the desired facing
// included; a zero facing keeps the current facing, which may have changed since.
TEST_F(MovementControllerTest, AKeptTurnToAFacingIsTheFacingsOwn) {
    struct Step {
        Vector2 facing;
        bool overwritten;  // something else wrote the desired facing since the last frame
        Vector2 current;   // the player's facing, set first unless zero
    };
    const Step steps[] = {
        {{3.0f, -4.0f}, false, {}}, {{3.0f, -4.0f}, false, {}},  {{3.0f, -4.0f}, true, {}},
        {{-0.0f, 2.0f}, false, {}}, {{0.0f, 2.0f}, false, {}},   {{0.0f, 0.0f}, false, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, false, {0.0f, -1.0f}}, {{3.0f, -4.0f}, false, {}},
    };
    int index = 0;
    for (const Step& step : steps) {
        if (step.current.SqrMagnitude() > 0.0f) motion->SetCurrentFacing(step.current);
        controller->GoToTargetExactWithFinalFacing({0.05f, 0.0f}, step.facing, 1.0f);
        if (step.overwritten) motion->DesiredFacing = {7.0f, 7.0f};
        controller->UpdateNavigation();
        const Vector2 n = step.facing.Normalized();
        const Vector2 expected =
            n.SqrMagnitude() == 0.0f ? motion->CurrentFacing() : Vector2(n.x * 1.0f - n.y * 0.0f, n.x * 0.0f + n.y * 1.0f);
        EXPECT_EQ(std::memcmp(&motion->DesiredFacing, &expected, sizeof expected), 0) << "step " << index;
        ++index;
    }
}

TEST_F(MovementControllerTest, FacingUrgencyOneBackpedalsAndZeroTurnsToRun) {
    controller->GoToTargetExactWithContinuousFacing({0.0f, -20.0f}, {0.0f, 1.0f}, 0.5f, 1.0f);
    controller->UpdateNavigation();
    EXPECT_NEAR(motion->DesiredVelocity.x, 0.0f, 1e-4f);
    EXPECT_LT(motion->DesiredVelocity.y, 0.0f);  // contribution (0, -1)
    EXPECT_EQ(motion->DesiredFacing, Vector2(0, 1));

    controller->GoToTargetExactWithFinalFacing({0.0f, -20.0f}, {0.0f, 1.0f}, 0.5f);
    controller->UpdateNavigation();
    EXPECT_GT(motion->DesiredVelocity.y, 0.0f);  // runs forward along its path
    EXPECT_NEAR(motion->DesiredFacing.y, -1.0f, 1e-3f);
}

TEST_F(MovementControllerTest, SideStepsToTheRightForATargetOnTheRight) {
    controller->GoToTargetExactWithContinuousFacing({20.0f, 0.0f}, {0.0f, 1.0f}, 0.5f, 1.0f);
    controller->UpdateNavigation();
    EXPECT_GT(motion->DesiredVelocity.x, 0.0f);
    EXPECT_NEAR(motion->DesiredVelocity.y, 0.0f, 1e-4f);
    motion->DoUpdate(kStep);
    EXPECT_GT(motion->CurrentPitchVelocity().x, 0.0f);  // toward +x on the pitch
}

TEST_F(MovementControllerTest, SlowRangeFollowsTheBrakingDistance) {
    motion->SetCurrentVelocity({0.0f, 5.0f});
    const float far = 8.0f * 25.0f / (2.0f * Engine::Mathf::Sqrt(2.0f));  // 70.7 m
    controller->GoToTargetExact({0.0f, far + 1.0f}, 1.0f);
    controller->UpdateNavigation();
    EXPECT_NEAR(motion->DesiredVelocity.y, 10.0f, 1e-3f);  // still outside: full urgency
    controller->GoToTargetExact({0.0f, far - 0.01f}, 1.0f);
    controller->UpdateNavigation();
    EXPECT_NEAR(motion->DesiredVelocity.y, 8.0f, 1e-2f);  // entering at 80 % of its urgency

    motion->SetCurrentVelocity({0.0f, 0.0f});
    controller->GoToTargetExact({0.0f, 0.8f}, 1.0f);
    controller->UpdateNavigation();
    EXPECT_NEAR(motion->DesiredVelocity.y, 10.0f, 1e-3f);  // standing: slow range 0.75 m
}

TEST_F(MovementControllerTest, UrgencySetsTheSprintFlag) {
    controller->GoInDirection({0.0f, 1.0f}, 0.56f);
    controller->UpdateNavigation();
    EXPECT_TRUE(motion->Sprinting());
    motion->DoUpdate(kStep);
    EXPECT_FALSE(motion->Sprinting());  // only ball carriers sprint
    controller->GoInDirection({0.0f, 1.0f}, 0.55f);
    controller->UpdateNavigation();
    EXPECT_FALSE(motion->Sprinting());
}

TEST_F(MovementControllerTest, GoInDirectionNeverArrivesAndLookAtFollows) {
    controller->GoInDirection({1.0f, 0.0f}, 1.0f);
    Steps(100);
    EXPECT_GT(player->PitchPosition().x, 1.5f);
    controller->UpdateNavigation();
    EXPECT_EQ(controller->TargetPosition(), player->PitchPosition() + Vector2(1.0f, 0.0f));

    controller->GoToTargetExactWithContinuousLookAt({player->PitchPosition().x, 30.0f}, {0.0f, 0.0f}, 0.5f, 1.0f);
    Steps(10);
    controller->UpdateNavigation();
    const Vector2 toLookAt = Vector2(0.0f, 0.0f) - player->PitchPosition();
    EXPECT_EQ(controller->TargetFacing(), toLookAt);
}

TEST_F(MovementControllerTest, InsideTheRangeWithoutStoppingOnlyTurns) {
    motion->DesiredVelocity = {0.3f, 0.7f};
    controller->GoToTargetRoughWithFinalFacing({0.0f, 2.0f}, {-1.0f, 0.0f}, 5.0f, 1.0f, false);
    controller->UpdateNavigation();
    EXPECT_EQ(motion->DesiredVelocity, Vector2(0.3f, 0.7f));
    EXPECT_EQ(motion->DesiredFacing, Vector2(-1, 0));

    controller->GoToTargetRoughWithFinalFacing({0.0f, 2.0f}, {0.0f, 0.0f}, 5.0f, 1.0f, false);
    motion->SetCurrentFacing({1, 0});
    controller->UpdateNavigation();
    EXPECT_EQ(motion->DesiredFacing, Vector2(1, 0));  // a zero facing holds the current one
}

TEST_F(MovementControllerTest, SkipNavigationTouchesNothing) {
    motion->SkipNavigationUpdate = true;
    motion->DesiredVelocity = {1.0f, 1.0f};
    motion->DesiredFacing = {1.0f, 0.0f};
    controller->GoToTargetExact({0.0f, 30.0f}, 1.0f);
    controller->UpdateNavigation();
    EXPECT_EQ(motion->DesiredVelocity, Vector2(1.0f, 1.0f));
    EXPECT_EQ(motion->DesiredFacing, Vector2(1.0f, 0.0f));
}

TEST_F(MovementControllerTest, ArrivesAtATargetWithoutOvershooting) {
    const auto authored = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(true, PlayerAssets::Difficulty::SemiPro));
    ASSERT_TRUE(authored) << authored.Error();
    player->PlayerLimits = authored.Asset();
    controller->GoToTargetExactWithFinalFacing({4.0f, 10.0f}, {1.0f, 0.0f}, 1.0f);
    float closest = 1e9f;
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        const float along = player->PitchPosition().y;
        closest = Engine::Mathf::Min(closest, 10.0f - along);
    }
    EXPECT_GT(closest, -0.15f);  // never ran past the target
    EXPECT_LT(Vector2::Distance(player->PitchPosition(), {4.0f, 10.0f}), 0.15f);
    EXPECT_NEAR(Vector2::Angle(motion->CurrentFacing(), {1.0f, 0.0f}), 0.0f, 2.0f);
}

}  // namespace
}  // namespace RugbyBase
