/*
 * Checks the match rules, largely through exact replays: a test seeds the generator, works out the
 * expected draws by hand, seeds it again and runs the fixture, then compares the figures and the
 * generator's state. Between builds an unplayed fixture of team 1 at home against team 2, and
 * Result builds a user's match. Other cases cover refused results, winners on level scores and
 * what a reset clears. Draw and Count repeat the simulation's own rule, so the two must change
 * together.
 */
#include "league/Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Random.h"

namespace Championship {
namespace {

using YourTeam = ChampConstants::YourTeamInMatch;

Fixture Between(const int32_t homeRank, const int32_t awayRank) {
    Fixture fixture;
    fixture.SetHomeTeamId(1);
    fixture.SetAwayTeamId(2);
    fixture.HomeTeam().Rank = homeRank;
    fixture.AwayTeam().Rank = awayRank;
    return fixture;
}

bool Draw(const float threshold) { return static_cast<float>(Engine::Random::Range(0, 101)) < threshold; }

// One draw per attempt, hit or miss, keeps the replay at the same point of the sequence as the
// simulation.
int32_t Count(const int32_t attempts, const float threshold) {
    int32_t made = 0;
    for (int32_t i = 0; i < attempts; ++i) made += Draw(threshold) ? 1 : 0;
    return made;
}

TEST(FixtureTest, OddsForWholeEdges) {
    struct Case {
        float Edge;
        int32_t Attempts;
        float Threshold;
        int32_t DropGoals;
    };
    // Edge -12 leaves 0.2 attempts, rounded up to 1, and a threshold of -4.8, rounded up to -4,
    // which no draw can meet. Edge 9 still has one drop goal, from floor(9.5 / 5), and edge 10
    // reaches two.
    const Case cases[] = {
        {-12, 1, -4, 0}, {-10, 1, 1, 0}, {-5, 3, 16, 0}, {-2, 5, 25, 0}, {-1, 5, 28, 0}, {0, 5, 30, 1},
        {1, 6, 37, 1},   {2, 6, 44, 1},  {5, 8, 65, 1},  {9, 10, 93, 1}, {10, 10, 100, 2}, {12, 11, 114, 2},
    };
    for (const Case& c : cases) {
        const SimulationOdds odds = SimulationOddsForEdge(c.Edge);
        EXPECT_EQ(odds.Attempts, c.Attempts) << c.Edge;
        EXPECT_EQ(odds.TryThreshold, c.Threshold) << c.Edge;
        EXPECT_EQ(odds.DropGoals, c.DropGoals) << c.Edge;
    }
}

// The simulation's draws in their fixed order, replayed by hand from the same seed.
TEST(FixtureTest, SimulationDrawsInFixedOrder) {
    struct Case {
        int32_t Seed, HomeRank, AwayRank;
        int32_t HomeAttempts, AwayAttempts;
        float HomeThreshold, AwayThreshold;
        int32_t HomeDrops, AwayDrops;
    };
    // The home edge is away rank minus home rank plus 1. Ranks 5 and 5 give +1 and -1, hence 6 and
    // 5 attempts; ranks 8 and 3 give -4 and +4, hence 4 and 7 attempts with thresholds of 19 and
    // 58.
    const Case cases[] = {
        {11, 5, 5, 6, 5, 37, 28, 1, 0},
        {12, 5, 5, 6, 5, 37, 28, 1, 0},
        {13, 1, 12, 11, 1, 114, -4, 2, 0},
        {14, 8, 3, 4, 7, 19, 58, 0, 1},
    };
    for (const Case& c : cases) {
        Engine::Random::InitState(c.Seed);
        const int32_t homeTries = Count(c.HomeAttempts, c.HomeThreshold);
        const int32_t awayTries = Count(c.AwayAttempts, c.AwayThreshold);
        // The number of conversion draws is the number of tries just made, so a different try
        // count shifts every later draw.
        const int32_t homeConversions = Count(homeTries, 80);
        const int32_t awayConversions = Count(awayTries, 80);
        const int32_t homePenalties = Count(c.HomeAttempts, 60);
        const int32_t awayPenalties = Count(c.AwayAttempts, 60);
        const int32_t homeDrops = Count(c.HomeDrops, 20);
        const int32_t awayDrops = Count(c.AwayDrops, 20);
        const Engine::Random::State after = Engine::Random::state();

        Engine::Random::InitState(c.Seed);
        Fixture fixture = Between(c.HomeRank, c.AwayRank);
        fixture.Simulate();
        EXPECT_EQ(Engine::Random::state(), after) << c.Seed;  // no draw more, none fewer
        EXPECT_TRUE(fixture.IsPlayed());
        EXPECT_EQ(fixture.HomeTeam().Tries, homeTries);
        EXPECT_EQ(fixture.AwayTeam().Tries, awayTries);
        EXPECT_EQ(fixture.HomeTeam().Conversions, homeConversions);
        EXPECT_EQ(fixture.AwayTeam().Conversions, awayConversions);
        EXPECT_EQ(fixture.HomeTeam().PenaltyGoals, homePenalties);
        EXPECT_EQ(fixture.AwayTeam().PenaltyGoals, awayPenalties);
        EXPECT_EQ(fixture.HomeTeam().DropGoals, homeDrops);
        EXPECT_EQ(fixture.AwayTeam().DropGoals, awayDrops);
        // Neither a required winner nor a callback is set, so a level score stands and no
        // tie-break goal enters the sum.
        EXPECT_EQ(fixture.HomeTeam().MatchPoints, 5 * homeTries + 2 * homeConversions + 3 * homePenalties + 3 * homeDrops);
    }
}

TEST(FixtureTest, StrongHomeSideAlwaysScoresEveryTryAndWeakAwaySideNone) {
    for (int32_t seed = 1; seed <= 20; ++seed) {
        Engine::Random::InitState(seed);
        Fixture fixture = Between(1, 12);
        fixture.Simulate();
        // An edge of 12 gives 11 attempts at threshold 114, above the largest draw of 100, so this
        // holds for any seed. The away side gets one try attempt at -4, one penalty-goal attempt
        // and no drop goal.
        EXPECT_EQ(fixture.HomeTeam().Tries, 11);
        EXPECT_EQ(fixture.AwayTeam().Tries, 0);
        EXPECT_LE(fixture.HomeTeam().DropGoals, 2);
        EXPECT_LE(fixture.AwayTeam().PenaltyGoals, 1);
        EXPECT_EQ(fixture.AwayTeam().DropGoals, 0);
    }
}

TEST(FixtureTest, SimulationKeepsTheUserFiguresAndBonusOfOtherMembers) {
    Fixture fixture = Between(4, 6);
    fixture.HomeTeam().Possession = 55;
    fixture.HomeTeam().Bonus = 1;
    Engine::Random::InitState(3);
    fixture.Simulate();
    EXPECT_EQ(fixture.HomeTeam().Possession, 55);
    EXPECT_EQ(fixture.HomeTeam().Bonus, 1);
}

TEST(FixtureTest, TieBreakGoesByRanksAndFavoursTheLargerRankNumber) {
    struct Case {
        int32_t HomeRank, AwayRank;
    };
    // Ranks 2 and 7 draw from 0 to 7 and give the home side the goal on 0 or 1. The pairs with a
    // sum below 2 must leave the generator untouched, and their goal goes to the away side.
    const Case cases[] = {{1, 1}, {3, 3}, {2, 7}, {0, 1}, {0, 0}};
    for (const Case& c : cases) {
        for (int32_t seed = 1; seed <= 10; ++seed) {
            const int32_t sum = c.HomeRank + c.AwayRank;
            Engine::Random::InitState(seed);
            const bool expectHome = sum >= 2 && Engine::Random::Range(0, sum - 1) < c.HomeRank;
            const Engine::Random::State after = Engine::Random::state();

            Engine::Random::InitState(seed);
            Fixture fixture = Between(c.HomeRank, c.AwayRank);
            fixture.BreakTie();
            EXPECT_EQ(Engine::Random::state(), after);
            EXPECT_EQ(fixture.HomeTeam().PenaltyGoals, expectHome ? 1 : 0);
            EXPECT_EQ(fixture.AwayTeam().PenaltyGoals, expectHome ? 0 : 1);
            EXPECT_EQ(fixture.Winner().MatchPoints, 3);
        }
    }
    // Equal ranks of 1: the only draw is 0, always below the home rank.
    for (int32_t seed = 1; seed <= 10; ++seed) {
        Engine::Random::InitState(seed);
        Fixture fixture = Between(1, 1);
        fixture.BreakTie();
        EXPECT_TRUE(fixture.IsHomeWin());
    }
}

TEST(FixtureTest, LevelKnockoutSimulationGetsExactlyOneExtraPenaltyGoal) {
    int32_t levels = 0;
    for (int32_t seed = 1; seed <= 200; ++seed) {
        Fixture plain = Between(3, 3);
        Engine::Random::InitState(seed);
        plain.Simulate();
        if (!plain.IsDraw()) continue;
        ++levels;
        Fixture knockout = Between(3, 3);
        // The same seed repeats the level match up to its score; requiring a winner then adds one
        // draw and one goal.
        knockout.SetWinnerRequired(true);
        Engine::Random::InitState(seed);
        knockout.Simulate();
        EXPECT_TRUE(knockout.IsPlayed());
        EXPECT_EQ(knockout.HomeTeam().PenaltyGoals + knockout.AwayTeam().PenaltyGoals,
                  plain.HomeTeam().PenaltyGoals + plain.AwayTeam().PenaltyGoals + 1);
        EXPECT_FALSE(knockout.IsDraw());
    }
    // Guards against a run with no level match, in which the loop would have checked nothing.
    EXPECT_GT(levels, 0);
}

TEST(FixtureTest, SimulatedResultIsPlayedEvenWhenThePredicateRefuses) {
    Fixture fixture = Between(5, 5);
    // The predicate refuses any score, so even the tie-break goal cannot satisfy it; the
    // simulation must still finish.
    fixture.CanFixtureEndCallback = [](const Fixture&) { return false; };
    Engine::Random::InitState(8);
    fixture.Simulate();
    EXPECT_TRUE(fixture.IsPlayed());
}

// Index 0 is the user's side; the possession of 61 against 39 shows whether figures that do not
// score follow the right side too.
MatchYourResult Result(const int32_t yourTries, const int32_t yourConversions, const int32_t otherTries, const int32_t otherConversions) {
    MatchYourResult result;
    result.Teams[0].Tries = yourTries;
    result.Teams[0].Conversions = yourConversions;
    result.Teams[0].Possession = 61;
    result.Teams[1].Tries = otherTries;
    result.Teams[1].Conversions = otherConversions;
    result.Teams[1].Possession = 39;
    return result;
}

TEST(FixtureTest, UserResultGoesToTheUserSide) {
    for (const YourTeam side : {YourTeam::First, YourTeam::Second}) {
        Fixture fixture = Between(2, 2);
        fixture.YourTeam = side;
        ASSERT_TRUE(fixture.SetYourMatchResult(Result(3, 2, 1, 0)));
        const MatchResultTeam& yours = side == YourTeam::First ? fixture.HomeTeam() : fixture.AwayTeam();
        const MatchResultTeam& other = side == YourTeam::First ? fixture.AwayTeam() : fixture.HomeTeam();
        EXPECT_EQ(yours.MatchPoints, 19);
        EXPECT_EQ(yours.Possession, 61);
        EXPECT_EQ(other.MatchPoints, 5);
        EXPECT_EQ(other.Possession, 39);
        EXPECT_TRUE(fixture.IsPlayed());
    }
}

TEST(FixtureTest, LevelUserResultInAKnockoutIsRefusedUntilItHasAWinner) {
    Fixture fixture = Between(2, 2);
    fixture.YourTeam = YourTeam::Second;
    fixture.SetWinnerRequired(true);
    // Two tries and one conversion each make 12 all, which a required winner refuses. With a
    // second conversion the user's side leads 14 to 12, and the fixture is played with the away
    // team, id 2, as winner.
    EXPECT_FALSE(fixture.SetYourMatchResult(Result(2, 1, 2, 1)));
    EXPECT_TRUE(fixture.IsUnplayed());
    EXPECT_TRUE(fixture.AwaitsYourResult());
    EXPECT_EQ(fixture.AwayTeam().MatchPoints, 12);  // the figures stay
    EXPECT_TRUE(fixture.SetYourMatchResult(Result(2, 2, 2, 1)));
    EXPECT_TRUE(fixture.IsPlayed());
    EXPECT_EQ(fixture.WinnerId(), 2);
}

TEST(FixtureTest, WinnerOfALevelScoreIsTheAwaySideAndResetClearsTheTeams) {
    Fixture fixture = Between(1, 1);
    fixture.HomeTeam().MatchPoints = 10;
    fixture.AwayTeam().MatchPoints = 10;
    EXPECT_EQ(fixture.WinnerId(), 2);
    EXPECT_EQ(fixture.LoserId(), 1);
    fixture.HomeTeam().MatchPoints = 11;
    EXPECT_EQ(fixture.WinnerId(), 1);

    fixture.CanFixtureEndCallback = [](const Fixture&) { return false; };
    fixture.Stadium = 3;
    fixture.SetPlayed(true);
    fixture.Reset();
    EXPECT_EQ(fixture.HomeTeamId(), -1);
    EXPECT_EQ(fixture.AwayTeamId(), -1);
    // Both ids are -1 after the reset, so asking for team -1 finds a match.
    EXPECT_TRUE(fixture.IsTeamPlaying(-1));
    EXPECT_TRUE(fixture.IsUnplayed());
    EXPECT_EQ(fixture.Stadium, 0);
    EXPECT_TRUE(fixture.CanEnd());  // the predicate went with the reset
}

}  // namespace
}  // namespace Championship
