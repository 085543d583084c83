#pragma once
// Screen points and rect transforms. Without a camera a screen point is taken straight onto
// the rect's plane (screen-space overlay canvases, whose world units are screen pixels); with
// one, the camera's ray through the point is met with the rect's plane.
// A rect contains the points from its minimum edges up to, not including, its maximum edges,
// so two rects sharing an edge never both claim a point on it.
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui/RectTransform.h"
#include "ui/ScreenCamera.h"

namespace Engine::UI {

class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint,
                                             const ScreenCamera* camera = nullptr);
    // False (local point zero) when the ray runs parallel to the rect's plane or meets it behind the camera.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   const ScreenCamera* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                   const ScreenCamera* camera, Vector3& worldPoint);
    // The screen point of a world point (overlay: its x and y).
    static Vector2 WorldToScreenPoint(const ScreenCamera* camera, const Vector3& worldPoint);
};

}  // namespace Engine::UI
