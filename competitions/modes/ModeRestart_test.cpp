// A World Cup survives a restart after every round: each round is played by a process of its
// own that resumes the cup from the save our native service library keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string Round(const std::string& folder) {
    std::string output;
    FILE* const pipe = popen((std::string(MODE_RESTART_HELPER) + " round " + folder).c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[128];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    return pclose(pipe) == 0 ? output : "failed: " + output;
}

TEST(ModeRestartTest, AWorldCupPlayedOneRoundPerProcessReachesItsFinal) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rugby-modes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::string stages;
    for (int round = 0; round < 10 && stages.find("position") == std::string::npos; ++round) stages += Round(pattern);
    // Four pool matches (the user's rest round is completed with the round before it, so one
    // process moves the stage by two), three knockout rounds, and the cup won.
    int lines = 0;
    int previous = 1;
    for (size_t at = 0; (at = stages.find("stage ", at)) != std::string::npos; at += 6) {
        const int stage = std::atoi(stages.c_str() + at + 6);
        EXPECT_TRUE(stage == -1 || stage > previous) << stages;
        previous = stage;
        ++lines;
    }
    EXPECT_EQ(lines, 7) << stages;
    EXPECT_NE(stages.find("stage -1 position 0\n"), std::string::npos) << stages;
    std::filesystem::remove_all(pattern);
}

}  // namespace
