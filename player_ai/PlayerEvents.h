#pragma once
// Player events: the records that code and tree tasks post into a player's event slots,
// and the tree-variable types that hold them. A post always hands over a record of its own
// (tasks post clones of their authored record); references to players, balls, arrays and
// tree variables inside a record are shared by its clones, not duplicated.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "behavior/Variable.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "match/Director.h"
#include "players/PlayerActions.h"

namespace RugbyBase {
class Player;
class Ball;
}  // namespace RugbyBase

namespace RugbyBase::PlayerBehavior {

class BaseEvent {
public:
    std::string EventName;
    Engine::Ref<Player> ReferencePlayer;
    Engine::Ref<Ball> ReferenceBall;
    std::optional<Engine::Vector2> ReferencePosition;
    std::optional<Engine::Vector2> ReferenceDirection;
    std::optional<float> ReferenceTime;
    static constexpr auto Fields() {
        return Engine::Fields<BaseEvent>(
            Engine::Field("EventName", &BaseEvent::EventName),
            Engine::Field("ReferencePlayer", &BaseEvent::ReferencePlayer),
            Engine::Field("ReferenceBall", &BaseEvent::ReferenceBall),
            Engine::Field("ReferencePosition", &BaseEvent::ReferencePosition),
            Engine::Field("ReferenceDirection", &BaseEvent::ReferenceDirection),
            Engine::Field("ReferenceTime", &BaseEvent::ReferenceTime));
    }

    BaseEvent() = default;
    explicit BaseEvent(std::string eventName) : EventName(std::move(eventName)) {}
    virtual ~BaseEvent() = default;

    virtual std::shared_ptr<BaseEvent> Clone() const;
    void CloneMembers(BaseEvent& target) const;

protected:
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;
};

using SharedBaseEvent = BT::SharedVariable<std::shared_ptr<BaseEvent>>;

// The record a task posts, made once (at set-up, with Prepare) and refilled from the authored
// values for each post. A record still held by anyone but the slot this post replaces (another
// slot, or anyone it was passed on to) is never refilled: that post gets a fresh record, kept
// for the posts after it. So every post still hands over a record of its own, and steady play
// makes no new ones, even for a task that fires into the slot still holding its last post.
template <class T>
class PostedEventRecord {
public:
    void Prepare(const T& values) {
        if (!_record) _record = values.Clone();
    }
    // Whether the next post into the slot now holding replaced refills the record.
    bool Refills(const std::shared_ptr<BaseEvent>& replaced) const {
        return _record && _record.use_count() == (replaced == _record ? 2 : 1);
    }
    // The record the next post refills or replaces (none before the first).
    const T* Record() const { return static_cast<const T*>(_record.get()); }
    // replaced: what the slot this post goes into holds now.
    std::shared_ptr<BaseEvent> Next(const T& values, const std::shared_ptr<BaseEvent>& replaced = nullptr) {
        if (Refills(replaced)) {
            values.CloneMembers(static_cast<T&>(*_record));
        } else {
            _record = values.Clone();
        }
        return _record;
    }

private:
    std::shared_ptr<BaseEvent> _record;  // made by T::Clone, so always a T
};

class CatchPassEvent : public BaseEvent {
public:
    float PassQuality = 0.0f;
    bool FromOffload = false;
    static constexpr auto Fields() {
        return Engine::Fields<CatchPassEvent>(
            BaseEvent::Fields(),
            Engine::Field("PassQuality", &CatchPassEvent::PassQuality),
            Engine::Field("FromOffload", &CatchPassEvent::FromOffload));
    }

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(CatchPassEvent& target) const;
};

class DodgeToDirectionEvent : public BaseEvent {
public:
    DodgeAction::Direction Direction = DodgeAction::Direction::Left;
    static constexpr auto Fields() {
        return Engine::Fields<DodgeToDirectionEvent>(
            BaseEvent::Fields(),
            Engine::Field("Direction", &DodgeToDirectionEvent::Direction));
    }

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(DodgeToDirectionEvent& target) const;
};

class PassToDirectionEvent : public BaseEvent {
public:
    PassAction::Direction Direction = PassAction::Direction::Left;
    PassAction::PassLength Length = PassAction::PassLength::Short;
    static constexpr auto Fields() {
        return Engine::Fields<PassToDirectionEvent>(
            BaseEvent::Fields(),
            Engine::Field("Direction", &PassToDirectionEvent::Direction),
            Engine::Field("Length", &PassToDirectionEvent::Length));
    }

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(PassToDirectionEvent& target) const;
};

class KickEvent : public BaseEvent {
public:
    enum class KickType : int32_t {
        Grubber = 0,
        Running = 1,
        Restart = 2,
        Box = 3,
        ConversionA = 4,
        ConversionB = 5,
        ConversionC = 6,
    };
    // The number of kick types, from the last enumerator.
    static constexpr int32_t kKickTypeCount = static_cast<int32_t>(KickType::ConversionC) + 1;

    BT::SharedVariable<KickType> Type = KickType::Grubber;
    BT::SharedFloat PitchAngle = 0.0f;
    BT::SharedFloat ProjectileAngle = 45.0f;
    BT::SharedFloat Velocity = 0.0f;
    static constexpr auto Fields() {
        return Engine::Fields<KickEvent>(
            BaseEvent::Fields(),
            Engine::Field("Type", &KickEvent::Type),
            Engine::Field("PitchAngle", &KickEvent::PitchAngle),
            Engine::Field("ProjectileAngle", &KickEvent::ProjectileAngle),
            Engine::Field("Velocity", &KickEvent::Velocity));
    }

    std::shared_ptr<BaseEvent> Clone() const override;
    // Also takes over the four variables, so the clone and this record share them.
    void CloneMembers(KickEvent& target) const;
};

using SharedKickType = BT::SharedVariable<KickEvent::KickType>;

class MoveViaWaypointsEvent : public BaseEvent {
public:
    std::shared_ptr<std::vector<Engine::Vector2>> WayPoints;
    bool HasFinalFacingDirection = false;
    Engine::Vector2 FinalFacingDirection;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    static constexpr auto Fields() {
        return Engine::Fields<MoveViaWaypointsEvent>(
            BaseEvent::Fields(),
            Engine::Field("WayPoints", &MoveViaWaypointsEvent::WayPoints),
            Engine::Field("HasFinalFacingDirection", &MoveViaWaypointsEvent::HasFinalFacingDirection),
            Engine::Field("FinalFacingDirection", &MoveViaWaypointsEvent::FinalFacingDirection),
            Engine::Field("Destination", &MoveViaWaypointsEvent::Destination));
    }

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(MoveViaWaypointsEvent& target) const;
};

// The name of an event, or none for an empty slot.
inline const std::string* EventNameOf(const std::shared_ptr<BaseEvent>& event) {
    return event ? &event->EventName : nullptr;
}

}  // namespace RugbyBase::PlayerBehavior
