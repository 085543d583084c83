// physics_bench: the cost of one fixed step of a match's physics world.
//
// MatchStep: the default stadium (pitch surface, area and goal-score volumes), the ball in
// flight (kicked again each time it comes down) and 30 kinematic player capsules, each with
// a trigger collider, moving every step. One iteration = the players' moves plus
// Engine::Physics::Simulate(0.02). The "allocs" counter is the number of heap allocations
// per step made through operator new (a steady step allocates nothing).
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "match/Ball.h"
#include "match/Layers.h"
#include "match/StadiumLayout.h"
#include "match/Tags.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace {

using Engine::Vector3;

Engine::GameObject* MakePlayer(Engine::GameObject* stadium, const int index) {
    Engine::GameObject* const player = Engine::GameObject::Create("Player", stadium);
    player->SetTag(RugbyBase::Tags::kPlayer);
    player->SetLayer(RugbyBase::Layers::kPlayer);
    player->GetTransform()->SetLocalPosition({static_cast<float>(index % 6) * 8.0f - 20.0f, 0.0f,
                                              static_cast<float>(index / 6) * 10.0f - 20.0f});
    auto* const capsule = player->AddComponent<Engine::Physics::CapsuleCollider>();
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    auto* const trigger = player->AddComponent<Engine::Physics::SphereCollider>();
    trigger->SetRadius(0.5f);
    trigger->SetCenter({0, 0.5f, 0});
    trigger->SetIsTrigger(true);
    player->AddComponent<Engine::Physics::Rigidbody>()->SetIsKinematic(true);
    return player;
}

void MatchStep(benchmark::State& state) {
    Engine::Reset();
    Engine::Physics::ResetSettings();
    const auto layout = RugbyBase::StadiumLayout::Load("Default");
    if (!layout) {
        state.SkipWithError(layout.Error().c_str());
        return;
    }
    Engine::GameObject* const stadium = RugbyBase::BuildStadium(*layout);
    RugbyBase::Ball* const ball = RugbyBase::BuildBall(layout->Ball, stadium);
    std::vector<Engine::Transform*> players;
    for (int i = 0; i < 30; ++i) players.push_back(MakePlayer(stadium, i)->GetTransform());
    const auto kick = [&] {
        ball->FreezeBall({0, 0.5f, -40}, Engine::Quaternion::identity);
        ball->KickBallWithVelocity({2, 18, 22});
    };
    kick();
    for (int i = 0; i < 10; ++i) Engine::Physics::Simulate(0.02f);

    int step = 0;
    const long allocationsBefore = Testing::Allocations();
    for (auto _ : state) {
        const float t = static_cast<float>(step) * 0.02f;
        for (std::size_t i = 0; i < players.size(); ++i) {
            const Vector3 p = players[i]->LocalPosition();
            const float phase = t + static_cast<float>(i);
            players[i]->SetLocalPosition({p.x + std::cos(phase) * 0.12f, 0.0f, p.z + std::sin(phase) * 0.12f});
        }
        Engine::Physics::Simulate(0.02f);
        if (ball->BallMode() != RugbyBase::Ball::Mode::Kicked) kick();
        ++step;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore) / static_cast<double>(step));
    state.counters["colliders"] = Engine::Physics::ColliderCount();
    Engine::Reset();
}
BENCHMARK(MatchStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
