#pragma once
// CareerPlayer: the created player of a career, stored inside the career record (field names,
// order and types are a stored format): his player record, nationality, XP and training.
#include <cstdint>
#include <memory>

#include "league/LeagueConstants.h"
#include "players/PlayerData.h"

class CareerPlayer {
public:
    static constexpr int32_t kCareerPlayerId = 9999;
    static constexpr int32_t kFirstLevelExperience = 3;  // the XP target of level 1

    struct Training {
        int32_t TackleSkill = 0;
        int32_t Speed = 0;
        int32_t Stamina = 0;
        int32_t Technique = 0;
        int32_t Kicking = 0;
        int32_t Power = 0;
        int32_t Mental = 0;
        int32_t Total() const { return TackleSkill + Speed + Stamina + Technique + Kicking + Power + Mental; }
        bool operator==(const Training&) const = default;
    };

    RugbyBase::PlayerData CustomData;
    Championship::LeagueConstants::Region Nationality = Championship::LeagueConstants::Region::Canada;
    bool Locked = false;
    int32_t ExperiencePointsTotal = 0;
    int32_t ExperiencePointsForPreviousLevel = 0;
    int32_t ExperiencePointsForNextLevel = kFirstLevelExperience;
    int32_t TrainingPointsEarned = 0;
    Training TrainingPointsSpent;
    int32_t UnclaimedXP = 0;
    int32_t MatchRatingPoints = 0;

    CareerPlayer();

    int32_t DisplayLevel() const { return TrainingPointsEarned + 1; }
    // An independent deep copy; the player record travels through its JSON form.
    std::shared_ptr<CareerPlayer> Clone() const;
    // Takes an edited clone back: identity and looks always, nationality, position, side and
    // shirt only while not locked; never attributes, XP or training.
    void ApplyEdits(const CareerPlayer* editedPlayer);
};
