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
// With --career it plays a career (apps/RugbyMatchCareer.cpp): the career player's club matches
// are real matches played here like a competition's.
//
// Sections: [Options] [Set-up record] [Feed] [Result] [Watch] [Main] [Batch] [Competition] [Career]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "behavior/BehaviorTree.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Statistics.h"
#include "championship/Terms.h"
#include "apps/RugbyMatchCareer.h"
#include "career/CareerPlayer.h"
#include "localisation/Localisation.h"
#include "modes/ChallengeMode.h"
#include "modes/ModeAssets.h"
#include "modes/PlayNow.h"
#include "modes/RugbyChampionshipBase.h"
#include "modes/WorldCup.h"
#include "saves/GameStateStore.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "assembly/MatchWatch.h"
#include "player_ai/PlayerAI.h"
#include "players/Player.h"
#include "players/PlayerAssets.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/StadiumWeather.h"
#include "team_tactics/TeamAI.h"

namespace {

using namespace RugbyBase;

// The game's own target frame rate; physics keeps its fixed step whatever the frame.
constexpr int kFramesPerSecond = 30;
constexpr float kFrameTime = 1.0f / kFramesPerSecond;
constexpr const char* kRestartPrefix = "Restart ";
constexpr int kLoadFrameLimit = 60 * kFramesPerSecond;
// A frame that has not ended after this much wall time never will: the match is hung.
constexpr unsigned kHungFrameWallSeconds = 30;

// ---- [Options]

struct Options {
    std::string Home = "1";
    std::string Away = "2";
    MatchData::UserTeamSelection User = MatchData::UserTeamSelection::Neither;
    PlayerAssets::Difficulty Difficulty = PlayerAssets::Difficulty::SemiPro;
    std::string Weather;
    std::string Stadium;
    bool Night = false;
    bool Knockout = false;  // normal time may not end level: extra time, then sudden death
    int32_t LengthSeconds = 180;
    int32_t StartMinute = 0;
    int32_t Seed = 1;
    bool Json = false;
    bool Events = false;  // with Json: the feed's stoppages, advantages and penalty options as records
    bool Timing = false;
    bool Help = false;
    bool CheckAssets = false;
    int32_t Matches = 0;  // 0: one match with its feed; N: a batch of N seeds from Seed
    int32_t Jobs = 0;     // parallel matches of a batch; 0: as many as the machine has cores
    std::string DevViewDir;
    int32_t DevViewEvery = 60;  // match seconds between pictures
    std::vector<std::string> Trace;  // SIDE:INDEX of players whose running tasks are printed
    std::string PerMatchDir;  // a batch writes each match's JSON document to DIR/seed-N.json
    std::string AssetDir;     // assets read from here instead of the project's folder
    std::string Outline;      // a tree asset to print as an outline instead of playing
    std::string Competition;  // a mode to play through instead of one match
    std::string Team;         // the user's team of the competition; empty: a random one
    std::string SummariseDir;  // a folder of --per-match documents to summarise instead of playing
    int32_t CareerSeasons = 0;  // a career of this many seasons instead of one match
    std::string SaveDir;        // the career's save folder
    int32_t CareerMatches = -1;  // real club matches a season; -1: all
    // A career's sides, given whole in place of Home and Away.
    std::shared_ptr<const TeamData> HomeRecord;
    std::shared_ptr<const TeamData> AwayRecord;
};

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
std::optional<std::string> ParseOptions(const int argc, char** argv, Options& options) {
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

// ---- [Set-up record]

MatchSetUp BuildSetUp(const Options& options) {
    MatchSetUpChoices choices;
    choices.Home = options.Home;
    choices.Away = options.Away;
    choices.User = options.User;
    choices.Difficulty = options.Difficulty;
    choices.Weather = options.Weather;
    choices.Stadium = options.Stadium;
    choices.Night = options.Night;
    choices.LengthSeconds = options.LengthSeconds;
    choices.StartMinute = options.StartMinute;
    choices.Knockout = options.Knockout;
    choices.HomeRecord = options.HomeRecord;
    choices.AwayRecord = options.AwayRecord;
    return MatchLaunch::Build(choices);
}

// ---- [Feed]

std::string SideOf(const Engine::Ref<Team>& team) {
    return team && team->TeamData ? team->TeamData->ShortTeamName : std::string("---");
}

const char* PenaltyOptionName(const Match::PenaltyOption option) {
    switch (option) {
        case Match::PenaltyOption::TapAndGo: return "TapAndGo";
        case Match::PenaltyOption::KickToTouch: return "KickToTouch";
        case Match::PenaltyOption::KickToGoal: return "KickToGoal";
        case Match::PenaltyOption::Scrum: return "Scrum";
        case Match::PenaltyOption::Lineout: return "Lineout";
    }
    return "?";
}

// Where a restart is taken: the set piece's mark, or the ball waiting on its spot.
Engine::Vector2 RestartMark(const Match& match) {
    const Match::MatchState state = match.State();
    if ((state == Match::MatchState::Scrum || state == Match::MatchState::Lineout) && match.CurrentBreakdown) {
        return match.CurrentBreakdown->CurrentPosition;
    }
    const Ball* const ball = match.Ball.Get();
    return ball ? ball->PitchPosition() : Engine::Vector2(0.0f, 0.0f);
}

// The names the rules tree announces its restarts under.
bool IsRestartNotice(const std::string& name) {
    return name == "Scrum" || name == "Lineout" || name == "Penalty" || name == "Dropout";
}

std::string MarkText(const Engine::Vector2 mark) {
    char text[48];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", mark.x, mark.y);
    return text;
}

// The match time as the feed shows it: after the hooter, the time played on beyond it
// ("80:00+1:12").
std::string FeedTime(const Match& match, const float time) {
    std::string text = MatchClock::GetDisplayTimeMMSS(time);
    const MatchClock* const clock = match.Clock.Get();
    if (!clock || !clock->PeriodTimeEnded()) return text;
    const int over = static_cast<int>(clock->CurrentOfficialTimeRaw() - clock->CurrentOfficialTimeClamped());
    if (over <= 0) return text;
    char extra[32];
    std::snprintf(extra, sizeof(extra), "+%d:%02d", over / 60, over % 60);
    return text + extra;
}

// The side of whoever last had the ball: its carrier, else the player who last held it.
std::string LastPlayedBy(const Ball& ball) {
    for (const PlayerRef& player : {ball.PossessionPlayer(), ball.PreviousPossessionPlayer()}) {
        if (const IMatchPlayer* const p = player.Interface()) return SideOf(p->GetTeam());
    }
    return "---";
}

bool Has(const PitchLocation flags, const PitchLocation flag) { return (flags & flag) == flag; }

// The feed of one match: every message as it is posted and, so that a match can be checked
// against the laws from the feed alone, each stoppage's reason, the side awarded it and its
// mark, each advantage's start and end, and each penalty's chosen option. With `events` the
// JSON document also carries them as records.
class Feed {
public:
    Feed(std::FILE* out, const bool json, const bool events) : _out(out), _json(json), _events(json && events) {}

    void Message(const Match& match, const MatchBehavior::BaseMessage& message) {
        const std::string time = FeedTime(match, message.MatchTime.value_or(0.0f));
        // A player's own report of an offence ("CommitFoul") is a message like any other: the
        // rules tree's restart notice that answers it is the stoppage.
        const auto* const notice = dynamic_cast<const MatchBehavior::InfringementMessage*>(&message);
        if (!notice || !IsRestartNotice(message.MessageName)) {
            Line(time, SideOf(message.ReferenceTeam), message.MessageName);
            if (message.MessageName == "ScoreTry" && match.Ball) {
                Record(match, SideOf(message.ReferenceTeam), "Try", "Try grounded", match.Ball->PitchPosition(), true);
            }
            return;
        }
        // A penalty awarded straight after another still has its own choice to report.
        if (message.MessageName == "Penalty") {
            _option.reset();
            _penaltyAwarded = true;
        }
        const Engine::Vector2 mark = RestartMark(match);
        const std::string reason = notice->InfringementType.empty() ? std::string("-") : notice->InfringementType;
        Line(time, SideOf(message.ReferenceTeam),
             message.MessageName + " to " + SideOf(notice->AwardedTeam) + ", " + reason + ", at " + MarkText(mark));
        if (_events) {
            _records.push_back({{"time", time},
                                {"event", "Stoppage"},
                                {"restart", message.MessageName},
                                {"reason", notice->InfringementType},
                                {"offender", SideOf(message.ReferenceTeam)},
                                {"awarded", SideOf(notice->AwardedTeam)},
                                {"mark", {Round1(mark.x), Round1(mark.y)}}});
        }
    }
    void State(const Match* match, const DirectorState::HighLevelState state) {
        const float time = match && match->Clock ? match->Clock->CurrentOfficialTimeClamped() : 0.0f;
        Line(MatchClock::GetDisplayTimeMMSS(time), "---", std::string("Director: ") + ToString(state));
    }
    // Looked at once a frame: only a change writes anything.
    void Frame(const Match& match) {
        const Advantage* const advantage = match.CurrentAdvantage.get();
        // A new advantage can take the place of the one before in the same frame.
        if (advantage != _advantage || (advantage && advantage->MatchRealTime != _advantageTime)) {
            if (_advantage) Record(match, _advantageTeam, "AdvantageEnd", "Advantage over", Engine::Vector2(), false);
            if (advantage) {
                _advantageTeam = SideOf(advantage->AdvantageTeam);
                _advantageTime = advantage->MatchRealTime;
                Record(match, _advantageTeam, "AdvantageStart", "Advantage", advantage->AdvantagePosition, true);
            }
            _advantage = advantage;
        }
        const std::optional<Match::PenaltyOption> option =
            match.State() == Match::MatchState::Penalty ? match.SelectedPenaltyOption() : std::nullopt;
        if (option != _option) {
            if (option) {
                const std::string name = PenaltyOptionName(*option);
                Record(match, SideOf(match.PossessionTeam()), "PenaltyOption", "Penalty option " + name,
                       RestartMark(match), true, name);
                _penaltyAwarded = false;
            }
            _option = option;
        }
        const Match::MatchState state = match.State();
        // A scrum chosen is set up in the frame the penalty is given: the Penalty state never shows.
        if (_penaltyAwarded && state == Match::MatchState::Scrum) {
            Record(match, SideOf(match.PossessionTeam()), "PenaltyOption", "Penalty option Scrum", RestartMark(match),
                   true, "Scrum");
        }
        if (state != Match::MatchState::Penalty) _penaltyAwarded = false;
        if (state != _state) {
            _state = state;
            Record(match, "---", "State", std::string("State ") + ToString(state), Engine::Vector2(), false, {}, ToString(state));
        }
        const Ball* const ball = match.Ball.Get();
        if (!ball) return;
        const Ball::Mode mode = ball->BallMode();
        if (mode != _ballMode) {
            _ballMode = mode;
            if (mode == Ball::Mode::Kicked) {
                Record(match, SideOf(match.PossessionTeam()), "Kick", "Kick", ball->PitchPosition(), true);
            }
        }
        const PitchLocation location = ball->CurrentLocation();
        if (Has(location, PitchLocation::Touch) && !Has(_location, PitchLocation::Touch)) {
            Record(match, LastPlayedBy(*ball), "Touch", "Into touch, last played by this side", ball->PitchPosition(), true);
        }
        if (Has(location, PitchLocation::InGoal) && !Has(_location, PitchLocation::InGoal)) {
            Record(match, LastPlayedBy(*ball), "InGoal", "Into in-goal, last played by this side", ball->PitchPosition(),
                   true);
        }
        _location = location;
    }
    nlohmann::ordered_json& Entries() { return _entries; }
    nlohmann::ordered_json& Events() { return _records; }

private:
    static double Round1(const float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }
    void Record(const Match& match, const std::string& side, const char* event, const std::string& text,
                const Engine::Vector2 mark, const bool marked, const std::string& option = {},
                const char* state = nullptr) {
        const std::string time = FeedTime(match, match.Clock ? match.Clock->CurrentOfficialTimeClamped() : 0.0f);
        Line(time, side, marked ? text + " at " + MarkText(mark) : text);
        if (!_events) return;
        nlohmann::ordered_json record = {{"time", time}, {"event", event}, {"side", side}};
        if (marked) record["mark"] = {Round1(mark.x), Round1(mark.y)};
        if (!option.empty()) record["option"] = option;
        if (state) record["state"] = state;
        _records.push_back(std::move(record));
    }
    void Line(const std::string& time, const std::string& side, const std::string& text) {
        if (_out) std::fprintf(_out, "%s  %-4s %s\n", time.c_str(), side.c_str(), text.c_str());
        if (_json) _entries.push_back({{"time", time}, {"side", side}, {"message", text}});
    }
    std::FILE* _out;
    bool _json;
    bool _events;
    const Advantage* _advantage = nullptr;  // compared, never read: it may be gone
    float _advantageTime = 0.0f;
    std::string _advantageTeam;
    std::optional<Match::PenaltyOption> _option;
    bool _penaltyAwarded = false;
    std::optional<Match::MatchState> _state;
    Ball::Mode _ballMode = Ball::Mode::Loose;
    PitchLocation _location = PitchLocation::PlayingArea;
    nlohmann::ordered_json _entries = nlohmann::ordered_json::array();
    nlohmann::ordered_json _records = nlohmann::ordered_json::array();
};

// ---- [Result]

std::string TeamName(const Engine::Ref<Team>& team, const bool shortName) {
    if (!team || !team->TeamData) return "---";
    return shortName ? team->TeamData->ShortTeamName : team->TeamData->FullTeamName;
}

// Whole numbers print as such; shares and seconds with one decimal.
std::string Cell(const double value) {
    char text[32];
    if (value == std::floor(value)) {
        std::snprintf(text, sizeof(text), "%.0f", value);
    } else {
        std::snprintf(text, sizeof(text), "%.1f", value);
    }
    return text;
}

void PrintText(const Match& match, const MatchFigureList& figures, const std::string& endCondition,
               const float matchTime) {
    const MatchRules* const rules = match.Rules.Get();
    std::printf("\n%s: %s %d - %d %s (%s)\n", endCondition.c_str(), TeamName(match.HomeTeam, false).c_str(),
                rules ? rules->GetScore(true) : 0, rules ? rules->GetScore(false) : 0,
                TeamName(match.AwayTeam, false).c_str(), MatchClock::GetDisplayTimeMMSS(matchTime).c_str());
    std::printf("%-28s %8s %8s\n", "", TeamName(match.HomeTeam, true).c_str(), TeamName(match.AwayTeam, true).c_str());
    for (const SideFigure& figure : figures.Sides) {
        std::printf("%-28s %8s %8s\n", figure.Name.c_str(), Cell(figure.Home).c_str(), Cell(figure.Away).c_str());
    }
    for (const auto& [name, value] : figures.Match) std::printf("%-28s %17s\n", name.c_str(), Cell(value).c_str());
}

// Counts as whole numbers, shares and seconds as they are.
nlohmann::ordered_json Number(const double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return static_cast<int64_t>(value);
    return value;
}

nlohmann::ordered_json SideJson(const Match& match, const MatchFigureList& figures, const bool home) {
    const Engine::Ref<Team>& team = home ? match.HomeTeam : match.AwayTeam;
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    for (const SideFigure& figure : figures.Sides) stats[figure.Name] = Number(home ? figure.Home : figure.Away);
    const MatchRules* const rules = match.Rules.Get();
    return {{"team", TeamName(team, false)},
            {"short", TeamName(team, true)},
            {"score", rules ? rules->GetScore(home) : 0},
            {"possession", static_cast<int32_t>(Engine::Mathf::RoundHalfToEven(team && team->TeamStats
                                                                                    ? team->TeamStats->PossessionPercentage()
                                                                                    : 0.0f))},
            {"stats", stats}};
}

// The tallies a competition's fixture takes from the match, the home side's as "your" side.
nlohmann::ordered_json ResultJson(const Match& match) {
    const auto statsOf = [](const Engine::Ref<Team>& team) { return team ? team->TeamStats.Get() : nullptr; };
    const Championship::MatchYourResult result =
        RugbyChampionshipBase::ResultFromStats(statsOf(match.HomeTeam), statsOf(match.AwayTeam));
    nlohmann::ordered_json sides = nlohmann::ordered_json::array();
    for (const Championship::YourResultTeam& side : result.Teams) {
        sides.push_back({side.Tries, side.Conversions, side.PenaltyGoals, side.DropGoals, side.Possession, side.Turnovers,
                         side.Penalties, side.LineoutsWon});
    }
    return sides;
}

// ---- [Watch]

// The development view and the trace: pictures of the pitch every so many match seconds,
// and the running tasks of chosen players' trees whenever they change.
class DevWatch {
public:
    DevWatch(const Options& options, Director& director, std::FILE* traceOut)
        : _options(options), _director(director), _match(*director.Match), _traceOut(traceOut) {}

    // Resolves the traced players; the message for one that does not exist.
    std::optional<std::string> ResolveTrace() {
        for (const std::string& item : _options.Trace) {
            const bool home = item.rfind("home", 0) == 0;
            const std::string who = item.substr(item.find(':') + 1);
            if (who == "side") {
                const Engine::Ref<Team>& team = home ? _match.HomeTeam : _match.AwayTeam;
                auto* const tree =
                    _director.Stage ? dynamic_cast<BT::BehaviorTree*>(_director.Stage->TeamAITree(team)) : nullptr;
                if (!tree) return "--trace: no side tree for '" + item + "'";
                _traced.push_back({item, tree, std::string()});
                continue;
            }
            const size_t index = static_cast<size_t>(*ParseInt(who, 1, 99)) - 1;
            const std::vector<Engine::Component*> trees =
                _director.Stage ? _director.Stage->PlayerLogicTrees(home ? _match.HomeTeam : _match.AwayTeam)
                                : std::vector<Engine::Component*>();
            auto* const tree = index < trees.size() ? dynamic_cast<BT::BehaviorTree*>(trees[index]) : nullptr;
            if (!tree) return "--trace: no player tree for '" + item + "'";
            _traced.push_back({item, tree, std::string()});
        }
        return std::nullopt;
    }

    // Once a frame; the error of a picture that could not be written.
    std::optional<std::string> Frame() {
        const float now = _match.Clock ? _match.Clock->CurrentOfficialTimeClamped() : 0.0f;
        if (!_traced.empty()) Trace(now);
        if (_options.DevViewDir.empty()) return std::nullopt;
        return Picture(now);
    }

private:
    struct Traced {
        std::string Name;
        BT::BehaviorTree* Tree;
        std::string Path;
    };

    std::optional<Engine::Vector2> BallPosition() const {
        const IMatchBall* const ball = _match.BallApi();
        return ball ? std::optional<Engine::Vector2>(ball->GetEffectivePitchPosition()) : std::nullopt;
    }

    std::optional<std::string> Picture(const float now) {
        const int32_t slot = static_cast<int32_t>(now) / _options.DevViewEvery;
        if (slot == _lastPicture) return std::nullopt;
        _lastPicture = slot;
        std::vector<Engine::DevMarker> markers;
        const std::array<Engine::Color, 2> colours = KitColours();
        for (const bool home : {true, false}) {
            const Engine::Ref<Team>& side = home ? _match.HomeTeam : _match.AwayTeam;
            if (!side) continue;
            const Engine::Color colour = colours[home ? 0 : 1];
            const float heading = side->TeamHeading.y;
            for (const auto& player : side->ActivePlayerList) {
                if (!player) continue;
                // Numbered as --trace names them: the place in the side's list, from 1.
                const auto place = std::find(side->Players.begin(), side->Players.end(), player);
                Engine::DevMarker dot{player->GetTransform()->Position(), colour, 0.6f};
                dot.label = static_cast<int>(place - side->Players.begin()) + 1;
                markers.push_back(dot);
                const PlayerAI* const ai = PlayerAIOf(player.Get());
                if (!ai || !ai->InFormation) continue;
                const Engine::Vector2 slot = ai->FormationPosition * heading;
                Engine::DevMarker ring{Engine::Vector3(slot.x, 0.0f, slot.y), colour, 0.45f};
                ring.ring = true;
                markers.push_back(ring);
            }
        }
        if (MatchExtensions::IsBreakdownState(_match.State()) && _match.CurrentBreakdown) {
            const Engine::Vector2 at = _match.CurrentBreakdown->CurrentPosition;
            markers.push_back({Engine::Vector3(at.x, 0.0f, at.y), Engine::Color(1.0f, 0.85f, 0.1f, 0.5f), 2.0f});
        }
        if (const std::optional<Engine::Vector2> ball = BallPosition()) {
            markers.push_back({Engine::Vector3(ball->x, 0.0f, ball->y), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.4f});
        }
        const MatchPitchOffsets offsets = _match.PitchOffsets();
        Engine::DevViewSettings settings;
        settings.fieldLines = FieldLines(offsets);
        settings.maxX = offsets.TouchLineOffset + 5.0f;
        settings.minX = -settings.maxX;
        settings.maxZ = offsets.TryLineOffset + 12.0f;
        settings.minZ = -settings.maxZ;
        settings.width = static_cast<int>(settings.maxX * 16.0f);
        settings.height = static_cast<int>(settings.maxZ * 16.0f);
        char name[32];
        std::snprintf(name, sizeof(name), "/%05d.png", static_cast<int>(now));
        std::string error;
        if (!Engine::DevView::WritePng(_options.DevViewDir + name, settings, markers, &error)) return "--devview: " + error;
        return std::nullopt;
    }

    // Touch lines, try lines, the 22s, the 10 m lines and halfway.
    static std::vector<Engine::DevLine> FieldLines(const MatchPitchOffsets& offsets) {
        const float x = offsets.TouchLineOffset;
        const float z = offsets.TryLineOffset;
        const Engine::Color line(1.0f, 1.0f, 1.0f, 0.7f);
        const Engine::Color faint(1.0f, 1.0f, 1.0f, 0.35f);
        std::vector<Engine::DevLine> lines = {
            {Engine::Vector3(-x, 0.0f, -z), Engine::Vector3(-x, 0.0f, z), line},
            {Engine::Vector3(x, 0.0f, -z), Engine::Vector3(x, 0.0f, z), line},
            {Engine::Vector3(-x, 0.0f, 0.0f), Engine::Vector3(x, 0.0f, 0.0f), line},
        };
        for (const float end : {-1.0f, 1.0f}) {
            lines.push_back({Engine::Vector3(-x, 0.0f, end * z), Engine::Vector3(x, 0.0f, end * z), line});
            lines.push_back({Engine::Vector3(-x, 0.0f, end * (z - 22.0f)), Engine::Vector3(x, 0.0f, end * (z - 22.0f)), line});
            lines.push_back({Engine::Vector3(-x, 0.0f, end * 10.0f), Engine::Vector3(x, 0.0f, end * 10.0f), faint});
        }
        return lines;
    }

    // The home side in its home kit; the away side in its home kit unless the colours clash,
    // then in its away kit; sides without kits in red and blue.
    std::array<Engine::Color, 2> KitColours() const {
        const auto same = [](const Engine::Color& a, const Engine::Color& b) {
            return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.3f;
        };
        const TeamData* const home = _match.HomeTeam ? _match.HomeTeam->TeamData.get() : nullptr;
        const TeamData* const away = _match.AwayTeam ? _match.AwayTeam->TeamData.get() : nullptr;
        Engine::Color homeColour = home ? home->HomeColour() : Engine::Color::white;
        Engine::Color awayColour = away ? away->HomeColour() : Engine::Color::white;
        if (away && same(homeColour, awayColour)) awayColour = away->AwayColour();
        if (same(homeColour, awayColour)) {
            homeColour = Engine::Color(0.85f, 0.15f, 0.15f, 1.0f);
            awayColour = Engine::Color(0.15f, 0.3f, 0.9f, 1.0f);
        }
        return {homeColour, awayColour};
    }

    void Trace(const float now) {
        for (Traced& traced : _traced) {
            std::string path = traced.Tree->RunningPath();  // one line per running branch
            std::replace(path.begin(), path.end(), '\n', ' ');
            if (!path.empty() && path.back() == ' ') path.pop_back();
            if (path == traced.Path) continue;
            traced.Path = std::move(path);
            std::fprintf(_traceOut, "%s  %-9s %s\n", MatchClock::GetDisplayTimeMMSS(now).c_str(), traced.Name.c_str(),
                         traced.Path.c_str());
        }
    }

    const Options& _options;
    Director& _director;
    Match& _match;
    std::FILE* _traceOut;
    std::vector<Traced> _traced;
    int32_t _lastPicture = -1;
};

// The figures of one match, side by side, for the batch: name, home, away.
nlohmann::ordered_json BatchFigures(const MatchFigureList& figures) {
    nlohmann::ordered_json sides = nlohmann::ordered_json::object();
    for (const SideFigure& figure : figures.Sides) {
        sides[figure.Name] = nlohmann::ordered_json::array({Number(figure.Home), Number(figure.Away)});
    }
    nlohmann::ordered_json whole = nlohmann::ordered_json::object();
    for (const auto& [name, value] : figures.Match) whole[name] = Number(value);
    return {{"sides", sides}, {"match", whole}};
}

// ---- [Hang guard]

// A frame that never ends (a tree looping inside one tick) gets past every check made between
// frames, so an alarm, re-armed as frames pass, reports it: the message is written ahead, since
// only write and _exit may run in the handler.
struct HangGuard {
    static inline int Fd = STDERR_FILENO;
    static inline char Message[256] = {};
    static inline size_t Length = 0;
    static inline int FramesToRearm = 0;

    static void Arm(const int fd, const std::string& message) {
        Fd = fd;
        Length = std::min(message.size(), sizeof(Message));
        std::memcpy(Message, message.data(), Length);
        signal(SIGALRM, &HangGuard::OnAlarm);
        FramesToRearm = 0;
    }
    // Re-armed once a simulated second, not every frame (each arming is a system call): a
    // second's frames take milliseconds, so only a hung frame lets the alarm go off.
    static void Frame() {
        if (FramesToRearm-- > 0) return;
        FramesToRearm = kFramesPerSecond - 1;
        alarm(kHungFrameWallSeconds);
    }
    static void Disarm() { alarm(0); }
    static void OnAlarm(int) {
        const ssize_t written = write(Fd, Message, Length);
        (void)written;
        _exit(3);
    }
};

std::string HungMessage() {
    return "the match hung: one frame ran for more than " + std::to_string(kHungFrameWallSeconds) +
           " s of wall time";
}

// ---- [Main]

// Makes the folder when it is missing and proves that files can be written in it, so that an
// output folder that cannot take them is refused before any match is played.
std::optional<std::string> CheckWritableFolder(const std::string& option, const std::string& folder) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) return option + ": " + folder + ": " + failed.message();
    const std::string probe = folder + "/.rugby-match-" + std::to_string(getpid());
    std::FILE* const file = std::fopen(probe.c_str(), "w");
    if (!file) return option + ": " + folder + ": cannot write files there: " + std::strerror(errno);
    std::fclose(file);
    std::filesystem::remove(probe, failed);
    return std::nullopt;
}

int Fail(const std::string& message, const int code) {
    std::fprintf(stderr, "rugby-match: %s\n", message.c_str());
    return code;
}

// Plays one match. With `batch` set the feed is silent and the batch figures (or the stall)
// go into it, and the match's JSON document goes to `document` when given; otherwise the feed
// and the result are printed.
// The career player's figures as the career reads them: the event counts by type, then the maul
// and carry metres and the minutes played.
std::optional<nlohmann::ordered_json> CareerPlayerJson(const Match& match) {
    for (const bool home : {true, false}) {
        const Engine::Ref<Team>& side = home ? match.HomeTeam : match.AwayTeam;
        if (!side) continue;
        for (const auto& player : side->Players) {
            if (!player || !player->PlayerData || player->PlayerData->PlayerId != CareerPlayer::kCareerPlayerId) continue;
            const PlayerStats* const stats = player->GetPlayerStats();
            if (stats == nullptr) return std::nullopt;
            const CareerProgression::MatchStatistics figures = CareerProgression::MatchStatistics::Of(*stats);
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            for (const int32_t count : figures.Counts) out.push_back(count);
            out.push_back(figures.MaulDistanceForward);
            out.push_back(figures.CarryDistanceForward);
            out.push_back(figures.MatchTimePlayedMinutes);
            return out;
        }
    }
    return std::nullopt;
}

int PlayMatch(const Options& options, nlohmann::ordered_json* batch, std::FILE* document = nullptr) {
    // Every object goes before the program's statics do (the animators keep a static list).
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    // A batch match reports its failure in its figures; a single match on standard error.
    const auto failWith = [batch, &options](const std::string& message, const int code) {
        if (!batch) return Fail(message, code);
        *batch = {{"seed", options.Seed}, {"error", message}};
        return code;
    };
    const auto wallStart = std::chrono::steady_clock::now();
    if (!options.DevViewDir.empty()) {
        if (const auto unwritable = CheckWritableFolder("--devview", options.DevViewDir)) return failWith(*unwritable, 2);
    }
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    Engine::Random::InitState(options.Seed);
    // Debug drawings are only ever looked at in the development view's pictures.
    Engine::Debug::Clear();
    Engine::Debug::SetEnabled(!options.DevViewDir.empty());
    MatchTemplates::RegisterMatchAssembly();
    if (const std::vector<std::string> broken = MatchTemplates::CheckAssets(); !broken.empty()) {
        std::string message = broken.front();
        for (size_t i = 1; i < broken.size(); ++i) message += "; " + broken[i];
        return failWith(message, 2);
    }
    const MatchSetUp setUp = BuildSetUp(options);
    if (!setUp.Record) return failWith(setUp.Error, 2);

    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    if (!root) return failWith("the root generator could not be made", 1);
    Engine::HeadlessDriver driver(kFrameTime);
    std::optional<bool> loaded;
    int loadFrames = 0;
    std::string loadError;  // the first error logged while the match was built: it names the asset
    {
        const Engine::LogCapture loadLog(Engine::LogCapture::PassThrough::Yes);
        root->LoadMatch(setUp.Record, [&loaded](const bool success) { loaded = success; });
        loadFrames = driver.RunUntil([&] { return loaded.has_value(); }, kLoadFrameLimit);
        if (const std::vector<std::string> errors = loadLog.Texts(Engine::LogLevel::Error); !errors.empty()) {
            loadError = errors.front();
        }
    }
    Director* const director = root->CurrentDirector();
    if (!loaded.value_or(false) || !director || !director->Match) {
        if (!loadError.empty()) return failWith("the match could not be loaded: " + loadError, 2);
        return failWith(loaded.has_value() ? std::string("the match could not be loaded")
                                           : "the match did not load within " + std::to_string(kLoadFrameLimit) + " frames",
                        1);
    }
    const auto assembled = std::chrono::steady_clock::now();

    Match* const match = director->Match.Get();
    std::FILE* const feedOut = batch ? nullptr : options.Json ? stderr : stdout;
    const bool wantDocument = batch ? document != nullptr : options.Json;
    Feed feed(feedOut, wantDocument, options.Events);
    if (match->Messenger && (feedOut || wantDocument)) {
        match->Messenger->OnMatchMessage.AddListener([&feed, match](const MessagePtr& message) {
            if (message) feed.Message(*match, *message);
        });
    }
    if (feedOut || wantDocument) {
        director->OnDirectorStateChanged.AddListener(
            [&feed, match](const DirectorState::HighLevelState state) { feed.State(match, state); });
    }
    const bool feedOn = feedOut || wantDocument;
    std::optional<Director::EndCondition> ended;
    director->OnDirectorEnded.AddListener([&ended](const Director::EndCondition condition) { ended = condition; });
    MatchWatch watch(*match);
    DevWatch devWatch(options, *director, options.Json ? stderr : stdout);
    if (const auto error = devWatch.ResolveTrace()) return failWith(*error, 2);

    const size_t errorsBefore = Engine::Log::Count(Engine::LogLevel::Error);
    director->StartRoutine(director->DirectorReset());
    // Far more frames than the longest match needs; a match that never ends is an error.
    const int playLimit = (options.LengthSeconds * 4 + 1200) * kFramesPerSecond;
    std::string error;
    std::string pictureError;
    if (!batch) {
        HangGuard::Arm(STDERR_FILENO,
                       "rugby-match: " + HungMessage() + " (seed " + std::to_string(options.Seed) + ")\n");
    }
    const int playFrames = driver.RunUntil(
        [&] {
            HangGuard::Frame();
            if (ended.has_value()) return true;
            if (auto unwritten = devWatch.Frame()) {
                pictureError = std::move(*unwritten);
                return true;
            }
            if (feedOn) feed.Frame(*match);
            return watch.Frame(kFrameTime);
        },
        playLimit);
    HangGuard::Disarm();
    // The match played on would be fine; what it was asked to write is not.
    if (!pictureError.empty()) return failWith(pictureError, 2);
    const auto wallEnd = std::chrono::steady_clock::now();
    if (error.empty()) error = watch.Stall();
    if (error.empty() && !ended) error = "the match did not finish within " + std::to_string(playLimit) + " frames";
    MatchFigureList figures = MatchFigures(*match, watch);
    figures.Match.emplace_back("Errors logged",
                               static_cast<double>(Engine::Log::Count(Engine::LogLevel::Error) - errorsBefore));
    if (batch) {
        *batch = BatchFigures(figures);
        (*batch)["seed"] = options.Seed;
        if (!options.Competition.empty() || options.CareerSeasons > 0) (*batch)["result"] = ResultJson(*match);
        if (options.CareerSeasons > 0) {
            if (const auto player = CareerPlayerJson(*match)) (*batch)["careerPlayer"] = *player;
        }
        if (!error.empty()) (*batch)["error"] = error;
        if (!watch.Sanity().Faults().empty()) (*batch)["playerFaults"] = watch.Sanity().Faults();
        if (!document) return error.empty() ? 0 : 3;
    }
    if (options.Timing && !batch) {
        const double assembly = std::chrono::duration<double>(assembled - wallStart).count();
        const double play = std::chrono::duration<double>(wallEnd - assembled).count();
        const double simulated = static_cast<double>(playFrames) * kFrameTime;
        const double official = match->Clock ? match->Clock->CurrentOfficialTimeRaw() : 0.0;
        std::fprintf(stderr,
                     "assembly %.3f s (%d frames); play %.3f s for %.1f simulated s (%.0f match s): "
                     "%.0f simulated s and %.0f match s per s\n",
                     assembly, loadFrames, play, simulated, official, play > 0.0 ? simulated / play : 0.0,
                     play > 0.0 ? official / play : 0.0);
    }
    // A match that stalled still shows how far it got; the error follows, with its seed.
    const std::string endCondition = !error.empty()                                      ? "Stalled"
                                     : *ended == Director::EndCondition::MatchFinish ? "Full time"
                                                                                      : "Match abandoned";
    const float matchTime = match->Clock ? match->Clock->CurrentOfficialTimeClamped() : 0.0f;
    if (wantDocument) {
        nlohmann::ordered_json result = {
            {"home", SideJson(*match, figures, true)},
            {"away", SideJson(*match, figures, false)},
            {"match", BatchFigures(figures)["match"]},
            {"end", endCondition},
            {"matchTime", MatchClock::GetDisplayTimeMMSS(matchTime)},
            {"frames", loadFrames + playFrames},
            {"seed", options.Seed},
            {"feed", feed.Entries()},
        };
        if (options.Events) result["events"] = feed.Events();
        if (!watch.Sanity().Faults().empty()) result["playerFaults"] = watch.Sanity().Faults();
        if (!error.empty()) result["error"] = error;
        std::fprintf(batch ? document : stdout, "%s\n", result.dump(2).c_str());
    } else {
        PrintText(*match, figures, endCondition, matchTime);
        for (const std::string& fault : watch.Sanity().Faults()) std::printf("player fault: %s\n", fault.c_str());
    }
    std::fflush(stdout);
    if (batch) return error.empty() ? 0 : 3;
    if (!error.empty()) return Fail(error + " (seed " + std::to_string(options.Seed) + ")", 3);
    return 0;
}

// Prints a tree asset as it is prepared for play: every node's name, its children two spaces
// further in, the detached nodes after the tree.
// Every asset a match needs, the presentation's and every mode's: one line per fault.
int CheckEveryAsset(const Options& options) {
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    MatchTemplates::RegisterMatchAssembly();
    std::vector<std::string> broken = MatchTemplates::CheckAssets();
    for (std::string& fault : MatchTemplates::CheckPresentationAssets()) broken.push_back(std::move(fault));
    std::error_code ec;
    std::vector<std::string> modes;
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::AssetRoot() + "/modes", ec)) {
        if (entry.path().extension() == ".json") modes.push_back("modes/" + entry.path().stem().string());
    }
    std::sort(modes.begin(), modes.end());
    for (const std::string& mode : modes) {
        if (const auto definition = ModeAssets::LoadMode(mode); !definition) broken.push_back(definition.Error());
    }
    for (const std::string& fault : broken) std::printf("%s\n", fault.c_str());
    if (!broken.empty()) return 2;
    std::printf("every asset loads\n");
    return 0;
}

int PrintOutline(const Options& options) {
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    MatchTemplates::RegisterMatchAssembly();
    const std::shared_ptr<BT::ExternalBehaviorTree> asset = BT::TreePool::Instance().Get(options.Outline);
    const std::unique_ptr<BT::Tree> tree = asset->IsValid() ? asset->Instantiate() : nullptr;
    if (!tree) return Fail("tree '" + options.Outline + "' does not load: " + asset->Error(), 2);
    std::vector<int> depth(static_cast<size_t>(tree->TaskCount()), 0);
    bool detachedShown = false;
    for (int i = 0; i < tree->TaskCount(); ++i) {
        const int parent = tree->NodeParent(i);
        depth[static_cast<size_t>(i)] = parent < 0 ? 0 : depth[static_cast<size_t>(parent)] + 1;
        if (tree->NodeDetached(i) && !detachedShown) {
            std::fputs("detached:\n", stdout);
            detachedShown = true;
        }
        const int indent = 2 * (depth[static_cast<size_t>(i)] + (detachedShown ? 1 : 0));
        std::printf("%*s%s\n", indent, "", tree->NodeName(i).c_str());
    }
    return 0;
}

// ---- [Batch]

struct Running {
    pid_t Pid;
    int Fd;
    int32_t Seed;
    std::string Output;
};

// Starts one match of the batch in a child process (nothing of the engine exists yet in the
// parent, so the child starts clean); it writes its figures as one JSON document to the pipe.
std::optional<Running> StartChild(const Options& options, const int32_t seed) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        // The match's own log stays out of the batch's report; failures come back as figures.
        if (std::FILE* const quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        Options one = options;
        one.Seed = seed;
        HangGuard::Arm(fds[1], nlohmann::ordered_json({{"seed", seed}, {"error", HungMessage()}}).dump());
        nlohmann::ordered_json figures;
        const std::string documentPath = options.PerMatchDir + "/seed-" + std::to_string(seed) + ".json";
        std::FILE* const document = options.PerMatchDir.empty() ? nullptr : std::fopen(documentPath.c_str(), "w");
        int code = 0;
        if (!options.PerMatchDir.empty() && !document) {
            figures = {{"seed", seed}, {"error", "--per-match: " + documentPath + ": " + std::strerror(errno)}};
            code = 2;
        } else {
            code = PlayMatch(one, &figures, document);
            if (document && (std::ferror(document) || std::fclose(document) != 0) && code != 2) {
                figures = {{"seed", seed}, {"error", "--per-match: " + documentPath + ": could not be written"}};
                code = 2;
            }
        }
        if (figures.is_null()) figures = {{"seed", seed}, {"error", "the match could not be played"}};
        const std::string text = figures.dump();
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    return Running{pid, fds[0], seed, std::string()};
}

struct Finished {
    int32_t Seed;
    std::string Output;
    int Status;  // the child's exit status; 2 when its data or options were bad
};

// Reads every running child to its end; the finished ones move to `done`.
void Collect(std::vector<Running>& running, std::vector<Finished>& done) {
    std::vector<pollfd> polls;
    for (const Running& child : running) polls.push_back({child.Fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) return;
    for (size_t i = polls.size(); i-- > 0;) {
        if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[4096];
        const ssize_t n = read(running[i].Fd, buffer, sizeof(buffer));
        if (n > 0) {
            running[i].Output.append(buffer, static_cast<size_t>(n));
            continue;
        }
        close(running[i].Fd);
        int status = 0;
        waitpid(running[i].Pid, &status, 0);
        done.push_back({running[i].Seed, std::move(running[i].Output), WIFEXITED(status) ? WEXITSTATUS(status) : 3});
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

struct Spread {
    double Sum = 0.0;
    double Min = 0.0;
    double Max = 0.0;
    int Count = 0;
    void Add(const double value) {
        Min = Count == 0 ? value : std::min(Min, value);
        Max = Count == 0 ? value : std::max(Max, value);
        Sum += value;
        ++Count;
    }
    double Mean() const { return Count ? Sum / Count : 0.0; }
    nlohmann::ordered_json Json() const { return {{"mean", Mean()}, {"min", Min}, {"max", Max}}; }
};

int PrintBatchSummary(const Options& options, const std::vector<Finished>& done, int32_t jobs,
                      std::chrono::steady_clock::time_point wallStart);

int PlayBatch(const Options& options) {
    const auto wallStart = std::chrono::steady_clock::now();
    if (!options.PerMatchDir.empty()) {
        if (const auto unwritable = CheckWritableFolder("--per-match", options.PerMatchDir)) return Fail(*unwritable, 2);
    }
    const int32_t jobs = options.Jobs > 0 ? options.Jobs
                                          : std::max<int32_t>(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    std::vector<Running> running;
    std::vector<Finished> done;
    const auto badInput = [&done] {
        return std::find_if(done.begin(), done.end(), [](const Finished& f) { return f.Status == 2; });
    };
    int32_t next = 0;
    while (next < options.Matches || !running.empty()) {
        // Bad assets or an unwritable output fail every seed alike: start no more matches.
        while (next < options.Matches && static_cast<int32_t>(running.size()) < jobs && badInput() == done.end()) {
            const auto child = StartChild(options, options.Seed + next);
            if (!child) return Fail("could not start a match process", 1);
            running.push_back(*child);
            ++next;
        }
        if (running.empty()) break;
        Collect(running, done);
    }
    std::sort(done.begin(), done.end(), [](const Finished& a, const Finished& b) { return a.Seed < b.Seed; });
    if (const auto bad = badInput(); bad != done.end()) {
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(bad->Output, nullptr, false);
        const bool named = !figures.is_discarded() && figures.contains("error") && figures["error"].is_string();
        return Fail(named ? figures["error"].get<std::string>() : "the match process failed", 2);
    }
    return PrintBatchSummary(options, done, jobs, wallStart);
}

// The summary of a batch from its matches' figures, `done` in the order of their seeds: the
// seeds SEED to SEED + MATCHES - 1 of `options`.
int PrintBatchSummary(const Options& options, const std::vector<Finished>& done, const int32_t jobs,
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
        if (figures.is_discarded() || !figures.contains("sides")) {
            errors.push_back({{"seed", seed}, {"error", figures.is_discarded() || !figures.contains("error")
                                                            ? std::string("the match process failed")
                                                            : figures["error"].get<std::string>()}});
            continue;
        }
        if (figures.contains("playerFaults")) {
            for (const auto& fault : figures["playerFaults"]) playerFaults.push_back({{"seed", seed}, {"fault", fault}});
        }
        if (figures.contains("error")) {
            errors.push_back({{"seed", seed}, {"error", figures["error"]}});
            continue;
        }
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
            spreads[i][2].Add(home + away);
        }
        for (size_t i = 0; i < matchNames.size(); ++i) matchSpreads[i].Add(figures["match"][matchNames[i]].get<double>());
    }
    const int played = static_cast<int>(done.size()) - static_cast<int>(errors.size());
    // Results from the points, and every kind of restart that no match of the batch saw.
    int results[3] = {0, 0, 0};  // home wins, away wins, draws
    for (const auto& [seed, text, status] : done) {
        const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(text, nullptr, false);
        if (figures.is_discarded() || figures.contains("error") || !figures.contains("sides")) continue;
        const nlohmann::ordered_json& points = figures["sides"]["Points"];
        const double home = points[0].get<double>();
        const double away = points[1].get<double>();
        ++results[home > away ? 0 : away > home ? 1 : 2];
    }
    nlohmann::ordered_json unseen = nlohmann::ordered_json::array();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].rfind(kRestartPrefix, 0) == 0 && spreads[i][2].Max == 0.0) unseen.push_back(names[i]);
    }
    if (options.Json) {
        nlohmann::ordered_json stats = nlohmann::ordered_json::object();
        for (size_t i = 0; i < names.size(); ++i) {
            stats[names[i]] = {{"home", spreads[i][0].Json()}, {"away", spreads[i][1].Json()}};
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
        std::printf("%d matches, seeds %d to %d: %d played to full time, %zu errors\n", options.Matches, options.Seed,
                    options.Seed + (options.Matches - 1), played, errors.size());
        for (const auto& error : errors) {
            std::printf("  error: seed %d: %s\n", error["seed"].get<int>(), error["error"].get<std::string>().c_str());
        }
        for (const auto& fault : playerFaults) {
            std::printf("  player fault: seed %d: %s\n", fault["seed"].get<int>(), fault["fault"].get<std::string>().c_str());
        }
        if (played == 0) return 3;
        std::printf("\n%-26s %23s %23s %23s\n", "per match", "home mean/min/max", "away mean/min/max", "match mean/min/max");
        const auto cell = [](const Spread& s) {
            char text[40];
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
    if (options.Timing) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::fprintf(stderr, "%d matches in %.2f s of wall time with %d at once\n", options.Matches, wall, jobs);
    }
    return errors.empty() ? 0 : 3;
}

// The figures a batch match sends its parent, rebuilt from the JSON document --per-match wrote
// for it: every side figure in the document's order, home then away, and the match's figures.
nlohmann::ordered_json FiguresOfDocument(const nlohmann::ordered_json& document, const int32_t seed) {
    nlohmann::ordered_json figures = {{"sides", nlohmann::ordered_json::object()}, {"match", document.at("match")}};
    const nlohmann::ordered_json& home = document.at("home").at("stats");
    const nlohmann::ordered_json& away = document.at("away").at("stats");
    for (const auto& [name, value] : home.items()) {
        if (!value.is_number()) throw std::invalid_argument("home.stats." + name + " is not a number");
        if (!away.contains(name) || !away[name].is_number()) throw std::invalid_argument("away.stats." + name + " is missing");
        figures["sides"][name] = nlohmann::ordered_json::array({value, away[name]});
    }
    for (const auto& [name, value] : figures["match"].items()) {
        if (!value.is_number()) throw std::invalid_argument("match." + name + " is not a number");
    }
    figures["seed"] = seed;
    if (document.contains("error")) figures["error"] = document["error"];
    if (document.contains("playerFaults")) figures["playerFaults"] = document["playerFaults"];
    return figures;
}

// Merges the documents a batch (or its parts, played apart) wrote with --per-match into the
// summary one batch of their seeds prints. A document that is not a whole match's (a match
// that hung or could not be loaded leaves an empty one) is that seed's error, as in the batch.
int SummariseDocuments(const Options& options) {
    namespace fs = std::filesystem;
    std::error_code failed;
    std::vector<Finished> done;
    fs::directory_iterator entries(options.SummariseDir, failed);
    if (failed) return Fail("--summarise: " + options.SummariseDir + ": " + failed.message(), 2);
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("seed-", 0) != 0 || entry.path().extension() != ".json") continue;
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
        done.push_back({*seed, nlohmann::ordered_json({{"seed", *seed}, {"error", error}}).dump(), 3});
    }
    if (done.empty()) return Fail("--summarise: " + options.SummariseDir + ": no seed-N.json documents", 2);
    std::sort(done.begin(), done.end(), [](const Finished& a, const Finished& b) { return a.Seed < b.Seed; });
    Options batch = options;
    batch.Seed = done.front().Seed;
    batch.Matches = static_cast<int32_t>(done.size());
    batch.Timing = false;
    if (static_cast<int64_t>(batch.Seed) + batch.Matches - 1 != done.back().Seed) {
        return Fail("--summarise: " + options.SummariseDir + ": the documents' seeds are not one run from " +
                        std::to_string(batch.Seed) + " (seed-" + std::to_string(done.back().Seed) + ".json)",
                    2);
    }
    return PrintBatchSummary(batch, done, 1, std::chrono::steady_clock::now());
}

// ---- [Competition]

// A knockout match is played as one that cannot end level (extra time, then sudden death). Should
// one still come back level, its fixture refuses it and it is played again, as a user would
// replay it, this many times at most.
constexpr int kReplaysOfALevelKnockout = 20;

struct PlayedFixture {
    Championship::MatchYourResult Result;
    std::string Error;
};

// Plays one fixture of the user's team in a child process; the fixture's home side is the
// result's first side.
PlayedFixture PlayFixtureMatch(const Options& options, const int32_t seed) {
    const auto child = StartChild(options, seed);
    if (!child) return {{}, "could not start a match process"};
    std::vector<Running> running = {*child};
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    if (done.empty()) return {{}, "the match process failed"};
    const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(done.front().Output, nullptr, false);
    if (figures.is_discarded()) return {{}, "the match process failed"};
    if (figures.contains("error")) return {{}, figures["error"].is_string() ? figures["error"].get<std::string>() : "the match failed"};
    const nlohmann::ordered_json& sides = figures.contains("result") ? figures["result"] : nlohmann::ordered_json();
    if (!sides.is_array() || sides.size() != 2) return {{}, "the match process gave no result"};
    PlayedFixture played;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::ordered_json& side = sides[i];
        if (!side.is_array() || side.size() != 8) return {{}, "the match process gave a malformed result"};
        Championship::YourResultTeam& team = played.Result.Teams[i];
        int32_t* const fields[] = {&team.Tries,     &team.Conversions, &team.PenaltyGoals, &team.DropGoals,
                                   &team.Possession, &team.Turnovers,   &team.Penalties,    &team.LineoutsWon};
        for (size_t f = 0; f < 8; ++f) *fields[f] = side[f].get<int32_t>();
    }
    return played;
}

std::string TeamLabel(const RugbyChampionshipBase& championship, const int32_t teamId) {
    const auto team = championship.GetTeamData(teamId);
    return team ? team->FullTeamName : "team " + std::to_string(teamId);
}

void PrintFixture(const RugbyChampionshipBase& championship, const Championship::Fixture& fixture, const char* mark) {
    std::printf("  %-16s %3d - %-3d %-16s%s\n", TeamLabel(championship, fixture.HomeTeamId()).c_str(), fixture.HomeTeam().Score(),
                fixture.AwayTeam().Score(), TeamLabel(championship, fixture.AwayTeamId()).c_str(), mark);
}

void PrintTable(const RugbyChampionshipBase& championship, const Championship::LeagueBase& table) {
    std::printf("  %-18s %2s %2s %2s %2s %5s %5s %4s\n", "", "P", "W", "D", "L", "For", "Agst", "Pts");
    for (int32_t row = 0; row < table.GetNumberOfRows(); ++row) {
        const Championship::LeagueTeam* const line = table.GetRow(row);
        if (!line) continue;
        std::printf("  %d %-16s %2d %2d %2d %2d %5d %5d %4d\n", row + 1, TeamLabel(championship, line->TeamId).c_str(), line->Played,
                    line->Wins, line->Draws, line->Loss, line->PointsFor, line->PointsAgainst, line->TablePoints);
    }
}

// The competition's definition (assets/modes/MODE.json); the message when it cannot be had.
std::shared_ptr<const RugbyChampionshipData> LoadCompetition(const std::string& mode, std::string& error) {
    const std::string name = "modes/" + mode;
    if (!Engine::Resources::Exists(name)) {
        error = "unknown competition '" + mode + "' (no assets/modes/" + mode + ".json)";
        return nullptr;
    }
    const auto definition = ModeAssets::LoadMode(name);
    if (!definition) {
        error = "the competition could not be loaded: " + definition.Error();
        return nullptr;
    }
    return definition->Definition;
}

// The winner of a cup's final or the top of a league's table; -1 when there is none.
int32_t WinnerOf(RugbyChampionshipBase& championship) {
    if (const auto* const cup = dynamic_cast<const WorldCup*>(&championship)) return cup->GetWinner();
    const Championship::LeagueBase* const table = championship.GetLeague(0);
    const Championship::LeagueTeam* const top = table ? table->GetRow(0) : nullptr;
    return top ? top->TeamId : -1;
}

int PlayCompetition(const Options& options) {
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    std::string error;
    const auto definition = LoadCompetition(options.Competition, error);
    if (!definition) return Fail(error, 2);
    if (dynamic_cast<const PlayNowDefinition*>(definition.get()) || dynamic_cast<const ChallengeModeDefinition*>(definition.get())) {
        return Fail("'" + options.Competition + "' has no fixtures to play through: it is a single match or a ladder of scripted ones", 2);
    }
    int32_t userTeam = Championship::ChampConstants::kTeamIdRandom;
    if (!options.Team.empty()) {
        const auto team = definition->EligibleTeams ? FindTeam(*definition->EligibleTeams, options.Team) : nullptr;
        if (!team) return Fail("'" + options.Team + "' is not a team of " + options.Competition, 2);
        userTeam = team->TeamId;
    }
    Championship::Terms::SetTranslator([](const std::string_view term) { return Engine::Localisation::GetTranslation(term); });
    // The competition's draws come from the seeded generator; each match seeds its own process.
    Engine::Random::InitState(options.Seed);
    Championship::MemoryGameStateStore store;
    const auto create = [&] {
        auto made = std::dynamic_pointer_cast<RugbyChampionshipBase>(definition->CreateChampionship());
        made->SetGameStateStore(&store);
        return made;
    };
    std::shared_ptr<RugbyChampionshipBase> championship = create();
    championship->SetDefaults();
    championship->SetYourTeamId(userTeam);
    championship->SetChampMode(true);
    {
        const Engine::LogCapture setUpLog(Engine::LogCapture::PassThrough::No);
        championship->SetupChampionship();
        const auto errors = setUpLog.Texts(Engine::LogLevel::Error);
        if (!errors.empty()) return Fail("the competition could not be set up: " + errors.front(), 2);
    }
    championship->FileExists();
    if (!championship->Save()) return Fail("the competition could not be saved", 1);
    championship->MatchPrepare();
    std::printf("%s: %s plays for the user\n", championship->GetDisplayName().c_str(),
                TeamLabel(*championship, championship->GetYourTeamId()).c_str());

    int32_t matchesPlayed = 0;
    const int32_t roundLimit = championship->GetNumberOfRounds() + 1;
    for (int32_t rounds = 0; !championship->HasChampionshipEnded(); ++rounds) {
        if (rounds > roundLimit) return Fail("the competition did not end after " + std::to_string(roundLimit) + " rounds", 3);
        Championship::Fixture* const fixture = championship->GetMyFixture();
        if (!fixture) return Fail("the competition has no fixture for the user's team at stage " + std::to_string(championship->GetChampStage()), 3);
        const auto home = championship->GetTeamData(fixture->HomeTeamId());
        if (!home) return Fail("the fixture's home side " + std::to_string(fixture->HomeTeamId()) + " has no team data", 2);
        Options match = options;
        match.Home = std::to_string(fixture->HomeTeamId());
        match.Away = std::to_string(fixture->AwayTeamId());
        match.User = MatchData::UserTeamSelection::Neither;
        match.Knockout = championship->IsKnockoutRound(championship->GetRound());
        // The weather comes from the home side's own chances.
        switch (RugbyChampionshipData::DrawWeather(home->DryChance, home->RainChance, home->SnowChance)) {
            case RugbyChampionshipData::Weather::Dry: match.Weather = "Calm"; break;
            case RugbyChampionshipData::Weather::Rain: match.Weather = "Rain"; break;
            case RugbyChampionshipData::Weather::Snow: match.Weather = "Snow"; break;
        }
        const int32_t round = championship->GetRound();
        bool recorded = false;
        for (int32_t attempt = 0; attempt <= kReplaysOfALevelKnockout && !recorded; ++attempt) {
            const int32_t seed = static_cast<int32_t>((static_cast<int64_t>(options.Seed) + 1000 * (matchesPlayed + 1) + attempt) % INT32_MAX);
            PlayedFixture played = PlayFixtureMatch(match, seed);
            if (!played.Error.empty()) return Fail(played.Error + " (seed " + std::to_string(seed) + ")", 3);
            if (fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::Second) std::swap(played.Result.Teams[0], played.Result.Teams[1]);
            recorded = championship->RecordUserResult(played.Result);
            ++matchesPlayed;
            if (!recorded) std::printf("  %s level in a match that needs a winner: played again\n", championship->GetRoundName(round).c_str());
        }
        if (!recorded) return Fail("the user's knockout match stayed level after " + std::to_string(kReplaysOfALevelKnockout) + " replays", 3);
        std::printf("%s (%s):\n", championship->GetRoundName(round).c_str(), match.Weather.c_str());
        PrintFixture(*championship, *fixture, "   played");
        // As the shell does after a match: complete and save the round, then resume from the save.
        championship->OnRoundComplete();
        if (!championship->Save()) return Fail("the competition could not be saved", 1);
        championship = create();
        if (!championship->FileExists() || !championship->Load()) return Fail("the saved competition could not be loaded", 1);
        championship->MatchPrepare();
    }

    int32_t strongerWon = 0;
    int32_t decided = 0;
    std::printf("\n");
    for (int32_t group = 0; group < championship->GetNumberOfGroups(); ++group) {
        const Championship::LeagueBase* const table = championship->GetLeague(group);
        if (!table) continue;
        if (championship->GetNumberOfGroups() > 1) std::printf("%s\n", championship->GetLeagueName(group).c_str());
        PrintTable(*championship, *table);
    }
    for (int32_t round = 0; round < championship->GetNumberOfRounds(); ++round) {
        const bool knockout = championship->IsKnockoutRound(round);
        if (knockout) std::printf("%s\n", championship->GetRoundName(round).c_str());
        for (int32_t row = 0; row < championship->GetNumberOfFixturesForRound(round); ++row) {
            const Championship::Fixture* const fixture = championship->GetFixture(round, row);
            if (!fixture || !fixture->IsPlayed()) continue;
            const int32_t homeRank = championship->GetRank(fixture->HomeTeamId());
            const int32_t awayRank = championship->GetRank(fixture->AwayTeamId());
            if (homeRank != awayRank && !fixture->IsDraw()) {
                ++decided;
                if ((homeRank < awayRank) == fixture->IsHomeWin()) ++strongerWon;
            }
            if (knockout) PrintFixture(*championship, *fixture, fixture->IsYourTeamPlaying() ? "   played" : "");
        }
    }
    const int32_t winner = WinnerOf(*championship);
    std::printf("\nstronger side won %d of %d decided fixtures between sides of different rank\n", strongerWon, decided);
    std::printf("user's team: %s, final position %d; %d matches played\n", TeamLabel(*championship, championship->GetYourTeamId()).c_str(),
                championship->GetFinalPosition(), matchesPlayed);
    // A match series shows no winner, only the user's record.
    const bool showsWinner = championship->GetCurrentRoundType() != RugbyChampionshipBase::RoundType::ChampionshipEnded;
    std::printf("winner: %s\n", showsWinner && winner >= 0 ? TeamLabel(*championship, winner).c_str() : "none");
    return 0;
}

// ---- [Career]

CareerRun::MatchOutcome PlayCareerMatch(const Options& options, const CareerRun::MatchRequest& request) {
    Options match = options;
    match.HomeRecord = request.Home;
    match.AwayRecord = request.Away;
    match.Stadium = request.Stadium;
    match.Weather = request.Weather;
    match.User = MatchData::UserTeamSelection::Neither;
    const auto child = StartChild(match, request.Seed);
    if (!child) return {{}, std::nullopt, "could not start a match process"};
    std::vector<Running> running = {*child};
    std::vector<Finished> done;
    while (!running.empty()) Collect(running, done);
    if (done.empty()) return {{}, std::nullopt, "the match process failed"};
    const nlohmann::ordered_json figures = nlohmann::ordered_json::parse(done.front().Output, nullptr, false);
    if (figures.is_discarded()) return {{}, std::nullopt, "the match process failed"};
    if (figures.contains("error")) return {{}, std::nullopt, figures["error"].is_string() ? figures["error"].get<std::string>() : "the match failed"};
    const nlohmann::ordered_json& sides = figures.contains("result") ? figures["result"] : nlohmann::ordered_json();
    if (!sides.is_array() || sides.size() != 2) return {{}, std::nullopt, "the match process gave no result"};
    CareerRun::MatchOutcome outcome;
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::ordered_json& side = sides[i];
        if (!side.is_array() || side.size() != 8) return {{}, std::nullopt, "the match process gave a malformed result"};
        Championship::YourResultTeam& team = outcome.Result.Teams[i];
        int32_t* const fields[] = {&team.Tries,     &team.Conversions, &team.PenaltyGoals, &team.DropGoals,
                                   &team.Possession, &team.Turnovers,   &team.Penalties,    &team.LineoutsWon};
        for (size_t f = 0; f < 8; ++f) *fields[f] = side[f].get<int32_t>();
    }
    if (figures.contains("careerPlayer")) {
        const nlohmann::ordered_json& player = figures["careerPlayer"];
        CareerProgression::MatchStatistics stats;
        const size_t counts = stats.Counts.size();
        if (!player.is_array() || player.size() != counts + 3) return {{}, std::nullopt, "the match process gave malformed player figures"};
        for (size_t i = 0; i < counts; ++i) stats.Counts[i] = player[i].get<int32_t>();
        stats.MaulDistanceForward = player[counts].get<float>();
        stats.CarryDistanceForward = player[counts + 1].get<float>();
        stats.MatchTimePlayedMinutes = player[counts + 2].get<float>();
        outcome.CareerPlayer = stats;
    }
    return outcome;
}

int PlayCareer(const Options& options) {
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    CareerRun::Options run;
    run.Seasons = options.CareerSeasons;
    run.Seed = options.Seed;
    run.SaveDir = options.SaveDir;
    run.RealMatchesPerSeason = options.CareerMatches;
    const CareerRun::MatchPlayer play = [&options](const CareerRun::MatchRequest& request) { return PlayCareerMatch(options, request); };
    return CareerRun::Play(run, play);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto error = ParseOptions(argc, argv, options)) return Fail(*error + "\n" + kUsage, 2);
    if (options.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.CheckAssets) return CheckEveryAsset(options);
    if (!options.Outline.empty()) return PrintOutline(options);
    if (!options.Competition.empty()) return PlayCompetition(options);
    if (options.CareerSeasons > 0) return PlayCareer(options);
    if (options.Matches > 0) return PlayBatch(options);
    if (!options.SummariseDir.empty()) return SummariseDocuments(options);
    return PlayMatch(options, nullptr);
}
