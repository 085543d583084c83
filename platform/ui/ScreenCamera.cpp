/*
 * Maps world points to viewport pixels and pixels back to world rays, using a snapshot of a
 * camera's matrices and pixel rectangle.
 */
#include "ui/ScreenCamera.h"

#include "engine/Vector4.h"
#include "render/Camera.h"

namespace Engine::UI {

ScreenCamera ScreenCamera::Of(const Camera& camera) {
    ScreenCamera view;
    view.WorldToClip = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Rect pixels = camera.PixelRect();
    view.ScreenSize = {pixels.width, pixels.height};
    view.ScreenOffset = {pixels.x, pixels.y};
    return view;
}

ScreenRay ScreenCamera::ScreenPointToRay(const Vector2& screenPoint) const {
    // Inverted on each call, so converting many points repeats this cost.
    const Matrix4x4 clipToWorld = WorldToClip.Inverse();
    // Pixels become the range -1 to 1: with width 1280 and offset 0, x = 960 gives 0.5.
    const float nx = (screenPoint.x - ScreenOffset.x) / ScreenSize.x * 2.0f - 1.0f;
    const float ny = (screenPoint.y - ScreenOffset.y) / ScreenSize.y * 2.0f - 1.0f;
    const Vector3 nearPoint = clipToWorld.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 farPoint = clipToWorld.MultiplyPoint({nx, ny, 1.0f});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Vector3 ScreenCamera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 clip = WorldToClip * Vector4(world.x, world.y, world.z, 1.0f);
    // Returns before the division, which would fail at w = 0 and mirror points behind the camera
    // onto the screen.
    if (clip.w <= 0.0f) return {0.0f, 0.0f, -2.0f};
    const float inv = 1.0f / clip.w;
    return {ScreenOffset.x + (clip.x * inv * 0.5f + 0.5f) * ScreenSize.x,
            ScreenOffset.y + (clip.y * inv * 0.5f + 0.5f) * ScreenSize.y, clip.z * inv};
}

}  // namespace Engine::UI
