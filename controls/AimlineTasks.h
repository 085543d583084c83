#pragma once
// The tree tasks behind the kick aim line: the aim action sweeps the angle about the goal,
// then the force, back and forth, while the tree steps the stage through SetAimlineMode;
// the small tasks set, compare and clamp the aim values. The drawn ribbon reads the
// controlled player's "AimingKickAngle", "AimingKickForce" and "AimlineMode".
#include <cstdint>
#include <string>

#include "behavior/Behavior.h"
#include "behavior/Registry.h"
#include "match/BallBehaviorTasks.h"
#include "match/AimlineMode.h"
#include "match/MatchBehaviorTasks.h"
#include "engine/Fields.h"

namespace RugbyBase::MatchBehavior {

class Aimline : public BT::Action {
public:
    using Mode = AimKickMode;

    static constexpr float kAngleRangeFromCenter = 35.0f;
    static constexpr float kDeltaAngle = 51.0f;
    static constexpr float kMinimumForce = 5.0f;
    static constexpr float kDeltaForce = 12.6f;

    SharedMatch Match;
    BallBehavior::SharedPlayer Player;
    BT::SharedFloat TargetAngle;
    BT::SharedFloat TargetForce;
    BT::SharedVariable<Mode> AimlineMode;

    float MinimumAngle() const { return _angleToGoal - kAngleRangeFromCenter; }
    float MaximumAngle() const { return _angleToGoal + kAngleRangeFromCenter; }

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    // A run cut off by the tree mid-aim would otherwise leave the ribbon showing.
    void OnEnd() override;

private:
    void WriteOutputs();

    float _angleToGoal = 0.0f;
    float _maximumForce = 0.0f;
    // Shared by both sweeps and kept from one run to the next.
    bool _movementIncreasing = false;
    float _currentAngle = 0.0f;
    float _currentForce = 0.0f;

public:
    ENGINE_FIELDS(Aimline, Match, Player, TargetAngle, TargetForce, AimlineMode)
};


class SetAimlineMode : public BT::Action {
public:
    SharedAimlineMode AimlineMode;
    Aimline::Mode Mode = Aimline::Mode::Inactive;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetAimlineMode, AimlineMode, Mode)
};

class CompareSharedAimlineMode : public BT::Conditional {
public:
    SharedAimlineMode Variable;
    SharedAimlineMode Value;
    BT::SharedBool Equal = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareSharedAimlineMode, BT::Conditional, Variable, Value, Equal)
};

class InitialiseAimlineAngle : public BT::Action {
public:
    BallBehavior::SharedTeam Team;
    BT::SharedFloat AimlineAngle;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(InitialiseAimlineAngle, Team, AimlineAngle)
};

class ClampAimlineAngle : public BT::Action {
public:
    BallBehavior::SharedTeam Team;
    BT::SharedFloat ClampLimit;
    BT::SharedFloat ClampLimitKickOff;
    BT::SharedFloat AimlineAngle;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClampAimlineAngle, Team, ClampLimit, ClampLimitKickOff, AimlineAngle)
};

// Turns the aim angle with the stick while the person aims a kick that has no goal to sweep
// about (a kick to touch, a restart): right turns it clockwise, left anticlockwise, whichever
// way the side heads, at TurnRate degrees a second at full deflection.
class TurnAimlineAngle : public BT::Action {
public:
    static constexpr float kDefaultTurnRate = 60.0f;

    SharedMatch Match;
    std::string JoypadIdentifier;
    BT::SharedFloat TurnRate = kDefaultTurnRate;
    BT::SharedFloat AimlineAngle;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(TurnAimlineAngle, Match, JoypadIdentifier, TurnRate, AimlineAngle)
};

class ClampAimlineForce : public BT::Action {
public:
    MatchBehavior::SharedMatch SharedMatch;
    BallBehavior::SharedPlayer Player;
    BT::SharedFloat ClampForceMin;
    BT::SharedFloat ClampForceMinKickOff;
    BT::SharedFloat AimlineForce;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClampAimlineForce, SharedMatch, Player, ClampForceMin, ClampForceMinKickOff, AimlineForce)
};

// The angle, in degrees from +x toward +y, from `from` to the middle of the try line that a
// side heading `heading` attacks, on a pitch whose try lines lie `tryLineOffset` from halfway.
float AngleToGoal(const Engine::Vector2& from, const Engine::Vector2& heading, float tryLineOffset);

// `angle` turned by whole turns into the side's half of the circle's numbering: (-180, 180]
// for a side heading +y, [0, 360) for one heading -y, where its forward arc lies unbroken.
float AngleForHeading(float angle, bool headsUpPitch);

// Registers the aim tasks, "RugbyBase.MatchBehavior.Aimline.Mode" and the variable type
// "RugbyBase.MatchBehavior.SharedAimlineMode".
void RegisterAimlineTasks(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::MatchBehavior
