#include "career/CareerPlayer.h"

#include <string>

#include "players/PlayerDataJson.h"

CareerPlayer::CareerPlayer() {
    CustomData.PlayerId = kCareerPlayerId;
    CustomData.FirstName = "A";
    CustomData.LastName = "Player";
    CustomData.Height = 100;
    CustomData.Weight = 100.0f;
    for (uint8_t* attribute : {&CustomData.TackleSkill, &CustomData.Speed, &CustomData.Stamina, &CustomData.Technique, &CustomData.Kicking,
                               &CustomData.Power, &CustomData.Mental}) {
        *attribute = 40;
    }
    CustomData.PreferredPosition = RugbyBase::PlayerPosition::Position::FlyHalf;
    CustomData.PreferredSide = RugbyBase::PlayerPosition::Side::Middle;
    CustomData.ShirtNumber = 10;
    CustomData.BodyType = RugbyBase::PlayerData::PlayerBuild::Back;
}

std::shared_ptr<CareerPlayer> CareerPlayer::Clone() const {
    auto copy = std::make_shared<CareerPlayer>(*this);
    std::string error;
    RugbyBase::PlayerData data;
    if (RugbyBase::PlayerDataJson::FromJson(RugbyBase::PlayerDataJson::ToJson(CustomData), data, error)) copy->CustomData = data;
    return copy;
}

void CareerPlayer::ApplyEdits(const CareerPlayer* editedPlayer) {
    if (editedPlayer == nullptr) return;
    const RugbyBase::PlayerData& edit = editedPlayer->CustomData;
    if (!Locked) {
        Nationality = editedPlayer->Nationality;
        CustomData.PreferredPosition = edit.PreferredPosition;
        CustomData.PreferredSide = edit.PreferredSide;
        CustomData.ShirtNumber = edit.ShirtNumber;
    }
    CustomData.Accessories = edit.Accessories;
    CustomData.FaceType = edit.FaceType;
    CustomData.SkinToneOverlay = edit.SkinToneOverlay;
    CustomData.FacialHair = edit.FacialHair;
    CustomData.HairStyle = edit.HairStyle;
    CustomData.HairColour = edit.HairColour;
    CustomData.Head = edit.Head;
    CustomData.LeftHanded = edit.LeftHanded;
    CustomData.FirstName = edit.FirstName;
    CustomData.LastName = edit.LastName;
}
