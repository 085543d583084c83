/*
 * Choosing a team id rebuilds squad and line-up so that player i sits in slot i; swaps and new
 * line-ups then change the line-up alone.
 */
#include "league/ChampionshipTeam.h"

#include <algorithm>
#include <utility>

#include "league/ChampConstants.h"

namespace Championship {

void ChampionshipTeam::ResetTeam(const bool statsOnly) {
    if (!statsOnly) TeamId = ChampConstants::kTeamIdRandom;
}

void ChampionshipTeam::ResetPlayers() {
    Players.fill(ChampionshipPlayer{});
    Lineup.fill(0);
    // With id -1 every player id and line-up slot stays 0.
    if (TeamId == -1) return;
    for (int32_t i = 0; i < kMaximumSquadSize; ++i) {
        Players[static_cast<size_t>(i)].PlayerId = i;
        Lineup[static_cast<size_t>(i)] = i;
    }
}

std::optional<ChampionshipPlayer> ChampionshipTeam::PlayerItemById(const int32_t playerId) const {
    for (const ChampionshipPlayer& player : Players) {
        // The caller gets a copy, so changing it leaves the squad untouched.
        if (player.PlayerId == playerId) return player;
    }
    return std::nullopt;
}

void ChampionshipTeam::LineupSwapByIndex(const int32_t indexA, const int32_t indexB) {
    const auto inRange = [](const int32_t index) { return index >= 0 && index < kMaximumSquadSize; };
    if (!inRange(indexA) || !inRange(indexB)) return;
    std::swap(Lineup[static_cast<size_t>(indexA)], Lineup[static_cast<size_t>(indexB)]);
}

int32_t ChampionshipTeam::LineupPlayerIndexById(const int32_t playerId) const {
    for (int32_t slot = 0; slot < kMaximumSquadSize; ++slot) {
        if (Lineup[static_cast<size_t>(slot)] == playerId) return slot;
    }
    return -1;
}

void ChampionshipTeam::SetNewLineup(const std::span<const int32_t> lineup) {
    const size_t count = std::min(lineup.size(), Lineup.size());
    // A shorter list replaces only the leading slots; the rest keep their players.
    std::copy_n(lineup.begin(), count, Lineup.begin());
}

void ChampionshipTeam::SetTeamID(const int32_t team) {
    TeamId = team;
    // The id must be set first, because ResetPlayers reads it.
    ResetPlayers();
}

}  // namespace Championship
