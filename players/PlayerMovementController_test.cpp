// The steering's angle work: one turn's cosine and sine serve the turn and its opposite.
#include "players/PlayerMovementController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

}  // namespace
}  // namespace RugbyBase
