// service_economy_bench: the cost of one economy change through the facades, commit to this
// machine's disk included (goal: under 1 ms each). CurrencyChange: an award and a deduction
// in turn, each its own transaction. ItemBuy: one item bought with coins and stored (the coins
// are topped up outside the timing). BalanceRead: one per-frame read of a balance.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "economy/Currency.h"
#include "economy/Inventory.h"
#include "economy/testing/EconomyTesting.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

using namespace Lattice::Economy;

void Ready() {
    static const bool ready = [] {
        Engine::Log::SetSilenced(true);
        static const std::string folder = LatticeTesting::MakeTemporaryFolder("lattice-bench");
        LatticeTesting::PrepareProcess(folder);
        LatticeTesting::WriteEconomy(Engine::Application::DataPath());
        std::atexit([] { std::filesystem::remove_all(folder); });
        Lattice::PluginInterface::EnsureSetup();
        return true;
    }();
    (void)ready;
}

void CurrencyChange(benchmark::State& state) {
    Ready();
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    bool award = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(award ? coins->AwardCurrency(5, false) : coins->DeductCurrency(5));
        award = !award;
    }
}
BENCHMARK(CurrencyChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ItemBuy(benchmark::State& state) {
    Ready();
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    const auto ball = VirtualItemInfoCollection::GetVirtualItemInfo("Ball");
    const auto locker = InventoryCollection::GetInventory("Locker");
    for (auto _ : state) {
        state.PauseTiming();
        if (coins->Balance() < 25) coins->AwardCurrency(25000, false);
        state.ResumeTiming();
        if (!ball->Buy(locker, false, false)) state.SkipWithError("the buy was refused");
    }
}
BENCHMARK(ItemBuy)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BalanceRead(benchmark::State& state) {
    Ready();
    const auto energy = CurrencyCollection::GetCurrency("VIPEnergy");
    for (auto _ : state) benchmark::DoNotOptimize(energy->Balance());
}
BENCHMARK(BalanceRead)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
