/*
 * Turns a requested action into animator parameters and applies its effects on the player for as
 * long as the animator stays in the action's sub-state machine. Configure reads the fields and
 * bakes the event times, Initialise supplies player and animator, and BeginAction makes the
 * request. Entering the sub-state machine then applies root motion, the downed flag and the
 * current action, updates keep the parameters fresh, and leaving it undoes those effects. The
 * animator's "ActionIndex" is the one record of which action is requested, with 0 for none.
 */
#include "players/PlayerAction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "animation/BehaviourFields.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "players/PlayerAnimatorManager.h"

namespace RugbyBase {

using Engine::Animation::Animator;
using Engine::Animation::AnimatorStateInfo;

void PlayerAction::OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) {}

void PlayerAction::OnStateUpdate(Animator&, const AnimatorStateInfo&, int32_t) {
    // A value a task changes during the action reaches the animator in this update.
    if (_animator == nullptr) return;
    // "ActionIndex" is left out on purpose: writing it on every update would request again an
    // action that EndAction has already ended.
    _animator->SetInteger(_actionIntParameter, ActionInt);
    UpdateActionAxes();
    UpdateActionSpeedMultiplier();
}

void PlayerAction::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {}

void PlayerAction::OnStateMachineEnter(Animator&, int32_t) {
    IActingPlayer* const player = _player.Get();
    if (player == nullptr) return;
    if (ChangesRootMotionType) {
        // Fake root motion wins when both flags are set, and with neither the motion is inherited
        // from the velocity.
        player->SetRootMotion(UseFakeRootMotion   ? ActionRootMotion::ForceFake
                              : UseRealRootMotion ? ActionRootMotion::ForceReal
                                                  : ActionRootMotion::InheritFromVelocity);
    }
    if (IsDowned) {
        // Kept for the exit, so a player who was already downed before the action is still downed
        // after it.
        _wasDowned = player->IsDowned();
        player->SetIsDowned(true);
    }
    if (PlayerAnimatorManager* const manager = player->AnimatorManager()) manager->SetCurrentAction(this);
}

void PlayerAction::OnStateMachineExit(Animator&, int32_t) {
    IActingPlayer* const player = _player.Get();
    PlayerAnimatorManager* const manager = player != nullptr ? player->AnimatorManager() : nullptr;
    // An action that has already taken over stays current.
    if (manager != nullptr && manager->CurrentAction() == this) manager->SetCurrentAction(nullptr);
    // Runs even when the player is gone, since it needs only the animator. Without it
    // "ActionIndex" could still hold this action's index and IsActionActive would stay true after
    // the exit.
    EndAction();
    if (player == nullptr) return;
    // The mode from before the action is not saved, so the exit goes to InheritFromVelocity
    // whatever was set earlier.
    if (ChangesRootMotionType) player->SetRootMotion(ActionRootMotion::InheritFromVelocity);
    if (IsDowned) player->SetIsDowned(_wasDowned);
    // Unconditional, so a skip switched on at some point during the action cannot outlast it.
    player->SetSkipNavigationUpdate(false);
}

void PlayerAction::Initialise(IActingPlayer* const player, Animator* const animator) {
    _player = player;
    _animator = animator;
}

// Only makes the request: the effects on the player wait for OnStateMachineEnter, when the
// animator has taken the transition.
void PlayerAction::BeginAction() {
    if (_animator == nullptr) return;
    _animator->SetInteger(_actionIntParameter, ActionInt);
    UpdateActionAxes();
    UpdateActionSpeedMultiplier();
    // Last, so that the transition into the action sees the values already set.
    _animator->SetInteger(kActionIndexHash, ActionIndex);
}

void PlayerAction::EndAction() {
    // Ending an action that was replaced never cancels the one that replaced it.
    if (!IsActionActive()) return;
    // The parameter is shared by the actions, so it goes back to normal speed for the next one.
    // The member _actionSpeedMultiplier keeps its value, and the next BeginAction writes it again.
    _animator->SetFloat(_actionSpeedMultiplierParameter, 1.0f);
    _animator->SetInteger(kActionIndexHash, 0);
}

void PlayerAction::Trigger() {
    if (_animator != nullptr) _animator->SetTrigger(kActionTriggerHash);
}

bool PlayerAction::IsActionActive() const {
    // True from BeginAction on, before the animator has reached the action's states, until the
    // index is cleared or overwritten. Two actions with the same index could not be told apart
    // here.
    return _animator != nullptr && _animator->GetInteger(kActionIndexHash) == ActionIndex;
}

float PlayerAction::GetAnimationTriggerEventTime(const std::string_view stateName) const {
    return GetAnimationKeyEventTime(stateName, kOnAnimationTriggerFunctionName);
}

float PlayerAction::GetAnimationKeyEventTime(const std::string_view stateName,
                                             const std::string_view eventFunctionName) const {
    // The key must be built by the same function as in Configure, for example "Catch
    // Kick/OnAnimationTrigger". When a state has the same event twice, the one baked first is
    // found.
    const int32_t hash = Engine::Animation::StringToHash(GetAnimationEventName(stateName, eventFunctionName));
    for (const AnimationKey& key : AnimationKeyEventTimes) {
        if (key.Hash == hash) return key.Time;
    }
    // NaN and not 0, because 0 is a valid time for an event at the very start of a state.
    return std::numeric_limits<float>::quiet_NaN();
}

std::string PlayerAction::GetAnimationEventName(const std::string_view stateName,
                                                const std::string_view eventFunctionName) {
    std::string name;
    name.reserve(stateName.size() + 1 + eventFunctionName.size());
    name.append(stateName).append("/").append(eventFunctionName);
    return name;
}

void PlayerAction::UpdateActionAxes() {
    if (_animator == nullptr) return;
    _animator->SetFloat(_actionXParameter, ActionX);
    _animator->SetFloat(_actionYParameter, ActionY);
}

void PlayerAction::UpdateActionSpeedMultiplier() {
    if (_animator != nullptr) _animator->SetFloat(_actionSpeedMultiplierParameter, _actionSpeedMultiplier);
}

float PlayerAction::TriggerTimeOrZero(const std::string_view stateName) const {
    const float time = GetAnimationTriggerEventTime(stateName);
    if (!std::isnan(time)) return time;
    // Keyed by action and state, so many players sharing an action give one warning between them
    // instead of one each.
    static Engine::WorldLocal<std::vector<std::string>> loggedKeys;
    std::vector<std::string>& logged = *loggedKeys;
    std::string key = ActionName + "/" + std::string(stateName);
    if (std::find(logged.begin(), logged.end(), key) == logged.end()) {
        Engine::Log::WarningFormat("Action \"{0}\" has no \"OnAnimationTrigger\" baked for state \"{1}\"; its trigger time is taken as 0.",
                                   ActionName, stateName);
        logged.push_back(std::move(key));
    }
    return 0.0f;
}

bool PlayerAction::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    Engine::Animation::BehaviourFields fields(config, error);
    if (!fields.Read("ActionName", ActionName) || !fields.Read("ActionIndex", ActionIndex) ||
        !fields.Read("ActionInt", ActionInt) || !fields.Read("ActionX", ActionX) || !fields.Read("ActionY", ActionY) ||
        !fields.Read("UseFakeRootMotion", UseFakeRootMotion) || !fields.Read("UseRealRootMotion", UseRealRootMotion) ||
        !fields.Read("ChangesRootMotionType", ChangesRootMotionType) || !fields.Read("IsDowned", IsDowned)) {
        return false;
    }
    if (ActionName.empty()) return fields.Fail("ActionName", "an action needs a name");
    // EndAction writes 0, so an action with that index would count as active whenever nothing is
    // requested.
    if (ActionIndex == 0) return fields.Fail("ActionIndex", "0 means no action; give a non-zero index");
    // Bake the key-event times from the clips of every state the action covers.
    const auto& layer = config.controller.Layers()[config.layer];
    // Times left from an earlier call would come first in the list and hide the new ones.
    AnimationKeyEventTimes.clear();
    for (size_t s = 0; s < layer.states.size(); ++s) {
        const auto& state = layer.states[s];
        // On a sub-state machine config.index names the machine and the states inside it count; on
        // a single state it is the index of that state.
        const bool covered = config.onStateMachine
                                 ? config.controller.IsStateInMachine(config.layer, static_cast<int32_t>(s), config.index)
                                 : static_cast<int32_t>(s) == config.index;
        if (!covered) continue;
        for (const auto& event : state.events) {
            // Events of every function name are kept, not just the trigger, so
            // GetAnimationKeyEventTime can look up others.
            AnimationKeyEventTimes.push_back(
                {Engine::Animation::StringToHash(GetAnimationEventName(state.name, event.functionName)), event.time});
        }
    }
    return true;
}

}  // namespace RugbyBase
