/*
 * Turns a league definition into a playable season and looks leagues up by country and tier.
 */
#include "career/CareerLeagueDefinition.h"

#include "career/CareerLeague.h"

std::shared_ptr<Championship::ChampionshipBase> CareerLeagueDefinition::CreateChampionship() const {
    // shared_from_this needs the definition to be owned by a shared_ptr already; on a plain object
    // it throws std::bad_weak_ptr.
    return std::make_shared<CareerLeague>(std::static_pointer_cast<const CareerLeagueDefinition>(shared_from_this()));
}

std::shared_ptr<const CareerLeagueDefinition> CareerLeagueStructureData::FindLeagueShared(const Championship::LeagueConstants::Region country,
                                                                                           const int32_t tier) const {
    for (const CareerLeagueGroup& group : Countries) {
        if (group.Country != country) continue;
        for (const auto& league : group.Leagues) {
            // Null entries are skipped, and a group without the tier does not end the search.
            if (league && league->Tier == tier) return league;
        }
    }
    return nullptr;
}

const CareerLeagueDefinition* CareerLeagueStructureData::FindLeague(const Championship::LeagueConstants::Region country, const int32_t tier) const {
    return FindLeagueShared(country, tier).get();
}
