/*
 * Casts a ray along the ball's movement over a physics step, when that is longer than its smallest
 * half-extent, and turns a goal-layer hit into an enter event, then an exit event once a countdown
 * ends. Start must run first: it sets that threshold and the first sweep's origin.
 */
#include "match/BallGoalScoreCollisionDetection.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

using Engine::Vector3;

void BallGoalScoreCollisionDetection::Start() {
    _rigidbody = GetComponent<Engine::Physics::Rigidbody>();
    for (const Engine::Physics::Collider* const collider : GetComponents<Engine::Physics::Collider>()) {
        const Vector3 half = collider->HalfExtents();
        _minimumExtent = std::min({_minimumExtent, half.x, half.y, half.z});
    }
    // Squaring the largest float would overflow to infinity, so without colliders the threshold
    // keeps that float unsquared.
    _minimumExtentSquare = _minimumExtent < std::numeric_limits<float>::max() ? _minimumExtent * _minimumExtent
                                                                              : std::numeric_limits<float>::max();
    _previousPosition = _rigidbody ? _rigidbody->Position() : GetTransform()->Position();
}

void BallGoalScoreCollisionDetection::FixedUpdate() {
    if (_countdown >= 1) {
        if (--_countdown == 0) OnExitLocation.Invoke(PitchLocation::GoalScore);
        return;
    }
    const Vector3 position = _rigidbody ? _rigidbody->Position() : GetTransform()->Position();
    const Vector3 movement = position - _previousPosition;
    if (movement.SqrMagnitude() > _minimumExtentSquare) {
        Engine::Physics::RaycastHit hit;
        if (Engine::Physics::Raycast(_previousPosition, movement, hit, movement.Magnitude(), LayerMask,
                                     Engine::Physics::QueryTriggerInteraction::Collide) &&
            hit.Layer == Layers::kGoalScore) {
            OnEnterLocation.Invoke(PitchLocation::GoalScore);
            _countdown = kFireExitGoalScoreUpdateCount;
        }
    }
    // The entry step stores its position too; the countdown steps return earlier, so the next
    // sweep also covers their movement.
    _previousPosition = position;
}

}  // namespace RugbyBase
