#pragma once
// Engine::Graphics: the device drawing now (the null device until a window gives its own).
#include <cstdint>

namespace Engine {

class RenderDevice;

class Graphics {
public:
    static RenderDevice& Device();
    // Null restores the null device. The caller keeps `device` alive while it is set.
    static void SetDevice(RenderDevice* device);
    static bool IsHeadless();
    static void ReleaseTexture(uint32_t handle);
};

}  // namespace Engine
