/*
 * Pins the scalar helpers to exact results, mostly by direct calls with hand-computed answers at
 * the points where conventions matter: ties, reversed or equal bounds, wrap-around angles, signed
 * zero and NaN. Acos is instead compared with the standard library, and SmoothDamp is run over
 * many frames with its velocity fed back in. The cases share no state, so they can run in any
 * order.
 */
#include "engine/Mathf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace Engine {
namespace {

TEST(Mathf, ScalarConventions) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    // Reversed bounds work because both differences change sign: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 3.0f, 1.0f), 1.0f);  // no check that min <= max
    EXPECT_EQ(Mathf::Clamp(0.0f, 3.0f, 1.0f), 3.0f);
    // A comparison with NaN is false, so Min returns its second argument; with the arguments
    // swapped the result would be NaN.
    EXPECT_EQ(Mathf::Min(std::nanf(""), 2.0f), 2.0f);
}

TEST(Mathf, EpsilonIsTheSmallestPositiveFloat) {
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_EQ(Mathf::Epsilon, std::nextafter(0.0f, 1.0f));
}

// Acos answers its commonest arguments itself: each answer must be the library's own, bit for bit.
TEST(Mathf, AcosGivesTheLibraryResultBitForBit) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 0.99999994f, 1e-30f, 2.0f, std::nanf("")};
    for (const float c : cases) {
        volatile float in = c;  // keeps the compiler from folding the reference
        const float expected = std::acos(static_cast<float>(in));
        const float actual = Mathf::Acos(c);
        // Bytes are compared because EXPECT_EQ would reject equal NaNs and accept -0 for +0.
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(float)), 0) << c;
    }
}

TEST(Mathf, RoundHalfToEven) {
    // Negative ties depend on floor: -2.5 has lower -3 and fraction 0.5, and -3 is odd, so the
    // result is -2.
    const struct { float in, out; } cases[] = {
        {0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f}, {-2.5f, -2.0f}, {-1.5f, -2.0f}, {5.5f, 6.0f},
        {2.4f, 2.0f}, {2.6f, 3.0f}, {-0.4f, 0.0f}, {3.0f, 3.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::RoundHalfToEven(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::RoundHalfToEvenToInt(7.5f), 8);
}

TEST(Mathf, AnglesTurnTheShorterWay) {
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // The result is not wrapped back into 0..360: 350 + 20 * 0.5 stays 360.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, RepeatPingPongMoveTowards) {
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Repeat(4, 6) is 4, one past the length, so the bounce gives 3 - 1 = 2.
    EXPECT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The comparison is strict, so two zeros match only thanks to the Epsilon * 8 floor of the
    // tolerance.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
    // The speed limit caps each step.
    float limitedVelocity = 0.0f;
    // The change is limited to maxSpeed * smoothTime = 0.1, however long deltaTime is.
    const float step = Mathf::SmoothDamp(0.0f, 100.0f, limitedVelocity, 0.1f, 1.0f, 0.5f);
    EXPECT_LE(step, 0.1f + 1e-5f);
    // No time passing changes nothing.
    float v = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    float angleVelocity = 0.0f;
    // The target becomes 350 + 20, so the angle settles at 370 and not 10.
    EXPECT_NEAR(Mathf::SmoothDampAngle(350.0f, 10.0f, angleVelocity, 0.1f, Mathf::Infinity, 10.0f), 370.0f, 1e-2f);
}

}  // namespace
}  // namespace Engine
