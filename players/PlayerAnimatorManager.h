#pragma once
// PlayerAnimatorManager: the component on a player's object that owns the action
// protocol. At its first frame it collects the actions of the player's animator by
// name and initialises them and the small state behaviours; it answers which action is
// running, forwards the animation event "OnAnimationTrigger" to the logic tree's
// "AnimationTrigger", and resets the animator's action parameters when the player is
// reset (a "Reset" pulse that stays up for one per-frame update and falls on the next).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "animation/AnimationEventReceiver.h"
#include "animation/Animator.h"
#include "behavior/Tree.h"
#include "behavior/Variable.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/MatchParticipants.h"
#include "players/ActingPlayer.h"
#include "players/PlayerAction.h"

namespace RugbyBase {

class PlayerMotion;
class PlayerMovementController;

// A state behaviour that wants its player (the player-audio behaviours do).
class IPlayerStateBehaviour {
public:
    virtual void SetPlayer(Player* player) = 0;

protected:
    ~IPlayerStateBehaviour() = default;
};

class PlayerAnimatorManager : public Engine::Component,
                              public IDirectorReset,
                              public Engine::Animation::IAnimationEventReceiver {
public:
    static constexpr int32_t kActionIndexHash = PlayerAction::kActionIndexHash;
    static constexpr int32_t kActionXHash = PlayerAction::kActionXHash;
    static constexpr int32_t kActionYHash = PlayerAction::kActionYHash;
    static constexpr int32_t kActionSpeedMultiplierHash = PlayerAction::kActionSpeedMultiplierHash;
    static constexpr int32_t kActionTriggerHash = PlayerAction::kActionTriggerHash;
    static constexpr int32_t kResetHash = Engine::Animation::StringToHash("Reset");

    // Sibling components, taken from the same object when the manager wakes.
    Engine::Ref<RugbyBase::PlayerMotion> PlayerMotion;
    Engine::Ref<RugbyBase::PlayerMovementController> PlayerMovementController;
    // The player's logic tree, whose "AnimationTrigger" and "ProcessingEvent" are bound.
    BT::Tree* LogicBehaviorTree = nullptr;

    // The action registered under actionName when it is a T (or derives from it).
    template <class T>
    T* GetAction(const std::string_view actionName) const {
        const auto it = _playerActions.find(actionName);
        return it == _playerActions.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    bool IsActingSpecific(std::string_view actionName) const;
    int32_t AnimationActionIndex() const;
    bool IsActing() const { return AnimationActionIndex() != 0; }
    bool ProcessingEvent() const { return _processingEvent.IsBound() && _processingEvent.Value(); }
    PlayerAction* CurrentAction() const { return _currentAction; }
    void SetCurrentAction(PlayerAction* action) { _currentAction = action; }

    void Reset();
    // Receiver of the animation event of that name.
    void OnAnimationTrigger();
    Engine::Routine DirectorReset() override;
    void SetupLogicBehaviorTreeVariables();
    void ResetLogicBehaviorTreeVariables();

    // The first-frame collection (Start runs it); exposed for assembly code that needs
    // the actions before the first frame.
    void CollectActions();
    Engine::Animation::Animator* ManagedAnimator() const { return _animator.Get(); }

    bool OnAnimationEvent(const Engine::Animation::AnimationEvent& event) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Animation::Animator> _animator;
    BT::SharedBool _animationTriggerVariable;
    BT::SharedBool _processingEvent;
    std::map<std::string, PlayerAction*, std::less<>> _playerActions;
    // Read many times a frame (IsActing): looked up once per controller binding.
    mutable Engine::Animation::AnimatorParameter _actionIndexParameter{kActionIndexHash};
    int32_t _turnOffReset = 0;
    PlayerAction* _currentAction = nullptr;
    bool _collected = false;
};

}  // namespace RugbyBase
