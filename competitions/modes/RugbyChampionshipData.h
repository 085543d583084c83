#pragma once
// RugbyChampionshipData: the authored definition of a rugby championship, one asset per mode
// (assets/modes/<Mode>.json): the eligible teams in authored order, the weights of the
// weather draw and the rating ranges of the line-up slots.
#include <cstdint>
#include <memory>
#include <vector>

#include "championship/ChampionshipData.h"
#include "utilities/MinMaxRange.h"
#include "players/TeamList.h"

class RugbyChampionshipData : public Championship::ChampionshipData {
public:
    enum class Weather : int32_t { Dry = 0, Rain = 1, Snow = 2 };

    std::shared_ptr<RugbyBase::TeamList> EligibleTeams;
    float DryChance = 60.0f;
    float RainChance = 30.0f;
    float SnowChance = 10.0f;
    RugbyBase::MinMaxRangeFloat OverallAbilityRange{0.0f, 100.0f};  // authored only
    std::vector<RugbyBase::MinMaxRangeFloat> AbilityRange;

    int32_t GetNumberOfEligibleTeams() const override;
    // 999 outside the list.
    int32_t GetEligibleTeamId(int32_t index) const override;
    std::shared_ptr<const RugbyBase::TeamData> FindEligibleTeam(int32_t teamId) const override;
    // 0 ... 100 for a slot outside the authored ranges.
    RugbyBase::MinMaxRangeFloat AbilityRangeByPosition(int32_t lineupIndex) const;
    // The number of different team ids in the list: the draws need that many free teams.
    int32_t DistinctEligibleTeams() const;

    // One float draw of the global generator over the three weights: snow above dry + rain,
    // rain above dry, dry otherwise.
    static Weather DrawWeather(float dryChance, float rainChance, float snowChance);
};
