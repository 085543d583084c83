#pragma once
// What the match runner watches and reports of a match beyond its trackers.
//
// StallCheck finds a match that has stopped playing: no progress of the official clock for a
// set real (frame) time while the match is in control, a restart or breakdown state held for
// too long, or the ball out of bounds in play with no restart. It sees one StallSample a frame,
// so it runs on simulated time only and repeats exactly.
// PlayerSanityCheck finds players that leave physical sense: once a second each player's
// position and speed are checked, and a player outside the stadium area or moving faster than
// the top speed of its limits is a fault, listed once as it begins (with its match time). Only
// play in the match's control is checked: the walk-on starts from the tunnel.
// MatchWatch feeds both from a live match and measures territory, ball-in-play time, the longest
// stoppage (match-clock seconds from the ball going dead to play restarting) and the share of
// real time spent in open play.
// MatchFigures lists every figure of a match per side: the trackers' counts, the tally's, the
// restart kinds, possession and territory.
//
// Sections: [StallCheck] [PlayerSanityCheck] [MatchWatch] [MatchFigures]
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Vector2.h"
#include "match/Match.h"

namespace RugbyBase {

// ---- [StallCheck]

// Real seconds, since players act in real time whatever the clock's time scale: a set piece
// takes as long at a short match length as at full length.
struct StallLimits {
    float NoClockProgressRealSeconds = 120.0f;  // in control with the official clock standing still
    float StateHeldRealSeconds = 120.0f;        // one restart or breakdown state, in control (a conversion may take 90 s)
    float BallOutRealSeconds = 20.0f;           // in play with the ball beyond the touch or dead-ball line
    float BoundsMargin = 1.0f;
    float InGoalDepth = 22.0f;                  // from the try line to the dead-ball line
};

struct StallSample {
    float RealDeltaSeconds = 0.0f;
    float OfficialSeconds = 0.0f;  // the clock's raw official time, which runs on past full time
    bool InControl = true;
    Match::MatchState State = Match::MatchState::Stopped;
    std::optional<Engine::Vector2> Ball;  // pitch position
    MatchPitchOffsets Offsets;
};

class StallCheck {
public:
    explicit StallCheck(const StallLimits& limits = {}) : _limits(limits) {}

    // Once a frame; true once a stall has been found (and from then on).
    bool Frame(const StallSample& sample);
    // What stalled and at what match time; empty while the match plays.
    const std::string& Stall() const { return _stall; }

private:
    bool IsOut(const StallSample& sample) const;

    StallLimits _limits;
    std::string _stall;
    bool _started = false;
    float _lastOfficial = 0.0f;
    float _stillRealSeconds = 0.0f;
    Match::MatchState _heldState = Match::MatchState::Stopped;
    float _heldRealSeconds = 0.0f;
    float _outRealSeconds = 0.0f;
};

// ---- [PlayerSanityCheck]

struct PlayerSanityLimits {
    float StadiumMargin = 10.0f;  // beyond the touch lines and the dead-ball lines
    float InGoalDepth = 22.0f;
    float SpeedTolerance = 1.05f;  // of the top speed
    size_t MaximumListed = 20;     // faults listed in full; all are counted
};

struct PlayerSample {
    bool Home = true;
    int32_t Number = 0;  // shirt number
    Engine::Vector2 Position;  // pitch position
    Engine::Vector2 Velocity;  // the motion's own velocity, pitch axes
    float TopSpeed = 0.0f;     // the fastest its limits allow
};

class PlayerSanityCheck {
public:
    explicit PlayerSanityCheck(const PlayerSanityLimits& limits = {}) : _limits(limits) {}

    // Once a second for every player on the field; `doing` tells what the player is doing, and
    // is asked only for a fault that is listed.
    void Sample(float officialSeconds, const PlayerSample& player, const MatchPitchOffsets& offsets,
                const std::function<std::string()>& doing = {});
    // "MM:SS home 9 off the stadium at (x, z) at v m/s (top t)" and the like, in the order
    // found, each followed by ": " and what the player was doing when it has that.
    const std::vector<std::string>& Faults() const { return _faults; }
    int32_t OutsideCount() const { return _outsideCount; }
    int32_t TooFastCount() const { return _tooFastCount; }

private:
    struct Seen {
        bool Outside = false;
        bool TooFast = false;
    };
    Seen& Of(bool home, int32_t number);
    void List(float officialSeconds, const PlayerSample& player, const char* what,
              const std::function<std::string()>& doing);

    PlayerSanityLimits _limits;
    std::vector<std::pair<int32_t, Seen>> _seen;  // (side * 1000 + number, state), small and in a fixed order
    std::vector<std::string> _faults;
    int32_t _outsideCount = 0;
    int32_t _tooFastCount = 0;
};

// ---- [MatchWatch]

class MatchWatch {
public:
    explicit MatchWatch(const Match& match, const StallLimits& limits = {}) : _match(match), _stalls(limits) {}

    // Once a frame with the frame's real time; true once the match has stalled.
    bool Frame(float realDeltaSeconds);
    const std::string& Stall() const { return _stalls.Stall(); }
    const PlayerSanityCheck& Sanity() const { return _sanity; }

    float BallInPlaySeconds() const { return _ballInPlaySeconds; }
    // Match-clock seconds played in the match's control: the first half's time past the hooter
    // counts, though the second half's clock starts again at 40:00.
    float PlayedSeconds() const { return _playedSeconds; }
    // The most match-clock seconds one stoppage took, from the ball going dead (or a restart
    // being set up) to play going on; a stoppage cut off by the end of a period counts up to it.
    float LongestStoppageSeconds() const { return _longestStoppage; }
    // Share of the real time in the match's control spent in open play (a ruck or maul included).
    float OpenPlayRealPercentage() const {
        return _controlRealSeconds > 0.0f ? 100.0f * _openPlayRealSeconds / _controlRealSeconds : 0.0f;
    }
    // Share of ball-in-play time the ball spent in the side's attacking half, 0..100.
    float TerritoryPercentage(bool homeTeam) const;

private:
    const Match& _match;
    void SamplePlayers(float officialSeconds);

    StallCheck _stalls;
    PlayerSanityCheck _sanity;
    float _sinceSanitySample = 0.0f;
    float _lastOfficial = 0.0f;
    bool _started = false;
    float _ballInPlaySeconds = 0.0f;
    float _playedSeconds = 0.0f;
    float _stoppage = 0.0f;
    float _longestStoppage = 0.0f;
    float _controlRealSeconds = 0.0f;
    float _openPlayRealSeconds = 0.0f;
    float _territorySeconds[2] = {0.0f, 0.0f};
};

// ---- [MatchFigures]

struct SideFigure {
    std::string Name;
    double Home = 0.0;
    double Away = 0.0;
    bool Share = false;  // a percentage of the match: no match total
};

struct MatchFigureList {
    std::vector<SideFigure> Sides;
    std::vector<std::pair<std::string, double>> Match;  // figures of the whole match
};

// Every figure of the match, in a fixed order: points and scores, set pieces and restarts,
// handling, tackling, discipline, the kinds of restart, possession and territory; then the
// ball-in-play time of the whole match.
MatchFigureList MatchFigures(const Match& match, const MatchWatch& watch);

}  // namespace RugbyBase
