#pragma once
// SpeedProfile: the locomotion part of a player's limits. Running speeds mapped by
// the speed attribute, acceleration and turn-rate curves (speeding up scaled by the speed
// attribute too, so quick players also get away quicker), tackle braking and burst.
// Velocities are in the player's own axes: x sidestep (positive to the right), y forward.
#include <limits>

#include "engine/AnimationCurve.h"
#include "engine/Fields.h"
#include "engine/Mathf.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "utilities/MinMaxRange.h"
#include "players/PlayerAttributeExtensions.h"

namespace RugbyBase {

class SpeedProfile {
public:
    MinMaxRangeFloat MaximumForwardSpeed{10.0f, 10.0f};
    MinMaxRangeFloat MaximumBackwardSpeed{10.0f, 10.0f};
    MinMaxRangeFloat MaximumLeftSpeed{10.0f, 10.0f};
    MinMaxRangeFloat MaximumRightSpeed{10.0f, 10.0f};
    float BallCarrierSpeedFactor = 0.85f;
    Engine::AnimationCurve ForwardAcceleration = Engine::AnimationCurve::Linear(-10.0f, 1.0f, 10.0f, 1.0f);
    Engine::AnimationCurve ForwardDeceleration = Engine::AnimationCurve::Linear(-10.0f, 1.0f, 10.0f, 1.0f);
    Engine::AnimationCurve LateralAcceleration = Engine::AnimationCurve::Linear(-10.0f, 1.0f, 10.0f, 1.0f);
    Engine::AnimationCurve LateralDeceleration = Engine::AnimationCurve::Linear(-10.0f, 1.0f, 10.0f, 1.0f);
    float TackleDeceleration = 20.0f;
    Engine::AnimationCurve TurnSpeed = Engine::AnimationCurve::Linear(0.0f, 180.0f, 10.0f, 180.0f);
    Engine::AnimationCurve BurstSpeed = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    MinMaxRangeFloat BurstBounds{0.6f, 1.0f};
    float BurstTime = 5.0f;
    Engine::AnimationCurve Recovery = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float RecoveryTime = 5.0f;
    // Scales the acceleration curves when speeding up (never the braking), by the speed
    // attribute: 1 for everyone unless an asset maps it.
    MinMaxRangeFloat AccelerationFactor{1.0f, 1.0f};

    // Speeds no runner reaches (m/s), and the most a factor may multiply a speed by.
    static constexpr double kTopRunningSpeed = 15.0;
    static constexpr double kTopSpeedFactor = 2.0;
    static constexpr auto Fields() {
        return Engine::Fields<SpeedProfile>(
            Engine::Field("MaximumForwardSpeed", &SpeedProfile::MaximumForwardSpeed).Positive(kTopRunningSpeed),
            Engine::Field("MaximumBackwardSpeed", &SpeedProfile::MaximumBackwardSpeed).Positive(kTopRunningSpeed),
            Engine::Field("MaximumLeftSpeed", &SpeedProfile::MaximumLeftSpeed).Positive(kTopRunningSpeed),
            Engine::Field("MaximumRightSpeed", &SpeedProfile::MaximumRightSpeed).Positive(kTopRunningSpeed),
            Engine::Field("BallCarrierSpeedFactor", &SpeedProfile::BallCarrierSpeedFactor).Positive(1),
            Engine::Field("ForwardAcceleration", &SpeedProfile::ForwardAcceleration),
            Engine::Field("ForwardDeceleration", &SpeedProfile::ForwardDeceleration),
            Engine::Field("LateralAcceleration", &SpeedProfile::LateralAcceleration),
            Engine::Field("LateralDeceleration", &SpeedProfile::LateralDeceleration),
            Engine::Field("TackleDeceleration", &SpeedProfile::TackleDeceleration).Positive(),
            Engine::Field("TurnSpeed", &SpeedProfile::TurnSpeed),
            Engine::Field("BurstSpeed", &SpeedProfile::BurstSpeed),
            Engine::Field("BurstBounds", &SpeedProfile::BurstBounds).Positive(kTopSpeedFactor),
            Engine::Field("BurstTime", &SpeedProfile::BurstTime).Positive(),
            Engine::Field("Recovery", &SpeedProfile::Recovery),
            Engine::Field("RecoveryTime", &SpeedProfile::RecoveryTime).Positive(),
            Engine::Field("AccelerationFactor", &SpeedProfile::AccelerationFactor).Positive(kTopSpeedFactor));
    }

    // (right speed, forward speed) for a condition-scaled speed attribute.
    Engine::Vector2 GetMaximumSpeedFor(const uint8_t speed) const {
        return {PlayerAttributeExtensions::Lerp(speed, MaximumRightSpeed),
                PlayerAttributeExtensions::Lerp(speed, MaximumForwardSpeed)};
    }
    template <class Stats>
    Engine::Vector2 GetMaximumSpeed(const Stats& stats) const {
        return GetMaximumSpeedFor(stats.CurrentSpeed());
    }
    // (left speed, backward speed) as negative velocities: the slowest the player's own axes go.
    Engine::Vector2 MinimumVelocity() const {
        return {-MaximumLeftSpeed.MaximumValue, -MaximumBackwardSpeed.MaximumValue};
    }
    // Whether no maximum speed the profile gives can be negative: true when its ranges and
    // factors are not (a clamped lerp of non-negative bounds is not negative either).
    bool MaximumSpeedsNonNegative() const {
        return MaximumRightSpeed.MinimumValue >= 0.0f && MaximumRightSpeed.MaximumValue >= 0.0f &&
               MaximumForwardSpeed.MinimumValue >= 0.0f && MaximumForwardSpeed.MaximumValue >= 0.0f &&
               BallCarrierSpeedFactor >= 0.0f && BurstBounds.MinimumValue >= 0.0f && BurstBounds.MaximumValue >= 0.0f;
    }
    float GetAccelerationFactorFor(const uint8_t speed) const {
        return PlayerAttributeExtensions::Lerp(speed, AccelerationFactor);
    }

    // Signed per-axis acceleration toward the desired velocity: the acceleration curve
    // when speeding up in the current direction, otherwise minus the deceleration curve
    // (Sign(0) is +1, so from rest toward a negative component decelerates).
    // `accelerationFactor` scales the speeding-up branch only (GetAccelerationFactorFor).
    Engine::Vector2 SampleAcceleration(const Engine::Vector2 currentVelocity, const Engine::Vector2 desiredVelocity,
                                       const float accelerationFactor = 1.0f) const {
        return {SampleAxis(currentVelocity.x, desiredVelocity.x, LateralAcceleration, LateralDeceleration,
                           accelerationFactor),
                SampleAxis(currentVelocity.y, desiredVelocity.y, ForwardAcceleration, ForwardDeceleration,
                           accelerationFactor)};
    }

    // Whether UpdateVelocity reads its acceleration factor: only an axis that speeds up and still
    // has a change to make does (an axis already at its desired speed stays there whatever the
    // factor), so a caller may skip working the factor out otherwise.
    static bool UsesAccelerationFactor(const Engine::Vector2 currentVelocity, const Engine::Vector2 desiredVelocity) {
        return AxisSpeedsUp(currentVelocity.x, desiredVelocity.x) || AxisSpeedsUp(currentVelocity.y, desiredVelocity.y);
    }

    Engine::Vector2 UpdateVelocity(const Engine::Vector2 currentVelocity, const Engine::Vector2 desiredVelocity,
                                   const float deltaTime, const float accelerationFactor = 1.0f) const {
        return ClampVelocity({StepAxis(currentVelocity.x, desiredVelocity.x, LateralAcceleration, LateralDeceleration,
                                       accelerationFactor, deltaTime),
                              StepAxis(currentVelocity.y, desiredVelocity.y, ForwardAcceleration, ForwardDeceleration,
                                       accelerationFactor, deltaTime)});
    }

    // Clamped to the range maxima, not to the attribute-mapped speeds.
    Engine::Vector2 ClampVelocity(const Engine::Vector2 velocity) const {
        return {Engine::Mathf::Clamp(velocity.x, -MaximumLeftSpeed.MaximumValue, MaximumRightSpeed.MaximumValue),
                Engine::Mathf::Clamp(velocity.y, -MaximumBackwardSpeed.MaximumValue,
                                     MaximumForwardSpeed.MaximumValue)};
    }

    Engine::Vector2 UpdateVelocityUnderTackle(const Engine::Vector2 currentVelocity, const float deltaTime) const {
        const float speed = currentVelocity.Magnitude();
        const float slowed = Engine::Mathf::MoveTowards(speed, 0.0f, TackleDeceleration * deltaTime);
        return speed > 0.0f ? currentVelocity * (slowed / speed) : Engine::Vector2::zero;
    }

    float SampleTurnSpeed(const float currentSpeed) const { return TurnSpeed.Evaluate(currentSpeed); }
    // The most a facing may turn over the step, radians.
    float MaximumTurn(const float currentSpeed, const float deltaTime) const {
        return SampleTurnSpeed(currentSpeed) * Engine::Mathf::Deg2Rad * deltaTime;
    }

    Engine::Vector3 UpdateFacing(const Engine::Vector3 currentFacing, const Engine::Vector3 desiredFacing,
                                 const float currentSpeed, const float deltaTime) const {
        return TurnFacing(currentFacing, desiredFacing, MaximumTurn(currentSpeed, deltaTime));
    }
    // The facing turned toward the desired one by at most maxRadians: a function of its
    // arguments alone.
    static Engine::Vector3 TurnFacing(const Engine::Vector3 currentFacing, const Engine::Vector3 desiredFacing,
                                      const float maxRadians) {
        float reachAngle;
        return TurnFacing(currentFacing, desiredFacing, maxRadians, reachAngle);
    }
    // The same, telling too which other largest turns give the very same facing: every one that
    // Reaches(reachAngle, ...), the desired facing being reached or the turn not depending on it
    // (reachAngle NaN when only this maxRadians is known to). A caller keeping the two facings
    // while the speed, and so the largest turn, changes keeps the facing as well.
    static Engine::Vector3 TurnFacing(const Engine::Vector3 currentFacing, const Engine::Vector3 desiredFacing,
                                      const float maxRadians, float& reachAngle) {
        using Engine::Vector3;
        const float dot = Vector3::Dot(currentFacing.Normalized(), desiredFacing.Normalized());
        if (dot < -0.99999f) {
            // Facing exactly away: the rotation has no preferred side (and would tip the
            // facing out of the ground plane), so turn to the right about the vertical.
            reachAngle = std::numeric_limits<float>::quiet_NaN();
            const float c = Engine::Mathf::Cos(maxRadians);
            const float s = Engine::Mathf::Sin(maxRadians);
            return {currentFacing.x * c + currentFacing.z * s, currentFacing.y, -currentFacing.x * s + currentFacing.z * c};
        }
        // Vector3::RotateTowards with no change of length, operation for operation, keeping its angle.
        const float lengthCurrent = currentFacing.Magnitude();
        const float lengthTarget = desiredFacing.Magnitude();
        if (lengthCurrent < Vector3::kEpsilon || lengthTarget < Vector3::kEpsilon) {
            reachAngle = 0.0f;
            return Vector3::MoveTowards(currentFacing, desiredFacing, 0.0f);
        }
        const float angle = Engine::Mathf::Acos(
            Engine::Mathf::Clamp(Vector3::Dot(currentFacing / lengthCurrent, desiredFacing / lengthTarget), -1.0f, 1.0f));
        const float length = Engine::Mathf::MoveTowards(lengthCurrent, lengthTarget, 0.0f);
        if (Reaches(angle, maxRadians)) {
            reachAngle = angle;
            return (desiredFacing / lengthTarget) * length;
        }
        reachAngle = std::numeric_limits<float>::quiet_NaN();
        return Vector3::SlerpUnclamped(currentFacing, desiredFacing, maxRadians / angle).Normalized() * length;
    }
    // Whether a turn of at most maxRadians reaches a desired facing reachAngle away (RotateTowards' test).
    static bool Reaches(const float reachAngle, const float maxRadians) {
        return reachAngle <= maxRadians || ReachesAnyTurn(reachAngle);
    }
    // Whether any largest turn at all does (so close that there is no turn to make).
    static bool ReachesAnyTurn(const float reachAngle) { return reachAngle < 1e-6f; }
    Engine::Vector3 UpdateFacing(const Engine::Vector3 currentFacing, const Engine::Vector3 desiredFacing,
                                 const Engine::Vector2 currentVelocity, const float deltaTime) const {
        return UpdateFacing(currentFacing, desiredFacing, currentVelocity.Magnitude(), deltaTime);
    }

private:
    static bool SpeedsUp(const float current, const float desired) {
        return Engine::Mathf::Sign(current) * Engine::Mathf::Sign(desired - current) > 0.0f;
    }
    static bool AxisSpeedsUp(const float current, const float desired) {
        return current != desired && SpeedsUp(current, desired);
    }
    // An axis already at its desired speed stays there whatever its (finite) acceleration over a
    // step that is not negative, so its curves are not sampled then.
    static float StepAxis(const float current, const float desired, const Engine::AnimationCurve& acceleration,
                          const Engine::AnimationCurve& deceleration, const float accelerationFactor,
                          const float deltaTime) {
        if (current == desired && deltaTime >= 0.0f) return desired;
        const float a = SampleAxis(current, desired, acceleration, deceleration, accelerationFactor);
        return Engine::Mathf::MoveTowards(current, desired, Engine::Mathf::Abs(a) * deltaTime);
    }
    static float SampleAxis(const float current, const float desired, const Engine::AnimationCurve& acceleration,
                            const Engine::AnimationCurve& deceleration, const float accelerationFactor) {
        const float towards = Engine::Mathf::Sign(desired - current);
        const float k = SpeedsUp(current, desired) ? acceleration.Evaluate(current) * accelerationFactor
                                                   : -deceleration.Evaluate(current);
        return towards * k;
    }
};

}  // namespace RugbyBase
