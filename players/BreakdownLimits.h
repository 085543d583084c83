/*
 * Holds plain tuning values with defaults and lists them for the engine by name. It has no logic:
 * the values are public and unchecked, and Fields pairs a text name with a pointer to the matching
 * member, so generic engine code can reach a value without knowing the class. A new value needs
 * both a member and an entry in that list.
 */
#pragma once
// BreakdownLimits: the contest tuning of rucks, mauls, scrums and lineouts held in
// every player's limits. The breakdowns read it; the players subsystem only carries it.
#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Fields.h"
#include "engine/Resources.h"
#include "utilities/MinMaxRange.h"

namespace RugbyBase {

class BreakdownLimits {
public:
    float RuckPowerScale = 0.008f;
    float RuckPowerSwingMaximum = 0.25f;
    float RuckTimerMultiplier = 0.25f;
    // The spelling of this name also appears as text in Fields, so a change to one without the
    // other breaks the match between the two.
    float RuckTimerMultiplierMininum = 0.2f;
    float MaximumRuckDuration = 0.5f;
    float PossessionInitialRuckWinThreshold = -0.04f;
    float ConsecutiveRuckThresholdOffset = 0.005f;
    MinMaxRangeInt RuckPlayersToAddRandomRange{1, 3};
    MinMaxRangeFloat RuckWaitForAddRandomRange{0.3f, 0.4f};
    float MaximumMaulSpeed = 2.0f;
    float MaulPowerScale = 0.008f;
    // Starts at 1 at time 0 and falls in a straight line to 0 at time 10, so it reads 0.6 at time
    // 4.
    Engine::AnimationCurve MaulEffectivenessDecayCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 10.0f, 0.0f);
    float MaulForceMultiplier = 1.0f;
    // The maul ranges have the same defaults as the ruck ones but are separate values, so tuning
    // one leaves the other alone.
    MinMaxRangeInt MaulPlayersToAddRandomRange{1, 3};
    MinMaxRangeFloat MaulWaitForAddRandomRange{0.3f, 0.4f};
    float ScrumPushImpulse = 1.0f;
    float ScrumPushFactor = 1.0f;
    float LineoutThrowSpeed = 7.0f;
    float IdealLineoutThrowAccuracyMargin = 0.1f;
    float LineoutThrowAccuracyFalloffMargin = 0.1f;
    MinMaxRangeFloat LineoutFakeJumpTimeRange{0.5f, 1.5f};
    // Overlaps the fake range between 1.0 and 1.5, so with these defaults a jump time in that span
    // fits either kind.
    MinMaxRangeFloat LineoutRealJumpTimeRange{1.0f, 3.0f};
    float LineoutThrowAimLineSpeed = 1.0f;

    // Static and constexpr, so the list needs no instance; the entries are member pointers that
    // are applied to an object later.
    static constexpr auto Fields() {
        return Engine::Fields<BreakdownLimits>(
            Engine::Field("RuckPowerScale", &BreakdownLimits::RuckPowerScale),
            Engine::Field("RuckPowerSwingMaximum", &BreakdownLimits::RuckPowerSwingMaximum),
            Engine::Field("RuckTimerMultiplier", &BreakdownLimits::RuckTimerMultiplier),
            Engine::Field("RuckTimerMultiplierMininum", &BreakdownLimits::RuckTimerMultiplierMininum),
            Engine::Field("MaximumRuckDuration", &BreakdownLimits::MaximumRuckDuration),
            Engine::Field("PossessionInitialRuckWinThreshold", &BreakdownLimits::PossessionInitialRuckWinThreshold),
            Engine::Field("ConsecutiveRuckThresholdOffset", &BreakdownLimits::ConsecutiveRuckThresholdOffset),
            Engine::Field("RuckPlayersToAddRandomRange", &BreakdownLimits::RuckPlayersToAddRandomRange),
            Engine::Field("RuckWaitForAddRandomRange", &BreakdownLimits::RuckWaitForAddRandomRange),
            Engine::Field("MaximumMaulSpeed", &BreakdownLimits::MaximumMaulSpeed),
            Engine::Field("MaulPowerScale", &BreakdownLimits::MaulPowerScale),
            Engine::Field("MaulEffectivenessDecayCurve", &BreakdownLimits::MaulEffectivenessDecayCurve),
            Engine::Field("MaulForceMultiplier", &BreakdownLimits::MaulForceMultiplier),
            Engine::Field("MaulPlayersToAddRandomRange", &BreakdownLimits::MaulPlayersToAddRandomRange),
            Engine::Field("MaulWaitForAddRandomRange", &BreakdownLimits::MaulWaitForAddRandomRange),
            Engine::Field("ScrumPushImpulse", &BreakdownLimits::ScrumPushImpulse),
            Engine::Field("ScrumPushFactor", &BreakdownLimits::ScrumPushFactor),
            Engine::Field("LineoutThrowSpeed", &BreakdownLimits::LineoutThrowSpeed),
            Engine::Field("IdealLineoutThrowAccuracyMargin", &BreakdownLimits::IdealLineoutThrowAccuracyMargin),
            Engine::Field("LineoutThrowAccuracyFalloffMargin", &BreakdownLimits::LineoutThrowAccuracyFalloffMargin),
            Engine::Field("LineoutFakeJumpTimeRange", &BreakdownLimits::LineoutFakeJumpTimeRange),
            Engine::Field("LineoutRealJumpTimeRange", &BreakdownLimits::LineoutRealJumpTimeRange),
            Engine::Field("LineoutThrowAimLineSpeed", &BreakdownLimits::LineoutThrowAimLineSpeed));
    }
};

}  // namespace RugbyBase
