#pragma once
// What every match camera shares: the camera component of its object, the match it keeps
// from the director, the pitch it frames, and the eased move toward a wanted pose.
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "match/Match.h"
#include "presentation/PresentationDirector.h"

namespace Engine {
class Camera;
class Transform;
}

namespace RugbyBase {

class Ball;
class Team;

// The pitch lines the cameras clamp to and aim at.
struct CameraPitchLines {
    float TouchLineOffset = 35.0f;
    float TryLineOffset = 50.0f;
    float DeadLineOffset = 60.0f;
    float TwentyTwoMeterLineOffset() const { return TryLineOffset - 22.0f; }
};

// The director's pitch when it has one, else the match's offsets (with a 10 m in-goal).
CameraPitchLines PitchLinesOf(const Match& match);
// The along-pitch sign (+1 or -1) of a side's heading.
float HeadingSign(const Team& team);
// The side the cameras frame play for: the user's side; in a match no one plays (both sides
// on the computer) the home side, so a watched match is followed rather than frozen.
TeamRef FramedSide(const Match& match);

// Position eased by clamp01(dt × translate rigidity), rotation by clamp01(dt × rotation rigidity).
void EaseTransform(Engine::Transform& transform, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                   float deltaTime, float translateRigidity, float rotationRigidity);

// The base of the match cameras: the camera component of its object (found when it wakes),
// the match it keeps from the director, and the snap on the first update after enabling.
class CameraRig : public Engine::Component, public IDirectorCamera {
public:
    void SetDirector(Director* director) override;
    Match* GetMatch() const { return _match.Get(); }
    Engine::Camera* GetCamera() const { return _camera.Get(); }

    void Awake() override;
    void OnEnable() override { _forceChange = true; }

protected:
    // The ball of a match with a framed side, or none (the camera then holds its pose).
    const Ball* FollowedBall() const;
    // 1 on the first update after enabling (with the default rigidities the camera lands on
    // its target), deltaTime afterwards.
    float SnapOnFirstUpdate(float deltaTime);

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Match> _match;
    bool _forceChange = true;
};

}  // namespace RugbyBase
