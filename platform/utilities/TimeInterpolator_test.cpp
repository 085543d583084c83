/*
 * Checks the interpolator through its public calls: the state before a start, the four modes part
 * way and at the end, the clamped clock and durations of zero or less. Times are passed in as
 * plain numbers, so no real clock is involved.
 */
#include "utilities/TimeInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace RugbyBase {
namespace {

using Mode = TimeInterpolator::Interpolation;

TEST(TimeInterpolator, BeforeStartItGivesTheStartValue) {
    TimeInterpolator interpolator;
    EXPECT_EQ(interpolator.CurrentValue(), 0.0f);
    // Any finite time divided by the infinite default duration is 0, so the value stays at the
    // start.
    EXPECT_FALSE(interpolator.Update(1000.0f));
    EXPECT_EQ(interpolator.CurrentValue(), 0.0f);
}

TEST(TimeInterpolator, ModesAtAQuarterOfTheDuration) {
    // One second of four gives t = 0.25. Smoothstep makes that 3/16 - 2/64 = 0.15625, hence 1.5625
    // of 10.
    const struct { Mode mode; float start, end, quarter; } cases[] = {
        {Mode::Linear, 0.0f, 10.0f, 2.5f},
        {Mode::Smoothstep, 0.0f, 10.0f, 1.5625f},
        {Mode::LinearAngle, 350.0f, 10.0f, 355.0f},    // the shorter way round
        {Mode::SmoothstepAngle, 350.0f, 10.0f, 350.0f + 20.0f * 0.15625f},
    };
    for (const auto& c : cases) {
        TimeInterpolator interpolator;
        interpolator.SetInterpolationMode(c.mode);
        interpolator.StartVariance(c.start, c.end, 4.0f);
        EXPECT_FALSE(interpolator.Update(1.0f));
        EXPECT_FLOAT_EQ(interpolator.CurrentValue(), c.quarter) << static_cast<int>(c.mode);
        EXPECT_TRUE(interpolator.Update(5.0f));
        // Angles are not wrapped: 350 plus the short turn of 20 ends at 370, not 10.
        EXPECT_FLOAT_EQ(interpolator.CurrentValue(), c.mode == Mode::LinearAngle || c.mode == Mode::SmoothstepAngle
                                                         ? 370.0f
                                                         : c.end);
        EXPECT_EQ(interpolator.InterpolationMode(), c.mode);
    }
}

TEST(TimeInterpolator, ElapsedTimeIsClampedAndRestarts) {
    TimeInterpolator interpolator;
    interpolator.StartVariance(0.0f, 10.0f, 2.0f);
    interpolator.Update(-5.0f);
    EXPECT_EQ(interpolator.CurrentValue(), 0.0f);
    interpolator.Update(10.0f);
    // The clock was held at 2, so this leaves 1 of 2 seconds, half way.
    interpolator.Update(-1.0f);  // back from the clamped end, not from 10
    EXPECT_EQ(interpolator.CurrentValue(), 5.0f);
    interpolator.StartVariance(20.0f, 30.0f, 1.0f);
    EXPECT_EQ(interpolator.CurrentValue(), 20.0f);
}

TEST(TimeInterpolator, NoDurationGivesTheEndValueNeverNaN) {
    for (const float duration : {0.0f, -1.0f}) {
        TimeInterpolator interpolator;
        interpolator.SetInterpolationMode(Mode::Smoothstep);
        interpolator.StartVariance(3.0f, 8.0f, duration);
        EXPECT_EQ(interpolator.CurrentValue(), 8.0f) << duration;
        // Even with no time added the clock is not below a duration of 0 or less, so it reports
        // done.
        EXPECT_TRUE(interpolator.Update(0.0f)) << duration;
        EXPECT_EQ(interpolator.CurrentValue(), 8.0f) << duration;
    }
}

}  // namespace
}  // namespace RugbyBase
