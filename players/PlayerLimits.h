#pragma once
// PlayerLimits and its parts: the tuning that maps a player's condition-scaled
// attributes (0..100) onto the numbers the simulation uses. Limits are shared data
// assets, never modified at run time; the constructors hold the defaults a new asset
// starts with (they give no fatigue and the same speed for everyone: shipped assets
// under assets/limits/ set real values).
//
// The limit operations read one condition-scaled attribute through the player's
// statistics (`CurrentTechnique()`, `CurrentTackleSkill()`, `CurrentKicking()`,
// `CurrentMental()`), so they accept any statistics type with those readings.
//
// Index: [PassLimits] [OffloadLimits] [CatchLimits] [DiveTackleLimits]
//        [StandingTackleLimits] [KickLimits] [AILimits] [GeneralLimits] [PlayerLimits]
#include <cstdint>
#include <optional>

#include "engine/Fields.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "utilities/MinMaxRange.h"
#include "players/BreakdownLimits.h"
#include "players/PlayerAttributeExtensions.h"
#include "players/PlayerData.h"
#include "players/SpeedProfile.h"

namespace RugbyBase {

using Attr = PlayerAttributeExtensions;

// The fastest a ball leaves a hand or a boot, m/s: above any pass or kick a player can make.
inline constexpr double kTopBallSpeed = 45.0;

// [PassLimits]
class PassLimits {
public:
    float MinimumPitchLateralSpeed = 8.0f;
    MinMaxRangeFloat MaximumPitchLateralSpeed{10.0f, 15.0f};
    MinMaxRangeFloat MaximumSpeed{12.0f, 16.0f};
    float MaximumAngle = 140.0f;
    float MaximumForwardAngle = 60.0f;
    MinMaxRangeFloat ShortRange{1.0f, 5.0f};
    MinMaxRangeFloat LongRange{5.0f, 20.0f};
    MinMaxRangeFloat LateralAngleRange{92.0f, 140.0f};
    MinMaxRangeFloat IdealAngleRange{100.0f, 130.0f};
    float LowQuality = 0.3f;
    float LowQualitySuccess = 0.1f;
    MinMaxRangeFloat QualityScaleRange{0.95f, 1.0f};
    float MaximumBlockedAngle = 10.0f;

    static constexpr auto Fields() {
        return Engine::Fields<PassLimits>(
            Engine::Field("MinimumPitchLateralSpeed", &PassLimits::MinimumPitchLateralSpeed).Positive(kTopBallSpeed),
            Engine::Field("MaximumPitchLateralSpeed", &PassLimits::MaximumPitchLateralSpeed).Positive(kTopBallSpeed),
            Engine::Field("MaximumSpeed", &PassLimits::MaximumSpeed).Positive(kTopBallSpeed),
            Engine::Field("MaximumAngle", &PassLimits::MaximumAngle),
            Engine::Field("MaximumForwardAngle", &PassLimits::MaximumForwardAngle),
            Engine::Field("ShortRange", &PassLimits::ShortRange),
            Engine::Field("LongRange", &PassLimits::LongRange),
            Engine::Field("LateralAngleRange", &PassLimits::LateralAngleRange),
            Engine::Field("IdealAngleRange", &PassLimits::IdealAngleRange),
            Engine::Field("LowQuality", &PassLimits::LowQuality),
            Engine::Field("LowQualitySuccess", &PassLimits::LowQualitySuccess).Within(0, 1),
            Engine::Field("QualityScaleRange", &PassLimits::QualityScaleRange),
            Engine::Field("MaximumBlockedAngle", &PassLimits::MaximumBlockedAngle));
    }

    float GetPitchLateralSpeedFor(const float distance, const uint8_t technique) const {
        return Engine::Mathf::Lerp(MinimumPitchLateralSpeed, Attr::Lerp(technique, MaximumPitchLateralSpeed),
                                   ShortRange.InverseLerp(distance));
    }
    // The lower end is the lateral minimum too: there is no separate minimum ball speed.
    float GetSpeedFor(const float distance, const uint8_t technique) const {
        return Engine::Mathf::Lerp(MinimumPitchLateralSpeed, Attr::Lerp(technique, MaximumSpeed),
                                   ShortRange.InverseLerp(distance));
    }
    float GetQualityFactorFor(const uint8_t technique) const { return Attr::Lerp(technique, QualityScaleRange); }

    template <class Stats>
    float GetPitchLateralSpeed(const float distance, const Stats& stats) const {
        return GetPitchLateralSpeedFor(distance, stats.CurrentTechnique());
    }
    template <class Stats>
    float GetSpeed(const float distance, const Stats& stats) const {
        return GetSpeedFor(distance, stats.CurrentTechnique());
    }
    template <class Stats>
    float GetQualityFactor(const Stats& stats) const {
        return GetQualityFactorFor(stats.CurrentTechnique());
    }
};

// [OffloadLimits]
class OffloadLimits {
public:
    MinMaxRangeFloat PitchLateralSpeed{5.0f, 7.5f};
    MinMaxRangeFloat Speed{6.0f, 8.5f};
    MinMaxRangeFloat Range{0.1f, 4.0f};
    MinMaxRangeFloat LateralAngleRange{92.0f, 140.0f};
    MinMaxRangeFloat IdealAngleRange{100.0f, 130.0f};
    float SuccessChance = 0.6f;
    MinMaxRangeFloat QualityScaleRange{0.95f, 1.0f};

    static constexpr auto Fields() {
        return Engine::Fields<OffloadLimits>(
            Engine::Field("PitchLateralSpeed", &OffloadLimits::PitchLateralSpeed).Positive(kTopBallSpeed),
            Engine::Field("Speed", &OffloadLimits::Speed).Positive(kTopBallSpeed),
            Engine::Field("Range", &OffloadLimits::Range),
            Engine::Field("LateralAngleRange", &OffloadLimits::LateralAngleRange),
            Engine::Field("IdealAngleRange", &OffloadLimits::IdealAngleRange),
            Engine::Field("SuccessChance", &OffloadLimits::SuccessChance).Within(0, 1),
            Engine::Field("QualityScaleRange", &OffloadLimits::QualityScaleRange));
    }

    template <class Stats>
    float GetPitchLateralSpeed(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTechnique(), PitchLateralSpeed);
    }
    template <class Stats>
    float GetSpeed(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTechnique(), Speed);
    }
    float GetQualityFactorFor(const uint8_t technique) const { return Attr::Lerp(technique, QualityScaleRange); }
    template <class Stats>
    float GetQualityFactor(const Stats& stats) const {
        return GetQualityFactorFor(stats.CurrentTechnique());
    }
};

// [CatchLimits]
class CatchLimits {
public:
    float MaximumForwardAngle = 60.0f;
    float MaximumRange = 0.5f;
    MinMaxRangeFloat AbilityFactor{0.9f, 1.0f};
    MinMaxRangeFloat FumbleChance{0.0f, 0.1f};

    static constexpr auto Fields() {
        return Engine::Fields<CatchLimits>(
            Engine::Field("MaximumForwardAngle", &CatchLimits::MaximumForwardAngle),
            Engine::Field("MaximumRange", &CatchLimits::MaximumRange),
            Engine::Field("AbilityFactor", &CatchLimits::AbilityFactor),
            Engine::Field("FumbleChance", &CatchLimits::FumbleChance).Within(0, 1));
    }

    template <class Stats>
    float GetAbilityFactor(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTechnique(), AbilityFactor);
    }
    template <class Stats>
    float GetFumbleChance(const Stats& stats) const {
        return Attr::ReverseLerp(stats.CurrentTechnique(), FumbleChance);
    }
};

// [DiveTackleLimits]
class DiveTackleLimits {
public:
    float MaximumPerfectRange = 0.8f;
    float MaximumRange = 1.5f;
    MinMaxRangeFloat AbilityFactor{0.9f, 1.0f};
    MinMaxRangeFloat DodgeDirectionFactor{0.1f, 0.2f};

    static constexpr auto Fields() {
        return Engine::Fields<DiveTackleLimits>(
            Engine::Field("MaximumPerfectRange", &DiveTackleLimits::MaximumPerfectRange),
            Engine::Field("MaximumRange", &DiveTackleLimits::MaximumRange),
            Engine::Field("AbilityFactor", &DiveTackleLimits::AbilityFactor),
            Engine::Field("DodgeDirectionFactor", &DiveTackleLimits::DodgeDirectionFactor));
    }

    template <class Stats>
    float GetAbilityFactor(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTackleSkill(), AbilityFactor);
    }
    template <class Stats>
    float GetDodgeDirectionFactor(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTechnique(), DodgeDirectionFactor);
    }
};

// [StandingTackleLimits]
class StandingTackleLimits {
public:
    float MaximumPerfectGrabRange = 0.8f;
    float MaximumGrabRange = 1.5f;
    MinMaxRangeFloat AbilityFactor{0.9f, 1.0f};
    // How long a grabbed carrier fights on his feet before the struggle is decided: long enough for a
    // second defender to join, as two-man tackles are common in test matches.
    MinMaxRangeFloat StruggleRange{1.0f, 3.0f};
    float StruggleBreakawaySuccess = 0.3f;
    float GuaranteedBreakawayWeightPowerDifference = 30.0f;
    float GuaranteedDownWeightPowerDifference = -10.0f;
    int32_t ImmediateDownPlayerCount = 2;
    MinMaxRangeFloat DodgeDirectionFactor{0.1f, 0.2f};

    static constexpr auto Fields() {
        return Engine::Fields<StandingTackleLimits>(
            Engine::Field("MaximumPerfectGrabRange", &StandingTackleLimits::MaximumPerfectGrabRange),
            Engine::Field("MaximumGrabRange", &StandingTackleLimits::MaximumGrabRange),
            Engine::Field("AbilityFactor", &StandingTackleLimits::AbilityFactor),
            Engine::Field("StruggleRange", &StandingTackleLimits::StruggleRange),
            Engine::Field("StruggleBreakawaySuccess", &StandingTackleLimits::StruggleBreakawaySuccess).Within(0, 1),
            Engine::Field("GuaranteedBreakawayWeightPowerDifference", &StandingTackleLimits::GuaranteedBreakawayWeightPowerDifference),
            Engine::Field("GuaranteedDownWeightPowerDifference", &StandingTackleLimits::GuaranteedDownWeightPowerDifference),
            Engine::Field("ImmediateDownPlayerCount", &StandingTackleLimits::ImmediateDownPlayerCount),
            Engine::Field("DodgeDirectionFactor", &StandingTackleLimits::DodgeDirectionFactor));
    }

    template <class Stats>
    float GetAbilityFactor(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTackleSkill(), AbilityFactor);
    }
    template <class Stats>
    float GetDodgeDirectionFactor(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentTechnique(), DodgeDirectionFactor);
    }
};

// [KickLimits]
class KickLimits {
public:
    MinMaxRangeFloat MaximumKickSpeedRangeFromHand{16.0f, 22.0f};
    MinMaxRangeFloat MaximumKickSpeedRangeFromTee{16.0f, 22.0f};
    float InaccurateKickRangeScale = 0.02f;
    float InaccurateKickAngleVariance = 2.0f;
    MinMaxRangeFloat InaccurateKickErrorSkillFactor{0.5f, 1.0f};

    static constexpr auto Fields() {
        return Engine::Fields<KickLimits>(
            Engine::Field("MaximumKickSpeedRangeFromHand", &KickLimits::MaximumKickSpeedRangeFromHand).Positive(kTopBallSpeed),
            Engine::Field("MaximumKickSpeedRangeFromTee", &KickLimits::MaximumKickSpeedRangeFromTee).Positive(kTopBallSpeed),
            Engine::Field("InaccurateKickRangeScale", &KickLimits::InaccurateKickRangeScale),
            Engine::Field("InaccurateKickAngleVariance", &KickLimits::InaccurateKickAngleVariance),
            Engine::Field("InaccurateKickErrorSkillFactor", &KickLimits::InaccurateKickErrorSkillFactor));
    }

    // Place kicks (conversions, penalty kicks at goal) use the tee range, and so does
    // a player whose statistics know no match yet.
    template <class Stats>
    float GetMaximumKickSpeed(const Stats& stats) const {
        return Attr::Lerp(stats.CurrentKicking(), UsesTee(stats.Match()) ? MaximumKickSpeedRangeFromTee
                                                                         : MaximumKickSpeedRangeFromHand);
    }

    // The planned kick vector with a random loss of length and a random turn, both
    // smaller for better kickers; never longer than asked.
    Engine::Vector2 GetAdjustedInaccurateKickVectorFor(const uint8_t kicking, const Engine::Vector2 vector) const {
        const float error = Attr::ReverseLerp(kicking, InaccurateKickErrorSkillFactor);
        const float length = vector.Magnitude();
        const float loss = Engine::Random::Range(0.0f, length * error * InaccurateKickRangeScale);
        const float spread = error * InaccurateKickAngleVariance;
        const float angle = Engine::Random::Range(-spread, spread) * Engine::Mathf::Deg2Rad;
        const Engine::Vector2 n = vector.Normalized();
        const Engine::Vector2 turned(n.x * Engine::Mathf::Cos(angle) - n.y * Engine::Mathf::Sin(angle),
                                     n.x * Engine::Mathf::Sin(angle) + n.y * Engine::Mathf::Cos(angle));
        return turned * (length - loss);
    }
    template <class Stats>
    Engine::Vector2 GetAdjustedInaccurateKickVector(const Stats& stats, const Engine::Vector2 vector) const {
        return GetAdjustedInaccurateKickVectorFor(stats.CurrentKicking(), vector);
    }

private:
    template <class MatchPtr>
    static bool UsesTee(const MatchPtr& match) {
        if (!match) return true;
        using MatchType = std::remove_cvref_t<decltype(*match)>;
        const auto state = match->State();
        if (state == MatchType::MatchState::Conversion) return true;
        if (state != MatchType::MatchState::Penalty) return false;
        const auto option = match->SelectedPenaltyOption();
        return option.has_value() && *option == MatchType::PenaltyOption::KickToGoal;
    }
};

// [AILimits]
class AILimits {
public:
    MinMaxRangeFloat ActionThinkDurationRange{0.32f, 0.42f};
    MinMaxRangeFloat MovementThinkDurationRange{0.08f, 0.12f};

    static constexpr auto Fields() {
        return Engine::Fields<AILimits>(
            Engine::Field("ActionThinkDurationRange", &AILimits::ActionThinkDurationRange),
            Engine::Field("MovementThinkDurationRange", &AILimits::MovementThinkDurationRange));
    }

    template <class Stats>
    float GetActionThinkDuration(const Stats& stats) const {
        return Attr::ReverseLerp(stats.CurrentMental(), ActionThinkDurationRange);
    }
    template <class Stats>
    float GetMovementThinkDuration(const Stats& stats) const {
        return Attr::ReverseLerp(stats.CurrentMental(), MovementThinkDurationRange);
    }
};

// [GeneralLimits]
class GeneralLimits {
public:
    uint8_t InitialCondition = 100;
    uint8_t MinimumCondition = 0;
    MinMaxRangeFloat ConditionStaminaFactorRange{0.0f, 0.0f};
    float ConditionWeightMultiplier = 0.0f;
    MinMaxRangeFloat ConditionStatScaleRange{0.5f, 1.0f};
    float MaximumBallRetrieveRange = 1.5f;

    static constexpr auto Fields() {
        return Engine::Fields<GeneralLimits>(
            Engine::Field("InitialCondition", &GeneralLimits::InitialCondition),
            Engine::Field("MinimumCondition", &GeneralLimits::MinimumCondition),
            Engine::Field("ConditionStaminaFactorRange", &GeneralLimits::ConditionStaminaFactorRange),
            Engine::Field("ConditionWeightMultiplier", &GeneralLimits::ConditionWeightMultiplier),
            Engine::Field("ConditionStatScaleRange", &GeneralLimits::ConditionStatScaleRange),
            Engine::Field("MaximumBallRetrieveRange", &GeneralLimits::MaximumBallRetrieveRange));
    }

    // The condition after covering `distance` (scaled by the clock's time scale):
    // loss grows with distance and body weight and shrinks with stamina (raw record).
    uint8_t GetCondition(const PlayerData& playerData, float distance) const;
    // The farthest distance, from `distance` up to kConditionSpan metres beyond it, at which
    // GetCondition still gives what it gives at `distance`; `distance` itself when that cannot be
    // shown. Every distance between the two gives the same condition too: a reader may keep it.
    float ConditionHeldUpTo(const PlayerData& playerData, float distance) const;
    static constexpr float kConditionSpan = 1000.0f;
    // baseStat scaled by the condition, rounded half to even and kept within a byte
    // (an authored scale above 1 saturates at 255 rather than wrapping).
    uint8_t GetScaledStat(uint8_t condition, uint8_t baseStat) const;
};

// [PlayerLimits]
class PlayerLimits {
public:
    RugbyBase::SpeedProfile SpeedProfile;
    PassLimits Passing;
    OffloadLimits Offloading;
    CatchLimits Catching;
    DiveTackleLimits DiveTackling;
    StandingTackleLimits StandingTackling;
    BreakdownLimits Breakdowns;
    KickLimits Kicking;
    AILimits AI;
    GeneralLimits Other;

    static constexpr auto Fields() {
        return Engine::Fields<PlayerLimits>(
            Engine::Field("SpeedProfile", &PlayerLimits::SpeedProfile),
            Engine::Field("Passing", &PlayerLimits::Passing),
            Engine::Field("Offloading", &PlayerLimits::Offloading),
            Engine::Field("Catching", &PlayerLimits::Catching),
            Engine::Field("DiveTackling", &PlayerLimits::DiveTackling),
            Engine::Field("StandingTackling", &PlayerLimits::StandingTackling),
            Engine::Field("Breakdowns", &PlayerLimits::Breakdowns),
            Engine::Field("Kicking", &PlayerLimits::Kicking),
            Engine::Field("AI", &PlayerLimits::AI),
            Engine::Field("Other", &PlayerLimits::Other));
    }
};

}  // namespace RugbyBase
