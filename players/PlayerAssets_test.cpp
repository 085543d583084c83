// Strict reading of the players' data assets: every bad limits or team file is a load error
// naming the file and the field.
#include "players/PlayerAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/World.h"

namespace RugbyBase {
namespace {

// An asset root of its own for the files a test writes; the project's root again afterwards.
class PlayerAssetFiles : public ::testing::Test {
protected:
    // Both tests of this fixture in one process share a directory name, and TearDown leaves the
    // files in place, so each test begins by clearing the directory.
    void SetUp() override {
        // The process id keeps the shards of this program, run at once, apart.
        root_ = std::filesystem::path(::testing::TempDir()) / ("player_assets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        // An ofstream does not create missing directories, so Write depends on these two being
        // there for names such as "limits/Bad0".
        std::filesystem::create_directories(root_ / "limits");
        std::filesystem::create_directories(root_ / "teams");
        Engine::Resources::SetAssetRoot(root_.string());
    }
    void TearDown() override { Engine::Resources::ResetAssetRoot(); }

    // The name is the one a loader is given, without its extension: "teams/Fifteen" goes to
    // teams/Fifteen.json under root_. The stream is a temporary, so the file is flushed and closed
    // before the load that follows.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / (name + ".json")) << text;
    }

    std::filesystem::path root_;
    // A member rather than a local of SetUp, so it lives from before SetUp until after TearDown
    // and spans the whole test.
    const Engine::LogCapture quiet_;
};

struct BadFile {
    // The whole file, written as it stands, so a row can also hold a document that is not an
    // object.
    const char* Text;
    const char* Field;  // the field path the error names
};

TEST_F(PlayerAssetFiles, BadLimitsNameTheFileAndField) {
    // Field is matched as a substring, so some rows give only the path and leave the wording of
    // the limit open. 3e38 still fits a float and must fail on the field's range, while 1e39 is
    // beyond what a float can hold.
    const BadFile cases[] = {
        {"[]", "the document must be an object"},
        {"null", "the document must be an object"},
        {"7", "the document must be an object"},
        {R"({"SpeedProfile": []})", "'SpeedProfile' must be an object"},
        {R"({"Passing": null})", "'Passing' must be an object"},
        {R"({"Speedprofile": {}})", "'Speedprofile' is not a field"},
        {R"({"Passing": {"MaximumAngel": 120}})", "'Passing.MaximumAngel' is not a field"},
        {R"({"SpeedProfile": {"MaximumForwardSpeed": [0, 0]}})", "'SpeedProfile.MaximumForwardSpeed[0]' must be above 0"},
        {R"({"SpeedProfile": {"MaximumForwardSpeed": [6, 3e38]}})", "'SpeedProfile.MaximumForwardSpeed[1]' must be above"},
        {R"({"SpeedProfile": {"MaximumForwardSpeed": [9, 6]}})", "'SpeedProfile.MaximumForwardSpeed' must be [minimum, maximum]"},
        {R"({"SpeedProfile": {"MaximumLeftSpeed": [-5, 5]}})", "'SpeedProfile.MaximumLeftSpeed[0]'"},
        {R"({"SpeedProfile": {"BallCarrierSpeedFactor": 0}})", "'SpeedProfile.BallCarrierSpeedFactor' must be above 0"},
        {R"({"SpeedProfile": {"BurstTime": 0}})", "'SpeedProfile.BurstTime' must be above 0"},
        {R"({"SpeedProfile": {"TurnSpeed": [[1, 90], [1, 180]]}})", "'SpeedProfile.TurnSpeed' key times must increase"},
        {R"({"Passing": {"MaximumAngle": 1e39}})", "'Passing.MaximumAngle'"},
        {R"({"Catching": {"FumbleChance": [0, 1.5]}})", "'Catching.FumbleChance[1]' must be from 0 to 1"},
        {R"({"Other": {"InitialCondition": 300}})", "'Other.InitialCondition'"},
        {R"({"Kicking": {"MaximumKickSpeedRangeFromTee": [20, 400]}})", "'Kicking.MaximumKickSpeedRangeFromTee[1]'"},
    };
    int index = 0;
    for (const BadFile& c : cases) {
        // Each row gets a name of its own, so no row can be answered by a file or cached result of
        // an earlier one.
        const std::string name = "limits/Bad" + std::to_string(index++);
        Write(name, c.Text);
        const auto limits = PlayerAssets::LoadLimits(name);
        // This must stop the test, because the checks below read Error(), which has meaning only
        // for a failed load. The EXPECTs after it let the remaining rows run.
        ASSERT_FALSE(limits) << c.Text;
        EXPECT_NE(limits.Error().find(name + ".json"), std::string::npos) << limits.Error();
        EXPECT_NE(limits.Error().find(c.Field), std::string::npos) << c.Text << " gave " << limits.Error();
    }
}

TEST_F(PlayerAssetFiles, LimitsKeepTheDefaultsOfAbsentFields) {
    // The "comment" key has to be accepted here, although the table above shows that other unknown
    // keys are refused.
    Write("limits/Partial", R"({"comment": "only the pass", "Passing": {"MaximumAngle": 120}})");
    const auto limits = PlayerAssets::LoadLimits("limits/Partial");
    ASSERT_TRUE(limits) << limits.Error();
    EXPECT_FLOAT_EQ(limits->Passing.MaximumAngle, 120.0f);
    // Comparing with a default-built record keeps the test valid when a default is retuned.
    // ShortRange is absent from a group that is present, BurstTime from a group that is absent
    // altogether.
    const PlayerLimits defaults;
    EXPECT_EQ(limits->Passing.ShortRange, defaults.Passing.ShortRange);
    EXPECT_FLOAT_EQ(limits->SpeedProfile.BurstTime, defaults.SpeedProfile.BurstTime);
}

// The loaders sit in each world's asset caches: a world made after another has read the
// assets registers them again and reads the same.
TEST(PlayerAssetWorlds, EachWorldReadsTheAssets) {
    // This test does not use the fixture, so the name is looked up under the project's own asset
    // root.
    const std::string name = PlayerAssets::LimitsName(false, PlayerAssets::Difficulty::SemiPro);
    float burst[2] = {};
    // The world is built and destroyed inside the loop, so the second pass starts with empty
    // caches. Only the plain float is carried out of it.
    for (float& time : burst) {
        Engine::World world;
        const Engine::WorldScope current(world);
        const auto limits = PlayerAssets::LoadLimits(name);
        // Returning here on failure also keeps two failed loads from passing as 0 == 0 in the
        // comparison below.
        ASSERT_TRUE(limits) << limits.Error();
        time = limits->SpeedProfile.BurstTime;
    }
    EXPECT_EQ(burst[0], burst[1]);
}

nlohmann::json TeamWith(const std::size_t players) {
    // A default json value is null, so the explicit array is what makes a team of no players write
    // "Roster": [] instead.
    nlohmann::json roster = nlohmann::json::array();
    for (std::size_t i = 0; i < players; ++i) roster.push_back({{"PlayerId", static_cast<int>(i)}});
    return {{"TeamId", 1}, {"FullTeamName", "X"}, {"ShortTeamName", "X"}, {"Roster", roster}};
}

TEST_F(PlayerAssetFiles, RostersOutsideWhatASideFieldsAreLoadErrors) {
    // Fifteen entries with one null count as 14 players, so a hole must not help a roster reach
    // the minimum.
    nlohmann::json holes = TeamWith(15);
    holes["Roster"][3] = nullptr;
    struct Case {
        nlohmann::json Team;
        const char* Error;
    };
    const Case cases[] = {
        {TeamWith(0), "field 'Roster' must hold at least 15 players, not 0"},
        {TeamWith(14), "field 'Roster' must hold at least 15 players, not 14"},
        {holes, "field 'Roster' must hold at least 15 players, not 14"},
        {TeamWith(15000), "field 'Roster' holds more than 100 players"},
    };
    // The loads below go straight to Engine::Resources, so the TeamData loader has to be installed
    // by hand first.
    PlayerAssets::Register();
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "teams/Bad" + std::to_string(index++);
        Write(name, c.Team.dump());
        const auto team = Engine::Resources::Load<TeamData>(name);
        ASSERT_FALSE(team) << name;
        EXPECT_NE(team.Error().find(name + ".json"), std::string::npos) << team.Error();
        EXPECT_NE(team.Error().find(c.Error), std::string::npos) << team.Error();
    }
    // The lower bound is inclusive: 14 players fail above and 15 load. It also shows that a player
    // record holding just a PlayerId is enough.
    Write("teams/Fifteen", TeamWith(15).dump());
    EXPECT_TRUE(Engine::Resources::Load<TeamData>("teams/Fifteen"));
}

}  // namespace
}  // namespace RugbyBase
