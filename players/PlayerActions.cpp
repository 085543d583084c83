/*
 * Specialises the base action for kicks, catches, dodges, passes, pick-ups and touchdowns. The
 * BeginAction overrides turn the task's choices into ActionInt, the axes or the speed multiplier
 * and only then call the base, which copies them to the animator and requests the action. Trigger
 * times are looked up ahead of play, in OnEnable or Initialise, and stored. The exit overrides run
 * the base exit first and then clear what belonged to the finished run.
 */
#include "players/PlayerActions.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace RugbyBase {

using Engine::Animation::Animator;
using Engine::Vector2;

namespace {

// The callers cast their own direction enums to this number, so those must keep the order 0 left,
// 1 forward, 2 right. Any other value counts as forward.
Vector2 DirectionAxes(const int32_t direction) {
    // Left, Forward, Right.
    switch (direction) {
        case 0: return {-1.0f, 0.0f};
        case 2: return {1.0f, 0.0f};
        default: return {0.0f, 1.0f};
    }
}

}  // namespace

// [Kicks and restarts] ---------------------------------------------------------------

void ConversionKickAction::OnStateMachineExit(Animator& animator, const int32_t stateMachinePathHash) {
    PlayerAction::OnStateMachineExit(animator, stateMachinePathHash);
    // Releases the facing hold however the kick ended; otherwise the player would go on holding it
    // after the action.
    if (IActingPlayer* const player = ActingPlayer()) player->SetMaintainCurrentFacing(false);
}

void KickAction::BeginAction() {
    SetActionValues();
    PlayerAction::BeginAction();
}

// [Catching] -------------------------------------------------------------------------

void CatchKickAction::OnEnable() { _catchTime = TriggerTimeOrZero("Catch Kick"); }

void CatchKickAction::BeginAction() {
    // Copied at each begin, so a changed _catchSpeed counts from the next catch.
    _actionSpeedMultiplier = _catchSpeed;
    PlayerAction::BeginAction();
}

void CatchPassAction::OnEnable() {
    // Slots are chosen by the enum's own value, so the order of these lines does not matter, but
    // the array must cover all three values.
    _catchTimes[static_cast<size_t>(Direction::Left)] = TriggerTimeOrZero("From Left");
    _catchTimes[static_cast<size_t>(Direction::Right)] = TriggerTimeOrZero("From Right");
    _catchTimes[static_cast<size_t>(Direction::Forward)] = TriggerTimeOrZero("From Forward");
}

void CatchPassAction::SetDuration(const float duration) {
    // Storing the duration sends nothing to the animator: the multiplier worked out below reaches
    // it with the next BeginAction, or with the next state update if the action is already
    // running.
    _duration = duration;
    const float catchTime = CatchTime();
    // Slow ball: normal speed, begun Delay later. Fast ball: faster, begun at once. A
    // duration of zero or less plays as fast as a 10 ms one rather than at infinite speed.
    constexpr float kShortestDuration = 0.01f;
    // With a catch time of 0.5 s, a duration of 0.8 gives 1, a duration of 0.25 gives 0.5 / 0.25 =
    // 2, and a duration of 0 gives 0.5 / 0.01 = 50.
    _actionSpeedMultiplier = catchTime <= duration ? 1.0f : catchTime / std::max(duration, kShortestDuration);
}

void CatchPassAction::BeginAction() {
    const Vector2 axes = DirectionAxes(static_cast<int32_t>(CatchDirection));
    ActionX = axes.x;
    ActionY = axes.y;
    PlayerAction::BeginAction();
}

void CatchPassAction::OnStateMachineExit(Animator& animator, const int32_t stateMachinePathHash) {
    PlayerAction::OnStateMachineExit(animator, stateMachinePathHash);
    // Dropped after the base exit, so the ball can still be read while the action is being ended,
    // and the next catch does not start with an old one.
    Ball = nullptr;
}

// [Dodge] ----------------------------------------------------------------------------

void DodgeAction::SetActionAxes() {
    // Every direction other than Right dodges to the left.
    ActionX = DodgeDirection == Direction::Right ? 1.0f : -1.0f;
    ActionY = 0.0f;
}

void DodgeAction::BeginAction() {
    SetActionAxes();
    PlayerAction::BeginAction();
}

// [Passing] --------------------------------------------------------------------------

void PassAction::BeginAction() {
    Vector2 axes = DirectionAxes(static_cast<int32_t>(ThrowDirection));
    // Scaling keeps the direction and shows the length as distance from the origin: a short pass
    // to the left is (-0.4, 0), a longer one (-1, 0).
    if (ThrowPassLength == PassLength::Short) axes = axes * 0.4f;
    ActionX = axes.x;
    ActionY = axes.y;
    PlayerAction::BeginAction();
}

void PassAction::OnStateMachineExit(Animator& animator, const int32_t stateMachinePathHash) {
    PlayerAction::OnStateMachineExit(animator, stateMachinePathHash);
    // Target and duration last for one pass only, whereas the throw direction and length stay
    // until they are set again.
    TargetPlayer = nullptr;
    Duration = 0.0f;
}

// [Pick-up] --------------------------------------------------------------------------

void PickupBallAction::OnEnable() { _pickupTime = TriggerTimeOrZero("Pickup"); }

// [Touchdown] ------------------------------------------------------------------------

std::string_view ToString(const TouchdownAction::Type type) {
    // These strings are also the animator state names that Initialise looks up. Changing one
    // without the controller loses the baked time, which is then taken as 0 with a warning.
    switch (type) {
        case TouchdownAction::Type::None: return "None";
        case TouchdownAction::Type::TryDiveFlamboyant: return "TryDiveFlamboyant";
        case TouchdownAction::Type::TryTouchdown: return "TryTouchdown";
        case TouchdownAction::Type::TryDive: return "TryDive";
        case TouchdownAction::Type::Touchdown: return "Touchdown";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

void TouchdownAction::Initialise(IActingPlayer* const player, Animator* const animator) {
    PlayerAction::Initialise(player, animator);
    _animationTriggerTimes.fill(0.0f);
    // Starts at 1 because None has no state to look up and would only log a warning; its slot
    // keeps the 0 from the fill.
    for (int32_t t = 1; t < kTypeCount; ++t) {
        _animationTriggerTimes[static_cast<size_t>(t)] = TriggerTimeOrZero(ToString(static_cast<Type>(t)));
    }
}

void TouchdownAction::SetActionValues() {
    // The enum's number goes to the animator as it is, so renumbering the types also changes what
    // the controller receives.
    ActionInt = static_cast<int32_t>(TouchdownType);
    ActionX = TargetPosition.x;
    ActionY = TargetPosition.y;
}

void TouchdownAction::BeginAction() {
    SetActionValues();
    PlayerAction::BeginAction();
}

float TouchdownAction::GetGroundBallTime(const Type type) const {
    const int32_t index = static_cast<int32_t>(type);
    // The check on both ends covers numbers cast to the enum; they give 0, the same as None.
    return index >= 0 && index < kTypeCount ? _animationTriggerTimes[static_cast<size_t>(index)] : 0.0f;
}

Vector2 TouchdownAction::GetGroundBallOffset(const Type type) {
    switch (type) {
        case Type::TryDiveFlamboyant: return {0.26f, 0.95f};
        case Type::TryTouchdown: return {-0.2f, 0.24f};
        case Type::TryDive: return {0.18f, 0.99f};
        case Type::Touchdown: return {-0.08f, 0.36f};
        case Type::None: break;
    }
    // None and unknown values end up here and get a zero offset with a warning, while
    // GetGroundBallTime answers 0 for them silently.
    Engine::Log::Warning("Requesting GetGroundBallDistanceAhead for undefined anim: " + std::string(ToString(type)));
    return {0.0f, 0.0f};
}

bool TouchdownActionTypeExtensions::ForTryScore(const TouchdownAction::Type type) {
    // Not the opposite of ForDefenseTouchdown: None is false in both.
    return type == TouchdownAction::Type::TryDiveFlamboyant || type == TouchdownAction::Type::TryTouchdown ||
           type == TouchdownAction::Type::TryDive;
}

bool TouchdownActionTypeExtensions::ForDefenseTouchdown(const TouchdownAction::Type type) {
    return type == TouchdownAction::Type::Touchdown;
}

}  // namespace RugbyBase
