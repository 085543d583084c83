// A headless match reported to analytics as the game reports one: its start before the
// kick-off and its end with both scores, through Metrics and the service library, which
// writes them as JSON lines in its persistent data folder only while the player consents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assembly/AssemblyTestSupport.h"
#include "bridge/PluginInterface.h"
#include "match/MatchRules.h"
#include "bridge/testing/BridgeTesting.h"
#include "modes/Metrics.h"
#include "saves/SettingsData.h"

namespace {

const std::string& LibraryFolder() {
    static const std::string folder = LatticeTesting::MakeTemporaryFolder("match-analytics");
    return folder;
}

std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream file(LibraryFolder() + "/Analytics.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class MatchAnalyticsTest : public RugbyBase::Testing::AssemblyFixture {
protected:
    // A short match: two seconds of real time a half.
    MatchAnalyticsTest() : AssemblyFixture(3, 2) {}
    void SetUp() override {
        AssemblyFixture::SetUp();
        // The library keeps the folders it was set up with for the run.
        LatticeTesting::PrepareProcess(LibraryFolder());
        Lattice::PluginInterface::EnsureSetup();
    }
    void TearDown() override {
        SettingsData::Instance().SendStats = true;
        AssemblyFixture::TearDown();
    }
    static void TearDownTestSuite() {
        Lattice::PluginInterface::EnsureDestroy();
        std::filesystem::remove_all(LibraryFolder());
    }

    // Plays the match from kick-off to the director's end between its two reports.
    void PlayReportedMatch() {
        Metrics::StartGame("PlayNow", 2);
        RugbyBase::Match* const match = StartMatch();
        ASSERT_NE(match, nullptr);
        bool ended = false;
        root->CurrentDirector()->OnDirectorEnded.AddListener([&ended](RugbyBase::Director::EndCondition) { ended = true; });
        driver.RunUntil([&] { return ended; }, 60 * 480);
        ASSERT_TRUE(ended);
        homeScore = match->Rules->GetScore(true);
        awayScore = match->Rules->GetScore(false);
        Metrics::EndGame(homeScore, awayScore, homeScore > awayScore, false);
    }
    int32_t homeScore = -1;
    int32_t awayScore = -1;
};

// One match, reported as the game reports it with consent; the same reports without consent
// (read afresh at every report) write nothing.
TEST_F(MatchAnalyticsTest, AMatchWritesItsStartAndEndWithConsentAndNothingWithout) {
    SettingsData::Instance().SendStats = true;
    const std::size_t before = AnalyticsLines().size();
    PlayReportedMatch();
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["event"], "coreGameplayStart");
    EXPECT_EQ(lines[before]["gameMode"], "PlayNow");
    EXPECT_EQ(lines[before]["difficulty"], "Pro");
    EXPECT_EQ(lines[before + 1]["event"], "coreGameplayEnd");
    EXPECT_EQ(lines[before + 1]["result1"], homeScore);
    EXPECT_EQ(lines[before + 1]["result2"], awayScore);
    EXPECT_EQ(lines[before + 1]["endMode"], homeScore > awayScore ? 0 : 1);

    SettingsData::Instance().SendStats = false;
    Metrics::StartGame("PlayNow", 2);
    Metrics::EndGame(homeScore, awayScore, homeScore > awayScore, false);
    EXPECT_EQ(AnalyticsLines().size(), before + 2);
}

}  // namespace
