/*
 * Checks the region code lookup at both ends of its range, then how a team's roster and lineup
 * respond to setting an id, swapping, replacing and resetting.
 */
#include <gtest/gtest.h>

#include <array>

#include "league/ChampionshipTeam.h"
#include "league/LeagueConstants.h"

namespace Championship {
namespace {

TEST(LeagueConstantsTest, CountryCodesByRegion) {
    struct Case {
        LeagueConstants::Region Region;
        const char* Code;
    };
    const Case cases[] = {
        {LeagueConstants::Region::International, "INT"}, {LeagueConstants::Region::SouthAfrica, "SA"},
        {LeagueConstants::Region::NewZealand, "NZ"},      {LeagueConstants::Region::HongKong, "HK"},
        {LeagueConstants::Region::Wales, "WAL"},          {LeagueConstants::Region::IvoryCoast, "IVO"},
    };
    for (const Case& c : cases) EXPECT_EQ(LeagueConstants::GetCountryCode(c.Region), c.Code);
    // 34 equals kRegionCount, the first value past the table.
    EXPECT_EQ(LeagueConstants::GetCountryCode(static_cast<LeagueConstants::Region>(34)), "");
    EXPECT_EQ(LeagueConstants::GetCountryCode(static_cast<LeagueConstants::Region>(-1)), "");
}

TEST(ChampionshipTeamTest, ResetPlayersFollowsRosterOrderUnlessEmptyPlace) {
    ChampionshipTeam team;
    team.SetTeamID(4);
    EXPECT_EQ(team.Players[29].PlayerId, 29);
    EXPECT_EQ(team.Lineup[7], 7);

    ChampionshipTeam empty;
    // A non-zero place shows that SetTeamID(-1) really clears the lineup instead of leaving it
    // alone.
    empty.Lineup[3] = 9;
    empty.SetTeamID(-1);
    EXPECT_EQ(empty.Lineup[3], 0);
    EXPECT_EQ(empty.Players[5].PlayerId, 0);
}

TEST(ChampionshipTeamTest, LineupEditing) {
    ChampionshipTeam team;
    team.SetTeamID(1);
    team.LineupSwapByIndex(0, 20);
    EXPECT_EQ(team.Lineup[0], 20);
    // Place i starts with player i, so after the swap player 0 is found at place 20.
    EXPECT_EQ(team.LineupPlayerIndexById(0), 20);
    EXPECT_EQ(team.LineupPlayerIndexById(77), -1);
    team.LineupSwapByIndex(0, 30);  // out of range: ignored
    EXPECT_EQ(team.Lineup[0], 20);

    const std::array<int32_t, 2> lineup = {5, 6};
    team.SetNewLineup(lineup);
    EXPECT_EQ(team.Lineup[0], 5);
    EXPECT_EQ(team.Lineup[1], 6);
    // Two ids overwrite places 0 and 1 only; place 2 keeps its earlier player.
    EXPECT_EQ(team.Lineup[2], 2);

    EXPECT_FALSE(team.PlayerItemById(30).has_value());
    ASSERT_TRUE(team.PlayerItemById(12).has_value());
    // With true the team keeps its id; without it the id becomes 999.
    team.ResetTeam(true);
    EXPECT_EQ(team.TeamId, 1);
    team.ResetTeam();
    EXPECT_EQ(team.TeamId, 999);
}

}  // namespace
}  // namespace Championship
