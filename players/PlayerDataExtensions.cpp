/*
 * Rates a player for a place in the side and builds the names of the model parts that show him.
 * The rating path runs from preferred position and side to a roster slot, from the slot to one of
 * four averages, and from that average to stars within a championship's ability range. Model names
 * are computed from the appearance fields alone. Everything here is stateless and leaves the given
 * record unchanged.
 */
#include "players/PlayerDataExtensions.h"

#include "engine/Format.h"
#include "engine/Mathf.h"
#include "players/ChampionshipAbilityRanges.h"
#include "players/PlayerDataJson.h"
#include "players/RosterSlots.h"

namespace RugbyBase {
namespace {

float AverageOfFour(const uint8_t a, const uint8_t b, const uint8_t c, const uint8_t d) {
    return (static_cast<float>(a) + static_cast<float>(b) + static_cast<float>(c) + static_cast<float>(d)) * 0.25f;
}

using Position = PlayerPosition::Position;

bool IsHalfBackOrFullBack(const Position position) {
    return position == Position::ScrumHalf || position == Position::FlyHalf || position == Position::FullBack;
}
// The unsigned cast turns a negative value into a very large one, so a single comparison rejects
// both ends. StandOff, at 12, is the last position.
bool IsKnownPosition(const Position position) { return static_cast<uint32_t>(position) <= 12u; }

}  // namespace

float PlayerDataExtensions::ForwardRating(const PlayerData& p) {
    return AverageOfFour(p.Power, p.TackleSkill, p.Stamina, p.Technique);
}
float PlayerDataExtensions::CentreRating(const PlayerData& p) {
    return AverageOfFour(p.Power, p.TackleSkill, p.Stamina, p.Technique);
}
float PlayerDataExtensions::WingerRating(const PlayerData& p) {
    return AverageOfFour(p.Power, p.Speed, p.Stamina, p.Technique);
}
float PlayerDataExtensions::KickerRating(const PlayerData& p) {
    return AverageOfFour(p.Speed, p.Stamina, p.Technique, p.Kicking);
}

int32_t PlayerDataExtensions::GetRosterIndex(const Position position, const PlayerPosition::Side side) {
    const int32_t index = PlayerPositionExtensions::GetPositionIndex(position, side);
    // The index is checked before the slot lookup, so a position and side that do not go together
    // give kNoSlot rather than a lookup out of range.
    if (index < 0 || index >= PlayerPositionExtensions::PositionIndexCount()) return RosterSlots::kNoSlot;
    return RosterSlots::SlotOfPositionIndex(index);
}

float PlayerDataExtensions::RosterIndexRating(const PlayerData& player, const int32_t slot) {
    // The cases cover slots 0 to 22 without a gap. Any other slot, kNoSlot included, rates 0, so a
    // player with no slot comes out lowest instead of failing.
    switch (slot) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        case 15: case 16: case 17: case 18: case 19:
            return ForwardRating(player);
        case 8: case 9: case 14: case 21: case 22:
            return KickerRating(player);
        case 10: case 13:
            return WingerRating(player);
        case 11: case 12: case 20:
            return CentreRating(player);
        default:
            return 0.0f;
    }
}

float PlayerDataExtensions::GetKeyStatsRating(const PlayerData& player) {
    return RosterIndexRating(player, GetRosterIndex(player.PreferredPosition, player.PreferredSide));
}

float PlayerDataExtensions::GetStarRating(const PlayerData& player,
                                          const IChampionshipAbilityRanges* const championshipDefinition) {
    const float keyStats = GetKeyStatsRating(player);
    const int32_t slot = GetRosterIndex(player.PreferredPosition, player.PreferredSide);
    float minimum = 0.0f;
    float maximum = 100.0f;
    if (championshipDefinition != nullptr) {
        const MinMaxRangeFloat range = championshipDefinition->AbilityRangeByPosition(slot);
        minimum = range.MinimumValue;
        maximum = range.MaximumValue;
    }
    // Places the rating within the range. With 50 to 90, a rating of 70 gives t = 0.5, while with
    // the default 0 to 100 it gives 0.7.
    const float t = Engine::Mathf::InverseLerp(minimum, maximum, keyStats);
    const float steps = 1.0f + 9.0f * t;
    // Steps run from 1 to 10, each worth half a star. t = 0.7 gives 7.3, then 7, then 3.5 stars; t
    // = 0.5 gives 5.5, which goes to the even 6 and so 3 stars.
    return Engine::Mathf::RoundHalfToEven(steps) * 0.5f;
}

float PlayerDataExtensions::GetNormalizedStarRating(const PlayerData& player,
                                                    const IChampionshipAbilityRanges* const championshipDefinition) {
    // The lowest star rating is 0.5, so the result runs from 0.1 to 1 and does not reach 0.
    return GetStarRating(player, championshipDefinition) / 5.0f;
}

std::string PlayerDataExtensions::GetBaseModelName(const PlayerData& player) {
    std::string name = player.FaceType == PlayerData::ModelGroup::WhiteOrAsian ? "p01_" : "p02_";
    name += player.BodyType == PlayerData::PlayerBuild::Back ? "back_" : "fwd_";
    // Heads 0 to 4 become the letters a to e, so head 2 on a forward can give "p01_fwd_c". Any
    // other number leaves the name without a letter.
    if (player.Head >= 0 && player.Head <= 4) name += static_cast<char>('a' + player.Head);
    return name;
}

std::string PlayerDataExtensions::GetHeadModelName(const PlayerData& player) {
    int32_t number = 0;
    switch (player.FacialHair) {
        case PlayerData::FacialHairType::None: number = 1; break;
        // Number 1 is the shaven head, whatever the hair colour. Short beards start at 2 and long
        // beards at 4 or 6, which leaves room for two or four colours; a larger HairColour would
        // run into the next block.
        case PlayerData::FacialHairType::ShortBeard: number = player.HairColour + 2; break;
        case PlayerData::FacialHairType::LongBeard:
            number = player.HairColour + (player.FaceType == PlayerData::ModelGroup::BlackOrPacific ? 4 : 6);
            break;
    }
    return Engine::Format("head_{0:00}", number);
}

std::string PlayerDataExtensions::GetHairModelName(const PlayerData& player) {
    if (player.HairStyle == 0) return "hair_00";
    // This is the number of colours each style takes up, and so the distance between styles. With
    // four, style 2 in colour 3 gives 3 + 4 + 1 = 8, or "hair_08".
    const int32_t stylesPerColour = player.FaceType == PlayerData::ModelGroup::BlackOrPacific ? 2 : 4;
    return Engine::Format("hair_{0:00}", player.HairColour + (player.HairStyle - 1) * stylesPerColour + 1);
}

std::shared_ptr<PlayerData> PlayerDataExtensions::Clone(const PlayerData& player) {
    auto copy = std::make_shared<PlayerData>();
    std::string error;
    // The copy holds what both ToJson and Read handle. A field added to PlayerData but left out of
    // either one arrives here with its default value.
    PlayerDataJson::FromJson(PlayerDataJson::ToJson(player), *copy, error);
    return copy;
}

bool PlayerDataExtensions::IsPowerKey(const Position position) {
    return PlayerPositionExtensions::IsForwardPosition(position) || position == Position::Wing ||
           position == Position::Centre;
}
// Technique, like Stamina below, is part of all four ratings, so it is key for every known
// position.
bool PlayerDataExtensions::IsTechniqueKey(const Position position) { return IsKnownPosition(position); }
bool PlayerDataExtensions::IsTackleSkillKey(const Position position) {
    return PlayerPositionExtensions::IsForwardPosition(position) || position == Position::Centre;
}
bool PlayerDataExtensions::IsKickingKey(const Position position) { return IsHalfBackOrFullBack(position); }
bool PlayerDataExtensions::IsSpeedKey(const Position position) {
    return IsHalfBackOrFullBack(position) || position == Position::Wing || position == Position::StandOff;
}
bool PlayerDataExtensions::IsStaminaKey(const Position position) { return IsKnownPosition(position); }
// None of the four ratings uses Mental, so it is key nowhere.
bool PlayerDataExtensions::IsMentalKey(const Position) { return false; }

}  // namespace RugbyBase
