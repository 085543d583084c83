// Debug drawings: one list, reserved once, aged and compacted in place each frame.
#include "engine/Debug.h"

#include <cmath>
#include <vector>

#include "engine/World.h"

namespace Engine {
namespace {

struct DebugState {
    std::vector<DebugShape> shapes;
    bool enabled = true;
    std::size_t dropped = 0;
    DebugState() { shapes.reserve(Debug::kDefaultCapacity); }
};

DebugState& DebugDrawState() {
    static WorldLocal<DebugState> state;
    return *state;
}

// All drawing calls end here, so the enabled switch, the cap and the duration clean-up hold for
// each kind of shape.
void Record(const DebugShapeKind kind, const Vector3& start, const Vector3& end, const float radius,
            const Color& color, const float duration) {
    DebugState& state = DebugDrawState();
    if (!state.enabled) return;
    // The cap is tested before the push, so the list never exceeds kMaxShapes. A refused drawing
    // raises only the counter, which Clear leaves as it is.
    if (state.shapes.size() >= Debug::kMaxShapes) {
        ++state.dropped;
        return;
    }
    DebugShape shape;
    shape.kind = kind;
    shape.start = start;
    shape.end = end;
    shape.radius = radius;
    shape.color = color;
    shape.remaining = duration > 0.0f ? duration : 0.0f;  // NaN and negatives: this frame only
    state.shapes.push_back(shape);
}

}  // namespace

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, const float duration) {
    Record(DebugShapeKind::Line, start, end, 0.0f, color, duration);
}

void Debug::DrawRay(const Vector3& start, const Vector3& direction, const Color& color, const float duration) {
    Record(DebugShapeKind::Line, start, start + direction, 0.0f, color, duration);
}

void Debug::DrawWireSphere(const Vector3& center, const float radius, const Color& color, const float duration) {
    Record(DebugShapeKind::WireSphere, center, center, radius, color, duration);
}

void Debug::DrawSphere(const Vector3& center, const float radius, const Color& color, const float duration) {
    Record(DebugShapeKind::Sphere, center, center, radius, color, duration);
}

void Debug::BeginFrame(const float deltaTime) {
    // A negative or NaN deltaTime becomes 0, so it can't lengthen the life of a drawing.
    const float step = deltaTime > 0.0f ? deltaTime : 0.0f;
    std::vector<DebugShape>& shapes = DebugDrawState().shapes;
    std::size_t kept = 0;
    for (DebugShape& shape : shapes) {
        shape.remaining -= step;
        // Survivors move down to the front. kept never passes the element being read, so no unread
        // shape is overwritten and the drawing order holds. The strict comparison drops a duration
        // of 0 even when step is 0.
        if (shape.remaining > 0.0f) shapes[kept++] = shape;
    }
    // Shrinking a vector keeps its capacity, so the next frame's drawings reuse the storage.
    shapes.resize(kept);
}

// The span looks straight into the list, so a later draw, BeginFrame or Clear can invalidate it.
std::span<const DebugShape> Debug::Shapes() { return DebugDrawState().shapes; }

void Debug::Clear() { DebugDrawState().shapes.clear(); }

void Debug::SetEnabled(const bool enabled) { DebugDrawState().enabled = enabled; }
bool Debug::Enabled() { return DebugDrawState().enabled; }
std::size_t Debug::DroppedCount() { return DebugDrawState().dropped; }

}  // namespace Engine
