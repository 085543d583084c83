/*
 * Solves drag-free flight in closed form, keeping no state and reading gravity afresh wherever it
 * is needed. Launch velocities are built from a unit direction times a speed, and the range of a
 * given velocity is found by splitting it back into pitch direction and elevation. A pitch
 * vector's y becomes the world's z, since world y is height.
 */
#include "match/ProjectileHelpers.h"

#include <cmath>
#include <limits>

#include "engine/Mathf.h"
#include "utilities/MathfExtensions.h"
#include "utilities/VectorExtensions.h"
#include "physics/Physics.h"

namespace RugbyBase {

using Engine::Mathf::Deg2Rad;
using Engine::Mathf::Rad2Deg;
using Engine::Vector2;
using Engine::Vector3;

Vector3 ProjectileHelpers::GetFuturePosition(const Vector3& startPosition, const Vector3& initialVelocity,
                                             const float time) {
    return startPosition + initialVelocity * time + Engine::Physics::Gravity() * (0.5f * time * time);
}

float ProjectileHelpers::GetFutureYInterceptTime(const Vector3& startPosition, const Vector3& initialVelocity,
                                                 const float yIntercept) {
    float positiveRoot = 0.0f;
    float negativeRoot = 0.0f;
    MathfExtensions::SolveQuadratic(0.5f * Engine::Physics::Gravity().y, initialVelocity.y,
                                    startPosition.y - yIntercept, positiveRoot, negativeRoot);
    if (std::isnan(positiveRoot) || std::isnan(negativeRoot)) return std::numeric_limits<float>::quiet_NaN();
    // Both crossings solve the equation, and the later one is the descent: with gravity -10, a
    // launch from 0 at 10 upward gives 0 and 2, so 2. The result is negative when both crossings
    // lie before the launch.
    return Engine::Mathf::Max(positiveRoot, negativeRoot);
}

float ProjectileHelpers::GetInitialProjectileSpeed(const float distance, const float projectileAngle) {
    // Needs an angle strictly between 0 and 90, where the sine is positive. With gravity -10, a
    // distance of 40 at 45 degrees takes a speed of 20.
    return std::sqrt(std::fabs(Engine::Physics::Gravity().y)) * std::sqrt(std::fabs(distance)) /
           std::sqrt(std::sin(2.0f * projectileAngle * Deg2Rad));
}

Vector3 ProjectileHelpers::GetProjectileDirection(const Vector2& pitchDirection, const float projectileAngle) {
    const Vector2 d = pitchDirection.Normalized();
    const float e = projectileAngle * Deg2Rad;
    return {std::cos(e) * d.x, std::sin(e), std::cos(e) * d.y};
}

Vector3 ProjectileHelpers::GetProjectileDirection(const float pitchAngle, const float projectileAngle) {
    return GetProjectileDirection(VectorExtensions::Vector2FromAngle(pitchAngle), projectileAngle);
}

float ProjectileHelpers::GetInitialProjectileAngle(const float distance, const float initialSpeed) {
    // NaN when the distance is beyond reach at this speed, as asin's argument then exceeds 1; at
    // exactly 1 the angle is 45.
    return 0.5f * std::asin(std::fabs(Engine::Physics::Gravity().y) * distance / (initialSpeed * initialSpeed)) *
           Rad2Deg;
}

float ProjectileHelpers::GetInitialProjectileAngle(const Vector2& displacement, const float initialSpeed) {
    return GetInitialProjectileAngle(displacement.Magnitude(), initialSpeed);
}

Vector3 ProjectileHelpers::GetInitialProjectileVelocity(const Vector2& displacement, const float projectileAngle) {
    // The direction has unit length, so the product keeps the computed speed.
    return GetProjectileDirection(displacement.Normalized(), projectileAngle) *
           GetInitialProjectileSpeed(displacement.Magnitude(), projectileAngle);
}

float ProjectileHelpers::GetProjectileMaximumDistance(const float initialSpeed, const float projectileAngle) {
    return initialSpeed * initialSpeed * std::sin(2.0f * projectileAngle * Deg2Rad) /
           std::fabs(Engine::Physics::Gravity().y);
}

void ProjectileHelpers::GetProjectilePitchDirectionAndProjectileAngle(const Vector3& direction, Vector2& pitchDirection,
                                                                      float& projectileAngle) {
    const Vector3 u = direction.Normalized();
    // The horizontal length of the unit vector; Max keeps rounding from putting a negative number
    // under the root. For (3, 4, 0) it is 0.6, which gives about 53.1 degrees and the pitch
    // direction (1, 0).
    const float ground = std::sqrt(Engine::Mathf::Max(0.0f, 1.0f - u.y * u.y));
    projectileAngle = std::atan2(u.y, ground) * Rad2Deg;
    pitchDirection = Vector2(u.x, u.z) / ground;
}

Vector2 ProjectileHelpers::GetProjectileMaximumDisplacement(const Vector3& initialVelocity) {
    Vector2 pitchDirection;
    float projectileAngle = 0.0f;
    GetProjectilePitchDirectionAndProjectileAngle(initialVelocity, pitchDirection, projectileAngle);
    // With gravity -10, a velocity of (10, 10, 0) has speed squared 200 at 45 degrees, so it lands
    // 20 away along x.
    return pitchDirection * GetProjectileMaximumDistance(initialVelocity.Magnitude(), projectileAngle);
}

float ProjectileHelpers::GetProjectileSpeedAccountingForProjectileAngle(const Vector2& pitchVelocity,
                                                                        const float projectileAngle) {
    // At 60 degrees only half the speed runs along the ground, so a pitch speed of 10 needs 20.
    return pitchVelocity.Magnitude() / std::cos(projectileAngle * Deg2Rad);
}

}  // namespace RugbyBase
