#include "players/PlayerMovementController.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "players/PlayerMotion.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
namespace M = Engine::Mathf;

// Angle in degrees between a direction already normalised and another; with a zero vector it
// is 90.
float AngleFromUnit(const Vector2 unit, const Vector2 b) {
    return M::Acos(M::Clamp(Vector2::Dot(unit, b.Normalized()), -1.0f, 1.0f)) * M::Rad2Deg;
}

}  // namespace

// A turn by an angle in degrees, its cosine and sine worked out once for every vector it turns.
struct PlayerMovementController::Turn {
    float c = 1.0f;
    float s = 0.0f;

    static Turn Of(const float degrees) {
        const float r = degrees * M::Deg2Rad;
        // The cosine of a zero angle is 1 and its sine is the zero itself, sign and all: most
        // turns asked for are none, and skip the trigonometry.
        if (r == 0.0f) return {1.0f, r};
        return {M::Cos(r), M::Sin(r)};
    }
    // The turn by the opposite angle: the library's cosine is even and its sine odd to the bit
    // (every float argument up to 8 radians checked), so no second evaluation is needed.
    Turn Inverse() const { return {c, -s}; }
    Vector2 Apply(const Vector2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
};

void PlayerMovementController::Awake() {
    motion_ = GetComponent<PlayerMotion>();
    motionRef_ = motion_;
}

Vector2 PlayerMovementController::CurrentPosition() const {
    const Engine::Vector3 local = GetTransform()->LocalPosition();
    return {local.x, local.z};
}

// ---- [Commands]

void PlayerMovementController::Issue(const Command& c) {
    maintainCurrentVelocity_ = false;
    maintainCurrentFacing_ = false;
    targetPosition_ = c.Position;
    targetDirection_ = c.Direction;
    targetFacing_ = c.Facing;
    targetLookAt_ = c.LookAt;
    targetRange_ = c.Range;
    urgency_ = c.Urgency;
    facingUrgency_ = c.FacingUrgency;
    stopAtTarget_ = c.StopAtTarget;
    slowFactor_ = c.SlowFactor;
}

void PlayerMovementController::GoToTargetRoughWithContinuousFacing(const Vector2 position, const Vector2 continuousFacing,
                                                                   const float range, const float urgency,
                                                                   const float facingUrgency, const bool stopAtTarget,
                                                                   const float slowFactor) {
    Issue({position, continuousFacing, std::nullopt, std::nullopt, range, urgency, facingUrgency, stopAtTarget,
           slowFactor});
}
void PlayerMovementController::GoToTargetExactWithContinuousFacing(const Vector2 position, const Vector2 continuousFacing,
                                                                   const float urgency, const float facingUrgency,
                                                                   const bool stopAtTarget, const float slowFactor) {
    GoToTargetRoughWithContinuousFacing(position, continuousFacing, 0.0f, urgency, facingUrgency, stopAtTarget,
                                        slowFactor);
}
void PlayerMovementController::GoToTargetRoughWithFinalFacing(const Vector2 position, const Vector2 finalFacing,
                                                              const float range, const float urgency,
                                                              const bool stopAtTarget, const float slowFactor) {
    Issue({position, finalFacing, std::nullopt, std::nullopt, range, urgency, 0.0f, stopAtTarget, slowFactor});
}
void PlayerMovementController::GoToTargetExactWithFinalFacing(const Vector2 position, const Vector2 finalFacing,
                                                              const float urgency, const bool stopAtTarget,
                                                              const float slowFactor) {
    GoToTargetRoughWithFinalFacing(position, finalFacing, 0.0f, urgency, stopAtTarget, slowFactor);
}
void PlayerMovementController::GoToTargetRough(const Vector2 position, const float range, const float urgency,
                                               const bool stopAtTarget, const float slowFactor) {
    Issue({position, position - CurrentPosition(), std::nullopt, std::nullopt, range, urgency, 0.0f, stopAtTarget,
           slowFactor});
}
void PlayerMovementController::GoToTargetExact(const Vector2 position, const float urgency, const bool stopAtTarget,
                                               const float slowFactor) {
    GoToTargetRough(position, 0.0f, urgency, stopAtTarget, slowFactor);
}
void PlayerMovementController::GoToTargetRoughWithFinalLookAt(const Vector2 position, const Vector2 finalLookAtPosition,
                                                              const float range, const float urgency,
                                                              const bool stopAtTarget, const float slowFactor) {
    Issue({position, finalLookAtPosition - position, std::nullopt, std::nullopt, range, urgency, 0.0f, stopAtTarget,
           slowFactor});
}
void PlayerMovementController::GoToTargetExactWithFinalLookAt(const Vector2 position, const Vector2 finalLookAtPosition,
                                                              const float urgency, const bool stopAtTarget,
                                                              const float slowFactor) {
    GoToTargetRoughWithFinalLookAt(position, finalLookAtPosition, 0.0f, urgency, stopAtTarget, slowFactor);
}
void PlayerMovementController::GoToTargetRoughWithContinuousLookAt(const Vector2 position,
                                                                   const Vector2 continuousLookAtPosition,
                                                                   const float range, const float urgency,
                                                                   const float lookAtUrgency, const bool stopAtTarget,
                                                                   const float slowFactor) {
    Issue({position, continuousLookAtPosition - position, std::nullopt, continuousLookAtPosition, range, urgency,
           lookAtUrgency, stopAtTarget, slowFactor});
}
void PlayerMovementController::GoToTargetExactWithContinuousLookAt(const Vector2 position,
                                                                   const Vector2 continuousLookAtPosition,
                                                                   const float urgency, const float lookAtUrgency,
                                                                   const bool stopAtTarget, const float slowFactor) {
    GoToTargetRoughWithContinuousLookAt(position, continuousLookAtPosition, 0.0f, urgency, lookAtUrgency, stopAtTarget,
                                        slowFactor);
}
void PlayerMovementController::GoInDirectionWithContinuousFacing(const Vector2 direction, const Vector2 continuousFacing,
                                                                 const float urgency, const float facingUrgency) {
    Issue({CurrentPosition() + direction, continuousFacing, direction, std::nullopt, 0.0f, urgency, facingUrgency,
           false, 0.0f});
}
void PlayerMovementController::GoInDirection(const Vector2 direction, const float urgency) {
    GoInDirectionWithContinuousFacing(direction, direction, urgency, 0.0f);
}
void PlayerMovementController::GoInDirectionWithContinuousLookAt(const Vector2 direction,
                                                                 const Vector2 continuousLookAtPosition,
                                                                 const float urgency, const float lookAtUrgency) {
    const Vector2 p = CurrentPosition();
    Issue({p + direction, continuousLookAtPosition - p, direction, continuousLookAtPosition, 0.0f, urgency,
           lookAtUrgency, false, 0.0f});
}
void PlayerMovementController::GoToIdle() {
    urgency_ = 0.0f;
    facingUrgency_ = 1.0f;
    stopAtTarget_ = true;
    maintainCurrentVelocity_ = false;
    maintainCurrentFacing_ = true;
}
void PlayerMovementController::MaintainCurrentVelocityAndFacing() {
    maintainCurrentVelocity_ = true;
    maintainCurrentFacing_ = true;
}

// ---- [Per frame]

void PlayerMovementController::UpdateNavigation() {
    if (targetDirection_) targetPosition_ = CurrentPosition() + *targetDirection_;
    if (targetLookAt_) targetFacing_ = *targetLookAt_ - CurrentPosition();
    Navigate();
}

void PlayerMovementController::Navigate() {
    if (!motionRef_) return;
    PlayerMotion& motion = *motion_;
    if (motion.SkipNavigationUpdate || (motion.MaintainCurrentVelocity && motion.MaintainCurrentFacing)) return;

    const Vector2 offset = targetPosition_ - CurrentPosition();
    const float distance = offset.Magnitude();
    if (stopAtTarget_) {
        const SpeedProfile& profile = motion.SpeedProfile();
        if (distance < kAtTargetPositionDistance) {
            MoveToSpeed(profile, 0.0f, Vector2::zero, false);
            TurnToFacing(targetFacing_);
            return;
        }
        if (const float slowRange = SlowRange(motion, profile); distance < slowRange) {
            const float u = M::Clamp01(urgency_ * M::Sqrt(M::InverseLerp(0.0f, slowRange, distance)) *
                                       kMaximumSlowRangeUrgencyFactor);
            Steer(profile, u, offset, distance);
            return;
        }
        if (distance >= targetRange_) {
            Steer(profile, urgency_, offset, distance);
            return;
        }
    } else if (distance >= targetRange_) {
        Steer(motion.SpeedProfile(), urgency_, offset, distance);
        return;
    }
    TurnToFacing(targetFacing_);
}

void PlayerMovementController::Steer(const SpeedProfile& profile, const float urgency, const Vector2 offset,
                                     const float distance) {
    Vector2 reference = targetFacing_;
    if (reference.SqrMagnitude() == 0.0f) {
        const Engine::Vector3 forward = GetTransform()->Forward();
        reference = {forward.x, forward.z};
    }
    const SteeringAngle angle = SteeringAngle::Between(reference, offset);
    const float limit = facingUrgency_ * 180.0f;
    // Away from the target a run further off the facing than its urgency allows is not bent at
    // all: the cosine alone tells that often, and the arccosine is skipped then.
    float chosen = 0.0f;
    if (distance < kForceFacingUrgencyRange || !facingLimit_.SurelyExceeded(limit, angle)) {
        const float phi = -angle.Signed();
        chosen = M::Abs(phi) > limit ? 0.0f : phi;
        if (distance < kForceFacingUrgencyRange) {
            chosen = M::SmoothStep(phi, chosen, distance / kForceFacingUrgencyRange);
        }
    }
    const Turn turn = Turn::Of(chosen);
    MoveToSpeed(profile, urgency, turn.Inverse().Apply({0.0f, 1.0f}));
    TurnToFacing(RotatePositionOffset(offset, distance, turn), turn);
}

float PlayerMovementController::SlowRange(const PlayerMotion& motion, const SpeedProfile& profile) const {
    const Vector2 velocity = motion.CurrentVelocity();
    const float speed = velocity.Magnitude();
    // At rest the stopping distance is nothing, whatever the braking: only the minimum remains.
    if (speed == 0.0f) return kMinimumSlowRange;
    const float braking = profile.SampleAcceleration(velocity, Vector2::zero).Magnitude();
    return M::Max(slowFactor_ * speed * speed / (2.0f * braking), kMinimumSlowRange);
}

float PlayerMovementController::UpperSpeedLimit(const PlayerMotion& motion) {
    const Vector2 maximum = motion.MaximumVelocity();
    return M::Max(maximum.x, maximum.y);
}

void PlayerMovementController::MoveToSpeed(const SpeedProfile& profile, const float urgency,
                                           const Vector2 contribution, const bool normalise) {
    PlayerMotion& motion = *motion_;
    const Vector2 minimum = profile.MinimumVelocity();
    const float lo = M::Min(minimum.x, minimum.y);
    const float scale = M::Clamp01(urgency);
    if (normalise) {
        const float hi = UpperSpeedLimit(motion);
        Vector2 c = contribution.SqrMagnitude() > 1.0f ? contribution.Normalized() : contribution;
        c *= scale;
        motion.DesiredVelocity = {c.x < 0.0f ? c.x * -lo : c.x * hi, c.y < 0.0f ? c.y * -lo : c.y * hi};
    } else {
        // A contribution with no positive part (standing still) is never cut by an upper limit that
        // is not negative, so the attribute read behind that limit is skipped then.
        const bool uncut =
            contribution.x <= 0.0f && contribution.y <= 0.0f && profile.MaximumSpeedsNonNegative();
        const float hi = uncut ? M::Infinity : UpperSpeedLimit(motion);
        motion.DesiredVelocity = Vector2(M::Clamp(contribution.x, lo, hi), M::Clamp(contribution.y, lo, hi)) * scale;
    }
    motion.SetSprinting(urgency > PlayerMotion::kSprintThreshold);
}

// A player at its target, or in range of it, asks this turn of one facing frame after frame: its
// result is the facing's alone (unless the facing is zero, when the current facing stands), so
// the last one is kept with the facing it came from.
void PlayerMovementController::TurnToFacing(const Vector2 targetFacing) {
    if (!settledFacing_.valid || !Engine::Detail::SameBits(settledFacing_.target, targetFacing)) {
        const Vector2 n = targetFacing.Normalized();
        if (n.SqrMagnitude() == 0.0f) {
            motion_->DesiredFacing = motion_->CurrentFacing();
            return;
        }
        settledFacing_ = {targetFacing, Turn{}.Apply(n), true};
    }
    motion_->DesiredFacing = settledFacing_.desired;
}

// This and RotatePositionOffset are inline in the steering, which runs them every moving frame.
inline void PlayerMovementController::TurnToFacing(const Vector2 targetFacing, const Turn& turn) {
    PlayerMotion& motion = *motion_;
    const Vector2 n = targetFacing.Normalized();
    motion.DesiredFacing = n.SqrMagnitude() == 0.0f ? motion.CurrentFacing() : turn.Apply(n);
}

inline Vector2 PlayerMovementController::RotatePositionOffset(const Vector2 offset, const float distance,
                                                              const Turn& turn) const {
    const Vector2 turned = turn.Apply(offset);
    // Normalised once for the angle and the bend: the arccosine's call between them would
    // otherwise have the facing read and normalised again.
    const Vector2 facing = targetFacing_.Normalized();
    const float beta = AngleFromUnit(facing, turned);
    // The offset normalised by the distance it has: what Normalized works out again.
    const Vector2 direction =
        distance > Vector2::kEpsilon ? Vector2(offset.x / distance, offset.y / distance) : Vector2();
    const Vector2 bent = direction - facing * (beta * M::Deg2Rad * kRotationOffsetFactor);
    return bent.Normalized() * distance;
}

}  // namespace RugbyBase
