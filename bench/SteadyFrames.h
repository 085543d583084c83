#pragma once
// The steady-frame loop of the per-subsystem benchmarks: each iteration runs one frame, and the
// allocations those frames make are reported per frame (a steady frame should make none).
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"

namespace Bench {

// Times frame() once per benchmark iteration and reports its allocations per frame.
template <class Frame>
void TimeSteadyFrames(benchmark::State& state, Frame&& frame) {
    const long before = Testing::Allocations();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Testing::Allocations() - before) / static_cast<double>(frames));
}

}  // namespace Bench
