/*
 * Converts between screen points and the planes of rect transforms. The hit test builds on the
 * local-point conversion, which builds on the world-point one, so a failure there makes all three
 * return false.
 */
#include "ui/RectTransformUtility.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine::UI {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* const rect, const Vector2& screenPoint,
                                                              const ScreenCamera* const camera, Vector3& worldPoint) {
    // Cleared before the first exit, so each failure leaves zero in the output.
    worldPoint = Vector3::zero;
    if (rect == nullptr) return false;
    // The plane and the later inverse transform both read the Transform, which has to reflect the
    // current layout values first.
    rect->RefreshLayoutChain();
    const Transform* const t = rect->GetTransform();
    const Vector3 planePoint = t->Position();
    const Vector3 normal = t->Rotation() * Vector3::back;
    Vector3 origin;
    Vector3 direction;
    if (camera == nullptr) {
        // Starts one unit before the plane along z. Without a camera a negative distance is
        // accepted below, because on a tilted rect the plane can lie behind this start point and
        // still be the right hit.
        origin = {screenPoint.x, screenPoint.y, planePoint.z - 1.0f};
        direction = Vector3::forward;
    } else {
        const ScreenRay ray = camera->ScreenPointToRay(screenPoint);
        origin = ray.Origin;
        direction = ray.Direction;
    }
    const float denominator = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero and give a point far away.
    if (std::fabs(denominator) < 1e-8f) return false;
    const float distance = Vector3::Dot(planePoint - origin, normal) / denominator;
    if (camera != nullptr && distance < 0.0f) return false;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* const rect, const Vector2& screenPoint,
                                                              const ScreenCamera* const camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->GetTransform()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* const rect, const Vector2& screenPoint,
                                                        const ScreenCamera* const camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // The point and Rect() share the same space, with the origin at the pivot, so they compare
    // directly even when the object is rotated or scaled.
    return rect->Rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const ScreenCamera* const camera, const Vector3& worldPoint) {
    if (camera == nullptr) return {worldPoint.x, worldPoint.y};
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return {p.x, p.y};
}

}  // namespace Engine::UI
