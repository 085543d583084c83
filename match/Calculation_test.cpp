/*
 * Checks the lazy, once-per-frame recalculation and its lock through a subclass whose result is
 * its own calculation count. A test steps frames with the headless driver, reads the result and
 * compares the counters, so a surplus or missing calculation shows up as a wrong number.
 */
#include "match/Calculation.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "engine/World.h"

namespace RugbyBase {
namespace {

// Counts its calculations; the result is the number of the calculation.
class CountingCalculation : public Calculation<int> {
public:
    int Result() {
        LazyRecalculate();
        return _results;
    }
    int resets = 0;
    int calculations = 0;

protected:
    void ResetResults() override {
        ++resets;
        // Calculate overwrites this, so reading -1 would mean a reset without a calculation after
        // it.
        _results = -1;
    }
    void Calculate() override { _results = ++calculations; }
};

class CalculationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    void NextFrame() { driver.RunFrames(1); }
    Engine::HeadlessDriver driver;
    CountingCalculation calculation;
};

TEST_F(CalculationTest, ComputesAtMostOncePerFrameAndOnlyOnDemand) {
    EXPECT_TRUE(calculation.IsOutOfDate());
    NextFrame();
    // A frame passing is not enough; only a read triggers work.
    EXPECT_EQ(calculation.calculations, 0);
    EXPECT_EQ(calculation.Result(), 1);
    EXPECT_EQ(calculation.Result(), 1);
    EXPECT_FALSE(calculation.IsOutOfDate());
    NextFrame();
    EXPECT_TRUE(calculation.IsOutOfDate());
    EXPECT_EQ(calculation.Result(), 2);
    EXPECT_EQ(calculation.resets, 2);
}

TEST_F(CalculationTest, ALockFreezesTheResultsAndUnlockingRecalculatesAtOnce) {
    NextFrame();
    EXPECT_EQ(calculation.Result(), 1);
    calculation.SetLock(true);
    EXPECT_TRUE(calculation.Lock());
    NextFrame();
    NextFrame();
    EXPECT_EQ(calculation.Result(), 1);
    calculation.SetLock(false);
    // Checked before any read, so the second calculation can only come from unlocking.
    EXPECT_EQ(calculation.calculations, 2);
    EXPECT_EQ(calculation.Result(), 2);  // already fresh in this frame
    calculation.SetLock(false);          // even twice in one frame
    EXPECT_EQ(calculation.Result(), 3);
}

}  // namespace
}  // namespace RugbyBase
