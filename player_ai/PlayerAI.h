#pragma once
// PlayerAI: the bridge between a player and its logic tree. Holds who steers the player,
// its formation slot and downed state, and owns the three event slots ("PlayerEvent",
// "PlayerSubEvent", "NextPlayerEvent") through which the match talks to the tree. A post
// replaces the slot's event (there is no queue); event names compare exactly.
// A steady frame allocates nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "behavior/Variable.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "match/MatchParticipants.h"
#include "player_ai/PlayerEvents.h"
#include "players/PlayerAIInterfaces.h"

namespace BT {
class BehaviorTree;
}

namespace RugbyBase {

class Team;
class Ball;
class PlayerAnimatorManager;
class PlayerPossession;

class PlayerAI : public Engine::Component, public IPlayerAI, public IDirectorReset {
public:
    enum class ControlMode : int32_t { UserControl = 0, AIControl = 1, Autonomous = 2 };

    Engine::Ref<RugbyBase::Player> Player;
    Engine::Ref<BT::BehaviorTree> LogicBehaviorTree;
    bool InFormation = true;
    Engine::Vector2 FormationPosition;  // team-relative, written by the side's formation controller
    ControlMode PlayerControlMode = ControlMode::Autonomous;

    // ---- [Properties]
    bool IsUserControl() const { return PlayerControlMode == ControlMode::UserControl; }
    bool IsAIControl() const { return PlayerControlMode == ControlMode::AIControl; }
    bool CanAct() const;
    bool CanInteract() const override;
    bool IsDowned() const override { return _isDowned; }
    void SetIsDowned(bool downed) override { _isDowned = downed; }

    // ---- [Event slots]
    void FireEvent(std::shared_ptr<PlayerBehavior::BaseEvent> eventData);
    // A plain event of that name and reference player, as code posts a tackle's outcome. It
    // goes in the record this player keeps for such posts, refilled while no one else holds it,
    // so steady play makes no new records.
    void FireEvent(std::string_view eventName, const Engine::Ref<RugbyBase::Player>& referencePlayer);
    void FireSubEvent(std::shared_ptr<PlayerBehavior::BaseEvent> eventData);
    void FireNextEvent(std::shared_ptr<PlayerBehavior::BaseEvent> eventData);
    // A plain event of that name (and reference position), for code below this library.
    void FireNextEvent(std::string_view eventName, std::optional<Engine::Vector2> referencePosition) override;
    std::optional<std::string> GetCurrentEvent() const;
    std::optional<std::string> GetCurrentSubEvent() const;
    void ClearEvent(std::string_view eventName);
    void ClearSubEvent(std::string_view eventName);
    void ClearNextEvent(std::string_view eventName);
    void ClearAllEvents() override;
    bool IsEventActive(std::string_view eventName) const override;
    // The records in the slots (none when empty or unbound).
    const std::shared_ptr<PlayerBehavior::BaseEvent>& CurrentEventRecord() const { return _playerEvent.Value(); }
    const std::shared_ptr<PlayerBehavior::BaseEvent>& SubEventRecord() const { return _playerSubEvent.Value(); }
    const std::shared_ptr<PlayerBehavior::BaseEvent>& NextEventRecord() const { return _nextPlayerEvent.Value(); }

    // ---- [Operations]
    void Reset() override;
    Engine::Routine DirectorReset() override;
    bool IsAIEnabled() const override { return Enabled(); }
    void OnBallPossess(const Engine::Ref<Ball>& ball);
    void OnBallDepossess(const Engine::Ref<Ball>& ball);
    // Looks the eight variables up in the logic tree again (none bound without a tree).
    void SetupLogicBehaviorTreeVariables();
    void ResetLogicBehaviorTreeVariables();
    // The per-frame writes of "Team", "Possession", "UserControlled" and "AIControlled".
    void UpdateTreeVariables();

    // ---- [Hooks]
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override { UpdateTreeVariables(); }
    void OnDestroy() override;

private:
    static bool Holds(const PlayerBehavior::SharedBaseEvent& slot, std::string_view eventName);
    static void ClearIfNamed(const PlayerBehavior::SharedBaseEvent& slot, std::string_view eventName);

    Engine::Ref<PlayerAnimatorManager> _animatorManager;
    bool _isDowned = false;
    BT::SharedVariable<TeamRef> _team;
    BT::SharedBool _possession;
    BT::SharedBool _userControlled;
    BT::SharedBool _aiControlled;
    BT::SharedBool _aiScoreTry;
    PlayerBehavior::SharedBaseEvent _playerEvent;
    PlayerBehavior::SharedBaseEvent _playerSubEvent;
    PlayerBehavior::SharedBaseEvent _nextPlayerEvent;
    Engine::Ref<PlayerPossession> _listenedPossession;
    PlayerBehavior::BaseEvent _namedEventValues;
    PlayerBehavior::PostedEventRecord<PlayerBehavior::BaseEvent> _namedEvent;
};

}  // namespace RugbyBase
