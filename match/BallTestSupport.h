#pragma once
// Test support of the ball's tests only (included by *_test.cpp files, never by the
// library): the default stadium and ball, and carriers for the match fixture's players.
// The frame rate is 50 frames a second, one physics step per frame.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/BallCarrier.h"
#include "match/MatchTestFixture.h"
#include "match/StadiumLayout.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

// What a fixture player answers as a carrier.
struct TestCarrier final : IBallCarrier {
    FixturePlayer* player = nullptr;
    Engine::Vector2 pitchVelocity;
    Engine::Vector2 facing{0, 1};
    float maximumKickSpeed = 22.0f;
    Engine::Ref<Ball> held;
    Engine::Ref<Ball> matchBall;
    int possessCalls = 0;

    Engine::Vector3 GetBallCarrierLocalPosition() const override { return player->GetTransform()->LocalPosition(); }
    Engine::Vector2 GetBallCarrierPitchVelocity() const override { return pitchVelocity; }
    Engine::Vector2 GetBallCarrierFacing() const override { return facing; }
    float GetMaximumKickSpeed() const override { return maximumKickSpeed; }
    Engine::Ref<Ball> GetPossessionBall() const override { return held; }
    Engine::Ref<Ball> GetMatchBall() const override { return matchBall; }
    void PossessBall(Ball* ball) override {
        ++possessCalls;
        held = ball;
    }
};

class BallFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Engine::Reset();
        Engine::Physics::ResetSettings();
        debugWasEnabled = Engine::Debug::Enabled();
        Engine::Debug::SetEnabled(false);  // no viewer: the ball's prediction is read by the tests only
        const auto layout = StadiumLayout::Load("Default");
        ASSERT_TRUE(layout) << layout.Error();
        stadium = BuildStadium(*layout);
        ball = BuildBall(layout->Ball, stadium);
        body = ball->Rigidbody();
        ball->SetPosition({0, 0.1f, 0});
        Frames(1);
    }
    void TearDown() override {
        Engine::Debug::SetEnabled(debugWasEnabled);
        Engine::Reset();
        Engine::Physics::ResetSettings();
    }

    void Frames(const int n) { driver.RunFrames(n); }

    // A fixture player standing at `at` (pitch-local), with its carrier.
    FixturePlayer* MakePlayer(TestCarrier& carrier, const Engine::Vector3& at) {
        Engine::GameObject* const object = Engine::GameObject::Create("Player", stadium);
        FixturePlayer* const player = object->AddComponent<FixturePlayer>();
        object->GetTransform()->SetLocalPosition(at);
        carrier.player = player;
        player->Carrier = &carrier;
        return player;
    }

    // What a player's possession does on taking the ball: into the hand, then the events.
    void Possess(FixturePlayer* player, Engine::GameObject* hand) {
        ball->GetTransform()->SetParent(hand->GetTransform(), Engine::ParentMode::ResetLocal);
        ball->OnBallPossessed.Invoke(PlayerRef(player));
    }
    void Depossess(FixturePlayer* player) {
        ball->OnBallDepossessed.Invoke(PlayerRef(player));
        ball->GetTransform()->SetParent(stadium->GetTransform(), Engine::ParentMode::KeepWorld);
    }

    Engine::HeadlessDriver driver{kFrame};
    bool debugWasEnabled = true;
    Engine::GameObject* stadium = nullptr;
    Ball* ball = nullptr;
    Engine::Physics::Rigidbody* body = nullptr;
};

}  // namespace RugbyBase
