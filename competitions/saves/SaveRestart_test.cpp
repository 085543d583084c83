// Saved records survive a restart: one process saves them through our native service
// library, the next reads them back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Every page past the first (the schema) is overwritten: the tables can no longer be read.
void DamagePages(const std::string& database) {
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0, std::ios::end);
    const auto size = static_cast<std::size_t>(file.tellp());
    ASSERT_GT(size, 4096u);
    file.seekp(4096);
    file << std::string(size - 4096, '\x5A');
}

// The good copy each teardown keeps: a damaged store is rebuilt from it with every record the
// copy holds, the damaged store is kept aside, and saves go on.
TEST(SaveRestartTest, ADamagedStoreIsRebuiltFromItsLastGoodCopy) {
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(Helper("save " + folder).status, 0);
    const std::string database = folder + "/LatticeBridge.db";
    ASSERT_TRUE(std::filesystem::is_regular_file(database + ".good"));
    ASSERT_NO_FATAL_FAILURE(DamagePages(database));
    EXPECT_EQ(Helper("check " + folder).output, "settings 17 0 0\nhistory 1 1 24-10\nstats 1 Fly-half\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(database + ".damaged"));
    EXPECT_EQ(Helper("status " + folder).output, "sync 8 failure 0\n");
    ASSERT_EQ(Helper("save " + folder).status, 0);
    EXPECT_EQ(Helper("check " + folder).output, "settings 17 0 0\nhistory 2 2 24-10\nstats 2 Fly-half\n");
    std::filesystem::remove_all(folder);
}

// With no good copy to rebuild from (a store from before copies were kept).
TEST(SaveRestartTest, ADamagedStoreIsReportedAndKeptAsideBeforeAnyWrite) {
    const std::string folder = TemporaryFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(Helper("save " + folder).status, 0);
    const std::string database = folder + "/LatticeBridge.db";
    std::filesystem::remove(database + ".good");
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

// A size-limited file system for the full-disk trials, where this process may mount one.
struct SmallFileSystem {
    std::string path = TemporaryFolder();
    bool mounted = !path.empty() && mount("tmpfs", path.c_str(), "tmpfs", 0, "size=3m") == 0;
    ~SmallFileSystem() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        std::filesystem::remove_all(path);
    }
};

// Fills the file system holding `file` until a write fails.
void Fill(const std::string& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    const std::vector<char> chunk(4096, 'F');
    while (write(fd, chunk.data(), chunk.size()) > 0) {
    }
    close(fd);
}

// The generation all three records hold, or -2 when they disagree.
int StoredGeneration(const std::string& folder) {
    std::istringstream line(Helper("generation " + folder).output);
    int settings = 0, history = 0, stats = 0;
    line >> settings >> history >> stats;
    if (settings == -1 && history == 0 && stats == 0) return 0;  // nothing saved yet
    return settings == history && history == stats ? stats : -2;
}

// The game's own save path killed at random moments: after each kill, the records hold the
// last save reported kept or the one in flight, never a save reported failed, and all three
// records hold the same save. Between kills the disk is sometimes full (a size-limited file
// system) or the log ends in a torn page. RUGBY_SAVE_KILLS sets the number of kills.
TEST(SaveRestartTest, KilledSavesKeepEverySaveReportedKeptAndNoneReportedFailed) {
    const char* const requested = std::getenv("RUGBY_SAVE_KILLS");
    const int kills = requested != nullptr ? std::max(1, std::atoi(requested)) : 12;
    const SmallFileSystem small;
    const std::string root = small.mounted ? small.path : TemporaryFolder();
    ASSERT_FALSE(root.empty());
    const std::string folder = root + "/saves";
    std::filesystem::create_directories(folder);
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int stored = 0, reportedKept = 0, reportedFailed = 0, fullDiskRuns = 0, tornLogs = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const bool fullDisk = small.mounted && kill % 4 == 3;
        if (fullDisk) {
            Fill(root + "/filler");
            ++fullDiskRuns;
        }
        if (kill % 5 == 4) {
            // A page the killed writer left half written at the end of the log (the log goes
            // when the last process closes the store, so it may be all there is of it).
            std::ofstream log(folder + "/LatticeBridge.db-wal", std::ios::binary | std::ios::app);
            std::string torn(24 + 1500, '\0');
            for (char& c : torn) c = static_cast<char>(random());
            log << torn;
            ++tornLogs;
        }
        int fromChild[2];
        ASSERT_EQ(pipe(fromChild), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fromChild[1], STDOUT_FILENO);
            close(fromChild[0]);
            execl(SAVES_RESTART_HELPER, SAVES_RESTART_HELPER, "loop", folder.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fromChild[1]);
        FILE* const output = fdopen(fromChild[0], "r");
        char line[64] = {};
        ASSERT_NE(std::fgets(line, sizeof(line), output), nullptr) << "the helper did not start";
        ASSERT_STREQ(line, "ready\n");
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;
        int lastKept = stored;
        int last = stored;
        while (std::fgets(line, sizeof(line), output) != nullptr) {
            int generation = 0;
            if (std::sscanf(line, "ok %d", &generation) == 1) {
                lastKept = generation;
                ++reportedKept;
            } else if (std::sscanf(line, "failed %d", &generation) == 1) {
                ++reportedFailed;
            } else {
                continue;  // cut by the kill
            }
            last = generation;
        }
        fclose(output);
        if (fullDisk) std::filesystem::remove(root + "/filler");
        const int now = StoredGeneration(folder);
        ASSERT_TRUE(now == lastKept || now == last + 1)
            << "kill " << kill << ": stored " << now << ", last kept " << lastKept << ", last reported " << last;
        stored = now;
    }
    std::printf("%d kills: %d saves reported kept, %d reported failed, %d runs on a full disk, %d torn logs%s\n", kills, reportedKept,
                reportedFailed, fullDiskRuns, tornLogs, small.mounted ? "" : " (no file system could be mounted: no full disk)");
    if (!small.mounted) std::filesystem::remove_all(root);
}

}  // namespace
