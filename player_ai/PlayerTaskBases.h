#pragma once
// What every player-tree task shares: the game's tree-variable types, the bases of the
// action tasks that play an animation-driven action (PlayerTaskBase, PlayerTask<T>,
// SimplePlayerTask) and of the steering tasks (PlayerMovementTask), the generic event
// posts FireEvent<T> and FireEventOnPlayer<T>, the composite WeightedRandomSelector and
// the static helpers of TaskExtensions.
//
// Sections: [Variables] [Action task bases] [Movement task base] [Event posts]
//           [WeightedRandomSelector] [RestartWatch] [BallPickupTask] [TaskExtensions]
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Fields.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerEvents.h"
#include "players/ParticipantTypes.h"
#include "players/Player.h"
#include "players/PlayerAction.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {
class Breakdown;
class Match;
class Team;
class Player;
class PlayerMotion;
class PlayerMovementController;
}  // namespace RugbyBase

namespace RugbyBase::PlayerBehavior {

// ---- [Variables]

using SharedBall = BT::SharedVariable<Engine::Ref<Ball>>;
using SharedPlayer = BT::SharedVariable<PlayerRef>;
using SharedPlayerAnimatorManager = BT::SharedVariable<Engine::Ref<PlayerAnimatorManager>>;
using SharedPlayerMotion = BT::SharedVariable<Engine::Ref<PlayerMotion>>;
using SharedPlayerMovementController = BT::SharedVariable<Engine::Ref<PlayerMovementController>>;
using SharedPlayerPosition = BT::SharedVariable<PlayerPosition::Position>;
using SharedPlayerSide = BT::SharedVariable<PlayerPosition::Side>;
using SharedTeam = BT::SharedVariable<TeamRef>;
using SharedMatch = BT::SharedVariable<Engine::Ref<Match>>;
using SharedDirectorPlayerDestination = BT::SharedVariable<DirectorPlayerDestination>;

// AIOf for a player whose bridge is not a plain PlayerAI (or who has none).
PlayerAI* AIOfOtherKind(const Player& player, IPlayerAI* bridge);
// The player's AI component (none without a player or an AI). Inline, as most player tasks
// ask it on every tick.
inline PlayerAI* AIOf(const Player* const player) {
    if (player == nullptr) return nullptr;
    IPlayerAI* const bridge = player->AI();
    // The usual bridge is a PlayerAI itself: one type compare, no cast search.
    if (bridge != nullptr && typeid(*bridge) == typeid(PlayerAI)) return static_cast<PlayerAI*>(bridge);
    return AIOfOtherKind(*player, bridge);
}

// ---- [Action task bases]

// Base of every task that plays an animation-driven action. The concrete task begins the
// action in its start; the base consumes the animation trigger and runs while the action
// is active.
class PlayerTaskBase : public BT::Action {
public:
    SharedBaseEvent Event;
    SharedPlayer Player;
    SharedPlayerAnimatorManager PlayerAnimatorManager;
    BT::SharedBool AnimationTrigger;
    static constexpr auto Fields() {
        return Engine::Fields<PlayerTaskBase>(
            Engine::Field("Event", &PlayerTaskBase::Event), Engine::Field("Player", &PlayerTaskBase::Player),
            Engine::Field("PlayerAnimatorManager", &PlayerTaskBase::PlayerAnimatorManager),
            Engine::Field("AnimationTrigger", &PlayerTaskBase::AnimationTrigger));
    }

    PlayerAction* BaseAction() const { return _baseAction; }
    // The name under which the action is registered with the animator manager.
    virtual std::string_view ActionName() const = 0;
    // Called when the trigger arrives; false keeps the trigger for the next update.
    virtual bool OnAnimationTrigger() { return true; }

    template <class T>
    T* GetPlayerAction(const std::string_view actionName) const {
        const RugbyBase::PlayerAnimatorManager* const manager = PlayerAnimatorManager.Value().Get();
        return manager != nullptr ? manager->GetAction<T>(actionName) : nullptr;
    }

    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    // A task cut off while its action still plays ends that action: nothing else would, and a
    // player left acting can neither chase nor tackle again.
    void OnEnd() override;

protected:
    void DiscardStaleTrigger() const;
    PlayerAction* _baseAction = nullptr;
};

// A player task over an action class of its own: Action() is BaseAction() as a T.
template <class T = PlayerAction>
class PlayerTask : public PlayerTaskBase {
public:
    T* Action() const { return _action; }

    void OnStart() override {
        if (_action == nullptr) {
            _action = GetPlayerAction<T>(ActionName());
            _baseAction = _action;
        }
        DiscardStaleTrigger();
    }

protected:
    T* _action = nullptr;
};

// A player task whose action is named in data.
class SimplePlayerTask : public PlayerTask<> {
public:
    std::string AnimationActionName;
    bool EndActionOnTrigger = false;
    bool EndImmediately = false;
    static constexpr auto Fields() {
        return Engine::Fields<SimplePlayerTask>(
            PlayerTaskBase::Fields(), Engine::Field("AnimationActionName", &SimplePlayerTask::AnimationActionName),
            Engine::Field("EndActionOnTrigger", &SimplePlayerTask::EndActionOnTrigger),
            Engine::Field("EndImmediately", &SimplePlayerTask::EndImmediately));
    }

    std::string_view ActionName() const override { return AnimationActionName; }
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;
    bool OnAnimationTrigger() override;
};

// ---- [Movement task base]

class PlayerMovementTask : public BT::Action {
public:
    SharedPlayer Player;
    SharedPlayerMovementController MovementController;
    BT::SharedFloat Urgency;
    BT::SharedFloat FacingUrgency;
    ENGINE_FIELDS(PlayerMovementTask, Player, MovementController, Urgency, FacingUrgency)

    void OnAwake() override;

protected:
    RugbyBase::Player* MovingPlayer() const { return Player.Value().Get(); }
    PlayerMovementController* Controller() const { return MovementController.Value().Get(); }
    // The side's heading y (+1 without a cached side).
    float Heading() const;

    Engine::Ref<PlayerAI> _playerAI;
    Engine::Ref<Team> _team;
};

// ---- [Event posts]

// Posts a clone of its authored record into ResultEvent.
template <class T>
class FireEvent : public BT::Action {
public:
    T EventValues;
    SharedBaseEvent ResultEvent;
    static constexpr auto Fields() {
        return Engine::Fields<FireEvent>(Engine::Field("EventValues", &FireEvent::EventValues),
                                         Engine::Field("ResultEvent", &FireEvent::ResultEvent));
    }

    void OnAwake() override { _posted.Prepare(EventValues); }
    BT::TaskStatus OnUpdate() override {
        ResultEvent.SetValue(_posted.Next(EventValues, ResultEvent.Value()));
        return BT::TaskStatus::Success;
    }
    // The record the next post refills from EventValues, or none when that post makes a new one.
    const T* RecordToRefill() const { return _posted.Refills(ResultEvent.Value()) ? _posted.Record() : nullptr; }

private:
    PostedEventRecord<T> _posted;
};

// Posts a clone of its authored record into a slot of another player: the current or
// sub-event slot with ThisEvent, the next-event slot without.
template <class T>
class FireEventOnPlayer : public BT::Action {
public:
    T EventValues;
    SharedPlayer TargetPlayer;
    bool SubEvent = false;
    bool ThisEvent = true;
    static constexpr auto Fields() {
        return Engine::Fields<FireEventOnPlayer>(
            Engine::Field("EventValues", &FireEventOnPlayer::EventValues),
            Engine::Field("TargetPlayer", &FireEventOnPlayer::TargetPlayer),
            Engine::Field("SubEvent", &FireEventOnPlayer::SubEvent), Engine::Field("ThisEvent", &FireEventOnPlayer::ThisEvent));
    }

    void OnAwake() override { _posted.Prepare(EventValues); }
    BT::TaskStatus OnUpdate() override {
        PlayerAI* const ai = AIOf(TargetPlayer.Value().Get());
        if (ai == nullptr) return BT::TaskStatus::Success;
        if (!ThisEvent) {
            ai->FireNextEvent(_posted.Next(EventValues, ai->NextEventRecord()));
        } else if (SubEvent) {
            ai->FireSubEvent(_posted.Next(EventValues, ai->SubEventRecord()));
        } else {
            ai->FireEvent(_posted.Next(EventValues, ai->CurrentEventRecord()));
        }
        return BT::TaskStatus::Success;
    }

private:
    PostedEventRecord<T> _posted;
};

// ---- [WeightedRandomSelector]

// Runs its children one at a time in a random order weighted by each child's priority,
// until one succeeds. Priorities are finite and never negative.
class WeightedRandomSelector : public BT::Composite {
public:
    struct ChildEntry {
        int32_t index = 0;
        float priority = 0.0f;
    };

    int32_t seed = 0;
    bool useSeed = false;

    void OnAwake() override;
    void OnStart() override;
    void OnEnd() override;
    void OnReset() override;
    int CurrentChildIndex() override;
    bool CanExecute() override;
    void OnChildExecuted(int childIndex, BT::TaskStatus childStatus) override;
    void OnConditionalAbort(int childIndex) override;

    const std::vector<ChildEntry>& ChildList() const { return _childList; }
    float TotalPriority() const { return _totalPriority; }

protected:
    // A uniform draw in [0, total], both ends included.
    virtual float Draw(float total) const;

private:
    void Roll();

    std::vector<ChildEntry> _childList;
    float _totalPriority = 0.0f;
    int32_t _currentChildIndex = 0;
    BT::TaskStatus _executionStatus = BT::TaskStatus::Inactive;

public:
    ENGINE_FIELDS_AFTER(WeightedRandomSelector, BT::Composite, seed, useSeed)
};

// ---- [RestartWatch]

// For a task that takes the ball into the hands some time after it began (a pass or a pick-up,
// at its animation trigger): tells whether the laws have set up a restart since. The ball is
// then the restart's, frozen on its mark or in its scrum or lineout, and a taker who began
// before the whistle must leave it there, or he carries it off and the restart never comes.
class RestartWatch {
public:
    // Notes the match of the player's side as it stands now.
    void Begin(const Player* player);
    // True once the match state has changed since Begin and is now a restart of play.
    bool RestartSetUpSince() const;

private:
    Engine::Ref<Match> _match;
    uint64_t _stateChanges = 0;
};

// ---- [BallPickupTask]

// Base of the tasks that pick up a ball lying at a breakdown or a set piece: the ball is the
// one the event names, and a restart set up since the pick-up began keeps the ball where the
// laws put it.
class BallPickupTask : public PlayerTask<> {
public:
    BT::SharedBool Possession = false;

    static constexpr auto Fields() {
        return Engine::Fields<BallPickupTask>(PlayerTaskBase::Fields(),
                                              Engine::Field("Possession", &BallPickupTask::Possession));
    }

    void OnStart() override;
    bool OnAnimationTrigger() override;

protected:
    // Sets up the action from the event before it begins.
    virtual void PrepareAction(const BaseEvent* /*event*/) {}
    // Gives the player the ball: called at the trigger unless a restart was set up since.
    virtual void TakeBall();
    const Engine::Ref<Ball>& PickupBall() const { return _ball; }
    const RestartWatch& Restart() const { return _restartWatch; }

private:
    Engine::Ref<Ball> _ball;
    RestartWatch _restartWatch;
};

// ---- [TaskExtensions]

struct TaskExtensions {
    static Engine::Vector2 GetPlayerLookaheadPosition(const Player& player, float lookaheadTime);
    static Engine::Vector2 GetTouchAvoidanceVector(const Player& player, float intensity, float lookaheadTime,
                                                   float range);
    static Engine::Vector2 GetHeatMapVector(const Player& player, float intensity);
    static bool IsPlayerInBreakdown(const Player& player);
    // One caller's last answer of the breakdown's own test, kept for its breakdown and player
    // while the world's count of involvement changes stands.
    struct BreakdownInvolvementMemo {
        const Breakdown* breakdown = nullptr;
        const Player* player = nullptr;
        uint64_t changes = 0;
        bool involved = false;
        // Whether the breakdown involves the player: its own answer, asked again only once the
        // breakdown, the player or the count has moved.
        bool Involves(const Breakdown& breakdown, const Player& player);
    };
    // IsPlayerInBreakdown for a caller that asks every tick: the same answer, without asking the
    // breakdown again while nothing it answers from has changed.
    static bool IsPlayerInBreakdown(const Player& player, BreakdownInvolvementMemo& memo);
    // The touch-line offset of the pitch the player's side plays on.
    static float TouchLineOffset(const Player& player);
};

}  // namespace RugbyBase::PlayerBehavior
