/*
 * Carries a finished match's statistics into the user's fixture and answers the modes' questions
 * about teams, ranks and line-ups. PreMatch readies a fixture before play; afterwards
 * OnUserMatchEnded tallies both sides, builds a result from the tallies and passes it to
 * RecordUserResult, which picks the championship that receives it. Team data comes from the mode's
 * definition first and from the manager second. The store is a borrowed pointer, with one shared
 * cloud store standing in while it is null.
 */
#include "modes/RugbyChampionshipBase.h"

#include "championship/ChampionshipManager.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "match/Match.h"
#include "match/Statistics.h"
#include "players/Team.h"
#include "saves/CloudGameStateStore.h"

using Championship::MatchYourResult;
using RugbyBase::PlayerStatsEventType;

RugbyChampionshipBase::RoundType RugbyChampionshipBase::GetCurrentRoundType() const {
    if (!HasChampionshipEnded()) return RoundType::Match;
    // DidWin is asked only once the championship has ended.
    return DidWin() ? RoundType::ChampionshipWon : RoundType::ChampionshipLost;
}

std::shared_ptr<const RugbyBase::TeamData> RugbyChampionshipBase::GetOriginalTeamData(const int32_t teamId) const {
    // Null when the settings are not a rugby definition; the lookup then goes straight to the
    // manager. A team the definition lists takes its data, and so its rank, from there.
    if (const RugbyChampionshipData* const settings = GetRugbySettings()) {
        if (auto team = settings->FindEligibleTeam(teamId)) return team;
    }
    return Championship::ChampionshipManager::GetTeamDataById(teamId);
}

int32_t RugbyChampionshipBase::GetRank(const int32_t teamId) const {
    // GetTeamData is virtual, so a mode that overrides it also changes the ranks given here and in
    // PreMatch.
    const auto team = GetTeamData(teamId);
    return team ? team->Rank : kUnknownTeamRank;
}

RugbyChampionshipBase::SideTally RugbyChampionshipBase::TallyOf(const RugbyBase::TeamStats* const stats) {
    if (stats == nullptr) return {};
    // The values fill SideTally by position. Seven of the eight fields are plain integers, so two
    // swapped lines would still compile and give wrong results.
    return {stats->GetEventCount(PlayerStatsEventType::ScoreTry),          stats->GetEventCount(PlayerStatsEventType::ScoreConversion),
            stats->GetEventCount(PlayerStatsEventType::ScorePenalty),      stats->GetEventCount(PlayerStatsEventType::ScoreDropGoal),
            stats->PossessionPercentage(),                                 stats->GetEventCount(PlayerStatsEventType::RuckTurnoverPlayer),
            stats->GetEventCount(PlayerStatsEventType::TakePenaltyKick), stats->GetEventCount(PlayerStatsEventType::LineoutSuccessfulCatch)};
}

MatchYourResult RugbyChampionshipBase::ResultFromTallies(const SideTally& user, const SideTally& computer) {
    MatchYourResult result;
    const SideTally* const sides[2] = {&user, &computer};
    // Index 0 is the user and 1 the computer. Each pass also writes the other side's penalties, so
    // neither side is complete until both passes are done.
    for (size_t i = 0; i < 2; ++i) {
        const SideTally& tally = *sides[i];
        Championship::YourResultTeam& side = result.Teams[i];
        side.Tries = tally.Tries;
        side.Conversions = tally.Conversions;
        side.PenaltyGoals = tally.PenaltyGoals;
        side.DropGoals = tally.DropGoals;
        // A tie goes to the even number: 50.5 becomes 50 and 51.5 becomes 52.
        side.Possession = Engine::Mathf::RoundHalfToEvenToInt(tally.PossessionPercentage);
        side.Turnovers = tally.Turnovers;
        // The penalty kicks a side takes are the penalties its opponent conceded.
        result.Teams[1 - i].Penalties = tally.PenaltyKicksTaken;
        side.LineoutsWon = tally.LineoutCatches;
    }
    return result;
}

bool RugbyChampionshipBase::OnUserMatchEnded(RugbyBase::Match* const match) {
    if (match == nullptr) return false;
    const RugbyBase::Team* const user = match->UserTeam().Get();
    if (user == nullptr) {
        // A match played by neither side has no user's result to record.
        Engine::Log::Warning("The match had no user's side: no result is recorded.");
        return false;
    }
    const RugbyBase::Team* const computer = match->AITeam().Get();
    // Without a computer side its figures are zero, and the user's result is still recorded.
    return RecordUserResult(ResultFromStats(user->TeamStats.Get(), computer != nullptr ? computer->TeamStats.Get() : nullptr));
}

bool RugbyChampionshipBase::RecordUserResult(const MatchYourResult& result) {
    Championship::IChampionship* active = this;
    if (const auto* const manager = Championship::ChampionshipManager::Instance(); manager && manager->GetActiveChampionship()) {
        active = manager->GetActiveChampionship().get();
    }
    Championship::Fixture* const fixture = active->GetMyFixture();
    // True means that no fixture refused the result, not that one stored it.
    if (fixture == nullptr) return true;
    return fixture->SetYourMatchResult(result);
}

void RugbyChampionshipBase::PreMatch(Championship::Fixture& fixture, const Championship::ChampConstants::YourTeamInMatch yourTeam,
                                     const int32_t round, const Championship::ChampConstants::MatchSpeed speed, const int32_t stadium) const {
    constexpr int32_t kPreparedRunSpeed = 4;
    fixture.YourTeam = yourTeam;
    fixture.Round = round;
    fixture.Speed = speed;
    fixture.Stadium = stadium;
    for (Championship::MatchResultTeam& side : fixture.Teams) {
        // TeamId must be set before this call, since the rank is looked up from it.
        side.Rank = GetRank(side.TeamId);
        side.RunSpeed = kPreparedRunSpeed;
        side.Tries = 0;
        side.Conversions = 0;
        side.DropGoals = 0;
        side.PenaltyGoals = 0;
        side.Bonus = 0;
        side.MatchPoints = 0;
    }
}

void RugbyChampionshipBase::ChampionshipTeamNewLineup(const int32_t team, const std::span<const int32_t> lineup) {
    if (Championship::ChampionshipTeam* const record = GetChampionshipTeamById(team)) record->SetNewLineup(lineup);
}

std::optional<Championship::ChampionshipPlayer> RugbyChampionshipBase::getChampionshipPlayerByLineup(const int32_t team, const int32_t lineupIndex) {
    const Championship::ChampionshipTeam* const record = GetChampionshipTeamById(team);
    // The slot is checked before it indexes Lineup: 0 up to, but not including, kMaximumSquadSize.
    if (record == nullptr || lineupIndex < 0 || lineupIndex >= Championship::ChampionshipTeam::kMaximumSquadSize) return std::nullopt;
    return record->PlayerItemById(record->Lineup[static_cast<size_t>(lineupIndex)]);
}

Championship::IGameStateStore& RugbyChampionshipBase::GameStateStore() const {
    // Created on the first call, even when another store is set, and shared by the championships
    // that have none of their own.
    static Championship::CloudGameStateStore cloud;
    return _store != nullptr ? *_store : cloud;
}

void RugbyChampionshipBase::SetGameStateStore(Championship::IGameStateStore* const store) {
    // The store is not owned and must outlive its use here; null brings back the cloud store. It
    // is assigned before the hook runs, so an override that asks for GameStateStore gets the new
    // one.
    _store = store;
    OnStoreChanged();
}
