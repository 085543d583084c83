/*
 * Turns what a task's event and player say into a target, a facing and an urgency, and hands them
 * to the movement controller. GoToLocation and its two facing variants take their target from
 * ApproachReference and issue it through IssueLocationCommand; the waypoint task does its own
 * geometry before using the same command. The player and ball chases predict where to go and call
 * the controller directly. The last two tasks skip the controller and write to PlayerMotion, whose
 * maintain flags stay set until OnEnd clears them. A missing reference fails a chase or location
 * task, while a missing controller only means that no command goes out.
 */
#include "player_ai/MovementTasks.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "utilities/MathfExtensions.h"
#include "player_ai/PlayerBlackboard.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;
using Engine::Vector2;

namespace {

// The pointer is borrowed from the shared variable and is null when no event is set, so callers
// test it and use it within one update.
const BaseEvent* EventOf(const SharedBaseEvent& event) { return event.Value().get(); }

ITeamSkipPositions* SkipPositionsOf(const Team* team) {
    // Asked every frame a player moves: the first such component, without a list of them all.
    return team != nullptr ? team->GetComponent<ITeamSkipPositions>() : nullptr;
}

}  // namespace

// ---- [Idle and direction]

TaskStatus GoToIdle::OnUpdate() {
    // There is no completion test, so the task runs until something outside ends it, even when it
    // has no controller to command.
    if (PlayerMovementController* const controller = Controller()) controller->GoToIdle();
    return TaskStatus::Running;
}

TaskStatus GoInDirection::OnUpdate() {
    if (PlayerMovementController* const controller = Controller()) {
        controller->GoInDirection(Direction.Value(), Urgency.Value());
    }
    return TaskStatus::Running;
}

// ---- [Location command]

bool LocationMovementTask::ApproachReference(Approach& approach) const {
    // Event and Mover are written before the check, so after a false return either may be null and
    // the three vectors are not filled in.
    approach.Event = EventOf(Event);
    approach.Mover = MovingPlayer();
    if (approach.Event == nullptr || !approach.Event->ReferencePosition || approach.Mover == nullptr) return false;
    const Vector2 r = *approach.Event->ReferencePosition;
    approach.Position = approach.Mover->PitchPosition();
    // Recomputed from the player's present position on each call, so the target shifts as the
    // player moves. From (0, 0) to a reference at (0, 10) with Offset 2, Back is (0, 2) and Target
    // (0, 8). With Offset 0, Back is zero and the target is the reference point itself.
    approach.Back = (r - approach.Position).Normalized() * Offset;
    approach.Target = r - approach.Back;
    return true;
}

void LocationMovementTask::IssueLocationCommand(const Vector2 target, const Vector2 facing,
                                                const bool stopAtTarget) const {
    PlayerMovementController* const controller = Controller();
    // Callers still return Running after this, so a task without a controller waits rather than
    // fails.
    if (controller == nullptr) return;
    const float urgency = Urgency.Value();
    const float facingUrgency = FacingUrgency.Value();
    // Exact and ContinuousFacing pick one of four controller calls. Range goes only to the rough
    // pair and FacingUrgency only to the continuous pair; in the other calls those settings have
    // no effect.
    if (Exact && ContinuousFacing) {
        controller->GoToTargetExactWithContinuousFacing(target, facing, urgency, facingUrgency, stopAtTarget,
                                                        SlowFactor);
    } else if (Exact) {
        controller->GoToTargetExactWithFinalFacing(target, facing, urgency, stopAtTarget, SlowFactor);
    } else if (ContinuousFacing) {
        controller->GoToTargetRoughWithContinuousFacing(target, facing, Range, urgency, facingUrgency, stopAtTarget,
                                                        SlowFactor);
    } else {
        controller->GoToTargetRoughWithFinalFacing(target, facing, Range, urgency, stopAtTarget, SlowFactor);
    }
}

void LocationMovementTask::SetSkipPosition(const Vector2 target) const {
    const RugbyBase::Player* const player = MovingPlayer();
    // Does nothing unless there is a player and the team carries an ITeamSkipPositions component,
    // so sides without one can run the same tasks.
    if (ITeamSkipPositions* const skips = SkipPositionsOf(_team.Get()); skips != nullptr && player != nullptr) {
        skips->SetPlayerSkipPosition(*player, target);
    }
}

void LocationMovementTask::UnsetSkipPosition() const {
    const RugbyBase::Player* const player = MovingPlayer();
    if (ITeamSkipPositions* const skips = SkipPositionsOf(_team.Get()); skips != nullptr && player != nullptr) {
        skips->UnsetPlayerSkipPosition(*player);
    }
}

// ---- [GoToLocation]

TaskStatus GoToLocation::OnUpdate() {
    Approach a{};
    if (!ApproachReference(a)) return TaskStatus::Failure;
    if (CompletesAt(Vector2::Distance(a.Position, a.Target))) {
        // Called whether or not SetSkipPosition is on, so completion also withdraws a skip
        // position that this task did not set.
        UnsetSkipPosition();
        return TaskStatus::Success;
    }
    // The qualified name is required: the bool member SetSkipPosition hides the base method of the
    // same name.
    if (SetSkipPosition) LocationMovementTask::SetSkipPosition(a.Target);
    // Back doubles as the facing: it points along the approach and has length Offset, so it is the
    // zero vector when Offset is 0.
    IssueLocationCommand(a.Target, a.Back, StopAtTarget);
    return TaskStatus::Running;
}

// ---- [GoToLocationWithFacing]

TaskStatus GoToLocationWithFacing::OnUpdate() {
    Approach a{};
    if (!ApproachReference(a)) return TaskStatus::Failure;
    const Vector2 heading = Heading.Value();
    // The event's direction is used only when the task's own heading is zero and the event has
    // one. HeadingScale applies to the task's own heading alone.
    const bool useOwnHeading = !heading.Equals(Vector2::zero) || !a.Event->ReferenceDirection;
    const Vector2 h = useOwnHeading ? heading * HeadingScale.Value() : *a.Event->ReferenceDirection;
    // The length of h counts as well as its direction. Heading (0, -1) with scale 2 and
    // HeadingOffset 1 moves a target of (10, 0) to (10, 2).
    const Vector2 target = a.Target - h * HeadingOffset;
    const float distance = Vector2::Distance(a.Position, target);
    if (CompletesAt(distance)) {
        if (!StopAtTarget) return TaskStatus::Success;
        // When stopping is wanted, being in range is not enough: the speed must also be below the
        // remaining distance. At 0.5 from the target a speed of 0.4 succeeds and 1.0 keeps
        // running.
        const float speed = a.Mover->CurrentVelocity().Magnitude();
        // No speed is below a distance of zero, so exactly on the target the test becomes a full
        // standstill.
        if (distance == 0.0f) return speed == 0.0f ? TaskStatus::Success : TaskStatus::Running;
        return speed < distance ? TaskStatus::Success : TaskStatus::Running;
    }
    IssueLocationCommand(target, h, StopAtTarget);
    return TaskStatus::Running;
}

// ---- [GoToLocationWithTeamFacing]

TaskStatus GoToLocationWithTeamFacing::OnUpdate() {
    Approach a{};
    if (!ApproachReference(a)) return TaskStatus::Failure;
    const Team* const team = _team.Get();
    // Without a team the heading falls back to straight along the pitch, (0, 1).
    const Vector2 h = (team != nullptr ? team->TeamHeading : Vector2(0.0f, 1.0f)) * HeadingScale;
    const Vector2 target = a.Target - h * HeadingOffset;
    // Distance alone decides here; there is no speed condition as in GoToLocationWithFacing.
    if (CompletesAt(Vector2::Distance(a.Position, target))) return TaskStatus::Success;
    IssueLocationCommand(target, h, StopAtTarget);
    return TaskStatus::Running;
}

// ---- [GoToLocationViaWaypoints]

TaskStatus GoToLocationViaWaypoints::OnUpdate() {
    // The cast gives null for an event of another type as well as for no event, and both fail. A
    // reference position is required even when waypoints supply the target.
    const auto* const event = dynamic_cast<const MoveViaWaypointsEvent*>(EventOf(Event));
    const RugbyBase::Player* const player = MovingPlayer();
    if (event == nullptr || !event->ReferencePosition || player == nullptr) return TaskStatus::Failure;
    const int32_t n = event->WayPoints ? static_cast<int32_t>(event->WayPoints->size()) : 0;
    // The clamp keeps the index valid should the list be shorter than CurrentWayPoint expects.
    // With no waypoints the reference position is the target.
    const Vector2 point = n > 0 ? (*event->WayPoints)[static_cast<std::size_t>(std::min(CurrentWayPoint, n - 1))]
                                : *event->ReferencePosition;
    const Vector2 position = player->PitchPosition();
    const Vector2 o = (point - position).Normalized() * Offset;
    const Vector2 target = point - o;
    Vector2 facing = o;
    const float distance = Vector2::Distance(position, target);
    // Only the last waypoint can complete the task or take the event's final facing. With an empty
    // list n is 0 and this is never true at index 0, so the player is sent on without completing.
    if (n == CurrentWayPoint + 1) {
        if (event->HasFinalFacingDirection) facing = event->FinalFacingDirection;
        if (CompletesAt(distance)) return TaskStatus::Success;
    }
    // Advance only before the last waypoint: stepping past it would drop the stop flag and
    // the completion test, and the player would never settle on its destination.
    if (CurrentWayPoint < n - 1 && distance < WaypointRange) ++CurrentWayPoint;
    // Tested after the advance, while target and facing date from before it: the update that steps
    // on still aims at the waypoint just reached, and the next update aims at the new one.
    const bool atLast = n == CurrentWayPoint + 1;
    IssueLocationCommand(target, facing, atLast && StopAtTarget);
    return TaskStatus::Running;
}

// ---- [GoToPlayer]

TaskStatus GoToPlayer::OnUpdate() {
    const BaseEvent* const event = EventOf(Event);
    const RugbyBase::Player* const player = MovingPlayer();
    const RugbyBase::Player* const reference = event != nullptr ? event->ReferencePlayer.Get() : nullptr;
    if (reference == nullptr || player == nullptr) return TaskStatus::Failure;
    const Vector2 b = player->PitchPosition();
    const Vector2 u = player->CurrentPitchVelocity();
    const Vector2 a = reference->PitchPosition();
    // The reference contributes its desired velocity, the pursuer its current one; a reference
    // without a motion counts as standing still.
    const Vector2 w = reference->PlayerMotion ? reference->PlayerMotion->DesiredPitchVelocity() : Vector2::zero;
    Vector2 pursuitVelocity;
    float time = 0.0f;
    // Solved relative to the pursuer's own motion, hence w - u; adding u * time below returns the
    // result to pitch coordinates. The pursuit speed grows with current speed: at 4 with Urgency
    // 0.8 it is 4 x 1.5 x 0.8 = 4.8.
    const Vector2 meeting = MathfExtensions::GetMovingIntersectionPoint(a, w - u, b, u.Magnitude() * 1.5f * Urgency.Value(),
                                                                        pursuitVelocity, time);
    const bool valid = !std::isnan(meeting.x) && !std::isnan(meeting.y) && !std::isnan(time);
    // A NaN in the point or the time means there is no usable meeting, and the reference's present
    // position is the goal.
    const Vector2 goal = valid ? meeting + u * time : a;
    // Range is measured to the predicted goal, which can be some way from the reference player.
    if (CompleteInRange && Vector2::Distance(b, goal) < Range) return TaskStatus::Success;
    if (PlayerMovementController* const controller = Controller()) {
        controller->GoToTargetExact(goal, Urgency.Value(), StopAtTarget, 2.0f);
    }
    return TaskStatus::Running;
}

// ---- [GoToBall]

Vector2 GoToBall::BallTarget(Ball& ball) {
    const Ball::Mode mode = ball.BallMode();
    Engine::Vector3 target;
    if (mode == Ball::Mode::Loose || mode == Ball::Mode::Kicked) {
        const float height = ball.GetTransform()->Position().y;
        // The ball's present height picks the prediction: above jumping reach, the time to that
        // height; above standing reach, the time to that one; otherwise the time to the bounce.
        const float time = height > Ball::kJumpCatchHeight       ? ball.TimeToProjectileJumpingCatchHeight()
                           : height > Ball::kStandingCatchHeight ? ball.TimeToProjectileStandingCatchHeight()
                                                                 : ball.TimeToProjectileBounce();
        target = ball.GetFutureProjectilePosition(time);
    } else {
        target = ball.EffectivePosition();
    }
    // World y is height, so pitch y comes from world z.
    return {target.x, target.z};
}

TaskStatus GoToBall::OnUpdate() {
    const BaseEvent* const event = EventOf(Event);
    Ball* const ball = event != nullptr ? event->ReferenceBall.Get() : nullptr;
    const RugbyBase::Player* const player = MovingPlayer();
    if (ball == nullptr || player == nullptr) return TaskStatus::Failure;
    const Vector2 target = BallTarget(*ball);
    // The side's skip positions are looked up only on the paths that use them.
    if (CompleteInRange && Vector2::Distance(player->PitchPosition(), target) < Range) {
        // Returning here skips the set below, so a completed chase ends with the position
        // withdrawn.
        if (ITeamSkipPositions* const skips = SkipPositionsOf(_team.Get())) skips->UnsetPlayerSkipPosition(*player);
        return TaskStatus::Success;
    }
    if (SetSkipPosition) {
        if (ITeamSkipPositions* const skips = SkipPositionsOf(_team.Get())) skips->SetPlayerSkipPosition(*player, target);
    }
    const PlayerBlackboard* const blackboard = BlackboardOf(player);
    // Without a blackboard the distance counts as 0, which brings the urgency down to 0.
    const float distanceToBall = blackboard != nullptr ? blackboard->DistanceToBall() : 0.0f;
    // Urgency eases off near the ball. With Urgency 0.8, a distance of 7.2 gives 2.88, clamped to
    // 1, and a distance of 1 gives 0.4; below 2.5 the result drops under 1.
    const float urgency = Engine::Mathf::Clamp(Urgency.Value() * distanceToBall * 0.5f, 0.0f, 1.0f);
    PlayerMovementController* const controller = Controller();
    if (controller != nullptr) {
        const Team* const team = _team.Get();
        if (TeamFacing && team != nullptr) {
            controller->GoToTargetExactWithFinalFacing(target, team->TeamHeading, urgency, StopAtTarget, 2.0f);
        } else {
            controller->GoToTargetExact(target, urgency, StopAtTarget, 2.0f);
        }
    }
    return TaskStatus::Running;
}

// ---- [MaintainCurrentVelocityAndFacing]

void MaintainCurrentVelocityAndFacing::SetMaintain(const bool maintain) const {
    const RugbyBase::Player* const player = MovingPlayer();
    PlayerMotion* const motion = player != nullptr ? player->PlayerMotion.Get() : nullptr;
    if (motion == nullptr) return;
    motion->MaintainCurrentVelocity = maintain;
    motion->MaintainCurrentFacing = maintain;
}

void MaintainCurrentVelocityAndFacing::OnStart() { SetMaintain(true); }

TaskStatus MaintainCurrentVelocityAndFacing::OnUpdate() {
    // Setting the flags again restores them if something else cleared them, as
    // HookOntoPlayer::OnEnd does for its player.
    SetMaintain(true);
    return TaskStatus::Running;
}

// The flags go to false whatever they were before OnStart.
void MaintainCurrentVelocityAndFacing::OnEnd() { SetMaintain(false); }

// ---- [HookOntoPlayer]

void HookOntoPlayer::OnStart() {
    const RugbyBase::Player* const player = Player.Value().Get();
    _thisMotion = player != nullptr ? player->PlayerMotion : Engine::Ref<PlayerMotion>();
    // Cleared first so that a restart without a reference player cannot go on following the one
    // from the previous run.
    _hookingMotion = {};
    const BaseEvent* const event = EventOf(Event);
    const RugbyBase::Player* const reference = event != nullptr ? event->ReferencePlayer.Get() : nullptr;
    if (reference == nullptr) return;
    _hookingMotion = reference->PlayerMotion;
    PlayerMotion* const self = _thisMotion.Get();
    PlayerMotion* const hooking = _hookingMotion.Get();
    if (self == nullptr || hooking == nullptr) return;
    if (VelocityHooked) self->SetCurrentPitchVelocity(hooking->CurrentPitchVelocity());
    if (PositionHooked) {
        // Taken only here, so PositionHooked has to be set before OnStart for Hook to use a
        // current offset. A player at (0, 0, 0) hooked to one at (2, 0, 1) stores (-2, 0, -1).
        _positionOffset = self->GetTransform()->Position() - hooking->GetTransform()->Position();
    }
    self->MaintainCurrentFacing = true;
    self->MaintainCurrentVelocity = true;
}

void HookOntoPlayer::Hook() const {
    PlayerMotion* const self = _thisMotion.Get();
    const PlayerMotion* const hooking = _hookingMotion.Get();
    if (self == nullptr || hooking == nullptr) return;
    if (VelocityHooked) self->SetCurrentPitchVelocity(hooking->CurrentPitchVelocity());
    // Placed from the stored offset rather than moved by a step, so the separation does not drift
    // over many updates.
    if (PositionHooked) self->GetTransform()->SetPosition(hooking->GetTransform()->Position() + _positionOffset);
    self->MaintainCurrentFacing = true;
    self->MaintainCurrentVelocity = true;
}

TaskStatus HookOntoPlayer::OnUpdate() {
    Hook();
    return TaskStatus::Running;
}

void HookOntoPlayer::OnEnd() {
    // Only the hooked player's flags are cleared; the velocity last copied to it is left in place.
    if (PlayerMotion* const self = _thisMotion.Get()) {
        self->MaintainCurrentFacing = false;
        self->MaintainCurrentVelocity = false;
    }
}

}  // namespace RugbyBase::PlayerBehavior
