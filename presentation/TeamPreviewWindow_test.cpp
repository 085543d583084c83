// The pre-match preview drawn in a window (under Xvfb with Mesa's software renderer): the
// authored player models, facing the camera, dressed as two teams' hooker and fly-half in the
// kits the kit clash picks, for two matches in turn on the same rig, then one team in both kits.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/PlayerAvatar.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/TeamPreviewPlayers.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace RugbyBase {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

class TeamPreviewWindowTest : public Testing::WindowTest {
protected:
    TeamPreviewWindowTest() : WindowTest("team preview", 480, 360) {}
};

using Rgba = std::array<int, 4>;
bool IsRed(const Rgba& c) { return c[0] > 90 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; }
bool IsPale(const Rgba& c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; }
bool IsDark(const Rgba& c) { return c[0] < 60 && c[1] < 60 && c[2] < 60; }
bool IsGreenKit(const Rgba& c) { return c[1] > c[0] + 25 && c[1] > c[2] + 15; }
bool IsBackground(const Rgba& c) { return c[2] > c[0] + 40 && c[2] > c[1] + 10; }

TEST_F(TeamPreviewWindowTest, TwoMatchesInTheirClashResolvedKitsFacingTheCamera) {
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    ASSERT_TRUE(list) << list.Error();
    const auto team = [&](const int32_t id) {
        const auto found = list->FindTeamById(id);
        EXPECT_NE(found, nullptr) << id;
        return found ? std::make_shared<TeamData>(*found) : nullptr;
    };

    GameObject* const sun = GameObject::Create("Directional Light");
    sun->AddComponent<Engine::Light>()->SetIntensity(1.1f);
    sun->GetTransform()->SetForward(Vector3(-0.3f, -1.0f, -0.6f));
    Engine::RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));
    // In front of the models (they face +z), so home on the screen's left is at +x.
    GameObject* const eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 1.2f, 3.9f});
    eye->GetTransform()->LookAt({0, 1.0f, 0});
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.55f, 1.0f));
    camera->SetFieldOfView(40.0f);

    GameObject* const scene = GameObject::Create("Preview");
    GameObject* const forward = TeamPreviewPlayers::LoadPreviewModel(true, scene);
    GameObject* const back = TeamPreviewPlayers::LoadPreviewModel(false, scene);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(back, nullptr);
    forward->GetTransform()->SetPosition({0.55f, 0, 0});
    back->GetTransform()->SetPosition({-0.55f, 0, 0});

    GameObject* const screen = GameObject::Create("Team select");
    screen->SetActive(false);
    auto* const rig = screen->AddComponent<TeamPreviewPlayers>();
    rig->HomePlayer = forward;
    rig->AwayPlayer = back;
    rig->UseAuthoredAppearance();
    screen->SetActive(true);
    window_->SyncScreenSize();

    const auto shirt = [&](const float x) { return Pixel(*camera, {x, 1.2f, 0.0f}); };
    const auto frame = [&](const char* name) {
        Engine::Graphics::RenderFrame();
        Keep(name);
    };

    // Wales and Tonga both play in red at home: Tonga go out in their white away kit.
    const auto wales = team(6);
    const auto tonga = team(14);
    rig->ShowTeams(wales, tonga);
    frame("preview-wales-tonga");
    EXPECT_FALSE(rig->HomeKitAway());
    EXPECT_TRUE(rig->AwayKitAway());
    EXPECT_TRUE(IsRed(shirt(0.55f))) << shirt(0.55f)[0] << "," << shirt(0.55f)[1] << "," << shirt(0.55f)[2];
    EXPECT_TRUE(IsPale(shirt(-0.55f))) << shirt(-0.55f)[0] << "," << shirt(-0.55f)[1] << "," << shirt(-0.55f)[2];
    // Between the two and above their heads: the background, so nothing is drawn out of place.
    EXPECT_TRUE(IsBackground(Pixel(*camera, {0.0f, 1.2f, 0.0f})));
    EXPECT_TRUE(IsBackground(Pixel(*camera, {0.55f, 2.15f, 0.0f})));
    window_->Present();

    // The same rig shows the next match: New Zealand in black, Ireland in green.
    rig->ShowTeams(team(9), team(3));
    frame("preview-newzealand-ireland");
    EXPECT_FALSE(rig->HomeKitAway());
    EXPECT_FALSE(rig->AwayKitAway());
    EXPECT_TRUE(IsDark(shirt(0.55f))) << shirt(0.55f)[0] << "," << shirt(0.55f)[1] << "," << shirt(0.55f)[2];
    EXPECT_TRUE(IsGreenKit(shirt(-0.55f))) << shirt(-0.55f)[0] << "," << shirt(-0.55f)[1] << "," << shirt(-0.55f)[2];
    window_->Present();

    // A tournament's team select: England on both, the white shirt hooped in red at home and
    // plain red away.
    rig->ShowTeam(team(1));
    frame("preview-england-both-kits");
    const auto count = [&](const float x, bool (*test)(const Rgba&)) {
        int n = 0;
        for (float y = 1.05f; y < 1.4f; y += 0.035f) n += test(Pixel(*camera, {x, y, 0.0f}));
        return n;
    };
    EXPECT_GE(count(0.55f, &IsPale), 3);
    EXPECT_EQ(count(-0.55f, &IsPale), 0);
    EXPECT_GE(count(-0.55f, &IsRed), 8);
    window_->Present();
}

}  // namespace
}  // namespace RugbyBase

namespace RugbyBase {
namespace {

// The player editor's picture: a camera on the forward model's head and shoulders draws into
// the avatar's render texture for one frame, and that frame becomes avatar.png.
TEST_F(TeamPreviewWindowTest, TheSnapshotCameraStoresOnePictureOfTheHeadAndShouldersPerSwitchOn) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("rugby-avatar-window-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    ASSERT_TRUE(list) << list.Error();
    const auto wales = std::make_shared<TeamData>(*list->FindTeamById(6));

    GameObject* const sun = GameObject::Create("Directional Light");
    sun->AddComponent<Engine::Light>()->SetIntensity(1.1f);
    sun->GetTransform()->SetForward(Vector3(-0.3f, -1.0f, -0.6f));
    Engine::RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));
    GameObject* const scene = GameObject::Create("Preview");
    GameObject* const forward = TeamPreviewPlayers::LoadPreviewModel(true, scene);
    ASSERT_NE(forward, nullptr);
    GameObject* const screen = GameObject::Create("Player editor");
    screen->SetActive(false);
    auto* const rig = screen->AddComponent<TeamPreviewPlayers>();
    rig->HomePlayer = forward;
    rig->UseAuthoredAppearance();
    screen->SetActive(true);
    rig->ShowTeams(wales, nullptr);
    rig->SetHomeKit(0);

    auto* const avatar = GameObject::Create("Avatar")->AddComponent<PlayerAvatar>();
    avatar->AvatarRenderTexture = std::make_shared<Engine::RenderTexture>("Avatar", 128, 128);
    GameObject* const eye = GameObject::Create("Snapshot camera");
    eye->SetActive(false);
    eye->GetTransform()->SetPosition({0, 1.5f, 1.6f});
    eye->GetTransform()->LookAt({0, 1.42f, 0});
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.55f, 1.0f));
    camera->SetFieldOfView(30.0f);
    camera->SetTargetTexture(avatar->AvatarRenderTexture);
    auto* const controller = eye->AddComponent<SnapshotCameraController>();
    controller->AvatarImageController = avatar;
    auto* const photographer = GameObject::Create("Photographer")->AddComponent<SnapshotPhotographer>();
    photographer->SnapshotCamera = camera;

    window_->SyncScreenSize();
    Engine::Graphics::AddDrawingHook();
    const auto frames = [](const int count) {
        for (int i = 0; i < count; ++i) Engine::Loop::RunFrame(1.0f / 30.0f);
    };
    // 0xAABBGGRR of the stored picture at (x, y), bottom row 0.
    const auto stored = [&](const int x, const int y) {
        std::string error;
        const auto picture = Engine::Texture2D::LoadPng((folder / "avatar.png").string(), "avatar", error);
        EXPECT_NE(picture, nullptr) << error;
        const uint32_t c = picture ? picture->GetPixel(x, y) : 0u;
        return Rgba{static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff), 255};
    };

    photographer->TakeSnapshot();
    frames(3);
    EXPECT_FALSE(eye->ActiveSelf());
    EXPECT_EQ(controller->PicturesTaken(), 1);
    ASSERT_TRUE(fs::exists(folder / "avatar.png"));
    if (const char* const dir = std::getenv("RUGBY_SCREENSHOT_DIR")) {
        fs::copy_file(folder / "avatar.png", fs::path(dir) / "avatar.png", fs::copy_options::overwrite_existing);
    }
    // The red shirt at the bottom middle, the face in the middle, the background in a corner.
    EXPECT_TRUE(IsRed(stored(64, 8))) << stored(64, 8)[0] << "," << stored(64, 8)[1] << "," << stored(64, 8)[2];
    EXPECT_TRUE(IsBackground(stored(4, 120)));
    const Rgba face = stored(64, 72);
    EXPECT_TRUE(face[0] > 120 && face[0] > face[2] + 30) << face[0] << "," << face[1] << "," << face[2];

    // A later picture replaces the earlier: the same player in the black away shirt.
    rig->SetHomeKit(1);
    photographer->TakeSnapshot();
    frames(3);
    EXPECT_EQ(controller->PicturesTaken(), 2);
    EXPECT_TRUE(IsDark(stored(64, 8))) << stored(64, 8)[0] << "," << stored(64, 8)[1] << "," << stored(64, 8)[2];

    // A picture that cannot be stored is reported, the camera still goes off, nothing is lost.
    const std::string kept = [&] {
        std::ifstream in(folder / "avatar.png", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    fs::create_directories(folder / "avatar.png.new");
    Engine::LogCapture log;
    photographer->TakeSnapshot();
    frames(3);
    EXPECT_FALSE(eye->ActiveSelf());
    EXPECT_FALSE(controller->LastPictureSaved());
    EXPECT_EQ(controller->PicturesTaken(), 2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Failed to save avatar.png"));
    std::ifstream in(folder / "avatar.png", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), kept);

    Engine::Graphics::RemoveDrawingHook();
    Engine::Application::SetPersistentDataPath("");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace RugbyBase
