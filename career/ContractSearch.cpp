/*
 * Finds clubs that could offer the career player a contract. The constructor turns the database's
 * club teams into a table of rows, each with the rating of whoever holds the player's roster slot.
 * Filters then narrow a working copy of that table one after another, so their conditions add up
 * and their order does not change which rows remain. Each filter returns the number of rows left,
 * and GetRandomResult draws one of them.
 */
#include "career/ContractSearch.h"

#include <algorithm>

#include "championship/ChampionshipManager.h"
#include "engine/Log.h"
#include "players/PlayerDataExtensions.h"

namespace CareerDB {

using Ext = RugbyBase::PlayerDataExtensions;

// A league stands for its own region and for the additional countries of its definition. Without
// such a list only the region counts.
bool ContractSearch::SearchRow::Represents(const Region nationality) const {
    if (LeagueRegion == nationality) return true;
    return LeagueOtherNationalities &&
           std::find(LeagueOtherNationalities->begin(), LeagueOtherNationalities->end(), nationality) != LeagueOtherNationalities->end();
}

ContractSearch::ContractSearch(const DynamicDatabase* const dataSource, const Career* const teamSource,
                               const CareerLeagueStructureData* const leagueSource, const CareerPlayer& careerPlayer)
    : _dataSource(dataSource), _teamSource(teamSource), _leagueSource(leagueSource) {
    _rosterIndex = Ext::GetRosterIndex(careerPlayer.CustomData.PreferredPosition, careerPlayer.CustomData.PreferredSide);
    const CareerDefinition* const definition = teamSource ? teamSource->Definition() : nullptr;
    // Without a database or the authored teams no row can be built, so the table stays empty and
    // filters return 0.
    if (dataSource == nullptr || definition == nullptr || !definition->EligibleTeams) {
        Engine::Log::Warning("Total teams: 0");
        return;
    }
    _searchResults.reserve(dataSource->Teams.size());
    const CareerLeagueDefinition* league = nullptr;
    std::optional<std::pair<Region, int32_t>> leagueKey;
    for (std::size_t i = 0; i < dataSource->Teams.size(); ++i) {
        const DynamicTeam* const team = dataSource->Teams[i].get();
        // The rows are rated from the team with the career's changes applied, so a player moved
        // into a slot is the one to be displaced. A null entry in the database is skipped like a
        // team that cannot be found.
        const auto modified = team ? team->GetModifiedTeam(*definition->EligibleTeams) : nullptr;
        if (!modified) {
            Engine::Log::Warning("Team " + std::to_string(i) + " not found");
            continue;
        }
        // National teams share the database with the clubs but offer no contracts.
        if (team->LeagueCountry == Region::International) {
            Engine::Log::Warning("Skipping " + std::to_string(team->TeamId) + ": " + modified->FullTeamName);
            continue;
        }
        SearchRow row;
        row.TeamId = modified->TeamId;
        row.TeamOverall = RugbyBase::TeamDataExtensions::GetOverallRating(*modified);
        row.TeamCountryCode = modified->CountryCode;
        row.TeamRank = modified->Rank;
        // A slot without a holder (or outside the roster) rates nothing: there is no one to displace.
        const bool held = _rosterIndex >= 0 && static_cast<std::size_t>(_rosterIndex) < modified->Roster.size() &&
                          modified->Roster[static_cast<std::size_t>(_rosterIndex)];
        row.PlayerOverall = held ? Ext::RosterIndexRating(*modified->Roster[static_cast<std::size_t>(_rosterIndex)], _rosterIndex) : 0.0f;
        row.LeagueRegion = team->LeagueCountry;
        row.LeagueTier = team->LeagueTier;
        const std::pair<Region, int32_t> key{row.LeagueRegion, row.LeagueTier};
        // Remembers the last league looked up, so a run of teams from one league needs one lookup.
        // An empty key differs from any real one, so the first row always looks its league up.
        // Teams in mixed order still get the right league, at the cost of more lookups.
        if (leagueKey != key) {
            league = leagueSource ? leagueSource->FindLeague(row.LeagueRegion, row.LeagueTier) : nullptr;
            leagueKey = key;
        }
        if (league != nullptr) row.LeagueOtherNationalities = league->AdditionalCountries;
        _searchResults.push_back(std::move(row));
    }
    Engine::Log::Warning("Total teams: " + std::to_string(_searchResults.size()));
}

// Makes the working copy on first use and leaves the full table untouched. A copy that filters
// have emptied still exists, so it is not filled again.
std::vector<ContractSearch::SearchRow>& ContractSearch::Subset() {
    if (!_filteredResults) _filteredResults = _searchResults;
    return *_filteredResults;
}

// Removes the rows the condition rejects from the working copy for good, so a later filter sees
// only what earlier ones left.
template <class Keep>
int32_t ContractSearch::Narrow(Keep keep) {
    std::vector<SearchRow>& subset = Subset();
    std::erase_if(subset, [&](const SearchRow& row) { return !keep(row); });
    return static_cast<int32_t>(subset.size());
}

// Comparing the match with include lets one condition serve both ways: with false, a team of the
// region gives true == false and is dropped, while the others stay.
int32_t ContractSearch::FilterByTeamNationality(const Region region, const bool include) {
    const std::string& code = Championship::LeagueConstants::GetCountryCode(region);
    return Narrow([&](const SearchRow& row) { return (row.TeamCountryCode == code) == include; });
}

// Wider than FilterByLeagueSystem, which looks only at the league's own region: here a league also
// matches through its additional countries.
int32_t ContractSearch::FilterByLeagueNationalities(const Region region, const bool include) {
    return Narrow([&](const SearchRow& row) { return row.Represents(region) == include; });
}

int32_t ContractSearch::FilterByLeagueSystem(const Region region, const bool include) {
    return Narrow([&](const SearchRow& row) { return (row.LeagueRegion == region) == include; });
}

int32_t ContractSearch::FilterByTier(const int32_t tier) {
    return Narrow([&](const SearchRow& row) { return row.LeagueTier == tier; });
}

// The limit is the smallest rank number kept: with max 5, ranks 5 and 9 stay and rank 3 goes.
int32_t ContractSearch::FilterByMaxTeamRank(const int32_t max) {
    return Narrow([&](const SearchRow& row) { return row.TeamRank >= max; });
}

int32_t ContractSearch::FilterByMaxPlayerAbility(const float max) {
    return Narrow([&](const SearchRow& row) { return row.PlayerOverall <= max; });
}

// Both ends are included. An unheld slot is rated 0, so it passes a maximum of 50 but not a range
// from 40 to 60.
int32_t ContractSearch::FilterByPlayerAbilityRange(const float min, const float max) {
    return Narrow([&](const SearchRow& row) { return row.PlayerOverall >= min && row.PlayerOverall <= max; });
}

int32_t ContractSearch::ExcludeExistingOffers(const std::span<const Career::ClubContract> offers, const int32_t count) {
    std::vector<SearchRow>& subset = Subset();
    // The count is raised to zero before the cast, as a negative number would become a huge
    // unsigned one. With two offers, -1 gives 0 and 5 gives 2.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, count)), offers.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto found = std::find_if(subset.begin(), subset.end(), [&](const SearchRow& row) { return row.TeamId == offers[i].TeamId; });
        if (found != subset.end()) subset.erase(found);
    }
    return static_cast<int32_t>(subset.size());
}

int32_t ContractSearch::ExcludeTeams(const std::span<const int32_t> teamIds) {
    std::vector<SearchRow>& subset = Subset();
    for (const int32_t id : teamIds) {
        const auto found = std::find_if(subset.begin(), subset.end(), [&](const SearchRow& row) { return row.TeamId == id; });
        if (found != subset.end()) subset.erase(found);
    }
    return static_cast<int32_t>(subset.size());
}

// Narrows nothing, but creates the working copy if there is none, after which GetHighestTier reads
// rows instead of returning -1.
int32_t ContractSearch::Filter() { return static_cast<int32_t>(Subset().size()); }

// The subset must hold at least one row. The reference points into it, so take what is needed
// before filtering again.
const ContractSearch::SearchRow& ContractSearch::GetRandomResult() const {
    // Before any filter the subset is the whole table.
    const std::vector<SearchRow>& subset = _filteredResults ? *_filteredResults : _searchResults;
    const int32_t index = Championship::ChampionshipManager::GetGlobalRandom(0, static_cast<int32_t>(subset.size()) - 1);
    return subset[static_cast<std::size_t>(index)];
}

// The highest tier is the lowest number: tiers 3, 1 and 2 give 1. Before any filter the answer is
// -1, and a subset without rows gives the starting value 10.
int32_t ContractSearch::GetHighestTier() const {
    if (!_filteredResults) return -1;
    int32_t tier = 10;
    for (const SearchRow& row : *_filteredResults) tier = std::min(tier, row.LeagueTier);
    return tier;
}

// Empties the table as well as the filters, so a filter applied afterwards finds no rows; a new
// search needs a new object.
void ContractSearch::ClearAll() {
    ClearFilters();
    _searchResults.clear();
    _dataSource = nullptr;
    _teamSource = nullptr;
    _leagueSource = nullptr;
}

}  // namespace CareerDB
