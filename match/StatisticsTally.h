#pragma once
// MatchTally: the figures of a match that no statistics message names, counted per side where
// they happen: the restarts and breakdowns (for the side that has the ball when they begin),
// each kind of restart, penalties awarded, knock-ons, passes thrown, kicks in play and missed
// tackles. It lives on the match object beside MatchStats and listens to the match's state
// changes, the messenger's match channel and the ball's mode; code that does a counted thing
// the tally cannot see reports it with Count(). A steady frame allocates nothing.
//
// Sections: [Figures] [MatchTally]
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "match/Ball.h"
#include "match/Match.h"

namespace RugbyBase {

// ---- [Figures]

enum class TallyFigure : int32_t {
    KickOff = 0,       // a kick-off state began (period starts and restarts after scores)
    Ruck = 1,
    Maul = 2,
    Scrum = 3,
    Lineout = 4,
    Penalty = 5,       // a penalty awarded to the side
    Dropout = 6,       // a 22 drop-out
    Conversion = 7,
    KnockOn = 8,       // knocked on by the side
    PassThrown = 9,    // the ball thrown by hand outside a lineout: passes and offloads, caught or not
    KickInPlay = 10,   // a kick from hand in open play
    MissedTackle = 11, // a tackle the side failed to make (the carrier broke away, a dive missed)
};

// Every way play restarts; a penalty counts by the option its side chose.
enum class RestartKind : int32_t {
    KickOff = 0,
    DropOut22 = 1,
    Scrum = 2,
    FiveMetreScrum = 3,  // a scrum set 5 m from a try line
    Lineout = 4,
    PenaltyTapAndGo = 5,
    PenaltyKickToTouch = 6,
    PenaltyKickAtGoal = 7,
    PenaltyScrum = 8,
    PenaltyLineout = 9,
    Conversion = 10,
};

template <class T>
struct TallyNames;

template <>
struct TallyNames<TallyFigure> {
    static constexpr std::array<std::string_view, 12> kNames = {
        "Kick-offs",      "Rucks",       "Mauls",           "Scrums",          "Lineouts",      "Penalties awarded",
        "22 drop-outs",   "Conversions", "Knock-ons",       "Passes thrown",   "Kicks in play", "Missed tackles"};
};

template <>
struct TallyNames<RestartKind> {
    static constexpr std::array<std::string_view, 11> kNames = {
        "Restart kick-off",          "Restart 22 drop-out",       "Restart scrum",
        "Restart five-metre scrum",  "Restart lineout",           "Restart penalty tap",
        "Restart penalty to touch",  "Restart penalty at goal",   "Restart penalty scrum",
        "Restart penalty lineout",   "Restart conversion"};
};

// ---- [MatchTally]

class MatchTally : public Engine::Component {
public:
    static constexpr std::size_t kFigureCount = TallyNames<TallyFigure>::kNames.size();
    static constexpr std::size_t kRestartKindCount = TallyNames<RestartKind>::kNames.size();
    // A scrum this close to a try line (or closer) is a five-metre scrum.
    static constexpr float kFiveMetreScrumDistance = 5.0f;

    int32_t GetCount(bool homeTeam, TallyFigure figure) const;
    int32_t GetRestartCount(bool homeTeam, RestartKind kind) const;

    // Counts one of the figure for the side; nothing for a side not in the match.
    void Count(const TeamRef& team, TallyFigure figure);
    // The tally of the match; none when the match has none.
    static MatchTally* Of(const Match* match);
    // The call for code that does a counted thing: counts it on the match's tally, if any.
    static void Count(const Match* match, const TeamRef& team, TallyFigure figure);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int32_t SideIndex(const TeamRef& team) const;
    void HandleStateChanged(Match::MatchState state);
    void HandleMessage(const MessagePtr& message);
    void CountRestart(const TeamRef& team, RestartKind kind);
    RestartKind PenaltyKind(Match::MatchState next) const;
    bool IsFiveMetreScrum() const;
    void WatchBall();

    Engine::Ref<Match> _match;
    Engine::ListenerToken _stateToken;
    Engine::ListenerToken _messageToken;
    bool _listening = false;
    Match::MatchState _state = Match::MatchState::Stopped;
    Match::MatchState _stateAtLastUpdate = Match::MatchState::Stopped;
    Ball::Mode _ballMode = Ball::Mode::Loose;
    // What the current penalty turned into: the option chosen, a shot at goal, a kick.
    TeamRef _penaltyTeam;
    std::optional<Match::PenaltyOption> _penaltyOption;
    bool _penaltyShotAtGoal = false;
    bool _penaltyKicked = false;
    // A penalty was kicked for touch and nobody has held the ball since: the lineout it finds
    // is the kicking side's penalty lineout.
    bool _penaltyTouchPending = false;
    // The next throw is the lineout's, not a pass.
    bool _lineoutThrowPending = false;
    std::array<std::array<int32_t, kFigureCount>, 2> _figures{};
    std::array<std::array<int32_t, kRestartKindCount>, 2> _restarts{};
};

}  // namespace RugbyBase
