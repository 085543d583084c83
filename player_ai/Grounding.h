/*
 * Declares the behaviour tree nodes that take a ball off the ground, put it down or let it go, and
 * the checks that guard them. The pick-up, touchdown and dodge tasks each bind the PlayerTask base
 * to one action type, while the drop and the checks give their whole answer in OnUpdate. Pick-up
 * and touchdown also override OnAnimationTrigger, which ties part of their work to a moment in the
 * animation. Nodes reach the player, match and settings through shared variables, so those have to
 * be bound before a node runs.
 */
#pragma once
// Pick-up, grounding and touchdown: gathering a loose ball (PickupBallTask), grounding it for a
// try or in the own in-goal (TouchdownTask), the sidestep (DodgeToDirectionTask), letting go
// of the ball (DropBallTask), and the conditions the tree tests before choosing among them.
//
// Sections: [Tasks] [Conditions] [Registration]
#include <string_view>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PlayerActions.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Tasks]

class PickupBallTask : public PlayerTask<PickupBallAction> {
public:
    SharedMatch Match;
    // Matters while the match has a current knock-on: 100 keeps the player off a ball at his feet,
    // and -1 lets him start on the next update.
    BT::SharedFloat KnockOnIgnoreTime = 0.0f;
    BT::SharedBool Possession = false;

    std::string_view ActionName() const override { return "Pickup Ball"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    // False while OnUpdate returns Running means that the player is still waiting for a ball he
    // may take.
    bool PickupStarted() const { return _pickupStarted; }
    // Begins the pick-up when the player reaches the ball within the pick-up time.
    void CheckForPickupStart();

private:
    Engine::Ref<RugbyBase::Ball> _ball;
    bool _pickupStarted = false;
    float _pickupDuration = 0.0f;
    RestartWatch _restartWatch;

public:
    ENGINE_FIELDS_AFTER(PickupBallTask, PlayerTask<PickupBallAction>, Match, KnockOnIgnoreTime, Possession)
};

class TouchdownTask : public PlayerTask<TouchdownAction> {
public:
    // Braking rates that GetSlowPlayerScale picks from. Both dives share 24 and the other two
    // kinds share 0.6, so changing one of a pair makes kinds that now slow alike differ.
    static constexpr float kSlowPlayerScaleTryDiveFlamboyant = 24.0f;
    static constexpr float kSlowPlayerScaleTryTouchdown = 0.6f;
    static constexpr float kSlowPlayerScaleTryDive = 24.0f;
    static constexpr float kSlowPlayerScaleGroundBall = 0.6f;

    SharedPlayerMovementController MovementController;

    std::string_view ActionName() const override { return "Touchdown"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    // Static, so the rate can be asked for without a bound task. None gives 0.
    static float GetSlowPlayerScale(TouchdownAction::Type type);
    static bool IsDiving(TouchdownAction::Type type);

private:
    void ReleaseBall();

    // State of the current run, left out of the field list at the end of the class, which names
    // only MovementController.
    Engine::Vector2 _touchdownPlayerPosition;
    Engine::Vector2 _touchdownFacingDirection;
    TouchdownAction::Type _touchdownType = TouchdownAction::Type::None;
    bool _touchdownStopPlayer = false;

public:
    ENGINE_FIELDS_AFTER(TouchdownTask, PlayerTask<TouchdownAction>, MovementController)
};

class DodgeToDirectionTask : public PlayerTask<DodgeAction> {
public:
    std::string_view ActionName() const override { return "Dodge"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    bool _refused = false;
};

// Derives from BT::Action and not from PlayerTask, so it declares its own Player and names no
// action type.
class DropBallTask : public BT::Action {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(DropBallTask, Player)
};

// ---- [Conditions]

class IsInPossessionOfBall : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsInPossessionOfBall, BT::Conditional, Player)
};

// Succeeds for a downed holder and also when nobody holds the ball, so success does not prove that
// there is a holder.
class IsPossessionPlayerDowned : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsPossessionPlayerDowned, BT::Conditional, Match)
};

class IsTryPossible : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsTryPossible, BT::Conditional, Player)
};

class IsGroundBallPossible : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::SharedBool Prevent5mScrum = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsGroundBallPossible, BT::Conditional, Player, Prevent5mScrum)
};

// The distance is a strict limit: an opponent 4 m away counts with a minimum of 5 but not with a
// minimum of 4.
class IsUnderPressure : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::SharedFloat MinimumPressureDistance = 0.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsUnderPressure, BT::Conditional, Player, MinimumPressureDistance)
};

// The assists follow the user's settings for the user's own player; every other player
// (AI-controlled or autonomous) always has them.
class IsAutoGroundEnabled : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsAutoGroundEnabled, BT::Conditional, Player)
};

class IsAutoTryEnabled : public BT::Conditional {
public:
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsAutoTryEnabled, BT::Conditional, Player)
};

// ---- [Registration]

void RegisterGrounding(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
