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

class CatchPassEvent : public BaseEvent {
public:
    float PassQuality = 0.0f;
    bool FromOffload = false;

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(CatchPassEvent& target) const;
};

class DodgeToDirectionEvent : public BaseEvent {
public:
    DodgeAction::Direction Direction = DodgeAction::Direction::Left;

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(DodgeToDirectionEvent& target) const;
};

class PassToDirectionEvent : public BaseEvent {
public:
    PassAction::Direction Direction = PassAction::Direction::Left;
    PassAction::PassLength Length = PassAction::PassLength::Short;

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

    std::shared_ptr<BaseEvent> Clone() const override;
    void CloneMembers(MoveViaWaypointsEvent& target) const;
};

// The name of an event, or none for an empty slot.
inline const std::string* EventNameOf(const std::shared_ptr<BaseEvent>& event) {
    return event ? &event->EventName : nullptr;
}

}  // namespace RugbyBase::PlayerBehavior
