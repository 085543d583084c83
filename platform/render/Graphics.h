#pragma once
// Engine::Graphics: the device drawing now (the null device until a window gives its own), one
// per world.
#include <cstdint>

#include "render/RenderHandle.h"

namespace Engine {

class Mesh;
class RenderDevice;

class Graphics {
public:
    // Draws the scene through every enabled camera in depth order, then the frame's screen
    // triangles, on the current device: one frame from BeginFrame to EndFrame.
    static void RenderFrame();
    // The scene's views only, inside a frame begun elsewhere.
    static void RenderScene();
    // Adds RenderFrame to the loop's drawing phase (once); RemoveDrawingHook takes it away.
    static void AddDrawingHook();
    static void RemoveDrawingHook();
    static void UploadMesh(const Mesh& mesh);
    static void ReleaseMesh(MeshHandle handle, uint32_t serial);
    static void ReleaseRenderTarget(RenderTargetHandle handle, uint32_t serial);

    static RenderDevice& Device();
    // Null restores the null device. The caller keeps `device` alive while it is set.
    static void SetDevice(RenderDevice* device);
    static bool IsHeadless();
    // Frees an upload if the current device holds it (`serial` names the device that made it).
    static void ReleaseTexture(TextureHandle handle, uint32_t serial);
};

}  // namespace Engine
