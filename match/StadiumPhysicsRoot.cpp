/*
 * Scales this object's transform and the world's gravity by the same PhysicsScale, and undoes it
 * on disable. Scaling needs both an Activate call and an enabled component, in either order, and
 * _scaleApplied keeps gravity from being multiplied twice.
 */
#include "match/StadiumPhysicsRoot.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "match/Pitch.h"
#include "physics/World.h"

namespace RugbyBase {

Engine::Transform* StadiumPhysicsRoot::InstanceTransform() {
    StadiumPhysicsRoot* const root = Instance();
    return root ? root->GetTransform() : nullptr;
}

void StadiumPhysicsRoot::Awake() {
    Pitch = GetComponentInChildren<RugbyBase::Pitch>(true);
}

void StadiumPhysicsRoot::OnEnable() {
    *_instance = this;
    if (_active) ApplyScale();
}

// _active stays set, so enabling the component again reapplies the scale.
void StadiumPhysicsRoot::OnDisable() { UndoScale(); }

void StadiumPhysicsRoot::Activate() {
    _active = true;
    if (IsActiveAndEnabled()) ApplyScale();
}

void StadiumPhysicsRoot::ApplyScale() {
    if (_scaleApplied) return;
    _scaleApplied = true;
    GetTransform()->SetLocalScale(Engine::Vector3(PhysicsScale, PhysicsScale, PhysicsScale));
    auto& world = Engine::Physics::World::Instance();
    world.SetGravity(world.Gravity() * PhysicsScale);
}

void StadiumPhysicsRoot::UndoScale() {
    if (!_scaleApplied) return;
    _scaleApplied = false;
    GetTransform()->SetLocalScale(Engine::Vector3::one);
    if (!Engine::Physics::World::Exists() || PhysicsScale == 0.0f) return;
    auto& world = Engine::Physics::World::Instance();
    // Divides the current gravity instead of restoring a saved copy: with a scale of 2, -9.81
    // became -19.62 and returns to -9.81.
    world.SetGravity(world.Gravity() / PhysicsScale);
}

}  // namespace RugbyBase
