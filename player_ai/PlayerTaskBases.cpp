/*
 * Drives the shared lifecycle of the player's tree tasks: an action is looked up in the animator
 * manager, begun by the concrete task, and then polled until it goes inactive, with the animation
 * trigger consumed on the way. Ball pick-ups add a restart check at that trigger, and the weighted
 * selector draws its children without replacement. The static helpers turn team, pitch, heatmap
 * and breakdown state into steering vectors and yes-or-no answers. A base OnStart has to run
 * before the action begins, since it binds the action and clears an old trigger.
 */
#include "player_ai/PlayerTaskBases.h"

#include <cmath>

#include "engine/Cast.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

// AIOf has already taken the exact PlayerAI type, so a derived class, another implementation or
// null arrives here. The component search is the fallback and may itself find nothing.
PlayerAI* AIOfOtherKind(const Player& player, IPlayerAI* const bridge) {
    if (auto* const ai = Engine::CachedCast<PlayerAI>(bridge)) return ai;
    return player.GetComponent<PlayerAI>();
}

// ---- [Action task bases]

void PlayerTaskBase::DiscardStaleTrigger() const {
    // A trigger left set by an earlier action would otherwise be consumed by this task's first
    // update, long before its own animation reaches that point.
    if (AnimationTrigger.Value()) AnimationTrigger.SetValue(false);
}

void PlayerTaskBase::OnStart() {
    // A found action is kept across restarts of the task; a failed lookup stays null and is tried
    // again at the next start.
    if (_baseAction == nullptr) _baseAction = GetPlayerAction<PlayerAction>(ActionName());
    DiscardStaleTrigger();
}

TaskStatus PlayerTaskBase::OnUpdate() {
    // Handled before the activity check, so a handler that ends the action can let the task finish
    // in this same update.
    if (AnimationTrigger.Value() && OnAnimationTrigger()) AnimationTrigger.SetValue(false);
    // A missing action counts as Success, so the tree moves on instead of waiting for an action
    // that cannot end.
    return _baseAction != nullptr && _baseAction->IsActionActive() ? TaskStatus::Running : TaskStatus::Success;
}

void PlayerTaskBase::OnEnd() {
    // Inactive marks a task that was cut off. One that finished by itself has another status and
    // leaves its action playing, which EndImmediately relies on.
    if (Status() == TaskStatus::Inactive && _baseAction != nullptr && _baseAction->IsActionActive()) {
        _baseAction->EndAction();
    }
}

void SimplePlayerTask::OnStart() {
    PlayerTask<>::OnStart();
    // Begun only after the base start, which would otherwise discard a trigger raised by the new
    // action.
    if (_baseAction != nullptr) _baseAction->BeginAction();
}

TaskStatus SimplePlayerTask::OnUpdate() {
    // Succeeds as soon as the manager's current action is the named one, though it still plays;
    // until then the ordinary update decides.
    if (EndImmediately) {
        const RugbyBase::PlayerAnimatorManager* const manager = PlayerAnimatorManager.Value().Get();
        const PlayerAction* const named = GetPlayerAction<PlayerAction>(AnimationActionName);
        if (manager != nullptr && named != nullptr && manager->CurrentAction() == named) return TaskStatus::Success;
    }
    return PlayerTask<>::OnUpdate();
}

bool SimplePlayerTask::OnAnimationTrigger() {
    if (EndActionOnTrigger && _baseAction != nullptr) _baseAction->EndAction();
    return true;
}

// ---- [Movement task base]

void PlayerMovementTask::OnAwake() {
    // Cached once: a later change of the Player variable moves MovingPlayer() but not _playerAI or
    // _team.
    const RugbyBase::Player* const player = MovingPlayer();
    if (player == nullptr) return;
    _playerAI = AIOf(player);
    _team = player->Team;
}

float PlayerMovementTask::Heading() const {
    const Team* const team = _team.Get();
    return team != nullptr ? team->TeamHeading.y : 1.0f;
}

// ---- [WeightedRandomSelector]

void WeightedRandomSelector::OnAwake() {
    // Reseeds the engine's static generator, not a private one, so other draws that follow are
    // affected too.
    if (useSeed) Engine::Random::InitState(seed);
    _childList.reserve(static_cast<std::size_t>(ChildCount()));
}

void WeightedRandomSelector::OnStart() {
    // Rebuilt at each start because finished children are erased from the list. Priorities are
    // read here once, so later changes wait for the next start.
    _childList.clear();
    _totalPriority = 0.0f;
    const std::vector<BT::Task*>& children = Children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        const float priority = children[static_cast<std::size_t>(i)]->GetPriority();
        _childList.push_back({i, priority});
        _totalPriority += priority;
    }
    Roll();
}

float WeightedRandomSelector::Draw(const float total) const { return Engine::Random::Range(0.0f, total); }

void WeightedRandomSelector::Roll() {
    if (_childList.empty()) return;
    // Walks the list, spending r on each priority. With priorities 1, 3, 2 and a draw of 3.5, the
    // first leaves 2.5 and the second covers it, so position 1 is chosen. If all are zero, the
    // first remaining entry wins.
    float r = Draw(_totalPriority);
    for (int32_t k = 0; k < static_cast<int32_t>(_childList.size()); ++k) {
        const float priority = _childList[static_cast<std::size_t>(k)].priority;
        if (priority >= r) {
            _currentChildIndex = k;
            return;
        }
        r -= priority;
    }
    // Rounding left r above every remaining priority: keep the position, but never past
    // the end of the list (the entry there may just have been removed).
    const int32_t last = static_cast<int32_t>(_childList.size()) - 1;
    if (_currentChildIndex > last) _currentChildIndex = last;
}

// _currentChildIndex is a position in the shrinking list, not a child number: once child 0 is
// erased from 0, 1, 2, position 0 means child 1. The 0 for an empty list is never run, as
// CanExecute refuses first.
int WeightedRandomSelector::CurrentChildIndex() {
    if (_childList.empty()) return 0;
    return _childList[static_cast<std::size_t>(_currentChildIndex)].index;
}

bool WeightedRandomSelector::CanExecute() {
    return !_childList.empty() && _executionStatus != TaskStatus::Success;
}

void WeightedRandomSelector::OnChildExecuted(int, const TaskStatus childStatus) {
    if (!_childList.empty()) {
        // Subtracted before the erase, after which the same position would name a different entry.
        _totalPriority -= _childList[static_cast<std::size_t>(_currentChildIndex)].priority;
        _childList.erase(_childList.begin() + _currentChildIndex);
        // Rolls even after a success, so that draw also advances the generator.
        Roll();
    }
    _executionStatus = childStatus;
}

void WeightedRandomSelector::OnConditionalAbort(int) {
    // Brings back the children already tried, with fresh priorities.
    OnStart();
    _executionStatus = TaskStatus::Inactive;
}

void WeightedRandomSelector::OnEnd() {
    // OnStart does not reset this status, so a kept Success would make CanExecute refuse the next
    // run at once.
    _executionStatus = TaskStatus::Inactive;
    _childList.clear();
}

void WeightedRandomSelector::OnReset() {
    seed = 0;
    useSeed = false;
}

// ---- [RestartWatch]

void RestartWatch::Begin(const Player* const player) {
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    _match = team != nullptr ? team->Match : Engine::Ref<Match>();
    _stateChanges = *Match::StateChanges();
}

bool RestartWatch::RestartSetUpSince() const {
    const Match* const match = _match.Get();
    // Both tests are needed. A task begun during a restart, with the count still at 7 as noted, is
    // not blocked; nor is one whose match has changed state into open play. Without a match the
    // answer is false.
    return match != nullptr && *Match::StateChanges() != _stateChanges &&
           MatchExtensions::IsRestartOfPlayState(match->State());
}

// ---- [BallPickupTask]

void BallPickupTask::OnStart() {
    PlayerTask<>::OnStart();
    const BaseEvent* const event = Event.Value().get();
    _ball = event != nullptr ? event->ReferenceBall : Engine::Ref<Ball>();
    _restartWatch.Begin(Player.Value().Get());
    // With no action nothing begins, and the next update reports Success.
    if (BaseAction() == nullptr) return;
    PrepareAction(event);
    BaseAction()->BeginAction();
}

bool BallPickupTask::OnAnimationTrigger() {
    if (!_restartWatch.RestartSetUpSince()) TakeBall();
    // Ends the action even when the ball is left alone, so a refused pick-up does not hold the
    // player in it.
    if (BaseAction() != nullptr) BaseAction()->EndAction();
    return true;
}

void BallPickupTask::TakeBall() {
    Possession.SetValue(true);
    RugbyBase::Player* const player = Player.Value().Get();
    if (player != nullptr && player->PlayerPossession) player->PlayerPossession->PossessBall(_ball);
}

// ---- [TaskExtensions]

Engine::Vector2 TaskExtensions::GetPlayerLookaheadPosition(const Player& player, const float lookaheadTime) {
    return player.PitchPosition() + player.CurrentPitchVelocity() * lookaheadTime;
}

// Falls back from the pitch to the match's offsets to the default ones, so callers get a number
// even for a player without a team.
float TaskExtensions::TouchLineOffset(const Player& player) {
    const Team* const team = player.Team.Get();
    if (team == nullptr) return MatchPitchOffsets{}.TouchLineOffset;
    if (const Pitch* const pitch = team->GetPitch()) return pitch->TouchLineOffset();
    if (const Match* const match = team->Match.Get()) return match->PitchOffsets().TouchLineOffset;
    return MatchPitchOffsets{}.TouchLineOffset;
}

Engine::Vector2 TaskExtensions::GetTouchAvoidanceVector(const Player& player, const float intensity,
                                                        const float lookaheadTime, const float range) {
    const float x = GetPlayerLookaheadPosition(player, lookaheadTime).x;
    // Distance left to the touch line, held at 0 once past it. With an offset of 35, x of 32 and
    // range 5, c is 3 and the push is (25 - 9) / 25 = 0.64 towards the middle; it is 0 at full
    // range and 1 on the line.
    const float c = Engine::Mathf::Clamp(TouchLineOffset(player) - std::fabs(x), 0.0f, range);
    const float rangeSquared = range * range;
    // A zero range would divide by zero below.
    if (rangeSquared <= 0.0f) return Engine::Vector2::zero;
    const float push = (rangeSquared - c * c) / rangeSquared;
    return Engine::Vector2(-Engine::Mathf::Sign(x) * push, 0.0f) * intensity;
}

Engine::Vector2 TaskExtensions::GetHeatMapVector(const Player& player, const float intensity) {
    const Team* const team = player.Team.Get();
    if (team == nullptr) return Engine::Vector2::zero;
    const Team* const opponents = team->OpposingTeam().Get();
    if (opponents == nullptr) return Engine::Vector2::zero;
    // The cast gives null both for no heatmap and for one without a gradient, so either case means
    // no steering.
    const auto* const heatmap = dynamic_cast<const ITeamHeatmapGradient*>(opponents->ActiveHeatmap.get());
    if (heatmap == nullptr) return Engine::Vector2::zero;
    // Rounded, not truncated, so a heading of 0.9999 still gives a step of 1 rather than 0.
    const auto yOffset = static_cast<int32_t>(std::lround(team->TeamHeading.y));
    return heatmap->GetHeatmapVector(player, 0, yOffset) * intensity;
}

namespace {

// The current breakdown while the player's match is in a breakdown state, else null.
Breakdown* BreakdownInPlayOf(const Player& player) {
    const Team* const team = player.Team.Get();
    const Match* const match = team != nullptr ? team->Match.Get() : nullptr;
    // The state decides first: whatever CurrentBreakdown holds outside a breakdown state is
    // ignored.
    if (match == nullptr || !MatchExtensions::IsBreakdownState(match->State())) return nullptr;
    return match->CurrentBreakdown.get();
}

bool BreakdownInvolves(const Breakdown* const breakdown, const Player& player) {
    const auto* const involvement = Engine::CachedCast<const IBreakdownInvolvement>(breakdown);
    // The player's handle made here: the one GetPlayerRef gives, without its virtual call.
    return involvement != nullptr && involvement->IsPlayerInvolvedInBreakdown(PlayerRef(const_cast<Player*>(&player)));
}

}  // namespace

bool TaskExtensions::IsPlayerInBreakdown(const Player& player) {
    Breakdown* const breakdown = BreakdownInPlayOf(player);
    return breakdown != nullptr && BreakdownInvolves(breakdown, player);
}

namespace {

// Involves, inline in the per-tick check: the formation loop asks it for every player every
// tick, and the kept answer costs less to read than the call.
[[gnu::always_inline]] inline bool MemoInvolves(TaskExtensions::BreakdownInvolvementMemo& memo,
                                                const Breakdown& breakdown, const Player& player) {
    // Read before the breakdown is asked, so a change made during the question leaves an older
    // count in the memo and forces a new one. Whatever alters the answer has to move this count,
    // or the memo goes stale.
    const uint64_t count = *IBreakdownInvolvement::Changes();
    if (memo.breakdown == &breakdown && memo.player == &player && memo.changes == count) return memo.involved;
    memo = {&breakdown, &player, count, BreakdownInvolves(&breakdown, player)};
    return memo.involved;
}

}  // namespace

bool TaskExtensions::IsPlayerInBreakdown(const Player& player, BreakdownInvolvementMemo& memo) {
    // Checked on every call, since the memo does not cover the match state.
    const Breakdown* const breakdown = BreakdownInPlayOf(player);
    return breakdown != nullptr && MemoInvolves(memo, *breakdown, player);
}

// Skips the match-state check that IsPlayerInBreakdown makes; the caller supplies the breakdown.
bool TaskExtensions::BreakdownInvolvementMemo::Involves(const Breakdown& breakdown, const Player& player) {
    return MemoInvolves(*this, breakdown, player);
}

}  // namespace RugbyBase::PlayerBehavior
