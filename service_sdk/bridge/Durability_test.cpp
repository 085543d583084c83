// Saves survive the process: a save written by one process is read whole by the next, and
// a process killed at any moment of a save leaves the previous save whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "bridge/testing/BridgeTesting.h"

namespace {

// The status is the raw one from pclose: 0 means a normal exit with code 0, and -1 remains if the
// helper could not be started.
struct HelperRun {
    int status = -1;
    std::string output;
};

// Runs the save helper to its end and collects what it prints.
HelperRun RunHelper(const std::string& arguments) {
    HelperRun run;
    // The command goes through the shell, so a folder path containing spaces would be split. Only
    // standard output is collected.
    FILE* const pipe = popen((std::string(LATTICE_SAVE_HELPER) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) run.output += buffer;
    // Waits for the helper to end, so two RunHelper calls in a row never overlap.
    run.status = pclose(pipe);
    return run;
}

// A fresh persistent folder for one test, removed at its end.
struct Folder {
    std::string path = LatticeTesting::MakeTemporaryFolder("lattice-durable");
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST(DurabilityTest, ASaveWrittenByOneProcessIsReadByTheNext) {
    const Folder scratch;
    const std::string& folder = scratch.path;
    EXPECT_EQ(RunHelper("check " + folder).output, "missing\n");
    ASSERT_EQ(RunHelper("write " + folder + " 7").status, 0);
    EXPECT_EQ(RunHelper("check " + folder).output, "whole 7\n");
    ASSERT_EQ(RunHelper("write " + folder + " 8").status, 0);
    EXPECT_EQ(RunHelper("check " + folder).output, "whole 8\n");
}

TEST(DurabilityTest, TheEndOfTheProcessFlushesAModificationLeftOpen) {
    const Folder scratch;
    const std::string& folder = scratch.path;
    ASSERT_EQ(RunHelper("open " + folder + " 42").status, 0);
    EXPECT_EQ(RunHelper("check " + folder).output, "whole 42\n");
}

TEST(DurabilityTest, TheAccountAndGamerNameAreKeptFromTheFirstRun) {
    const Folder scratch;
    const std::string& folder = scratch.path;
    const std::string first = RunHelper("identity " + folder + " Fly-half").output;
    // No name is passed this time, so the name in the output has to come from the folder.
    const std::string second = RunHelper("identity " + folder).output;
    // Eight characters of id, a separator, the eight of "Fly-half" and a newline make 18, so the
    // name starts at position 9.
    ASSERT_EQ(first.size(), 8u + 1 + 8 + 1) << first;
    EXPECT_EQ(first, second);
    EXPECT_EQ(second.substr(9), "Fly-half\n");
    const Folder other;
    EXPECT_NE(RunHelper("identity " + other.path).output.substr(0, 8), first.substr(0, 8))
        << "another install gets its own display id";
}

TEST(DurabilityTest, TwoProcessesSharingABlobKeepEachOthersItems) {
    const Folder scratch;
    const std::string& folder = scratch.path;
    ASSERT_EQ(RunHelper("put " + folder + " base 1").status, 0);
    // The first process reads the blob, the second saves an item of its own, then the first saves.
    FILE* const first = popen((std::string(LATTICE_SAVE_HELPER) + " share " + folder + " first 2").c_str(), "r");
    ASSERT_NE(first, nullptr);
    char line[16] = {};
    // Blocks until the first process reports that it has read the blob, which guarantees that the
    // second item is saved after that read.
    ASSERT_NE(std::fgets(line, sizeof(line), first), nullptr);
    ASSERT_STREQ(line, "loaded\n");
    ASSERT_EQ(RunHelper("put " + folder + " second 3").status, 0);
    ASSERT_TRUE(std::ofstream(folder + "/go").good());
    ASSERT_EQ(pclose(first), 0);
    // The first process saves last, yet the second's item is still there: its save adds to what is
    // stored by then instead of writing back only what it had read.
    EXPECT_EQ(RunHelper("items " + folder).output, "base=1\nsecond=3\nfirst=2\n");
}

TEST(DurabilityTest, AProcessKilledInTheMiddleOfASaveLeavesThePreviousSaveWhole) {
    const Folder scratch;
    const std::string& folder = scratch.path;
    ASSERT_EQ(RunHelper("write " + folder + " 1").status, 0);
    // The fixed seed repeats the same delays of 0 to 40 ms on each run, though where a kill lands
    // in a save still depends on scheduling.
    std::mt19937 random(20261228);
    std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
    for (int kill = 0; kill < 40; ++kill) {
        int fromChild[2];
        ASSERT_EQ(pipe(fromChild), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fromChild[1], STDOUT_FILENO);
            close(fromChild[0]);
            execl(LATTICE_SAVE_HELPER, LATTICE_SAVE_HELPER, "loop", folder.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. Using _exit avoids running the exit handlers and
            // flushing the buffers copied from the test process.
            _exit(127);
        }
        // Without closing this end the parent would itself keep the pipe open, and the read below
        // would hang if the child died before writing.
        close(fromChild[1]);
        char ready[6] = {};
        // Waiting for six bytes keeps the kill from landing before the helper is running.
        ASSERT_EQ(read(fromChild[0], ready, 6), 6) << "the helper did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before the folder is checked.
        waitpid(child, &status, 0);
        close(fromChild[0]);
        // Confirms that the signal ended the helper, and that it had not already stopped by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status));
        const HelperRun check = RunHelper("check " + folder);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The number is left open because the kill may come after any count of finished
        // saves.
        ASSERT_EQ(check.output.rfind("whole ", 0), 0u) << "after kill " << kill << ": " << check.output;
    }
}

}  // namespace
