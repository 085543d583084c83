#pragma once
// Runner: matches played without a window, as rugby-match plays them. One match with its live
// feed and result (text, or one JSON document), a batch of seeds played in child processes and
// summarised, the summary of documents a batch wrote, a whole competition, a career; each prints
// what it played and gives the program's exit status (0, 1 the run failed, 2 bad options or
// data, 3 a match stalled or hung).
//
//   Runner::RunOptions options;
//   options.Seed = 7;
//   options.Json = true;
//   return Runner::PlayMatch(options);
//
// The same options and seed give the same output, byte for byte.
#include <cstdio>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runner/RunOptions.h"

namespace Runner {

// A match's figure of each kind of restart is named this and the kind.
inline constexpr const char* kRestartPrefix = "Restart ";

// Plays one match. With `batch` set the feed is silent and the batch figures (or the stall)
// go into it, and the match's JSON document goes to `document` when given; otherwise the feed
// and the result are printed.
int PlayMatch(const RunOptions& options, nlohmann::ordered_json* batch = nullptr, std::FILE* document = nullptr);
// Plays options.Matches seeds from options.Seed and prints the spread of every figure.
int PlayBatch(const RunOptions& options);
// Prints the summary of the documents a batch wrote to options.SummariseDir.
int SummariseDocuments(const RunOptions& options);
// Plays the competition options.Competition through to its winner.
int PlayCompetition(const RunOptions& options);
// Plays a career of options.CareerSeasons seasons.
int PlayCareer(const RunOptions& options);
// Lists every asset a match and the modes need that does not load.
int CheckEveryAsset(const RunOptions& options);
// Prints the tree options.Outline as an outline of its node names.
int PrintOutline(const RunOptions& options);

// Prints "rugby-match: <message>" on standard error and gives `code`.
int Fail(const std::string& message, int code);
// Makes the folder when it is missing and proves that files can be written in it, so that an
// output folder that cannot take them is refused before any match is played.
std::optional<std::string> CheckWritableFolder(const std::string& option, const std::string& folder);

}  // namespace Runner
