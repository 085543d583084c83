// render_bench: the CPU time to build and submit one frame of the viewer's scene (the pitch
// and its markings, 31 skinned figures running, the ball and its trail), on the null device
// and on the OpenGL device, and the frame rate of that scene in a 1280 x 720 window with
// presenting (under Xvfb, Mesa's software renderer). Each reports the allocations of its
// steady frames per frame (allocs; it should be 0). The window benchmarks need a display.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "test_support/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "render/Graphics.h"
#include "render/RenderDevice.h"
#include "window/Window.h"
#include "viewer/DemoScene.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Uploads, first growth of the buffers and the driver compiling its variants of each state.
constexpr int64_t kWarmUpFrames = 60;

// Moves the figures round their own circles and the ball along a kick's arc, as a match would.
void Animate(Viewer::DemoScene& scene, const int64_t frame) {
    const float t = static_cast<float>(frame) * kFrameTime;
    for (int32_t i = 0; i < Viewer::DemoScene::kFigureCount; ++i) {
        const float a = t * (0.3f + 0.02f * static_cast<float>(i)) + static_cast<float>(i);
        const Engine::Vector3 centre{static_cast<float>(i % 8) * 8.0f - 28.0f, 0.0f, static_cast<float>(i / 8) * 12.0f - 18.0f};
        scene.SetFigure(i, centre + Engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * 5.0f, a * Engine::Mathf::Rad2Deg,
                        i < 15 ? 0 : (i < 30 ? 1 : 2));
    }
    const float k = std::fmod(t, 3.0f);
    scene.SetBall({0.0f, 20.0f * k - 5.0f * 9.81f * k * k / 3.0f + 0.1f, -20.0f + 12.0f * k});
    scene.Update(kFrameTime);
}

// Runs `frame` for the benchmark, the first frames (uploads, first growth) untimed.
// `frame(index, timed)`: timed is false for the warm-up frames.
template <class Frame>
void Steady(benchmark::State& state, Frame&& frame) {
    for (int64_t i = 0; i < kWarmUpFrames; ++i) frame(i, false);
    const long allocationsBefore = Testing::Allocations();
    int64_t n = kWarmUpFrames;
    for (auto _ : state) frame(n++, true);
    if (Testing::CountsAllocations()) {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
    }
    state.counters["draws"] = Engine::Graphics::Device().DrawCount();
}

void BM_DemoFrameNullDevice(benchmark::State& state) {
    Engine::Reset();
    Engine::Screen::SetSize(1280, 720);
    {
        Viewer::DemoScene scene({});
        Steady(state, [&](const int64_t frame, bool) {
            Animate(scene, frame);
            Engine::Graphics::RenderFrame();
        });
    }
    Engine::Reset();
}
BENCHMARK(BM_DemoFrameNullDevice)->Unit(benchmark::kMillisecond);

std::unique_ptr<Engine::Window> OpenWindow(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb");
        return nullptr;
    }
    Engine::WindowSettings settings;
    settings.Title = "render_bench";
    settings.Resizable = false;
    settings.Vsync = false;
    std::string error;
    auto window = Engine::Window::Open(settings, error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// The CPU's part only: the scene walked and every draw handed to the driver.
void BM_DemoFrameSubmitOpenGl(benchmark::State& state) {
    Engine::Reset();
    const auto window = OpenWindow(state);
    if (!window) return;
    window->SyncScreenSize();
    {
        Viewer::DemoScene scene({});
        Steady(state, [&](const int64_t frame, const bool timed) {
            Animate(scene, frame);
            Engine::Graphics::RenderFrame();
            // Presenting outside the timing keeps the driver's queue from growing.
            if (timed) state.PauseTiming();
            window->Present();
            if (timed) state.ResumeTiming();
        });
    }
    Engine::Reset();
}
BENCHMARK(BM_DemoFrameSubmitOpenGl)->Unit(benchmark::kMillisecond)->Iterations(200);

// Whole frames, presented: what the viewer shows a second (the fps counter).
void BM_DemoFramePresented(benchmark::State& state) {
    Engine::Reset();
    const auto window = OpenWindow(state);
    if (!window) return;
    window->SyncScreenSize();
    {
        Viewer::DemoScene scene({});
        Steady(state, [&](const int64_t frame, bool) {
            Animate(scene, frame);
            Engine::Graphics::RenderFrame();
            window->Present();
        });
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    Engine::Reset();
}
BENCHMARK(BM_DemoFramePresented)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
