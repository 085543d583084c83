// A live game in the window, under Xvfb with Mesa's software renderer, played from the home menu
// at a short length (rugby --length) under a recorded input stream: the first run's favourite
// team, the live game's panel, its side select and Play; then Return and K pressed through the
// match (the set pieces' choices and kicks). When the match ends its result is posted to the
// running live event: the test watches the service library's local database for the post, then
// ends the game.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kHeight = 720;
// Longer than a match of --length 10 with its walk-out takes in a sanitizer build.
constexpr int kLimitSeconds = 600;

void Click(nlohmann::json& events, const int ms, const float x, const float y) {
    const float up = static_cast<float>(kHeight) - y;
    events.push_back({{"Time", ms}, {"Type", "MouseMove"}, {"Code", 0}, {"X", x}, {"Y", up}});
    events.push_back({{"Time", ms + 20}, {"Type", "MouseDown"}, {"Code", 0}, {"X", x}, {"Y", up}});
    events.push_back({{"Time", ms + 80}, {"Type", "MouseUp"}, {"Code", 0}, {"X", x}, {"Y", up}});
}

void Taps(nlohmann::json& events, const int from, const int to, const int step, const char* key) {
    for (int ms = from; ms < to; ms += step) {
        events.push_back({{"Time", ms}, {"Type", "KeyDown"}, {"Code", key}});
        events.push_back({{"Time", ms + 60}, {"Type", "KeyUp"}, {"Code", key}});
    }
}

// What the local service keeps of the live game: its boards' scores and the result attributes.
struct Posted {
    std::map<std::string, std::pair<double, int64_t>> Scores;  // board: score, context
    std::map<std::string, double> Attributes;                  // "scope/name": value
};

std::optional<Posted> ReadPosted(const fs::path& database) {
    if (!fs::exists(database)) return std::nullopt;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    Posted posted;
    const auto each = [db](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    const auto text = [](sqlite3_stmt* s, const int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, column))); };
    each("SELECT board, score, context FROM scores WHERE board LIKE 'Live%'", [&](sqlite3_stmt* s) {
        posted.Scores[text(s, 0)] = {sqlite3_column_double(s, 1), sqlite3_column_int64(s, 2)};
    });
    each("SELECT scope, name, value FROM attributes", [&](sqlite3_stmt* s) {
        posted.Attributes[text(s, 0) + "/" + text(s, 1)] = sqlite3_column_double(s, 2);
    });
    sqlite3_close(db);
    if (posted.Scores.empty()) return std::nullopt;
    return posted;
}

class LiveGameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        folder = fs::temp_directory_path() / ("live-game-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    // Starts the game on a fresh save folder with the stream.
    void Start(const nlohmann::json& events) {
        const fs::path script = folder / "input.json";
        std::ofstream(script) << nlohmann::json{{"Events", events}}.dump();
        const std::string data = (folder / "data").string();
        std::vector<std::string> environment = {"HOME=" + data, "XDG_DATA_HOME=" + data, "LIBGL_ALWAYS_SOFTWARE=1"};
        // The window system's libraries keep allocations the game's frames cannot name (see the
        // front end's window test).
        const char* const asan = std::getenv("ASAN_OPTIONS");
        environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0");
        for (const char* name : {"DISPLAY", "PATH", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* const value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
        }
        std::vector<std::string> arguments = {RUGBY_BINARY, "--mute", "--length", "10", "--input", script.string(),
                                              "--screenshot", (folder / "end.png").string(), "--frames", "1000000"};
        std::vector<char*> argv, envp;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "game.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&game, RUGBY_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    bool Running() {
        if (game <= 0) return false;
        int status = 0;
        if (waitpid(game, &status, WNOHANG) != game) return true;
        game = 0;
        return false;
    }
    fs::path Database() const { return folder / "data" / "Rugby" / "Rugby" / "LatticeBridge.db"; }
    std::string Log() const {
        std::ifstream file(folder / "game.log");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    fs::path folder;
    pid_t game = 0;
};

TEST_F(LiveGameWindowTest, AFinishedLiveGamePostsItsResultToTheRunningEvent) {
    nlohmann::json events = nlohmann::json::array();
    // Each click is repeated: a slow start-up may not show its screen in time, and a repeat lands
    // where nothing answers once the screen has gone.
    for (const int ms : {800, 1400, 2000}) Click(events, ms, 400, 200);  // England, the favourite team
    for (const int ms : {2600, 3200}) Click(events, ms, 1105, 545);      // the live game's Play
    for (const int ms : {3800, 4400}) Click(events, ms, 1090, 645);      // Play, as the home side
    Taps(events, 8000, kLimitSeconds * 1000, 700, "Return");
    Taps(events, 8350, kLimitSeconds * 1000, 700, "K");
    Start(events);
    std::optional<Posted> posted;
    const auto start = std::chrono::steady_clock::now();
    while (!posted && Running() && std::chrono::steady_clock::now() - start < std::chrono::seconds(kLimitSeconds)) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        posted = ReadPosted(Database());
    }
    ASSERT_TRUE(posted) << "no live-game post; the game's log:\n" << Log();

    // One board of the event, the user's side's, holds the user's points with the favourite team.
    ASSERT_EQ(posted->Scores.size(), 1u);
    const auto& [board, score] = *posted->Scores.begin();
    EXPECT_EQ(board.substr(board.size() - 4), "Home") << board;
    EXPECT_EQ(score.second, 1) << "the context is the favourite team, England";
    const std::string event = "event:" + board.substr(4, board.size() - 8);
    EXPECT_EQ(posted->Attributes[event + "/HomeMatchGames"], 1.0);
    EXPECT_EQ(posted->Attributes[event + "/HomeMatchPoints"], score.first);
    EXPECT_EQ(posted->Attributes.count(event + "/AwayMatchGames"), 0u);
    EXPECT_EQ(posted->Attributes["type:1/MatchesPlayed"], 1.0);
    EXPECT_EQ(posted->Attributes["type:1/PointsScored"], score.first);
    int teamsPlayed = 0;
    for (const auto& [name, value] : posted->Attributes) {
        if (name.rfind("type:1/TeamPlayed", 0) == 0 && value == 1.0) ++teamsPlayed;
    }
    EXPECT_EQ(teamsPlayed, 1);
}

}  // namespace
