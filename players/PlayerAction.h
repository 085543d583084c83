#pragma once
// PlayerAction: the base of every animation-driven action, a state-machine behaviour on
// one sub-state machine of the player's animator controller. A task fills the action's
// values and calls BeginAction, which writes "ActionInt", "ActionX", "ActionY",
// "ActionSpeedMultiplier" and last "ActionIndex"; the controller's any-state transition
// on that index takes the animator into the action's sub-state machine, whose clips
// raise "OnAnimationTrigger" at their key moment, and the action is active while the
// animator's "ActionIndex" equals its own.
//
// AnimationKeyEventTimes are baked when the controller loads, from the events of every
// state inside the action's sub-state machine (hash of "<state>/<function>", seconds from
// the start of that state), with the same name hash the look-up uses.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "animation/Animator.h"
#include "animation/NameHash.h"
#include "animation/StateMachineBehaviour.h"
#include "match/MatchParticipants.h"
#include "players/ActingPlayer.h"

namespace RugbyBase {

class PlayerAction : public Engine::Animation::StateMachineBehaviour {
public:
    struct AnimationKey {
        int32_t Hash = 0;
        float Time = 0.0f;
    };

    static constexpr std::string_view kOnAnimationTriggerFunctionName = "OnAnimationTrigger";
    static constexpr int32_t kActionIndexHash = Engine::Animation::StringToHash("ActionIndex");
    static constexpr int32_t kActionXHash = Engine::Animation::StringToHash("ActionX");
    static constexpr int32_t kActionYHash = Engine::Animation::StringToHash("ActionY");
    static constexpr int32_t kActionSpeedMultiplierHash = Engine::Animation::StringToHash("ActionSpeedMultiplier");
    static constexpr int32_t kActionTriggerHash = Engine::Animation::StringToHash("ActionTrigger");
    static constexpr int32_t kActionIntHash = Engine::Animation::StringToHash("ActionInt");

    std::vector<AnimationKey> AnimationKeyEventTimes;
    std::string ActionName;
    int32_t ActionIndex = 0;
    int32_t ActionInt = 0;
    float ActionX = 0.0f;
    float ActionY = 0.0f;
    bool UseFakeRootMotion = false;
    bool UseRealRootMotion = false;
    bool ChangesRootMotionType = true;
    bool IsDowned = false;

    // Animator callbacks.
    void OnStateEnter(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                      int32_t layerIndex) override;
    void OnStateUpdate(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                       int32_t layerIndex) override;
    void OnStateExit(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;
    void OnStateMachineEnter(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
    void OnStateMachineExit(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;

    virtual void Initialise(IActingPlayer* player, Engine::Animation::Animator* animator);
    virtual void BeginAction();
    // Lets the animator leave the action, only while this action is the one requested.
    virtual void EndAction();
    virtual void Trigger();

    bool IsActionActive() const;
    // The baked time of the state's "OnAnimationTrigger", NaN when none is baked.
    float GetAnimationTriggerEventTime(std::string_view stateName) const;
    float GetAnimationKeyEventTime(std::string_view stateName, std::string_view eventFunctionName) const;
    static std::string GetAnimationEventName(std::string_view stateName, std::string_view eventFunctionName);
    void UpdateActionAxes();
    void UpdateActionSpeedMultiplier();

    IActingPlayer* ActingPlayer() const { return _player.Get(); }
    Engine::Animation::Animator* ActionAnimator() const { return _animator; }
    float ActionSpeedMultiplier() const { return _actionSpeedMultiplier; }

    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;

protected:
    // The trigger time an action plans with: a state without a baked "OnAnimationTrigger"
    // is logged once and planned at 0, so no duration or speed multiplier becomes NaN.
    float TriggerTimeOrZero(std::string_view stateName) const;

    Engine::Animation::Animator* _animator = nullptr;  // owns this behaviour
    InterfaceRef<IActingPlayer> _player;
    float _actionSpeedMultiplier = 1.0f;
    bool _wasDowned = false;

private:
    // Written every update of the action's states: each looked up once per controller.
    Engine::Animation::AnimatorParameter _actionIntParameter{kActionIntHash};
    Engine::Animation::AnimatorParameter _actionXParameter{kActionXHash};
    Engine::Animation::AnimatorParameter _actionYParameter{kActionYHash};
    Engine::Animation::AnimatorParameter _actionSpeedMultiplierParameter{kActionSpeedMultiplierHash};
};

}  // namespace RugbyBase
