#pragma once
// The OpenGL 3.3 core device. Made by the Window once its context is current; every call
// needs that context current on the calling thread.
#include <cstdint>
#include <string>

#include "render/RenderDevice.h"

namespace Engine {

class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;
    // False with `error` set when the device's own programs do not build.
    bool Ready(std::string& error) const;

    bool IsNull() const override { return false; }
    void BeginFrame(int32_t width, int32_t height, const Color& clearColor) override;
    void EndFrame() override;
    // Reads the frame just drawn (call before the window presents it).
    bool ReadPixels(const RectInt& area, std::span<uint8_t> rgba) override;
    void ReleaseTexture(uint32_t handle) override;

    // Binds `texture` (uploading it when its pixels changed) to `unit`; null binds white.
    void BindTexture(const Texture2D* texture, int32_t unit);

private:
    void DrawScreenBatch();

    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t screenProgram_ = 0;
    int32_t screenSizeLocation_ = -1;
    uint32_t screenVao_ = 0;
    uint32_t screenVbo_ = 0;
    uint32_t screenIbo_ = 0;
    std::size_t screenVboBytes_ = 0;
    std::size_t screenIboBytes_ = 0;
    uint32_t white_ = 0;
    std::string error_;
};

// Compiles and links a vertex and a fragment stage; 0 with `error` set on failure.
uint32_t BuildGlProgram(const char* vertex, const char* fragment, const std::string& name, std::string& error);

}  // namespace Engine
