#pragma once
// Engine::RenderTexture: a picture a camera draws into instead of the screen, which can be
// read back (screenshots, pictures the game keeps such as the profile picture).
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Rect.h"
#include "engine/World.h"
#include "render/RenderHandle.h"

namespace Engine {

class Texture2D;

class RenderTexture {
public:
    // Sizes are clamped to 1..8192 pixels.
    RenderTexture(std::string name, int32_t width, int32_t height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::string& Name() const { return name_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    // What the last camera drew here, bottom row first; false when nothing can be read (the
    // null device, or nothing drawn yet).
    bool ReadPixels(const RectInt& area, std::span<uint8_t> rgba) const;
    // The whole picture as a texture of its own; null when it cannot be read.
    std::shared_ptr<Texture2D> ToTexture(std::string name) const;

    // The texture a camera is drawing into now (during its view and its OnPostRender), or null
    // while the screen is drawn or nothing is.
    static const RenderTexture* Active() { return *active_; }

    RenderTargetHandle DeviceHandle(const uint32_t deviceSerial) const { return deviceSerial == deviceSerial_ ? deviceHandle_ : RenderTargetHandle{}; }
    void SetDeviceHandle(RenderTargetHandle handle, uint32_t deviceSerial) const;

private:
    friend struct SceneDraw;
    static inline WorldLocal<const RenderTexture*> active_;  // each world draws its own cameras

    std::string name_;
    int32_t width_;
    int32_t height_;
    mutable RenderTargetHandle deviceHandle_;
    mutable uint32_t deviceSerial_ = 0;
};

}  // namespace Engine
