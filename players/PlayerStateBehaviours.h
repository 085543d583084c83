#pragma once
// The small state behaviours of the player's animator that are not actions:
//   PlayerSubAction        a sub-state machine inside a longer action that imposes its own
//                          downed state while the animator is inside it
//   IdleTurnAction         allows turning again when an idle-turn state is left
//   KickStateChangeAction  lets the movement controller steer again when a kick state is left
//   RandomBreathingSpot    picks the idle breathing spot on entering its sub-state machine
//   RandomPlayerIdle       picks the idle variant on entering its sub-state machine
//   DisableAnimatorParent  deactivates the animated object when a state tagged "OUT" is left
#include <cstdint>
#include <string>

#include "animation/Animator.h"
#include "animation/NameHash.h"
#include "animation/StateMachineBehaviour.h"
#include "match/MatchParticipants.h"
#include "players/ActingPlayer.h"

namespace RugbyBase {

class PlayerSubAction : public Engine::Animation::StateMachineBehaviour {
public:
    bool IsDowned = false;

    void Initialise(IActingPlayer* player) { _player = player; }
    void OnStateMachineEnter(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
    void OnStateMachineExit(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;

private:
    InterfaceRef<IActingPlayer> _player;
    bool _wasDowned = false;
};

class IdleTurnAction : public Engine::Animation::StateMachineBehaviour {
public:
    void Initialise(IActingPlayer* player) { _player = player; }
    void OnStateExit(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;

private:
    InterfaceRef<IActingPlayer> _player;
};

class KickStateChangeAction : public Engine::Animation::StateMachineBehaviour {
public:
    void Initialise(IActingPlayer* player) { _player = player; }
    void OnStateExit(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;

private:
    InterfaceRef<IActingPlayer> _player;
};

class RandomBreathingSpot : public Engine::Animation::StateMachineBehaviour {
public:
    static constexpr int32_t kAnimIdleSpotIdHash = Engine::Animation::StringToHash("AnimIdleSpotId");
    void OnStateMachineEnter(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
};

class RandomPlayerIdle : public Engine::Animation::StateMachineBehaviour {
public:
    static constexpr int32_t kAnimIdleIdHash = Engine::Animation::StringToHash("AnimIdleId");
    void OnStateMachineEnter(Engine::Animation::Animator& animator, int32_t stateMachinePathHash) override;
};

class DisableAnimatorParent : public Engine::Animation::StateMachineBehaviour {
public:
    static constexpr int32_t kOutTagHash = Engine::Animation::StringToHash("OUT");
    void OnStateExit(Engine::Animation::Animator& animator, const Engine::Animation::AnimatorStateInfo& stateInfo,
                     int32_t layerIndex) override;
};

// The sound a state makes ("PlayerAudioAction": its clips, one-shot, stop-on-end and delay) is
// played by the sound library, which sits above this one and registers its class under that
// name. Until it does, this form reads and checks the same fields and plays nothing, so the
// animator loads alike with or without sound and nothing below the sound library needs it.
class SilentStateSound : public Engine::Animation::StateMachineBehaviour {
public:
    static constexpr const char* kClassName = "PlayerAudioAction";
    bool Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) override;
};

}  // namespace RugbyBase
