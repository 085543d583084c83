#pragma once
// The rules tree's vocabulary: the tasks with which the authored rules tree applies the laws.
// Every task reads the match of its "Match" variable; a task without a match fails.
//
// Sections: [Variable types] [Periods, clock and restarts] [Messages, knock-ons, advantage and
// breakdowns] [Conditions] [Registration]
#include <cstdint>
#include <string>
#include <vector>

#include "behavior/Actions.h"
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "match/Match.h"
#include "match/Messages.h"
#include "engine/Fields.h"

namespace RugbyBase::MatchBehavior {

// ---- [Variable types]

using SharedMatch = BT::SharedVariable<Engine::Ref<RugbyBase::Match>>;
using SharedMatchState = BT::SharedVariable<RugbyBase::Match::MatchState>;
using SharedMatchPeriod = BT::SharedVariable<RugbyBase::Match::MatchPeriod>;
using SharedBaseMessage = BT::SharedVariable<MessagePtr>;
// The side, player and ball variables of the player behaviour's vocabulary, over the same values.
using SharedTeam = BT::SharedVariable<TeamRef>;
using SharedPlayer = BT::SharedVariable<PlayerRef>;
using SharedBall = BT::SharedVariable<Engine::Ref<RugbyBase::Ball>>;

// ---- [Periods, clock and restarts]

class PlayPeriod : public BT::Action {
public:
    SharedMatch Match;
    SharedMatchPeriod PeriodToPlay;
    BT::SharedBool InitialPeriod;
    BT::SharedBool SkipPlayerPositions;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    Engine::Routine SkipPositions(Engine::Ref<RugbyBase::Match> match);
    bool _begun = false;

public:
    ENGINE_FIELDS(PlayPeriod, Match, PeriodToPlay, InitialPeriod, SkipPlayerPositions)
};

class AdvancePeriod : public BT::Action {
public:
    SharedMatchPeriod Period;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(AdvancePeriod, Period)
};

class EndPeriod : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndPeriod, Match)
};

class PauseClock : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(PauseClock, Match)
};

class ResumeClock : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResumeClock, Match)
};

class ChangeEnds : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ChangeEnds, Match)
};

class MatchCommand : public BT::Action {
public:
    enum class CommandType : int32_t { ChangeEnds = 0, NotifyTeamsEnterPitch = 1, NotifyTeamsLeavePitch = 2 };
    SharedMatch Match;
    CommandType Command = CommandType::ChangeEnds;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(MatchCommand, Match, Command)
};

class SetKickoffTeam : public BT::Action {
public:
    enum class KickOffTeam : int32_t { HomeTeam = 0, AwayTeam = 1, UserTeam = 2, AITeam = 3 };
    SharedMatch Match;
    KickOffTeam TeamToKickOff = KickOffTeam::HomeTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetKickoffTeam, Match, TeamToKickOff)
};

class FlipKickoffTeam : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FlipKickoffTeam, Match)
};

class SetPossessionTeam : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetPossessionTeam, Match, Team)
};

class SetupRestartOfPlayState : public BT::Action {
public:
    SharedMatch Match;
    SharedMatchState State;
    BT::SharedVector2 ReferencePosition;
    SharedTeam PossessionTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetupRestartOfPlayState, Match, State, ReferencePosition, PossessionTeam)
};

class TransitionMatchState : public BT::Action {
public:
    SharedMatch Match;
    RugbyBase::Match::MatchState State = RugbyBase::Match::MatchState::KickOff;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(TransitionMatchState, Match, State)
};

class DoPreparedSubstitutions : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedBool InactivePlayersBecomeSubs = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(DoPreparedSubstitutions, Match, InactivePlayersBecomeSubs)
};

class SkipToPosition : public BT::Action {
public:
    SharedMatch Match;
    bool AndClear = true;
    bool AndClearEvents = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SkipToPosition, Match, AndClear, AndClearEvents)
};

class GetRemainingTime : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedFloat Value;
    bool MatchTime = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetRemainingTime, Match, Value, MatchTime)
};

// Waits `WaitTime` seconds of match time: a restart's set-up, which the laws count on the match
// clock. It takes WaitTime / the clock's time scale in real seconds (never more than WaitTime)
// and keeps the clock at its time scale meanwhile, though the ball is dead; then it goes on, the
// clock at real speed, until `AtLeast` real seconds have passed, for players to reach their
// places. At full length (a time scale of 1), or in a match without a clock, it is a plain wait.
class WaitMatchTime : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedFloat WaitTime = 1.0f;
    BT::SharedFloat AtLeast = 0.0f;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    float _startTime = 0.0f;
    float _scaledDuration = 0.0f;
    float _duration = 0.0f;

public:
    ENGINE_FIELDS(WaitMatchTime, Match, WaitTime, AtLeast)
};

class ClampLineoutPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClampLineoutPosition, Match, ReferencePosition, DistanceFromTryLine)
};

class ClampPenaltyPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTouchLine = 5.0f;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClampPenaltyPosition, Match, ReferencePosition, DistanceFromTouchLine, DistanceFromTryLine)
};

class ClampScrumPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTouchLine = 5.0f;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClampScrumPosition, Match, ReferencePosition, DistanceFromTouchLine, DistanceFromTryLine)
};

class SetDropoutPosition : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam NextPossessionTeam;
    BT::SharedVector2 ReferencePosition;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetDropoutPosition, Match, NextPossessionTeam, ReferencePosition)
};

class SetConversionPosition : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam NextPossessionTeam;
    BT::SharedVector2 ReferencePosition;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetConversionPosition, Match, NextPossessionTeam, ReferencePosition)
};

class SkipPositionsAvailable : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(SkipPositionsAvailable, BT::Conditional, Match)
};

// ---- [Messages, knock-ons, advantage and breakdowns]

class PopQueuedMessage : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage BaseMessage;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(PopQueuedMessage, Match, BaseMessage)
};

class ClearQueuedMessages : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage BaseMessage;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClearQueuedMessages, Match, BaseMessage)
};

class GetReferencePlayer : public BT::Action {
public:
    SharedBaseMessage Message;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetReferencePlayer, Message, Player)
};

// The reason an infringement message carries (`InfringementType`), so a restart notice can
// pass on the offence a player reported. Failure for a message of another type or none.
class GetInfringementType : public BT::Action {
public:
    SharedBaseMessage Message;
    BT::SharedString InfringementType;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetInfringementType, Message, InfringementType)
};

class GetReferenceTeam : public BT::Action {
public:
    SharedBaseMessage Message;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetReferenceTeam, Message, Team)
};

class GetBall : public BT::Action {
public:
    SharedMatch Match;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBall, Match, Ball)
};

class GetPointsRules : public BT::Action {
public:
    enum class PointsType : int32_t { Try = 0, Conversion = 1, Penalty = 2, DropGoal = 3 };
    SharedMatch Match;
    PointsType Points = PointsType::Try;
    BT::SharedInt Value;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetPointsRules, Match, Points, Value)
};

class StartKnockOn : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage Message;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(StartKnockOn, Match, Message)
};

class EndKnockOn : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedBool StartAdvantageToOpposingTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndKnockOn, Match, StartAdvantageToOpposingTeam)
};

class EndAdvantage : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(EndAdvantage, Match)
};

class GetAdvantagePosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetAdvantagePosition, Match, Position)
};

// Running until an advantage stands, then Success: put before GetAdvantagePosition at the head
// of the repeated advantage branch, it holds the branch idle between advantages as
// WaitForMatchState holds a branch gated on the state (GetAdvantagePosition still decides).
class WaitForAdvantage : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(WaitForAdvantage, Match)
};

class GetKnockOnPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetKnockOnPosition, Match, Position)
};

class RequestPenaltyOption : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    RugbyBase::Match::PenaltyOption PenaltyOption = RugbyBase::Match::PenaltyOption::TapAndGo;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(RequestPenaltyOption, Match, Team, PenaltyOption)
};

class ResetPotentialMaul : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResetPotentialMaul, Match)
};

class FreezeBallWithBreakdown : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(FreezeBallWithBreakdown, Match)
};

class GetBreakdownPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBreakdownPosition, Match, Position)
};

class GetLineoutThrower : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Thrower;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetLineoutThrower, Match, Thrower)
};

class IsAdvantageOver : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedFloat PitchGainToComplete = 5.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsAdvantageOver, BT::Conditional, Match, PitchGainToComplete)
};

// ---- [Conditions]

class CompareMatchState : public BT::Conditional {
public:
    SharedMatch Match;
    RugbyBase::Match::MatchState State = RugbyBase::Match::MatchState::KickOff;
    BT::TaskStatus OnUpdate() override;
    int ResultInputs(const BT::Variable** inputs, int capacity) const override {
        return BoundInputs(inputs, capacity, {Match.GetVariable().get()});
    }
    int StateInputs(const uint64_t** counters, int capacity) const override {
        if (capacity < 1) return -1;
        counters[0] = RugbyBase::Match::StateChanges();
        return 1;
    }

    ENGINE_FIELDS_AFTER(CompareMatchState, BT::Conditional, Match, State)
};

// Running until the match is in State (or one of OrStates), then Success. Put before the gate
// of a repeated branch gated on those states (its CompareMatchState, or a selector of such
// gates), it holds the branch idle instead of the repeater beginning it and failing it at the
// gate every tick. The gate still decides; and as a task runs at most once a tick, a branch
// that ends in the tick it passed waits at the gate for the next tick, as it would have
// waited at the repeater.
class WaitForMatchState : public BT::Action {
public:
    SharedMatch Match;
    RugbyBase::Match::MatchState State = RugbyBase::Match::MatchState::KickOff;
    std::vector<RugbyBase::Match::MatchState> OrStates;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(WaitForMatchState, Match, State, OrStates)
};

class CompareMatchRestartOfPlay : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool RestartOfPlay;
    BT::TaskStatus OnUpdate() override;
};

class IsMatchInControl : public BT::Conditional {
public:
    SharedMatch Match;
    bool InControl = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsMatchInControl, BT::Conditional, Match, InControl)
};

class IsMatchOver : public BT::Conditional {
public:
    SharedMatch Match;
    bool IsOver = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(IsMatchOver, BT::Conditional, Match, IsOver)
};

class CompareCanEndPeriod : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

class ComparePeriodCanEndAnytime : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

class ComparePeriodTimeEnded : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

class CompareMessageName : public BT::Conditional {
public:
    SharedBaseMessage Message;
    BT::SharedString Name;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareMessageName, BT::Conditional, Message, Name)
};

class CompareReferenceBall : public BT::Conditional {
public:
    SharedBaseMessage BaseMessage;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareReferenceBall, BT::Conditional, BaseMessage, Ball)
};

class ComparePenaltyOption : public BT::Conditional {
public:
    SharedMatch Match;
    RugbyBase::Match::PenaltyOption PenaltyOption = RugbyBase::Match::PenaltyOption::TapAndGo;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(ComparePenaltyOption, BT::Conditional, Match, PenaltyOption)
};

class ComparePenaltyOptionDefined : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

// The side's score less its opponents' against `Difference` (5 - 3 = 2 for a side two points
// up), so a tree can choose by the scoreboard. Fails unless the side is one of the match's two.
class CompareScoreDifference : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::CompareOperation Operation = BT::CompareOperation::EqualTo;
    BT::SharedInt Difference;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareScoreDifference, BT::Conditional, Match, Team, Operation, Difference)
};

// A chance from a player's ratings, for the offences and errors that come from what a player
// does. t is his current (condition-scaled) `Attribute` / 100; in a contest with `Opponent`
// (when that variable is set) it is 0.5 + (his attribute - the opponent's `OpponentAttribute`)
// / 200, so level players stand at the middle. Success with the chance `Scale` x
// Lerp(`ChanceAtLowest`, `ChanceAtHighest`, t), on one draw of the game's generator each time
// it runs; Failure without a player (and then nothing is drawn).
class CompareAttributeChance : public BT::Conditional {
public:
    SharedPlayer Player;
    PlayerAttribute Attribute = PlayerAttribute::Mental;
    SharedPlayer Opponent;
    PlayerAttribute OpponentAttribute = PlayerAttribute::Mental;
    BT::SharedFloat ChanceAtLowest = 0.0f;
    BT::SharedFloat ChanceAtHighest = 0.0f;
    BT::SharedFloat Scale = 1.0f;
    BT::TaskStatus OnUpdate() override;
    // The chance before the draw; 0 without a player.
    float Chance() const;

    ENGINE_FIELDS_AFTER(CompareAttributeChance, BT::Conditional, Player, Attribute, Opponent, OpponentAttribute,
                        ChanceAtLowest, ChanceAtHighest, Scale)
};

class CompareKnockOnActive : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

class CompareKnockOnTeam : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareKnockOnTeam, BT::Conditional, Match, Player)
};

class CompareAdvantageTeam : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareAdvantageTeam, BT::Conditional, Match, Player)
};

class CompareBreakdownAnyEngaged : public BT::Conditional {
public:
    SharedMatch Match;
    bool CurrentBreakdown = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBreakdownAnyEngaged, BT::Conditional, Match, CurrentBreakdown)
};

class CompareBreakdownDistance : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedFloat Range;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBreakdownDistance, BT::Conditional, Match, Player, Range)
};

class CompareBreakdownFullyNear : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBreakdownFullyNear, BT::Conditional, Match, Team, Compare)
};

class CompareBreakdownHalfBack : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBreakdownHalfBack, BT::Conditional, Match, Team, Player)
};

class CompareBreakdownImmediateWin : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;
};

class CompareBreakdownSide : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedBool CompareLeft;
    BT::TaskStatus OnUpdate() override;
};

class CompareBreakdownWinningTeam : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareBreakdownWinningTeam, BT::Conditional, Match, Team)
};

class CompareMaulIsPushingForward : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareMaulIsPushingForward, BT::Conditional, Match)
};

class CompareLineoutPhase : public BT::Conditional {
public:
    SharedMatch Match;
    LineoutPhase Phase = LineoutPhase::Arrive;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareLineoutPhase, BT::Conditional, Match, Phase)
};

class CompareScrumPhase : public BT::Conditional {
public:
    SharedMatch Match;
    ScrumPhase Phase = ScrumPhase::Arrive;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareScrumPhase, BT::Conditional, Match, Phase)
};

class CompareScrumPushCount : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedInt PushCount;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(CompareScrumPushCount, BT::Conditional, Match, PushCount)
};

// ---- [Registration]

// Registers the variable types, enumerations and tasks above under their namespace-qualified
// names ("RugbyBase.MatchBehavior.PlayPeriod").
void RegisterMatchBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::MatchBehavior
