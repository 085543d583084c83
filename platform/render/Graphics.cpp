#include "render/Graphics.h"

#include "render/RenderDevice.h"

namespace Engine {

namespace {
NullRenderDevice& Null() {
    static NullRenderDevice device;
    return device;
}
RenderDevice* gDevice = nullptr;
}  // namespace

RenderDevice& Graphics::Device() { return gDevice != nullptr ? *gDevice : Null(); }
void Graphics::SetDevice(RenderDevice* const device) { gDevice = device; }
bool Graphics::IsHeadless() { return Device().IsNull(); }
void Graphics::ReleaseTexture(const uint32_t handle) { Device().ReleaseTexture(handle); }

}  // namespace Engine
