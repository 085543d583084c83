/*
 * Moves a camera along timed movements and adds a noise-driven handheld sway. Starting a movement
 * copies its data, rewinds the clock and poses the camera at once; each Update then advances the
 * clock and sets position and rotation from separately eased progress. Positions come from a
 * straight line or a Bezier path, which also measures its own length and stores points spaced by
 * distance. With no movement the drone sways around the rotation it had at Start, and a simpler
 * component does only that for other cameras.
 */
#include "presentation/CameraDrone.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/PerlinNoise.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "utilities/Easing.h"

namespace RugbyBase {

using Engine::Quaternion;
using Engine::Vector3;

// Reads one noise line at three offsets so that the axes do not move in step. For noise from 0 to
// 1, the yaw stays within half of horizontalAmount either way. The pitch is lopsided: it runs from
// -0.0625 of verticalAmount (at p0 = 0.25) up to 0.5 of it (at p0 = 1). Roll is left at zero.
Vector3 HandheldSwayAngles(const float time, const float swaySpeed, const float horizontalAmount,
                           const float verticalAmount) {
    const float at = time * swaySpeed;
    const float p0 = Engine::Mathf::PerlinNoise(0.0f, at);
    const float p50 = Engine::Mathf::PerlinNoise(0.0f, at + 50.0f);
    const float p100 = Engine::Mathf::PerlinNoise(0.0f, at + 100.0f);
    return {(p0 - 0.5f) * p0 * verticalAmount, (p100 - 0.5f) * p50 * horizontalAmount, 0.0f};
}

Quaternion CalculateHandheldSway(const float time, const float swaySpeed, const float horizontalAmount,
                                 const float verticalAmount) {
    return Quaternion::Euler(HandheldSwayAngles(time, swaySpeed, horizontalAmount, verticalAmount));
}

// ---- [Movements]

const CameraMovementData* CameraMovementList::GetMovementDataByName(const std::string_view name) const {
    // Names must match exactly, and the first of any duplicates wins. The returned pointer refers
    // into the list, so it lasts only while the list is unchanged.
    for (const CameraMovementData& movement : MovementData) {
        if (movement.MovementName == name) return &movement;
    }
    return nullptr;
}

// ---- [Bezier paths]

Vector3 BezierCurvePath::Point(const Engine::Ref<Engine::Transform>& point) const {
    // A point that is not set, or no longer exists, counts as the world origin.
    const Engine::Transform* const transform = point.Get();
    return transform ? transform->Position() : Vector3::zero;
}

// Blends neighbouring points three times over until one is left. At t = 0.5 the four points weigh
// 1/8, 3/8, 3/8 and 1/8. Values of t outside 0 to 1 are not clamped and continue the curve past
// its ends.
Vector3 BezierCurvePath::DeCasteljausAlgorithm(const float t) const {
    const Vector3 p[4] = {Point(startPoint), Point(controlPointStart), Point(controlPointEnd), Point(endPoint)};
    const float a = 1.0f - t;
    const Vector3 q0 = p[0] * a + p[1] * t;
    const Vector3 q1 = p[1] * a + p[2] * t;
    const Vector3 q2 = p[2] * a + p[3] * t;
    const Vector3 r0 = q0 * a + q1 * t;
    const Vector3 r1 = q1 * a + q2 * t;
    return r0 * a + r1 * t;
}

// The same cubic differentiated and grouped by powers of t. At t = 0 it gives 3 * (p1 - p0), and
// at t = 1 it gives 3 * (p3 - p2).
Vector3 BezierCurvePath::DeCasteljausAlgorithmDerivative(const float t) const {
    const Vector3 p0 = Point(startPoint);
    const Vector3 p1 = Point(controlPointStart);
    const Vector3 p2 = Point(controlPointEnd);
    const Vector3 p3 = Point(endPoint);
    return (p0 * -1.0f + p1 * 3.0f - p2 * 3.0f + p3) * (3.0f * t * t) + (p0 - p1 * 2.0f + p2) * (6.0f * t) +
           (p1 - p0) * 3.0f;
}

// Simpson's rule: the ends weigh 1, odd samples 4 and even samples 2. It holds only for an even
// kSimpsonIntervals.
float BezierCurvePath::GetLengthSimpsons(const float tStart, const float tEnd) const {
    const float h = (tEnd - tStart) / static_cast<float>(kSimpsonIntervals);
    float odd = 0.0f;
    float even = 0.0f;
    for (int i = 1; i < kSimpsonIntervals; ++i) {
        const float f = GetArcLengthIntegrand(tStart + static_cast<float>(i) * h);
        (i % 2 == 1 ? odd : even) += f;
    }
    return h / 3.0f * (GetArcLengthIntegrand(tStart) + GetArcLengthIntegrand(tEnd) + 4.0f * odd + 2.0f * even);
}

float BezierCurvePath::FindTValue(const float d, const float totalLength) const {
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (!(totalLength > 0.0f) || !std::isfinite(d)) return 0.0f;
    // The first guess treats the curve as evenly paced: distance 4 on a length of 10 starts at
    // 0.4. Newton steps then correct it by the distance error divided by the local speed.
    float t = d / totalLength;
    for (int step = 0; step < kMaximumNewtonSteps; ++step) {
        const float slope = GetArcLengthIntegrand(t);
        // The curve stands still here: no Newton step can be taken.
        if (!(slope > 0.0f)) break;
        const float next = t - (GetLengthSimpsons(0.0f, t) - d) / slope;
        // A step that is not finite is dropped and the last good t is returned; a step under
        // 0.0001 counts as settled.
        if (!std::isfinite(next) || std::fabs(next - t) < 0.0001f) break;
        t = next;
    }
    return t;
}

// Below 1 the position lies on straight pieces between curve points. With 10 segments, t = 0.25 is
// halfway between the points at 0.2 and 0.3. From 1 upwards the curve itself is evaluated, so t =
// 1 lands exactly on the end point.
Vector3 BezierCurvePath::GetPositionAtTime(const float t) const {
    if (!(t < 1.0f)) return DeCasteljausAlgorithm(t);
    const float k = std::floor(t * static_cast<float>(kPolylineSegments));
    const float ta = k / static_cast<float>(kPolylineSegments);
    const float tb = (k + 1.0f) / static_cast<float>(kPolylineSegments);
    return Vector3::LerpUnclamped(DeCasteljausAlgorithm(ta), DeCasteljausAlgorithm(tb), (t - ta) / (tb - ta));
}

Vector3 BezierCurvePath::GetCurveEndNormalisedDirection() const {
    // Needs two stored points, so the direction is zero until Start has filled the list.
    const size_t n = _distancePositions.size();
    if (n < 2) return Vector3::zero;
    return (_distancePositions[n - 1] - _distancePositions[n - 2]).Normalized();
}

// The length has to be known first, because both the step and the search for t depend on it.
void BezierCurvePath::Start() {
    _totalLength = GetLengthSimpsons(0.0f, 1.0f);
    _distancePositions.clear();
    if (!(precalcDistanceDelta > 0.0f) || !std::isfinite(_totalLength)) return;
    // A step too small for the path's length is widened so the points stay bounded (and a
    // step the distance cannot advance by never runs for ever).
    const float step = std::max(precalcDistanceDelta, _totalLength / static_cast<float>(kMaxPrecalcPoints));
    _distancePositions.reserve(std::min<std::size_t>(kMaxPrecalcPoints + 1, static_cast<std::size_t>(_totalLength / step) + 1));
    for (float d = 0.0f; d < _totalLength && _distancePositions.size() <= kMaxPrecalcPoints; d += step) {
        _distancePositions.push_back(DeCasteljausAlgorithm(FindTValue(d, _totalLength)));
    }
}

// ---- [Drone]

float CameraDrone::GetEase(const float interp, const EaseType easeType, const Engine::AnimationCurve* const curve) {
    // An AnimationCurve ease without a curve falls back to linear, as does any type not listed.
    switch (easeType) {
        case EaseType::Quadratic: return Quadratic::InOut(interp);
        case EaseType::Cubic: return Cubic::InOut(interp);
        case EaseType::AnimationCurve: return curve ? curve->Evaluate(interp) : interp;
        default: return interp;
    }
}

// When the list or the name is missing, the movement already playing carries on.
bool CameraDrone::PlayPredefinedMovement(const std::string_view movementName) {
    const CameraMovementList* const list = PredefinedMovements.Get();
    const CameraMovementData* const movement = list ? list->GetMovementDataByName(movementName) : nullptr;
    if (!movement) return false;
    return PlayImmediateMovement(*movement);
}

bool CameraDrone::PlayImmediateMovement(const CameraMovementData& movementData) {
    _activeMovement = movementData;
    _currentTime = 0.0f;
    // Poses the camera now, so no frame is drawn from the old place while waiting for Update.
    ApplyStartPose();
    return true;
}

void CameraDrone::Reset() {
    _currentTime = 0.0f;
    ApplyStartPose();
}

void CameraDrone::ApplyStartPose() {
    if (!_activeMovement) return;
    SetInterpolatedPosition();
    SetInterpolatedRotation();
}

// Needs an active movement. A duration of zero or less counts as finished, so such a movement goes
// straight to its end pose.
float CameraDrone::Progress() const {
    const float time = _activeMovement->MovementTime;
    return time > 0.0f ? _currentTime / time : 1.0f;
}

void CameraDrone::SetInterpolatedPosition() {
    if (!_activeMovement) return;
    const CameraMovementData& movement = *_activeMovement;
    const float e = GetEase(Progress(), movement.PositionEase, movement.PositionEaseCurve.get());
    const BezierCurvePath* const path = movement.BezierPostionPath.Get();
    // The path receives the eased value unclamped, so an ease of 1.1 runs past the end of the
    // curve, while the straight line stops at EndingPosition.
    const Vector3 p = path ? path->GetPositionAtTime(e)
                           : Vector3::Lerp(movement.StartPosition, movement.EndingPosition, Engine::Mathf::Clamp01(e));
    if (LocalTransform) {
        GetTransform()->SetLocalPosition(p);
    } else {
        GetTransform()->SetPosition(p);
    }
}

void CameraDrone::SetInterpolatedRotation() {
    if (!_activeMovement) return;
    const CameraMovementData& movement = *_activeMovement;
    const float e = GetEase(Progress(), movement.RotationEase, movement.RotationEaseCurve.get());
    Quaternion q = Quaternion::Slerp(Quaternion::Euler(movement.StartRotation), Quaternion::Euler(movement.EndingRotation),
                                     Engine::Mathf::Clamp01(e));
    // Multiplying on the right turns the sway about the camera's own axes, whichever way it faces.
    if (movement.ApplyHandheldSway) q = q * CalculateHandheldSway();
    if (LocalTransform) {
        GetTransform()->SetLocalRotation(q);
    } else {
        GetTransform()->SetRotation(q);
    }
}

Quaternion CameraDrone::CalculateHandheldSway() const {
    // The phase comes from the global clock, so cameras with equal settings sway in unison and
    // restarting a movement does not restart the sway.
    return RugbyBase::CalculateHandheldSway(Engine::Time::TimeSinceStart(), SwaySpeed, SwayHorizontalAmount,
                                            SwayVerticalAmount);
}

void CameraDrone::Start() { _originalRotation = GetTransform()->Rotation(); }

void CameraDrone::Update() {
    if (!_activeMovement) {
        // Starts from the stored rotation each frame; using the current one would add up the sway
        // and let the camera drift.
        GetTransform()->SetRotation(_originalRotation * CalculateHandheldSway());
        return;
    }
    // The clock stops at the movement's duration: 1.9 plus 0.2 with a duration of 2 gives 2. The
    // pose is still set on later frames, which keeps the sway alive at the end.
    _currentTime = std::min(_currentTime + Engine::Time::DeltaTime(), std::max(_activeMovement->MovementTime, 0.0f));
    SetInterpolatedPosition();
    SetInterpolatedRotation();
}

// ---- [Sway]

void HandHeldCameraSway::Start() { _originalRotation = GetTransform()->EulerAngles(); }

void HandHeldCameraSway::Update() {
    const Vector3 sway =
        HandheldSwayAngles(Engine::Time::TimeSinceStart(), SwaySpeed, SwayHorizontalAmount, SwayVerticalAmount);
    // The sway is added to the stored angles rather than multiplied as a rotation, and the
    // original roll is kept.
    GetTransform()->SetEulerAngles({_originalRotation.x + sway.x, _originalRotation.y + sway.y, _originalRotation.z});
}

}  // namespace RugbyBase
