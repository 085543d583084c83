#pragma once
// Contact and trigger callbacks. A component that wants them derives from
// CollisionHandler as well as from Engine::Component; the world calls the handlers of the
// components on the collider's object (and on its rigid body's object when that is
// another one), after the step in which the contact began, continued or ended.
//
//   class Bouncer : public Engine::Component, public Engine::Physics::CollisionHandler {
//       void OnCollisionEnter(const Engine::Physics::Collision& c) override {
//           if (c.Tag == "Pitch") ...
//       }
//   };
//
// Collision callbacks need a non-kinematic rigid body on one side; trigger callbacks
// (a trigger collider on either side) need a rigid body, kinematic or not, on one side.
// Disabling or destroying a collider ends its contacts: the other side gets the exit.
#include <string>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Engine::Physics {

class Collider;
class Rigidbody;

// The other side of a contact or trigger overlap.
struct Collision {
    Ref<Engine::Physics::Collider> Collider;  // absent in an exit caused by its destruction
    Ref<Engine::GameObject> GameObject;       // the other collider's object
    std::string Tag;             // that object's tag when the event arose
    int Layer = 0;               // that object's layer when the event arose
    Vector3 Point;               // deepest contact point (zero for trigger events)
    Vector3 Normal;              // from the other collider toward this one
    Vector3 RelativeVelocity;    // this body's velocity minus the other's
};

class CollisionHandler {
public:
    virtual ~CollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerExit(const Collision&) {}
};

}  // namespace Engine::Physics
