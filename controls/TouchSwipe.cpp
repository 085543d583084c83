/*
 * Follows one finger at a time: a down record claims a free tracker through ProcessTouchNewSwipe,
 * ProcessTouch adds points until the lift, and the finished swipe stays readable until
 * ConsumeSwipe or the countdown in UpdateSwipe frees it. _currentSwipePoint is both the point
 * count and the next free slot, and _totalLength is the running sum of the scaled segments;
 * AppendPoint moves them on together. Two clocks are in use: record timestamps for the speed,
 * engine time for the held test and the trail's fade. The countdown in UpdateSwipe counts calls,
 * not time.
 */
#include "controls/TouchSwipe.h"

#include <cfloat>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "render/Camera.h"
#include "render/Renderer.h"

namespace VarnelGameControls {

using Engine::Vector2;
using Engine::Vector3;
using VarnelTouch::TouchManager;

TouchSwipe::TouchSwipe(Engine::GameObject* const parent, const float scaledScreenWidth,
                       std::shared_ptr<Engine::Material> material)
    : _scaledScreenWidth(scaledScreenWidth), _currentCamera(Engine::Camera::Main()) {
    Engine::GameObject* const line = Engine::GameObject::Create("SwipeLine", parent);
    _lineObject = line;
    Engine::LineRenderer* const renderer = line->AddComponent<Engine::LineRenderer>();
    if (material) renderer->SetSharedMaterial(std::move(material));
    renderer->SetUseWorldSpace(true);
    renderer->SetShadowCasting(Engine::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetStartColor(_lineStartColor);
    renderer->SetEndColor(_lineEndColor);
    renderer->SetStartWidth(0.2f);
    renderer->SetEndWidth(0.0f);
    // Room for a whole swipe up front, so drawing one never allocates.
    renderer->SetPositionCount(kMaxNumberPointsInSwipe);
    renderer->SetPositionCount(0);
    _lineRenderer = renderer;
}

bool TouchSwipe::OnScreen(const float x, const float y) {
    return x >= 0.0f && x < static_cast<float>(Engine::Screen::Width()) && y >= 0.0f &&
           y < static_cast<float>(Engine::Screen::Height());
}

// With a scaled width of 100 on a 2000 x 1000 screen, pixel (200, 200) becomes (10, 20): the same
// drag in pixels counts for more along the shorter side.
Vector2 TouchSwipe::TransformToScaledSwipePosition(const float x, const float y) const {
    return {x * _scaledScreenWidth / static_cast<float>(Engine::Screen::Width()),
            y * _scaledScreenWidth / static_cast<float>(Engine::Screen::Height())};
}

// Only the trail needs the camera and the renderer. If either is gone nothing is drawn, but the
// callers still store the point. The count grows first so that the slot exists when SetPosition
// fills it.
void TouchSwipe::AddTrailPosition(const float x, const float y) {
    Engine::Camera* const camera = _currentCamera.Get();
    Engine::LineRenderer* const renderer = _lineRenderer.Get();
    if (camera == nullptr || renderer == nullptr) return;
    const int32_t index = renderer->PositionCount();
    renderer->SetPositionCount(index + 1);
    renderer->SetPosition(index, camera->ScreenToWorldPoint(Vector3(x, y, kTrailDepth)));
}

// Does not check for room: callers make sure that _currentSwipePoint is below
// kMaxNumberPointsInSwipe. The counter goes up last, since until then it indexes the new slot and,
// less one, the previous point.
void TouchSwipe::AppendPoint(const VarnelTouch::TouchUpdate& touch) {
    SwipePoint& point = _swipePoints[static_cast<std::size_t>(_currentSwipePoint)];
    point.Time = touch.Time;
    point.ScreenPosition = {touch.X, touch.Y};
    point.ScaledPosition = TransformToScaledSwipePosition(touch.X, touch.Y);
    if (_currentSwipePoint > 0) {
        _totalLength += Vector2::Distance(point.ScaledPosition,
                                          _swipePoints[static_cast<std::size_t>(_currentSwipePoint - 1)].ScaledPosition);
    }
    ++_currentSwipePoint;
}

bool TouchSwipe::ProcessTouchNewSwipe(const VarnelTouch::TouchUpdate& touch) {
    if (_inUse || touch.Phase != TouchManager::kTouchDown) return false;
    _inUse = true;
    _completed = false;
    _consumed = false;
    // _autoConsumeCountdown is not set here; a free tracker already has it at 2, from construction
    // or ResetSwipe.
    _currentSwipePoint = 0;
    _swipeFirstPointTime = _swipeLastPointTime = Engine::Time::TimeSinceStart();
    _swipeTouchID = touch.PointerID;
    _totalLength = 0.0f;
    if (Engine::LineRenderer* const renderer = _lineRenderer.Get()) {
        renderer->SetStartColor(_lineStartColor);
        renderer->SetEndColor(_lineEndColor);
        renderer->SetPositionCount(0);
    }
    AddTrailPosition(touch.X, touch.Y);
    AppendPoint(touch);
    return true;
}

bool TouchSwipe::ProcessTouch(const VarnelTouch::TouchUpdate& touch) {
    switch (touch.Phase) {
        case TouchManager::kTouchUp:
        case TouchManager::kTouchCancel:
        case TouchManager::kTouchInvalid:
            if (!_inUse || touch.PointerID != _swipeTouchID) return false;
            // The lift is stored even if the finger has not moved since the last point. Such a
            // segment has no length, but its later time lowers GetScaledSpeed, so a pause before
            // the lift counts. A lift off the screen, or with all 100 slots used, ends the swipe
            // without a new point.
            if (_currentSwipePoint >= 1 && _currentSwipePoint < kMaxNumberPointsInSwipe && OnScreen(touch.X, touch.Y)) {
                AppendPoint(touch);
            }
            _completed = true;
            if (_consumed) ResetSwipe();
            return true;
        case TouchManager::kTouchMove: {
            if (!_inUse || touch.PointerID != _swipeTouchID) return false;
            _swipeLastPointTime = Engine::Time::TimeSinceStart();
            if (_currentSwipePoint > 0) {
                SwipePoint& last = _swipePoints[static_cast<std::size_t>(_currentSwipePoint - 1)];
                if (last.ScreenPosition.x == touch.X && last.ScreenPosition.y == touch.Y) {
                    // A resting finger moves the last point's time forward instead of using up
                    // another slot.
                    last.Time = touch.Time;
                    return true;
                }
            }
            if (OnScreen(touch.X, touch.Y) && _currentSwipePoint < kMaxNumberPointsInSwipe) {
                AddTrailPosition(touch.X, touch.Y);
                AppendPoint(touch);
            }
            return true;
        }
        default: return false;
    }
}

void TouchSwipe::UpdateSwipe() {
    if (_completed && !_consumed) {
        // From 2, the first update after the lift leaves 1 and the second frees the tracker, so
        // gestures have until then to take a finished swipe.
        if (--_autoConsumeCountdown <= 0) ResetSwipe();
    }
    Engine::LineRenderer* const renderer = _lineRenderer.Get();
    if (renderer == nullptr || renderer->PositionCount() == 0) return;
    const float now = Engine::Time::TimeSinceStart();
    // The start colour fades by the age of the swipe, the end colour by the time since the last
    // move, so the tail can fade while the finger is still drawing. At 0.25 s either blend is
    // (0.25 - 0.1) / 0.3, half way.
    const float t = now - _swipeFirstPointTime;
    if (t > 0.1f && t < 0.4f) {
        renderer->SetStartColor(Engine::Color::Lerp(_lineStartColor, _lineStartColorFaded, (t - 0.1f) / 0.3f));
    }
    const float u = now - _swipeLastPointTime;
    if (u >= 0.4f) {
        renderer->SetPositionCount(0);
    } else if (u > 0.1f) {
        renderer->SetEndColor(Engine::Color::Lerp(_lineEndColor, _lineEndColorFaded, (u - 0.1f) / 0.3f));
    }
}

bool TouchSwipe::IsHeldTouch() const {
    // _totalLength is the path travelled, not the distance from the start: 3 units out and 3 back
    // make 6, over the limit of 5, and the length never shrinks within a swipe.
    return _inUse && !_completed && !_consumed && _currentSwipePoint >= 1 && _totalLength < kHeldTouchMaxLength &&
           Engine::Time::TimeSinceStart() - _swipeFirstPointTime > kHeldTouchMinSeconds;
}

float TouchSwipe::GetSwipePointTimeAtNormalisedDistance(const float fraction, Vector2& scaledPosition) const {
    if (fraction >= 0.0f && fraction <= 1.0f && _currentSwipePoint >= 2) {
        const float target = _totalLength * fraction;
        float before = 0.0f;
        for (int32_t i = 0; i + 1 < _currentSwipePoint; ++i) {
            const SwipePoint& a = _swipePoints[static_cast<std::size_t>(i)];
            const SwipePoint& b = _swipePoints[static_cast<std::size_t>(i + 1)];
            const float segment = Vector2::Distance(a.ScaledPosition, b.ScaledPosition);
            // With segments of 4 and 6 and a fraction of 0.5 the target is 5; the second segment
            // is reached with before = 4, so s = 1/6. Segments of zero length are skipped, which
            // avoids a division by zero; if all points coincide the loop finds nothing and point 0
            // is returned.
            if (segment > 0.0f && before + segment >= target) {
                const float s = (target - before) / segment;
                scaledPosition = a.ScaledPosition + (b.ScaledPosition - a.ScaledPosition) * s;
                return static_cast<float>(a.Time) + s * static_cast<float>(b.Time - a.Time);
            }
            before += segment;
        }
    }
    scaledPosition = _swipePoints[0].ScaledPosition;
    return static_cast<float>(_swipePoints[0].Time);
}

// Measures the second half of the path only, in scaled units per millisecond, so a slow start does
// not pull the speed down. 10 units covered evenly in 100 ms give 5 / 50 = 0.1.
float TouchSwipe::GetScaledSpeed() const {
    if (_currentSwipePoint < 2) return 0.0f;
    Vector2 half;
    const float halfTime = GetSwipePointTimeAtNormalisedDistance(0.5f, half);
    const SwipePoint& last = _swipePoints[static_cast<std::size_t>(_currentSwipePoint - 1)];
    float elapsed = static_cast<float>(last.Time) - halfTime;
    // Keeps 0 / 0 from giving NaN: no distance in no time is then speed 0.
    if (elapsed == 0.0f) elapsed = FLT_TRUE_MIN;
    return Vector2::Distance(half, last.ScaledPosition) / elapsed;
}

float TouchSwipe::GetAngle() const {
    if (_currentSwipePoint < 2) return 0.0f;
    const Vector2 d = GetScreenEndPosition() - GetScreenStartPosition();
    // Passing x before y measures clockwise from straight up: up is 0, right is 90 and left is -90
    // degrees.
    return std::atan2(d.x, d.y) * Engine::Mathf::Rad2Deg;
}

Vector2 TouchSwipe::GetScreenStartPosition() const {
    return _currentSwipePoint > 0 ? _swipePoints[0].ScreenPosition : Vector2{};
}

Vector2 TouchSwipe::GetScreenEndPosition() const {
    return _currentSwipePoint > 0 ? _swipePoints[static_cast<std::size_t>(_currentSwipePoint - 1)].ScreenPosition : Vector2{};
}

Vector2 TouchSwipe::GetScreenDirectionVector() const {
    if (_currentSwipePoint < 2) return {};
    return (GetScreenEndPosition() - GetScreenStartPosition()).Normalized();
}

float TouchSwipe::GetLengthBetweenScaledPoints(const int32_t from, const int32_t to) const {
    if (from < 0 || to >= _currentSwipePoint || from >= to) return 0.0f;
    float length = 0.0f;
    for (int32_t i = from; i < to; ++i) {
        length += Vector2::Distance(_swipePoints[static_cast<std::size_t>(i)].ScaledPosition,
                                    _swipePoints[static_cast<std::size_t>(i + 1)].ScaledPosition);
    }
    return length;
}

void TouchSwipe::SetActiveCamera(Engine::Camera* const camera) { _currentCamera = camera; }

void TouchSwipe::SetSwipeProjectionPlane(const Vector3& point, const Vector3& normal) {
    _currentProjectionPlane = SwipePlane::Through(point, normal);
}

void TouchSwipe::ResetSwipe() {
    // The trail is not touched here; it goes on fading in UpdateSwipe after the tracker is free.
    _inUse = false;
    _completed = false;
    _consumed = false;
    _swipeTouchID = -1;
    _currentSwipePoint = 0;
    _autoConsumeCountdown = 2;
    _totalLength = 0.0f;
}

void TouchSwipe::ConsumeSwipe(const bool force) {
    if (_completed || force) {
        ResetSwipe();
    } else {
        // The finger is still down: the tracker stays bound to it and goes on taking its moves,
        // and ProcessTouch frees it at the lift.
        _consumed = true;
    }
}

int32_t TouchSwipe::GetStartSwipePointIgnoringStationary() const {
    if (_currentSwipePoint < 2) return 0;
    const Vector2 first = _swipePoints[0].ScaledPosition;
    for (int32_t k = 1; k < _currentSwipePoint; ++k) {
        if (Vector2::Distance(_swipePoints[static_cast<std::size_t>(k)].ScaledPosition, first) >= kHeldTouchMaxLength) {
            // Steps back from the last point so that a segment follows the returned index: with
            // two points far apart the answer is 0. The distance is straight from point 0, not
            // along the path.
            return k < _currentSwipePoint - 1 ? k : k - 1;
        }
    }
    return _currentSwipePoint - 1;
}

Vector3 TouchSwipe::ProjectScreenToWorld(const Vector2& screenPoint) const {
    const Engine::Camera* const camera = _currentCamera.Get();
    if (camera == nullptr) return {};
    const Engine::Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    float enter = 0.0f;
    // The zero vector answers both for no camera and for a ray that misses the plane.
    return _currentProjectionPlane.Raycast(ray, enter) ? ray.GetPoint(enter) : Vector3{};
}

}  // namespace VarnelGameControls
