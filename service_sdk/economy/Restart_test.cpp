// What survives the process: regeneration worked out from stored times while no process runs,
// and every change the library reported done kept whole when a process is killed mid-burst.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "bridge/testing/BridgeTesting.h"

namespace {

std::string RunHelper(const std::string& arguments) {
    std::string output;
    FILE* const pipe = popen((std::string(LATTICE_ECONOMY_HELPER) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    pclose(pipe);
    return output;
}

struct Folder {
    std::string path = LatticeTesting::MakeTemporaryFolder("lattice-economy");
    ~Folder() { std::filesystem::remove_all(path); }
};

// "Coins=100 VIPEnergy=10 Next=0 Balls=0 XP=0" as numbers.
struct State {
    int64_t coins = -1;
    int64_t energy = -1;
    int64_t next = -1;
    int64_t balls = -1;
    bool operator==(const State& other) const { return coins == other.coins && balls == other.balls; }
};

State Parse(const std::string& line) {
    State state;
    std::sscanf(line.c_str(), "Coins=%ld VIPEnergy=%ld Next=%ld Balls=%ld", &state.coins, &state.energy, &state.next, &state.balls);
    return state;
}

TEST(EconomyRestartTest, EnergyRefillsWhileNoProcessRuns) {
    const Folder scratch;
    ASSERT_EQ(RunHelper(scratch.path + " deduct VIPEnergy 10"), "0\n");
    // Seconds after the energy ran out (no process running in between), the balance and the
    // wait for the maximum; a second of real time may pass between the runs.
    const struct {
        int offset;
        int64_t energy;
        int64_t next;
    } cases[] = {{0, 0, 3000}, {150, 0, 2850}, {450, 1, 2550}, {1650, 5, 1350}, {2850, 9, 150}, {3000, 10, 0}, {90000, 10, 0}};
    for (const auto& c : cases) {
        const State state = Parse(RunHelper(scratch.path + " state " + std::to_string(c.offset)));
        EXPECT_EQ(state.energy, c.energy) << c.offset;
        EXPECT_LE(state.next, c.next) << c.offset;
        EXPECT_GE(state.next, c.next == 0 ? 0 : c.next - 3) << c.offset;
    }
}

TEST(EconomyRestartTest, ItemsSlotsAndXPAreKeptForTheNextProcess) {
    const Folder scratch;
    EXPECT_EQ(RunHelper(scratch.path + " state").substr(0, 26), "Coins=100 VIPEnergy=10 Nex");
    ASSERT_EQ(RunHelper(scratch.path + " kit"), "1 120\n");
    const std::string state = RunHelper(scratch.path + " state");
    // The level reached gave 10 coins, 5 XP and a badge with it.
    EXPECT_NE(state.find("Coins=110 "), std::string::npos) << state;
    EXPECT_NE(state.find("XP=125 Level=1 Badges=1 Unlimited=1 Life=1"), std::string::npos) << state;
}

// A change reported done is there after the kill; the one under way when the process died
// is there whole or not at all; no balance goes below zero. ECONOMY_KILLS sets the number of
// kills (20 by default).
TEST(EconomyRestartTest, AKillAtAnyMomentKeepsEveryReportedChangeWhole) {
    const Folder scratch;
    const char* const configured = std::getenv("ECONOMY_KILLS");
    const int kills = configured != nullptr ? std::max(1, std::atoi(configured)) : 20;
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicroseconds(0, 60000);
    int64_t reported = 0;
    int64_t underWay = 0;
    int64_t keptUnderWay = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int fromChild[2];
        ASSERT_EQ(pipe(fromChild), 0);
        const std::string seed = std::to_string(random());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(fromChild[1], STDOUT_FILENO);
            close(fromChild[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, STDERR_FILENO);
            execl(LATTICE_ECONOMY_HELPER, LATTICE_ECONOMY_HELPER, scratch.path.c_str(), "burst", seed.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fromChild[1]);
        FILE* const lines = fdopen(fromChild[0], "r");
        char buffer[256];
        ASSERT_NE(std::fgets(buffer, sizeof(buffer), lines), nullptr) << "the helper did not start";
        ASSERT_EQ(buffer[0], 'S');
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Replay what the helper told before it died.
        State state = Parse(buffer + 2);
        bool pending = false;
        int kind = 0;
        int64_t amount = 0;
        while (std::fgets(buffer, sizeof(buffer), lines) != nullptr) {
            if (buffer[0] == 'N') {
                std::sscanf(buffer + 2, "%d %ld", &kind, &amount);
                pending = true;
            } else if (buffer[0] == 'D') {
                const int64_t result = std::atoll(buffer + 2);
                if (kind == 0 && result >= 0) state.coins = result;
                if (kind == 1 && result >= 0) state.coins = result;
                if (kind == 2 && result == 1) {
                    state.coins -= 25;
                    ++state.balls;
                }
                pending = false;
                ++reported;
            }
        }
        fclose(lines);
        State done = state;
        if (pending) {
            if (kind == 0) done.coins += amount;
            if (kind == 1 && amount <= done.coins) done.coins -= amount;
            if (kind == 2 && done.coins >= 25) {
                done.coins -= 25;
                ++done.balls;
            }
        }
        const State after = Parse(RunHelper(scratch.path + " state"));
        ASSERT_GE(after.coins, 0) << "after kill " << kill;
        ASSERT_TRUE(after == state || (pending && after == done))
            << "after kill " << kill << ": " << after.coins << " coins, " << after.balls << " balls; told " << state.coins << ", " << state.balls;
        underWay += pending ? 1 : 0;
        keptUnderWay += pending && !(state == done) && after == done ? 1 : 0;
    }
    std::printf("%d kills, %ld changes reported done and kept, %ld under way at the kill (%ld of them kept whole)\n", kills, reported,
                underWay, keptUnderWay);
}

}  // namespace
