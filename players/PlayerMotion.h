#pragma once
// PlayerMotion: a player's locomotion. Each update moves the actual state (velocity in
// the player's own axes: x sidestep to the right, y forward; and a facing on the
// pitch) toward the desired state under the speed profile, runs the carrier's burst
// meter, blends idle intensity and the ball-arm layer, writes the animator's
// parameters and moves the player by root motion or by itself.
// An action's clip may take away turning and speed change (and put the player under tackle)
// with animation events; those locks last no longer than the action that set them, since an
// action left early never plays the events that would lift them.
// A steady frame allocates nothing; parameter names are hashed once.
#include <cstdint>
#include <limits>
#include <memory>

#include "animation/AnimationEventReceiver.h"
#include "animation/AnimatorParameter.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "players/PlayerLimits.h"
#include "players/SpeedProfile.h"

namespace Engine::Animation {
class Animator;
}

namespace RugbyBase {

class Player;
class Ball;
class PlayerAction;

class PlayerMotion : public Engine::Component, public Engine::Animation::IAnimationEventReceiver {
public:
    enum class RootMotionMode : int32_t { InheritFromVelocity = 0, ForceFake = 1, ForceReal = 2 };

    static constexpr int32_t kBaseLayerIndex = 0;
    static constexpr int32_t kBallArmLayerIndex = 1;
    static constexpr int32_t kUpperLayerIndex = 2;
    static constexpr float kMinimumSpeed = 0.05f;
    static constexpr float kBallArmSpeedMultiplier = 1.8f;
    static constexpr float kSprintThreshold = 0.55f;

    Engine::Vector2 DesiredVelocity;
    float DesiredBallArmLayerTargetWeight = 1.0f;
    float CurrentBallArmLayerWeight = 1.0f;
    Engine::Vector2 DesiredFacing{0.0f, 1.0f};
    float DesiredIdleIntensity = 0.0f;
    float IdleIntensitySpeed = 1.0f;
    bool SkipNavigationUpdate = false;
    bool MaintainCurrentVelocity = false;
    bool MaintainCurrentFacing = false;
    RootMotionMode RootMotion = RootMotionMode::InheritFromVelocity;

    // ---- [Properties]
    Engine::Vector2 CurrentVelocity() const { return currentVelocity_; }
    void SetCurrentVelocity(const Engine::Vector2 velocity) { currentVelocity_ = velocity; }
    float CurrentIdleIntensity() const { return currentIdleIntensity_; }
    void SetCurrentIdleIntensity(const float intensity) { currentIdleIntensity_ = intensity; }
    Engine::Vector2 CurrentPitchVelocity() const;
    void SetCurrentPitchVelocity(Engine::Vector2 pitchVelocity);
    Engine::Vector2 CurrentFacing() const;
    void SetCurrentFacing(Engine::Vector2 facing);
    Engine::Vector2 DesiredPitchVelocity() const;
    Engine::Vector2 MaximumVelocity() const;
    Engine::Vector2 MinimumVelocity() const;
    // The speed profile's acceleration factor for the player's condition-scaled speed; 1 without a player.
    float AccelerationFactor() const;
    // Inline: the steering asks it every frame. The owner's limits are read through the field
    // found with the owner, while the owner lives.
    const RugbyBase::SpeedProfile& SpeedProfile() const {
        if (playerRef_ && *ownerLimits_) return (*ownerLimits_)->SpeedProfile;
        return FindSpeedProfile();
    }

    // ---- [Operations]
    void Reset();
    void SetSprinting(const bool isSprinting) { sprinting_ = isSprinting; }
    bool Sprinting() const { return sprinting_; }
    float BurstMeter() const { return burstMeter_; }
    void OnBallPossess(const Engine::Ref<Ball>& ball);
    void OnBallDepossess(const Engine::Ref<Ball>& ball);
    // One locomotion step; the per-frame or per-physics-step hook runs it.
    void DoUpdate(float deltaTime);
    // Whether the animator moves the player this step.
    bool UsesRealRootMotion() const;

    // ---- [Animation events (ignored while the component is disabled)]
    void EnableTurn();
    void DisableTurn();
    void EnableSpeedChange();
    void DisableSpeedChange();
    void StartTackle();
    void EndTackle();
    void DepossessBall();
    void EnablePinBall();
    void DisablePinBall();

    bool OnAnimationEvent(const Engine::Animation::AnimationEvent& event) override;

    // ---- [Hooks]
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    // The signed turn still to make, degrees: positive turns to the right.
    float DesiredTurnDelta() const;
    bool CanTurn() const { return canTurn_; }
    bool CanChangeSpeed() const { return canChangeSpeed_; }
    bool UnderTackle() const { return underTackle_; }

private:
    bool IsSprinting();
    void UpdateBurst(float deltaTime);
    void UpdateSpeedAndFacing(float deltaTime);
    void Turn(float deltaTime, const RugbyBase::SpeedProfile& profile);
    // Quaternion::LookRotation(forward), remembered for the last forward asked.
    Engine::Quaternion TurnRotation(const Engine::Vector3& forward);
    void WriteAnimatorParameters();
    // Whether nothing changed the animator's parameters since the last writes here.
    bool StillWritten(const Engine::Animation::Animator& animator) const;
    void ApplyRootMotion(float deltaTime);
    // Inline: asked every frame, and found once.
    bool FindAnimator() { return animatorRef_ || FindAnimatorComponent(); }
    bool FindAnimatorComponent();
    // FixedUpdate has work only with an animator found in AnimatePhysics mode: idle otherwise.
    void UpdateFixedUpdateIdle();
    // Inline: read several times a frame, and found once.
    Player* OwnerPlayer() const { return playerRef_ ? player_ : FindOwnerPlayer(); }
    Player* FindOwnerPlayer() const;
    const RugbyBase::SpeedProfile& FindSpeedProfile() const;
    float AccelerationFactor(const RugbyBase::SpeedProfile& profile) const;
    Engine::Vector2 PitchToOwnAxes(Engine::Vector2 pitchVector) const;
    Engine::Vector2 OwnAxesToPitch(Engine::Vector2 ownVector) const;
    PlayerAction* CurrentAction() const;
    void Lock();
    void ReleaseLocksOfEndedAction();

    Engine::Vector2 currentVelocity_;
    float currentIdleIntensity_ = 0.0f;
    bool canTurn_ = true;
    bool canChangeSpeed_ = true;
    bool canPinBall_ = true;
    bool underTackle_ = false;
    float burstMeter_ = 1.0f;
    float burstRecovery_ = 0.0f;
    bool sprinting_ = false;
    // The action that was current when a lock was set; null when no action was (a lock set
    // outside an action waits for its own event).
    PlayerAction* lockingAction_ = nullptr;
    mutable Player* player_ = nullptr;
    mutable Engine::Ref<Engine::Component> playerRef_;
    // The owner's PlayerLimits field, found with the owner: read only while playerRef_ holds.
    mutable const std::shared_ptr<const RugbyBase::PlayerLimits>* ownerLimits_ = nullptr;
    // The last turn's forward and its rotation; they start as a pair LookRotation gives too
    // (a NaN forward gives identity).
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Engine::Vector3 turnForward_{kNaN, kNaN, kNaN};
    Engine::Quaternion turnRotation_ = Engine::Quaternion::identity;
    // The last turn step's facings and largest turn, the other largest turns that give the same
    // (SpeedProfile::Reaches), and the facing it gave.
    struct FacingStep {
        Engine::Vector2 facing;
        Engine::Vector2 desiredFacing;
        float maximumTurn = 0.0f;
        float reachAngle = 0.0f;
        Engine::Vector3 turned;
        bool valid = false;
    };
    FacingStep facingStep_;
    // The cosine and sine of the desired facing's turn from the pitch's forward.
    struct FacingTurn {
        Engine::Vector2 facing;
        float cos = 1.0f;
        float sin = 0.0f;
        bool valid = false;
    };
    mutable FacingTurn facingTurn_;
    // The last DesiredTurnDelta and the two facings it came from.
    struct TurnDelta {
        Engine::Vector2 facing;
        Engine::Vector2 desiredFacing;
        float degrees = 0.0f;
        bool valid = false;
    };
    mutable TurnDelta turnDelta_;
    Engine::Animation::Animator* animator_ = nullptr;
    Engine::Ref<Engine::Component> animatorRef_;
    // Written every frame: each looked up once per controller.
    struct AnimatorParameters {
        Engine::Animation::AnimatorParameter sidestepSpeed{"SidestepSpeed"};
        Engine::Animation::AnimatorParameter speed{"Speed"};
        Engine::Animation::AnimatorParameter desiredSidestepSpeed{"DesiredSidestepSpeed"};
        Engine::Animation::AnimatorParameter desiredSpeed{"DesiredSpeed"};
        Engine::Animation::AnimatorParameter desiredTurnDelta{"DesiredTurnDelta"};
        Engine::Animation::AnimatorParameter maintainSpeed{"MaintainSpeed"};
        Engine::Animation::AnimatorParameter maintainFacing{"MaintainFacing"};
        Engine::Animation::AnimatorParameter idleIntensity{"IdleIntensity"};
        Engine::Animation::AnimatorParameter possession{"Possession"};
    };
    AnimatorParameters parameters_;
    // The values last written through them, and the animator's parameter stamp just after.
    struct WrittenParameters {
        float sidestepSpeed = 0.0f;
        float speed = 0.0f;
        float desiredSidestepSpeed = 0.0f;
        float desiredSpeed = 0.0f;
        float desiredTurnDelta = 0.0f;
        float idleIntensity = 0.0f;
        bool maintainSpeed = false;
        bool maintainFacing = false;
    };
    WrittenParameters written_;
    uint64_t writtenStamp_ = ~uint64_t{0};  // Animator::kUnstamped: nothing written yet
};

}  // namespace RugbyBase
