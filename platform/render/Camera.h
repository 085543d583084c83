#pragma once
// Engine::Camera: a view of the scene, as a component.
//
// Screen coordinates are pixels with the origin at the bottom left of the screen (the
// camera's pixel rectangle is its normalised `Rect` of the screen). A screen point's z is the
// distance in front of the camera, along its forward axis. The camera looks along its
// transform's forward (+z), with +y up.
//
// Several cameras may be enabled at once; they draw in ascending `Depth`, ties in creation
// order. The main camera is the first enabled camera tagged "MainCamera".
#include <cstdint>
#include <memory>
#include <span>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Matrix4x4.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace Engine {

class Material;
class RenderTexture;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(const float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    // The main camera, or null.
    static Camera* Main();
    // The enabled cameras in drawing order.
    static std::span<Camera* const> AllCameras();

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(const float degrees) { fieldOfView_ = degrees < 1e-3f ? 1e-3f : (degrees > 179.0f ? 179.0f : degrees); }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(const float near) { near_ = near < 1e-4f ? 1e-4f : near; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(const float far) { far_ = far; }
    float Depth() const { return depth_; }
    void SetDepth(float depth);
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(const CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& color) { background_ = color; }
    // Normalised viewport: (0, 0, 1, 1) is the whole screen.
    const Rect& GetRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    // Layers this camera draws (bit per object layer); everything by default.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(const uint32_t mask) { cullingMask_ = mask; }

    // Draws into `target` instead of the screen (null: the screen); pixels are then the target's.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }

    Rect PixelRect() const;
    int32_t PixelWidth() const;
    int32_t PixelHeight() const;
    float Aspect() const;

    // World to the camera's own space (x right, y up, z forward), and the GL-style view and
    // projection matrices the device draws with.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    // Screen point (pixels, z distance in front) to world point, and back.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    // Viewport points are normalised to the camera's rectangle (0..1).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    // Raised right after this camera has drawn its view, while its target is the active render
    // target (RenderTexture::Active()), so a listener can read what it drew. The frame is still
    // walking the cameras: a listener must not switch any camera on or off.
    Event<> OnPostRender;

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    uint32_t cullingMask_ = 0xffffffffu;
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace Engine
