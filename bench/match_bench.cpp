// match_bench: how long match assembly takes (stadium load to the completed build), and how
// many simulated match seconds a headless match plays per wall-clock second with the
// players standing (the sim_s_per_s counter), from the director's reset to its end; and the
// whole match rugby-match plays for a seed (BM_FullMatch/4800: `--seed 1 --length 4800`), in
// simulated seconds per second of processor time (sim_s_per_cpu_s), its assembly left out.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "match/Director.h"
#include "match/MatchData.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

namespace {

using namespace RugbyBase;

// The match runner's frame: the game's target of 30 frames a second.
constexpr float kFrameTime = 1.0f / 30.0f;

std::shared_ptr<DirectorData> MakeRecord(const int32_t lengthSeconds) {
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    return MatchTemplates::DevMatchRecord(std::make_shared<TeamData>(*list->FindTeamById(1)),
                                          std::make_shared<TeamData>(*list->FindTeamById(2)), lengthSeconds);
}

// A fresh engine with a loaded match; the director, or null.
Director* Assemble(Engine::HeadlessDriver& driver, const int32_t lengthSeconds) {
    Engine::Reset();
    Engine::Random::InitState(1);
    MatchTemplates::RegisterMatchAssembly();
    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    std::optional<bool> loaded;
    root->LoadMatch(MakeRecord(lengthSeconds), [&loaded](const bool ok) { loaded = ok; });
    driver.RunUntil([&] { return loaded.has_value(); }, 3600);
    return loaded.value_or(false) ? root->CurrentDirector() : nullptr;
}

void BM_Assembly(benchmark::State& state) {
    Engine::Log::SetSilenced(true);
    Engine::HeadlessDriver driver(kFrameTime);
    for (auto _ : state) {
        if (!Assemble(driver, 60)) state.SkipWithError("the match did not load");
    }
    Engine::Reset();
}
BENCHMARK(BM_Assembly)->Unit(benchmark::kMillisecond);

void BM_MatchSimulation(benchmark::State& state) {
    Engine::Log::SetSilenced(true);
    Engine::HeadlessDriver driver(kFrameTime);
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Director* const director = Assemble(driver, static_cast<int32_t>(state.range(0)));
        if (!director) {
            state.SkipWithError("the match did not load");
            break;
        }
        bool ended = false;
        director->OnDirectorEnded.AddListener([&ended](Director::EndCondition) { ended = true; });
        director->StartRoutine(director->DirectorReset());
        state.ResumeTiming();
        const int frames = driver.RunUntil([&] { return ended; }, 60 * 3600);
        simulated += frames * static_cast<double>(kFrameTime);
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_MatchSimulation)->Arg(180)->Unit(benchmark::kMillisecond);

// The runner's match: its set-up from the default choices and the length, its seed, no drawings.
void BM_FullMatch(benchmark::State& state) {
    Engine::Log::SetSilenced(true);
    Engine::HeadlessDriver driver(kFrameTime);
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        Engine::Random::InitState(1);
        Engine::Debug::Clear();
        Engine::Debug::SetEnabled(false);
        MatchTemplates::RegisterMatchAssembly();
        MatchSetUpChoices choices;
        choices.LengthSeconds = static_cast<int32_t>(state.range(0));
        const MatchSetUp setUp = MatchLaunch::Build(choices);
        RootGenerator* const root = setUp.Record ? MatchTemplates::CreateRootGenerator() : nullptr;
        std::optional<bool> loaded;
        if (root) root->LoadMatch(setUp.Record, [&loaded](const bool ok) { loaded = ok; });
        driver.RunUntil([&] { return loaded.has_value(); }, 3600);
        Director* const director = loaded.value_or(false) ? root->CurrentDirector() : nullptr;
        if (!director) {
            state.SkipWithError("the match did not load");
            break;
        }
        bool ended = false;
        director->OnDirectorEnded.AddListener([&ended](Director::EndCondition) { ended = true; });
        director->StartRoutine(director->DirectorReset());
        state.ResumeTiming();
        const int frames = driver.RunUntil([&] { return ended; }, (static_cast<int>(state.range(0)) * 4 + 1200) * 30);
        simulated += frames * static_cast<double>(kFrameTime);
    }
    // A rate counter divides by the processor time the loop measured.
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    Engine::Reset();
}
BENCHMARK(BM_FullMatch)->Arg(4800)->Iterations(1)->MeasureProcessCPUTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
