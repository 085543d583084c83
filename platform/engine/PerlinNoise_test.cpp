// The 2D gradient noise: in [0, 1], one half on the lattice, smooth between, the same every run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/PerlinNoise.h"

namespace Engine::Mathf {
namespace {

TEST(PerlinNoise, StaysInRangeIsHalfOnTheLatticeAndMovesSmoothly) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 40; ++j) {
            const float x = static_cast<float>(j) * 0.173f - 3.0f;
            const float y = static_cast<float>(i) * 0.137f - 20.0f;
            const float v = PerlinNoise(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lowest = std::fmin(lowest, v);
            highest = std::fmax(highest, v);
            // A step of a thousandth changes the value by little: no jumps at cell edges.
            EXPECT_LT(std::fabs(PerlinNoise(x + 0.001f, y) - v), 0.01f);
        }
    }
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    for (const float at : {0.0f, 7.0f, -12.0f, 300.0f}) EXPECT_FLOAT_EQ(PerlinNoise(at, at + 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(1.25f, 2.5f), PerlinNoise(1.25f, 2.5f));
    EXPECT_FLOAT_EQ(PerlinNoise(1.25f, 2.5f), PerlinNoise(1.25f + 256.0f, 2.5f));  // repeats every 256
    EXPECT_EQ(PerlinNoise(std::nanf(""), 1.0f), 0.5f);
}

}  // namespace
}  // namespace Engine::Mathf
