// The steering's angle work: one turn's cosine and sine serve the turn and its opposite, and a
// run's angle is settled on its cosine where that is enough.
#include "players/PlayerMovementController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Mathf.h"

namespace RugbyBase {
namespace {

uint32_t Bits(const float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// The steering turns its run by the opposite of the facing's angle with the same cosine and a
// negated sine: that gives the library's own result only while its cosine is even and its sine
// odd to the bit. Every float up to 8 radians was checked once; this pins a spread of them.
void ExpectEvenCosineAndOddSine(const float x) {
    volatile float in = x;  // through the library, not folded
    const float plus = in;
    const float minus = -plus;
    ASSERT_EQ(Bits(Engine::Mathf::Cos(minus)), Bits(Engine::Mathf::Cos(plus))) << x;
    ASSERT_EQ(Bits(Engine::Mathf::Sin(minus)), Bits(-Engine::Mathf::Sin(plus))) << x;
}

TEST(SteeringTurn, TheLibraryCosineIsEvenAndItsSineOddToTheBit) {
    for (const float x : {0.0f, Engine::Mathf::Epsilon, 1e-30f, 180.0f * Engine::Mathf::Deg2Rad, 8.0f}) {
        ExpectEvenCosineAndOddSine(x);
    }
    for (uint32_t u = 0; u <= Bits(8.0f); u += 4093) {
        float x = 0.0f;
        std::memcpy(&x, &u, sizeof x);
        ExpectEvenCosineAndOddSine(x);
    }
}

float FloatOf(const uint32_t u) {
    float f = 0.0f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The angle split at its cosine is Vector2::SignedAngle to the bit, short, zero and non-finite
// vectors included.
TEST(SteeringAngle, IsTheSignedAngleToTheBit) {
    using Engine::Vector2;
    const Vector2 table[] = {{0.0f, 0.0f}, {-0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f},
                             {1e-8f, 0.0f}, {3e-8f, -2e-8f}, {1e20f, 1e20f}, {-3.5f, 2.25f}, {0.6f, -0.8f},
                             {kInf, 0.0f}, {kNaN, 1.0f}, {1.0f, 1e-7f}, {1.0f, -1e-7f}, {123.0f, 45.0f}};
    for (const Vector2 a : table) {
        for (const Vector2 b : table) {
            ASSERT_EQ(Bits(SteeringAngle::Between(a, b).Signed()), Bits(Vector2::SignedAngle(a, b)))
                << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
    }
    for (int i = 0; i < 20000; ++i) {
        const Vector2 a(std::sin(i * 0.37f) * 30.0f, std::cos(i * 0.11f) * 30.0f);
        const Vector2 b(std::cos(i * 0.53f + 1.0f) * 0.5f, std::sin(i * 0.07f) * 50.0f);
        ASSERT_EQ(Bits(SteeringAngle::Between(a, b).Signed()), Bits(Vector2::SignedAngle(a, b))) << i;
    }
}

// The limit's bound rests on the library's arccosine never rising with its argument; every
// float from -1 to 1 was checked once, this pins a spread of them.
TEST(SteeringAngle, TheLibraryArccosineNeverRises) {
    float previous = kInf;
    for (uint32_t u = Bits(-1.0f); u > Bits(-0.0f); u -= 4093) {
        const float angle = SteeringAngle::Unsigned(FloatOf(u));
        ASSERT_LE(angle, previous) << FloatOf(u);
        previous = angle;
    }
    for (uint32_t u = 0; u <= Bits(1.0f); u += 4093) {
        const float angle = SteeringAngle::Unsigned(FloatOf(u));
        ASSERT_LE(angle, previous) << FloatOf(u);
        previous = angle;
    }
}

// An angle said to be over the limit is over it, the limit's bound follows each new limit, and
// the bound is wide enough to settle most runs clearly past it.
TEST(AngleLimit, SaysExceededOnlyOfAnglesOverTheLimit) {
    AngleLimit limit;
    const float limits[] = {0.0f, 1e-6f, 0.5f, 18.0f, 45.0f, 89.99f, 90.0f, 90.0001f, 135.0f, 179.99f, 180.0f,
                            180.00002f, 200.0f, -5.0f, kNaN, 0.0f, 180.0f, 18.0f};
    for (const float degrees : limits) {
        const float near = static_cast<float>(std::cos(static_cast<double>(degrees) * 0.017453292519943295));
        const auto check = [&](const float cosine) {
            if (!(cosine >= -1.0f && cosine <= 1.0f)) return;
            const SteeringAngle angle{cosine, true, false};
            if (limit.SurelyExceeded(degrees, angle)) {
                ASSERT_GT(SteeringAngle::Unsigned(cosine), degrees) << degrees << " " << cosine;
            }
        };
        for (int k = -3000; k <= 3000; ++k) {
            const uint32_t u = Bits(near);
            check(FloatOf(static_cast<uint32_t>(static_cast<int64_t>(u) + k)));
        }
        for (uint32_t u = 0; u <= Bits(1.0f); u += 65537) {
            check(FloatOf(u));
            check(-FloatOf(u));
        }
        check(1.0f);
        check(-1.0f);
        // A vector too short has no angle to settle.
        EXPECT_FALSE(limit.SurelyExceeded(degrees, SteeringAngle{}));
    }
    EXPECT_TRUE(limit.SurelyExceeded(0.0f, SteeringAngle{0.999f, true, true}));
    EXPECT_FALSE(limit.SurelyExceeded(0.0f, SteeringAngle{1.0f, true, false}));
    EXPECT_TRUE(limit.SurelyExceeded(90.0f, SteeringAngle{-1e-5f, true, false}));
    EXPECT_FALSE(limit.SurelyExceeded(90.0f, SteeringAngle{0.0f, true, false}));
    EXPECT_TRUE(limit.SurelyExceeded(179.99f, SteeringAngle{-1.0f, true, false}));
    EXPECT_FALSE(limit.SurelyExceeded(180.0f, SteeringAngle{-1.0f, true, false}));
    EXPECT_TRUE(limit.SurelyExceeded(-5.0f, SteeringAngle{1.0f, true, false}));
    EXPECT_FALSE(limit.SurelyExceeded(kNaN, SteeringAngle{-1.0f, true, false}));
}

}  // namespace
}  // namespace RugbyBase
