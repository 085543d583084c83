#include "render/Graphics.h"

#include "engine/World.h"
#include "render/RenderDevice.h"

namespace Engine {

namespace {

// Each world draws on its own device: the null device it starts with, or the one its window
// set.
struct GraphicsState {
    NullRenderDevice null;
    RenderDevice* device = nullptr;
};
GraphicsState& State() {
    static const WorldLocal<GraphicsState> state;
    return *state;
}

// An upload is freed only by the device that made it, and only while that device is the one
// drawing now (its context current here). One whose device is gone has nothing left to free,
// and is not asked about the world: it may go as the program ends, after the worlds.
template <class Handle>
RenderDevice* HolderOf(const Handle handle, const uint32_t serial) {
    if (handle.IsNull() || !RenderDevice::IsAlive(serial)) return nullptr;
    RenderDevice& device = Graphics::Device();
    return device.Serial() == serial ? &device : nullptr;
}

}  // namespace

RenderDevice& Graphics::Device() {
    GraphicsState& s = State();
    return s.device != nullptr ? *s.device : s.null;
}
void Graphics::SetDevice(RenderDevice* const device) { State().device = device; }
bool Graphics::IsHeadless() { return Device().IsNull(); }
void Graphics::ReleaseTexture(const TextureHandle handle, const uint32_t serial) {
    if (RenderDevice* const device = HolderOf(handle, serial)) device->ReleaseTexture(handle);
}
void Graphics::UploadMesh(const Mesh& mesh) { Device().UploadMesh(mesh); }
void Graphics::ReleaseRenderTarget(const RenderTargetHandle handle, const uint32_t serial) {
    if (RenderDevice* const device = HolderOf(handle, serial)) device->ReleaseRenderTarget(handle);
}
void Graphics::ReleaseMesh(const MeshHandle handle, const uint32_t serial) {
    if (RenderDevice* const device = HolderOf(handle, serial)) device->ReleaseMesh(handle);
}

}  // namespace Engine
