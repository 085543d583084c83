/*
 * Runs the league modes against a store held in memory, from the first draw to the end of the
 * championship. Define builds a definition and Start seeds the random generator and sets the mode
 * up. PlayThrough and PlaySaved then repeat one cycle: set the user's result, complete the round,
 * prepare the next. Set-up and simulated fixtures draw random numbers, so each game has a fixed
 * seed, and tests about the draw try many seeds.
 */
#include "modes/LeagueModes.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/GameStateStore.h"

namespace {

using Championship::Fixture;
using Championship::MatchYourResult;
using Engine::LogCapture;
using Engine::LogLevel;

// Eligible teams 1 ... count, team i of rank i.
template <class Definition>
std::shared_ptr<Definition> Define(const int32_t count, const std::function<void(Definition&)>& more = nullptr) {
    auto definition = ModeTesting::NumberedTeams<Definition>(count);
    // PlaySaved looks the saved bytes up by this name, so the two must change together.
    definition->SaveFileName = "mode";
    definition->DisplayName = "Mode";
    // Runs last, so a test can override the values set above. The default is an empty function,
    // which would throw if called.
    if (more) more(*definition);
    return definition;
}

// Index 0 is the user's side and index 1 the opponent's. Only tries are set; the other figures
// keep their defaults.
MatchYourResult Score(const int32_t yourTries, const int32_t theirTries) {
    MatchYourResult result;
    result.Teams[0].Tries = yourTries;
    result.Teams[1].Tries = theirTries;
    return result;
}

// A new game as the tournament runner starts it.
std::shared_ptr<RugbyChampionshipBase> Start(const Championship::ChampionshipData& definition, Championship::IGameStateStore& store,
                                             const int32_t userTeam, const int32_t seed) {
    // Seeding comes before anything is drawn, so equal seeds give equal draws and equal simulated
    // results. PlaySaved relies on this to compare two separate runs.
    Engine::Random::InitState(seed);
    auto mode = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition.CreateChampionship());
    // The mode gets the address of the caller's store, so the store must be declared before the
    // mode and outlive it.
    mode->SetGameStateStore(&store);
    mode->SetDefaults();
    mode->SetChampMode(true);
    // This writes only the selection, while GetYourTeamId reads place 0 of the teams. The set-up
    // on the next line links the two, so the choice has to come before it.
    mode->SetYourTeamId(userTeam);
    mode->SetupChampionship();
    mode->MatchPrepare();
    return mode;
}

// Plays the user's fixture of every round; the stages seen before each round are returned.
std::vector<int32_t> PlayThrough(RugbyChampionshipBase& mode, const MatchYourResult& result) {
    std::vector<int32_t> stages;
    // The limit of 20 stops a mode that never reaches its end. The longest game here has six
    // rounds, so hitting the limit also fails the checks on the returned stages.
    while (!mode.HasChampionshipEnded() && stages.size() < 20) {
        stages.push_back(mode.GetChampStage());
        // The result has to be in the fixture before OnRoundComplete, which closes the round with
        // it.
        if (Fixture* const mine = mode.GetMyFixture()) mine->SetYourMatchResult(result);
        mode.OnRoundComplete();
        mode.MatchPrepare();
    }
    // The stage after the end is added too, so the list is one longer than the rounds played: five
    // rounds give 1, 2, 3, 4, 5, -1.
    stages.push_back(mode.GetChampStage());
    return stages;
}

TEST(LeagueModesTest, ASixTeamGameRunsItsFiveRoundsAndIsWonOnlyAtTheTopOfTheTable) {
    Championship::MemoryGameStateStore store;
    const auto definition = Define<SixNationsDefinition>(8);
    // The user has team 6, the lowest ranked of the six candidates. Both games use the same seed,
    // so only the user's own scores separate the win from the loss.
    for (const auto& [tries, wins] : {std::pair{12, true}, std::pair{0, false}}) {
        const auto mode = Start(*definition, store, 6, 4);
        EXPECT_FALSE(mode->DidWin());
        EXPECT_EQ(PlayThrough(*mode, Score(tries, 1)), (std::vector<int32_t>{1, 2, 3, 4, 5, -1}));
        EXPECT_EQ(mode->DidWin(), wins);
        const Championship::LeagueTeam* const top = mode->GetLeague()->GetRow(0);
        EXPECT_EQ(top->TeamId == 6, wins);
        if (wins) {
            // Positions count from 0, so 0 is the top row of the table.
            EXPECT_EQ(mode->GetFinalPosition(), 0);
            // Five wins of five with four tries each: 5 x (4 + 1) + the grand slam.
            EXPECT_EQ(top->TablePoints, 28);
        }
        EXPECT_EQ(mode->GetCurrentRoundType(), wins ? RugbyChampionshipBase::RoundType::ChampionshipWon
                                                    : RugbyChampionshipBase::RoundType::ChampionshipLost);
    }
}

TEST(LeagueModesTest, TheSixTeamDrawTakesTheFirstSixEligibleTeamsOnly) {
    Championship::MemoryGameStateStore store;
    const auto definition = Define<SixNationsDefinition>(9);
    std::set<int32_t> users;
    for (int32_t seed = 1; seed <= 60; ++seed) {
        // No eligible team has the id 999, so the user's place is drawn like the others. Sixty
        // seeds are enough for each of the six teams to come up there at least once, which the
        // last check needs.
        const auto mode = Start(*definition, store, 999, seed);
        users.insert(mode->GetYourTeamId());
        std::set<int32_t> teams;
        for (int32_t i = 0; i < 6; ++i) teams.insert(mode->GetTeamId(i));
        // Comparing sets also rules out duplicates: six places can fill a set of six only if all
        // of them differ.
        EXPECT_EQ(teams, (std::set<int32_t>{1, 2, 3, 4, 5, 6})) << seed;
    }
    EXPECT_EQ(users, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(LeagueModesTest, TheFourTeamDrawReachesOnlyTheFirstFreeCandidates) {
    // Eligible [A ... F] = 1 ... 6 with the user on E (5).
    Championship::MemoryGameStateStore store;
    const auto definition = Define<FourNationsDefinition>(6);
    for (int32_t seed = 1; seed <= 40; ++seed) {
        const auto mode = Start(*definition, store, 5, seed);
        EXPECT_EQ(mode->GetTeamId(0), 5);
        // DrawLimit(1) is 4 - 1 - 1 = 2, so the draw picks index 0 to 2 of the free teams. With 5
        // placed these are 1, 2, 3, 4, 6, and only 1, 2 or 3 can be reached.
        EXPECT_TRUE(mode->GetTeamId(1) >= 1 && mode->GetTeamId(1) <= 3) << seed;
        std::set<int32_t> placed = {mode->GetTeamId(0), mode->GetTeamId(1), mode->GetTeamId(2)};
        // DrawLimit(3) is 4 - 1 - 3 = 0, which leaves the last place no choice but the first free
        // team. With 5, 1 and 2 placed, that is 3.
        int32_t firstFree = 1;
        while (placed.contains(firstFree)) ++firstFree;
        EXPECT_EQ(mode->GetTeamId(3), firstFree) << seed;
    }
}

TEST(LeagueModesTest, SelectorsNameTheUsersFixtureAndTheOthersOfTheRound) {
    Championship::MemoryGameStateStore store;
    const auto definition = Define<SixNationsDefinition>(6);
    bool seen = false;
    for (int32_t seed = 1; seed <= 30 && !seen; ++seed) {
        auto mode = std::dynamic_pointer_cast<SixNations>(Start(*definition, store, 2, seed));
        const int32_t round = mode->GetRound();
        // Looks for a seed that puts the user's fixture in the middle of the three, so that the
        // other fixtures lie on both sides of it and their order can be checked.
        if (mode->MatchLiveIndex() != 1) continue;
        seen = true;
        EXPECT_EQ(mode->OtherMatches()[0], 0);
        EXPECT_EQ(mode->OtherMatches()[1], 2);
        // Selector -1 is the user's fixture; -2 and -3 are the first and second entries of
        // OtherMatches, here rows 0 and 2.
        EXPECT_EQ(mode->GetFixture(-1), mode->GetFixture(round, 1));
        EXPECT_EQ(mode->GetFixture(-2), mode->GetFixture(round, 0));
        EXPECT_EQ(mode->GetFixture(-3), mode->GetFixture(round, 2));
        // The round has three fixtures, all named by -1 to -3. Selectors that match none give
        // null, not a neighbouring fixture.
        for (const int32_t selector : {-5, 8, 3}) EXPECT_EQ(mode->GetFixture(selector), nullptr) << selector;
        // A prepared fixture keeps its match figures and zeroes its score.
        Fixture* const mine = mode->GetMyFixture();
        mine->HomeTeam().Possession = 61;
        mine->HomeTeam().LineoutsWon = 4;
        mine->HomeTeam().Tries = 3;
        // No round was completed in between, so this prepares the same round again. The checks
        // read through the old pointer, so the fixture has to be reset in place.
        mode->MatchPrepare();
        EXPECT_EQ(mine->HomeTeam().Possession, 61);
        EXPECT_EQ(mine->HomeTeam().LineoutsWon, 4);
        EXPECT_EQ(mine->HomeTeam().Tries, 0);
        EXPECT_EQ(mine->HomeTeam().RunSpeed, 4);
    }
    EXPECT_TRUE(seen);
}

TEST(LeagueModesTest, AFiveTeamCupCompletesTheUsersRestRoundAtOnce) {
    Championship::MemoryGameStateStore store;
    // Five teams over one leg make five rounds of two fixtures, and each team rests once.
    const auto definition = Define<LeagueCupDefinition>(5, [](LeagueCupDefinition& d) {
        d.NumberOfTeams = 5;
        d.TimesToPlay = 1;
    });
    for (int32_t seed = 1; seed <= 6; ++seed) {
        const auto mode = Start(*definition, store, 3, seed);
        const std::vector<int32_t> stages = PlayThrough(*mode, Score(3, 1));
        // Five rounds, one of them a rest: the user plays four, and the stage jumps by two
        // over the rest round (or starts at 2 when it is the first).
        EXPECT_EQ(stages.size(), 5u) << seed;
        // If the rest falls in round 3 the stages are 1, 2, 4, 5, -1; if it falls in round 5, the
        // game ends straight after stage 4.
        EXPECT_EQ(stages.back(), -1);
        EXPECT_EQ(mode->GetLeague()->FindTeamById(3)->Played, 4);
        // The rest round never reaches the hub: four different playing stages of the five.
        const std::set<int32_t> playing(stages.begin(), stages.end() - 1);
        EXPECT_EQ(playing.size(), 4u);
        EXPECT_TRUE(*playing.begin() >= 1 && *playing.rbegin() <= 5);
    }
}

TEST(LeagueModesTest, AMatchSeriesStopsAtItsRoundCapAndKeepsTheUsersRecord) {
    struct Case {
        int32_t cap;
        size_t rounds;
    };
    // Four teams over two legs have six rounds. A cap of 4 cuts them short, while 0 and 10 both
    // leave the full six.
    for (const Case c : {Case{4, 4}, Case{0, 6}, Case{10, 6}}) {
        // Each case needs a new store: the series reads its earlier record from the store, so wins
        // from one case would be added to the next.
        Championship::MemoryGameStateStore store;
        const auto definition = Define<MatchSeriesDefinition>(4, [&](MatchSeriesDefinition& d) { d.NumberOfRounds = c.cap; });
        const auto mode = Start(*definition, store, 2, 5);
        const std::vector<int32_t> stages = PlayThrough(*mode, Score(2, 1));
        EXPECT_EQ(stages.size(), c.rounds + 1) << c.cap;
        EXPECT_EQ(mode->GetChampStage(), -1);
        EXPECT_EQ(mode->GetCurrentRoundType(), RugbyChampionshipBase::RoundType::ChampionshipEnded);
        EXPECT_EQ(mode->GetStandingsType(), RugbyChampionshipBase::StandingsType::History);
        EXPECT_FALSE(mode->DidWin());
        const auto* const series = dynamic_cast<MatchSeries*>(mode.get());
        EXPECT_EQ(series->HistoryStats->Won, static_cast<int32_t>(c.rounds));
        // The record was saved under the series' name and reads back.
        History stored;
        EXPECT_TRUE(stored.Load(store, "autumn"));
        EXPECT_EQ(stored.Won, static_cast<int32_t>(c.rounds));
    }
    // Without a history name the record stays in memory, and the log says so.
    Championship::MemoryGameStateStore store;
    const auto unnamed = Define<MatchSeriesDefinition>(4, [](MatchSeriesDefinition& d) { d.HistoryName.clear(); });
    LogCapture log;
    const auto mode = Start(*unnamed, store, 2, 5);
    PlayThrough(*mode, Score(2, 1));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Can't save series history - key not set."));
    EXPECT_EQ(store.Find("history", "autumn"), nullptr);
}

TEST(LeagueModesTest, TooFewDifferentEligibleTeamsRefuseTheSetUp) {
    Championship::MemoryGameStateStore store;
    struct Case {
        std::shared_ptr<Championship::ChampionshipData> definition;
        const char* message;
    };
    const auto repeated = Define<SixNationsDefinition>(7);
    // The list becomes 1, 2, 3, 4, 5, 1, 7. It has six different teams in all, but the expected
    // message counts five, because only the first six entries are candidates.
    repeated->EligibleTeams->Teams[5] = repeated->EligibleTeams->Teams[0];  // the first six hold five teams
    const Case cases[] = {
        {repeated, "Mode needs 6 different eligible teams, its definition has 5: it is not set up."},
        {Define<FourNationsDefinition>(3), "Mode needs 4 different eligible teams, its definition has 3: it is not set up."},
        {Define<LeagueCupDefinition>(4, [](LeagueCupDefinition& d) { d.NumberOfTeams = 6; }),
         "Mode needs 6 different eligible teams, its definition has 4: it is not set up."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Start goes on to MatchPrepare after the refusal, so preparing a mode that was not set up
        // must also work and leave the user without a fixture.
        const auto mode = Start(*c.definition, store, 1, 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(mode->GetMyFixture(), nullptr);
    }
}

// Plays a mode to its end, saving after every round; with `reload` each round goes on in a
// fresh object loaded from the store. The stored bytes after every round are returned.
std::vector<std::vector<uint8_t>> PlaySaved(const Championship::ChampionshipData& definition, const bool reload) {
    Championship::MemoryGameStateStore store;
    std::shared_ptr<RugbyChampionshipBase> mode = Start(definition, store, 3, 8);
    EXPECT_FALSE(mode->FileExists());
    EXPECT_TRUE(mode->Save());
    std::vector<std::vector<uint8_t>> saves;
    while (!mode->HasChampionshipEnded() && saves.size() < 20) {
        // The first round is played in the object that Start set up. From the second round on,
        // each one starts from the bytes saved after the round before.
        if (reload && !saves.empty()) {
            auto fresh = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition.CreateChampionship());
            fresh->SetGameStateStore(&store);
            EXPECT_TRUE(fresh->FileExists());
            EXPECT_TRUE(fresh->Load());
            // The live match index and the list of other matches are members outside SaveData, so
            // a loaded mode has to be prepared before its fixtures are used. The run without
            // reloads does this at the end of the loop instead.
            fresh->MatchPrepare();
            mode = fresh;
        }
        // Wins of 4 to 2 tries alternate with losses of 1 to 2, starting with a win, so the saved
        // tables hold both kinds of result.
        if (Fixture* const mine = mode->GetMyFixture()) mine->SetYourMatchResult(Score(saves.size() % 2 == 0 ? 4 : 1, 2));
        mode->OnRoundComplete();
        EXPECT_TRUE(mode->Save());
        // The bytes are copied because the next save replaces them in the store.
        saves.push_back(*store.Find("mode", "mode"));
        if (!reload) mode->MatchPrepare();
    }
    return saves;
}

TEST(LeagueModesTest, EveryModeSavedAndLoadedAtEveryStagePlaysAsOneThatWasNever) {
    struct Case {
        const char* name;
        std::shared_ptr<Championship::ChampionshipData> definition;
        const char* recordClass;
    };
    const Case cases[] = {
        {"six-team", Define<SixNationsDefinition>(6), "SixNations+ProgressData"},
        {"four-team", Define<FourNationsDefinition>(4), "FourNations+ProgressData"},
        {"league cup with rest rounds", Define<LeagueCupDefinition>(5, [](LeagueCupDefinition& d) { d.NumberOfTeams = 5; d.TimesToPlay = 1; }),
         "LeagueCup+ProgressData"},
        {"match series", Define<MatchSeriesDefinition>(4), "MatchSeries+ProgressData"},
    };
    for (const Case& c : cases) {
        const auto straight = PlaySaved(*c.definition, false);
        // Every round's bytes are compared, not just the last. Nothing reseeds the generator
        // during a run, so a load that drew a random number would shift the later results and show
        // up here.
        EXPECT_EQ(PlaySaved(*c.definition, true), straight) << c.name;
        // Two empty runs would compare equal, and back() below needs at least one element, so the
        // test stops here if nothing was saved.
        ASSERT_FALSE(straight.empty()) << c.name;
        const std::string text(straight.back().begin(), straight.back().end());
        EXPECT_NE(text.find(c.recordClass), std::string::npos) << c.name;
    }
}

}  // namespace
