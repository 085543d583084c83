#pragma once
// The physics world behind Physics.h: the one simulation of each engine world, on Bullet. Colliders
// and rigid bodies register themselves while active and enabled; game code uses the free
// functions of Physics.h and the components, never this class.
#include <memory>

#include "physics/Physics.h"

namespace Engine::Physics {

class Collider;
class Rigidbody;

class World {
public:
    // The physics world of the current engine world, made on first use.
    static World& Instance();
    // False once it has been torn down (its engine world ends), so late unregistrations are
    // skipped.
    static bool Exists();
    ~World();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A registered collider's shape, material or trigger flag changed.
    void ColliderChanged(const Collider& collider);

    void Simulate(float step);
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask, QueryTriggerInteraction triggers);

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void ResetSettings();
    int ColliderCount() const;
    // The body's local inverse inertia from its shape and mass (zero when it has no shape).
    Vector3 LocalInverseInertia(const Rigidbody& body);

private:
    World();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Physics
