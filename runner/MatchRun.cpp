// One match played headless: the set-up record from the options, the match loaded through the
// root generator, the director's reset run as the shell runs it, frames played with the headless
// driver until the director ends; the live feed of the match messages and the final score and
// statistics printed (text, or one JSON document, the feed then going to standard error).
//
// Sections: [Set-up record] [Feed] [Result] [Watch] [Match]
#include "runner/Runner.h"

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
#include "runner/HangGuard.h"

namespace Runner {

using namespace RugbyBase;
using MatchLaunch::ParseInt;

namespace {

// One frame's length, about 0.033 s. The headless driver steps by it and the match watch is told
// the same figure, so simulated time equals frames divided by 30.
constexpr float kFrameTime = 1.0f / kFramesPerSecond;
// 60 * 30 = 1800 frames, which is a minute of simulated time rather than wall time.
constexpr int kLoadFrameLimit = 60 * kFramesPerSecond;

// ---- [Set-up record]

MatchSetUp BuildSetUp(const RunOptions& options) {
    // A copy of the options field by field. A choice that cannot be met comes back as a set-up
    // without a Record, and PlayMatch then reports its Error with code 2.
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
    // A missing team and a team without data give the same dashes, so callers can pass a message's
    // team without testing it first.
    return team && team->TeamData ? team->TeamData->ShortTeamName : std::string("---");
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// new option. A value outside the enumeration falls through to the question mark.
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
    // The breakdown's position counts only while the state is Scrum or Lineout. In any other
    // state, or with no current breakdown, the ball's spot is used, and the centre (0, 0) when
    // there is no ball either.
    const Match::MatchState state = match.State();
    if ((state == Match::MatchState::Scrum || state == Match::MatchState::Lineout) && match.CurrentBreakdown) {
        return match.CurrentBreakdown->CurrentPosition;
    }
    const Ball* const ball = match.Ball.Get();
    return ball ? ball->PitchPosition() : Engine::Vector2(0.0f, 0.0f);
}

// The names the rules tree announces its restarts under.
bool IsRestartNotice(const std::string& name) {
    // The match is exact. Feed::Message prints an infringement message with any other name as a
    // plain line, without reason or mark.
    return name == "Scrum" || name == "Lineout" || name == "Penalty" || name == "Dropout";
}

std::string MarkText(const Engine::Vector2 mark) {
    // One decimal is kept, so x = -12.34 and y = 40 give "(-12.3, 40.0)". snprintf cuts a longer
    // text at the buffer's end instead of overrunning it.
    char text[48];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", mark.x, mark.y);
    return text;
}

// The match time as the feed shows it: after the hooter, the time played on beyond it
// ("80:00+1:12").
std::string FeedTime(const Match& match, const float time) {
    // The main part comes from the time passed in, but the played-on part is read from the clock
    // as it stands now.
    std::string text = MatchClock::GetDisplayTimeMMSS(time);
    const MatchClock* const clock = match.Clock.Get();
    if (!clock || !clock->PeriodTimeEnded()) return text;
    // The raw time runs on while the clamped one stops at the period's end: 4872 s raw against
    // 4800 s clamped leaves 72, shown as "+1:12". The cast drops fractions, so less than a whole
    // second over adds nothing.
    const int over = static_cast<int>(clock->CurrentOfficialTimeRaw() - clock->CurrentOfficialTimeClamped());
    if (over <= 0) return text;
    char extra[32];
    std::snprintf(extra, sizeof(extra), "+%d:%02d", over / 60, over % 60);
    return text + extra;
}

// The side of whoever last had the ball: its carrier, else the player who last held it.
std::string LastPlayedBy(const Ball& ball) {
    // The order matters: the current carrier is tried first, and the previous one counts only when
    // the first has no player behind it.
    for (const PlayerRef& player : {ball.PossessionPlayer(), ball.PreviousPossessionPlayer()}) {
        if (const IMatchPlayer* const p = player.Interface()) return SideOf(p->GetTeam());
    }
    return "---";
}

// For a flag made of several bits, all of them must be set, not just one.
bool Has(const PitchLocation flags, const PitchLocation flag) { return (flags & flag) == flag; }

// The feed of one match: every message as it is posted and, so that a match can be checked
// against the laws from the feed alone, each stoppage's reason, the side awarded it and its
// mark, each advantage's start and end, and each penalty's chosen option. With `events` the
// JSON document also carries them as records.
class Feed {
public:
    // Event records are kept only together with the JSON document, so asking for events without it
    // gathers nothing.
    Feed(std::FILE* out, const bool json, const bool events) : _out(out), _json(json), _events(json && events) {}

    // Called by the messenger's listener while the match runs. It writes a plain line for an
    // ordinary message and a stoppage line for a restart notice, and it prepares the penalty
    // fields that Frame reads later.
    void Message(const Match& match, const MatchBehavior::BaseMessage& message) {
        const std::string time = FeedTime(match, message.MatchTime.value_or(0.0f));
        // A player's own report of an offence ("CommitFoul") is a message like any other: the
        // rules tree's restart notice that answers it is the stoppage.
        const auto* const notice = dynamic_cast<const MatchBehavior::InfringementMessage*>(&message);
        // Both tests are needed: a message can bear a restart's name without being an infringement
        // message, and an infringement message can bear another name.
        if (!notice || !IsRestartNotice(message.MessageName)) {
            Line(time, SideOf(message.ReferenceTeam), message.MessageName);
            // A try gets two lines, the message's own and one with the grounding spot, because the
            // message line has no mark. The ball is tested since its position is read here.
            if (message.MessageName == "ScoreTry" && match.Ball) {
                Record(match, SideOf(message.ReferenceTeam), "Try", "Try grounded", match.Ball->PitchPosition(), true);
            }
            return;
        }
        // A penalty awarded straight after another still has its own choice to report.
        if (message.MessageName == "Penalty") {
            // Forgetting the last option makes Frame see a change even when the same one is picked
            // again. After KickToTouch, a second penalty also kicked to touch would otherwise
            // compare equal and go unreported.
            _option.reset();
            _penaltyAwarded = true;
        }
        // Read while the message is being handled, so it is the mark as the match holds it at that
        // moment.
        const Engine::Vector2 mark = RestartMark(match);
        // The dash is for the text line alone; the JSON record below keeps an empty reason as an
        // empty string.
        const std::string reason = notice->InfringementType.empty() ? std::string("-") : notice->InfringementType;
        Line(time, SideOf(message.ReferenceTeam),
             message.MessageName + " to " + SideOf(notice->AwardedTeam) + ", " + reason + ", at " + MarkText(mark));
        // Built here and not through Record, because a stoppage names two sides, the offender and
        // the awarded one, where Record carries a single side.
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
    // Takes a pointer and accepts a null match or a missing clock, showing time zero then. It
    // writes a feed line but no event record, and the time has no played-on part.
    void State(const Match* match, const DirectorState::HighLevelState state) {
        const float time = match && match->Clock ? match->Clock->CurrentOfficialTimeClamped() : 0.0f;
        Line(MatchClock::GetDisplayTimeMMSS(time), "---", std::string("Director: ") + ToString(state));
    }
    // Looked at once a frame: only a change writes anything.
    void Frame(const Match& match) {
        // Kept as a bare pointer to compare with the next frame's. The old object is not touched
        // after this frame, so what the end line needs is copied below.
        const Advantage* const advantage = match.CurrentAdvantage.get();
        // A new advantage can take the place of the one before in the same frame.
        if (advantage != _advantage || (advantage && advantage->MatchRealTime != _advantageTime)) {
            // The ending side comes from the stored name, since the old advantage may no longer
            // exist. When one advantage replaces another, this line is written first and the new
            // start follows in the same frame.
            if (_advantage) Record(match, _advantageTeam, "AdvantageEnd", "Advantage over", Engine::Vector2(), false);
            if (advantage) {
                _advantageTeam = SideOf(advantage->AdvantageTeam);
                _advantageTime = advantage->MatchRealTime;
                Record(match, _advantageTeam, "AdvantageStart", "Advantage", advantage->AdvantagePosition, true);
            }
            // Stored for an end as well: the null kept here stops the next frame from reporting
            // the same end again.
            _advantage = advantage;
        }
        // Outside the Penalty state this is empty, which clears the remembered option, so the next
        // penalty starts afresh.
        const std::optional<Match::PenaltyOption> option =
            match.State() == Match::MatchState::Penalty ? match.SelectedPenaltyOption() : std::nullopt;
        // Going from empty to a value, or from one value to another, is reported; going back to
        // empty is only remembered.
        if (option != _option) {
            if (option) {
                const std::string name = PenaltyOptionName(*option);
                Record(match, SideOf(match.PossessionTeam()), "PenaltyOption", "Penalty option " + name,
                       RestartMark(match), true, name);
                // The choice has now been reported, so the scrum case below must not report it a
                // second time.
                _penaltyAwarded = false;
            }
            _option = option;
        }
        const Match::MatchState state = match.State();
        // A scrum chosen is set up in the frame the penalty is given: the Penalty state never shows.
        if (_penaltyAwarded && state == Match::MatchState::Scrum) {
            // Stands in for the option line above, which needs at least one frame spent in the
            // Penalty state. The mark is the scrum's own if a breakdown is already set.
            Record(match, SideOf(match.PossessionTeam()), "PenaltyOption", "Penalty option Scrum", RestartMark(match),
                   true, "Scrum");
        }
        // The wait ends as soon as a frame shows another state. Without this, a later scrum for
        // some other reason would be reported as a penalty's choice.
        if (state != Match::MatchState::Penalty) _penaltyAwarded = false;
        // The remembered state starts empty, so the first frame always reports the state the match
        // is in.
        if (state != _state) {
            _state = state;
            Record(match, "---", "State", std::string("State ") + ToString(state), Engine::Vector2(), false, {}, ToString(state));
        }
        const Ball* const ball = match.Ball.Get();
        // The ball's last mode and location stay as they were, so comparison resumes from them
        // once there is a ball again.
        if (!ball) return;
        const Ball::Mode mode = ball->BallMode();
        // Each change is remembered but only the change to Kicked is written. A ball that stays
        // Kicked over many frames gives one line, from the position it had in the first of them.
        if (mode != _ballMode) {
            _ballMode = mode;
            if (mode == Ball::Mode::Kicked) {
                Record(match, SideOf(match.PossessionTeam()), "Kick", "Kick", ball->PitchPosition(), true);
            }
        }
        const PitchLocation location = ball->CurrentLocation();
        // Reported on the frame the flag appears, by comparing with the previous frame's flags. A
        // ball lying in touch for 50 frames gives one line.
        if (Has(location, PitchLocation::Touch) && !Has(_location, PitchLocation::Touch)) {
            Record(match, LastPlayedBy(*ball), "Touch", "Into touch, last played by this side", ball->PitchPosition(), true);
        }
        if (Has(location, PitchLocation::InGoal) && !Has(_location, PitchLocation::InGoal)) {
            Record(match, LastPlayedBy(*ball), "InGoal", "Into in-goal, last played by this side", ball->PitchPosition(),
                   true);
        }
        // Updated after both tests, which need the previous frame's value.
        _location = location;
    }
    nlohmann::ordered_json& Entries() { return _entries; }
    nlohmann::ordered_json& Events() { return _records; }

private:
    // The rounding is done in double so that the JSON stays short: a float 12.34 becomes 12.3,
    // where a float 12.3 merely widened would print a long tail of digits.
    static double Round1(const float value) { return std::round(static_cast<double>(value) * 10.0) / 10.0; }
    void Record(const Match& match, const std::string& side, const char* event, const std::string& text,
                const Engine::Vector2 mark, const bool marked, const std::string& option = {},
                const char* state = nullptr) {
        // Taken from the clock at the time of the call, unlike Message, which uses the time
        // carried by the message itself.
        const std::string time = FeedTime(match, match.Clock ? match.Clock->CurrentOfficialTimeClamped() : 0.0f);
        Line(time, side, marked ? text + " at " + MarkText(mark) : text);
        if (!_events) return;
        nlohmann::ordered_json record = {{"time", time}, {"event", event}, {"side", side}};
        // The key is left out when there is no mark, so a reader can tell "no place" from the
        // centre spot (0, 0).
        if (marked) record["mark"] = {Round1(mark.x), Round1(mark.y)};
        if (!option.empty()) record["option"] = option;
        if (state) record["state"] = state;
        _records.push_back(std::move(record));
    }
    void Line(const std::string& time, const std::string& side, const std::string& text) {
        // The two outputs are independent: a batch match has no stream but may still gather
        // entries for its document, and a text match has a stream and gathers none.
        if (_out) std::fprintf(_out, "%s  %-4s %s\n", time.c_str(), side.c_str(), text.c_str());
        if (_json) _entries.push_back({{"time", time}, {"side", side}, {"message", text}});
    }
    std::FILE* _out;
    bool _json;
    bool _events;
    const Advantage* _advantage = nullptr;  // compared, never read: it may be gone
    // Compared along with the pointer, because a new advantage may be created at the address of
    // the one just freed; its start time then tells the two apart.
    float _advantageTime = 0.0f;
    std::string _advantageTeam;
    std::optional<Match::PenaltyOption> _option;
    // Set by Message when a penalty is given and cleared by Frame, once the option is reported or
    // the state is no longer Penalty.
    bool _penaltyAwarded = false;
    std::optional<Match::MatchState> _state;
    Ball::Mode _ballMode = Ball::Mode::Loose;
    PitchLocation _location = PitchLocation::PlayingArea;
    // Made an array from the start, so that a feed with nothing in it is written as [] and not as
    // null.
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
    // The test is on the value, not on its rounded text: 3 prints as "3", while 2.97 prints as
    // "3.0".
    if (value == std::floor(value)) {
        std::snprintf(text, sizeof(text), "%.0f", value);
    } else {
        std::snprintf(text, sizeof(text), "%.1f", value);
    }
    return text;
}

void PrintText(const Match& match, const MatchFigureList& figures, const std::string& endCondition,
               const float matchTime) {
    // Without rules the score is shown as 0 - 0 and the figures still print.
    const MatchRules* const rules = match.Rules.Get();
    std::printf("\n%s: %s %d - %d %s (%s)\n", endCondition.c_str(), TeamName(match.HomeTeam, false).c_str(),
                rules ? rules->GetScore(true) : 0, rules ? rules->GetScore(false) : 0,
                TeamName(match.AwayTeam, false).c_str(), MatchClock::GetDisplayTimeMMSS(matchTime).c_str());
    std::printf("%-28s %8s %8s\n", "", TeamName(match.HomeTeam, true).c_str(), TeamName(match.AwayTeam, true).c_str());
    for (const SideFigure& figure : figures.Sides) {
        std::printf("%-28s %8s %8s\n", figure.Name.c_str(), Cell(figure.Home).c_str(), Cell(figure.Away).c_str());
    }
    // One value for the whole match is set across both side columns: 8 + 1 + 8 = 17 characters.
    for (const auto& [name, value] : figures.Match) std::printf("%-28s %17s\n", name.c_str(), Cell(value).c_str());
}

// Counts as whole numbers, shares and seconds as they are.
nlohmann::ordered_json Number(const double value) {
    // The bound keeps the cast inside the range of int64_t; converting a larger double or an
    // infinity would be undefined. Such values stay doubles.
    if (value == std::floor(value) && std::fabs(value) < 1e15) return static_cast<int64_t>(value);
    return value;
}

nlohmann::ordered_json SideJson(const Match& match, const MatchFigureList& figures, const bool home) {
    const Engine::Ref<Team>& team = home ? match.HomeTeam : match.AwayTeam;
    nlohmann::ordered_json stats = nlohmann::ordered_json::object();
    // Figures are keyed by name, so two of the same name would leave only the later value.
    for (const SideFigure& figure : figures.Sides) stats[figure.Name] = Number(home ? figure.Home : figure.Away);
    const MatchRules* const rules = match.Rules.Get();
    // Possession is rounded to a whole number with halves going to the even one, so 52.5 gives 52;
    // a side without statistics gets 0. The score is 0 when the match has no rules.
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
    // A missing team is passed on as a null statistics pointer.
    const auto statsOf = [](const Engine::Ref<Team>& team) { return team ? team->TeamStats.Get() : nullptr; };
    const Championship::MatchYourResult result =
        RugbyChampionshipBase::ResultFromStats(statsOf(match.HomeTeam), statsOf(match.AwayTeam));
    nlohmann::ordered_json sides = nlohmann::ordered_json::array();
    for (const Championship::YourResultTeam& side : result.Teams) {
        // A list without names, so its order is the format: whoever reads it goes by position, and
        // a tally added or moved here changes the meaning of those after it.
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
    // Options, director and match are held by reference and must outlive this object. The director
    // must already have its match, which PlayMatch checks before making one.
    DevWatch(const RunOptions& options, Director& director, std::FILE* traceOut)
        : _options(options), _director(director), _match(*director.Match), _traceOut(traceOut) {}

    // Resolves the traced players; the message for one that does not exist.
    std::optional<std::string> ResolveTrace() {
        // Run once before play starts. It stops at the first item that cannot be found, leaving
        // those after it unresolved.
        for (const std::string& item : _options.Trace) {
            // Tests for the prefix alone; an item that does not begin with "home" is taken as the
            // away side's.
            const bool home = item.rfind("home", 0) == 0;
            // For "home:7" the colon is at 4 and the rest is "7". With no colon, npos + 1 wraps
            // round to 0 and the whole item is used.
            const std::string who = item.substr(item.find(':') + 1);
            if (who == "side") {
                const Engine::Ref<Team>& team = home ? _match.HomeTeam : _match.AwayTeam;
                // The result is null without a stage, for a side with no tree, and for a component
                // that is not a behaviour tree; all three end in the same error.
                auto* const tree =
                    _director.Stage ? dynamic_cast<BT::BehaviorTree*>(_director.Stage->TeamAITree(team)) : nullptr;
                if (!tree) return "--trace: no side tree for '" + item + "'";
                _traced.push_back({item, tree, std::string()});
                continue;
            }
            // Places count from 1 and the list from 0, so "home:7" looks up index 6. An index past
            // the end of the list gives no tree and so the error below.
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
        // Clamped match time drives both the pictures and the trace's time stamps.
        const float now = _match.Clock ? _match.Clock->CurrentOfficialTimeClamped() : 0.0f;
        if (!_traced.empty()) Trace(now);
        if (_options.DevViewDir.empty()) return std::nullopt;
        return Picture(now);
    }

private:
    struct Traced {
        std::string Name;
        // Borrowed, not owned: the tree must stay alive for as long as frames are traced.
        BT::BehaviorTree* Tree;
        // The path printed last, kept to tell whether the next one differs. It starts empty, so a
        // tree that is not running prints nothing at first.
        std::string Path;
    };

    std::optional<Engine::Vector2> BallPosition() const {
        const IMatchBall* const ball = _match.BallApi();
        return ball ? std::optional<Engine::Vector2>(ball->GetEffectivePitchPosition()) : std::nullopt;
    }

    std::optional<std::string> Picture(const float now) {
        // Whole-number division gives the picture's turn: with one every 30 s, 65.9 s gives 65 /
        // 30 = 2. The spacing must not be zero. While the match clock stands still the turn does
        // not change, and no further picture is taken.
        const int32_t slot = static_cast<int32_t>(now) / _options.DevViewEvery;
        if (slot == _lastPicture) return std::nullopt;
        _lastPicture = slot;
        std::vector<Engine::DevMarker> markers;
        const std::array<Engine::Color, 2> colours = KitColours();
        for (const bool home : {true, false}) {
            const Engine::Ref<Team>& side = home ? _match.HomeTeam : _match.AwayTeam;
            if (!side) continue;
            const Engine::Color colour = colours[home ? 0 : 1];
            // The side's direction of play along the pitch, used below to turn formation places
            // into pitch places.
            const float heading = side->TeamHeading.y;
            for (const auto& player : side->ActivePlayerList) {
                if (!player) continue;
                // Numbered as --trace names them: the place in the side's list, from 1.
                const auto place = std::find(side->Players.begin(), side->Players.end(), player);
                Engine::DevMarker dot{player->GetTransform()->Position(), colour, 0.6f};
                // The place is looked up in Players, not in the active list being walked, so a
                // replacement keeps the number --trace knows it by. A player absent from Players
                // would get one more than the list's length plus nothing else to mark it.
                dot.label = static_cast<int>(place - side->Players.begin()) + 1;
                markers.push_back(dot);
                // The dot above shows where the player is and the ring where its formation wants
                // it, so the gap between them can be seen. Players without an AI, or not in
                // formation, get the dot alone.
                const PlayerAI* const ai = PlayerAIOf(player.Get());
                if (!ai || !ai->InFormation) continue;
                // Both axes are multiplied by the heading: with -1, the place (5, 20) is drawn at
                // (-5, -20). This slot hides the picture's turn of the same name, which is not
                // needed any more.
                const Engine::Vector2 slot = ai->FormationPosition * heading;
                // Pitch positions have two axes; the second becomes the world's z, with y as
                // height.
                Engine::DevMarker ring{Engine::Vector3(slot.x, 0.0f, slot.y), colour, 0.45f};
                ring.ring = true;
                markers.push_back(ring);
            }
        }
        // The state and the object are both tested, since the position is read through the object.
        if (MatchExtensions::IsBreakdownState(_match.State()) && _match.CurrentBreakdown) {
            const Engine::Vector2 at = _match.CurrentBreakdown->CurrentPosition;
            markers.push_back({Engine::Vector3(at.x, 0.0f, at.y), Engine::Color(1.0f, 0.85f, 0.1f, 0.5f), 2.0f});
        }
        // Uses the ball's effective position, which need not be the plain pitch position that the
        // feed prints.
        if (const std::optional<Engine::Vector2> ball = BallPosition()) {
            markers.push_back({Engine::Vector3(ball->x, 0.0f, ball->y), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.4f});
        }
        const MatchPitchOffsets offsets = _match.PitchOffsets();
        Engine::DevViewSettings settings;
        settings.fieldLines = FieldLines(offsets);
        // The view reaches a little past the lines, so players and a ball beyond them are still in
        // the picture.
        settings.maxX = offsets.TouchLineOffset + 5.0f;
        settings.minX = -settings.maxX;
        settings.maxZ = offsets.TryLineOffset + 12.0f;
        settings.minZ = -settings.maxZ;
        // The view is twice maxX wide, so 16 pixels per unit of maxX make 8 per metre: a touch
        // line at 35 gives maxX 40 and a width of 640. The height uses the same factor, which
        // keeps the proportions true.
        settings.width = static_cast<int>(settings.maxX * 16.0f);
        settings.height = static_cast<int>(settings.maxZ * 16.0f);
        char name[32];
        // Named by the whole match second, padded so that names sort in time order: 90.4 s gives
        // "/00090.png".
        std::snprintf(name, sizeof(name), "/%05d.png", static_cast<int>(now));
        std::string error;
        // The error goes back through Frame to PlayMatch, whose loop stops at once.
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
        // The remaining lines come in pairs, one for each half. With the try line at 50 the 22s
        // lie at 28 and -28, while the 10 m lines are measured from halfway.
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
        // Adds up the differences of red, green and blue and leaves alpha out. Colours (0.8, 0.1,
        // 0.1) and (0.7, 0.2, 0.15) differ by 0.25 and count as the same.
        const auto same = [](const Engine::Color& a, const Engine::Color& b) {
            return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.3f;
        };
        const TeamData* const home = _match.HomeTeam ? _match.HomeTeam->TeamData.get() : nullptr;
        const TeamData* const away = _match.AwayTeam ? _match.AwayTeam->TeamData.get() : nullptr;
        // White stands in for a side without data; two such sides compare as the same and so reach
        // the fixed pair below.
        Engine::Color homeColour = home ? home->HomeColour() : Engine::Color::white;
        Engine::Color awayColour = away ? away->HomeColour() : Engine::Color::white;
        if (away && same(homeColour, awayColour)) awayColour = away->AwayColour();
        // Tested again after the change of kit, so an away kit that clashes as well also leads to
        // red and blue.
        if (same(homeColour, awayColour)) {
            homeColour = Engine::Color(0.85f, 0.15f, 0.15f, 1.0f);
            awayColour = Engine::Color(0.15f, 0.3f, 0.9f, 1.0f);
        }
        return {homeColour, awayColour};
    }

    void Trace(const float now) {
        for (Traced& traced : _traced) {
            std::string path = traced.Tree->RunningPath();  // one line per running branch
            // Each entry must stay on one line of output. A path of two branches, "a" and "b" with
            // a line break after each, becomes "a b" once the last blank is dropped.
            std::replace(path.begin(), path.end(), '\n', ' ');
            if (!path.empty() && path.back() == ' ') path.pop_back();
            // Comparing whole paths keeps the trace short, although it is looked at every frame. A
            // tree that stops running differs too, and prints once with an empty path.
            if (path == traced.Path) continue;
            traced.Path = std::move(path);
            std::fprintf(_traceOut, "%s  %-9s %s\n", MatchClock::GetDisplayTimeMMSS(now).c_str(), traced.Name.c_str(),
                         traced.Path.c_str());
        }
    }

    const RunOptions& _options;
    Director& _director;
    Match& _match;
    std::FILE* _traceOut;
    std::vector<Traced> _traced;
    // No turn at or after time zero equals -1, so the first frame always gives a picture.
    int32_t _lastPicture = -1;
};

// The figures of one match, side by side, for the batch: name, home, away.
nlohmann::ordered_json BatchFigures(const MatchFigureList& figures) {
    // Made an object explicitly, so that an empty list of figures is written as {} and not as
    // null. PlayMatch takes the "match" part for its own document too.
    nlohmann::ordered_json sides = nlohmann::ordered_json::object();
    for (const SideFigure& figure : figures.Sides) {
        sides[figure.Name] = nlohmann::ordered_json::array({Number(figure.Home), Number(figure.Away)});
    }
    nlohmann::ordered_json whole = nlohmann::ordered_json::object();
    for (const auto& [name, value] : figures.Match) whole[name] = Number(value);
    return {{"sides", sides}, {"match", whole}};
}

}  // namespace

// ---- [Match]

std::optional<std::string> CheckWritableFolder(const std::string& option, const std::string& folder) {
    std::error_code failed;
    // A folder that already exists is not an error. With the error code passed in, a failure is
    // reported through it instead of thrown.
    std::filesystem::create_directories(folder, failed);
    if (failed) return option + ": " + folder + ": " + failed.message();
    // The process number keeps programs that check the same folder at the same time from removing
    // each other's probe.
    const std::string probe = folder + "/.rugby-match-" + std::to_string(getpid());
    // Really creating a file is the test, as permission bits alone do not tell of a read-only file
    // system.
    std::FILE* const file = std::fopen(probe.c_str(), "w");
    if (!file) return option + ": " + folder + ": cannot write files there: " + std::strerror(errno);
    std::fclose(file);
    // The outcome is not looked at: by now the folder has been shown to be writable.
    std::filesystem::remove(probe, failed);
    return std::nullopt;
}

// Returns the code it is given, so a caller can report and leave in one statement. In PlayMatch 2
// stands for options, assets or output that cannot be used, 1 for a match that could not be made,
// and 3 for one that did not finish, as in the hang handler.
int Fail(const std::string& message, const int code) {
    std::fprintf(stderr, "rugby-match: %s\n", message.c_str());
    return code;
}

namespace {

// The career player's figures as the career reads them: the event counts by type, then the maul
// and carry metres and the minutes played.
std::optional<nlohmann::ordered_json> CareerPlayerJson(const Match& match) {
    for (const bool home : {true, false}) {
        const Engine::Ref<Team>& side = home ? match.HomeTeam : match.AwayTeam;
        if (!side) continue;
        for (const auto& player : side->Players) {
            // The tests run from left to right, each guarding the next. The home side is searched
            // first and the first player with the career's id is the one taken.
            if (!player || !player->PlayerData || player->PlayerData->PlayerId != CareerPlayer::kCareerPlayerId) continue;
            const PlayerStats* const stats = player->GetPlayerStats();
            // The player was found but has nothing to report, so the search ends here and does not
            // go on to the other side.
            if (stats == nullptr) return std::nullopt;
            const CareerProgression::MatchStatistics figures = CareerProgression::MatchStatistics::Of(*stats);
            // A flat list read by position: the counts come first, then the three totals in the
            // order below.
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

}  // namespace

// Plays one match from set-up to report. Without batch it prints for a person or as JSON; with
// batch the figures go there, and the full document is written only if a stream for it is given. A
// match the director abandons still returns 0; one that stalls or runs out of frames returns 3.
int PlayMatch(const RunOptions& options, nlohmann::ordered_json* batch, std::FILE* document) {
    // Every object goes before the program's statics do (the animators keep a static list),
    // unless the process leaves at once, without running them.
    struct WorldTeardown {
        bool Skip;
        // Runs on every way out of the function. As the first local declared it is destroyed last,
        // after the feed, the watches and the driver.
        ~WorldTeardown() {
            if (!Skip) Engine::Reset();
        }
    } const teardown{options.ExitAfterMatch};
    // A batch match reports its failure in its figures; a single match on standard error.
    const auto failWith = [batch, &options](const std::string& message, const int code) {
        // In a batch the figures are replaced as a whole, leaving just the seed and the error. The
        // code returned is the same either way.
        if (!batch) return Fail(message, code);
        *batch = {{"seed", options.Seed}, {"error", message}};
        return code;
    };
    const auto wallStart = std::chrono::steady_clock::now();
    // Checked before anything is loaded, so that a bad folder fails at once and not at the first
    // picture.
    if (!options.DevViewDir.empty()) {
        if (const auto unwritable = CheckWritableFolder("--devview", options.DevViewDir)) return failWith(*unwritable, 2);
    }
    // Must come before the assembly is registered and the assets are checked, or those would look
    // in the default place.
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    // Seeded before the match is built, so what Engine::Random gives during assembly follows from
    // the seed as well.
    Engine::Random::InitState(options.Seed);
    // Debug drawings are only ever looked at in the development view's pictures.
    Engine::Debug::Clear();
    Engine::Debug::SetEnabled(!options.DevViewDir.empty());
    MatchTemplates::RegisterMatchAssembly();
    // What the check loads is held until the match is built, so that it is read only once.
    std::vector<std::shared_ptr<const void>> checked;
    // All faults are joined into one message, so several broken assets can be mended after a
    // single run.
    if (const std::vector<std::string> broken = MatchTemplates::CheckAssets(&checked); !broken.empty()) {
        std::string message = broken.front();
        for (size_t i = 1; i < broken.size(); ++i) message += "; " + broken[i];
        return failWith(message, 2);
    }
    const MatchSetUp setUp = BuildSetUp(options);
    if (!setUp.Record) return failWith(setUp.Error, 2);

    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    if (!root) return failWith("the root generator could not be made", 1);
    Engine::HeadlessDriver driver(kFrameTime);
    // Has three states: empty while no answer has come, then true or false. The loop below waits
    // for an answer of either kind, and the error texts later tell a refusal from a timeout.
    std::optional<bool> loaded;
    int loadFrames = 0;
    std::string loadError;  // the first error logged while the match was built: it names the asset
    {
        // The capture lasts for this block alone, so errors logged during play are not mistaken
        // for load errors. They still pass through to the log.
        const Engine::LogCapture loadLog(Engine::LogCapture::PassThrough::Yes);
        // The callback writes to a local by reference, and the load moves on only as the driver
        // runs frames.
        root->LoadMatch(setUp.Record, [&loaded](const bool success) { loaded = success; });
        loadFrames = driver.RunUntil([&] { return loaded.has_value(); }, kLoadFrameLimit);
        if (const std::vector<std::string> errors = loadLog.Texts(Engine::LogLevel::Error); !errors.empty()) {
            loadError = errors.front();
        }
    }
    checked.clear();
    Director* const director = root->CurrentDirector();
    // A successful answer is not enough: play needs both the director and its match, which are
    // used without further tests below.
    if (!loaded.value_or(false) || !director || !director->Match) {
        // A logged error is the more telling reason, so it goes first and counts as an asset fault
        // with code 2. Without one, the message says whether the load failed or gave no answer in
        // time.
        if (!loadError.empty()) return failWith("the match could not be loaded: " + loadError, 2);
        return failWith(loaded.has_value() ? std::string("the match could not be loaded")
                                           : "the match did not load within " + std::to_string(kLoadFrameLimit) + " frames",
                        1);
    }
    // Splits the two timings: everything up to here is assembly, the director's reset and the
    // frames are play.
    const auto assembled = std::chrono::steady_clock::now();

    Match* const match = director->Match.Get();
    // With JSON the standard output must hold nothing but the document, so the live feed moves to
    // standard error. A batch match has no live feed.
    std::FILE* const feedOut = batch ? nullptr : options.Json ? stderr : stdout;
    // In a batch the stream decides, not the JSON option.
    const bool wantDocument = batch ? document != nullptr : options.Json;
    Feed feed(feedOut, wantDocument, options.Events);
    if (match->Messenger && (feedOut || wantDocument)) {
        match->Messenger->OnMatchMessage.AddListener([&feed, match](const MessagePtr& message) {
            if (message) feed.Message(*match, *message);
        });
    }
    // Attached before the director's reset is started, so the state changes the reset makes are in
    // the feed too.
    if (feedOut || wantDocument) {
        director->OnDirectorStateChanged.AddListener(
            [&feed, match](const DirectorState::HighLevelState state) { feed.State(match, state); });
    }
    const bool feedOn = feedOut || wantDocument;
    // Stays empty until the director announces its end. The play loop, the error check and the end
    // text all go by it.
    std::optional<Director::EndCondition> ended;
    director->OnDirectorEnded.AddListener([&ended](const Director::EndCondition condition) { ended = condition; });
    MatchWatch watch(*match);
    DevWatch devWatch(options, *director, options.Json ? stderr : stdout);
    if (const auto error = devWatch.ResolveTrace()) return failWith(*error, 2);

    // Errors logged up to now, taken off at the end so that "Errors logged" covers play alone.
    const size_t errorsBefore = Engine::Log::Count(Engine::LogLevel::Error);
    // All listeners and watches are in place before this starts.
    director->StartRoutine(director->DirectorReset());
    // Far more frames than the longest match needs; a match that never ends is an error.
    const int playLimit = (options.LengthSeconds * 4 + 1200) * kFramesPerSecond;
    std::string error;
    std::string pictureError;
    // The message is written here for a single match only, with its seed. Arm sets the frame
    // counter to 0, so the first call of Frame in the loop sets the alarm.
    if (!batch) {
        HangGuard::Arm(STDERR_FILENO,
                       "rugby-match: " + HungMessage() + " (seed " + std::to_string(options.Seed) + ")\n");
    }
    const int playFrames = driver.RunUntil(
        [&] {
            // Comes first, so that every pass counts towards the next arming, whichever way the
            // pass ends.
            HangGuard::Frame();
            // Tested before the pictures and the feed, so neither looks at the match again once
            // the director has ended it.
            if (ended.has_value()) return true;
            if (auto unwritten = devWatch.Frame()) {
                pictureError = std::move(*unwritten);
                return true;
            }
            if (feedOn) feed.Frame(*match);
            // True ends the run as well; the reason is fetched afterwards from Stall.
            return watch.Frame(kFrameTime);
        },
        playLimit);
    // Must follow the loop directly: an alarm still pending could go off during the report and end
    // the process as if a frame had hung.
    HangGuard::Disarm();
    // The match played on would be fine; what it was asked to write is not.
    if (!pictureError.empty()) return failWith(pictureError, 2);
    const auto wallEnd = std::chrono::steady_clock::now();
    // Asked before the test of the end, because a stalled match has not ended either and would
    // otherwise be reported as out of frames.
    if (error.empty()) error = watch.Stall();
    // With a LengthSeconds of 600 the limit is (2400 + 1200) * 30 = 108000 frames, an hour of
    // simulated time.
    if (error.empty() && !ended) error = "the match did not finish within " + std::to_string(playLimit) + " frames";
    // Gathered even after an error, so a stalled match still reports its figures.
    MatchFigureList figures = MatchFigures(*match, watch);
    figures.Match.emplace_back("Errors logged",
                               static_cast<double>(Engine::Log::Count(Engine::LogLevel::Error) - errorsBefore));
    if (batch) {
        *batch = BatchFigures(figures);
        (*batch)["seed"] = options.Seed;
        // The fixture tallies are added only for a competition or a career.
        if (!options.Competition.empty() || options.CareerSeasons > 0) (*batch)["result"] = ResultJson(*match);
        if (options.CareerSeasons > 0) {
            if (const auto player = CareerPlayerJson(*match)) (*batch)["careerPlayer"] = *player;
        }
        if (!error.empty()) (*batch)["error"] = error;
        if (!watch.Sanity().Faults().empty()) (*batch)["playerFaults"] = watch.Sanity().Faults();
        // Without a stream the batch has all it needs. With one, the function goes on to write the
        // full document.
        if (!document) return error.empty() ? 0 : 3;
    }
    if (options.Timing && !batch) {
        const double assembly = std::chrono::duration<double>(assembled - wallStart).count();
        const double play = std::chrono::duration<double>(wallEnd - assembled).count();
        // Frames times the frame's length: 54000 frames are 1800 s. The official time printed
        // beside it is the match clock's raw reading, which includes time played on.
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
        // The ordered kind of JSON keeps the keys in the order written here.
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
    // Pushes out what is still buffered before the error line goes to standard error, and in case
    // the process then leaves without the usual flush at exit.
    std::fflush(stdout);
    if (batch) return error.empty() ? 0 : 3;
    // The error follows the printed result and names the seed, so that the same match can be
    // played again.
    if (!error.empty()) return Fail(error + " (seed " + std::to_string(options.Seed) + ")", 3);
    return 0;
}

// Prints a tree asset as it is prepared for play: every node's name, its children two spaces
// further in, the detached nodes after the tree.
// Every asset a match needs, the presentation's and every mode's: one line per fault.
int CheckEveryAsset(const RunOptions& options) {
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    MatchTemplates::RegisterMatchAssembly();
    // Faults are collected rather than stopping at the first, so that one run lists them all.
    std::vector<std::string> broken = MatchTemplates::CheckAssets();
    for (std::string& fault : MatchTemplates::CheckPresentationAssets()) broken.push_back(std::move(fault));
    std::error_code ec;
    std::vector<std::string> modes;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Engine::Resources::AssetRoot() + "/modes", ec)) {
        // The mode's name is its path without the extension: a file x.json in the folder is loaded
        // as "modes/x".
        if (entry.path().extension() == ".json") modes.push_back("modes/" + entry.path().stem().string());
    }
    // A directory is listed in no particular order; sorting makes the output the same from run to
    // run.
    std::sort(modes.begin(), modes.end());
    for (const std::string& mode : modes) {
        if (const auto definition = ModeAssets::LoadMode(mode); !definition) broken.push_back(definition.Error());
    }
    for (const std::string& fault : broken) std::printf("%s\n", fault.c_str());
    if (!broken.empty()) return 2;
    std::printf("every asset loads\n");
    return 0;
}

// Walks the nodes by index instead of recursively, working out each depth from the parent's. It
// returns 2 when the tree does not load.
int PrintOutline(const RunOptions& options) {
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;
    if (!options.AssetDir.empty()) Engine::Resources::SetAssetRoot(options.AssetDir);
    MatchTemplates::RegisterMatchAssembly();
    const std::shared_ptr<BT::ExternalBehaviorTree> asset = BT::TreePool::Instance().Get(options.Outline);
    // Null both for an asset that is not valid and for one that gives no tree, so one test covers
    // both.
    const std::unique_ptr<BT::Tree> tree = asset->IsValid() ? asset->Instantiate() : nullptr;
    if (!tree) return Fail("tree '" + options.Outline + "' does not load: " + asset->Error(), 2);
    std::vector<int> depth(static_cast<size_t>(tree->TaskCount()), 0);
    bool detachedShown = false;
    for (int i = 0; i < tree->TaskCount(); ++i) {
        const int parent = tree->NodeParent(i);
        // The parent's depth must already be known, so a parent has to come before its children in
        // the numbering. A root, its child and its grandchild get 0, 1 and 2, printed with 0, 2
        // and 4 spaces.
        depth[static_cast<size_t>(i)] = parent < 0 ? 0 : depth[static_cast<size_t>(parent)] + 1;
        // The heading is printed once, before the first detached node. From then on every node is
        // set one step further in, so a detached node at depth 0 gets 2 spaces.
        if (tree->NodeDetached(i) && !detachedShown) {
            std::fputs("detached:\n", stdout);
            detachedShown = true;
        }
        const int indent = 2 * (depth[static_cast<size_t>(i)] + (detachedShown ? 1 : 0));
        // An empty string padded to the indent's width makes the leading spaces; a width of 0
        // prints none.
        std::printf("%*s%s\n", indent, "", tree->NodeName(i).c_str());
    }
    return 0;
}

}  // namespace Runner
