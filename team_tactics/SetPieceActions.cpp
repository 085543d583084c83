// The set-piece actions' parameter writes.
#include "team_tactics/SetPieceActions.h"

#include <cmath>

#include "animation/BehaviourFields.h"
#include "animation/StateMachineBehaviour.h"
#include "match/Match.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/Maul.h"
#include "team_tactics/Scrum.h"

namespace RugbyBase {

namespace {

// Turns the state of a ruck, maul, scrum or lineout into the numbers the animator plays from:
// ActionInt, ActionX, ActionY and a speed multiplier. The BeginAction overrides fill these before
// calling the PlayerAction base, so the base starts with them already set. Maul, scrum and lineout
// group actions write values again on state updates, while the ruck ones set theirs only at the
// beginning. The small helpers walk from acting player to team to match and pass null along, so an
// action without a match falls back to neutral values. The lineout actions also cache trigger
// times in OnEnable.
Player* PlayerOf(IActingPlayer* const acting) { return acting != nullptr ? acting->AsPlayer() : nullptr; }

// Null when the player is null or has no team, so callers need only one check.
Match* MatchOf(const Player* const player) {
    return player != nullptr && player->Team ? player->Team->Match.Get() : nullptr;
}

float HeadingOf(const Player* const player) { return TeamHeadingY(player != nullptr ? player->Team.Get() : nullptr); }

// Shared by the maul and scrum Configure methods, so both take the factor from the same field
// name.
bool ReadSpeedFactor(const Engine::Animation::BehaviourConfig& config, std::string& error, float& speedFactor) {
    Engine::Animation::BehaviourFields fields(config, error);
    return fields.Read("SpeedFactor", speedFactor);
}

}  // namespace

// [Ruck] ---------------------------------------------------------------------------------

void RuckAction::BeginAction() {
    SetActionAxes();
    PlayerAction::BeginAction();
}

void RuckAction::SetActionAxes() {
    // Center and FrontCenter both sit at x 0, and y sets apart only the first FrontCenter in: he
    // gets (0, 1), a later one (0, 0), the same as Center.
    if (RuckRole == Ruck::Role::FrontCenter) {
        ActionX = 0.0f;
        ActionY = FirstFrontCenterIntoRuck ? 1.0f : 0.0f;
    } else {
        // The enum's numeric value is the axis position (Left is -1, Right is 1), so renumbering
        // Ruck::Role would change the animation chosen.
        ActionX = static_cast<float>(static_cast<int32_t>(RuckRole));
        ActionY = 0.0f;
    }
}

void RuckPickupBallAction::BeginAction() {
    SetActionAxes();
    PlayerAction::BeginAction();
}

void RuckPickupBallAction::SetActionAxes() { ActionX = PickupDirection == DodgeAction::Direction::Right ? 1.0f : -1.0f; }

// [Maul] ---------------------------------------------------------------------------------

void MaulAction::BeginAction() {
    SetInitialActionAxes();
    PlayerAction::BeginAction();
}

void MaulAction::OnStateUpdate(Engine::Animation::Animator& animator,
                               const Engine::Animation::AnimatorStateInfo& stateInfo, const int32_t layerIndex) {
    PlayerAction::OnStateUpdate(animator, stateInfo, layerIndex);
    SetSpeedActionAxis();
}

void MaulAction::SetInitialActionAxes() {
    // Written only when the action begins: a SetBehaviour call during the state changes nothing
    // here until the next BeginAction.
    ActionInt = Behaviour == MaulBehaviour::Possession ? 0 : Behaviour == MaulBehaviour::HalfBack ? 2 : 1;
    SetSpeedActionAxis();
}

void MaulAction::SetSpeedActionAxis() {
    const Player* const player = PlayerOf(ActingPlayer());
    const Match* const match = MatchOf(player);
    const Breakdown* breakdown = nullptr;
    if (match != nullptr) {
        // A maul still being prepared is read from PotentialFutureBreakdown, since the match is
        // not yet in a breakdown state.
        breakdown = MatchExtensions::IsBreakdownState(match->State()) ? match->CurrentBreakdown.get()
                                                                      : match->PotentialFutureBreakdown.get();
    }
    // The heading gives the speed its sign for the player's side: speed 1.5, heading -1 and factor
    // 0.5 give -0.75. Without a breakdown, or with one of another kind, the animation keeps its
    // normal rate of 1.
    _actionSpeedMultiplier = breakdown != nullptr && breakdown->IsKind(Breakdown::Kind::Maul)
                                 ? breakdown->CurrentSpeed() * HeadingOf(player) * SpeedFactor
                                 : 1.0f;
}

bool MaulAction::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    // The base goes first, and if it fails the factor is not read, so error keeps the base's
    // message.
    return PlayerAction::Configure(config, error) && ReadSpeedFactor(config, error, SpeedFactor);
}

// [Scrum] --------------------------------------------------------------------------------

void ScrumAction::BindScrum() {
    const Match* const match = MatchOf(PlayerOf(ActingPlayer()));
    // The cast yields an empty pointer when the current breakdown is null or is not a scrum.
    _scrum = match != nullptr ? std::dynamic_pointer_cast<Scrum>(match->CurrentBreakdown) : std::shared_ptr<Scrum>();
}

void ScrumAction::BeginAction() {
    BindScrum();
    SetActionAxes();
    PlayerAction::BeginAction();
}

void ScrumAction::OnStateUpdate(Engine::Animation::Animator& animator,
                                const Engine::Animation::AnimatorStateInfo& stateInfo, const int32_t layerIndex) {
    // Looks again only when no scrum was found earlier or the one held has been destroyed; a live
    // one stays bound.
    if (_scrum.expired()) BindScrum();
    SetActionAxes();
    PlayerAction::OnStateUpdate(animator, stateInfo, layerIndex);
}

void ScrumAction::SetActionAxes() {
    Player* const player = PlayerOf(ActingPlayer());
    // The lock keeps the scrum alive while both its index and its speed are read.
    const std::shared_ptr<Scrum> scrum = _scrum.lock();
    if (!scrum) {
        ActionInt = 0;
        _actionSpeedMultiplier = 1.0f;
        return;
    }
    ActionInt = scrum->GetPlayerIndex(Engine::Ref<Player>(player));
    _actionSpeedMultiplier = scrum->CurrentSpeed() * HeadingOf(player) * SpeedFactor;
}

bool ScrumAction::Configure(const Engine::Animation::BehaviourConfig& config, std::string& error) {
    return PlayerAction::Configure(config, error) && ReadSpeedFactor(config, error, SpeedFactor);
}

// [Lineout] ------------------------------------------------------------------------------

void LineoutGroupAction::OnEnable() {
    // Only the jumpers' group has the catch (the animator's own check reports it missing
    // there), so the lifters' group quietly takes 0.
    const float time = GetAnimationTriggerEventTime("Catch Left Real");
    _catchTime = std::isnan(time) ? 0.0f : time;
}

void LineoutGroupAction::BeginAction() {
    SetActionAxes();
    PlayerAction::BeginAction();
}

void LineoutGroupAction::OnStateUpdate(Engine::Animation::Animator& animator,
                                       const Engine::Animation::AnimatorStateInfo& stateInfo, const int32_t layerIndex) {
    SetActionAxes();
    PlayerAction::OnStateUpdate(animator, stateInfo, layerIndex);
}

void LineoutGroupAction::SetActionAxes() {
    ActionInt = static_cast<int32_t>(LineoutRole);
    // Side is relative to the team, so a heading of -1 with side -1 gives x = 1.
    ActionX = HeadingOf(PlayerOf(ActingPlayer())) * LineoutSide;
    ActionY = Winner ? 1.0f : -1.0f;
}

void LineoutThrowAction::OnEnable() { _throwTime = TriggerTimeOrZero("Release"); }

// [Registration] -------------------------------------------------------------------------

void RegisterSetPieceActions(Engine::Animation::BehaviourRegistry& registry) {
    // These strings must match the behaviour types in the animator asset, and registration has to
    // come before the asset is parsed.
    registry.Register<RuckAction>("RuckAction");
    registry.Register<RuckPickupBallAction>("RuckPickupBallAction");
    registry.Register<MaulAction>("MaulAction");
    registry.Register<ScrumAction>("ScrumAction");
    registry.Register<LineoutGroupAction>("LineoutGroupAction");
    registry.Register<LineoutThrowAction>("LineoutThrowAction");
}

}  // namespace RugbyBase
