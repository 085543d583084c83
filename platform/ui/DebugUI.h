#pragma once
// Engine::UI::DebugUI: Dear ImGui for developer displays (the frame-rate label, debug
// panels), drawn on the renderer's screen batch above the game's canvases. Never used by the
// game's own screens.
//
//   DebugUI debug;                                    // one per window
//   debug.NewFrame(Time::UnscaledDeltaTime(), pointer, pointerHeld);
//   ImGui::Begin("Ball");  ImGui::Text("%.1f mph", speed);  ImGui::End();
//   debug.Render(Graphics::Device());                 // before the device's EndFrame
//
// The backend is ours: ImGui's triangles become ScreenVertex batches (y flipped to the
// screen's bottom-left origin, clip rectangles kept), its font atlas a Texture2D. Pointer
// input comes as a screen point in the same bottom-left pixels as touches.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Vector2.h"
#include "render/RenderDevice.h"

struct ImGuiContext;
struct ImFont;

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class DebugUI {
public:
    // Above every canvas.
    static constexpr int32_t kSortOrder = 1 << 20;

    DebugUI();
    ~DebugUI();
    DebugUI(const DebugUI&) = delete;
    DebugUI& operator=(const DebugUI&) = delete;

    // Starts a frame of the current screen size; ImGui calls may follow until Render.
    void NewFrame(float deltaTime, const Vector2& pointer, bool pointerHeld);
    // Ends the frame and submits its triangles.
    void Render(RenderDevice& device);

    // DejaVu Sans at 25 pixels, for big labels (the frame-rate counter); ImGui's own font otherwise.
    ImFont* BigFont() const { return bigFont_; }
    ImGuiContext* Context() const { return context_; }

private:
    ImGuiContext* context_ = nullptr;
    ImFont* bigFont_ = nullptr;
    std::shared_ptr<Texture2D> fontTexture_;
    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    bool inFrame_ = false;
};

}  // namespace Engine::UI
