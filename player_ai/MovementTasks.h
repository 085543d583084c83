#pragma once
// Movement tasks: turn an event's reference data into commands for the player's movement
// controller (go to a place, a player, the ball, along waypoints, in a direction, or stand
// idle), re-issued on every update; and two tasks that lock a player's motion. Positions
// are absolute pitch 2D metres (x across, y along). A steady update allocates nothing.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

class GoToIdle : public PlayerMovementTask {
public:
    BT::TaskStatus OnUpdate() override;
};

class GoInDirection : public PlayerMovementTask {
public:
    BT::SharedVector2 Direction;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoInDirection, PlayerMovementTask, Direction)
};

// The settings shared by the location tasks and the command they issue.
class LocationMovementTask : public PlayerMovementTask {
public:
    SharedBaseEvent Event;
    float Offset = 0.0f;
    float Range = 1.0f;
    float SlowFactor = 1.0f;
    bool StopAtTarget = true;
    bool CompleteInRange = false;
    bool ContinuousFacing = false;
    bool Exact = false;
    static constexpr auto Fields() {
        return Engine::Fields<LocationMovementTask>(
            PlayerMovementTask::Fields(),
            Engine::Field("Event", &LocationMovementTask::Event),
            Engine::Field("Offset", &LocationMovementTask::Offset),
            Engine::Field("Range", &LocationMovementTask::Range),
            Engine::Field("SlowFactor", &LocationMovementTask::SlowFactor),
            Engine::Field("StopAtTarget", &LocationMovementTask::StopAtTarget),
            Engine::Field("CompleteInRange", &LocationMovementTask::CompleteInRange),
            Engine::Field("ContinuousFacing", &LocationMovementTask::ContinuousFacing),
            Engine::Field("Exact", &LocationMovementTask::Exact));
    }

protected:
    // The event's reference point as the moving player approaches it: the target stands
    // Offset metres short of it, back toward the player.
    struct Approach {
        const BaseEvent* Event;
        const RugbyBase::Player* Mover;
        Engine::Vector2 Position;  // the player's
        Engine::Vector2 Back;      // from the target to the reference point
        Engine::Vector2 Target;    // the reference point less Back
    };
    // False (the task fails) without an event position or a player.
    bool ApproachReference(Approach& approach) const;
    // Whether the task completes at this distance from its target.
    bool CompletesAt(const float distance) const { return CompleteInRange && distance < Range; }

    void IssueLocationCommand(Engine::Vector2 target, Engine::Vector2 facing, bool stopAtTarget) const;
    void SetSkipPosition(Engine::Vector2 target) const;
    void UnsetSkipPosition() const;
};

class GoToLocation : public LocationMovementTask {
public:
    bool SetSkipPosition = false;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoToLocation, LocationMovementTask, SetSkipPosition)
};

class GoToLocationWithFacing : public LocationMovementTask {
public:
    BT::SharedVector2 Heading;
    float HeadingOffset = 0.0f;
    BT::SharedFloat HeadingScale = 1.0f;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoToLocationWithFacing, LocationMovementTask, Heading, HeadingOffset, HeadingScale)
};

class GoToLocationWithTeamFacing : public LocationMovementTask {
public:
    float HeadingOffset = 0.0f;
    float HeadingScale = 1.0f;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoToLocationWithTeamFacing, LocationMovementTask, HeadingOffset, HeadingScale)
};

class GoToLocationViaWaypoints : public LocationMovementTask {
public:
    float WaypointRange = 1.0f;
    int32_t CurrentWayPoint = 0;

    void OnStart() override { CurrentWayPoint = 0; }
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoToLocationViaWaypoints, LocationMovementTask, WaypointRange, CurrentWayPoint)
};

class GoToPlayer : public PlayerMovementTask {
public:
    SharedBaseEvent Event;
    float Range = 1.0f;
    bool StopAtTarget = true;
    bool CompleteInRange = false;

    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(GoToPlayer, PlayerMovementTask, Event, Range, StopAtTarget, CompleteInRange)
};

class GoToBall : public PlayerMovementTask {
public:
    SharedBaseEvent Event;
    float Range = 1.0f;
    bool StopAtTarget = true;
    bool CompleteInRange = false;
    bool SetSkipPosition = false;
    bool TeamFacing = false;

    BT::TaskStatus OnUpdate() override;
    // Where the task aims for this ball (pitch 2D).
    static Engine::Vector2 BallTarget(Ball& ball);

    ENGINE_FIELDS_AFTER(GoToBall, PlayerMovementTask, Event, Range, StopAtTarget, CompleteInRange, SetSkipPosition,
                        TeamFacing)
};

class MaintainCurrentVelocityAndFacing : public PlayerMovementTask {
public:
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void SetMaintain(bool maintain) const;
};

// Keeps one player moving with another (the event's reference player).
class HookOntoPlayer : public BT::Action {
public:
    SharedBaseEvent Event;
    SharedPlayer Player;
    bool VelocityHooked = true;
    bool PositionHooked = false;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void Hook() const;

    Engine::Ref<PlayerMotion> _thisMotion;
    Engine::Ref<PlayerMotion> _hookingMotion;
    Engine::Vector3 _positionOffset;

public:
    ENGINE_FIELDS(HookOntoPlayer, Event, Player, VelocityHooked, PositionHooked)
};

}  // namespace RugbyBase::PlayerBehavior
