/*
 * Checks the defaults of a fresh set-up record, the scaling of real-time budgets, the shared team
 * type and the asset loaders. The scaling test runs a table of inputs through one loop, while the
 * loader test writes small JSON files to a temporary directory, loads them by name and then
 * switches the asset root to load an authored record.
 */
#include "match/MatchData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace RugbyBase {
namespace {

// Pins the values a front end gets when it sets nothing; the match and director tree pointers
// start null, so they have to be filled in before use.
TEST(MatchData, FreshDirectorDataDefaults) {
    const DirectorData data;
    EXPECT_EQ(data.GameplayOptions.CameraHeight, CameraHeight::Medium);
    EXPECT_EQ(data.GameplayOptions.GameplayCameraType, CameraType::GameplayFollowBehind);
    EXPECT_EQ(data.GameplayOptions.ExpectedFrameRate, 60);
    EXPECT_EQ(data.GameplayOptions.TimeToRecordForReplays, 7);
    EXPECT_EQ(data.GameplayOptions.UserAutoplayOptions, GameplayOptions::AutoMode::None);
    EXPECT_TRUE(data.SceneOptions.StadiumSceneName.empty());
    EXPECT_FALSE(data.SceneOptions.IsNight);
    EXPECT_EQ(data.Match, nullptr);
    EXPECT_EQ(data.DirectorTree, nullptr);
}

// One row: the two arguments, then the three budgets expected in whole seconds.
struct RemainingCase {
    int32_t startMinute;
    float realSeconds;
    int32_t normal, extra, suddenDeath;
};

TEST(MatchData, CreateBasedOnMatchTimeRemaining) {
    // With the default periods, normal time spans 80 match minutes and extra time and sudden death
    // 20 each. Row {79, 0.5} leaves one minute, so the budgets are 80 * 0.5 = 40 and 20 * 0.5 =
    // 10. Row {79, 0.01} gives 0.8 and 0.2, both raised to 1. The last row has a negative rate, -5
    // / 70, which is raised to 1 as well.
    const RemainingCase cases[] = {
        {60, 90.0f, 360, 90, 90},  // 4.5 s per match minute
        {0, 180.0f, 180, 45, 45},  // 2.25 s per match minute
        {80, 30.0f, 180, 60, 60},  // at or after the end of normal time: defaults
        {79, 0.5f, 40, 10, 10},    // 0.5 s per minute
        {79, 0.01f, 1, 1, 1},      // would truncate to 0: at least 1 s each
        {10, -5.0f, 1, 1, 1},
    };
    for (const RemainingCase& c : cases) {
        const auto data = MatchTimekeepingData::CreateBasedOnMatchTimeRemaining(c.startMinute, c.realSeconds);
        // The start minute is kept even in the row that falls back to default budgets.
        EXPECT_EQ(data->MatchStartTimeMinutes, c.startMinute);
        // The inputs are streamed so that a failure names its row.
        EXPECT_EQ(data->NormalRealtimeDurationSeconds, c.normal) << c.startMinute << " " << c.realSeconds;
        EXPECT_EQ(data->ExtraTimeRealtimeDurationSeconds, c.extra) << c.startMinute << " " << c.realSeconds;
        EXPECT_EQ(data->SuddenDeathRealtimeDurationSeconds, c.suddenDeath) << c.startMinute << " " << c.realSeconds;
    }
}

// The smallest side record MatchType can work with: only the type varies, the other answers are
// fixed.
class Record : public IMatchTeamData {
public:
    explicit Record(const int32_t type) : _type(type) {}
    int32_t GetTeamType() const override { return _type; }
    std::string GetShortTeamName() const override { return "R"; }
    bool GetPerformsHaka() const override { return false; }

private:
    int32_t _type;
};

TEST(MatchData, MatchTypeIsSharedTypeOrMinusOne) {
    MatchData data;
    data.HomeTeam = std::make_shared<Record>(1);
    data.AwayTeam = std::make_shared<Record>(1);
    EXPECT_EQ(data.MatchType(), 1);
    data.AwayTeam = std::make_shared<Record>(2);
    EXPECT_EQ(data.MatchType(), -1);
    EXPECT_EQ(data.UserTeam, MatchData::UserTeamSelection::Home);
}

TEST(MatchDataAssets, TimekeepingAndProgressionLoadWithDefaultsAndBounds) {
    const Engine::LogCapture log;
    // The process id keeps runs going on at the same time out of each other's files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("match_data_assets_test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // Each stream is a temporary, closed at the end of its statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "Short.json") << R"({"NormalRealtimeDurationSeconds": 90})";
    std::ofstream(root / "Zero.json") << R"({"ExtraTimeRealtimeDurationSeconds": 0})";
    std::ofstream(root / "Level.json") << R"({"CanTieEndOfNormalTime": false})";
    RegisterMatchDataAssets();
    Engine::Resources::SetAssetRoot(root.string());
    const auto loaded = Engine::Resources::Load<MatchTimekeepingData>("Short");
    // ASSERT leaves the test here on failure, before the result is dereferenced below.
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(loaded->NormalRealtimeDurationSeconds, 90);
    // Fields absent from the JSON take their defaults.
    EXPECT_EQ(loaded->NormalPeriodLengthMinutes, 40);
    EXPECT_EQ(loaded->SuddenDeathRealtimeDurationSeconds, 60);
    const auto zero = Engine::Resources::Load<MatchTimekeepingData>("Zero");
    EXPECT_FALSE(zero);
    // The error has to name the offending field, so an author can find it.
    EXPECT_NE(zero.Error().find("ExtraTimeRealtimeDurationSeconds"), std::string::npos) << zero.Error();
    const auto progression = Engine::Resources::Load<MatchProgressionData>("Level");
    ASSERT_TRUE(progression) << progression.Error();
    EXPECT_FALSE(progression->CanTieEndOfNormalTime);
    // From here names resolve against the project's own assets, so the authored record must pass
    // the same bounds.
    Engine::Resources::SetAssetRoot(RUGBY_ASSET_DIR);
    const auto authored = Engine::Resources::Load<MatchTimekeepingData>("match/QuickMatch");
    EXPECT_TRUE(authored) << authored.Error();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace RugbyBase
