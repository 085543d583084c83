/*
 * Reads the authored team list and rating ranges with a fallback for a missing list, index or
 * entry, and draws the weather from three weights. The other team queries go through
 * GetNumberOfEligibleTeams or check for the list themselves, so a definition without one is
 * usable.
 */
#include "modes/RugbyChampionshipData.h"

#include <set>

#include "engine/Random.h"

int32_t RugbyChampionshipData::GetNumberOfEligibleTeams() const {
    return EligibleTeams ? static_cast<int32_t>(EligibleTeams->Teams.size()) : 0;
}

int32_t RugbyChampionshipData::GetEligibleTeamId(const int32_t index) const {
    if (index < 0 || index >= GetNumberOfEligibleTeams()) return Championship::ChampConstants::kTeamIdRandom;
    const auto& team = EligibleTeams->Teams[static_cast<size_t>(index)];
    // An empty entry in the list gives the same id as an index outside it.
    return team ? team->TeamId : Championship::ChampConstants::kTeamIdRandom;
}

std::shared_ptr<const RugbyBase::TeamData> RugbyChampionshipData::FindEligibleTeam(const int32_t teamId) const {
    return EligibleTeams ? EligibleTeams->FindTeamById(teamId) : nullptr;
}

RugbyBase::MinMaxRangeFloat RugbyChampionshipData::AbilityRangeByPosition(const int32_t lineupIndex) const {
    if (lineupIndex < 0 || lineupIndex >= static_cast<int32_t>(AbilityRange.size())) return {0.0f, 100.0f};
    return AbilityRange[static_cast<size_t>(lineupIndex)];
}

int32_t RugbyChampionshipData::DistinctEligibleTeams() const {
    std::set<int32_t> ids;
    for (int32_t i = 0; i < GetNumberOfEligibleTeams(); ++i) {
        const int32_t id = GetEligibleTeamId(i);
        // Placeholders are not real teams, so they do not count towards the total.
        if (id != Championship::ChampConstants::kTeamIdRandom) ids.insert(id);
    }
    return static_cast<int32_t>(ids.size());
}

RugbyChampionshipData::Weather RugbyChampionshipData::DrawWeather(const float dryChance, const float rainChance, const float snowChance) {
    // The weights need not add up to 100. With 60, 30 and 10, a draw of 95 is snow, 75 is rain and
    // exactly 60 is dry.
    const float r = Engine::Random::Range(0.0f, dryChance + rainChance + snowChance);
    if (r > dryChance + rainChance) return Weather::Snow;
    if (r > dryChance) return Weather::Rain;
    return Weather::Dry;
}
