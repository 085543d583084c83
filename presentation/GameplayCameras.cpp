/*
 * Places two gameplay cameras by the same steps: late in the frame, if there is a ball to follow,
 * a const method works out the wanted pose, and UpdateFollow eases the transform toward it and
 * sets the lens. The follow camera mirrors its offsets by the framed side's heading and keeps its
 * position within limits taken from the pitch lines. The side-on camera holds a fixed x and slides
 * along z with the ball. Both keep a second copy of the height, which is how a direct write to the
 * public field is noticed.
 */
#include "presentation/GameplayCameras.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "players/Team.h"
#include "render/Camera.h"

namespace RugbyBase {

namespace {

Engine::Quaternion LookAlong(const Engine::Vector3& direction) { return Engine::Quaternion::LookRotation(direction); }

}  // namespace

// ---- [CameraFollow]

void CameraFollow::Awake() {
    CameraRig::Awake();
    _currentHeight = Height;
}

// A height beyond the three setups falls back to the first one, so the returned reference is valid
// for whatever value the field holds.
const CameraFollow::CameraHeightSetup& CameraFollow::CurrentHeightSetup() const {
    const auto index = static_cast<size_t>(Height);
    return HeightSetups[index < HeightSetups.size() ? index : 0];
}

float CameraFollow::TouchLineMaximum() const {
    const Match* const match = GetMatch();
    const float touch = match ? PitchLinesOf(*match).TouchLineOffset : CameraPitchLines().TouchLineOffset;
    return touch + CurrentHeightSetup().TouchLineClampOffset;
}

// The camera gets different room behind the framed side than ahead of it. With a dead line at 50,
// a defensive offset of 5 and an offensive one of 2, a side heading +z is held between -55 and 52,
// and one heading -z between -52 and 55. Without a side the +z case applies.
float CameraFollow::DeadLineMinimum() const {
    const Match* const match = GetMatch();
    const Team* const user = match ? FramedSide(*match).Get() : nullptr;
    const float dead = match ? PitchLinesOf(*match).DeadLineOffset : CameraPitchLines().DeadLineOffset;
    const CameraHeightSetup& setup = CurrentHeightSetup();
    const bool positive = !user || HeadingSign(*user) > 0.0f;
    return -(dead + (positive ? setup.DefensiveDeadLineClampOffset : setup.OffensiveDeadLineClampOffset));
}

// Mirror of DeadLineMinimum: the two offsets trade places, so both methods must pick by the same
// heading test.
float CameraFollow::DeadLineMaximum() const {
    const Match* const match = GetMatch();
    const Team* const user = match ? FramedSide(*match).Get() : nullptr;
    const float dead = match ? PitchLinesOf(*match).DeadLineOffset : CameraPitchLines().DeadLineOffset;
    const CameraHeightSetup& setup = CurrentHeightSetup();
    const bool positive = !user || HeadingSign(*user) > 0.0f;
    return dead + (positive ? setup.OffensiveDeadLineClampOffset : setup.DefensiveDeadLineClampOffset);
}

bool CameraFollow::GetFollowTransform(Engine::Vector3& offset, Engine::Vector3& position,
                                      Engine::Quaternion& rotation) const {
    const Ball* const ball = FollowedBall();
    // The lines below use the match and the framed side unchecked, so they rely on a followed ball
    // implying both.
    if (!ball) return false;
    const Match& match = *GetMatch();
    const Engine::Ref<Team> user = FramedSide(match);
    const float h = HeadingSign(*user.Get());
    const CameraHeightSetup& setup = CurrentHeightSetup();
    offset = user == match.PossessionTeam() ? setup.PositionOffset : setup.PositionOffsetDefending;
    offset.z *= h;
    Engine::Vector3 target;
    // At a breakdown the camera aims at the breakdown's own ground point rather than the ball; the
    // point's 2D y becomes world z. A lineout stays with the ball whatever the state test says.
    if (match.State() != Match::MatchState::Lineout && MatchExtensions::IsBreakdownState(match.State()) &&
        match.CurrentBreakdown) {
        const Engine::Vector2 at = match.CurrentBreakdown->CurrentPosition;
        target = {at.x, 0.0f, at.y};
    } else {
        target = ball->EffectivePosition();
    }
    const Engine::Vector3 lookAt = target + Engine::Vector3(setup.LookAtOffset.x, setup.LookAtOffset.y, h * setup.LookAtOffset.z);
    position = target;
    // Only the camera's own base drops to the floor. The look-at point already holds the ball's
    // height, so the view still tilts up to a high ball.
    if (LockToFloor) position.y = 0.0f;
    position = position + offset;
    rotation = LookAlong(lookAt - position);
    return true;
}

void CameraFollow::ClampPosition(Engine::Vector3& position) const {
    const float touch = TouchLineMaximum();
    position.x = Engine::Mathf::Clamp(position.x, -touch, touch);
    position.z = Engine::Mathf::Clamp(position.z, DeadLineMinimum(), DeadLineMaximum());
}

void CameraFollow::UpdateFollow(float deltaTime) {
    if (Height != _currentHeight) _currentHeight = Height;
    Engine::Vector3 offset;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(offset, position, rotation)) return;
    // The rotation was worked out from the unclamped position, so a camera held at a limit keeps
    // its viewing angle instead of swivelling toward the ball.
    ClampPosition(position);
    // This may replace the time step, so it has to come before the easing that uses it.
    deltaTime = SnapOnFirstUpdate(deltaTime);
    EaseTransform(*GetTransform(), position, rotation, deltaTime, TranslateRigidity, RotationRigidity);
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(FOV);
}

void CameraFollow::LateUpdate() {
    if (FollowedBall()) UpdateFollow(Engine::Time::DeltaTime());
}

// ---- [CameraSideOn]

void CameraSideOn::Awake() {
    CameraRig::Awake();
    SetHeight(Height);
}

void CameraSideOn::SetHeight(const CameraHeight height) {
    // Both fields are set before the switch, so UpdateFollow sees them equal even for a value
    // without a preset and doesn't call this again each frame.
    Height = _currentHeight = height;
    switch (height) {
        case CameraHeight::Low: _posOffset = {0.0f, 3.5f, 0.0f}; break;
        case CameraHeight::Medium: _posOffset = {0.0f, 7.0f, 0.0f}; break;
        case CameraHeight::High: _posOffset = {0.0f, 15.0f, 0.0f}; break;
        default: return;
    }
    _lookAtOffset = {0.0f, 1.0f, 0.0f};
}

bool CameraSideOn::GetFollowTransform(Engine::Vector3& offset, Engine::Vector3& position,
                                      Engine::Quaternion& rotation) const {
    const Match* const match = GetMatch();
    const Ball* const ball = match ? match->Ball.Get() : nullptr;
    if (!ball) return false;
    offset = _posOffset;
    const Engine::Vector3 b = ball->EffectivePosition();
    const Engine::Vector3 lookAt = b + _lookAtOffset;
    // The ball's height is left out of the position but kept in the look-at point. With the Low
    // preset and x at -40, a ball at (10, 2, 30) puts the camera at (-40, 3.5, 30), looking at
    // (10, 3, 30).
    position = Engine::Vector3(b.x, 0.0f, b.z) + offset;
    position.x = FixedXOffset;
    rotation = LookAlong(lookAt - position);
    return true;
}

float CameraSideOn::SquareMagnitudeToTarget() const {
    Engine::Vector3 offset;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    // With no ball the distance is infinite, so this camera loses any comparison for the nearest.
    if (!GetFollowTransform(offset, position, rotation)) return Engine::Mathf::Infinity;
    // Measured from the wanted position, not from where the easing transform stands now.
    return (position - GetMatch()->Ball->EffectivePosition()).SqrMagnitude();
}

void CameraSideOn::UpdateFollow(const float deltaTime) {
    if (Height != _currentHeight) SetHeight(Height);
    Engine::Vector3 offset;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    if (!GetFollowTransform(offset, position, rotation)) return;
    EaseTransform(*GetTransform(), position, rotation, deltaTime, kTranslateRigidity, kRotationRigidity);
    if (Engine::Camera* const camera = GetCamera()) camera->SetFieldOfView(FOV);
}

void CameraSideOn::LateUpdate() {
    if (FollowedBall()) UpdateFollow(Engine::Time::DeltaTime());
}

}  // namespace RugbyBase
