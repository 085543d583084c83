/*
 * Answers questions about a side's statistics. Player event counts and messages are read from the
 * roster's PlayerStats at each call, with no total kept here. TeamStats finds its side at Start,
 * listens to that side's messages until OnDestroy, and adds up possession time in Update from the
 * match clock. MatchStats takes both sides from the match at Start and reaches their totals
 * through TeamStatsOf, so a missing side or component reads as 0.
 */
#include "match/Statistics.h"

#include <algorithm>

#include "match/MatchClock.h"
#include "match/PlayerStats.h"

namespace RugbyBase {

std::string_view ToString(const PlayerStatsEventType type) {
    // A negative value becomes a huge unsigned index, so the single bounds test below rejects both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    const auto& names = StatsEventNames<PlayerStatsEventType>::kNames;
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

std::string_view ToString(const TeamStatsEventType type) {
    const auto index = static_cast<std::size_t>(type);
    const auto& names = StatsEventNames<TeamStatsEventType>::kNames;
    return index < names.size() ? names[index] : std::string_view("Unknown");
}

TeamStats* TeamStatsOf(const TeamRef& team) {
    const IMatchTeam* const side = team.Interface();
    return side ? side->GetTeamStats() : nullptr;
}

// ---- [TeamStats]

int32_t TeamStats::GetEventCount(const PlayerStatsEventType eventType) const {
    const IMatchTeam* const team = GetTeam();
    if (!team) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < team->GetRosterCount(); ++i) {
        if (const PlayerStats* const stats = team->GetPlayerStats(i)) count += stats->GetEventCount(eventType);
    }
    return count;
}

MessagePtr TeamStats::GetEventMessage(const PlayerStatsEventType eventType, int32_t index) const {
    const IMatchTeam* const team = GetTeam();
    if (!team || index < 0) return nullptr;
    for (int32_t i = 0; i < team->GetRosterCount(); ++i) {
        const PlayerStats* const stats = team->GetPlayerStats(i);
        if (!stats) continue;
        const int32_t count = stats->GetEventCount(eventType);
        if (index < count) return stats->GetEventMessage(eventType, index);
        // Steps past this player's messages. With counts 2, 0 and 3, index 3 becomes 1 after the
        // first player, stays 1 after the second and picks message 1 of the third.
        index -= count;
    }
    return nullptr;
}

float TeamStats::PossessionPercentage() const {
    const IMatchTeam* const team = GetTeam();
    const Engine::Ref<Match> match = team ? team->GetMatch() : Engine::Ref<Match>();
    const TeamStats* const opponents = match ? TeamStatsOf(match->GetOpposingTeam(team->GetTeamRef())) : nullptr;
    // Without opponents the total is this side's own time, so the result is 100 once it has had
    // the ball. 30 s against 10 s gives 30 * 100 / 40 = 75.
    const float total = _matchTimeInPossession + (opponents ? opponents->MatchTimeInPossession() : 0.0f);
    return total > 0.0f ? _matchTimeInPossession * 100.0f / total : 0.0f;
}

float TeamStats::PredictedScrumWeightPower() const {
    const IMatchTeam* const team = GetTeam();
    if (!team) return 0.0f;
    float total = 0.0f;
    for (int32_t i = 0; i < team->GetActivePlayerCount(); ++i) {
        const IMatchPlayer* const player = team->GetActivePlayerAt(i).Interface();
        // Only forwards among the active players add their weight power; the rest of the roster is
        // not looked at.
        if (!player || !player->IsInForwardPosition()) continue;
        if (const PlayerStats* const stats = player->GetPlayerStats()) total += stats->CurrentWeightPower();
    }
    return total;
}

void TeamStats::Start() {
    // The base builds the name table, and a message that arrives without it is dropped, so this
    // runs before the listener is added.
    StatsTracker<TeamStatsEventType>::Start();
    _team = GetComponent<IMatchTeam>();
    if (IMatchTeam* const team = GetTeam()) {
        team->GetTeamMessageEvent().AddListenerIfNotPresent(static_cast<StatsTracker<TeamStatsEventType>*>(this),
                                                             &StatsTracker<TeamStatsEventType>::HandleMessage);
    }
}

void TeamStats::Update() {
    const IMatchTeam* const team = GetTeam();
    const Engine::Ref<Match> match = team ? team->GetMatch() : Engine::Ref<Match>();
    const MatchClock* const clock = match ? match->Clock.Get() : nullptr;
    if (!clock) return;
    const float now = clock->CurrentOfficialTimeRaw();
    // A clock that has gone back adds nothing instead of taking time away.
    if (team->HasPossession()) _matchTimeInPossession += std::max(0.0f, now - _previousOfficialTime);
    // Moves on even without possession; otherwise the side would be credited with its opponents'
    // time when it next wins the ball.
    _previousOfficialTime = now;
}

void TeamStats::OnDestroy() {
    if (IMatchTeam* const team = GetTeam()) {
        team->GetTeamMessageEvent().RemoveListener(static_cast<StatsTracker<TeamStatsEventType>*>(this),
                                                   &StatsTracker<TeamStatsEventType>::HandleMessage);
    }
}

// ---- [MatchStats]

void MatchStats::Start() {
    _match = GetComponent<Match>();
    if (_match) {
        // The sides are read once, so the match must have them by now; until then both counts are
        // 0.
        _homeTeam = _match->HomeTeam;
        _awayTeam = _match->AwayTeam;
    }
}

int32_t MatchStats::CountFor(const TeamRef& team, const PlayerStatsEventType eventType) {
    const TeamStats* const stats = TeamStatsOf(team);
    return stats ? stats->GetEventCount(eventType) : 0;
}

int32_t MatchStats::GetHomeTeamEventCount(const PlayerStatsEventType eventType) const {
    return CountFor(_homeTeam, eventType);
}

int32_t MatchStats::GetAwayTeamEventCount(const PlayerStatsEventType eventType) const {
    return CountFor(_awayTeam, eventType);
}

int32_t MatchStats::GetTeamEventCount(const bool homeTeam, const PlayerStatsEventType eventType) const {
    return homeTeam ? GetHomeTeamEventCount(eventType) : GetAwayTeamEventCount(eventType);
}

}  // namespace RugbyBase
