/*
 * Runs the carrier's half of a standing tackle, from being grabbed to breaking free or going down.
 * The struggle task fills the grabbed action's GrabbingPlayers from incoming events, then reports
 * Success for a breakaway or Failure for going down. The breakaway and down tasks look that action
 * up by the same name and tell whoever is listed the result, so the struggle must have filled the
 * list first.
 */
#include "player_ai/TackledPlayer.h"

#include "engine/Random.h"
#include "match/PlayerStats.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerLimits.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// A player without stats weighs in at 0 instead of stopping the comparison.
float WeightPowerOf(const Player& player) {
    return player.PlayerStats ? player.PlayerStats->CurrentWeightPower() : 0.0f;
}

}  // namespace

// ---- [Rules]

StruggleRules::Outcome StruggleRules::Decide(const float carrier, const float grabber,
                                             const StandingTackleLimits& limits) {
    // Both differences are added to the grabber's power, so the down one is normally negative.
    // With 20 and -20 against a grabber of 50, a carrier of 70 breaks away, 30 goes down and 31 to
    // 69 is a draw.
    if (carrier >= grabber + limits.GuaranteedBreakawayWeightPowerDifference) return Outcome::Breakaway;
    if (carrier <= grabber + limits.GuaranteedDownWeightPowerDifference) return Outcome::Down;
    return Outcome::Draw;
}

void PostToGrabbers(const StandingTackledGrabbedAction* const action, const Player& carrier,
                    const std::string_view eventName) {
    if (action == nullptr) return;
    for (const InterfaceRef<IActingPlayer>& grabber : action->GrabbingPlayers) {
        IActingPlayer* const acting = grabber.Get();
        Player* const player = acting != nullptr ? acting->AsPlayer() : nullptr;
        if (PlayerAI* const ai = AIOf(player)) ai->FireEvent(eventName, carrier.GetPlayerRef());
    }
}

// ---- [Tasks]

void StandingTackledGrabbedTask::OnStart() {
    PlayerTask<StandingTackledGrabbedAction>::OnStart();
    if (Action() != nullptr) Action()->BeginAction();
}

// OnUpdate keeps returning Running, so the task is ended from outside and the action begun in
// OnStart has to be closed here.
void StandingTackledGrabbedTask::OnEnd() {
    if (Action() != nullptr) Action()->EndAction();
}

void StandingTackledStruggleTask::OnStart() {
    PlayerTask<>::OnStart();
    if (_grabbedAction == nullptr) _grabbedAction = GetPlayerAction<StandingTackledGrabbedAction>(ActionName());
    const RugbyBase::Player* const carrier = Player.Value().Get();
    _waitDuration = carrier != nullptr ? carrier->Limits().StandingTackling.StruggleRange.PickRandom() : 0.0f;
    _previousGrabbingPlayer = {};
    // The list lives on the action and outlasts this task, so grabbers of an earlier tackle are
    // dropped before the first one is added.
    if (_grabbedAction != nullptr) _grabbedAction->GrabbingPlayers.clear();
    const BaseEvent* const event = Event.Value().get();
    AddGrabbingPlayer(event != nullptr ? event->ReferencePlayer : Engine::Ref<RugbyBase::Player>());
}

void StandingTackledStruggleTask::AddGrabbingPlayer(const Engine::Ref<RugbyBase::Player>& grabber) {
    RugbyBase::Player* const player = grabber.Get();
    const RugbyBase::Player* const carrier = Player.Value().Get();
    // A rejected grabber leaves _previousGrabbingPlayer as it was, so OnUpdate offers him again
    // each frame and he is turned away again.
    if (player == nullptr || carrier == nullptr || player == carrier || player->Team == carrier->Team) return;
    if (_grabbedAction != nullptr) _grabbedAction->GrabbingPlayers.emplace_back(player);
    _previousGrabbingPlayer = grabber;
}

TaskStatus StandingTackledStruggleTask::OnUpdate() {
    const RugbyBase::Player* const carrier = Player.Value().Get();
    if (carrier == nullptr) return TaskStatus::Success;
    const BaseEvent* const event = Event.Value().get();
    const Engine::Ref<RugbyBase::Player> grabber = event != nullptr ? event->ReferencePlayer : Engine::Ref<RugbyBase::Player>();
    // The event keeps naming the same grabber between frames; comparing with the last one added
    // stops him being counted every update.
    if (grabber != _previousGrabbingPlayer) AddGrabbingPlayer(grabber);
    const StandingTackleLimits& limits = carrier->Limits().StandingTackling;
    const int32_t grabbers = _grabbedAction != nullptr ? static_cast<int32_t>(_grabbedAction->GrabbingPlayers.size()) : 0;
    // Checked before the timer, so enough grabbers bring the carrier down with struggle time still
    // left.
    if (grabbers >= limits.ImmediateDownPlayerCount) return TaskStatus::Failure;
    _waitDuration -= DeltaTime();
    if (_waitDuration > 0.0f) return TaskStatus::Running;
    const RugbyBase::Player* const current = grabber.Get();
    if (current == nullptr) return TaskStatus::Success;
    // Only the grabber named by the current event is weighed, not the sum of all who hold on.
    switch (StruggleRules::Decide(WeightPowerOf(*carrier), WeightPowerOf(*current), limits)) {
        case StruggleRules::Outcome::Breakaway: return TaskStatus::Success;
        case StruggleRules::Outcome::Down: return TaskStatus::Failure;
        case StruggleRules::Outcome::Draw: break;
    }
    // With a StruggleBreakawaySuccess of 0.3, a roll of 0.25 breaks away and 0.5 goes down.
    return Engine::Random::Range(0.0f, 1.0f) <= limits.StruggleBreakawaySuccess ? TaskStatus::Success
                                                                                 : TaskStatus::Failure;
}

void StandingTackledBreakawayTask::OnStart() {
    SimplePlayerTask::OnStart();
    if (_grabbedAction == nullptr) {
        _grabbedAction = GetPlayerAction<StandingTackledGrabbedAction>("Standing Tackled Grabbed");
    }
    RugbyBase::Player* const carrier = Player.Value().Get();
    if (carrier == nullptr) return;
    carrier->InvokeMessage("TackleBreakaway");
    PostToGrabbers(_grabbedAction, *carrier, "StandingTackleFail");
}

void StandingTackledDownTask::OnStart() {
    const BaseEvent* const event = Event.Value().get();
    // Set afresh on each start, since OnUpdate relies on it. On a maul the grabbers are not told
    // of a successful tackle.
    _skipped = event != nullptr && event->EventName == "EnterMaul";
    if (_skipped) return;
    SimplePlayerTask::OnStart();
    if (_grabbedAction == nullptr) {
        _grabbedAction = GetPlayerAction<StandingTackledGrabbedAction>("Standing Tackled Grabbed");
    }
    const RugbyBase::Player* const carrier = Player.Value().Get();
    if (carrier != nullptr) PostToGrabbers(_grabbedAction, *carrier, "StandingTackleSuccess");
}

TaskStatus StandingTackledDownTask::OnUpdate() {
    // A skipped start never ran the base OnStart, so the base update is bypassed too.
    return _skipped ? TaskStatus::Success : SimplePlayerTask::OnUpdate();
}

}  // namespace RugbyBase::PlayerBehavior
