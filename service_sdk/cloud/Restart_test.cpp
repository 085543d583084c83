// What survives a restart of the process: leaderboard scores and result attributes, posted
// by one process and read by the next. And the game's own live-events file, read whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bridge/testing/BridgeTesting.h"

namespace {

std::string RunHelper(const std::string& arguments) {
    std::string output;
    FILE* const pipe = popen((std::string(LATTICE_CLOUD_HELPER) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    return pclose(pipe) == 0 ? output : "failed: " + output;
}

struct Folder {
    std::string path = LatticeTesting::MakeTemporaryFolder("lattice-restart");
    ~Folder() { std::filesystem::remove_all(path); }
};

TEST(RestartTest, ScoresAndResultAttributesOfLiveEventsSurviveTheProcess) {
    const Folder scratch;
    EXPECT_EQ(RunHelper("read " + scratch.path), "board -1 -1 games 0 points 0 played 0\n");
    EXPECT_EQ(RunHelper("post " + scratch.path + " 12"), "");
    EXPECT_EQ(RunHelper("post " + scratch.path + " 5"), "");
    EXPECT_EQ(RunHelper("read " + scratch.path), "board 17 7 games 2 points 17 played 2\n");
}

TEST(RestartTest, TheGamesLiveEventsFileHasPastActiveAndFutureMatches) {
    const Folder scratch;
    EXPECT_EQ(RunHelper("authored " + scratch.path),
              "past 3 1001 1002 1003\n"
              "active 1 1004\n"
              "future 1 1005\n"
              "home 6 away 5 difficulty 2 weather 3 length 4 stadium 0 time 1 boards 2 results 1 1\n");
}

}  // namespace
