// The animators phase of a match: 30 players on the shipped player controller, running,
// stopping and playing actions, advanced one 60 Hz frame per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "players/ActingPlayerFake.h"
#include "players/PlayerActions.h"
#include "players/PlayerAnimatorController.h"

namespace {

using Engine::Animation::Animator;

// Builds the players outside the timed loop, so an iteration measures setting the inputs,
// beginning an action when one is due, and one animator update.
void AnimatorUpdateOf30Players(benchmark::State& state) {
    Engine::Reset();
    const auto controller = RugbyBase::PlayerAnimatorController::Load();
    if (!controller) {
        // Without the controller the benchmark is reported as an error and no frame is timed.
        state.SkipWithError(controller.Error().c_str());
        return;
    }
    struct Body {
        Animator* animator;
        RugbyBase::PlayerAnimatorManager* manager;
    };
    std::vector<Body> players;
    for (int i = 0; i < 30; ++i) {
        Engine::GameObject* const object = Engine::GameObject::Create("Player " + std::to_string(i));
        object->AddComponent<RugbyBase::ActingPlayerFake>();
        Animator* const animator = object->AddComponent<Animator>();
        animator->SetController(controller.Asset());
        animator->SetApplyRootMotion(true);
        auto* const manager = object->AddComponent<RugbyBase::PlayerAnimatorManager>();
        // Done once per player here, ahead of the GetAction lookups in the timed loop.
        manager->CollectActions();
        players.push_back({animator, manager});
    }
    const char* const actions[] = {"Pass", "Dodge", "Standing Tackle Grab", "Catch Pass", "Kick", "Dive Tackled"};
    // Hashed at compile time, so the loop passes a ready number instead of a string.
    constexpr int32_t kSpeed = Engine::Animation::StringToHash("Speed");
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < players.size(); ++i) {
            // Each player repeats a 240-frame cycle, four seconds at 60 Hz, shifted by 7 frames
            // per index: at frame 0 player 10 is at phase 70. The largest shift is 203, so no two
            // players share a phase.
            const int phase = (frame + static_cast<int>(i) * 7) % 240;
            players[i].animator->SetFloat(kSpeed, phase < 120 ? 6.0f : 0.0f);
            // Falls halfway through the running stretch. As phases are distinct, at most one
            // action begins per frame; i % 6 gives each name to five players.
            if (phase == 60) players[i].manager->GetAction<RugbyBase::PlayerAction>(actions[i % 6])->BeginAction();
        }
        // One call outside the player loop advances the animators together.
        Animator::UpdateAnimators(1.0f / 60.0f, 1.0f / 60.0f);
        ++frame;
    }
    // Counts 30 items per iteration, so the reported rate is in player updates, not frames.
    state.SetItemsProcessed(state.iterations() * 30);
    Engine::Reset();
}
BENCHMARK(AnimatorUpdateOf30Players);

}  // namespace

BENCHMARK_MAIN();
