/*
 * Scores the options a player's behavior tree weighs against each other, such as tackling,
 * kicking, passing, dodging or grounding the ball. The GetUtility methods gather live state from
 * the player, his team, the match and the ball, leave early with kNotApplicable (or 0 for the two
 * tackles) when an option is out, and otherwise return a score with jitter added where ties should
 * be broken. Most of the arithmetic sits in the static UtilityScores functions, which take plain
 * numbers and touch no game object. Some tasks cache references in OnAwake, so that must run
 * before their first GetUtility.
 */
#include "player_ai/UtilityScoring.h"

#include <cmath>

#include "engine/Mathf.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Match.h"
#include "match/MatchClock.h"
#include "match/MatchRules.h"
#include "match/PitchAreaTriggers.h"
#include "player_ai/UtilityScoringServices.h"
#include "players/Player.h"
#include "players/PlayerPossession.h"
#include "players/TackleActions.h"
#include "players/Team.h"
#include "players/TouchdownCalculation.h"

namespace RugbyBase {

// Gives 0 when there is no team, no side AI, or a side AI that does not implement the count
// interface. Callers then subtract their minimum from 0, which lowers the score but does not rule
// the option out.
int32_t ConsecutiveBreakdownCountOf(const Team* const team) {
    const auto* const count = team != nullptr ? dynamic_cast<const ITeamAIBreakdownCount*>(team->AI()) : nullptr;
    return count != nullptr ? count->ConsecutiveBreakdownCount() : 0;
}

}  // namespace RugbyBase

namespace RugbyBase::PlayerBehavior {

using Engine::Mathf::InverseLerp;

namespace {

// Finds the match through the player's team, so a player without a team has no match and the
// callers treat him as such.
Match* MatchOf(const Player* const player) {
    const Team* const team = player != nullptr ? player->Team.Get() : nullptr;
    return team != nullptr ? team->Match.Get() : nullptr;
}

// The distance from the centre to the try line, with 50 as the fallback when there is no match.
float TryLineOf(const Match* const match) { return match != nullptr ? match->PitchOffsets().TryLineOffset : 50.0f; }

float TouchLineOf(const Player& player) { return TaskExtensions::TouchLineOffset(player); }

// Multiplying a position along the pitch by this turns it into the side's own direction of play. A
// player without a team counts as heading the positive way.
float HeadingY(const Player& player) { return player.Team ? player.Team->TeamHeading.y : 1.0f; }

bool InTwentyTwo(const Player& player) {
    const auto* const triggers = dynamic_cast<const PitchAreaTriggers*>(player.PitchAreaTriggers.Get());
    if (triggers == nullptr) return false;
    // The location is a set of bits, so one bit is masked out instead of comparing for equality.
    // CloseDefenseUtility adds a check for a negative relative y to narrow this to the side's own
    // half.
    return (static_cast<int32_t>(triggers->CurrentLocation()) & static_cast<int32_t>(PitchLocation::TwentyTwo)) != 0;
}

bool InBreakdownState(const Match* const match) {
    return match != nullptr && MatchExtensions::IsBreakdownState(match->State());
}

// The ball's previous holder exists and plays for the other side.
bool PreviousHolderIsOpponent(const Player& player, const Ball& ball) {
    const Player* const previous = ball.PreviousPossessionPlayer().Get();
    return previous != nullptr && previous->Team != player.Team;
}

// The result is null when the player has no possession component, so callers have to test it
// before asking for an outcome.
TouchdownCalculation* TouchdownOf(const Player& player) {
    const PlayerPossession* const possession = player.PlayerPossession.Get();
    return possession != nullptr ? possession->TouchdownCalculation() : nullptr;
}

}  // namespace

// ---- [Bases]

float ThreatUtility::AdjustedThreatValue() const {
    return UtilityScores::AdjustedThreat(ThreatValue.Value(), MinimumThreat.Value(), ThreatMultiplier.Value());
}

// ---- [Scores]

float UtilityScores::AdjustedThreat(const float threat, const float minimumThreat, const float multiplier) {
    // Threat up to the minimum counts as none, and the rest is scaled. With a minimum of 0.2 and a
    // multiplier of 2, a threat of 0.5 gives 0.6 and a threat of 0.1 gives 0, not a negative
    // score.
    return Engine::Mathf::Max((threat - minimumThreat) * multiplier, 0.0f);
}

float UtilityScores::CloseDefense(const bool ownHalfIn22, const int32_t breakdowns, const int32_t minimumBreakdowns,
                                  const float jitter) {
    if (!ownHalfIn22) return kNotApplicable;
    // Each breakdown past the minimum adds one whole point: 5 breakdowns with a minimum of 3 give
    // 2 plus jitter. Fewer than the minimum gives a negative score, which is still a score and not
    // kNotApplicable.
    return static_cast<float>(breakdowns - minimumBreakdowns) + jitter;
}

float UtilityScores::EndPeriodWin(const bool periodTimeEnded, const int32_t ownScore, const int32_t opposingScore,
                                  const Difference wanted) {
    if (!periodTimeEnded) return kNotApplicable;
    const int32_t d = ownScore - opposingScore;
    // Scores are whole numbers, so a lead of 1 is already winning and only a difference of exactly
    // 0 is tied. At 17 to 17 only a task that wants Tied applies.
    const Difference state = d >= 1 ? Difference::Winning : d < 0 ? Difference::Losing : Difference::Tied;
    // Infinity outranks any finite utility, so once the period's time is up the matching option
    // wins whatever jitter the others drew.
    return state == wanted ? Engine::Mathf::Infinity : kNotApplicable;
}

float UtilityScores::GrubberKick(const float facingDotHeading, const float distanceToTryLine,
                                 const MinMaxRangeFloat range, const int32_t breakdowns,
                                 const int32_t minimumBreakdowns, const float jitter) {
    // The dot product is positive only when the player faces his side's direction of play. Facing
    // straight across the pitch gives 0 and rules the kick out.
    if (facingDotHeading <= 0.0f) return kNotApplicable;
    if (!range.ContainsValue(distanceToTryLine)) return kNotApplicable;
    // The range ends are passed in reverse so that closer scores higher. With a range of 5 to 25
    // and a distance of 10 the first term is 0.75, and 4 breakdowns with a minimum of 3 add 1, for
    // 1.75 plus jitter.
    return InverseLerp(range.MaximumValue, range.MinimumValue, distanceToTryLine) +
           static_cast<float>(breakdowns - minimumBreakdowns) + jitter;
}

float UtilityScores::DropGoalKick(const int32_t deficit, const int32_t dropGoalPoints, const float distanceToTryLine,
                                  const MinMaxRangeFloat range, const float relativeX, const float offsetFromCenter,
                                  const float remainingOfficialTime, const float nearEndDuration, const float jitter) {
    // The kick is worth trying only if it would put the side ahead. If it is worth 3 points,
    // deficits of 1 and 2 qualify, while 3 would only tie and 0 means the side is not behind.
    if (deficit <= 0 || deficit >= dropGoalPoints) return kNotApplicable;
    if (!range.ContainsValue(distanceToTryLine)) return kNotApplicable;
    // Falls from 1 in front of the posts to 0 at offsetFromCenter, the same to the left and to the
    // right.
    const float cx = InverseLerp(offsetFromCenter, 0.0f, Engine::Mathf::Abs(relativeX));
    const float cy = InverseLerp(range.MaximumValue, range.MinimumValue, distanceToTryLine);
    // Rises from 0 when nearEndDuration is still left to 1 when no time is. A duration of zero or
    // less counts as late at once, which also avoids dividing by zero.
    const float late =
        nearEndDuration > 0.0f ? Engine::Mathf::Clamp01((nearEndDuration - remainingOfficialTime) / nearEndDuration) : 1.0f;
    // The 0.1 keeps a small score early in the match. With cx 0.75, cy 0.5 and half of the closing
    // spell left, late is 0.5 and the score is 0.75 * 0.5 * 0.6 = 0.225 before jitter.
    return cx * cy * (late + 0.1f) + jitter;
}

float UtilityScores::Pass(const float quality, const float adjustedThreat, const float tryLineY,
                          const float tryLineIgnoreOffset, const float relativeY, const float jitter) {
    // k is 0 on the try line and 1 at tryLineIgnoreOffset before it. The factor below maps this to
    // -1 and +1, so near the line a good pass counts against passing. With the line at 50 and an
    // offset of 10, a player at 40 gets the full score, one at 45 gets 0 and one at 50 gets the
    // negative.
    const float k = InverseLerp(tryLineY, tryLineY - tryLineIgnoreOffset, relativeY);
    return quality * adjustedThreat * (2.0f * k - 1.0f) + jitter;
}

float UtilityScores::Dodge(const DodgeInputs& in, const float jitter) {
    // Within touchAvoidRange of a touch line only the dodge toward that line is ruled out. With
    // the line at 35 and a range of 5, a player at x = -31 may not dodge left but may still dodge
    // right.
    const float edge = in.touchLineOffset - in.touchAvoidRange;
    if (in.relativeX <= -edge && in.dodgeDirection == -1) return kNotApplicable;
    if (in.relativeX >= edge && in.dodgeDirection == 1) return kNotApplicable;
    // Only speed along the pitch counts, so a player running straight across does not qualify
    // however fast he is.
    if (Engine::Mathf::Abs(in.pitchVelocity.y) <= in.minSpeed) return kNotApplicable;
    // A zero velocity has no direction to normalize, so the heading stands in. That case gets this
    // far only when minSpeed is negative.
    const Engine::Vector2 d = in.pitchVelocity.SqrMagnitude() > 0.0f ? in.pitchVelocity.Normalized() : in.heading;
    // Rounding can push the dot product of two unit vectors slightly past 1, where the arc cosine
    // is not a number. The comparison below would then be false and let the dodge through.
    const float cosine = Engine::Mathf::Clamp(Engine::Vector2::Dot(d, in.heading), -1.0f, 1.0f);
    if (Engine::Mathf::Acos(cosine) * Engine::Mathf::Rad2Deg >= in.maxForwardAngleDeviation) return kNotApplicable;
    // The side being dodged toward must be open, and the threat on the other side is what makes
    // the dodge worthwhile. For a left dodge with threats of 0.1 left and 0.7 right, a minimum of
    // 0.2 and a multiplier of 1, the score is 0.5 if 0.1 is within the cap. A direction of 0 is
    // handled here as a right dodge.
    const float toward = in.dodgeDirection < 0 ? in.threatLeft : in.threatRight;
    const float away = in.dodgeDirection < 0 ? in.threatRight : in.threatLeft;
    if (toward > DodgeUtility::kMaximimThreatToDodgeTowards) return kNotApplicable;
    return AdjustedThreat(away, in.minimumThreat, in.threatMultiplier) + jitter;
}

float UtilityScores::TouchdownTry(const float adjustedThreat, const float jitter, const float midRange,
                                  const float pitchX) {
    // Adds up to one point for grounding near the middle, where x is 0. With a midRange of 10, x =
    // -4 adds 0.6, and x = 12 adds 0 because of the clamp. A midRange of zero or less switches the
    // bonus off and avoids the division.
    const float nearPosts = midRange > 0.0f ? Engine::Mathf::Clamp01((midRange - Engine::Mathf::Abs(pitchX)) / midRange)
                                            : 0.0f;
    return adjustedThreat + jitter + nearPosts;
}

// ---- [Tasks]

float CloseDefenseUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    if (player == nullptr) return kNotApplicable;
    const bool ownHalfIn22 = player->RelativePitchPosition().y < 0.0f && InTwentyTwo(*player);
    // Leaving here keeps Jitter from being drawn for an option that does not apply, which is why
    // the call below can pass true outright.
    if (!ownHalfIn22) return kNotApplicable;
    return UtilityScores::CloseDefense(true, ConsecutiveBreakdownCountOf(player->Team.Get()),
                                       MinimumSuccessiveTackleCount.Value(), Jitter());
}

namespace {

// The tackle target named by the event, when a tackle may be scored at all.
Player* TackleTarget(const Player* const tackler, const SharedBaseEvent& event) {
    // A breakdown rules out tackling altogether, so both tackle options score 0 there whoever the
    // event names.
    if (tackler == nullptr || InBreakdownState(MatchOf(tackler))) return nullptr;
    const BaseEvent* const record = event.Value().get();
    Player* const target = record != nullptr ? record->ReferencePlayer.Get() : nullptr;
    if (target == nullptr) return nullptr;
    const PlayerAI* const ai = AIOf(target);
    // When the target has an AI, its downed flag decides alone, and the player's own flag is read
    // only for a target without one.
    if (ai != nullptr ? ai->IsDowned() : target->IsDowned()) return nullptr;
    return target;
}

}  // namespace

float DiveTackleUtility::GetUtility() {
    const RugbyBase::Player* const target = TackleTarget(Scored(), Event);
    if (target == nullptr) return 0.0f;
    const PlayerAI* const targetAI = AIOf(target);
    // A carrier already held in a standing tackle is no target for a dive. StandingTackleUtility
    // has no such check, so a second grabber can still join.
    if (targetAI != nullptr && targetAI->IsEventActive("StandingTackled")) return 0.0f;
    // The action is looked up on first use and kept. A failed lookup leaves the pointer null, so
    // the next call tries again.
    if (_action == nullptr) _action = GetPlayerAction<DiveTackleAction>("Dive Tackle");
    if (_action == nullptr) return 0.0f;
    return _action->GetTackleQuality(target, false, true) + Jitter();
}

float StandingTackleUtility::GetUtility() {
    const RugbyBase::Player* const target = TackleTarget(Scored(), Event);
    if (target == nullptr) return 0.0f;
    if (_action == nullptr) _action = GetPlayerAction<StandingTackleGrabAction>("Standing Tackle Grab");
    if (_action == nullptr) return 0.0f;
    return _action->GetGrabQuality(target, true) + Jitter();
}

// The try line is read once at wake-up, so GetUtility works with that value even if the pitch
// offsets change later.
void GrubberKickUtility::OnAwake() { _tryLineY = TryLineOf(Match.Value().Get()); }

float GrubberKickUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    if (player == nullptr || !player->Team) return kNotApplicable;
    const float facing = Engine::Vector2::Dot(player->CurrentFacing(), player->Team->TeamHeading);
    const float distance = _tryLineY - player->RelativePitchPosition().y;
    // The jitter is drawn only when the option applies, so the random sequence does not depend on misses.
    const bool applies = facing > 0.0f && OffsetFromTryLine.ContainsValue(distance);
    return UtilityScores::GrubberKick(facing, distance, OffsetFromTryLine, ConsecutiveBreakdownCountOf(player->Team.Get()),
                                      MinimumSuccessiveTackleCount.Value(), applies ? Jitter() : 0.0f);
}

void DropGoalKickUtility::OnAwake() {
    const RugbyBase::Match* const match = Match.Value().Get();
    _tryLineY = TryLineOf(match);
    // The rules and the team are captured here. If either is missing at wake-up, the option stays
    // out until OnAwake runs again.
    _rules = match != nullptr ? match->Rules : Engine::Ref<MatchRules>();
    const RugbyBase::Player* const player = Scored();
    _team = player != nullptr ? player->Team : Engine::Ref<Team>();
}

float DropGoalKickUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    const MatchRules* const rules = _rules.Get();
    const Team* const team = _team.Get();
    if (player == nullptr || rules == nullptr || team == nullptr) return kNotApplicable;
    // Positive when the player's side is behind, so a side that leads or is level gets no drop
    // goal option.
    const int32_t deficit = rules->GetScore(TeamRef(team->OpposingTeam())) - rules->GetScore(TeamRef(_team));
    const RugbyBase::Match* const match = Match.Value().Get();
    const MatchClock* const clock = match != nullptr ? match->Clock.Get() : nullptr;
    // Without a clock the whole closing duration is taken as left, which makes the lateness term 0
    // when that duration is positive.
    const float remaining = clock != nullptr ? clock->RemainingOfficialTime() : NearEndMatchDuration;
    const Engine::Vector2 relative = player->RelativePitchPosition();
    const float distance = _tryLineY - relative.y;
    // Mirrors the two early exits of UtilityScores::DropGoalKick, so a change to either set of
    // conditions must be made in both.
    const bool applies = deficit > 0 && deficit < rules->DropGoalPoints() && OffsetFromTryLine.ContainsValue(distance);
    return UtilityScores::DropGoalKick(deficit, rules->DropGoalPoints(), distance, OffsetFromTryLine, relative.x,
                                       OffsetFromCenter, remaining, NearEndMatchDuration, applies ? Jitter() : 0.0f);
}

void EndPeriodWinUtility::OnAwake() {
    const RugbyBase::Player* const player = Scored();
    _team = player != nullptr ? player->Team : Engine::Ref<Team>();
    // The match is reached through the player's team here, so a player without a team at wake-up
    // gets neither clock nor rules and the option never applies.
    const RugbyBase::Match* const match = MatchOf(player);
    _clock = match != nullptr ? match->Clock : Engine::Ref<MatchClock>();
    _rules = match != nullptr ? match->Rules : Engine::Ref<MatchRules>();
}

float EndPeriodWinUtility::GetUtility() {
    const MatchClock* const clock = _clock.Get();
    const MatchRules* const rules = _rules.Get();
    const Team* const team = _team.Get();
    if (clock == nullptr || rules == nullptr || team == nullptr) return kNotApplicable;
    // No jitter is added, as the result is either infinite or not applicable.
    return UtilityScores::EndPeriodWin(clock->PeriodTimeEnded(), rules->GetScore(TeamRef(_team)),
                                       rules->GetScore(TeamRef(team->OpposingTeam())), Difference);
}

float InGoalUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    TouchdownCalculation* const touchdown = player != nullptr ? TouchdownOf(*player) : nullptr;
    if (touchdown == nullptr || !touchdown->IsPossible()) return kNotApplicable;
    const std::optional<OutcomeData> best = touchdown->BestResult();
    if (!best) return kNotApplicable;
    // One class serves two options: ScoreTry selects whether the best outcome must be a try or a
    // defensive touchdown.
    const bool suits = ScoreTry.Value() ? TouchdownActionTypeExtensions::ForTryScore(best->TouchdownType)
                                        : TouchdownActionTypeExtensions::ForDefenseTouchdown(best->TouchdownType);
    // The score is jitter alone, so this option carries no weight for threat or position, unlike
    // TouchdownUtility.
    return suits ? Jitter() : kNotApplicable;
}

float GoalAreaClearanceKickUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    if (player == nullptr || !player->PlayerInPossession()) return kNotApplicable;
    // A threat at or below the minimum does not rule the kick out. It leaves only the jitter as
    // the score.
    return AdjustedThreatValue() + Jitter();
}

void QuickKickUtility::OnAwake() {
    const RugbyBase::Player* const player = Scored();
    _possession = player != nullptr ? player->PlayerPossession : Engine::Ref<PlayerPossession>();
}

float QuickKickUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    const PlayerPossession* const possession = _possession.Get();
    if (player == nullptr || possession == nullptr || !possession->HasPossession()) return kNotApplicable;
    // The option is open only for a short time after the player gains the ball, and runs out once
    // he has held it longer than EarlyTimeDuration.
    if (possession->PossessionDuration() > EarlyTimeDuration.Value()) return kNotApplicable;
    const Ball* const ball = possession->PossessionBall().Get();
    // Together with the next check this limits the option to returning a kick by the other side:
    // the ball must have come from a kick, and its last holder must be an opponent.
    if (ball == nullptr || ball->PreviousBallMode() != Ball::Mode::Kicked) return kNotApplicable;
    if (!PreviousHolderIsOpponent(*player, *ball)) return kNotApplicable;
    // Multiplying by the heading measures the ball in the side's own direction. For a side heading
    // -1, a ball at z = 20 counts as -20, which is on its own side of the centre.
    if (ball->EffectivePosition().z * HeadingY(*player) > RelativeYMaximum.Value()) return kNotApplicable;
    return AdjustedThreatValue() + Jitter();
}

float TouchdownUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    TouchdownCalculation* const touchdown = player != nullptr ? TouchdownOf(*player) : nullptr;
    if (touchdown == nullptr || !touchdown->IsPossible()) return kNotApplicable;
    const std::optional<OutcomeData> best = touchdown->BestResult();
    if (!best) return kNotApplicable;
    if (ScoreTry.Value() && TouchdownActionTypeExtensions::ForTryScore(best->TouchdownType)) {
        // Only a try gets the bonus for grounding close to the middle; the defensive touchdown
        // below is scored on threat alone.
        return UtilityScores::TouchdownTry(AdjustedThreatValue(), Jitter(), MidRange.Value(), player->PitchPosition().x);
    }
    if (!ScoreTry.Value() && TouchdownActionTypeExtensions::ForDefenseTouchdown(best->TouchdownType)) {
        const Ball* const ball = player->PlayerPossession ? player->PlayerPossession->PossessionBall().Get() : nullptr;
        // A defensive touchdown applies only when the ball's last holder was an opponent, so a
        // side that carried the ball back itself does not get this option.
        if (ball == nullptr || !PreviousHolderIsOpponent(*player, *ball)) return kNotApplicable;
        return AdjustedThreatValue() + Jitter();
    }
    return kNotApplicable;
}

float PassUtility::GetUtility() {
    RugbyBase::Player* const player = Scored();
    if (player == nullptr || !player->IsActionAvailable(RugbyBase::Player::InputActions::Pass)) return kNotApplicable;
    PassCalculation* const passes = player->PlayerPossession ? player->PlayerPossession->PassCalculation() : nullptr;
    if (passes == nullptr) return kNotApplicable;
    // The result is stored before it is checked, so after a call that finds no receiver BestResult
    // holds a result without a player.
    BestResult = passes->BestScoreResult();
    if (!BestResult.Player) return kNotApplicable;
    return UtilityScores::Pass(BestResult.Quality, AdjustedThreatValue(), TryLineOf(MatchOf(player)),
                               TryLineIgnoreOffset.Value(), player->RelativePitchPosition().y, Jitter());
}

float OffloadUtility::GetUtility() {
    RugbyBase::Player* const player = Scored();
    if (player == nullptr || !player->IsActionAvailable(RugbyBase::Player::InputActions::Offload)) return kNotApplicable;
    PassCalculation* const passes = player->PlayerPossession ? player->PlayerPossession->PassCalculation() : nullptr;
    if (passes == nullptr) return kNotApplicable;
    const PassResult& cell = (*passes)(Direction, PassAction::PassLength::Offload);
    const float threat = AdjustedThreatValue();
    // Unlike PassUtility, an offload needs threat above the minimum. Without pressure it is ruled
    // out instead of being left with jitter alone.
    if (!cell.Player || threat <= 0.0f) return kNotApplicable;
    return cell.Quality * threat + Jitter();
}

float DodgeUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    if (player == nullptr) return kNotApplicable;
    // The availability check is optional, so a task can have the dodge scored while the input
    // itself is unavailable.
    if (CheckDodgeAvailability && !player->IsActionAvailable(RugbyBase::Player::InputActions::Dodge)) {
        return kNotApplicable;
    }
    UtilityScores::DodgeInputs in;
    in.relativeX = player->RelativePitchPosition().x;
    in.touchLineOffset = TouchLineOf(*player);
    in.touchAvoidRange = TouchAvoidRange;
    in.dodgeDirection = DodgeDirection;
    in.pitchVelocity = player->CurrentPitchVelocity();
    in.heading = player->Team ? player->Team->TeamHeading : Engine::Vector2(0.0f, 1.0f);
    in.minSpeed = MinSpeed;
    in.maxForwardAngleDeviation = MaxForwardAngleDeviation;
    in.threatLeft = ThreatLefthandSide.Value();
    in.threatRight = ThreatRighthandSide.Value();
    in.minimumThreat = MinimumThreat.Value();
    in.threatMultiplier = ThreatMultiplier.Value();
    // Scored with zero jitter first, so that the comparison below can recognise kNotApplicable
    // exactly and a random number is drawn only for a dodge that applies.
    const float score = UtilityScores::Dodge(in, 0.0f);
    return score == kNotApplicable ? kNotApplicable : score + Jitter();
}

float PickAndGoUtility::GetUtility() {
    const RugbyBase::Player* const player = Scored();
    const RugbyBase::Match* const match = MatchOf(player);
    // Without a current breakdown there is no slot to pick from: the option does not apply.
    const Breakdown* const breakdown = match != nullptr ? match->CurrentBreakdown.get() : nullptr;
    if (player == nullptr || breakdown == nullptr) return kNotApplicable;
    const Engine::Vector2 slot = breakdown->GetPlayerPosition(Engine::Ref<RugbyBase::Player>(player->GetPlayerRef()));
    // The player must be close to the slot the breakdown assigns him, measured in pitch
    // coordinates on both sides.
    if ((player->PitchPosition() - slot).Magnitude() > kMaximumRange) return kNotApplicable;
    // Picking the ball up depends on the Pass action. The dodge check in the base class comes on
    // top of it only when CheckDodgeAvailability is set.
    if (!player->IsActionAvailable(RugbyBase::Player::InputActions::Pass)) return kNotApplicable;
    // Once the player is in place the option is worth what a dodge in the same direction would be,
    // with the same limits on touch line, speed and angle.
    return DodgeUtility::GetUtility();
}

// ---- [Registration]

void RegisterUtilityScoring(BT::TaskRegistry& r) {
    // The strings are the keys the registry knows these types by, separate from the C++ names, so
    // renaming a class or field here does not rename its key.
    r.RegisterRecord<MinMaxRangeFloat>("RugbyBase.MinMaxRangeFloat")
        .Field("MinimumValue", &MinMaxRangeFloat::MinimumValue)
        .Field("MaximumValue", &MinMaxRangeFloat::MaximumValue);
    // The key places the enum inside EndPeriodWinUtility although the C++ type belongs to
    // UtilityScores.
    r.RegisterEnum<UtilityScores::Difference>("RugbyBase.PlayerBehavior.EndPeriodWinUtility.ScoreDifference",
                                              {{"Winning", UtilityScores::Difference::Winning},
                                               {"Tied", UtilityScores::Difference::Tied},
                                               {"Losing", UtilityScores::Difference::Losing}});
    const std::string ns = "RugbyBase.PlayerBehavior.";

    r.Register<BaselineUtility>(ns + "BaselineUtility");
    r.Register<CloseDefenseUtility>(ns + "CloseDefenseUtility");
    r.Register<DiveTackleUtility>(ns + "DiveTackleUtility");
    r.Register<StandingTackleUtility>(ns + "StandingTackleUtility");
    r.Register<GrubberKickUtility>(ns + "GrubberKickUtility");
    r.Register<DropGoalKickUtility>(ns + "DropGoalKickUtility");
    r.Register<EndPeriodWinUtility>(ns + "EndPeriodWinUtility");
    r.Register<InGoalUtility>(ns + "InGoalUtility");
    r.Register<GoalAreaClearanceKickUtility>(ns + "GoalAreaClearanceKickUtility");
    r.Register<QuickKickUtility>(ns + "QuickKickUtility");
    r.Register<TouchdownUtility>(ns + "TouchdownUtility");
    r.Register<PassUtility>(ns + "PassUtility");
    r.Register<OffloadUtility>(ns + "OffloadUtility");
    r.Register<DodgeUtility>(ns + "DodgeUtility");
    r.Register<PickAndGoUtility>(ns + "PickAndGoUtility");
}

}  // namespace RugbyBase::PlayerBehavior
