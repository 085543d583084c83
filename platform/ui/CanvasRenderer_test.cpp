// A small screen drawn into a real window (Xvfb and Mesa in CI): a panel with a title, a
// button with a caption, a radial image and a toggle; pixels checked in chosen places.
// Set RUGBY_SCREENSHOT_DIR to also write the picture there as ui_screen.png.
#include "ui/CanvasRenderer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "debug_ui/DebugUI.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "render/Graphics.h"
#include "test_support/WindowLeakCheck.h"
#include "ui/CanvasDraw.h"
#include "ui/Text.h"
#include "ui/UITestSupport.h"
#include "window/Window.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Engine::UI {
namespace {

// The fills lie much further apart than the 8 steps ExpectColor allows, so one widget's colour
// cannot pass for another's: kPanel is about 26, 41, 77 in bytes and kButton about 217, 51, 38.
constexpr Color kPanel{0.10f, 0.16f, 0.30f, 1.0f};
constexpr Color kButton{0.85f, 0.20f, 0.15f, 1.0f};
constexpr Color kRadial{1.0f, 0.85f, 0.0f, 1.0f};
constexpr Color kCheck{0.1f, 0.8f, 0.2f, 1.0f};

// Opens a real window for each test and offers helpers that build widgets and read pixels back.
// Positions and pixel reads both count from the bottom left.
class CanvasScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here, yet TearDown still runs; it then meets a null window and a
        // false leakCheckPaused, and copes with both.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        ::Testing::PauseLeakCheck();
        // Set only once the check is really paused, so TearDown resumes it exactly when there was
        // a pause to end.
        leakCheckPaused = true;
        Engine::Reset();
        WindowSettings settings;
        settings.Title = "ui screen";
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        window->SyncScreenSize();
    }
    void TearDown() override {
        // The world is reset while the window still exists; the window goes second.
        Engine::Reset();
        window.reset();
        if (leakCheckPaused) ::Testing::ResumeLeakCheck();
    }

    static RectTransform* Place(GameObject* parent, const char* name, float x, float y, float w, float h) {
        return Testing::Place(parent, name, x, y, w, h);
    }
    // Anchors from zero to one with a zero size delta stretch the label over its whole parent, so
    // the alignment places the text within the parent's rectangle.
    static Text* Label(GameObject* parent, const char* s, const int32_t size, const TextAnchor anchor) {
        RectTransform* const rect = CreateUIObject("Label", parent);
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::one);
        rect->SetSizeDelta(Vector2::zero);
        Text* const text = rect->GetGameObject()->AddComponent<Text>();
        text->SetText(s);
        text->SetFontSize(size);
        text->SetAlignment(anchor);
        return text;
    }
    // Reads one pixel, y counted from the bottom, and widens the bytes to int so that a failure
    // prints numbers rather than characters.
    std::array<int, 4> Pixel(const int32_t x, const int32_t y) const {
        std::array<uint8_t, 4> p{};
        EXPECT_TRUE(Graphics::Device().ReadPixels(RectInt(x, y, 1, 1), p));
        return {p[0], p[1], p[2], p[3]};
    }
    // Each channel may differ by 8 of 255, which absorbs rounding on the way through the renderer.
    // Alpha is not compared.
    static void ExpectColor(const std::array<int, 4>& got, const Color& want, const char* where) {
        const Color32 w(want);
        EXPECT_NEAR(got[0], w.r, 8) << where;
        EXPECT_NEAR(got[1], w.g, 8) << where;
        EXPECT_NEAR(got[2], w.b, 8) << where;
    }
    // Pixels of a block brighter than `level` on every channel.
    int BrightPixels(const RectInt& area, const int level) const {
        // Four bytes per pixel, which is also why the loop below steps by 4 and leaves the alpha
        // byte out of the test.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(area.width * area.height * 4));
        EXPECT_TRUE(Graphics::Device().ReadPixels(area, rgba));
        int count = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] > level && rgba[i + 1] > level && rgba[i + 2] > level) ++count;
        }
        return count;
    }
    void SaveIfAsked(const int32_t w, const int32_t h) const {
        const char* const dir = std::getenv("RUGBY_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
        // A failed ASSERT returns from this helper only; the test goes on to its own pixel checks.
        ASSERT_TRUE(Graphics::Device().ReadPixels(RectInt(0, 0, w, h), rgba));
        const std::string path = std::string(dir) + "/ui_screen.png";
        // Rows come bottom first; the PNG wants the top first.
        stbi_write_png(path.c_str(), w, h, 4, rgba.data() + static_cast<std::ptrdiff_t>((h - 1) * w * 4), -w * 4);
    }

    std::unique_ptr<Window> window;
    bool leakCheckPaused = false;
};

// Builds the screen from nested rectangles, draws it twice and then probes pixels. The probes
// repeat the layout's numbers as panel origin plus offset, so moving a widget means moving its
// probes too.
TEST_F(CanvasScreenshotTest, PanelTextButtonRadialAndToggleAreDrawn) {
    RectTransform* const root = CreateUIObject("Canvas");
    CanvasScaler* const scaler = root->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    // The reference equals the drawable size asserted further down, so the scale is 1 and every
    // layout unit is one pixel.
    scaler->SetReferenceResolution({1280.0f, 720.0f});
    Canvas* const canvas = root->GetGameObject()->AddComponent<Canvas>();
    (void)canvas;
    // Covers x 240 to 1040 and y 120 to 600; children are placed from its bottom-left corner.
    GameObject* const panel = Place(root->GetGameObject(), "Panel", 240, 120, 800, 480)->GetGameObject();
    panel->AddComponent<Image>()->SetColor(kPanel);
    RectTransform* const title = Place(panel, "Title", 40, 380, 720, 80);
    Label(title->GetGameObject(), "Match paused – Équipe «Bleus» 12:40", 32, TextAnchor::MiddleCenter);

    // On screen this is x 300 to 580 and y 180 to 270.
    RectTransform* const buttonRect = Place(panel, "Resume", 60, 60, 280, 90);
    Image* const buttonImage = buttonRect->GetGameObject()->AddComponent<Image>();
    buttonImage->SetColor(kButton);
    buttonRect->GetGameObject()->AddComponent<Button>()->SetTargetGraphic(buttonImage);
    Label(buttonRect->GetGameObject(), "Resume", 36, TextAnchor::MiddleCenter);

    // On screen x 660 to 820 and y 180 to 340, so the centre that the three radial probes surround
    // is (740, 260).
    Image* const radial = Place(panel, "Rating", 420, 60, 160, 160)->GetGameObject()->AddComponent<Image>();
    radial->SetColor(kRadial);
    radial->SetType(ImageType::Filled);
    radial->SetFillMethod(FillMethod::Radial360);
    radial->SetFillOrigin(static_cast<int32_t>(Origin360::Top));
    radial->SetFillAmount(0.75f);  // the top-left quarter stays empty

    RectTransform* const toggleRect = Place(panel, "AutoSprint", 640, 100, 80, 80);
    Image* const box = toggleRect->GetGameObject()->AddComponent<Image>();
    box->SetColor(Color::white);
    // Inset by 16 on each side of the 80-pixel box, which leaves a white border for the toggle box
    // probe to hit.
    Image* const check = Place(toggleRect->GetGameObject(), "Check", 16, 16, 48, 48)->GetGameObject()->AddComponent<Image>();
    check->SetColor(kCheck);
    Toggle* const toggle = toggleRect->GetGameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(box);
    toggle->SetGraphic(check);
    toggle->SetIsOn(true);

    RenderDevice& device = Graphics::Device();
    const int32_t w = window->DrawableWidth();
    const int32_t h = window->DrawableHeight();
    // The probes are absolute pixels, so any other drawable size would make them meaningless; stop
    // here instead.
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    // Kept outside the loop so the second frame draws with the list already used by the first.
    DrawList list;
    DebugUI debug;  // the frame-rate label over the canvases
    for (int frame = 0; frame < 2; ++frame) {
        device.BeginFrame(w, h, Color::black);
        DrawCanvases(list);
        SubmitDrawList(list, device);
        debug.NewFrame(1.0f / 60.0f, {0, 0}, false);
        // ImGui counts y from the top, unlike the rest of the test: the label's window starts 40
        // pixels below the top edge.
        ImGui::SetNextWindowPos(ImVec2(10, 40));
        ImGui::SetNextWindowSize(ImVec2(200, 200));
        ImGui::Begin("fps", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs);
        ImGui::PushFont(debug.BigFont());
        ImGui::Text("%d FPS", 60);
        ImGui::PopFont();
        ImGui::End();
        // Submitted after the canvases but still inside the device's frame, so it must stay ahead
        // of EndFrame.
        debug.Render(device);
        device.EndFrame();
    }
    SaveIfAsked(w, h);

    ExpectColor(Pixel(250, 130), kPanel, "panel corner");
    ExpectColor(Pixel(100, 100), Color::black, "outside the panel");
    // The block is given from the bottom: y 640 to 680 is 40 to 80 pixels below the top, where the
    // label's window begins.
    EXPECT_GT(BrightPixels(RectInt(10, 720 - 80, 120, 40), 200), 100) << "the debug label";
    ExpectColor(Pixel(240 + 70, 120 + 70), kButton, "button, clear of its caption");
    // The probe is (780, 300), 40 right of and 40 above the centre. The next two mirror it, to
    // (700, 220) and (700, 300); only the last falls in the quarter left unfilled.
    ExpectColor(Pixel(240 + 540, 120 + 180), kRadial, "radial: top right, filled");
    ExpectColor(Pixel(240 + 460, 120 + 100), kRadial, "radial: bottom left, filled");
    ExpectColor(Pixel(240 + 460, 120 + 180), kPanel, "radial: top left, empty");
    ExpectColor(Pixel(240 + 680, 120 + 140), kCheck, "toggle on: check mark");
    // Five pixels in from the box's corner, well inside the 16-pixel border around the check mark.
    ExpectColor(Pixel(240 + 645, 120 + 105), Color::white, "toggle box");
    // Captions: some white ink in their middle, but no white block.
    const int caption = BrightPixels(RectInt(240 + 100, 120 + 85, 200, 40), 200);
    // The block holds 200 * 40 = 8000 pixels. The button's own red has low green and blue, so only
    // caption ink counts; the upper bound of 4000 catches glyphs drawn as solid quads.
    EXPECT_GT(caption, 300);
    EXPECT_LT(caption, 200 * 40 / 2);
    const int titleInk = BrightPixels(RectInt(240 + 60, 120 + 395, 680, 50), 200);
    EXPECT_GT(titleInk, 1000);
    EXPECT_LT(titleInk, 680 * 50 / 2);
    // Comes after every pixel read, so the checks look at the drawn frame before it is handed to
    // the display.
    window->Present();
}

}  // namespace
}  // namespace Engine::UI
