#pragma once
// One player record with every member set away from its default, for the tests of its stored form.
#include "players/PlayerData.h"

namespace RugbyBase::Testing {

inline PlayerData StoredPlayerSample() {
    PlayerData p;
    p.PlayerId = 4012;
    p.FirstName = "Tane";
    p.LastName = "Marsh";
    p.ShirtNumber = 9;
    p.LeftHanded = true;
    p.PreferredPosition = PlayerPosition::Position::ScrumHalf;
    p.PreferredSide = PlayerPosition::Side::Left;
    p.Weight = 84.5f;
    p.Height = 60;
    p.TackleSkill = 71;
    p.Speed = 88;
    p.Stamina = 90;
    p.Technique = 77;
    p.Kicking = 65;
    p.Power = 55;
    p.Mental = 81;
    p.BodyType = PlayerData::PlayerBuild::Forward;
    p.FaceType = PlayerData::ModelGroup::BlackOrPacific;
    p.Head = 3;
    p.HairStyle = 2;
    p.HairColour = 1;
    p.FacialHair = PlayerData::FacialHairType::LongBeard;
    p.SkinToneOverlay = 4;
    p.Accessories = PlayerData::Accessory::ScrumCap | PlayerData::Accessory::LegStrapRight;
    return p;
}

}  // namespace RugbyBase::Testing
