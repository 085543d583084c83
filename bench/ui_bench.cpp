// ui_bench: the cost of one frame of UI layout and drawing.
//
// Screen/200: a 1280x720 canvas scaled from a 1024x576 reference holding 200 widgets: 40
// panels, 40 buttons with captions (80 graphics), 20 toggles with check marks (40), 20
// radial images and 20 texts of a few words. A frame lays out every canvas, builds its
// meshes into the draw list and submits the batches to the null device.
// The "allocs" counter is the number of heap allocations per frame (a steady frame
// allocates nothing).
#include <benchmark/benchmark.h>

#include <string>

#include "test_support/AllocationCounter.h"
#include "engine/Engine.h"
#include "render/RenderDevice.h"
#include "ui/UI.h"

namespace {

using namespace Engine::UI;

RectTransform* Place(Engine::GameObject* parent, const float x, const float y, const float w, const float h) {
    RectTransform* const rect = CreateUIObject("Widget", parent);
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::zero);
    rect->SetPivot(Engine::Vector2::zero);
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return rect;
}

void AddLabel(Engine::GameObject* parent, const std::string& s) {
    RectTransform* const rect = CreateUIObject("Label", parent);
    rect->SetAnchorMin(Engine::Vector2::zero);
    rect->SetAnchorMax(Engine::Vector2::one);
    rect->SetSizeDelta(Engine::Vector2::zero);
    Text* const text = rect->GetGameObject()->AddComponent<Text>();
    text->SetText(s);
    text->SetFontSize(16);
    text->SetAlignment(TextAnchor::MiddleCenter);
}

void BuildScreen() {
    Engine::GameObject* const root = CreateUIObject("Canvas")->GetGameObject();
    CanvasScaler* const scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1024.0f, 576.0f});
    root->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 125.0f;
        const float y = static_cast<float>(i / 8) * 110.0f;
        Engine::GameObject* const panel = Place(root, x, y, 120.0f, 105.0f)->GetGameObject();
        panel->AddComponent<Image>()->SetColor({0.1f, 0.2f, 0.3f, 0.8f});
        Engine::GameObject* const button = Place(panel, 5.0f, 5.0f, 110.0f, 30.0f)->GetGameObject();
        Image* const image = button->AddComponent<Image>();
        button->AddComponent<Button>()->SetTargetGraphic(image);
        AddLabel(button, "Button " + std::to_string(i));
        if (i % 2 == 0) {
            Engine::GameObject* const toggle = Place(panel, 5.0f, 40.0f, 24.0f, 24.0f)->GetGameObject();
            Image* const box = toggle->AddComponent<Image>();
            Image* const check = Place(toggle, 4.0f, 4.0f, 16.0f, 16.0f)->GetGameObject()->AddComponent<Image>();
            Toggle* const t = toggle->AddComponent<Toggle>();
            t->SetTargetGraphic(box);
            t->SetGraphic(check);
            t->SetIsOn(true);
            AddLabel(Place(panel, 35.0f, 40.0f, 80.0f, 24.0f)->GetGameObject(), "Auto sprint");
        } else {
            Image* const radial = Place(panel, 40.0f, 40.0f, 60.0f, 60.0f)->GetGameObject()->AddComponent<Image>();
            radial->SetType(ImageType::Filled);
            radial->SetFillAmount(0.1f + 0.02f * static_cast<float>(i));
            AddLabel(Place(panel, 5.0f, 70.0f, 30.0f, 30.0f)->GetGameObject(), std::to_string(60 + i));
        }
    }
}

void Screen(benchmark::State& state) {
    Engine::Reset();
    BuildScreen();
    Engine::NullRenderDevice device;
    DrawList list;
    const auto frame = [&] {
        device.BeginFrame(1280, 720, Engine::Color::black);
        DrawCanvases(list);
        SubmitDrawList(list, device);
        device.EndFrame();
    };
    for (int i = 0; i < 3; ++i) frame();  // warm up: fonts baked, buffers grown
    const long allocationsBefore = Testing::Allocations();
    for (auto _ : state) frame();
    if (Testing::CountsAllocations())
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Testing::Allocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    Engine::Reset();
}
BENCHMARK(Screen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
