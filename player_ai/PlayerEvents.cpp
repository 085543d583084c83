/*
 * Copies event records, either into a new record (Clone) or over an existing one (CloneMembers),
 * which PostedEventRecord uses to refill the record it keeps. Clone is virtual and follows the
 * record's real type; CloneMembers is not, so the static type decides how much is copied. Derived
 * versions copy the base members first, then their own.
 */
#include "player_ai/PlayerEvents.h"

namespace RugbyBase::PlayerBehavior {

// Empty optionals are copied too, so a refilled record keeps nothing from its last post. A new
// member must be added here as well.
void BaseEvent::CloneMembers(BaseEvent& target) const {
    target.EventName = EventName;
    target.ReferencePlayer = ReferencePlayer;
    target.ReferenceBall = ReferenceBall;
    target.ReferencePosition = ReferencePosition;
    target.ReferenceDirection = ReferenceDirection;
    target.ReferenceTime = ReferenceTime;
}

std::shared_ptr<BaseEvent> BaseEvent::Clone() const {
    auto clone = std::make_shared<BaseEvent>();
    CloneMembers(*clone);
    return clone;
}

void CatchPassEvent::CloneMembers(CatchPassEvent& target) const {
    BaseEvent::CloneMembers(target);
    target.PassQuality = PassQuality;
    target.FromOffload = FromOffload;
}

// The result is typed as the base but is a full CatchPassEvent, which the static_cast in
// PostedEventRecord relies on.
std::shared_ptr<BaseEvent> CatchPassEvent::Clone() const {
    auto clone = std::make_shared<CatchPassEvent>();
    CloneMembers(*clone);
    return clone;
}

void DodgeToDirectionEvent::CloneMembers(DodgeToDirectionEvent& target) const {
    BaseEvent::CloneMembers(target);
    target.Direction = Direction;
}

std::shared_ptr<BaseEvent> DodgeToDirectionEvent::Clone() const {
    auto clone = std::make_shared<DodgeToDirectionEvent>();
    CloneMembers(*clone);
    return clone;
}

void PassToDirectionEvent::CloneMembers(PassToDirectionEvent& target) const {
    BaseEvent::CloneMembers(target);
    target.Direction = Direction;
    target.Length = Length;
}

std::shared_ptr<BaseEvent> PassToDirectionEvent::Clone() const {
    auto clone = std::make_shared<PassToDirectionEvent>();
    CloneMembers(*clone);
    return clone;
}

void KickEvent::CloneMembers(KickEvent& target) const {
    BaseEvent::CloneMembers(target);
    target.Type = Type;
    target.PitchAngle = PitchAngle;
    target.ProjectileAngle = ProjectileAngle;
    target.Velocity = Velocity;
}

// A copy, which is CloneMembers: building a default record first would make four variables
// only to drop them.
std::shared_ptr<BaseEvent> KickEvent::Clone() const { return std::make_shared<KickEvent>(*this); }

void MoveViaWaypointsEvent::CloneMembers(MoveViaWaypointsEvent& target) const {
    BaseEvent::CloneMembers(target);
    // Copies the pointer, so a change to the points through one record shows in its clones.
    target.WayPoints = WayPoints;
    target.HasFinalFacingDirection = HasFinalFacingDirection;
    target.FinalFacingDirection = FinalFacingDirection;
    target.Destination = Destination;
}

std::shared_ptr<BaseEvent> MoveViaWaypointsEvent::Clone() const {
    auto clone = std::make_shared<MoveViaWaypointsEvent>();
    CloneMembers(*clone);
    return clone;
}

}  // namespace RugbyBase::PlayerBehavior
