/*
 * Carries a kick from decision to struck ball as behaviour tree tasks. OnStart reads the event or
 * the pitch and begins the player's action, OnAnimationTrigger acts on the ball at the right
 * moment of the animation, and OnUpdate reports when the tree may go on. What OnStart stores, such
 * as the kick solution or the conversion spot and angle, is what the later calls work from, so
 * they depend on it having run. The utility selector at the end ranks kicks against each other and
 * against the options of the choice around it.
 */
#include "player_ai/Kicking.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "match/Ball.h"
#include "match/Kick.h"
#include "match/Match.h"
#include "utilities/VectorExtensions.h"
#include "players/Player.h"
#include "players/PlayerMotion.h"
#include "players/PlayerPossession.h"
#include "players/Team.h"

namespace RugbyBase::PlayerBehavior {

using BT::TaskStatus;

namespace {

// The task's own match wins when it is set, even if that match has no ball; the route through the
// player's team is taken only when the variable is empty. The result may be null, and callers test
// for it.
Ball* MatchBallOf(const SharedMatch& match, const Player* const player) {
    if (const Match* const m = match.Value().Get()) return m->Ball.Get();
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    const Match* const m = team != nullptr ? team->Match.Get() : nullptr;
    return m != nullptr ? m->Ball.Get() : nullptr;
}

// With a null player, ball or possession component this does nothing, so callers may pass on
// whatever they looked up.
void Possess(Player* const player, Ball* const ball) {
    if (player != nullptr && player->PlayerPossession && ball != nullptr) {
        player->PlayerPossession->PossessBall(Engine::Ref<Ball>(ball));
    }
}

}  // namespace

// ---- [Kick tasks]

void KickTask::OnStart() {
    PlayerTask<KickAction>::OnStart();
    // The cast gives null both for an empty event and for one of another kind, so one test covers
    // the two.
    const auto* const event = dynamic_cast<const KickEvent*>(Event.Value().get());
    // Set afresh on each start, so a task that is run again does not keep an earlier refusal. A
    // missing action refuses the kick too, but without the warning.
    _refused = event == nullptr || Action() == nullptr;
    if (event == nullptr) Engine::Log::Warning("KickTask: the current event is not a KickEvent");
    if (_refused) return;
    // The solution is copied now, because the ball is struck later, at the trigger, which reads
    // these fields and not the event.
    _kickType = event->Type.Value();
    _kickPitchAngle = event->PitchAngle.Value();
    _kickProjectileAngle = event->ProjectileAngle.Value();
    _kickVelocity = event->Velocity.Value();
    Action()->KickType = static_cast<int32_t>(_kickType);
    Action()->BeginAction();
    RugbyBase::Player* const kicker = Player.Value().Get();
    // Every kind but the grubber turns the kicker to the kick's angle and stops navigation from
    // steering meanwhile. An angle of 0 faces +x, 90 faces +y.
    if (_kickType != KickEvent::KickType::Grubber && kicker != nullptr && kicker->PlayerMotion) {
        kicker->PlayerMotion->DesiredFacing = VectorExtensions::Vector2FromAngle(_kickPitchAngle);
        kicker->PlayerMotion->SkipNavigationUpdate = true;
    }
}

// A refused kick succeeds on its first update, so the tree moves on instead of waiting for an
// action that was never begun.
TaskStatus KickTask::OnUpdate() { return _refused ? TaskStatus::Success : PlayerTask<KickAction>::OnUpdate(); }

void KickTask::OnEnd() {
    PlayerTask<KickAction>::OnEnd();
    RugbyBase::Player* const kicker = Player.Value().Get();
    // The test mirrors the one in OnStart, so the flag is cleared only by a kick that set it.
    // After a struck kick the trigger has already cleared it, and clearing it again changes
    // nothing.
    if (!_refused && _kickType != KickEvent::KickType::Grubber && kicker != nullptr && kicker->PlayerMotion) {
        kicker->PlayerMotion->SkipNavigationUpdate = false;
    }
}

bool KickTask::OnAnimationTrigger() {
    RugbyBase::Player* const kicker = Player.Value().Get();
    // The trigger counts as handled even when there is nothing to kick.
    if (_refused || kicker == nullptr) return true;
    if (_kickType == KickEvent::KickType::Grubber) {
        Kick::ExecuteGrubber(kicker);
    } else {
        Kick::ExecuteAimed(kicker, _kickPitchAngle, _kickProjectileAngle, _kickVelocity);
        // Steering returns at the strike rather than at the end of the action, so the kicker can
        // be navigated during the follow-through.
        if (kicker->PlayerMotion) kicker->PlayerMotion->SkipNavigationUpdate = false;
    }
    return true;
}

void ConversionKickTask::OnStart() {
    PlayerTask<ConversionKickAction>::OnStart();
    const auto* const event = dynamic_cast<const KickEvent*>(Event.Value().get());
    // Follows the same refusal rule as KickTask, but leaves the kicker's facing and navigation
    // alone, so there is nothing to hand back and no OnEnd is needed.
    _refused = event == nullptr || Action() == nullptr;
    if (event == nullptr) Engine::Log::Warning("ConversionKickTask: the current event is not a KickEvent");
    if (_refused) return;
    _kickPitchAngle = event->PitchAngle.Value();
    _kickProjectileAngle = event->ProjectileAngle.Value();
    _kickVelocity = event->Velocity.Value();
    Action()->ActionInt = ActionInt.Value();
    Action()->BeginAction();
}

TaskStatus ConversionKickTask::OnUpdate() {
    return _refused ? TaskStatus::Success : PlayerTask<ConversionKickAction>::OnUpdate();
}

bool ConversionKickTask::OnAnimationTrigger() {
    RugbyBase::Player* const kicker = Player.Value().Get();
    if (!_refused && kicker != nullptr) Kick::ExecuteAimed(kicker, _kickPitchAngle, _kickProjectileAngle, _kickVelocity);
    return true;
}

// ---- [Conversion]

Engine::Vector2 ConversionTask::BallPositionFor(const Engine::Vector2 initialBallPosition, const float angleToGoal,
                                                const int32_t style) {
    const auto& offsets = ConversionOffsets::kBallRelativeToInitialBallPositions;
    // The offsets are written for posts lying at 90 degrees, hence the subtraction: at 90 they are
    // used unturned, at -90 they are turned by half a circle. For style 0 at spot (10, 30) and
    // angle 90 the ball goes to (9.93965, 30.67985). The style indexes the table unchecked, so it
    // must be 0 to 2.
    return initialBallPosition + VectorExtensions::Rotate(offsets[static_cast<size_t>(style)], angleToGoal - 90.0f);
}

Engine::Vector2 ConversionTask::PlayerPositionFor(const Engine::Vector2 initialBallPosition, const float angleToGoal,
                                                  const int32_t style) {
    const auto& offsets = ConversionOffsets::kPlayerRelativeToInitialBallPositions;
    // Same frame and same style range as the ball's spot. Style 0 at spot (10, 30) and angle 90
    // puts the kicker at (7.933, 28.81), behind the ball and to its left.
    return initialBallPosition + VectorExtensions::Rotate(offsets[static_cast<size_t>(style)], angleToGoal - 90.0f);
}

int32_t ConversionTask::Style() const {
    const int32_t style = ActionInt.Value();
    // Clamps to the three styles the offset tables hold: -1 becomes 0 and 5 becomes 2. The table
    // lookups rely on this.
    return style < 0 ? 0 : style > 2 ? 2 : style;
}

Engine::Vector2 ConversionTask::GetGoalPosition() const {
    const RugbyBase::Player* const kicker = Player.Value().Get();
    const RugbyBase::Match* const match = Match.Value().Get();
    // The posts stand at x = 0 on the try line the kicker's team is heading for. Without a match
    // the default pitch offsets serve, and without a team the heading is taken as +y.
    const float tryLine = match != nullptr ? match->PitchOffsets().TryLineOffset : MatchPitchOffsets{}.TryLineOffset;
    const float heading = kicker != nullptr && kicker->Team ? kicker->Team->TeamHeading.y : 1.0f;
    return {0.0f, tryLine * heading};
}

float ConversionTask::GetAngleToGoal() const {
    const RugbyBase::Ball* const ball = MatchBallOf(Match, Player.Value().Get());
    // Without a ball the angle is measured from the stored spot, so OnStart must store that spot
    // before it asks for the angle.
    const Engine::Vector2 from = ball != nullptr ? ball->EffectivePitchPosition() : _initialBallPosition;
    return VectorExtensions::AngleFromVector2(GetGoalPosition() - from);
}

bool ConversionTask::HasBall() const {
    const RugbyBase::Player* const kicker = Player.Value().Get();
    return kicker != nullptr && kicker->PlayerInPossession();
}

void ConversionTask::OnStart() {
    PlayerTask<ConversionAction>::OnStart();
    _canKick = false;
    RugbyBase::Player* const kicker = Player.Value().Get();
    RugbyBase::Ball* const ball = MatchBallOf(Match, kicker);
    if (kicker == nullptr) return;
    // The ball is taken from whoever holds it, or from the ground, before the angle is measured; a
    // kicker already holding it is left as he is.
    if (ball != nullptr && ball->PossessionPlayer().Get() != kicker) Possess(kicker, ball);
    // The spot is where the kicker stands, not where the ball lay. It and the angle stay fixed
    // until the next start, so Skip can work out the same layout again.
    _initialBallPosition = kicker->PitchPosition();
    _initialAngleToGoal = GetAngleToGoal();
    kicker->FullReset(kicker->PitchPosition(), VectorExtensions::Vector2FromAngle(_initialAngleToGoal));
    if (kicker->PlayerMotion) {
        kicker->PlayerMotion->MaintainCurrentFacing = true;
        kicker->PlayerMotion->MaintainCurrentVelocity = true;
    }
    if (ball != nullptr) {
        ball->SetConversionPosition(BallPositionFor(_initialBallPosition, _initialAngleToGoal, Style()));
        // Turns a pitch angle, counted from +x, into a yaw: 90 gives 0 and -90 gives 180.
        ball->SetConversionYRotation(90.0f - _initialAngleToGoal);
    }
    if (Action() != nullptr) {
        Action()->ActionInt = Style();
        Action()->ActionX = 0.0f;
        Action()->BeginAction();
    }
}

// The same trigger serves two moments, told apart by possession. While the kicker holds the ball
// it is put down on its spot; a later trigger finds his hands empty and lets the next update
// succeed.
bool ConversionTask::OnAnimationTrigger() {
    if (HasBall()) {
        DepossessAndFreezeBall();
    } else {
        _canKick = true;
    }
    return true;
}

TaskStatus ConversionTask::OnUpdate() {
    // The skip is handled before the test below, so a skipped conversion succeeds in this same
    // update.
    if (Skipped.Value()) Skip();
    if (_canKick) return TaskStatus::Success;
    return PlayerTask<ConversionAction>::OnUpdate();
}

void ConversionTask::DepossessAndFreezeBall() {
    RugbyBase::Player* const kicker = Player.Value().Get();
    if (kicker != nullptr && kicker->PlayerInPossession() && kicker->PlayerPossession) {
        kicker->PlayerPossession->DepossessBall();
    }
    RugbyBase::Ball* const ball = MatchBallOf(Match, kicker);
    if (ball == nullptr) return;
    // The spot was stored on the ball by OnStart. Pitch coordinates are flat, so the pitch y
    // becomes the world z and the height is given separately.
    const Engine::Vector2 spot = ball->ConversionPosition();
    ball->SetPosition({spot.x, kConversionPlaceBallY, spot.y});
    ball->FreezeBall(true);
}

void ConversionTask::Skip() {
    _canKick = true;
    DepossessAndFreezeBall();
    RugbyBase::Player* const kicker = Player.Value().Get();
    if (kicker != nullptr) {
        // Puts the kicker where the chosen style's placing would leave him, worked out from the
        // stored spot and angle rather than from where the animation has got to.
        const Engine::Vector2 p = PlayerPositionFor(_initialBallPosition, _initialAngleToGoal, Style());
        Engine::Transform* const transform = kicker->GetGameObject()->GetTransform();
        transform->SetLocalPosition({p.x, 0.0f, p.y});
        // Style 0 at angle 90 gives -46.48377 - 90 - 180 = -316.48377, the same direction as
        // 43.51623.
        const float yaw = ConversionOffsets::kPlayerRelativeRotations[static_cast<size_t>(Style())] -
                          _initialAngleToGoal - 180.0f;
        transform->SetLocalRotation(Engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    RugbyBase::Ball* const ball = MatchBallOf(Match, kicker);
    if (ball != nullptr) {
        const Engine::Vector2 spot = BallPositionFor(_initialBallPosition, _initialAngleToGoal, Style());
        ball->SetPosition({spot.x, kConversionPlaceBallY, spot.y});
    }
    if (Action() != nullptr) Action()->ActionX = 1.0f;
    // Lowered once served, so one request skips one conversion and a later run of the task starts
    // unskipped.
    Skipped.SetValue(false);
}

void ConversionTask::OnEnd() {
    PlayerTask<ConversionAction>::OnEnd();
    RugbyBase::Player* const kicker = Player.Value().Get();
    if (kicker != nullptr && kicker->PlayerMotion) {
        // Undoes the two holds set in OnStart, whether the task finished, was skipped or was
        // stopped.
        kicker->PlayerMotion->MaintainCurrentVelocity = false;
        kicker->PlayerMotion->MaintainCurrentFacing = false;
    }
}

// ---- [Restarts]

template <class A>
void RestartPickupTask<A>::OnStart() {
    // The base is a dependent template, so its members are reached through this-> here and below.
    PlayerTask<A>::OnStart();
    if (this->Action() == nullptr) return;
    this->Action()->BeginAction();
    this->Action()->ActionInt = 2;
}

template <class A>
bool RestartPickupTask<A>::OnAnimationTrigger() {
    Possession.SetValue(true);
    RugbyBase::Player* const kicker = this->Player.Value().Get();
    Possess(kicker, MatchBallOf(Match, kicker));
    return true;
}

// The method bodies live in this source file, so the template has to be instantiated here for each
// action in use. Another action type needs its own line, or linking fails.
template class RestartPickupTask<KickOffAction>;
template class RestartPickupTask<DropOutAction>;

void PenaltyPickupBallTask::OnStart() {
    PlayerTask<>::OnStart();
    if (Action() == nullptr) return;
    Action()->BeginAction();
    Action()->ActionInt = 2;
}

TaskStatus PenaltyPickupBallTask::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    // Possession itself ends the task, so a player who already has the ball succeeds at once, and
    // the pickup does not wait for the rest of the action.
    if (player != nullptr && player->PlayerInPossession()) return TaskStatus::Success;
    return PlayerTask<>::OnUpdate();
}

bool PenaltyPickupBallTask::OnAnimationTrigger() {
    RugbyBase::Player* const player = Player.Value().Get();
    Possess(player, MatchBallOf(Match, player));
    return true;
}

// ---- [GetKickType]

KickEvent::KickType GetKickType::KickTypeFor(const RugbyBase::Match::MatchState state) {
    using State = RugbyBase::Match::MatchState;
    const bool restart = state == State::KickOff || state == State::Penalty || state == State::Dropout;
    return restart ? KickEvent::KickType::Restart : KickEvent::KickType::Running;
}

TaskStatus GetKickType::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    // With no match the state is taken as open play, which yields Running; the task itself always
    // succeeds.
    StoreResult.SetValue(KickTypeFor(match != nullptr ? match->State() : RugbyBase::Match::MatchState::OpenPlay));
    return TaskStatus::Success;
}

// ---- [Kick choice]

float NestedUtilitySelector::GetUtility() {
    // Utilities of -infinity, 0.9 and 0.4 give 0.9.
    float best = -INFINITY;
    for (BT::Task* const child : Children()) {
        const float utility = child->GetUtility();
        // NaN never applies, as in the utility selector's own choice.
        if (utility > best) best = utility;
    }
    return best;
}

void NestedUtilitySelector::OnStart() {
    BT::UtilitySelector::OnStart();
    // Read once per run, so the threshold stays the same while the children are tried one after
    // another.
    _nextOuterOption = NextOuterOption();
}

bool NestedUtilitySelector::CanExecute() {
    if (!BT::UtilitySelector::CanExecute()) return false;
    const int current = CurrentChildIndex();
    const std::vector<float>& utilities = Utilities();
    if (current < 0 || current >= static_cast<int>(utilities.size())) return false;
    // A tie stays inside this selector. With the run at 0.5, a next kick of 0.7 is tried, while
    // one of 0.4 ends the selector so that the outer choice can go on to the run.
    return utilities[static_cast<std::size_t>(current)] >= _nextOuterOption;
}

float NestedUtilitySelector::NextOuterOption() const {
    // Only a direct parent counts: with any other node in between there is no threshold, and the
    // children are limited by the base selector alone.
    const auto* const outer = dynamic_cast<const BT::UtilitySelector*>(Parent());
    if (outer == nullptr) return -INFINITY;
    const std::vector<BT::Task*>& options = outer->Children();
    const std::vector<float>& utilities = outer->Utilities();
    int self = -1;
    // Bounded by both sizes, so an outer selector that has not filled its utilities leaves self
    // unset and gives no threshold.
    for (std::size_t i = 0; i < options.size() && i < utilities.size(); ++i) {
        if (options[i] == this) self = static_cast<int>(i);
    }
    if (self < 0) return -INFINITY;
    const float own = utilities[static_cast<std::size_t>(self)];
    float next = -INFINITY;
    for (int i = 0; i < static_cast<int>(utilities.size()); ++i) {
        // If this selector is worth 0.9 beside options of 0.95, 0.5 and 0.3, the 0.95 was tried
        // earlier and the result is 0.5. Another 0.9 counts only if it stands later in the child
        // order.
        const float utility = utilities[static_cast<std::size_t>(i)];
        // Ties go in child order, as in the utility selector's own choice.
        const bool triedBefore = utility > own || (utility == own && i < self);
        // Written as a negated comparison so that a NaN utility is passed over as well.
        if (i == self || triedBefore || !(utility > next)) continue;
        next = utility;
    }
    return next;
}

// ---- [Registration]

void RegisterKicking(BT::TaskRegistry& r) {
    // Behaviour trees name their tasks by these full strings, so changing one breaks the trees
    // that use it, even if the class keeps its name.
    const std::string ns = "RugbyBase.PlayerBehavior.";
    r.Register<KickTask>(ns + "KickTask");
    r.Register<ConversionKickTask>(ns + "ConversionKickTask");
    r.Register<ConversionTask>(ns + "ConversionTask");
    r.Register<KickOffTask>(ns + "KickOffTask");
    r.Register<DropOutTask>(ns + "DropOutTask");
    r.Register<PenaltyPickupBallTask>(ns + "PenaltyPickupBallTask");
    r.Register<NestedUtilitySelector>(ns + "NestedUtilitySelector");
    r.Register<GetKickType>(ns + "GetKickType");
}

}  // namespace RugbyBase::PlayerBehavior
