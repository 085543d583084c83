#pragma once
// Event and message tasks of the player trees: posts of player events into a tree's own
// slots or another player's, moving and clearing events between variables, a wait time
// taken from an event, and match messages posted on behalf of a player. Every one succeeds.
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Posts into a variable of this tree]

class FireBaseEvent : public FireEvent<BaseEvent> {};
class FireKickEvent : public FireEvent<KickEvent> {};
class FireDodgeToDirectionEvent : public FireEvent<DodgeToDirectionEvent> {};

class FirePassToDirectionEvent : public FireEvent<PassToDirectionEvent> {
public:
    SharedMatch Match;
    void OnStart() override;

    ENGINE_FIELDS_AFTER(FirePassToDirectionEvent, FireEvent<PassToDirectionEvent>, EventValues, ResultEvent, Match)
};

class FirePickAndGoEvent : public FireDodgeToDirectionEvent {
public:
    SharedMatch Match;
    void OnStart() override;

    ENGINE_FIELDS_AFTER(FirePickAndGoEvent, FireDodgeToDirectionEvent, EventValues, ResultEvent, Match)
};

class FirePossessionBaseEvent : public FireEvent<BaseEvent> {
public:
    SharedMatch Match;
    void OnStart() override;

    ENGINE_FIELDS_AFTER(FirePossessionBaseEvent, FireEvent<BaseEvent>, EventValues, ResultEvent, Match)
};

// ---- [Posts into another player's slots]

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

// ---- [Slots and waits]

class ClearEvent : public BT::Action {
public:
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClearEvent, Event)
};

class ClearEventOnPlayer : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedString CompareEventName;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClearEventOnPlayer, Player, CompareEventName)
};

// Copies the record (not a clone) from SourceEvent into ResultEvent.
class RefireEvent : public BT::Action {
public:
    SharedBaseEvent SourceEvent;
    SharedBaseEvent ResultEvent;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(RefireEvent, SourceEvent, ResultEvent)
};

class SetWaitTimeFromEventReferenceTime : public BT::Action {
public:
    SharedBaseEvent Event;
    BT::SharedFloat WaitTime = 0.0f;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    ENGINE_FIELDS(SetWaitTimeFromEventReferenceTime, Event, WaitTime)
};

// ---- [Match messages]

class FireMessageOnPlayer : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedString MessageName;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FireMessageOnPlayer, Match, Player, MessageName)
};

class FireInfringementMessageOnPlayer : public FireMessageOnPlayer {
public:
    BT::SharedString InfringementType;
    SharedTeam AwardedTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FireInfringementMessageOnPlayer, Match, Player, MessageName, InfringementType, AwardedTeam)
};

}  // namespace RugbyBase::PlayerBehavior
