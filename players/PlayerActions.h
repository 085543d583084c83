#pragma once
// The concrete actions of the player's animator outside the tackles: what each adds to
// the PlayerAction protocol when it begins, the trigger times it reads from its baked
// events, and what it clears when the animator leaves it.
//
// Index: [Kicks and restarts] [Catching] [Dodge] [Passing] [Pick-up] [Touchdown]
//        [Ceremonies]
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "players/PlayerAction.h"

namespace RugbyBase {

class Ball;
class Player;

// [Kicks and restarts] ---------------------------------------------------------------

class ConversionAction : public PlayerAction {};
class DropOutAction : public PlayerAction {};
class KickOffAction : public PlayerAction {};

class ConversionKickAction : public PlayerAction {
public:
    void OnStateMachineExit(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
};

class KickAction : public PlayerAction {
public:
    int32_t KickType = 0;  // a KickEvent.KickType value

    void BeginAction() override;
    void SetActionValues() { ActionInt = KickType; }
};

// [Catching] -------------------------------------------------------------------------

class CatchKickAction : public PlayerAction {
public:
    float CatchSpeed() const { return _catchSpeed; }
    void SetCatchSpeed(const float speed) { _catchSpeed = speed; }
    // Seconds from the start of "Catch Kick" to the catch.
    float CatchTime() const { return _catchTime; }

    void OnEnable() override;
    void BeginAction() override;

private:
    float _catchSpeed = 1.0f;
    float _catchTime = 0.0f;
};

class CatchPassAction : public PlayerAction {
public:
    enum class Direction : int32_t { Left = 0, Forward = 1, Right = 2 };

    Direction CatchDirection = Direction::Forward;
    Engine::Ref<RugbyBase::Ball> Ball;

    // The trigger time for the current CatchDirection.
    float CatchTime() const { return _catchTimes[static_cast<size_t>(CatchDirection)]; }
    float Duration() const { return _duration; }
    // The time the ball needs to arrive; sets the speed multiplier so the catch meets it.
    void SetDuration(float duration);
    // The wait before the action must begin for the catch to meet the ball.
    float Delay() const { return _duration - CatchTime(); }

    void OnEnable() override;
    void BeginAction() override;
    void OnStateMachineExit(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;

private:
    std::array<float, 3> _catchTimes{};
    float _duration = 0.0f;
};

// [Dodge] ----------------------------------------------------------------------------

class DodgeAction : public PlayerAction {
public:
    enum class Direction : int32_t { Left = 0, Right = 1 };
    static constexpr int32_t kDirectionCount = 2;

    Direction DodgeDirection = Direction::Left;

    void BeginAction() override;
    void SetActionAxes();
};

// [Passing] --------------------------------------------------------------------------

class PassAction : public PlayerAction {
public:
    enum class Direction : int32_t { Left = 0, Forward = 1, Right = 2 };
    enum class PassLength : int32_t { Short = 0, Long = 1, Offload = 2 };
    static constexpr int32_t kDirectionCount = 3;
    static constexpr int32_t kPassLengthCount = 3;

    Direction ThrowDirection = Direction::Forward;
    PassLength ThrowPassLength = PassLength::Short;
    Engine::Ref<Player> TargetPlayer;
    float Duration = 0.0f;

    void BeginAction() override;
    // Leaving clears the target and duration, even when the action was ended early.
    void OnStateMachineExit(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
};

// [Pick-up] --------------------------------------------------------------------------

class PickupBallAction : public PlayerAction {
public:
    // Seconds from the start of "Pickup" to the pick-up.
    float PickupTime() const { return _pickupTime; }
    void OnEnable() override;

private:
    float _pickupTime = 0.0f;
};

// [Touchdown] ------------------------------------------------------------------------

class TouchdownAction : public PlayerAction {
public:
    enum class Type : int32_t { None = 0, TryDiveFlamboyant = 1, TryTouchdown = 2, TryDive = 3, Touchdown = 4 };
    static constexpr int32_t kTypeCount = 5;

    Type TouchdownType = Type::None;
    Engine::Vector2 TargetPosition{0.0f, 0.0f};

    void Initialise(IActingPlayer* player, Engine::Animation::Animator* animator) override;
    void BeginAction() override;
    void SetActionValues();
    // The trigger time of the state named after the type (0 for None).
    float GetGroundBallTime(Type type) const;
    // Where the ball meets the ground relative to the player at that moment: x to the
    // side, y ahead along the run, metres.
    static Engine::Vector2 GetGroundBallOffset(Type type);

private:
    std::array<float, kTypeCount> _animationTriggerTimes{};
};

std::string_view ToString(TouchdownAction::Type type);

struct TouchdownActionTypeExtensions {
    // The grounding styles of an attacker scoring a try.
    static bool ForTryScore(TouchdownAction::Type type);
    // A defender grounding in his own in-goal.
    static bool ForDefenseTouchdown(TouchdownAction::Type type);
};

// [Ceremonies] -----------------------------------------------------------------------
// Ending sets ActionInt to -1, which the next state update writes; the controller
// leaves the ceremony on it, so the action stays requested until then.

class HakaAction : public PlayerAction {
public:
    void SetActionValues(const int32_t hakaType) { ActionInt = hakaType; }
    void EndHaka() { ActionInt = -1; }
};

class NationalAnthemAction : public PlayerAction {
public:
    void SetActionValues(const int32_t anthemStanceType) { ActionInt = anthemStanceType; }
    void EndNationalAnthem() { ActionInt = -1; }
};

class WarmupAction : public PlayerAction {
public:
    void SetActionValues(const int32_t warmupType) { ActionInt = warmupType; }
    void EndWarmup() { ActionInt = -1; }
};

}  // namespace RugbyBase
