#pragma once
// The AI's kick and pass choice: event-building tasks that turn a chosen kick into a
// KickEvent carrying a full kick solution (pitch angle, elevation, launch speed toward a
// target, optionally made inaccurate and corrected for the air), and a chosen pass into an
// event naming the receiver of the best pass. Targets are absolute pitch positions.
//
// Sections: [Kick solution] [Kick tasks] [Pass choice] [Registration]
#include <cstdint>

#include "behavior/Registry.h"
#include "behavior/Variable.h"
#include "engine/Vector2.h"
#include "player_ai/PlayerTaskBases.h"
#include "engine/Fields.h"

namespace RugbyBase::PlayerBehavior {

class PassUtility;

// ---- [Kick solution]

struct KickSolution {
    float PitchAngle = 0.0f;
    float ProjectileAngle = 0.0f;
    float Velocity = 0.0f;
    Engine::Vector2 Direction;  // unit pitch direction (zero for a kick at the ball itself)
};

enum class AIKickType : int32_t { AimedKick = 0, ConversionKick = 1 };

struct KickSolutionInputs {
    Engine::Vector2 target;
    Engine::Vector2 ballPosition;
    float projectileAngle = 45.0f;
    float additionalRange = 0.0f;
    bool inaccurate = false;
    bool correctForWind = true;
    AIKickType kickToExecute = AIKickType::AimedKick;
};

// The solution for a kicker (its maximum speed and inaccuracy) and a ball (its air
// correction); either may be absent: no cap, no inaccuracy, no correction.
KickSolution SolveKick(const KickSolutionInputs& in, const Player* kicker, const Ball* ball);

// ---- [Kick tasks]

// Fills EventValues with the kick solution at start; FireEvent's update posts the clone.
class FireAIBaseKickEvent : public FireEvent<KickEvent> {
public:
    using KickType = AIKickType;

    SharedMatch Match;
    SharedBall Ball;
    SharedPlayer Player;
    BT::SharedFloat ProjectileAngle = 45.0f;
    BT::SharedFloat AdditionalRange = 0.0f;
    BT::SharedBool Inaccurate = false;
    BT::SharedBool CorrectForWind = true;
    KickType KickToExecute = KickType::AimedKick;

    virtual Engine::Vector2 TargetPosition() = 0;
    void OnStart() override;

protected:
    float HeadingY() const;
    float TouchLineOffset() const;
    float TryLineOffset() const;
};

class FireAIKickToGoalEvent : public FireAIBaseKickEvent {
public:
    Engine::Vector2 TargetPosition() override;
};

class FireAIKickToTouchEvent : public FireAIBaseKickEvent {
public:
    BT::SharedFloat BeyondTouchFactor = 1.1f;
    BT::SharedFloat YFromPlayer = 0.0f;

    Engine::Vector2 TargetPosition() override;
};

class FireAIKickToAreaEvent : public FireAIBaseKickEvent {
public:
    enum class OffsetMode : int32_t { NoOffset = 0, PlayerOffset = 1, PitchLineOffset = 2, NegativePitchLineOffset = 3 };

    BT::SharedFloat MinimumX = 0.0f;
    BT::SharedFloat MaximumX = 0.0f;
    BT::SharedFloat MinimumY = 0.0f;
    BT::SharedFloat MaximumY = 0.0f;
    OffsetMode MinimumXMode = OffsetMode::NoOffset;
    OffsetMode MaximumXMode = OffsetMode::NoOffset;
    OffsetMode MinimumYMode = OffsetMode::NoOffset;
    OffsetMode MaximumYMode = OffsetMode::NoOffset;

    Engine::Vector2 TargetPosition() override;
    float GetXValue(float value, OffsetMode mode) const;
    float GetYValue(float value, OffsetMode mode) const;
};

// The same solution toward a target held in a tree variable.
class FireAIKickEvent : public FireEvent<KickEvent> {
public:
    using KickType = AIKickType;

    SharedBall Ball;
    SharedPlayer Player;
    BT::SharedFloat ProjectileAngle = 45.0f;
    BT::SharedVector2 TargetPosition = Engine::Vector2(0.0f, 0.0f);
    BT::SharedFloat AdditionalRange = 0.0f;
    BT::SharedBool Inaccurate = false;
    BT::SharedBool CorrectForWind = true;
    KickType KickToExecute = KickType::AimedKick;

    void OnStart() override;

    ENGINE_FIELDS_AFTER(FireAIKickEvent, FireEvent<KickEvent>, EventValues, ResultEvent, Ball, Player,
                        ProjectileAngle, TargetPosition, AdditionalRange, Inaccurate, CorrectForWind, KickToExecute)
};

// ---- [Pass choice]

class FireAIPassToPlayerEvent : public FireEvent<BaseEvent> {
public:
    SharedMatch Match;
    PlayerBehavior::PassUtility* PassUtility = nullptr;

    void OnStart() override;

    ENGINE_FIELDS_AFTER(FireAIPassToPlayerEvent, FireEvent<BaseEvent>, EventValues, ResultEvent, Match, PassUtility)
};

// ---- [Registration]

void RegisterKickPassChoice(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
