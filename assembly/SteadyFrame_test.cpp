// A whole match frame in steady play allocates nothing: every component hook, tree tick,
// physics step and routine of an assembled match, counted over two minutes of open play.
#include <gtest/gtest.h>

#include "assembly/AssemblyTestSupport.h"
#include "match/Director.h"
#include "match/Match.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

// The match runner's frame: 30 frames a second; the seed is the parameter.
class SteadyFrameTest : public Testing::AssemblyFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    SteadyFrameTest() : AssemblyFixture(GetParam(), 600, 1.0f / 30.0f) {}
};

TEST_P(SteadyFrameTest, AFrameOfOpenPlayAllocatesNothing) {
    if (!::Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    Match* const match = StartMatch();
    ASSERT_NE(match, nullptr);
    Director* const director = root->CurrentDirector();
    // Into play, past the kick-off.
    driver.RunUntil([&] {
        return director->HighLevelState() == DirectorState::HighLevelState::MatchInPlay &&
               match->State() == Match::MatchState::OpenPlay;
    }, 30 * 600);
    int frames = 0;
    int allocating = 0;
    long total = 0;
    for (int i = 0; i < 30 * 120; ++i) {
        const bool steady = match->State() == Match::MatchState::OpenPlay;
        const long before = ::Testing::Allocations();
        driver.RunFrames(1);
        const long made = ::Testing::Allocations() - before;
        // A frame that starts or ends a phase builds or tears down; it is not steady.
        if (!steady || match->State() != Match::MatchState::OpenPlay) continue;
        ++frames;
        if (made != 0) {
            ++allocating;
            total += made;
        }
    }
    ASSERT_GT(frames, 30 * 10);
    EXPECT_EQ(allocating, 0) << total << " allocations in " << frames << " frames of open play";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SteadyFrameTest, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace RugbyBase
