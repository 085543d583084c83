#pragma once
// CareerProgression: the rules that turn a career match into XP. The points each event of the
// career player's match is worth, the three rating tiers, the conversion of points and result
// into XP, and the XP curve of levels.
#include <array>
#include <cstdint>

namespace RugbyBase {
class PlayerStats;
}

class CareerProgression {
public:
    enum class FixtureResult : int32_t { Won = 0, Drew = 1, Lost = 2 };

    static constexpr int32_t kTierCThreshold = 0;
    static constexpr int32_t kTierBThreshold = 10;
    static constexpr int32_t kTierAThreshold = 25;
    static constexpr int32_t kPointsBreakTackle = 2;
    static constexpr int32_t kPointsPass = 1;
    static constexpr int32_t kPointsOffload = 2;
    static constexpr int32_t kPointsTry = 10;
    static constexpr int32_t kPointsConversion = 2;
    static constexpr int32_t kPointsPenaltyGoal = 2;
    static constexpr int32_t kPointsDropGoal = 2;
    static constexpr int32_t kPointsKickToTouch = 4;  // no count of kicks to touch is kept: adds nothing
    static constexpr int32_t kPointsScrumRetain = 2;
    static constexpr int32_t kPointsScrumTurnover = 6;
    static constexpr int32_t kPointsRuckRetain = 1;
    static constexpr int32_t kPointsRuckTurnover = 4;
    static constexpr int32_t kPointsStandTackle = 2;
    static constexpr int32_t kPointsDiveTackle = 4;
    static constexpr int32_t kPointsLineoutThrow = 2;
    static constexpr int32_t kPointsLineoutCatch = 2;
    static constexpr int32_t kPointsMaulDistance = 1;   // per 10 m
    static constexpr int32_t kPointsCarryDistance = 1;  // per 10 m

    // What the points are read from: the player's event counts by event type (the values of
    // the match's player statistics events) and his forward distances in metres.
    struct MatchStatistics {
        static constexpr int32_t kEventTypes = 17;
        std::array<int32_t, kEventTypes> Counts{};
        float MaulDistanceForward = 0.0f;
        float CarryDistanceForward = 0.0f;
        float MatchTimePlayedMinutes = 0.0f;

        static MatchStatistics Of(const RugbyBase::PlayerStats& stats);
    };

    // The match points, with the one log line that lists each row.
    static int32_t GetMatchPoints(const MatchStatistics& stats);
    static int32_t GetMatchPoints(const RugbyBase::PlayerStats& stats) { return GetMatchPoints(MatchStatistics::Of(stats)); }
    static int32_t ConvertMatchPointsToXP(int32_t matchPoints, FixtureResult matchResultType);
    static int32_t GetIncrementalXPForLevel(int32_t level);
    // The cumulative XP a player must pass to reach the level after this one.
    static int32_t GetXPTargetForLevel(int32_t level);
    static int32_t GetRankThreshold(int32_t rank);
};
