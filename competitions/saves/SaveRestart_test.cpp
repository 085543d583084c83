// Saved records survive a restart: one process saves them through our native service
// library, the next reads them back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Run {
    int status = -1;
    std::string output;
};

std::string TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rugby-saves-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

Run Helper(const std::string& arguments) {
    Run run;
    FILE* const pipe = popen((std::string(SAVES_RESTART_HELPER) + " " + arguments).c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

TEST(SaveRestartTest, RecordsSavedByOneProcessAreReadByTheNext) {
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(Helper("check " + folder).output, "settings -1 1 1\nhistory 0 0 -1--1\nstats 0 -\n");
    ASSERT_EQ(Helper("save " + folder).status, 0);
    EXPECT_EQ(Helper("check " + folder).output, "settings 17 0 0\nhistory 1 1 24-10\nstats 1 Fly-half\n");
    ASSERT_EQ(Helper("save " + folder).status, 0);
    EXPECT_EQ(Helper("check " + folder).output, "settings 17 0 0\nhistory 2 2 24-10\nstats 2 Fly-half\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
