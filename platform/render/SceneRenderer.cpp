// Drawing the scene: the shadow pass, then each camera in depth order (clear, sky, opaque
// draws front to back, transparent draws back to front), then the screen triangles.
#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Graphics.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"

namespace Engine {

// Takes a world-to-clip matrix and adds or subtracts its rows to get the six planes of -w <= x, y,
// z <= w. The normals point inward, so a point inside gives zero or more on each plane.
void DrawList::SetFrustum(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0);
    const Vector4 r1 = m.GetRow(1);
    const Vector4 r2 = m.GetRow(2);
    const Vector4 r3 = m.GetRow(3);
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Unit normals make a plane's value a distance in world units; a plane with no normal is
        // left as it is, which avoids dividing by zero.
        if (length > 0.0f) p = p / length;
    }
}

// Rejects a box when its centre lies further outside one plane than the box reaches along that
// plane's normal. With plane (1, 0, 0, 5) and extents of 1, a centre at x = -7 gives -2 < -1 and
// is culled, while x = -5.5 gives -0.5 and stays. A box outside near a frustum corner can still
// pass, which costs a draw but loses nothing visible.
bool DrawList::Visible(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        if (p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w < -reach) return false;
    }
    return true;
}

struct SceneDraw {
    // Shared by the shadow pass and the cameras, so one pass must draw its items before the next
    // Collect clears them.
    DrawList list;
    HookId hook;

    SceneDraw() { list.items.reserve(2048); }

    static bool Drawable(const Renderer& r, const Camera& camera) {
        // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
        return r.lodVisible_ && (camera.CullingMask() & (1u << (r.GetGameObject()->Layer() & 31))) != 0;
    }

    void Collect(const Camera& camera, const bool shadowPass) {
        list.Clear();
        list.shadowPass = shadowPass;
        // Levels are chosen before the loop because Drawable reads lodVisible_ for this camera.
        for (LODGroup* const group : LODGroup::AllGroups()) group->Choose(camera);
        for (Renderer* const r : Renderer::AllRenderers()) {
            if (!Drawable(*r, camera)) continue;
            if (shadowPass && r->ShadowCasting() == ShadowCastingMode::Off) continue;
            if (!shadowPass && r->ShadowCasting() == ShadowCastingMode::ShadowsOnly) continue;
            // Runs before the renderer's own Collect, so listeners hear of the camera even if no
            // draw is then added.
            if (!shadowPass && r->OnWillRenderObject.HasListeners()) r->OnWillRenderObject.Invoke(camera);
            const uint32_t before = list.sequence;
            r->Collect(camera, list);
            // A moved sequence means the renderer added draws. The flag is only set here, so a
            // later camera that skips the renderer doesn't undo it.
            if (list.sequence != before && !shadowPass) r->visible_ = true;
        }
        // Opaque first (by queue, then front to back, which saves shading hidden pixels),
        // then transparent (by queue, then back to front, so blending sees what is behind).
        std::sort(list.items.begin(), list.items.end(), [](const DrawItem& a, const DrawItem& b) {
            const bool at = a.queue > RenderQueue::GeometryLast;
            const bool bt = b.queue > RenderQueue::GeometryLast;
            // When just one of the two is transparent, a goes first exactly when b is the
            // transparent one.
            if (at != bt) return bt;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (at && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            if (a.distance != b.distance) return at ? a.distance > b.distance : a.distance < b.distance;
            // std::sort is not stable, so equal draws fall back to collection order and don't swap
            // between frames.
            return a.sequence < b.sequence;
        });
    }

    static Matrix4x4 LookMatrix(const Vector3& eye, const Vector3& forward) {
        // A forward close to vertical is nearly parallel to up and gives no usable sideways axis,
        // so the world's forward stands in as the up hint.
        const Quaternion rotation = Quaternion::LookRotation(forward, std::fabs(forward.y) > 0.99f ? Vector3::forward : Vector3::up);
        // Objects face +z but view space looks down -z, hence the flip: a point 10 ahead of the
        // eye ends at z = -10.
        return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(eye, rotation, Vector3::one).Inverse();
    }

    // Maps view z = -near to -1 and z = -far to 1. With near 1 and far 3 the terms are -1 and -2,
    // so z = -1 gives -1 and z = -3 gives 1. The half sizes must not be zero, and near and far
    // must differ.
    static Matrix4x4 Ortho(const float halfWidth, const float halfHeight, const float near, const float far) {
        Matrix4x4 p = Matrix4x4::identity;
        p(0, 0) = 1.0f / halfWidth;
        p(1, 1) = 1.0f / halfHeight;
        p(2, 2) = -2.0f / (far - near);
        p(2, 3) = -(far + near) / (far - near);
        return p;
    }

    // The shadow map covers a square of the shadow distance around the point the main camera
    // looks at on the ground, seen along the sun.
    LightingSetup Lighting(RenderDevice& device, const Camera* main) {
        LightingSetup lighting;
        lighting.ambient = RenderSettings::AmbientLight();
        const Light* const sun = RenderSettings::Sun();
        if (sun == nullptr) {
            lighting.intensity = 0.0f;
            return lighting;
        }
        lighting.direction = sun->Direction();
        lighting.color = sun->GetColor();
        lighting.intensity = sun->Intensity();
        lighting.shadowStrength = sun->ShadowStrength();
        // Without shadows or a camera to centre them on, the sun's colour and direction still
        // light the scene.
        if (sun->Shadows() == LightShadows::None || main == nullptr) return lighting;
        const Transform* const eye = main->GetTransform();
        const Vector3 forward = eye->Forward();
        const float reach = RenderSettings::ShadowDistance();
        Vector3 focus = eye->Position() + forward * (reach * 0.5f);
        // Looking down, the view meets the plane y = 0 after height / -forward.y, capped at half
        // the reach. From height 10 with forward.y = -0.5 and a reach of 100, the focus is 20
        // along the view; a level or rising view keeps the 50 set above.
        if (forward.y < -0.05f) focus = eye->Position() + forward * std::min(eye->Position().y / -forward.y, reach * 0.5f);
        const Vector3 light = lighting.direction.Normalized();
        // The eye sits two reaches back and the box is four deep, so the focus is midway and
        // casters well towards the sun still fit. For a reach of 100 the box is 100 wide and the
        // eye 200 back.
        const Matrix4x4 view = LookMatrix(focus - light * (reach * 2.0f), light);
        lighting.shadowViewProjection = Ortho(reach * 0.5f, reach * 0.5f, 0.1f, reach * 4.0f) * view;
        lighting.shadows = true;

        // Casters from the light's side: the frustum is the light's box.
        list.SetFrustum(lighting.shadowViewProjection);
        list.eye = focus - light * (reach * 2.0f);
        // Passing the main camera makes the casters follow its culling mask and detail levels,
        // while the frustum stays the light's.
        Collect(*main, true);
        device.BeginShadowPass(lighting.shadowViewProjection);
        for (const DrawItem& item : list.items) device.Draw(item);
        device.EndShadowPass();
        return lighting;
    }

    void DrawCamera(RenderDevice& device, const Camera& camera) {
        const Rect r = camera.PixelRect();
        ViewSetup view;
        view.viewport = RectInt(static_cast<int32_t>(std::lround(r.x)), static_cast<int32_t>(std::lround(r.y)),
                                camera.PixelWidth(), camera.PixelHeight());
        view.view = camera.ViewMatrix();
        view.projection = camera.ProjectionMatrix();
        view.cameraPosition = camera.GetTransform()->Position();
        const CameraClearFlags flags = camera.ClearFlags();
        // Skybox clears colour too, so the background shows when no usable sky material is set.
        view.clearColor = flags == CameraClearFlags::SolidColor || flags == CameraClearFlags::Skybox;
        view.clearDepth = flags != CameraClearFlags::Nothing;
        view.background = camera.BackgroundColor();
        view.target = camera.TargetTexture().get();
        device.BeginView(view);
        if (flags == CameraClearFlags::Skybox && RenderSettings::Skybox() && RenderSettings::Skybox()->GetShader() != nullptr) {
            device.DrawSkybox(*RenderSettings::Skybox());
        }
        // The frustum, eye and forward go into the list before Collect hands it to the renderers.
        // The view matrix applies first, then the projection.
        list.SetFrustum(view.projection * view.view);
        list.eye = view.cameraPosition;
        list.forward = camera.GetTransform()->Forward();
        Collect(camera, false);
        for (const DrawItem& item : list.items) device.Draw(item);
    }

    void RenderScene() {
        RenderDevice& device = Graphics::Device();
        // Cleared once for the whole scene, not per camera, so the flag means that at least one
        // camera drew the renderer.
        for (Renderer* const r : Renderer::AllRenderers()) r->visible_ = false;
        const auto cameras = Camera::AllCameras();
        // Lighting draws the shadow map before the first camera's view begins. With no main camera
        // the first one listed is used, and with none at all the shadow pass is skipped.
        device.SetLighting(Lighting(device, Camera::Main() != nullptr ? Camera::Main() : (cameras.empty() ? nullptr : cameras[0])));
        for (Camera* const camera : cameras) {
            *RenderTexture::active_ = camera->TargetTexture().get();
            DrawCamera(device, *camera);
            // Raised while the active render texture is still this camera's target, so listeners
            // work against the picture just drawn.
            if (camera->OnPostRender.HasListeners()) camera->OnPostRender.Invoke();
            *RenderTexture::active_ = nullptr;
        }
        for (LODGroup* const group : LODGroup::AllGroups()) group->ShowAll();
    }
};

namespace {
// Built on first use; the drawing calls and both hook functions go through it, so they share one
// list and one hook id.
SceneDraw& TheScene() {
    static WorldLocal<SceneDraw> scene;
    return *scene;
}
}  // namespace

// Draws the shadow pass and cameras without opening or closing a device frame, unlike RenderFrame.
void Graphics::RenderScene() { TheScene().RenderScene(); }

void Graphics::RenderFrame() {
    RenderDevice& device = Graphics::Device();
    const auto cameras = Camera::AllCameras();
    // With no cameras the frame still begins and ends, on black.
    device.BeginFrame(Screen::Width(), Screen::Height(), cameras.empty() ? Color::black : cameras[0]->BackgroundColor());
    TheScene().RenderScene();
    device.EndFrame();
}

void Graphics::AddDrawingHook() {
    SceneDraw& scene = TheScene();
    // A second call does nothing while a hook is held, which keeps the frame from being drawn
    // twice.
    if (!scene.hook) scene.hook = Loop::AddHook(FramePhase::Drawing, [] { Graphics::RenderFrame(); });
}

void Graphics::RemoveDrawingHook() {
    SceneDraw& scene = TheScene();
    if (scene.hook) Loop::RemoveHook(scene.hook);
    // Emptying the id lets AddDrawingHook register again and makes a repeated removal harmless.
    scene.hook = {};
}

}  // namespace Engine
