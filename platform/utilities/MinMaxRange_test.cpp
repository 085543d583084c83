/*
 * Checks random picks, clamping, containment and interpolation on small ranges whose results can
 * be worked out by hand. Seeding the generator first makes the random tests repeatable.
 */
#include "utilities/MinMaxRange.h"

#include <gtest/gtest.h>

#include <set>

namespace RugbyBase {
namespace {

TEST(MinMaxRange, IntegerPicks) {
    Engine::Random::InitState(11);
    const MinMaxRangeInt range(3, 5);
    std::set<int> inclusive, exclusive;
    // With at most three possible values, 300 rounds are ample for each to turn up, so the sets
    // show exactly which bounds can be picked.
    for (int i = 0; i < 300; ++i) {
        inclusive.insert(range.PickRandomInclusiveInclusive());
        exclusive.insert(range.PickRandomInclusiveExclusive());
    }
    EXPECT_EQ(inclusive, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(exclusive, (std::set<int>{3, 4}));
    // The top of the integer range does not overflow.
    const MinMaxRangeInt top(2147483646, 2147483647);
    for (int i = 0; i < 20; ++i) EXPECT_GE(top.PickRandomInclusiveInclusive(), 2147483646);
}

TEST(MinMaxRange, IntegerClampAndContains) {
    const MinMaxRangeInt range(3, 5);
    EXPECT_EQ(range.ClampValue(9), 5);
    EXPECT_EQ(range.ClampValue(-9), 3);
    EXPECT_TRUE(range.ContainsValue(5));
    EXPECT_FALSE(range.ContainsValue(6));
}

TEST(MinMaxRange, FloatOperations) {
    // The default constructor zeroes both bounds, and equality compares the two.
    EXPECT_EQ(MinMaxRangeFloat(), MinMaxRangeFloat(0.0f, 0.0f));
    const MinMaxRangeFloat range(2.0f, 6.0f);
    EXPECT_EQ(range.Lerp(0.25f), 3.0f);
    // t = 2 is clamped to 1, so the result stops at the maximum instead of reaching 10.
    EXPECT_EQ(range.Lerp(2.0f), 6.0f);
    EXPECT_EQ(range.InverseLerp(5.0f), 0.75f);
    // Smoothing leaves the midpoint alone: 0.5 * 0.5 * (3 - 2 * 0.5) = 0.5, halfway between 2 and
    // 6.
    EXPECT_EQ(range.SmoothStep(0.5f), 4.0f);
    EXPECT_EQ(range.InverseLerpMirroredCenter(4.0f), 1.0f);
    EXPECT_EQ(range.InverseLerpMirroredCenter(6.0f), 0.0f);
    EXPECT_EQ(range.ClampValue(7.0f), 6.0f);
    EXPECT_TRUE(range.ContainsValue(2.0f));
    EXPECT_TRUE(range.ContainsValue(6.0f));
    EXPECT_FALSE(range.ContainsValue(6.01f));
    Engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(range.ContainsValue(range.PickRandom()));
}

}  // namespace
}  // namespace RugbyBase
