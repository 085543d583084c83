#pragma once
// RugbyBase::ControlsSwipeHelper: turns the swipe event a worldspace gesture reports into game
// quantities: whether it is a valid kick, the kick's direction and force, the scrum push and
// the lineout throw strength.
//
// Kick angles are degrees in the pitch plane: 0 along +x across the pitch, 90 along +z, the
// pitch's long axis. A team's heading y is +1 or -1: the goal it attacks lies at heading y
// times the try-line offset.
#include "controls/ControlAction.h"
#include "controls/SwipePlane.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
}

namespace RugbyBase {

class Match;
class Player;

class ControlsSwipeHelper {
public:
    static constexpr float kMaximumKickSwipeSpeed = 8.0f;
    static constexpr float kMinimumScrumPushForce = 0.5f;
    static constexpr float kMaximumScrumPushForce = 1.0f;
    static constexpr float kMaximumScrumPushSwipeSpeed = 8.0f;
    static constexpr float kMaximumLineoutSwipeSpeed = 8.0f;

    using SwipeEvent = VarnelGameControls::SwipeEvent;

    static bool IsSwipeValidRunningKick(const SwipeEvent& swipe);
    static bool IsSwipeValidConversionKick(const SwipeEvent& swipe, const Engine::Camera* camera, const Match& match,
                                           Engine::Vector2 heading);
    static float GetRunningKickAngleFromSwipe(const SwipeEvent& swipe, const Engine::Camera* camera);
    static float GetConversionKickAngleFromSwipe(const SwipeEvent& swipe, const Engine::Camera* camera,
                                                 const Match& match, Engine::Vector2 heading);
    static float GetKickForceFromSwipe(const SwipeEvent& swipe, const Player& player, float minimumForce);
    static float GetKickForceFromSpeed(float speed, float maximumKickSpeed, float minimumForce);
    static float GetScrumPushForceFromSwipe(const SwipeEvent& swipe);
    static float GetLineoutForceFromSwipe(const SwipeEvent& swipe);
    static float GetAngleToGoal(const Match& match, Engine::Vector2 heading);
    static Engine::Vector2 GetGoalPosition(const Match& match, Engine::Vector2 heading);
    static VarnelGameControls::SwipePlane GetPlaneOfGoal(const Match& match, Engine::Vector2 heading);
    // The camera's ray through the screen point met with the plane in front of the camera;
    // false (point zero) without a camera or without such a hit.
    static bool ProjectScreenToWorld(const Engine::Camera* camera, const VarnelGameControls::SwipePlane& plane,
                                     Engine::Vector2 screenPoint, Engine::Vector3& worldPoint);
};

}  // namespace RugbyBase
