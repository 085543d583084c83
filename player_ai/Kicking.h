#pragma once
// Kicking and conversions: the kick from hand (grubber, running, restart, box), placing the
// ball and lining up for a conversion, the conversion kick, taking the ball into the hands
// before a kick-off, drop-out or penalty, the choice of kick type in play, and the selector
// that chooses among the kicks inside the carrier's own choice. The kick solution arrives
// in a KickEvent; these tasks carry it out at the animation trigger.
//
// Sections: [Kick tasks] [Conversion] [Restarts] [GetKickType] [Kick choice] [Registration]
#include <array>
#include <cmath>
#include <string_view>

#include "behavior/Composites.h"
#include "behavior/Registry.h"
#include "engine/Vector2.h"
#include "match/Match.h"
#include "player_ai/PlayerTaskBases.h"
#include "players/PlayerActions.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

// ---- [Kick tasks]

class KickTask : public PlayerTask<KickAction> {
public:
    std::string_view ActionName() const override { return "Kick"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    // A kick stopped before the ball was struck hands the kicker's steering back.
    void OnEnd() override;
    bool OnAnimationTrigger() override;

private:
    KickEvent::KickType _kickType = KickEvent::KickType::Grubber;
    float _kickPitchAngle = 0.0f;
    float _kickProjectileAngle = 0.0f;
    float _kickVelocity = 0.0f;
    bool _refused = false;  // the event was not a kick: nothing is done
};

class ConversionKickTask : public PlayerTask<ConversionKickAction> {
public:
    BT::SharedInt ActionInt = 0;

    std::string_view ActionName() const override { return "ConversionKick"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

private:
    float _kickPitchAngle = 0.0f;
    float _kickProjectileAngle = 0.0f;
    float _kickVelocity = 0.0f;
    bool _refused = false;

public:
    ENGINE_FIELDS_AFTER(ConversionKickTask, PlayerTask<ConversionKickAction>, ActionInt)
};

// ---- [Conversion]

// The run-up offsets per style, in a frame whose +y points from the kicker's spot toward the
// posts and whose +x points to its right.
struct ConversionOffsets {
    static constexpr std::array<Engine::Vector2, 3> kPlayerRelativeToInitialBallPositions{
        Engine::Vector2(-2.067f, -1.19f), Engine::Vector2(-2.008f, -1.018f), Engine::Vector2(-2.506f, -0.864f)};
    static constexpr std::array<float, 3> kPlayerRelativeRotations{-46.48377f, -38.00025f, 19.14701f};
    static constexpr std::array<Engine::Vector2, 3> kBallRelativeToInitialBallPositions{
        Engine::Vector2(-0.06035f, 0.67985f), Engine::Vector2(0.047f, 0.76675f), Engine::Vector2(0.041f, 0.9572f)};
};

class ConversionTask : public PlayerTask<ConversionAction> {
public:
    static constexpr float kConversionPlaceBallY = 0.18f;

    SharedMatch Match;
    BT::SharedInt ActionInt = 0;
    BT::SharedBool Skipped = false;

    std::string_view ActionName() const override { return "Conversion"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    void OnEnd() override;
    bool OnAnimationTrigger() override;

    bool CanKick() const { return _canKick; }
    float InitialAngleToGoal() const { return _initialAngleToGoal; }

    // The ball's spot for a style: the kicker's spot plus the style's offset, turned toward the posts.
    static Engine::Vector2 BallPositionFor(Engine::Vector2 initialBallPosition, float angleToGoal, int32_t style);
    static Engine::Vector2 PlayerPositionFor(Engine::Vector2 initialBallPosition, float angleToGoal, int32_t style);

private:
    Engine::Vector2 GetGoalPosition() const;
    float GetAngleToGoal() const;
    bool HasBall() const;
    void DepossessAndFreezeBall();
    void Skip();
    int32_t Style() const;

    bool _canKick = false;
    Engine::Vector2 _initialBallPosition;
    float _initialAngleToGoal = 0.0f;

public:
    ENGINE_FIELDS_AFTER(ConversionTask, PlayerTask<ConversionAction>, Match, ActionInt, Skipped)
};

// ---- [Restarts]

// Takes the match ball into the hands at the trigger, for a kick-off or a drop-out.
template <class A>
class RestartPickupTask : public PlayerTask<A> {
public:
    SharedMatch Match;
    BT::SharedBool Possession = false;

    void OnStart() override;
    bool OnAnimationTrigger() override;
};

class KickOffTask : public RestartPickupTask<KickOffAction> {
public:
    std::string_view ActionName() const override { return "Kick Off"; }

    ENGINE_FIELDS_AFTER(KickOffTask, RestartPickupTask<KickOffAction>, Match, Possession)
};

class DropOutTask : public RestartPickupTask<DropOutAction> {
public:
    std::string_view ActionName() const override { return "Drop Out"; }

    ENGINE_FIELDS_AFTER(DropOutTask, RestartPickupTask<DropOutAction>, Match, Possession)
};

class PenaltyPickupBallTask : public PlayerTask<> {
public:
    SharedMatch Match;

    std::string_view ActionName() const override { return "Penalty Pickup Ball"; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;

    ENGINE_FIELDS_AFTER(PenaltyPickupBallTask, PlayerTask<>, Match)
};

// ---- [GetKickType]

class GetKickType : public BT::Action {
public:
    SharedMatch Match;
    SharedKickType StoreResult;

    // Restart for a kick-off, penalty or drop-out; Running in every other state.
    static KickEvent::KickType KickTypeFor(RugbyBase::Match::MatchState state);
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetKickType, Match, StoreResult)
};

// ---- [Kick choice]

// A utility selector that can itself be one option of another: its utility is that of its
// best child (negative infinity when none applies, or with no children), where a plain
// composite's would be the sum of its children's, so one option that does not apply would
// hide every other. It runs its children as the utility selector does, but a child that fails
// hands over to the next best one only while that one is worth at least the option the
// enclosing utility choice would go on to: a kick scored below running on is never taken in
// its place just because a better kick did not apply.
class NestedUtilitySelector : public BT::UtilitySelector {
public:
    float GetUtility() override;
    void OnStart() override;
    bool CanExecute() override;

private:
    // Of the enclosing utility selector's other options, the best one scored no higher than
    // this one (those scored higher were tried before it); -infinity outside such a choice.
    float NextOuterOption() const;
    float _nextOuterOption = -INFINITY;
};

// ---- [Registration]

void RegisterKicking(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
