// service_bridge_bench: the cost of saving and loading through the service SDK, on disk.
//
// Save: one typical save, a 20 KB byte array and twenty small items in one modification,
// written durably when the modification closes (goal: under 5 ms). Read: the byte-array
// item read back. QuietPump: one pump with nothing queued; its "allocs" counter is the heap
// allocations per pump (a quiet pump allocates nothing).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "bridge/HXKeyedDataBlob.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Log.h"

namespace {

using Lattice::Types::HXKeyedDataBlob;

HXKeyedDataBlob SaveBlob() {
    static const bool ready = [] {
        Engine::Log::SetSilenced(true);
        LatticeTesting::PrepareProcess();
        Lattice::PluginInterface::EnsureSetup();
        return true;
    }();
    (void)ready;
    return HXKeyedDataBlob(LATTICE_NATIVE(cloudServices_accessGameStateData)("career"), false);
}

const std::vector<uint8_t> kRecord(20 * 1024, 0x5A);
const std::vector<std::string> kKeys = [] {
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i) keys.push_back("counter" + std::to_string(i));
    return keys;
}();

void Save(benchmark::State& state) {
    const HXKeyedDataBlob blob = SaveBlob();
    int32_t generation = 0;
    for (auto _ : state) {
        blob.EnableModify();
        blob.PutItem("career", kRecord);
        for (const std::string& key : kKeys) blob.PutItem(key, ++generation);
        blob.DisableModify();
    }
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond)->UseRealTime();

void Read(benchmark::State& state) {
    const HXKeyedDataBlob blob = SaveBlob();
    blob.EnableModify();
    blob.PutItem("career", kRecord);
    blob.DisableModify();
    std::size_t bytes = 0;
    for (auto _ : state) bytes += blob.GetItem("career", std::vector<uint8_t>{})->size();
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(Read)->Unit(benchmark::kMicrosecond);

void QuietPump(benchmark::State& state) {
    SaveBlob();
    Lattice::Helpers::MainThreadDispatcher* const dispatcher = Lattice::Helpers::MainThreadDispatcher::Instance();
    for (int i = 0; i < 3; ++i) dispatcher->UpdateNative();  // warm up
    const long allocationsBefore = Bench::Allocations();
    for (auto _ : state) dispatcher->UpdateNative();
    if (Bench::CountsAllocations())
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Bench::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(QuietPump)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
