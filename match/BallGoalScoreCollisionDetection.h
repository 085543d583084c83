#pragma once
// BallGoalScoreCollisionDetection: sweeps the ball's path between physics steps and reports
// when it passes through a goal-score volume (physics layer 26), which a fast kick would
// otherwise cross between two steps unseen. Entry is reported at once, exit three steps
// later; meanwhile the sweep is blind, then it sweeps from where it was before the entry.
#include <limits>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "match/Layers.h"
#include "match/PitchAreaTriggers.h"
#include "physics/Physics.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace RugbyBase {

class BallGoalScoreCollisionDetection : public Engine::Component {
public:
    static constexpr int kFireExitGoalScoreUpdateCount = 3;

    // Only the goal-score layer: an area trigger on the try line must never hide the goal.
    Engine::Physics::LayerMask LayerMask = Engine::Physics::LayerMask::Of(Layers::kGoalScore);
    PitchLocationEvent OnEnterLocation;
    PitchLocationEvent OnExitLocation;

    // The ball's smallest half-extent (the largest float without colliders).
    float MinimumExtent() const { return _minimumExtent; }

    void Start() override;
    void FixedUpdate() override;

private:
    float _minimumExtent = std::numeric_limits<float>::max();
    float _minimumExtentSquare = std::numeric_limits<float>::max();
    Engine::Vector3 _previousPosition;
    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
    int _countdown = 0;
};

}  // namespace RugbyBase
