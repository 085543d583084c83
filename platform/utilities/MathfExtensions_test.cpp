/*
 * Pins down the numeric edge cases of the maths helpers: angles at and beyond half a turn,
 * quadratics with two, one or no usable roots, and pursuits that do or do not end in a meeting.
 * Where fixed numbers would prove little, a reference is used instead: a whole-turn loop for
 * wrapping, replayed draws for the random pick, and the full intersection for the time-only one.
 * NaN results are tested with isnan, because NaN is not equal even to itself.
 */
#include "utilities/MathfExtensions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "engine/Random.h"

namespace RugbyBase {
namespace {

using Engine::Vector2;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The whole-turn loop the wrap replaces, for comparison in the range it handles.
float WrapByWholeTurns(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

TEST(MathfExtensions, WrapAngleByWholeTurns) {
    // The sign of a half turn survives: 540 lands on 180, but -540 on -180. For 900.25, two turns
    // leave 180.25, still above 180, so a third one is taken off.
    const struct { float in, out; } cases[] = {
        {540.0f, 180.0f}, {-190.0f, 170.0f}, {180.0f, 180.0f}, {-180.0f, -180.0f}, {181.0f, -179.0f},
        {-540.0f, -180.0f}, {720.0f, 0.0f}, {-181.0f, 179.0f}, {90.5f, 90.5f}, {900.25f, 180.25f - 360.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(MathfExtensions::WrapAngle(c.in), c.out) << c.in;
}

TEST(MathfExtensions, WrapAngleMatchesWholeTurnsAndEndsForHugeAngles) {
    for (float angle = -100000.0f; angle <= 100000.0f; angle += 77.77f)
        EXPECT_EQ(MathfExtensions::WrapAngle(angle), WrapByWholeTurns(angle)) << angle;
    // The loop would never end here (subtracting 360 no longer changes the value).
    for (const float huge : {1e30f, -1e30f, std::numeric_limits<float>::max()}) {
        // The loop cannot supply an expected value here, so only the bounds of the result are
        // checked.
        const float wrapped = MathfExtensions::WrapAngle(huge);
        EXPECT_GE(wrapped, -180.0f);
        EXPECT_LE(wrapped, 180.0f);
    }
}

TEST(MathfExtensions, WrapAngleOfNaNOrInfinityWarnsAndKeepsIt) {
    // Collects what is logged from here on; the two calls must leave exactly two warnings, one for
    // NaN and one for infinity.
    Engine::LogCapture log;
    EXPECT_TRUE(std::isnan(MathfExtensions::WrapAngle(std::nanf(""))));
    EXPECT_EQ(MathfExtensions::WrapAngle(-kInfinity), -kInfinity);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Cannot wrap an angle that is NaN or infinity!",
                                        "Cannot wrap an angle that is NaN or infinity!"}));
}

TEST(MathfExtensions, InverseLerpMirroredCentre) {
    EXPECT_EQ(MathfExtensions::InverseLerpMirroredCentre(10.0f, 20.0f, 10.0f), 0.0f);
    EXPECT_EQ(MathfExtensions::InverseLerpMirroredCentre(10.0f, 20.0f, 15.0f), 1.0f);
    // 25 lies beyond the maximum. The result is 0 only because the inverse lerp stops at 1; an
    // unclamped 1.5 would give 1 - 2 * 1 = -1.
    EXPECT_EQ(MathfExtensions::InverseLerpMirroredCentre(10.0f, 20.0f, 25.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathfExtensions::InverseLerpMirroredCentre(10.0f, 20.0f, 12.5f), 0.5f);
    // A range of no width must still give a number, here that of an end, rather than the NaN of 0
    // / 0.
    EXPECT_EQ(MathfExtensions::InverseLerpMirroredCentre(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfExtensions, RandomRangeNormalDistribution) {
    Engine::Random::InitState(3);
    // The state is kept so that the call below replays the same twelve draws, twelve being the
    // default step count. The expected value is Lerp(2, 6, mean) written out.
    const Engine::Random::State start = Engine::Random::state();
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) sum += Engine::Random::value();
    const float expected = 2.0f + 4.0f * (sum / 12.0f);
    Engine::Random::SetState(start);
    EXPECT_FLOAT_EQ(MathfExtensions::RandomRangeNormalDistribution(2.0f, 6.0f), expected);
    // No steps still gives a value in the range, never NaN.
    const float v = MathfExtensions::RandomRangeNormalDistribution(2.0f, 6.0f, 0);
    EXPECT_GE(v, 2.0f);
    EXPECT_LE(v, 6.0f);
}

TEST(MathfExtensions, SolveQuadratic) {
    float p = 0, n = 0;
    MathfExtensions::SolveQuadratic(1.0f, -3.0f, 2.0f, p, n);  // (t - 1)(t - 2)
    // The discriminant is 9 - 8 = 1, so p = (1 + 3) / 2 = 2 and n = (3 - 1) / 2 = 1.
    EXPECT_FLOAT_EQ(p, 2.0f);
    EXPECT_FLOAT_EQ(n, 1.0f);
    MathfExtensions::SolveQuadratic(1.0f, 0.0f, 1.0f, p, n);
    // The discriminant is -4; its square root is NaN and carries into both roots.
    EXPECT_TRUE(std::isnan(p) && std::isnan(n));
    // a = 0: the linear root.
    MathfExtensions::SolveQuadratic(0.0f, 4.0f, -2.0f, p, n);
    EXPECT_EQ(p, 0.5f);
    EXPECT_EQ(n, 0.5f);
    // No finite root is no root.
    MathfExtensions::SolveQuadratic(0.0f, 0.0f, -2.0f, p, n);
    EXPECT_TRUE(std::isnan(p) && std::isnan(n));
    MathfExtensions::SolveQuadratic(0.0f, 0.0f, 0.0f, p, n);
    EXPECT_EQ(p, 0.0f);
}

// One table row: the inputs, then the expected results. In a row whose time is NaN, the point and
// velocityB are left empty and are not compared.
struct Pursuit {
    const char* name;
    Vector2 positionA, velocityA, positionB;
    float speedB;
    float time;  // NaN: no meeting
    Vector2 point, velocityB;
};

TEST(MathfExtensions, GetMovingIntersectionPoint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Equal speeds make a = 0 and lead to the linear root. Head on, b = 100 and c = -100 give t =
    // 1; running away, b = -100 gives t = -1, which is rejected; crossing, b = 0 gives an infinite
    // root and so no meeting.
    const Pursuit cases[] = {
        {"still target", {0, 0}, {0, 0}, {10, 0}, 5.0f, 2.0f, {0, 0}, {-5, 0}},
        {"target running away faster", {0, 0}, {-10, 0}, {10, 0}, 5.0f, nan, {}, {}},
        {"equal speeds, head on", {0, 0}, {5, 0}, {10, 0}, 5.0f, 1.0f, {5, 0}, {-5, 0}},
        {"equal speeds, running away", {0, 0}, {-5, 0}, {10, 0}, 5.0f, nan, {}, {}},
        {"equal speeds, crossing", {0, 0}, {0, 5}, {10, 0}, 5.0f, nan, {}, {}},
        {"equal speeds, same place", {3, 4}, {0, 5}, {3, 4}, 5.0f, 0.0f, {3, 4}, {0, 0}},
        {"faster pursuer, crossing", {0, 0}, {0, 3}, {8, 0}, 5.0f, 2.0f, {0, 6}, {-4, 3}},
    };
    for (const Pursuit& c : cases) {
        Vector2 velocityB;
        float time = 0.0f;
        const Vector2 point =
            MathfExtensions::GetMovingIntersectionPoint(c.positionA, c.velocityA, c.positionB, c.speedB, velocityB, time);
        if (std::isnan(c.time)) {
            EXPECT_TRUE(std::isnan(time)) << c.name;
            EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y)) << c.name;
            // The comparisons below cannot hold for NaN, so a row without a meeting ends here.
            continue;
        }
        EXPECT_NEAR(time, c.time, 1e-5f) << c.name;
        EXPECT_TRUE(point == c.point) << c.name;
        EXPECT_TRUE(velocityB == c.velocityB) << c.name;
    }
}

TEST(MathfExtensions, TheMeetingTimeAloneIsTheTimeOfTheFullIntersection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector2 positionA, velocityA, positionB;
        float speedB;
    };
    // Besides plain pursuits, the rows hold signed zeros, a NaN velocity, huge values and a
    // pursuer that stands still. With velocity (1e-7, 5) the tiny part vanishes beside 25, so a =
    // 0 and t = 100 / 2e-6 = 5e7, late but finite.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {10, 0}, 5.0f},          {{0, 0}, {-10, 0}, {10, 0}, 5.0f},
        {{0, 0}, {5, 0}, {10, 0}, 5.0f},          {{3, 4}, {0, 5}, {3, 4}, 5.0f},
        {{0, 0}, {0, 3}, {8, 0}, 5.0f},           {{1.5f, -7.25f}, {2.1f, 0.3f}, {-4.2f, 3.3f}, 6.7f},
        {{0, 0}, {1e-7f, 5}, {10, 0}, 5.0f},      {{0, 0}, {0, 0}, {0, 0}, 0.0f},
        {{0, 0}, {3e19f, 0}, {1e30f, 0}, 1e20f},  {{0, 0}, {nan, 0}, {1, 0}, 2.0f},
        {{-0.0f, 0}, {0, -0.0f}, {0, 0}, 3.0f},   {{20, 30}, {-4, 1}, {-15, 22}, 0.0f},
    };
    for (const Case& c : cases) {
        Vector2 velocityB;
        float full = 0.0f;
        MathfExtensions::GetMovingIntersectionPoint(c.positionA, c.velocityA, c.positionB, c.speedB, velocityB, full);
        const float alone = MathfExtensions::GetMovingIntersectionTime(c.positionA, c.velocityA, c.positionB, c.speedB);
        if (std::isnan(full)) {
            EXPECT_TRUE(std::isnan(alone)) << c.positionB.x;
        } else {
            // Comparing the bits also tells 0 from -0, which a float comparison treats as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(alone), std::bit_cast<uint32_t>(full)) << c.positionB.x;
        }
    }
}

// With drift 1e-44, b is about 2e-43 and 100 / b is beyond the float range. With 5e-38, t = 100 /
// 1e-36 = 1e38 still fits, but the point's y of 5 * 1e38 does not.
TEST(MathfExtensions, EqualSpeedsNeverGiveAnInfiniteTimeOrPoint) {
    // Equal speeds and a target almost crossing the pursuer's line: the linear root
    // overflows (first case) or the point does (second case).
    for (const float drift : {1e-44f, 5e-38f}) {
        Vector2 velocityB;
        float time = 0.0f;
        const Vector2 point =
            MathfExtensions::GetMovingIntersectionPoint({0, 0}, {drift, 5}, {10, 0}, 5.0f, velocityB, time);
        EXPECT_TRUE(std::isnan(time)) << drift;
        EXPECT_TRUE(std::isnan(point.x) && std::isnan(point.y)) << drift;
        // The pursuer's velocity must stay finite even though the point it is derived from is NaN.
        EXPECT_TRUE(std::isfinite(velocityB.x) && std::isfinite(velocityB.y)) << drift;
    }
}

}  // namespace
}  // namespace RugbyBase
