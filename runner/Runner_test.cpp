// The runner as a library: a match played into its batch figures and JSON document, what a
// match that cannot be played hands back, a match played in a child process, and the refusal of
// an output folder that cannot take files, and two matches played at once on two threads.
#include "runner/Runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "runner/ChildMatches.h"

namespace Runner {
namespace {

namespace fs = std::filesystem;

// Sides, difficulty and the rest keep the RunOptions defaults; only the seed, a length of 20
// instead of 180 and the asset folder change, so a test sets just the fields it is about.
RunOptions ShortMatch(const int32_t seed) {
    RunOptions options;
    options.Seed = seed;
    options.LengthSeconds = 20;
    options.AssetDir = RUGBY_ASSET_DIR;
    return options;
}

TEST(RunnerTest, ABatchMatchGivesItsFiguresAndWritesTheDocumentItsSeedPrintsAlone) {
    // The process id in the name keeps test processes running at the same time from writing each
    // other's file.
    const fs::path path = fs::temp_directory_path() / ("runner-test-" + std::to_string(::getpid()) + ".json");
    std::FILE* const document = std::fopen(path.c_str(), "w");
    ASSERT_NE(document, nullptr);
    nlohmann::ordered_json figures;
    EXPECT_EQ(PlayMatch(ShortMatch(4), &figures, document), 0);
    // Closing flushes what stdio still buffers; without it the read by path below could see a
    // cut-off document.
    std::fclose(document);
    EXPECT_EQ(figures["seed"], 4);
    EXPECT_FALSE(figures.contains("error"));
    ASSERT_TRUE(figures.contains("sides"));
    EXPECT_TRUE(figures["sides"].contains("Points"));
    EXPECT_TRUE(figures["match"].contains("Errors logged"));

    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    fs::remove(path);
    // With exceptions off, bad text gives a discarded value, so the next check can print the text
    // that failed to parse.
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(written.is_discarded()) << text.str();
    EXPECT_EQ(written["seed"], 4);
    EXPECT_EQ(written["end"], "Full time");
    EXPECT_EQ(written["match"], figures["match"]);
    // The figures hold a pair per statistic with the home side at index 0, while the document
    // keeps each side's statistics under its own key.
    EXPECT_EQ(written["home"]["stats"]["Points"], figures["sides"]["Points"][0]);
}

TEST(RunnerTest, AMatchThatCannotBePlayedHandsBackItsSeedAndTheReason) {
    RunOptions options = ShortMatch(9);
    options.Home = "No Such Side";
    nlohmann::ordered_json figures;
    EXPECT_EQ(PlayMatch(options, &figures), 2);
    EXPECT_EQ(figures["seed"], 9);
    // This has to hold before the next line, as get<std::string> throws on a value that is not a
    // string.
    ASSERT_TRUE(figures["error"].is_string());
    EXPECT_NE(figures["error"].get<std::string>().find("No Such Side"), std::string::npos) << figures.dump();
}

TEST(RunnerTest, AChildMatchHandsItsFiguresBackThroughThePipe) {
    RunOptions options = ShortMatch(1);
    // An unknown side ends each child with status 2, so the way back from the child is tested
    // without playing a match.
    options.Away = "No Such Side";
    std::vector<Running> running;
    for (const int32_t seed : {11, 12}) {
        const auto child = StartChild(options, seed);
        ASSERT_TRUE(child.has_value());
        running.push_back(*child);
    }
    // One Collect need not finish every child, so it is called until running is empty. The checks
    // go by each result's own seed and do not rely on 11 ending before 12.
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    ASSERT_EQ(done.size(), 2u);
    for (const Finished& finished : done) {
        EXPECT_EQ(finished.Status, 2) << finished.Seed;
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(finished.Output, nullptr, false);
        ASSERT_FALSE(figures.is_discarded()) << finished.Output;
        EXPECT_EQ(figures["seed"], finished.Seed);
        EXPECT_TRUE(figures.contains("error"));
    }
}

TEST(RunnerTest, AnOutputFolderThatIsAFileIsRefusedNamingTheOption) {
    const fs::path file = fs::temp_directory_path() / ("runner-test-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "x";
    const auto refused = CheckWritableFolder("--per-match", file.string());
    // Removed before the assertions, so a failing one leaves no file behind.
    fs::remove(file);
    ASSERT_TRUE(refused.has_value());
    // rfind with position 0 matches only at the start: the message must begin with the option and
    // the path, and the reason after them is left open.
    EXPECT_EQ(refused->rfind("--per-match: " + file.string() + ": ", 0), 0u) << *refused;
    // Neither this folder nor its parent exists yet, so acceptance means both levels were made;
    // the clean-up therefore removes the parent.
    const fs::path folder = fs::temp_directory_path() / ("runner-test-folder-" + std::to_string(::getpid())) / "new";
    EXPECT_FALSE(CheckWritableFolder("--per-match", folder.string()).has_value());
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove_all(folder.parent_path());
}

// Everything a batch match hands back: its status, its figures and its whole document.
std::string PlayedInAWorldOfItsOwn(const RunOptions& options) {
    Engine::World world;
    // Declared after the world, so the scope ends before the world it refers to is destroyed.
    const Engine::WorldScope current(world);
    std::FILE* const document = std::tmpfile();
    // This text does not begin with "0\n", so a caller that checks for that prefix fails and shows
    // it.
    if (document == nullptr) return "no temporary file";
    nlohmann::ordered_json figures;
    const int status = PlayMatch(options, &figures, document);
    // The stream was just written to, and C requires a reposition before it is read; this also
    // goes back to the first byte.
    std::rewind(document);
    std::string text = std::to_string(status) + "\n" + figures.dump() + "\n";
    char buffer[4096];
    // Appends only the bytes read: a document of 10000 bytes comes in as 4096, 4096 and 1808, and
    // then 0 ends the loop.
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof(buffer), document)) > 0;) text.append(buffer, read);
    std::fclose(document);
    return text;
}

// A child leaves its world standing for its exit to free: what it hands back and writes is what
// the match gives when the world is torn down after it.
TEST(RunnerTest, AChildMatchHandsBackAndWritesWhatTheMatchGivesInProcess) {
    RunOptions options = ShortMatch(5);
    options.PerMatchDir = (fs::temp_directory_path() / ("runner-test-child-" + std::to_string(::getpid()))).string();
    fs::create_directories(options.PerMatchDir);
    auto child = StartChild(options, options.Seed);
    ASSERT_TRUE(child.has_value());
    std::vector<Running> running{*child};
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    // Guards done[0] below, which is not range checked.
    ASSERT_EQ(done.size(), 1u);
    std::ifstream in(fs::path(options.PerMatchDir) / "seed-5.json");
    std::ostringstream written;
    written << in.rdbuf();
    fs::remove_all(options.PerMatchDir);

    const std::string inProcess = PlayedInAWorldOfItsOwn(options);
    // Without this, a child and an in-process match that failed alike would compare as equal.
    ASSERT_EQ(inProcess.rfind("0\n", 0), 0u) << inProcess.substr(0, 400);
    // Rebuilds the layout of PlayedInAWorldOfItsOwn: status, figures, document. The child's output
    // must therefore equal figures.dump() exactly, with no newline of its own.
    EXPECT_EQ(std::to_string(done[0].Status) + "\n" + done[0].Output + "\n" + written.str(), inProcess);
}

TEST(RunnerTest, TwoMatchesPlayedAtOnceOnTwoThreadsPlayAsEachDoesAlone) {
    RunOptions first = ShortMatch(6);
    first.LengthSeconds = 120;
    first.Events = true;
    RunOptions second = ShortMatch(7);
    second.LengthSeconds = 120;
    second.Events = true;
    second.Home = "France";
    // Both reference results are complete before any thread starts.
    const std::string firstAlone = PlayedInAWorldOfItsOwn(first);
    const std::string secondAlone = PlayedInAWorldOfItsOwn(second);
    ASSERT_EQ(firstAlone.rfind("0\n", 0), 0u) << firstAlone.substr(0, 400);
    // If the two texts were equal, results swapped between the threads would go unnoticed.
    ASSERT_NE(firstAlone, secondAlone);

    // Each thread writes only its own element, and both are joined before either is read, so no
    // lock is needed.
    std::string together[2];
    std::thread one([&] { together[0] = PlayedInAWorldOfItsOwn(first); });
    std::thread two([&] { together[1] = PlayedInAWorldOfItsOwn(second); });
    one.join();
    two.join();
    EXPECT_EQ(together[0], firstAlone);
    EXPECT_EQ(together[1], secondAlone);
}

}  // namespace
}  // namespace Runner
