// service_bridge_bench: the cost of saving and loading through the service SDK, on disk.
//
// Save: one typical save, a 20 KB byte array and twenty small items in one modification,
// written durably when the modification closes (goal: under 5 ms). Read: the byte-array
// item read back. PutInLargeBlob: one item changed in a blob of 100,000 items (a save writes
// only what changed, so this costs about as much as a small save). QuietPump: one pump with nothing queued; its "allocs" counter is the heap
// allocations per pump (a quiet pump allocates nothing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support/AllocationCounter.h"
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
        // The saves go to a fresh folder on this machine's disk, with the data folder inside it.
        static const std::string folder = LatticeTesting::MakeTemporaryFolder("lattice-bench");
        LatticeTesting::PrepareProcess(folder);
        std::atexit([] { std::filesystem::remove_all(folder); });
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

void PutInLargeBlob(benchmark::State& state) {
    SaveBlob();
    const HXKeyedDataBlob blob(LATTICE_NATIVE(cloudServices_accessGameStateData)("large"), false);
    blob.EnableModify();
    for (int32_t i = 0; i < 100000; ++i) blob.PutItem("key" + std::to_string(i), i);
    blob.DisableModify();
    int32_t value = 0;
    for (auto _ : state) {
        blob.EnableModify();
        blob.PutItem("key50000", ++value);
        blob.DisableModify();
    }
}
BENCHMARK(PutInLargeBlob)->Unit(benchmark::kMillisecond)->UseRealTime();

void QuietPump(benchmark::State& state) {
    SaveBlob();
    Lattice::Helpers::MainThreadDispatcher* const dispatcher = Lattice::Helpers::MainThreadDispatcher::Instance();
    for (int i = 0; i < 3; ++i) dispatcher->UpdateNative();  // warm up
    const long allocationsBefore = Testing::Allocations();
    for (auto _ : state) dispatcher->UpdateNative();
    if (Testing::CountsAllocations())
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(QuietPump)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
