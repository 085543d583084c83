#pragma once
// Test support of the presentation tests (included by *_test.cpp files only): a fresh engine
// around each test, vectors compared to a tolerance, and a window to draw in.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Vector3.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "test_support/WindowLeakCheck.h"
#include "window/Window.h"

namespace RugbyBase::Testing {

inline void ExpectNear(const Engine::Vector3& a, const Engine::Vector3& b, const float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class FreshEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// A window of the given size for a test to draw in (under Xvfb with Mesa's software renderer);
// the test is skipped without a display. Pixel reads what a world point was drawn as.
class WindowTest : public ::testing::Test {
protected:
    WindowTest(const char* title, const int32_t width, const int32_t height) : title_(title), width_(width), height_(height) {}

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display (./test starts Xvfb)";
        ::Testing::PauseLeakCheck();
        leakCheckOff_ = true;
        Engine::WindowSettings settings;
        settings.Title = title_;
        settings.Width = width_;
        settings.Height = height_;
        settings.Resizable = false;
        settings.Vsync = false;
        std::string error;
        window_ = Engine::Window::Open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
        ReleaseAfterReset();
        Engine::RenderSettings::Reset();
        window_.reset();
        if (leakCheckOff_) ::Testing::ResumeLeakCheck();
    }
    // What a test's objects left behind them, freed once they are gone and before the window.
    virtual void ReleaseAfterReset() {}
    void Keep(const char* name) const {
        std::string error;
        EXPECT_TRUE(Engine::KeepScreenshot(Engine::Graphics::Device(), window_->DrawableWidth(), window_->DrawableHeight(), name, error)) << error;
    }
    std::array<int, 4> Pixel(const Engine::Camera& camera, const Engine::Vector3& world) const {
        const Engine::Vector3 p = camera.WorldToScreenPoint(world);
        std::array<uint8_t, 4> c{};
        EXPECT_TRUE(Engine::Graphics::Device().ReadPixels(Engine::RectInt(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), 1, 1), c));
        return {c[0], c[1], c[2], c[3]};
    }

    std::unique_ptr<Engine::Window> window_;

private:
    const char* title_;
    int32_t width_;
    int32_t height_;
    bool leakCheckOff_ = false;
};

}  // namespace RugbyBase::Testing
