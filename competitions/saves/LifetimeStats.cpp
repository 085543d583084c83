/*
 * Keeps running totals of the user's live games and stores them as one record under one name. Load
 * must finish without an exception before Save will write, and _canSave holds that state between
 * the two. RecordLiveGame is the path taken after a match: it updates the totals, the team lists
 * and, when a rank is given, the highest rank, then saves at once.
 */
#include "saves/LifetimeStats.h"

#include <exception>

#include "engine/Log.h"
#include "players/TeamData.h"
#include "saves/SavedRecords.h"

void LifetimeStats::Register(Engine::Serialization::Registry& registry) {
    registry.Class<TeamPlayed>("TeamPlayed").Member("TeamId", &TeamPlayed::TeamId).Member("Count", &TeamPlayed::Count);
    registry.Class<LifetimeStats>("LifetimeStats")
        .Member("GamesPlayed", &LifetimeStats::GamesPlayed)
        .Member("GamesWon", &LifetimeStats::GamesWon)
        .Member("PointsScored", &LifetimeStats::PointsScored)
        .Member("HighestRank", &LifetimeStats::HighestRank)
        .Member("CareerAppearances", &LifetimeStats::CareerAppearances)
        .Member("CareerGamesWon", &LifetimeStats::CareerGamesWon)
        .List("MostPlayedInternationalTeams", &LifetimeStats::MostPlayedInternationalTeams)
        .List("MostPlayedClubTeams", &LifetimeStats::MostPlayedClubTeams)
        .Member("GamerName", &LifetimeStats::GamerName)
        .Member("_canSave", &LifetimeStats::_canSave);
}

std::shared_ptr<TeamPlayed> LifetimeStats::MostPlayed(const std::vector<std::shared_ptr<TeamPlayed>>& teams) {
    std::shared_ptr<TeamPlayed> best;
    int32_t bestCount = 0;
    for (const auto& team : teams) {
        // Strictly greater, so on equal counts the earlier team wins: with counts 2, 5, 5 the
        // second entry is returned. An empty list, or one with no positive count, gives null.
        if (team && team->Count > bestCount) {
            best = team;
            bestCount = team->Count;
        }
    }
    return best;
}

bool LifetimeStats::RecordLiveGame(Championship::IGameStateStore& store, const RugbyBase::TeamData& teamData, const int32_t yourScore,
                                   const int32_t opponentScore, const std::optional<int32_t> previousRank, const bool quit) {
    ++GamesPlayed;
    PointsScored += yourScore;
    PlayedTeamId(teamData);
    if (previousRank) UpdateRank(*previousRank);
    // A game the user quit still counts as played, with its points, but not as won, even when the
    // user was ahead.
    if (!quit && yourScore > opponentScore) ++GamesWon;
    return Save(store);
}

void LifetimeStats::PlayedTeamId(const RugbyBase::TeamData& teamData) {
    // Any type other than the club type is counted with the international teams.
    auto& teams = teamData.TeamType == kClubTeamType ? MostPlayedClubTeams : MostPlayedInternationalTeams;
    for (const auto& team : teams) {
        if (team && team->TeamId == teamData.TeamId) {
            ++team->Count;
            return;
        }
    }
    teams.push_back(std::make_shared<TeamPlayed>(TeamPlayed{teamData.TeamId, 1}));
}

void LifetimeStats::UpdateRank(const int32_t rank) {
    if (rank > HighestRank) HighestRank = rank;
}

bool LifetimeStats::Save(Championship::IGameStateStore& store) {
    if (!_canSave) {
        Engine::Log::Error("Lifetime statistics not saved: they have not been loaded yet.");
        return false;
    }
    const auto bytes = Engine::Serialization::Serialize(Championship::SavedRecordsRegistry(), *this);
    return slot_.Write(store, kLiveStatsName, kLiveStatsName, bytes);
}

void LifetimeStats::Load(Championship::IGameStateStore& store) {
    try {
        const auto loaded = slot_.Load<LifetimeStats>(store, Championship::SavedRecordsRegistry(), kLiveStatsName, kLiveStatsName);
        if (loaded.record) {
            // _canSave is part of the stored record too, but it is not copied from there: the line
            // after this block sets it.
            const LifetimeStats& stored = *loaded.record;
            GamesPlayed = stored.GamesPlayed;
            GamesWon = stored.GamesWon;
            PointsScored = stored.PointsScored;
            HighestRank = stored.HighestRank;
            CareerAppearances = stored.CareerAppearances;
            CareerGamesWon = stored.CareerGamesWon;
            // The lists copy shared pointers, so their entries are the TeamPlayed objects that
            // came with the loaded record.
            MostPlayedInternationalTeams = stored.MostPlayedInternationalTeams;
            MostPlayedClubTeams = stored.MostPlayedClubTeams;
            GamerName = stored.GamerName;
        }
        // A load that finds no item gets here too, which lets the very first save happen.
        _canSave = true;
    } catch (const std::exception& e) {
        // The stored statistics were not seen, so the gate stays closed: nothing may overwrite them.
        Engine::Log::Error(std::string("Failed to load lifetime statistics: ") + e.what());
    }
}
