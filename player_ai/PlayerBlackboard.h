#pragma once
// PlayerBlackboard: a player's per-frame cache of where the ball is relative to it, in its
// side's team-relative frame (x across, y toward the side's attack), and how costly the
// ball is to reach. The side's sorted player lists read it. Resample allocates nothing.
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "players/PlayerAIInterfaces.h"

namespace RugbyBase {

class Match;
class Player;

class PlayerBlackboard : public IPlayerBlackboard {
public:
    static constexpr float kDistanceAdditionForBehindPlayerPositioningAtCentre = 3.0f;
    static constexpr float kDistanceAdditionForBehindPlayerPositioningAtTryLine = 8.0f;
    static constexpr float kDistanceAdditionForFacingAwayFromBallDelta = 1.0f;
    static constexpr float kWithinTackleDistance = 0.3f;

    explicit PlayerBlackboard(RugbyBase::Player& player);

    Engine::Vector2 DeltaToBall() const { return _deltaToBall; }
    void SetDeltaToBall(const Engine::Vector2 v) { _deltaToBall = v; }
    Engine::Vector2 DeltaToBallBounce() const { return _deltaToBallBounce; }
    void SetDeltaToBallBounce(const Engine::Vector2 v) { _deltaToBallBounce = v; }
    Engine::Vector2 TeamRelativePosition() const { return _teamRelativePosition; }
    void SetTeamRelativePosition(const Engine::Vector2 v) { _teamRelativePosition = v; }
    float EstimatedCostToBallIntercept() const { return _estimatedCostToBallIntercept; }
    void SetEstimatedCostToBallIntercept(const float v) { _estimatedCostToBallIntercept = v; }

    float DistanceToBall() const { return _deltaToBall.Magnitude(); }
    float SquareDistanceToBall() const { return _deltaToBall.SqrMagnitude(); }
    float DistanceToBallBounce() const { return _deltaToBallBounce.Magnitude(); }
    float SquareDistanceToBallBounce() const { return _deltaToBallBounce.SqrMagnitude(); }
    float TeamRelativeY() const { return _teamRelativePosition.y; }

    void Resample() override;

private:
    Engine::Ref<RugbyBase::Player> _player;
    Engine::Ref<RugbyBase::Match> _match;
    Engine::Vector2 _deltaToBall;
    Engine::Vector2 _deltaToBallBounce;
    Engine::Vector2 _teamRelativePosition;
    float _estimatedCostToBallIntercept = 0.0f;
};

// The player's blackboard when it has one of this kind.
PlayerBlackboard* BlackboardOf(const Player* player);

}  // namespace RugbyBase
