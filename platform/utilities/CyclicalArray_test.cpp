/*
 * Checks the ring buffer's overwriting, clearing and index wrapping with small capacities whose
 * slots can be followed by hand.
 */
#include "utilities/CyclicalArray.h"

#include <gtest/gtest.h>

#include <string>

namespace RugbyBase {
namespace {

TEST(CyclicalArray, AFullBufferOverwritesItsOldestEntry) {
    CyclicalArray<std::string> buffer(3);
    for (const char* item : {"a", "b", "c"}) buffer.Add(item);
    EXPECT_EQ(buffer.Count(), 3);
    EXPECT_EQ(buffer.First(), "a");
    // The fourth item replaces "a" and moves the start on by one slot.
    buffer.Add("d");
    EXPECT_EQ(buffer.Count(), 3);
    EXPECT_EQ(buffer.Capacity(), 3);
    EXPECT_EQ(buffer[0], "b");
    EXPECT_EQ(buffer[1], "c");
    EXPECT_EQ(buffer[2], "d");
    EXPECT_EQ(buffer.First(), "b");
    EXPECT_EQ(buffer.Last(), "d");
}

TEST(CyclicalArray, ClearForgetsTheEntriesButKeepsTheSlots) {
    CyclicalArray<int> buffer(3);
    for (int i = 1; i <= 5; ++i) buffer.Add(i);
    buffer.Clear();
    EXPECT_EQ(buffer.Count(), 0);
    // Five adds left the slots as 4, 5, 3. Clear moves the start back to slot 0, so 9 replaces the
    // 4 and slot 1 keeps its 5.
    buffer.Add(9);
    EXPECT_EQ(buffer.First(), 9);
    EXPECT_EQ(buffer.Last(), 9);
    EXPECT_EQ(buffer[1], 5);  // slot 1 still holds an old value
}

TEST(CyclicalArray, CapacityIsAtLeastOneAndIndexesWrap) {
    CyclicalArray<int> single(0);
    EXPECT_EQ(single.Capacity(), 1);
    single.Add(4);
    single.Add(7);
    EXPECT_EQ(single.Count(), 1);
    EXPECT_EQ(single.Last(), 7);
    CyclicalArray<int> buffer(3);
    for (int i = 1; i <= 4; ++i) buffer.Add(i);  // holds 2, 3, 4
    // Index 3 wraps to the oldest entry, and -1 to the newest.
    EXPECT_EQ(buffer[3], 2);
    EXPECT_EQ(buffer[-1], 4);
}

}  // namespace
}  // namespace RugbyBase
