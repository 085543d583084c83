#pragma once
// A plane for screen-to-world projections of swipes: the points p with Dot(normal, p) + distance = 0.
#include "engine/Vector3.h"
#include "render/Camera.h"

namespace VarnelGameControls {

struct SwipePlane {
    Engine::Vector3 normal{0.0f, 0.0f, -1.0f};
    float distance = 0.0f;

    static SwipePlane Through(const Engine::Vector3& point, const Engine::Vector3& normal) {
        const Engine::Vector3 n = normal.Normalized();
        return {n, -Engine::Vector3::Dot(n, point)};
    }
    // The distance along the ray to the plane; false when it runs parallel or meets it behind the origin.
    bool Raycast(const Engine::Ray& ray, float& enter) const {
        const float along = Engine::Vector3::Dot(ray.direction, normal);
        const float toPlane = -Engine::Vector3::Dot(ray.origin, normal) - distance;
        if (along > -1e-6f && along < 1e-6f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace VarnelGameControls
