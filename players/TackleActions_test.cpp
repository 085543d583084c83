#include "players/TackleActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "players/ActingPlayerFake.h"
#include "players/PlayerActions.h"
#include "players/PlayerAnimatorController.h"
#include "players/SetPieceActionStandIns.h"

namespace RugbyBase {
namespace {

using Engine::Animation::Animator;
using Engine::Animation::AnimatorController;
using Engine::Animation::BehaviourRegistry;

constexpr float kNotTackleable = -std::numeric_limits<float>::infinity();

Engine::Vector3 Heading(const float degreesFromForward) {
    // Counter-clockwise on the pitch from +y (pitch y is world z).
    const float r = degreesFromForward * Engine::Mathf::Deg2Rad;
    return {-std::sin(r), 0.0f, std::cos(r)};
}

// A tackler at the origin facing +y and a ball carrier, each with the shipped animator.
class TackleQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Log::SetSilenced(true);  // the fake player has no receivers for the motion's events
        std::string error;
        controller_ = Testing::LoadShippedAnimator(registry_, error);
        ASSERT_TRUE(controller_) << error;
        tackler_ = MakePlayer("Tackler");
        target_ = MakePlayer("Carrier");
        target_->possession = true;
        grab_ = tackler_->AnimatorManager()->GetAction<StandingTackleGrabAction>("Standing Tackle Grab");
        dive_ = tackler_->AnimatorManager()->GetAction<DiveTackleAction>("Dive Tackle");
        ASSERT_NE(grab_, nullptr);
        ASSERT_NE(dive_, nullptr);
    }
    void TearDown() override {
        Engine::Reset();
        Engine::Log::SetSilenced(false);
    }

    ActingPlayerFake* MakePlayer(const char* name) {
        Engine::GameObject* const object = Engine::GameObject::Create(name);
        ActingPlayerFake* const player = object->AddComponent<ActingPlayerFake>();
        object->AddComponent<Animator>()->SetController(controller_);
        object->AddComponent<PlayerAnimatorManager>()->CollectActions();
        return player;
    }
    // The target at a distance and bearing (degrees counter-clockwise from the tackler's facing).
    void PlaceTarget(const float distance, const float bearing) {
        const Engine::Vector3 d = Heading(bearing) * distance;
        target_->pitchPosition = {d.x, d.z};
    }

    BehaviourRegistry registry_;
    std::shared_ptr<const AnimatorController> controller_;
    ActingPlayerFake* tackler_ = nullptr;
    ActingPlayerFake* target_ = nullptr;
    StandingTackleGrabAction* grab_ = nullptr;
    DiveTackleAction* dive_ = nullptr;
};

TEST_F(TackleQualityTest, ImmediateQualityByDistanceAndBearing) {
    struct Case {
        float distance;
        float bearing;
        float grab;
        float dive;
    };
    const float cos70 = std::cos(70.0f * Engine::Mathf::Deg2Rad);
    const float farQ = (1.2f - 1.5f) / (0.8f - 1.5f);  // distance quality at 1.2 m, about 0.43
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 1.0f},                                  // straight ahead, inside the perfect range
        {1.15f, 0.0f, 0.5f, 0.5f},                                 // half way: heading 1 keeps full heading quality
        {0.5f, 70.0f, 1.0f, 1.0f},                                 // off-line but close: heading forgiven
        {1.2f, 70.0f, farQ * cos70 / 0.5f, farQ * cos70 / 0.7f},   // about 0.29 and 0.21
        {0.5f, 180.0f, 0.0f, 0.0f},                                // behind the tackler
        {1.6f, 0.0f, 0.0f, 0.0f},                                  // beyond the maximum range
    };
    for (const Case& c : cases) {
        PlaceTarget(c.distance, c.bearing);
        EXPECT_NEAR(grab_->GetGrabQuality(target_, true), c.grab, 1e-4f) << c.distance << " at " << c.bearing;
        EXPECT_NEAR(dive_->GetTackleQuality(target_, true), c.dive, 1e-4f) << c.distance << " at " << c.bearing;
    }
    PlaceTarget(1.2f, 70.0f);
    EXPECT_NEAR(grab_->GetGrabQuality(target_, true), 0.29f, 0.01f);
    EXPECT_NEAR(dive_->GetTackleQuality(target_, true), 0.21f, 0.01f);
}

TEST_F(TackleQualityTest, UntackleableTargetsGiveNegativeInfinity) {
    PlaceTarget(0.5f, 0.0f);
    EXPECT_EQ(grab_->GetGrabQuality(nullptr, true), kNotTackleable);
    EXPECT_EQ(dive_->GetTackleAbility(nullptr, false), kNotTackleable);
    target_->possession = false;
    EXPECT_EQ(dive_->GetTackleQuality(target_, true), kNotTackleable);
    EXPECT_EQ(grab_->GetGrabAbility(target_, true), kNotTackleable);
    target_->possession = true;
    target_->AnimatorManager()->GetAction<TouchdownAction>("Touchdown")->BeginAction();
    EXPECT_EQ(dive_->GetTackleQuality(target_, false), kNotTackleable);
    EXPECT_EQ(grab_->GetGrabAbility(target_, false), kNotTackleable);
    target_->AnimatorManager()->GetAction<PlayerAction>("Breakdown Touchdown")->BeginAction();
    EXPECT_EQ(dive_->GetTackleQuality(target_, true), kNotTackleable);
}

TEST_F(TackleQualityTest, DodgeTowardTheTacklerCostsTheTargetsDodgeFactor) {
    PlaceTarget(0.5f, 0.0f);
    auto* dodge = target_->AnimatorManager()->GetAction<DodgeAction>("Dodge");
    dodge->DodgeDirection = DodgeAction::Direction::Right;  // the dodge heads 45 degrees left of his facing
    dodge->BeginAction();
    target_->technique = 50;  // dodge factor 0.15 from the default 0.1..0.2
    target_->forward = Heading(180.0f - 45.0f);  // so the dodge heads straight at the tackler
    EXPECT_NEAR(dive_->GetTackleQuality(target_, true), 0.85f, 1e-4f);
    EXPECT_NEAR(grab_->GetGrabQuality(target_, true), 0.85f, 1e-4f);
    target_->forward = Heading(-45.0f);  // the dodge heads along the tackler's own facing
    EXPECT_NEAR(dive_->GetTackleQuality(target_, true), 1.0f, 1e-4f);
}

TEST_F(TackleQualityTest, LookAheadNeedsAMeetingAfterTheContactMoment) {
    // A slower tackler behind a carrier running straight away never meets him.
    PlaceTarget(5.0f, 0.0f);
    target_->pitchVelocity = {0.0f, 8.0f};
    tackler_->velocity = {0.0f, 3.0f};
    tackler_->pitchVelocity = {0.0f, 3.0f};
    EXPECT_FLOAT_EQ(dive_->GetTackleQuality(target_, false), 0.0f);
    // A carrier running across in front: a meeting ahead, rated by its closing distance
    // at the contact moment (0.3 s into the dive).
    PlaceTarget(3.0f, 0.0f);
    target_->pitchVelocity = {0.0f, 0.0f};
    tackler_->velocity = {0.0f, 5.0f};
    tackler_->pitchVelocity = {0.0f, 5.0f};
    const float quality = dive_->GetTackleQuality(target_, false);
    // Meets at 0.6 s; 0.3 s early at a closing speed of 5 m/s is 1.5 m: the maximum range.
    EXPECT_NEAR(dive_->CollisionTime(), 0.3f, 1e-6f);
    EXPECT_NEAR(quality, 0.0f, 1e-4f);
    PlaceTarget(2.0f, 0.0f);  // meets at 0.4 s: 0.1 s early is 0.5 m, inside the perfect range
    EXPECT_NEAR(dive_->GetTackleQuality(target_, false), 1.0f, 1e-4f);
}

TEST_F(TackleQualityTest, AbilityIsQualityTimesTheTacklersFactor) {
    PlaceTarget(0.5f, 0.0f);
    tackler_->tackleSkill = 50;  // ability factor 0.95 from the default 0.9..1
    EXPECT_NEAR(grab_->GetGrabAbility(target_, true), 0.95f, 1e-5f);
    EXPECT_NEAR(dive_->GetTackleAbility(target_, true), 0.95f, 1e-5f);
}

TEST_F(TackleQualityTest, BeginAxesBlendByWhereTheGrabComesFrom) {
    Engine::Animation::Animator* const animator = tackler_->GetComponent<Animator>();
    target_->forward = {0.0f, 0.0f, 1.0f};
    target_->pitchPosition = {0.0f, 0.0f};
    tackler_->pitchPosition = {0.0f, 2.0f};  // in front of the carrier
    grab_->TargetPlayer = target_;
    grab_->BeginAction();
    EXPECT_FLOAT_EQ(animator->GetFloat("ActionY"), 1.0f);
    tackler_->pitchPosition = {0.0f, -2.0f};  // behind him
    grab_->BeginAction();
    EXPECT_FLOAT_EQ(animator->GetFloat("ActionY"), -1.0f);
    grab_->TargetPlayer = nullptr;  // without a target the axes stay
    grab_->BeginAction();
    EXPECT_FLOAT_EQ(animator->GetFloat("ActionY"), -1.0f);

    auto* grabbed = target_->AnimatorManager()->GetAction<StandingTackledGrabbedAction>("Standing Tackled Grabbed");
    grabbed->GrabbingPlayers.push_back(tackler_);
    tackler_->pitchPosition = {0.0f, 2.0f};
    grabbed->BeginAction();
    EXPECT_FLOAT_EQ(target_->GetComponent<Animator>()->GetFloat("ActionY"), 1.0f);
}

}  // namespace
}  // namespace RugbyBase
