/*
 * Animator callbacks that either act on the player bound through Initialise or write a random
 * variant number into the animator. With no player bound, the player callbacks do nothing. Only
 * the sub-action carries state from its enter to its exit; the silent sound merely checks its
 * configuration.
 */
#include "players/PlayerStateBehaviours.h"

#include <nlohmann/json.hpp>

#include "animation/BehaviourFields.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

namespace RugbyBase {

using Engine::Animation::Animator;
using Engine::Animation::AnimatorStateInfo;

void PlayerSubAction::OnStateMachineEnter(Animator&, int32_t) {
    IActingPlayer* const player = _player.Get();
    if (player == nullptr) return;
    // Unlike an action, a sub-action always imposes its flag, true or false.
    _wasDowned = player->IsDowned();
    player->SetIsDowned(IsDowned);
}

// Restores the saved flag instead of clearing it: a player already down who enters a sub-state
// with IsDowned false counts as up inside it and as down again afterwards.
void PlayerSubAction::OnStateMachineExit(Animator&, int32_t) {
    if (IActingPlayer* const player = _player.Get()) player->SetIsDowned(_wasDowned);
}

bool PlayerSubAction::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    return Engine::Animation::BehaviourFields(config, error).Read("IsDowned", IsDowned);
}

void IdleTurnAction::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {
    if (IActingPlayer* const player = _player.Get()) player->EnableTurn();
}

void KickStateChangeAction::OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) {
    if (IActingPlayer* const player = _player.Get()) player->SetSkipNavigationUpdate(false);
}

void RandomBreathingSpot::OnStateMachineEnter(Animator& animator, int32_t) {
    // 0..9 divided by 7: spot 1 three times in ten.
    animator.SetInteger(kAnimIdleSpotIdHash, Engine::Random::Range(0, 10) / 7);
}

void RandomPlayerIdle::OnStateMachineEnter(Animator& animator, int32_t) {
    // The upper bound is exclusive, so the variant is 0, 1, 2 or 3.
    animator.SetInteger(kAnimIdleIdHash, Engine::Random::Range(0, 4));
}

void DisableAnimatorParent::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int32_t) {
    if (stateInfo.tagHash == kOutTagHash && animator.GetGameObject() != nullptr) animator.GetGameObject()->SetActive(false);
}

bool SilentStateSound::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    Engine::Animation::BehaviourFields fields(config, error);
    // The values read are thrown away, which is why two fields can share one flag; reading stops
    // at the first field that fails.
    bool flag = false;
    float delay = 0.0f;
    if (!fields.Read("PlayOneShot", flag) || !fields.Read("StopOnEnd", flag) || !fields.Read("AudioDelay", delay)) {
        return false;
    }
    const nlohmann::json* const pool = fields.Get("AudioClipPool");
    // The clip pool is optional and may be an empty array, but a single entry that is not a string
    // rejects the whole configuration.
    if (pool == nullptr) return true;
    if (!pool->is_array()) return fields.Fail("AudioClipPool", "must be an array of clip names");
    for (const nlohmann::json& name : *pool) {
        if (!name.is_string()) return fields.Fail("AudioClipPool", "must be an array of clip names");
    }
    return true;
}

}  // namespace RugbyBase
