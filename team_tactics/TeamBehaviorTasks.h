/*
 * Declares the leaf tasks of a side's behaviour tree together with the player tests and measures
 * used for picking chasers and trackers. Data moves between tasks through shared variables: a
 * look-up or pick stores its result in an output field, and a later task whose input is bound to
 * the same variable reads it, so the writer has to run before the reader. Each task does its work
 * in OnUpdate and reports a TaskStatus. Stored results are snapshots and follow later changes in
 * play only when the task runs again. InterceptTime can return NaN, and ordered comparisons with
 * NaN are false, so callers must test for it before ranking times.
 */
#pragma once
// The side tree's tasks (namespace RugbyBase::TeamBehavior): picking the ball chaser, the
// supporters, the tackle chasers and the tracker; comparing candidates with the current
// picks; look-ups of sides, players, headings, counts and formation names; formation and
// control actions; events to the side's players and messages to the match.
//
// Sections: [Variable kinds] [Side services] [Chasers, trackers and supporters]
//           [Conditionals] [Look-ups] [Formation and control] [Events and messages]
//
// No task keeps state between runs and all finish within one tick. A task whose side, match
// or ball variable reads none fails (a tree bound to nothing must not act on nothing).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "match/Statistics.h"
#include "player_ai/PlayerEvents.h"
#include "players/ParticipantTypes.h"
#include "players/PlayerPosition.h"
#include "team_tactics/TeamSideServices.h"
#include "engine/Fields.h"

namespace RugbyBase {
class Team;
class Player;
class Ball;
// A forward declaration is enough for the references and Ref fields here, but ComparePossession
// calls a static of Match in an inline body, so one of the includes has to bring in the full
// class.
class Match;
}  // namespace RugbyBase

namespace RugbyBase::TeamBehavior {

// ---- [Variable kinds]

using SharedTeam = BT::SharedVariable<TeamRef>;
using SharedPlayer = BT::SharedVariable<PlayerRef>;
using SharedBall = BT::SharedVariable<Engine::Ref<Ball>>;
using SharedMatch = BT::SharedVariable<Engine::Ref<Match>>;
using SharedPlayerPosition = BT::SharedVariable<PlayerPosition::Position>;
using SharedPlayerSide = BT::SharedVariable<PlayerPosition::Side>;

// ---- [Chasers, trackers and supporters]

// The player passes the chaser test (not holding the ball; can interact, or tracking or supporting).
bool IsSuitableChaser(const Player& player);
bool IsSuitableTackleChaser(const Player& player);
// Can interact, is not the side's controlled player and stands 2 to 10 m behind the ball.
bool IsSuitableTracker(const Player& player, float teamRelativeBallY);
// Takes the same inputs as IsSuitableTracker, so one value of teamRelativeBallY serves both tests
// for a player of that side.
bool PassesTrackerKeepTest(const Player& player, float teamRelativeBallY);
// The moving-intersection time of the player onto the ball's path (NaN when it cannot reach it).
float InterceptTime(const Player& player, const Ball& ball);
// Supplies the teamRelativeBallY that both tracker tests expect. The value belongs to the given
// side's frame, so it must not be reused for players of the opposing side.
float TeamRelativeBallY(const Team& team, const Ball& ball);

// The field named Team hides the type RugbyBase::Team inside the class, so member code that needs
// the type has to qualify it. The same holds for the Ball, Match and Player fields further down.
class GetBestBallChaser final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Chaser;
    BT::TaskStatus OnUpdate() override;

    // The list is written by hand in declaration order, so adding, renaming or removing a field
    // means changing it here too.
    ENGINE_FIELDS(GetBestBallChaser, Team, Chaser)
};

class GetBestSupportingPlayers final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer SupporterA;
    SharedPlayer SupporterB;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBestSupportingPlayers, Team, SupporterA, SupporterB)
};

class GetBestTackleChasers final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer ChaserA;
    SharedPlayer ChaserB;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBestTackleChasers, Team, ChaserA, ChaserB)
};

// Takes the ball as its own input, unlike the two chaser picks, because a tracker is judged by how
// far he stands behind it.
class GetBestTracker final : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    SharedPlayer Tracker;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBestTracker, Ball, Team, Tracker)
};

class IsPotentialChaserBetter final : public BT::Conditional {
public:
    // The values are written out and the width is fixed, so reordering the names changes nothing,
    // while renumbering them would change the meaning of a number already stored for Comparer.
    enum class Comparison : int32_t {
        DistanceToBallBounce = 0,
        EstimatedTimeToBallIntercept = 1,
        EstimatedCostToBallIntercept = 2,
    };
    SharedPlayer CurrentChaser;
    SharedPlayer PotentialChaser;
    SharedTeam Team;  // declared for the tree, not read
    Comparison Comparer = Comparison::EstimatedCostToBallIntercept;
    // A plain float, so it is set on the task itself and cannot be bound to a tree variable.
    float NearerRangeDelta = 0.0f;

    // Static, so it depends on the player and the comparison and on no field of the task. Two
    // costs can be ranked only if both came from the same comparison: one kind is a distance and
    // another a time.
    static float CostOf(const Player& player, Comparison comparison);
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsPotentialChaserBetter, BT::Conditional, CurrentChaser, PotentialChaser, Team, Comparer,
                        NearerRangeDelta)
};

// Needs the side and the ball as well as the two players, since these are the inputs of
// TeamRelativeBallY.
class IsPotentialTrackerBetter final : public BT::Conditional {
public:
    SharedTeam Team;
    SharedBall Ball;
    SharedPlayer CurrentTracker;
    SharedPlayer PotentialTracker;
    float NearerDelta = 0.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsPotentialTrackerBetter, BT::Conditional, Team, Ball, CurrentTracker, PotentialTracker,
                        NearerDelta)
};

// ---- [Conditionals]

class CompareControlledPlayerValid final : public BT::Conditional {
public:
    SharedTeam Team;
    // The answer wanted, true unless the tree says otherwise. Being a shared variable, it can be
    // bound and can change while the tree runs.
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareControlledPlayerValid, BT::Conditional, Team, Compare)
};

class ComparePossession final : public BT::Conditional {
public:
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;
    // A side's match is fixed once play starts, so the result follows the side, Compare and
    // the matches' possession.
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        // Names the variables whose change can alter the result. If OnUpdate comes to read another
        // variable it must be added here, or a result could be kept after its input changed. The
        // pointers are raw and keep no variable alive.
        return BoundInputs(inputs, capacity, {Team.GetVariable().get(), Compare.GetVariable().get()});
    }
    // Covers the input that is no tree variable. It hands out the counter's address and not its
    // value, so the caller can read it again later and notice a change. With capacity 0 nothing is
    // written and -1 is returned; with 1 or more, one slot is filled and 1 is returned.
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        // The counter is reached through a static call without a match, so it is not tied to this
        // side's match. A change counted for another match can at worst cause a needless
        // re-evaluation.
        counters[0] = RugbyBase::Match::PossessionChanges();
        return 1;
    }

    ENGINE_FIELDS(ComparePossession, Team, Compare)
};

// Does not override ResultInputs or StateInputs as ComparePossession does, so the base class's
// answers apply.
class ComparePossessionEntering22 final : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(ComparePossessionEntering22, BT::Conditional, Match, Team, Compare)
};

class ComparePossessionEnteringInGoal final : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ComparePossessionEnteringInGoal, Match, Team, Compare)
};

class CompareUserControlled final : public BT::Conditional {
public:
    SharedTeam Team;
    // A plain bool here, fixed on the task, where the other comparisons take a variable.
    bool Compare = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(CompareUserControlled, Team, Compare)
};

// ---- [Look-ups]

class GetPossessionTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetPossessionTeam, Match, TargetVariable)
};

class GetNonPossessionTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetNonPossessionTeam, Match, TargetVariable)
};

// If both fields are bound to one variable, the side is replaced by its opponent, and a second run
// turns it back.
class GetOpposingTeam final : public BT::Action {
public:
    SharedTeam Team;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetOpposingTeam, Team, TargetVariable)
};

class GetTeamFromPlayer final : public BT::Action {
public:
    SharedPlayer Player;
    // Gives the opponent in one step, without a GetOpposingTeam afterwards.
    BT::SharedBool ReturnOppositionTeam = false;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetTeamFromPlayer, Player, ReturnOppositionTeam, TargetVariable)
};

class GetDefensiveTeamFromPosition final : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::SharedBool ReturnOppositionTeam = false;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetDefensiveTeamFromPosition, Match, Position, ReturnOppositionTeam, TargetVariable)
};

class GetTeamHeading final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Player;
    BT::SharedFloat TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetTeamHeading, Team, Player, TargetVariable)
};

class GetPlayerInPosition final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayerPosition PlayerPosition;
    SharedPlayerSide PlayerSide;
    // On by default, so readers of StoreResult should not assume that the player holds exactly the
    // requested position and side.
    bool Fallback = true;
    SharedPlayer StoreResult;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetPlayerInPosition, Team, PlayerPosition, PlayerSide, Fallback, StoreResult)
};

class GetPlayerEventCount final : public BT::Action {
public:
    SharedTeam Team;
    // The event is chosen on the task and cannot be bound; only the side and the result are
    // variables.
    PlayerStatsEventType EventType = PlayerStatsEventType::ScoreTry;
    BT::SharedInt Value;
    BT::TaskStatus OnUpdate() override;
};

class GetTeamEventCount final : public BT::Action {
public:
    SharedTeam Team;
    TeamStatsEventType EventType = TeamStatsEventType::RuckTurnover;
    BT::SharedInt Value;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetTeamEventCount, Team, EventType, Value)
};

// Since no draw is remembered, running the task again may give another name. Tasks that must agree
// on one formation should read TargetVariable and not draw again.
class GetRandomFormation final : public BT::Action {
public:
    std::vector<std::string> SourceFormations;
    BT::SharedString TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetRandomFormation, SourceFormations, TargetVariable)
};

class GetKickToGoalDefendFormation final : public BT::Action {
public:
    SharedMatch Match;
    SharedBall Ball;
    // Two limits separate three formation names, so CloseDistance has to stay below
    // MediumDistance, as 22 and 40 do, for the medium name to have a range of its own.
    BT::SharedFloat CloseDistance = 22.0f;
    BT::SharedFloat MediumDistance = 40.0f;
    BT::SharedString SourceFormationClose;
    BT::SharedString SourceFormationMedium;
    BT::SharedString SourceFormationFar;
    BT::SharedString TargetVariable;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetKickToGoalDefendFormation, Match, Ball, CloseDistance, MediumDistance, SourceFormationClose,
                  SourceFormationMedium, SourceFormationFar, TargetVariable)
};

// With a heading of -1, a Float of 5 gives -5. If Float and StoreResult share a variable, each run
// multiplies again, so a second run brings back 5.
class MultiplyByTeamHeadingFloat final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedFloat Float;
    BT::SharedFloat StoreResult;
    BT::TaskStatus OnUpdate() override;
};

class MultiplyByTeamHeadingVector2 final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedVector2 Vector2;
    BT::SharedVector2 StoreResult;
    BT::TaskStatus OnUpdate() override;
};

class MultiplyByTeamHeadingVector3 final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedVector3 Vector3;
    BT::SharedVector3 StoreResult;
    BT::TaskStatus OnUpdate() override;
};

// ---- [Formation and control]

class IsAtFormationPositions final : public BT::Action {
public:
    // A compile-time constant and not in the field list, so trees cannot tune it.
    static constexpr float kMaximumDistance = 0.2f;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(IsAtFormationPositions, Team)
};

// Carries a name for each possession state, so one task can serve either side. It ends while
// players may still be moving; arrival is a matter for IsAtFormationPositions, and
// StopFixedFormationPositions is the counterpart that ends the arrangement.
class MoveToFixedFormationPositions final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString FormationNamePossession;
    BT::SharedString FormationNameNonPossession;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(MoveToFixedFormationPositions, Match, Team, FormationNamePossession, FormationNameNonPossession)
};

class StopFixedFormationPositions final : public BT::Action {
public:
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(StopFixedFormationPositions, Team)
};

class SetKickOffFormationForIntro final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedString FormationNamePossession;
    BT::SharedString FormationNameNonPossession;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetKickOffFormationForIntro, Team, FormationNamePossession, FormationNameNonPossession)
};

class ResetPlayers final : public BT::Action {
public:
    SharedTeam Team;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResetPlayers, Team, Ball)
};

// The controlled player is barred from tracking by IsSuitableTracker, so a tracker picked before
// this runs may no longer qualify.
class SetControlledPlayer final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetControlledPlayer, Team, Player)
};

class UpdateTeamSkipPositions final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(UpdateTeamSkipPositions, Match, Team)
};

// Counterpart of UpdateTeamSkipPositions; it needs the side alone, without the match.
class ClearTeamSkipPositions final : public BT::Action {
public:
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClearTeamSkipPositions, Team)
};

// ---- [Events and messages]

class EndDowned final : public BT::Action {
public:
    SharedTeam Team;
    PlayerBehavior::SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndDowned, Team, Event)
};

class EndEvent final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedString EventName;
    PlayerBehavior::SharedBaseEvent ExitEvent;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndEvent, Team, EventName, ExitEvent)
};

// Has no player field despite its name: the tree supplies a side, not one chosen player.
class FireEventOnPlayer final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedString EventName;
    PlayerBehavior::SharedBaseEvent ExitEvent;
    BT::TaskStatus OnUpdate() override;
};

class FireMessageOnTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString MessageName;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FireMessageOnTeam, Match, Team, MessageName)
};

class FireInfringementMessageOnTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString MessageName;
    BT::SharedString InfringementType;
    // Has the same type as Team, so the compiler cannot notice if the two are bound the wrong way
    // round.
    SharedTeam AwardedTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FireInfringementMessageOnTeam, Match, Team, MessageName, InfringementType, AwardedTeam)
};

}  // namespace RugbyBase::TeamBehavior
