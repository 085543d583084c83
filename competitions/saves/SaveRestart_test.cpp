// Saved records survive a restart: one process saves them through our native service
// library, the next reads them back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

TEST(SaveRestartTest, AStoreThatCannotBeOpenedIsReportedBySaversAndByTheStatus) {
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directory(folder + "/LatticeBridge.db");
    EXPECT_EQ(Helper("save " + folder).status, 1 << 8) << "every saver reports that nothing was kept";
    // ServiceFailed, and the last failure is the storage's.
    EXPECT_EQ(Helper("status " + folder).output, "sync 2 failure 1\n");
    std::filesystem::remove_all(folder);
}

TEST(SaveRestartTest, TwoProcessesStartingTogetherOnANewFolderBothKeepTheirSaves) {
    for (int trial = 0; trial < 4; ++trial) {
        const std::string folder = TemporaryFolder();
        ASSERT_FALSE(folder.empty());
        FILE* const first = popen((std::string(SAVES_RESTART_HELPER) + " save " + folder).c_str(), "r");
        FILE* const second = popen((std::string(SAVES_RESTART_HELPER) + " save " + folder).c_str(), "r");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(pclose(first), 0) << "trial " << trial;
        EXPECT_EQ(pclose(second), 0) << "trial " << trial;
        EXPECT_EQ(Helper("status " + folder).output, "sync 8 failure 0\n") << "trial " << trial;
        std::filesystem::remove_all(folder);
    }
}

TEST(SaveRestartTest, ADamagedStoreIsReportedAndKeptAsideBeforeAnyWrite) {
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(Helper("save " + folder).status, 0);
    const std::string database = folder + "/LatticeBridge.db";
    {
        // Every page past the first (the schema) is overwritten: the tables can no longer be read.
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(0, std::ios::end);
        const auto size = static_cast<std::size_t>(file.tellp());
        ASSERT_GT(size, 4096u);
        file.seekp(4096);
        file << std::string(size - 4096, '\x5A');
    }
    std::ifstream damaged(database, std::ios::binary);
    const std::string damagedBytes((std::istreambuf_iterator<char>(damaged)), std::istreambuf_iterator<char>());
    // Damaged, not "no saves": the last failure says so, and the store is copied before it is written.
    EXPECT_EQ(Helper("status " + folder).output, "sync 8 failure 3\n");
    std::ifstream copy(database + ".damaged", std::ios::binary);
    ASSERT_TRUE(copy.good());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>()), damagedBytes);
    EXPECT_EQ(Helper("save " + folder).status, 1 << 8) << "a save the damaged store cannot take is reported";
    std::filesystem::remove_all(folder);
}

}  // namespace
