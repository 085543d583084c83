#pragma once
// Engine::Window: an SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// resizable, high-DPI aware, vsync on when the display allows it. Opening one makes its
// OpenGL device the one Graphics draws with; closing it restores the null device.
//
// SdlWindow() and GlContext() let other layers (the debug interface) attach to the window.
#include <cstdint>
#include <memory>
#include <string>

#include "render/RenderDevice.h"

struct SDL_Window;

namespace Engine {

class GlRenderDevice;

struct WindowSettings {
    std::string Title = "Rugby";
    int32_t Width = 1280;  // points
    int32_t Height = 720;
    bool Resizable = true;
    bool Vsync = true;
    bool Hidden = false;
};

class Window {
public:
    // Null with `error` set when SDL, the window or the context cannot be made.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* SdlWindow() const { return window_; }
    void* GlContext() const { return context_; }
    RenderDevice& Device();
    // Pixels of the drawing surface (points times the display's scale).
    int32_t DrawableWidth() const;
    int32_t DrawableHeight() const;
    bool VsyncOn() const { return vsync_; }
    // Keeps Screen's size equal to the drawable size (each frame, before drawing).
    void SyncScreenSize() const;
    void Present();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderDevice> device_;
    bool vsync_ = false;
};

}  // namespace Engine
