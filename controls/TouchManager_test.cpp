// The touch bridge: records across the shared-object boundary of our touch library, the
// buffer's growth and reuse, the guarded boundary, the enable calls, and the fallback to the
// engine's touches when the library cannot serve.
#include "controls/TouchManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "touch/VarnelTouch.h"

namespace VarnelTouch {
namespace {

using VarnelGameControls::Testing::ScriptedTouchLibrary;

// Polls once, copies the records out by index, then clears. The copy must come before Clear,
// because GetTouchUpdate gives a default record for an index at or beyond the count. Without the
// Clear a second Drain would return the same records again, since polls add behind what is already
// buffered.
std::vector<TouchUpdate> Drain() {
    TouchManager::PollForTouches();
    std::vector<TouchUpdate> records(static_cast<std::size_t>(TouchManager::TouchUpdateCount()));
    for (std::size_t i = 0; i < records.size(); ++i) TouchManager::GetTouchUpdate(static_cast<int32_t>(i), records[i]);
    TouchManager::Clear();
    return records;
}

void FeedTouch(const Engine::InputEventType type, const int32_t finger, const float x, const float y, const int64_t ms) {
    Engine::Input::Feed({ms, type, finger, x, y});
}

class TouchManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::Input::Clear();
    }
    // The bridge and the input are static state shared by all tests. The scripted entries go back
    // in, so a test that loaded the real library or ended in the fallback does not pass that on.
    void TearDown() override {
        Engine::Input::Clear();
        TouchManager::SetSearchDirectory({});
        TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
        Engine::Reset();
    }
};

// Finger 4's down at 1013 comes out a frame before finger 3's lift at 1012, so records are in time
// order for one finger but not across fingers.
TEST_F(TouchManagerTest, OurLibraryDeliversThePlatformsFingerEventsWithTheirOwnTimestampsOnce) {
    // The folder has to be set before the reset, as the reset is what loads the library.
    TouchManager::SetSearchDirectory(VARNEL_TOUCH_TEST_DIR);
    TouchManager::ResetForTesting();
    ASSERT_FALSE(TouchManager::NativeUnavailable());
    EXPECT_EQ(TouchManager::kTouchUpdateSize, 24);
    Engine::Input::BeginFrame();
    FeedTouch(Engine::InputEventType::TouchDown, 3, 100, 200, 1000);
    FeedTouch(Engine::InputEventType::TouchMove, 3, 110, 205, 1007);
    FeedTouch(Engine::InputEventType::TouchUp, 3, 120, 210, 1012);  // waits for the next frame in the engine's list
    FeedTouch(Engine::InputEventType::TouchDown, 4, 5.5f, 6.25f, 1013);
    Engine::Input::EndEvents(0.016f);
    const std::vector<TouchUpdate> records = Drain();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Time, 1000);
    EXPECT_EQ(records[0].PointerID, 3);
    EXPECT_EQ(records[0].Phase, TouchManager::kTouchDown);
    EXPECT_EQ(records[1].Time, 1007);
    EXPECT_EQ(records[1].Phase, TouchManager::kTouchMove);
    EXPECT_EQ(records[1].X, 110.0f);
    EXPECT_EQ(records[2].PointerID, 4);
    EXPECT_EQ(records[2].Y, 6.25f);
    EXPECT_TRUE(Drain().empty());  // each record once
    Engine::Input::BeginFrame();  // the deferred lift arrives with the next frame's events
    Engine::Input::EndEvents(0.016f);
    const std::vector<TouchUpdate> lift = Drain();
    ASSERT_EQ(lift.size(), 1u);
    EXPECT_EQ(lift[0].Phase, TouchManager::kTouchUp);
    EXPECT_EQ(lift[0].Time, 1012);

    // Switched off, the library drops what it is handed.
    TouchManager::SetEnabled(false);
    TouchManager::SetEnabled(true);
    // The move below is fed while the engine's list is selected. After the switch back the native
    // poll must find nothing, so a touch from the legacy period is not replayed late.
    TouchManager::SetUseLegacyTouch(true);
    Engine::Input::BeginFrame();
    FeedTouch(Engine::InputEventType::TouchMove, 4, 7, 7, 1020);
    Engine::Input::EndEvents(0.016f);
    TouchManager::SetUseLegacyTouch(false);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(TouchManagerTest, TheBufferGrowsOnlyWhenNeededAndPollsAccumulateUntilCleared) {
    TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
    EXPECT_EQ(ScriptedTouchLibrary::EnableCalls(), std::vector<int32_t>{});  // set-up never switches delivery
    for (int i = 0; i < 300; ++i) ScriptedTouchLibrary::Queued().push_back({i, i, 3, 1, 1});
    TouchManager::PollForTouches();
    EXPECT_EQ(TouchManager::TouchUpdateCount(), 300);
    EXPECT_EQ(TouchManager::BufferSize(), 300);
    TouchManager::Clear();
    ScriptedTouchLibrary::Queued().push_back({1, 1, 2, 1, 1});
    TouchManager::PollForTouches();
    ScriptedTouchLibrary::Queued().push_back({2, 2, 5, 1, 1});
    TouchManager::PollForTouches();
    TouchUpdate second;
    TouchManager::GetTouchUpdate(1, second);
    EXPECT_EQ(TouchManager::TouchUpdateCount(), 2);
    EXPECT_EQ(second.PointerID, 2);  // the second batch behind the first
    EXPECT_EQ(TouchManager::BufferSize(), 300);
    TouchUpdate outside;
    // Index 2 equals the count, so it is the first one outside. The slot still lies within the 300
    // buffered entries, and the large batch had put pointer 2 there; reading 0 shows that the
    // bound is the count, not the buffer size.
    TouchManager::GetTouchUpdate(2, outside);
    EXPECT_EQ(outside.PointerID, 0);

    TouchManager::Clear();
    TouchManager::SetEnabled(false);
    ScriptedTouchLibrary::Queued().push_back({3, 3, 2, 1, 1});
    TouchManager::PollForTouches();
    EXPECT_EQ(TouchManager::TouchUpdateCount(), 0);
    EXPECT_EQ(ScriptedTouchLibrary::Queued().size(), 1u);  // not called at all
    TouchManager::SetUseLegacyTouch(true);
    TouchManager::SetUseLegacyTouch(false);
    TouchManager::SetEnabled(true);
    // One call per switch: disabling gives 0, legacy on gives 0, legacy off gives 0 because the
    // bridge is still disabled, and enabling gives 1. The library is told 1 here only once the
    // bridge is enabled with the legacy path off.
    EXPECT_EQ(ScriptedTouchLibrary::EnableCalls(), (std::vector<int32_t>{0, 0, 0, 1}));
}

// A library that claims more records than its buffer holds.
const unsigned char* OverstatedRecords(uint32_t* const count) {
    // Static, because the caller reads through the returned pointer after the function has
    // returned.
    static unsigned char bytes[2 * 24];
    static bool filled = false;
    if (!filled) {
        for (int i = 0; i < 2; ++i) {
            // The byte array has no alignment promise for a TouchUpdate, so each record goes in by
            // memcpy at its 24-byte offset.
            const TouchUpdate record{100 + i, 7 + i, 2, 1.0f, 2.0f};
            std::memcpy(bytes + 24 * i, &record, 24);
        }
        filled = true;
    }
    *count = 1000000;
    return bytes;
}

// The count of 1000000 is cut to the capacity of 2; uncapped, the poll would read far past the 48
// bytes that exist. The last record, time 100 + 1 and pointer 7 + 1, shows that the second real
// one still arrives whole.
TEST_F(TouchManagerTest, ACountAboveTheLibrarysBufferIsCapped) {
    TouchLibraryEntries entries = ScriptedTouchLibrary::Entries();
    entries.GetTouchUpdates = [](uint32_t* const count) -> const void* { return OverstatedRecords(count); };
    entries.GetTouchUpdateCapacity = [] { return 2u; };
    TouchManager::ResetForTesting(entries);
    const std::vector<TouchUpdate> records = Drain();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Time, 101);
    EXPECT_EQ(records[1].PointerID, 8);
}

TEST_F(TouchManagerTest, WithoutAWorkingLibraryTheEnginesTouchesAreUsedAndTheFailureLoggedOnce) {
    struct Case {
        bool setup;
        bool getUpdates;
        int32_t code;
        const char* logged;
    };
    const Case cases[] = {
        {false, true, 0, "VarnelTouch unavailable (VarnelTouch_Setup not found); using the engine's touches."},
        {true, false, 0, "VarnelTouch unavailable (VarnelTouch_GetTouchUpdates not found); using the engine's touches."},
        {true, true, 7, "Failed to configure VarnelTouch; returned error 7."},
    };
    for (const Case& c : cases) {
        const Engine::LogCapture log;
        TouchLibraryEntries entries = ScriptedTouchLibrary::Entries();
        if (!c.setup) entries.Setup = nullptr;
        if (!c.getUpdates) entries.GetTouchUpdates = nullptr;
        // The reset runs the set-up, so the code has to be in place first. It goes back to 0 right
        // after, or the later resets would fail as well.
        ScriptedTouchLibrary::SetupCode() = c.code;
        TouchManager::ResetForTesting(entries);
        ScriptedTouchLibrary::SetupCode() = 0;
        EXPECT_TRUE(TouchManager::NativeUnavailable());
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.logged)) << c.logged;

        Engine::Input::BeginFrame();
        FeedTouch(Engine::InputEventType::TouchDown, 2, 30, 40, 0);
        Engine::Input::EndEvents(0.016f);
        const std::vector<TouchUpdate> first = Drain();
        Engine::Input::BeginFrame();
        Engine::Input::EndEvents(0.016f);
        const std::vector<TouchUpdate> second = Drain();
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].Phase, TouchManager::kTouchDown);
        EXPECT_EQ(first[0].X, 30.0f);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].Phase, TouchManager::kTouchStationary);
        // A missing entry point gives one warning, a failed set-up two. Counting after two polls
        // shows that polling in the fallback adds none.
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.code == 0 ? 1u : 2u);  // nothing more per poll
        Engine::Input::Clear();
    }
}

TEST(TouchPhaseTest, EngineTouchPhasesMapToTheRecordPhases) {
    // Through the engine path: began 2, moved 3, stationary 4, ended 5, cancelled 1.
    Engine::Reset();
    Engine::Input::Clear();
    // All entries are null, so the reset takes the fallback and the phases come from the engine's
    // list.
    TouchLibraryEntries none;
    {
        const Engine::LogCapture quiet;
        TouchManager::ResetForTesting(none);
    }
    std::vector<int32_t> phases;
    const auto frame = [&](const std::vector<Engine::InputEvent>& events) {
        Engine::Input::BeginFrame();
        for (const Engine::InputEvent& e : events) Engine::Input::Feed(e);
        Engine::Input::EndEvents(0.016f);
        for (const TouchUpdate& r : Drain()) phases.push_back(r.Phase);
    };
    frame({{0, Engine::InputEventType::TouchDown, 1, 1, 1}});
    frame({{0, Engine::InputEventType::TouchMove, 1, 2, 2}});
    frame({});
    // Different fingers, so the lift and the new down share a frame and give 5, then 2. A lift in
    // the same frame as its own finger's down would wait for the next frame.
    frame({{0, Engine::InputEventType::TouchUp, 1, 2, 2}, {0, Engine::InputEventType::TouchDown, 2, 1, 1}});
    frame({{0, Engine::InputEventType::TouchCancel, 2, 1, 1}});
    EXPECT_EQ(phases, (std::vector<int32_t>{2, 3, 4, 5, 2, 1}));
    Engine::Input::Clear();
    TouchManager::ResetForTesting(ScriptedTouchLibrary::Entries());
}

}  // namespace
}  // namespace VarnelTouch
