#include "player_ai/Tackling.h"

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/StatisticsTally.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/TackledPlayer.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

Player* TargetOf(const SharedBaseEvent& event) {
    const BaseEvent* const record = event.Value().get();
    return record != nullptr ? record->ReferencePlayer.Get() : nullptr;
}

bool InBreakdownState(const Player* const player) {
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const Match* const match = team != nullptr ? team->Match.Get() : nullptr;
    return match != nullptr && MatchExtensions::IsBreakdownState(match->State());
}

// A grabber whose carrier went down after another grabber's message made the ruck.
bool IsAssistInTheRuck(const Player& tackler) {
    const Team* const team = tackler.Team.Get();
    const Match* const match = team != nullptr ? team->Match.Get() : nullptr;
    return match != nullptr && match->State() == Match::MatchState::Ruck;
}

Engine::Ref<Ball> BallHeldBy(const Player* const player) {
    return player != nullptr && player->PlayerPossession ? player->PlayerPossession->PossessionBall() : Engine::Ref<Ball>();
}

void PostEvent(Player& to, const std::string_view name, const Player& reference) {
    if (PlayerAI* const ai = AIOf(&to)) ai->FireEvent(name, reference.GetPlayerRef());
}

void SendMessage(Player& tackler, const char* const name, const Player& carrier, const Engine::Ref<Ball>& ball) {
    MatchMessenger* const messenger = tackler.Messenger();
    if (messenger == nullptr) return;
    const MessagePtr message = messenger->NewMessage(name);
    message->ReferencePlayer = carrier.GetPlayerRef();
    message->ReferenceTeam = tackler.Team;
    message->ReferenceBall = ball;
    tackler.InvokeMessage(message);
}

bool IsDownedPlayer(const Player& player) {
    const PlayerAI* const ai = AIOf(&player);
    return ai != nullptr ? ai->IsDowned() : player.IsDowned();
}

// A carrier who passed or kicked the ball before the tackle reached him (and is still on his
// feet) is not tackled: neither a tackle nor a ruck. Before, the weighted outcome of a tackle
// with nothing to tackle fell to its first child, the success, and the laws made a ruck with
// the ball in the air, 20 to 40 a full match. A carrier already down is a second tackler's tackle.
bool PassedItOn(const Player& carrier) { return !BallHeldBy(&carrier) && !IsDownedPlayer(carrier); }

float DiveAbility(DiveTackleAction*& action, const PlayerTaskBase& task, const SharedBaseEvent& event) {
    if (action == nullptr) action = task.GetPlayerAction<DiveTackleAction>("Dive Tackle");
    const Player* const target = TargetOf(event);
    if (action == nullptr || target == nullptr) return Engine::Mathf::NegativeInfinity;
    return action->GetTackleAbility(target, true);
}

float GrabAbility(StandingTackleGrabAction*& action, const PlayerTaskBase& task, const SharedBaseEvent& event) {
    if (action == nullptr) action = task.GetPlayerAction<StandingTackleGrabAction>("Standing Tackle Grab");
    const Player* const target = TargetOf(event);
    if (action == nullptr || target == nullptr) return Engine::Mathf::NegativeInfinity;
    return action->GetGrabAbility(target, true);
}

// The tackled player lets the ball go as he goes down (his own tree does the same on the
// tackle event). Done here too, at the tackle, so the laws find the ball on the ground at the
// next frame's ruck call whichever of the two players updates first: were the carrier's tree to
// run after the laws, the ruck would be over at once (the ball still held) and the tacklers
// would pick the ball up in open play.
void ReleaseTackledBall(Player& carrier) {
    const Team* const team = carrier.Team.Get();
    const Match* const match = team != nullptr ? team->Match.Get() : nullptr;
    if (match == nullptr || !carrier.PlayerPossession || !carrier.PlayerPossession->PossessionBall()) return;
    const Match::MatchState state = match->State();
    if (state != Match::MatchState::OpenPlay && state != Match::MatchState::Ruck) return;
    carrier.PlayerPossession->DepossessBall();
}

}  // namespace

// ---- [Priorities]

float TacklePriorities::Success(const float ability) {
    if (!std::isfinite(ability) && !(ability > 0.0f)) return 0.0f;  // -inf and NaN do not apply
    return Engine::Mathf::Clamp01(ability);
}

float TacklePriorities::Fail(const float ability) {
    if (!std::isfinite(ability) && !(ability > 0.0f)) return 0.0f;
    return 1.0f - Engine::Mathf::Clamp01(ability);
}

// ---- [Tackle tasks]

void DiveTackleTask::OnStart() {
    PlayerTask<DiveTackleAction>::OnStart();
    if (Action() != nullptr) Action()->BeginAction();
    _framePassed = false;
    if (BaseEvent* const event = Event.Value().get()) event->ReferenceBall = BallHeldBy(event->ReferencePlayer.Get());
}

TaskStatus DiveTackleTask::OnUpdate() {
    if (_framePassed && Action() != nullptr) {
        const RugbyBase::Player* const target = TargetOf(Event);
        if (target != nullptr && Action()->GetTackleQuality(target, true) >= 1.0f) {
            Action()->EndAction();
            return TaskStatus::Success;
        }
    }
    _framePassed = true;
    return PlayerTask<DiveTackleAction>::OnUpdate();
}

bool DiveTackleTask::OnAnimationTrigger() {
    if (Action() != nullptr) Action()->EndAction();
    return true;
}

void StandingTackleGrabTask::OnStart() {
    PlayerTask<StandingTackleGrabAction>::OnStart();
    StandingTackleGrabAction* const action = Action();
    if (action == nullptr) return;
    RugbyBase::Player* const target = TargetOf(Event);
    action->TargetPlayer = InterfaceRef<IActingPlayer>(target);
    if (target == nullptr) return;
    action->BeginAction();
    _framePassed = false;
}

TaskStatus StandingTackleGrabTask::OnUpdate() {
    StandingTackleGrabAction* const action = Action();
    if (_framePassed && action != nullptr && action->TargetPlayer &&
        action->GetGrabQuality(action->TargetPlayer.Get(), true) >= 1.0f) {
        action->EndAction();
        return TaskStatus::Success;
    }
    _framePassed = true;
    return PlayerTask<StandingTackleGrabAction>::OnUpdate();
}

bool StandingTackleGrabTask::OnAnimationTrigger() {
    if (Action() != nullptr) Action()->EndAction();
    return true;
}

// ---- [Outcome tasks]

float DiveTackleSuccessTask::GetPriority() { return TacklePriorities::Success(DiveAbility(_diveTackleAction, *this, Event)); }
float DiveTackleFailTask::GetPriority() { return TacklePriorities::Fail(DiveAbility(_diveTackleAction, *this, Event)); }
float StandingTackleGrabSuccessTask::GetPriority() {
    return TacklePriorities::Success(GrabAbility(_grabAction, *this, Event));
}
float StandingTackleGrabFailTask::GetPriority() {
    const RugbyBase::Player* const carrier = TargetOf(Event);
    if (carrier != nullptr && IsDownedPlayer(*carrier)) return 1.0f;
    return TacklePriorities::Fail(GrabAbility(_grabAction, *this, Event));
}

void DiveTackleSuccessTask::OnStart() {
    SimplePlayerTask::OnStart();
    RugbyBase::Player* const tackler = Player.Value().Get();
    RugbyBase::Player* const carrier = TargetOf(Event);
    if (tackler == nullptr || carrier == nullptr || InBreakdownState(tackler)) return;
    if (PassedItOn(*carrier)) return;
    PostEvent(*carrier, "DiveTackled", *tackler);
    SendMessage(*tackler, "DiveTackleSuccess", *carrier, Event.Value()->ReferenceBall);
    ReleaseTackledBall(*carrier);
}

// A tackle that misses its carrier is a missed tackle for the tackler's side; at a
// breakdown the carrier is already held, so nothing was missed.
static void CountMissedTackle(RugbyBase::Player* const tackler) {
    if (tackler == nullptr || InBreakdownState(tackler)) return;
    MatchTally::Count(tackler->Team ? tackler->Team->Match.Get() : nullptr, tackler->Team, TallyFigure::MissedTackle);
}

void DiveTackleFailTask::OnStart() {
    SimplePlayerTask::OnStart();
    CountMissedTackle(Player.Value().Get());
}

void StandingTackleGrabFailTask::OnStart() {
    SimplePlayerTask::OnStart();
    const RugbyBase::Player* const carrier = TargetOf(Event);
    if (carrier != nullptr && IsDownedPlayer(*carrier)) return;
    CountMissedTackle(Player.Value().Get());
}

void StandingTackleGrabSuccessTask::OnStart() {
    SimplePlayerTask::OnStart();
    RugbyBase::Player* const tackler = Player.Value().Get();
    RugbyBase::Player* const carrier = TargetOf(Event);
    if (tackler == nullptr || carrier == nullptr || InBreakdownState(tackler)) return;
    if (PassedItOn(*carrier)) return;
    if (IsDownedPlayer(*carrier)) {
        PostEvent(*tackler, "StandingTackleSuccess", *carrier);
    } else {
        PostEvent(*carrier, "StandingTackled", *tackler);
    }
}

// Every player holding the carrier when he goes down made the tackle, as a match's statistics
// count an assisted tackle: one to each tackler. The first grabber's message makes the ruck;
// the others' come in the ruck, where the laws leave a tackle alone, and count for their tacklers.
void StandingTackleSuccessTask::OnStart() {
    SimplePlayerTask::OnStart();
    RugbyBase::Player* const tackler = Player.Value().Get();
    RugbyBase::Player* const carrier = TargetOf(Event);
    if (tackler == nullptr || carrier == nullptr) return;
    if (InBreakdownState(tackler) && !IsAssistInTheRuck(*tackler)) return;
    SendMessage(*tackler, "StandingTackleSuccess", *carrier, BallHeldBy(carrier));
}

// ---- [Registration]

void RegisterTackling(BT::TaskRegistry& r) {
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<DiveTackleTask>(ns + "DiveTackleTask");
    r.Register<StandingTackleGrabTask>(ns + "StandingTackleGrabTask");
    r.Register<DiveTackleSuccessTask>(ns + "DiveTackleSuccessTask");
    r.Register<DiveTackleFailTask>(ns + "DiveTackleFailTask");
    r.Register<StandingTackleGrabSuccessTask>(ns + "StandingTackleGrabSuccessTask");
    r.Register<StandingTackleGrabFailTask>(ns + "StandingTackleGrabFailTask");
    r.Register<StandingTackleSuccessTask>(ns + "StandingTackleSuccessTask");
    r.Register<StandingTackledGrabbedTask>(ns + "StandingTackledGrabbedTask");
    r.Register<StandingTackledStruggleTask>(ns + "StandingTackledStruggleTask");
    r.Register<StandingTackledBreakawayTask>(ns + "StandingTackledBreakawayTask");
    r.Register<StandingTackledDownTask>(ns + "StandingTackledDownTask");
}

}  // namespace RugbyBase::PlayerBehavior
