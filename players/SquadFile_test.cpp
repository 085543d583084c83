/*
 * Checks the squad file reader on a small document built in memory, and team references on loaded
 * assets. File() gives a valid document, a test may spoil its own copy, and ReadError() runs the
 * reader and hands back the first error text. The reference test goes through LoadTeamReference
 * instead and needs the team assets it names to be present.
 */
#include "players/SquadFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// One team of sixteen players in the row form.
nlohmann::json File() {
    nlohmann::json squad = nlohmann::json::array();
    // Values stand in the order of "Columns", so row 3 is player 5003 with shirt 4. Sixteen rows
    // are one over the minimum: dropping one still reads, dropping two leaves 14 and must fail.
    for (int32_t i = 0; i < 16; ++i) squad.push_back({5000 + i, "Ana", "Rowe", i + 1, "Prop", 60});
    return {{"Columns", {"PlayerId", "FirstName", "LastName", "ShirtNumber", "PreferredPosition", "Speed"}},
            {"Teams", {{{"TeamId", 50}, {"FullTeamName", "Vale"}, {"ShortTeamName", "VAL"}, {"Squad", squad}}}}};
}

// An empty result means the read met no fault. The name given to AssetErrors comes back as the
// prefix of each message the fault cases expect.
std::string ReadError(const nlohmann::json& document, RugbyBase::SquadFile::Teams* teams = nullptr) {
    Engine::AssetErrors errors("assets/career/Squads.json");
    auto read = RugbyBase::SquadFile::Read(Engine::AssetReader(document, errors));
    if (teams != nullptr) *teams = std::move(read);
    return errors.First();
}

TEST(SquadFileTest, RowsReadAsPlayersInTheColumnsOrder) {
    RugbyBase::SquadFile::Teams teams;
    ASSERT_EQ(ReadError(File(), &teams), "");
    ASSERT_EQ(teams.List.Teams.size(), 1u);
    const auto& team = *teams.List.Teams[0];
    EXPECT_EQ(team.FullTeamName, "Vale");
    ASSERT_EQ(team.Roster.size(), 16u);
    EXPECT_EQ(team.Roster[3]->PlayerId, 5003);
    EXPECT_EQ(team.Roster[3]->ShirtNumber, 4);
    EXPECT_EQ(team.Roster[3]->Speed, 60);
    EXPECT_EQ(team.Roster[3]->Kicking, 100) << "a field without a column keeps its default";
}

TEST(SquadFileTest, FaultsNameTheFileAndField) {
    struct Case {
        const char* fault;
        void (*change)(nlohmann::json&);
        const char* error;
    };
    // Each error is matched as a prefix, so an entry may stop after the field path and leave the
    // wording open. A bad value is reported by its column's name (Speed for index 5), a bad row by
    // its index. For duplicates the later entry is blamed, as with Teams[1].
    const Case cases[] = {
        {"a short row", [](nlohmann::json& f) { f["Teams"][0]["Squad"][2].erase(5); },
         "field 'Teams[0].Squad[2]' must be a row of 6 values, one per column"},
        {"a value of the wrong type", [](nlohmann::json& f) { f["Teams"][0]["Squad"][4][5] = "fast"; }, "field 'Teams[0].Squad[4].Speed'"},
        {"an unknown column", [](nlohmann::json& f) { f["Columns"][5] = "Pace"; }, "field 'Columns[5]' is not a field of the player record"},
        {"a column twice", [](nlohmann::json& f) { f["Columns"][5] = "FirstName"; }, "field 'Columns[5]' names a field twice"},
        {"too few players", [](nlohmann::json& f) { f["Teams"][0]["Squad"].erase(0), f["Teams"][0]["Squad"].erase(0); },
         "field 'Teams[0].Squad' must hold at least 15 players, not 14"},
        {"a team id twice", [](nlohmann::json& f) { f["Teams"].push_back(f["Teams"][0]); }, "field 'Teams[1].TeamId' is used by another team"},
        {"a team without a name", [](nlohmann::json& f) { f["Teams"][0].erase("FullTeamName"); }, "field 'Teams[0].FullTeamName'"},
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps one fault from hiding the next, since just the first
        // error is compared.
        nlohmann::json file = File();
        c.change(file);
        const std::string error = ReadError(file);
        EXPECT_TRUE(error.starts_with(std::string("assets/career/Squads.json: ") + c.error)) << c.fault << ": " << error;
    }
}

TEST(SquadFileTest, AReferenceNamesATeamAssetOrATeamOfASquadFile) {
    const auto squad = RugbyBase::SquadFile::LoadTeamReference("career/nations/BTeams#401");
    ASSERT_TRUE(squad) << squad.Error();
    EXPECT_EQ(squad->TeamId, 401);
    const auto asset = RugbyBase::SquadFile::LoadTeamReference("teams/England");
    ASSERT_TRUE(asset) << asset.Error();
    EXPECT_EQ(asset->TeamId, 1);
    // The text after '#' must be a whole number naming a team of the file: trailing letters,
    // nothing at all and an id without a team each fail.
    for (const char* bad : {"career/nations/BTeams#4x", "career/nations/BTeams#", "career/nations/BTeams#999"})
        EXPECT_FALSE(RugbyBase::SquadFile::LoadTeamReference(bad)) << bad;
}

}  // namespace
