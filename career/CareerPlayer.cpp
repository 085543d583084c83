/*
 * Keeps the created player's attributes, experience and training consistent with each other. A
 * match leaves unclaimed XP, claiming it turns passed targets into training points, and Train
 * spends those one at a time. Every fifth point in an attribute triggers a step that also lifts
 * the non-key attributes, refreshes the career database and improves the club. The database and
 * club parts reach the career through the active championship and do nothing when that is not a
 * career.
 */
#include "career/CareerPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "career/Career.h"
#include "career/CareerServices.h"
#include "championship/ChampionshipManager.h"
#include "modes/Metrics.h"
#include "players/PlayerDataExtensions.h"
#include "players/PlayerDataJson.h"
#include "saves/LifetimeStats.h"

// Starts as a fly-half with every attribute at 40. The position matters beyond display, since it
// decides which attributes count as key.
CareerPlayer::CareerPlayer() {
    // The fixed id is how the match hand-back and the career database find him.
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
    // The member-wise copy settles everything outside the player record, which is then replaced by
    // one rebuilt from JSON. If that conversion fails, the member-wise record stays and the error
    // text is dropped.
    auto copy = std::make_shared<CareerPlayer>(*this);
    std::string error;
    RugbyBase::PlayerData data;
    if (RugbyBase::PlayerDataJson::FromJson(RugbyBase::PlayerDataJson::ToJson(CustomData), data, error)) copy->CustomData = data;
    return copy;
}

void CareerPlayer::ApplyEdits(const CareerPlayer* editedPlayer, CareerServices* const services) {
    if (editedPlayer == nullptr) return;
    const RugbyBase::PlayerData& edit = editedPlayer->CustomData;
    // Locking freezes nationality, position, side and shirt number; the fields after this block
    // are taken either way.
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
    if (services != nullptr) {
        // Runs after both names are copied, so the full name is the edited one.
        if (LifetimeStats* const stats = services->GetLifetimeStats()) stats->GamerName = CustomData.FullName();
    }
}

void CareerPlayer::SetMatchRatingPoints(const int32_t matchPoints, const CareerProgression::FixtureResult resultType) {
    MatchRatingPoints = matchPoints;
    // Only stores the XP. The total and the level stay put until ApplyUnclaimedXP is called.
    UnclaimedXP = CareerProgression::ConvertMatchPointsToXP(matchPoints, resultType);
}

void CareerPlayer::ApplyUnclaimedXP() {
    // The unclaimed amount is cleared as it is added, so claiming twice cannot count it twice.
    ExperiencePointsTotal += UnclaimedXP;
    UnclaimedXP = 0;
    // A total equal to the target has not passed it.
    while (ExperiencePointsForNextLevel < ExperiencePointsTotal) {
        ExperiencePointsForPreviousLevel = ExperiencePointsForNextLevel;
        ++TrainingPointsEarned;
        ExperiencePointsForNextLevel = CareerProgression::GetXPTargetForLevel(TrainingPointsEarned + 1);
    }
}

uint8_t* CareerPlayer::Attribute(const TrainingType type) {
    // The cast is valid because this overload runs on a non-const player; it keeps the mapping in
    // one switch.
    return const_cast<uint8_t*>(static_cast<const CareerPlayer*>(this)->Attribute(type));
}

// Points straight into CustomData, so the result must not outlive the player. A value outside the
// enumeration falls past the switch to null.
const uint8_t* CareerPlayer::Attribute(const TrainingType type) const {
    switch (type) {
        case TrainingType::TackleSkill: return &CustomData.TackleSkill;
        case TrainingType::Speed: return &CustomData.Speed;
        case TrainingType::Stamina: return &CustomData.Stamina;
        case TrainingType::Technique: return &CustomData.Technique;
        case TrainingType::Kicking: return &CustomData.Kicking;
        case TrainingType::Power: return &CustomData.Power;
        case TrainingType::Mental: return &CustomData.Mental;
    }
    return nullptr;
}

// The entry counts points spent on the attribute, not its value; Train uses it to find the fifth
// point.
int32_t* CareerPlayer::TrainingEntry(const TrainingType type) {
    switch (type) {
        case TrainingType::TackleSkill: return &TrainingPointsSpent.TackleSkill;
        case TrainingType::Speed: return &TrainingPointsSpent.Speed;
        case TrainingType::Stamina: return &TrainingPointsSpent.Stamina;
        case TrainingType::Technique: return &TrainingPointsSpent.Technique;
        case TrainingType::Kicking: return &TrainingPointsSpent.Kicking;
        case TrainingType::Power: return &TrainingPointsSpent.Power;
        case TrainingType::Mental: return &TrainingPointsSpent.Mental;
    }
    return nullptr;
}

const char* CareerPlayer::TrainingName(const TrainingType type) {
    switch (type) {
        case TrainingType::TackleSkill: return "TackleSkill";
        case TrainingType::Speed: return "Speed";
        case TrainingType::Stamina: return "Stamina";
        case TrainingType::Technique: return "Technique";
        case TrainingType::Kicking: return "Kicking";
        case TrainingType::Power: return "Power";
        case TrainingType::Mental: return "Mental";
    }
    return "";
}

namespace {
// Adds in 32 bits before clamping, so a byte cannot wrap round: 98 + 5 is 103 and becomes 100.
uint8_t Raised(const uint8_t value, const int32_t amount) {
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(value) + amount, 0, CareerPlayer::kAttributeMax));
}
}  // namespace

bool CareerPlayer::Train(const TrainingType trainingType) {
    // Compares the sum over all seven entries with the points earned, so spent never exceeds
    // earned through this method.
    if (TrainingPointsSpent.Total() >= TrainingPointsEarned) return false;
    int32_t* const entry = TrainingEntry(trainingType);
    uint8_t* const attribute = Attribute(trainingType);
    // Not a training type: nothing to spend the point on, and it is kept.
    if (entry == nullptr || attribute == nullptr) return false;
    // The count is never reset by a step, so an attribute rises when its entry reaches 5, 10, 15
    // and so on.
    ++*entry;
    if (*entry % kTPLevels == 0) {
        *attribute = Raised(*attribute, kTrainingBoostAmount);
        // Follows the raise because the step copies the attributes to the database.
        OnAttributeTrained();
    }
    // Reported for every point spent, including the four out of five that leave the attribute
    // unchanged.
    Metrics::CareerTrainingPointsSpent(TrainingName(trainingType), *attribute);
    return true;
}

bool CareerPlayer::IsTrainingMaxed(const TrainingType trainingType) const {
    const uint8_t* const attribute = Attribute(trainingType);
    // With the cap of 100 this means exactly at the maximum. Train does not consult it, so points
    // can still go into a maxed attribute.
    return attribute != nullptr && *attribute > 99;
}

void CareerPlayer::BoostNonKeyAttributes(const int32_t amount) {
    using Ext = RugbyBase::PlayerDataExtensions;
    const auto position = CustomData.PreferredPosition;
    // Pairs each attribute with whether the preferred position treats it as key.
    const std::pair<uint8_t*, bool> attributes[] = {
        {&CustomData.Kicking, Ext::IsKickingKey(position)},         {&CustomData.Mental, Ext::IsMentalKey(position)},
        {&CustomData.Power, Ext::IsPowerKey(position)},             {&CustomData.Speed, Ext::IsSpeedKey(position)},
        {&CustomData.Stamina, Ext::IsStaminaKey(position)},         {&CustomData.TackleSkill, Ext::IsTackleSkillKey(position)},
        {&CustomData.Technique, Ext::IsTechniqueKey(position)},
    };
    for (const auto& [attribute, key] : attributes) {
        // The attribute just trained is not exempt: a fly-half's Mental goes from 40 to 45 by
        // training and then to 46 here.
        if (!key) *attribute = Raised(*attribute, amount);
    }
}

namespace {
// Null when there is no manager, no active championship or one that is not a career.
Career* ActiveCareer() {
    const auto* const manager = Championship::ChampionshipManager::Instance();
    return manager ? dynamic_cast<Career*>(manager->GetActiveChampionship().get()) : nullptr;
}
}  // namespace

// Copies the seven attributes and nothing else; name, looks and position in the database entry
// stay as they are. Without an active career, a database or an entry for him it does nothing.
void CareerPlayer::CopyToDatabase() const {
    Career* const career = ActiveCareer();
    if (career == nullptr || !career->SaveData->Database) return;
    CareerDB::DynamicPlayer* const player = career->SaveData->Database->GetPlayerById(kCareerPlayerId);
    if (player == nullptr) return;
    player->TackleSkill = CustomData.TackleSkill;
    player->Speed = CustomData.Speed;
    player->Stamina = CustomData.Stamina;
    player->Technique = CustomData.Technique;
    player->Kicking = CustomData.Kicking;
    player->Power = CustomData.Power;
    player->Mental = CustomData.Mental;
}

void CareerPlayer::OnAttributeTrained() {
    // The order counts: the non-key rise must come before the copy to reach the database, and the
    // club improvement leaves his entry alone.
    BoostNonKeyAttributes(kTrainingNonKeyBoostAmount);
    CopyToDatabase();
    if (Career* const career = ActiveCareer()) career->ApplyTeamImprovement();
}

// Takes build and attributes from another player; name, looks, position and shirt number remain
// his own.
void CareerPlayer::SetBasePlayerData(const RugbyBase::PlayerData& player) {
    CustomData.Height = player.Height;
    CustomData.Weight = player.Weight;
    CustomData.TackleSkill = player.TackleSkill;
    CustomData.Speed = player.Speed;
    CustomData.Stamina = player.Stamina;
    CustomData.Technique = player.Technique;
    CustomData.Kicking = player.Kicking;
    CustomData.Power = player.Power;
    CustomData.Mental = player.Mental;
    // He keeps the career id whichever player the figures came from.
    CustomData.PlayerId = kCareerPlayerId;
}

// Clears progress and the lock, but leaves the player record and nationality alone, so trained
// attributes survive unless SetBasePlayerData replaces them.
void CareerPlayer::ResetForNewCareer() {
    Locked = false;
    ExperiencePointsTotal = 0;
    ExperiencePointsForPreviousLevel = 0;
    // Level 1 is the target that goes with zero training points, the pairing ApplyUnclaimedXP
    // relies on.
    ExperiencePointsForNextLevel = CareerProgression::GetXPTargetForLevel(1);
    TrainingPointsEarned = 0;
    TrainingPointsSpent = Training{};
    UnclaimedXP = 0;
    MatchRatingPoints = 0;
}
