/*
 * Describes PlayerData to a registry of stored classes as pairs of a stored name and a C++ type or
 * member pointer. The registry filled here is then handed to the serializer, which uses it both to
 * write a record and to read one back, so the two directions share one description.
 */
#include "players/PlayerDataStored.h"

#include "players/PlayerData.h"

namespace RugbyBase {

void RegisterPlayerData(Engine::Serialization::Registry& registry) {
    // The names are plain strings kept apart from the C++ identifiers: renaming a C++ type leaves
    // the stored form alone, while editing a string changes it. The plus sign is the .NET way of
    // writing a type nested in another.
    registry.Enum<PlayerPosition::Position>("RugbyBase.PlayerPosition+Position");
    registry.Enum<PlayerPosition::Side>("RugbyBase.PlayerPosition+Side");
    registry.Enum<PlayerData::PlayerBuild>("RugbyBase.PlayerData+PlayerBuild");
    registry.Enum<PlayerData::ModelGroup>("RugbyBase.PlayerData+ModelGroup");
    registry.Enum<PlayerData::FacialHairType>("RugbyBase.PlayerData+FacialHairType");
    registry.Enum<PlayerData::Accessory>("RugbyBase.PlayerData+Accessory");
    // The order of these calls is the order of the stored members: FirstName comes second, so its
    // value is values[1] of the stored object.
    registry.Class<PlayerData>("RugbyBase.PlayerData")
        .Member("PlayerId", &PlayerData::PlayerId)
        .Member("FirstName", &PlayerData::FirstName)
        .Member("LastName", &PlayerData::LastName)
        .Member("ShirtNumber", &PlayerData::ShirtNumber)
        .Member("LeftHanded", &PlayerData::LeftHanded)
        .Member("PreferredPosition", &PlayerData::PreferredPosition)
        .Member("PreferredSide", &PlayerData::PreferredSide)
        .Member("Weight", &PlayerData::Weight)
        .Member("Height", &PlayerData::Height)
        .Member("TackleSkill", &PlayerData::TackleSkill)
        .Member("Speed", &PlayerData::Speed)
        .Member("Stamina", &PlayerData::Stamina)
        .Member("Technique", &PlayerData::Technique)
        .Member("Kicking", &PlayerData::Kicking)
        .Member("Power", &PlayerData::Power)
        .Member("Mental", &PlayerData::Mental)
        .Member("BodyType", &PlayerData::BodyType)
        .Member("FaceType", &PlayerData::FaceType)
        .Member("Head", &PlayerData::Head)
        .Member("HairStyle", &PlayerData::HairStyle)
        .Member("HairColour", &PlayerData::HairColour)
        .Member("FacialHair", &PlayerData::FacialHair)
        .Member("SkinToneOverlay", &PlayerData::SkinToneOverlay)
        .Member("Accessories", &PlayerData::Accessories);
}

}  // namespace RugbyBase
