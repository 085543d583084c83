/*
 * Checks how fixtures fill a standings table, how the table is ordered and what a reset leaves
 * behind. The helpers build a played fixture, a table of four teams and the update of both rows.
 * Rows are looked up by team id, while sorted positions only reflect results once Sort has run.
 */
#include "league/LeagueTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace Championship {
namespace {

Fixture Played(const int32_t home, const int32_t away, const int32_t homePoints, const int32_t awayPoints, const int32_t homeTries = 0,
               const int32_t awayTries = 0) {
    Fixture fixture;
    fixture.SetHomeTeamId(home);
    fixture.SetAwayTeamId(away);
    fixture.HomeTeam().MatchPoints = homePoints;
    fixture.AwayTeam().MatchPoints = awayPoints;
    fixture.HomeTeam().Tries = homeTries;
    fixture.AwayTeam().Tries = awayTries;
    fixture.SetPlayed(true);
    return fixture;
}

League<LeagueTeam> TableOf(const std::array<int32_t, 4>& ids) {
    League<LeagueTeam> table(4);
    table.SetTeams(ids);
    return table;
}

// A table does not take a fixture itself, so both teams' rows are given it separately. Both ids
// must be in the table, as the lookup returns null otherwise.
void Apply(League<LeagueTeam>& table, const Fixture& fixture) {
    table.FindTeamById(fixture.HomeTeamId())->ApplyFixtureResult(fixture);
    table.FindTeamById(fixture.AwayTeamId())->ApplyFixtureResult(fixture);
}

TEST(LeagueTableTest, PlayedDrawCountsForBothRowsAndUnplayedForNeither) {
    League<LeagueTeam> table = TableOf({10, 20, 30, 40});
    Apply(table, Played(10, 20, 20, 20));
    for (const int32_t id : {10, 20}) {
        const LeagueTeam& row = *table.FindTeamById(id);
        EXPECT_EQ(row.Played, 1);
        EXPECT_EQ(row.Draws, 1);
        EXPECT_EQ(row.TablePoints, 1);
        EXPECT_EQ(row.PointsDifference, 0);
    }

    Fixture unplayed = Played(30, 40, 30, 0);
    unplayed.SetPlayed(false);
    LeagueTeam& row = *table.FindTeamById(30);
    row.BonusPoints = 2;  // a recomputation would show in the table points
    row.ApplyFixtureResult(unplayed);
    EXPECT_EQ(row.Played, 0);
    EXPECT_EQ(row.TablePoints, 0);
}

// The winner's 27-13 gives a difference of 14 and the default 3 points. The third team plays no
// part, yet its 2 bonus points appear in its total because the points are still recomputed.
TEST(LeagueTableTest, WinAndLossAndAFixtureOfOtherTeamsOnlyRecomputesPoints) {
    League<LeagueTeam> table = TableOf({10, 20, 30, 40});
    Apply(table, Played(10, 20, 27, 13, 3, 1));
    const LeagueTeam& winner = *table.FindTeamById(10);
    const LeagueTeam& loser = *table.FindTeamById(20);
    EXPECT_EQ(winner.Wins, 1);
    EXPECT_EQ(winner.TablePoints, 3);
    EXPECT_EQ(winner.PointsDifference, 14);
    EXPECT_EQ(winner.TriesFor, 3);
    EXPECT_EQ(loser.Loss, 1);
    EXPECT_EQ(loser.PointsAgainst, 27);
    EXPECT_EQ(loser.TablePoints, 0);

    LeagueTeam& other = *table.FindTeamById(30);
    other.BonusPoints = 2;
    other.ApplyFixtureResult(Played(10, 20, 27, 13));
    EXPECT_EQ(other.Played, 0);
    EXPECT_EQ(other.TablePoints, 2);
}

TEST(LeagueTableTest, SortOrdersByPointsThenDifferenceThenTriesThenTeamOrder) {
    League<LeagueTeam> table = TableOf({10, 20, 30, 40});
    // 40 and 30 level on points and difference, 40 with more tries; 10 and 20 level on all three.
    Apply(table, Played(40, 10, 20, 10, 4, 1));
    // Teams 40 and 30 now have 3 points and +10 each, and 4 tries against 2 decide. Teams 10 and
    // 20 both have 0 points, -10 and 1 try, so 10 stays ahead by team order alone.
    Apply(table, Played(30, 20, 20, 10, 2, 1));
    table.Sort();
    const int32_t expected[] = {40, 30, 10, 20};
    for (int32_t position = 0; position < 4; ++position) {
        ASSERT_NE(table.GetRow(position), nullptr);
        EXPECT_EQ(table.GetRow(position)->TeamId, expected[position]);
        EXPECT_EQ(table.GetRow(position)->Position, position);
    }
    EXPECT_EQ(table.GetRow(-1), nullptr);
    EXPECT_EQ(table.GetRow(4), nullptr);
    EXPECT_TRUE(table.FindTeamById(40)->IsAboveTeam(*table.FindTeamById(30)));
    EXPECT_FALSE(table.FindTeamById(10)->IsAboveTeam(*table.FindTeamById(20)));
}

TEST(LeagueTableTest, ResetClearsTeamIdsSoFormerTeamsAreNotFound) {
    League<LeagueTeam> table = TableOf({10, 20, 30, 40});
    Apply(table, Played(10, 20, 5, 0));
    table.Reset();
    EXPECT_EQ(table.FindTeamById(10), nullptr);
    // Cleared rows carry id 0, so a search for 0 finds the first of them.
    ASSERT_NE(table.FindTeamById(0), nullptr);
    EXPECT_EQ(table.FindTeamById(0)->Played, 0);
    // The size of the table survives the reset: 4 teams have 6 pairings, and at 2 per round that
    // is 3 rounds.
    EXPECT_EQ(table.GetNumberOfRounds(), 3);
    EXPECT_EQ(table.GetFixturesForRound(), 2);
}

}  // namespace
}  // namespace Championship
