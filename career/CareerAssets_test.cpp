/*
 * Checks the reading of career assets from two sides. The first test loads the authored career and
 * walks its leagues, clubs, players and international lookups, comparing pointers so that a link
 * and a lookup must reach the same object. The second feeds ReadLeagueStructure JSON built in
 * memory: World() makes an accepted document, a case breaks it in one place, and ReadError()
 * returns the first error recorded. Nothing carries over between cases, since each has its own
 * world, team list and error collector.
 */
#include "career/CareerAssets.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "modes/LeagueModes.h"
#include "modes/WorldCup.h"

namespace {

using Region = Championship::LeagueConstants::Region;
using InternationalType = CareerInternational::InternationalType;

// The id set and the club count run over all countries, so a player id shared by clubs of two
// countries fails too. ASSERT guards what later lines dereference or count on; EXPECT lets the
// walk go on and report further clubs.
TEST(CareerAssetsTest, TheAuthoredWorldHasFourTiersPerCountryFullSquadsAndEveryInternational) {
    const auto career = CareerAssets::LoadCareerDefinition("career/Career");
    ASSERT_TRUE(career) << career.Error();
    ASSERT_TRUE(career->LeagueStructure);
    std::set<int32_t> playerIds;
    std::size_t clubs = 0;
    for (const CareerLeagueGroup& group : career->LeagueStructure->Countries) {
        ASSERT_EQ(group.Leagues.size(), 4u) << static_cast<int32_t>(group.Country);
        for (int32_t tier = 1; tier <= 4; ++tier) {
            const CareerLeagueDefinition* const league = career->LeagueStructure->FindLeague(group.Country, tier);
            ASSERT_NE(league, nullptr);
            // The links must be the very objects FindLeague returns, not equal copies. Tier 2, for
            // example, must point up at tier 1 and down at tier 3, while tier 1 has null above and
            // tier 4 null below.
            EXPECT_EQ(league->PromotionLeague, tier == 1 ? nullptr : career->LeagueStructure->FindLeague(group.Country, tier - 1));
            EXPECT_EQ(league->RelegationLeague, tier == 4 ? nullptr : career->LeagueStructure->FindLeague(group.Country, tier + 1));
            for (const auto& club : league->StartingTeams->Teams) {
                ++clubs;
                EXPECT_EQ(club->Roster.size(), 30u) << club->FullTeamName;
                // Equal pointers mean that the league and the career share one team object, so a
                // change made through one is seen through the other.
                EXPECT_EQ(career->EligibleTeams->FindTeamById(club->TeamId), club) << club->FullTeamName;
                for (const auto& player : club->Roster) {
                    EXPECT_TRUE(playerIds.insert(player->PlayerId).second) << "player id " << player->PlayerId << " twice";
                    EXPECT_GE(player->Overall(), 25.0f);
                    EXPECT_LE(player->Overall(), 90.0f);
                }
            }
        }
    }
    EXPECT_GE(clubs, 100u);
    // Every nation a player can choose has both national teams, and every tournament its
    // settings name runs.
    const auto& info = career->InternationalInfo;
    // An exact count: a nation added to or taken from the asset needs this number changed with it.
    EXPECT_EQ(info.NationalSettings.size(), 20u);
    for (const auto& nation : info.NationalSettings) {
        // A round trip from the country to its B team id and back, so a B team id listed under two
        // countries fails for at least one of them.
        EXPECT_EQ(career->GetNationalityForInternationalTeamId(career->GetInternationalBTeamId(nation->CountryId)), nation->CountryId);
        EXPECT_NE(career->GetInternationalEliteTeamId(nation->CountryId), -1);
        EXPECT_NE(career->GetOffSeasonEliteChampionship(nation->CountryId), nullptr);
    }
    // Starts at 1, so the type with value 0 is not asked for a definition.
    for (int32_t type = 1; type < CareerInternational::kTypeCount; ++type) {
        const RugbyChampionshipData* const definition = career->GetInternationalTournamentData(static_cast<InternationalType>(type));
        ASSERT_NE(definition, nullptr) << CareerInternational::TypeName(static_cast<InternationalType>(type));
        // The way back from definition to type. It goes by the definition object, so two types
        // sharing one object could not both pass.
        EXPECT_EQ(career->GetTournamentType(definition), static_cast<InternationalType>(type));
        EXPECT_GE(definition->DistinctEligibleTeams(), 4);
    }
    EXPECT_EQ(career->GetNationalityForInternationalTeamId(100), Region::International);  // a club
    // The loop above demands an elite team of each nation with settings, so -1 here means Kenya
    // has none. The next two lines pin what such a country gets: no duty to play at home, and
    // itself as home league region.
    EXPECT_EQ(career->GetInternationalEliteTeamId(Region::Kenya), -1);
    EXPECT_FALSE(career->IsHomeLeagueRequired(Region::Kenya));
    EXPECT_EQ(career->GetHomeLeagueRegion(Region::Kenya), Region::Kenya);
}

// Two countries of small leagues over teams 1 ... 24.
nlohmann::json World() {
    // `first` is the lowest id of the four starting clubs. `above` and `below` each set a club
    // count and its link together, so a league without a neighbour gets 0 and null, as the reader
    // demands.
    const auto league = [](const int32_t tier, const int32_t first, const bool above, const bool below, const char* country) {
        nlohmann::json l = {{"SaveFileName", "l"}, {"DisplayName", "L"}, {"Tier", tier}, {"TimesToPlay", 2},
                            {"StartingTeams", {first, first + 1, first + 2, first + 3}},
                            {"PromotedClubs", above ? 1 : 0}, {"RelegatedClubs", below ? 1 : 0}};
        nlohmann::json eligible = nlohmann::json::array();
        // Steps back to the first club of the country, so its three leagues share one list of
        // twelve. Tier 3 of England has first = 9, which gives base = 9 - 2 * 4 = 1 and ids 1 to
        // 12.
        const int32_t base = first - (tier - 1) * 4;
        for (int32_t id = base; id < base + 12; ++id) eligible.push_back(id);
        l["EligibleTeams"] = eligible;
        l["PromotionLeague"] = above ? nlohmann::json{{"Country", country}, {"Tier", tier - 1}} : nlohmann::json(nullptr);
        l["RelegationLeague"] = below ? nlohmann::json{{"Country", country}, {"Tier", tier + 1}} : nlohmann::json(nullptr);
        return l;
    };
    nlohmann::json world = {{"Countries", nlohmann::json::array()}};
    // England takes ids 1 to 12 and France 13 to 24, so no club starts in two leagues.
    for (const auto& [country, first] : {std::pair{"England", 1}, std::pair{"France", 13}}) {
        world["Countries"].push_back({{"Country", country},
                                      {"Leagues", {league(1, first, false, true, country), league(2, first + 4, true, true, country),
                                                   league(3, first + 8, true, false, country)}}});
    }
    return world;
}

// Returns an empty string for an accepted document. The teams carry nothing but ids 1 to 24, which
// must cover the ids World() uses.
std::string ReadError(const nlohmann::json& document) {
    RugbyBase::TeamList teams;
    for (int32_t id = 1; id <= 24; ++id) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = id;
        teams.Teams.push_back(team);
    }
    Engine::AssetErrors errors("assets/career/Test.json");
    const auto structure = CareerAssets::ReadLeagueStructure(Engine::AssetReader(document, errors), teams);
    // Ties the two signs of failure together: a null structure exactly when an error was recorded.
    EXPECT_EQ(structure == nullptr, !errors.Ok());
    return errors.First();
}

TEST(CareerAssetsTest, TheLeagueStructureIsRefusedWithTheFileAndFieldOfItsFault) {
    // The unchanged world must pass first; otherwise a case below could fail for a reason that is
    // not its own.
    EXPECT_EQ(ReadError(World()), "");
    struct Case {
        const char* fault;
        void (*change)(nlohmann::json&);
        const char* error;
    };
    // Only the first error is compared, so the order of the reader's checks counts. Renaming
    // France to England also leaves links that name France, yet the repeated tier must be reported
    // first. In the eligibility case, erase(11) removes id 12 from England tier 1, a tier 3
    // starter that two promotions could bring up.
    const Case cases[] = {
        {"a country and tier pair twice", [](nlohmann::json& w) { w["Countries"][1]["Country"] = "England"; },
         "field 'Countries[1].Leagues[0].Tier' repeats England tier 1, the league of Countries[0].Leagues[0]"},
        {"a promotion link to a league that is not the one above",
         [](nlohmann::json& w) { w["Countries"][0]["Leagues"][2]["PromotionLeague"]["Tier"] = 1; },
         "field 'Countries[0].Leagues[2].PromotionLeague' names England tier 1, which is not the league listed before it"},
        {"a missing relegation link", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][1]["RelegationLeague"] = nullptr; },
         "field 'Countries[0].Leagues[1].RelegationLeague' must name the league below, England tier 3"},
        {"a link to no league", [](nlohmann::json& w) { w["Countries"][1]["Leagues"][0]["RelegationLeague"]["Country"] = "Wales"; },
         "field 'Countries[1].Leagues[0].RelegationLeague' names Wales tier 2"},
        {"more relegated than the league below promotes", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][0]["RelegatedClubs"] = 2; },
         "field 'Countries[0].Leagues[0].RelegatedClubs' relegates 2 clubs but England tier 2 promotes 1"},
        {"promotion from a top league", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][0]["PromotedClubs"] = 1; },
         "field 'Countries[0].Leagues[0].PromotedClubs' must be 0: the league has no league above"},
        {"tiers out of order", [](nlohmann::json& w) { w["Countries"][1]["Leagues"][1]["Tier"] = 1; },
         "field 'Countries[1].Leagues[1].Tier' repeats France tier 1"},
        {"a club starting in two leagues", [](nlohmann::json& w) { w["Countries"][1]["Leagues"][0]["StartingTeams"][0] = 2; },
         "field 'Countries[1].Leagues[0].StartingTeams' names club 2, which starts in the league of Countries[0].Leagues[0]"},
        {"an unknown club", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][0]["StartingTeams"][3] = 77; },
         "field 'Countries[0].Leagues[0].StartingTeams[3]' names team 77, which is not an eligible team of the career"},
        {"a club exchanges can bring in that is not eligible", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][0]["EligibleTeams"].erase(11); },
         "field 'Countries[0].Leagues[0].EligibleTeams' lacks club 12"},
        {"no times to play", [](nlohmann::json& w) { w["Countries"][0]["Leagues"][0]["TimesToPlay"] = 0; },
         "field 'Countries[0].Leagues[0].TimesToPlay'"},
        {"an unknown country", [](nlohmann::json& w) { w["Countries"][0]["Country"] = "Atlantis"; }, "field 'Countries[0].Country'"},
    };
    for (const Case& c : cases) {
        nlohmann::json world = World();
        c.change(world);
        const std::string error = ReadError(world);
        // Compares the beginning only, so an expected text may stop before the end of the message.
        EXPECT_TRUE(error.starts_with(std::string("assets/career/Test.json: ") + c.error)) << c.fault << ": " << error;
    }
}

}  // namespace
