/*
 * Weighs a player's match figures into points, turns points and a result into XP, and works out
 * how much XP a level asks for. Event counts are first copied into a plain set of figures, which a
 * table of rows and two distance terms then weigh; the total is logged and returned. That total is
 * the input of the XP conversion, where it selects a multiplier. The level curve is separate and
 * reads no match data. Nothing is kept between calls, so the results depend on the arguments
 * alone.
 */
#include "career/CareerProgression.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "match/PlayerStats.h"

using EventType = RugbyBase::PlayerStatsEventType;

// Each count lands at the index equal to its event's numeric value, the same index GetMatchPoints
// uses to read it back. Renumbering the events or changing kEventTypes therefore affects both
// sides. The figures are a copy and do not follow later changes of the player's statistics.
CareerProgression::MatchStatistics CareerProgression::MatchStatistics::Of(const RugbyBase::PlayerStats& stats) {
    MatchStatistics figures;
    for (int32_t type = 0; type < kEventTypes; ++type) figures.Counts[static_cast<std::size_t>(type)] = stats.GetEventCount(static_cast<EventType>(type));
    figures.MaulDistanceForward = stats.MaulDistanceForward();
    figures.CarryDistanceForward = stats.CarryDistanceForward();
    figures.MatchTimePlayedMinutes = stats.MatchTimePlayedMinutes();
    return figures;
}

namespace {

struct PointsRow {
    int32_t EventType;  // -1: no count is kept
    int32_t Constant;
    const char* Label;
};

// The order here is the order of the rows in the log entry. An event type without a row is counted
// in the figures but earns no points.
constexpr PointsRow kRows[] = {
    {static_cast<int32_t>(EventType::TackleBreakaway), CareerProgression::kPointsBreakTackle, "\n- Broken tackles "},
    {static_cast<int32_t>(EventType::SuccessfulPass), CareerProgression::kPointsPass, "\n- Passes "},
    {static_cast<int32_t>(EventType::SuccessfulOffload), CareerProgression::kPointsOffload, "\n- Offloads "},
    {static_cast<int32_t>(EventType::ScoreTry), CareerProgression::kPointsTry, "\n- Tries "},
    {static_cast<int32_t>(EventType::ScoreConversion), CareerProgression::kPointsConversion, "\n- Conversions "},
    {static_cast<int32_t>(EventType::ScorePenalty), CareerProgression::kPointsPenaltyGoal, "\n- Penalties "},
    {static_cast<int32_t>(EventType::ScoreDropGoal), CareerProgression::kPointsDropGoal, "\n- Drop Goals "},
    {-1, CareerProgression::kPointsKickToTouch, "\n- Kicks to Touch "},
    {static_cast<int32_t>(EventType::ScrumWinPlayer), CareerProgression::kPointsScrumRetain, "\n- Scrums retained "},
    {static_cast<int32_t>(EventType::ScrumTurnoverPlayer), CareerProgression::kPointsScrumTurnover, "\n- Scrums turned over "},
    {static_cast<int32_t>(EventType::RuckWinPlayer), CareerProgression::kPointsRuckRetain, "\n- Rucks retained "},
    {static_cast<int32_t>(EventType::RuckTurnoverPlayer), CareerProgression::kPointsRuckTurnover, "\n- Rucks turned over "},
    {static_cast<int32_t>(EventType::StandingTackleSuccess), CareerProgression::kPointsStandTackle, "\n- Stand tackles "},
    {static_cast<int32_t>(EventType::DiveTackleSuccess), CareerProgression::kPointsDiveTackle, "\n- Dive tackles "},
    {static_cast<int32_t>(EventType::LineoutSuccessfulThrow), CareerProgression::kPointsLineoutThrow, "\n- Lineout throws "},
    {static_cast<int32_t>(EventType::LineoutSuccessfulCatch), CareerProgression::kPointsLineoutCatch, "\n- Lineout catches "},
};

// The label brings its own leading line break, so rows can be joined without a separator: three
// passes give "- Passes 3 x 1 = 3" on a new line.
std::string Row(const char* label, const int32_t count, const int32_t constant, const int32_t points) {
    return std::string(label) + std::to_string(count) + " x " + std::to_string(constant) + " = " + std::to_string(points);
}

}  // namespace

int32_t CareerProgression::GetMatchPoints(const MatchStatistics& stats) {
    int32_t points = 0;
    std::string rows;
    for (const PointsRow& row : kRows) {
        // The -1 must be caught before the cast, because as an unsigned index it would lie far
        // outside the array. Such a row still appears in the log, with zeros.
        const int32_t count = row.EventType < 0 ? 0 : stats.Counts[static_cast<std::size_t>(row.EventType)];
        const int32_t rowPoints = row.EventType < 0 ? 0 : count * row.Constant;
        points += rowPoints;
        rows += Row(row.Label, count, row.Constant, rowPoints);
    }
    // Whole metres, each distance divided by ten on its own (truncating).
    const auto maulMetres = static_cast<int32_t>(stats.MaulDistanceForward);
    const auto carryMetres = static_cast<int32_t>(stats.CarryDistanceForward);
    // Multiplying before dividing keeps the remainder in play: at a rate of 2, 37 m would give 74
    // / 10 = 7, not 3 * 2 = 6.
    const int32_t maulPoints = maulMetres * kPointsMaulDistance / 10;
    const int32_t carryPoints = carryMetres * kPointsCarryDistance / 10;
    points += maulPoints + carryPoints;
    rows += Row("\n- Maul distance ", maulMetres, kPointsMaulDistance, maulPoints);
    rows += Row("\n- Carry distance ", carryMetres, kPointsCarryDistance, carryPoints);
    Engine::Log::Info("Career player match points: " + std::to_string(points) + rows + "\n");
    return points;
}

// Both thresholds belong to the higher tier, so 10 points already take 1.75 and 25 take 2.5. The
// product is truncated, not rounded: a draw with 10 points gives 9.2 * 1.75 = 16.1, hence 16.
int32_t CareerProgression::ConvertMatchPointsToXP(const int32_t matchPoints, const FixtureResult matchResultType) {
    const float base = matchResultType == FixtureResult::Won ? 10.4f : matchResultType == FixtureResult::Drew ? 9.2f : 6.4f;
    const float factor = matchPoints < kTierBThreshold ? 1.0f : matchPoints < kTierAThreshold ? 1.75f : 2.5f;
    return static_cast<int32_t>(base * factor);
}

// Levels of 1 and below share the lowest step. For level 7, a is 1.5 and rounds to 2, then 12 *
// 0.3 = 3.6, and 3.6 to the power 1.1 is about 4.09, hence 4.
int32_t CareerProgression::GetIncrementalXPForLevel(const int32_t level) {
    const float a = level - 1 < 0 ? 0.0f : static_cast<float>(level - 1) * 0.25f;
    const float b = Engine::Mathf::RoundHalfToEven(a);
    return static_cast<int32_t>(std::pow((b + 10.0f) * 0.3f, 1.1f));
}

// Sums the truncated increments, so the total is exact in whole XP: level 7 needs six times 3 plus
// 4, which is 22.
int32_t CareerProgression::GetXPTargetForLevel(const int32_t level) {
    if (level <= 1) return GetIncrementalXPForLevel(level);
    int32_t target = 0;
    for (int32_t l = 1; l <= level; ++l) target += GetIncrementalXPForLevel(l);
    return target;
}

// Ranks outside 0 to 2 are clamped to the nearest tier instead of failing.
int32_t CareerProgression::GetRankThreshold(const int32_t rank) {
    if (rank <= 0) return kTierCThreshold;
    return rank == 1 ? kTierBThreshold : kTierAThreshold;
}
