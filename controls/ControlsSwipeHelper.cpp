/*
 * Works out kick angles, forces and validity from a finished swipe and the match's geometry,
 * keeping no state between calls. A running kick's angle comes from the swipe's screen direction
 * turned by the camera, a conversion's from the two end points projected onto the ground and the
 * goal plane. Forces map the swipe's speed into a clamped range. The conversion angle is
 * meaningful once IsSwipeValidConversionKick has accepted the same swipe, camera and heading,
 * since the angle method does not report a failed projection.
 */
#include "controls/ControlsSwipeHelper.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "utilities/VectorExtensions.h"
#include "players/Player.h"
#include "render/Camera.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;
using VarnelGameControls::SwipePlane;

namespace {

const SwipePlane kGroundPlane = SwipePlane::Through(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));

// The start on the ground and the end on the goal plane; a failed projection stays at the origin.
bool ProjectConversion(const ControlsSwipeHelper::SwipeEvent& swipe, const Engine::Camera* const camera,
                       const Match& match, const Vector2 heading, Vector3& start, Vector3& end) {
    // Both projections run even if the first misses, as the angle method uses both points whatever
    // the result.
    const bool startHit = ControlsSwipeHelper::ProjectScreenToWorld(camera, kGroundPlane, swipe.ScreenPositionStart, start);
    const bool endHit = ControlsSwipeHelper::ProjectScreenToWorld(
        camera, ControlsSwipeHelper::GetPlaneOfGoal(match, heading), swipe.ScreenPositionEnd, end);
    return startHit && endHit;
}

}  // namespace

bool ControlsSwipeHelper::IsSwipeValidRunningKick(const SwipeEvent& swipe) { return swipe.ScreenDirection.y > 0.0f; }

bool ControlsSwipeHelper::IsSwipeValidConversionKick(const SwipeEvent& swipe, const Engine::Camera* const camera,
                                                     const Match& match, const Vector2 heading) {
    if (swipe.ScreenDirection.y <= 0.0f) return false;
    Vector3 start;
    Vector3 end;
    if (!ProjectConversion(swipe, camera, match, heading, start, end)) return false;
    // The swipe has to run towards the attacked goal: with heading y -1, going from z -20 to z -50
    // gives -1 * -30 = 30, which passes.
    return heading.y * (end.z - start.z) > 0.0f;
}

float ControlsSwipeHelper::GetConversionKickAngleFromSwipe(const SwipeEvent& swipe, const Engine::Camera* const camera,
                                                           const Match& match, const Vector2 heading) {
    Vector3 start;
    Vector3 end;
    // The result is ignored: a missed point counts as the origin, and if both miss the angle is
    // atan2(0, 0) = 0.
    ProjectConversion(swipe, camera, match, heading, start, end);
    const Vector3 d = end - start;
    return std::atan2(d.z, d.x) * Engine::Mathf::Rad2Deg;
}

float ControlsSwipeHelper::GetRunningKickAngleFromSwipe(const SwipeEvent& swipe, const Engine::Camera* const camera) {
    const Vector2 d = swipe.ScreenPositionEnd - swipe.ScreenPositionStart;
    // Screen up becomes the camera's local z axis; the height is dropped after the turn into world
    // space. Without a camera a straight upward swipe is 90 degrees.
    Vector3 direction(d.x, 0.0f, d.y);
    if (camera != nullptr) {
        const Engine::Transform* const transform = camera->GetTransform();
        direction = transform->TransformDirection(Vector3::Scale(transform->LossyScale(), direction));
    }
    direction.y = 0.0f;
    direction = direction.Normalized();
    return std::atan2(direction.z, direction.x) * Engine::Mathf::Rad2Deg;
}

float ControlsSwipeHelper::GetKickForceFromSpeed(const float speed, const float maximumKickSpeed,
                                                 const float minimumForce) {
    // With a minimum of 10 and a maximum of 30, speed 4 gives 20; from 8 upwards it stays at 30.
    return Engine::Mathf::Lerp(minimumForce, maximumKickSpeed, Engine::Mathf::Clamp01(speed / kMaximumKickSwipeSpeed));
}

float ControlsSwipeHelper::GetKickForceFromSwipe(const SwipeEvent& swipe, const Player& player,
                                                 const float minimumForce) {
    return GetKickForceFromSpeed(swipe.Speed, player.GetMaximumKickSpeed(), minimumForce);
}

float ControlsSwipeHelper::GetScrumPushForceFromSwipe(const SwipeEvent& swipe) {
    // A speed of 0 still pushes 0.5, and 8 or more pushes 1.
    return Engine::Mathf::Lerp(kMinimumScrumPushForce, kMaximumScrumPushForce,
                               Engine::Mathf::Clamp01(swipe.Speed / kMaximumScrumPushSwipeSpeed));
}

float ControlsSwipeHelper::GetLineoutForceFromSwipe(const SwipeEvent& swipe) {
    return Engine::Mathf::Clamp01(swipe.Speed / kMaximumLineoutSwipeSpeed);
}

Vector2 ControlsSwipeHelper::GetGoalPosition(const Match& match, const Vector2 heading) {
    return {0.0f, heading.y * match.PitchOffsets().TryLineOffset};
}

float ControlsSwipeHelper::GetAngleToGoal(const Match& match, const Vector2 heading) {
    const Ball* const ball = match.Ball.Get();
    // Without a ball the angle is taken from the pitch's origin.
    const Vector2 from = ball != nullptr ? ball->EffectivePitchPosition() : Vector2{};
    return VectorExtensions::AngleFromVector2(GetGoalPosition(match, heading) - from);
}

SwipePlane ControlsSwipeHelper::GetPlaneOfGoal(const Match& match, const Vector2 heading) {
    // The normal points against the heading, back towards the side the kick comes from.
    return SwipePlane::Through(Vector3(0.0f, 0.0f, heading.y * match.PitchOffsets().TryLineOffset),
                               Vector3(0.0f, 0.0f, -heading.y));
}

bool ControlsSwipeHelper::ProjectScreenToWorld(const Engine::Camera* const camera, const SwipePlane& plane,
                                               const Vector2 screenPoint, Vector3& worldPoint) {
    // Cleared before the early returns, because ProjectConversion's callers may go on to use the
    // point after a miss.
    worldPoint = Vector3{};
    if (camera == nullptr) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

}  // namespace RugbyBase
