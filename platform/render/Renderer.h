#pragma once
// The drawable components: the Renderer base (materials, property block, shadow flags),
// MeshFilter and MeshRenderer, SkinnedMeshRenderer (GPU skinning, four weights a vertex),
// LineRenderer, ParticleSystem, LODGroup, the directional Light and RenderSettings.
//
// Sections: [Renderer] [Meshes] [Skinned] [Lines] [Particles] [LOD] [Lights]
//
// Renderers register while enabled; Graphics::Render draws them through every camera. A
// renderer's shared materials may be shared by many renderers; GetMaterial() gives the
// renderer a copy of its own (made once) so a change there touches nothing else, and a
// property block overrides values for this renderer only, without any copy.
// A steady frame allocates nothing: lines and particles rebuild their meshes in place.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace Engine {

class Camera;
class Transform;
struct DrawList;

// ---- [Renderer]
enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
public:
    static std::span<Renderer* const> AllRenderers();

    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use (named "<name> (Instance)").
    Material* GetMaterial();
    // Adds a material drawn over every sub-mesh (a second pass, as the ground shadow).
    void AddMaterial(std::shared_ptr<Material> material) { materials_.push_back(std::move(material)); }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }
    void ClearPropertyBlock() { block_.Clear(); }

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(const ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(const bool receive) { receiveShadows_ = receive; }
    int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(const int32_t order) { sortingOrder_ = order; }

    // The world box this renderer draws in (for culling and level of detail).
    virtual Bounds WorldBounds() const = 0;
    // True when the last frame drew it through some camera.
    bool IsVisible() const { return visible_; }
    // Raised for each camera about to draw this renderer (before its pose is read), so an
    // object can turn toward whichever camera draws it. Not raised for the shadow pass.
    Event<const Camera&> OnWillRenderObject;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend struct SceneDraw;
    friend class LODGroup;
    // Adds this renderer's draws for `camera` to `list`.
    virtual void Collect(const Camera& camera, DrawList& list) = 0;
    void AddMeshDraws(const Mesh& mesh, const Matrix4x4& model, std::span<const Matrix4x4> bones, float distance,
                      DrawList& list) const;

    std::vector<std::shared_ptr<Material>> materials_;
    MaterialPropertyBlock block_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool ownsInstance_ = false;
    bool visible_ = false;
    bool lodVisible_ = true;  // chosen by its LOD group for the camera being drawn
    int32_t sortingOrder_ = 0;
};

// ---- [Meshes]
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;

protected:
    void Collect(const Camera& camera, DrawList& list) override;
};

// ---- [Skinned]
// The mesh's vertices move with `Bones` (bone i's world matrix times bind pose i); the
// local bounds are the box around the skinned figure relative to the root bone.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int32_t kMaxBones = 64;

    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::vector<Transform*>& Bones() const { return bones_; }
    void SetBones(std::vector<Transform*> bones);
    Transform* RootBone() const { return rootBone_; }
    void SetRootBone(Transform* root) { rootBone_ = root; }
    const Bounds& LocalBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    // The skinning matrices of the last draw (bone world times bind pose).
    std::span<const Matrix4x4> SkinMatrices() const { return skin_; }

    Bounds WorldBounds() const override;

protected:
    void Collect(const Camera& camera, DrawList& list) override;

private:
    void UpdateSkin();
    std::shared_ptr<Mesh> mesh_;
    std::vector<Transform*> bones_;
    std::vector<Ref<Transform>> boneRefs_;
    Transform* rootBone_ = nullptr;
    Ref<Transform> rootRef_;
    Bounds localBounds_{Vector3::zero, Vector3(1, 2, 1)};
    std::vector<Matrix4x4> skin_;
    int32_t skinnedFrame_ = -1;
};

// ---- [Lines]
// A strip through the points, turned to face the camera, its width and colour running from
// the start values to the end values.
class LineRenderer : public Renderer {
public:
    LineRenderer();
    int32_t PositionCount() const { return static_cast<int32_t>(positions_.size()); }
    void SetPositionCount(int32_t count);
    void SetPosition(int32_t index, const Vector3& position);
    Vector3 GetPosition(int32_t index) const;
    void SetPositions(std::span<const Vector3> positions);
    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& EndColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    float StartWidth() const { return startWidth_; }
    void SetStartWidth(const float w) { startWidth_ = w; }
    float EndWidth() const { return endWidth_; }
    void SetEndWidth(const float w) { endWidth_ = w; }
    bool UseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(const bool world) { worldSpace_ = world; }
    bool Loop() const { return loop_; }
    void SetLoop(const bool loop) { loop_ = loop; }
    // The strip last built (for tests and tools).
    const Mesh& BuiltMesh() const { return mesh_; }

    Bounds WorldBounds() const override;

protected:
    void Collect(const Camera& camera, DrawList& list) override;

private:
    void Build(const Vector3& eye);
    std::vector<Vector3> positions_;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    bool worldSpace_ = true;
    bool loop_ = false;
    Mesh mesh_{"Line"};
    std::vector<Vector3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uv_;
    std::vector<int32_t> indices_;
};

// ---- [Particles]
// Billboard particles born in a box around the object (rain, snow, splashes), moving under
// their speed and gravity, fading over their life. Draws use its own random numbers, never
// the game's generator, so particles do not change how a match plays.
class ParticleSystem : public Renderer {
public:
    struct MainSettings {
        bool looping = true;
        float startLifetime = 2.0f;
        float startSpeed = 5.0f;
        float startSize = 0.1f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;
        int32_t maxParticles = 1000;
        bool playOnAwake = true;
        // 0: each particle a square facing the camera, startSize across. Above 0: a streak
        // startSize wide reaching back along the particle's path for this many seconds of its
        // travel (falling rain).
        float stretchSeconds = 0.0f;
    };
    struct EmissionSettings {
        float rateOverTime = 10.0f;  // particles a second
    };
    struct ShapeSettings {
        Vector3 boxSize{1, 0, 1};      // where particles are born, around the object
        Vector3 direction{0, 1, 0};    // the direction of their start speed
        float randomDirection = 0.0f;  // 0 straight along `direction`, 1 anywhere
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
    };

    ParticleSystem();
    MainSettings& Main() { return main_; }
    EmissionSettings& Emission() { return emission_; }
    ShapeSettings& Shape() { return shape_; }

    void Play();
    void Stop(bool clear = false);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    void Emit(int32_t count);
    // Advances the particles by `seconds` (Update does this with the frame's time).
    void Simulate(float seconds);
    int32_t ParticleCount() const { return static_cast<int32_t>(particles_.size()); }
    std::span<const Particle> Particles() const { return particles_; }
    void SetRandomSeed(uint32_t seed) { random_ = seed != 0 ? seed : 1; }

    void Awake() override;
    void Update() override;
    Bounds WorldBounds() const override;

protected:
    void Collect(const Camera& camera, DrawList& list) override;

private:
    float Next01();
    MainSettings main_;
    EmissionSettings emission_;
    ShapeSettings shape_;
    std::vector<Particle> particles_;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    uint32_t random_ = 0x9e3779b9u;
    Mesh mesh_{"Particles"};
    std::vector<Vector3> vertices_;
    std::vector<Color32> colors_;
    std::vector<Vector2> uv_;
    std::vector<int32_t> indices_;
};

// ---- [LOD]
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;  // the level holds while the group is at least this tall
    std::vector<Renderer*> renderers;
};

// Shows one level of its renderers per camera: the first whose transition height the group's
// screen height (its size over the view's height at its distance) reaches; none below the last.
class LODGroup : public Component {
public:
    static std::span<LODGroup* const> AllGroups();

    void SetLODs(std::vector<LOD> lods);
    const std::vector<LOD>& GetLODs() const { return lods_; }
    int32_t LodCount() const { return static_cast<int32_t>(lods_.size()); }
    float Size() const { return size_; }
    void SetSize(const float size) { size_ = size; }
    // -1 lets the distance choose.
    void ForceLOD(const int32_t index) { forced_ = index; }
    // The level for `camera` (-1: culled), and the group's screen height there.
    int32_t LevelFor(const Camera& camera, float* screenHeight = nullptr) const;
    void RecalculateBounds();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct SceneDraw;
    void Choose(const Camera& camera) const;
    void ShowAll() const;
    std::vector<LOD> lods_;
    std::vector<Ref<Renderer>> refs_;
    float size_ = 1.0f;
    int32_t forced_ = -1;
};

// ---- [Lights]
enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };

// A directional light shines along its transform's forward.
class Light : public Component {
public:
    static std::span<Light* const> AllLights();

    LightType Type() const { return type_; }
    void SetType(const LightType type) { type_ = type; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(const float i) { intensity_ = i; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(const LightShadows s) { shadows_ = s; }
    float ShadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(const float s) { shadowStrength_ = s; }
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    LightShadows shadows_ = LightShadows::Hard;
    float shadowStrength_ = 0.7f;
};

class RenderSettings {
public:
    static const std::shared_ptr<Material>& Skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static const Color& AmbientLight();
    static void SetAmbientLight(const Color& color);
    // The light the sky and shadows follow; the first enabled directional light when unset.
    static Light* Sun();
    static void SetSun(Light* light);
    // Metres around the main camera's view that the shadow map covers.
    static float ShadowDistance();
    static void SetShadowDistance(float metres);
    static void Reset();
};

}  // namespace Engine
