// A batch of seeds played in child processes, several at once, and the spread of every figure;
// the same summary of the documents a batch wrote.
#include "runner/Runner.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembly/MatchSetUp.h"
#include "runner/ChildMatches.h"

namespace Runner {

using namespace RugbyBase;
using MatchLaunch::ParseInt;

// Gathers one Finished record per seed and reduces their JSON text to a mean, minimum and maximum
// for each figure. PlayBatch fills the records from child processes and SummariseDocuments from
// stored documents; both sort them by seed and hand them to PrintBatchSummary, which cannot tell
// them apart. The first match without an error fixes the names and order of the figures, so later
// matches must carry the same ones. A seed that failed becomes an entry in the error list and adds
// nothing to the spreads.
struct Spread {
    double Sum = 0.0;
    double Min = 0.0;
    double Max = 0.0;
    int Count = 0;
    void Add(const double value) {
        // The first value replaces the initial zeros. Adding 5 and then 3 gives a minimum of 3;
        // starting from 0 it would stay at 0 for any positive figure.
        Min = Count == 0 ? value : std::min(Min, value);
        Max = Count == 0 ? value : std::max(Max, value);
        Sum += value;
        ++Count;
    }
    // With nothing added the mean is 0 instead of a division by zero.
    double Mean() const { return Count ? Sum / Count : 0.0; }
    nlohmann::ordered_json Json() const { return {{"mean", Mean()}, {"min", Min}, {"max", Max}}; }
};

int PrintBatchSummary(const RunOptions& options, const std::vector<Finished>& done, int32_t jobs,
                      std::chrono::steady_clock::time_point wallStart);

// Keeps up to `jobs` children running and refills free places after each Collect. Matches finish
// in any order, so the records are sorted before they are used.
int PlayBatch(const RunOptions& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    // Checked before the first child starts, so a bad folder is reported once and no match is
    // played for nothing.
    if (!options.PerMatchDir.empty()) {
        if (const auto unwritable = CheckWritableFolder("--per-match", options.PerMatchDir)) return Fail(*unwritable, 2);
    }
    // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps the loop
    // below able to start a match.
    const int32_t jobs = options.Jobs > 0 ? options.Jobs
                                          : std::max<int32_t>(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    std::vector<Running> running;
    std::vector<Finished> done;
    // Status 2 marks bad input. The lambda holds `done` by reference, so each call sees the
    // records collected since the last one.
    const auto badInput = [&done] {
        return std::find_if(done.begin(), done.end(), [](const Finished& f) { return f.Status == 2; });
    };
    int32_t next = 0;
    while (next < options.Matches || !running.empty()) {
        // Bad assets or an unwritable output fail every seed alike: start no more matches.
        while (next < options.Matches && static_cast<int32_t>(running.size()) < jobs && badInput() == done.end()) {
            // Seeds are consecutive: a first seed of 100 with 3 matches plays 100, 101 and 102.
            const auto child = StartChild(options, options.Seed + next);
            if (!child) return Fail("could not start a match process", 1);
            running.push_back(*child);
            ++next;
        }
        // Nothing runs at this point only when bad input has stopped new starts. Without the break
        // the outer condition would stay true while seeds remain, with no child left to collect.
        if (running.empty()) break;
        Collect(running, done);
    }
    std::sort(done.begin(), done.end(), [](const Finished& a, const Finished& b) { return a.Seed < b.Seed; });
    // One bad input fails the whole batch without a summary. After the sort, the message comes
    // from the lowest such seed, not from whichever child ended first.
    if (const auto bad = badInput(); bad != done.end()) {
        // With exceptions switched off, text that is not JSON comes back as a discarded value,
        // which is tested before any field is looked up.
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(bad->Output, nullptr, false);
        const bool named = !figures.is_discarded() && figures.contains("error") && figures["error"].is_string();
        return Fail(named ? figures["error"].get<std::string>() : "the match process failed", 2);
    }
    return PrintBatchSummary(options, done, jobs, wallStart);
}

// The summary of a batch from its matches' figures, `done` in the order of their seeds: the
// seeds SEED to SEED + MATCHES - 1 of `options`.
int PrintBatchSummary(const RunOptions& options, const std::vector<Finished>& done, const int32_t jobs,
                      const std::chrono::steady_clock::time_point wallStart) {
    // name -> home, away, match spreads, in the order of the first match's figures
    std::vector<std::string> names;
    std::vector<std::array<Spread, 3>> spreads;
    std::vector<std::string> matchNames;
    std::vector<Spread> matchSpreads;
    nlohmann::ordered_json errors = nlohmann::ordered_json::array();
    nlohmann::ordered_json playerFaults = nlohmann::ordered_json::array();
    for (const auto& [seed, text, status] : done) {
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(text, nullptr, false);
        // No usable figures at all: either the child's text did not parse, or it holds an error
        // and no sides. A match that has both sides and an error is dealt with further down.
        if (figures.is_discarded() || !figures.contains("sides")) {
            errors.push_back({{"seed", seed}, {"error", figures.is_discarded() || !figures.contains("error")
                                                            ? std::string("the match process failed")
                                                            : figures["error"].get<std::string>()}});
            continue;
        }
        // Read before the error check, so a match that failed part-way still reports its player
        // faults.
        if (figures.contains("playerFaults")) {
            for (const auto& fault : figures["playerFaults"]) playerFaults.push_back({{"seed", seed}, {"fault", fault}});
        }
        if (figures.contains("error")) {
            errors.push_back({{"seed", seed}, {"error", figures["error"]}});
            continue;
        }
        // The ordered JSON type keeps the order in which figures were written, and that becomes
        // the order of the rows. The spreads are sized here once, parallel to the names.
        if (names.empty()) {
            for (const auto& [name, _] : figures["sides"].items()) names.push_back(name);
            for (const auto& [name, _] : figures["match"].items()) matchNames.push_back(name);
            spreads.resize(names.size());
            matchSpreads.resize(matchNames.size());
        }
        for (size_t i = 0; i < names.size(); ++i) {
            const double home = figures["sides"][names[i]][0].get<double>();
            const double away = figures["sides"][names[i]][1].get<double>();
            spreads[i][0].Add(home);
            spreads[i][1].Add(away);
            // The third spread takes each match's own total. Scores of 10-20 and 30-5 give totals
            // of 30 and 35, so its minimum is 30, not the 15 that the two sides' minimums add up
            // to.
            spreads[i][2].Add(home + away);
        }
        for (size_t i = 0; i < matchNames.size(); ++i) matchSpreads[i].Add(figures["match"][matchNames[i]].get<double>());
    }
    // Each record adds at most one error, so the difference is the number of matches that went
    // into the spreads.
    const int played = static_cast<int>(done.size()) - static_cast<int>(errors.size());
    // Results from the points, and every kind of restart that no match of the batch saw.
    int results[3] = {0, 0, 0};  // home wins, away wins, draws
    for (const auto& [seed, text, status] : done) {
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(text, nullptr, false);
        // The same conditions as in the first pass, so the three results add up to `played`.
        if (figures.is_discarded() || figures.contains("error") || !figures.contains("sides")) continue;
        const nlohmann::ordered_json& points = figures["sides"]["Points"];
        const double home = points[0].get<double>();
        const double away = points[1].get<double>();
        // Picks the slot from the points: 20-13 counts in 0, 13-20 in 1 and 13-13 in 2.
        ++results[home > away ? 0 : away > home ? 1 : 2];
    }
    nlohmann::ordered_json unseen = nlohmann::ordered_json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        // rfind with position 0 tests for a prefix. A maximum of 0 in the match spread means that
        // neither side had this restart in any match.
        if (names[i].rfind(kRestartPrefix, 0) == 0 && spreads[i][2].Max == 0.0) unseen.push_back(names[i]);
    }
    if (options.Json) {
        nlohmann::ordered_json stats = nlohmann::ordered_json::object();
        for (size_t i = 0; i < names.size(); ++i) {
            stats[names[i]] = {{"home", spreads[i][0].Json()}, {"away", spreads[i][1].Json()}};
            // A name ending in '%' is a share, and adding two sides' shares says nothing: 55 and
            // 45 make 100.
            if (names[i].back() != '%') stats[names[i]]["match"] = spreads[i][2].Json();
        }
        for (size_t i = 0; i < matchNames.size(); ++i) stats[matchNames[i]] = {{"match", matchSpreads[i].Json()}};
        const nlohmann::ordered_json document = {{"matches", options.Matches},
                                                 {"firstSeed", options.Seed},
                                                 {"played", played},
                                                 {"errors", errors},
                                                 {"playerFaults", playerFaults},
                                                 {"homeWins", results[0]},
                                                 {"awayWins", results[1]},
                                                 {"draws", results[2]},
                                                 {"restartKindsNotSeen", unseen},
                                                 {"stats", stats}};
        std::printf("%s\n", document.dump(2).c_str());
    } else {
        // The brackets take 1 off before the seed is added, so a single match at the largest
        // 32-bit seed does not overflow on the way to its last seed.
        std::printf("%d matches, seeds %d to %d: %d played to full time, %zu errors\n", options.Matches, options.Seed,
                    options.Seed + (options.Matches - 1), played, errors.size());
        for (const auto& error : errors) {
            std::printf("  error: seed %d: %s\n", error["seed"].get<int>(), error["error"].get<std::string>().c_str());
        }
        for (const auto& fault : playerFaults) {
            std::printf("  player fault: seed %d: %s\n", fault["seed"].get<int>(), fault["fault"].get<std::string>().c_str());
        }
        // With no match played there are no rows to print, so the text form ends after the errors.
        // The JSON form still prints its document and reaches the return at the end.
        if (played == 0) return 3;
        std::printf("\n%-26s %23s %23s %23s\n", "per match", "home mean/min/max", "away mean/min/max", "match mean/min/max");
        const auto cell = [](const Spread& s) {
            char text[40];
            // 9 + 6 + 6 digits and two spaces fill the 23 characters of a column; larger values
            // push the column wider.
            std::snprintf(text, sizeof(text), "%9.2f %6.1f %6.1f", s.Mean(), s.Min, s.Max);
            return std::string(text);
        };
        for (size_t i = 0; i < names.size(); ++i) {
            const bool share = names[i].back() == '%';
            std::printf("%-26s %23s %23s %23s\n", names[i].c_str(), cell(spreads[i][0]).c_str(),
                        cell(spreads[i][1]).c_str(), share ? "" : cell(spreads[i][2]).c_str());
        }
        for (size_t i = 0; i < matchNames.size(); ++i) {
            std::printf("%-26s %23s %23s %23s\n", matchNames[i].c_str(), "", "", cell(matchSpreads[i]).c_str());
        }
        std::printf("\nresults: home wins %d, away wins %d, draws %d\n", results[0], results[1], results[2]);
        std::string missing;
        for (const auto& name : unseen) missing += (missing.empty() ? "" : ", ") + name.get<std::string>();
        std::printf("restart kinds not seen: %s\n", missing.empty() ? "none" : missing.c_str());
    }
    // Timing goes to stderr, so the summary on stdout can be parsed or compared between runs.
    if (options.Timing) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::fprintf(stderr, "%d matches in %.2f s of wall time with %d at once\n", options.Matches, wall, jobs);
    }
    // One failed seed is enough for 3, even though the summary was printed. Player faults alone
    // leave the result at 0.
    return errors.empty() ? 0 : 3;
}

// The figures a batch match sends its parent, rebuilt from the JSON document --per-match wrote
// for it: every side figure in the document's order, home then away, and the match's figures.
nlohmann::ordered_json FiguresOfDocument(const nlohmann::ordered_json& document, const int32_t seed) {
    // at() throws when a section is missing, and SummariseDocuments turns the exception into that
    // seed's error.
    nlohmann::ordered_json figures = {{"sides", nlohmann::ordered_json::object()}, {"match", document.at("match")}};
    const nlohmann::ordered_json& home = document.at("home").at("stats");
    const nlohmann::ordered_json& away = document.at("away").at("stats");
    // The home side's names lead: each needs a number on the away side too, while a name that only
    // the away side has is not carried over.
    for (const auto& [name, value] : home.items()) {
        if (!value.is_number()) throw std::invalid_argument("home.stats." + name + " is not a number");
        if (!away.contains(name) || !away[name].is_number()) throw std::invalid_argument("away.stats." + name + " is missing");
        figures["sides"][name] = nlohmann::ordered_json::array({value, away[name]});
    }
    for (const auto& [name, value] : figures["match"].items()) {
        if (!value.is_number()) throw std::invalid_argument("match." + name + " is not a number");
    }
    figures["seed"] = seed;
    // Copied so that a stored match with an error is kept out of the spreads, just as it is when
    // it comes from a child.
    if (document.contains("error")) figures["error"] = document["error"];
    if (document.contains("playerFaults")) figures["playerFaults"] = document["playerFaults"];
    return figures;
}

// Merges the documents a batch (or its parts, played apart) wrote with --per-match into the
// summary one batch of their seeds prints. A document that is not a whole match's (a match
// that hung or could not be loaded leaves an empty one) is that seed's error, as in the batch.
int SummariseDocuments(const RunOptions& options) {
    namespace fs = std::filesystem;
    std::error_code failed;
    std::vector<Finished> done;
    fs::directory_iterator entries(options.SummariseDir, failed);
    if (failed) return Fail("--summarise: " + options.SummariseDir + ": " + failed.message(), 2);
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("seed-", 0) != 0 || entry.path().extension() != ".json") continue;
        // Drops the five characters of "seed-" and the five of ".json": "seed-42.json" has 12, so
        // 2 are taken from position 5. Files whose middle is not a number are passed over without
        // an error.
        const auto seed = ParseInt(name.substr(5, name.size() - 10), INT32_MIN, INT32_MAX);
        if (!seed) continue;
        std::ifstream in(entry.path());
        const nlohmann::ordered_json document = nlohmann::ordered_json::parse(in, nullptr, false);
        std::string error = entry.path().string() + ": not a whole match document";
        if (!document.is_discarded() && document.is_object()) {
            try {
                done.push_back({*seed, FiguresOfDocument(document, *seed).dump(), 0});
                continue;
            } catch (const std::exception& bad) {  // a field missing or of the wrong kind
                error = entry.path().string() + ": " + bad.what();
            }
        }
        // This record has no "sides", which is how PrintBatchSummary recognises it as an error and
        // prints the text.
        done.push_back({*seed, nlohmann::ordered_json({{"seed", *seed}, {"error", error}}).dump(), 3});
    }
    if (done.empty()) return Fail("--summarise: " + options.SummariseDir + ": no seed-N.json documents", 2);
    std::sort(done.begin(), done.end(), [](const Finished& a, const Finished& b) { return a.Seed < b.Seed; });
    RunOptions batch = options;
    batch.Seed = done.front().Seed;
    batch.Matches = static_cast<int32_t>(done.size());
    batch.Timing = false;
    // Seeds 5, 6 and 7 give 5 + 3 - 1 = 7 and pass; 5 and 7 give 6, which is not the last seed,
    // and are refused. The sum is taken in 64 bits because seeds may lie at the end of the 32-bit
    // range.
    if (static_cast<int64_t>(batch.Seed) + batch.Matches - 1 != done.back().Seed) {
        return Fail("--summarise: " + options.SummariseDir + ": the documents' seeds are not one run from " +
                        std::to_string(batch.Seed) + " (seed-" + std::to_string(done.back().Seed) + ".json)",
                    2);
    }
    // The job count and start time are only used for the timing line, which is switched off above.
    return PrintBatchSummary(batch, done, 1, std::chrono::steady_clock::now());
}

}  // namespace Runner
