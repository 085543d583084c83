/*
 * Checks the easing curves against values worked out by hand, and the unit conversions against
 * their factors and as round trips. The float comparisons use EXPECT_FLOAT_EQ, which allows four
 * units in the last place for rounding.
 */
#include "utilities/Easing.h"

#include <gtest/gtest.h>

#include "utilities/UnitConversion.h"

namespace RugbyBase {
namespace {

TEST(Easing, CurvesAtTheirKeyPoints) {
    // One function-pointer type fits every curve because they are static members with the same
    // signature. Quadratic::InOut at 0.75 has m = 1.5 and gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
    const struct { float (*curve)(float); float k, value; } cases[] = {
        {Quadratic::In, 0.5f, 0.25f},   {Quadratic::Out, 0.5f, 0.75f}, {Quadratic::InOut, 0.25f, 0.125f},
        {Quadratic::InOut, 0.75f, 0.875f}, {Quadratic::InOut, 1.0f, 1.0f}, {Cubic::In, 0.5f, 0.125f},
        {Cubic::Out, 0.5f, 0.875f},     {Cubic::InOut, 0.25f, 0.0625f}, {Cubic::InOut, 0.75f, 0.9375f},
        {Cubic::InOut, 0.0f, 0.0f},     {Cubic::Out, 1.0f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve(c.k), c.value) << c.k;
}

TEST(UnitConversion, FactorsBothWays) {
    EXPECT_FLOAT_EQ(UnitConversion::MetresPerSecondToMPH(5.5f), 12.30317f);
    EXPECT_EQ(static_cast<int>(UnitConversion::MetresPerSecondToMPH(5.5f)), 12);  // the HUD rounds down
    EXPECT_FLOAT_EQ(UnitConversion::MetresPerSecondToKPH(10.0f), 36.0f);
    EXPECT_FLOAT_EQ(UnitConversion::MetresToFeet(1.0f), 3.28084f);
    EXPECT_FLOAT_EQ(UnitConversion::MetresToYards(100.0f), 109.361f);
    // Going there and back must return v, so a factor changed in one direction only fails here.
    for (const float v : {1.0f, 22.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(UnitConversion::FeetToMetres(UnitConversion::MetresToFeet(v)), v);
        EXPECT_FLOAT_EQ(UnitConversion::YardsToMetres(UnitConversion::MetresToYards(v)), v);
        EXPECT_FLOAT_EQ(UnitConversion::KPHToMetresPerSecond(UnitConversion::MetresPerSecondToKPH(v)), v);
        EXPECT_FLOAT_EQ(UnitConversion::MPHToMetresPerSecond(UnitConversion::MetresPerSecondToMPH(v)), v);
    }
}

}  // namespace
}  // namespace RugbyBase
