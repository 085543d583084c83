// Drawing into a real window (under Xvfb with Mesa's software renderer in CI): the pixels
// read back are compared in chosen places, with tolerances.
#include "window/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Primitives.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "render/Texture2D.h"
#include "render_gl/GlRenderDevice.h"
#include "test_support/WindowLeakCheck.h"


namespace Engine {
namespace {

// Gives each test a fresh 320 by 240 window, fixed in size and without vsync, and checks what the
// GL device really drew by reading pixels back. Tests draw through Graphics or straight through
// the device, sample chosen points with Pixel and ExpectNear, and present only after sampling. Two
// tests draw whole scenes, one drives the device's screen batch, and one looks at the handles the
// device gives to meshes, textures and render targets. TearDown clears the scene and render
// settings while the window is still open.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves the test body out, but gtest still calls TearDown, which therefore
        // has to cope with a null window and a leak check that was never paused.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        Testing::PauseLeakCheck();
        leakCheckOff_ = true;
        WindowSettings settings;
        settings.Title = "window test";
        settings.Width = 320;
        settings.Height = 240;
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window_ = Window::Open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
    }
    void TearDown() override {
        // The order matters: scene objects and settings can hold meshes, textures and materials
        // known to the device, so they go before the window takes the device and context away.
        Reset();
        RenderSettings::Reset();
        window_.reset();
        if (leakCheckOff_) Testing::ResumeLeakCheck();
    }
    // Keeps a picture to look at when RUGBY_SCREENSHOT_DIR names a folder.
    void Keep(const char* name) const {
        std::string error;
        EXPECT_TRUE(KeepScreenshot(Graphics::Device(), window_->DrawableWidth(), window_->DrawableHeight(), name, error)) << error;
    }

    // RGBA of one pixel, origin at the bottom left.
    std::array<int, 4> Pixel(const int32_t x, const int32_t y) const {
        // Zero-filled, so a failed read is reported by the expectation and does not return stray
        // bytes.
        std::array<uint8_t, 4> p{};
        EXPECT_TRUE(Graphics::Device().ReadPixels(RectInt(x, y, 1, 1), p));
        return {p[0], p[1], p[2], p[3]};
    }
    static void ExpectNear(const std::array<int, 4>& got, const std::array<int, 4>& want, const char* where) {
        // Alpha is left out, so the fourth value in the expected colours is not checked. The
        // tolerance of 6 steps out of 255 absorbs rounding and blending differences between
        // drivers.
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 6) << where << " channel " << c;
    }

    std::unique_ptr<Window> window_;
    bool leakCheckOff_ = false;
};

TEST_F(WindowTest, OpensACoreContextAndDrawsTheScreenBatchOverTheClearColour) {
    EXPECT_NE(window_->SdlWindow(), nullptr);
    EXPECT_NE(window_->GlContext(), nullptr);
    EXPECT_FALSE(Graphics::IsHeadless());
    RenderDevice& device = Graphics::Device();
    // All positions below derive from the drawable size, because on a scaled display it is larger
    // than the 320 by 240 points asked for.
    const int32_t w = window_->DrawableWidth();
    const int32_t h = window_->DrawableHeight();
    device.BeginFrame(w, h, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // A red quad over the left half, then a half-transparent white one over the bottom
    // half drawn first though submitted last (lower sort order), then a textured one.
    const auto quad = [](const float x0, const float y0, const float x1, const float y1, const uint32_t rgba) {
        // Corners run counter-clockwise from the lower left, y pointing up; the indices split them
        // into triangles 0-1-2 and 0-2-3 along the shared diagonal.
        return std::array<ScreenVertex, 4>{{{x0, y0, 0, 0, rgba}, {x1, y0, 1, 0, rgba}, {x1, y1, 1, 1, rgba}, {x0, y1, 0, 1, rgba}}};
    };
    constexpr std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // Colours are packed with alpha in the top byte and red in the lowest, so 0xff0000ff is opaque
    // red and 0x80ffffff is white with alpha 128.
    device.SubmitScreenTriangles(nullptr, quad(0, 0, fw / 2, fh, 0xff0000ffu), indices, 1, nullptr);
    device.SubmitScreenTriangles(nullptr, quad(0, 0, fw, fh / 2, 0x80ffffffu), indices, 0, nullptr);
    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    const auto texture = Texture2D::Create("green", 1, 1, green);
    // The textured quad covers the whole upper right quarter, but the clip leaves only the 10 by
    // 10 pixel corner: (w - 5, h - 5) turns green while the quarter's centre stays blue.
    const RectInt clip(w - 10, h - 10, 10, 10);
    device.SubmitScreenTriangles(texture.get(), quad(fw / 2, fh / 2, fw, fh, 0xffffffffu), indices, 2, &clip);
    device.EndFrame();

    // Read before Present, since the back buffer's contents are undefined after a swap.
    ExpectNear(Pixel(w / 4, h * 3 / 4), {255, 0, 0, 255}, "red over blue");
    ExpectNear(Pixel(w / 4, h / 4), {255, 0, 0, 255}, "red over the blend");
    // Alpha 128/255 is about 0.5: red and green become 255 * 0.5 + 0 * 0.5, about 128, while blue
    // stays 255 because both layers have it full.
    ExpectNear(Pixel(w * 3 / 4, h / 4), {128, 128, 255, 255}, "half white over blue");
    ExpectNear(Pixel(w - 5, h - 5), {0, 255, 0, 255}, "texture inside the clip");
    ExpectNear(Pixel(w * 3 / 4, h * 3 / 4), {0, 0, 255, 255}, "clipped away");
    Keep("screen-batch");
    window_->Present();
}

std::shared_ptr<Material> Plain(const char* shader, const Color& color) {
    auto material = std::make_shared<Material>(Shader::Find(shader));
    material->SetMainColor(color);
    return material;
}

TEST_F(WindowTest, DrawsAQuadASkinnedFigureInItsBindPoseAndALine) {
    GameObject* const eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 1, -5});
    Camera* const camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // 0.2 * 255 = 51, the grey expected below wherever nothing is drawn.
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1.0f));

    GameObject* const quad = GameObject::Create("Quad");
    quad->GetTransform()->SetPosition({-1.5f, 1, 0});
    quad->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Quad(1, 1));
    quad->AddComponent<MeshRenderer>()->SetSharedMaterial(Plain("Unlit/Color", Color::red));

    // The figure stands 1 m to the right; skinning carries it there through its bones.
    GameObject* const figure = GameObject::Create("Figure");
    figure->GetTransform()->SetPosition({1, 0, 0});
    Primitives::CreateStandInFigure(*figure, Plain("Unlit/Color", Color::blue));

    GameObject* const lineObject = GameObject::Create("Line");
    LineRenderer* const line = lineObject->AddComponent<LineRenderer>();
    line->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Varnel/Controls/Trail")));
    const Vector3 points[] = {{-2, 0.2f, -1}, {2, 0.2f, -1}};
    line->SetPositions(points);
    line->SetStartWidth(0.1f);
    line->SetEndWidth(0.1f);
    line->SetStartColor(Color(1, 1, 0, 1));
    line->SetEndColor(Color(1, 1, 0, 1));

    window_->SyncScreenSize();
    Graphics::RenderFrame();
    // Projects a world point through the camera and samples the pixel it falls on, so the checks
    // are written in world positions and do not depend on the window's size.
    const auto at = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    };
    ExpectNear(at({-1.5f, 1, 0}), {255, 0, 0, 255}, "the quad's centre");
    // The quad is 1 high around y = 1 and ends at 1.5, so 1.7 looks past its top edge.
    ExpectNear(at({-1.5f, 1.7f, 0}), {51, 51, 51, 255}, "above the quad");
    ExpectNear(at({1, 1.35f, 0}), {0, 0, 255, 255}, "the figure's chest");
    ExpectNear(at({1, 1.9f, 0}), {0, 0, 255, 255}, "the figure's head");
    ExpectNear(at({1.11f, 0.3f, 0}), {0, 0, 255, 255}, "the figure's right shin");
    // The line in front does not disturb this sample: the ray from the eye at (0, 1, -5) to y =
    // 0.3 at z = 0 crosses z = -1 at y = 0.44, above the line's upper edge at 0.25.
    ExpectNear(at({1, 0.3f, 0}), {51, 51, 51, 255}, "between the legs");
    ExpectNear(at({1.6f, 1.35f, 0}), {51, 51, 51, 255}, "beside the figure");
    ExpectNear(at({0, 0.2f, -1}), {255, 255, 0, 255}, "the line");
    ExpectNear(at({0, 0.5f, -1}), {51, 51, 51, 255}, "above the line");
    Keep("quad-figure-line");
    window_->Present();

    // The same view drawn into a picture of its own, read back as a texture.
    auto picture = std::make_shared<RenderTexture>("Picture", 64, 48);
    camera->SetTargetTexture(picture);
    Graphics::RenderFrame();
    const auto texture = picture->ToTexture("Picture copy");
    ASSERT_NE(texture, nullptr);
    // Projected again after the target changed, because the screen point must now be in the
    // picture's pixels rather than the window's.
    const Vector3 quadCentre = camera->WorldToScreenPoint({-1.5f, 1, 0});
    EXPECT_EQ(texture->GetPixel(static_cast<int32_t>(quadCentre.x), static_cast<int32_t>(quadCentre.y)), 0xff0000ffu);
    // Near the upper left corner, where only background shows: 0x33 is 51. Both texture
    // comparisons are exact, unlike the window samples.
    EXPECT_EQ(texture->GetPixel(2, 46), 0xff333333u);
}

TEST_F(WindowTest, EveryShaderOfTheTableBuilds) {
    GameObject* const eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 1, -5});
    eye->AddComponent<Camera>();
    GameObject* const sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    RenderSettings::SetSkybox(Material::Load("materials/SkyboxClear"));
    const char* const names[] = {"Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default",
                                 "Particles/Alpha Blended", "Particles/Additive",
                                 "Varnel/PlayerRendering/Ground Shadow MeshProjection", "Varnel/PlayerRendering/Kit Colourised",
                                 "Varnel/PlayerRendering/Kit", "Varnel/PlayerRendering/Skin", "Varnel/PlayerRendering/Blob Shadow",
                                 "Varnel/PlayerRendering/Night Shadow", "Varnel/Markers/Decal", "Varnel/Stadium/Crowd",
                                 "Varnel/Stadium/Ad Boards", "Varnel/Stadium/Pitch", "Varnel/Controls/Aim Ribbon",
                                 "Varnel/Controls/Trail"};
    // The 19 boxes are 0.3 wide and 0.35 apart, from x = -3 to x = 3.3, so neighbours never
    // overlap.
    float x = -3.0f;
    for (const char* name : names) {
        GameObject* const o = GameObject::Create(name);
        o->GetTransform()->SetPosition({x, 1, 0});
        x += 0.35f;
        o->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box({0.3f, 0.3f, 0.3f}));
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find(name)));
    }
    // The capture has to exist before the frame is drawn, as the test learns of a broken shader
    // only through errors logged while rendering.
    LogCapture log;
    window_->SyncScreenSize();
    Graphics::RenderFrame();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Count(LogLevel::Error) ? log.Texts(LogLevel::Error)[0] : "");
    Keep("every-shader");
    window_->Present();
}

TEST_F(WindowTest, TheDeviceHandsOutDistinctHandlesAndTakesReleasedMeshSlotsFirst) {
    auto& device = static_cast<GlRenderDevice&>(Graphics::Device());
    const uint32_t serial = device.Serial();
    // Meshes: a released slot is the next one handed out.
    auto first = Primitives::Box({1, 1, 1});
    const auto second = Primitives::Quad(1, 1);
    first->UploadMeshData(false);
    second->UploadMeshData(false);
    // Copied now, because the mesh is destroyed below and its handle could not be asked for
    // afterwards.
    const MeshHandle firstHandle = first->DeviceHandle(serial);
    EXPECT_FALSE(firstHandle.IsNull());
    EXPECT_FALSE(second->DeviceHandle(serial).IsNull());
    EXPECT_NE(firstHandle, second->DeviceHandle(serial));
    // Frees the slot before the third mesh uploads; with the first still alive, the third would
    // need a slot of its own.
    first.reset();
    const auto third = Primitives::Sphere(1);
    third->UploadMeshData(false);
    EXPECT_EQ(third->DeviceHandle(serial), firstHandle);

    // Textures: the driver's names, distinct while both live.
    const std::array<uint8_t, 4> pixel{1, 2, 3, 255};
    const auto a = Texture2D::Create("a", 1, 1, pixel);
    const auto b = Texture2D::Create("b", 1, 1, pixel);
    // The bind comes before the handles are read, so that the device has met both textures by
    // then.
    device.BindTexture(a.get(), 0);
    device.BindTexture(b.get(), 0);
    EXPECT_FALSE(a->DeviceHandle(serial).IsNull());
    EXPECT_NE(a->DeviceHandle(serial), b->DeviceHandle(serial));

    // Render targets: made at a camera's first view into them, never handed out again.
    const auto view = [&](const RenderTexture& target) {
        ViewSetup setup;
        setup.viewport = RectInt(0, 0, target.Width(), target.Height());
        setup.target = &target;
        device.BeginFrame(window_->DrawableWidth(), window_->DrawableHeight(), Color::black);
        device.BeginView(setup);
        device.EndFrame();
        return target.DeviceHandle(serial);
    };
    auto one = std::make_unique<RenderTexture>("one", 8, 8);
    const RenderTexture two("two", 8, 8);
    const RenderTargetHandle oneHandle = view(*one);
    EXPECT_FALSE(oneHandle.IsNull());
    EXPECT_NE(view(two), oneHandle);
    // Destroyed before the third target is made, so a device that recycled target handles would
    // give the old one out again and fail the comparison below.
    one.reset();
    const RenderTexture three("three", 8, 8);
    const RenderTargetHandle threeHandle = view(three);
    EXPECT_NE(threeHandle, oneHandle);
    EXPECT_NE(threeHandle, two.DeviceHandle(serial));
}

}  // namespace
}  // namespace Engine
