#pragma once
// IActingPlayer: what the animation-driven actions read and write on their player, its
// motion and its AI. `Player` implements it (each member one line over its own
// components), so the actions and the animator manager need no more of `Player` than
// this; a player passed to an action converts to it implicitly.
#include <cstdint>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace RugbyBase {

class Player;
class PlayerAnimatorManager;
class PlayerLimits;

// PlayerMotion.RootMotionMode, value for value.
enum class ActionRootMotion : int32_t { InheritFromVelocity = 0, ForceFake = 1, ForceReal = 2 };

class IActingPlayer {
public:
    virtual Player* AsPlayer() = 0;
    // Player.PlayerStateManager.
    virtual PlayerAnimatorManager* AnimatorManager() const = 0;

    // PlayerMotion.
    virtual void SetRootMotion(ActionRootMotion mode) = 0;
    virtual void SetSkipNavigationUpdate(bool skip) = 0;
    virtual void SetMaintainCurrentFacing(bool maintain) = 0;
    virtual void EnableTurn() = 0;
    virtual Engine::Vector2 CurrentVelocity() const = 0;       // own axes: x sidestep, y forward
    virtual Engine::Vector2 CurrentPitchVelocity() const = 0;  // pitch 2D
    virtual Engine::Vector2 CurrentFacing() const = 0;         // pitch 2D

    // PlayerAI.IsDowned.
    virtual bool IsDowned() const = 0;
    virtual void SetIsDowned(bool downed) = 0;

    // Player: pitch position, the transform's world forward and position, possession,
    // limits and the condition-scaled attributes of its statistics.
    virtual Engine::Vector2 PitchPosition() const = 0;
    virtual Engine::Vector3 Forward() const = 0;
    virtual Engine::Vector3 Position() const = 0;
    virtual bool HasPossession() const = 0;
    virtual const PlayerLimits& Limits() const = 0;
    virtual uint8_t CurrentTackleSkill() const = 0;
    virtual uint8_t CurrentTechnique() const = 0;

protected:
    ~IActingPlayer() = default;
};

}  // namespace RugbyBase
