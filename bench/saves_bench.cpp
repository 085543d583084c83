// saves_bench: writing and reading saved records, in microseconds. The large record has the
// size of a World Cup's progress: 20 teams of 30 players with their line-ups, and the 48
// fixtures of the tournament in a generic list; the World Cup record is the real one of a cup
// played from its pools to the final, in its stored form (pools with two-dimensional fixture
// grids, the jagged bracket); the career record is a career of the whole authored club world
// (every league, club and player of its database) in its first season. "bytes" is the stream's length, "allocs" the heap allocations of
// one write or read.
#include <benchmark/benchmark.h>

#include "test_support/AllocationCounter.h"

#include <memory>
#include <vector>

#include "career/Career.h"
#include "career/CareerAssets.h"
#include "league/ChampionshipTeam.h"
#include "league/Fixture.h"
#include "modes/WorldCup.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/SavedRecords.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "serialization/Nrbf.h"

namespace {

namespace S = Engine::Serialization;
using Championship::ChampionshipPlayer;
using Championship::ChampionshipTeam;
using Championship::Fixture;

// The synthetic record. Teams and fixtures are held through shared pointers, so the serializer has
// to follow references as well as plain values.
struct LargeProgress {
    int32_t Stage = 0;
    std::vector<std::shared_ptr<ChampionshipTeam>> Teams;
    std::vector<std::shared_ptr<Fixture>> Fixtures;
};

// Describes the record's types to the serializer. The static is built by the first call and every
// later call returns the same registry, so calling this inside a timed loop costs little.
const S::Registry& BenchRegistry() {
    static const S::Registry registry = [] {
        S::Registry r;
        Championship::RegisterFixture(r);
        // Players lie by value inside a team and are registered as a struct; teams and the record
        // itself are registered as classes.
        r.Struct<ChampionshipPlayer>("Championship.ChampionshipPlayer")
            .Member("PlayerId", &ChampionshipPlayer::PlayerId)
            .Member("Fatigue", &ChampionshipPlayer::Fatigue)
            .Member("InjuredGamesCount", &ChampionshipPlayer::InjuredGamesCount);
        r.Class<ChampionshipTeam>("Championship.ChampionshipTeam")
            .Member("TeamId", &ChampionshipTeam::TeamId)
            .Member("Players", &ChampionshipTeam::Players)
            .Member("Lineup", &ChampionshipTeam::Lineup);
        // The stored name is given as text and need not match the C++ type's name. The two vectors
        // go in through List, whereas the team's own Players and Lineup use Member.
        r.Class<LargeProgress>("WorldCup+ProgressData")
            .Member("Stage", &LargeProgress::Stage)
            .List("Teams", &LargeProgress::Teams)
            .List("Fixtures", &LargeProgress::Fixtures);
        return r;
    }();
    return registry;
}

// Uses no random numbers, so each call gives the same contents and the write and read benchmarks
// work on equal records.
LargeProgress MakeRecord() {
    LargeProgress record;
    record.Stage = 5;
    for (int32_t t = 0; t < 20; ++t) {
        auto team = std::make_shared<ChampionshipTeam>();
        team->TeamId = 100 + t;
        for (int32_t p = 0; p < ChampionshipTeam::kMaximumSquadSize; ++p) {
            // Values differ from player to player: p = 29 gets 0.29 and 29 % 3 = 2.
            team->Players[static_cast<std::size_t>(p)] = {p, 0.01f * static_cast<float>(p), p % 3};
            // With 30 places, 7 shares no factor with the squad size, so the line-up names each
            // player once in a mixed order: place 9 holds 63 % 30 = 3.
            team->Lineup[static_cast<std::size_t>(p)] = (p * 7) % ChampionshipTeam::kMaximumSquadSize;
        }
        record.Teams.push_back(team);
    }
    for (int32_t f = 0; f < 48; ++f) {
        auto fixture = std::make_shared<Fixture>();
        // The first 30 fixtures have status 1 and the last 18 status 0. Eight fixtures share a
        // round, so rounds run from 0 to 5.
        fixture->Status = f < 30 ? 1 : 0;
        fixture->Round = f / 8;
        // The second team lies 7 places after the first, wrapping at 20, so a team never meets
        // itself: f = 15 pairs 115 with 102.
        fixture->Teams[0].TeamId = 100 + f % 20;
        fixture->Teams[1].TeamId = 100 + (f + 7) % 20;
        fixture->Teams[0].MatchPoints = f % 40;
        fixture->Teams[1].MatchPoints = (f * 3) % 35;
        record.Fixtures.push_back(fixture);
    }
    return record;
}

void BM_WriteLargeRecord(benchmark::State& state) {
    const LargeProgress record = MakeRecord();
    std::size_t bytes = 0;
    // Taken after the record is built, so only the allocations of the writes are counted.
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto stream = S::Serialize(BenchRegistry(), record);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // The total is divided by the iterations: 500 allocations in 100 writes would show as 5.
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

// The stream is written once before the loop. Each pass builds a whole new record from it and
// frees it at the end of the pass, so the freeing is timed too.
void BM_ReadLargeRecord(benchmark::State& state) {
    const auto stream = S::Serialize(BenchRegistry(), MakeRecord());
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto record = S::Deserialize<LargeProgress>(BenchRegistry(), stream);
        // The null test comes first, so the team count is not read through an empty pointer.
        if (!record || record->Teams.size() != 20) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

// A cup of 20 teams played to its end with the user winning every match.
WorldCup::ProgressData PlayedWorldCup() {
    // Neighbouring teams share a number: teams 0 and 1 get 1, teams 18 and 19 get 10.
    const auto definition = ModeTesting::NumberedTeams<WorldCupDefinition>(WorldCup::kNumberOfTeams, [](int32_t i) { return 1 + i / 2; });
    // A fixed seed before the cup is created makes its random draws repeat. The library may call a
    // benchmark function several times while choosing its iteration count, and each call plays a
    // cup anew.
    Engine::Random::InitState(17);
    auto cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
    // The defaults come first, then the user's team and the mode, and only then the set-up that
    // builds on them.
    cup->SetDefaults();
    cup->SetYourTeamId(5);
    cup->SetChampMode(true);
    cup->SetupChampionship();
    cup->MatchPrepare();
    while (!cup->HasChampionshipEnded()) cup->ForceEnd();
    // Returned by value, because the cup is a local that is let go here.
    return cup->SaveData;
}

void BM_WriteWorldCupRecord(benchmark::State& state) {
    const WorldCup::ProgressData record = PlayedWorldCup();
    std::size_t bytes = 0;
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto stream = S::Serialize(WorldCup::Registry(), record);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_ReadWorldCupRecord(benchmark::State& state) {
    const auto stream = S::Serialize(WorldCup::Registry(), PlayedWorldCup());
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto record = S::Deserialize<WorldCup::ProgressData>(WorldCup::Registry(), stream);
        // A cup played to its end is expected to carry status -1, so this also shows that the
        // finished state came through.
        if (!record || record->Status != -1) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

// A career of the authored world with its player at a club and a season under way.
std::shared_ptr<Career> WorldCareer() {
    // Gives null when the definition does not load, and both callers check for that before using
    // the career. The return comes before the log is silenced, so it cannot leave the log switched
    // off.
    const auto definition = CareerAssets::LoadCareerDefinition("career/Career");
    if (!definition) return nullptr;
    Engine::Random::InitState(23);
    Engine::Log::SetSilenced(true);
    auto career = std::dynamic_pointer_cast<Career>(std::shared_ptr<Championship::ChampionshipBase>(definition->CreateChampionship()));
    career->SetDefaults();
    // A reference, not a copy: the changes below go straight into the career's own record.
    Career::CareerProgressData& record = *career->SaveData;
    record.Status = Career::CareerStatus::SeasonInProgress;
    record.Database->AddPlayer(record.Player->CustomData);
    record.Database->AddInternationalTeam(definition->GetInternationalEliteTeam(Championship::LeagueConstants::Region::England));
    record.Database->AddInternationalTeam(definition->GetInternationalBTeam(Championship::LeagueConstants::Region::England));
    // The contract's 100, England and 1 agree with the season built below, which uses the same
    // region and number and has 100 as the user's team.
    record.CurrentContract = {100, Championship::LeagueConstants::Region::England, 1};
    const auto season = career->BuildSeason(Championship::LeagueConstants::Region::England, 1);
    season->SetDefaults();
    season->SetChampMode(true);
    season->SetYourTeamId(100);
    season->SetupChampionship();
    season->MatchPrepare();
    season->OnRoundComplete();
    // Attached after one round is completed, so the stored career holds a season already in
    // progress.
    record.CurrentLeagueData = season->SaveData;
    Engine::Log::SetSilenced(false);
    return career;
}

void BM_WriteCareerRecord(benchmark::State& state) {
    const auto career = WorldCareer();
    if (!career) {
        state.SkipWithError("the career definition did not load");
        return;
    }
    std::size_t bytes = 0;
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto stream = S::Serialize(Career::StoredClasses(), *career->SaveData);
        bytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    // Shows how many players the database holds, to set beside the byte count.
    state.counters["players"] = static_cast<double>(career->SaveData->Database->Players.size());
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_ReadCareerRecord(benchmark::State& state) {
    const auto career = WorldCareer();
    if (!career) {
        state.SkipWithError("the career definition did not load");
        return;
    }
    const auto stream = S::Serialize(Career::StoredClasses(), *career->SaveData);
    const long before = Testing::Allocations();
    for (auto _ : state) {
        auto record = S::Deserialize<Career::CareerProgressData>(Career::StoredClasses(), stream);
        // Checks that the database came back as well, since it holds the players and teams that
        // make up much of the record.
        if (!record || !record->Database) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["bytes"] = static_cast<double>(stream.size());
    state.counters["allocs"] = static_cast<double>(Testing::Allocations() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_WriteLargeRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadLargeRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteWorldCupRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWorldCupRecord)->Unit(benchmark::kMicrosecond);
// Goal: under 5 ms for the write.
BENCHMARK(BM_WriteCareerRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadCareerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
