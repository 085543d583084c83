/*
 * Turns kicks, throws, rolls, drops and pickups into a mode, a possession record and body
 * velocities, and answers where the ball is and will be. Each launch goes through SetBallMode
 * first, which records the change and prepares the rigid body, and only then sets velocity, spin
 * or impulse. Callers work in pitch metres: values are multiplied by the physics scale on the way
 * to the body and divided by it on the way back. While the ball is held, the effective position
 * and velocity come from the carrier instead of the body. Flight predictions are cached once a
 * frame, and collisions and the possession events change the mode from outside.
 */
#include "match/Ball.h"

#include <cmath>
#include <limits>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/BallCarrier.h"
#include "match/BallExtensions.h"
#include "match/BallFluidForce.h"
#include "match/BallGoalScoreCollisionDetection.h"
#include "match/PitchAreaTriggers.h"
#include "match/Statistics.h"
#include "match/ProjectileHelpers.h"
#include "match/StadiumPhysicsRoot.h"
#include "match/Tags.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace RugbyBase {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Physics::ForceMode;

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float kMinimumHeight = 0.1f;

// The scale of the root in `slot`; 1 without a root or for a scale that is not a positive number.
inline float UsablePhysicsScale(const Engine::Ref<StadiumPhysicsRoot>& slot) {
    const StadiumPhysicsRoot* const root = slot.Get();
    // NaN fails the first comparison below and infinity the second, so both give 1 and no
    // conversion divides by zero.
    const float scale = root ? root->PhysicsScale : 1.0f;
    // Above zero and at most the largest float: isfinite's answer for a positive scale, in one compare.
    return scale > 0.0f && scale <= std::numeric_limits<float>::max() ? scale : 1.0f;
}

}  // namespace

float Ball::PhysicsScale() { return UsablePhysicsScale(StadiumPhysicsRoot::InstanceSlot()); }

// Inline: every conversion of the ball's position or velocity reads the scale, and finding the
// world's slot costs more than the read.
inline float Ball::ConversionScale() const {
    // Before Awake _world is null and can't match the current world, so _rootSlot is not
    // dereferenced until it has been set.
    return UsablePhysicsScale(&Engine::World::Current() == _world ? *_rootSlot : StadiumPhysicsRoot::InstanceSlot());
}

// Inline: every conversion of the ball's position or velocity reads the body, 30 times a frame
// and more, and a call costs about as much as the read.
inline Vector3 Ball::BodyPosition() const {
    const Engine::Physics::Rigidbody* const body = _rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform()->Position();
}
// Position's body, inline in EffectivePosition too: every player's blackboard reads that each
// frame, and the call cost about as much as the division.
[[gnu::always_inline]] inline Vector3 Ball::BodyPositionInMetres() const { return BodyPosition() / ConversionScale(); }
inline Vector3 Ball::BodyVelocity() const {
    const Engine::Physics::Rigidbody* const body = _rigidbody.Get();
    return body != nullptr ? body->Velocity() : Vector3::zero;
}

// ---- [MODE]

void Ball::SetBallMode(const Mode ballMode) {
    // Counted before the mode is stored, since the test needs the old mode: a second kick during a
    // kick adds no sound.
    if (ballMode == Mode::Kicked && _ballMode != Mode::Kicked) ++_kickSoundPlays;
    // Only a real change moves the history along. Repeating a mode keeps its start position and
    // frame, while the body, layer and trail steps below run on every call.
    if (ballMode != _ballMode) {
        _previousBallMode = _ballMode;
        _previousBallModeStartPosition = _ballModeStartPosition;
        _previousBallModeStartLocation = CurrentLocation();
        _ballMode = ballMode;
        ++*modeChanges_;
        // Read after _ballMode is set, so a pickup records the carrier's position and a release
        // records the body's.
        _ballModeStartPosition = EffectivePosition();
        _ballModeStartFrame = Engine::Time::FrameCount();
    }
    // Cleared on every call, so ThrowBall has to set its target after calling this.
    _targeted = false;
    GetGameObject()->SetLayer(BallExtensions::Layer(ballMode));
    if (Engine::Physics::Rigidbody* const body = _rigidbody.Get()) {
        body->SetIsKinematic(BallExtensions::IsKinematic(ballMode));
        body->SetAngularDrag(0.0f);
        // A launch starts from rest. Otherwise a kick's impulse would add to the speed the ball
        // already had.
        if (ballMode == Mode::Thrown || ballMode == Mode::Kicked) {
            body->SetAngularVelocity(Vector3::zero);
            body->SetVelocity(Vector3::zero);
        }
    }
    if (ballMode != Mode::Thrown) _thrownTargetPosition = Vector3::zero;
    if (BallFluidForce* const fluid = _fluidForce.Get()) fluid->SetEnabled(BallExtensions::AllowsFluidForce(ballMode));
    const bool showTrail = BallExtensions::ShowsBallTrail(ballMode);
    // Counts only the step from hidden to shown: a throw that turns into another trail-showing
    // mode does not clear the trail again.
    if (showTrail && !_trailShown) ++_trailClears;
    _trailShown = showTrail;
}

bool Ball::IsLooseSinceEarlierFrame() const {
    // A ball that is set loose again while loose does not restart the wait, because the start
    // frame is stamped only on a change.
    return _ballMode == Mode::Loose && _ballModeStartFrame != Engine::Time::FrameCount();
}

void Ball::FreezeBall(const bool resetForces) {
    if (_ballMode == Mode::Frozen) return;
    SetBallMode(Mode::Frozen);
    if (resetForces && _rigidbody) {
        _rigidbody->SetVelocity(Vector3::zero);
        _rigidbody->SetAngularVelocity(Vector3::zero);
    }
}

void Ball::FreezeBall(const Vector3& position, const Quaternion& orientation, const bool resetForces) {
    // A ball that is already frozen makes this call return early, but the lines below still move
    // it to the new place.
    FreezeBall(resetForces);
    if (!_rigidbody) return;
    _rigidbody->SetPosition(position * PhysicsScale());
    _rigidbody->SetRotation(orientation);
}

void Ball::UnfreezeBall() {
    if (_ballMode == Mode::Frozen) SetBallMode(Mode::Loose);
}

void Ball::SetPossessionPlayer(const PlayerRef& player) {
    // Keeps the last real holder through a spell with no holder. If A drops the ball, the previous
    // holder becomes A, and it is still A after B picks it up.
    if (player != _possessionPlayer && _possessionPlayer) _previousPossessionPlayer = _possessionPlayer;
    _possessionPlayer = player;
}

void Ball::HandleBallPossessed(const PlayerRef& player) {
    // The player is stored before the mode changes, because SetBallMode reads the carrier's
    // position as the start of Held.
    SetPossessionPlayer(player);
    // The team is replaced only by a new holder's team. A release leaves it, so it still names the
    // last side in possession.
    if (IMatchPlayer* const matchPlayer = player.Interface()) _possessionTeam = matchPlayer->GetTeam();
    SetBallMode(Mode::Held);
}

void Ball::HandleBallDepossessed(const PlayerRef&) {
    // Loose comes first, so the start position is taken from the body, and clearing the player
    // then moves him to the previous holder.
    SetBallMode(Mode::Loose);
    SetPossessionPlayer(nullptr);
}

Engine::Routine Ball::DirectorReset() {
    SetName("Ball");
    if (IMatchPlayer* const carrier = _possessionPlayer.Interface()) carrier->DepossessBall();
    co_return;
}

// ---- [PLACE]

Vector3 Ball::Position() const { return BodyPositionInMetres(); }

void Ball::SetPosition(const Vector3& position) {
    if (_rigidbody) {
        _rigidbody->SetPosition(position * PhysicsScale());
    } else if (Finite(position)) {
        GetTransform()->SetPosition(position * PhysicsScale());
    }
}

Vector2 Ball::PitchPosition() const {
    const Vector3 p = Position();
    return {p.x, p.z};
}

Vector3 Ball::EffectivePosition() const {
    if (_ballMode == Mode::Held) {
        // A held ball whose player offers no carrier falls through to the body's position.
        if (const IBallCarrier* const carrier = BallCarrierOf(_possessionPlayer)) return carrier->GetBallCarrierLocalPosition();
    }
    return BodyPositionInMetres();
}

Vector2 Ball::EffectivePitchPosition() const {
    const Vector3 p = EffectivePosition();
    return {p.x, p.z};
}

Vector3 Ball::EffectiveVelocity() const {
    if (!Enabled()) return Vector3::zero;
    if (_ballMode == Mode::Held) {
        if (const IBallCarrier* const carrier = BallCarrierOf(_possessionPlayer)) {
            const Vector2 v = carrier->GetBallCarrierPitchVelocity();
            // Pitch vectors keep z in their y, so a carrier velocity of (3, -2) becomes (3, 0,
            // -2).
            return {v.x, 0.0f, v.y};
        }
    }
    return BodyVelocity() / ConversionScale();
}

Vector2 Ball::EffectivePitchVelocity() const {
    const Vector3 v = EffectiveVelocity();
    return {v.x, v.z};
}

// The limit is on the squared speed, so the ball counts as still below about 0.03 m/s. A held ball
// is judged by its carrier's speed.
bool Ball::IsStationary() const { return EffectiveVelocity().SqrMagnitude() < 0.001f; }

float Ball::Mass() const { return _rigidbody ? _rigidbody->Mass() : 0.0f; }

PitchLocation Ball::CurrentLocation() const {
    return PitchAreaTriggers ? PitchAreaTriggers->CurrentLocation() : PitchLocation::PlayingArea;
}

// ---- [LAUNCH]

void Ball::KickBall(const Vector3& impulseVector) { KickBall(impulseVector, Vector3::zero); }

void Ball::KickBall(const Vector3& impulseVector, const Vector3& impulseOffset) {
    // This zeroes the body's velocity and spin, so the impulse alone decides how the ball leaves.
    SetBallMode(Mode::Kicked);
    if (!_rigidbody) return;
    const float scale = PhysicsScale();
    // Scaling the impulse scales the resulting speed. At scale 2 and mass 0.4, an impulse of 8
    // becomes 16, the body moves at 40, and reading it back gives 20 m/s.
    const Vector3 impulse = impulseVector * scale;
    if (impulseOffset.Equals(Vector3::zero)) {
        _rigidbody->AddForce(impulse, ForceMode::Impulse);
    } else {
        _rigidbody->AddForceAtPosition(impulse, _rigidbody->WorldCenterOfMass() + impulseOffset * scale,
                                       ForceMode::Impulse);
    }
}

// Impulse is mass times velocity, so KickBall's division by mass gives the requested velocity
// back. Without a body the mass is 0 and only the mode changes.
void Ball::KickBallWithVelocity(const Vector3& velocityVector) { KickBall(velocityVector * Mass()); }

void Ball::KickBallWithVelocity(const Vector3& velocityVector, const Vector3& impulseOffset) {
    KickBall(velocityVector * Mass(), impulseOffset);
}

void Ball::ThrowBall(const Vector3& velocity, const float angularSpeed, const float angleOffset, const bool targeted,
                     const Vector3& targetPosition) {
    SetBallMode(Mode::Thrown);
    // These follow SetBallMode because it clears the targeted mark.
    _targeted = targeted;
    if (targeted) _thrownTargetPosition = targetPosition;
    if (!_rigidbody) return;
    // The up direction is taken before the rotation is replaced, so the ball keeps its roll about
    // the flight line as far as it can.
    const Vector3 up = _rigidbody->Rotation() * Vector3::up;
    const Vector3 direction = velocity.Normalized();
    // With an angle offset of 0 the spin axis is the flight direction, a spiral. A larger offset
    // tips the axis about the x axis towards an end-over-end tumble.
    const Vector3 spinAxis = Quaternion::AngleAxis(angleOffset, Vector3::right) * direction;
    // A zero velocity gives no direction to look along, so the ball keeps its rotation.
    if (!direction.Equals(Vector3::zero)) _rigidbody->SetRotation(Quaternion::LookRotation(direction, up));
    _rigidbody->SetVelocity(velocity * PhysicsScale());
    _rigidbody->SetAngularVelocity(spinAxis * (angularSpeed * Engine::Mathf::Deg2Rad));
}

float Ball::ThrowBallToTarget(const Vector3& target, const float pitchLateralSpeed, const float maximumSpeed,
                              const bool targeted) {
    const float scale = PhysicsScale();
    // A target that is not finite falls back to the ball's own place: a short lob, never NaN.
    const Vector3 aim = Finite(target) ? target : Position();
    // The flight is solved in physics space, where the body and gravity live.
    const Vector3 delta = aim * scale - BodyPosition();
    float time = Vector2(delta.x, delta.z).Magnitude() / pitchLateralSpeed;
    // Catches a zero lateral speed (infinite time), a target straight above or below at zero speed
    // (NaN), a negative speed and very short throws.
    if (!std::isfinite(time) || time < kMinimumThrowFlightTime) time = kMinimumThrowFlightTime;
    const float gravityY = Engine::Physics::Gravity().y;
    // Solves delta = v * t + g * t * t / 2 for v. At scale 1 with gravity -9.81, a level target 20
    // m away at speed 10 takes 2 s and needs an upward speed of 9.81.
    Vector3 velocity(delta.x / time, (delta.y - 0.5f * gravityY * time * time) / time, delta.z / time);
    // The cap shortens the whole vector and keeps its direction. A negative, NaN or infinite
    // maximum means no cap, while 0 stops the throw.
    if (std::isfinite(maximumSpeed) && maximumSpeed >= 0.0f && velocity.Magnitude() > maximumSpeed) {
        velocity = velocity.Normalized() * maximumSpeed;
    }
    const float lateral = std::isfinite(pitchLateralSpeed) ? pitchLateralSpeed : 0.0f;
    // Slow passes tumble and fast ones spiral: speed 3 gives an offset of 90 degrees and 1080
    // degrees per second of spin, and speed 5 or more gives no offset.
    const float angleOffset = Engine::Mathf::Max((5.0f - lateral) * 45.0f, 0.0f);
    // Divided by the scale because ThrowBall takes metres and multiplies by it again.
    ThrowBall(velocity / scale, lateral * 360.0f, angleOffset, targeted, aim);
    return time;
}

void Ball::RollBall(const Vector3& velocity, const float angularSpeed) {
    // A roll shares the Thrown mode, so it also starts from zero velocity and spin.
    SetBallMode(Mode::Thrown);
    if (!_rigidbody) return;
    const Vector3 across = Vector3::Cross(velocity, Vector3::up);
    // The cross product vanishes for a zero or vertical velocity, and the rotation then stays as
    // it is.
    if (!across.Normalized().Equals(Vector3::zero)) {
        _rigidbody->SetRotation(Quaternion::LookRotation(across, Vector3::up));
    }
    _rigidbody->SetVelocity(velocity * PhysicsScale());
    _rigidbody->SetAngularVelocity(Vector3::up * (angularSpeed * Engine::Mathf::Deg2Rad));
}

void Ball::FumbleBall(const Vector3& velocity) {
    SetBallMode(Mode::Loose);
    // Replaces the velocity but leaves the spin, since Loose does not zero either.
    if (_rigidbody) _rigidbody->SetVelocity(velocity * PhysicsScale());
}

// ---- [PREDICT]

void Ball::CheckProjectile() {
    const int frame = Engine::Time::FrameCount();
    // The first read in a frame fixes the times for that frame, so a launch after it shows in them
    // from the next frame on.
    if (_lastProjectileCalculateFrame == frame) return;
    const Vector3 p = BodyPosition();
    const Vector3 v = BodyVelocity();
    _timeToProjectileBounce = ProjectileHelpers::GetFutureYInterceptTime(p, v, 0.0f);
    _timeToProjectileJumpingCatchHeight = ProjectileHelpers::GetFutureYInterceptTime(p, v, kJumpCatchHeight);
    _timeToProjectileStandingCatchHeight = ProjectileHelpers::GetFutureYInterceptTime(p, v, kStandingCatchHeight);
    // Needs the bounce time set above. When that time is NaN the bounce position is the ball's
    // present place.
    _nextBouncePosition = GetFutureProjectilePosition(_timeToProjectileBounce);
    _lastProjectileCalculateFrame = frame;
}

float Ball::TimeToProjectileBounce() {
    CheckProjectile();
    return _timeToProjectileBounce;
}
float Ball::TimeToProjectileJumpingCatchHeight() {
    CheckProjectile();
    return _timeToProjectileJumpingCatchHeight;
}
float Ball::TimeToProjectileStandingCatchHeight() {
    CheckProjectile();
    return _timeToProjectileStandingCatchHeight;
}

Vector3 Ball::GetFutureProjectilePosition(const float time) const {
    const float scale = ConversionScale();
    if (std::isnan(time)) return BodyPosition() / scale;
    // Uses the body's live position and velocity, not the frame's cache, and converts the result
    // to metres.
    return ProjectileHelpers::GetFuturePosition(BodyPosition(), BodyVelocity(), time) / scale;
}

Vector3 Ball::GetProjectileBouncePosition(float& timeToBounce) {
    timeToBounce = TimeToProjectileBounce();
    return GetFutureProjectilePosition(timeToBounce);
}

// ---- [IMatchBall]

Engine::ListenerToken Ball::AddBallPossessedListener(PossessionListener listener) {
    return OnBallPossessed.AddListener(std::move(listener));
}
void Ball::RemoveBallPossessedListener(const Engine::ListenerToken token) { OnBallPossessed.RemoveListener(token); }

Engine::ListenerToken Ball::AddEnterLocationListener(LocationListener listener) {
    // Without a tracker the listener is dropped and the caller gets a default token.
    return PitchAreaTriggers ? PitchAreaTriggers->OnEnterLocation.AddListener(std::move(listener))
                             : Engine::ListenerToken{};
}
void Ball::RemoveEnterLocationListener(const Engine::ListenerToken token) {
    if (PitchAreaTriggers) PitchAreaTriggers->OnEnterLocation.RemoveListener(token);
}

// ---- [HOOKS]

void Ball::Awake() {
    _world = &Engine::World::Current();
    _rootSlot = &StadiumPhysicsRoot::InstanceSlot();
    BallStats = GetComponent<RugbyBase::BallStats>();
    PitchAreaTriggers = GetComponent<RugbyBase::PitchAreaTriggers>();
    BallGoalScoreCollisionDetection = GetComponent<RugbyBase::BallGoalScoreCollisionDetection>();
    _rigidbody = GetComponent<Engine::Physics::Rigidbody>();
    _fluidForce = GetComponent<BallFluidForce>();
    // First, so every later listener already sees the new carrier and mode.
    OnBallPossessed.AddListener(this, &Ball::HandleBallPossessed);
    OnBallDepossessed.AddListener(this, &Ball::HandleBallDepossessed);
}

void Ball::Update() {
    if (!_rigidbody) return;
    if (_ballMode != Mode::Held) {
        const Vector3 p = _rigidbody->Position();
        // Lifts a ball that has sunk too low, in physics units, without touching its velocity. A
        // held ball is left to its carrier.
        if (p.y < kMinimumHeight) _rigidbody->SetPosition({p.x, kMinimumHeight, p.z});
    }
    if (Engine::Debug::Enabled() && !_rigidbody->IsKinematic()) DrawPrediction();
}

// Gravity, the predicted bounce point and the path to it, in world space.
void Ball::DrawPrediction() {
    const float scale = PhysicsScale();
    const Vector3 position = _rigidbody->Position();
    Engine::Debug::DrawRay(position, Engine::Physics::Gravity() * 0.2f, Engine::Color(1, 0, 0, 1));
    const float bounce = TimeToProjectileBounce();
    Engine::Debug::DrawWireSphere(NextBouncePosition() * scale, 0.1f, Engine::Color(1, 1, 1, 1));
    // The path needs a bounce still ahead, so a NaN, infinite or past time draws only the gravity
    // ray and the sphere.
    if (!std::isfinite(bounce) || bounce <= 0.0f) return;
    constexpr int kSegments = 19;
    Vector3 from = position;
    for (int i = 1; i <= kSegments; ++i) {
        // Equal time steps, not equal lengths: a bounce 1.9 s away is sampled every 0.1 s, ending
        // on the bounce point.
        const Vector3 to = GetFutureProjectilePosition(bounce * static_cast<float>(i) / kSegments) * scale;
        Engine::Debug::DrawLine(from, to, Engine::Color(1, 1, 1, 1));
        from = to;
    }
}

void Ball::LateUpdate() {
    // While held, the ball is pinned to its parent each frame, after the updates, so an earlier
    // move of its transform does not last.
    if (_ballMode != Mode::Held) return;
    Engine::Transform* const t = GetTransform();
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalRotation(Quaternion::identity);
    t->SetLocalScale(Vector3::one);
}

void Ball::OnCollisionEnter(const Engine::Physics::Collision& collision) {
    // Loosening leaves the velocity alone, so a ball that hits a player or the pitch keeps its
    // rebound.
    if (collision.Tag == Tags::kPlayer && BallExtensions::RespondsToPlayerCollision(_ballMode)) {
        SetBallMode(Mode::Loose);
    } else if (collision.Tag == Tags::kPitch && BallExtensions::RespondsToPitchCollision(_ballMode)) {
        SetBallMode(Mode::Loose);
    }
}

void Ball::OnCollisionStay(const Engine::Physics::Collision& collision) {
    if (collision.Tag != Tags::kPitch || _ballMode == Mode::Held || !_rigidbody) return;
    // Drag grows by 10 a second while the ball touches the pitch: at a 0.02 s step that is 0.2 a
    // step, so a resting ball gradually loses its spin.
    const float drag = _rigidbody->AngularDrag() + Engine::Time::FixedDeltaTime() * kPitchAngularDragIncreaseRate;
    _rigidbody->SetAngularDrag(Engine::Mathf::Min(drag, kMaximumAngularDrag));
}

void Ball::OnCollisionExit(const Engine::Physics::Collision& collision) {
    // Leaving the ground drops the built-up drag, so each bounce starts again from 0.
    if (collision.Tag == Tags::kPitch && _rigidbody) _rigidbody->SetAngularDrag(0.0f);
}

}  // namespace RugbyBase
