// The drawable components.
//
// Sections: [Renderer] [Meshes] [Skinned] [Lines] [Particles] [LOD] [Lights]
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/Camera.h"
#include "render/DrawList.h"

namespace Engine {

namespace {

// One list for each component type in each world: the static belongs to the instantiation for T,
// and dereferencing it picks the current world's list. Renderers of all kinds share the list of
// Renderer, because OnEnable names that type.
template <class T>
std::vector<T*>& Registry() {
    static WorldLocal<std::vector<T*>> list;
    return *list;
}

template <class T>
void Register(T* item) {
    Registry<T>().push_back(item);
}

// Erases every match and keeps the order of the rest; an item that is not listed is no error. The
// list shifts, so a span from AllRenderers, AllGroups or AllLights must not be kept across an
// enable or disable.
template <class T>
void Unregister(T* item) {
    std::erase(Registry<T>(), item);
}

float DistanceTo(const Vector3& eye, const Vector3& point) { return (point - eye).Magnitude(); }

}  // namespace

// ---- [Renderer]

std::span<Renderer* const> Renderer::AllRenderers() { return Registry<Renderer>(); }
void Renderer::OnEnable() { Register<Renderer>(this); }
void Renderer::OnDisable() { Unregister<Renderer>(this); }

// Replaces slot 0 and leaves further materials alone. Clearing ownsInstance_ makes the next
// GetMaterial copy again; otherwise edits would go straight into the shared material.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_[0] = std::move(material);
    }
    ownsInstance_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsInstance_ = false;
}

// Copies on first use: slot 0 is swapped for a private copy, so edits stay with this renderer.
// Later calls return the same copy until a setter puts a shared material back. The raw pointer
// does not keep the material alive, so do not hold it past such a setter.
Material* Renderer::GetMaterial() {
    if (materials_.empty() || materials_[0] == nullptr) return nullptr;
    if (!ownsInstance_) {
        auto instance = std::make_shared<Material>(*materials_[0]);
        instance->SetName(materials_[0]->Name() + " (Instance)");
        materials_[0] = std::move(instance);
        ownsInstance_ = true;
    }
    return materials_[0].get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

// The last step of each Collect in this file: turns a mesh and the renderer's materials into draw
// items. An item points at the mesh, material, block values and bones instead of copying them, so
// those must stay in place until the list has been drawn.
void Renderer::AddMeshDraws(const Mesh& mesh, const Matrix4x4& model, const std::span<const Matrix4x4> bones,
                            const float distance, DrawList& list) const {
    const int32_t subMeshes = mesh.SubMeshCount();
    for (std::size_t m = 0; m < materials_.size(); ++m) {
        const Material* const material = materials_[m].get();
        if (material == nullptr || material->GetShader() == nullptr) continue;
        // Materials queued after GeometryLast, and skyboxes, cast no shadow.
        if (list.shadowPass && (material->RenderQueue() > RenderQueue::GeometryLast || material->GetShader()->Skybox())) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.material = material;
        item.block = block_.IsEmpty() ? nullptr : &block_.Values();
        item.model = model;
        item.bones = bones.empty() ? nullptr : bones.data();
        item.boneCount = static_cast<int32_t>(bones.size());
        item.receiveShadows = receiveShadows_;
        item.distance = distance;
        item.queue = material->RenderQueue();
        item.sortingOrder = sortingOrder_;
        // Material i draws sub-mesh i; materials past the last sub-mesh draw every sub-mesh again.
        if (static_cast<int32_t>(m) < subMeshes) {
            item.subMesh = static_cast<int32_t>(m);
            list.Add(item);
        } else {
            // With two sub-meshes and three materials, the third material adds two items, four in
            // all. With fewer materials than sub-meshes, the sub-meshes left over are not drawn.
            for (int32_t s = 0; s < subMeshes; ++s) {
                item.subMesh = s;
                list.Add(item);
            }
        }
    }
}

// ---- [Meshes]

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* const filter = GetComponent<MeshFilter>();
    // Without a mesh the bounds shrink to a point at the transform.
    if (filter == nullptr || !filter->SharedMesh()) return {GetTransform()->Position(), Vector3::zero};
    return filter->SharedMesh()->GetBounds().Transformed(GetTransform()->LocalToWorldMatrix());
}

void MeshRenderer::Collect(const Camera&, DrawList& list) {
    const MeshFilter* const filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) return;
    const Matrix4x4 model = GetTransform()->LocalToWorldMatrix();
    const Bounds bounds = filter->SharedMesh()->GetBounds().Transformed(model);
    if (!list.Visible(bounds)) return;
    // The distance runs to the centre of the bounds, not to the transform's origin, which may lie
    // far from the visible mesh.
    AddMeshDraws(*filter->SharedMesh(), model, {}, DistanceTo(list.eye, bounds.center), list);
}

// ---- [Skinned]

void SkinnedMeshRenderer::SetBones(std::vector<Transform*> bones) {
    // Too many bones are logged and the tail is cut off; the rest are still used.
    if (static_cast<int32_t>(bones.size()) > kMaxBones) {
        Log::Error("SkinnedMeshRenderer '" + Name() + "': " + std::to_string(bones.size()) + " bones, at most " +
                   std::to_string(kMaxBones) + " are drawn");
        bones.resize(kMaxBones);
    }
    bones_ = std::move(bones);
    // UpdateSkin walks boneRefs_ and writes skin_ by the same index, so the two must keep equal
    // lengths.
    boneRefs_.assign(bones_.begin(), bones_.end());
    skin_.assign(bones_.size(), Matrix4x4::identity);
    // Forgets the frame last skinned, so new bones take effect even if the skin was already
    // computed in this one.
    skinnedFrame_ = -1;
}

void SkinnedMeshRenderer::UpdateSkin() {
    // Once a frame however many cameras and passes draw it.
    if (skinnedFrame_ == Time::FrameCount()) return;
    // Bones that move later in this frame are picked up in the next one.
    skinnedFrame_ = Time::FrameCount();
    // Needs a mesh; Collect has already returned when there is none.
    const auto& bindposes = mesh_->Bindposes();
    for (std::size_t i = 0; i < boneRefs_.size(); ++i) {
        const Transform* const bone = boneRefs_[i].Get();
        // A bone that is gone falls back to the renderer's own transform, so the vertices bound to
        // it stay with the object.
        const Matrix4x4 world = bone != nullptr ? bone->LocalToWorldMatrix() : GetTransform()->LocalToWorldMatrix();
        // The bind pose takes a vertex from mesh space into the bone's space, and the bone's
        // matrix then takes it to the world. A bone past the end of the bind poses uses its matrix
        // alone.
        skin_[i] = i < bindposes.size() ? world * bindposes[i] : world;
    }
}

// The box is the stored local one moved by the root bone, or by the renderer's transform without a
// root. Posed vertices are not looked at, so localBounds_ has to be roomy enough for the whole
// animation.
Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Transform* const root = rootRef_.Get() != nullptr ? rootRef_.Get() : GetTransform();
    return localBounds_.Transformed(root->LocalToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(const Camera&, DrawList& list) {
    if (!mesh_) return;
    // Must come before WorldBounds, which reads rootRef_ and would otherwise use the previous
    // root.
    if (rootRef_.Get() != rootBone_) rootRef_ = rootBone_;
    const Bounds bounds = WorldBounds();
    if (!list.Visible(bounds)) return;
    // Without bones the mesh is drawn rigidly with the renderer's own matrix.
    if (bones_.empty()) {
        AddMeshDraws(*mesh_, GetTransform()->LocalToWorldMatrix(), {}, DistanceTo(list.eye, bounds.center), list);
        return;
    }
    UpdateSkin();
    // The skin matrices already lead to world space. Passing the transform as the model as well
    // would move the mesh twice.
    AddMeshDraws(*mesh_, Matrix4x4::identity, skin_, DistanceTo(list.eye, bounds.center), list);
}

// ---- [Lines]

LineRenderer::LineRenderer() {
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
}

// A negative count empties the line. Shrinking drops points from the end, growing keeps those
// already set.
void LineRenderer::SetPositionCount(const int32_t count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

// An index outside the count is ignored here and reads as zero in GetPosition, so set the count
// first.
void LineRenderer::SetPosition(const int32_t index, const Vector3& position) {
    if (index >= 0 && index < PositionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(const int32_t index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(const std::span<const Vector3> positions) { positions_.assign(positions.begin(), positions.end()); }

Bounds LineRenderer::WorldBounds() const {
    Bounds b;
    if (positions_.empty()) return {GetTransform()->Position(), Vector3::zero};
    const Matrix4x4 model = worldSpace_ ? Matrix4x4::identity : GetTransform()->LocalToWorldMatrix();
    // Starts at the first point so that the box grows from the line itself.
    b.center = model.MultiplyPoint3x4(positions_[0]);
    for (const Vector3& p : positions_) b.Encapsulate(model.MultiplyPoint3x4(p));
    // Half of the wider end is added on all axes, because the strip turns with the viewer and its
    // width can lean any way.
    const float w = std::max(startWidth_, endWidth_) * 0.5f;
    b.extents += Vector3(w, w, w);
    return b;
}

// Rebuilds the line as a strip in world space that faces the eye, with two vertices a point and a
// quad between neighbours. The shape depends on the eye, so each Collect that passes culling makes
// it again.
void LineRenderer::Build(const Vector3& eye) {
    // A loop visits its first point again at the end: 4 points give 5 stops and 4 quads, and the
    // modulo below turns index 4 back into 0. Two points cannot close a loop.
    const std::size_t count = positions_.size() + (loop_ && positions_.size() > 2 ? 1 : 0);
    vertices_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
    const Matrix4x4 model = worldSpace_ ? Matrix4x4::identity : GetTransform()->LocalToWorldMatrix();
    const auto point = [&](const std::size_t i) { return model.MultiplyPoint3x4(positions_[i % positions_.size()]); };
    for (std::size_t i = 0; i < count; ++i) {
        // Progress goes by point number, not by length: the third of 5 stops has t 0.5 wherever it
        // lies. Width, colour and u all follow it.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const Vector3 p = point(i);
        // The strip's side at a point: across the line's direction there, square to the view.
        const Vector3 along = (point(std::min(i + 1, count - 1)) - point(i > 0 ? i - 1 : 0));
        Vector3 side = Vector3::Cross(along, eye - p);
        // The cross product vanishes when the neighbouring points coincide or the line runs
        // straight at the eye; a fixed side is used then, as there is no direction to normalise.
        side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : Vector3::right;
        const float half = Mathf::Lerp(startWidth_, endWidth_, t) * 0.5f;
        const Color32 colour(Color::Lerp(startColor_, endColor_, t));
        vertices_.push_back(p - side * half);
        vertices_.push_back(p + side * half);
        colors_.push_back(colour);
        colors_.push_back(colour);
        uv_.push_back({t, 0.0f});
        uv_.push_back({t, 1.0f});
        if (i + 1 < count) {
            // Points 0 and 1 own vertices 0 to 3, which gives the triangles 0 1 2 and 1 3 2.
            const auto base = static_cast<int32_t>(i * 2);
            // Line shaders draw both faces, so one winding serves either side.
            const int32_t quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
            indices_.insert(indices_.end(), quad, quad + 6);
        }
    }
    mesh_.SetVertices(vertices_);
    mesh_.SetColors(colors_);
    mesh_.SetUv(uv_);
    mesh_.SetTriangles(indices_);
    mesh_.RecalculateBounds();
}

void LineRenderer::Collect(const Camera&, DrawList& list) {
    // A single point has no direction to build a strip from.
    if (positions_.size() < 2 || list.shadowPass) return;
    const Bounds bounds = WorldBounds();
    if (!list.Visible(bounds)) return;
    Build(list.eye);
    // Build has already placed the vertices in the world, hence the identity model.
    AddMeshDraws(mesh_, Matrix4x4::identity, {}, DistanceTo(list.eye, bounds.center), list);
}

// ---- [Particles]

ParticleSystem::ParticleSystem() {
    SetShadowCasting(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    // Room for the default limit; main_ still holds its initial values here.
    particles_.reserve(static_cast<std::size_t>(main_.maxParticles));
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) Play();
}

// Live particles and the fraction in emitCarry_ are kept, so this resumes and does not start
// afresh.
void ParticleSystem::Play() {
    playing_ = true;
    paused_ = false;
}

// Without clear only the emission ends: Simulate goes on moving the live particles until their
// lifetime is over.
void ParticleSystem::Stop(const bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

// Returns a value from 0 up to but not including 1: the top 24 bits divided by 2^24, which a float
// holds exactly. The state must not be 0, because shifts and xors would keep it there.
float ParticleSystem::Next01() {
    // xorshift32: cheap, and apart from the game's own generator.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

// Stops at maxParticles; what does not fit is dropped and not made up for later.
void ParticleSystem::Emit(const int32_t count) {
    const Vector3 origin = GetTransform()->Position();
    const Vector3 direction = shape_.direction.SqrMagnitude() > 0.0f ? shape_.direction.Normalized() : Vector3::up;
    for (int32_t i = 0; i < count && static_cast<int32_t>(particles_.size()) < main_.maxParticles; ++i) {
        // Offsets reach half the box to either side, so a size of 2 gives -1 to 1, along the
        // world's axes whatever the transform's rotation. The braces fix the order of the random
        // draws from left to right.
        const Vector3 offset{(Next01() - 0.5f) * shape_.boxSize.x, (Next01() - 0.5f) * shape_.boxSize.y,
                             (Next01() - 0.5f) * shape_.boxSize.z};
        const Vector3 random{Next01() * 2.0f - 1.0f, Next01() * 2.0f - 1.0f, Next01() * 2.0f - 1.0f};
        Vector3 dir = Vector3::Lerp(direction, random, shape_.randomDirection);
        // A blend of opposite directions can cancel out to nearly nothing; the set direction is
        // used then.
        dir = dir.SqrMagnitude() > 1e-8f ? dir.Normalized() : direction;
        particles_.push_back({origin + offset, dir * main_.startSpeed, 0.0f, main_.startLifetime, main_.startSize});
    }
}

// Existing particles age and move before new ones are emitted, so a new particle starts at age 0
// and first moves in the next step.
void ParticleSystem::Simulate(const float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    const Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f) * main_.gravityModifier;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes first and the position uses the new value; swapping the two lines would
        // change the paths.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // The fraction is carried over: 10 a second in steps of 0.25 owes 2.5, emits 2 and keeps 0.5,
    // so the next step emits 3.
    emitCarry_ += emission_.rateOverTime * seconds;
    const auto whole = static_cast<int32_t>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
    if (!main_.looping && particles_.empty() && whole == 0) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

Bounds ParticleSystem::WorldBounds() const {
    Bounds b{GetTransform()->Position(), shape_.boxSize};
    for (const Particle& p : particles_) b.Encapsulate(p.position);
    // A plain quad's corner lies about 0.71 of its size from its centre, so one full start size on
    // each side covers it.
    b.extents += Vector3(main_.startSize, main_.startSize, main_.startSize);
    return b;
}

// Builds one mesh with a quad for each particle, turned to this camera. The whole system is
// therefore culled together and sorted by a single distance.
void ParticleSystem::Collect(const Camera& camera, DrawList& list) {
    if (particles_.empty() || list.shadowPass) return;
    const Bounds bounds = WorldBounds();
    if (!list.Visible(bounds)) return;
    const Transform* const view = camera.GetTransform();
    const Vector3 right = view->Right();
    const Vector3 up = view->Up();
    const Vector3 eye = view->Position();
    vertices_.clear();
    colors_.clear();
    uv_.clear();
    indices_.clear();
    for (const Particle& p : particles_) {
        const float half = p.size * 0.5f;
        // Alpha falls in a straight line over the lifetime: at half the age half is left. The
        // lower bound keeps a zero lifetime from dividing by zero.
        const float fade = 1.0f - Mathf::Clamp01(p.age / std::max(p.lifetime, 1e-4f));
        Color c = main_.startColor;
        c.a *= fade;
        const Color32 colour(c);
        const auto base = static_cast<int32_t>(vertices_.size());
        // The path flown in stretchSeconds: a speed of 10 with 0.05 leaves a tail 0.5 long. A
        // particle that hardly moves gets the plain quad instead.
        const Vector3 trail = p.velocity * main_.stretchSeconds;
        if (main_.stretchSeconds > 0.0f && trail.SqrMagnitude() > 1e-8f) {
            // Across the path, as seen from the camera.
            Vector3 side = Vector3::Cross(trail, p.position - eye);
            // A particle flying straight at or away from the camera has no sideways direction, so
            // the camera's right is used.
            side = side.SqrMagnitude() > 1e-12f ? side.Normalized() * half : right * half;
            // Two corners at the head, then two at the tail, going round the quad. With the
            // coordinates below, v is 0 at the head and 1 at the tail.
            vertices_.push_back(p.position - side);
            vertices_.push_back(p.position + side);
            vertices_.push_back(p.position - trail + side);
            vertices_.push_back(p.position - trail - side);
        } else {
            vertices_.push_back(p.position + (-right - up) * half);
            vertices_.push_back(p.position + (right - up) * half);
            vertices_.push_back(p.position + (right + up) * half);
            vertices_.push_back(p.position + (-right + up) * half);
        }
        for (int k = 0; k < 4; ++k) colors_.push_back(colour);
        uv_.push_back({0, 0});
        uv_.push_back({1, 0});
        uv_.push_back({1, 1});
        uv_.push_back({0, 1});
        // For the second particle base is 4, giving the triangles 4 6 5 and 4 7 6.
        const int32_t quad[6] = {base, base + 2, base + 1, base, base + 3, base + 2};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    mesh_.SetVertices(vertices_);
    mesh_.SetColors(colors_);
    mesh_.SetUv(uv_);
    mesh_.SetTriangles(indices_);
    mesh_.SetBounds(bounds);
    AddMeshDraws(mesh_, Matrix4x4::identity, {}, DistanceTo(list.eye, bounds.center), list);
}

// ---- [LOD]

std::span<LODGroup* const> LODGroup::AllGroups() { return Registry<LODGroup>(); }
void LODGroup::OnEnable() { Register<LODGroup>(this); }
void LODGroup::OnDisable() {
    Unregister<LODGroup>(this);
    // Choose may have left renderers hidden, and a group no longer listed would not show them
    // again.
    ShowAll();
}

void LODGroup::SetLODs(std::vector<LOD> lods) {
    // Has to run on the old references: a renderer missing from the new levels would otherwise
    // stay hidden.
    ShowAll();
    lods_ = std::move(lods);
    refs_.clear();
    for (const LOD& lod : lods_) {
        // All levels are flattened into one list in order. Choose walks it with a running index,
        // so lods_ and refs_ must change together.
        for (Renderer* const r : lod.renderers) refs_.emplace_back(r);
    }
}

void LODGroup::RecalculateBounds() {
    // The box starts at the group's own position and so contains it even when the renderers stand
    // off to one side.
    Bounds b{GetTransform()->Position(), Vector3::zero};
    for (const Ref<Renderer>& r : refs_) {
        if (r.Get() != nullptr) b.Encapsulate(r->WorldBounds());
    }
    const Vector3 s = b.Size();
    size_ = std::max({s.x, s.y, s.z});
}

// Compares the group's size with the height the view covers at its distance. Size 2 at distance 10
// with a 60 degree view: 2 x 10 x tan 30 is about 11.55, so the share is about 0.17. Returns -1
// when no level applies.
int32_t LODGroup::LevelFor(const Camera& camera, float* const screenHeight) const {
    const Transform* const t = GetTransform();
    const float distance = std::max((t->Position() - camera.GetTransform()->Position()).Magnitude(), 1e-4f);
    const float viewHeight = 2.0f * distance * std::tan(camera.FieldOfView() * Mathf::Deg2Rad * 0.5f);
    const Vector3 scale = t->LossyScale();
    const float size = size_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float height = size / viewHeight;
    // Written before the forced level is looked at, so the caller gets the measured height either
    // way.
    if (screenHeight != nullptr) *screenHeight = height;
    // A negative forced_ leaves the choice to the height; a forced level past the last one shows
    // nothing.
    if (forced_ >= 0) return forced_ < LodCount() ? forced_ : -1;
    // The first level whose threshold is reached wins, so levels must be listed from the largest
    // height down.
    for (int32_t i = 0; i < LodCount(); ++i) {
        if (height >= lods_[static_cast<std::size_t>(i)].screenRelativeTransitionHeight) return i;
    }
    return -1;
}

// Writes the choice into the renderers' lodVisible_ flags. They hold one camera's answer at a
// time, so the choice has to be made again before another camera relies on them.
void LODGroup::Choose(const Camera& camera) const {
    const int32_t level = LevelFor(camera);
    std::size_t k = 0;
    for (int32_t i = 0; i < LodCount(); ++i) {
        for (std::size_t j = 0; j < lods_[static_cast<std::size_t>(i)].renderers.size(); ++j, ++k) {
            // k moves on for a missing renderer too, which keeps it in step with lods_.
            if (Renderer* const r = refs_[k].Get()) r->lodVisible_ = false;
        }
    }
    if (level < 0) return;
    // A renderer in several levels shows when any shown level holds it: mark after hiding.
    k = 0;
    // Done in one pass, a renderer in levels 0 and 1 would be shown for level 0 and hidden again
    // at level 1.
    for (int32_t i = 0; i < LodCount(); ++i) {
        for (std::size_t j = 0; j < lods_[static_cast<std::size_t>(i)].renderers.size(); ++j, ++k) {
            if (Renderer* const r = refs_[k].Get(); r != nullptr && i == level) r->lodVisible_ = true;
        }
    }
}

void LODGroup::ShowAll() const {
    for (const Ref<Renderer>& r : refs_) {
        if (Renderer* const renderer = r.Get()) renderer->lodVisible_ = true;
    }
}

// ---- [Lights]

std::span<Light* const> Light::AllLights() { return Registry<Light>(); }
void Light::OnEnable() { Register<Light>(this); }
void Light::OnDisable() { Unregister<Light>(this); }
Vector3 Light::Direction() const { return GetTransform()->Forward(); }

namespace {
// The values a world starts with, and those Reset brings back.
struct Settings {
    std::shared_ptr<Material> skybox;
    Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
    Ref<Light> sun;
    float shadowDistance = 60.0f;
};
Settings& TheSettings() {
    static WorldLocal<Settings> settings;
    return *settings;
}
}  // namespace

const std::shared_ptr<Material>& RenderSettings::Skybox() { return TheSettings().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { TheSettings().skybox = std::move(material); }
const Color& RenderSettings::AmbientLight() { return TheSettings().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { TheSettings().ambient = color; }
// The chosen sun counts while it is active and enabled. Otherwise the directional light enabled
// longest takes its place, as the list keeps the order of enabling; without one the result is
// null.
Light* RenderSettings::Sun() {
    if (Light* const sun = TheSettings().sun.Get(); sun != nullptr && sun->IsActiveAndEnabled()) return sun;
    for (Light* const l : Light::AllLights()) {
        if (l->Type() == LightType::Directional) return l;
    }
    return nullptr;
}
void RenderSettings::SetSun(Light* const light) { TheSettings().sun = light; }
float RenderSettings::ShadowDistance() { return TheSettings().shadowDistance; }
// Zero and negative distances become 1.
void RenderSettings::SetShadowDistance(const float metres) { TheSettings().shadowDistance = std::max(metres, 1.0f); }
// Lets go of the skybox and the chosen sun as well as the numbers.
void RenderSettings::Reset() { TheSettings() = Settings{}; }

}  // namespace Engine
