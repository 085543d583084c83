// controls_bench: the cost of one frame of the controls' input pump.
//
// Pump/Template: the shipped controls with the movement stick and the attack panel on, a
// finger held and moving on the stick and a second finger drawing a swipe that restarts every
// 60 frames, two records a frame through the touch bridge. A frame runs the whole engine
// loop with the pump late in it. The "allocs/frame" counter is the number of heap
// allocations per frame (a steady frame allocates nothing).
#include <benchmark/benchmark.h>

#include <array>

#include "SteadyFrames.h"
#include "controls/ControlsTemplate.h"
#include "controls/GameControls.h"
#include "controls/TouchManager.h"
#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/Screen.h"
#include "ui/Canvas.h"

namespace {

using VarnelTouch::TouchUpdate;

std::array<TouchUpdate, 2> records;
uint32_t recordCount = 0;

const void* GetTouchUpdates(uint32_t* const count) {
    *count = recordCount;
    recordCount = 0;
    return records.data();
}

void BM_Pump(benchmark::State& state) {
    Engine::Reset();
    Engine::Screen::SetSize(1920, 1080);
    Engine::UI::CanvasScreen::SetSize({1920.0f, 1080.0f});
    VarnelTouch::TouchLibraryEntries entries;
    entries.Setup = [] { return 0; };
    entries.SetEnable = [](int32_t) {};
    entries.GetTouchUpdates = &GetTouchUpdates;
    VarnelTouch::TouchManager::ResetForTesting(entries);
    Engine::GameObject* const root = Engine::GameObject::Create("Controls");
    root->SetActive(false);
    VarnelGameControls::GameControls* const controls = VarnelGameControls::BuildGameControls(*root);
    root->SetActive(true);
    controls->DisableAll();
    controls->Resume();
    controls->EnableJoypad("Movement");
    controls->EnableButtonPanel("Attack");
    controls->FindButtonPanel("Attack")->ClearAnyTutorials();
    Engine::Time::ClearTimeFreezes();
    int64_t ms = 0;
    records = {TouchUpdate{ms, 1, 2, 300, 300}, TouchUpdate{ms, 2, 2, 1000, 500}};
    recordCount = 2;
    Engine::Loop::RunFrame(1.0f / 60.0f);
    int frame = 0;
    Bench::TimeSteadyFrames(state, [&] {
        ms += 16;
        ++frame;
        const float t = static_cast<float>(frame % 60);
        const int32_t swipePhase = frame % 60 == 0 ? 2 : (frame % 60 == 59 ? 5 : 3);
        records = {TouchUpdate{ms, 1, 3, 300.0f + t, 300.0f + t},
                   TouchUpdate{ms, 2 + frame / 60, swipePhase, 1000.0f, 500.0f + 5.0f * t}};
        recordCount = 2;
        Engine::Loop::RunFrame(1.0f / 60.0f);
    });
    benchmark::DoNotOptimize(controls->ReadJoypad("Movement"));
    Engine::Reset();
}
BENCHMARK(BM_Pump)->Name("Pump/Template");

}  // namespace

BENCHMARK_MAIN();
