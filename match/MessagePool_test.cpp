#include "match/MessagePool.h"

#include <gtest/gtest.h>

#include "test_support/AllocationCounter.h"

namespace RugbyBase::MatchBehavior {
namespace {

// A record let go is handed out again, cleared, and once the pool is warm taking one makes
// nothing new, however long the name.
TEST(MessagePoolTest, ARecordLetGoIsReusedClearedWithoutAllocating) {
    MessagePool<InfringementMessage> pool;
    pool.Reserve(1);
    const InfringementMessage* first = nullptr;
    {
        const auto message = pool.Take("OffsideAtTheBreakdown");
        message->InfringementType = "EnteringFromTheSide";
        message->MatchTime = 12.0f;
        first = message.get();
    }
    const long before = ::Testing::Allocations();
    const auto again = pool.Take("StandingTackleSuccess");
    EXPECT_EQ(::Testing::Allocations() - before, 0);
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->MessageName, "StandingTackleSuccess");
    EXPECT_TRUE(again->InfringementType.empty());
    EXPECT_FALSE(again->MatchTime.has_value());
    EXPECT_EQ(pool.Size(), 1u);
}

// A record someone still holds (a listener kept it) is never handed out again: the holder's
// message stays as it was posted, and the pool makes another record when all are held.
TEST(MessagePoolTest, AHeldRecordIsNeverOverwritten) {
    MessagePool<KnockOnMessage> pool;
    pool.Reserve(2);
    const auto kept = pool.Take("KnockOn");
    kept->KnockOnRealTime = 3.5f;
    auto second = pool.Take("FumbleBall");
    const auto third = pool.Take("Catch");
    EXPECT_NE(second, kept);
    EXPECT_NE(third, kept);
    EXPECT_NE(third, second);
    EXPECT_EQ(pool.Size(), 3u);
    EXPECT_EQ(kept->MessageName, "KnockOn");
    EXPECT_FLOAT_EQ(kept->KnockOnRealTime, 3.5f);
    const KnockOnMessage* const secondRecord = second.get();
    second.reset();
    EXPECT_EQ(pool.Take("Catch").get(), secondRecord);  // the only one let go
    EXPECT_EQ(kept->MessageName, "KnockOn");
}

}  // namespace
}  // namespace RugbyBase::MatchBehavior
