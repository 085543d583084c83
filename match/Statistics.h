#pragma once
// Match statistics: messages filed under the enumeration value whose name equals the message
// name, exactly and case-sensitively. StatsTracker<T> is the filing component; TeamStats files
// a side's messages and totals its players' counts (a side's score is such a total); MatchStats
// forwards per-side totals; BallStats holds nothing.
//
// Sections: [Enumerations] [StatsTracker] [TeamStats] [MatchStats] [BallStats]
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Match.h"
#include "match/Messages.h"

namespace RugbyBase {

// ---- [Enumerations]

enum class PlayerStatsEventType : int32_t {
    ScoreTry = 0,
    ScorePenalty = 1,
    TakePenaltyKick = 2,
    ScoreConversion = 3,
    TakeConversionKick = 4,
    ScoreDropGoal = 5,
    SuccessfulPass = 6,
    SuccessfulOffload = 7,
    TackleBreakaway = 8,
    StandingTackleSuccess = 9,
    DiveTackleSuccess = 10,
    RuckTurnoverPlayer = 11,
    RuckWinPlayer = 12,
    ScrumTurnoverPlayer = 13,
    ScrumWinPlayer = 14,
    LineoutSuccessfulThrow = 15,
    LineoutSuccessfulCatch = 16,
    CommitFoul = 17,
    SentOffYellowCard = 18,
    SentOffRedCard = 19,
    Injured = 20,
};

enum class TeamStatsEventType : int32_t {
    RuckTurnover = 0,
    LineoutSuccessfulCatch = 1,
    LineoutLosePossession = 2,
    LineoutThrow = 3,
    ScrumCollect = 4,
    ScrumPutIn = 5,
    ScrumTurnover = 6,
};

// The values of an enumeration in declaration order with their names.
template <class T>
struct StatsEventNames;

template <>
struct StatsEventNames<PlayerStatsEventType> {
    static constexpr std::array<std::string_view, 21> kNames = {
        "ScoreTry",           "ScorePenalty",          "TakePenaltyKick",   "ScoreConversion",
        "TakeConversionKick", "ScoreDropGoal",         "SuccessfulPass",    "SuccessfulOffload",
        "TackleBreakaway",    "StandingTackleSuccess", "DiveTackleSuccess", "RuckTurnoverPlayer",
        "RuckWinPlayer",      "ScrumTurnoverPlayer",   "ScrumWinPlayer",    "LineoutSuccessfulThrow",
        "LineoutSuccessfulCatch", "CommitFoul",        "SentOffYellowCard", "SentOffRedCard",
        "Injured"};
};

template <>
struct StatsEventNames<TeamStatsEventType> {
    static constexpr std::array<std::string_view, 7> kNames = {
        "RuckTurnover", "LineoutSuccessfulCatch", "LineoutLosePossession", "LineoutThrow",
        "ScrumCollect", "ScrumPutIn",             "ScrumTurnover"};
};

std::string_view ToString(PlayerStatsEventType type);
std::string_view ToString(TeamStatsEventType type);

// ---- [StatsTracker]

template <class T>
class StatsTracker : public Engine::Component {
public:
    static constexpr std::size_t kValueCount = StatsEventNames<T>::kNames.size();

    void Awake() override { _eventsCreated = true; }
    void Start() override { BuildNameTable(); }

    // Files the message under the value of its name; nothing before the creation hook or
    // before the name table is built at start, nor for a name that is not a value.
    void HandleMessage(const MessagePtr& baseMessage) {
        if (!_eventsCreated || !baseMessage) return;
        const auto found = _eventTypeLookup.find(baseMessage->MessageName);
        if (found == _eventTypeLookup.end()) return;
        _events[static_cast<std::size_t>(found->second)].push_back(baseMessage);
    }

    int32_t GetEventCount(const T eventType) const {
        const std::size_t index = static_cast<std::size_t>(eventType);
        if (!_eventsCreated || index >= kValueCount) return 0;
        return static_cast<int32_t>(_events[index].size());
    }

    // The index-th message filed under the value, oldest first; none out of range.
    MessagePtr GetEventMessage(const T eventType, const int32_t index) const {
        const std::size_t slot = static_cast<std::size_t>(eventType);
        if (!_eventsCreated || slot >= kValueCount || index < 0) return nullptr;
        const std::vector<MessagePtr>& messages = _events[slot];
        return static_cast<std::size_t>(index) < messages.size() ? messages[static_cast<std::size_t>(index)] : nullptr;
    }
    MessagePtr operator()(const T eventType, const int32_t index) const { return GetEventMessage(eventType, index); }

private:
    // Room for this many messages of each value is made at start: filing one in play then
    // allocates nothing until a value has been seen that often.
    static constexpr std::size_t kReservedMessages = 64;

    void BuildNameTable() {
        _eventTypeLookup.clear();
        for (std::size_t i = 0; i < kValueCount; ++i) {
            _eventTypeLookup.emplace(std::string(StatsEventNames<T>::kNames[i]), static_cast<T>(i));
            _events[i].reserve(kReservedMessages);
        }
    }

    std::unordered_map<std::string, T> _eventTypeLookup;
    std::array<std::vector<MessagePtr>, kValueCount> _events;
    bool _eventsCreated = false;
};

// ---- [TeamStats]

class TeamStats : public StatsTracker<TeamStatsEventType> {
public:
    float MatchTimeInPossession() const { return _matchTimeInPossession; }
    void SetMatchTimeInPossession(const float seconds) { _matchTimeInPossession = seconds; }

    using StatsTracker<TeamStatsEventType>::GetEventCount;
    using StatsTracker<TeamStatsEventType>::GetEventMessage;
    // The sum over every roster player, players off the pitch included; 0 without a side.
    int32_t GetEventCount(PlayerStatsEventType eventType) const;
    // The index-th message of the players' lists joined in roster order; none out of range.
    MessagePtr GetEventMessage(PlayerStatsEventType eventType, int32_t index) const;
    // 0 while neither side has had the ball.
    float PossessionPercentage() const;
    float PredictedScrumWeightPower() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    IMatchTeam* GetTeam() const { return _team.Get(); }

    float _matchTimeInPossession = 0.0f;
    InterfaceRef<IMatchTeam> _team;
    float _previousOfficialTime = 0.0f;
};

// ---- [MatchStats]

class MatchStats : public Engine::Component {
public:
    int32_t GetHomeTeamEventCount(PlayerStatsEventType eventType) const;
    int32_t GetAwayTeamEventCount(PlayerStatsEventType eventType) const;
    int32_t GetTeamEventCount(bool homeTeam, PlayerStatsEventType eventType) const;

    void Start() override;

private:
    static int32_t CountFor(const TeamRef& team, PlayerStatsEventType eventType);

    Engine::Ref<Match> _match;
    TeamRef _homeTeam;
    TeamRef _awayTeam;
};

// ---- [BallStats]

class BallStats : public Engine::Component {};

// The side's TeamStats; none without a side.
TeamStats* TeamStatsOf(const TeamRef& team);

}  // namespace RugbyBase
