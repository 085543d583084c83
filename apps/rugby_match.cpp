// rugby-match: plays one match without a window. It builds a set-up record from its
// options, loads the match through the root generator, runs the director's reset as the
// shell does, plays frames with the headless driver until the director ends, and prints a
// live feed of the match messages and the final score and statistics (text, or one JSON
// document with --json, the feed then going to standard error). The same options and seed
// give the same output, byte for byte.
//
// Sections: [Options] [Set-up record] [Feed] [Result] [Main]
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Statistics.h"
#include "match/assembly/MatchAssembly.h"
#include "match/assembly/MatchTemplates.h"
#include "players/PlayerAssets.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/StadiumWeather.h"

namespace {

using namespace RugbyBase;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kLoadFrameLimit = 60 * 60;

// ---- [Options]

struct Options {
    std::string Home = "1";
    std::string Away = "2";
    MatchData::UserTeamSelection User = MatchData::UserTeamSelection::Neither;
    PlayerAssets::Difficulty Difficulty = PlayerAssets::Difficulty::SemiPro;
    std::string Weather;
    std::string Stadium;
    bool Night = false;
    int32_t LengthSeconds = 180;
    int32_t StartMinute = 0;
    int32_t Seed = 1;
    bool Json = false;
    bool Timing = false;
    bool Help = false;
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
    "  --length SECONDS     real seconds of normal time (default 180)\n"
    "  --start-minute N     begin N match minutes in (default 0)\n"
    "  --seed N             random seed (default 1)\n"
    "  --json               print the result as one JSON document; the feed goes to stderr\n"
    "  --timing             report wall-clock speed on stderr\n"
    "  --help               this text\n";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::optional<int32_t> ParseInt(const std::string_view text, const int32_t min, const int32_t max) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) i = 1;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return static_cast<int32_t>(value);
}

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
        } else if (arg == "--timing") {
            options.Timing = true;
        } else if (arg == "--night") {
            options.Night = true;
        } else if (arg == "--home" || arg == "--away" || arg == "--weather" || arg == "--stadium") {
            if (!value(text) || text.empty()) return std::string("option ") + std::string(arg) + " needs a value";
            (arg == "--home" ? options.Home : arg == "--away" ? options.Away : arg == "--weather" ? options.Weather
                                                                                                : options.Stadium) = text;
        } else if (arg == "--user") {
            if (!value(text)) return "option --user needs a value";
            const std::string side = Lower(text);
            if (side == "none") options.User = MatchData::UserTeamSelection::Neither;
            else if (side == "home") options.User = MatchData::UserTeamSelection::Home;
            else if (side == "away") options.User = MatchData::UserTeamSelection::Away;
            else return "--user must be none, home or away, not '" + text + "'";
        } else if (arg == "--difficulty") {
            if (!value(text)) return "option --difficulty needs a value";
            const std::string level = Lower(text);
            if (level == "amateur") options.Difficulty = PlayerAssets::Difficulty::Amateur;
            else if (level == "semipro") options.Difficulty = PlayerAssets::Difficulty::SemiPro;
            else if (level == "pro") options.Difficulty = PlayerAssets::Difficulty::Pro;
            else return "--difficulty must be amateur, semipro or pro, not '" + text + "'";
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
    return std::nullopt;
}

// ---- [Set-up record]

std::shared_ptr<TeamData> FindTeam(const TeamList& list, const std::string& key) {
    if (const auto id = ParseInt(key, 0, INT32_MAX)) {
        if (auto team = list.FindTeamById(*id)) return team;
    }
    const std::string wanted = Lower(key);
    for (const std::shared_ptr<TeamData>& team : list.Teams) {
        if (team && (Lower(team->FullTeamName) == wanted || Lower(team->ShortTeamName) == wanted)) return team;
    }
    return nullptr;
}

struct SetUp {
    std::shared_ptr<DirectorData> Record;
    std::string Error;
};

SetUp BuildSetUp(const Options& options) {
    SetUp setUp;
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list) return {nullptr, "the team list could not be loaded: " + list.Error()};
    for (const std::shared_ptr<TeamData>& team : list->Teams) {
        if (team && !team->StadiumSceneName.empty()) MatchTemplates::RegisterStadiumScene(team->StadiumSceneName);
    }
    const std::shared_ptr<TeamData> homeRecord = FindTeam(*list, options.Home);
    if (!homeRecord) return {nullptr, "unknown team '" + options.Home + "'"};
    const std::shared_ptr<TeamData> awayRecord = FindTeam(*list, options.Away);
    if (!awayRecord) return {nullptr, "unknown team '" + options.Away + "'"};
    if (homeRecord == awayRecord) return {nullptr, "a side cannot play itself ('" + homeRecord->FullTeamName + "')"};

    // Copies, so the kits and limits of this match never touch the cached records.
    auto home = std::make_shared<TeamData>(*homeRecord);
    auto away = std::make_shared<TeamData>(*awayRecord);
    for (const bool isHome : {true, false}) {
        const bool user = options.User == (isHome ? MatchData::UserTeamSelection::Home : MatchData::UserTeamSelection::Away);
        const auto limits = PlayerAssets::LoadLimits(PlayerAssets::LimitsName(user, options.Difficulty));
        if (!limits) return {nullptr, "the player limits could not be loaded: " + limits.Error()};
        (isHome ? home : away)->PlayerLimits = limits.Asset();
    }

    auto record = std::make_shared<DirectorData>();
    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<TeamDataHandle>(home);
    match->AwayTeam = std::make_shared<TeamDataHandle>(away);
    match->UserTeam = options.User;
    match->Progression = std::make_shared<MatchProgressionData>();
    if (options.StartMinute > 0) {
        match->Timekeeping =
            MatchTimekeepingData::CreateBasedOnMatchTimeRemaining(options.StartMinute, static_cast<float>(options.LengthSeconds));
    } else {
        match->Timekeeping = std::make_shared<MatchTimekeepingData>();
        match->Timekeeping->NormalRealtimeDurationSeconds = options.LengthSeconds;
    }
    record->Match = match;
    if (!options.Weather.empty()) {
        const auto profile = StadiumWeatherProfile::Load(options.Weather);
        if (!profile) return {nullptr, "unknown weather profile '" + options.Weather + "': " + profile.Error()};
        record->WeatherProfile = std::make_shared<StadiumWeatherProfile>(*profile);
    }
    const std::string stadium = options.Stadium.empty() ? home->StadiumSceneName : options.Stadium;
    record->SceneOptions.StadiumHumanName = stadium;
    record->SceneOptions.StadiumSceneName = options.Night ? Engine::Format("{0}_night", stadium) : stadium;
    record->SceneOptions.IsNight = options.Night;
    if (!Engine::SceneManager::IsRegistered(record->SceneOptions.StadiumSceneName)) {
        return {nullptr, "unknown stadium '" + record->SceneOptions.StadiumSceneName + "'"};
    }
    setUp.Record = record;
    return setUp;
}

// ---- [Feed]

std::string SideOf(const Engine::Ref<Team>& team) {
    return team && team->TeamData ? team->TeamData->ShortTeamName : std::string("---");
}

class Feed {
public:
    Feed(std::FILE* out, const bool json) : _out(out), _json(json) {}

    void Message(const MatchBehavior::BaseMessage& message) {
        Line(MatchClock::GetDisplayTimeMMSS(message.MatchTime.value_or(0.0f)), SideOf(message.ReferenceTeam),
             message.MessageName);
    }
    void State(const Match* match, const DirectorState::HighLevelState state) {
        const float time = match && match->Clock ? match->Clock->CurrentOfficialTimeClamped() : 0.0f;
        Line(MatchClock::GetDisplayTimeMMSS(time), "---", std::string("Director: ") + ToString(state));
    }
    nlohmann::ordered_json& Entries() { return _entries; }

private:
    void Line(const std::string& time, const std::string& side, const std::string& text) {
        std::fprintf(_out, "%s  %-4s %s\n", time.c_str(), side.c_str(), text.c_str());
        if (_json) _entries.push_back({{"time", time}, {"side", side}, {"message", text}});
    }
    std::FILE* _out;
    bool _json;
    nlohmann::ordered_json _entries = nlohmann::ordered_json::array();
};

// ---- [Result]

constexpr PlayerStatsEventType kReportedStats[] = {
    PlayerStatsEventType::ScoreTry,         PlayerStatsEventType::ScoreConversion,
    PlayerStatsEventType::ScorePenalty,     PlayerStatsEventType::ScoreDropGoal,
    PlayerStatsEventType::SuccessfulPass,   PlayerStatsEventType::SuccessfulOffload,
    PlayerStatsEventType::StandingTackleSuccess, PlayerStatsEventType::DiveTackleSuccess,
    PlayerStatsEventType::CommitFoul,
};

struct SideResult {
    std::string Name;
    std::string ShortName;
    int32_t Score = 0;
    int32_t Possession = 0;
    std::vector<std::pair<std::string, int32_t>> Stats;
};

SideResult ResultOf(const Match& match, const bool home) {
    SideResult result;
    const Engine::Ref<Team>& team = home ? match.HomeTeam : match.AwayTeam;
    if (team && team->TeamData) {
        result.Name = team->TeamData->FullTeamName;
        result.ShortName = team->TeamData->ShortTeamName;
    }
    result.Score = match.Rules ? match.Rules->GetScore(home) : 0;
    if (team && team->TeamStats) {
        result.Possession = static_cast<int32_t>(Engine::Mathf::RoundHalfToEven(team->TeamStats->PossessionPercentage()));
    }
    for (const PlayerStatsEventType type : kReportedStats) {
        const int32_t count = match.MatchStats ? match.MatchStats->GetTeamEventCount(home, type) : 0;
        result.Stats.emplace_back(std::string(StatsEventNames<PlayerStatsEventType>::kNames[static_cast<size_t>(type)]), count);
    }
    return result;
}

void PrintText(const SideResult& home, const SideResult& away, const std::string& endCondition, const float matchTime) {
    std::printf("\n%s: %s %d - %d %s (%s)\n", endCondition.c_str(), home.Name.c_str(), home.Score, away.Score,
                away.Name.c_str(), MatchClock::GetDisplayTimeMMSS(matchTime).c_str());
    std::printf("%-24s %6s %6s\n", "", home.ShortName.c_str(), away.ShortName.c_str());
    std::printf("%-24s %5d%% %5d%%\n", "Possession", home.Possession, away.Possession);
    for (size_t i = 0; i < home.Stats.size(); ++i) {
        std::printf("%-24s %6d %6d\n", home.Stats[i].first.c_str(), home.Stats[i].second, away.Stats[i].second);
    }
}

nlohmann::ordered_json SideJson(const SideResult& side) {
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    for (const auto& [name, count] : side.Stats) stats[name] = count;
    return {{"team", side.Name}, {"short", side.ShortName}, {"score", side.Score}, {"possession", side.Possession},
            {"stats", stats}};
}

// ---- [Main]

int Fail(const std::string& message, const int code) {
    std::fprintf(stderr, "rugby-match: %s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto error = ParseOptions(argc, argv, options)) return Fail(*error + "\n" + kUsage, 2);
    if (options.Help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Every object goes before the program's statics do (the animators keep a static list).
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    const auto wallStart = std::chrono::steady_clock::now();
    Engine::Random::InitState(options.Seed);
    MatchTemplates::RegisterMatchAssembly();
    const SetUp setUp = BuildSetUp(options);
    if (!setUp.Record) return Fail(setUp.Error, 2);

    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    if (!root) return Fail("the root generator could not be made", 1);
    Engine::HeadlessDriver driver(kFrameTime);
    std::optional<bool> loaded;
    root->LoadMatch(setUp.Record, [&loaded](const bool success) { loaded = success; });
    const int loadFrames = driver.RunUntil([&] { return loaded.has_value(); }, kLoadFrameLimit);
    Director* const director = root->CurrentDirector();
    if (!loaded.value_or(false) || !director || !director->Match) return Fail("the match could not be loaded", 1);
    const auto assembled = std::chrono::steady_clock::now();

    Match* const match = director->Match.Get();
    Feed feed(options.Json ? stderr : stdout, options.Json);
    if (match->Messenger) {
        match->Messenger->OnMatchMessage.AddListener([&feed](const MessagePtr& message) {
            if (message) feed.Message(*message);
        });
    }
    director->OnDirectorStateChanged.AddListener(
        [&feed, match](const DirectorState::HighLevelState state) { feed.State(match, state); });
    std::optional<Director::EndCondition> ended;
    director->OnDirectorEnded.AddListener([&ended](const Director::EndCondition condition) { ended = condition; });

    director->StartRoutine(director->DirectorReset());
    // Far more frames than the longest match needs; a match that never ends is an error.
    const int playLimit = (options.LengthSeconds * 4 + 1200) * 60;
    const int playFrames = driver.RunUntil([&] { return ended.has_value(); }, playLimit);
    const auto wallEnd = std::chrono::steady_clock::now();
    if (!ended) return Fail("the match did not finish within " + std::to_string(playLimit) + " frames", 1);

    const SideResult home = ResultOf(*match, true);
    const SideResult away = ResultOf(*match, false);
    const std::string endCondition = *ended == Director::EndCondition::MatchFinish ? "Full time" : "Match abandoned";
    const float matchTime = match->Clock ? match->Clock->CurrentOfficialTimeClamped() : 0.0f;
    if (options.Json) {
        nlohmann::ordered_json document = {
            {"home", SideJson(home)},
            {"away", SideJson(away)},
            {"end", endCondition},
            {"matchTime", MatchClock::GetDisplayTimeMMSS(matchTime)},
            {"frames", loadFrames + playFrames},
            {"seed", options.Seed},
            {"feed", feed.Entries()},
        };
        std::printf("%s\n", document.dump(2).c_str());
    } else {
        PrintText(home, away, endCondition, matchTime);
    }
    if (options.Timing) {
        const double assembly = std::chrono::duration<double>(assembled - wallStart).count();
        const double play = std::chrono::duration<double>(wallEnd - assembled).count();
        const double simulated = static_cast<double>(playFrames) * kFrameTime;
        std::fprintf(stderr, "assembly %.3f s (%d frames); play %.3f s for %.1f simulated s: %.0f simulated s per s\n",
                     assembly, loadFrames, play, simulated, play > 0.0 ? simulated / play : 0.0);
    }
    return 0;
}
