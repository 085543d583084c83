#pragma once
// Operations on one player record: ratings for a roster slot, the key-attribute and
// star ratings, model part names, a deep copy, and which attributes are key for a
// playing position. Ratings are plain averages of attribute bytes, so 0..100.
#include <cstdint>
#include <memory>
#include <string>

#include "players/PlayerData.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {

class IChampionshipAbilityRanges;

class PlayerDataExtensions {
public:
    static float ForwardRating(const PlayerData& player);
    static float CentreRating(const PlayerData& player);
    static float WingerRating(const PlayerData& player);
    static float KickerRating(const PlayerData& player);

    // Roster slot of a playing place; -1 when it has none.
    static int32_t GetRosterIndex(PlayerPosition::Position position, PlayerPosition::Side side);
    static float RosterIndexRating(const PlayerData& player, int32_t slot);
    static float GetKeyStatsRating(const PlayerData& player);
    // 0.5 to 5.0 in steps of 0.5; without a definition the range is 0..100.
    static float GetStarRating(const PlayerData& player, const IChampionshipAbilityRanges* championshipDefinition);
    static float GetNormalizedStarRating(const PlayerData& player,
                                         const IChampionshipAbilityRanges* championshipDefinition);

    static std::string GetBaseModelName(const PlayerData& player);
    static std::string GetHeadModelName(const PlayerData& player);
    static std::string GetHairModelName(const PlayerData& player);

    // A deep copy through the record's JSON form, so every stored field is copied.
    static std::shared_ptr<PlayerData> Clone(const PlayerData& player);

    static bool IsPowerKey(PlayerPosition::Position position);
    static bool IsTechniqueKey(PlayerPosition::Position position);
    static bool IsTackleSkillKey(PlayerPosition::Position position);
    static bool IsKickingKey(PlayerPosition::Position position);
    static bool IsSpeedKey(PlayerPosition::Position position);
    static bool IsStaminaKey(PlayerPosition::Position position);
    static bool IsMentalKey(PlayerPosition::Position position);
};

}  // namespace RugbyBase
