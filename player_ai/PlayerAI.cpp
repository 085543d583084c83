/*
 * Connects a player to its behavior tree through handles to the tree's named variables. Binding
 * looks the handles up when the component is enabled or reset by the director; from then on events
 * are fired, read and cleared through three slots: current, sub and next. Possession, team and
 * control flags are refreshed by UpdateTreeVariables, with possession also written at once when
 * the ball is gained or lost. On destruction the listeners go first, and then the variables are
 * emptied and the handles released.
 */
#include "player_ai/PlayerAI.h"

#include "behavior/BehaviorTree.h"
#include "engine/GameObject.h"
#include "players/Player.h"
#include "players/PlayerAnimatorManager.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase {

using PlayerBehavior::BaseEvent;
using PlayerBehavior::SharedBaseEvent;

namespace {

// Room in the named-event record for the longest name code posts ("StandingTackleSuccess"), so
// a refill under a longer name than the last never grows it.
constexpr std::size_t kNamedEventCapacity = 31;

// Reserves only when the buffer is too small, so a record that already has the room costs nothing
// here.
void RoomForNamedEvents(BaseEvent& record) {
    if (record.EventName.capacity() < kNamedEventCapacity) record.EventName.reserve(kNamedEventCapacity);
}

}  // namespace

// ---- [Properties]

bool PlayerAI::CanAct() const {
    // A player without an animator manager cannot act. Otherwise the action index has to be 0 and
    // no animation event may be in progress.
    const PlayerAnimatorManager* const manager = _animatorManager.Get();
    return manager != nullptr && manager->AnimationActionIndex() == 0 && !manager->ProcessingEvent();
}

bool PlayerAI::CanInteract() const { return CanAct() && !_isDowned && GetGameObject()->ActiveInHierarchy(); }

// ---- [Event slots]

void PlayerAI::FireEvent(std::shared_ptr<BaseEvent> eventData) { _playerEvent.SetValue(std::move(eventData)); }
void PlayerAI::FireEvent(const std::string_view eventName, const Engine::Ref<RugbyBase::Player>& referencePlayer) {
    // The member is a reusable set of values, so posting by name need not build a new event each
    // time. Next also receives the record now in the slot, which may still be in use by the tree.
    _namedEventValues.EventName.assign(eventName);
    _namedEventValues.ReferencePlayer = referencePlayer;
    std::shared_ptr<BaseEvent> record = _namedEvent.Next(_namedEventValues, _playerEvent.Value());
    // Dropped once the record is made, so that the reusable values do not hold on to a player
    // between calls.
    _namedEventValues.ReferencePlayer = {};
    RoomForNamedEvents(*record);  // a fresh record, made while the last was still held
    FireEvent(std::move(record));
}

void PlayerAI::FireSubEvent(std::shared_ptr<BaseEvent> eventData) { _playerSubEvent.SetValue(std::move(eventData)); }
void PlayerAI::FireNextEvent(std::shared_ptr<BaseEvent> eventData) { _nextPlayerEvent.SetValue(std::move(eventData)); }

void PlayerAI::FireNextEvent(const std::string_view eventName, const std::optional<Engine::Vector2> referencePosition) {
    // Checked first so that no event is allocated when there is no slot to put it in.
    if (!_nextPlayerEvent.IsBound()) return;
    auto event = std::make_shared<BaseEvent>(std::string(eventName));
    event->ReferencePosition = referencePosition;
    FireNextEvent(std::move(event));
}

std::optional<std::string> PlayerAI::GetCurrentEvent() const {
    const std::string* const name = PlayerBehavior::EventNameOf(_playerEvent.Value());
    // The name is copied out, so the result stays valid after the slot changes. A slot without a
    // named event gives nullopt.
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

std::optional<std::string> PlayerAI::GetCurrentSubEvent() const {
    const std::string* const name = PlayerBehavior::EventNameOf(_playerSubEvent.Value());
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

bool PlayerAI::Holds(const SharedBaseEvent& slot, const std::string_view eventName) {
    const std::string* const name = PlayerBehavior::EventNameOf(slot.Value());
    // An empty slot matches no name, not even an empty one.
    return name != nullptr && *name == eventName;
}

void PlayerAI::ClearIfNamed(const SharedBaseEvent& slot, const std::string_view eventName) {
    // Clearing by name protects a newer event: if the slot has moved on to "CatchPass", a late
    // request to clear another name leaves it in place.
    if (Holds(slot, eventName)) slot.Clear();
}

void PlayerAI::ClearEvent(const std::string_view eventName) { ClearIfNamed(_playerEvent, eventName); }
void PlayerAI::ClearSubEvent(const std::string_view eventName) { ClearIfNamed(_playerSubEvent, eventName); }
void PlayerAI::ClearNextEvent(const std::string_view eventName) { ClearIfNamed(_nextPlayerEvent, eventName); }
// Empties the current event slot whatever its name; the sub and next slots keep their contents.
void PlayerAI::ClearAllEvents() { _playerEvent.Clear(); }
bool PlayerAI::IsEventActive(const std::string_view eventName) const { return Holds(_playerEvent, eventName); }

// ---- [Operations]

void PlayerAI::Reset() {
    // Only the downed state, the control mode and the score-try flag are reset. Pending events and
    // the tree bindings stay.
    _isDowned = false;
    PlayerControlMode = ControlMode::Autonomous;
    _aiScoreTry.SetValue(false);
}

Engine::Routine PlayerAI::DirectorReset() {
    // An inactive player is skipped; OnEnable does the same binding. The routine finishes without
    // waiting.
    if (GetGameObject()->ActiveInHierarchy()) SetupLogicBehaviorTreeVariables();
    co_return;
}

// Written straight away so that the tree need not wait for the next UpdateTreeVariables to learn
// of the change.
void PlayerAI::OnBallPossess(const Engine::Ref<Ball>&) { _possession.SetValue(true); }
void PlayerAI::OnBallDepossess(const Engine::Ref<Ball>&) { _possession.SetValue(false); }

void PlayerAI::SetupLogicBehaviorTreeVariables() {
    if (!LogicBehaviorTree) LogicBehaviorTree = GetComponent<BT::BehaviorTree>();
    BT::BehaviorTree* const tree = LogicBehaviorTree.Get();
    // Without a tree the existing handles are left as they are.
    if (tree == nullptr) return;
    // A player thinks all match long: a root that ends (a branch that succeeded, say) starts
    // again at the next tick instead of leaving the player standing for the rest of the match.
    tree->SetRestartWhenComplete(true);
    // The strings and types here must agree with the variables declared in the tree. Binding again
    // replaces every handle, so it can be repeated.
    _team = tree->GetVariable<TeamRef>("Team");
    _possession = tree->GetVariable<bool>("Possession");
    _userControlled = tree->GetVariable<bool>("UserControlled");
    _aiControlled = tree->GetVariable<bool>("AIControlled");
    _aiScoreTry = tree->GetVariable<bool>("AIScoreTry");
    _playerEvent = tree->GetVariable<std::shared_ptr<BaseEvent>>("PlayerEvent");
    _playerSubEvent = tree->GetVariable<std::shared_ptr<BaseEvent>>("PlayerSubEvent");
    _nextPlayerEvent = tree->GetVariable<std::shared_ptr<BaseEvent>>("NextPlayerEvent");
}

void PlayerAI::ResetLogicBehaviorTreeVariables() {
    // The variables are cleared while the handles still reach them. Dropping the handles first
    // would leave the tree holding its last values, including references to a team and events.
    _team.Clear();
    _possession.Clear();
    _userControlled.Clear();
    _aiControlled.Clear();
    _aiScoreTry.Clear();
    _playerEvent.Clear();
    _playerSubEvent.Clear();
    _nextPlayerEvent.Clear();
    _team = {};
    _possession = {};
    _userControlled = {};
    _aiControlled = {};
    _aiScoreTry = {};
    _playerEvent = {};
    _playerSubEvent = {};
    _nextPlayerEvent = {};
}

void PlayerAI::UpdateTreeVariables() {
    if (!Player) Player = GetComponent<RugbyBase::Player>();
    const RugbyBase::Player* const player = Player.Get();
    // The side already held through a live handle to it is what the write would keep: the
    // handles made and dropped for that write are skipped.
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    // A player without a team gets the write each time, which empties the variable.
    if (team == nullptr || !_team.Value().Names(team)) {
        _team.SetValue(player != nullptr ? player->Team : Engine::Ref<Team>());
    }
    // Recomputed from the player on each update, so it also corrects a value that the possession
    // events did not set. Without a player it is false.
    _possession.SetValue(player != nullptr && player->PlayerInPossession());
    _userControlled.SetValue(IsUserControl());
    _aiControlled.SetValue(IsAIControl());
}

// ---- [Hooks]

void PlayerAI::Awake() {
    _namedEventValues.EventName.reserve(kNamedEventCapacity);
    // Makes the first record ahead of time and gives it room, so the first named event does not
    // have to grow its name.
    RoomForNamedEvents(*_namedEvent.Next(_namedEventValues));
    Player = GetComponent<RugbyBase::Player>();
    _animatorManager = GetComponent<PlayerAnimatorManager>();
    if (!LogicBehaviorTree) LogicBehaviorTree = GetComponent<BT::BehaviorTree>();
}

void PlayerAI::OnEnable() { SetupLogicBehaviorTreeVariables(); }

void PlayerAI::Start() {
    // The player may have been added to the object after this component.
    if (!Player) Player = GetComponent<RugbyBase::Player>();
    if (!_animatorManager) _animatorManager = GetComponent<PlayerAnimatorManager>();
    if (PlayerPossession* const possession = GetComponent<PlayerPossession>()) {
        possession->OnBallPossessed.AddListener(this, &PlayerAI::OnBallPossess);
        possession->OnBallDepossessed.AddListener(this, &PlayerAI::OnBallDepossess);
        // Remembered so that OnDestroy unsubscribes from this same object.
        _listenedPossession = possession;
    }
}

void PlayerAI::OnDestroy() {
    // Listeners are removed before the handles are released, so a possession change cannot call
    // into a component being torn down. If the possession component is already gone, there is
    // nothing to unsubscribe from.
    if (PlayerPossession* const possession = _listenedPossession.Get()) {
        possession->OnBallPossessed.RemoveListeners(this);
        possession->OnBallDepossessed.RemoveListeners(this);
    }
    ResetLogicBehaviorTreeVariables();
}

}  // namespace RugbyBase
