/*
 * Throws the ball by hand to a chosen receiver or, for direction passes and offloads that find
 * none, into space. A pass task aims the pass action when it starts and then waits for the
 * animation trigger, where it either takes a ball it began without or releases the one it holds.
 * The offload task chooses and throws within a single update. Targeted releases work out a catch
 * point and time from the flight rules, end the passer's possession, throw, and then post a
 * CatchPass event to the receiver's AI. Untargeted releases draw a random direction and distance
 * and tell nobody.
 */
#include "player_ai/Passing.h"

#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "match/Ball.h"
#include "utilities/MathfExtensions.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// A player without a team is treated as heading along +y, so the direction code still has a vector
// to turn.
Engine::Vector2 HeadingOf(const Player& player) {
    return player.Team ? player.Team->TeamHeading : Engine::Vector2(0.0f, 1.0f);
}

// Pitch y becomes world z and the height is 0: (3, 4) turns into (3, 0, 4).
Engine::Vector3 Flat(const Engine::Vector2 v) { return {v.x, 0.0f, v.y}; }

// Tells the receiver where and when to catch, in the passing task's own record.
void PostCatchPass(PostedEventRecord<CatchPassEvent>& posted, const Player& passer, const Engine::Ref<Ball>& ball,
                   Player& receiver, const Engine::Vector2 point, const float time, const float quality,
                   const bool fromOffload) {
    // Both callers have already thrown the ball at this point, so a receiver without an AI is
    // merely not told and the throw stands.
    PlayerAI* const ai = AIOf(&receiver);
    if (ai == nullptr) return;
    CatchPassEvent event;
    event.EventName = "CatchPass";
    event.ReferencePlayer = passer.GetPlayerRef();
    event.ReferenceBall = ball;
    event.ReferenceTime = time;
    event.ReferencePosition = point;
    event.PassQuality = quality;
    event.FromOffload = fromOffload;
    // The local event only carries the values; what is fired is the record that Next returns, and
    // it takes the place of whatever the receiver's main event slot held.
    ai->FireEvent(posted.Next(event, ai->CurrentEventRecord()));
}

}  // namespace

// ---- [Rules]

Engine::Vector2 PassingRules::TurnByYaw(const Engine::Vector2 direction, const float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    const float c = Engine::Mathf::Cos(r);
    const float s = Engine::Mathf::Sin(r);
    // The signs make positive yaw clockwise seen with +y up and +x to the right: (0, 1) turned by
    // 90 has c = 0 and s = 1 and gives (1, 0). The length of the vector is kept, so a unit heading
    // stays a unit direction.
    return {direction.x * c + direction.y * s, -direction.x * s + direction.y * c};
}

// Tries three answers in turn: the true meeting point, the farthest reachable point on the
// receiver's line, and the spot where the receiver stands. Each path writes the time that belongs
// to its point, so callers can use both without checking.
Engine::Vector2 PassingRules::MeetingPoint(const Engine::Vector2 at, const Engine::Vector2 velocity,
                                           const Engine::Vector2 from, const float lateralSpeed, float& time,
                                           const float longestFlight) {
    Engine::Vector2 ballVelocity;
    float t = 0.0f;
    const Engine::Vector2 point =
        MathfExtensions::GetMovingIntersectionPoint(at, velocity, from, lateralSpeed, ballVelocity, t);
    // The finite checks reject the case where ball and receiver never meet. With the default
    // infinite longestFlight, any finite meeting is accepted here.
    if (std::isfinite(t) && std::isfinite(point.x) && std::isfinite(point.y) && t <= longestFlight) {
        time = t;
        return point;
    }
    const float distance = (at - from).Magnitude();
    const float reach = lateralSpeed * longestFlight;
    // An infinite flight limit makes the reach infinite too, and the quadratic below would then
    // yield no usable point, so that case drops through to the receiver's present spot. So does a
    // receiver who already stands beyond the reach.
    if (std::isfinite(reach) && distance <= reach) {
        // |at + velocity * s - from| = reach: the first s on the receiver's line at the throw's reach.
        const Engine::Vector2 offset = at - from;
        // Coefficients of a * s^2 + b * s + c = 0. As the receiver starts within the reach, c is
        // at most 0, so the larger root is the moment he leaves the circle the ball can cover.
        const float a = velocity.SqrMagnitude();
        const float b = 2.0f * Engine::Vector2::Dot(offset, velocity);
        const float c = offset.SqrMagnitude() - reach * reach;
        float s = 0.0f;
        // A standing receiver has a = 0 and keeps s = 0, which avoids dividing by zero. Example:
        // offset (10, 0), velocity (0, 9) and a reach of 15 give a = 81, b = 0, c = -125, so s is
        // about 1.24 and the point is (10, 11.18). The Max calls keep rounding from producing a
        // negative root or a negative s.
        if (a > 0.0f) s = Engine::Mathf::Max((-b + std::sqrt(Engine::Mathf::Max(b * b - 4.0f * a * c, 0.0f))) / (2.0f * a), 0.0f);
        // The ball needs the whole flight to cover the reach, so this is the ball's arrival time
        // and not s, the receiver's.
        time = longestFlight;
        return at + velocity * s;
    }
    // A throw with no speed across the ground gets time 0 instead of a division by zero.
    time = lateralSpeed > 0.0f ? distance / lateralSpeed : 0.0f;
    return at;
}

float PassingRules::LongestFlight(const float lateralSpeed, const float maximumSpeed, const float distance) {
    const float flat = lateralSpeed > 0.0f ? distance / lateralSpeed : 0.0f;
    // Square of the vertical speed left once the lateral part is spent, held at 0 when the lateral
    // speed is at or above the cap. Example: 15 at most and 12 across leave 225 - 144 = 81, so 9
    // m/s upward, 2 * 9 / 9.81 = 1.83 s in the air and about 1.56 s after the trim.
    const float rising = Engine::Mathf::Max(maximumSpeed * maximumSpeed - lateralSpeed * lateralSpeed, 0.0f);
    return Engine::Mathf::Max(kFlightReach * 2.0f * std::sqrt(rising) / kGravity, flat);
}

// At the ends of r, Right spans 80 to 110 degrees from the heading and Left mirrors it, so beyond
// r = 10 the ball goes slightly backward.
Engine::Vector2 PassingRules::UntargetedPassDirection(const Engine::Vector2 heading,
                                                      const PassAction::Direction direction, const float r) {
    switch (direction) {
        case PassAction::Direction::Right: return TurnByYaw(heading, 80.0f + r);
        // Forward throws behind the passer: the heading is reversed and then turned by r. For
        // heading (0, 1) and r = 30 that is about (-0.5, -0.87).
        case PassAction::Direction::Forward: return TurnByYaw(heading * -1.0f, r);
        case PassAction::Direction::Left: break;
    }
    return TurnByYaw(heading, -80.0f - r);
}

Engine::Vector2 PassingRules::UntargetedOffloadDirection(const Engine::Vector2 heading,
                                                         const PassAction::Direction direction, const float r) {
    switch (direction) {
        case PassAction::Direction::Right: return TurnByYaw(heading, 80.0f + r);
        // With r from 0 to 40 this runs from -160 to -120 degrees, which is behind the passer on
        // the left. Right and Left reach 120 degrees here because r goes further than for a pass.
        case PassAction::Direction::Forward: return TurnByYaw(heading, r - 160.0f);
        case PassAction::Direction::Left: break;
    }
    return TurnByYaw(heading, -80.0f - r);
}

const PassResult& PassingRules::CellWithFallback(PassCalculation& grid, const PassAction::Direction direction,
                                                 const PassAction::PassLength length) {
    // The result can still be without a player when both lengths are empty, so the caller has to
    // test it before aiming.
    const PassResult& cell = grid(direction, length);
    if (cell.Player) return cell;
    if (length == PassAction::PassLength::Long) return grid(direction, PassAction::PassLength::Short);
    if (length == PassAction::PassLength::Short) return grid(direction, PassAction::PassLength::Long);
    return cell;
}

// ---- [Pass tasks]

void PassToPlayerTask::OnStart() {
    PlayerTask<PassAction>::OnStart();
    const BaseEvent* const event = Event.Value().get();
    // The ball is remembered from the event because it may only be picked up later, at the
    // trigger.
    _ball = event != nullptr ? event->ReferenceBall : Engine::Ref<RugbyBase::Ball>();
    const RugbyBase::Player* const passer = Passer();
    // Settled once at the start: only a passer who begins without the ball may take it later. This
    // and the restart watch are set before StartAction, so the trigger can rely on both.
    _takesBall = passer != nullptr && !passer->PlayerInPossession();
    _restartWatch.Begin(passer);
    StartAction();
}

void PassToPlayerTask::StartAction() {
    const BaseEvent* const event = Event.Value().get();
    // An event that names no player leaves the action's target as it was; the action begins in
    // either case.
    if (event != nullptr && event->ReferencePlayer) PassToPlayer(event->ReferencePlayer, 1.0f);
    if (Action() != nullptr) Action()->BeginAction();
}

void PassToPlayerTask::PassToPlayer(const Engine::Ref<RugbyBase::Player>& targetPlayer, const float passQuality) {
    PassAction* const action = Action();
    RugbyBase::Player* const passer = Passer();
    if (action == nullptr || passer == nullptr) return;
    // The target and quality are stored before the receiver is checked, so an empty reference
    // clears an earlier target. The direction and length then keep their old values.
    action->TargetPlayer = targetPlayer;
    _passQuality = passQuality;
    const RugbyBase::Player* const receiver = targetPlayer.Get();
    if (receiver == nullptr) return;
    const Engine::Vector3 toReceiver = receiver->Position() - passer->Position();
    // The angle is measured from the way the passer's body faces, not from the team heading. When
    // it or the distance fits no category, the throw falls back to Left and Long.
    const float angle = PassCalculation::SignedYaw(passer->Forward(), toReceiver);
    action->ThrowDirection =
        PassCalculation::GetPlayerDirectionFromSignedAngle(*passer, angle).value_or(PassAction::Direction::Left);
    action->ThrowPassLength =
        PassCalculation::GetPassLengthFromDistance(*passer, toReceiver.Magnitude()).value_or(PassAction::PassLength::Long);
}

bool PassToPlayerTask::TakeBallIfNotHeld() {
    RugbyBase::Player* const passer = Passer();
    if (passer == nullptr || passer->PlayerInPossession()) return false;
    const bool take = _takesBall && !_restartWatch.RestartSetUpSince();
    // Cleared whether or not the ball is taken, so a later trigger cannot take it. In a pass begun
    // without the ball, the first trigger takes it and returns true; the second finds it in hand,
    // returns false and lets the caller release it.
    _takesBall = false;
    if (take && passer->PlayerPossession) passer->PlayerPossession->PossessBall(_ball);
    return true;
}

bool PassToPlayerTask::OnAnimationTrigger() {
    if (!TakeBallIfNotHeld()) ReleaseBall();
    return true;
}

void PassToPlayerTask::ReleaseBall() {
    RugbyBase::Player* const passer = Passer();
    PassAction* const action = Action();
    if (passer == nullptr || action == nullptr || !passer->PlayerPossession) return;
    RugbyBase::Player* const receiver = action->TargetPlayer.Get();
    // A pass without a receiver keeps the ball: there is nobody to tell where to catch it.
    if (receiver == nullptr) {
        Engine::Log::Warning("PassToPlayerTask: no receiver to pass to; the ball is kept");
        return;
    }
    // The handle is fetched while the passer still has possession, since the throw and the catch
    // event need it afterwards.
    const Engine::Ref<RugbyBase::Ball> ballRef = passer->PlayerPossession->PossessionBall();
    RugbyBase::Ball* const ball = ballRef.Get();
    if (ball == nullptr) return;
    passer->PlayerPossession->DepossessBall();
    const Engine::Vector2 from = ball->PitchPosition();
    const Engine::Vector2 at = receiver->PitchPosition();
    const float distance = (at - from).Magnitude();
    const PassLimits& limits = passer->Limits().Passing;
    // Both speeds are chosen for the distance to where the receiver is now, because the meeting
    // point is itself worked out from them.
    const float lateral = limits.GetPitchLateralSpeed(distance, passer->CurrentAttributes());
    const float maximum = limits.GetSpeed(distance, passer->CurrentAttributes());
    float time = 0.0f;
    const Engine::Vector2 point = PassingRules::MeetingPoint(at, receiver->CurrentPitchVelocity(), from, lateral, time,
                                                             PassingRules::LongestFlight(lateral, maximum, distance));
    ball->ThrowBallToTarget({point.x, PassingRules::kCatchHeight, point.y}, lateral, maximum, true);
    PostCatchPass(_catchPass, *passer, ballRef, *receiver, point, time, _passQuality, false);
}

void PassToDirectionTask::StartAction() {
    const auto* const event = dynamic_cast<const PassToDirectionEvent*>(Event.Value().get());
    // Set anew on each start, so a refusal does not carry over to the next run of the task.
    _refused = event == nullptr;
    if (_refused) {
        Engine::Log::Warning("PassToDirectionTask: the current event is not a PassToDirectionEvent");
        return;
    }
    PassInLateralDirection(*event);
    if (Action() != nullptr) Action()->BeginAction();
}

TaskStatus PassToDirectionTask::OnUpdate() {
    // After a refusal the action was never begun, so the task finishes at once instead of running
    // the pass update.
    if (_refused) return TaskStatus::Success;
    return PassToPlayerTask::OnUpdate();
}

void PassToDirectionTask::PassInLateralDirection(const PassToDirectionEvent& event) {
    RugbyBase::Player* const passer = Passer();
    PassAction* const action = Action();
    if (passer == nullptr || action == nullptr || !passer->PlayerPossession) return;
    PassCalculation* const grid = passer->PlayerPossession->PassCalculation();
    if (grid != nullptr) {
        // The lock is set before the lookup, so the requested cell and its fallback are both read
        // from the locked grid.
        grid->SetLock(true);
        const PassResult& cell = PassingRules::CellWithFallback(*grid, event.Direction, event.Length);
        if (cell.Player) {
            PassToPlayer(cell.Player, cell.Quality);
            return;
        }
    }
    // The trigger picks the kind of release by this target; one left over from an earlier pass
    // would draw the throw to the wrong player.
    action->TargetPlayer = {};
    Engine::Vector2 h = HeadingOf(*passer);
    if (event.Direction == PassAction::Direction::Right) h = PassingRules::TurnByYaw(h, 90.0f);
    if (event.Direction == PassAction::Direction::Left) h = PassingRules::TurnByYaw(h, -90.0f);
    const float angle = PassCalculation::SignedYaw(passer->Forward(), Flat(h));
    action->ThrowDirection =
        PassCalculation::GetPlayerDirectionFromSignedAngle(*passer, angle).value_or(PassAction::Direction::Left);
    action->ThrowPassLength = event.Length;
}

bool PassToDirectionTask::OnAnimationTrigger() {
    if (TakeBallIfNotHeld()) return true;
    // The target set at the start decides, so the grid is not consulted again at release.
    if (Action() != nullptr && Action()->TargetPlayer) {
        ReleaseBall();
    } else {
        ReleaseBallUntargeted();
    }
    return true;
}

void PassToDirectionTask::ReleaseBallUntargeted() {
    RugbyBase::Player* const passer = Passer();
    if (passer == nullptr || !passer->PlayerPossession || !passer->PlayerPossession->HasPossession()) return;
    RugbyBase::Ball* const ball = passer->PlayerPossession->PossessionBall().Get();
    passer->PlayerPossession->DepossessBall();
    if (ball == nullptr) return;
    const PassAction::Direction direction = Action() != nullptr ? Action()->ThrowDirection : PassAction::Direction::Left;
    const Engine::Vector2 d =
        PassingRules::UntargetedPassDirection(HeadingOf(*passer), direction, Engine::Random::Range(0.0f, 30.0f));
    // One draw serves both the target and the speeds, so the throw's strength matches its length.
    // With d = (1, 0), a distance of 5 and the ball at (3, 4), the target is (8, 4) at the ball's
    // present height.
    const float distance = Engine::Random::Range(2.0f, 10.0f);
    const Engine::Vector2 target = ball->PitchPosition() + d * distance;
    const PassLimits& limits = passer->Limits().Passing;
    ball->ThrowBallToTarget({target.x, ball->Position().y, target.y},
                            limits.GetPitchLateralSpeed(distance, passer->CurrentAttributes()),
                            limits.GetSpeed(distance, passer->CurrentAttributes()), false);
}

// ---- [Offload]

TaskStatus OffloadTask::OnUpdate() {
    RugbyBase::Player* const passer = Player.Value().Get();
    const auto* const event = dynamic_cast<const PassToDirectionEvent*>(Event.Value().get());
    if (event == nullptr) {
        Engine::Log::Warning("OffloadTask: the current event is not a PassToDirectionEvent");
        return TaskStatus::Success;
    }
    if (passer == nullptr || !passer->PlayerPossession) return TaskStatus::Success;
    PassCalculation* const grid = passer->PlayerPossession->PassCalculation();
    PassResult cell;
    if (grid != nullptr) {
        grid->SetLock(true);
        // Only the exact cell is read, without the fallback between lengths. It is copied into a
        // local, so emptying it below leaves the grid untouched.
        cell = (*grid)(event->Direction, event->Length);
    }
    // A failed roll turns a targeted offload into an untargeted one: with a chance of 0.7, a draw
    // of 0.8 drops the receiver and 0.3 keeps him.
    if (Engine::Random::Range(0.0f, 1.0f) > passer->Limits().Offloading.SuccessChance) cell.Player = {};
    if (cell.Player) {
        _targetPlayer = cell.Player;
        _passQuality = cell.Quality;
        ReleaseTargeted(*passer);
    } else {
        // Cleared so that TargetPlayer() does not go on reporting the receiver of an earlier
        // offload.
        _targetPlayer = {};
        _throwDirection = event->Direction;
        ReleaseUntargeted(*passer);
    }
    return TaskStatus::Success;
}

// Relies on OnUpdate having checked that PlayerPossession exists.
void OffloadTask::ReleaseTargeted(RugbyBase::Player& passer) {
    // Without the ball in hand there is nothing to offload and nobody is told to catch.
    if (!passer.PlayerPossession->HasPossession()) return;
    const Engine::Ref<RugbyBase::Ball> ballRef = passer.PlayerPossession->PossessionBall();
    RugbyBase::Ball* const ball = ballRef.Get();
    RugbyBase::Player* const receiver = _targetPlayer.Get();
    passer.PlayerPossession->DepossessBall();
    if (ball == nullptr || receiver == nullptr) return;
    const OffloadLimits& limits = passer.Limits().Offloading;
    // Unlike a pass, an offload's speeds depend on the passer's attributes alone, not on the
    // distance.
    const float lateral = limits.GetPitchLateralSpeed(passer.CurrentAttributes());
    const float maximum = limits.GetSpeed(passer.CurrentAttributes());
    float time = 0.0f;
    const Engine::Vector2 at = receiver->PitchPosition();
    // The flight is measured from the passer's own position, where a pass measures it from the
    // ball.
    const Engine::Vector2 from = passer.PitchPosition();
    const Engine::Vector2 point = PassingRules::MeetingPoint(
        at, receiver->CurrentPitchVelocity(), from, lateral, time,
        PassingRules::LongestFlight(lateral, maximum, (at - from).Magnitude()));
    ball->ThrowBallToTarget({point.x, kTargetOffloadCatchHeight, point.y}, lateral, maximum, true);
    PostCatchPass(_catchPass, passer, ballRef, *receiver, point, time, _passQuality, true);
}

void OffloadTask::ReleaseUntargeted(RugbyBase::Player& passer) {
    if (!passer.PlayerPossession->HasPossession()) return;
    RugbyBase::Ball* const ball = passer.PlayerPossession->PossessionBall().Get();
    passer.PlayerPossession->DepossessBall();
    if (ball == nullptr) return;
    const Engine::Vector2 d =
        PassingRules::UntargetedOffloadDirection(HeadingOf(passer), _throwDirection, Engine::Random::Range(0.0f, 40.0f));
    // The throw lands on the ground between 1 and 3 m from the passer, so a loose offload stays
    // close to him.
    const Engine::Vector2 target = passer.PitchPosition() + d * Engine::Random::Range(1.0f, 3.0f);
    const OffloadLimits& limits = passer.Limits().Offloading;
    ball->ThrowBallToTarget({target.x, 0.0f, target.y}, limits.GetPitchLateralSpeed(passer.CurrentAttributes()),
                            limits.GetSpeed(passer.CurrentAttributes()), false);
}

// ---- [Registration]

void RegisterPassing(BT::TaskRegistry& r) {
    // Each task is registered under this prefix plus its class name; renaming a string changes the
    // key it is found by. The ruck, maul and scrum variants differ from their bases only in the
    // action name they return.
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<PassToPlayerTask>(ns + "PassToPlayerTask");
    r.Register<PassToPlayerFromRuckTask>(ns + "PassToPlayerFromRuckTask");
    r.Register<PassToPlayerFromMaulTask>(ns + "PassToPlayerFromMaulTask");
    r.Register<PassToPlayerFromScrumTask>(ns + "PassToPlayerFromScrumTask");
    r.Register<PassToDirectionTask>(ns + "PassToDirectionTask");
    r.Register<PassToDirectionFromRuckTask>(ns + "PassToDirectionFromRuckTask");
    r.Register<PassToDirectionFromMaulTask>(ns + "PassToDirectionFromMaulTask");
    r.Register<PassToDirectionFromScrumTask>(ns + "PassToDirectionFromScrumTask");
    r.Register<OffloadTask>(ns + "OffloadTask");
}

}  // namespace RugbyBase::PlayerBehavior
