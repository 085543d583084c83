/*
 * Converts between directions and angles and turns vectors, with degrees at the interface and
 * radians inside. Zero vectors give an angle of 0, since atan2(0, 0) is 0.
 */
#include "utilities/VectorExtensions.h"

#include <cmath>

#include "engine/Mathf.h"

namespace RugbyBase {

using Engine::Mathf::Deg2Rad;
using Engine::Mathf::Rad2Deg;

// The lengths of from and to scale both atan2 arguments alike and cancel out. The axis scales only
// the sine, so it must have unit length.
float VectorExtensions::SignedAngle(const Engine::Vector3& from, const Engine::Vector3& to,
                                    const Engine::Vector3& angleAxisNormal) {
    const float sine = Engine::Vector3::Dot(angleAxisNormal, Engine::Vector3::Cross(from, to));
    return std::atan2(sine, Engine::Vector3::Dot(from, to)) * Rad2Deg;
}

float VectorExtensions::AngleFromVector2(const Engine::Vector2& direction) {
    return std::atan2(direction.y, direction.x) * Rad2Deg;
}

Engine::Vector2 VectorExtensions::Vector2FromAngle(const float angle) {
    const float radians = angle * Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

Engine::Vector2 VectorExtensions::Rotate(const Engine::Vector2& direction, const float angle) {
    const float radians = angle * Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

}  // namespace RugbyBase
