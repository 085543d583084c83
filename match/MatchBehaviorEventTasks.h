#pragma once
// Rules-tree tasks over a player event. Player events (BaseEvent) belong to the player behaviour,
// above this library, so these tasks are templates over the event variable's value type (a
// pointer-like handle to an event with ReferencePosition and ReferenceDirection): the player
// behaviour instantiates and registers them with its own event type.
#include <string>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "match/MatchBehaviorTasks.h"

namespace RugbyBase::MatchBehavior {

// Keeps the event's reference at the player's place and facing in the breakdown that concerns
// him (the current one in a breakdown state, else the prepared one), on every tick; Running.
template <class EventHandle>
class UpdateBreakdownReferencePosition : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedVariable<EventHandle> Event;

    BT::TaskStatus OnUpdate() override {
        const RugbyBase::Match* const match = Match.Value().Get();
        if (!match) return BT::TaskStatus::Running;
        const Breakdown* const breakdown = MatchExtensions::IsBreakdownState(match->State())
                                               ? match->CurrentBreakdown.get()
                                               : match->PotentialFutureBreakdown.get();
        const EventHandle& event = Event.Value();
        if (!breakdown || !event) return BT::TaskStatus::Running;
        const Breakdown::PlayerPlace place = breakdown->GetPlayerPlace(Player.Value());
        event->ReferencePosition = place.Position;
        event->ReferenceDirection = place.Facing;
        return BT::TaskStatus::Running;
    }
};

template <class EventHandle>
void RegisterUpdateBreakdownReferencePosition(BT::TaskRegistry& registry = BT::TaskRegistry::Global()) {
    using Task = UpdateBreakdownReferencePosition<EventHandle>;
    registry.Register<Task>("RugbyBase.MatchBehavior.UpdateBreakdownReferencePosition")
        .Field("Match", &Task::Match)
        .Field("Player", &Task::Player)
        .Field("Event", &Task::Event);
}

}  // namespace RugbyBase::MatchBehavior
