/*
 * Takes players into, through and out of rucks and mauls as tasks of a behaviour tree. The engage
 * tasks work mostly in OnStart: they find the breakdown through the match, enter the player in it,
 * and where an animation action is involved set it up before beginning it. HookOntoBreakdown then
 * runs tick by tick, holding a share of one breakdown and blending the player towards the place,
 * facing and speed it gives him. What a breakdown or an action can do is asked by casting to an
 * interface, so one that lacks the interface is passed over without an error. The trees reach all
 * these tasks by the names registered at the end.
 */
#include "player_ai/RuckMaulRoles.h"

#include "engine/Cast.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Match.h"
#include "match/MatchBehaviorEventTasks.h"
#include "match/PitchExtensions.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/RuckMaulRolesServices.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/PassCalculation.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerPossession.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

bool IsBreakdownState(const Match& match) { return MatchExtensions::IsBreakdownState(match.State()); }

// A dynamic_cast of a null pointer gives null, so callers may pass a missing breakdown and need
// just one test on the result.
IBreakdownEngagement* EngagementOf(Breakdown* const breakdown) { return dynamic_cast<IBreakdownEngagement*>(breakdown); }

// A fresh pass grid for the half-back: unlocking recomputes at once.
void RefreshPasses(const Player& player) {
    PassCalculation* const passes = player.PlayerPossession ? player.PlayerPossession->PassCalculation() : nullptr;
    if (passes != nullptr) passes->SetLock(false);
}

void SetMaulBehaviour(PlayerAction* const action, const IMaulActionSettings::MaulBehaviour behaviour) {
    // The cast also gives null for a missing action, so callers need no check of their own.
    if (auto* const settings = dynamic_cast<IMaulActionSettings*>(action)) settings->SetBehaviour(behaviour);
}

bool IsDowned(const Player& player) {
    // The AI's own answer comes first; the player's is used only when he has no AI component.
    const PlayerAI* const ai = AIOf(&player);
    return ai != nullptr ? ai->IsDowned() : player.IsDowned();
}

}  // namespace

bool IsInvolvedIn(const Breakdown& breakdown, const Engine::Ref<Player>& player) {
    // A breakdown that does not keep track of involvement counts as having nobody involved.
    const auto* const involvement = Engine::CachedCast<const IBreakdownInvolvement>(&breakdown);
    return involvement != nullptr && involvement->IsPlayerInvolvedInBreakdown(player);
}

// ---- [Engage]

void RuckEngageTask::OnStart() {
    // The base start comes first because it looks up the action that BaseAction() returns below.
    PlayerTask<>::OnStart();
    const RugbyBase::Match* const match = Match.Value().Get();
    Breakdown* const ruck = match != nullptr ? match->CurrentBreakdown.get() : nullptr;
    const Engine::Ref<RugbyBase::Player> player = Player.Value();
    if (ruck == nullptr || !ruck->IsKind(Breakdown::Kind::Ruck) || !player) return;
    // The player is entered in the ruck before his role is asked for, so the role is read from a
    // ruck that has already dealt with him.
    if (IBreakdownEngagement* const engagement = EngagementOf(ruck)) engagement->EnsureEngagingPlayer(player);
    if (auto* const settings = dynamic_cast<IRuckActionSettings*>(BaseAction())) {
        const auto* const roles = dynamic_cast<const IRuckRoles*>(ruck);
        // A ruck that gives out no roles leaves the player in the centre, and the flag below is
        // then false.
        settings->SetRuckRole(roles != nullptr ? roles->GetPlayerRole(player) : IRuckRoles::Role::Center);
        settings->SetFirstFrontCenterIntoRuck(roles != nullptr && roles->FirstFrontCenterEngaged() == player);
    }
    // The action begins last, so that it starts with the role already set.
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

void RuckEngageHalfBackTask::OnStart() {
    const RugbyBase::Match* const match = Match.Value().Get();
    RugbyBase::Player* const player = Player.Value().Get();
    Breakdown* const breakdown = match != nullptr ? match->CurrentBreakdown.get() : nullptr;
    if (player == nullptr) return;
    // With no breakdown the engaging is skipped, but the passes are still refreshed.
    if (IBreakdownEngagement* const engagement = EngagementOf(breakdown)) {
        engagement->EnsureEngagingHalfBack(Player.Value());
    }
    RefreshPasses(*player);
}

void MaulEngageTask::OnStart() {
    PlayerTask<>::OnStart();
    // Set before any test, so that each early return below makes OnUpdate fail. It is cleared only
    // once the player is known to have a part in the maul.
    _dontEngage = true;
    const RugbyBase::Match* const match = Match.Value().Get();
    const Engine::Ref<RugbyBase::Player> player = Player.Value();
    if (match == nullptr || !player) return;
    // Before the match has reached its maul state the maul exists only as the potential breakdown,
    // and a player may already join it there.
    Breakdown* const maul = match->State() == RugbyBase::Match::MatchState::Maul ? match->CurrentBreakdown.get()
                                                                                 : match->PotentialFutureBreakdown.get();
    const RugbyBase::Ball* const ball = match->Ball.Get();
    const RugbyBase::Player* const holder = ball != nullptr ? ball->PossessionPlayer().Get() : nullptr;
    if (maul == nullptr || !maul->IsKind(Breakdown::Kind::Maul) || holder == nullptr) return;
    const PlayerAI* const holderAI = AIOf(holder);
    const bool holdsBall = holder == player.Get();
    const bool holderHeld =
        holderAI != nullptr && (holderAI->IsEventActive("StandingTackled") || holderAI->IsEventActive("EnterMaul"));
    // The ball holder may always go on. Anyone else needs the holder to be held already: with the
    // holder running free, neither event is active and a supporter stops here, so his task fails.
    if (!holdsBall && !holderHeld) return;
    _dontEngage = false;
    if (IBreakdownEngagement* const engagement = EngagementOf(maul)) engagement->EnsureEngagingPlayer(player);
    SetMaulBehaviour(BaseAction(), holdsBall ? IMaulActionSettings::MaulBehaviour::Possession
                                             : IMaulActionSettings::MaulBehaviour::Supporting);
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

// OnStart has no status to return, so a refusal made there reaches the tree through this flag.
TaskStatus MaulEngageTask::OnUpdate() { return _dontEngage ? TaskStatus::Failure : PlayerTask<>::OnUpdate(); }

void MaulEngageHalfBackTask::OnStart() {
    PlayerTask<>::OnStart();
    const RugbyBase::Match* const match = Match.Value().Get();
    RugbyBase::Player* const player = Player.Value().Get();
    if (player == nullptr) return;
    if (IBreakdownEngagement* const engagement = EngagementOf(match != nullptr ? match->CurrentBreakdown.get() : nullptr)) {
        engagement->EnsureEngagingHalfBack(Player.Value());
    }
    SetMaulBehaviour(BaseAction(), IMaulActionSettings::MaulBehaviour::HalfBack);
    // The half-back's passes are worked out before his action begins.
    RefreshPasses(*player);
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

// ---- [Ball]

void RuckPickupBallTask::PrepareAction(const BaseEvent* const event) {
    // Only a dodge event carries a direction. With another event, or none, the action's pickup
    // direction stays as it was.
    const auto* const dodge = dynamic_cast<const DodgeToDirectionEvent*>(event);
    auto* const settings = dynamic_cast<IRuckPickupBallActionSettings*>(BaseAction());
    if (dodge != nullptr && settings != nullptr) settings->SetPickupDirection(dodge->Direction);
}

TaskStatus RuckPickupBallTask::OnUpdate() {
    const RugbyBase::Ball* const ball = PickupBall().Get();
    // With no ball, or once a restart has been set up, there is nothing left to pick up, and the
    // task counts as done.
    if (ball == nullptr || Restart().RestartSetUpSince()) return TaskStatus::Success;
    if (const RugbyBase::Player* const holder = ball->PossessionPlayer().Get()) {
        // A holder on his feet ends the task, whether he is this player or another. A holder on
        // the ground does not, since the ball can still be taken from him.
        if (!IsDowned(*holder)) return TaskStatus::Success;
    }
    return PlayerTask<>::OnUpdate();
}

// ---- [Leave]

void BreakdownExitTask::OnStart() {
    PlayerTask<>::OnStart();
    if (BaseAction() != nullptr) BaseAction()->BeginAction();
}

// ---- [Hook]

const std::shared_ptr<Breakdown>* HookOntoBreakdown::GetBreakdown() const {
    // The result points at the match's own shared pointer, so no share is taken and it must not be
    // kept beyond the call at hand. It can be null, or point at an empty pointer when the match is
    // in a breakdown state without a breakdown; callers have to allow for both.
    const RugbyBase::Match* const match = Match.Value().Get();
    if (match == nullptr) return nullptr;
    if (IsBreakdownState(*match)) return &match->CurrentBreakdown;
    const std::shared_ptr<Breakdown>& potential = match->PotentialFutureBreakdown;
    // A breakdown that is only potential counts just for those involved in it, so other players
    // are not drawn in early.
    if (potential && IsInvolvedIn(*potential, Player.Value())) return &potential;
    return nullptr;
}

void HookOntoBreakdown::OnStart() {
    const std::shared_ptr<Breakdown>* const found = GetBreakdown();
    // This copy takes a share, unlike the pointer it comes from, and keeps the breakdown alive
    // until OnEnd.
    _currentBreakdown = found != nullptr ? *found : nullptr;
    const RugbyBase::Player* const player = Player.Value().Get();
    // The motion and the controller are kept from the start, so OnEnd releases the same motion
    // that was set here even if the task's variables have changed.
    _thisPlayer = player != nullptr ? player->PlayerMotion : Engine::Ref<PlayerMotion>();
    _thisMovementController = MovementController.Value();
    if (PlayerMotion* const motion = _thisPlayer.Get()) motion->MaintainCurrentVelocity = true;
    if (PlayerMovementController* const controller = _thisMovementController.Get()) {
        controller->SetFacingUrgency(1.0f);
        controller->SetTargetLookAt(std::nullopt);
    }
    _lerpStrength = 0.0f;
}

TaskStatus HookOntoBreakdown::OnUpdate() { return Step(DeltaTime()); }

TaskStatus HookOntoBreakdown::Step(const float deltaTime) {
    PlayerMotion* const motion = _thisPlayer.Get();
    // The match's breakdown is read in place: once past these tests it is the one this task
    // holds, which keeps it alive for the rest of the tick without a share of its own.
    const std::shared_ptr<Breakdown>* const found = GetBreakdown();
    Breakdown* const breakdown = found != nullptr ? found->get() : nullptr;
    // A task that started without a breakdown takes on the first one it finds. One that already
    // holds a breakdown does not change over: if the match shows another or none, it lets go of
    // the velocity and goes on running.
    if (breakdown && !_currentBreakdown) {
        _currentBreakdown = *found;
    } else if (breakdown != _currentBreakdown.get()) {
        if (motion != nullptr) motion->MaintainCurrentVelocity = false;
        return TaskStatus::Running;
    }
    if (!breakdown) return TaskStatus::Running;
    // The weight grows with the seconds hooked and is full after one second. It is applied to the
    // gap still left, not to the one at the start: ticks of 0.02 s give 0.02 and then 0.04,
    // leaving 0.98 * 0.96 = 0.94 of the gap.
    _lerpStrength += deltaTime;
    const float t = Engine::Mathf::Clamp01(_lerpStrength);
    // The handle as bound, passed on as it is rather than through a Ref of its own.
    const PlayerRef& player = Player.Value();
    PlayerMovementController* const controller = _thisMovementController.Get();
    const bool positioned = PositionHooked && player;
    // Facing and place from one look-up when both are wanted; nothing below moves the player's slot.
    const Breakdown::PlayerPlace place =
        controller != nullptr && positioned ? breakdown->GetPlayerPlace(player) : Breakdown::PlayerPlace{};
    if (controller != nullptr) {
        controller->SetTargetFacing(positioned ? place.Facing : breakdown->GetPlayerFacing(player));
    }
    if (VelocityHooked && motion != nullptr) {
        const Engine::Vector2 current = motion->CurrentPitchVelocity();
        // The target has no sideways part, so any drift across the pitch fades out while the
        // player takes on the breakdown's speed.
        const Engine::Vector2 target(0.0f, breakdown->CurrentSpeed());
        motion->SetCurrentPitchVelocity(current + (target - current) * t);
    }
    if (positioned) {
        Engine::Transform* const transform = player->GetGameObject()->GetTransform();
        const Engine::Vector3 from = transform->LocalPosition();
        // Without a controller the joint look-up above was skipped and place holds only defaults,
        // so the position has to be asked for here.
        const Engine::Vector2 at = controller != nullptr ? place.Position : breakdown->GetPlayerPosition(player);
        const Engine::Vector3 to = PitchExtensions::GetLocalPosition(at, 0.0f);
        transform->SetLocalPosition(from + (to - from) * t);
    }
    // Set again on each hooked tick, because a tick on which the breakdowns differed will have
    // cleared it.
    if (motion != nullptr) motion->MaintainCurrentVelocity = true;
    return TaskStatus::Running;
}

void HookOntoBreakdown::OnEnd() {
    if (PlayerMotion* const motion = _thisPlayer.Get()) motion->MaintainCurrentVelocity = false;
    // Gives up the task's share and leaves the next start to look for a breakdown afresh.
    _currentBreakdown.reset();
}

// ---- [Condition and event]

TaskStatus PlayerIsInBreakdown::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (match == nullptr || !IsBreakdownState(*match) || !match->CurrentBreakdown) return TaskStatus::Failure;
    const Breakdown& breakdown = *match->CurrentBreakdown;
    // Asked every tick of a breakdown: the answer is kept until something it rests on changes.
    const RugbyBase::Player* const player = Player.Value().Get();
    // The kept answer needs an actual player to refer to; without one the handle goes through the
    // plain check.
    const bool involved =
        player != nullptr ? _involvement.Involves(breakdown, *player) : IsInvolvedIn(breakdown, Player.Value());
    return involved ? TaskStatus::Success : TaskStatus::Failure;
}

void FireBreakdownEventOnPlayer::OnStart() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (match == nullptr) return;
    const Breakdown* const breakdown =
        CurrentBreakdown ? match->CurrentBreakdown.get() : match->PotentialFutureBreakdown.get();
    // The event's values are filled in at the start so that they are ready when the update posts a
    // record made from them.
    EventValues.ReferenceBall = match->Ball;
    const RugbyBase::Ball* const ball = match->Ball.Get();
    // Without a ball the reference is emptied, so no holder from an earlier run stays in the
    // event.
    EventValues.ReferencePlayer = ball != nullptr ? ball->PossessionPlayer() : PlayerRef();
    if (breakdown != nullptr && TargetPlayer.Value()) {
        EventValues.ReferencePosition = breakdown->GetPlayerPosition(TargetPlayer.Value());
    }
}

// ---- [Registration]

void RegisterRuckMaulRoles(BT::TaskRegistry& r) {
    // Trees name their tasks by these full strings in their "type" entries, so a changed name here
    // no longer matches the trees that use it.
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<RuckEngageTask>(ns + "RuckEngageTask");
    r.Register<RuckEngageHalfBackTask>(ns + "RuckEngageHalfBackTask");
    r.Register<RuckPickupBallTask>(ns + "RuckPickupBallTask");
    r.Register<RuckDisengageTask>(ns + "RuckDisengageTask");
    r.Register<RuckClearedTask>(ns + "RuckClearedTask");
    r.Register<MaulEngageTask>(ns + "MaulEngageTask");
    r.Register<MaulEngageHalfBackTask>(ns + "MaulEngageHalfBackTask");
    r.Register<MaulCollectBallTask>(ns + "MaulCollectBallTask");
    r.Register<MaulDisengageTask>(ns + "MaulDisengageTask");
    r.Register<HookOntoBreakdown>(ns + "HookOntoBreakdown");
    r.Register<PlayerIsInBreakdown>(ns + "PlayerIsInBreakdown");
    r.Register<FireBreakdownEventOnPlayer>(ns + "FireBreakdownEventOnPlayer");
    // The rules' task that keeps an event at the player's breakdown place, over the player's events.
    MatchBehavior::RegisterUpdateBreakdownReferencePosition<std::shared_ptr<BaseEvent>>(r);
}

}  // namespace RugbyBase::PlayerBehavior
