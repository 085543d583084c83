#pragma once
// The authored club world of career mode (assets/career/LeagueStructure.json, read by
// CareerAssets): every league of every career country, top tier first, with the clubs it
// starts with, how often its clubs meet and how many clubs it exchanges with its neighbours.
#include <cstdint>
#include <memory>
#include <vector>

#include "league/LeagueConstants.h"
#include "modes/RugbyChampionshipData.h"
#include "players/TeamList.h"

class CareerLeagueDefinition : public RugbyChampionshipData {
public:
    using Region = Championship::LeagueConstants::Region;

    std::shared_ptr<RugbyBase::TeamList> StartingTeams;  // the clubs at a career's start, in seed order
    Region Country = Region::International;
    int32_t Tier = 0;  // a smaller number is a higher tier
    std::vector<Region> AdditionalCountries;
    int32_t TimesToPlay = 2;
    int32_t PromotedClubs = 0;
    // The neighbouring leagues; owned by the league structure, which outlives every copy.
    const CareerLeagueDefinition* PromotionLeague = nullptr;
    int32_t RelegatedClubs = 0;
    const CareerLeagueDefinition* RelegationLeague = nullptr;

    int32_t NumberOfTeams() const { return StartingTeams ? static_cast<int32_t>(StartingTeams->Teams.size()) : 0; }
    // A new season of this league (a CareerLeague) bound to it.
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

struct CareerLeagueGroup {
    Championship::LeagueConstants::Region Country = Championship::LeagueConstants::Region::International;
    std::vector<std::shared_ptr<CareerLeagueDefinition>> Leagues;  // top tier first
};

class CareerLeagueStructureData {
public:
    std::vector<CareerLeagueGroup> Countries;

    // The first league of a group of that country with that tier; none when there is none.
    const CareerLeagueDefinition* FindLeague(Championship::LeagueConstants::Region country, int32_t tier) const;
    std::shared_ptr<const CareerLeagueDefinition> FindLeagueShared(Championship::LeagueConstants::Region country, int32_t tier) const;
};
