// The runner's exit statuses and messages for options and data it cannot play, and the
// edges of the seed range it can: status 2 names the option or the file and field.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the suite at once (two builds, two checkouts) apart.
        base_ = fs::temp_directory_path() / ("rugby-match-test-" + std::to_string(::getpid()) + "-" +
                                             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base_);
        fs::create_directories(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    Outcome Play(const std::string& arguments, const std::string& name = "run") const {
        const fs::path out = base_ / (name + ".stdout");
        const fs::path err = base_ / (name + ".stderr");
        const std::string command =
            std::string(RUGBY_MATCH_BINARY) + " " + arguments + " >" + out.string() + " 2>" + err.string();
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
    }
    // Runs that take long (whole competitions) played at once, each in its own process.
    std::vector<Outcome> PlayAtOnce(const std::vector<std::string>& runs) const {
        std::vector<Outcome> outcomes(runs.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < runs.size(); ++i) {
            threads.emplace_back([this, &runs, &outcomes, i] { outcomes[i] = Play(runs[i], "run" + std::to_string(i)); });
        }
        for (std::thread& thread : threads) thread.join();
        return outcomes;
    }
    // A copy of the project's assets with one file replaced.
    fs::path AssetsWith(const std::string& relative, const std::string& text) const {
        const fs::path copy = base_ / "assets";
        fs::copy(RUGBY_ASSET_DIR, copy, fs::copy_options::recursive);
        std::ofstream(copy / relative) << text;
        return copy;
    }

    fs::path base_;
};

struct Case {
    std::string arguments;
    int status;
    std::string message;  // found in standard error (status 2) or else standard output
};

void Expect(const Outcome& run, const Case& c) {
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.err;
    const std::string& where = c.status == 2 ? run.err : run.out;
    EXPECT_NE(where.find(c.message), std::string::npos) << c.arguments << "\nstdout: " << run.out << "\nstderr: " << run.err;
}

TEST_F(RunnerTest, OptionsAndFoldersItCannotUseAreRefusedWithStatus2) {
    fs::create_directories(base_ / "perMatch" / "seed-1.json");  // a folder where the document should go
    std::ofstream(base_ / "aFile") << "x";
    const Case cases[] = {
        {"--seed 2147483648", 2, "--seed must be a whole number, not '2147483648'"},
        {"--seed -2147483649", 2, "--seed must be a whole number"},
        {"--seed 2147483647 --matches 2", 2, "--seed and --matches give seeds beyond 2147483647"},
        {"--assets / --length 1", 2, "/trees/Director.json: file not found"},
        {"--assets " + (base_ / "none").string() + " --matches 3 --length 1", 2, "none/trees/Director.json: file not found"},
        {"--devview " + (base_ / "aFile").string() + " --length 1", 2, "--devview: " + (base_ / "aFile").string()},
        {"--per-match " + (base_ / "perMatch").string() + " --matches 1 --length 1", 2,
         "--per-match: " + (base_ / "perMatch" / "seed-1.json").string() + ": Is a directory"},
        {"--per-match " + (base_ / "aFile").string() + " --matches 1 --length 1", 2, "--per-match: "},
        {"--events --length 1", 2, "--events goes with --json or --per-match"},
        {"--outline NoSuchTree", 2, "tree 'NoSuchTree' does not load: assets/trees/NoSuchTree.json: file not found"},
        {"--summarise " + (base_ / "none").string(), 2, "--summarise: " + (base_ / "none").string() + ": No such file or directory"},
        {"--summarise " + base_.string(), 2, "--summarise: " + base_.string() + ": no seed-N.json documents"},
        {"--summarise " + base_.string() + " --matches 2", 2, "--summarise plays nothing; it goes with --json only"},
        {"--career 0", 2, "--career must be a whole number of seasons from 1 to 100, not '0'"},
        {"--career 2 --json", 2, "--career plays its own matches"},
        {"--save " + base_.string(), 2, "--save and --career-matches go with --career"},
        {"--career 1 --save " + (base_ / "aFile").string(), 2, "--save " + (base_ / "aFile").string()},
    };
    for (const Case& c : cases) Expect(Play(c.arguments), c);
}

TEST_F(RunnerTest, TheEdgesOfTheSeedRangePlay) {
    const Case cases[] = {
        {"--seed 2147483647 --matches 1 --length 1", 0, "1 matches, seeds 2147483647 to 2147483647: 1 played"},
        {"--seed -2147483648 --length 1", 0, "Full time"},
    };
    for (const Case& c : cases) Expect(Play(c.arguments), c);
}

// A single match's process leaves without tearing its world down: what it wrote is all there,
// the document whole to its last field.
TEST_F(RunnerTest, ASingleMatchWritesItsWholeDocumentBeforeItsProcessEnds) {
    const Outcome run = Play("--seed 5 --length 1 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << run.out;
    EXPECT_EQ(document["seed"], 5);
    EXPECT_TRUE(document["feed"].is_array());
}

// A batch parses what its matches read once, before its first match: a file that does not load
// is still each match's to report, the same as a single match reports it, and said only once.
TEST_F(RunnerTest, AMatchFileThatDoesNotLoadIsTheBatchMatchesErrorAsASingleMatchGivesIt) {
    const fs::path assets = AssetsWith("formations/Standard.json", R"({"Formations": )");
    const Outcome single = Play("--assets " + assets.string() + " --length 1", "single");
    const Outcome batch = Play("--assets " + assets.string() + " --length 1 --matches 2", "batch");
    ASSERT_EQ(single.status, 2) << single.err;
    // The single match logs the error as it reads the file, then fails with it; a batch's
    // matches keep their logs to themselves and hand the failure back.
    const size_t failure = single.err.find("rugby-match: the formations 'formations/Standard' do not load: ");
    ASSERT_NE(failure, std::string::npos) << single.err;
    EXPECT_NE(single.err.find("formations/Standard.json: malformed JSON", failure), std::string::npos) << single.err;
    EXPECT_EQ(batch.status, 2) << batch.err;
    EXPECT_EQ(batch.err, single.err.substr(failure));
}

TEST_F(RunnerTest, AWeatherProfileTheWindCannotPlayIsAnErrorNamingTheField) {
    const fs::path assets = AssetsWith("weather/Storm.json", R"({"InitialWindSpeedRange": {"MinimumValue": 1e30, "MaximumValue": 1e30}})");
    for (const std::string batch : {"", " --matches 2"}) {
        Expect(Play("--assets " + assets.string() + " --weather Storm --length 1" + batch),
               {"--weather Storm" + batch, 2, "assets/weather/Storm.json: field 'InitialWindSpeedRange.MinimumValue' must be from 0 to 50"});
    }
}

TEST_F(RunnerTest, CheckAssetsListsEveryAssetThatDoesNotLoadAndExits2) {
    EXPECT_EQ(Play("--check-assets").status, 0);
    const fs::path assets = AssetsWith("presentation/Cameras.json", R"({"Cameras": []})");
    std::ofstream(assets / "modes" / "PlayNow.json") << "[]";
    const Outcome run = Play("--assets " + assets.string() + " --check-assets");
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.out.find("presentation/Cameras.json: field 'Cameras' must hold at least one camera"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("modes/PlayNow.json"), std::string::npos) << run.out;
}

TEST_F(RunnerTest, AnOutlineShowsTheTreeWithItsIncludesAsIndentedNames) {
    const fs::path assets = AssetsWith("trees/Outline.json", R"({"root": {"type": "BT.Sequence", "name": "Top", "children": [
        {"type": "BT.Inverter", "children": [{"type": "BT.Idle", "name": "Leaf"}]}, {"include": "Part"}]},
        "detached": [{"type": "BT.Wait", "id": "w"}]})");
    std::ofstream(assets / "trees" / "Part.json") << R"({"root": {"type": "BT.Selector", "name": "Included", "children": [{"type": "BT.Idle"}]}})";
    const Outcome run = Play("--assets " + assets.string() + " --outline Outline");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Top\n  Inverter\n    Leaf\n  Included\n    Idle\ndetached:\n  Wait\n");
}

TEST_F(RunnerTest, ACompetitionItCannotPlayIsRefusedWithStatus2) {
    const fs::path assets = AssetsWith("modes/WorldCup.json", R"({"Mode": "WorldCup", "SaveFileName": "worldcup", "DisplayName": "World Cup",
        "EligibleTeams": ["teams/England", "teams/France"]})");
    const Case cases[] = {
        {"--competition Nowhere", 2, "unknown competition 'Nowhere' (no assets/modes/Nowhere.json)"},
        {"--competition WorldCup --team Atlantis", 2, "'Atlantis' is not a team of WorldCup"},
        {"--team Wales", 2, "--team goes with --competition"},
        {"--competition PlayNow", 2, "'PlayNow' has no fixtures to play through"},
        {"--competition ../teams/Wales", 2, "unknown competition '../teams/Wales'"},
        {"--competition WorldCup --matches 2", 2, "--competition plays its own fixtures"},
        {"--assets " + assets.string() + " --competition WorldCup", 2,
         "the competition could not be set up: The World Cup needs 20 different eligible teams, its definition has 2"},
    };
    for (const Case& c : cases) Expect(Play(c.arguments), c);
}

TEST_F(RunnerTest, AWholeWorldCupPlaysToItsWinner) {
    // The same seed plays the same cup.
    const std::vector<Outcome> runs = PlayAtOnce(std::vector<std::string>(2, "--competition WorldCup --team Wales --seed 5 --length 60"));
    const Outcome& run = runs[0];
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("World Cup: Wales plays for the user"), std::string::npos) << run.out;
    for (const char* pool : {"Pool A", "Pool B", "Pool C", "Pool D", "Quarter-Final", "Semi-Final", "Final"}) {
        EXPECT_NE(run.out.find(pool), std::string::npos) << pool;
    }
    const size_t winner = run.out.find("winner: ");
    ASSERT_NE(winner, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("winner: none"), std::string::npos);
    EXPECT_EQ(runs[1].out, run.out);
}

// One real match a season keeps it short; the rest of the career is simulated.
TEST_F(RunnerTest, ACareerPlaysTheSameForTheSameSeedAndResumesAfterAKill) {
    const std::string career = "--career 1 --seed 6 --career-matches 1 --length 30 --save ";
    const std::vector<Outcome> twice = PlayAtOnce({career + (base_ / "a").string(), career + (base_ / "b").string()});
    for (const Outcome& run : twice) {
        ASSERT_EQ(run.status, 0) << run.err;
        for (const char* text : {"Season 1\n", "  contract: ", " table:\n", "\n  player: level ", "\ncareer over after 1 seasons: "}) {
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
        }
    }
    EXPECT_EQ(twice[0].out, twice[1].out);
    size_t real = 0;
    for (size_t at = twice[0].out.find("match points"); at != std::string::npos; at = twice[0].out.find("match points", at + 1)) ++real;
    EXPECT_EQ(real, 1u) << "only the first match of the season is real";

    // Killed after printing a step and before saving it (the first contract; a round half way
    // through the season), then resumed.
    for (const int kill : {2, 9}) {
        const fs::path folder = base_ / ("killed" + std::to_string(kill));
        ::setenv("RUGBY_CAREER_KILL", std::to_string(kill).c_str(), 1);
        const Outcome killed = Play(career + folder.string(), "killed");
        ::unsetenv("RUGBY_CAREER_KILL");
        EXPECT_NE(killed.status, 0);
        EXPECT_NE(killed.out.find("  contract: "), std::string::npos) << "the step was printed";
        ASSERT_TRUE(fs::exists(folder / "career.save"));
        const Outcome resumed = Play(career + folder.string(), "resumed");
        ASSERT_EQ(resumed.status, 0) << resumed.err;
        EXPECT_EQ(resumed.out, twice[0].out) << "killed before save " << kill;
    }
    // Run again on its finished save, it prints the same report.
    EXPECT_EQ(Play(career + (base_ / "killed9").string(), "again").out, twice[0].out);
}

TEST_F(RunnerTest, TheLeagueModesPlayToTheirEnd) {
    const Case cases[] = {
        {"--competition SixNations --team England --seed 2 --length 20", 0, "user's team: England, final position "},
        {"--competition FourNations --seed 2 --length 20", 0, "winner: "},
        {"--competition PacificCup --team Fiji --seed 2 --length 20", 0, "4 matches played"},  // five teams: one rest round
        {"--competition AutumnSeries --team England --seed 2 --length 20", 0, "3 matches played\nwinner: none"},
    };
    std::vector<std::string> runs;
    for (const Case& c : cases) runs.push_back(c.arguments);
    const std::vector<Outcome> outcomes = PlayAtOnce(runs);
    for (size_t i = 0; i < runs.size(); ++i) Expect(outcomes[i], cases[i]);
}

// A batch spread over processes (or machines) by GNU parallel, each part writing its matches'
// documents, summarises to exactly what one process playing the batch prints.
TEST_F(RunnerTest, ABatchSpreadWithGnuParallelSummarisesAsOneBatch) {
    ASSERT_EQ(std::system("parallel --version >/dev/null 2>&1"), 0) << "GNU parallel is missing (tools/setup.sh installs it)";
    const fs::path documents = base_ / "documents";
    const std::string binary = RUGBY_MATCH_BINARY;
    const std::string spread = "parallel --jobs 2 " + binary + " --seed {} --matches 1 --jobs 1 --length 20 --per-match " +
                               documents.string() + " ::: 7 8 9 10 >/dev/null";
    ASSERT_EQ(std::system(spread.c_str()), 0);
    const std::vector<Outcome> wholes = PlayAtOnce({"--seed 7 --matches 4 --jobs 2 --length 20", "--seed 7 --matches 4 --jobs 2 --length 20 --json"});
    for (size_t json = 0; json < 2; ++json) {
        ASSERT_EQ(wholes[json].status, 0) << wholes[json].err;
        const Outcome summary = Play("--summarise " + documents.string() + (json ? " --json" : ""));
        EXPECT_EQ(summary.status, 0) << summary.err;
        EXPECT_EQ(summary.out, wholes[json].out);
    }
    // A part that left a broken document is that seed's error; a missing part leaves a gap.
    std::ofstream(documents / "seed-9.json") << "{\"home\":";
    Expect(Play("--summarise " + documents.string()),
           {"broken", 3, "4 matches, seeds 7 to 10: 3 played to full time, 1 errors\n  error: seed 9: " +
                             (documents / "seed-9.json").string() + ": not a whole match document"});
    fs::remove(documents / "seed-9.json");
    Expect(Play("--summarise " + documents.string()), {"gap", 2, "the documents' seeds are not one run from 7 (seed-10.json)"});
}

// Every figure the result lists that the feed can show is the feed's own count: a match can be
// checked from its feed alone. Messages count for the side that posted them, stoppages for
// the side awarded them (a penalty's scrum is the side's own choice, listed with its option).
TEST_F(RunnerTest, EveryListedFigureAgreesWithWhatTheFeedShows) {
    const Outcome run = Play("--length 900 --seed 4 --json --events");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json result = nlohmann::json::parse(run.out);
    std::map<std::pair<std::string, std::string>, int> posted;
    for (const auto& entry : result["feed"]) ++posted[{entry["side"], entry["message"]}];
    std::map<std::pair<std::string, std::string>, int> awarded;
    for (const auto& event : result["events"]) {
        if (event["event"] == "Stoppage") {
            ++awarded[{event["awarded"], event["restart"]}];
            EXPECT_EQ(event["mark"].size(), 2u);
        } else if (event["event"] == "PenaltyOption" && event["option"] == "Scrum") {
            ++awarded[{event["side"], "Scrum"}];
        }
    }
    const std::vector<std::pair<const char*, std::vector<const char*>>> byMessage = {
        {"Tries", {"ScoreTry"}},
        {"Conversions", {"ScoreConversion"}},
        {"Conversion attempts", {"TakeConversionKick"}},
        {"Penalty goals", {"ScorePenalty"}},
        {"Penalty goal attempts", {"TakePenaltyKick"}},
        {"Drop goals", {"ScoreDropGoal"}},
        {"Ruck turnovers", {"RuckTurnover"}},
        {"Scrum put-ins", {"ScrumPutIn"}},
        {"Scrum turnovers", {"ScrumTurnover"}},
        {"Lineout throws", {"LineoutThrow"}},
        {"Lineouts won", {"LineoutSuccessfulCatch"}},
        {"Lineouts lost", {"LineoutLosePossession"}},
        {"Passes completed", {"SuccessfulPass"}},
        {"Offloads", {"SuccessfulOffload"}},
        {"Tackles", {"StandingTackleSuccess", "DiveTackleSuccess"}},
        {"Tackle breaks", {"TackleBreakaway"}},
        {"Knock-ons", {"KnockOn"}},
        {"Fouls", {"CommitFoul"}},
    };
    const std::vector<std::pair<const char*, const char*>> byStoppage = {
        {"Scrums", "Scrum"}, {"Lineouts", "Lineout"}, {"22 drop-outs", "Dropout"}, {"Penalties awarded", "Penalty"}};
    int putIns = 0;
    for (const char* key : {"home", "away"}) {
        const nlohmann::json& side = result[key];
        const std::string name = side["short"];
        const nlohmann::json& stats = side["stats"];
        for (const auto& [figure, messages] : byMessage) {
            int count = 0;
            for (const char* message : messages) count += posted[{name, message}];
            EXPECT_EQ(stats[figure].get<int>(), count) << key << ": " << figure;
        }
        for (const auto& [figure, restart] : byStoppage) {
            const int count = awarded[{name, restart}];
            EXPECT_EQ(stats[figure].get<int>(), count) << key << ": " << figure;
        }
        // A scrum set up as the half ends is never put in.
        EXPECT_LE(stats["Scrum put-ins"].get<int>(), stats["Scrums"].get<int>()) << key;
        putIns += stats["Scrum put-ins"].get<int>();
    }
    EXPECT_GT(putIns, 0);  // the match is long enough to show them
}

// At any length the ball is in play for a share of the match time played, stoppages cost the
// clock what they take in real time and their set-up times, and the ball is in play for most of
// the real time (the shortest length runs the clock at 240 match s a real s).
TEST_F(RunnerTest, APaceFigureIsAShareOfTheMatchAndNoStoppageRunsTheClockForMinutes) {
    for (const char* const length : {"20", "180"}) {
        SCOPED_TRACE(length);
        const Outcome run = Play(std::string("--seed 3 --json --length ") + length);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json match = nlohmann::json::parse(run.out)["match"];
        EXPECT_GT(match["Ball in play %"].get<double>(), 0.0);
        EXPECT_LE(match["Ball in play %"].get<double>(), 100.0);
        EXPECT_GT(match["Longest stoppage s"].get<double>(), 0.0);
        EXPECT_LE(match["Longest stoppage s"].get<double>(), 180.0);
        EXPECT_GE(match["Open play % of real time"].get<double>(), 50.0);
        EXPECT_LE(match["Open play % of real time"].get<double>(), 100.0);
    }
}

// The records that place the ball: every kick by a side from a point, the ball into touch or
// in-goal where it crossed and by whom, each try's grounding, and every change of state; times
// after the hooter carry the time played on ("40:00+0:47").
TEST_F(RunnerTest, TheFeedPlacesEveryKickCrossingAndTryAndListsEveryStateChange) {
    const Outcome run = Play("--length 900 --seed 4 --json --events");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json result = nlohmann::json::parse(run.out);
    const std::string home = result["home"]["short"], away = result["away"]["short"];
    std::map<std::string, int> counts;
    std::string lastState;
    for (const auto& event : result["events"]) {
        const std::string kind = event["event"];
        const std::string time = event["time"];
        ++counts[kind];
        const bool clock = time.size() >= 5 && time[2] == ':' &&
                           (time.size() == 5 || (time[5] == '+' && time.find(':', 6) != std::string::npos));
        EXPECT_TRUE(clock) << time;
        if (kind == "Kick" || kind == "Touch" || kind == "InGoal" || kind == "Try") {
            EXPECT_EQ(event["mark"].size(), 2u) << kind << " at " << time;
            EXPECT_TRUE(event["side"] == home || event["side"] == away) << kind << " at " << time;
        }
        if (kind == "State") {
            EXPECT_NE(event["state"], lastState) << time;
            lastState = event["state"];
        }
    }
    EXPECT_GT(counts["Kick"], 0);
    EXPECT_GT(counts["Touch"], 0);
    EXPECT_GT(counts["State"], 0);
    EXPECT_EQ(counts["Try"], result["home"]["stats"]["Tries"].get<int>() + result["away"]["stats"]["Tries"].get<int>());
}

// A scrum turnover is the ball won by the side that did not put it in, counted once a scrum.
// The seed is one whose match has a scrum won against the head.
TEST_F(RunnerTest, AScrumTurnoverIsTheBallWonAgainstTheHead) {
    const Outcome run = Play("--length 900 --seed 1 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json result = nlohmann::json::parse(run.out);
    std::string feeder;
    int turnovers = 0;
    bool wonSinceThePutIn = false;
    for (const auto& entry : result["feed"]) {
        if (entry["message"] == "ScrumPutIn") {
            feeder = entry["side"];
            wonSinceThePutIn = false;
        }
        if (entry["message"] != "ScrumTurnover") continue;
        EXPECT_NE(entry["side"], feeder) << entry["time"];
        EXPECT_FALSE(wonSinceThePutIn) << entry["time"];
        wonSinceThePutIn = true;
        ++turnovers;
    }
    EXPECT_GT(turnovers, 0);
    EXPECT_EQ(result["home"]["stats"]["Scrum turnovers"].get<int>() + result["away"]["stats"]["Scrum turnovers"].get<int>(),
              turnovers);
}

}  // namespace
