/*
 * Wraps angles, shapes interpolation and random picks, and works out when a pursuer of fixed speed
 * can meet a target moving in a straight line. Both intersection functions turn the meeting into a
 * quadratic in time, pass it to SolveQuadratic and keep the smallest non-negative root. NaN means
 * no meeting: it fails every >= test, so it drops out of the root choice without a separate flag.
 */
#include "utilities/MathfExtensions.h"

#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"

namespace RugbyBase {

using Engine::Vector2;

// fmod keeps the sign of its first argument, hence the two mirrored branches: 181 becomes -179 and
// -190 becomes 170.
float MathfExtensions::WrapAngle(const float angle) {
    if (!std::isfinite(angle)) {
        Engine::Log::Warning("Cannot wrap an angle that is NaN or infinity!");
        return angle;
    }
    // A remainder instead of repeated whole turns: the same results (each turn is exact
    // below 2^26 degrees), and it ends for any finite angle.
    if (angle > 180.0f) {
        const float r = std::fmod(angle, 360.0f);  // [0, 360)
        return r > 180.0f ? r - 360.0f : r;
    }
    if (angle < -180.0f) {
        const float r = std::fmod(angle, 360.0f);  // (-360, 0]
        return r < -180.0f ? r + 360.0f : r;
    }
    return angle;
}

// For 12.5 between 10 and 20 the inverse lerp is 0.25, a distance of 0.25 from the centre, which
// gives 1 - 0.5 = 0.5.
float MathfExtensions::InverseLerpMirroredCentre(const float minimum, const float maximum, const float value) {
    return 1.0f - 2.0f * std::fabs(Engine::Mathf::InverseLerp(minimum, maximum, value) - 0.5f);
}

// Averaging several uniform draws gathers the result around the midpoint, more tightly with more
// steps. Raising steps below 1 to 1 keeps the division from being 0 / 0.
float MathfExtensions::RandomRangeNormalDistribution(const float lower, const float upper, const int steps) {
    const int count = steps < 1 ? 1 : steps;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += Engine::Random::value();
    return Engine::Mathf::Lerp(lower, upper, sum / static_cast<float>(count));
}

void MathfExtensions::SolveQuadratic(const float a, const float b, const float c, float& positiveRoot,
                                     float& negativeRoot) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    if (a == 0.0f) {
        // Linear: b t + c = 0. With b = c = 0 every time solves it; the earliest is 0.
        const float root = b == 0.0f && c == 0.0f ? 0.0f : -c / b;
        // A zero b with a non-zero c, or a b so small that the quotient overflows, gives an
        // infinite root, which is reported as none.
        positiveRoot = negativeRoot = std::isfinite(root) ? root : kNaN;
        return;
    }
    const float root = std::sqrt(b * b - 4.0f * a * c);  // NaN when negative
    // The names follow the sign in front of the square root, not the size: with a negative a,
    // positiveRoot is the smaller one. Callers that want the earliest time must compare both.
    positiveRoot = (root - b) / (2.0f * a);
    negativeRoot = (-b - root) / (2.0f * a);
}

Vector2 MathfExtensions::GetMovingIntersectionPoint(const Vector2& positionA, const Vector2& velocityA,
                                                    const Vector2& positionB, const float speedB, Vector2& velocityB,
                                                    float& intersectTime) {
    const Vector2 d = positionB - positionA;
    float p = 0.0f;
    float n = 0.0f;
    // The meeting condition is |velocityA t - d| = speedB t, squared and gathered by powers of t.
    // With d = (8, 0), velocityA = (0, 3) and speedB = 5 it is 16 t^2 - 64 = 0, so t = 2.
    SolveQuadratic(speedB * speedB - velocityA.SqrMagnitude(), 2.0f * Vector2::Dot(d, velocityA), -d.SqrMagnitude(), p,
                   n);
    intersectTime = std::numeric_limits<float>::quiet_NaN();
    if (p >= 0.0f) intersectTime = p;
    // Testing p again keeps a negative p from winning the Min.
    if (n >= 0.0f) intersectTime = p >= 0.0f ? Engine::Mathf::Min(p, n) : n;
    Vector2 point = positionA + velocityA * intersectTime;
    // A huge root can still overflow into an infinite point: that is no meeting either.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        intersectTime = std::numeric_limits<float>::quiet_NaN();
        point = Vector2(intersectTime, intersectTime);
    }
    velocityB = (point - positionB).Normalized() * speedB;
    return point;
}

// Evaluates the same expressions in the same order as GetMovingIntersectionPoint, which is what
// keeps the results bit-identical; a change to one must be made in the other.
float MathfExtensions::GetMovingIntersectionTime(const Vector2& positionA, const Vector2& velocityA,
                                                 const Vector2& positionB, const float speedB) {
    const Vector2 d = positionB - positionA;
    float p = 0.0f;
    float n = 0.0f;
    SolveQuadratic(speedB * speedB - velocityA.SqrMagnitude(), 2.0f * Vector2::Dot(d, velocityA), -d.SqrMagnitude(), p,
                   n);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    float time = kNaN;
    if (p >= 0.0f) time = p;
    if (n >= 0.0f) time = p >= 0.0f ? Engine::Mathf::Min(p, n) : n;
    // The point's test of GetMovingIntersectionPoint: a meeting out at infinity is none.
    const Vector2 point = positionA + velocityA * time;
    return std::isfinite(point.x) && std::isfinite(point.y) ? time : kNaN;
}

}  // namespace RugbyBase
