#pragma once
// The OpenGL 3.3 core device. Made by the Window once its context is current; every call
// needs that context current on the calling thread.
#include <cstdint>
#include <string>
#include <vector>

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
    void ReleaseTexture(TextureHandle handle) override;

    // Binds `texture` (uploading it when its pixels changed) to `unit`; null binds white.
    void BindTexture(const Texture2D* texture, int32_t unit);

    void SetLighting(const LightingSetup& lighting) override { lighting_ = lighting; }
    void BeginShadowPass(const Matrix4x4& lightViewProjection) override;
    void EndShadowPass() override;
    void BeginView(const ViewSetup& view) override;
    void DrawSkybox(const Material& material) override;
    void Draw(const DrawItem& item) override;
    void UploadMesh(const Mesh& mesh) override;
    void ReleaseMesh(MeshHandle handle) override;
    bool ReadTargetPixels(const RenderTexture& target, const RectInt& area, std::span<uint8_t> rgba) override;
    void ReleaseRenderTarget(RenderTargetHandle handle) override;

    static constexpr int32_t kShadowMapSize = 2048;

private:
    struct Program {
        uint32_t id = 0;
        bool failed = false;
        int32_t model = -1, viewProjection = -1, bones = -1, skinned = -1;
        int32_t lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
        int32_t shadowMatrix = -1, shadowMap = -1, shadowStrength = -1, receiveShadows = -1;
        int32_t inverseViewProjection = -1, time = -1;
        std::vector<int32_t> properties;  // uniform location per property id; -2 not looked up yet
    };
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        std::size_t vboBytes = 0, iboBytes = 0;
        bool used = false;
    };
    void DrawScreenBatch();
    Program* ProgramFor(const Material& material);
    bool BuildProgram(const Shader& shader, Program& program);
    void BindFrameUniforms(const Program& program) const;
    void ApplyProperties(Program& program, const Material& material, const PropertySet* block);
    void ApplyRenderState(const Shader& shader);
    const GpuMesh* Prepare(const Mesh& mesh);

    std::vector<Program> programs_;  // by shader index
    std::vector<GpuMesh> meshes_;    // handle - 1
    std::vector<uint32_t> freeMeshes_;  // handles of released slots, handed out again first
    struct GpuTarget {
        uint32_t fbo = 0, color = 0, depth = 0;
    };
    std::vector<GpuTarget> targets_;  // handle - 1; a released slot keeps fbo 0
    uint32_t TargetFbo(const RenderTexture& target);
    struct GpuVertex {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t color[4];
        uint8_t bones[4];
        float weights[4];
    };
    std::vector<GpuVertex> staging_;
    std::vector<uint32_t> stagingIndices_;
    std::vector<uint32_t> rangesScratch_;
    LightingSetup lighting_;
    ViewSetup view_;
    Matrix4x4 viewProjection_ = Matrix4x4::identity;
    Matrix4x4 shadowViewProjection_ = Matrix4x4::identity;
    bool inShadowPass_ = false;
    uint32_t shadowFbo_ = 0;
    uint32_t shadowDepth_ = 0;
    uint32_t shadowProgram_ = 0;
    int32_t shadowModel_ = -1, shadowViewProjectionLocation_ = -1, shadowBones_ = -1, shadowSkinned_ = -1;
    uint32_t fullscreenVao_ = 0;
    uint32_t fullscreenVbo_ = 0;
    const Program* bound_ = nullptr;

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
