/*
 * Feeds hand-made fixtures to the three kinds of table row and checks bonus points, table points
 * and the bonus written back to the fixture. Team 1 is the home side throughout, and every row
 * must be given that id before a fixture is applied, since the row finds its side by id.
 */
#include "league/BonusPointLeagueTeam.h"

#include <gtest/gtest.h>

namespace {

using Championship::Fixture;

Fixture Played(const int32_t homePoints, const int32_t homeTries, const int32_t awayPoints, const int32_t awayTries) {
    Fixture fixture;
    fixture.SetHomeTeamId(1);
    fixture.SetAwayTeamId(2);
    fixture.HomeTeam().MatchPoints = homePoints;
    fixture.HomeTeam().Tries = homeTries;
    fixture.AwayTeam().MatchPoints = awayPoints;
    fixture.AwayTeam().Tries = awayTries;
    fixture.SetPlayed(true);
    return fixture;
}

// One scoreline with the bonus and the total table points expected for the home side.
struct Row {
    const char* name;
    Fixture fixture;
    int32_t bonus;
    int32_t tablePoints;
};

template <class RowType>
void ExpectHome(const Row& c) {
    RowType row;
    row.TeamId = 1;
    // ApplyFixtureResult writes Bonus into the fixture despite its const parameter, so a local
    // non-const copy takes the write.
    Fixture fixture = c.fixture;
    row.ApplyFixtureResult(fixture);
    EXPECT_EQ(row.BonusPoints, c.bonus) << c.name;
    EXPECT_EQ(row.TablePoints, c.tablePoints) << c.name;
    EXPECT_EQ(fixture.HomeTeam().Bonus, c.bonus) << c.name;
    // Counting the same fixture into a rebuilt table leaves the side's figure as it was.
    RowType rebuilt;
    rebuilt.TeamId = 1;
    rebuilt.ApplyFixtureResult(fixture);
    EXPECT_EQ(fixture.HomeTeam().Bonus, c.bonus) << c.name;
}

TEST(BonusPointLeagueTeamTest, TryAndLosingBonuses) {
    // A loss by 7 still earns the bonus because 17 >= 24 - 7, while 16 falls short. The draw
    // scores 2 + 1, as the losing bonus needs strictly fewer points.
    const Row rows[] = {
        {"24-20 win with 4 tries", Played(24, 4, 20, 2), 1, 5},
        {"17-24 loss by 7", Played(17, 1, 24, 3), 1, 1},
        {"16-24 loss by 8", Played(16, 1, 24, 3), 0, 0},
        {"20-27 loss with 4 tries", Played(20, 4, 27, 3), 2, 2},
        {"24-24 draw with 4 tries", Played(24, 4, 24, 4), 1, 3},
    };
    for (const Row& row : rows) ExpectHome<BonusPointLeagueTeam>(row);
    // Six tries would earn a bonus if the fixture counted.
    Fixture unplayed = Played(30, 6, 0, 0);
    unplayed.SetPlayed(false);
    BonusPointLeagueTeam row;
    row.TeamId = 1;
    row.ApplyFixtureResult(unplayed);
    EXPECT_EQ(row.Played, 0);
    EXPECT_EQ(row.TablePoints, 0);
}

TEST(BonusPointLeagueTeamTest, TheFourTeamTryBonusIsAgainstTheOpponentsTries) {
    // The margin is three tries: 5 against 3 misses because 5 < 3 + 3.
    const Row rows[] = {
        {"3 tries to 0", Played(15, 3, 0, 0), 1, 5},
        {"5 tries to 3", Played(31, 5, 21, 3), 0, 4},
        {"4 tries to 5 lost by 7", Played(20, 4, 27, 5), 1, 1},
    };
    for (const Row& row : rows) ExpectHome<FourNationsLeagueTeam>(row);
}

TEST(BonusPointLeagueTeamTest, TheGrandSlamNeedsFiveWinsOfFive) {
    SixNationsLeagueTeam slam;
    slam.TeamId = 1;
    // Two tries a match earn no try bonus, so the extra 3 comes from the slam alone.
    for (int32_t i = 0; i < 5; ++i) slam.ApplyFixtureResult(Played(20, 2, 10, 1));
    EXPECT_EQ(slam.TablePoints, 4 * 5 + 3);
    SixNationsLeagueTeam four;
    four.TeamId = 1;
    for (int32_t i = 0; i < 4; ++i) four.ApplyFixtureResult(Played(40, 6, 10, 1));
    four.ApplyFixtureResult(Played(10, 5, 40, 6));
    EXPECT_EQ(four.Wins, 4);
    EXPECT_EQ(four.BonusPoints, 5);  // tries only: no grand slam with a loss
}

}  // namespace
