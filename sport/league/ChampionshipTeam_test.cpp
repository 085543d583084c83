/*
 * Checks edge cases of the team's line-up: copying too long a list, looking up a duplicated or
 * absent player, and resetting the id alone.
 */
#include "league/ChampionshipTeam.h"

#include <gtest/gtest.h>

#include <vector>

namespace Championship {
namespace {

TEST(ChampionshipTeamEdgeTest, LineupCopiesAtMostThirtyAndFindsTheLowerSlot) {
    ChampionshipTeam team;
    team.SetTeamID(2);
    std::vector<int32_t> forty(40);
    for (int32_t i = 0; i < 40; ++i) forty[static_cast<size_t>(i)] = 100 + i;
    team.SetNewLineup(forty);
    // Slot 29 takes the thirtieth value, 100 + 29; the last ten are dropped.
    EXPECT_EQ(team.Lineup[29], 129);

    team.SetTeamID(2);
    team.Lineup[4] = 17;  // 17 now in slots 4 and 17
    EXPECT_EQ(team.LineupPlayerIndexById(17), 4);
    EXPECT_EQ(team.LineupPlayerIndexById(-5), -1);

    team.ResetTeam(false);  // the id only: squad and line-up stay
    EXPECT_EQ(team.TeamId, 999);
    EXPECT_EQ(team.Lineup[4], 17);
    EXPECT_EQ(team.Players[20].PlayerId, 20);
}

}  // namespace
}  // namespace Championship
