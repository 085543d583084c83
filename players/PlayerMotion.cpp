#include "players/PlayerMotion.h"

#include "animation/Animator.h"
#include "animation/NameHash.h"
#include "engine/GameObject.h"
#include "engine/IdleHooks.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerPossession.h"

namespace RugbyBase {
namespace {

using Engine::Mathf::Abs;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Animation::StringToHash;

constexpr int32_t kLeftHandedHash = StringToHash("LeftHanded");

constexpr float kBallArmBlendSpeed = 7.5f;
const SpeedProfile kDefaultSpeedProfile;

// Whether two directions are more than 90 degrees apart; a vector of length 1e-5 or less
// normalises to zero, and the angle with a zero vector is 90. Tested on the cosine, with no
// arccosine every frame: the angle in degrees as Acos(cosine) * Rad2Deg gives it in float is
// over 90 for exactly the cosines below this one (-1.0331603e-7), the lowest it is not.
bool MoreThanRightAngle(const Vector2 a, const Vector2 b) {
    constexpr float kRightAngleCosine = -0x1.bbbd2cp-24f;
    // A player at rest (many, most frames) has a zero velocity: its cosine is zero or NaN, never below.
    if (a.x == 0.0f && a.y == 0.0f) return false;
    return Vector2::Dot(a.Normalized(), b.Normalized()) < kRightAngleCosine;
}

float DeadZone(const float v) { return Abs(v) < PlayerMotion::kMinimumSpeed ? 0.0f : v; }

// The facing and the mappings between the pitch and a player's own axes, inline where a motion
// step asks them several times a frame.
inline Vector2 FacingOf(const Engine::Transform& transform) {
    const Vector3 forward = transform.Forward();
    const Vector2 facing(forward.x, forward.z);
    return facing.SqrMagnitude() > 0.0f ? facing : Vector2(0.0f, 1.0f);
}
inline Vector2 ToPitch(const Engine::Transform& transform, const Vector2 ownVector) {
    const Vector3 world = transform.LocalRotation() * Vector3(ownVector.x, 0.0f, ownVector.y);
    return {world.x, world.z};
}
inline Vector2 ToOwnAxes(const Engine::Transform& transform, const Vector2 pitchVector) {
    const Vector3 own = transform.InverseTransformDirection({pitchVector.x, 0.0f, pitchVector.y});
    return {own.x, own.z};
}

}  // namespace

// ---- [Frames]

Vector2 PlayerMotion::OwnAxesToPitch(const Vector2 ownVector) const {
    return ToPitch(*GetTransform(), ownVector);
}

Vector2 PlayerMotion::PitchToOwnAxes(const Vector2 pitchVector) const {
    return ToOwnAxes(*GetTransform(), pitchVector);
}

Vector2 PlayerMotion::CurrentPitchVelocity() const { return OwnAxesToPitch(currentVelocity_); }
void PlayerMotion::SetCurrentPitchVelocity(const Vector2 pitchVelocity) {
    currentVelocity_ = PitchToOwnAxes(pitchVelocity);
}

Vector2 PlayerMotion::CurrentFacing() const { return FacingOf(*GetTransform()); }
void PlayerMotion::SetCurrentFacing(const Vector2 facing) { GetTransform()->SetForward({facing.x, 0.0f, facing.y}); }

Vector2 PlayerMotion::DesiredPitchVelocity() const {
    // The turn of the desired facing, worked out again only when that facing changes.
    if (!facingTurn_.valid || !Engine::Detail::SameBits(facingTurn_.facing, DesiredFacing)) {
        const float r = Vector2::SignedAngle({0.0f, 1.0f}, DesiredFacing) * Engine::Mathf::Deg2Rad;
        facingTurn_ = {DesiredFacing, Engine::Mathf::Cos(r), Engine::Mathf::Sin(r), true};
    }
    // Turned counter-clockwise in the pitch plane.
    const Vector2 v = DesiredVelocity;
    const float c = facingTurn_.cos;
    const float s = facingTurn_.sin;
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

const RugbyBase::SpeedProfile& PlayerMotion::FindSpeedProfile() const {
    if (const Player* const player = OwnerPlayer(); player != nullptr && player->PlayerLimits) {
        return player->PlayerLimits->SpeedProfile;
    }
    return kDefaultSpeedProfile;
}

Vector2 PlayerMotion::MaximumVelocity() const {
    const RugbyBase::SpeedProfile& profile = SpeedProfile();
    const Player* const player = OwnerPlayer();
    if (player == nullptr) return profile.GetMaximumSpeedFor(100);
    Vector2 maximum = profile.GetMaximumSpeed(player->CurrentAttributes());
    if (player->PlayerInPossession()) maximum *= profile.BallCarrierSpeedFactor;
    if (sprinting_) maximum *= profile.BurstBounds.Lerp(profile.BurstSpeed.Evaluate(1.0f - burstMeter_));
    return maximum;
}

float PlayerMotion::AccelerationFactor() const { return AccelerationFactor(SpeedProfile()); }

float PlayerMotion::AccelerationFactor(const RugbyBase::SpeedProfile& profile) const {
    const Player* const player = OwnerPlayer();
    return player != nullptr ? profile.GetAccelerationFactorFor(player->CurrentAttributes().CurrentSpeed()) : 1.0f;
}

Vector2 PlayerMotion::MinimumVelocity() const { return SpeedProfile().MinimumVelocity(); }

bool PlayerMotion::UsesRealRootMotion() const {
    switch (RootMotion) {
        case RootMotionMode::ForceReal: return true;
        case RootMotionMode::ForceFake: return false;
        case RootMotionMode::InheritFromVelocity: break;
    }
    return currentVelocity_.y >= 0.0f;
}

float PlayerMotion::DesiredTurnDelta() const {
    // Worked out again only when either facing changes: a settled player asks it every frame.
    const Vector2 facing = FacingOf(*GetTransform());
    if (!turnDelta_.valid || !Engine::Detail::SameBits(turnDelta_.facing, facing) ||
        !Engine::Detail::SameBits(turnDelta_.desiredFacing, DesiredFacing)) {
        turnDelta_ = {facing, DesiredFacing, -Vector2::SignedAngle(facing, DesiredFacing), true};
    }
    return turnDelta_.degrees;
}

// ---- [Lifecycle]

void PlayerMotion::Awake() {
    OwnerPlayer();
    UpdateFixedUpdateIdle();
}

Player* PlayerMotion::FindOwnerPlayer() const {
    // The player component may be added after this one on the same object.
    player_ = GetComponent<Player>();
    playerRef_ = player_;
    ownerLimits_ = player_ != nullptr ? &player_->PlayerLimits : nullptr;
    return playerRef_ ? player_ : nullptr;
}

bool PlayerMotion::FindAnimatorComponent() {
    animator_ = GetComponent<Engine::Animation::Animator>();
    animatorRef_ = animator_;
    // Another animator's stamp tells nothing of this one.
    writtenStamp_ = Engine::Animation::Animator::kUnstamped;
    UpdateFixedUpdateIdle();
    if (!animatorRef_) return false;
    // Found once per animator: its mode may change later.
    animator_->AddUpdateModeListener([self = Engine::Ref<PlayerMotion>(this)] {
        if (PlayerMotion* const motion = self.Get()) motion->UpdateFixedUpdateIdle();
    });
    if (const Player* const player = OwnerPlayer(); player != nullptr && player->PlayerData) {
        animator_->SetBool(kLeftHandedHash, player->PlayerData->LeftHanded);
    }
    return true;
}

void PlayerMotion::Update() {
    if (!FindAnimator()) {
        Engine::Log::Error("PlayerMotion requires an Animator component!");
        return;
    }
    switch (animator_->UpdateMode()) {
        case Engine::Animation::AnimatorUpdateMode::Normal: DoUpdate(Engine::Time::DeltaTime()); break;
        case Engine::Animation::AnimatorUpdateMode::UnscaledTime: DoUpdate(Engine::Time::UnscaledDeltaTime()); break;
        case Engine::Animation::AnimatorUpdateMode::AnimatePhysics: break;
    }
}

void PlayerMotion::FixedUpdate() {
    if (animatorRef_ && animator_->UpdateMode() == Engine::Animation::AnimatorUpdateMode::AnimatePhysics) {
        DoUpdate(Engine::Time::FixedDeltaTime());
    }
}

void PlayerMotion::UpdateFixedUpdateIdle() {
    const bool due = animatorRef_ && animator_->UpdateMode() == Engine::Animation::AnimatorUpdateMode::AnimatePhysics;
    Engine::SetHookIdle(*this, Engine::PerFrameHook::FixedUpdate, !due);
}

void PlayerMotion::Reset() {
    RootMotion = RootMotionMode::InheritFromVelocity;
    MaintainCurrentVelocity = false;
    MaintainCurrentFacing = false;
    DesiredVelocity = currentVelocity_;
    DesiredFacing = CurrentFacing();
    DesiredIdleIntensity = currentIdleIntensity_;
    DesiredBallArmLayerTargetWeight = 0.0f;
    CurrentBallArmLayerWeight = 0.0f;
    canTurn_ = canChangeSpeed_ = canPinBall_ = true;
    underTackle_ = false;
    lockingAction_ = nullptr;
    burstMeter_ = 1.0f;
    burstRecovery_ = 0.0f;
    sprinting_ = false;
    WriteAnimatorParameters();
}

void PlayerMotion::OnBallPossess(const Engine::Ref<Ball>&) {
    if (FindAnimator()) animator_->SetBool(parameters_.possession, true);
}
void PlayerMotion::OnBallDepossess(const Engine::Ref<Ball>&) {
    if (FindAnimator()) animator_->SetBool(parameters_.possession, false);
}

// ---- [Update]

inline bool PlayerMotion::IsSprinting() {
    // Most players are not sprinting, and then whether they hold the ball changes nothing.
    if (!sprinting_) return false;
    const Player* const player = OwnerPlayer();
    const bool holdsBall = player != nullptr && player->PlayerInPossession();
    if (!holdsBall) {
        sprinting_ = false;
        return false;
    }
    const float ratio = DesiredVelocity.Magnitude() / (MaximumVelocity().Magnitude() + 0.01f);
    if (ratio >= kSprintThreshold) return true;
    sprinting_ = false;
    return false;
}

inline void PlayerMotion::UpdateBurst(const float deltaTime) {
    if (IsSprinting()) {
        burstMeter_ = burstMeter_ > 0.0f ? burstMeter_ - deltaTime / SpeedProfile().BurstTime : 0.0f;
        if (burstMeter_ < 0.0f) burstMeter_ = 0.0f;
        burstRecovery_ = burstMeter_;
    } else if (burstRecovery_ < 1.0f) {
        // A full meter (most players, most frames) needs no profile.
        const RugbyBase::SpeedProfile& profile = SpeedProfile();
        burstRecovery_ = Engine::Mathf::Min(burstRecovery_ + deltaTime / profile.RecoveryTime, 1.0f);
        burstMeter_ = Engine::Mathf::Max(burstMeter_, profile.Recovery.Evaluate(burstRecovery_));
    } else {
        burstMeter_ = 1.0f;
        burstRecovery_ = 1.0f;
    }
}

void PlayerMotion::Turn(const float deltaTime, const RugbyBase::SpeedProfile& profile) {
    if (!canTurn_ || MaintainCurrentFacing) return;
    const Vector2 facing = FacingOf(*GetTransform());
    // A settled facing asks the same turn frame after frame. With its desired facing within reach of
    // any turn the speed does not matter, and the largest turn is not even worked out; otherwise
    // another largest turn that still reaches it gives the same facing too.
    const bool sameFacings = facingStep_.valid && Engine::Detail::SameBits(facingStep_.facing, facing) &&
                             Engine::Detail::SameBits(facingStep_.desiredFacing, DesiredFacing);
    if (!sameFacings || !RugbyBase::SpeedProfile::ReachesAnyTurn(facingStep_.reachAngle)) {
        const float maximumTurn = profile.MaximumTurn(currentVelocity_.Magnitude(), deltaTime);
        if (!sameFacings || !(Engine::Detail::SameBits(facingStep_.maximumTurn, maximumTurn) ||
                              RugbyBase::SpeedProfile::Reaches(facingStep_.reachAngle, maximumTurn))) {
            float reachAngle;
            const Vector3 next = RugbyBase::SpeedProfile::TurnFacing(
                {facing.x, 0.0f, facing.y}, {DesiredFacing.x, 0.0f, DesiredFacing.y}, maximumTurn, reachAngle);
            facingStep_ = {facing, DesiredFacing, maximumTurn, reachAngle, next, true};
        }
    }
    const Vector3 turned = facingStep_.turned;
    if (turned.x * turned.x + turned.z * turned.z > 0.0f) {
        GetTransform()->SetRotation(TurnRotation({turned.x, 0.0f, turned.z}));
    }
}

inline Engine::Quaternion PlayerMotion::TurnRotation(const Vector3& forward) {
    // A settled facing turns to the same vector frame after frame.
    if (!Engine::Detail::SameBits(forward, turnForward_)) {
        turnForward_ = forward;
        turnRotation_ = Engine::Quaternion::LookRotation(forward);
    }
    return turnRotation_;
}

void PlayerMotion::UpdateSpeedAndFacing(const float deltaTime) {
    // Looked up once for the turn and the speed change: nothing between them changes it.
    const RugbyBase::SpeedProfile& profile = SpeedProfile();
    const Engine::Transform& transform = *GetTransform();
    const Vector2 pitchVelocity = ToPitch(transform, currentVelocity_);
    const bool turnFirst = MoreThanRightAngle(currentVelocity_, DesiredVelocity);
    if (turnFirst) Turn(deltaTime, profile);
    if (canChangeSpeed_ && !MaintainCurrentVelocity) {
        // Re-expressed after any turn, so a turn keeps the pitch-frame velocity.
        const Vector2 current = ToOwnAxes(transform, pitchVelocity);
        if (underTackle_) {
            currentVelocity_ = profile.UpdateVelocityUnderTackle(current, deltaTime);
        } else {
            const Vector2 desired = ToOwnAxes(transform, DesiredPitchVelocity());
            // The factor costs an attribute read; a player at rest or at speed does not need it.
            const float factor =
                RugbyBase::SpeedProfile::UsesAccelerationFactor(current, desired) ? AccelerationFactor(profile) : 1.0f;
            currentVelocity_ = profile.UpdateVelocity(current, desired, deltaTime, factor);
        }
    }
    if (!turnFirst) Turn(deltaTime, profile);
}

void PlayerMotion::DoUpdate(const float deltaTime) {
    ReleaseLocksOfEndedAction();
    UpdateBurst(deltaTime);
    UpdateSpeedAndFacing(deltaTime);
    currentIdleIntensity_ =
        Engine::Mathf::MoveTowards(currentIdleIntensity_, DesiredIdleIntensity, IdleIntensitySpeed * deltaTime);
    CurrentBallArmLayerWeight = Engine::Mathf::MoveTowards(CurrentBallArmLayerWeight, DesiredBallArmLayerTargetWeight,
                                                           kBallArmBlendSpeed * deltaTime);
    WriteAnimatorParameters();
    ApplyRootMotion(deltaTime);
}

void PlayerMotion::WriteAnimatorParameters() {
    if (!animatorRef_) return;
    using Engine::Detail::SameBits;
    Engine::Animation::Animator& animator = *animator_;
    const float sidestepSpeed = DeadZone(currentVelocity_.x);
    const float speed = DeadZone(currentVelocity_.y);
    const float turnDelta = DesiredTurnDelta();
    const WrittenParameters& written = written_;
    // A settled player writes the same values frame after frame, and nothing changes the animator's
    // parameters between: each write would find its value already there. (These parameters have no
    // other writer, so no other zero can stand in for one written here.)
    if (!(SameBits(written.speed, speed) && SameBits(written.sidestepSpeed, sidestepSpeed) &&
          SameBits(written.desiredSpeed, DesiredVelocity.y) &&
          SameBits(written.desiredSidestepSpeed, DesiredVelocity.x) &&
          SameBits(written.desiredTurnDelta, turnDelta) &&
          SameBits(written.idleIntensity, currentIdleIntensity_) &&
          written.maintainSpeed == MaintainCurrentVelocity &&
          written.maintainFacing == MaintainCurrentFacing && StillWritten(animator))) {
        animator.SetFloat(parameters_.sidestepSpeed, sidestepSpeed);
        animator.SetFloat(parameters_.speed, speed);
        animator.SetFloat(parameters_.desiredSidestepSpeed, DesiredVelocity.x);
        animator.SetFloat(parameters_.desiredSpeed, DesiredVelocity.y);
        animator.SetFloat(parameters_.desiredTurnDelta, turnDelta);
        animator.SetBool(parameters_.maintainSpeed, MaintainCurrentVelocity);
        animator.SetBool(parameters_.maintainFacing, MaintainCurrentFacing);
        animator.SetFloat(parameters_.idleIntensity, currentIdleIntensity_);
        written_ = {sidestepSpeed,
                    speed,
                    DesiredVelocity.x,
                    DesiredVelocity.y,
                    turnDelta,
                    currentIdleIntensity_,
                    MaintainCurrentVelocity,
                    MaintainCurrentFacing};
        writtenStamp_ = animator.ParameterStamp();
    }
    if (animator.GetBool(parameters_.possession) && canPinBall_) {
        // Not clamped: a carrier at the range maximum gets 1.8, a backward run a negative weight.
        DesiredBallArmLayerTargetWeight =
            currentVelocity_.y / SpeedProfile().MaximumForwardSpeed.MaximumValue * kBallArmSpeedMultiplier;
    } else {
        DesiredBallArmLayerTargetWeight = 0.0f;
    }
    animator.SetLayerWeight(kBallArmLayerIndex, CurrentBallArmLayerWeight);  // no such layer: ignored
}

inline bool PlayerMotion::StillWritten(const Engine::Animation::Animator& animator) const {
    const uint64_t stamp = animator.ParameterStamp();
    return stamp == writtenStamp_ && stamp != Engine::Animation::Animator::kUnstamped;
}

void PlayerMotion::ApplyRootMotion(const float deltaTime) {
    Engine::Transform* const transform = GetTransform();
    const bool real = UsesRealRootMotion();
    if (animatorRef_) animator_->SetApplyRootMotion(real);
    Vector3 position = transform->LocalPosition();
    position.y = 0.0f;
    if (!real) {
        if (Abs(currentVelocity_.x) >= kMinimumSpeed) position += transform->Right() * (currentVelocity_.x * deltaTime);
        if (Abs(currentVelocity_.y) >= kMinimumSpeed) position += transform->Forward() * (currentVelocity_.y * deltaTime);
    }
    transform->SetLocalPosition(position);
}

// ---- [Animation events]

bool PlayerMotion::OnAnimationEvent(const Engine::Animation::AnimationEvent& event) {
    static const Engine::Animation::AnimationEventReceivers<PlayerMotion> kReceivers{
        {"EnableTurn", &PlayerMotion::EnableTurn},
        {"DisableTurn", &PlayerMotion::DisableTurn},
        {"EnableSpeedChange", &PlayerMotion::EnableSpeedChange},
        {"DisableSpeedChange", &PlayerMotion::DisableSpeedChange},
        {"StartTackle", &PlayerMotion::StartTackle},
        {"EndTackle", &PlayerMotion::EndTackle},
        {"DepossessBall", &PlayerMotion::DepossessBall},
        {"EnablePinBall", &PlayerMotion::EnablePinBall},
        {"DisablePinBall", &PlayerMotion::DisablePinBall},
    };
    return kReceivers.Dispatch(*this, event);
}

PlayerAction* PlayerMotion::CurrentAction() const {
    const Player* const player = OwnerPlayer();
    const PlayerAnimatorManager* const manager = player != nullptr ? player->PlayerStateManager.Get() : nullptr;
    return manager != nullptr ? manager->CurrentAction() : nullptr;
}

void PlayerMotion::Lock() { lockingAction_ = CurrentAction(); }

void PlayerMotion::ReleaseLocksOfEndedAction() {
    if (lockingAction_ == nullptr || lockingAction_ == CurrentAction()) return;
    // The action was left (or replaced) before its clip lifted what it took away.
    lockingAction_ = nullptr;
    canTurn_ = true;
    canChangeSpeed_ = true;
    underTackle_ = false;
}

void PlayerMotion::EnableTurn() { if (IsActiveAndEnabled()) canTurn_ = true; }
void PlayerMotion::DisableTurn() {
    if (!IsActiveAndEnabled()) return;
    canTurn_ = false;
    Lock();
}
void PlayerMotion::EnableSpeedChange() { if (IsActiveAndEnabled()) canChangeSpeed_ = true; }
void PlayerMotion::DisableSpeedChange() {
    if (!IsActiveAndEnabled()) return;
    canChangeSpeed_ = false;
    Lock();
}
void PlayerMotion::StartTackle() {
    if (!IsActiveAndEnabled()) return;
    underTackle_ = true;
    canTurn_ = true;
    Lock();
}
void PlayerMotion::EndTackle() { if (IsActiveAndEnabled()) underTackle_ = false; }
void PlayerMotion::DepossessBall() {
    if (!IsActiveAndEnabled()) return;
    if (const Player* const player = OwnerPlayer(); player != nullptr && player->PlayerPossession) {
        player->PlayerPossession->DepossessBall();
    }
}
void PlayerMotion::EnablePinBall() { if (IsActiveAndEnabled()) canPinBall_ = true; }
void PlayerMotion::DisablePinBall() { if (IsActiveAndEnabled()) canPinBall_ = false; }

}  // namespace RugbyBase
