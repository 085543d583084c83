/*
 * Pins the career rules to worked numbers: the XP curve, the conversion of points to XP, the match
 * points with their log entry, and the halfway check of a season. The table-driven tests place
 * their cases on both sides of each change, so a shifted threshold or another rounding shows up as
 * a named case. The points test also fixes the wording and order of the log rows, so relabelling
 * or moving a row there can break it.
 */
#include "career/CareerProgression.h"

#include <gtest/gtest.h>

#include "career/Career.h"
#include "career/CareerPlayer.h"
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using Result = CareerProgression::FixtureResult;
using Stats = CareerProgression::MatchStatistics;

// Level 19 separates the rounding modes: its 4.5 goes to 4 and gives an increment of 4, while
// rounding halves up would give 5 and the increment of level 20.
TEST(CareerProgressionTest, TheXPCurveRoundsItsQuarterLevelsHalfToEven) {
    struct Case {
        int32_t level;
        int32_t increment;
    };
    // 3: a = 0.5 -> 0; 4: 0.75 -> 1; 7: 1.5 -> 2; 11: 2.5 -> 2 (to even); 60: 14.75 -> 15.
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{3, 3}, Case{4, 3}, Case{6, 3}, Case{7, 4}, Case{11, 4}, Case{19, 4}, Case{20, 5},
                         Case{27, 5}, Case{28, 6}, Case{38, 6}, Case{39, 7}, Case{51, 7}, Case{52, 8}, Case{59, 8}, Case{60, 9}}) {
        EXPECT_EQ(CareerProgression::GetIncrementalXPForLevel(c.level), c.increment) << "level " << c.level;
    }
    const int32_t targets[] = {3, 6, 9, 12, 15, 18, 22, 26, 30, 34};
    for (int32_t level = 1; level <= 10; ++level) EXPECT_EQ(CareerProgression::GetXPTargetForLevel(level), targets[level - 1]) << level;
    // These follow from the increments above: levels 1 to 6 add 18 and levels 7 to 19 add 13 * 4 =
    // 52, making 70; eight levels of 5 then lead to 110 at level 27.
    for (const auto& [level, target] : {std::pair{19, 70}, {27, 110}, {38, 176}, {51, 267}, {59, 331}, {60, 340}}) {
        EXPECT_EQ(CareerProgression::GetXPTargetForLevel(level), target) << "level " << level;
    }
}

TEST(CareerProgressionTest, PointsAndResultGiveXPByTier) {
    struct Case {
        int32_t points;
        Result result;
        int32_t xp;
    };
    // The pairs 9 and 10, and 24 and 25, straddle the tier bounds, and the expected XP is the
    // truncated product, as in 10.4 * 1.75 = 18.2, hence 18.
    for (const Case c : {Case{0, Result::Won, 10}, Case{9, Result::Won, 10}, Case{10, Result::Won, 18}, Case{24, Result::Won, 18},
                         Case{25, Result::Won, 26}, Case{0, Result::Drew, 9}, Case{10, Result::Drew, 16}, Case{25, Result::Drew, 23},
                         Case{0, Result::Lost, 6}, Case{10, Result::Lost, 11}, Case{25, Result::Lost, 16}, Case{26, Result::Won, 26}}) {
        EXPECT_EQ(CareerProgression::ConvertMatchPointsToXP(c.points, c.result), c.xp) << c.points << " points, result " << static_cast<int>(c.result);
    }
    EXPECT_EQ(CareerProgression::GetRankThreshold(-1), 0);
    EXPECT_EQ(CareerProgression::GetRankThreshold(0), 0);
    EXPECT_EQ(CareerProgression::GetRankThreshold(1), 10);
    EXPECT_EQ(CareerProgression::GetRankThreshold(2), 25);
    EXPECT_EQ(CareerProgression::GetRankThreshold(7), 25);
}

TEST(CareerProgressionTest, MatchPointsCountEveryEventAndTruncateEachDistanceOnItsOwn) {
    // The capture has to exist before the points are computed, since the log entry is written
    // during that call.
    Engine::LogCapture log;
    Stats stats;
    stats.Counts[0] = 2;  // tries
    stats.Counts[6] = 3;  // passes
    stats.CarryDistanceForward = 37.9f;
    // Two tries give 20, three passes 3, and 37 whole metres carried 3.
    EXPECT_EQ(CareerProgression::GetMatchPoints(stats), 26);
    const std::vector<std::string> lines = log.Texts(Engine::LogLevel::Info);
    // A fatal assertion, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("Career player match points: 26\n- Broken tackles 0 x 2 = 0\n- Passes 3 x 1 = 3\n", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("\n- Tries 2 x 10 = 20\n"), std::string::npos);
    EXPECT_NE(lines[0].find("\n- Maul distance 0 x 1 = 0\n- Carry distance 37 x 1 = 3\n"), std::string::npos);

    // 9.9 m of maul and 9.9 m of carry are worth nothing each, though together they pass 10.
    Stats distances;
    distances.MaulDistanceForward = 9.9f;
    distances.CarryDistanceForward = 9.9f;
    EXPECT_EQ(CareerProgression::GetMatchPoints(distances), 0);

    Stats every;
    for (int32_t& count : every.Counts) count = 1;
    // 2+1+2+10+2+2+2 + 2+6+1+4+2+4+2+2; the kick-to-touch and the penalty-kick taken count nothing.
    EXPECT_EQ(CareerProgression::GetMatchPoints(every), 44);
}

// The expected values put halfway at the rounds divided by two, rounded down: round 5 for both 10
// and 11 rounds. A step from 4 to 6 still fires because it passes round 5, while a step that
// starts on 5 does not fire again. With a single round and no movement nothing is crossed.
TEST(CareerProgressionTest, TheMidSeasonTestFiresOnTheStepThatCrossesTheHalfwayRound) {
    struct Case {
        int32_t rounds, last, after;
        bool fires;
    };
    for (const Case c : {Case{10, 3, 4, false}, Case{10, 4, 5, true}, Case{10, 5, 6, false}, Case{11, 4, 5, true}, Case{11, 5, 6, false},
                         Case{2, 0, 1, true}, Case{1, 0, 0, false}, Case{10, 4, 6, true}}) {
        EXPECT_EQ(Career::IsMidSeason(c.rounds, c.last, c.after), c.fires) << c.rounds << " rounds, " << c.last << " -> " << c.after;
    }
}

}  // namespace
