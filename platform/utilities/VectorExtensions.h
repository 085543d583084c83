#pragma once
// VectorExtensions: angle and rotation operations on pitch vectors. 2D pitch vectors
// are (x, y); 2D angles are degrees counter-clockwise from +x toward +y.
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace RugbyBase {

struct VectorExtensions {
    // Unsigned angle between the directions (0..180), negative when `to` lies clockwise of `from`.
    static float SignedAngle(const Engine::Vector2& from, const Engine::Vector2& to) {
        return Engine::Vector2::SignedAngle(from, to);
    }
    // atan2(axis . (from x to), from . to) in degrees.
    static float SignedAngle(const Engine::Vector3& from, const Engine::Vector3& to,
                             const Engine::Vector3& angleAxisNormal);
    // atan2(y, x) in degrees: 0 along +x, 90 along +y.
    static float AngleFromVector2(const Engine::Vector2& direction);
    // (cos a, sin a) for a in degrees.
    static Engine::Vector2 Vector2FromAngle(float angle);
    // direction turned counter-clockwise by angle degrees.
    static Engine::Vector2 Rotate(const Engine::Vector2& direction, float angle);
};

}  // namespace RugbyBase
