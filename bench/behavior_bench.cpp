// Behaviour-tree runtime: one frame of 32 trees of about 200 nodes each, shaped like the
// match's trees (a prioritised selector of branches guarded by lower-priority aborts,
// mostly conditionals, with a few actions running), and the allocations such a frame makes.
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"

#include <memory>
#include <string>
#include <vector>

#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Tree.h"

namespace {

constexpr int kTrees = 32;
constexpr int kBranches = 15;

std::string Compare(const std::string& type, const std::string& variable, const std::string& operation,
                    const std::string& value) {
    return R"({"type": "BT.)" + type + R"(", "fields": {"A": {"var": ")" + variable + R"("}, )" +
           (operation.empty() ? "" : R"("Operation": ")" + operation + R"(", )") + R"("B": )" + value + "}}";
}

// A branch of 13 nodes: a guard watched by a lower-priority abort, two groups of tests, an action.
std::string Branch(const int index) {
    const std::string i = std::to_string(index);
    std::string tests;
    for (int k = 0; k < 4; ++k) {
        tests += (k ? "," : "") + Compare("CompareFloat", "Distance", "GreaterThan", std::to_string(index * 4 + k));
    }
    std::string counts;
    for (int k = 0; k < 4; ++k) counts += (k ? "," : "") + Compare("CompareInt", "Phase", "GreaterThanOrEqualTo", std::to_string(k - k));
    return R"({"type": "BT.Sequence", "name": "Branch)" + i + R"(", "fields": {"AbortType": "LowerPriority"}, "children": [)" +
           Compare("CompareBool", "Event" + i, "", "true") + R"(, {"type": "BT.Selector", "children": [)" + tests +
           R"(]}, {"type": "BT.Sequence", "children": [)" + counts + R"(]}, {"type": "BT.Idle"}]})";
}

std::string MatchLikeTree() {
    std::string variables = R"({"name": "Distance", "type": "BT.SharedFloat", "value": 100},
                               {"name": "Phase", "type": "BT.SharedInt", "value": 0})";
    std::string branches;
    for (int b = 0; b < kBranches; ++b) {
        variables += R"(, {"name": "Event)" + std::to_string(b) + R"(", "type": "BT.SharedBool", "value": false})";
        branches += Branch(b) + ",";
    }
    // The fallback: a few actions running side by side, each behind its own tests.
    branches += R"({"type": "BT.Parallel", "name": "OpenPlay", "children": [
        {"type": "BT.Idle", "name": "Support"},
        {"type": "BT.Wait", "fields": {"WaitTime": 1e9}},
        {"type": "BT.Sequence", "children": [)" +
                Compare("CompareFloat", "Distance", "GreaterThan", "1") + "," + Compare("CompareInt", "Phase", "EqualTo", "0") +
                R"(, {"type": "BT.Idle", "name": "Track"}]}]})";
    return R"({"variables": [)" + variables + R"(], "root": {"type": "BT.Selector", "name": "Root", "children": [)" +
           branches + "]}}";
}

struct Trees {
    std::vector<std::unique_ptr<BT::Tree>> trees;
    std::size_t nodes = 0;
    Trees() {
        auto asset = BT::ExternalBehaviorTree::FromText("Bench.json", MatchLikeTree());
        if (!asset->Init()) std::abort();
        nodes = asset->NodeCount();
        for (int i = 0; i < kTrees; ++i) {
            trees.push_back(asset->Instantiate());
            trees.back()->Start();
        }
    }
    void Frame() {
        for (const auto& tree : trees) tree->Tick(1.0f / 60.0f);
    }
};

// Allocations made by 1000 frames, outside the timed loop, per frame.
template <class Frame>
double AllocationsPerFrame(const Frame& frame) {
    const long before = Testing::Allocations();
    for (int i = 0; i < 1000; ++i) frame();
    return static_cast<double>(Testing::Allocations() - before) / 1000.0;
}

void BM_TickMatchTrees(benchmark::State& state) {
    Trees trees;
    trees.Frame();  // every tree reaches its running branch
    for (auto _ : state) trees.Frame();
    state.counters["nodes_per_tree"] = static_cast<double>(trees.nodes);
    state.counters["allocs_per_frame"] = AllocationsPerFrame([&] { trees.Frame(); });
}
BENCHMARK(BM_TickMatchTrees)->Unit(benchmark::kMicrosecond);

// The same, with one guard flipping every frame, so a branch is aborted into and out of.
void BM_TickMatchTreesWithAborts(benchmark::State& state) {
    Trees trees;
    trees.Frame();
    std::vector<BT::SharedBool> events;
    for (const auto& tree : trees.trees) events.push_back(tree->GetVariable<bool>("Event7"));
    bool on = false;
    const auto frame = [&] {
        on = !on;
        for (const BT::SharedBool& event : events) event.SetValue(on);
        trees.Frame();
    };
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] = AllocationsPerFrame(frame);
}
BENCHMARK(BM_TickMatchTreesWithAborts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
