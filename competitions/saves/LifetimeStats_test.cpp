/*
 * Exercises the lifetime record against in-memory and failing stores: counting teams, a round trip
 * through a save, and recording live games. The record has a gate that opens once a load succeeds,
 * even from an empty store, so the tests that save call Load first. What was saved is then checked
 * by loading the same store into a second record, which shows what was written rather than what
 * the first object still holds.
 */
#include "saves/LifetimeStats.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "players/TeamData.h"
#include "saves/SaveTestSupport.h"
#include "saves/SavedRecords.h"

namespace {

using Championship::MemoryGameStateStore;

RugbyBase::TeamData Team(const int32_t id, const int32_t type) {
    RugbyBase::TeamData team;
    team.TeamId = id;
    team.TeamType = type;
    return team;
}

TEST(LifetimeStatsTest, PlayedTeamsAreCountedPerListAndTheFirstWinsATie) {
    LifetimeStats stats;
    EXPECT_EQ(stats.GetMostPlayedClubTeam(), nullptr);
    // Type 1 goes to the club list; 0, 2 and 7 go to the international one. Team 4 ends with 2
    // club uses, while 8 and 9 both reach 2 internationally, so 8 wins the tie by being added
    // first.
    for (const auto& [id, type] : std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {8, 0}, {9, 2}, {8, 7}, {9, 0}, {4, 1}})
        stats.PlayedTeamId(Team(id, type));
    ASSERT_EQ(stats.MostPlayedClubTeams.size(), 1u);
    EXPECT_EQ(*stats.MostPlayedClubTeams[0], (TeamPlayed{4, 2}));
    ASSERT_EQ(stats.MostPlayedInternationalTeams.size(), 2u);
    EXPECT_EQ(stats.GetMostPlayedInternationalTeam()->TeamId, 8);
    stats.MostPlayedInternationalTeams[0]->Count = 0;
    stats.MostPlayedInternationalTeams[1]->Count = 0;
    EXPECT_EQ(stats.GetMostPlayedInternationalTeam(), nullptr);
    stats.UpdateRank(12);
    // The larger number is kept, so 5 after 12 changes nothing.
    stats.UpdateRank(5);
    EXPECT_EQ(stats.HighestRank, 12);
}

TEST(LifetimeStatsTest, LoadFillsTheSameRecordAndIgnoresTheStoredGate) {
    MemoryGameStateStore store;
    LifetimeStats written;
    // The empty store has nothing to take, but the load opens the gate; without it the Save below
    // would return false.
    written.Load(store);
    written.GamesPlayed = 5;
    written.GamesWon = 3;
    written.PointsScored = 120;
    written.HighestRank = 40;
    written.CareerAppearances = 49;
    written.CareerGamesWon = 20;
    written.PlayedTeamId(Team(4, 1));
    written.PlayedTeamId(Team(8, 0));
    written.GamerName = "Rugby Fan";
    ASSERT_TRUE(written.Save(store));

    LifetimeStats read;
    const LifetimeStats* identity = &read;
    read.Load(store);
    EXPECT_EQ(&read, identity);
    EXPECT_TRUE(read.CanSave());
    EXPECT_EQ(read.GamesPlayed, 5);
    EXPECT_EQ(read.GamesWon, 3);
    EXPECT_EQ(read.PointsScored, 120);
    EXPECT_EQ(read.HighestRank, 40);
    EXPECT_EQ(read.CareerAppearances, 49);
    EXPECT_EQ(read.CareerGamesWon, 20);
    ASSERT_EQ(read.MostPlayedClubTeams.size(), 1u);
    EXPECT_EQ(*read.MostPlayedClubTeams[0], (TeamPlayed{4, 1}));
    EXPECT_EQ(*read.MostPlayedInternationalTeams[0], (TeamPlayed{8, 1}));
    EXPECT_EQ(read.GamerName, "Rugby Fan");

    // An empty record stores null for the gamer name and empty lists.
    LifetimeStats fresh;
    MemoryGameStateStore other;
    fresh.Load(other);
    ASSERT_TRUE(fresh.Save(other));
    LifetimeStats back;
    // Set beforehand so the check below proves that a stored null clears the name.
    back.GamerName = "kept until loaded";
    back.Load(other);
    EXPECT_FALSE(back.GamerName.has_value());
    EXPECT_TRUE(back.MostPlayedClubTeams.empty());
}

TEST(LifetimeStatsTest, AFailedLoadIsLoggedAndStartUpGoesOn) {
    Championship::FailingStore store;
    Engine::LogCapture log;
    LifetimeStats stats;
    // A failed load must leave values already in the record untouched.
    stats.GamesPlayed = 2;
    EXPECT_NO_THROW(stats.Load(store));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to load lifetime statistics: service not started"));
    EXPECT_EQ(stats.GamesPlayed, 2);
    EXPECT_FALSE(stats.CanSave());
}

TEST(LifetimeStatsTest, ALiveGameIsCountedAndAQuitIsNeverAWin) {
    Championship::MemoryGameStateStore store;
    LifetimeStats stats;
    stats.Load(store);
    RugbyBase::TeamData wales;
    wales.TeamId = 6;
    struct Game {
        int32_t yours;
        int32_t theirs;
        std::optional<int32_t> rank;
        bool quit;
        int32_t won;
    };
    // Wins go 1, 1, 1, 2: the 30-3 game was quit and 10-10 is a draw. The quit game still counts
    // as played and adds its points: 24 + 30 + 10 + 17 = 81.
    const Game games[] = {{24, 10, std::nullopt, false, 1}, {30, 3, 12, true, 1}, {10, 10, 5, false, 1}, {17, 9, std::nullopt, false, 2}};
    for (const Game& game : games) {
        EXPECT_TRUE(stats.RecordLiveGame(store, wales, game.yours, game.theirs, game.rank, game.quit));
        EXPECT_EQ(stats.GamesWon, game.won);
    }
    EXPECT_EQ(stats.GamesPlayed, 4);
    EXPECT_EQ(stats.PointsScored, 81);
    EXPECT_EQ(stats.HighestRank, 12);
    EXPECT_EQ(stats.GetMostPlayedInternationalTeam()->Count, 4);
    LifetimeStats reloaded;
    // The test never calls Save, so this passes only because RecordLiveGame saves by itself.
    reloaded.Load(store);
    EXPECT_EQ(reloaded.GamesWon, 2);
}

}  // namespace
