#pragma once
// Engine::UI::ScreenCamera: what the UI needs of a camera: the map from world space to clip
// space and the screen it draws to. Screen points are pixels with the origin at the bottom
// left, as touches and UI vertices are.
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

struct ScreenRay {
    Vector3 Origin;
    Vector3 Direction;  // unit length
};

struct ScreenCamera {
    Matrix4x4 WorldToClip = Matrix4x4::identity;  // projection × view
    Vector2 ScreenSize{1280.0f, 720.0f};           // of the camera's viewport
    Vector2 ScreenOffset;                          // the viewport's bottom-left corner

    // The view of a scene camera as it is now (read again after the camera moves).
    static ScreenCamera Of(const Camera& camera);

    // The ray from the near plane through the screen point.
    ScreenRay ScreenPointToRay(const Vector2& screenPoint) const;
    // The screen point of a world point (z: clip-space depth, below -1 or above 1 when culled;
    // negative w, behind the camera, gives z below -1).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

}  // namespace Engine::UI
