// Drawing into a real window (under Xvfb with Mesa's software renderer in CI): the pixels
// read back are compared in chosen places, with tolerances.
#include "render/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "render/Graphics.h"
#include "render/Texture2D.h"

namespace Engine {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        WindowSettings settings;
        settings.Title = "window test";
        settings.Width = 160;
        settings.Height = 120;
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window_ = Window::Open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
    }
    void TearDown() override { window_.reset(); }

    // RGBA of one pixel, origin at the bottom left.
    std::array<int, 4> Pixel(const int32_t x, const int32_t y) const {
        std::array<uint8_t, 4> p{};
        EXPECT_TRUE(Graphics::Device().ReadPixels(RectInt(x, y, 1, 1), p));
        return {p[0], p[1], p[2], p[3]};
    }
    static void ExpectNear(const std::array<int, 4>& got, const std::array<int, 4>& want, const char* where) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 6) << where << " channel " << c;
    }

    std::unique_ptr<Window> window_;
};

TEST_F(WindowTest, OpensACoreContextAndDrawsTheScreenBatchOverTheClearColour) {
    EXPECT_NE(window_->SdlWindow(), nullptr);
    EXPECT_NE(window_->GlContext(), nullptr);
    EXPECT_FALSE(Graphics::IsHeadless());
    RenderDevice& device = Graphics::Device();
    const int32_t w = window_->DrawableWidth();
    const int32_t h = window_->DrawableHeight();
    device.BeginFrame(w, h, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // A red quad over the left half, then a half-transparent white one over the bottom
    // half drawn first though submitted last (lower sort order), then a textured one.
    const auto quad = [](const float x0, const float y0, const float x1, const float y1, const uint32_t rgba) {
        return std::array<ScreenVertex, 4>{{{x0, y0, 0, 0, rgba}, {x1, y0, 1, 0, rgba}, {x1, y1, 1, 1, rgba}, {x0, y1, 0, 1, rgba}}};
    };
    constexpr std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    device.SubmitScreenTriangles(nullptr, quad(0, 0, fw / 2, fh, 0xff0000ffu), indices, 1, nullptr);
    device.SubmitScreenTriangles(nullptr, quad(0, 0, fw, fh / 2, 0x80ffffffu), indices, 0, nullptr);
    const std::array<uint8_t, 4> green{0, 255, 0, 255};
    const auto texture = Texture2D::Create("green", 1, 1, green);
    const RectInt clip(w - 10, h - 10, 10, 10);
    device.SubmitScreenTriangles(texture.get(), quad(fw / 2, fh / 2, fw, fh, 0xffffffffu), indices, 2, &clip);
    device.EndFrame();

    ExpectNear(Pixel(w / 4, h * 3 / 4), {255, 0, 0, 255}, "red over blue");
    ExpectNear(Pixel(w / 4, h / 4), {255, 0, 0, 255}, "red over the blend");
    ExpectNear(Pixel(w * 3 / 4, h / 4), {128, 128, 255, 255}, "half white over blue");
    ExpectNear(Pixel(w - 5, h - 5), {0, 255, 0, 255}, "texture inside the clip");
    ExpectNear(Pixel(w * 3 / 4, h * 3 / 4), {0, 0, 255, 255}, "clipped away");
    window_->Present();
}

}  // namespace
}  // namespace Engine
