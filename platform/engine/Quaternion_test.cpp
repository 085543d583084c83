#include "engine/Quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Quaternion, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(0, -90, 0) * Vector3::forward, Vector3::left);
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::forward, Vector3::back);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
    // A side heading along +z turned 90 degrees toward its right faces +x.
    ExpectNear(Quaternion::Euler(0, 30, 0) * Vector3::forward, Vector3(0.5f, 0, std::sqrt(3.0f) / 2.0f));
}

TEST(Quaternion, PositivePitchLooksDownAndPositiveRollTurnsRightTowardUp) {
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward, Vector3::up);
    // An arrow rotated (0, 0, a) turns counter-clockwise on screen.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 90, 90) * Vector3::up, Vector3::forward);
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::up, Vector3::right);
    EXPECT_TRUE(Quaternion::Euler(20, 30, 40) == Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) *
                                                     Quaternion::Euler(0, 0, 40));
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},  {-30, 0, 0},  {0, -45, 0}, {80, 200, 300},
                             {89, 10, 5},  {90, 40, 0},   {-90, 40, 0}, {45, 180, 90}, {0, 0, -170}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << " " << e.y << " " << e.z;
    }
    ExpectNear(Quaternion::Euler(-30, 0, 0).EulerAngles(), Vector3(330, 0, 0));
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), Vector3(10, 20, 30));
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right) == Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3(0, 0, -5)) == Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    ExpectNear(rolled * Vector3::up, Vector3::right);
    ExpectNear(rolled * Vector3::forward, Vector3::forward);
    // Forward parallel to up: the shortest turn from +z.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    // Up is kept in the plane of forward and the hint, on the hint's side.
    const Vector3 forward(1, 0, 1), hint(0, 1, 0.5f);
    const Quaternion tilted = Quaternion::LookRotation(forward, hint);
    ExpectNear(tilted * Vector3::forward, forward.Normalized());
    const Vector3 up = tilted * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(forward, hint)), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(up, forward), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(up, hint), 0.0f);
}

// The general construction LookRotation makes for any forward and up, step by step.
Quaternion GeneralLookRotation(const Vector3& forward) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Quaternion::identity;
    Vector3 r = Vector3::Cross(Vector3::up, f);
    if (r.SqrMagnitude() < 1e-12f) return Quaternion::FromToRotation(Vector3::forward, f);
    r.Normalize();
    return Quaternion::FromBasis(r, Vector3::Cross(f, r), f);
}

// A level forward about the default up skips what its zero y makes known: the rotation must be
// the general one to the bit, signed zeros and all, wherever the forward points and however long.
TEST(Quaternion, LevelLookRotationMatchesTheGeneralConstruction) {
    const auto expectSameBits = [](const Vector3& forward) {
        const Quaternion a = Quaternion::LookRotation(forward);
        const Quaternion b = GeneralLookRotation(forward);
        const float as[] = {a.x, a.y, a.z, a.w};
        const float bs[] = {b.x, b.y, b.z, b.w};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(std::bit_cast<uint32_t>(as[i]), std::bit_cast<uint32_t>(bs[i]))
                << "component " << i << " of (" << forward.x << ", " << forward.z << ")";
        }
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f,  -0.0f, 1.0f,   -1.0f,  0.5f,    -0.5f,  1e-5f,  -1e-5f, 7.1e-6f, 1e-30f,
                              1e-40f, 3.0f, -40.0f, 1e19f,  -1e19f,  1e20f,  3e38f,  inf,    -inf,    nan};
    for (const float x : specials) {
        for (const float z : specials) expectSameBits({x, 0.0f, z});
    }
    // Every heading round the circle, on both branches of the basis conversion, at several lengths.
    for (int i = 0; i < 36000; ++i) {
        const float angle = static_cast<float>(i) * 0.01f * Mathf::Deg2Rad;
        for (const float length : {1.0f, 0.05f, 13.7f}) {
            expectSameBits({std::sin(angle) * length, 0.0f, std::cos(angle) * length});
        }
    }
    // And arbitrary bit patterns.
    uint32_t state = 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return std::bit_cast<float>(state);
    };
    for (int i = 0; i < 100000; ++i) {
        const float x = next();
        expectSameBits({x, 0.0f, next()});
    }
}

TEST(Quaternion, InterpolationTakesTheShorterArc) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, 2.0f) == Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Lerp(a, b, -1.0f) == a);
    // -b is the same rotation; interpolation still goes the short way.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-2f);
}

TEST(Quaternion, AnglesInversesAndRotateTowards) {
    const Quaternion q = Quaternion::Euler(10, 70, -20);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-2f);
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30.0f) ==
                Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 120.0f) ==
                Quaternion::Euler(0, 90, 0));
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(40.0f, Vector3(0, 0, 2)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward);
    EXPECT_TRUE(Quaternion::AngleAxis(40.0f, Vector3::zero) == Quaternion::identity);
    // q and -q are the same rotation.
    EXPECT_TRUE(Quaternion(-q.x, -q.y, -q.z, -q.w) == q);
    EXPECT_FALSE(Quaternion::Euler(0, 1, 0) == Quaternion::identity);
}

TEST(Quaternion, FromToRotation) {
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::forward, Vector3::right) == Quaternion::Euler(0, 90, 0));
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::forward, Vector3::back);
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left);
    const Vector3 from(1, 2, 3), to(-2, 0.5f, 1);
    ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up, Vector3::up) == Quaternion::identity);
}

TEST(Quaternion, WorkedExamplesOfTheGameConventions) {
    // A ball's spin axis turned by a positive angle about x: +y toward +z, +z toward -y.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right) * Vector3::up, Vector3::forward);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::right) * Vector3::forward, Vector3::down);
    // Euler (0, 90 - A, 0) points local +z along the pitch direction (cos A, sin A), pitch (x, y) being (x, 0, y).
    const float a = 30.0f * Mathf::Deg2Rad;
    ExpectNear(Quaternion::Euler(0, 90 - 30, 0) * Vector3::forward, Vector3(std::cos(a), 0, std::sin(a)));
    // A decal facing down with its top toward a side's heading (0.6, 0.8).
    const Quaternion decal = Quaternion::LookRotation(Vector3::down, Vector3(0.6f, 0, 0.8f));
    ExpectNear(decal * Vector3::forward, Vector3::down);
    ExpectNear(decal * Vector3::up, Vector3(0.6f, 0, 0.8f));
    // A camera yawed by atan2(-f.x, -f.y) looks back against the facing f.
    const Vector2 f = Vector2(1, 2).Normalized();
    const float yaw = std::atan2(-f.x, -f.y) * Mathf::Rad2Deg;
    ExpectNear(Quaternion::Euler(0, yaw, 0) * Vector3::forward, Vector3(-f.x, 0, -f.y));
    // A facing turned toward another by at most maxRadians keeps its length.
    const Vector3 facing = Vector3::RotateTowards(Vector3(0, 0, 2), Vector3::right, 45 * Mathf::Deg2Rad, 0.0f);
    ExpectNear(facing, Vector3(1, 0, 1).Normalized() * 2.0f);
}

// Angles of exactly zero skip their trigonometry without changing a bit of the result.
TEST(Quaternion, EulerWithZeroAnglesMatchesTheFullProduct) {
    const auto expectSameBits = [](const Quaternion& a, const Quaternion& b, const float angle) {
        const float as[] = {a.x, a.y, a.z, a.w};
        const float bs[] = {b.x, b.y, b.z, b.w};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(as[i]), std::bit_cast<uint32_t>(bs[i])) << angle;
    };
    for (const float yaw : {0.0f, -0.0f, 37.5f, -180.0f, 1e-30f}) {
        const Quaternion full = Quaternion::AngleAxis(yaw, Vector3::up) * Quaternion::AngleAxis(0.0f, Vector3::right) *
                                Quaternion::AngleAxis(0.0f, Vector3::forward);
        expectSameBits(Quaternion::Euler(0.0f, yaw, 0.0f), full, yaw);
    }
    // A negative zero takes the full path: it keeps its own signs.
    const Quaternion pitch = Quaternion::AngleAxis(-0.0f, Vector3::right);
    expectSameBits(Quaternion::Euler(-0.0f, 0.0f, 0.0f), Quaternion::identity * pitch * Quaternion::identity, -0.0f);
}

}  // namespace
}  // namespace Engine
