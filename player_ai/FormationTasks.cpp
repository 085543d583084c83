/*
 * Steers players who are off the ball and decides who counts as holding a formation slot. The
 * three movement tasks each work out a pitch target in OnUpdate, hand it to the movement
 * controller and stay Running, so the target is refreshed every tick. Tracking and support take
 * their ball from the event in OnStart, which therefore has to run before OnUpdate; without a ball
 * they fail. The control loop moves nobody and only writes the InFormation flag of the player's
 * AI.
 */
#include "player_ai/FormationTasks.h"

#include <cmath>

#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/PlayerMovementController.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;
using Engine::Vector2;

namespace {

// An event that is null gives an empty Ref, which the tasks' OnUpdate later turns into Failure.
Engine::Ref<Ball> BallOfEvent(const SharedBaseEvent& event) {
    const BaseEvent* const record = event.Value().get();
    return record != nullptr ? record->ReferenceBall : Engine::Ref<Ball>();
}

}  // namespace

// ---- [FollowFormation]

float FollowFormation::SlowFactorFor(const Team& team) {
    // The match ball's carrier counts only when it plays for this side.
    const RugbyBase::Player* const carrier = team.PossessionPlayerPointer();
    if (carrier == nullptr || carrier->Team.Get() != &team) return 6.0f;
    // Only speed along the heading counts, and its sign is dropped. With heading (0, -1), a
    // velocity of (0, -1.5) gives 1.5 and so the floor of 0.5, while (6, 0) gives 0 and so 2.
    const float upField = std::fabs(Vector2::Dot(carrier->CurrentPitchVelocity(), team.TeamHeading));
    return Engine::Mathf::Clamp(2.0f - upField, 0.5f, 2.0f);
}

TaskStatus FollowFormation::OnUpdate() {
    const Team* const team = _team.Get();
    const PlayerAI* const ai = _playerAI.Get();
    PlayerMovementController* const controller = Controller();
    if (team == nullptr || ai == nullptr || controller == nullptr) return TaskStatus::Running;
    const float k = SlowFactorFor(*team);
    // A heading of -1 mirrors both axes, so slot (10, 20) becomes pitch position (-10, -20).
    const Vector2 target = ai->FormationPosition * team->TeamHeading.y;
    if (IsRestart) {
        controller->GoToTargetRoughWithFinalFacing(target, team->TeamHeading, Range.Value(), Urgency.Value(), true, k);
    } else {
        controller->GoToTargetRoughWithContinuousFacing(target, team->TeamHeading, Range.Value(), Urgency.Value(),
                                                        FacingUrgency.Value(), true, k);
    }
    return TaskStatus::Running;
}

// ---- [FormationControlLoop]

TaskStatus FormationControlLoop::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Player* const player = Player.Value().Get();
    PlayerAI* const ai = AIOf(player);
    if (match == nullptr || ai == nullptr) return TaskStatus::Running;
    const RugbyBase::Match::MatchState state = match->State();
    // Returning before the flag is written keeps the value from the last tick for as long as play
    // is stopped.
    if (state == RugbyBase::Match::MatchState::Stopped) return TaskStatus::Running;
    if ((state == RugbyBase::Match::MatchState::Penalty && !ai->CanAct()) || UserControlled.Value() ||
        AIControlled.Value()) {
        ai->InFormation = false;
    } else {
        // The memo is a member because it must outlive the tick: it lets the breakdown's answer be
        // reused until something changes.
        ai->InFormation = !ai->IsDowned() && !TaskExtensions::IsPlayerInBreakdown(*player, _involvement);
    }
    return TaskStatus::Running;
}

// ---- [TrackPlayer]

void TrackPlayer::OnStart() { _ball = BallOfEvent(Event); }

TaskStatus TrackPlayer::OnUpdate() {
    const Ball* const ball = _ball.Get();
    if (ball == nullptr) return TaskStatus::Failure;
    const Team* const team = _team.Get();
    const PlayerAI* const ai = _playerAI.Get();
    PlayerMovementController* const controller = Controller();
    if (team == nullptr || ai == nullptr || controller == nullptr) return TaskStatus::Running;
    const float h = team->TeamHeading.y;
    // Across the pitch the target leads the ball by 0.3 of its velocity: x 10 moving at -5 gives
    // 8.5. The depth comes from the slot alone.
    const Vector2 target(ball->EffectivePitchPosition().x + ball->EffectivePitchVelocity().x * 0.3f,
                         ai->FormationPosition.y * h);
    controller->GoToTargetRoughWithContinuousFacing(target, team->TeamHeading, Range.Value(), Urgency.Value(),
                                                    FacingUrgency.Value(), true, 6.0f);
    return TaskStatus::Running;
}

// ---- [SupportPlayer]

void SupportPlayer::OnStart() { _ball = BallOfEvent(Event); }

TaskStatus SupportPlayer::OnUpdate() {
    const Ball* const ball = _ball.Get();
    const BaseEvent* const event = Event.Value().get();
    if (ball == nullptr) return TaskStatus::Failure;
    const Team* const team = _team.Get();
    const RugbyBase::Player* const player = MovingPlayer();
    PlayerMovementController* const controller = Controller();
    // An event without a support offset is not a support request.
    if (event == nullptr || !event->ReferenceDirection) return TaskStatus::Failure;
    if (team == nullptr || player == nullptr || controller == nullptr) return TaskStatus::Running;
    const float h = team->TeamHeading.y;
    const Vector2 support = ball->PitchPosition() + *event->ReferenceDirection * h;
    // Measured to the support point before the velocity lead and the touch line clamp, so neither
    // affects the slow factor.
    const float distance = Vector2::Distance(player->PitchPosition(), support);
    Vector2 target = support + ball->EffectivePitchVelocity() * VelocityFactor.Value();
    const float limit = TaskExtensions::TouchLineOffset(*player) - TouchAvoidRange;
    target.x = Engine::Mathf::Clamp(target.x, -limit, limit);
    // The threshold doubles as the near factor: with 3, a distance of 2.9 passes 3 and a distance
    // of 3.0 passes 1.
    const float slowFactor = distance >= SlowRangeThreshold ? 1.0f : SlowRangeThreshold;
    controller->GoToTargetRoughWithContinuousFacing(target, team->TeamHeading, Range.Value(), Urgency.Value(),
                                                    FacingUrgency.Value(), true, slowFactor);
    return TaskStatus::Running;
}

}  // namespace RugbyBase::PlayerBehavior
