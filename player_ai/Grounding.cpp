/*
 * Lets a player pick up, ground, dodge with or drop the ball, and answers the questions a
 * behaviour tree asks before choosing among these. The action tasks prepare their action and begin
 * it in OnStart, or later for a pickup still out of reach, then leave the running to the
 * PlayerTask base. For pickups and touchdowns, the change of possession waits for
 * OnAnimationTrigger. The conditions keep nothing between ticks and answer Success or Failure from
 * the current match state. RegisterGrounding makes all of them available by name.
 */
#include "player_ai/Grounding.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "match/Ball.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "utilities/MathfExtensions.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"
#include "players/TeamTacticsInterfaces.h"
#include "players/TouchdownCalculation.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

TaskStatus GroundingResult(const bool holds) { return holds ? TaskStatus::Success : TaskStatus::Failure; }

// Any missing link from player to team to match gives null, so callers need a single check.
Match* MatchOf(const Player* const player) {
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    return team != nullptr ? team->Match.Get() : nullptr;
}

// A result that is not null also proves that the player and its PlayerPossession exist, which
// IsGroundBallPossible relies on.
TouchdownCalculation* TouchdownOf(const Player* const player) {
    const PlayerPossession* const possession = player != nullptr ? player->PlayerPossession.Get() : nullptr;
    return possession != nullptr ? possession->TouchdownCalculation() : nullptr;
}

// The AI's own flag decides when there is an AI; the player's flag is used only without one.
bool IsHolderDowned(const Player& holder) {
    const PlayerAI* const ai = AIOf(&holder);
    return ai != nullptr ? ai->IsDowned() : holder.IsDowned();
}

// The user's assist setting for the user's player; always on for everyone else.
bool AssistEnabled(const Player* const player, const GameplayOptions::AutoMode mode) {
    const PlayerAI* const ai = AIOf(player);
    if (ai == nullptr || !ai->IsUserControl()) return true;
    const Match* const match = MatchOf(player);
    const Director* const director = match != nullptr ? match->Director.Get() : nullptr;
    const DirectorData* const data = director != nullptr ? director->DirectorData.get() : nullptr;
    // For the user's player, missing settings count as assist off, the opposite of the answer for
    // everyone else.
    if (data == nullptr) return false;
    // Comparing with the mode, not with zero, demands every bit of it, so a mode made of two bits
    // is not met by one.
    return (data->GameplayOptions.UserAutoplayOptions & mode) == mode;
}

}  // namespace

// ---- [Tasks]

void PickupBallTask::OnStart() {
    PlayerTask<PickupBallAction>::OnStart();
    const BaseEvent* const event = Event.Value().get();
    _ball = event != nullptr ? event->ReferenceBall : Engine::Ref<RugbyBase::Ball>();
    // Without an action the duration is 0, and CheckForPickupStart returns before using it.
    _pickupDuration = Action() != nullptr ? Action()->PickupTime() : 0.0f;
    _pickupStarted = false;
    // Begun together with the run so that OnAnimationTrigger can tell whether a restart was set up
    // in between.
    _restartWatch.Begin(Player.Value().Get());
    // Tried at once, so a ball already within reach does not cost a tick.
    CheckForPickupStart();
}

// Begins the pickup action at most once per run. Each early return leaves _pickupStarted false,
// and OnUpdate tries again on the next tick.
void PickupBallTask::CheckForPickupStart() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::Ball* const ball = _ball.Get();
    if (player == nullptr || ball == nullptr || Action() == nullptr || _pickupStarted) return;
    const float speed = player->CurrentVelocity().Magnitude();
    const Engine::Vector3 p = ball->EffectivePosition();
    // A ball more than 2 m up is left alone until it comes down.
    if (p.y > 2.0f) return;
    // A ball dropped during this frame is not yet to be had: the laws rule on it first, at the
    // start of the next frame, so neither side gains from updating first.
    if (ball->BallMode() == RugbyBase::Ball::Mode::Loose && !ball->IsLooseSinceEarlierFrame()) return;
    const RugbyBase::Match* const match = Match.Value().Get();
    // After a knock-on at 100 s with an ignore time of 1.5, no pickup begins before 101.5 s; at
    // exactly 101.5 it may.
    if (match != nullptr && match->CurrentKnockOn &&
        Engine::Time::TimeSinceStart() < match->CurrentKnockOn->MatchRealTime + KnockOnIgnoreTime.Value()) {
        return;
    }
    const Engine::Vector3 v = ball->EffectiveVelocity();
    Engine::Vector2 pursuit;
    float t = 0.0f;
    // Height is dropped and x and z serve as the pitch axes. The player's current speed is used,
    // so the meeting time shifts from tick to tick as the player speeds up or slows down.
    MathfExtensions::GetMovingIntersectionPoint({p.x, p.z}, {v.x, v.z}, player->PitchPosition(), speed, pursuit, t);
    // A meeting time that is not finite means the player never reaches the ball.
    if (std::isfinite(t) && t <= _pickupDuration) {
        // The action begins once the meeting is no further off than the pickup takes: with a
        // duration of 0.5 s, a meeting in 0.4 s starts it and one in 0.6 s waits.
        Action()->BeginAction();
        _pickupStarted = true;
    }
}

TaskStatus PickupBallTask::OnUpdate() {
    const RugbyBase::Ball* const ball = _ball.Get();
    if (ball == nullptr) return TaskStatus::Success;
    // Any holder on his feet ends the task with Success, this player included once the trigger has
    // given him the ball. A downed holder does not end it.
    if (const RugbyBase::Player* const holder = ball->PossessionPlayer().Get()) {
        if (!IsHolderDowned(*holder)) return TaskStatus::Success;
    }
    if (!_pickupStarted) {
        CheckForPickupStart();
        // A pickup that has just begun falls through, so the base update runs in the same tick.
        if (!_pickupStarted) return TaskStatus::Running;
    }
    return PlayerTask<PickupBallAction>::OnUpdate();
}

// Distance is checked again here because the ball may have moved since the action began. When the
// ball is out of range or a restart has come, possession stays as it was.
bool PickupBallTask::OnAnimationTrigger() {
    RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::Ball* const ball = _ball.Get();
    // A restart set up since the run onto the ball began has it (a ball gone dead or into touch).
    if (player != nullptr && ball != nullptr && !_restartWatch.RestartSetUpSince() &&
        (player->PitchPosition() - ball->EffectivePitchPosition()).Magnitude() <
            player->Limits().Other.MaximumBallRetrieveRange) {
        Possession.SetValue(true);
        if (player->PlayerPossession) player->PlayerPossession->PossessBall(_ball);
        player->InvokeMessage("SuccessfulPickupBall");
    }
    // Ends the action whether or not the ball was taken.
    if (Action() != nullptr) Action()->EndAction();
    return true;
}

// Gives the share of speed lost per second once the trigger has fired; None gives 0 and so no
// braking.
float TouchdownTask::GetSlowPlayerScale(const TouchdownAction::Type type) {
    switch (type) {
        case TouchdownAction::Type::TryDiveFlamboyant: return kSlowPlayerScaleTryDiveFlamboyant;
        case TouchdownAction::Type::TryTouchdown: return kSlowPlayerScaleTryTouchdown;
        case TouchdownAction::Type::TryDive: return kSlowPlayerScaleTryDive;
        case TouchdownAction::Type::Touchdown: return kSlowPlayerScaleGroundBall;
        case TouchdownAction::Type::None: break;
    }
    return 0.0f;
}

bool TouchdownTask::IsDiving(const TouchdownAction::Type type) {
    return type == TouchdownAction::Type::TryDiveFlamboyant || type == TouchdownAction::Type::TryDive;
}

// Order matters: the best result is written to the action before BeginAction, and the type and
// position are read back from ActionInt, ActionX and ActionY only after it. When there is no best
// result, the action's fields are left as they are.
void TouchdownTask::OnStart() {
    PlayerTask<TouchdownAction>::OnStart();
    _touchdownType = TouchdownAction::Type::None;
    _touchdownStopPlayer = false;
    RugbyBase::Player* const player = Player.Value().Get();
    TouchdownAction* const action = Action();
    // Without the grounding action there is nothing to play: the task ends at once.
    if (action == nullptr || player == nullptr) {
        if (action == nullptr) Engine::Log::Warning("TouchdownTask: no \"Touchdown\" action");
        return;
    }
    if (TouchdownCalculation* const calculation = TouchdownOf(player)) {
        if (const std::optional<OutcomeData> best = calculation->BestResult()) {
            action->TouchdownType = best->TouchdownType;
            action->TargetPosition = best->PlayerPosition;
        }
    }
    action->BeginAction();
    _touchdownType = static_cast<TouchdownAction::Type>(action->ActionInt);
    if (_touchdownType == TouchdownAction::Type::None) return;
    _touchdownPlayerPosition = Engine::Vector2(action->ActionX, action->ActionY);
    // Fixed once at the start, so the run keeps its line even as the player nears or passes the
    // spot.
    _touchdownFacingDirection = (_touchdownPlayerPosition - player->PitchPosition()).Normalized();
}

// Works in two phases split by the animation trigger: before it the player is driven towards the
// grounding spot, after it the player's velocity is braked.
TaskStatus TouchdownTask::OnUpdate() {
    RugbyBase::Player* const player = Player.Value().Get();
    if (Action() == nullptr || player == nullptr) return TaskStatus::Success;
    if (_touchdownType != TouchdownAction::Type::None) {
        if (!_touchdownStopPlayer) {
            if (PlayerMovementController* const controller = MovementController.Value().Get()) {
                controller->GoInDirection(_touchdownFacingDirection, 0.5f);
                // Only a player already faster than 2.5 is told to keep his velocity; a slower one
                // is left to the controller.
                if (player->CurrentPitchVelocity().Magnitude() > 2.5f) controller->SetMaintainCurrentVelocity(true);
            }
        } else if (player->PlayerMotion) {
            const Engine::Vector2 v = player->PlayerMotion->CurrentVelocity();
            // Each tick removes a share of what is left, so the speed fades instead of falling
            // evenly: scale 2 and a tick of 0.02 s take 4%, from 5 to 4.8. Scale times tick must
            // stay below 1 for the direction to hold.
            player->PlayerMotion->SetCurrentVelocity(v - v * (GetSlowPlayerScale(_touchdownType) * DeltaTime()));
        }
    }
    return PlayerTask<TouchdownAction>::OnUpdate();
}

bool TouchdownTask::OnAnimationTrigger() {
    // A plain Touchdown keeps the ball in possession at the trigger; the other types let it go
    // here.
    if (_touchdownType != TouchdownAction::Type::Touchdown) ReleaseBall();
    _touchdownStopPlayer = true;
    return true;
}

void TouchdownTask::ReleaseBall() {
    RugbyBase::Player* const player = Player.Value().Get();
    if (player != nullptr && player->PlayerPossession) player->PlayerPossession->DepossessBall();
}

void DodgeToDirectionTask::OnStart() {
    PlayerTask<DodgeAction>::OnStart();
    // The cast gives null both for a missing event and for one of another type, so one check
    // covers the two.
    const auto* const event = dynamic_cast<const DodgeToDirectionEvent*>(Event.Value().get());
    _refused = event == nullptr || Action() == nullptr;
    if (event == nullptr) Engine::Log::Warning("DodgeToDirectionTask: the current event is not a DodgeToDirectionEvent");
    if (_refused) return;
    // Set before BeginAction so that the action starts with this event's direction.
    Action()->DodgeDirection = event->Direction;
    Action()->BeginAction();
}

TaskStatus DodgeToDirectionTask::OnUpdate() {
    // A refused dodge ends with Success, so it does not count as a failure in the tree.
    return _refused ? TaskStatus::Success : PlayerTask<DodgeAction>::OnUpdate();
}

// Finishes in a single tick and succeeds even when there is no player or possession to act on.
TaskStatus DropBallTask::OnUpdate() {
    RugbyBase::Player* const player = Player.Value().Get();
    if (player != nullptr && player->PlayerPossession) player->PlayerPossession->DepossessBall();
    return TaskStatus::Success;
}

// ---- [Conditions]

TaskStatus IsInPossessionOfBall::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    return GroundingResult(player != nullptr && player->PlayerInPossession());
}

TaskStatus IsPossessionPlayerDowned::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Ball* const ball = match != nullptr ? match->Ball.Get() : nullptr;
    const RugbyBase::Player* const holder = ball != nullptr ? ball->PossessionPlayer().Get() : nullptr;
    // With no match, ball or holder the answer is also Success, so this means that no holder is on
    // his feet.
    return GroundingResult(holder == nullptr || IsHolderDowned(*holder));
}

TaskStatus IsTryPossible::OnUpdate() {
    TouchdownCalculation* const calculation = TouchdownOf(Player.Value().Get());
    if (calculation == nullptr) return TaskStatus::Failure;
    // Leaves out the case where a plain Touchdown is possible, which IsGroundBallPossible
    // requires; on the same calculation the two never both succeed.
    return GroundingResult(calculation->IsPossible() && !(*calculation)[TouchdownAction::Type::Touchdown].IsPossible);
}

TaskStatus IsGroundBallPossible::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    TouchdownCalculation* const calculation = TouchdownOf(player);
    if (calculation == nullptr || !(*calculation)[TouchdownAction::Type::Touchdown].IsPossible) {
        return TaskStatus::Failure;
    }
    const RugbyBase::Match* const match = MatchOf(player);
    const float tryLine = match != nullptr ? match->PitchOffsets().TryLineOffset : MatchPitchOffsets{}.TryLineOffset;
    // The absolute value covers both ends of the pitch. Standing exactly on the line fails: with
    // an offset of 50, y = -50.5 passes and y = 50 does not.
    if (Engine::Mathf::Abs(player->PitchPosition().y) <= tryLine) return TaskStatus::Failure;
    if (!Prevent5mScrum.Value()) return TaskStatus::Success;
    const RugbyBase::Ball* const ball = player->PlayerPossession->PossessionBall().Get();
    const RugbyBase::Player* const previous = ball != nullptr ? ball->PreviousPossessionPlayer().Get() : nullptr;
    // With the scrum guard on, grounding needs a previous holder from the other side; a ball with
    // no previous holder fails.
    return GroundingResult(previous != nullptr && previous->Team != player->Team);
}

TaskStatus IsUnderPressure::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const Engine::Ref<Team> opponents = team != nullptr ? team->OpposingTeam() : Engine::Ref<Team>();
    const ITeamBlackboard* const board = opponents ? opponents->ActiveBlackboard.get() : nullptr;
    // The count is checked first because place 0 in the order exists only when someone is listed.
    if (board == nullptr || board->BallDistancePlayerCount() <= 0) return TaskStatus::Failure;
    const RugbyBase::Player* const nearest = board->GetPlayerByBallDistanceOrder(0);
    if (nearest == nullptr) return TaskStatus::Failure;
    // The opponent is chosen by distance to the ball, but the pressure is his distance to this
    // player, which must be strictly below the minimum.
    return GroundingResult((nearest->PitchPosition() - player->PitchPosition()).Magnitude() < MinimumPressureDistance.Value());
}

TaskStatus IsAutoGroundEnabled::OnUpdate() {
    return GroundingResult(AssistEnabled(Player.Value().Get(), GameplayOptions::AutoMode::Ground));
}

TaskStatus IsAutoTryEnabled::OnUpdate() {
    return GroundingResult(AssistEnabled(Player.Value().Get(), GameplayOptions::AutoMode::Try));
}

// ---- [Registration]

void RegisterGrounding(BT::TaskRegistry& r) {
    // Each key is this prefix plus the class name written out as text, so renaming a class does
    // not change the name it is looked up by.
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<PickupBallTask>(ns + "PickupBallTask");
    r.Register<TouchdownTask>(ns + "TouchdownTask");
    r.Register<DodgeToDirectionTask>(ns + "DodgeToDirectionTask");
    r.Register<DropBallTask>(ns + "DropBallTask");
    r.Register<IsInPossessionOfBall>(ns + "IsInPossessionOfBall");
    r.Register<IsPossessionPlayerDowned>(ns + "IsPossessionPlayerDowned");
    r.Register<IsTryPossible>(ns + "IsTryPossible");
    r.Register<IsGroundBallPossible>(ns + "IsGroundBallPossible");
    r.Register<IsUnderPressure>(ns + "IsUnderPressure");
    r.Register<IsAutoGroundEnabled>(ns + "IsAutoGroundEnabled");
    r.Register<IsAutoTryEnabled>(ns + "IsAutoTryEnabled");
}

}  // namespace RugbyBase::PlayerBehavior
