// The pre-match preview drawn in a window (under Xvfb with Mesa's software renderer): the
// authored player models, facing the camera, dressed as two teams' hooker and fly-half in the
// kits the kit clash picks, for two matches in turn on the same rig.
#include <gtest/gtest.h>

#include <array>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "players/PlayerAssets.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/PresentationTestSupport.h"
#include "presentation/TeamPreviewPlayers.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"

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
}

}  // namespace
}  // namespace RugbyBase
