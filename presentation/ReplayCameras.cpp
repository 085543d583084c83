/*
 * Places four ball-watching cameras and sets their field of view. The side-line, goal and wire
 * cameras share one path: a const method derives the ideal pose from the ball, the update moves
 * the transform toward it, and a separate query measures squared distance from that ideal pose to
 * the ball. The conversion camera instead keeps state between frames, which OnEnable prepares and
 * the per-frame update then advances until and after the kick. Without a match or ball, the
 * updates leave the transform as it is.
 */
#include "presentation/ReplayCameras.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "players/Team.h"
#include "render/Camera.h"

namespace RugbyBase {

namespace {

// Stays squared, which avoids a square root and keeps the ordering of distances; compare it only
// with other squared values. Infinity stands for no ball, so such a camera never ranks nearer than
// one with a real distance.
float SquaredDistanceToBall(const Match* const match, const Engine::Vector3& position) {
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    return ball ? (position - ball->EffectivePosition()).SqrMagnitude() : Engine::Mathf::Infinity;
}

}  // namespace

// ---- [CameraSideLine]

bool CameraSideLine::GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation, float& fov) const {
    const Match* const match = GetMatch();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    if (!ball) return false;
    fov = FOV;
    position = {FixedXOffset, FixedYOffset, 0.0f};
    Engine::Vector3 target = ball->EffectivePosition();
    // Raises only the aim point, so a ball lying low does not tilt the camera further down than
    // MinimumTargetY allows.
    target.y = std::max(target.y, MinimumTargetY);
    position.z = UseFixedZ ? FixedZ : target.z;
    Engine::Vector3 d = target - position;
    rotation = Engine::Quaternion::LookRotation(d);
    // Zoom uses ground distance, so height is dropped after the rotation has been taken from the
    // full vector.
    d.y = 0.0f;
    if (!UseFixedZ) d.z = 0.0f;
    const float r = d.Magnitude();
    // The second test keeps the divisor positive. At or below the minimum distance, fov keeps the
    // wide value set above.
    if (r > Zoom_DistanceMin && Zoom_DistanceMax > Zoom_DistanceMin) {
        const float t = (std::min(r, Zoom_DistanceMax) - Zoom_DistanceMin) / (Zoom_DistanceMax - Zoom_DistanceMin);
        // Narrows linearly with distance. With limits 20 and 60, r = 40 gives t = 0.5, halfway
        // between FOV and FOV_Minimum; beyond 60, t stays at 1 and the result is FOV_Minimum.
        fov = FOV_Minimum + (1.0f - t) * (FOV - FOV_Minimum);
    }
    return true;
}

float CameraSideLine::SquareMagnitudeToTarget() const {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    float fov = FOV;
    if (!GetFollowTransform(position, rotation, fov)) return Engine::Mathf::Infinity;
    // Measures from the ideal position, not the eased transform, and to the ball itself rather
    // than the raised aim point.
    return SquaredDistanceToBall(GetMatch(), position);
}

void CameraSideLine::UpdateFollow(float deltaTime) {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    float fov = FOV;
    if (!GetFollowTransform(position, rotation, fov)) return;
    // Replaces the step before any easing, so the transform and the field of view advance by the
    // same amount. It is reached only once a pose exists.
    deltaTime = SnapOnFirstUpdate(deltaTime);
    EaseTransform(*GetTransform(), position, rotation, deltaTime, kPositionRigidity, kRotationRigidity);
    if (Engine::Camera* const camera = GetCamera()) {
        const float current = camera->FieldOfView();
        // The clamp prevents overshoot on a long frame: a product of 1.5 becomes 1 and lands
        // exactly on fov.
        camera->SetFieldOfView(current + (fov - current) * Engine::Mathf::Clamp01(deltaTime * kFOVRigidity));
    }
}

void CameraSideLine::LateUpdate() {
    if (FollowedBall()) UpdateFollow(Engine::Time::DeltaTime());
}

// ---- [CameraGoalFixed]

bool CameraGoalFixed::GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const {
    const Match* const match = GetMatch();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    if (!ball) return false;
    position = {0.0f, FixedYOffset, FixedZOffset};
    rotation = Engine::Quaternion::LookRotation(ball->EffectivePosition() - position);
    return true;
}

float CameraGoalFixed::SquareMagnitudeToTarget() const {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(position, rotation)) return Engine::Mathf::Infinity;
    return SquaredDistanceToBall(GetMatch(), position);
}

void CameraGoalFixed::UpdateFollow(float deltaTime) {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(position, rotation)) return;
    deltaTime = SnapOnFirstUpdate(deltaTime);
    Engine::Transform& transform = *GetTransform();
    // Position is assigned outright because it is constant; only the turn toward the ball is
    // smoothed.
    transform.SetPositionAndRotation(
        position, Engine::Quaternion::Slerp(transform.Rotation(), rotation, Engine::Mathf::Clamp01(deltaTime * kRotationRigidity)));
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(FOV);
}

void CameraGoalFixed::LateUpdate() {
    if (FollowedBall()) UpdateFollow(Engine::Time::DeltaTime());
}

// ---- [CameraWire]

bool CameraWire::GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const {
    const Match* const match = GetMatch();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    if (!ball) return false;
    const Engine::Vector3 b = ball->EffectivePosition();
    // PitchOffset is a ground-plane pair, so its y component shifts world z. With XScale 0.5 and
    // no offset, a ball at x = 20 puts the camera at x = 10.
    position = {b.x * XScale + PitchOffset.x, b.y + YOffset, b.z * ZScale + PitchOffset.y};
    const Engine::Vector3 away = position - b;
    // Keeps the camera from crowding the ball by pushing it out along its current direction: 2
    // units away with a minimum of 5 becomes 5 units away on the same line.
    if (away.Magnitude() < MinimumOffset) {
        // Straight above the ball when the cable would stand on it.
        const Engine::Vector3 direction = away.SqrMagnitude() > 0.0f ? away.Normalized() : Engine::Vector3::up;
        position = b + direction * MinimumOffset;
    }
    rotation = Engine::Quaternion::LookRotation(b - position);
    return true;
}

float CameraWire::SquareMagnitudeToTarget() const {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(position, rotation)) return Engine::Mathf::Infinity;
    return SquaredDistanceToBall(GetMatch(), position);
}

void CameraWire::UpdateFollow(float deltaTime) {
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(position, rotation)) return;
    deltaTime = SnapOnFirstUpdate(deltaTime);
    EaseTransform(*GetTransform(), position, rotation, deltaTime, TranslateRigidity, RotationRigidity);
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(FOV);
}

void CameraWire::LateUpdate() {
    if (FollowedBall()) UpdateFollow(Engine::Time::DeltaTime());
}

// ---- [CameraConversion]

Engine::Vector3 CameraConversion::GetBallPosition() const {
    const Match* const match = GetMatch();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    return ball ? ball->EffectivePosition() : Engine::Vector3::zero;
}

// Adds only for the part of the ball's distance from z = 0 that lies beyond the line, on either
// half. With |z| = 40, a line at 28 and a multiplier of 0.1, value grows by 1.2; inside the line
// it is unchanged.
void CameraConversion::ApplyDistanceMultiplier(float& value, const float multiplier) const {
    const Match* const match = GetMatch();
    const float line = match ? PitchLinesOf(*match).TwentyTwoMeterLineOffset() : CameraPitchLines().TwentyTwoMeterLineOffset();
    value += std::max(0.0f, std::fabs(GetBallPosition().z) - line) * multiplier;
}

bool CameraConversion::GetTargetGoalPosition(const Team& team, Engine::Vector3& position) const {
    const Match* const match = GetMatch();
    if (!match) return false;
    float y = TargetY;
    ApplyDistanceMultiplier(y, TargetYDistanceMultiplier);
    // HeadingSign selects which end of the pitch the goal is at; x = 0 centres it.
    position = {0.0f, y, PitchLinesOf(*match).TryLineOffset * HeadingSign(team)};
    return true;
}

// Reads _targetGoalPosition, so that must be set beforehand. Both outputs stay untouched when
// there is no ball.
bool CameraConversion::GetConversionTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const {
    if (!GetMatch() || !GetMatch()->Ball) return false;
    const Engine::Vector3 b = GetBallPosition();
    const Engine::Vector3 g = _targetGoalPosition;
    const Engine::Vector3 n = (b - g).Normalized();
    // Steps back from the ball, directly away from the goal. With the goal at z = 50, the ball at
    // z = 30, equal heights and an offset of 10, the camera goes to z = 20.
    position = b + n * OffsetDistance;
    // Taken before height and x are adjusted, so the view direction stays parallel to the line
    // from ball to goal even when the clamp moves the camera sideways.
    const Engine::Vector3 look = g - position;
    position.y = PositionY;
    ApplyDistanceMultiplier(position.y, PositionYDistanceMultiplier);
    position.x = Engine::Mathf::Clamp(position.x, -ClampX, ClampX);
    rotation = Engine::Quaternion::LookRotation(look);
    return true;
}

void CameraConversion::OnEnable() {
    const Match* const match = GetMatch();
    if (!match) return;
    _ballKicked = false;
    _FOV = FOV;
    _deltaFOV = DeltaFOV;
    // Must precede GetConversionTransform, which builds the pose from this goal position.
    if (const Team* const kicking = match->PossessionTeam().Get()) GetTargetGoalPosition(*kicking, _targetGoalPosition);
    if (!GetConversionTransform(_targetPosition, _targetRotation)) return;
    // Starts exactly on the pose, with no easing from wherever the transform was before.
    GetTransform()->SetPositionAndRotation(_targetPosition, _targetRotation);
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(std::max(_FOV, kMinimumFOV));
}

void CameraConversion::UpdateConversion(const float deltaTime) {
    const Ball* const ball = GetMatch() ? GetMatch()->Ball.Get() : nullptr;
    if (!ball) return;
    if (!_ballKicked) {
        // Until the kick the pose is recomputed on every update, so it follows a ball that is
        // moved.
        GetConversionTransform(_targetPosition, _targetRotation);
    } else {
        // After the kick the target pose stays frozen and only the zoom changes. The damping
        // compounds on each update while the ball is loose: a factor of 0.9 leaves 0.81 of the
        // zoom rate after two.
        if (ball->BallMode() == Ball::Mode::Loose) _deltaFOV *= DeltaFOVDamping;
        _FOV = std::max(_FOV - _deltaFOV * deltaTime, kMinimumFOV);
    }
    EaseTransform(*GetTransform(), _targetPosition, _targetRotation, deltaTime, TranslateRigidity, RotationRigidity);
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(_FOV);
    // Checked last, so the update that first sees the kick still uses the pre-kick branch and
    // zooming starts on the next one. The flag then holds through later ball modes until OnEnable
    // clears it.
    if (ball->BallMode() == Ball::Mode::Kicked) _ballKicked = true;
}

void CameraConversion::LateUpdate() {
    if (FollowedBall()) UpdateConversion(Engine::Time::DeltaTime());
}

}  // namespace RugbyBase
