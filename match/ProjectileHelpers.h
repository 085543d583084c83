#pragma once
// ProjectileHelpers: the drag-free ballistic formulas shared by the ball's launches and
// flight prediction, the kicks and the AI's kick planning. Gravity is the physics world's
// (pointing down); projectile angles are elevations above the ground in degrees; pitch
// angles are degrees counter-clockwise from +x toward +y.
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace RugbyBase {

struct ProjectileHelpers {
    // startPosition + initialVelocity t + 1/2 g t^2.
    static Engine::Vector3 GetFuturePosition(const Engine::Vector3& startPosition,
                                             const Engine::Vector3& initialVelocity, float time);
    // The moment the path comes down through height yIntercept (the greater root); NaN when
    // it never reaches it.
    static float GetFutureYInterceptTime(const Engine::Vector3& startPosition, const Engine::Vector3& initialVelocity,
                                         float yIntercept = 0.0f);
    // sqrt|g.y| sqrt|distance| / sqrt(sin 2 angle): the speed that lands level at that distance.
    static float GetInitialProjectileSpeed(float distance, float projectileAngle);
    // (cos e d.x, sin e, cos e d.y) with d the normalised pitch direction, e the elevation.
    static Engine::Vector3 GetProjectileDirection(const Engine::Vector2& pitchDirection, float projectileAngle);
    static Engine::Vector3 GetProjectileDirection(float pitchAngle, float projectileAngle);
    // 1/2 asin(|g.y| distance / speed^2) in degrees: the lower angle for a level landing.
    static float GetInitialProjectileAngle(float distance, float initialSpeed);
    static float GetInitialProjectileAngle(const Engine::Vector2& displacement, float initialSpeed);
    static Engine::Vector3 GetInitialProjectileVelocity(const Engine::Vector2& displacement, float projectileAngle);
    // speed^2 sin(2 angle) / |g.y|: the level-ground range.
    static float GetProjectileMaximumDistance(float initialSpeed, float projectileAngle);
    // Splits a 3D direction into its pitch direction and elevation (degrees).
    static void GetProjectilePitchDirectionAndProjectileAngle(const Engine::Vector3& direction,
                                                              Engine::Vector2& pitchDirection, float& projectileAngle);
    static Engine::Vector2 GetProjectileMaximumDisplacement(const Engine::Vector3& initialVelocity);
    // |pitchVelocity| / cos(angle): the launch speed whose ground component is that velocity.
    static float GetProjectileSpeedAccountingForProjectileAngle(const Engine::Vector2& pitchVelocity,
                                                                float projectileAngle);
};

}  // namespace RugbyBase
