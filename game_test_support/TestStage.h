#pragma once
// Test support shared by the game libraries' tests (included by *_test.cpp files and test-support
// headers only): the stage most of them play on, a stadium with a pitch (touch lines at +-35 m,
// try lines at +-50 m, dead-ball lines at +-60 m, posts 2.8 m either side of the centre), a match
// and the real ball on the centre spot. The sides are each fixture's own.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/StadiumLayout.h"
#include "physics/Physics.h"

namespace RugbyBase::Testing {

struct TestStage {
    Engine::GameObject* stadium = nullptr;
    Pitch* pitch = nullptr;
    Match* match = nullptr;
    Ball* ball = nullptr;
};

// A fresh engine and physics settings, then the stage. beforeBuilding runs after the reset and
// before anything is built (a fixture's installs and registrations).
template <class BeforeBuilding>
TestStage BuildTestStage(BeforeBuilding&& beforeBuilding) {
    Engine::Reset();
    Engine::Physics::ResetSettings();
    beforeBuilding();
    TestStage stage;
    stage.stadium = Engine::GameObject::Create("Stadium");
    stage.pitch = stage.stadium->AddComponent<Pitch>();
    stage.pitch->SetTouchLineOffset(35.0f);
    stage.pitch->SetTryLineOffset(50.0f);
    stage.pitch->SetDeadLineOffset(60.0f);
    stage.pitch->SetGoalPostOffset(2.8f);
    stage.match = Engine::GameObject::Create("Match", stage.stadium)->AddComponent<Match>();
    stage.ball = BuildBall(BallLayout{}, stage.stadium);
    stage.match->SetBall(stage.ball);
    stage.ball->SetPosition({0.0f, 0.1f, 0.0f});
    return stage;
}

inline TestStage BuildTestStage() {
    return BuildTestStage([] {});
}

}  // namespace RugbyBase::Testing
