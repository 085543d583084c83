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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<FollowFormation, PlayerMovementTask>(
            Engine::Field("Range", &FollowFormation::Range),
            Engine::Field("IsRestart", &FollowFormation::IsRestart));
    }
};

class FormationControlLoop : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedBool UserControlled;
    BT::SharedBool AIControlled;

    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FormationControlLoop>(
            Engine::Field("Match", &FormationControlLoop::Match),
            Engine::Field("Player", &FormationControlLoop::Player),
            Engine::Field("UserControlled", &FormationControlLoop::UserControlled),
            Engine::Field("AIControlled", &FormationControlLoop::AIControlled));
    }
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
    static constexpr auto Fields() {
        return Engine::FieldsAfter<TrackPlayer, PlayerMovementTask>(
            Engine::Field("Range", &TrackPlayer::Range),
            Engine::Field("Event", &TrackPlayer::Event));
    }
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
    static constexpr auto Fields() {
        return Engine::FieldsAfter<SupportPlayer, PlayerMovementTask>(
            Engine::Field("Range", &SupportPlayer::Range),
            Engine::Field("Event", &SupportPlayer::Event),
            Engine::Field("VelocityFactor", &SupportPlayer::VelocityFactor),
            Engine::Field("SlowRangeThreshold", &SupportPlayer::SlowRangeThreshold),
            Engine::Field("TouchAvoidRange", &SupportPlayer::TouchAvoidRange));
    }
};

}  // namespace RugbyBase::PlayerBehavior
