#pragma once
// Engine::Debug: debug drawings in world space (lines, rays, wire spheres and
// translucent spheres, each in a colour), recorded for the frame loop's viewers
// (the development view writes them into its top-down picture).
//
// A drawing lasts for its duration in seconds of frame time, and at least the
// frame it was made in: the loop calls BeginFrame(deltaTime) at the start of each
// frame, which ages the drawings and drops the ones whose time has run out
// (duration 0 means "this frame only"). The list is reserved up front, so a steady
// frame allocates nothing; past kMaxShapes further drawings are dropped and counted.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace Engine {

enum class DebugShapeKind : uint8_t { Line, WireSphere, Sphere };

struct DebugShape {
    DebugShapeKind kind = DebugShapeKind::Line;
    Vector3 start;      // line start, or sphere centre
    Vector3 end;        // line end (unused for spheres)
    float radius = 0.0f;
    Color color;        // spheres are drawn translucent with the colour's alpha
    float remaining = 0.0f;  // seconds left after this frame
};

class Debug {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;
    static constexpr std::size_t kMaxShapes = 65536;

    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color(1, 1, 1, 1),
                         float duration = 0.0f);
    // A line from start to start + direction (the direction's length is the ray's).
    static void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color(1, 1, 1, 1),
                        float duration = 0.0f);
    static void DrawWireSphere(const Vector3& center, float radius, const Color& color = Color(1, 1, 1, 1),
                               float duration = 0.0f);
    // A solid sphere, translucent by the colour's alpha.
    static void DrawSphere(const Vector3& center, float radius, const Color& color = Color(1, 1, 1, 0.5f),
                           float duration = 0.0f);

    // Starts a frame: ages every drawing by deltaTime and drops the expired ones.
    static void BeginFrame(float deltaTime);
    // The drawings alive this frame, in the order they were made.
    static std::span<const DebugShape> Shapes();
    static void Clear();

    // Disabled drawing records nothing (a release run can switch it off).
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Drawings refused since start-up because the list was full.
    static std::size_t DroppedCount();
};

}  // namespace Engine
