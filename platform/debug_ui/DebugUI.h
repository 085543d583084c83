#pragma once
// Engine::UI::DebugUI: Dear ImGui for developer displays (the frame-rate label, debug
// panels), drawn on the renderer's screen batch above the game's canvases. Never used by the
// game's own screens. The game's displays draw through its DebugLayer side, so only the
// windowed programs link ImGui.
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
#include "ui/DebugLayer.h"

struct ImGuiContext;
struct ImFont;

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class DebugUI final : public DebugLayer {
public:
    // Above every canvas.
    static constexpr int32_t kSortOrder = 1 << 20;

    DebugUI();
    ~DebugUI() override;

    // Starts a frame of the current screen size; ImGui calls may follow until Render.
    void NewFrame(float deltaTime, const Vector2& pointer, bool pointerHeld);
    // Ends the frame and submits its triangles.
    void Render(RenderDevice& device);

    // Between NewFrame and Render.
    void BigLabel(const char* id, const Vector2& topLeft, const Vector2& size, std::string_view text,
                  uint32_t rgba) override;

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
