/*
 * Exercises the contract search on small hand-made tables, so no database or career is needed.
 * Each filter returns the size of the subset it leaves, and consecutive calls build on one another
 * until the subset is cleared. Since the subset itself has no accessor, the tests read its members
 * back by drawing and excluding rows from a copy.
 */
#include "career/ContractSearch.h"

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace {

using CareerDB::ContractSearch;
using Region = Championship::LeagueConstants::Region;
using Row = ContractSearch::SearchRow;

// The defaults give a tier 1 English club, so a test spells out just the columns its filter looks
// at.
Row MakeRow(const int32_t id, const int32_t rank, const float player, const int32_t tier = 1, const Region region = Region::England,
            std::optional<std::vector<Region>> others = std::nullopt) {
    Row row;
    row.TeamId = id;
    row.TeamRank = rank;
    row.PlayerOverall = player;
    row.LeagueTier = tier;
    row.LeagueRegion = region;
    row.LeagueOtherNationalities = std::move(others);
    row.TeamCountryCode = Championship::LeagueConstants::GetCountryCode(region);
    return row;
}

// Gives an empty list before the first filter, because the result count is 0 while there is no
// subset.
std::vector<int32_t> Ids(ContractSearch& search) {
    std::vector<int32_t> ids;
    // Every row of the subset, read through exclusion one by one from a copy.
    ContractSearch copy = search;
    // Excluding the drawn club shrinks the copy on each pass, which is what ends the loop. Draw
    // order is random, hence the sort below.
    while (copy.GetNumberOfResults() > 0) {
        const int32_t id = copy.GetRandomResult().TeamId;
        ids.push_back(id);
        copy.ExcludeTeams(std::vector<int32_t>{id});
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(ContractSearchTest, FiltersNarrowTheSubsetUntilCleared) {
    ContractSearch search({MakeRow(1, 7, 59.9f), MakeRow(2, 8, 60.0f), MakeRow(3, 12, 66.0f, 2), MakeRow(4, 9, 66.1f, 2)});
    EXPECT_EQ(search.GetHighestTier(), -1) << "no subset yet";
    EXPECT_EQ(search.FilterByMaxTeamRank(8), 3);
    EXPECT_EQ(Ids(search), (std::vector<int32_t>{2, 3, 4})) << "rank 8 and 12 stay, 7 goes";
    // Works on what the rank filter left: 60.0 and 66.0 stay, 66.1 goes.
    EXPECT_EQ(search.FilterByPlayerAbilityRange(60.0f, 66.0f), 2) << "both ends included";
    EXPECT_EQ(Ids(search), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(search.GetHighestTier(), 1);
    EXPECT_EQ(search.FilterByTier(3), 0);
    EXPECT_EQ(search.GetHighestTier(), 10) << "an empty subset";
    search.ClearFilters();
    // Clearing brought club 1 back, so 59.9 and 60.0 both pass.
    EXPECT_EQ(search.FilterByMaxPlayerAbility(60.0f), 2);
}

TEST(ContractSearchTest, NationalityFiltersAndExclusion) {
    ContractSearch search({MakeRow(1, 9, 50.0f, 1, Region::England), MakeRow(2, 9, 50.0f, 1, Region::Pro14, std::vector{Region::Wales, Region::Ireland}),
                           MakeRow(3, 9, 50.0f, 1, Region::France)});
    EXPECT_EQ(search.FilterByLeagueNationalities(Region::Wales, false), 2) << "a league counting Wales as home is dropped";
    EXPECT_EQ(Ids(search), (std::vector<int32_t>{1, 3}));
    search.ClearFilters();
    // The league's own region matches too, although club 2's list names just Wales and Ireland.
    EXPECT_EQ(search.FilterByLeagueNationalities(Region::Pro14, true), 1);
    search.ClearFilters();
    EXPECT_EQ(search.FilterByTeamNationality(Region::France, true), 1);
    search.ClearFilters();
    EXPECT_EQ(search.FilterByLeagueSystem(Region::France, false), 2);
    const std::vector<Career::ClubContract> offers = {{3, Region::France, 1}, {1, Region::England, 1}};
    // A count of 1 reads just the offer from club 3, which the league filter has already removed.
    // A count of 2 also reaches club 1.
    EXPECT_EQ(search.ExcludeExistingOffers(offers, 1), 2) << "a club not in the subset removes nothing";
    EXPECT_EQ(search.ExcludeExistingOffers(offers, 2), 1);
    EXPECT_EQ(search.GetRandomResult().TeamId, 2);
    search.ClearAll();
    // ClearAll empties the table as well, so a new subset has no rows to start from.
    EXPECT_EQ(search.Filter(), 0);
}

}  // namespace
