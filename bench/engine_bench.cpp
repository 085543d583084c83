// engine_bench: the cost of one headless frame of the engine core.
//
// Frame/1000: 1,000 active objects, each with a component that has per-frame, late and
// fixed hooks, and 1,000 running routines (one per component, pausing every frame).
// The "allocs" counter is the number of heap allocations per frame (a steady frame
// allocates nothing).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Not under AddressSanitizer, which owns every form of operator new itself.
#if !defined(__SANITIZE_ADDRESS__)
#define RUGBY_COUNTING_NEW 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(const std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* const p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](const std::size_t size) { return operator new(size); }
void operator delete(void* const p) noexcept { std::free(p); }
void operator delete[](void* const p) noexcept { std::free(p); }
void operator delete(void* const p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* const p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif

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
    allocations = 0;
    counting = true;
    for (auto _ : state) driver.RunFrames(1);
    counting = false;
#if defined(RUGBY_COUNTING_NEW)
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations.load()), benchmark::Counter::kAvgIterations);
#endif
    state.counters["routine_steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
