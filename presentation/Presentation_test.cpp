// The presentation services a match is assembled with: ceremony geometry, replay
// recorders, the wind, and the stadium loader's answers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "match/StadiumPhysicsRoot.h"
#include "presentation/CeremonyGeometry.h"
#include "presentation/Crowd.h"
#include "presentation/ReplayRecording.h"
#include "presentation/StadiumLoader.h"
#include "presentation/StadiumWeather.h"

namespace RugbyBase {
namespace {

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    template <class T>
    T* Make(const char* name = "Object") { return Engine::GameObject::Create(name)->AddComponent<T>(); }
    Engine::HeadlessDriver driver{1.0f / 60.0f};
};

void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PresentationTest, TheAnthemLineAndWaitingSpotsFollowTheDefaults) {
    const auto* const anthem = Make<NationalAnthemController>();
    ExpectNear(anthem->GetPlayerLineUp3DPosition(0, 1.0f), {0.0f, 0.0f, -1.91f});
    ExpectNear(anthem->GetPlayerLineUp3DPosition(14, 1.0f), {0.0f, 0.0f, -12.41f});
    ExpectNear(anthem->GetPlayerLineUp3DPosition(14, -1.0f), {0.0f, 0.0f, 12.41f});
    ExpectNear(anthem->GetPlayerWaiting3DPosition(0, 1.0f, false, Engine::Vector3::zero), {-3.0f, 0.0f, -0.955f});
    ExpectNear(anthem->GetPlayerWaiting3DPosition(1, 1.0f, false, Engine::Vector3::zero), {-3.0f, 0.0f, -2.015f});
    for (int i = 0; i < 20; ++i) {
        const Engine::Vector2 spot = anthem->GetPlayerWaiting2DPosition(2, -1.0f, true);
        const Engine::Vector2 centre = anthem->GetPlayerWaiting2DPosition(2, -1.0f, false);
        EXPECT_LE(std::fabs(spot.x - centre.x), 0.75f + 1e-4f);
        EXPECT_LE(std::fabs(spot.y - centre.y), 0.43f + 1e-4f);
    }
}

TEST_F(PresentationTest, TheTunnelQueuesEachSideInItsLaneAndFansOutAtRandom) {
    auto* const tunnel = Make<TunnelController>();
    EXPECT_EQ(tunnel->GetPlayerStartingPosition(0, 1.0f), Engine::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(tunnel->GetPlayerStartingPosition(2, -1.0f), Engine::Vector2(1.0f, -1.0f));
    EXPECT_NE(tunnel->GetPlayerFanoutWaypoint(1.0f), tunnel->GetPlayerFanoutWaypoint(1.0f));
    tunnel->OpenGate();  // no gates: nothing happens
    tunnel->InitWithDefaultSettings();
    ExpectNear(tunnel->GetTransform()->Position(), {40.0f, 0.0f, 0.0f});
    ExpectNear(tunnel->Forward(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(PresentationTest, TheTransformRecorderKeepsTheLastFramesAndPosesBetweenThem) {
    auto* const recorder = Make<TransformRecorder>("Ball");
    EXPECT_EQ(recorder->Duration(), 0.0f);
    recorder->SetBufferFrameCount(420);
    for (int i = 0; i < 420; ++i) {
        recorder->GetTransform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        driver.RunFrames(1);
    }
    EXPECT_EQ(recorder->FrameCount(), 420);
    EXPECT_EQ(recorder->Frame(0).Position.x, 0.0f);  // the pose taken at the reset, then 419 frames
    driver.RunFrames(1);
    EXPECT_EQ(recorder->Frame(0).Position.x, 1.0f);
    recorder->SetRecordMode(Mode::Play);
    recorder->SetPlaybackTime(1000.0f);
    EXPECT_NEAR(recorder->GetTransform()->Position().x, 419.0f, 1e-3f);
    recorder->SetPlaybackTime(-5.0f);
    EXPECT_NEAR(recorder->GetTransform()->Position().x, 1.0f, 1e-3f);
}

TEST_F(PresentationTest, TheRecorderGroupFansOutAndSwitchesTheLiveComponents) {
    auto* const group = Make<RecorderManager>("Director");
    EXPECT_EQ(group->Duration(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(group->RecordMode(), Mode::Record);
    auto* const ball = Make<TransformRecorder>("Ball");
    auto* const live = Make<Crowd>("Live");
    group->Recorders.emplace_back(ball);
    group->AdditionalBehaviours.emplace_back(live);
    group->SetBufferFrameCount(10);
    driver.RunFrames(3);
    EXPECT_NEAR(group->Duration(), 3.0f / 60.0f, 1e-4f);
    group->SetRecordMode(Mode::Play);
    EXPECT_EQ(ball->RecordMode(), Mode::Play);
    EXPECT_FALSE(live->Enabled());
    group->SetRecordMode(Mode::Record);
    EXPECT_TRUE(live->Enabled());
}

TEST_F(PresentationTest, TheWindBlowsAlongItsAngleAndWrapsBeforeClamping) {
    auto* const weather = Make<StadiumWeatherController>();
    weather->SetCurrentWindAngle(90.0f);
    weather->SetCurrentWindSpeed(4.0f);
    EXPECT_NEAR(weather->CurrentWindVelocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(weather->CurrentWindVelocity().y, 0.0f, 1e-4f);
    weather->SetCurrentWindAngle(190.0f);
    EXPECT_NEAR(weather->CurrentWindAngle(), -170.0f, 1e-4f);

    // No stadium look to apply: the profile still sets the wind, and the fault is logged.
    Engine::LogCapture log;
    auto profile = std::make_shared<StadiumWeatherProfile>();
    profile->InitialWindSpeedRange = {3.0f, 3.0f};
    weather->SetWeatherProfile(profile);
    EXPECT_FLOAT_EQ(weather->CurrentWindSpeed(), 3.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Fix this!"));
}

TEST_F(PresentationTest, AWeatherProfileLoadsByNameAndKeepsTheDefaultsItLeavesOut) {
    const auto calm = StadiumWeatherProfile::Load("Calm");
    ASSERT_TRUE(calm) << calm.Error();
    EXPECT_EQ(calm->AngleChangeTimeRange, MinMaxRangeFloat(60.0f, 60.0f));
    const auto rain = StadiumWeatherProfile::Load("Rain");
    ASSERT_TRUE(rain) << rain.Error();
    EXPECT_EQ(rain->PrecipitationType, StadiumWeatherProfile::ParticleType::Rain);
}

TEST_F(PresentationTest, AWeatherProfileOutsideWhatTheWindCanPlayIsAnErrorNamingTheField) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("rugby-weather-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(root / "weather");
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;
    const std::pair<const char*, const char*> cases[] = {
        {R"({"InitialWindSpeedRange": {"MinimumValue": 0, "MaximumValue": 1e30}})",
         "field 'InitialWindSpeedRange.MaximumValue' must be from 0 to 50 metres per second"},
        {R"({"AllowedSpeedRange": {"MinimumValue": -1, "MaximumValue": 5}})",
         "field 'AllowedSpeedRange.MinimumValue' must be from 0 to 50 metres per second"},
        {R"({"SpeedChangeValueRange": {"MinimumValue": 0, "MaximumValue": 51}})", "'SpeedChangeValueRange.MaximumValue'"},
        {R"({"InitialWindAngleRange": {"MinimumValue": -190, "MaximumValue": 0}})",
         "field 'InitialWindAngleRange.MinimumValue' must be from -180 to 180 degrees"},
        {R"({"AngleChangeValueRange": {"MinimumValue": 0, "MaximumValue": 720}})", "'AngleChangeValueRange.MaximumValue'"},
        {R"({"SpeedChangeTimeRange": {"MinimumValue": -5, "MaximumValue": 5}})",
         "field 'SpeedChangeTimeRange.MinimumValue' must be 0 seconds or more"},
        {R"({"AllowedSpeedRange": {"MinimumValue": 6, "MaximumValue": 5}})",
         "field 'AllowedSpeedRange.MinimumValue' must not be above 'MaximumValue'"},
        {R"({"IntensityRange": {"MinimumValue": 1, "MaximumValue": 0}})", "field 'IntensityRange.MinimumValue'"},
        {R"({"AllowedSpeedRange": {"MinimumValue": 0}})", "field 'AllowedSpeedRange.MaximumValue' is missing"},
        {R"({"AllowedSpeedRange": {"MinimumValue": 0, "MaximumValue": 50}, "SpeedChangeTimeRange": {"MinimumValue": 0,
             "MaximumValue": 1e30}})", nullptr},
    };
    for (const auto& [text, error] : cases) {
        Engine::Resources::ClearCache();
        std::ofstream(root / "weather" / "Test.json") << text;
        const auto profile = StadiumWeatherProfile::Load("Test");
        if (!error) {
            EXPECT_TRUE(profile) << profile.Error();
            continue;
        }
        EXPECT_FALSE(profile) << text;
        EXPECT_NE(profile.Error().find("/weather/Test.json: field '"), std::string::npos) << profile.Error();
        EXPECT_NE(profile.Error().find(error), std::string::npos) << profile.Error();
    }
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

TEST_F(PresentationTest, TheLoaderReportsFailureForAStadiumWithoutASinglePhysicsRoot) {
    Engine::SceneManager::RegisterScene("TwoRoots", [] {
        Engine::GameObject::Create("A")->AddComponent<StadiumPhysicsRoot>();
        Engine::GameObject::Create("B");
    });
    Engine::SceneManager::RegisterScene("Good", [] { Engine::GameObject::Create("Root")->AddComponent<StadiumPhysicsRoot>(); });
    auto* const loader = Make<StadiumLoader>("Loader");
    Engine::DontDestroyOnLoad(loader->GetGameObject());
    Engine::LogCapture log;
    for (const auto& [scene, ok] : {std::pair{"TwoRoots", false}, std::pair{"Good", true}}) {
        std::optional<bool> result;
        loader->LoadStadium(scene, [&result](const bool success, Engine::Transform*) { result = success; });
        driver.RunUntil([&] { return result.has_value(); }, 10);
        EXPECT_EQ(result, std::optional<bool>(ok)) << scene;
        EXPECT_FALSE(loader->IsBusy());
    }
    EXPECT_TRUE(StadiumPhysicsRoot::Instance()->IsActive());
}

}  // namespace
}  // namespace RugbyBase
