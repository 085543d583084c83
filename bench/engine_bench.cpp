// engine_bench: the cost of one headless frame of the engine core.
//
// Frame/1000: 1,000 active objects, each with a component that has per-frame, late and
// fixed hooks, and 1,000 running routines (one per component, pausing every frame).
// The "allocs" counter is the number of heap allocations per frame (a steady frame
// allocates nothing).
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"


#include "engine/Engine.h"

namespace {

class Mover : public Engine::Component {
public:
    void FixedUpdate() override { velocity += 0.01f; }
    void Update() override { GetTransform()->SetLocalPosition(GetTransform()->LocalPosition() + Engine::Vector3(velocity, 0, 0) * Engine::Time::DeltaTime()); }
    void LateUpdate() override { ++frames; }
    float velocity = 0.0f;
    long frames = 0;
};

Engine::Routine Tick(long& steps) {
    for (;;) {
        ++steps;
        co_yield Engine::NextFrame;
    }
}

void Frame(benchmark::State& state) {
    Engine::Reset();
    const int objects = static_cast<int>(state.range(0));
    long steps = 0;
    for (int i = 0; i < objects; ++i) {
        Mover* const mover = Engine::GameObject::Create("Mover")->AddComponent<Mover>();
        mover->StartRoutine(Tick(steps));
    }
    Engine::HeadlessDriver driver;
    driver.RunFrames(3);  // warm up
    steps = 0;
    const long allocationsBefore = Testing::Allocations();
    for (auto _ : state) driver.RunFrames(1);
    if (Testing::CountsAllocations())
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["routine_steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
