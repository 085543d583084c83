#pragma once
// Event and message tasks of the player trees: posts of player events into a tree's own
// slots or another player's, moving and clearing events between variables, a wait time
// taken from an event, and match messages posted on behalf of a player. Every one succeeds.
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- Posts into a variable of this tree

class FireBaseEvent : public FireEvent<BaseEvent> {};
class FireKickEvent : public FireEvent<KickEvent> {};
class FireDodgeToDirectionEvent : public FireEvent<DodgeToDirectionEvent> {};

class FirePassToDirectionEvent : public FireEvent<PassToDirectionEvent> {
public:
    SharedMatch Match;
    void OnStart() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<FirePassToDirectionEvent, FireEvent<PassToDirectionEvent>>(
            Engine::Field("EventValues", &FirePassToDirectionEvent::EventValues),
            Engine::Field("ResultEvent", &FirePassToDirectionEvent::ResultEvent),
            Engine::Field("Match", &FirePassToDirectionEvent::Match));
    }
};

class FirePickAndGoEvent : public FireDodgeToDirectionEvent {
public:
    SharedMatch Match;
    void OnStart() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<FirePickAndGoEvent, FireDodgeToDirectionEvent>(
            Engine::Field("EventValues", &FirePickAndGoEvent::EventValues),
            Engine::Field("ResultEvent", &FirePickAndGoEvent::ResultEvent),
            Engine::Field("Match", &FirePickAndGoEvent::Match));
    }
};

class FirePossessionBaseEvent : public FireEvent<BaseEvent> {
public:
    SharedMatch Match;
    void OnStart() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<FirePossessionBaseEvent, FireEvent<BaseEvent>>(
            Engine::Field("EventValues", &FirePossessionBaseEvent::EventValues),
            Engine::Field("ResultEvent", &FirePossessionBaseEvent::ResultEvent),
            Engine::Field("Match", &FirePossessionBaseEvent::Match));
    }
};

// ---- Posts into another player's slots

class FireBaseEventOnPlayer : public FireEventOnPlayer<BaseEvent> {};
class FirePassToDirectionEventOnPlayer : public FireEventOnPlayer<PassToDirectionEvent> {};
class FireDodgeToDirectionEventOnPlayer : public FireEventOnPlayer<DodgeToDirectionEvent> {};

class FirePickAndGoEventOnPlayer : public FireDodgeToDirectionEventOnPlayer {
public:
    SharedMatch Match;
    void OnStart() override;
};

class FirePossessionBaseEventOnPlayer : public FireEventOnPlayer<BaseEvent> {
public:
    SharedMatch Match;
    void OnStart() override;
};

// ---- Slots and waits

class ClearEvent : public BT::Action {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClearEvent>(
            Engine::Field("Event", &ClearEvent::Event));
    }
};

class ClearEventOnPlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedString CompareEventName;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClearEventOnPlayer>(
            Engine::Field("Player", &ClearEventOnPlayer::Player),
            Engine::Field("CompareEventName", &ClearEventOnPlayer::CompareEventName));
    }
};

// Copies the record (not a clone) from SourceEvent into ResultEvent.
class RefireEvent : public BT::Action {
public:
    SharedBaseEvent SourceEvent;
    SharedBaseEvent ResultEvent;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<RefireEvent>(
            Engine::Field("SourceEvent", &RefireEvent::SourceEvent),
            Engine::Field("ResultEvent", &RefireEvent::ResultEvent));
    }
};

class SetWaitTimeFromEventReferenceTime : public BT::Action {
public:
    SharedBaseEvent Event;
    BT::SharedFloat WaitTime = 0.0f;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    static constexpr auto Fields() {
        return Engine::Fields<SetWaitTimeFromEventReferenceTime>(
            Engine::Field("Event", &SetWaitTimeFromEventReferenceTime::Event),
            Engine::Field("WaitTime", &SetWaitTimeFromEventReferenceTime::WaitTime));
    }
};

// ---- Match messages

class FireMessageOnPlayer : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedString MessageName;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FireMessageOnPlayer>(
            Engine::Field("Match", &FireMessageOnPlayer::Match),
            Engine::Field("Player", &FireMessageOnPlayer::Player),
            Engine::Field("MessageName", &FireMessageOnPlayer::MessageName));
    }
};

class FireInfringementMessageOnPlayer : public FireMessageOnPlayer {
public:
    BT::SharedString InfringementType;
    SharedTeam AwardedTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FireInfringementMessageOnPlayer>(
            Engine::Field("Match", &FireMessageOnPlayer::Match),
            Engine::Field("Player", &FireMessageOnPlayer::Player),
            Engine::Field("MessageName", &FireMessageOnPlayer::MessageName),
            Engine::Field("InfringementType", &FireInfringementMessageOnPlayer::InfringementType),
            Engine::Field("AwardedTeam", &FireInfringementMessageOnPlayer::AwardedTeam));
    }
};

}  // namespace RugbyBase::PlayerBehavior
