// SpeedProfile: when the acceleration factor counts, the velocity and turn steps, and when the
// maxima cannot be negative.
#include "players/SpeedProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace RugbyBase {
namespace {

using Engine::Vector2;

bool SameBits(const Vector2 a, const Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// An axis counts only while it speeds up with some way still to go; otherwise any factor gives
// the very same velocity, so the callers may leave it unread.
TEST(SpeedProfileTest, TheAccelerationFactorCountsOnlyForAnAxisStillSpeedingUp) {
    SpeedProfile profile;
    profile.ForwardAcceleration = Engine::AnimationCurve::Linear(-10.0f, 3.0f, 10.0f, 1.0f);
    profile.LateralAcceleration = Engine::AnimationCurve::Linear(-10.0f, 2.0f, 10.0f, 4.0f);
    struct Case {
        Vector2 current, desired;
        bool counts;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, false},        // at rest
        {{0, 6}, {0, 6}, false},        // at speed
        {{1, -2}, {1, -2}, false},      // at speed, backing off to the left
        {{0, 6}, {0, 3}, false},        // braking
        {{0, -3}, {0, 0}, false},       // braking a backward run
        {{0, 0}, {0, 3}, true},         // from rest forward
        {{0, 0}, {0, -3}, false},       // from rest backward: Sign(0) is +1, so it brakes
        {{0, 2}, {0, 3}, true},         // speeding up
        {{0, -2}, {0, -3}, true},       // speeding up backward
        {{0, 6}, {1, 6}, true},         // the sidestep alone speeds up
        {{-1, 4}, {-1, 4.5f}, true},    // the forward axis alone speeds up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpeedProfile::UsesAccelerationFactor(c.current, c.desired), c.counts)
            << c.current.x << "," << c.current.y << " -> " << c.desired.x << "," << c.desired.y;
        const Vector2 one = profile.UpdateVelocity(c.current, c.desired, 0.02f, 1.0f);
        const Vector2 other = profile.UpdateVelocity(c.current, c.desired, 0.02f, 1.7f);
        EXPECT_EQ(!SameBits(one, other), c.counts) << c.current.y << " -> " << c.desired.y;
    }
}

// The velocity step as each axis's sampled acceleration gives it: an axis at its desired speed
// skips the sampling, and must land where the sampled step would.
TEST(SpeedProfileTest, AnAxisAtItsDesiredSpeedStaysThereAsTheSampledStepWould) {
    SpeedProfile profile;
    profile.ForwardAcceleration = Engine::AnimationCurve::Linear(-10.0f, 3.0f, 10.0f, 1.0f);
    profile.ForwardDeceleration = Engine::AnimationCurve::Linear(-10.0f, 5.0f, 10.0f, 2.0f);
    profile.LateralAcceleration = Engine::AnimationCurve::Linear(-10.0f, 2.0f, 10.0f, 4.0f);
    profile.LateralDeceleration = Engine::AnimationCurve::Linear(-10.0f, 6.0f, 10.0f, 3.0f);
    const auto sampled = [&](const Vector2 current, const Vector2 desired, const float deltaTime) {
        const Vector2 a = profile.SampleAcceleration(current, desired, 1.3f);
        return profile.ClampVelocity(
            {Engine::Mathf::MoveTowards(current.x, desired.x, Engine::Mathf::Abs(a.x) * deltaTime),
             Engine::Mathf::MoveTowards(current.y, desired.y, Engine::Mathf::Abs(a.y) * deltaTime)});
    };
    struct Case {
        Vector2 current, desired;
        float deltaTime;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0.02f},       {{0, 6}, {0, 6}, 0.02f},         {{-0.0f, 0}, {0, -0.0f}, 0.02f},
        {{1, -2}, {1, -2}, 0.0f},      {{0, 6}, {0, 3}, 0.02f},         {{2, 6}, {2, 8}, 0.02f},
        {{0, 12}, {0, 12}, 0.02f},     {{-3, 1}, {-3, 1}, -0.02f},      {{0.5f, 1}, {0.25f, 1}, -0.02f},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SameBits(profile.UpdateVelocity(c.current, c.desired, c.deltaTime, 1.3f),
                             sampled(c.current, c.desired, c.deltaTime)))
            << c.current.x << "," << c.current.y << " -> " << c.desired.x << "," << c.desired.y << " over "
            << c.deltaTime;
    }
}

// The turn step in two parts (the largest turn, then the turn itself) is the one-call step.
TEST(SpeedProfileTest, TheTurnInPartsIsTheTurnInOne) {
    SpeedProfile profile;
    profile.TurnSpeed = Engine::AnimationCurve::Linear(0.0f, 360.0f, 8.0f, 90.0f);
    const Engine::Vector3 facings[] = {{0, 0, 1}, {1, 0, 0}, {0.6f, 0, -0.8f}, {0, 0, -1}, {0, 0, 0}};
    for (const Engine::Vector3& from : facings) {
        for (const Engine::Vector3& to : facings) {
            for (const float speed : {0.0f, 3.0f, 9.0f}) {
                const Engine::Vector3 one = profile.UpdateFacing(from, to, speed, 0.02f);
                const Engine::Vector3 parts = SpeedProfile::TurnFacing(from, to, profile.MaximumTurn(speed, 0.02f));
                EXPECT_EQ(std::memcmp(&one, &parts, sizeof one), 0) << speed;
            }
        }
    }
    EXPECT_FLOAT_EQ(profile.MaximumTurn(4.0f, 0.5f), 225.0f * Engine::Mathf::Deg2Rad * 0.5f);
}

// The turn as RotateTowards gives it, turning to the right when facing away.
Engine::Vector3 RotatedFacing(const Engine::Vector3 from, const Engine::Vector3 to, const float maxRadians) {
    if (Engine::Vector3::Dot(from.Normalized(), to.Normalized()) < -0.99999f) {
        const float c = Engine::Mathf::Cos(maxRadians);
        const float s = Engine::Mathf::Sin(maxRadians);
        return {from.x * c + from.z * s, from.y, -from.x * s + from.z * c};
    }
    return Engine::Vector3::RotateTowards(from, to, maxRadians, 0.0f);
}

// The turn that tells its reach angle is RotateTowards' to the bit, and every other largest turn
// that reaches by that angle gives the very same facing: a caller may keep the facing then.
TEST(SpeedProfileTest, ALargestTurnThatReachesGivesTheSameFacing) {
    const Engine::Vector3 facings[] = {{0, 0, 1},       {1, 0, 0},           {0.6f, 0, -0.8f}, {0, 0, -1},
                                       {0, 0, 0},       {1e-6f, 0, 0},       {0.70710677f, 0, 0.70710677f},
                                       {0.3f, 0, 2.0f}, {0.01f, 0, 0.9999f}, {-0.0001f, 0, -1}};
    const float turns[] = {0.0f, 1e-7f, 3e-4f, 0.01f, 0.2f, 0.7853982f, 1.5f, 3.2f, -0.1f,
                           std::numeric_limits<float>::quiet_NaN()};
    int reusedWithAnotherTurn = 0;
    int reachedByAnyTurn = 0;
    int notReusable = 0;
    for (const Engine::Vector3& from : facings) {
        for (const Engine::Vector3& to : facings) {
            for (const float turn : turns) {
                float reachAngle = 0.0f;
                const Engine::Vector3 turned = SpeedProfile::TurnFacing(from, to, turn, reachAngle);
                const Engine::Vector3 expected = RotatedFacing(from, to, turn);
                EXPECT_EQ(std::memcmp(&turned, &expected, sizeof turned), 0) << turn;
                reachedByAnyTurn += SpeedProfile::ReachesAnyTurn(reachAngle);
                for (const float other : turns) {
                    const bool another = std::memcmp(&turn, &other, sizeof turn) != 0;
                    if (!SpeedProfile::Reaches(reachAngle, other)) {
                        EXPECT_FALSE(SpeedProfile::ReachesAnyTurn(reachAngle));
                        notReusable += another;
                        continue;
                    }
                    const Engine::Vector3 again = RotatedFacing(from, to, other);
                    EXPECT_EQ(std::memcmp(&turned, &again, sizeof turned), 0) << turn << " then " << other;
                    reusedWithAnotherTurn += another;
                }
            }
        }
    }
    // Every kind is met: the rule is put to the test.
    EXPECT_GT(reusedWithAnotherTurn, 0);
    EXPECT_GT(reachedByAnyTurn, 0);
    EXPECT_GT(notReusable, 0);
}

TEST(SpeedProfileTest, MaximumSpeedsAreNonNegativeUnlessABoundOrFactorIs) {
    EXPECT_TRUE(SpeedProfile().MaximumSpeedsNonNegative());
    SpeedProfile zeroes;
    zeroes.MaximumForwardSpeed = {0.0f, 0.0f};
    zeroes.BallCarrierSpeedFactor = 0.0f;
    EXPECT_TRUE(zeroes.MaximumSpeedsNonNegative());
    const auto negative = [](void (*change)(SpeedProfile&)) {
        SpeedProfile profile;
        change(profile);
        return profile.MaximumSpeedsNonNegative();
    };
    EXPECT_FALSE(negative([](SpeedProfile& p) { p.MaximumRightSpeed.MinimumValue = -1.0f; }));
    EXPECT_FALSE(negative([](SpeedProfile& p) { p.MaximumForwardSpeed.MaximumValue = -1.0f; }));
    EXPECT_FALSE(negative([](SpeedProfile& p) { p.BallCarrierSpeedFactor = -0.5f; }));
    EXPECT_FALSE(negative([](SpeedProfile& p) { p.BurstBounds.MinimumValue = -0.1f; }));
    // The backward and left maxima give the lower limits, not these.
    EXPECT_TRUE(negative([](SpeedProfile& p) { p.MaximumBackwardSpeed.MaximumValue = -1.0f; }));
}

}  // namespace
}  // namespace RugbyBase
