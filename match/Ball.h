#pragma once
// Ball: the one match ball. A rigid body that is free (rolling, bouncing, flying under
// gravity, drag and wind) or carried in a player's hand; it records its mode, who holds it
// and who held it last, where each mode began, launches itself (kicks, throws, rolls,
// fumbles) and predicts its drag-free flight.
//
// Sections: [MODE] possession and mode, [PLACE] positions and velocities, [LAUNCH]
// launches, [PREDICT] flight prediction, [HOOKS] engine and physics hooks.
//
// Frames: positions at this interface are pitch-local metres; the rigid body lives in
// physics space, the pitch-local frame scaled by the stadium physics scale. Every value
// crossing between the two (positions, velocities, impulses, predictions) is converted, so
// every physics scale gives the same flight.
#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/World.h"
#include "match/MatchParticipants.h"
#include "match/PitchLocation.h"
#include "physics/Collision.h"

namespace Engine::Physics {
class Rigidbody;
}

namespace RugbyBase {

class BallFluidForce;
class BallStats;
class BallGoalScoreCollisionDetection;
class Match;
class PitchAreaTriggers;
class StadiumPhysicsRoot;

using BallPossessionEvent = Engine::Event<const PlayerRef&>;

class Ball : public Engine::Component, public IMatchBall, public Engine::Physics::CollisionHandler {
public:
    enum class Mode : int32_t { Loose = 0, Frozen = 1, Held = 2, Thrown = 3, Kicked = 4 };

    static constexpr float kMaximumAngularDrag = 400.0f;
    static constexpr float kPitchAngularDragIncreaseRate = 10.0f;
    static constexpr float kJumpCatchHeight = 2.0f;
    static constexpr float kStandingCatchHeight = 1.3f;
    // Below this a throw's flight time is raised to it, so no throw divides by zero.
    static constexpr float kMinimumThrowFlightTime = 0.1f;
    // High enough for a fast pass's spin (3600 degrees per second).
    static constexpr float kMaximumAngularSpeed = 100.0f;

    Engine::Ref<RugbyBase::Match> Match;
    Engine::Ref<RugbyBase::BallStats> BallStats;
    Engine::Ref<RugbyBase::PitchAreaTriggers> PitchAreaTriggers;
    Engine::Ref<RugbyBase::BallGoalScoreCollisionDetection> BallGoalScoreCollisionDetection;
    BallPossessionEvent OnBallPossessed;
    BallPossessionEvent OnBallDepossessed;

    // The scale of physics space against pitch metres: the stadium root's (StadiumPhysicsRoot's
    // InstancePhysicsScale); 1 for a scale that is not a positive number.
    static float PhysicsScale();

    // ---- [MODE]
    PlayerRef PossessionPlayer() const { return _possessionPlayer; }
    // The carrier's interface, or null, without a handle made for it.
    IMatchPlayer* PossessionInterface() const { return _possessionPlayer.Interface(); }
    PlayerRef PreviousPossessionPlayer() const { return _previousPossessionPlayer; }
    void SetPreviousPossessionPlayer(const PlayerRef& player) { _previousPossessionPlayer = player; }
    TeamRef PossessionTeam() const { return _possessionTeam; }
    void SetPossessionTeam(const TeamRef& team) { _possessionTeam = team; }
    Mode BallMode() const { return _ballMode; }
    void SetBallMode(Mode ballMode);
    // Counts the mode changes of every ball of this world, so a reader that saw this count has
    // seen the current mode of each.
    static const uint64_t* ModeChanges() { return &*modeChanges_; }
    Mode PreviousBallMode() const { return _previousBallMode; }
    const Engine::Vector3& BallModeStartPosition() const { return _ballModeStartPosition; }
    // True while the ball is loose since an earlier frame. A ball dropped during this frame's
    // updates waits a frame: the laws run first in every frame, so they see it on the ground
    // before either side can take it, whichever side's players happen to update first.
    bool IsLooseSinceEarlierFrame() const;
    const Engine::Vector3& PreviousBallModeStartPosition() const { return _previousBallModeStartPosition; }
    PitchLocation PreviousBallModeStartLocation() const { return _previousBallModeStartLocation; }
    void FreezeBall(bool resetForces = true) override;
    void FreezeBall(const Engine::Vector3& position, const Engine::Quaternion& orientation, bool resetForces = true);
    void UnfreezeBall();
    bool Targeted() const { return _targeted; }
    void SetTargeted(const bool targeted) { _targeted = targeted; }
    const Engine::Vector3& ThrownTargetPosition() const { return _thrownTargetPosition; }
    const Engine::Vector2& ConversionPosition() const { return _conversionPosition; }
    void SetConversionPosition(const Engine::Vector2& position) { _conversionPosition = position; }
    float ConversionYRotation() const { return _conversionYRotation; }
    void SetConversionYRotation(const float rotation) { _conversionYRotation = rotation; }
    Engine::Routine DirectorReset() override;

    // ---- [PLACE]
    Engine::Vector3 Position() const;
    void SetPosition(const Engine::Vector3& position);
    Engine::Vector2 PitchPosition() const;
    Engine::Vector3 EffectivePosition() const;
    Engine::Vector2 EffectivePitchPosition() const;
    Engine::Vector3 EffectiveVelocity() const;
    Engine::Vector2 EffectivePitchVelocity() const;
    bool IsStationary() const;
    float Mass() const;
    Engine::Physics::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    BallFluidForce* FluidForce() const { return _fluidForce.Get(); }
    // The pitch-area flags of the ball now (none without a tracker).
    PitchLocation CurrentLocation() const;

    // ---- [LAUNCH]
    // At the ball's centre: the ball leaves with impulse / Mass and no new spin.
    void KickBall(const Engine::Vector3& impulseVector);
    // At the ball's centre plus `impulseOffset` (pitch metres): also spins the ball by
    // impulseOffset x impulseVector.
    void KickBall(const Engine::Vector3& impulseVector, const Engine::Vector3& impulseOffset);
    void KickBallWithVelocity(const Engine::Vector3& velocityVector);
    void KickBallWithVelocity(const Engine::Vector3& velocityVector, const Engine::Vector3& impulseOffset);
    void ThrowBall(const Engine::Vector3& velocity, float angularSpeed, float angleOffset, bool targeted,
                   const Engine::Vector3& targetPosition);
    // The flight time of a throw reaching `target`; at least kMinimumThrowFlightTime.
    float ThrowBallToTarget(const Engine::Vector3& target, float pitchLateralSpeed, float maximumSpeed, bool targeted);
    void RollBall(const Engine::Vector3& velocity, float angularSpeed);
    void FumbleBall(const Engine::Vector3& velocity);

    // ---- [PREDICT]
    float TimeToProjectileBounce();
    float TimeToProjectileJumpingCatchHeight();
    float TimeToProjectileStandingCatchHeight();
    // Worked out once a frame; every player's blackboard reads it each frame.
    Engine::Vector3 NextBouncePosition() {
        if (_lastProjectileCalculateFrame != Engine::Time::FrameCount()) CheckProjectile();
        return _nextBouncePosition;
    }
    Engine::Vector3 GetFutureProjectilePosition(float time) const;
    Engine::Vector3 GetProjectileBouncePosition(float& timeToBounce);

    // Observable stand-ins for the kick sound and the trail, which have no renderer or
    // mixer here: how often the kick sound played, and the trail's state.
    int KickSoundPlays() const { return _kickSoundPlays; }
    bool TrailShown() const { return _trailShown; }
    int TrailClears() const { return _trailClears; }

    // ---- [IMatchBall]
    Engine::ListenerToken AddBallPossessedListener(PossessionListener listener) override;
    void RemoveBallPossessedListener(Engine::ListenerToken token) override;
    Engine::ListenerToken AddEnterLocationListener(LocationListener listener) override;
    void RemoveEnterLocationListener(Engine::ListenerToken token) override;
    PlayerRef GetPossessionPlayer() const override { return _possessionPlayer; }
    PlayerRef GetPreviousPossessionPlayer() const override { return _previousPossessionPlayer; }
    Engine::Vector2 GetEffectivePitchPosition() const override { return EffectivePitchPosition(); }
    Engine::Vector2 GetPitchPosition() const override { return PitchPosition(); }
    bool GetIsStationary() const override { return IsStationary(); }
    bool GetPreviousBallModeIsKicked() const override { return _previousBallMode == Mode::Kicked; }
    Engine::Vector3 GetPreviousBallModeStartPosition() const override { return _previousBallModeStartPosition; }

    // ---- [HOOKS]
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Engine::Physics::Collision& collision) override;
    void OnCollisionStay(const Engine::Physics::Collision& collision) override;
    void OnCollisionExit(const Engine::Physics::Collision& collision) override;

private:
    void HandleBallPossessed(const PlayerRef& player);
    void HandleBallDepossessed(const PlayerRef& player);
    void SetPossessionPlayer(const PlayerRef& player);
    void CheckProjectile();
    void DrawPrediction();
    Engine::Vector3 BodyPosition() const;
    Engine::Vector3 BodyVelocity() const;
    Engine::Vector3 BodyPositionInMetres() const;
    // PhysicsScale, through the root slot kept at Awake while the ball is read in its own world.
    float ConversionScale() const;

    Engine::Ref<Engine::Physics::Rigidbody> _rigidbody;
    // The world the ball woke in and that world's stadium-root slot: the slot outlives the ball
    // (a world frees its objects before its state), and a read in any other world looks it up.
    const Engine::World* _world = nullptr;
    const Engine::Ref<StadiumPhysicsRoot>* _rootSlot = nullptr;
    Engine::Ref<BallFluidForce> _fluidForce;
    PlayerRef _possessionPlayer;
    PlayerRef _previousPossessionPlayer;
    TeamRef _possessionTeam;
    Mode _ballMode = Mode::Loose;
    inline static Engine::WorldLocal<uint64_t> modeChanges_;
    Mode _previousBallMode = Mode::Loose;
    Engine::Vector3 _ballModeStartPosition;
    int _ballModeStartFrame = -1;  // never set: loose since before the first frame
    Engine::Vector3 _previousBallModeStartPosition;
    PitchLocation _previousBallModeStartLocation = PitchLocation::PlayingArea;
    bool _targeted = false;
    Engine::Vector3 _thrownTargetPosition;
    Engine::Vector2 _conversionPosition;
    float _conversionYRotation = 0.0f;
    int _kickSoundPlays = 0;
    bool _trailShown = false;
    int _trailClears = 0;

    float _timeToProjectileBounce = std::numeric_limits<float>::quiet_NaN();
    float _timeToProjectileJumpingCatchHeight = std::numeric_limits<float>::quiet_NaN();
    float _timeToProjectileStandingCatchHeight = std::numeric_limits<float>::quiet_NaN();
    Engine::Vector3 _nextBouncePosition;
    int _lastProjectileCalculateFrame = -1;
};

}  // namespace RugbyBase
