#pragma once
// BreakdownLimits: the contest tuning of rucks, mauls, scrums and lineouts held in
// every player's limits. The breakdowns read it; the players subsystem only carries it.
#include <cstdint>

#include "engine/AnimationCurve.h"
#include "engine/Resources.h"
#include "match/MinMaxRange.h"

namespace RugbyBase {

class BreakdownLimits {
public:
    float RuckPowerScale = 0.008f;
    float RuckPowerSwingMaximum = 0.25f;
    float RuckTimerMultiplier = 0.25f;
    float RuckTimerMultiplierMininum = 0.2f;
    float MaximumRuckDuration = 0.5f;
    float PossessionInitialRuckWinThreshold = -0.04f;
    float ConsecutiveRuckThresholdOffset = 0.005f;
    MinMaxRangeInt RuckPlayersToAddRandomRange{1, 3};
    MinMaxRangeFloat RuckWaitForAddRandomRange{0.3f, 0.4f};
    float MaximumMaulSpeed = 2.0f;
    float MaulPowerScale = 0.008f;
    Engine::AnimationCurve MaulEffectivenessDecayCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 10.0f, 0.0f);
    float MaulForceMultiplier = 1.0f;
    MinMaxRangeInt MaulPlayersToAddRandomRange{1, 3};
    MinMaxRangeFloat MaulWaitForAddRandomRange{0.3f, 0.4f};
    float ScrumPushImpulse = 1.0f;
    float ScrumPushFactor = 1.0f;
    float LineoutThrowSpeed = 7.0f;
    float IdealLineoutThrowAccuracyMargin = 0.1f;
    float LineoutThrowAccuracyFalloffMargin = 0.1f;
    MinMaxRangeFloat LineoutFakeJumpTimeRange{0.5f, 1.5f};
    MinMaxRangeFloat LineoutRealJumpTimeRange{1.0f, 3.0f};
    float LineoutThrowAimLineSpeed = 1.0f;
};

}  // namespace RugbyBase
