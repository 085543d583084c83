#pragma once
// Off-the-ball roles: holding the formation slot, tracking the ball across the pitch on the
// formation line, running a support line beside the carrier, and the per-tick decision of
// whether the player counts as holding its formation. h is the side's heading y; a
// team-relative position p is the pitch position p x h. A steady update allocates nothing.
#include "engine/Ref.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

class FollowFormation : public PlayerMovementTask {
public:
    BT::SharedFloat Range;
    bool IsRestart = false;

    BT::TaskStatus OnUpdate() override;
    // How early the follower slows for its slot, from its side's carrier.
    static float SlowFactorFor(const Team& team);

    ENGINE_FIELDS_AFTER(FollowFormation, PlayerMovementTask, Range, IsRestart)
};

class FormationControlLoop : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedBool UserControlled;
    BT::SharedBool AIControlled;

    BT::TaskStatus OnUpdate() override;

private:
    TaskExtensions::BreakdownInvolvementMemo _involvement;

public:
    ENGINE_FIELDS(FormationControlLoop, Match, Player, UserControlled, AIControlled)
};

class TrackPlayer : public PlayerMovementTask {
public:
    BT::SharedFloat Range;
    SharedBaseEvent Event;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Ball> _ball;

public:
    ENGINE_FIELDS_AFTER(TrackPlayer, PlayerMovementTask, Range, Event)
};

class SupportPlayer : public PlayerMovementTask {
public:
    BT::SharedFloat Range;
    SharedBaseEvent Event;
    BT::SharedFloat VelocityFactor = 1.0f;
    float SlowRangeThreshold = 3.0f;
    float TouchAvoidRange = 1.0f;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Ref<Ball> _ball;

public:
    ENGINE_FIELDS_AFTER(SupportPlayer, PlayerMovementTask, Range, Event, VelocityFactor, SlowRangeThreshold,
                        TouchAvoidRange)
};

}  // namespace RugbyBase::PlayerBehavior
