// rugby-match: plays one match without a window. It builds a set-up record from its
// options, loads the match through the root generator, runs the director's reset as the
// shell does, plays frames with the headless driver until the director ends, and prints a
// live feed of the match messages and the final score and statistics (text, or one JSON
// document with --json, the feed then going to standard error). The same options and seed
// give the same output, byte for byte.
//
// With --matches it plays a batch of seeds, one child process per match, and prints the spread
// of every figure (--per-match keeps each match's own JSON document, byte for byte what the seed
// played alone prints); --devview writes pictures of the pitch and --trace prints players'
// running tasks. Every match lists the players its watch found off the stadium or too fast.
// --assets reads a fixed copy of the assets, so that runs made apart compare.
//
// With --competition it plays a whole competition: every fixture of the user's team is a real
// match between two computer sides, played in a child process like a batch match, whose result
// goes back into the competition; the other fixtures are simulated. It prints the user's
// matches, the tables, the knockout results and the winner.
//
// With --career it plays a career (runner/CareerRun.h): the career player's club matches are
// real matches played like a competition's.
//
// The playing is the runner library's (runner/Runner.h); this program reads the options and
// hands them over.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

#include "assembly/MatchSetUp.h"
#include "match/MatchData.h"
#include "players/PlayerAssets.h"
#include "runner/RunOptions.h"
#include "runner/Runner.h"

namespace {

using namespace RugbyBase;
using Runner::RunOptions;

// ---- [Options]

constexpr const char* kUsage =
    "usage: rugby-match [options]\n"
    "  --home TEAM          home side, by id or name (default 1)\n"
    "  --away TEAM          away side, by id or name (default 2)\n"
    "  --user SIDE          side the user controls: none, home or away (default none)\n"
    "  --difficulty LEVEL   amateur, semipro or pro (default semipro)\n"
    "  --weather PROFILE    weather profile (assets/weather/PROFILE.json; default calm)\n"
    "  --stadium SCENE      stadium scene (default the home side's stadium)\n"
    "  --night              night match (the stadium's \"_night\" scene)\n"
    "  --knockout           a match that cannot end level: extra time (two halves) when level\n"
    "                       at full time, then sudden death\n"
    "  --length SECONDS     real seconds of normal time (default 180)\n"
    "  --start-minute N     begin N match minutes in (default 0)\n"
    "  --seed N             random seed (default 1)\n"
    "  --json               print the result as one JSON document; the feed goes to stderr\n"
    "  --events             with --json, also list each stoppage (reason, side awarded, mark),\n"
    "                       advantage and penalty option as records under \"events\"\n"
    "  --timing             report wall-clock speed on stderr\n"
    "  --check-assets       load every asset a match and the modes need, list each one that\n"
    "                       does not load (file and field) and exit 2 when there is one\n"
    "  --matches N          play N matches from seeds SEED, SEED+1, ... and print the mean,\n"
    "                       minimum and maximum of every statistic; a stalled or hung match is\n"
    "                       an error with its seed (exit status 3)\n"
    "  --jobs N             matches played at once by --matches (default: one per core)\n"
    "  --per-match DIR      with --matches, write each match's JSON document (as --json prints\n"
    "                       it for that seed alone) to DIR/seed-N.json\n"
    "  --summarise DIR      print the summary --matches prints for the documents DIR/seed-N.json\n"
    "                       that --per-match wrote (a batch played in parts, on several machines)\n"
    "                       and play nothing; with --json the summary is a JSON document\n"
    "  --assets DIR         read the assets from DIR instead of the project's assets folder\n"
    "  --devview DIR        write a top-down picture of the pitch to DIR/NNNNN.png\n"
    "  --devview-every S    match seconds between pictures (default 60)\n"
    "  --competition MODE   play a whole competition (assets/modes/MODE.json, e.g. WorldCup):\n"
    "                       the user's fixtures as real matches of two computer sides, the\n"
    "                       rest simulated; prints the tables, the knockout and the winner\n"
    "  --team TEAM          the user's team of the competition, by id or name (default random)\n"
    "  --career SEASONS     play a career of SEASONS seasons: the player's club matches as real\n"
    "                       matches of two computer sides at --length, the rest simulated; prints\n"
    "                       each season's contract, table, promotion, call-ups and the player\n"
    "  --save DIR           the career's save, written after every step and resumed from when\n"
    "                       found (default: a folder of the seed's under the temporary folder)\n"
    "  --career-matches N   play only the club's first N matches of a season, simulate the rest\n"
    "  --outline TREE       print the tree asset (assets/trees/TREE.json, includes expanded) as\n"
    "                       an outline of its node names, two spaces a level, and play nothing\n"
    "  --trace LIST         print the running tasks of players' trees when they change;\n"
    "                       LIST is SIDE:N[,SIDE:N...], SIDE home or away, N from 1,\n"
    "                       or N 'side' for the side's own tree\n"
    "  --help               this text\n";

using MatchLaunch::FindTeam;
using MatchLaunch::Lower;
using MatchLaunch::ParseInt;

// Fills `options`; on a bad option gives the message to print.
std::optional<std::string> ParseOptions(const int argc, char** argv, RunOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--json") {
            options.Json = true;
        } else if (arg == "--events") {
            options.Events = true;
        } else if (arg == "--check-assets") {
            options.CheckAssets = true;
        } else if (arg == "--timing") {
            options.Timing = true;
        } else if (arg == "--night") {
            options.Night = true;
        } else if (arg == "--knockout") {
            options.Knockout = true;
        } else if (arg == "--home" || arg == "--away" || arg == "--weather" || arg == "--stadium" || arg == "--outline" ||
                   arg == "--competition" || arg == "--team") {
            if (!value(text) || text.empty()) return std::string("option ") + std::string(arg) + " needs a value";
            (arg == "--home"          ? options.Home
             : arg == "--away"        ? options.Away
             : arg == "--weather"     ? options.Weather
             : arg == "--outline"     ? options.Outline
             : arg == "--competition" ? options.Competition
             : arg == "--team"        ? options.Team
                                      : options.Stadium) = text;
        } else if (arg == "--user") {
            if (!value(text)) return "option --user needs a value";
            const auto side = MatchLaunch::ParseUserSide(text);
            if (!side) return "--user must be none, home or away, not '" + text + "'";
            options.User = *side;
        } else if (arg == "--difficulty") {
            if (!value(text)) return "option --difficulty needs a value";
            const auto level = MatchLaunch::ParseDifficulty(text);
            if (!level) return "--difficulty must be amateur, semipro or pro, not '" + text + "'";
            options.Difficulty = *level;
        } else if (arg == "--matches" || arg == "--jobs" || arg == "--devview-every") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            const auto number = ParseInt(text, 1, arg == "--devview-every" ? 86400 : 100000);
            if (!number) return std::string(arg) + " must be a whole number from 1, not '" + text + "'";
            (arg == "--matches" ? options.Matches : arg == "--jobs" ? options.Jobs : options.DevViewEvery) = *number;
        } else if (arg == "--career-matches") {
            if (!value(text)) return "option --career-matches needs a number of matches";
            const auto matches = ParseInt(text, 0, 1000);
            if (!matches) return "--career-matches must be a whole number from 0 to 1000, not '" + text + "'";
            options.CareerMatches = *matches;
        } else if (arg == "--career") {
            if (!value(text)) return "option --career needs a number of seasons";
            const auto seasons = ParseInt(text, 1, 100);
            if (!seasons) return "--career must be a whole number of seasons from 1 to 100, not '" + text + "'";
            options.CareerSeasons = *seasons;
        } else if (arg == "--devview" || arg == "--per-match" || arg == "--assets" || arg == "--save") {
            if (!value(text) || text.empty()) return std::string("option ") + std::string(arg) + " needs a directory";
            (arg == "--devview"     ? options.DevViewDir
             : arg == "--per-match" ? options.PerMatchDir
             : arg == "--save"      ? options.SaveDir
                                    : options.AssetDir) = text;
        } else if (arg == "--summarise") {
            if (!value(text) || text.empty()) return "option --summarise needs a directory";
            options.SummariseDir = text;
        } else if (arg == "--trace") {
            if (!value(text) || text.empty()) return "option --trace needs a list of players";
            size_t start = 0;
            while (start <= text.size()) {
                const size_t comma = std::min(text.find(',', start), text.size());
                const std::string item = Lower(text.substr(start, comma - start));
                const size_t colon = item.find(':');
                const std::string side = item.substr(0, colon);
                const std::string who = colon == std::string::npos ? std::string() : item.substr(colon + 1);
                if (colon == std::string::npos || (side != "home" && side != "away") ||
                    (who != "side" && !ParseInt(who, 1, 99))) {
                    return "--trace takes SIDE:N[,SIDE:N...] with SIDE home or away and N from 1 to 99 or 'side', not '" +
                           text.substr(start, comma - start) + "'";
                }
                options.Trace.push_back(item);
                start = comma + 1;
            }
        } else if (arg == "--length" || arg == "--start-minute" || arg == "--seed") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            const bool length = arg == "--length";
            const bool seed = arg == "--seed";
            const auto number = ParseInt(text, seed ? INT32_MIN : (length ? 1 : 0), seed ? INT32_MAX : (length ? 86400 : 79));
            if (!number) {
                return seed ? "--seed must be a whole number, not '" + text + "'"
                            : length ? "--length must be a whole number of seconds from 1 to 86400, not '" + text + "'"
                                     : "--start-minute must be a whole number from 0 to 79, not '" + text + "'";
            }
            (length ? options.LengthSeconds : seed ? options.Seed : options.StartMinute) = *number;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    if (options.Matches > 0 && (!options.DevViewDir.empty() || !options.Trace.empty())) {
        return "--devview and --trace look at one match; they cannot go with --matches";
    }
    if (options.Matches == 0 && !options.PerMatchDir.empty()) return "--per-match goes with --matches";
    if (options.Events && !options.Json && options.PerMatchDir.empty()) return "--events goes with --json or --per-match";
    if (!options.Outline.empty() && (options.Matches > 0 || !options.DevViewDir.empty() || !options.Trace.empty())) {
        return "--outline prints a tree and plays nothing; it cannot go with --matches, --devview or --trace";
    }
    if (!options.Competition.empty() && (options.Matches > 0 || !options.DevViewDir.empty() || !options.Trace.empty() ||
                                         !options.Outline.empty() || options.Json)) {
        return "--competition plays its own fixtures; it cannot go with --matches, --devview, --trace, --outline or --json";
    }
    if (options.Competition.empty() && !options.Team.empty()) return "--team goes with --competition";
    if (options.CareerSeasons > 0 && (options.Matches > 0 || !options.DevViewDir.empty() || !options.Trace.empty() ||
                                      !options.Outline.empty() || options.Json || !options.Competition.empty() || !options.SummariseDir.empty())) {
        return "--career plays its own matches; it cannot go with --matches, --devview, --trace, --outline, --json, --competition or --summarise";
    }
    if (options.CareerSeasons == 0 && (!options.SaveDir.empty() || options.CareerMatches >= 0)) return "--save and --career-matches go with --career";
    if (!options.SummariseDir.empty() && (options.Matches > 0 || !options.DevViewDir.empty() || !options.Trace.empty() ||
                                          !options.Outline.empty() || !options.Competition.empty() || options.Events)) {
        return "--summarise plays nothing; it goes with --json only";
    }
    if (options.Matches > 0 && static_cast<int64_t>(options.Seed) + options.Matches - 1 > INT32_MAX) {
        return "--seed and --matches give seeds beyond " + std::to_string(INT32_MAX);
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    if (const auto error = ParseOptions(argc, argv, options)) return Runner::Fail(*error + "\n" + kUsage, 2);
    if (options.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.CheckAssets) return Runner::CheckEveryAsset(options);
    if (!options.Outline.empty()) return Runner::PrintOutline(options);
    if (!options.Competition.empty()) return Runner::PlayCompetition(options);
    if (options.CareerSeasons > 0) return Runner::PlayCareer(options);
    if (options.Matches > 0) return Runner::PlayBatch(options);
    if (!options.SummariseDir.empty()) return Runner::SummariseDocuments(options);
#if defined(__SANITIZE_ADDRESS__) || defined(RUGBY_PROFILE_GENERATE)
    // The leak check at exit looks at everything the match left, and a training run writes its
    // profile at exit, so there the world is torn down and the process ends as usual.
    return Runner::PlayMatch(options);
#else
    // The process ends with its one match, as a batch's child does: the exit frees the world
    // at once, where tearing it down object by object cost a few per cent of a short match.
    options.ExitAfterMatch = true;
    const int code = Runner::PlayMatch(options);
    std::fflush(nullptr);
    _exit(code);
#endif
}
