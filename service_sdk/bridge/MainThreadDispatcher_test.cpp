/*
 * Steps the pump by hand and compares the order of the native calls it makes. The clock and the
 * three update entries are replaced by plain functions, so what they read and record is kept at
 * file level. SetUp pumps once and then clears the records, which leaves a test with only its own
 * calls.
 */
#include "bridge/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Helpers {
namespace {

float now = 0;
float Clock() { return now; }
std::vector<std::string> pumpCalls;
std::vector<float> coreElapsed;
void CoreUpdate(const float elapsed) {
    pumpCalls.emplace_back("core");
    coreElapsed.push_back(elapsed);
}
void BeginUpdate() { pumpCalls.emplace_back("begin"); }
void EndUpdate() { pumpCalls.emplace_back("end"); }

// A dispatcher on a stepped clock whose pump entries only record.
class PumpTest : public testing::Test {
protected:
    void SetUp() override {
        PluginInterface::EnsureSetup();
        MainThreadDispatcher::SetClockForTesting(&Clock);
        Native::SetEntryForTesting(Native::Entry::eventManager_coreUpdate, reinterpret_cast<void*>(&CoreUpdate));
        Native::SetEntryForTesting(Native::Entry::eventManager_beginUpdate, reinterpret_cast<void*>(&BeginUpdate));
        Native::SetEntryForTesting(Native::Entry::eventManager_endUpdate, reinterpret_cast<void*>(&EndUpdate));
        now = 100;
        Pump();  // starts the clock at 100 and drains anything earlier tests queued
        pumpCalls.clear();
        coreElapsed.clear();
    }
    void TearDown() override {
        // Null brings the engine's clock back.
        MainThreadDispatcher::SetClockForTesting(nullptr);
        Native::ResetEntriesForTesting();
    }
    static void Pump() { MainThreadDispatcher::Instance()->UpdateNative(); }
};

TEST_F(PumpTest, AQuietPumpSoonAfterACoreUpdateOnlyBegins) {
    // 0.1 seconds is below the 0.2 limit, so there is no core update, and an empty queue returns
    // before endUpdate.
    now = 100.1f;
    Pump();
    EXPECT_EQ(pumpCalls, std::vector<std::string>{"begin"});
}

TEST_F(PumpTest, TheCoreUpdateRunsAtMostEveryFifthOfASecondWithTheFullElapsedTime) {
    // The pumps are 0.15 seconds apart. Odd ones come 0.15 after the last core update, which is
    // too soon; even ones come 0.3 after it, so the core runs at about 100.3, 100.6 and 100.9,
    // each time ahead of that pump's begin.
    for (int i = 1; i <= 6; ++i) {
        now = 100 + 0.15f * static_cast<float>(i);
        Pump();
    }
    EXPECT_EQ(pumpCalls, (std::vector<std::string>{"begin", "core", "begin", "begin", "core", "begin", "begin", "core", "begin"}));
    ASSERT_EQ(coreElapsed.size(), 3u);
    // Floats near 100 are roughly 0.000008 apart, so the differences only come close to 0.3.
    for (const float elapsed : coreElapsed) EXPECT_NEAR(elapsed, 0.3f, 1e-4f);
}

TEST_F(PumpTest, QueuedActionsRunInArrivalOrderThenOneEndUpdate) {
    std::vector<int> ran;
    MainThreadDispatcher::QueueRunOnMainThread([&] { ran.push_back(1); });
    // Joined at once, so this action is queued before anything after it and the expected order is
    // fixed.
    std::thread([&] { MainThreadDispatcher::QueueRunOnMainThread([&] { ran.push_back(2); }); }).join();
    MainThreadDispatcher::QueueRunOnMainThread(std::function<void()>());  // an empty entry is skipped
    MainThreadDispatcher::QueueRunOnMainThread([&](const int value) { ran.push_back(value); }, 3);
    EXPECT_TRUE(ran.empty()) << "nothing runs before the pump";
    Pump();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pumpCalls, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(PumpTest, AnActionQueuedByAnActionWaitsForTheNextPump) {
    std::vector<std::string> ran;
    MainThreadDispatcher::QueueRunOnMainThread([&] {
        ran.emplace_back("first");
        // By now the running batch has been swapped out of the queue, so this lands in the next
        // one.
        MainThreadDispatcher::QueueRunOnMainThread([&] { ran.emplace_back("second"); });
    });
    Pump();
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PumpTest, AFailingActionDropsTheRestOfItsBatchAndTheEndUpdate) {
    bool later = false;
    MainThreadDispatcher::QueueRunOnMainThread([] { throw std::runtime_error("handler failed"); });
    MainThreadDispatcher::QueueRunOnMainThread([&] { later = true; });
    EXPECT_THROW(Pump(), std::runtime_error);
    EXPECT_FALSE(later);
    // The exception leaves the pump between beginUpdate and endUpdate.
    EXPECT_EQ(pumpCalls, std::vector<std::string>{"begin"});
    Pump();
    EXPECT_FALSE(later) << "the dropped action does not come back";
}

}  // namespace
}  // namespace Lattice::Helpers
