/*
 * Ties a picture drawn off screen to the device that holds it: handle and device serial are stored
 * as a pair, and the destructor passes on both. Reads go through the current world's device, and a
 * failed read makes ToTexture return null.
 */
#include "render/RenderTexture.h"

#include <algorithm>
#include <vector>

#include "render/Graphics.h"
#include "render/RenderDevice.h"
#include "render/Texture2D.h"

namespace Engine {

RenderTexture::RenderTexture(std::string name, const int32_t width, const int32_t height)
    : name_(std::move(name)), width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)) {}

RenderTexture::~RenderTexture() {
    if (!deviceHandle_.IsNull()) Graphics::ReleaseRenderTarget(deviceHandle_, deviceSerial_);
}

void RenderTexture::SetDeviceHandle(const RenderTargetHandle handle, const uint32_t deviceSerial) const {
    deviceHandle_ = handle;
    deviceSerial_ = deviceSerial;
}

bool RenderTexture::ReadPixels(const RectInt& area, const std::span<uint8_t> rgba) const {
    return Graphics::Device().ReadTargetPixels(*this, area, rgba);
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture(std::string name) const {
    // Four bytes a pixel: at the largest size, 8192 x 8192, this is 268435456 bytes.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    if (!ReadPixels(RectInt(0, 0, width_, height_), pixels)) return nullptr;
    return Texture2D::Create(std::move(name), width_, height_, pixels);
}

}  // namespace Engine
