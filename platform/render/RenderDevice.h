#pragma once
// Engine::RenderDevice: what draws. The OpenGL device (GlRenderDevice, made by the Window)
// and the null device (NullRenderDevice: headless runs and most tests) take the same calls.
//
// A frame: BeginFrame, the scene's views (Graphics::Render walks the cameras), screen-space
// triangles submitted at any time during the frame, EndFrame. The screen triangles are drawn
// after the 3D scene, alpha-blended, by ascending sort order and then submission order.
// A steady frame allocates nothing: buffers keep their capacity from frame to frame.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Rect.h"

namespace Engine {

class Texture2D;

// A vertex of the screen-space batch: pixels from the bottom left, texture coordinates,
// and a colour packed 0xAABBGGRR (red in the low byte) that multiplies the texture.
struct ScreenVertex {
    float X, Y, U, V;
    uint32_t Rgba;
};

// The screen triangles of one frame, kept as submitted and handed out in draw order.
class ScreenBatch {
public:
    struct Command {
        const Texture2D* texture;  // null: plain white
        int32_t sortOrder;
        uint32_t sequence;
        uint32_t firstIndex;  // into Indices()
        uint32_t indexCount;
        bool clipped;
        RectInt clip;
    };

    ScreenBatch();
    void Clear();
    // Indices are relative to `vertices`; those out of range drop the submission (logged).
    void Submit(const Texture2D* texture, std::span<const ScreenVertex> vertices, std::span<const uint32_t> indices,
                int32_t sortOrder, const RectInt* clip);
    // Commands by sort order, then submission order.
    std::span<const Command> Sorted();
    std::span<const ScreenVertex> Vertices() const { return vertices_; }
    std::span<const uint32_t> Indices() const { return indices_; }
    std::size_t CommandCount() const { return commands_.size(); }

private:
    std::vector<ScreenVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Command> commands_;
    bool sorted_ = true;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual bool IsNull() const = 0;

    // Starts a frame of `width` x `height` pixels, cleared to `clearColor`.
    virtual void BeginFrame(int32_t width, int32_t height, const Color& clearColor) = 0;
    // Draws what the frame still holds (the screen batch) and ends it.
    virtual void EndFrame() = 0;

    void SubmitScreenTriangles(const Texture2D* texture /* null = white */, std::span<const ScreenVertex> vertices,
                               std::span<const uint32_t> indices, int32_t sortOrder, const RectInt* clip /* null = none */) {
        screen_.Submit(texture, vertices, indices, sortOrder, clip);
    }
    ScreenBatch& Screen() { return screen_; }

    // Copies the last frame's pixels in `area` (bottom row first, RGBA8) into `rgba`;
    // false when nothing was drawn there or the sizes disagree.
    virtual bool ReadPixels(const RectInt& area, std::span<uint8_t> rgba) = 0;

    // Frees a texture's upload (called as the texture goes).
    virtual void ReleaseTexture(uint32_t handle) = 0;

protected:
    ScreenBatch screen_;
};

// Draws nothing; keeps the screen batch of the frame until the next BeginFrame so tests can
// read what would have been drawn.
class NullRenderDevice final : public RenderDevice {
public:
    bool IsNull() const override { return true; }
    void BeginFrame(int32_t width, int32_t height, const Color& clearColor) override;
    void EndFrame() override;
    bool ReadPixels(const RectInt&, std::span<uint8_t>) override { return false; }
    void ReleaseTexture(uint32_t) override {}
    int32_t FramesEnded() const { return framesEnded_; }

private:
    int32_t framesEnded_ = 0;
};

// Packs a colour into a ScreenVertex's 0xAABBGGRR.
inline uint32_t PackRgba(const Color32 c) {
    return c.r | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}

}  // namespace Engine
