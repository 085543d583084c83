#pragma once
// What the players subsystem asks of the player behaviour AI above it. The player-AI
// library implements these: its PlayerAI component derives from IPlayerAI, and it
// provides the factory that makes each player's blackboard (see PlayerServices).
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace RugbyBase {

class Player;

class IPlayerAI {
public:
    virtual ~IPlayerAI() = default;
    // May take part in play: no action running, not downed, object active.
    virtual bool CanInteract() const = 0;
    // The current-event slot holds an event of exactly this name.
    virtual bool IsEventActive(std::string_view eventName) const = 0;
    // Queues a plain event (name, optional reference position) in the next-event slot.
    virtual void FireNextEvent(std::string_view eventName, std::optional<Engine::Vector2> referencePosition) = 0;
    virtual void ClearAllEvents() = 0;
    virtual bool IsDowned() const = 0;
    virtual void SetIsDowned(bool downed) = 0;
    virtual void Reset() = 0;
    virtual Engine::Routine DirectorReset() = 0;
    // The AI component is enabled (the behaviour tree may run).
    virtual bool IsAIEnabled() const = 0;
};

class IPlayerBlackboard {
public:
    virtual ~IPlayerBlackboard() = default;
    virtual void Resample() = 0;
};

// Makes a player's blackboard when the player starts; none without one in the side's services.
using PlayerBlackboardFactory = std::function<std::unique_ptr<IPlayerBlackboard>(Player&)>;

}  // namespace RugbyBase
