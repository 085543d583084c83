#pragma once
// The authored assets of career mode, read strictly: every fault names the file and the field.
//
// The career definition (assets/career/Career.json):
//   {"SaveFileName": "career", "DisplayName": "Modes/Career",
//    "EligibleTeams": ["teams/TeamList", "career/clubs/England", ...],  team lists, squad files
//                                                         (players/SquadFile.h) or team references
//    "LeagueStructure": "career/LeagueStructure",
//    "ReplacementLeeway": 2.0,
//    "InternationalTournaments": [{"TournamentType": "SixNations", "TournamentDefinition": "modes/SixNations"}, ...],
//    "InternationalInfo": {"MidSeasonEliteSeries": "AutumnSeries", "MidSeasonBSeries": "InternationalBSeries",
//                          "WorldCup": "WorldCup", "WorldCupInterval": 4, "WorldCupStartYear": 2,
//                          "NationalSettings": [{"CountryId": "England", "HomeLeagueCountry": "International",
//                                                "NationalTeam": 1, "NationalBTeam": 401,
//                                                "OffSeasonTournament": "SixNations", "MustPlayInHomeCountry": false}]}}
// Team ids are unique over the eligible teams; national teams are named by id; every tournament
// type the settings name has a lookup entry whose definition is of that type's mode.
//
// The league structure (assets/career/LeagueStructure.json), country by country, top tier first:
//   {"Countries": [{"Country": "England", "Leagues": [
//       {"SaveFileName": ..., "DisplayName": ..., "Tier": 1, "StartingTeams": [100, ...],
//        "EligibleTeams": [100, ...], "AdditionalCountries": ["Wales"], "TimesToPlay": 2,
//        "PromotedClubs": 0, "PromotionLeague": null,
//        "RelegatedClubs": 1, "RelegationLeague": {"Country": "England", "Tier": 2}}, ...]}]}
// A league's "Country" defaults to its group's. Refused: a country and tier pair used twice, tiers
// out of order, a promotion or relegation league that is not the neighbour in the list, a
// league relegating another count of clubs than the league below promotes, a club starting in
// two leagues, and a league whose eligible teams lack a club that exchanges can bring into it.
#include <memory>
#include <string_view>

#include "career/CareerDefinition.h"
#include "career/CareerLeagueDefinition.h"
#include "engine/Resources.h"
#include "players/TeamList.h"

namespace CareerAssets {

// Clubs are looked up by id in `teams`.
std::shared_ptr<CareerLeagueStructureData> ReadLeagueStructure(const Engine::AssetReader& reader, const RugbyBase::TeamList& teams);
std::shared_ptr<CareerDefinition> ReadCareerDefinition(const Engine::AssetReader& reader);

void Register();
Engine::AssetResult<CareerDefinition> LoadCareerDefinition(std::string_view name);

}  // namespace CareerAssets
