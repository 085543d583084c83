/*
 * Names the numbers for scoring, sides, speeds and result indices that fixtures share, with every
 * enum value written out.
 */
#pragma once
// The competition constants the fixtures and their stored form use.
#include <cstdint>

namespace Championship {

class ChampConstants {
public:
    static constexpr int32_t kPointsForTry = 5;
    static constexpr int32_t kPointsForConversion = 2;
    static constexpr int32_t kPointsForPenalty = 3;
    static constexpr int32_t kPointsForDropGoal = 3;
    // Stands for a team not yet chosen, so set-up must replace it with an eligible one.
    static constexpr int32_t kTeamIdRandom = 999;

    enum class YourTeamInMatch : int32_t { None = 0, First = 1, Second = 2 };
    enum class MatchSpeed : int32_t { MatchSpeed1 = 0, MatchSpeed2 = 1, MatchSpeed3 = 2 };
    enum class MatchResultTeamIndex : int32_t { TeamOne = 0, TeamTwo = 1, Count = 2 };
};

}  // namespace Championship
