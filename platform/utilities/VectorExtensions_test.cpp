/*
 * Pins down the sign and direction conventions of the angle helpers with directions whose angles
 * are known. Conversions are checked both ways, and rotation is checked against them.
 */
#include "utilities/VectorExtensions.h"

#include <gtest/gtest.h>

namespace RugbyBase {
namespace {

using Engine::Vector2;
using Engine::Vector3;

TEST(VectorExtensions, AnglesAreCounterClockwiseFromPlusX) {
    const struct { Vector2 direction; float angle; } cases[] = {
        {{1, 0}, 0.0f}, {{0, 1}, 90.0f}, {{-1, 0}, 180.0f}, {{0, -1}, -90.0f}, {{1, 1}, 45.0f}, {{-1, -1}, -135.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(VectorExtensions::AngleFromVector2(c.direction), c.angle, 1e-4f);
        // The angle carries no length, so (1, 1) comes back as the unit vector at 45 degrees.
        EXPECT_TRUE(VectorExtensions::Vector2FromAngle(c.angle) == c.direction.Normalized()) << c.angle;
    }
}

TEST(VectorExtensions, RotateTurnsCounterClockwise) {
    EXPECT_TRUE(VectorExtensions::Rotate({1, 0}, 90.0f) == Vector2(0, 1));
    EXPECT_TRUE(VectorExtensions::Rotate({0, 2}, 90.0f) == Vector2(-2, 0));
    EXPECT_TRUE(VectorExtensions::Rotate({0, 1}, -45.0f) == Vector2(1, 1).Normalized());
    // An offset whose y axis should point along a run at angle theta is turned by theta - 90.
    const float theta = 30.0f;
    // For 30 degrees the turn is -60, which takes (0, 1) to (0.866, 0.5), the cosine and sine of
    // 30.
    EXPECT_TRUE(VectorExtensions::Rotate({0, 1}, theta - 90.0f) == VectorExtensions::Vector2FromAngle(theta));
}

TEST(VectorExtensions, SignedAngles) {
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector2(0, 1), Vector2(1, 0)), -90.0f, 1e-4f);
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector2(0, 1), Vector2(1, 1)), -45.0f, 1e-4f);
    // 3D about up: +z toward +x is positive.
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
    // The cross product is (0, -1, 0), so sine and cosine are both -1 and atan2 gives -135.
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector3::forward, Vector3(-1, 0, -1), Vector3::up), -135.0f, 1e-4f);
    // Opposite vectors have no cross product; the negative dot product alone makes this 180.
    EXPECT_NEAR(VectorExtensions::SignedAngle(Vector3::forward, Vector3::back, Vector3::up), 180.0f, 1e-4f);
}

}  // namespace
}  // namespace RugbyBase
