#pragma once
// PitchExtensions: conversions between the three position frames of the match, and the
// open-side / blind-side tests.
//   pitch-local 3D (x across, y up, z along; the stadium physics root's local frame)
//   absolute pitch 2D = (x, z) of the local position
//   team-relative 2D = absolute x h, with h the side's heading sign (+1 or -1), so +y
//   always points at the try line the side attacks.
// Transforms are read and written through their local positions. The blind side of a
// point is the side of the nearer touch line; Sign(0) = +1, so at x = 0 the blind side is
// +x. Every operation also has a form writing its result into an out-parameter.
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace RugbyBase {

struct PitchExtensions {
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;
    using Transform = Engine::Transform;

    static Vector2 GetAbsolutePitchPosition(const Vector3& localPosition);
    static Vector2 GetAbsolutePitchPosition(const Transform& transform);
    static Vector2 GetRelativePitchPosition(const Vector3& localPosition, float teamHeading);
    static Vector2 GetRelativePitchPosition(const Transform& transform, float teamHeading);
    static Vector2 GetRelativePitchPosition(const Transform& transform, const Vector2& teamHeading);
    static Vector3 GetLocalPosition(const Vector2& absolutePosition, float y = 0.0f);
    static Vector3 GetLocalPosition(const Vector2& relativePosition, float teamHeading, float y);
    static void SetAbsolutePitchPosition(Transform& transform, const Vector2& absolutePitchPosition, float y = 0.0f);
    static void SetRelativePitchPosition(Transform& transform, const Vector2& relativePitchPosition, float teamHeading,
                                         float y = 0.0f);

    static float GetOpensideX(const Vector2& position);
    static float GetOpensideX(const Vector3& position);
    static float GetBlindsideX(const Vector2& position);
    static float GetBlindsideX(const Vector3& position);
    static Vector2 GetOpensideDirection(const Vector2& position);
    static Vector3 GetOpensideDirection(const Vector3& position);
    static Vector3 GetOpensideDirection(const Transform& transform);
    static Vector2 GetBlindsideDirection(const Vector2& position);
    static Vector3 GetBlindsideDirection(const Vector3& position);
    static Vector3 GetBlindsideDirection(const Transform& transform);
    static Vector2 GetAbsolutePitchOpensideDirection(const Transform& transform);
    static Vector2 GetAbsolutePitchBlindsideDirection(const Transform& transform);
    static Vector2 GetRelativePitchOpensideDirection(const Transform& transform, float teamHeading);
    static Vector2 GetRelativePitchBlindsideDirection(const Transform& transform, float teamHeading);
    // Sign(root x - query x) = Sign(root x): a query level with the root counts as open side.
    static bool IsOpenside(const Vector2& queryPosition, const Vector2& rootPosition);
    static bool IsOpenside(const Vector3& queryPosition, const Vector3& rootPosition);
    static bool IsBlindside(const Vector2& queryPosition, const Vector2& rootPosition);
    static bool IsBlindside(const Vector3& queryPosition, const Vector3& rootPosition);

    // ---- [out-parameter forms]
    static void GetAbsolutePitchPosition(const Vector3& localPosition, Vector2& result) {
        result = GetAbsolutePitchPosition(localPosition);
    }
    static void GetAbsolutePitchPosition(const Transform& transform, Vector2& result) {
        result = GetAbsolutePitchPosition(transform);
    }
    static void GetRelativePitchPosition(const Vector3& localPosition, const float teamHeading, Vector2& result) {
        result = GetRelativePitchPosition(localPosition, teamHeading);
    }
    static void GetRelativePitchPosition(const Transform& transform, const float teamHeading, Vector2& result) {
        result = GetRelativePitchPosition(transform, teamHeading);
    }
    static void GetRelativePitchPosition(const Transform& transform, const Vector2& teamHeading, Vector2& result) {
        result = GetRelativePitchPosition(transform, teamHeading);
    }
    static void GetLocalPosition(const Vector2& absolutePosition, const float y, Vector3& result) {
        result = GetLocalPosition(absolutePosition, y);
    }
    static void GetLocalPosition(const Vector2& relativePosition, const float teamHeading, const float y,
                                 Vector3& result) {
        result = GetLocalPosition(relativePosition, teamHeading, y);
    }
    static void GetOpensideDirection(const Vector2& position, Vector2& result) { result = GetOpensideDirection(position); }
    static void GetOpensideDirection(const Vector3& position, Vector3& result) { result = GetOpensideDirection(position); }
    static void GetBlindsideDirection(const Vector2& position, Vector2& result) { result = GetBlindsideDirection(position); }
    static void GetBlindsideDirection(const Vector3& position, Vector3& result) { result = GetBlindsideDirection(position); }
};

}  // namespace RugbyBase
