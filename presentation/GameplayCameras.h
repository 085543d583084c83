#pragma once
// The two cameras a person plays through: CameraFollow behind the user's side and
// CameraSideOn level with the ball from beside the pitch (also a replay camera). Both work
// out where they want to be late in each frame and ease toward it.
#include <array>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "presentation/CameraRig.h"

namespace RugbyBase {

class CameraFollow : public CameraRig, public IMultiHeightCamera {
public:
    // Offsets for a side heading +1; their z components turn with the user side's heading.
    struct CameraHeightSetup {
        Engine::Vector3 PositionOffset;
        Engine::Vector3 PositionOffsetDefending;
        Engine::Vector3 LookAtOffset;
        float TouchLineClampOffset = 0.0f;
        float DefensiveDeadLineClampOffset = 0.0f;
        float OffensiveDeadLineClampOffset = 0.0f;
    };

    std::array<CameraHeightSetup, 3> HeightSetups{};
    float FOV = 45.0f;
    CameraHeight Height = CameraHeight::Medium;
    bool LockToFloor = false;
    float TranslateRigidity = 4.0f;
    float RotationRigidity = 4.0f;

    void SetHeight(CameraHeight height) override { Height = _currentHeight = height; }
    const CameraHeightSetup& CurrentHeightSetup() const;
    float TouchLineMaximum() const;
    float DeadLineMinimum() const;
    float DeadLineMaximum() const;

    // False (and nothing written) without a match, a user side or a ball.
    bool GetFollowTransform(Engine::Vector3& offset, Engine::Vector3& position, Engine::Quaternion& rotation) const;
    void ClampPosition(Engine::Vector3& position) const;
    void UpdateFollow(float deltaTime);

    void Awake() override;
    void LateUpdate() override;

private:
    CameraHeight _currentHeight = CameraHeight::Medium;
};

// Camera data the follow camera was once set up from; no camera reads it.
struct CameraFollowSetup {
    Engine::Vector3 FollowOffset;
    float TranslateRigidity = 1.0f;
    float RotationRigidity = 1.0f;
    float FOV = 60.0f;
};

class CameraSideOn : public CameraRig, public IMultiHeightCamera, public IReplayCamera {
public:
    static constexpr float kTranslateRigidity = 4.0f;
    static constexpr float kRotationRigidity = 4.0f;

    float FixedXOffset = -40.0f;
    float FOV = 45.0f;
    CameraHeight Height = CameraHeight::Low;

    // The presets for Low, Medium and High; another value changes only the two height fields.
    void SetHeight(CameraHeight height) override;
    float SquareMagnitudeToTarget() const override;
    bool GetFollowTransform(Engine::Vector3& offset, Engine::Vector3& position, Engine::Quaternion& rotation) const;
    // The side-on camera never snaps: it eases from wherever its object stands.
    void UpdateFollow(float deltaTime);
    const Engine::Vector3& PositionOffset() const { return _posOffset; }

    void Awake() override;
    void LateUpdate() override;

private:
    CameraHeight _currentHeight = CameraHeight::Low;
    Engine::Vector3 _posOffset{0.0f, 3.5f, 0.0f};
    Engine::Vector3 _lookAtOffset{0.0f, 1.0f, 0.0f};
};

}  // namespace RugbyBase
