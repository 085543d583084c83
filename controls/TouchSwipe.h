#pragma once
// VarnelGameControls::TouchSwipe: one finger followed from its down record to its lift as a
// polyline of up to 100 points, with its length, angle and speed, the held-touch test and a
// short-lived trail behind it. The controls root owns four and feeds them the records no
// joypad or panel took; a gesture that matches a swipe consumes or frees its tracker.
//
// Two spaces: screen pixels of the records (start, end, direction, angle) and scaled units,
// the screen mapped onto scaled width x scaled width, each axis on its own (length, held
// test, speed). Trackers, their buffers and trails are made once and reused.
#include <array>
#include <cstdint>
#include <memory>

#include "controls/SwipePlane.h"
#include "controls/TouchManager.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {
class Camera;
class GameObject;
class LineRenderer;
class Material;
}  // namespace Engine

namespace VarnelGameControls {

class TouchSwipe {
public:
    static constexpr int32_t kMaxNumberPointsInSwipe = 100;
    // Scaled length under which a swipe held long enough is a held touch.
    static constexpr float kHeldTouchMaxLength = 5.0f;
    static constexpr float kHeldTouchMinSeconds = 0.1f;
    static constexpr float kTrailDepth = 15.0f;

    struct SwipePoint {
        int64_t Time = 0;
        Engine::Vector2 ScreenPosition;
        Engine::Vector2 ScaledPosition;
    };

    TouchSwipe(Engine::GameObject* parent, float scaledScreenWidth, std::shared_ptr<Engine::Material> material);

    bool ProcessTouchNewSwipe(const VarnelTouch::TouchUpdate& touch);
    bool ProcessTouch(const VarnelTouch::TouchUpdate& touch);
    void UpdateSwipe();

    bool IsHeldTouch() const;
    float GetScaledSpeed() const;
    float GetAngle() const;
    Engine::Vector2 GetScreenStartPosition() const;
    Engine::Vector2 GetScreenEndPosition() const;
    Engine::Vector2 GetScreenDirectionVector() const;
    // Time in ms; point 0's when the fraction is outside 0..1 or there are fewer than two points.
    float GetSwipePointTimeAtNormalisedDistance(float fraction, Engine::Vector2& scaledPosition) const;
    float GetLengthBetweenScaledPoints(int32_t from, int32_t to) const;
    Engine::Vector2 TransformToScaledSwipePosition(float x, float y) const;
    Engine::Vector2 TransformToSwipePosition(float x, float y) const { return {x, y}; }
    void SetActiveCamera(Engine::Camera* camera);
    void SetSwipeProjectionPlane(const Engine::Vector3& point, const Engine::Vector3& normal);
    float GetCurrentScaledLength() const { return _inUse ? _totalLength : 0.0f; }
    void ResetSwipe();
    void ConsumeSwipe(bool force);
    bool IsUsingTouch(const VarnelTouch::TouchUpdate& touch) const { return _inUse && _swipeTouchID == touch.PointerID; }
    bool HasBeenConsumed() const { return !_inUse || _consumed; }
    bool CanBeConsumed() const { return _inUse && !_consumed; }
    bool HasEnded() const { return _inUse && _completed; }
    // Index of the first point 5 units from point 0 (the one before it when that is the last
    // point); the last point when none lies that far.
    int32_t GetStartSwipePointIgnoringStationary() const;
    Engine::Vector3 ProjectScreenToWorld(const Engine::Vector2& screenPoint) const;

    bool InUse() const { return _inUse; }
    bool Completed() const { return _completed; }
    bool Consumed() const { return _consumed; }
    int32_t TouchID() const { return _swipeTouchID; }
    int32_t PointCount() const { return _currentSwipePoint; }
    const SwipePoint& Point(const int32_t index) const { return _swipePoints[static_cast<std::size_t>(index)]; }
    Engine::LineRenderer* Trail() const { return _lineRenderer.Get(); }

private:
    void AppendPoint(const VarnelTouch::TouchUpdate& touch);
    void AddTrailPosition(float x, float y);
    static bool OnScreen(float x, float y);

    float _scaledScreenWidth;
    Engine::Ref<Engine::Camera> _currentCamera;
    SwipePlane _currentProjectionPlane;
    bool _inUse = false;
    bool _completed = false;
    bool _consumed = false;
    int32_t _swipeTouchID = -1;
    int32_t _currentSwipePoint = 0;
    int32_t _autoConsumeCountdown = 2;
    float _totalLength = 0.0f;
    float _swipeFirstPointTime = 0.0f;
    float _swipeLastPointTime = 0.0f;
    std::array<SwipePoint, kMaxNumberPointsInSwipe> _swipePoints{};
    Engine::Color _lineStartColor{0.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color _lineEndColor{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Color _lineStartColorFaded{0.0f, 1.0f, 1.0f, 0.0f};
    Engine::Color _lineEndColorFaded{0.0f, 0.0f, 1.0f, 0.0f};
    Engine::Ref<Engine::GameObject> _lineObject;
    Engine::Ref<Engine::LineRenderer> _lineRenderer;
};

}  // namespace VarnelGameControls
