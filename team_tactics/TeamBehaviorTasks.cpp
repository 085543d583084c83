// The side tree's tasks.
//
// Sections: [Helpers] [Side services] [Chasers, trackers and supporters] [Conditionals]
//           [Look-ups] [Formation and control] [Events and messages]
#include "team_tactics/TeamBehaviorTasks.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "match/Ball.h"
#include "match/Breakdown.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchRules.h"
#include "utilities/MathfExtensions.h"
#include "match/Messages.h"
#include "match/Messenger.h"
#include "match/Pitch.h"
#include "match/Statistics.h"
#include "player_ai/PlayerAI.h"
#include "player_ai/PlayerBlackboard.h"
#include "player_ai/TeamTacticsServices.h"
#include "players/Player.h"
#include "players/Team.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamBlackboard.h"
#include "team_tactics/TeamFormationController.h"

namespace RugbyBase::TeamBehavior {

using BT::TaskStatus;

// ---- [Helpers]

namespace {

constexpr TaskStatus Result(const bool success) { return success ? TaskStatus::Success : TaskStatus::Failure; }

bool HasEvent(const PlayerAI& ai, const char* name) { return ai.IsEventActive(name); }

// Used as a sign. Multiplying a pitch y by it gives a y that grows towards the line the side
// attacks: with a heading of -1, a player at pitch y -20 is at 20 for his side.
float HeadingOf(const Team& team) { return team.TeamHeading.y; }

// Compares the AI components, because the side AI holds its controlled player as an AI and not as
// a Player. Without a side AI nobody counts as controlled.
bool IsControlledPlayer(const Player& player) {
    const TeamAI* const teamAI = TeamAIOf(player.Team.Get());
    return teamAI && teamAI->ControlledPlayer.Get() == PlayerAIOf(&player);
}

}  // namespace

// ---- [Side services]

namespace {
// The side services of the side's match world; none outside one.
const TeamSideServices& ServicesOf(const Team* const team) {
    // Callers take the result by reference, and some do so before they check the side, so the
    // fallback has to outlive the call. Its services are empty, which the callers turn into
    // Failure.
    static const TeamSideServices kNone;
    const TeamAI* const ai = TeamAIOf(team);
    const TeamSideServices* const services = ai ? ai->SideServices() : nullptr;
    return services ? *services : kNone;
}
}  // namespace

// ---- [Chasers, trackers and supporters]

bool IsSuitableChaser(const Player& player) {
    const PlayerAI* const ai = PlayerAIOf(&player);
    // The player with the ball cannot chase it. Anyone else passes if he can interact, or if he is
    // only tracking or supporting, so men in those two roles stay available as chasers.
    if (!ai || player.PlayerInPossession()) return false;
    return ai->CanInteract() || HasEvent(*ai, "TrackPlayer") || HasEvent(*ai, "SupportPlayer");
}

// The two conditions are alternatives: an active tackle rules out a player who passes by
// CanInteract, but a player with TrackPlayer active passes regardless. Unlike IsSuitableChaser,
// supporting is not enough and holding the ball is not looked at.
bool IsSuitableTackleChaser(const Player& player) {
    const PlayerAI* const ai = PlayerAIOf(&player);
    if (!ai) return false;
    const bool tackling = HasEvent(*ai, "DiveTackle") || HasEvent(*ai, "StandingTackle");
    return (ai->CanInteract() && !tackling) || HasEvent(*ai, "TrackPlayer");
}

namespace {
// A pitch position's y along the side's heading.
float TeamRelativeY(const Team& team, const Engine::Vector2 position) { return position.y * HeadingOf(team); }
}  // namespace

float TeamRelativeBallY(const Team& team, const Ball& ball) { return TeamRelativeY(team, ball.EffectivePitchPosition()); }

namespace {

// The side's controlled player, or null (none, or no side AI).
const PlayerAI* ControlledAIOf(const Team& team) {
    // Null is also a usable answer for the tracker test, which then simply has no controlled
    // player to leave out.
    const TeamAI* const teamAI = TeamAIOf(&team);
    return teamAI ? teamAI->ControlledPlayer.Get() : nullptr;
}

// IsSuitableTracker for a player of team, whose controlled player is known (read once for a side).
bool IsSuitableTrackerOf(const Player& player, const Team& team, const PlayerAI* const controlled, const float ballY) {
    // The distance first: it rules out part of the side for the price of a position read.
    const float behind = ballY - player.PitchPosition().y * HeadingOf(team);
    // Both ends of the range are allowed. Written as the negation of "in range", so that a NaN
    // distance is refused as well.
    if (!(behind >= 2.0f && behind <= 10.0f)) return false;
    const PlayerAI* const ai = PlayerAIOf(&player);
    return ai && ai->CanInteract() && ai != controlled;
}

}  // namespace

bool IsSuitableTracker(const Player& player, const float ballY) {
    // Looks up the controlled player on every call. Loops over a whole side use
    // IsSuitableTrackerOf and read him once instead.
    const Team* const team = player.Team.Get();
    return team && IsSuitableTrackerOf(player, *team, ControlledAIOf(*team), ballY);
}

// Looser than IsSuitableTracker: any distance behind the ball will do, level included, and
// CanInteract is not asked. A tracker 15 m behind would not be picked anew but is kept, which
// stops the role from changing hands each time he leaves the 2 to 10 m band.
bool PassesTrackerKeepTest(const Player& player, const float ballY) {
    const Team* const team = player.Team.Get();
    if (!team || IsControlledPlayer(player)) return false;
    return ballY - player.PitchPosition().y * HeadingOf(*team) >= 0.0f;
}

namespace {

// InterceptTime for a ball at ballPosition moving at ballVelocity (read once for a whole side).
float InterceptTime(const Player& player, const Engine::Vector2 ballPosition, const Engine::Vector2 ballVelocity) {
    // Only the size of the player's velocity goes in, not its direction, so the time is for
    // running at his present speed along the best line. The callers take NaN to mean that he
    // cannot reach the ball's path, and have to test for it before comparing.
    return MathfExtensions::GetMovingIntersectionTime(ballPosition, ballVelocity, player.PitchPosition(),
                                                      player.CurrentPitchVelocity().Magnitude());
}

}  // namespace

float InterceptTime(const Player& player, const Ball& ball) {
    return InterceptTime(player, ball.EffectivePitchPosition(), ball.EffectivePitchVelocity());
}

namespace {

// Walks the side's ball-intercept-cost ordering into up to two picks passing `test`. Each
// pick is written once, so that a pick that stays the same is no change of its variable.
template <class Test>
bool PickByInterceptCost(const SharedTeam& team, const SharedPlayer& first, const SharedPlayer* second, const Test test) {
    // Without a blackboard the picks below are still written, as empty, so a player chosen earlier
    // does not linger in the variables.
    const TeamBlackboard* const board = TeamBlackboardOf(team.Value().Get());
    Player* picks[2] = {nullptr, nullptr};
    const int wanted = second ? 2 : 1;
    int taken = 0;
    if (board) {
        for (const TeamBlackboard::BlackboardEntry& entry : board->PlayersByBallInterceptCost()) {
            // Ends the walk once enough are found. The entries come in cost order, so the first to
            // pass are the picks and the test is not run on the rest.
            if (taken == wanted) break;
            Player* const player = entry.Player.Get();
            if (player && test(*player)) picks[taken++] = player;
        }
    }
    first.SetValue(Engine::Ref<Player>(picks[0]));
    if (second) second->SetValue(Engine::Ref<Player>(picks[1]));
    // Success says that the ordering could be read, not that anyone was found. A tree has to check
    // the variables themselves for an empty pick.
    return board != nullptr;
}

}  // namespace

TaskStatus GetBestBallChaser::OnUpdate() {
    return Result(PickByInterceptCost(Team, Chaser, nullptr, [](const Player& p) { return IsSuitableChaser(p); }));
}

TaskStatus GetBestSupportingPlayers::OnUpdate() {
    // Same ordering and same test as GetBestBallChaser. If nothing changes between the two tasks,
    // SupporterA is the player that one chose, and SupporterB the next suitable one.
    return Result(PickByInterceptCost(Team, SupporterA, &SupporterB, [](const Player& p) { return IsSuitableChaser(p); }));
}

TaskStatus GetBestTackleChasers::OnUpdate() {
    // Differs from the supporters only in the test, so a player in the middle of a dive or
    // standing tackle is passed over unless he is also tracking.
    return Result(PickByInterceptCost(Team, ChaserA, &ChaserB, [](const Player& p) { return IsSuitableTackleChaser(p); }));
}

TaskStatus GetBestTracker::OnUpdate() {
    // Types are written with their namespace in these tasks because the task's own members, here
    // Team and Ball, hide the type names.
    const RugbyBase::Team* const team = Team.Value().Get();
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    const TeamBlackboard* const board = TeamBlackboardOf(team);
    if (!team || !ball || !board) {
        // The old pick is cleared on failure too, so later tasks do not go on with a tracker
        // chosen for another situation.
        Tracker.SetValue(Engine::Ref<Player>());
        return TaskStatus::Failure;
    }
    // The ball read once for the whole side.
    const Engine::Vector2 ballPosition = ball->EffectivePitchPosition();
    const float ballY = TeamRelativeY(*team, ballPosition);
    const Engine::Vector2 ballVelocity = ball->EffectivePitchVelocity();
    const PlayerAI* const controlled = ControlledAIOf(*team);
    // The quickest to the ball's path; one who can reach it before one who cannot (NaN); on a
    // tie the one nearer the ball in x. As the x ordering only settles ties, its entries are
    // walked as they stand, without a sort, and their x order is asked for a tie alone.
    Player* best = nullptr;
    // Has a meaning only once bestTime is set; until then no comparison reads it.
    std::size_t bestIndex = 0;
    // Tells apart two cases that one float could not: empty means no candidate yet, while NaN
    // means a candidate who cannot reach the ball. The first suitable player is therefore taken
    // even when his time is NaN.
    std::optional<float> bestTime;
    const std::vector<TeamBlackboard::BlackboardEntry>& entries = board->PlayersByBallXDistanceAsTheyStand();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Player* const player = entries[i].Player.Get();
        if (!player) continue;
        // The controlled player read above belongs to `team` alone. An entry whose player now has
        // another side is tested against that side's own.
        const bool suitable = player->Team.Get() == team ? IsSuitableTrackerOf(*player, *team, controlled, ballY)
                                                         : IsSuitableTracker(*player, ballY);
        if (!suitable) continue;
        const float time = InterceptTime(*player, ballPosition, ballVelocity);
        bool better = !bestTime;
        if (!better) {
            // Any comparison with NaN is false, so it has to be settled before the times are
            // compared. For times NaN, 3.0 and 2.5 in that order, the first is taken for want of
            // another, the second replaces him because he can reach the ball, and the third wins
            // by being quicker.
            const bool reaches = !std::isnan(time);
            const bool bestReaches = !std::isnan(*bestTime);
            if (reaches != bestReaches) {
                better = reaches;
            } else if (reaches && time != *bestTime) {
                better = time < *bestTime;
            } else {
                // Reached on equal times and also when neither player can reach the ball, so such
                // a side still gets a tracker, the one nearer in x.
                better = board->BallXDistanceComesBefore(i, bestIndex);
            }
        }
        if (better) {
            // These three describe one player and must change together: the time decides the next
            // comparison and the index the next tie.
            best = player;
            bestIndex = i;
            bestTime = time;
        }
    }
    // Written once, so that the same pick is no change of the variable.
    Tracker.SetValue(Engine::Ref<Player>(best));
    // Also returned when nobody was suitable; Tracker is then empty.
    return TaskStatus::Success;
}

// Lower is better. A player without a blackboard costs infinity, so he never beats anybody and
// loses to any player with a finite cost.
float IsPotentialChaserBetter::CostOf(const Player& player, const Comparison comparison) {
    const PlayerBlackboard* const board = BlackboardOf(&player);
    switch (comparison) {
        case Comparison::DistanceToBallBounce:
            return board ? board->DistanceToBallBounce() : std::numeric_limits<float>::infinity();
        case Comparison::EstimatedTimeToBallIntercept: return std::numeric_limits<float>::max();
        case Comparison::EstimatedCostToBallIntercept:
            return board ? board->EstimatedCostToBallIntercept() : std::numeric_limits<float>::infinity();
    }
    return std::numeric_limits<float>::infinity();
}

TaskStatus IsPotentialChaserBetter::OnUpdate() {
    const Player* const potential = PotentialChaser.Value().Get();
    if (!potential) return TaskStatus::Failure;
    const PlayerAI* const ai = PlayerAIOf(potential);
    if (!ai) return TaskStatus::Failure;
    // Tested again because the pick was made earlier, and the player may have become busy since.
    if (!ai->CanInteract() && !HasEvent(*ai, "TrackPlayer") && !HasEvent(*ai, "SupportPlayer")) {
        return TaskStatus::Failure;
    }
    const Player* const current = CurrentChaser.Value().Get();
    // With the role vacant, any able candidate is better, and no cost is read.
    if (!current) return TaskStatus::Success;
    if (current == potential) return TaskStatus::Failure;
    // The candidate has to be better by more than the margin, so that two players at nearly equal
    // cost do not swap the role back and forth. With a NearerRangeDelta of 2.5 and the current
    // chaser at 10, a cost of 7.4 wins and 7.5 does not.
    return Result(CostOf(*potential, Comparer) < CostOf(*current, Comparer) - NearerRangeDelta);
}

TaskStatus IsPotentialTrackerBetter::OnUpdate() {
    const Player* const potential = PotentialTracker.Value().Get();
    if (!potential) return TaskStatus::Failure;
    const Player* const current = CurrentTracker.Value().Get();
    // Answered before the side and ball are looked at, so a vacant role is filled even when those
    // are not set.
    if (!current) return TaskStatus::Success;
    if (current == potential) return TaskStatus::Failure;
    const RugbyBase::Team* const team = Team.Value().Get();
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    if (!team || !ball) return TaskStatus::Failure;
    // The ball read once for both players.
    const Engine::Vector2 ballPosition = ball->EffectivePitchPosition();
    const float ballY = TeamRelativeY(*team, ballPosition);
    // The order of these two checks matters. A current tracker who is now ahead of the ball, or
    // under control, is replaced at once, without the candidate being tested; only against a valid
    // one does the candidate have to qualify.
    if (!PassesTrackerKeepTest(*current, ballY)) return TaskStatus::Success;
    if (!PassesTrackerKeepTest(*potential, ballY)) return TaskStatus::Failure;
    const Engine::Vector2 ballVelocity = ball->EffectivePitchVelocity();
    const float currentTime = InterceptTime(*current, ballPosition, ballVelocity);
    const float potentialTime = InterceptTime(*potential, ballPosition, ballVelocity);
    // A current tracker who cannot reach the ball gives NaN, and the comparison below would then
    // be false and keep him. The opposite case needs no line: a NaN for the candidate makes that
    // comparison false, which is Failure.
    if (std::isnan(currentTime) && !std::isnan(potentialTime)) return TaskStatus::Success;
    // Needs a clear gain in time as well: with a NearerDelta of 0.5 and the current tracker at
    // 3.0, the candidate must be below 2.5.
    return Result(potentialTime < currentTime - NearerDelta);
}

// ---- [Conditionals]

TaskStatus CompareControlledPlayerValid::OnUpdate() {
    const TeamAI* const ai = TeamAIOf(Team.Value().Get());
    if (!ai) return TaskStatus::Failure;
    // With Compare false this asks the opposite, that nobody is controlled. A missing side AI
    // fails for both values, so Failure alone does not prove the opposite.
    return Result(static_cast<bool>(ai->ControlledPlayer) == Compare.Value());
}

TaskStatus ComparePossession::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    return Result(team->HasPossession() == Compare.Value());
}

namespace {

template <class Getter>
TaskStatus ComparePossessionAt(const SharedMatch& match, const SharedTeam& team, const BT::SharedBool& compare,
                               const Getter getter) {
    const Match* const m = match.Value().Get();
    // The two possession records exist only in the union rules. Under any other rules the cast
    // gives null and the task fails whatever Compare says.
    const auto* const rules = m ? dynamic_cast<const MatchUnionRules*>(m->Rules.Get()) : nullptr;
    if (!rules || !team.Value()) return TaskStatus::Failure;
    // The recorded side may be empty. It then equals no side, so the task succeeds only with
    // Compare false.
    return Result(((rules->*getter)().Get() == team.Value().Get()) == compare.Value());
}

}  // namespace

TaskStatus ComparePossessionEntering22::OnUpdate() {
    return ComparePossessionAt(Match, Team, Compare, &MatchUnionRules::PossessionTeamEntering22);
}

TaskStatus ComparePossessionEnteringInGoal::OnUpdate() {
    return ComparePossessionAt(Match, Team, Compare, &MatchUnionRules::PossessionTeamEnteringInGoal);
}

TaskStatus CompareUserControlled::OnUpdate() {
    const TeamAI* const ai = TeamAIOf(Team.Value().Get());
    if (!ai) return TaskStatus::Failure;
    return Result(ai->UserControlled() == Compare);
}

// ---- [Look-ups]

TaskStatus GetPossessionTeam::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (!match) return TaskStatus::Failure;
    // An empty possession side is stored as it is and still counts as Success; only a missing
    // match fails. The non-possession task below works alike.
    TargetVariable.SetValue(match->PossessionTeam());
    return TaskStatus::Success;
}

TaskStatus GetNonPossessionTeam::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (!match) return TaskStatus::Failure;
    TargetVariable.SetValue(match->NonPossessionTeam());
    return TaskStatus::Success;
}

TaskStatus GetOpposingTeam::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    TargetVariable.SetValue(team->OpposingTeam());
    return TaskStatus::Success;
}

TaskStatus GetTeamFromPlayer::OnUpdate() {
    const RugbyBase::Player* const player = Player.Value().Get();
    const RugbyBase::Team* const team = player ? player->Team.Get() : nullptr;
    if (!team) return TaskStatus::Failure;
    // An opposing side that is not set is stored as an empty reference, without Failure.
    TargetVariable.SetValue(ReturnOppositionTeam.Value() ? team->OpposingTeam() : player->Team);
    return TaskStatus::Success;
}

TaskStatus GetDefensiveTeamFromPosition::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    if (!match) return TaskStatus::Failure;
    // A side attacks along its heading, so the half with positive y is defended by the side
    // heading -1. For a position at y 30 with home heading 1, the wanted heading is -1 and the
    // away side defends. A y of exactly 0 goes with the negative half.
    const float wantedHeading = Position.Value().y > 0.0f ? -1.0f : 1.0f;
    const RugbyBase::Team* const home = match->HomeTeam.Get();
    // An exact comparison, which relies on headings being exactly 1 or -1. Whenever home does not
    // match, or is absent, the away side is taken without a check of its own heading.
    const bool homeDefends = home && home->TeamHeading.y == wantedHeading;
    const Engine::Ref<RugbyBase::Team> defending = homeDefends ? match->HomeTeam : match->AwayTeam;
    const Engine::Ref<RugbyBase::Team> other = homeDefends ? match->AwayTeam : match->HomeTeam;
    TargetVariable.SetValue(ReturnOppositionTeam.Value() ? other : defending);
    return TaskStatus::Success;
}

TaskStatus GetTeamHeading::OnUpdate() {
    // The side takes precedence and the player is read only when it is empty. With neither, the
    // variable keeps its old value and the task still succeeds.
    if (const RugbyBase::Team* const team = Team.Value().Get()) {
        TargetVariable.SetValue(team->TeamHeading.y);
    } else if (const RugbyBase::Player* const player = Player.Value().Get(); player && player->Team) {
        TargetVariable.SetValue(player->Team->TeamHeading.y);
    }
    return TaskStatus::Success;
}

TaskStatus GetPlayerInPosition::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    const PlayerPosition::Position position = PlayerPosition.Value();
    RugbyBase::Player* found = team->GetActivePlayer(position, PlayerSide.Value());
    // Widens the search in two steps: first the earliest listed player of the same kind, forward
    // or back, then whoever heads the active list. Asked for a missing Hooker, it gives the first
    // forward, say a Prop, and a back only if no forward is active.
    if (!found && Fallback) {
        const bool forward = PlayerPositionExtensions::IsForwardPosition(position);
        for (const Engine::Ref<RugbyBase::Player>& player : team->ActivePlayerList) {
            if (player && PlayerPositionExtensions::IsForwardPosition(player->PlayerPosition) == forward) {
                found = player.Get();
                break;
            }
        }
        if (!found && !team->ActivePlayerList.empty()) found = team->ActivePlayerList.front().Get();
    }
    // Without Fallback a missing player is stored as empty, again with Success, so the tree has to
    // check the variable.
    StoreResult.SetValue(Engine::Ref<RugbyBase::Player>(found));
    return TaskStatus::Success;
}

TaskStatus GetPlayerEventCount::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    // A side without statistics fails and leaves Value untouched, so an old count is not replaced
    // by a misleading zero.
    const TeamStats* const stats = team ? team->TeamStats.Get() : nullptr;
    if (!stats) return TaskStatus::Failure;
    Value.SetValue(stats->GetEventCount(EventType));
    return TaskStatus::Success;
}

TaskStatus GetTeamEventCount::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    const TeamStats* const stats = team ? team->TeamStats.Get() : nullptr;
    if (!stats) return TaskStatus::Failure;
    Value.SetValue(stats->GetEventCount(EventType));
    return TaskStatus::Success;
}

TaskStatus GetRandomFormation::OnUpdate() {
    if (SourceFormations.empty()) return TaskStatus::Failure;  // nothing to pick from
    // The upper bound is exclusive: for three names the index is 0, 1 or 2. An empty list has no
    // valid index, hence the check before it.
    const int index = Engine::Random::Range(0, static_cast<int>(SourceFormations.size()));
    TargetVariable.SetValue(SourceFormations[static_cast<std::size_t>(index)]);
    return TaskStatus::Success;
}

TaskStatus GetKickToGoalDefendFormation::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    const RugbyBase::Ball* const ball = Ball.Value().Get();
    const RugbyBase::Team* const attacking = match ? match->PossessionTeam().Get() : nullptr;
    const RugbyBase::Pitch* const pitch = attacking ? attacking->GetPitch() : nullptr;
    if (!ball || !attacking || !pitch) return TaskStatus::Failure;
    const float z = ball->EffectivePosition().z;
    // Distance along the pitch from the ball to the try line being attacked. With a TryLineOffset
    // of 50, a ball at z 30 is 20 away for heading 1, and one at z -30 is 20 away for heading -1.
    const float d = attacking->TeamHeading.y > 0.0f ? pitch->TryLineOffset() - z : z + pitch->TryLineOffset();
    // The limits are exclusive and tested from near to far, so CloseDistance has to be the smaller
    // one. With 20 and 40, a distance of 20 is already medium and 40 is far. A ball beyond the
    // line gives a negative distance and counts as close for any positive limit.
    if (d < CloseDistance.Value()) {
        TargetVariable.SetValue(SourceFormationClose.Value());
    } else if (d < MediumDistance.Value()) {
        TargetVariable.SetValue(SourceFormationMedium.Value());
    } else {
        TargetVariable.SetValue(SourceFormationFar.Value());
    }
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingFloat::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    // With a heading of 1 or -1 the same task converts both ways, from the side's view to the
    // pitch and back, since applying it twice restores the value.
    StoreResult.SetValue(Float.Value() * team->TeamHeading.y);
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingVector2::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    // Both components change sign, which is a half turn and not a mirror image, so the side's left
    // stays its left: (3, 10) becomes (-3, -10).
    StoreResult.SetValue(Vector2.Value() * team->TeamHeading.y);
    return TaskStatus::Success;
}

TaskStatus MultiplyByTeamHeadingVector3::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    if (!team) return TaskStatus::Failure;
    StoreResult.SetValue(Vector3.Value() * team->TeamHeading.y);
    return TaskStatus::Success;
}

// ---- [Formation and control]

TaskStatus IsAtFormationPositions::OnUpdate() {
    const TeamAI* const ai = TeamAIOf(Team.Value().Get());
    const TeamFormationController* const controller = ai ? ai->FormationController.Get() : nullptr;
    if (!controller) return TaskStatus::Failure;
    // Running, not Failure, while players are still on their way, so a tree can wait on this task
    // until they arrive.
    return controller->IsAtFormationPositions() ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus MoveToFixedFormationPositions::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    RugbyBase::Team* const team = Team.Value().Get();
    TeamAI* const ai = TeamAIOf(team);
    if (!match || !ai) return TaskStatus::Failure;
    // Before possession is decided there is no telling which of the two names applies, so the task
    // stays Running and asks again on a later update.
    if (!match->PossessionTeam()) return TaskStatus::Running;
    const bool possession = match->PossessionTeam().Get() == team;
    const std::string& name = possession ? FormationNamePossession.Value() : FormationNameNonPossession.Value();
    // An empty name means no fixed formation for this case: whatever the side has is left alone,
    // and the task succeeds.
    if (!name.empty()) ai->SetFixedFormation(name, possession);
    return TaskStatus::Success;
}

TaskStatus StopFixedFormationPositions::OnUpdate() {
    TeamAI* const ai = TeamAIOf(Team.Value().Get());
    if (!ai) return TaskStatus::Failure;
    ai->StopFixedFormation();
    return TaskStatus::Success;
}

TaskStatus SetKickOffFormationForIntro::OnUpdate() {
    RugbyBase::Team* const team = Team.Value().Get();
    const auto& service = ServicesOf(team).SetIntroKickOffFormations;
    if (!team || !service) return TaskStatus::Failure;
    service(*team, FormationNamePossession.Value(), FormationNameNonPossession.Value());
    return TaskStatus::Success;
}

TaskStatus ResetPlayers::OnUpdate() {
    const RugbyBase::Team* const team = Team.Value().Get();
    TeamAI* const ai = TeamAIOf(team);
    if (!ai) return TaskStatus::Failure;
    ai->ResetFormation();
    const float heading = team->TeamHeading.y;
    for (const Engine::Ref<RugbyBase::Player>& player : team->ActivePlayerList) {
        PlayerAI* const playerAI = PlayerAIOf(player.Get());
        if (!playerAI) continue;
        // A new event for each player, because the reference position filled in below is his own.
        auto event = std::make_shared<PlayerBehavior::BaseEvent>("ResetPlayer");
        event->ReferenceBall = Ball.Value();
        event->ReferenceDirection = team->TeamHeading;
        // FormationPosition is kept in the side's view and the event wants a place on the pitch.
        // With a heading of -1, (-3, -1) becomes (3, 1).
        event->ReferencePosition = playerAI->FormationPosition * heading;
        playerAI->FireEvent(std::move(event));
    }
    return TaskStatus::Success;
}

TaskStatus SetControlledPlayer::OnUpdate() {
    TeamAI* const ai = TeamAIOf(Team.Value().Get());
    if (!ai) return TaskStatus::Failure;
    // An empty Player gives a null AI, so the same task also takes control away from everyone.
    ai->ControlledPlayer = PlayerAIOf(Player.Value().Get());
    return TaskStatus::Success;
}

TaskStatus UpdateTeamSkipPositions::OnUpdate() {
    const RugbyBase::Match* const match = Match.Value().Get();
    RugbyBase::Team* const team = Team.Value().Get();
    const TeamSideServices& services = ServicesOf(team);
    // Both services are checked before the loop starts, so the side is not left with only some of
    // its players updated.
    if (!match || !team || !services.SetPlayerSkipPosition || !services.UnsetPlayerSkipPosition) {
        return TaskStatus::Failure;
    }
    const Breakdown* const breakdown =
        MatchExtensions::IsBreakdownState(match->State()) ? match->CurrentBreakdown.get() : nullptr;
    // The cast of a null breakdown is null too, so a non-null involvement also guarantees the
    // breakdown that is dereferenced in the loop.
    const auto* const involvement = dynamic_cast<const IBreakdownInvolvement*>(breakdown);
    const RugbyBase::Ball* const ball = match->Ball.Get();
    const float heading = team->TeamHeading.y;
    for (const Engine::Ref<RugbyBase::Player>& player : team->ActivePlayerList) {
        if (!player) continue;
        const PlayerAI* const ai = PlayerAIOf(player.Get());
        // The cases are in order of precedence: a player bound in the breakdown goes to his place
        // there even if he is also marked as in formation. Only this case supplies a facing.
        if (involvement && involvement->IsPlayerInvolvedInBreakdown(player)) {
            services.SetPlayerSkipPosition(*team, *player, breakdown->GetPlayerPosition(player),
                                           breakdown->GetPlayerFacing(player));
        } else if (ai && ai->InFormation) {
            services.SetPlayerSkipPosition(*team, *player, ai->FormationPosition * heading, std::nullopt);
        } else if (match->State() == Match::MatchState::Penalty && ai && ai->IsEventActive("PenaltyPickup") && ball) {
            // The ball's position is already on the pitch and so is not multiplied by the heading,
            // unlike the formation position above.
            services.SetPlayerSkipPosition(*team, *player, ball->EffectivePitchPosition(), std::nullopt);
        } else {
            // Needed for all the others, since a position set on an earlier update would otherwise
            // stay in force after its reason has gone.
            services.UnsetPlayerSkipPosition(*team, *player);
        }
    }
    return TaskStatus::Success;
}

TaskStatus ClearTeamSkipPositions::OnUpdate() {
    RugbyBase::Team* const team = Team.Value().Get();
    const auto& service = ServicesOf(team).ClearSkipPositions;
    if (!team || !service) return TaskStatus::Failure;
    service(*team);
    return TaskStatus::Success;
}

// ---- [Events and messages]

namespace {

// Calls `each` for every active player who has an AI and passes over the others. The result tells
// whether there was a side, not whether anyone was affected, so the event tasks succeed even when
// no player matched.
template <class Each>
bool ForEachPlayerAI(const SharedTeam& team, const Each each) {
    const Team* const side = team.Value().Get();
    if (!side) return false;
    for (const Engine::Ref<Player>& player : side->ActivePlayerList) {
        if (PlayerAI* const ai = PlayerAIOf(player.Get())) each(*ai);
    }
    return true;
}

}  // namespace

TaskStatus EndDowned::OnUpdate() {
    const std::shared_ptr<PlayerBehavior::BaseEvent>& event = Event.Value();
    if (!event) return TaskStatus::Failure;
    return Result(ForEachPlayerAI(Team, [&event](PlayerAI& ai) {
        // Each player gets his own copy, so a change one player's AI makes to the event does not
        // reach the others.
        if (ai.IsDowned()) ai.FireEvent(event->Clone());
    }));
}

TaskStatus EndEvent::OnUpdate() {
    const std::shared_ptr<PlayerBehavior::BaseEvent>& exit = ExitEvent.Value();
    if (!exit) return TaskStatus::Failure;
    const std::string& name = EventName.Value();
    return Result(ForEachPlayerAI(Team, [&](PlayerAI& ai) {
        // The exit event goes only to players in whom the named event is active now; the rest of
        // the side is not disturbed. It is copied for each of them, which is where this task
        // differs from FireEventOnPlayer.
        if (ai.IsEventActive(name)) ai.FireEvent(exit->Clone());
    }));
}

TaskStatus FireEventOnPlayer::OnUpdate() {
    const std::shared_ptr<PlayerBehavior::BaseEvent>& exit = ExitEvent.Value();
    if (!exit) return TaskStatus::Failure;
    const std::string& name = EventName.Value();
    return Result(ForEachPlayerAI(Team, [&](PlayerAI& ai) {
        if (ai.IsEventActive(name)) ai.FireEvent(exit);  // every such player shares the one record
    }));
}

namespace {

// The message is made by the caller from the messenger, which it checked is there.
TaskStatus SendTeamMessage(MatchMessenger& messenger, const SharedMatch& match, const SharedTeam& team,
                           const std::shared_ptr<MatchBehavior::BaseMessage>& message) {
    // Not checked for null: the messenger was obtained from this same match, so the callers have
    // already established that it is there.
    const Match* const m = match.Value().Get();
    // The references are filled in before InvokeMessage, as receivers read them from the message.
    // Any field a caller adds has to be set before it calls this helper, for the same reason.
    message->ReferenceTeam = team.Value();
    message->ReferenceBall = m->Ball;
    messenger.InvokeMessage(team.Value(), message);
    return TaskStatus::Success;
}

}  // namespace

TaskStatus FireMessageOnTeam::OnUpdate() {
    MatchMessenger* const messenger = MessengerOf(Match.Value().Get());
    // Checked before a message is made, because the messenger is what makes it and the helper
    // dereferences it.
    if (!messenger || !Team.Value()) return TaskStatus::Failure;
    return SendTeamMessage(*messenger, Match, Team, messenger->NewMessage(MessageName.Value()));
}

TaskStatus FireInfringementMessageOnTeam::OnUpdate() {
    MatchMessenger* const messenger = MessengerOf(Match.Value().Get());
    if (!messenger || !Team.Value()) return TaskStatus::Failure;
    // Kept in its own type until the infringement and the awarded side are set, since the helper
    // takes it as a plain BaseMessage, through which those two fields cannot be reached.
    // AwardedTeam is separate from Team, the side the message is sent to.
    const auto message = messenger->NewInfringementMessage(MessageName.Value());
    message->InfringementType = InfringementType.Value();
    message->AwardedTeam = AwardedTeam.Value();
    return SendTeamMessage(*messenger, Match, Team, message);
}

}  // namespace RugbyBase::TeamBehavior
