// The shipped pitch markers drawn in a window (under Xvfb with Mesa's software renderer): a
// tracker's broken ring seen from above shows its tint on the ring and the grass through its
// middle and between its dashes, also when the markers were built before they woke.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/PitchMarkers.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "window/Window.h"
#include "presentation/PresentationTestSupport.h"

namespace RugbyBase {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

class PitchMarkersWindowTest : public Testing::WindowTest {
protected:
    PitchMarkersWindowTest() : WindowTest("pitch markers", 320, 320) {}
};

TEST_F(PitchMarkersWindowTest, ATrackersRingShowsItsTintWithTheGrassThroughIt) {
    const auto set = PitchMarkerSet::Load();
    ASSERT_TRUE(set) << set.Error();
    PitchMarkerSet shown = *set;
    shown.FadeInDuration = 0.0f;  // fully in at once
    // Built inactive and woken after, as a match's responders are.
    GameObject* const root = GameObject::Create("Markers");
    root->SetActive(false);
    PitchMarkerController* const controller = shown.Build(*root);
    root->SetActive(true);
    GameObject* const tracked = GameObject::Create("Tracked");
    PitchMarker* const tracker = controller->TrackerMarker.Get();
    tracker->SetFollowTransform(tracked->GetTransform());
    tracker->Update();
    tracker->LateUpdate();
    ASSERT_TRUE(tracker->GetGameObject()->ActiveInHierarchy());
    ASSERT_NE(tracker->CurrentTexture(), nullptr);
    EXPECT_FLOAT_EQ(tracker->Alpha(), 1.0f);
    EXPECT_EQ(tracker->CurrentHighlightTint(), shown.Tracker);

    GameObject* const eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0.0f, 3.0f, 0.0f});
    eye->GetTransform()->LookAt({0.0f, 0.0f, 0.0f}, Vector3(0.0f, 0.0f, 1.0f));
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.2f, 0.5f, 0.2f, 1.0f));
    camera->SetFieldOfView(50.0f);
    window_->SyncScreenSize();
    Engine::Graphics::RenderFrame();
    Keep("pitch-marker-tracker");

    const auto isGrass = [](const std::array<int, 4>& c) { return c[1] > c[0] + 40 && c[1] > c[2] + 40; };
    const auto isTint = [&](const std::array<int, 4>& c) { return c[0] > 180 && c[1] > 150 && c[2] < 120; };
    const float ring = shown.Size * 0.5f * 50.0f / 64.0f;  // the texture's ring radius
    EXPECT_TRUE(isGrass(Pixel(*camera, {0.0f, 0.0f, 0.0f})));  // its middle is clear
    EXPECT_TRUE(isGrass(Pixel(*camera, {shown.Size * 0.49f, 0.0f, shown.Size * 0.49f})));  // and its corners
    // The dashes: one starts on the +x axis of the texture; across the whole ring some points
    // show the tint and some the grass.
    int tinted = 0;
    int grass = 0;
    for (int k = 0; k < 48; ++k) {
        const float a = static_cast<float>(k) / 48.0f * 6.2831853f;
        const std::array<int, 4> c = Pixel(*camera, {ring * std::cos(a), 0.0f, ring * std::sin(a)});
        tinted += isTint(c) ? 1 : 0;
        grass += isGrass(c) ? 1 : 0;
    }
    EXPECT_GT(tinted, 12);
    EXPECT_GT(grass, 12);
}

}  // namespace
}  // namespace RugbyBase
