// Cameras: their registry, matrices and the conversions between screen and world.
#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "render/RenderTexture.h"

namespace Engine {

namespace {

// The list is kept in ascending depth at all times: enabling a camera or changing an enabled
// camera's depth sorts it again, so readers can walk it as it stands.
std::vector<Camera*>& EnabledCameras() {
    static WorldLocal<std::vector<Camera*>> cameras;
    return *cameras;
}

void SortByDepth() {
    // Stable: equal depths keep the order they were enabled in.
    std::vector<Camera*>& cameras = EnabledCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

}  // namespace

// Scans in drawing order, so among several enabled cameras with the tag the one with the lowest
// depth wins.
Camera* Camera::Main() {
    for (Camera* const c : EnabledCameras()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

// The span looks straight into the live list, so enabling or disabling a camera while holding it
// can leave it dangling.
std::span<Camera* const> Camera::AllCameras() { return EnabledCameras(); }

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    // Appending before the stable sort places this camera after those already enabled at the same
    // depth.
    SortByDepth();
}

// Erasing keeps the remaining order, so no new sort is needed.
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

void Camera::SetDepth(const float depth) {
    depth_ = depth;
    // A disabled camera only stores its depth; OnEnable sorts it in later.
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) != EnabledCameras().end()) SortByDepth();
}

// Clamps the edges rather than the size, so a rectangle hanging off the target is cropped: x from
// -0.25 to 0.25 on an 800 pixel wide target gives 0 to 200.
Rect Camera::PixelRect() const {
    const float w = static_cast<float>(target_ ? target_->Width() : Screen::Width());
    const float h = static_cast<float>(target_ ? target_->Height() : Screen::Height());
    const float x0 = Mathf::Clamp01(rect_.XMin()) * w;
    const float y0 = Mathf::Clamp01(rect_.YMin()) * h;
    const float x1 = Mathf::Clamp01(rect_.XMax()) * w;
    const float y1 = Mathf::Clamp01(rect_.YMax()) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int32_t Camera::PixelWidth() const { return std::max(1, static_cast<int32_t>(std::lround(PixelRect().width))); }
int32_t Camera::PixelHeight() const { return std::max(1, static_cast<int32_t>(std::lround(PixelRect().height))); }
float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* const t = GetTransform();
    // Rigid: cameras ignore scale.
    return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::ViewMatrix() const {
    // The device's eye space looks down -z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * WorldToCameraMatrix();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float f = 1.0f / std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float n = near_;
    // SetFarClipPlane accepts any value, so the far plane is pushed past the near one here; equal
    // planes would divide by zero below.
    const float fa = std::max(far_, near_ + 1e-3f);
    Matrix4x4 p = Matrix4x4::zero;
    p(0, 0) = f / Aspect();
    p(1, 1) = f;
    p(2, 2) = (fa + n) / (n - fa);
    p(2, 3) = 2.0f * fa * n / (n - fa);
    // Makes w the distance in front of the camera, since eye space looks down -z. Depth after the
    // divide then runs from -1 at the near plane to 1 at the far plane.
    p(3, 2) = -1.0f;
    return p;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {(screen.x - r.x) / std::max(r.width, 1.0f), (screen.y - r.y) / std::max(r.height, 1.0f), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's height at distance 1, scaled by z below: at 60 degrees it is about 0.577, so
    // the top edge at z = 10 lies about 5.77 above the axis.
    const float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth * viewport.z, (viewport.y * 2.0f - 1.0f) * halfHeight * viewport.z,
                        viewport.z};
    const Transform* const t = GetTransform();
    // Leaves out the transform's scale, as WorldToCameraMatrix does, so the two conversions stay
    // inverse to each other.
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const float halfHeight = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    // A point level with the camera has no projection; keep it finite.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    // Returns the true z, not the adjusted one. Behind the camera it is negative and x and y come
    // out mirrored, so check z before using them.
    return {(local.x / (z * halfWidth) + 1.0f) * 0.5f, (local.y / (z * halfHeight) + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// The origin lies on the near plane, so distances along the ray count from there and not from the
// camera's position.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, near_});
    const Vector3 direction = (nearPoint - GetTransform()->Position()).Normalized();
    return {nearPoint, direction};
}

}  // namespace Engine
