// The presentation services a match is assembled with: ceremony geometry, replay
// recorders, the wind, and the stadium loader's answers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <functional>
#include <optional>
#include <vector>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "match/Director.h"
#include "match/StadiumPhysicsRoot.h"
#include "presentation/CeremonyGeometry.h"
#include "crowd_audio/Crowd.h"
#include "presentation/ReplayRecording.h"
#include "presentation/StadiumLoader.h"
#include "presentation/ScrollingAdBoards.h"
#include "presentation/StadiumLook.h"
#include "presentation/StadiumWeather.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace RugbyBase {
namespace {

// Gives each test an empty engine and a driver that steps frames of a sixtieth of a second without
// a window. The reset on both sides keeps objects and singletons of one test out of the next.
class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Makes a new object for each call, with one component on it. The engine owns both, so the
    // pointer must not be used after Engine::Reset.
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
    // Fourteen places cover 12.41 - 1.91 = 10.5 metres, so neighbours stand 0.75 apart. A heading
    // of -1 mirrors the line to positive z.
    ExpectNear(anthem->GetPlayerLineUp3DPosition(14, 1.0f), {0.0f, 0.0f, -12.41f});
    ExpectNear(anthem->GetPlayerLineUp3DPosition(14, -1.0f), {0.0f, 0.0f, 12.41f});
    ExpectNear(anthem->GetPlayerWaiting3DPosition(0, 1.0f, false, Engine::Vector3::zero), {-3.0f, 0.0f, -0.955f});
    // The waiting spots are spaced wider than the line: 2.015 - 0.955 = 1.06 between the first
    // two.
    ExpectNear(anthem->GetPlayerWaiting3DPosition(1, 1.0f, false, Engine::Vector3::zero), {-3.0f, 0.0f, -2.015f});
    // The last argument asks for a random offset around the fixed spot. Twenty draws are checked
    // because a single one could fall inside the limits by luck; the small extra allows for
    // rounding.
    for (int i = 0; i < 20; ++i) {
        const Engine::Vector2 spot = anthem->GetPlayerWaiting2DPosition(2, -1.0f, true);
        const Engine::Vector2 centre = anthem->GetPlayerWaiting2DPosition(2, -1.0f, false);
        EXPECT_LE(std::fabs(spot.x - centre.x), 0.75f + 1e-4f);
        EXPECT_LE(std::fabs(spot.y - centre.y), 0.43f + 1e-4f);
    }
}

TEST_F(PresentationTest, TheTunnelQueuesEachSideInItsLaneAndFansOutAtRandom) {
    auto* const tunnel = Make<TunnelController>();
    // The heading picks the lane, x = -1 for heading 1 and x = 1 for heading -1, and a higher
    // index stands further back.
    EXPECT_EQ(tunnel->GetPlayerStartingPosition(0, 1.0f), Engine::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(tunnel->GetPlayerStartingPosition(2, -1.0f), Engine::Vector2(1.0f, -1.0f));
    // The same argument twice must give two different points; equal random draws are unlikely
    // enough to ignore.
    EXPECT_NE(tunnel->GetPlayerFanoutWaypoint(1.0f), tunnel->GetPlayerFanoutWaypoint(1.0f));
    tunnel->OpenGate();  // no gates: nothing happens
    tunnel->InitWithDefaultSettings();
    // The default tunnel stands 40 out along x and faces back towards the origin.
    ExpectNear(tunnel->GetTransform()->Position(), {40.0f, 0.0f, 0.0f});
    ExpectNear(tunnel->Forward(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(PresentationTest, TheTransformRecorderKeepsTheLastFramesAndPosesBetweenThem) {
    auto* const recorder = Make<TransformRecorder>("Ball");
    EXPECT_EQ(recorder->Duration(), 0.0f);
    recorder->SetBufferFrameCount(420);
    // Gives each frame its own x, so a pose found in the buffer tells which frame it came from.
    for (int i = 0; i < 420; ++i) {
        recorder->GetTransform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        driver.RunFrames(1);
    }
    EXPECT_EQ(recorder->FrameCount(), 420);
    EXPECT_EQ(recorder->Frame(0).Position.x, 0.0f);  // the pose taken at the reset, then 419 frames
    // The object stays at 419 for this extra frame. The full buffer drops its oldest pose, 0, so
    // it now begins at 1 and still ends at 419.
    driver.RunFrames(1);
    EXPECT_EQ(recorder->Frame(0).Position.x, 1.0f);
    recorder->SetRecordMode(Mode::Play);
    // Times beyond either end are held to the recording: 1000 seconds shows the newest pose and -5
    // the oldest.
    recorder->SetPlaybackTime(1000.0f);
    EXPECT_NEAR(recorder->GetTransform()->Position().x, 419.0f, 1e-3f);
    recorder->SetPlaybackTime(-5.0f);
    EXPECT_NEAR(recorder->GetTransform()->Position().x, 1.0f, 1e-3f);
}

TEST_F(PresentationTest, TheRecorderGroupFansOutAndSwitchesTheLiveComponents) {
    auto* const group = Make<RecorderManager>("Director");
    // A group without recorders answers minus infinity, whereas a lone recorder without frames
    // answers 0, so a caller must not take the value for a length before recorders are added.
    EXPECT_EQ(group->Duration(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(group->RecordMode(), Mode::Record);
    auto* const ball = Make<TransformRecorder>("Ball");
    // The crowd serves here merely as a component that can be switched off.
    auto* const live = Make<Crowd>("Live");
    group->Recorders.emplace_back(ball);
    group->AdditionalBehaviours.emplace_back(live);
    // Set on the group alone; the ball's recorder must receive it, or the duration below would not
    // come out.
    group->SetBufferFrameCount(10);
    driver.RunFrames(3);
    // Three frames of 1/60 second make 0.05 seconds.
    EXPECT_NEAR(group->Duration(), 3.0f / 60.0f, 1e-4f);
    // Playback must stop the live components, which would otherwise go on acting while recorded
    // poses are shown. Going back to recording enables them again.
    group->SetRecordMode(Mode::Play);
    EXPECT_EQ(ball->RecordMode(), Mode::Play);
    EXPECT_FALSE(live->Enabled());
    group->SetRecordMode(Mode::Record);
    EXPECT_TRUE(live->Enabled());
}

TEST_F(PresentationTest, TheAnimatorRecorderFindsTheAnimatorOfItsObjectWhenItStarts) {
    Engine::GameObject* const player = Engine::GameObject::Create("Player");
    auto* const animator = player->AddComponent<Engine::Animation::Animator>();
    auto* const recorder = player->AddComponent<AnimatorRecorder>();
    // Starts from off, so that the switch made by playback can be seen.
    animator->SetApplyRootMotion(false);
    recorder->SetRecordMode(Mode::Play);  // not started yet: no animator to pose
    EXPECT_FALSE(animator->ApplyRootMotion());
    recorder->SetRecordMode(Mode::Record);
    // One frame lets the recorder start and find the animator beside it. From then on Play turns
    // root motion on and Record turns it off.
    driver.RunFrames(1);
    recorder->SetRecordMode(Mode::Play);
    EXPECT_TRUE(animator->ApplyRootMotion());
    recorder->SetRecordMode(Mode::Record);
    EXPECT_FALSE(animator->ApplyRootMotion());
}

TEST_F(PresentationTest, TheWindBlowsAlongItsAngleAndWrapsBeforeClamping) {
    auto* const weather = Make<StadiumWeatherController>();
    weather->SetCurrentWindAngle(90.0f);
    weather->SetCurrentWindSpeed(4.0f);
    // The angle is measured from the y axis towards x: at 90 degrees a speed of 4 gives (4, 0).
    EXPECT_NEAR(weather->CurrentWindVelocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(weather->CurrentWindVelocity().y, 0.0f, 1e-4f);
    // 190 is brought into range by a full turn, 190 - 360 = -170. Clamping first would have given
    // 180, a different direction.
    weather->SetCurrentWindAngle(190.0f);
    EXPECT_NEAR(weather->CurrentWindAngle(), -170.0f, 1e-4f);

    // No stadium look to apply: the profile still sets the wind, and the fault is logged.
    Engine::LogCapture log;
    auto profile = std::make_shared<StadiumWeatherProfile>();
    // A range whose ends are equal leaves one possible speed, which makes the random pick
    // predictable.
    profile->InitialWindSpeedRange = {3.0f, 3.0f};
    weather->SetWeatherProfile(profile);
    EXPECT_FLOAT_EQ(weather->CurrentWindSpeed(), 3.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Fix this!"));
}

TEST_F(PresentationTest, AWeatherProfileLoadsByNameAndKeepsTheDefaultsItLeavesOut) {
    const auto calm = StadiumWeatherProfile::Load("Calm");
    // Asserted, not just expected, because the next line reads the profile, and a failed load has
    // none to read.
    ASSERT_TRUE(calm) << calm.Error();
    EXPECT_EQ(calm->AngleChangeTimeRange, MinMaxRangeFloat(60.0f, 60.0f));
    const auto rain = StadiumWeatherProfile::Load("Rain");
    ASSERT_TRUE(rain) << rain.Error();
    EXPECT_EQ(rain->PrecipitationType, StadiumWeatherProfile::ParticleType::Rain);
}

TEST_F(PresentationTest, AWeatherProfileOutsideWhatTheWindCanPlayIsAnErrorNamingTheField) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("rugby-weather-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The test writes its own weather folder and points the asset root at it, so Load reads these
    // files and not the game's.
    std::filesystem::create_directories(root / "weather");
    Engine::Resources::SetAssetRoot(root.string());
    const Engine::LogCapture log;
    // Pairs a file's text with words its error must contain; null means that the file must load.
    // The cases cover speeds from 0 to 50, angles from -180 to 180, times from 0 up, a minimum
    // above its maximum and a missing end. The last case shows that the limits themselves are
    // allowed and that times have no upper bound, since 1e30 loads.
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
        // All cases reuse the name Test, so without this a load could be answered from an earlier
        // case's text.
        Engine::Resources::ClearCache();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(root / "weather" / "Test.json") << text;
        const auto profile = StadiumWeatherProfile::Load("Test");
        if (!error) {
            EXPECT_TRUE(profile) << profile.Error();
            continue;
        }
        EXPECT_FALSE(profile) << text;
        // The message must also lead to the file at fault, not just to the field.
        EXPECT_NE(profile.Error().find("/weather/Test.json: field '"), std::string::npos) << profile.Error();
        EXPECT_NE(profile.Error().find(error), std::string::npos) << profile.Error();
    }
    // The asset root is global, so it is put back before the folder goes; later tests in the same
    // process need the real assets.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(root);
}

TEST_F(PresentationTest, TheLoaderReportsFailureForAStadiumWithoutASinglePhysicsRoot) {
    // Two top-level objects are enough to fail the load, even though one of them carries the
    // physics root component.
    Engine::SceneManager::RegisterScene("TwoRoots", [] {
        Engine::GameObject::Create("A")->AddComponent<StadiumPhysicsRoot>();
        Engine::GameObject::Create("B");
    });
    Engine::SceneManager::RegisterScene("Good", [] { Engine::GameObject::Create("Root")->AddComponent<StadiumPhysicsRoot>(); });
    auto* const loader = Make<StadiumLoader>("Loader");
    // The loader has to outlive the scenes it loads and unloads, so it is kept out of their
    // lifetime.
    Engine::DontDestroyOnLoad(loader->GetGameObject());
    Engine::LogCapture log;
    // The failing scene comes first, so the second pass also shows that a failure leaves the
    // loader able to load again.
    for (const auto& [scene, ok] : {std::pair{"TwoRoots", false}, std::pair{"Good", true}}) {
        // Stays empty until the callback runs, so a callback that does not come within ten frames
        // is told apart from a reported failure, and the comparison below fails for either case.
        std::optional<bool> result;
        loader->LoadStadium(scene, [&result](const bool success, Engine::Transform*) { result = success; });
        driver.RunUntil([&] { return result.has_value(); }, 10);
        EXPECT_EQ(result, std::optional<bool>(ok)) << scene;
        EXPECT_FALSE(loader->IsBusy());
    }
    EXPECT_TRUE(StadiumPhysicsRoot::Instance()->IsActive());
}

// ---- [The stadium's weather look]

struct WeatherStadium {
    // These point at objects owned by the engine and are dead after Engine::Reset, so a test that
    // resets must build a new set.
    StadiumWeatherSettings* settings = nullptr;
    Engine::Light* light = nullptr;
    Engine::GameObject* rain = nullptr;
    Engine::GameObject* snow = nullptr;
    Engine::GameObject* effectsCamera = nullptr;
    Engine::GameObject* splash = nullptr;
    // Stays null when the stadium is made without a snow splat, so it is tested before use.
    Engine::GameObject* splat = nullptr;
};

// Assembles the weather parts by hand, with plain objects in place of particle systems and
// effects, since the tests look only at which of them are active.
WeatherStadium MakeWeatherStadium(const bool withSnowSplat) {
    WeatherStadium w;
    w.settings = Engine::GameObject::Create("Weather")->AddComponent<StadiumWeatherSettings>();
    w.light = Engine::GameObject::Create("Sun")->AddComponent<Engine::Light>();
    w.rain = Engine::GameObject::Create("Rain");
    w.snow = Engine::GameObject::Create("Snow");
    w.effectsCamera = Engine::GameObject::Create("EffectsCamera");
    w.splash = Engine::GameObject::Create("Splash");
    // Three separate materials, so that comparing pointers tells which sky was chosen.
    w.settings->SkyboxClear = std::make_shared<Engine::Material>(nullptr);
    w.settings->SkyboxRain = std::make_shared<Engine::Material>(nullptr);
    w.settings->SkyboxSnow = std::make_shared<Engine::Material>(nullptr);
    w.settings->RainParticleSystem = w.rain;
    w.settings->SnowParticleSystem = w.snow;
    w.settings->ScreenEffectsCamera = w.effectsCamera;
    w.settings->RainSplashEffect = w.splash;
    if (withSnowSplat) {
        w.splat = Engine::GameObject::Create("Splat");
        w.settings->SnowSplatEffect = w.splat;
    }
    w.settings->RealtimeLight = w.light;
    return w;
}

TEST_F(PresentationTest, EachPrecipitationSetsItsSkyParticlesAndSplashEffects) {
    using Type = StadiumWeatherProfile::ParticleType;
    struct Case {
        Type type;
        bool snowSplat;
        // The expected active state of each part once the profile has been applied.
        bool rain, snow, camera, splash, splat;
    };
    const Case cases[] = {
        {Type::None, true, false, false, false, false, false},
        {Type::Rain, true, true, false, true, true, false},
        {Type::Snow, true, false, true, true, false, true},
        {Type::Snow, false, false, true, true, true, false},  // no snow splat: the rain splash stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Runs inside the loop because the skybox is a global setting, and a sky left by one case
        // could make the next one pass.
        Engine::Reset();
        const WeatherStadium w = MakeWeatherStadium(c.snowSplat);
        StadiumWeatherProfile profile;
        profile.PrecipitationType = c.type;
        w.settings->OnProfileLoaded(profile);
        // Picks the expected sky: rain and snow have their own, and everything else gets the clear
        // one.
        const auto& sky = c.type == Type::Rain ? w.settings->SkyboxRain : c.type == Type::Snow ? w.settings->SkyboxSnow
                                                                                                : w.settings->SkyboxClear;
        EXPECT_EQ(Engine::RenderSettings::Skybox(), sky);
        EXPECT_EQ(w.rain->ActiveSelf(), c.rain);
        EXPECT_EQ(w.snow->ActiveSelf(), c.snow);
        EXPECT_EQ(w.effectsCamera->ActiveSelf(), c.camera);
        EXPECT_EQ(w.splash->ActiveSelf(), c.splash);
        if (w.splat) {
            EXPECT_EQ(w.splat->ActiveSelf(), c.splat);
        }
        // With no precipitation there is no active particle system, and the answer must be null.
        EXPECT_EQ(w.settings->ActiveParticleSystem(), c.rain ? w.rain : c.snow ? w.snow : nullptr);
    }
    // Without any splash effect, precipitation switches the screen effects off.
    Engine::Reset();
    WeatherStadium bare = MakeWeatherStadium(false);
    // Clears the setting's reference; the splash object itself still exists in the scene.
    bare.settings->RainSplashEffect.Reset();
    StadiumWeatherProfile rain;
    rain.PrecipitationType = Type::Rain;
    bare.settings->OnProfileLoaded(rain);
    EXPECT_FALSE(bare.effectsCamera->ActiveSelf());
}

TEST_F(PresentationTest, WetWeatherDimsABrightLightOnceOrTwiceButNeverADimOne) {
    // Lists the starting intensity, then the values after the first and second application. The
    // figures fit a step halfway towards 0.3: 2 becomes 1.15 and then 0.725, and 1.5 becomes 0.9.
    // A light at 0.9 or 0.65 is left as it is, so the second pass changes only the brightest case.
    const std::pair<float, std::pair<float, float>> cases[] = {
        {1.0f, {0.65f, 0.65f}}, {2.0f, {1.15f, 0.725f}}, {0.9f, {0.9f, 0.9f}}, {1.5f, {0.9f, 0.9f}}};
    for (const auto& [start, after] : cases) {
        SCOPED_TRACE(start);
        Engine::Reset();
        const WeatherStadium w = MakeWeatherStadium(true);
        w.light->SetIntensity(start);
        StadiumWeatherProfile profile;
        profile.PrecipitationType = StadiumWeatherProfile::ParticleType::Snow;
        w.settings->OnProfileLoaded(profile);
        EXPECT_NEAR(w.light->Intensity(), after.first, 1e-5f);
        w.settings->OnProfileLoaded(profile);  // a match applies its profile twice
        EXPECT_NEAR(w.light->Intensity(), after.second, 1e-5f);
    }
}

TEST_F(PresentationTest, RainFollowsTheDirectorsCameraAtItsOwnHeight) {
    const WeatherStadium w = MakeWeatherStadium(true);
    // A height of its own, unlike the camera's 8 below, shows which of the two is kept.
    w.rain->GetTransform()->SetPosition({0.0f, 12.0f, 0.0f});
    auto* const root = Make<StadiumPhysicsRoot>("Stadium");
    auto* const director = Make<Director>("Director");
    // The weather look is given no director directly; the link is made through the stadium's
    // physics root.
    root->Director = director;
    StadiumWeatherProfile profile;
    profile.PrecipitationType = StadiumWeatherProfile::ParticleType::Rain;
    w.settings->OnProfileLoaded(profile);
    driver.RunFrames(1);  // no active camera: the rain stays
    ExpectNear(w.rain->GetTransform()->Position(), {0.0f, 12.0f, 0.0f});
    // Any component will do as the active camera here, because what matters is the transform it
    // brings.
    auto* const camera = Make<TransformRecorder>("Camera");
    camera->GetTransform()->SetPosition({-20.0f, 8.0f, 35.0f});
    director->SetActiveCamera(camera);
    driver.RunFrames(1);
    // x and z come from the camera, while y remains 12 and does not drop to 8.
    ExpectNear(w.rain->GetTransform()->Position(), {-20.0f, 12.0f, 35.0f});
}

TEST_F(PresentationTest, ThePitchTextureChangesOnTheStadiumsOwnMaterialCopy) {
    const WeatherStadium w = MakeWeatherStadium(true);
    auto* const pitch = Make<Engine::MeshRenderer>("Pitch");
    // Keeps a hold on the shared material, so the end of the test can check that it was left
    // untouched.
    const auto shared = std::make_shared<Engine::Material>(nullptr);
    pitch->SetSharedMaterial(shared);
    w.settings->PitchRenderer = pitch;
    // Names a texture that does not exist, so the rain profile takes the muddy path without an
    // asset. The log capture below keeps the resulting messages out of the test's output.
    w.settings->MuddyPitchTextureName = "NoSuchPitchTexture";
    // The material copy is made when the component starts, which takes a frame.
    driver.RunFrames(1);
    EXPECT_NE(pitch->SharedMaterial(), shared);  // copied at start
    const Engine::Material* const own = pitch->SharedMaterial().get();
    StadiumWeatherProfile profile;
    profile.PrecipitationType = StadiumWeatherProfile::ParticleType::Rain;
    const Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    w.settings->OnProfileLoaded(profile);
    // Applying a profile must go on using the copy made at start and not make another one.
    EXPECT_EQ(pitch->SharedMaterial().get(), own);
    EXPECT_EQ(shared->MainTexture(), nullptr);
}

// ---- [Ad boards]

struct Boards {
    ScrollingAdBoards* boards = nullptr;
    Engine::Material* board = nullptr;
    Engine::Material* gateway = nullptr;
    // Reads the scroll position from the material, so the tests check what the shader is given and
    // not a private counter.
    float Horizontal() const { return board->GetFloat("_HorizontalScrollingPosition"); }
    float Vertical() const { return board->GetFloat("_VerticalScrollingPosition"); }
};

// Makes a board and a gateway with a material each and returns them as the first horizontal scroll
// begins. The optional configure step runs before any frame, so the component starts with the
// changed settings.
Boards MakeBoards(Engine::HeadlessDriver& driver, const std::function<void(ScrollingAdBoards&)>& configure = {}) {
    Boards b;
    Engine::GameObject* const object = Engine::GameObject::Create("Boards");
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    Engine::GameObject* const gateway = Engine::GameObject::Create("Gateway");
    gateway->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    b.boards = object->AddComponent<ScrollingAdBoards>();
    b.boards->gatewayObject = gateway;
    if (configure) configure(*b.boards);
    // It opens in a vertical wait begun at real time 0.
    driver.RunUntil([&b] { return b.boards->adBoardState == ScrollingAdBoards::AdBoardState::ScrollingHorizontal; }, 100);
    // Fetched after the frames above, once the component has started and holds its materials.
    b.board = b.boards->adBoardMaterial;
    b.gateway = b.boards->gatewayMaterial;
    return b;
}

TEST_F(PresentationTest, AdBoardsScrollAWidthPauseStepARowAndPauseAgain) {
    // An eighth of a second is exact in binary, so the frame times add up without rounding and the
    // counts below are exact.
    driver.SetFrameTime(0.125f);
    const Boards b = MakeBoards(driver);
    ASSERT_NE(b.board, nullptr);
    ASSERT_NE(b.gateway, nullptr);
    EXPECT_EQ(b.boards->adBoardState, ScrollingAdBoards::AdBoardState::ScrollingHorizontal);
    // Twenty frames make 2.5 seconds, half of the five that one width takes, hence 0.5. The
    // gateway must move in step with the board.
    driver.RunFrames(20);  // 2.5 s of 5
    EXPECT_NEAR(b.Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(b.gateway->GetFloat("_HorizontalScrollingPosition"), 0.5f, 1e-5f);
    // 41 frames in all make 5.125 seconds. The position goes back to 0 in the frame that reaches
    // the width, so 1 is not seen from outside.
    driver.RunFrames(21);  // the frame past 5 s reaches the width
    EXPECT_EQ(b.Horizontal(), 0.0f);
    EXPECT_EQ(b.boards->adBoardState, ScrollingAdBoards::AdBoardState::HorizontalWait);
    // Eight frames would be exactly one second, which is not yet more than one; the ninth ends the
    // wait.
    driver.RunFrames(9);  // a wait lasts more than 1 s of real time
    EXPECT_EQ(b.boards->adBoardState, ScrollingAdBoards::AdBoardState::ScrollingVertical);
    // A row is 0.0625 high and takes one second, so four frames cover half of it, 0.03125. Rows
    // count downwards, so both the position and currentRow go negative.
    driver.RunFrames(4);
    EXPECT_NEAR(b.Vertical(), -0.03125f, 1e-6f);
    driver.RunFrames(4);
    EXPECT_NEAR(b.Vertical(), -0.0625f, 1e-6f);
    EXPECT_EQ(b.boards->currentRow, -1);
    EXPECT_EQ(b.boards->adBoardState, ScrollingAdBoards::AdBoardState::VerticalWait);
}

TEST_F(PresentationTest, PausedAdBoardsFinishTheirWaitButDoNotScroll) {
    driver.SetFrameTime(0.125f);
    const Boards b = MakeBoards(driver);
    driver.RunFrames(4);
    const float position = b.Horizontal();
    // Stops scaled time, which drives the scrolling, while real time runs on.
    Engine::Time::SetTimeScale(0.0f);
    driver.RunFrames(40);
    EXPECT_EQ(b.Horizontal(), position);
    // Puts the board into a wait that begins now. Nine frames later 1.125 real seconds have
    // passed, enough to end it even at time scale 0, although the scroll that follows would not
    // move.
    b.boards->adBoardState = ScrollingAdBoards::AdBoardState::HorizontalWait;
    b.boards->startWaitTime = Engine::Time::RealtimeSinceStartup();
    driver.RunFrames(9);
    EXPECT_EQ(b.boards->adBoardState, ScrollingAdBoards::AdBoardState::ScrollingVertical);
    // The time scale is global, so it is restored before the test ends.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(PresentationTest, AdBoardRowsRunBackAndForthBetweenTheFirstAndTheLast) {
    struct Case {
        // The last row of the run, counted downwards from row 0.
        int32_t endRow;
        // How many widths are scrolled before the board steps to another row.
        int32_t number;
        std::vector<int32_t> rows;
    };
    // Each list gives the rows in the order they are reached, turning at both ends: with endRow -2
    // it is -1, -2, -1, 0, -1. An endRow of 0 still steps down to -1 and back.
    const Case cases[] = {{-7, 1, {-1, -2, -3, -4, -5, -6, -7, -6, -5, -4, -3, -2, -1, 0, -1}},
                          {0, 1, {-1, 0, -1, 0}},
                          {-2, 2, {-1, -2, -1, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endRow);
        Engine::Reset();
        // Uses its own driver with longer frames, since the cases need many full cycles.
        Engine::HeadlessDriver fast(0.25f);
        const Boards b = MakeBoards(fast, [&c](ScrollingAdBoards& boards) {
            boards.endRow = c.endRow;
            boards.horizontalScrollNumber = c.number;
        });
        float highest = 0.0f;
        for (const int32_t row : c.rows) {
            // Remembered so that the wait below ends when the expected row is reached and the
            // board has also moved on to another state.
            const ScrollingAdBoards::AdBoardState state = b.boards->adBoardState;
            fast.RunUntil([&] {
                // The condition is tested as the frames run, so it doubles as a probe for the
                // furthest horizontal position seen.
                highest = std::max(highest, b.Horizontal());
                // The limit of 200 frames ends a run that misses the expected row, and the check
                // below then reports it.
                return b.boards->currentRow == row && b.boards->adBoardState != state;
            }, 200);
            EXPECT_EQ(b.boards->currentRow, row);
            // Row -7 stands at -0.4375, and row 0 is back at 0, so no drift may build up over the
            // run.
            EXPECT_NEAR(b.Vertical(), static_cast<float>(row) * 0.0625f, 1e-5f);
        }
        // One width is left at once; with more, the cap holds for a frame.
        if (c.number == 1) {
            EXPECT_LT(highest, 1.0f);
        } else {
            EXPECT_NEAR(highest, static_cast<float>(c.number), 1e-5f);
        }
    }
}

TEST_F(PresentationTest, TheVerticalPositionIsReadBackFromTheMaterial) {
    driver.SetFrameTime(0.125f);
    const Boards b = MakeBoards(driver);
    b.boards->adBoardState = ScrollingAdBoards::AdBoardState::ScrollingVertical;
    // Changed behind the component's back: a position kept in the component would overwrite this
    // at the next frame.
    b.board->SetFloat("_VerticalScrollingPosition", 0.125f);
    driver.RunFrames(1);
    // One frame is an eighth of the second that a row takes, so the position falls by 0.0078125 to
    // 0.1171875.
    EXPECT_NEAR(b.Vertical(), 0.125f - 0.0625f / 8.0f, 1e-6f);
}

TEST_F(PresentationTest, TheStadiumsLookGivesTheCrowdItsStandsAndTheWeatherItsParts) {
    // The crowd and the weather are children of this object, as they would be in a loaded stadium
    // scene.
    Engine::GameObject* const root = Engine::GameObject::Create("Stadium");
    auto* const crowd = Engine::GameObject::Create("Crowd", root)->AddComponent<Crowd>();
    auto* const weather = Engine::GameObject::Create("Weather", root)->AddComponent<StadiumWeatherSettings>();
    const Engine::LogCapture log(Engine::LogCapture::PassThrough::No);
    EXPECT_EQ(StadiumLook::Build(*root, *crowd, *weather, {}, false), "");
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Error).empty()) << log.Texts(Engine::LogLevel::Error).front();
    ASSERT_EQ(crowd->CrowdRenderers.size(), 3u);  // the open side has no stand
    for (const auto& renderer : crowd->CrowdRenderers) {
        // Stops at an empty entry, because the lines below use the renderer and then its material.
        ASSERT_TRUE(renderer);
        ASSERT_NE(renderer->SharedMaterial(), nullptr);
        EXPECT_NE(renderer->SharedMaterial()->MainTexture(), nullptr);
    }
    EXPECT_EQ(root->GetComponentsInChildren<ScrollingAdBoards>(true).size(), 4u);
    EXPECT_NE(weather->SkyboxClear, nullptr);
    EXPECT_NE(weather->SkyboxRain, nullptr);
    EXPECT_NE(weather->SkyboxSnow, nullptr);
    ASSERT_TRUE(weather->RainParticleSystem);
    EXPECT_FALSE(weather->RainParticleSystem->ActiveSelf());  // until a wet profile
    // The names alone prove little, so each one is looked up and must lead to a texture.
    for (const std::string& name : {weather->NormalPitchTextureName, weather->MuddyPitchTextureName, weather->SnowyPitchTextureName}) {
        EXPECT_NE(Engine::Textures::Get(name), nullptr) << name;
    }
}

// ---- [One crowd and one weather look per stadium]

TEST_F(PresentationTest, TheNextStadiumsCrowdAndWeatherTakeOverOnceTheLastAreGone) {
    // Both scenes have the same content, so the scene name is what tells the new crowd and weather
    // from the old.
    for (const char* const name : {"First", "Second"}) {
        Engine::SceneManager::RegisterScene(name, [] {
            Engine::GameObject* const root = Engine::GameObject::Create("Root");
            root->AddComponent<StadiumPhysicsRoot>();
            Engine::GameObject::Create("Crowd", root)->AddComponent<Crowd>();
            Engine::GameObject::Create("Weather", root)->AddComponent<StadiumWeatherSettings>();
        });
    }
    auto* const loader = Make<StadiumLoader>("Loader");
    Engine::DontDestroyOnLoad(loader->GetGameObject());
    // Waits for the callback, for 20 frames at most, and ignores whether it reported success; the
    // checks after each call show the outcome.
    const auto load = [&](const char* scene) {
        bool done = false;
        loader->LoadStadium(scene, [&done](bool, Engine::Transform*) { done = true; });
        driver.RunUntil([&] { return done; }, 20);
    };
    const auto unload = [&] {
        bool done = false;
        loader->UnloadStadium([&done](bool) { done = true; });
        driver.RunUntil([&] { return done; }, 20);
    };
    load("First");
    const Engine::Ref<Crowd> first(Crowd::Instance());
    ASSERT_TRUE(first);
    ASSERT_NE(StadiumWeatherSettings::Instance(), nullptr);
    unload();
    // Both singletons must be empty between the stadiums, or those of the second one could find
    // the place still taken.
    EXPECT_EQ(Crowd::Instance(), nullptr);
    EXPECT_EQ(StadiumWeatherSettings::Instance(), nullptr);
    load("Second");
    // Gives the new stadium's components two more frames to settle before they are examined.
    driver.RunFrames(2);
    ASSERT_NE(Crowd::Instance(), nullptr);
    // A non-null instance could be a leftover from the first stadium, so the scene it belongs to
    // is compared as well.
    EXPECT_EQ(Crowd::Instance()->GetGameObject()->GetScene().Name(), "Second");
    ASSERT_NE(StadiumWeatherSettings::Instance(), nullptr);
    EXPECT_EQ(StadiumWeatherSettings::Instance()->GetGameObject()->GetScene().Name(), "Second");
}

}  // namespace
}  // namespace RugbyBase
