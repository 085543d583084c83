#pragma once
// Ball-carrier steering: the vector tasks (avoidance of the defenders ahead, the push from
// the nearer touch line, the opponents' heat-map gradient, the pull toward the in-goal
// area) and OpenPlayPossessionMovementAI, which combines them into the carrier's smoothed
// stick input at a fixed thinking rate. Vectors are absolute pitch 2D; h is the side's
// heading y. The threat records are allocated once per task; a steady update allocates
// nothing.
#include <array>
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

class GetPlayerAvoidanceVector : public BT::Action {
public:
    static constexpr int32_t kMaximumThreats = 15;
    static constexpr float kLookBehindDistance = 1.5f;
    static constexpr float kBehindAngleDegrees = 85.0f;
    static constexpr float kMaxRunAngleDegrees = 80.0f;
    static constexpr float kAvoidanceMultiplier = 2.0f;
    static constexpr float kThreatsAheadArcAngle = 45.0f;
    static constexpr float kThreatsLeftArcAngle = 22.5f;
    static constexpr float kThreatsRightArcAngle = 22.5f;
    static constexpr float kImmediateThreatRadius = 2.0f;
    static constexpr float kTackleDistanceAppliesMultiplier = 1.25f;
    static constexpr float kTackleAnticipatedThreatMultiplier = 1.5f;

    struct ThreatRecord {
        Engine::Vector2 PlayerVector;  // unit direction from the carrier to the opponent
        float ThreatLevel = 0.0f;
    };

    SharedPlayer Player;
    BT::SharedFloat Threat;
    BT::SharedFloat ThreatLefthandSide;
    BT::SharedFloat ThreatRighthandSide;
    BT::SharedFloat ThreatDirectlyAhead;
    BT::SharedVector2 AvoidanceVector;
    BT::SharedFloat Intensity;
    BT::SharedFloat LookaheadTime;
    BT::SharedFloat Range;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

    int32_t ThreatCount() const { return _threatCount; }
    const ThreatRecord& ThreatAt(int32_t index) const { return _threats[static_cast<std::size_t>(index)]; }

    // The free-angle search tries 0, 2, ... 78 degrees each way from straight ahead, the positive
    // side first.
    static constexpr int32_t kFreeAngleSteps = 40;
    static constexpr float kFreeAngleStepDegrees = 2.0f;
    // The run directions it tries in that order, (sine, cosine) of each angle: the same every
    // search, so worked out once.
    static const std::array<Engine::Vector2, 2 * kFreeAngleSteps>& FreeAngleDirections();

private:
    // The best signed running angle from straight ahead, degrees.
    float FindFreeAngle(float heading) const;
    float ArcThreat(Engine::Vector2 runningDirection, float offsetDegrees, float arcDegrees) const;

    Engine::Ref<Team> _team;
    Engine::Ref<Team> _opposingTeam;
    std::array<ThreatRecord, kMaximumThreats> _threats{};
    int32_t _threatCount = 0;
};

class GetTouchAvoidanceVector : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;
    BT::SharedFloat LookaheadTime;
    BT::SharedFloat Range;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetTouchAvoidanceVector, Player, Result, Intensity, LookaheadTime, Range)
};

class GetHeatmapVector : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Result;
    BT::SharedFloat Intensity;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetHeatmapVector, Player, Result, Intensity)
};

class GetTryVector : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedVector2 Result;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    Engine::Vector2 Target() const { return _target; }

private:
    Engine::Vector2 _target;

public:
    ENGINE_FIELDS(GetTryVector, Player, Result)
};

class OpenPlayPossessionMovementAI : public BT::Action {
public:
    static constexpr float kTouchLineAvoidanceIntensity = 6.0f;
    static constexpr float kTouchLineAvoidanceLookaheadTime = 1.0f;
    static constexpr float kTouchLineAvoidanceRange = 5.0f;
    static constexpr float kMoveTowardsSpeed = 6.0f;
    static constexpr float kInputIntensityScale = 0.6f;

    SharedPlayer ControlledPlayer;
    BT::SharedVector2 Avoidance;
    BT::SharedVector2 TargetInputAxes;
    BT::SharedVector2 InputAxes;
    BT::SharedVector2 OldInputAxes;
    BT::SharedVector2 InterpolatedInputAxes;
    BT::SharedFloat InputIntensity;
    BT::SharedFloat ThinkTime;

    void OnStart() override { _timeUntilThink = 0.0f; }
    BT::TaskStatus OnUpdate() override { return Step(DeltaTime()); }
    // One update over deltaTime seconds.
    BT::TaskStatus Step(float deltaTime);

    // Straight at the opponents' line, bent by the avoidance and pushed in from the touch line.
    static Engine::Vector2 NormalDirectionInput(const RugbyBase::Player& carrier, Engine::Vector2 avoidance);

private:
    float _timeUntilThink = 0.0f;
};

}  // namespace RugbyBase::PlayerBehavior
