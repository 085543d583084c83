/*
 * Checks the angles, basic operations and smoothing of Vector2 against values worked out by hand.
 * The tests share no state, and most vector results are compared with ==, which accepts a
 * difference shorter than 1e-5.
 */
#include "engine/Vector2.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
    // The rows cover both signs, a half turn, vectors of unequal length and a zero vector. From
    // right to (-1, -1) the cross product is -1, hence -135.
    const struct { Vector2 from, to; float angle; } cases[] = {
        {Vector2::right, Vector2::up, 90.0f},
        {Vector2::up, Vector2::right, -90.0f},
        {Vector2::right, Vector2(-1, -1), -135.0f},
        {Vector2::right, Vector2::left, 180.0f},
        {Vector2(0, 2), Vector2(-3, 0), 90.0f},
        {Vector2::zero, Vector2::up, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.angle, 1e-4f) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2(-1, -1)), 135.0f, 1e-4f);
}

TEST(Vector2, BasicOperations) {
    // The length 1e-6 is below the limit, so the result must be exactly zero.
    EXPECT_TRUE(Vector2(1e-6f, 0).Normalized().Equals(Vector2::zero));
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    // The two differences, 1e-6 and 1e-4, lie on either side of the tolerance.
    EXPECT_TRUE(Vector2(1, 0) == Vector2(1.000001f, 0));
    EXPECT_FALSE(Vector2(1, 0) == Vector2(1.0001f, 0));
    EXPECT_TRUE(Vector2::Lerp(Vector2(0, 0), Vector2(10, 10), 1.5f) == Vector2(10, 10));
    EXPECT_TRUE(Vector2::LerpUnclamped(Vector2(0, 0), Vector2(10, 10), -0.5f) == Vector2(-5, -5));
    EXPECT_TRUE(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 10), 4.0f) == Vector2(0, 4));
    EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(6, 8), 5.0f) == Vector2(3, 4));
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right) == Vector2::up);
    EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up) == Vector2(1, 1));
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(1, 2), Vector2(3, 4)), 11.0f);
    EXPECT_TRUE(Vector2(2, 3) * Vector2(4, 5) == Vector2(8, 15));
}

TEST(Vector2, SmoothDampSettlesOnTarget) {
    Vector2 position;
    Vector2 velocity;
    // Covers five seconds, or 25 smoothing times. The step is passed explicitly, so the result
    // does not depend on the engine's clock.
    for (int frame = 0; frame < 300; ++frame)
        position = Vector2::SmoothDamp(position, Vector2(4, -2), velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(position == Vector2(4, -2));
}

}  // namespace
}  // namespace Engine
