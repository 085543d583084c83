#pragma once
// Engine::RenderDevice: what draws. The OpenGL device (render_gl's GlRenderDevice, made by the window)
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
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "render/RenderHandle.h"

namespace Engine {

class Material;
class Mesh;
class PropertySet;
class RenderTexture;
class Shader;
class Texture2D;

// One camera's view of the frame.
struct ViewSetup {
    RectInt viewport;
    Matrix4x4 view;        // world to eye space (looking down -z)
    Matrix4x4 projection;  // eye to clip space
    Vector3 cameraPosition;
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::black;
    const RenderTexture* target = nullptr;  // null: the screen
};

// The scene's light for the views that follow.
struct LightingSetup {
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color = Color::white;
    float intensity = 1.0f;
    Color ambient{0.3f, 0.3f, 0.3f, 1.0f};
    bool shadows = false;
    float shadowStrength = 0.7f;
    Matrix4x4 shadowViewProjection = Matrix4x4::identity;  // world to the shadow map's clip space
};

// One mesh (or sub-mesh) drawn with one material.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int32_t subMesh = 0;
    const Material* material = nullptr;
    const PropertySet* block = nullptr;     // overrides for this renderer, may be null
    Matrix4x4 model = Matrix4x4::identity;  // ignored when skinned: bones are in world space
    const Matrix4x4* bones = nullptr;
    int32_t boneCount = 0;
    bool receiveShadows = true;
    float distance = 0.0f;  // from the camera, for sorting
    int32_t queue = 2000;
    int32_t sortingOrder = 0;
    uint32_t sequence = 0;  // collection order, breaking ties
};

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
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;
    virtual bool IsNull() const = 0;
    // Unique per device made in the run, whichever thread made it: uploads remember which
    // device holds them, so a texture or mesh drawn by a later window is uploaded again rather
    // than mistaken.
    uint32_t Serial() const { return serial_; }
    // Whether the device of that serial still exists (any thread's). An upload that outlives
    // its device has nothing to free.
    static bool IsAlive(uint32_t serial);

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
    virtual void ReleaseTexture(TextureHandle handle) = 0;

    // ---- [the 3D scene (Graphics::Render drives these)]
    virtual void SetLighting(const LightingSetup& lighting) = 0;
    // Depth of the shadow casters from the light; Draw calls until EndShadowPass go there.
    virtual void BeginShadowPass(const Matrix4x4& lightViewProjection) = 0;
    virtual void EndShadowPass() = 0;
    virtual void BeginView(const ViewSetup& view) = 0;
    virtual void DrawSkybox(const Material& material) = 0;
    virtual void Draw(const DrawItem& item) = 0;
    virtual void UploadMesh(const Mesh& mesh) = 0;
    virtual void ReleaseMesh(MeshHandle handle) = 0;
    // What a camera last drew into `target`; false when it cannot be read.
    virtual bool ReadTargetPixels(const RenderTexture& target, const RectInt& area, std::span<uint8_t> rgba) = 0;
    virtual void ReleaseRenderTarget(RenderTargetHandle handle) = 0;

    // Draws of the frame so far (shadow casters included).
    int32_t DrawCount() const { return drawCount_; }

protected:
    ScreenBatch screen_;
    int32_t drawCount_ = 0;

private:
    uint32_t serial_;
};

// Draws nothing and uploads nothing (every resource's handle stays null); keeps the screen
// batch of the frame until the next BeginFrame so tests can read what would have been drawn.
// The 3D draws of the frame are kept too (in order, shadow casters apart), with the views.
class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice();
    bool IsNull() const override { return true; }
    void BeginFrame(int32_t width, int32_t height, const Color& clearColor) override;
    void EndFrame() override;
    bool ReadPixels(const RectInt&, std::span<uint8_t>) override { return false; }
    void ReleaseTexture(TextureHandle) override {}
    void SetLighting(const LightingSetup& lighting) override { lighting_ = lighting; }
    void BeginShadowPass(const Matrix4x4&) override { inShadowPass_ = true; }
    void EndShadowPass() override { inShadowPass_ = false; }
    void BeginView(const ViewSetup& view) override;
    void DrawSkybox(const Material&) override { ++skyboxes_; }
    void Draw(const DrawItem& item) override;
    void UploadMesh(const Mesh&) override {}
    void ReleaseMesh(MeshHandle) override {}
    bool ReadTargetPixels(const RenderTexture&, const RectInt&, std::span<uint8_t>) override { return false; }
    void ReleaseRenderTarget(RenderTargetHandle) override {}

    int32_t FramesEnded() const { return framesEnded_; }
    std::span<const DrawItem> Draws() const { return draws_; }
    std::span<const DrawItem> ShadowDraws() const { return shadowDraws_; }
    std::span<const ViewSetup> Views() const { return views_; }
    const LightingSetup& Lighting() const { return lighting_; }
    int32_t Skyboxes() const { return skyboxes_; }

private:
    int32_t framesEnded_ = 0;
    int32_t skyboxes_ = 0;
    bool inShadowPass_ = false;
    LightingSetup lighting_;
    std::vector<DrawItem> draws_;
    std::vector<DrawItem> shadowDraws_;
    std::vector<ViewSetup> views_;
};

// Packs a colour into a ScreenVertex's 0xAABBGGRR.
inline uint32_t PackRgba(const Color32 c) {
    return c.r | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}

}  // namespace Engine
