/*
 * Turns a pass or a kick into a catch, a fumble or a miss. CatchPassTask settles the outcome in
 * OnStart from pass quality, ability, pressure and a random roll, then waits out the delay,
 * follows the ball and lets the animation trigger carry the outcome out if the ball is within
 * reach. CatchKickTask rolls nothing: it waits until the falling ball is near enough in time and
 * distance, then starts the action at a speed that fits. Both move the catcher to the possession
 * layer while catching, and CatchRules holds the arithmetic free of game state.
 */
#include "player_ai/Catching.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/Ball.h"
#include "match/Layers.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// Stays infinite when the catcher has no team, no opposing team or no active opponents, which
// PressureFactor then receives as the distance.
float NearestOpponentDistance(const RugbyBase::Player& catcher) {
    float nearest = Engine::Mathf::Infinity;
    const RugbyBase::Team* const team = catcher.Team.Get();
    const Engine::Ref<RugbyBase::Team> opponents = team != nullptr ? team->OpposingTeam() : Engine::Ref<RugbyBase::Team>();
    if (!opponents) return nearest;
    const Engine::Vector2 at = catcher.PitchPosition();
    for (const Engine::Ref<RugbyBase::Player>& opponent : opponents->ActivePlayerList) {
        if (opponent) nearest = Engine::Mathf::Min(nearest, Engine::Vector2::Distance(at, opponent->PitchPosition()));
    }
    return nearest;
}

void SetLayer(RugbyBase::Player* const player, const int layer) {
    if (player != nullptr) player->GetGameObject()->SetLayer(layer);
}

// A player without a team counts as heading towards positive y.
float HeadingYOf(const Player& player) { return player.Team ? player.Team->TeamHeading.y : 1.0f; }

}  // namespace

// ---- [Rules]

CatchPassAction::Direction CatchRules::DirectionFromSignedAngle(const float signedAngle,
                                                                const float maximumForwardAngle,
                                                                const float maximumAngle) {
    // The sign matters only between the two limits. With limits of 30 and 90, an angle of -20 is
    // Forward, 50 is Right and -50 is Left.
    const float a = Engine::Mathf::Abs(signedAngle);
    if (a < maximumForwardAngle) return CatchPassAction::Direction::Forward;
    if (a < maximumAngle) return signedAngle > 0.0f ? CatchPassAction::Direction::Right : CatchPassAction::Direction::Left;
    return CatchPassAction::Direction::Left;
}

bool CatchRules::WillCatch(const float passQuality, const float lowQuality, const float lowQualitySuccess,
                           const float roll) {
    // A good pass never depends on the roll. For a poor one the caller draws the roll from 0 to
    // passQuality / lowQuality: quality 0.3 against a limit of 0.5 draws up to 0.6, so with a
    // threshold of 0.4 a third of the rolls are caught.
    return passQuality >= lowQuality || roll >= lowQualitySuccess;
}

Engine::Vector3 CatchRules::FumbleDirection(const Engine::Vector3 ballVelocity, const Engine::Vector2 facing) {
    // Both parts have length one before they are added, so the ball's path and the catcher's
    // facing weigh the same however fast the ball flies. Facing is a pitch vector, so its y
    // becomes world z.
    return (ballVelocity.Normalized() + Engine::Vector3(facing.x, 0.0f, facing.y)).Normalized();
}

bool CatchRules::IsKnockOn(const Engine::Vector3 fumbleDirection, const float headingY) {
    // A ball going exactly sideways is not a knock-on; otherwise it is one when its z has the same
    // sign as the team's heading, with a heading of 0 counting as positive.
    if (fumbleDirection.z == 0.0f) return false;
    return (fumbleDirection.z > 0.0f) == (headingY >= 0.0f);
}

float CatchRules::PressureFactor(const float nearestOpponentDistance) {
    const float t = Engine::Mathf::InverseLerp(kPressureNear, kPressureFar, nearestOpponentDistance);
    return Engine::Mathf::Lerp(kPressuredCatchFactor, 1.0f, t);
}

float CatchRules::NearestApproach(const Engine::Vector2 from, const Engine::Vector2 to) {
    const Engine::Vector2 path = to - from;
    const float length = path.SqrMagnitude();
    // Finds the point of the segment nearest the origin, which is the catcher when offsets are
    // passed in. From (-1, 0.5) to (1, 0.5), t is 2 / 4 = 0.5 and the distance 0.5, though both
    // ends are about 1.12 away. A segment without length uses its start.
    const float t = length > 0.0f ? Engine::Mathf::Clamp01(-Engine::Vector2::Dot(from, path) / length) : 0.0f;
    return (from + path * t).Magnitude();
}

// ---- [CatchPassTask]

void CatchPassTask::OnStart() {
    PlayerTask<CatchPassAction>::OnStart();
    _caught = false;
    _finished = false;
    _elapsed = 0.0f;
    _delay = 0.0f;
    _willCatch = false;
    _willFumble = false;
    _passer = {};
    _ballOffsetsKnown = false;
    const auto* const event = dynamic_cast<const CatchPassEvent*>(Event.Value().get());
    RugbyBase::Player* const catcher = Catcher();
    CatchPassAction* const action = Action();
    // A refused task still starts, but OnUpdate ends it with Success at once and no layer or
    // action is touched.
    _refused = event == nullptr || catcher == nullptr || action == nullptr;
    if (_refused) {
        if (event == nullptr) Engine::Log::Warning("CatchPassTask: the current event is not a CatchPassEvent");
        return;
    }
    action->Ball = event->ReferenceBall;
    _expectedFinalPosition = event->ReferencePosition.value_or(catcher->PitchPosition());
    _passer = event->ReferencePlayer;
    _fromOffload = event->FromOffload;

    const PlayerLimits& limits = catcher->Limits();
    // The mean of pass quality and catching ability, scaled by pressure: 0.8 and 0.6 give 0.7, and
    // a factor of 0.5 would make that 0.35.
    _passQuality = (event->PassQuality + limits.Catching.GetAbilityFactor(catcher->CurrentAttributes())) * 0.5f *
                   CatchRules::PressureFactor(NearestOpponentDistance(*catcher));

    const RugbyBase::Ball* const ball = action->Ball.Get();
    const Engine::Vector3 ballPosition = ball != nullptr ? ball->Position() : catcher->Position();
    const float angle = PassCalculation::SignedYaw(catcher->Forward(), ballPosition - catcher->Position());
    action->CatchDirection =
        CatchRules::DirectionFromSignedAngle(angle, limits.Catching.MaximumForwardAngle, limits.Passing.MaximumAngle);
    _startPosition = Engine::Vector2(ballPosition.x, ballPosition.z);

    // A flight time that is missing or not finite starts the catch at once.
    const float flight = event->ReferenceTime.value_or(0.0f);
    action->SetDuration(std::isfinite(flight) ? flight : 0.0f);
    _delay = action->Delay();

    const float lowQuality = limits.Passing.LowQuality;
    float roll = 0.0f;
    if (_passQuality < lowQuality) roll = Engine::Random::Range(0.0f, lowQuality > 0.0f ? _passQuality / lowQuality : 0.0f);
    _willCatch = CatchRules::WillCatch(_passQuality, lowQuality, limits.Passing.LowQualitySuccess, roll);
    if (!_willCatch) {
        // Drawn only for a failed catch. When this fails too, the ball is simply missed: the
        // catcher keeps the normal layer and the trigger just ends the action.
        _willFumble = Engine::Random::Range(0.0f, 1.0f) < limits.Catching.GetFumbleChance(catcher->CurrentAttributes());
    }
    if (_delay <= 0.0f) StartCatch();
}

void CatchPassTask::StartCatch() {
    if (Action() != nullptr) Action()->BeginAction();
    if (_willCatch || _willFumble) SetLayer(Catcher(), Layers::kPossessionPlayer);
}

void CatchPassTask::StopCatch() { SetLayer(Catcher(), Layers::kPlayer); }

TaskStatus CatchPassTask::OnUpdate() {
    if (_refused) return TaskStatus::Success;
    if (AnimationTrigger.Value()) {
        // Handled before this frame's offset is stored, so BallReach still has the two previous
        // samples to compare with the present one. Clearing the flag makes each trigger count
        // once.
        OnAnimationTrigger();
        AnimationTrigger.SetValue(false);
    }
    if (const Engine::Vector2 offset = BallOffset(); std::isfinite(offset.x)) {
        // Index 0 is the newest sample and index 1 the one before; the first sample fills both,
        // giving a segment without length. The infinite offset that stands for a lost ball or
        // catcher is not stored.
        _ballOffsets[1] = _ballOffsetsKnown ? _ballOffsets[0] : offset;
        _ballOffsets[0] = offset;
        _ballOffsetsKnown = true;
    }
    CatchPassAction* const action = Action();
    const RugbyBase::Ball* const ball = action->Ball.Get();
    if (ball == nullptr) return TaskStatus::Success;
    if (!_caught) {
        _elapsed += DeltaTime();
        const float duration = action->Duration();
        const float t = duration > 0.0f ? Engine::Mathf::Clamp01(_elapsed / duration) : 1.0f;
        // The ball is expected to cover the ground evenly: from (0, 0) to (10, 0) in 2 seconds, it
        // should be at (2.5, 0) after 0.5. Straying too far, through an interception for instance,
        // cancels the catch. Once caught the ball moves with the catcher, so the check stops.
        const Engine::Vector2 predicted = _startPosition + (_expectedFinalPosition - _startPosition) * t;
        if ((ball->PitchPosition() - predicted).Magnitude() >= kBallPositionCancelOffset) {
            StopCatch();
            if (action->IsActionActive()) action->EndAction();
            return TaskStatus::Success;
        }
    }
    if (_delay > 0.0f) {
        _delay -= DeltaTime();
        // The frame that starts the action does not ask whether it is still active; that begins
        // with the next update.
        if (_delay <= 0.0f) StartCatch();
    } else {
        _finished = !action->IsActionActive();
    }
    return _finished ? TaskStatus::Success : TaskStatus::Running;
}

bool CatchPassTask::OnAnimationTrigger() {
    CatchPassAction* const action = Action();
    const RugbyBase::Player* const catcher = Catcher();
    if (_refused || action == nullptr || catcher == nullptr) return true;
    if (BallReach() > catcher->Limits().Catching.MaximumRange) {
        StopCatch();
    } else if (_willCatch) {
        CatchBall();
    } else if (_willFumble) {
        FumbleBall();
    } else {
        StopCatch();
    }
    // Ends the action whatever the outcome, which is how OnUpdate learns that the task is
    // finished.
    action->EndAction();
    return true;
}

Engine::Vector2 CatchPassTask::BallOffset() const {
    const RugbyBase::Player* const catcher = Catcher();
    const RugbyBase::Ball* const ball = Action() != nullptr ? Action()->Ball.Get() : nullptr;
    if (catcher == nullptr || ball == nullptr) return {Engine::Mathf::Infinity, Engine::Mathf::Infinity};
    return ball->EffectivePitchPosition() - catcher->PitchPosition();
}

float CatchPassTask::BallReach() const {
    const Engine::Vector2 now = BallOffset();
    if (!std::isfinite(now.x)) return Engine::Mathf::Infinity;
    if (!_ballOffsetsKnown) return now.Magnitude();
    // A fast ball can pass the catcher between two frames, so the distance is taken to its path
    // over the last two steps and not just to where it is now.
    return Engine::Mathf::Min(CatchRules::NearestApproach(_ballOffsets[1], _ballOffsets[0]),
                              CatchRules::NearestApproach(_ballOffsets[0], now));
}

void CatchPassTask::CatchBall() {
    RugbyBase::Player* const catcher = Catcher();
    const Engine::Ref<RugbyBase::Ball> ball = Action()->Ball;
    if (catcher->PlayerPossession) catcher->PlayerPossession->PossessBall(ball);
    catcher->InvokeMessage("SuccessfulCatch");
    if (RugbyBase::Player* const passer = _passer.Get()) {
        passer->InvokeMessage(_fromOffload ? "SuccessfulOffload" : "SuccessfulPass");
    }
    _caught = true;
}

void CatchPassTask::FumbleBall() {
    RugbyBase::Player* const catcher = Catcher();
    RugbyBase::Ball* const ball = Action()->Ball.Get();
    if (ball == nullptr) return;
    const Engine::Vector3 direction = CatchRules::FumbleDirection(ball->EffectiveVelocity(), catcher->CurrentFacing());
    // The speed comes from the catcher, not the ball: running at 5 sends it off at 6, and a
    // standing catcher gives it none.
    const Engine::Vector3 v = direction * (1.2f * catcher->CurrentVelocity().Magnitude());
    ball->FumbleBall(v);
    catcher->InvokeMessage("FumbleBall");
    MatchMessenger* const messenger = catcher->Messenger();
    if (CatchRules::IsKnockOn(direction, HeadingYOf(*catcher)) && messenger != nullptr) {
        const auto message = messenger->NewKnockOnMessage("KnockOn");
        message->ReferencePlayer = catcher->GetPlayerRef();
        message->KnockOnRealTime = Engine::Time::TimeSinceStart();
        message->KnockOnPosition = ball->EffectivePitchPosition();
        catcher->InvokeMessage(MessagePtr(message));
    }
}

// ---- [CatchKickTask]

void CatchKickTask::OnStart() {
    PlayerTask<CatchKickAction>::OnStart();
    const BaseEvent* const event = Event.Value().get();
    _ball = event != nullptr ? event->ReferenceBall : Engine::Ref<RugbyBase::Ball>();
    _catchDuration = Action() != nullptr ? Action()->CatchTime() : 0.0f;
    _catchStarted = false;
    // The result can be ignored here, because OnUpdate repeats the test while the catch has not
    // started and gives up there.
    StartTest();
}

// False means the catch is no longer possible. True means either started or still waiting, and
// `_catchStarted` tells the two apart.
bool CatchKickTask::StartTest() {
    RugbyBase::Ball* const ball = _ball.Get();
    RugbyBase::Player* const catcher = Catcher();
    if (ball == nullptr || catcher == nullptr || Action() == nullptr) return false;
    const float t = ball->TimeToProjectileJumpingCatchHeight();
    // NaN stands for no usable time, and under a tenth of the catch's length is too late. Together
    // with the next test this keeps the speed below from 1 up to 10.
    if (std::isnan(t) || t <= 0.1f * _catchDuration) return false;
    if (t > _catchDuration) return true;
    const Engine::Vector3 bounce = ball->NextBouncePosition();
    const float d = (catcher->PitchPosition() - Engine::Vector2(bounce.x, bounce.z)).Magnitude();
    if (d >= t * AttemptCatchRadiusPerSecond) return true;
    // Squeezes the animation into the time left: a catch of 1 second with the ball 0.5 away plays
    // at speed 2.
    Action()->SetCatchSpeed(_catchDuration / t);
    Action()->BeginAction();
    _catchStarted = true;
    SetLayer(catcher, Layers::kPossessionPlayer);
    return true;
}

TaskStatus CatchKickTask::OnUpdate() {
    const RugbyBase::Ball* const ball = _ball.Get();
    // Ends as well when somebody already holds the ball, so a catch is not attempted on a ball in
    // hand.
    if (ball == nullptr || ball->PossessionPlayer()) return TaskStatus::Success;
    if (!_catchStarted) {
        if (!StartTest()) return TaskStatus::Success;
        if (!_catchStarted) return TaskStatus::Running;
    }
    return PlayerTask<CatchKickAction>::OnUpdate();
}

bool CatchKickTask::OnAnimationTrigger() {
    RugbyBase::Player* const catcher = Catcher();
    if (catcher == nullptr) return true;
    SetLayer(catcher, Layers::kPlayer);
    const RugbyBase::Ball* const ball = _ball.Get();
    // The ball may have drifted since the start, so the range is measured again; out of range, the
    // action ends without possession or message.
    if (ball != nullptr && (catcher->PitchPosition() - ball->EffectivePitchPosition()).Magnitude() <
                               catcher->Limits().Other.MaximumBallRetrieveRange) {
        if (catcher->PlayerPossession) catcher->PlayerPossession->PossessBall(_ball);
        catcher->InvokeMessage("SuccessfulCatchKick");
    }
    if (Action() != nullptr) Action()->EndAction();
    return true;
}

// ---- [Registration]

void RegisterCatching(BT::TaskRegistry& r) {
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<CatchPassTask>(ns + "CatchPassTask");
    r.Register<CatchKickTask>(ns + "CatchKickTask");
}

}  // namespace RugbyBase::PlayerBehavior
