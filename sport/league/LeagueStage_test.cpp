/*
 * Checks the round-robin schedule, the single-table stage and the group stage by seeding the
 * shared random generator and then predicting what the code draws from it. Schedule tests look at
 * the raw pairings by team index, while stage tests look at team ids after the indices have been
 * mapped. A stage is driven in one order: set the teams, build the fixture list, complete the
 * rounds, then read the table and the finishing teams. Because the generator is global state, each
 * expected draw needs the seed set again before the code under test runs.
 */
#include "league/LeagueStage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Championship {
namespace {

using Pairings = Engine::Serialization::Array2D<SimpleFixture>;

// The schedule drawn from `seed` with the start round the generator gives first.
std::pair<Pairings, int32_t> Schedule(const int32_t seed, const int32_t rows, const int32_t legs) {
    // The first seeding is spent on predicting the start round and the second puts the generator
    // back, so GenerateRoundRobin meets the same first draw. Without the second call the returned
    // start would not describe the returned pairings.
    Engine::Random::InitState(seed);
    const int32_t start = Engine::Random::Range(0, RoundRobinRounds(rows, legs));
    Engine::Random::InitState(seed);
    return {GenerateRoundRobin(rows, legs), start};
}

TEST(LeagueScheduleTest, SizesByTeamsAndLegs) {
    struct Case {
        int32_t Rows, Legs, Rounds, PerRound;
    };
    // An odd count has the same number of rounds as the next even one, but one fixture fewer per
    // round: 5 teams have 10 pairs, played as 5 rounds of 2, and 6 teams have 15, played as 5
    // rounds of 3. One team or none gives an empty schedule.
    const Case cases[] = {{6, 1, 5, 3}, {4, 2, 6, 2}, {5, 1, 5, 2}, {4, 1, 3, 2}, {8, 1, 7, 4}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundRobinRounds(c.Rows, c.Legs), c.Rounds) << c.Rows;
        EXPECT_EQ(RoundRobinFixturesPerRound(c.Rows), c.PerRound) << c.Rows;
        const Pairings pairings = GenerateRoundRobin(c.Rows, c.Legs);
        EXPECT_EQ(pairings.Rows, c.Rounds);
        EXPECT_EQ(pairings.Columns, c.PerRound);
    }
}

TEST(LeagueScheduleTest, FourTeamsOneLegFromTheStartRound) {
    // Row k is the round played k places after the start round, wrapping at the end. With start 2,
    // row 0 is found in round 2, row 1 in round 0 and row 2 in round 1.
    const SimpleFixture expected[3][2] = {{{3, 2}, {1, 0}}, {{1, 3}, {2, 0}}, {{3, 0}, {2, 1}}};
    std::map<int32_t, int32_t> starts;
    for (int32_t seed = 1; seed <= 30; ++seed) {
        const auto [pairings, start] = Schedule(seed, 4, 1);
        ++starts[start];
        for (int32_t k = 0; k < 3; ++k) {
            for (int32_t slot = 0; slot < 2; ++slot) EXPECT_EQ(pairings.At((start + k) % 3, slot), expected[k][slot]) << seed;
        }
    }
    EXPECT_EQ(starts.size(), 3u);  // every start round is drawn
}

TEST(LeagueScheduleTest, EveryPairMeetsOncePerLegAndLegsSwapHomeAndAway) {
    struct Case {
        int32_t Rows, Legs;
    };
    for (const Case c : {Case{4, 2}, Case{6, 1}, Case{5, 1}, Case{8, 2}, Case{5, 2}}) {
        for (int32_t seed = 1; seed <= 5; ++seed) {
            const auto [pairings, start] = Schedule(seed, c.Rows, c.Legs);
            // The key keeps home and away apart, so a v b and b v a are separate entries. Looking
            // up a pairing that never occurred adds an empty list, which counts as zero meetings
            // below.
            std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> meetings;  // (home, away) -> rounds
            for (int32_t r = 0; r < pairings.Rows; ++r) {
                for (int32_t s = 0; s < pairings.Columns; ++s) {
                    const SimpleFixture& f = pairings.At(r, s);
                    // Indices must stay below the team count, so with five teams a placeholder
                    // index of 5 for the resting side would fail here.
                    ASSERT_LT(f.HomeTeamIndex, c.Rows);
                    ASSERT_LT(f.AwayTeamIndex, c.Rows);
                    meetings[{f.HomeTeamIndex, f.AwayTeamIndex}].push_back(r);
                }
            }
            const int32_t perLeg = pairings.Rows / c.Legs;
            for (int32_t a = 0; a < c.Rows; ++a) {
                for (int32_t b = a + 1; b < c.Rows; ++b) {
                    const auto ab = meetings[{a, b}];
                    const auto ba = meetings[{b, a}];
                    // Both orders are added together because a single leg may put either team at
                    // home.
                    ASSERT_EQ(static_cast<int32_t>(ab.size() + ba.size()), c.Legs) << a << " v " << b;
                    if (c.Legs == 2) {
                        ASSERT_EQ(ab.size(), 1u);  // once each way
                        // The remainder of a negative number is negative in C++, hence the added
                        // length and second remainder. With 4 teams and 2 legs there are 6 rounds,
                        // 3 per leg: meetings in rounds 1 and 4 give -3, then 3, which is one leg
                        // apart.
                        const int32_t apart = ((ab[0] - ba[0]) % pairings.Rows + pairings.Rows) % pairings.Rows;
                        EXPECT_TRUE(apart == perLeg || pairings.Rows - apart == perLeg) << a << " v " << b;
                    }
                }
            }
        }
    }
}

// The start round is predicted as in Schedule, so nothing between the second seeding and
// BuildFixtureList may draw a number. With start 2, team 0 rests in round (2 + 4 - 0) mod 5 = 1
// and team 4 in round 2.
TEST(LeagueStageTest, FiveTeamsRestOnceEachInTheirGeneratedRound) {
    Engine::Random::InitState(4);
    const int32_t start = Engine::Random::Range(0, 5);
    Engine::Random::InitState(4);
    LeagueStage<LeagueTeam> stage(5);
    const std::array<int32_t, 5> ids = {10, 11, 12, 13, 14};
    stage.SetStartingTeams(ids);
    stage.BuildFixtureList();
    EXPECT_EQ(stage.GetNumberOfRounds(), 5);
    EXPECT_EQ(stage.GetFixturesForRound(), 2);
    for (int32_t team = 0; team < 5; ++team) {
        int32_t rests = 0;
        for (int32_t round = 0; round < 5; ++round) rests += stage.IsTeamInRound(ids[team], round) ? 0 : 1;
        EXPECT_EQ(rests, 1);
        // Generated round i lands on (start + 4 - i) mod 5 and rests team i.
        EXPECT_FALSE(stage.IsTeamInRound(ids[team], (start + 4 - team) % 5));
    }
}

// A stage that has not begun reports itself as ended too, so HasEnded alone cannot tell a finished
// stage from a fresh one; HasStarted is needed as well.
TEST(LeagueStageTest, LifecycleFromNotBegunToEnded) {
    LeagueStage<LeagueTeam> stage(4);
    EXPECT_FALSE(stage.HasStarted());
    EXPECT_TRUE(stage.HasEnded());
    stage.OnRoundComplete();  // not begun: nothing happens
    EXPECT_EQ(stage.GetCurrentRound(), -1);

    // Ids that are neither in order nor equal to their indices show up a mix-up between team index
    // and team id.
    const std::array<int32_t, 4> ids = {7, 3, 9, 1};
    stage.SetStartingTeams(ids);
    Engine::Random::InitState(21);
    stage.BuildFixtureList();
    EXPECT_TRUE(stage.HasStarted());
    EXPECT_FALSE(stage.HasEnded());
    EXPECT_TRUE(stage.IsTeamStillIn(7));
    for (int32_t round = 0; round < 3; ++round) stage.OnRoundComplete();
    EXPECT_TRUE(stage.HasEnded());
    int32_t played = 0;
    for (int32_t position = 0; position < 4; ++position) played += stage.GetRow(position)->Played;
    // Three rounds of two fixtures, each counted in two rows, make 12.
    EXPECT_EQ(played, 12);
    EXPECT_EQ(stage.GetRow(4), nullptr);

    // Comparing the generator state catches a stray simulation even if the table happened to come
    // out the same.
    const Engine::Random::State before = Engine::Random::state();
    stage.OnRoundComplete();  // ended: nothing changes, nothing drawn
    EXPECT_EQ(stage.GetCurrentRound(), 3);
    EXPECT_EQ(Engine::Random::state(), before);

    stage.SetNumberOfQualifiers(2);
    const std::vector<int32_t> finishing = stage.GetFinishingTeams();
    ASSERT_EQ(finishing.size(), 2u);
    EXPECT_EQ(finishing[0], stage.GetRow(0)->TeamId);
    EXPECT_TRUE(stage.IsTeamStillIn(finishing[1]));
    // While the stage runs a team counts as still in; once it has ended only the qualifying places
    // do, so the last of four is out.
    EXPECT_FALSE(stage.IsTeamStillIn(stage.GetRow(3)->TeamId));
}

// Compares position by position, so a different order fails even if the totals match. The second
// table must have at least as many rows as the first, since the row pointers are used unchecked.
void ExpectSameRows(const League<LeagueTeam>& a, const League<LeagueTeam>& b) {
    for (int32_t position = 0; position < a.GetNumberOfRows(); ++position) {
        const LeagueTeam& x = *a.GetRow(position);
        const LeagueTeam& y = *b.GetRow(position);
        EXPECT_EQ(x.TeamId, y.TeamId);
        EXPECT_EQ(x.Played, y.Played);
        EXPECT_EQ(x.TablePoints, y.TablePoints);
        EXPECT_EQ(x.PointsDifference, y.PointsDifference);
        EXPECT_EQ(x.TriesFor, y.TriesFor);
        EXPECT_EQ(x.Position, y.Position);
    }
}

TEST(LeagueStageTest, LoadAfterThreeOfFiveRoundsRebuildsTheSameTable) {
    Engine::Random::InitState(77);
    LeagueStage<LeagueTeam> stage(6);
    const std::array<int32_t, 6> ids = {1, 2, 3, 4, 5, 6};
    stage.SetStartingTeams(ids);
    stage.BuildFixtureList();
    for (int32_t round = 0; round < 3; ++round) stage.OnRoundComplete();
    // The user's result of the current round is entered before the save.
    stage.GetFixture(3, 0).HomeTeam().MatchPoints = 50;
    // Round 3 is the current round and is not complete, so the live table has not counted this
    // result. The rebuilt table must leave it out too, although the fixture is already marked as
    // played.
    stage.GetFixture(3, 0).SetPlayed(true);

    LeagueStage<LeagueTeam> loaded = stage;
    loaded.LeagueTable.reset();  // tables are not stored
    loaded.OnLoaded();
    ExpectSameRows(*stage.GetTable(), *loaded.GetTable());

    // Both stages complete the round from the same seed, so their simulated scores agree and a
    // difference can only come from the restored state.
    Engine::Random::InitState(78);
    stage.OnRoundComplete();
    Engine::Random::InitState(78);
    loaded.OnRoundComplete();
    ExpectSameRows(*stage.GetTable(), *loaded.GetTable());
}

TEST(LeagueStageTest, ResetClearsFixturesAndTableButKeepsTheRound) {
    Engine::Random::InitState(5);
    LeagueStage<LeagueTeam> stage(4, 2);
    const std::array<int32_t, 4> ids = {1, 2, 3, 4};
    stage.SetStartingTeams(ids);
    stage.BuildFixtureList();
    stage.OnRoundComplete();
    stage.Reset();
    EXPECT_EQ(stage.GetCurrentRound(), 1);
    EXPECT_EQ(stage.GetFixture(0, 0).HomeTeamId(), -1);
    EXPECT_TRUE(stage.GetFixture(0, 0).IsUnplayed());
    // Resetting a row also sets its team id to 0, so the former id is no longer found.
    EXPECT_EQ(stage.GetTable()->FindTeamById(1), nullptr);
}

TEST(GroupStageTest, FourGroupsOfFive) {
    GroupStage<LeagueTeam> groups(4, 5);
    EXPECT_FALSE(groups.HasStarted());
    std::vector<int32_t> ids;
    for (int32_t id = 100; id < 120; ++id) ids.push_back(id);
    groups.SetStartingTeams(ids);
    Engine::Random::InitState(9);
    groups.BuildFixtureList();
    EXPECT_EQ(groups.GetNumberOfRounds(), 5);
    EXPECT_EQ(groups.GetFixturesForRound(), 8);
    // Fixture indices run through the groups in order, two per group: index 5 is group 5 / 2 = 2,
    // fixture 5 % 2 = 1. Comparing addresses proves that both paths reach the same object and not
    // a copy.
    EXPECT_EQ(&groups.GetFixture(2, 5), &groups.GetGroup(2).GetFixture(2, 1));
    for (int32_t index = 0; index < 8; ++index) {
        const Fixture& fixture = groups.GetFixture(0, index);
        // Teams are dealt out in blocks of five, so fixtures 6 and 7 belong to group 3, whose ids
        // run from 115 to 119.
        const int32_t group = index / 2;
        EXPECT_GE(fixture.HomeTeamId(), 100 + 5 * group);
        EXPECT_LT(fixture.AwayTeamId(), 105 + 5 * group);
    }
    // Every team rests once over the five rounds.
    for (const int32_t id : ids) {
        int32_t rests = 0;
        for (int32_t round = 0; round < 5; ++round) rests += groups.IsTeamInRound(id, round) ? 0 : 1;
        EXPECT_EQ(rests, 1) << id;
    }

    groups.SetNumberOfQualifiers(2, 0);
    for (int32_t round = 0; round < 5; ++round) groups.OnRoundComplete();
    EXPECT_TRUE(groups.HasEnded());
    const std::vector<int32_t> finishing = groups.GetFinishingTeams();
    ASSERT_EQ(finishing.size(), 8u);
    for (int32_t group = 0; group < 4; ++group) {
        // Qualifiers come out group by group, the leader before the runner-up: group 1 fills
        // places 2 and 3.
        EXPECT_EQ(finishing[static_cast<size_t>(2 * group)], groups.GetTable(group)->GetRow(0)->TeamId);
        EXPECT_EQ(finishing[static_cast<size_t>(2 * group + 1)], groups.GetTable(group)->GetRow(1)->TeamId);
    }
    EXPECT_FALSE(groups.IsTeamStillIn(groups.GetTable(0)->GetRow(4)->TeamId));

    GroupStage<LeagueTeam> withBestLosers(4, 5);
    withBestLosers.SetNumberOfQualifiers(1, 2);
    EXPECT_EQ(withBestLosers._maxQualifiersPerGroup, 2);
    // One from each of four groups plus two more makes six. No teams were set here, so only the
    // size of the list is checked.
    EXPECT_EQ(withBestLosers.GetFinishingTeams().size(), 6u);
}

}  // namespace
}  // namespace Championship
