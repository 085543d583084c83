/*
 * Runs the career database against a test world: building it, adding entries twice, moving clubs
 * between leagues and producing modified teams. Each test builds its own database, and where log
 * messages are checked a capture is opened first. The last test also sets up a championship
 * manager, because the career player's authored record comes from the active career.
 */
#include "career/CareerDB.h"

#include <gtest/gtest.h>

#include "career/Career.h"
#include "career/CareerAssets.h"
#include "career/CareerTestWorld.h"
#include "championship/ChampionshipManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

using CareerDB::DynamicDatabase;
using Region = Championship::LeagueConstants::Region;

// The three counters run on across all leagues without a reset, so the comparisons also prove the
// order: entries must follow country group, league, club and then roster slot.
TEST(CareerDBTest, TheDatabaseCopiesEveryLeagueClubAndPlayerOfTheStructureInOrder) {
    const auto world = CareerTestWorld();
    const DynamicDatabase database(world->LeagueStructure.get());
    std::size_t league = 0, team = 0, player = 0;
    for (const CareerLeagueGroup& group : world->LeagueStructure->Countries) {
        for (const auto& definition : group.Leagues) {
            const auto& copy = *database.Leagues[league++];
            // Compares pointers: the entry must refer to the very same definition, not to a copy.
            EXPECT_EQ(copy.OriginalLeague, definition);
            EXPECT_TRUE(copy.Matches(definition.get()));
            ASSERT_EQ(copy.CurrentTeamIds.size(), definition->StartingTeams->Teams.size());
            for (const auto& club : definition->StartingTeams->Teams) {
                const auto& entry = *database.Teams[team++];
                EXPECT_EQ(entry.TeamId, club->TeamId);
                EXPECT_EQ(entry.LeagueCountry, definition->Country);
                EXPECT_EQ(entry.LeagueTier, definition->Tier);
                ASSERT_EQ(entry.Players.size(), 30u);
                for (const auto& authored : club->Roster) {
                    const auto& p = *database.Players[player++];
                    EXPECT_EQ(p.PlayerId, authored->PlayerId);
                    EXPECT_EQ(p.OriginalTeamId, club->TeamId);
                    EXPECT_EQ(p.Speed, authored->Speed);
                }
            }
        }
    }
    // The counter now equals the number of authored players, so a surplus entry at the end would
    // show here.
    EXPECT_EQ(database.Players.size(), player);
    const DynamicDatabase empty(nullptr);
    EXPECT_TRUE(empty.Leagues.empty() && empty.Teams.empty() && empty.Players.empty());
    EXPECT_EQ(empty.FindLeague(Region::England, 1), nullptr);
    EXPECT_EQ(empty.GetTeamById(100), nullptr);
    EXPECT_EQ(empty.GetPlayerById(0), nullptr);
}

TEST(CareerDBTest, AddingAPlayerOrANationalTeamTwiceKeepsOneEntry) {
    Engine::LogCapture log;
    const auto world = CareerTestWorld();
    DynamicDatabase database(world->LeagueStructure.get());
    RugbyBase::PlayerData player;
    player.PlayerId = 9999;
    player.Speed = 41;
    database.AddPlayer(player);
    player.Speed = 63;
    database.AddPlayer(player);
    EXPECT_EQ(database.GetPlayerById(9999)->Speed, 63);
    // The second add overwrote speed 41 with 63 in the existing entry, so id 9999 still occurs
    // once.
    EXPECT_EQ(std::count_if(database.Players.begin(), database.Players.end(), [](const auto& p) { return p->PlayerId == 9999; }), 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Database already contains player id: 9999"));

    // Taken after the career player was added, so the growth checked below is the national team's
    // 30 players alone.
    const std::size_t players = database.Players.size();
    database.AddInternationalTeam(world->GetInternationalBTeam(Region::England));
    EXPECT_EQ(database.Players.size(), players + 30);
    EXPECT_EQ(database.GetTeamById(401)->LeagueCountry, Region::International);
    // A national team whose id a club already has adds nothing, its players neither.
    auto clash = std::make_shared<RugbyBase::TeamData>(*world->GetInternationalEliteTeam(Region::France));
    clash->TeamId = 100;
    database.AddInternationalTeam(clash);
    EXPECT_EQ(database.Players.size(), players + 30);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Database already contains team id: 100"));
}

TEST(CareerDBTest, NewTeamIdsFillThePositionsBothHaveAndMoveTheClubs) {
    Engine::LogCapture log;
    const auto world = CareerTestWorld();
    DynamicDatabase database(world->LeagueStructure.get());
    CareerDB::DynamicLeague& top = *database.FindLeague(Region::England, 1);
    CareerDB::DynamicLeague& second = *database.FindLeague(Region::England, 2);
    // Copied by value, since SetNewTeamIds rewrites the league's own list.
    const std::vector<int32_t> before = top.CurrentTeamIds;
    const int32_t promoted = second.CurrentTeamIds[0];
    // Fewer ids than positions: only the first two change and the league keeps its size.
    const std::vector<int32_t> two = {promoted, before[1]};
    // Position 0 takes the club from the second league and position 1 gets the id it already had,
    // so one entry differs from before. The promoted club's tier goes from 2 to 1, while its id
    // stays in the second league's list until that league is updated too.
    top.SetNewTeamIds(two);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Wrong number of teams supplied to league CareerLeagues/England1"));
    std::vector<int32_t> expected = before;
    expected[0] = promoted;
    EXPECT_EQ(top.CurrentTeamIds, expected);
    EXPECT_EQ(database.GetTeamById(promoted)->LeagueTier, 1);
    // As many ids as positions: every club is moved into the league.
    std::vector<int32_t> swapped = second.CurrentTeamIds;
    // Position 0 of the second league still holds the promoted club; putting the displaced club
    // there completes the exchange.
    swapped[0] = before[0];
    second.SetNewTeamIds(swapped);
    EXPECT_EQ(second.CurrentTeamIds, swapped);
    EXPECT_EQ(database.GetTeamById(before[0])->LeagueTier, 2);
    EXPECT_EQ(database.GetTeamById(before[0])->LeagueCountry, Region::England);
    // The season's definition lists the clubs of this season.
    const auto modified = top.GetModifiedLeague();
    ASSERT_EQ(modified->NumberOfTeams(), static_cast<int32_t>(expected.size()));
    // The promoted club is found through the eligible teams, as it is not at this position in the
    // authored league.
    EXPECT_EQ(modified->StartingTeams->Teams[0]->TeamId, promoted);
    EXPECT_NE(top.OriginalLeague->StartingTeams->Teams[0]->TeamId, promoted) << "the authored league is untouched";
    EXPECT_EQ(top.CreateLeagueStage().GetFixture(0, 0).HomeTeamId() != 0, true);
}

TEST(CareerDBTest, TheCareerPlayerInARosterIsTheActiveCareersPlayerWithTheDatabaseAttributes) {
    const auto world = CareerTestWorld();
    DynamicDatabase database(world->LeagueStructure.get());
    CareerDB::DynamicTeam& club = *database.GetTeamById(100);
    RugbyBase::PlayerData player;
    player.PlayerId = 9999;
    // ResetData does not keep names, so this one is dropped on adding and cannot reach the first
    // name check below.
    player.FirstName = "Idris";
    player.Kicking = 77;
    database.AddPlayer(player);
    // Writes the career player straight into roster slot 9, in place of the authored player.
    club.Players[9] = 9999;
    // No career is active: a default record with the database's attributes.
    Engine::Reset();
    // With no active championship, FindOriginal returns null for id 9999.
    auto& manager = *Engine::GameObject::Create("Manager")->AddComponent<Championship::ChampionshipManager>();
    auto modified = club.GetModifiedTeam(*world->EligibleTeams);
    ASSERT_TRUE(modified);
    EXPECT_EQ(modified->Roster[9]->FirstName, RugbyBase::PlayerData().FirstName);
    EXPECT_EQ(modified->Roster[9]->Kicking, 77);
    // The active career's player.
    auto career = std::dynamic_pointer_cast<Career>(std::shared_ptr<Championship::ChampionshipBase>(world->CreateChampionship()));
    career->SaveData->Player->CustomData.FirstName = "Idris";
    manager.SetActiveChampionship(career);
    // The earlier result is a finished copy, so the team has to be built again to pick up the
    // career's name.
    modified = club.GetModifiedTeam(*world->EligibleTeams);
    EXPECT_EQ(modified->Roster[9]->FirstName, "Idris");
    EXPECT_EQ(modified->Roster[9]->Kicking, 77);
    // The neighbouring slot shows that other players are still resolved through the club's roster.
    EXPECT_EQ(modified->Roster[8]->PlayerId, world->EligibleTeams->FindTeamById(100)->Roster[8]->PlayerId);
    EXPECT_EQ(club.GetModifiedTeam(RugbyBase::TeamList{}), nullptr);
    manager.SetActiveChampionship(nullptr);
    Engine::Reset();
}

}  // namespace
