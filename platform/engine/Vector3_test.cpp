/*
 * Checks Vector3 against values that can be worked out by hand, mostly unit axes and whole-number
 * vectors, and its conversions to and from Vector2 and Vector4. Comparisons through == accept the
 * type's tolerance, so Equals or EXPECT_EQ appears where an exact result matters. SmoothDamp is
 * given its time step explicitly, so no test here reads the engine's clock.
 */
#include "engine/Vector3.h"

#include <gtest/gtest.h>

#include "engine/Vector4.h"

namespace Engine {
namespace {

TEST(Vector3, LeftHandedAxes) {
    // x right, y up, z forward: right x up = forward.
    EXPECT_TRUE(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);
    // The next step of the same cycle; reversed operands would give left.
    EXPECT_TRUE(Vector3::Cross(Vector3::up, Vector3::forward) == Vector3::right);
    EXPECT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, 5, 6)), 32.0f);
}

TEST(Vector3, EqualityHasATolerance) {
    // The two differ by about 1e-6, inside the 1e-5 tolerance; the next pair differs by 1e-4,
    // outside it.
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000001f, 0, 0));
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1.0001f, 0, 0));
    EXPECT_FALSE(Vector3(1, 0, 0).Equals(Vector3(1.000001f, 0, 0)));
}

TEST(Vector3, NormalisingATinyVectorGivesZero) {
    // Equals is needed here: with == the vector would match zero even without being normalised.
    EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::zero));
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Normalized().Magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector3(3, 0, 4).SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector3, Interpolation) {
    const Vector3 a(0, 0, 0), b(10, 20, 30);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.5f) == Vector3(5, 10, 15));
    // t = 2 is clamped to 1 and ends on b, while the unclamped call below goes twice as far.
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0f) == Vector3(20, 40, 60));
    EXPECT_TRUE(Vector3::MoveTowards(a, Vector3(0, 0, 10), 3.0f) == Vector3(0, 0, 3));
    // The step of 3 exceeds the distance of 1, so the result stops at the target.
    EXPECT_TRUE(Vector3::MoveTowards(a, Vector3(0, 0, 1), 3.0f) == Vector3(0, 0, 1));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f) == Vector3(0, 3, 4));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5.0f) == Vector3(0, 1, 1));
    // Halfway along the arc the length stays 2; a straight blend would give (1, 0, 1), only about
    // 1.41 long.
    EXPECT_TRUE(Vector3::Slerp(Vector3::forward * 2.0f, Vector3::right * 2.0f, 0.5f) ==
                Vector3(1, 0, 1).Normalized() * 2.0f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3, 4, 5);
    // An axis of length 2 shows that Project does not need a unit vector.
    EXPECT_TRUE(Vector3::Project(v, Vector3(0, 2, 0)) == Vector3(0, 4, 0));
    EXPECT_TRUE(Vector3::Project(v, Vector3::zero) == Vector3::zero);
    EXPECT_TRUE(Vector3::ProjectOnPlane(v, Vector3::up) == Vector3(3, 0, 5));
    EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up) == Vector3(1, 1, 0));
    EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)) == Vector3(2, 6, 12));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)) == Vector3(1, 3, 3));
    EXPECT_TRUE(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 3, 4)) == Vector3(2, 5, 4));
}

TEST(Vector3, AnglesAboutUpArePositiveFromForwardTowardRight) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    // Exact, because the early return yields a literal zero.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::right), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    // Forward cross left points down, against the axis, hence the minus sign.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
}

TEST(Vector3, RotateTowards) {
    // Both limits take effect: 30 of the 90 degrees, and one unit of length from 1 toward 3,
    // ending at 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.0f, 30.0f * Mathf::Deg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, turned), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.Magnitude(), 2.0f, 1e-5f);
    // 4 radians is more than the quarter turn needed, so it lands on the target.
    EXPECT_TRUE(Vector3::RotateTowards(Vector3::forward, Vector3::right, 4.0f, 1.0f) == Vector3::right);
}

TEST(Vector3, SmoothDampSettlesOnTarget) {
    // Both must outlive the loop, since each call continues from the previous position and
    // velocity.
    Vector3 position;
    Vector3 velocity;
    const Vector3 target(10, 0, -5);
    // 300 frames of 1/60 s make 5 seconds, twenty times the smooth time.
    for (int frame = 0; frame < 300; ++frame)
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(position == target);
}

TEST(Vector3, ConversionsDropOrAddComponents) {
    EXPECT_TRUE(static_cast<Vector2>(Vector3(1, 2, 3)) == Vector2(1, 2));
    EXPECT_TRUE(Vector3(Vector2(1, 2)).Equals(Vector3(1, 2, 0)));
    // w is dropped, not divided by: the result is (1, 2, 3), not (0.25, 0.5, 0.75).
    EXPECT_TRUE(static_cast<Vector3>(Vector4(1, 2, 3, 4)).Equals(Vector3(1, 2, 3)));
    EXPECT_TRUE(Vector4(Vector3(1, 2, 3), 1.0f) == Vector4(1, 2, 3, 1));
}

}  // namespace
}  // namespace Engine
