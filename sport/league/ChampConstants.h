#pragma once
// The constants and enumerations of the competition model. Every enumeration is 32-bit:
// stored progress records hold them as plain integers.
#include <cstdint>
#include <string_view>

namespace Championship {

class ChampConstants {
public:
    static constexpr int32_t kPointsForTry = 5;
    static constexpr int32_t kPointsForConversion = 2;
    static constexpr int32_t kPointsForPenalty = 3;
    static constexpr int32_t kPointsForDropGoal = 3;

    // Reset kinds: a full reset also returns the match speed to its default.
    static constexpr int32_t FULL_RESET = 0;
    static constexpr int32_t PART_RESET = 1;
    // ChampionshipTeam::ResetTeam(RESET_STATS_ONLY) leaves the team id alone.
    static constexpr int32_t RESET_STATS_ONLY = 1;

    static constexpr int32_t kYourTeamIndex = 0;
    static constexpr int32_t kTeamIdRandom = 999;

    static constexpr std::string_view kRoundFormatKey = "FixturesResults/GameRound_Number";
    static constexpr std::string_view kRoundKey = "FixturesResults/Round";
    static constexpr std::string_view kQuarterFinalKey = "FixturesResults/QuarterFinal";
    static constexpr std::string_view kSemiFinalKey = "FixturesResults/SemiFinal";
    static constexpr std::string_view kFinalKey = "FixturesResults/Final";

    // A championship's stage: 1 ... n is the 1-based round to be played next.
    enum class ChampionshipStatus : int32_t {
        NoneSelected = -2,
        Finished = -1,
        NotStarted = 0,
        PlayRound1 = 1,
        PlayRound2 = 2,
        PlayRound3 = 3,
        PlayRound4 = 4,
        PlayRound5 = 5,
        PlayRound6 = 6,
        PlayRound7 = 7,
        PlayRound8 = 8,
        PlayRound9 = 9,
    };
    enum class YourTeamInMatch : int32_t { None = 0, First = 1, Second = 2 };
    // Selects a fixture of the current round: 0 ... 7 by index, negative values by role.
    enum class CHAMP_MATCH_RESULT : int32_t {
        CHAMP_MATCH_RESULT_A = 0,
        CHAMP_MATCH_RESULT_B = 1,
        CHAMP_MATCH_RESULT_C = 2,
        CHAMP_MATCH_RESULT_D = 3,
        CHAMP_MATCH_RESULT_E = 4,
        CHAMP_MATCH_RESULT_F = 5,
        CHAMP_MATCH_RESULT_G = 6,
        CHAMP_MATCH_RESULT_H = 7,
        CHAMP_MATCH_RESULT_COUNT = 8,
        CHAMP_MATCH_RESULT_LIVE = -1,
        CHAMP_MATCH_RESULT_OTHER_A = -2,
        CHAMP_MATCH_RESULT_OTHER_B = -3,
        CHAMP_MATCH_RESULT_OTHER_C = -4,
    };
    enum class MatchSpeed : int32_t { MatchSpeed1 = 0, MatchSpeed2 = 1, MatchSpeed3 = 2 };
    enum class Difficulty : int32_t { Amateur = 0, SemiPro = 1, Pro = 2 };
    enum class MatchResultTeamIndex : int32_t { TeamOne = 0, TeamTwo = 1, Count = 2 };
    enum class YourResultTeams : int32_t { Your = 0, Other = 1, Count = 2 };
    enum class Champ_Stadiums : int32_t { STADIUM_1 = 0, STADIUM_2 = 1, STADIUM_3 = 2, STADIUM_4 = 3, STADIUM_5 = 4 };
    enum class Champ_Rounds : int32_t {
        CHAMP_ROUND_1 = 0,
        CHAMP_ROUND_2 = 1,
        CHAMP_ROUND_3 = 2,
        CHAMP_ROUND_4 = 3,
        CHAMP_ROUND_5 = 4,
        CHAMP_ROUND_6 = 5,
        CHAMP_ROUND_7 = 6,
        CHAMP_ROUND_8 = 7,
        CHAMP_ROUND_9 = 8,
        CHAMP_MAXROUND = 9,
        CHAMP_ROUND_NA = 10,
    };
    enum class Champ_Match : int32_t { MATCH_1 = 0, MATCH_2 = 1, MATCH_3 = 2, MATCH_4 = 3 };
};

}  // namespace Championship
