// A played World Cup's progress record goes through the runtime's own binary formatter (under
// Mono) and comes back with every stored member equal: the peer reads our stream as its own
// classes and writes them again for us to read. The peer is the small C# program in peer/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "engine/Random.h"
#include "modes/WorldCup.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A cup played to its end, so every stage holds results.
WorldCup::ProgressData PlayedCup() {
    auto definition = std::make_shared<WorldCupDefinition>();
    definition->EligibleTeams = std::make_shared<RugbyBase::TeamList>();
    for (int32_t i = 1; i <= WorldCup::kNumberOfTeams; ++i) {
        auto team = std::make_shared<RugbyBase::TeamData>();
        team->TeamId = i;
        team->Rank = 1 + i / 3;
        definition->EligibleTeams->Teams.push_back(team);
    }
    Engine::Random::InitState(12);
    auto cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
    cup->SetDefaults();
    cup->SetYourTeamId(9);
    cup->SetChampMode(true);
    cup->SetupChampionship();
    cup->MatchPrepare();
    while (!cup->HasChampionshipEnded()) cup->ForceEnd();
    cup->SaveData.Teams[3].Players[2].Fatigue = 0.25f;
    return cup->SaveData;
}

bool SameFixtures(const Championship::Fixture& a, const Championship::Fixture& b) { return a.SameStoredValues(b); }

void ExpectSame(const WorldCup::ProgressData& a, const WorldCup::ProgressData& b) {
    ASSERT_EQ(a.Teams.size(), b.Teams.size());
    for (size_t i = 0; i < a.Teams.size(); ++i) {
        EXPECT_EQ(a.Teams[i].TeamId, b.Teams[i].TeamId);
        EXPECT_EQ(a.Teams[i].Lineup, b.Teams[i].Lineup);
        for (size_t p = 0; p < a.Teams[i].Players.size(); ++p) {
            EXPECT_EQ(a.Teams[i].Players[p].PlayerId, b.Teams[i].Players[p].PlayerId);
            EXPECT_EQ(a.Teams[i].Players[p].Fatigue, b.Teams[i].Players[p].Fatigue);
        }
    }
    ASSERT_EQ(a.GroupStage._leagues.size(), b.GroupStage._leagues.size());
    EXPECT_EQ(a.GroupStage._maxQualifiersPerGroup, b.GroupStage._maxQualifiersPerGroup);
    for (size_t g = 0; g < a.GroupStage._leagues.size(); ++g) {
        const auto& x = a.GroupStage._leagues[g];
        const auto& y = b.GroupStage._leagues[g];
        EXPECT_EQ(x._teamIds, y._teamIds);
        EXPECT_EQ(x._currentRound, y._currentRound);
        ASSERT_EQ(x._fixtures.Items.size(), y._fixtures.Items.size());
        EXPECT_EQ(x._fixtures.Rows, y._fixtures.Rows);
        for (size_t f = 0; f < x._fixtures.Items.size(); ++f) EXPECT_TRUE(SameFixtures(x._fixtures.Items[f], y._fixtures.Items[f]));
    }
    ASSERT_EQ(a.Knockout._results.size(), b.Knockout._results.size());
    for (size_t r = 0; r < a.Knockout._results.size(); ++r) {
        ASSERT_EQ(a.Knockout._results[r].size(), b.Knockout._results[r].size());
        for (size_t f = 0; f < a.Knockout._results[r].size(); ++f) EXPECT_TRUE(SameFixtures(a.Knockout._results[r][f], b.Knockout._results[r][f]));
    }
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.HumanResult, b.HumanResult);
    EXPECT_EQ(a.Stadium, b.Stadium);
    EXPECT_EQ(a.MatchSpeed, b.MatchSpeed);
    EXPECT_EQ(a.Selection.SelectedTeamId, b.Selection.SelectedTeamId);
    EXPECT_EQ(a.Selection.Speed, b.Selection.Speed);
}

TEST(ModePeerTest, APlayedWorldCupRecordRoundTripsThroughTheRuntimesFormatter) {
    if (std::system("command -v mono >/dev/null 2>&1 && command -v mcs >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "mono and mcs are not installed (Debian packages mono-runtime and mono-mcs): the peer test does not run";
    }
    const fs::path dir = fs::temp_directory_path() / ("rugby-mode-peer-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path source = fs::path(__FILE__).parent_path() / "peer" / "ModePeer.cs";
    const std::string compile = "mcs -nowarn:414,169,649 -out:" + (dir / "Rugby.exe").string() + " " + source.string() + " > " +
                                (dir / "mcs.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << ReadText(dir / "mcs.txt");

    const WorldCup::ProgressData record = PlayedCup();
    const auto bytes = Engine::Serialization::Serialize(WorldCup::Registry(), record);
    std::ofstream(dir / "ours", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::string run = "mono " + (dir / "Rugby.exe").string() + " roundtrip " + (dir / "ours").string() + " " + (dir / "theirs").string() +
                            " 2> " + (dir / "peer.txt").string();
    ASSERT_EQ(std::system(run.c_str()), 0) << ReadText(dir / "peer.txt");

    std::ifstream in(dir / "theirs", std::ios::binary);
    const std::vector<uint8_t> theirs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto back = Engine::Serialization::Deserialize<WorldCup::ProgressData>(WorldCup::Registry(), theirs, &error);
    ASSERT_TRUE(back) << error;
    ExpectSame(record, *back);
    fs::remove_all(dir);
}

}  // namespace
