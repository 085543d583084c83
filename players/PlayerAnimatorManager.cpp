/*
 * Links a player's animator with the code that asks about his actions. Collecting fills a map from
 * name to action, and the queries compare its entries with the animator's current ActionIndex.
 * Animation events travel the other way, through a dispatch table to a flag in the logic tree.
 * Until collection has run there is no animator here: lookups find nothing, no action counts as
 * running and a reset does nothing.
 */
#include "players/PlayerAnimatorManager.h"

#include "engine/GameObject.h"
#include "engine/IdleHooks.h"
#include "players/PlayerMotion.h"
#include "players/PlayerMovementController.h"
#include "players/PlayerStateBehaviours.h"

namespace RugbyBase {

using Engine::Animation::Animator;

// The answer comes from the animator's parameter, not from the current action pointer. An unknown
// name gives false.
bool PlayerAnimatorManager::IsActingSpecific(const std::string_view actionName) const {
    const auto it = _playerActions.find(actionName);
    return it != _playerActions.end() && AnimationActionIndex() == it->second->ActionIndex;
}

int32_t PlayerAnimatorManager::AnimationActionIndex() const {
    const Animator* const animator = _animator.Get();
    return animator != nullptr ? animator->GetInteger(_actionIndexParameter) : 0;
}

void PlayerAnimatorManager::Reset() {
    Animator* const animator = _animator.Get();
    if (animator == nullptr) return;
    // Counts updates: the first takes 2 to 1 and leaves "Reset" up, the second takes 1 to 0 and
    // lowers it. A further reset in between starts again at 2.
    _turnOffReset = 2;
    // Update must be awake for the countdown, or "Reset" would stay up.
    Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, false);
    animator->SetBool(kResetHash, true);
    animator->SetInteger(kActionIndexHash, 0);
    animator->SetFloat(kActionXHash, 0.0f);
    animator->SetFloat(kActionYHash, 0.0f);
    animator->SetFloat(kActionSpeedMultiplierHash, 1.0f);
    // Drops a trigger that is set but not yet consumed, which could otherwise still fire a
    // transition after the reset.
    animator->ResetTrigger(kActionTriggerHash);
    _currentAction = nullptr;
}

void PlayerAnimatorManager::Update() {
    if (_turnOffReset <= 0) return;
    const bool last = _turnOffReset == 1;
    --_turnOffReset;
    // Only the frames after a reset have anything to do.
    if (_turnOffReset <= 0) Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, true);
    if (last) {
        if (Animator* const animator = _animator.Get()) animator->SetBool(kResetHash, false);
    }
}

void PlayerAnimatorManager::OnAnimationTrigger() {
    // With no action running the event is ignored.
    if (AnimationActionIndex() != 0 && _animationTriggerVariable.IsBound()) _animationTriggerVariable.SetValue(true);
}

bool PlayerAnimatorManager::OnAnimationEvent(const Engine::Animation::AnimationEvent& event) {
    // One table serves all managers, as it holds member pointers and the instance is passed at
    // dispatch.
    static const Engine::Animation::AnimationEventReceivers<PlayerAnimatorManager> kReceivers{
        {PlayerAction::kOnAnimationTriggerFunctionName, &PlayerAnimatorManager::OnAnimationTrigger}};
    return kReceivers.Dispatch(*this, event);
}

Engine::Routine PlayerAnimatorManager::DirectorReset() {
    // An inactive player is skipped here; OnEnable binds his variables when he is enabled.
    if (GetGameObject() != nullptr && GetGameObject()->ActiveInHierarchy()) SetupLogicBehaviorTreeVariables();
    co_return;
}

// Without a tree the bindings stay as they are. A tree assigned after OnEnable needs this called
// again.
void PlayerAnimatorManager::SetupLogicBehaviorTreeVariables() {
    if (LogicBehaviorTree == nullptr) return;
    _animationTriggerVariable = LogicBehaviorTree->GetVariable<bool>("AnimationTrigger");
    _processingEvent = LogicBehaviorTree->GetVariable<bool>("ProcessingEvent");
}

void PlayerAnimatorManager::ResetLogicBehaviorTreeVariables() {
    // The flags are lowered while still bound; once unbound, the writes could not reach the tree.
    _animationTriggerVariable.SetValue(false);
    _processingEvent.SetValue(false);
    _animationTriggerVariable = {};
    _processingEvent = {};
}

void PlayerAnimatorManager::CollectActions() {
    // Set first, so an early call by hand keeps Start from collecting again. It also holds when no
    // animator is found, so the animator must be on the object by then.
    _collected = true;
    Animator* const animator = GetComponent<Animator>();
    _animator = animator;
    IActingPlayer* const player = GetComponent<IActingPlayer>();
    if (animator == nullptr) return;
    for (PlayerAction* const action : animator->GetBehaviours<PlayerAction>()) {
        _playerActions[action->ActionName] = action;  // a later one of the same name wins
        action->Initialise(player, animator);
    }
    for (PlayerSubAction* const sub : animator->GetBehaviours<PlayerSubAction>()) sub->Initialise(player);
    // Null when the acting player is not a Player, and the behaviours are handed that null.
    Player* const owner = player != nullptr ? player->AsPlayer() : nullptr;
    for (IPlayerStateBehaviour* const audio : animator->GetBehaviours<IPlayerStateBehaviour>()) audio->SetPlayer(owner);
    for (IdleTurnAction* const turn : animator->GetBehaviours<IdleTurnAction>()) turn->Initialise(player);
    for (KickStateChangeAction* const kick : animator->GetBehaviours<KickStateChangeAction>()) kick->Initialise(player);
}

void PlayerAnimatorManager::Awake() {
    PlayerMotion = GetComponent<RugbyBase::PlayerMotion>();
    PlayerMovementController = GetComponent<RugbyBase::PlayerMovementController>();
    Engine::SetHookIdle(*this, Engine::PerFrameHook::Update, _turnOffReset <= 0);
}

void PlayerAnimatorManager::OnEnable() { SetupLogicBehaviorTreeVariables(); }

void PlayerAnimatorManager::Start() {
    if (!_collected) CollectActions();
}

void PlayerAnimatorManager::OnDestroy() {
    // The map does not own its actions; clearing it only drops the pointers.
    _playerActions.clear();
    ResetLogicBehaviorTreeVariables();
}

}  // namespace RugbyBase
