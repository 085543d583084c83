#pragma once
// PlayerData: one player's identity, appearance and eight attributes (0..100).
// The record is stored inside career saves: field names, order and types are a
// stored format and must not change.
#include <cstdint>
#include <span>
#include <string>

#include "players/PlayerPosition.h"

namespace RugbyBase {

class PlayerData {
public:
    enum class PlayerBuild : int32_t { Back = 0, Forward = 1 };
    enum class ModelGroup : int32_t { WhiteOrAsian = 0, BlackOrPacific = 1 };
    enum class FacialHairType : int32_t { None = 0, ShortBeard = 1, LongBeard = 2 };
    enum class Accessory : int32_t {
        None = 0,
        ScrumCap = 1,
        Headband = 2,
        WristStrapLeft = 4,
        WristStrapRight = 8,
        LegStrapLeft = 16,
        LegStrapRight = 32,
    };

    int32_t PlayerId = 0;
    std::string FirstName;  // empty stands for none
    std::string LastName;
    int32_t ShirtNumber = 1;
    bool LeftHanded = false;
    PlayerPosition::Position PreferredPosition = PlayerPosition::Position::Prop;
    PlayerPosition::Side PreferredSide = PlayerPosition::Side::Middle;
    float Weight = 100.0f;
    uint8_t Height = 100;
    uint8_t TackleSkill = 100;
    uint8_t Speed = 100;
    uint8_t Stamina = 100;
    uint8_t Technique = 100;
    uint8_t Kicking = 100;
    uint8_t Power = 100;
    uint8_t Mental = 100;
    PlayerBuild BodyType = PlayerBuild::Back;
    ModelGroup FaceType = ModelGroup::WhiteOrAsian;
    int32_t Head = 0;
    int32_t HairStyle = 0;
    int32_t HairColour = 0;
    FacialHairType FacialHair = FacialHairType::None;
    int32_t SkinToneOverlay = 0;
    Accessory Accessories = Accessory::None;

    // Mean of the seven skill attributes; Height does not count.
    float Overall() const;
    static float GetAverageStat(std::span<const uint8_t> stats);
    // "{0} {1}": first and last name joined by one space.
    std::string FullName() const;
    std::string ToString() const { return FullName(); }
};

constexpr PlayerData::Accessory operator|(const PlayerData::Accessory a, const PlayerData::Accessory b) {
    return static_cast<PlayerData::Accessory>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PlayerData::Accessory operator&(const PlayerData::Accessory a, const PlayerData::Accessory b) {
    return static_cast<PlayerData::Accessory>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

}  // namespace RugbyBase
