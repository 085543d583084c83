/*
 * Checks the log through what a capture records, what reaches the stream, and the per-level
 * counts. StreamToFile points the stream at a temporary file so that a test can compare the exact
 * bytes written. The stream, the silence switch and the stream level belong to the process, so a
 * test that changes one puts it back before it ends. Counts keep growing for the life of a world,
 * so tests compare them with an earlier reading unless the world is new.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <thread>

#include "engine/World.h"
#include "test_support/AllocationCounter.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::LogEntry;
using Engine::LogLevel;
using Engine::World;
using Engine::WorldScope;

// Sends the stream to a temporary file for the test's life and reads it back.
class StreamToFile {
public:
    StreamToFile() : file_(std::tmpfile()) { Log::SetStream(file_); }
    // The log must let go of the file before it is closed, or the next line would be written to a
    // closed stream.
    ~StreamToFile() {
        Log::SetStream(nullptr);
        std::fclose(file_);
    }
    // Flushes what the log has buffered, then reads from the start up to the end of the file.
    std::string Text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        // c stays an int until it is known not to be EOF; as a char, a byte of 0xFF could be taken
        // for the end.
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
};

TEST(Log, CaptureRecordsExactTextsAndLevels) {
    const StreamToFile stream;
    LogCapture log;
    Log::Info("<color=#8888ff>Kick started</color>: <b>A Player</b> begins conversion kick - ActionInt: 2.");
    Log::Warning("Cannot swap a player for the same player.");
    Log::ErrorFormat("There are no available players left to fill position {0} on side {1}. Team will not be complete.",
                     "Hooker", "Home");
    // The 00 format pads each number to two digits, so 3 and 5 come out as 03:05.
    Log::InfoFormat("{0:00}:{1:00}", 3, 5);
    const std::vector<LogEntry> expected = {
        {LogLevel::Info, "<color=#8888ff>Kick started</color>: <b>A Player</b> begins conversion kick - ActionInt: 2."},
        {LogLevel::Warning, "Cannot swap a player for the same player."},
        {LogLevel::Error, "There are no available players left to fill position Hooker on side Home. Team will not be complete."},
        {LogLevel::Info, "03:05"},
    };
    EXPECT_EQ(log.Entries(), expected);
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot swap a player for the same player."));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Cannot swap a player for the same player."));
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{expected[0].text, "03:05"}));
    EXPECT_EQ(stream.Text(), "");  // a capture keeps the stream quiet
    log.Clear();
    EXPECT_EQ(log.Size(), 0u);
}

TEST(Log, StreamGetsLevelPrefixesUnlessSilenced) {
    const StreamToFile stream;
    {
        // Without PassThrough::Yes this capture would keep all three lines off the stream, and the
        // prefixes could not be checked.
        LogCapture log(LogCapture::PassThrough::Yes);
        Log::Info("plain");
        Log::Warning("careful");
        Log::Error("broken");
        EXPECT_EQ(log.Size(), 3u);
    }
    Log::SetSilenced(true);
    // This capture lets lines through as well, so only the silence switch can be what keeps the
    // line out of the file.
    LogCapture silenced(LogCapture::PassThrough::Yes);
    Log::Error("not shown");
    Log::SetSilenced(false);
    EXPECT_EQ(silenced.Size(), 1u);  // silence stops the stream, not the captures
    EXPECT_EQ(stream.Text(), "plain\nWarning: careful\nError: broken\n");
}

TEST(Log, NestedCapturesBothSeeEveryLineAndCountsGrow) {
    const std::size_t warningsBefore = Log::Count(LogLevel::Warning);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("one");
        EXPECT_EQ(inner.Size(), 1u);
    }
    // The inner capture has been destroyed and taken off the list by now, so this line reaches the
    // outer one only.
    Log::Warning("two");
    EXPECT_EQ(outer.Texts(LogLevel::Warning), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Log::Count(LogLevel::Warning), warningsBefore + 2);
    EXPECT_EQ(Engine::ToString(LogLevel::Error), "Error");
}

// Lines that match code logs during play: formatting them again allocates nothing. A line
// whose argument logs while it is formatted still comes out whole, after the inner one.
struct LogsWhenShown {
    std::string ToString() const {
        Log::InfoFormat("inner {0}", 1);
        return "shown";
    }
};

TEST(Log, AFormattedLineAllocatesNothingOnceWarm) {
    const StreamToFile stream;
    // Warms the line kept for this thread. It is longer than both lines formatted below, so its
    // buffer already has room for them. No capture is installed, because recording a line copies
    // its text.
    Log::InfoFormat("Ball Kick Target = ({0:F2}, {1:F2}) for a line past any short-string buffer", -1.75f, -18.76f);
    if (!Testing::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    const long before = Testing::Allocations();
    Log::InfoFormat("Ball Kick Target = ({0:F2}, {1:F2}) for a line past any short-string buffer", 12.5f, 3.0f);
    Log::WarningFormat("Dive tackle quality: {0}", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Testing::Allocations() - before, 0);
}

TEST(Log, TheStreamLevelKeepsLowerLinesOffTheStreamButCountsThem) {
    const StreamToFile stream;
    const std::size_t infos = Log::Count(LogLevel::Info);
    Log::SetStreamLevel(LogLevel::Warning);
    Log::Info("Dive tackle quality: 0");
    Log::Warning("a warning");
    Log::Error("an error");
    // Back to the default before the last line, which must reach the stream again. Both Info lines
    // count, though only the second is written.
    Log::SetStreamLevel(LogLevel::Info);
    Log::Info("shown again");
    EXPECT_EQ(stream.Text(), "Warning: a warning\nError: an error\nshown again\n");
    EXPECT_EQ(Log::Count(LogLevel::Info), infos + 2);
}

TEST(Log, ALineFormattedWhileAnotherIsComesOutWhole) {
    LogCapture log;
    // Formatting the first argument logs a line of its own. The outer line is written only once
    // its formatting is complete, so "inner 1" is recorded first.
    Log::InfoFormat("outer {0} {1}", LogsWhenShown{}, 2);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"inner 1", "outer shown 2"}));
}

TEST(Log, AWorldsLinesAndCountsStayInThatWorld) {
    LogCapture outside;
    World world;
    std::size_t errorsInside = 0;
    std::vector<std::string> captured;
    std::thread([&] {
        WorldScope current(world);
        // Made while the new world is current, so it belongs to that world and the capture outside
        // does not see its lines. What it holds is copied out before it goes.
        LogCapture inside;
        Log::Error("in the world");
        errorsInside = Log::Count(LogLevel::Error);
        captured = inside.Texts(LogLevel::Error);
    }).join();
    const std::size_t errorsOutside = Log::Count(LogLevel::Error);
    Log::Error("outside");
    EXPECT_EQ(captured, std::vector<std::string>{"in the world"});
    // The count is exact here because the world is new and has logged nothing else.
    EXPECT_EQ(errorsInside, 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), errorsOutside + 1);
    EXPECT_EQ(outside.Texts(LogLevel::Error), std::vector<std::string>{"outside"});
}

TEST(Log, LinesFromOtherThreadsAreAllRecorded) {
    LogCapture log;
    std::vector<std::thread> threads;
    // These threads make no world current, so their lines go to every live capture, this one
    // included: 4 threads of 100 lines give 400.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Log::InfoFormat("thread {0} line {1}", t, i);
        });
    }
    // Every thread must have finished before the size is read, or lines could still be arriving.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(log.Size(), 400u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "thread 3 line 99"));
}

}  // namespace
