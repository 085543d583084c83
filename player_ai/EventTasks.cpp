/*
 * Completes the event and message tasks with what they can only learn at run time. The OnStart
 * methods look up the match's ball, and for possession events its holder, and put them into
 * EventValues. The message tasks build a message from the match's messenger, fill it and then send
 * it on behalf of a player. Null matches, events and players are tolerated, and each OnUpdate
 * returns Success.
 */
#include "player_ai/EventTasks.h"

#include "match/Ball.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "players/Player.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// Gives an empty reference when there is no match, so callers need no check of their own.
Engine::Ref<Ball> MatchBall(const SharedMatch& match) {
    const RugbyBase::Match* const m = match.Value().Get();
    return m != nullptr ? m->Ball : Engine::Ref<Ball>();
}

// The ball comes first because its holder is read from it. Both fields are written each time, so
// without a ball the holder of an earlier run is cleared.
void FillPossession(BaseEvent& event, const SharedMatch& match) {
    event.ReferenceBall = MatchBall(match);
    const Ball* const ball = event.ReferenceBall.Get();
    event.ReferencePlayer = ball != nullptr ? ball->PossessionPlayer() : PlayerRef();
}

}  // namespace

void FirePassToDirectionEvent::OnStart() { EventValues.ReferenceBall = MatchBall(Match); }
void FirePickAndGoEvent::OnStart() { EventValues.ReferenceBall = MatchBall(Match); }
void FirePossessionBaseEvent::OnStart() { FillPossession(EventValues, Match); }
void FirePickAndGoEventOnPlayer::OnStart() { EventValues.ReferenceBall = MatchBall(Match); }
void FirePossessionBaseEventOnPlayer::OnStart() { FillPossession(EventValues, Match); }

TaskStatus ClearEvent::OnUpdate() {
    Event.SetValue(nullptr);
    return TaskStatus::Success;
}

TaskStatus ClearEventOnPlayer::OnUpdate() {
    // A player without an AI has no events to clear.
    if (PlayerAI* const ai = AIOf(Player.Value().Get())) ai->ClearEvent(CompareEventName.Value());
    return TaskStatus::Success;
}

TaskStatus RefireEvent::OnUpdate() {
    // Both variables then share one event, so a change made through either is seen through both.
    ResultEvent.SetValue(SourceEvent.Value());
    return TaskStatus::Success;
}

void SetWaitTimeFromEventReferenceTime::OnStart() {
    const BaseEvent* const event = Event.Value().get();
    // Without a reference time there is nothing to wait for.
    WaitTime.SetValue(event != nullptr && event->ReferenceTime ? *event->ReferenceTime : 0.0f);
}

TaskStatus FireMessageOnPlayer::OnUpdate() {
    MatchMessenger* const messenger = MessengerOf(Match.Value().Get());
    // Without a messenger the message is dropped, and Success lets the tree carry on.
    if (messenger == nullptr) return TaskStatus::Success;
    const MessagePtr message = messenger->NewMessage(MessageName.Value());
    const RugbyBase::Match* const match = Match.Value().Get();
    // Without a clock MatchTime stays as NewMessage left it.
    if (match->Clock) message->MatchTime = match->Clock->CurrentOfficialTimeClamped();
    message->ReferencePlayer = Player.Value();
    message->ReferenceBall = MatchBall(Match);
    messenger->InvokeMessage(Player.Value(), message);
    return TaskStatus::Success;
}

TaskStatus FireInfringementMessageOnPlayer::OnUpdate() {
    MatchMessenger* const messenger = MessengerOf(Match.Value().Get());
    if (messenger == nullptr) return TaskStatus::Success;
    const auto message = messenger->NewInfringementMessage(MessageName.Value());
    message->InfringementType = InfringementType.Value();
    message->ReferencePlayer = Player.Value();
    message->ReferenceBall = MatchBall(Match);
    message->AwardedTeam = AwardedTeam.Value();
    // The message keeps its own type until here, so the infringement fields can be set before it
    // is passed on as a general message.
    messenger->InvokeMessage(Player.Value(), MessagePtr(message));
    return TaskStatus::Success;
}

}  // namespace RugbyBase::PlayerBehavior
