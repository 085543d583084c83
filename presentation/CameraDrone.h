#pragma once
// The scripted camera moves: CameraDrone plays one movement (a start pose to an end pose
// over a set time, straight or along a cubic Bezier path, eased, optionally with a
// hand-held sway); CameraMovementList holds named movements; BezierCurvePath measures its
// curve by Simpson's rule and inverts arc length by Newton's method; HandHeldCameraSway
// is the same sway as a component of its own.
//
// Sections: [Movements] [Bezier paths] [Drone] [Sway]
//
// Arc-length work runs only at start; a frame evaluates at most two curve points.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace Engine {
class Transform;
}

namespace RugbyBase {

class BezierCurvePath;

// Pitch and yaw of the hand-held sway at game time `time`: 2D noise sampled along the time axis.
Engine::Quaternion CalculateHandheldSway(float time, float swaySpeed, float horizontalAmount, float verticalAmount);
Engine::Vector3 HandheldSwayAngles(float time, float swaySpeed, float horizontalAmount, float verticalAmount);

// ---- [Movements]

enum class DroneEaseType : int32_t { Linear = 0, Quadratic = 1, Cubic = 2, AnimationCurve = 3 };

struct CameraMovementData {
    std::string MovementName = "default";
    Engine::Vector3 StartPosition;
    Engine::Vector3 EndingPosition;
    Engine::Ref<BezierCurvePath> BezierPostionPath;
    DroneEaseType PositionEase = DroneEaseType::Linear;
    std::shared_ptr<const Engine::AnimationCurve> PositionEaseCurve;
    Engine::Vector3 StartRotation;
    Engine::Vector3 EndingRotation;
    DroneEaseType RotationEase = DroneEaseType::Linear;
    std::shared_ptr<const Engine::AnimationCurve> RotationEaseCurve;
    bool ApplyHandheldSway = false;
    float MovementTime = 5.0f;
};

class CameraMovementList : public Engine::Component {
public:
    std::vector<CameraMovementData> MovementData;

    // The first movement of that exact name, or none.
    const CameraMovementData* GetMovementDataByName(std::string_view name) const;
};

// ---- [Bezier paths]

// Marks the point objects of a path.
class BezierCurvePoint : public Engine::Component {};

class BezierCurvePath : public Engine::Component {
public:
    static constexpr int kSimpsonIntervals = 20;
    static constexpr int kPolylineSegments = 50;
    static constexpr int kMaximumNewtonSteps = 1001;

    Engine::Ref<Engine::Transform> startPoint;
    Engine::Ref<Engine::Transform> controlPointStart;
    Engine::Ref<Engine::Transform> controlPointEnd;
    Engine::Ref<Engine::Transform> endPoint;
    float precalcDistanceDelta = 0.0f;
    // The most points a path precalculates: the step is widened past this.
    static constexpr std::size_t kMaxPrecalcPoints = 4096;

    Engine::Vector3 DeCasteljausAlgorithm(float t) const;
    Engine::Vector3 DeCasteljausAlgorithmDerivative(float t) const;
    float GetArcLengthIntegrand(float t) const { return DeCasteljausAlgorithmDerivative(t).Magnitude(); }
    float GetLengthSimpsons(float tStart, float tEnd) const;
    // A curve with no length, or a step where the curve stands still, keeps the last t.
    float FindTValue(float d, float totalLength) const;
    Engine::Vector3 GetPositionAtTime(float t) const;
    bool IsDistanceWithinCurve(float distance) const { return distance < _totalLength; }
    // Zero when fewer than two equal-distance positions were computed.
    Engine::Vector3 GetCurveEndNormalisedDirection() const;
    float TotalLength() const { return _totalLength; }
    const std::vector<Engine::Vector3>& DistancePositions() const { return _distancePositions; }

    void Start() override;

private:
    Engine::Vector3 Point(const Engine::Ref<Engine::Transform>& point) const;

    float _totalLength = 0.0f;
    std::vector<Engine::Vector3> _distancePositions;
};

// ---- [Drone]

class CameraDrone : public Engine::Component {
public:
    using EaseType = DroneEaseType;

    bool LocalTransform = false;
    Engine::Ref<CameraMovementList> PredefinedMovements;
    float SwaySpeed = 0.8f;
    float SwayHorizontalAmount = 2.0f;
    float SwayVerticalAmount = 1.0f;

    // False, changing nothing, for a name the list does not hold.
    bool PlayPredefinedMovement(std::string_view movementName);
    bool PlayImmediateMovement(const CameraMovementData& movementData);
    void Reset();
    static float GetEase(float interp, EaseType easeType, const Engine::AnimationCurve* curve = nullptr);
    void SetInterpolatedPosition();
    void SetInterpolatedRotation();
    Engine::Quaternion CalculateHandheldSway() const;
    const std::optional<CameraMovementData>& ActiveMovement() const { return _activeMovement; }
    float CurrentTime() const { return _currentTime; }

    void Start() override;
    void Update() override;

private:
    // The movement's progress in [0, 1]; a movement of no positive time is at its end.
    float Progress() const;
    void ApplyStartPose();

    std::optional<CameraMovementData> _activeMovement;
    float _currentTime = 0.0f;
    Engine::Quaternion _originalRotation = Engine::Quaternion::identity;
};

// ---- [Sway]

class HandHeldCameraSway : public Engine::Component {
public:
    float SwaySpeed = 0.8f;
    float SwayHorizontalAmount = 2.0f;
    float SwayVerticalAmount = 1.0f;

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _originalRotation;
};

}  // namespace RugbyBase
