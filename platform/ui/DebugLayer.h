#pragma once
// Engine::UI::DebugLayer: what developer displays (the frame-rate label) draw through, so the
// game's libraries can hold them without linking an immediate-mode toolkit. The window's layer
// is the Dear ImGui one (debug_ui's DebugUI); a program without a window has none.
#include <cstdint>
#include <string_view>

#include "engine/Vector2.h"

namespace Engine::UI {

class DebugLayer {
public:
    DebugLayer() = default;
    DebugLayer(const DebugLayer&) = delete;
    DebugLayer& operator=(const DebugLayer&) = delete;
    virtual ~DebugLayer() = default;

    // A label in the big font, alone in an area of `size` placed at `topLeft` (pixels from the
    // screen's top left), with no frame, background or input; `id` names the area.
    virtual void BigLabel(const char* id, const Vector2& topLeft, const Vector2& size, std::string_view text,
                          uint32_t rgba) = 0;
};

}  // namespace Engine::UI
