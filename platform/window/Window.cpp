// The SDL window and its OpenGL context.
#include "window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/Screen.h"
#include "render/Graphics.h"
#include "render_gl/GlRenderDevice.h"

namespace Engine {

// Opens the SDL window in a strict order: GL attributes, window, context, version check, swap
// interval, and last the device, which Graphics receives only once it reports ready. Each failure
// fills `error` and returns null, and from the moment the window exists the destructor undoes
// whatever was built. Screen gets the drawable size in pixels, not the size in points that the
// settings ask for.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.Width, settings.Height, flags);
    if (window->window_ == nullptr) {
        error = std::string("the window cannot be made: ") + SDL_GetError();
        // The destructor quits the video subsystem only when a window exists, so this path has to
        // do it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    // epoxy packs the version as major times ten plus minor: 3.1 gives 31, fails the test and is
    // reported as 3.1.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver gives " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    // Adaptive vsync first, then plain; neither leaves the driver's pacing to the frame loop.
    window->vsync_ = settings.Vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!settings.Vsync) SDL_GL_SetSwapInterval(0);
    window->device_ = std::make_unique<GlRenderDevice>();
    if (!window->device_->Ready(error)) return nullptr;
    Graphics::SetDevice(window->device_.get());
    window->SyncScreenSize();
    return window;
}

Window::~Window() {
    // Graphics is cleared only while it still points at this window's device; another may have
    // been installed since. GL objects need their context, hence device first, then context, then
    // window.
    if (device_ && &Graphics::Device() == device_.get()) Graphics::SetDevice(nullptr);
    device_.reset();
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (window_ != nullptr) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

RenderDevice& Window::Device() { return *device_; }

int32_t Window::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int32_t Window::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::SyncScreenSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Screen::SetSize(w, h);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace Engine
