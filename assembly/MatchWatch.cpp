/*
 * Measures a match frame by frame and turns the totals into a list of named figures.
 * MatchWatch::Frame takes one reading of clock, state and ball, adds it to its own time totals,
 * samples the players about once a second and passes the same reading to the stall check, whose
 * answer it returns. Times come from the difference between successive clock readings, so Frame
 * has to be called once every frame, in order. Two time scales run side by side: real seconds for
 * stalls and sampling, official clock seconds for play, stoppages and territory. MatchFigures then
 * reads these totals together with the match's own trackers and tally.
 */
#include "assembly/MatchWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "behavior/BehaviorTree.h"
#include "engine/Format.h"
#include "match/Ball.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/Statistics.h"
#include "match/StatisticsTally.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/Team.h"

namespace RugbyBase {

// ---- [StallCheck]

bool StallCheck::Frame(const StallSample& sample) {
    // The first stall found is final: later frames change neither the text nor the timers.
    if (!_stall.empty()) return true;
    const bool first = !_started;
    const float progress = first ? 0.0f : sample.OfficialSeconds - _lastOfficial;
    _started = true;
    _lastOfficial = sample.OfficialSeconds;
    // Frames out of the match's control add nothing, so the timers below pause there instead of
    // growing.
    const float real = sample.InControl ? sample.RealDeltaSeconds : 0.0f;

    // A clock that is set back counts as standing still for that frame, since progress is then
    // negative. The first frame has no earlier reading to compare with and leaves the timer at
    // zero.
    _stillRealSeconds = !first && progress <= 0.0f ? _stillRealSeconds + real : 0.0f;
    // Must run before _heldState is updated, or a change of state would never be noticed. The
    // frame of the change starts the timer again at zero.
    _heldRealSeconds = sample.State == _heldState ? _heldRealSeconds + real : 0.0f;
    _heldState = sample.State;
    // Open play and Stopped may last any length of time, so their held time is counted but never
    // reported.
    const bool held = sample.State != Match::MatchState::OpenPlay && sample.State != Match::MatchState::Stopped;
    const bool live = MatchExtensions::IsLivePlayState(sample.State);
    // One frame with the ball back inside, or with the state no longer live, starts this count
    // over.
    _outRealSeconds = live && IsOut(sample) ? _outRealSeconds + real : 0.0f;

    // The match time is written out only for the stall found, not every frame.
    const auto at = [&sample] { return " at " + MatchClock::GetDisplayTimeMMSS(sample.OfficialSeconds); };
    // One reason is reported, in this order. When clock and state stand still together and both
    // limits are passed in the same frame, the clock is the one named.
    if (_stillRealSeconds > _limits.NoClockProgressRealSeconds) {
        _stall = Engine::Format("no clock progress for {0} s of real time", _limits.NoClockProgressRealSeconds) + at();
    } else if (held && _heldRealSeconds > _limits.StateHeldRealSeconds) {
        _stall = Engine::Format("state {0} held for {1} s of real time", ToString(sample.State),
                                _limits.StateHeldRealSeconds) + at();
    } else if (_outRealSeconds > _limits.BallOutRealSeconds) {
        _stall = Engine::Format("the ball out of bounds with no restart for {0} s of real time",
                                _limits.BallOutRealSeconds) + at();
    }
    return !_stall.empty();
}

// Without a ball position nothing counts as out. With the default limits the ball is out
// lengthwise once it is more than 22 + 1 = 23 m beyond the try line, at either end.
bool StallCheck::IsOut(const StallSample& sample) const {
    if (!sample.Ball) return false;
    return std::fabs(sample.Ball->x) > sample.Offsets.TouchLineOffset + _limits.BoundsMargin ||
           std::fabs(sample.Ball->y) > sample.Offsets.TryLineOffset + _limits.InGoalDepth + _limits.BoundsMargin;
}

// ---- [PlayerSanityCheck]

void PlayerSanityCheck::Sample(const float officialSeconds, const PlayerSample& player,
                               const MatchPitchOffsets& offsets, const std::function<std::string()>& doing) {
    // This reference points into _seen and stays valid here because nothing below adds an entry.
    Seen& seen = Of(player.Home, player.Number);
    const bool outside =
        std::fabs(player.Position.x) > offsets.TouchLineOffset + _limits.StadiumMargin ||
        std::fabs(player.Position.y) > offsets.TryLineOffset + _limits.InGoalDepth + _limits.StadiumMargin;
    // With the default tolerance of 1.05, a top speed of 8 m/s is exceeded only above 8.4 m/s.
    const bool tooFast = player.Velocity.Magnitude() > player.TopSpeed * _limits.SpeedTolerance;
    // The counts go up on every bad sample, while the list gets a line only when the fault begins:
    // five samples in a row outside add 5 to the count and one line to the list. A player who
    // comes back in and leaves again is listed again.
    if (outside) ++_outsideCount;
    if (tooFast) ++_tooFastCount;
    if (outside && !seen.Outside) List(officialSeconds, player, "off the stadium", doing);
    if (tooFast && !seen.TooFast) List(officialSeconds, player, "faster than its top speed", doing);
    seen.Outside = outside;
    seen.TooFast = tooFast;
}

// Finds the player's entry by a linear search and adds a clean one on first sight. Adding may move
// the vector's storage, so a reference from an earlier call must not be kept across a call for a
// new player.
PlayerSanityCheck::Seen& PlayerSanityCheck::Of(const bool home, const int32_t number) {
    // Keeps equal shirt numbers of the two sides apart: home 9 has key 9, away 9 has key 1009.
    // This holds while numbers stay below 1000.
    const int32_t key = (home ? 0 : 1000) + number;
    for (auto& [k, seen] : _seen) {
        if (k == key) return seen;
    }
    return _seen.emplace_back(key, Seen()).second;
}

// Once the list is full this returns before calling `doing`, so further faults cost no text; the
// caller has already counted them.
void PlayerSanityCheck::List(const float officialSeconds, const PlayerSample& player, const char* const what,
                             const std::function<std::string()>& doing) {
    if (_faults.size() >= _limits.MaximumListed) return;
    char text[160];
    std::snprintf(text, sizeof(text), "%s %s %d %s at (%.1f, %.1f) at %.1f m/s (top %.1f)",
                  MatchClock::GetDisplayTimeMMSS(officialSeconds).c_str(), player.Home ? "home" : "away",
                  player.Number, what, player.Position.x, player.Position.y, player.Velocity.Magnitude(),
                  player.TopSpeed);
    // The fixed part is cut at the buffer's size; what the player was doing is appended to the
    // string and can be any length.
    std::string fault = text;
    if (doing) {
        if (const std::string now = doing(); !now.empty()) fault += ": " + now;
    }
    _faults.push_back(std::move(fault));
}

// ---- [MatchWatch]

bool MatchWatch::Frame(const float realDeltaSeconds) {
    const MatchClock* const clock = _match.Clock.Get();
    const float official = clock ? clock->CurrentOfficialTimeRaw() : 0.0f;
    // A clock set back, as at the start of the second half, would give a negative step: 43:00 to
    // 40:00 counts as 0, not -180 s. The stall check still gets the raw time.
    const float delta = _started ? std::max(official - _lastOfficial, 0.0f) : 0.0f;
    _started = true;
    // Updated even when the match is out of control, so clock time that passes then is not
    // credited to the first frame back in control.
    _lastOfficial = official;

    StallSample sample;
    sample.RealDeltaSeconds = realDeltaSeconds;
    sample.OfficialSeconds = official;
    sample.InControl = _match.IsInControl;
    sample.State = _match.State();
    // With no ball the position stays empty, which means neither out of bounds nor in anyone's
    // territory.
    if (const IMatchBall* const ball = _match.BallApi()) sample.Ball = ball->GetEffectivePitchPosition();
    sample.Offsets = _match.PitchOffsets();

    const bool live = MatchExtensions::IsLivePlayState(sample.State);
    const bool stopped = sample.State == Match::MatchState::Stopped;
    if (sample.InControl && !stopped) {
        _playedSeconds += delta;
        _controlRealSeconds += realDeltaSeconds;
        if (live) _openPlayRealSeconds += realDeltaSeconds;
        // The stoppage grows by clock time, so it stays level while the official clock stands
        // still. The longest is updated as it grows, so one still going on is already included.
        _stoppage = live ? 0.0f : _stoppage + delta;
        _longestStoppage = std::max(_longestStoppage, _stoppage);
    } else {
        _stoppage = 0.0f;
    }
    if (live && sample.InControl) {
        _ballInPlaySeconds += delta;
        const IMatchTeam* const home = _match.HomeTeam.Interface();
        // The home side's heading turns the pitch position into its own direction: ball at y = -10
        // with heading -1 gives +10, the home side's attacking half. A ball exactly on halfway is
        // credited to neither side.
        const float forward = sample.Ball ? sample.Ball->y * (home ? home->GetTeamHeading().y : 1.0f) : 0.0f;
        if (forward != 0.0f) _territorySeconds[forward > 0.0f ? 0 : 1] += delta;
    }
    _sinceSanitySample += realDeltaSeconds;
    // Sampling begins one full second after control is gained, so time from before it never
    // triggers a sample.
    if (!sample.InControl) _sinceSanitySample = 0.0f;
    if (_sinceSanitySample >= 1.0f) {
        // Subtracting keeps the remainder, so the average stays one sample a second: at 0.4 s a
        // frame the third frame reaches 1.2, samples and leaves 0.2.
        _sinceSanitySample -= 1.0f;
        SamplePlayers(official);
    }
    return _stalls.Frame(sample);
}

namespace {

// The running branches of the player's logic tree, on one line.
std::string RunningTasks(const Player& player) {
    // A player without a tree of this type gives an empty text, and the fault is then listed
    // without a description.
    const auto* const tree = dynamic_cast<const BT::BehaviorTree*>(player.LogicBehaviorTree.Get());
    if (!tree) return {};
    std::string path = tree->RunningPath();
    // Line breaks become spaces so that each fault stays on one line; those left at the end are
    // trimmed below.
    std::replace(path.begin(), path.end(), '\n', ' ');
    while (!path.empty() && path.back() == ' ') path.pop_back();
    return path;
}

}  // namespace

void MatchWatch::SamplePlayers(const float officialSeconds) {
    const MatchPitchOffsets offsets = _match.PitchOffsets();
    for (const bool home : {true, false}) {
        const Team* const team = (home ? _match.HomeTeam : _match.AwayTeam).Get();
        if (!team) continue;
        for (const Team::RosterPlayer& player : team->ActivePlayerList) {
            if (!player || !player->PlayerMotion) continue;
            PlayerSample sample;
            sample.Home = home;
            // Players without data all get number 0, and so share one entry per side in the sanity
            // check.
            sample.Number = player->PlayerData ? player->PlayerData->ShirtNumber : 0;
            const Engine::Vector3 at = player->GetTransform()->Position();
            // The pitch plane is the world's x and z, so z becomes the pitch position's y.
            sample.Position = {at.x, at.z};
            sample.Velocity = player->PlayerMotion->CurrentPitchVelocity();
            const SpeedProfile& profile = player->PlayerMotion->SpeedProfile();
            // The highest limit of the four directions is used whichever way the player moves, so
            // running sideways above the sideways limit alone is no fault.
            sample.TopSpeed = std::max({profile.MaximumForwardSpeed.MaximumValue, profile.MaximumBackwardSpeed.MaximumValue,
                                        profile.MaximumLeftSpeed.MaximumValue, profile.MaximumRightSpeed.MaximumValue});
            const Player* const subject = player.Get();
            // The pointer is captured for this call only: Sample calls the function before
            // returning and does not store it.
            _sanity.Sample(officialSeconds, sample, offsets, [subject] { return RunningTasks(*subject); });
        }
    }
}

// Both shares are 0 until some territory time is recorded. After that they add up to 100: 30 s
// against 10 s gives 75 and 25.
float MatchWatch::TerritoryPercentage(const bool homeTeam) const {
    const float total = _territorySeconds[0] + _territorySeconds[1];
    return total > 0.0f ? 100.0f * _territorySeconds[homeTeam ? 0 : 1] / total : 0.0f;
}

// ---- [MatchFigures]

namespace {

// A figure that may add two event counts: 12 standing and 3 diving tackles are shown as 15
// tackles.
struct TrackerFigure {
    const char* Name;
    PlayerStatsEventType First;
    std::optional<PlayerStatsEventType> Second;  // added to the first
};

struct SideTrackerFigure {
    const char* Name;
    TeamStatsEventType Type;
};

using P = PlayerStatsEventType;
using T = TeamStatsEventType;

constexpr TrackerFigure kScores[] = {
    {"Tries", P::ScoreTry, {}},
    {"Conversions", P::ScoreConversion, {}},
    {"Conversion attempts", P::TakeConversionKick, {}},
    {"Penalty goals", P::ScorePenalty, {}},
    {"Penalty goal attempts", P::TakePenaltyKick, {}},
    {"Drop goals", P::ScoreDropGoal, {}},
};
constexpr TallyFigure kSetPieces[] = {TallyFigure::KickOff, TallyFigure::Dropout, TallyFigure::Ruck,
                                      TallyFigure::Maul,    TallyFigure::Scrum,   TallyFigure::Lineout};
constexpr SideTrackerFigure kSetPieceResults[] = {
    {"Ruck turnovers", T::RuckTurnover},
    {"Scrum put-ins", T::ScrumPutIn},
    {"Scrum turnovers", T::ScrumTurnover},
    {"Lineout throws", T::LineoutThrow},
    {"Lineouts won", T::LineoutSuccessfulCatch},
    {"Lineouts lost", T::LineoutLosePossession},
};
constexpr TrackerFigure kHandling[] = {
    {"Passes completed", P::SuccessfulPass, {}},
    {"Offloads", P::SuccessfulOffload, {}},
    {"Tackles", P::StandingTackleSuccess, P::DiveTackleSuccess},
    {"Tackle breaks", P::TackleBreakaway, {}},
};
constexpr TrackerFigure kDiscipline[] = {
    {"Fouls", P::CommitFoul, {}},
    {"Yellow cards", P::SentOffYellowCard, {}},
    {"Red cards", P::SentOffRedCard, {}},
    {"Injuries", P::Injured, {}},
};

// Appends one row per Add call, so the order of calls is the order of the report. The overloads
// let each table be walked with the same call, whichever source its counts come from. It keeps
// references, so the match and the output must outlive it.
class FigureList {
public:
    FigureList(const Match& match, MatchFigureList& out) : _match(match), _out(out) {}

    void Add(const std::string& name, const double home, const double away, const bool share = false) {
        _out.Sides.push_back({name, home, away, share});
    }
    void Add(const TrackerFigure& figure) {
        Add(figure.Name, Tracker(true, figure), Tracker(false, figure));
    }
    void Add(const SideTrackerFigure& figure) {
        Add(figure.Name, SideTracker(_match.HomeTeam, figure.Type), SideTracker(_match.AwayTeam, figure.Type));
    }
    void Add(const TallyFigure figure) {
        const MatchTally* const tally = MatchTally::Of(&_match);
        // The enum value indexes the name table, so names and values must keep the same order. A
        // match without a tally shows zeros rather than losing the row.
        Add(std::string(TallyNames<TallyFigure>::kNames[static_cast<std::size_t>(figure)]),
            tally ? tally->GetCount(true, figure) : 0, tally ? tally->GetCount(false, figure) : 0);
    }
    void Add(const RestartKind kind) {
        const MatchTally* const tally = MatchTally::Of(&_match);
        Add(std::string(TallyNames<RestartKind>::kNames[static_cast<std::size_t>(kind)]),
            tally ? tally->GetRestartCount(true, kind) : 0, tally ? tally->GetRestartCount(false, kind) : 0);
    }

private:
    double Tracker(const bool home, const TrackerFigure& figure) const {
        const MatchStats* const stats = _match.MatchStats.Get();
        if (!stats) return 0.0;
        return stats->GetTeamEventCount(home, figure.First) +
               (figure.Second ? stats->GetTeamEventCount(home, *figure.Second) : 0);
    }
    static double SideTracker(const Engine::Ref<Team>& team, const TeamStatsEventType type) {
        const TeamStats* const stats = TeamStatsOf(team);
        // Naming the base class selects the count kept by team events.
        return stats ? stats->StatsTracker<TeamStatsEventType>::GetEventCount(type) : 0.0;
    }

    const Match& _match;
    MatchFigureList& _out;
};

double Possession(const Engine::Ref<Team>& team) {
    const TeamStats* const stats = TeamStatsOf(team);
    return stats ? stats->PossessionPercentage() : 0.0;
}

}  // namespace

// Rows are added even when their source is absent, with zeros, so the report has the same rows in
// the same order for every match.
MatchFigureList MatchFigures(const Match& match, const MatchWatch& watch) {
    MatchFigureList out;
    FigureList list(match, out);
    const MatchRules* const rules = match.Rules.Get();
    list.Add("Points", rules ? rules->GetScore(true) : 0, rules ? rules->GetScore(false) : 0);
    for (const TrackerFigure& figure : kScores) list.Add(figure);
    for (const TallyFigure figure : kSetPieces) list.Add(figure);
    for (const SideTrackerFigure& figure : kSetPieceResults) list.Add(figure);
    list.Add(TallyFigure::PassThrown);
    for (const TrackerFigure& figure : kHandling) {
        list.Add(figure);
        // Places missed tackles, which come from the tally, directly below the tackles row from
        // the trackers.
        if (figure.First == P::StandingTackleSuccess) list.Add(TallyFigure::MissedTackle);
    }
    list.Add(TallyFigure::KickInPlay);
    list.Add(TallyFigure::KnockOn);
    list.Add(TallyFigure::Penalty);
    for (const TrackerFigure& figure : kDiscipline) list.Add(figure);
    // The cast relies on the restart kinds being numbered from 0 without gaps.
    for (std::size_t i = 0; i < MatchTally::kRestartKindCount; ++i) list.Add(static_cast<RestartKind>(i));
    // The last argument marks a share, for which a total over both sides has no meaning.
    list.Add("Possession %", Possession(match.HomeTeam), Possession(match.AwayTeam), true);
    list.Add("Territory %", watch.TerritoryPercentage(true), watch.TerritoryPercentage(false), true);

    const float played = watch.PlayedSeconds();
    out.Match.emplace_back("Ball in play s", watch.BallInPlaySeconds());
    // Both times are clock seconds, so 1200 s in play out of 2400 s played gives 50; nothing
    // played gives 0.
    out.Match.emplace_back("Ball in play %", played > 0.0f ? 100.0 * watch.BallInPlaySeconds() / played : 0.0);
    out.Match.emplace_back("Longest stoppage s", watch.LongestStoppageSeconds());
    out.Match.emplace_back("Open play % of real time", watch.OpenPlayRealPercentage());
    // Samples are taken about once a second, so the number of bad samples reads as player-seconds.
    out.Match.emplace_back("Player-seconds off the stadium", watch.Sanity().OutsideCount());
    out.Match.emplace_back("Player-seconds too fast", watch.Sanity().TooFastCount());
    return out;
}

}  // namespace RugbyBase
