#pragma once
// Engine::Physics::Rigidbody: a body the world integrates (or, when kinematic, one that
// follows its object's transform and pushes others without being pushed).
//
// Velocities are world-space metres and radians per second. Forces (ForceMode::Force,
// Acceleration) accumulate and act over the next step only; impulses (Impulse,
// VelocityChange) change the velocities at once. A kinematic body ignores forces and
// impulses. Every setter refuses non-finite values with an error, so nothing non-finite
// ever reaches the simulation.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine::Physics {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody final : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    float Mass() const { return mass_; }
    // Positive; others are refused.
    void SetMass(float mass);

    // World pose of the body (its object's transform). Inline: the ball reads it on every
    // conversion of its position.
    Vector3 Position() const { return GetTransform()->Position(); }
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);

    const Vector3& Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis, limited to MaxAngularVelocity.
    const Vector3& AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float maxAngularVelocity);

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    // Each step the spin is scaled by max(0, 1 - step x angular drag).
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    CollisionDetectionMode GetCollisionDetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // The centre of mass in world space: the body's position.
    Vector3 WorldCenterOfMass() const { return Position(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body by (point - centre of mass) x force.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Forces queued for the next step (world frame).
    const Vector3& PendingForce() const { return force_; }
    const Vector3& PendingTorque() const { return torque_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World;
    Vector3 InverseInertiaTimes(const Vector3& angularImpulse) const;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 force_;
    Vector3 torque_;
    Vector3 localInverseInertia_;  // set by the world from the body's shape
    float mass_ = 1.0f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    uint32_t revision_ = 0;  // bumped when mass, kinematic state or detection mode change
};

}  // namespace Engine::Physics
