// A whole match frame in steady play allocates nothing: every component hook, tree tick,
// physics step and routine of an assembled match, counted over two minutes of open play.
//
// Disabled while play still allocates: with seed 1, 41 of 1717 open-play frames do (94
// allocations). What remains: the routine a player starts when he lets the ball go, to put his
// layer back later (its frame and its entry in the world's list), and match messages made as
// they are sent (a player's named messages, the tacklers' messages). Run it with
// --gtest_also_run_disabled_tests in the optimised build to see the figures.
#include <gtest/gtest.h>

#include "assembly/AssemblyTestSupport.h"
#include "match/Director.h"
#include "match/Match.h"
#include "test_support/AllocationCounter.h"

namespace RugbyBase {
namespace {

// The match runner's frame: 30 frames a second.
class SteadyFrameTest : public Testing::AssemblyFixture {
protected:
    SteadyFrameTest() : AssemblyFixture(1, 600, 1.0f / 30.0f) {}
};

TEST_F(SteadyFrameTest, DISABLED_AFrameOfOpenPlayAllocatesNothing) {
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

}  // namespace
}  // namespace RugbyBase
