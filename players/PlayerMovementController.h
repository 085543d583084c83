#pragma once
// PlayerMovementController: a player's steering. Tree tasks give it one standing
// command (go to a point roughly or exactly, with a final or continuous facing or
// look-at point; run in a direction; stand idle); once per frame it turns that
// command into the motion's desired velocity, desired facing and sprint flag,
// slowing on the approach so the player arrives instead of overshooting.
// Commands persist until replaced. A steady frame allocates nothing.
#include <optional>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "players/SteeringAngle.h"

namespace RugbyBase {

class PlayerMotion;
class SpeedProfile;

class PlayerMovementController : public Engine::Component {
public:
    static constexpr float kForceFacingUrgencyRange = 3.0f;
    static constexpr float kMinimumSlowRange = 0.75f;
    static constexpr float kAtTargetPositionDistance = 0.1f;
    static constexpr float kMaximumSlowRangeUrgencyFactor = 0.8f;
    static constexpr float kRotationOffsetFactor = 0.2f;
    static constexpr float kDefaultSlowFactor = 8.0f;

    // ---- [The current command]
    Engine::Vector2 TargetPosition() const { return targetPosition_; }
    void SetTargetPosition(const Engine::Vector2 v) { targetPosition_ = v; }
    Engine::Vector2 TargetFacing() const { return targetFacing_; }
    void SetTargetFacing(const Engine::Vector2 v) { targetFacing_ = v; }
    std::optional<Engine::Vector2> TargetDirection() const { return targetDirection_; }
    void SetTargetDirection(const std::optional<Engine::Vector2> v) { targetDirection_ = v; }
    std::optional<Engine::Vector2> TargetLookAt() const { return targetLookAt_; }
    void SetTargetLookAt(const std::optional<Engine::Vector2> v) { targetLookAt_ = v; }
    float TargetRange() const { return targetRange_; }
    void SetTargetRange(const float v) { targetRange_ = v; }
    float Urgency() const { return urgency_; }
    void SetUrgency(const float v) { urgency_ = v; }
    float FacingUrgency() const { return facingUrgency_; }
    void SetFacingUrgency(const float v) { facingUrgency_ = v; }
    bool StopAtTarget() const { return stopAtTarget_; }
    void SetStopAtTarget(const bool v) { stopAtTarget_ = v; }
    float SlowFactor() const { return slowFactor_; }
    void SetSlowFactor(const float v) { slowFactor_ = v; }
    bool MaintainCurrentVelocity() const { return maintainCurrentVelocity_; }
    void SetMaintainCurrentVelocity(const bool v) { maintainCurrentVelocity_ = v; }
    bool MaintainCurrentFacing() const { return maintainCurrentFacing_; }
    void SetMaintainCurrentFacing(const bool v) { maintainCurrentFacing_ = v; }

    // ---- [Commands (stopAtTarget defaults to true, slowFactor to 8)]
    void GoToTargetRoughWithContinuousFacing(Engine::Vector2 position, Engine::Vector2 continuousFacing, float range,
                                             float urgency, float facingUrgency, bool stopAtTarget = true,
                                             float slowFactor = kDefaultSlowFactor);
    void GoToTargetExactWithContinuousFacing(Engine::Vector2 position, Engine::Vector2 continuousFacing, float urgency,
                                             float facingUrgency, bool stopAtTarget = true,
                                             float slowFactor = kDefaultSlowFactor);
    void GoToTargetRoughWithFinalFacing(Engine::Vector2 position, Engine::Vector2 finalFacing, float range,
                                        float urgency, bool stopAtTarget = true, float slowFactor = kDefaultSlowFactor);
    void GoToTargetExactWithFinalFacing(Engine::Vector2 position, Engine::Vector2 finalFacing, float urgency,
                                        bool stopAtTarget = true, float slowFactor = kDefaultSlowFactor);
    void GoToTargetRough(Engine::Vector2 position, float range, float urgency, bool stopAtTarget = true,
                         float slowFactor = kDefaultSlowFactor);
    void GoToTargetExact(Engine::Vector2 position, float urgency, bool stopAtTarget = true,
                         float slowFactor = kDefaultSlowFactor);
    void GoToTargetRoughWithFinalLookAt(Engine::Vector2 position, Engine::Vector2 finalLookAtPosition, float range,
                                        float urgency, bool stopAtTarget = true, float slowFactor = kDefaultSlowFactor);
    void GoToTargetExactWithFinalLookAt(Engine::Vector2 position, Engine::Vector2 finalLookAtPosition, float urgency,
                                        bool stopAtTarget = true, float slowFactor = kDefaultSlowFactor);
    void GoToTargetRoughWithContinuousLookAt(Engine::Vector2 position, Engine::Vector2 continuousLookAtPosition,
                                             float range, float urgency, float lookAtUrgency, bool stopAtTarget = true,
                                             float slowFactor = kDefaultSlowFactor);
    void GoToTargetExactWithContinuousLookAt(Engine::Vector2 position, Engine::Vector2 continuousLookAtPosition,
                                             float urgency, float lookAtUrgency, bool stopAtTarget = true,
                                             float slowFactor = kDefaultSlowFactor);
    void GoInDirectionWithContinuousFacing(Engine::Vector2 direction, Engine::Vector2 continuousFacing, float urgency,
                                           float facingUrgency);
    void GoInDirection(Engine::Vector2 direction, float urgency);
    void GoInDirectionWithContinuousLookAt(Engine::Vector2 direction, Engine::Vector2 continuousLookAtPosition,
                                           float urgency, float lookAtUrgency);
    void GoToIdle();
    void MaintainCurrentVelocityAndFacing();

    // The per-frame steering (the frame hook runs it).
    void UpdateNavigation();

    void Awake() override;
    void Update() override { UpdateNavigation(); }

private:
    struct Turn;
    struct Command {
        Engine::Vector2 Position;
        Engine::Vector2 Facing;
        std::optional<Engine::Vector2> Direction;
        std::optional<Engine::Vector2> LookAt;
        float Range = 0.0f;
        float Urgency = 0.0f;
        float FacingUrgency = 0.0f;
        bool StopAtTarget = true;
        float SlowFactor = kDefaultSlowFactor;
    };
    void Issue(const Command& command);
    Engine::Vector2 CurrentPosition() const;
    void Navigate();
    // Heads for the target at the urgency, the run and the facing each bent by the facing
    // urgency: the angle work, which only a moving command needs. The distance is the offset's
    // magnitude.
    void Steer(const SpeedProfile& profile, float urgency, Engine::Vector2 offset, float distance);
    // How far out the approach slows, from the current speed and the profile's braking.
    float SlowRange(const PlayerMotion& motion, const SpeedProfile& profile) const;
    // The larger of the motion's maximum sidestep and forward speeds.
    static float UpperSpeedLimit(const PlayerMotion& motion);
    // The motion's speed profile is read once a frame and handed down: it stays the same
    // through the frame's steering.
    void MoveToSpeed(const SpeedProfile& profile, float urgency, Engine::Vector2 contribution,
                     bool normalise = true);
    void TurnToFacing(Engine::Vector2 targetFacing);
    void TurnToFacing(Engine::Vector2 targetFacing, const Turn& turn);
    Engine::Vector2 RotatePositionOffset(Engine::Vector2 offset, float distance, const Turn& turn) const;

    Engine::Vector2 targetPosition_;
    Engine::Vector2 targetFacing_;
    std::optional<Engine::Vector2> targetDirection_;
    std::optional<Engine::Vector2> targetLookAt_;
    float targetRange_ = 0.0f;
    float urgency_ = 0.0f;
    float facingUrgency_ = 0.0f;
    bool stopAtTarget_ = false;
    float slowFactor_ = 0.0f;
    bool maintainCurrentVelocity_ = false;
    bool maintainCurrentFacing_ = false;
    // The widest cosine between facing and run that is surely past the facing urgency's reach.
    AngleLimit facingLimit_;
    // The last facing turned to by no angle, and the desired facing it gave.
    struct SettledFacing {
        Engine::Vector2 target;
        Engine::Vector2 desired;
        bool valid = false;
    };
    SettledFacing settledFacing_;
    PlayerMotion* motion_ = nullptr;
    Engine::Ref<Engine::Component> motionRef_;
};

}  // namespace RugbyBase
