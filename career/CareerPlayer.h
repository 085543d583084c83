#pragma once
// CareerPlayer: the created player of a career, stored inside the career record (field names,
// order and types are a stored format): his player record, nationality, XP and training.
#include <cstdint>
#include <memory>

#include "career/CareerProgression.h"
#include "league/LeagueConstants.h"
#include "players/PlayerData.h"

class CareerServices;

class CareerPlayer {
public:
    static constexpr int32_t kCareerPlayerId = 9999;
    static constexpr int32_t kFirstLevelExperience = 3;  // the XP target of level 1
    static constexpr int32_t kTPLevels = 5;                 // training points per attribute step
    static constexpr int32_t kTrainingBoostAmount = 5;
    static constexpr int32_t kTrainingNonKeyBoostAmount = 1;
    static constexpr int32_t kAttributeMax = 100;

    enum class TrainingType : int32_t { TackleSkill = 0, Speed = 1, Stamina = 2, Technique = 3, Kicking = 4, Power = 5, Mental = 6 };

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

    // The last match's points and the XP they give (replacing any still unclaimed).
    void SetMatchRatingPoints(int32_t matchPoints, CareerProgression::FixtureResult resultType);
    // Claims the unclaimed XP: one level and one training point for every target passed.
    void ApplyUnclaimedXP();
    // Spends one training point; every fifth in an attribute raises it. False with no point left
    // or for a value outside the enumeration (nothing is spent then).
    bool Train(TrainingType trainingType);
    bool IsTrainingMaxed(TrainingType trainingType) const;
    // One attribute step: the non-key attributes rise, the database copy follows, the club improves.
    void OnAttributeTrained();
    void BoostNonKeyAttributes(int32_t amount);
    void CopyToDatabase() const;
    void SetBasePlayerData(const RugbyBase::PlayerData& player);
    void ResetForNewCareer();

    // The attribute byte and the training entry of a type; null outside the enumeration.
    uint8_t* Attribute(TrainingType type);
    const uint8_t* Attribute(TrainingType type) const;
    int32_t* TrainingEntry(TrainingType type);
    static const char* TrainingName(TrainingType type);
    // An independent deep copy; the player record travels through its JSON form.
    std::shared_ptr<CareerPlayer> Clone() const;
    // Takes an edited clone back: identity and looks always, nationality, position, side and
    // shirt only while not locked; never attributes, XP or training. The new name becomes the
    // gamer name of the services' lifetime statistics (the career's services; may be null).
    void ApplyEdits(const CareerPlayer* editedPlayer, CareerServices* services);
};
