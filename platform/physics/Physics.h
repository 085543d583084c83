#pragma once
// Engine::Physics: the world-wide physics settings and queries.
//
//   Engine::Physics::SetGravity({0, -9.81f, 0});
//   Engine::Physics::IgnoreLayerCollision(27, 31);            // flying ball never meets players
//   Engine::Physics::RaycastHit hit;
//   if (Engine::Physics::Raycast(from, along, hit, length, Engine::Physics::LayerMask::Of(26),
//                                Engine::Physics::QueryTriggerInteraction::Collide)) { ... }
//
// Frame: the engine's left-handed y-up frame, metres, seconds, kilograms; physics space is
// world space. The world advances only through Simulate(step), which the frame loop calls
// once per fixed step of 0.02 s after the fixed hooks; contact and trigger callbacks are
// delivered after each step (Collision.h). Nothing depends on the wall clock, so the same
// inputs give the same results.
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Engine::Physics {

class Collider;

inline constexpr int kLayerCount = 32;
inline constexpr float kDefaultFixedStep = 0.02f;
inline constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

// A set of layers 0..31.
struct LayerMask {
    uint32_t Value = 0xFFFFFFFFu;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask Of(const int layer) {
        return {layer >= 0 && layer < kLayerCount ? 1u << layer : 0u};
    }
    constexpr LayerMask With(const int layer) const { return {Value | Of(layer).Value}; }
    constexpr bool Contains(const int layer) const { return (Value & Of(layer).Value) != 0u; }
};

// Whether a query may hit trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Ref<Engine::Physics::Collider> Collider;
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    int Layer = 0;
};

// ---- [world settings]
Vector3 Gravity();
// A non-finite gravity is refused with an error.
void SetGravity(const Vector3& gravity);

// The layer collision matrix; every pair of layers collides until told otherwise. It
// filters contacts and trigger overlaps alike; ray casts use their own layer mask.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Every pair collides again.
void ResetLayerCollisions();

// ---- [queries]
// The nearest collider whose layer is in `mask` along the ray from `origin` along
// `direction` (any length, normalised here) for at most `maxDistance`. False when nothing
// is hit or the direction is zero.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             LayerMask mask = LayerMask::All(),
             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

// ---- [stepping]
// Advances the world by `step` seconds: pushes moved transforms and queued forces into the
// simulation, integrates (v += (F / m + g) step, then x += v step), writes the bodies back
// to their transforms, then delivers the step's contact and trigger callbacks.
// A steady step allocates nothing.
void Simulate(float step = kDefaultFixedStep);

// Back to defaults (gravity, layer matrix); for tests and scene teardown.
void ResetSettings();

// The number of colliders currently registered with the world.
int ColliderCount();

}  // namespace Engine::Physics
