#pragma once
// The broadcast cameras that watch the ball from fixed places around the ground
// (CameraSideLine, CameraGoalFixed, CameraWire: replay cameras the switcher picks by
// distance) and CameraConversion, which frames a kick at goal from behind the ball.
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "presentation/CameraRig.h"

namespace RugbyBase {

class Team;

class CameraSideLine : public CameraRig, public IReplayCamera {
public:
    static constexpr float kFOVRigidity = 4.0f;
    static constexpr float kPositionRigidity = 4.0f;
    static constexpr float kRotationRigidity = 4.0f;

    float FixedXOffset = -40.0f;
    float FixedYOffset = 2.5f;
    float FOV = 45.0f;
    float FOV_Minimum = 15.0f;
    float Zoom_DistanceMin = 20.0f;
    float Zoom_DistanceMax = 40.0f;
    float MinimumTargetY = 0.0f;
    float FixedZ = 0.0f;
    bool UseFixedZ = false;

    bool GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation, float& fov) const;
    float SquareMagnitudeToTarget() const override;
    void UpdateFollow(float deltaTime);

    void LateUpdate() override;
};

class CameraGoalFixed : public CameraRig, public IReplayCamera {
public:
    static constexpr float kRotationRigidity = 4.0f;

    float FixedZOffset = -60.0f;
    float FixedYOffset = 10.0f;
    float FOV = 45.0f;

    bool GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const;
    float SquareMagnitudeToTarget() const override;
    void UpdateFollow(float deltaTime);

    void LateUpdate() override;
};

class CameraWire : public CameraRig, public IReplayCamera {
public:
    Engine::Vector2 PitchOffset;
    float XScale = 0.3f;
    float ZScale = 0.8f;
    float YOffset = 10.0f;
    float MinimumOffset = 15.0f;
    float FOV = 60.0f;
    float TranslateRigidity = 4.0f;
    float RotationRigidity = 4.0f;

    bool GetFollowTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const;
    float SquareMagnitudeToTarget() const override;
    void UpdateFollow(float deltaTime);

    void LateUpdate() override;
};

class CameraConversion : public CameraRig {
public:
    // The narrowest view the zoom reaches: the zoom has no end of its own while the camera
    // stays on after the kick, and a field of view must stay positive.
    static constexpr float kMinimumFOV = 1.0f;

    float FOV = 45.0f;
    float DeltaFOV = 2.0f;
    float DeltaFOVDamping = 0.9f;
    float TranslateRigidity = 4.0f;
    float RotationRigidity = 4.0f;
    float OffsetDistance = 10.0f;
    float PositionY = 1.8f;
    float TargetY = 5.0f;
    float ClampX = 39.0f;
    float PositionYDistanceMultiplier = 0.1f;
    float TargetYDistanceMultiplier = -0.1f;

    bool GetTargetGoalPosition(const Team& team, Engine::Vector3& position) const;
    bool GetConversionTransform(Engine::Vector3& position, Engine::Quaternion& rotation) const;
    Engine::Vector3 GetBallPosition() const;
    void ApplyDistanceMultiplier(float& value, float multiplier) const;
    void UpdateConversion(float deltaTime);
    float CurrentFOV() const { return _FOV; }
    float CurrentDeltaFOV() const { return _deltaFOV; }
    bool BallKicked() const { return _ballKicked; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _ballKicked = false;
    Engine::Vector3 _targetPosition;
    Engine::Quaternion _targetRotation = Engine::Quaternion::identity;
    Engine::Vector3 _targetGoalPosition;
    float _FOV = 45.0f;
    float _deltaFOV = 2.0f;
};

}  // namespace RugbyBase
