#include "render/Graphics.h"

#include "render/RenderDevice.h"

namespace Engine {

namespace {
// Never destroyed: textures and meshes held in statics may release through it at exit.
NullRenderDevice& Null() {
    static NullRenderDevice* const device = new NullRenderDevice;
    return *device;
}
RenderDevice* gDevice = nullptr;
}  // namespace

RenderDevice& Graphics::Device() { return gDevice != nullptr ? *gDevice : Null(); }
void Graphics::SetDevice(RenderDevice* const device) { gDevice = device; }
bool Graphics::IsHeadless() { return Device().IsNull(); }
void Graphics::ReleaseTexture(const uint32_t handle, const uint32_t serial) {
    if (Device().Serial() == serial) Device().ReleaseTexture(handle);
}
void Graphics::UploadMesh(const Mesh& mesh) { Device().UploadMesh(mesh); }
void Graphics::ReleaseMesh(const uint32_t handle, const uint32_t serial) {
    if (Device().Serial() == serial) Device().ReleaseMesh(handle);
}

}  // namespace Engine
