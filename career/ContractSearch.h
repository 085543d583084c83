#pragma once
// CareerDB::ContractSearch: the table the career draws club contract offers from, built once
// per offer run: one row per club that plays in a league, with the club's ratings and the
// rating of the player who holds the career player's roster slot there. Passes narrow a
// filtered subset of it (which persists until ClearFilters), drop the clubs already offered
// and pick a row at random. Never stored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "career/Career.h"

namespace CareerDB {

class ContractSearch {
public:
    using Region = Championship::LeagueConstants::Region;

    class SearchRow {
    public:
        Region LeagueRegion = Region::International;
        int32_t LeagueTier = 0;
        std::optional<std::vector<Region>> LeagueOtherNationalities;
        int32_t TeamId = 0;
        float TeamOverall = 0.0f;
        std::string TeamCountryCode;
        int32_t TeamRank = 0;
        float PlayerOverall = 0.0f;

        // Its league counts players of that nation as home players.
        bool Represents(Region nationality) const;
    };

    ContractSearch(const DynamicDatabase* dataSource, const Career* teamSource, const CareerLeagueStructureData* leagueSource,
                   const CareerPlayer& careerPlayer);
    // Rows made by hand (tests): the sources are none.
    explicit ContractSearch(std::vector<SearchRow> rows) : _searchResults(std::move(rows)) {}

    // [Filters] Each narrows the subset (the whole table after a clear) and returns its size.
    int32_t FilterByTeamNationality(Region region, bool include);
    int32_t FilterByLeagueNationalities(Region region, bool include);
    int32_t FilterByLeagueSystem(Region region, bool include);
    int32_t FilterByTier(int32_t tier);
    // Keeps clubs ranked max or weaker (rank max or more).
    int32_t FilterByMaxTeamRank(int32_t max);
    int32_t FilterByMaxPlayerAbility(float max);
    int32_t FilterByPlayerAbilityRange(float min, float max);
    int32_t ExcludeExistingOffers(std::span<const Career::ClubContract> offers, int32_t count);
    int32_t ExcludeTeams(std::span<const int32_t> teamIds);
    int32_t Filter();

    // A row of the subset (the table before any filter), uniformly by the global generator;
    // callers test that it is not empty.
    const SearchRow& GetRandomResult() const;
    // -1 with no subset; the best tier of the subset, 10 when it is empty.
    int32_t GetHighestTier() const;
    int32_t GetNumberOfResults() const { return _filteredResults ? static_cast<int32_t>(_filteredResults->size()) : 0; }
    const std::vector<SearchRow>& Table() const { return _searchResults; }
    void ClearFilters() { _filteredResults.reset(); }
    void ClearAll();

private:
    template <class Keep>
    int32_t Narrow(Keep keep);
    std::vector<SearchRow>& Subset();

    const DynamicDatabase* _dataSource = nullptr;
    const Career* _teamSource = nullptr;
    const CareerLeagueStructureData* _leagueSource = nullptr;
    int32_t _rosterIndex = -1;
    std::vector<SearchRow> _searchResults;
    std::optional<std::vector<SearchRow>> _filteredResults;
};

}  // namespace CareerDB
