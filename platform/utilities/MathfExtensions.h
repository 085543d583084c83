#pragma once
// MathfExtensions: angle wrapping, mirrored inverse lerp, bell-shaped random picks and
// the moving intersection of a pursuer and a target. The scalar conventions themselves
// (Lerp, InverseLerp, SmoothStep, LerpAngle, Clamp, Min, Sign) are Engine::Mathf's.
#include "engine/Vector2.h"

namespace RugbyBase {

struct MathfExtensions {
    // angle brought into [-180, 180] by whole turns; 180 and -180 stay as they are.
    // NaN or infinity logs "Cannot wrap an angle that is NaN or infinity!" and is returned unchanged.
    static float WrapAngle(float angle);

    // 1 - 2 |InverseLerp(minimum, maximum, value) - 0.5|: 0 at either end, 1 in the middle.
    static float InverseLerpMirroredCentre(float minimum, float maximum, float value);

    // Lerp(lower, upper, mean of `steps` random floats in [0, 1]): a bell-shaped pick.
    // Draws `steps` values (at least one).
    static float RandomRangeNormalDistribution(float lower, float upper, int steps = 12);

    // Where a pursuer starting at positionB with speedB meets a target starting at
    // positionA moving at velocityA. intersectTime is the earliest non-negative finite
    // meeting time, NaN when there is none (then the point is NaN too); velocityB is the
    // pursuer's velocity toward the point.
    static Engine::Vector2 GetMovingIntersectionPoint(const Engine::Vector2& positionA, const Engine::Vector2& velocityA,
                                                      const Engine::Vector2& positionB, float speedB,
                                                      Engine::Vector2& velocityB, float& intersectTime);
    // GetMovingIntersectionPoint's intersectTime alone, the same bits, for callers that need
    // neither the point nor the pursuer's velocity.
    static float GetMovingIntersectionTime(const Engine::Vector2& positionA, const Engine::Vector2& velocityA,
                                           const Engine::Vector2& positionB, float speedB);

    // Roots of a t^2 + b t + c = 0: positiveRoot = (sqrt(b^2 - 4ac) - b) / 2a,
    // negativeRoot = (-b - sqrt(b^2 - 4ac)) / 2a; NaN for both when the discriminant is
    // negative. With a = 0 both are the linear root -c / b (0 when b = c = 0), NaN when
    // that is not finite.
    static void SolveQuadratic(float a, float b, float c, float& positiveRoot, float& negativeRoot);
};

}  // namespace RugbyBase
