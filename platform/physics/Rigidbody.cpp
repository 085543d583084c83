/*
 * Holds a body's motion state between physics steps and turns setter calls, forces and impulses
 * into it. The pose lives in the object's transform; velocities and queued force and torque live
 * here. For a dynamic body with a solid collider, World copies these into Bullet before a step,
 * empties the queues, then writes the resulting pose and velocities back. OnEnable and OnDisable
 * bracket the time in which the world steps the body.
 */
#include "physics/Rigidbody.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "physics/FiniteValues.h"
#include "physics/World.h"

namespace Engine::Physics {

void Rigidbody::SetMass(const float mass) {
    if (!Finite(mass) || mass <= 0.0f) return Log::Error("Rigidbody mass must be positive and finite.");
    mass_ = mass;
    // PushBodies compares this count with its own at the next step and, when they differ, takes
    // the Bullet body out, reconfigures its mass and inertia, and adds it again.
    ++revision_;
}

void Rigidbody::SetPosition(const Vector3& position) {
    if (!Finite(position)) return Log::Error("Rigidbody position must be finite; the placement was refused.");
    // No Bullet call is needed: the next step sees that the transform differs from the pose it
    // last recorded and moves the body there.
    GetTransform()->SetPosition(position);
}

Quaternion Rigidbody::Rotation() const { return GetTransform()->Rotation(); }

void Rigidbody::SetRotation(const Quaternion& rotation) {
    if (!Finite(rotation)) return Log::Error("Rigidbody rotation must be finite; the change was refused.");
    GetTransform()->SetRotation(Quaternion::Normalize(rotation));
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!Finite(velocity)) return Log::Error("Rigidbody velocity must be finite; the change was refused.");
    velocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!Finite(angularVelocity)) {
        return Log::Error("Rigidbody angular velocity must be finite; the change was refused.");
    }
    angularVelocity_ = Vector3::ClampMagnitude(angularVelocity, maxAngularVelocity_);
}

void Rigidbody::SetMaxAngularVelocity(const float maxAngularVelocity) {
    if (!Finite(maxAngularVelocity) || maxAngularVelocity < 0.0f) {
        return Log::Error("Rigidbody maximum angular velocity must be finite and not negative.");
    }
    maxAngularVelocity_ = maxAngularVelocity;
    // Clamps the present spin too, so a lowered limit holds at once: a spin of 7 under a new limit
    // of 3 becomes 3, and a limit of 0 stops it.
    angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_, maxAngularVelocity_);
}

void Rigidbody::SetIsKinematic(const bool isKinematic) {
    if (isKinematic == isKinematic_) return;
    isKinematic_ = isKinematic;
    ++revision_;
}

void Rigidbody::SetAngularDrag(const float angularDrag) {
    if (!Finite(angularDrag) || angularDrag < 0.0f) {
        return Log::Error("Rigidbody angular drag must be finite and not negative.");
    }
    angularDrag_ = angularDrag;
}

void Rigidbody::SetCollisionDetectionMode(const CollisionDetectionMode mode) {
    if (mode == detectionMode_) return;
    detectionMode_ = mode;
    ++revision_;
}

// The result is zero for a kinematic body or one without a solid collider, as their stored inverse
// inertia is zero. The query may rebuild the Bullet objects first if the structure has changed.
Vector3 Rigidbody::InverseInertiaTimes(const Vector3& angularImpulse) const {
    const Vector3 inverse = World::Instance().LocalInverseInertia(*this);
    // World inverse inertia = R diag(inverse) R^T.
    const Quaternion rotation = Rotation();
    // With inverse inertia (2, 4, 1) and a 90 degree turn about z, impulse (1, 0, 0) is (0, -1, 0)
    // locally, scales to (0, -4, 0) and returns as (4, 0, 0).
    const Vector3 local = Quaternion::Inverse(rotation) * angularImpulse;
    return rotation * Vector3::Scale(inverse, local);
}

void Rigidbody::AddForce(const Vector3& force, const ForceMode mode) {
    if (!Finite(force)) return Log::Error("Rigidbody force must be finite; it was not applied.");
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        // Integration divides by mass again, so mass 2 and acceleration 3 queue a force of 6.
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, const ForceMode mode) {
    if (!Finite(force) || !Finite(position)) return Log::Error("Rigidbody force must be finite; it was not applied.");
    if (isKinematic_) return;
    AddForce(force, mode);
    AddTorque(Vector3::Cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, const ForceMode mode) {
    if (!Finite(torque)) return Log::Error("Rigidbody torque must be finite; it was not applied.");
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration:
            // Applied at once instead of queued, so it needs no inertia and PendingTorque does not
            // show it.
            angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_ + torque * Time::FixedDeltaTime(), maxAngularVelocity_);
            break;
        case ForceMode::Impulse:
            angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_ + InverseInertiaTimes(torque), maxAngularVelocity_);
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ = Vector3::ClampMagnitude(angularVelocity_ + torque, maxAngularVelocity_);
            break;
    }
}

void Rigidbody::OnEnable() { World::Instance().Register(*this); }

void Rigidbody::OnDisable() {
    // While the physics world is being destroyed, Instance could make a new one just to unregister
    // from it.
    if (World::Exists()) World::Instance().Unregister(*this);
}

}  // namespace Engine::Physics
