/*
 * Carries out the players' parts in scrums and lineouts: a task begins its player action, and the
 * animation trigger decides the moment the ball is put in, thrown, caught or passed on. The
 * lineout tasks look up the current lineout when they start and keep plain pointers to it for
 * their later updates, so nothing is looked up again until the next start. The thrower hands his
 * timings to the lineout and announces its beginning before reading his own delay, and the jumpers
 * wait out the delays in their entry points. Results are reported as messages on the player, and
 * the half-back learns of a pass through an event on his AI.
 */
#include "player_ai/ScrumLineoutRoles.h"

#include <algorithm>
#include <memory>

#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Match.h"
#include "player_ai/Passing.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// Gives null for no match, no current breakdown or one of another kind, so callers need a single
// check. The pointer is borrowed: the match keeps the ownership.
Breakdown* LineoutOf(const SharedMatch& match) {
    const Match* const m = match.Value().Get();
    Breakdown* const breakdown = m != nullptr ? m->CurrentBreakdown.get() : nullptr;
    return breakdown != nullptr && breakdown->IsKind(Breakdown::Kind::Lineout) ? breakdown : nullptr;
}

// A cast from null yields null, so this can be chained straight onto LineoutOf.
ILineoutRoles* RolesOf(Breakdown* const breakdown) { return dynamic_cast<ILineoutRoles*>(breakdown); }

// The ball is read before possession is given up, because the caller still needs it afterwards to
// roll or throw it. The result can be empty, which the callers check.
Engine::Ref<Ball> ReleaseHeldBall(Player& player) {
    if (!player.PlayerPossession) return {};
    const Engine::Ref<Ball> ball = player.PlayerPossession->PossessionBall();
    player.PlayerPossession->DepossessBall();
    return ball;
}

// Handles a waiting trigger the way the base update does.
template <class Task>
void HandleTrigger(Task& task) {
    // The trigger is cleared only when the task reports it handled; a false return would leave it
    // waiting for the next update.
    if (task.AnimationTrigger.Value() && task.OnAnimationTrigger()) task.AnimationTrigger.SetValue(false);
}

}  // namespace

// ---- [Scrum]

void ScrumPutInTask::OnStart() {
    PlayerTask<>::OnStart();
    // Reset here because a task object can be started more than once, and a leftover true would
    // end the new run on its first update.
    _readyAtBack = false;
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

TaskStatus ScrumPutInTask::OnUpdate() { return _readyAtBack ? TaskStatus::Success : PlayerTask<>::OnUpdate(); }

// The same trigger serves two moments, told apart by possession: with the ball in hand it is put
// in, and a trigger that finds his hands empty marks him ready, which ends the task at the next
// update.
bool ScrumPutInTask::OnAnimationTrigger() {
    RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return true;
    if (player->PlayerInPossession()) {
        player->InvokeMessage("ScrumPutIn");
        // Turns the put-in to the side's direction of play: with a heading y of -1 both the
        // velocity and the spin change sign. A player without a team uses the values as they are.
        const float s = player->Team ? player->Team->TeamHeading.y : 1.0f;
        if (RugbyBase::Ball* const ball = ReleaseHeldBall(*player).Get()) {
            ball->RollBall(PutInRelativeVelocity * s, PutInRelativeAngularSpeed * s);
        }
    } else {
        if (player->PlayerMotion) player->PlayerMotion->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
        _readyAtBack = true;
    }
    return true;
}

void ScrumCollectTask::OnStart() {
    PlayerTask<>::OnStart();
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

TaskStatus ScrumCollectTask::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // Set on every update and ahead of the base update, so a different mode set between ticks does
    // not last beyond the next one.
    if (player != nullptr && player->PlayerMotion) player->PlayerMotion->RootMotion = PlayerMotion::RootMotionMode::ForceFake;
    return PlayerTask<>::OnUpdate();
}

// Only a player there takes it, and he tells his side's tree the scrum is over.
void ScrumPickupBallTask::TakeBall() {
    RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return;
    BallPickupTask::TakeBall();
    // Sent after the base has dealt with the ball, so whoever listens sees the possession that
    // resulted.
    player->InvokeMessage("ScrumCollect");
}

// ---- [Lineout]

void LineoutPrepareThrowTask::OnStart() {
    PlayerTask<>::OnStart();
    _lineout = RolesOf(LineoutOf(Match));
    // Without a lineout neither the event nor the action is begun.
    if (_lineout == nullptr) return;
    _lineout->FireEventOnEngagers(BaseEvent("PrepareLineout"));
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

// Aims beyond the catcher, away from the x = 0 line: a catcher at 8 gives 8 + kCatchForward, one
// at -8 gives -8 - kCatchForward.
float LineoutThrowTask::TargetX(const float catcherX) { return catcherX + Engine::Mathf::Sign(catcherX) * kCatchForward; }

// Works inward from the thrower, the opposite sense to TargetX: a thrower at 35 aims at 35 -
// kUntargetedDistance, one at -35 at -35 + kUntargetedDistance.
float LineoutThrowTask::UntargetedX(const float throwerX) {
    return throwerX - Engine::Mathf::Sign(throwerX) * kUntargetedDistance;
}

void LineoutThrowTask::OnStart() {
    PlayerTask<>::OnStart();
    _started = false;
    _delay = 0.0f;
    _lineout = RolesOf(LineoutOf(Match));
    RugbyBase::Player* const thrower = Player.Value().Get();
    if (_lineout == nullptr || thrower == nullptr) {
        // A null lineout doubles as the mark for nothing to do: the update then succeeds at once
        // and the trigger leaves the ball alone.
        _lineout = nullptr;
        return;
    }
    // A thrower told to throw always throws: with no catcher at the called length (his place
    // empty, or the length undecided) the ball goes into the line untargeted, so the lineout
    // never waits on a ball still in his hands.
    LineoutEntryPointView catcher;
    const bool hasCatcher = _lineout->GetWinningCatcher(catcher) && catcher.Player;
    // Only x depends on the catcher; y is the thrower's own, so the throw goes straight along his
    // line.
    _target = Engine::Vector2(hasCatcher ? TargetX(catcher.Player->PitchPosition().x)
                                         : UntargetedX(thrower->PitchPosition().x),
                              thrower->PitchPosition().y);
    const float speed = thrower->Limits().Breakdowns.LineoutThrowSpeed;
    // With the thrower at x 35, the target at x 25 and a speed of 20, the ball is in the air for
    // 10 / 20 = 0.5 seconds. A speed of zero gives 0 instead of dividing by it.
    const float airTime = speed > 0.0f ? (_target - thrower->PitchPosition()).Magnitude() / speed : 0.0f;
    const auto* const times = dynamic_cast<const ILineoutThrowActionTimes*>(BaseAction());
    const auto* const jump = dynamic_cast<const ILineoutGroupActionSettings*>(GetPlayerAction<PlayerAction>("Lineout Jump"));
    // An action that does not offer its times counts as 0 here, so the delays are still adjusted
    // with what is known.
    _lineout->AdjustDelays(times != nullptr ? times->ThrowTime() : 0.0f, airTime,
                           jump != nullptr ? jump->CatchTime() : 0.0f);
    _lineout->FireEventOnEngagers(BaseEvent("BeginLineout"));
    // Read after AdjustDelays so that the delay is the adjusted one. A thrower without an entry
    // point keeps a delay of 0 and throws at once.
    if (_lineout->GetEntryPoint(Player.Value(), _entryPoint)) _delay = _entryPoint.DelayBeforeAction;
    if (_delay <= 0.0f) StartThrow();
}

void LineoutThrowTask::StartThrow() {
    _started = true;
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

TaskStatus LineoutThrowTask::OnUpdate() {
    if (_lineout == nullptr) return TaskStatus::Success;
    HandleTrigger(*this);
    // The update that uses up the delay starts the action but still returns Running, so the base
    // update first sees the action one tick later. With a delay of 0.05 and ticks of 0.02 the
    // action starts on the third update.
    if (_delay > 0.0f) {
        _delay -= DeltaTime();
        if (_delay <= 0.0f) StartThrow();
        return TaskStatus::Running;
    }
    const TaskStatus status = PlayerTask<>::OnUpdate();
    // An action that ends without its release trigger still lets the ball go.
    if (status != TaskStatus::Running) OnAnimationTrigger();
    return status;
}

// The possession check makes this harmless to call twice: after a normal release, the extra call
// when the action ends finds no ball in his hands and does nothing.
bool LineoutThrowTask::OnAnimationTrigger() {
    RugbyBase::Player* const thrower = Player.Value().Get();
    if (_lineout == nullptr || thrower == nullptr || !thrower->PlayerInPossession()) return true;
    thrower->InvokeMessage("LineoutThrow");
    if (RugbyBase::Ball* const ball = ReleaseHeldBall(*thrower).Get()) {
        // Pitch coordinates become world ones here: pitch y goes into world z, and height takes
        // the middle place. Infinity leaves the speed without an upper bound.
        ball->ThrowBallToTarget({_target.x, kCatchHeight, _target.y}, thrower->Limits().Breakdowns.LineoutThrowSpeed,
                                Engine::Mathf::Infinity, true);
    }
    return true;
}

void LineoutTask::OnStart() {
    PlayerTask<>::OnStart();
    _started = false;
    _delay = 0.0f;
    _breakdown = LineoutOf(Match);
    _lineout = RolesOf(_breakdown);
    // Covers both a missing lineout and a player with no place in it. Once this is false,
    // _breakdown and _lineout are both non-null, which the methods below rely on without checking
    // again.
    _refused = _lineout == nullptr || !_lineout->GetEntryPoint(Player.Value(), _entryPoint);
    if (_refused) return;
    _delay = _entryPoint.DelayBeforeAction;
    // When preparing, the action starts straight away whatever the delay says.
    if (_delay <= 0.0f || Prepare) StartGroupAction();
}

void LineoutTask::StartGroupAction() {
    _started = true;
    const RugbyBase::Player* const player = Player.Value().Get();
    if (auto* const settings = dynamic_cast<ILineoutGroupActionSettings*>(BaseAction())) {
        // The first test matters when no winner is set: an empty winning team could otherwise
        // match a player who has no team.
        const bool winner = player != nullptr && _breakdown->WinningTeam && _breakdown->WinningTeam == player->Team;
        // Role, side of the pitch and winner have to be in the action before it begins below.
        settings->SetLineoutValues(_entryPoint.Role, Engine::Mathf::Sign(_breakdown->CurrentPosition.x), winner);
    }
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

TaskStatus LineoutTask::OnUpdate() {
    if (_refused) return TaskStatus::Success;
    // A preparing task skips both the trigger and the countdown, so it neither catches nor passes
    // and simply lasts as long as its action.
    if (!Prepare) {
        HandleTrigger(*this);
        if (_delay > 0.0f) {
            _delay -= DeltaTime();
            if (_delay <= 0.0f) StartGroupAction();
            return TaskStatus::Running;
        }
    }
    _delay -= DeltaTime();
    // Having no action at all counts as finished, so the tree is not held up.
    return BaseAction() != nullptr && BaseAction()->IsActionActive() ? TaskStatus::Running : TaskStatus::Success;
}

// Possession decides what the trigger means: empty hands make it the catch, and a player who
// already has the ball passes it on, provided the event that started him is one of PassEventNames.
// With any other event he keeps it.
bool LineoutTask::OnAnimationTrigger() {
    RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::Match* const match = Match.Value().Get();
    if (_refused || player == nullptr || match == nullptr) return true;
    if (!player->PlayerInPossession()) {
        if (player->PlayerPossession) player->PlayerPossession->PossessBall(match->Ball);
        player->InvokeMessage("LineoutSuccessfulCatch");
        LineoutEntryPointView thrower;
        // The thrower is credited only when the catcher is on his side; a ball won by the
        // opposition brings no message for him.
        if (_lineout->GetThrowerEntryPoint(thrower) && thrower.Player && thrower.Player->Team == player->Team) {
            thrower.Player->InvokeMessage("LineoutSuccessfulThrow");
        }
        return true;
    }
    const BaseEvent* const event = Event.Value().get();
    if (event != nullptr &&
        std::find(PassEventNames.begin(), PassEventNames.end(), event->EventName) != PassEventNames.end()) {
        ReleaseToHalfBack(*player);
    }
    return true;
}

void LineoutTask::ReleaseToHalfBack(RugbyBase::Player& player) {
    RugbyBase::Player* const halfBack = _breakdown->GetAllocatedHalfBack(player.Team).Get();
    if (halfBack == nullptr) return;  // nobody to pass to: the jumper keeps the ball
    // Released only after a half-back has been found, so the ball is never let go with nobody to
    // receive it.
    const Engine::Ref<RugbyBase::Ball> ballRef = ReleaseHeldBall(player);
    RugbyBase::Ball* const ball = ballRef.Get();
    if (ball == nullptr) return;
    const float distance = (halfBack->PitchPosition() - player.PitchPosition()).Magnitude();
    const PassLimits& limits = player.Limits().Passing;
    const float lateral = limits.GetPitchLateralSpeed(distance, player.CurrentAttributes());
    const float maximum = limits.GetSpeed(distance, player.CurrentAttributes());
    float time = 0.0f;
    // Allows for the half-back's running: the ball is aimed where he and it can meet at the
    // lateral speed, not where he stands now. The call also fills in the time, which the event
    // below passes on.
    const Engine::Vector2 point = PassingRules::MeetingPoint(halfBack->PitchPosition(), halfBack->CurrentPitchVelocity(),
                                                             player.PitchPosition(), lateral, time);
    ball->ThrowBallToTarget({point.x, PassingRules::kCatchHeight, point.y}, lateral, maximum, true);
    // A half-back without an AI still has the ball thrown to him but gets no event.
    if (PlayerAI* const ai = AIOf(halfBack)) {
        auto event = std::make_shared<CatchPassEvent>();
        event->EventName = "CatchPass";
        event->ReferencePlayer = player.GetPlayerRef();
        event->ReferenceBall = ballRef;
        event->ReferenceTime = time;
        // The same point the ball was thrown at, so catcher and ball head for one place.
        event->ReferencePosition = point;
        event->PassQuality = 1.0f;
        event->FromOffload = false;
        ai->FireEvent(std::move(event));
    }
}

// ---- [Support]

void FireAILineoutPassEvent::OnStart() {
    // Both references are written on every start, and set to empty when the match, breakdown or
    // player is missing, so no half-back or ball from an earlier run is sent again. Any kind of
    // current breakdown will do here, not just a lineout.
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Player* const player = Player.Value().Get();
    const Breakdown* const breakdown = match != nullptr ? match->CurrentBreakdown.get() : nullptr;
    EventValues.ReferencePlayer =
        breakdown != nullptr && player != nullptr ? breakdown->GetAllocatedHalfBack(player->Team) : PlayerRef();
    EventValues.ReferenceBall = match != nullptr ? match->Ball : Engine::Ref<RugbyBase::Ball>();
}

// ---- [Registration]

void RegisterScrumLineoutRoles(BT::TaskRegistry& r) {
    // The names are written out as text and do not follow the C++ class names, so renaming a class
    // leaves its key unchanged, while editing a string changes the name the task is registered
    // under.
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.RegisterEnum<LineoutLength>("RugbyBase.Lineout.Length", {{"Short", LineoutLength::Short},
                                                               {"Medium", LineoutLength::Medium},
                                                               {"Long", LineoutLength::Long}});
    r.RegisterVariableType<LineoutLength>(ns + "SharedLineoutLength");
    r.Register<ScrumPutInTask>(ns + "ScrumPutInTask");
    r.Register<ScrumCollectTask>(ns + "ScrumCollectTask");
    r.Register<ScrumPickupBallTask>(ns + "ScrumPickupBallTask");
    r.Register<LineoutPrepareThrowTask>(ns + "LineoutPrepareThrowTask");
    r.Register<LineoutThrowTask>(ns + "LineoutThrowTask");
    r.Register<LineoutTask>(ns + "LineoutTask");
    r.Register<FireAILineoutPassEvent>(ns + "FireAILineoutPassEvent");
    r.Register<CompareSharedLineoutLength>(ns + "CompareSharedLineoutLength");
}

}  // namespace RugbyBase::PlayerBehavior
