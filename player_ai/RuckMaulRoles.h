#pragma once
// The ruck and maul roles: engaging at an entry point, standing behind as the half-back,
// picking the ball up from the back of a ruck or collecting it from a maul, disengaging or
// being cleared out, staying glued to a moving breakdown, and the condition and event task
// the trees use around them. The breakdown itself belongs to team tactics; these tasks ask
// it for places and register the player with it.
//
// Sections: [Engage] [Ball] [Leave] [Hook] [Condition and event] [Registration]
#include <string_view>

#include "behavior/Registry.h"
#include "engine/Ref.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase {
class Breakdown;
class PlayerMotion;
}  // namespace RugbyBase

namespace RugbyBase::PlayerBehavior {

// ---- [Engage]

class RuckEngageTask : public PlayerTask<> {
public:
    SharedMatch Match;

    std::string_view ActionName() const override { return "Ruck Engage"; }
    void OnStart() override;

    ENGINE_FIELDS_AFTER(RuckEngageTask, PlayerTask<>, Match)
};

class RuckEngageHalfBackTask : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Player;

    void OnStart() override;

    ENGINE_FIELDS(RuckEngageHalfBackTask, Match, Player)
};

class MaulEngageTask : public PlayerTask<> {
public:
    SharedMatch Match;

    std::string_view ActionName() const override { return "Maul Engage"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

    bool DontEngage() const { return _dontEngage; }

private:
    bool _dontEngage = false;

public:
    ENGINE_FIELDS_AFTER(MaulEngageTask, PlayerTask<>, Match)
};

class MaulEngageHalfBackTask : public PlayerTask<> {
public:
    SharedMatch Match;

    std::string_view ActionName() const override { return "Maul Engage"; }
    void OnStart() override;

    ENGINE_FIELDS_AFTER(MaulEngageHalfBackTask, PlayerTask<>, Match)
};

// ---- [Ball]

class RuckPickupBallTask : public BallPickupTask {
public:
    std::string_view ActionName() const override { return "Ruck Pickup Ball"; }
    BT::TaskStatus OnUpdate() override;

protected:
    void PrepareAction(const BaseEvent* event) override;
};

class MaulCollectBallTask : public BallPickupTask {
public:
    std::string_view ActionName() const override { return "Maul Collect"; }
};

// ---- [Leave]

// Plays a breakdown exit action named by the class.
class BreakdownExitTask : public PlayerTask<> {
public:
    void OnStart() override;
};

class RuckDisengageTask : public BreakdownExitTask {
public:
    std::string_view ActionName() const override { return "Ruck Disengage"; }
};
class RuckClearedTask : public BreakdownExitTask {
public:
    std::string_view ActionName() const override { return "Ruck Cleared"; }
};
class MaulDisengageTask : public BreakdownExitTask {
public:
    std::string_view ActionName() const override { return "Maul Disengage"; }
};

// ---- [Hook]

// Keeps a player in his breakdown slot while the breakdown moves: he takes on its speed along
// the pitch (and, with PositionHooked, its slot), reaching full strength after one second.
class HookOntoBreakdown : public BT::Action {
public:
    SharedPlayer Player;
    SharedPlayerMovementController MovementController;
    SharedMatch Match;
    bool VelocityHooked = true;
    bool PositionHooked = false;

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    void OnEnd() override;

    // One update with an explicit frame time (the tree's own update passes its frame time).
    BT::TaskStatus Step(float deltaTime);
    float LerpStrength() const { return _lerpStrength; }

private:
    // The match's share of the breakdown to hook onto (none: null), read in place each tick.
    const std::shared_ptr<Breakdown>* GetBreakdown() const;

    Engine::Ref<PlayerMotion> _thisPlayer;
    Engine::Ref<PlayerMovementController> _thisMovementController;
    std::shared_ptr<Breakdown> _currentBreakdown;
    float _lerpStrength = 0.0f;

public:
    ENGINE_FIELDS(HookOntoBreakdown, Player, MovementController, Match, VelocityHooked, PositionHooked)
};

// ---- [Condition and event]

class PlayerIsInBreakdown : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;

    BT::TaskStatus OnUpdate() override;

private:
    TaskExtensions::BreakdownInvolvementMemo _involvement;

public:
    ENGINE_FIELDS_AFTER(PlayerIsInBreakdown, BT::Conditional, Match, Player)
};

class FireBreakdownEventOnPlayer : public FireEventOnPlayer<BaseEvent> {
public:
    SharedMatch Match;
    bool CurrentBreakdown = true;

    void OnStart() override;

    ENGINE_FIELDS_AFTER(FireBreakdownEventOnPlayer, FireEventOnPlayer<BaseEvent>, EventValues, TargetPlayer, SubEvent,
                        ThisEvent, Match, CurrentBreakdown)
};

// Whether the breakdown involves the player (false when the breakdown cannot tell).
bool IsInvolvedIn(const Breakdown& breakdown, const Engine::Ref<Player>& player);

// ---- [Registration]

void RegisterRuckMaulRoles(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
