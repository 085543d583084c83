#pragma once
// The rules tree's vocabulary: the tasks with which the authored rules tree applies the laws.
// Every task reads the match of its "Match" variable; a task without a match fails.
//
// Sections: [Variable types] [Periods, clock and restarts] [Messages, knock-ons, advantage and
// breakdowns] [Conditions] [Registration]
#include <cstdint>
#include <string>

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
    static constexpr auto Fields() {
        return Engine::Fields<PlayPeriod>(
            Engine::Field("Match", &PlayPeriod::Match),
            Engine::Field("PeriodToPlay", &PlayPeriod::PeriodToPlay),
            Engine::Field("InitialPeriod", &PlayPeriod::InitialPeriod),
            Engine::Field("SkipPlayerPositions", &PlayPeriod::SkipPlayerPositions));
    }
};

class AdvancePeriod : public BT::Action {
public:
    SharedMatchPeriod Period;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<AdvancePeriod>(
            Engine::Field("Period", &AdvancePeriod::Period));
    }
};

class EndPeriod : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EndPeriod>(
            Engine::Field("Match", &EndPeriod::Match));
    }
};

class PauseClock : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<PauseClock>(
            Engine::Field("Match", &PauseClock::Match));
    }
};

class ResumeClock : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResumeClock>(
            Engine::Field("Match", &ResumeClock::Match));
    }
};

class ChangeEnds : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ChangeEnds>(
            Engine::Field("Match", &ChangeEnds::Match));
    }
};

class MatchCommand : public BT::Action {
public:
    enum class CommandType : int32_t { ChangeEnds = 0, NotifyTeamsEnterPitch = 1, NotifyTeamsLeavePitch = 2 };
    SharedMatch Match;
    CommandType Command = CommandType::ChangeEnds;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<MatchCommand>(
            Engine::Field("Match", &MatchCommand::Match),
            Engine::Field("Command", &MatchCommand::Command));
    }
};

class SetKickoffTeam : public BT::Action {
public:
    enum class KickOffTeam : int32_t { HomeTeam = 0, AwayTeam = 1, UserTeam = 2, AITeam = 3 };
    SharedMatch Match;
    KickOffTeam TeamToKickOff = KickOffTeam::HomeTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetKickoffTeam>(
            Engine::Field("Match", &SetKickoffTeam::Match),
            Engine::Field("TeamToKickOff", &SetKickoffTeam::TeamToKickOff));
    }
};

class FlipKickoffTeam : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FlipKickoffTeam>(
            Engine::Field("Match", &FlipKickoffTeam::Match));
    }
};

class SetPossessionTeam : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetPossessionTeam>(
            Engine::Field("Match", &SetPossessionTeam::Match),
            Engine::Field("Team", &SetPossessionTeam::Team));
    }
};

class SetupRestartOfPlayState : public BT::Action {
public:
    SharedMatch Match;
    SharedMatchState State;
    BT::SharedVector2 ReferencePosition;
    SharedTeam PossessionTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetupRestartOfPlayState>(
            Engine::Field("Match", &SetupRestartOfPlayState::Match),
            Engine::Field("State", &SetupRestartOfPlayState::State),
            Engine::Field("ReferencePosition", &SetupRestartOfPlayState::ReferencePosition),
            Engine::Field("PossessionTeam", &SetupRestartOfPlayState::PossessionTeam));
    }
};

class TransitionMatchState : public BT::Action {
public:
    SharedMatch Match;
    RugbyBase::Match::MatchState State = RugbyBase::Match::MatchState::KickOff;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<TransitionMatchState>(
            Engine::Field("Match", &TransitionMatchState::Match),
            Engine::Field("State", &TransitionMatchState::State));
    }
};

class DoPreparedSubstitutions : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedBool InactivePlayersBecomeSubs = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<DoPreparedSubstitutions>(
            Engine::Field("Match", &DoPreparedSubstitutions::Match),
            Engine::Field("InactivePlayersBecomeSubs", &DoPreparedSubstitutions::InactivePlayersBecomeSubs));
    }
};

class SkipToPosition : public BT::Action {
public:
    SharedMatch Match;
    bool AndClear = true;
    bool AndClearEvents = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SkipToPosition>(
            Engine::Field("Match", &SkipToPosition::Match),
            Engine::Field("AndClear", &SkipToPosition::AndClear),
            Engine::Field("AndClearEvents", &SkipToPosition::AndClearEvents));
    }
};

class GetRemainingTime : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedFloat Value;
    bool MatchTime = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetRemainingTime>(
            Engine::Field("Match", &GetRemainingTime::Match),
            Engine::Field("Value", &GetRemainingTime::Value),
            Engine::Field("MatchTime", &GetRemainingTime::MatchTime));
    }
};

class ClampLineoutPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClampLineoutPosition>(
            Engine::Field("Match", &ClampLineoutPosition::Match),
            Engine::Field("ReferencePosition", &ClampLineoutPosition::ReferencePosition),
            Engine::Field("DistanceFromTryLine", &ClampLineoutPosition::DistanceFromTryLine));
    }
};

class ClampPenaltyPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTouchLine = 5.0f;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClampPenaltyPosition>(
            Engine::Field("Match", &ClampPenaltyPosition::Match),
            Engine::Field("ReferencePosition", &ClampPenaltyPosition::ReferencePosition),
            Engine::Field("DistanceFromTouchLine", &ClampPenaltyPosition::DistanceFromTouchLine),
            Engine::Field("DistanceFromTryLine", &ClampPenaltyPosition::DistanceFromTryLine));
    }
};

class ClampScrumPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 ReferencePosition;
    float DistanceFromTouchLine = 5.0f;
    float DistanceFromTryLine = 5.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClampScrumPosition>(
            Engine::Field("Match", &ClampScrumPosition::Match),
            Engine::Field("ReferencePosition", &ClampScrumPosition::ReferencePosition),
            Engine::Field("DistanceFromTouchLine", &ClampScrumPosition::DistanceFromTouchLine),
            Engine::Field("DistanceFromTryLine", &ClampScrumPosition::DistanceFromTryLine));
    }
};

class SetDropoutPosition : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam NextPossessionTeam;
    BT::SharedVector2 ReferencePosition;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetDropoutPosition>(
            Engine::Field("Match", &SetDropoutPosition::Match),
            Engine::Field("NextPossessionTeam", &SetDropoutPosition::NextPossessionTeam),
            Engine::Field("ReferencePosition", &SetDropoutPosition::ReferencePosition));
    }
};

class SetConversionPosition : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam NextPossessionTeam;
    BT::SharedVector2 ReferencePosition;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetConversionPosition>(
            Engine::Field("Match", &SetConversionPosition::Match),
            Engine::Field("NextPossessionTeam", &SetConversionPosition::NextPossessionTeam),
            Engine::Field("ReferencePosition", &SetConversionPosition::ReferencePosition));
    }
};

class SkipPositionsAvailable : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<SkipPositionsAvailable, BT::Conditional>(
            Engine::Field("Match", &SkipPositionsAvailable::Match));
    }
};

// ---- [Messages, knock-ons, advantage and breakdowns]

class PopQueuedMessage : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage BaseMessage;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<PopQueuedMessage>(
            Engine::Field("Match", &PopQueuedMessage::Match),
            Engine::Field("BaseMessage", &PopQueuedMessage::BaseMessage));
    }
};

class ClearQueuedMessages : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage BaseMessage;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClearQueuedMessages>(
            Engine::Field("Match", &ClearQueuedMessages::Match),
            Engine::Field("BaseMessage", &ClearQueuedMessages::BaseMessage));
    }
};

class GetReferencePlayer : public BT::Action {
public:
    SharedBaseMessage Message;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetReferencePlayer>(
            Engine::Field("Message", &GetReferencePlayer::Message),
            Engine::Field("Player", &GetReferencePlayer::Player));
    }
};

// The reason an infringement message carries (`InfringementType`), so a restart notice can
// pass on the offence a player reported. Failure for a message of another type or none.
class GetInfringementType : public BT::Action {
public:
    SharedBaseMessage Message;
    BT::SharedString InfringementType;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetInfringementType>(
            Engine::Field("Message", &GetInfringementType::Message),
            Engine::Field("InfringementType", &GetInfringementType::InfringementType));
    }
};

class GetReferenceTeam : public BT::Action {
public:
    SharedBaseMessage Message;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetReferenceTeam>(
            Engine::Field("Message", &GetReferenceTeam::Message),
            Engine::Field("Team", &GetReferenceTeam::Team));
    }
};

class GetBall : public BT::Action {
public:
    SharedMatch Match;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBall>(
            Engine::Field("Match", &GetBall::Match),
            Engine::Field("Ball", &GetBall::Ball));
    }
};

class GetPointsRules : public BT::Action {
public:
    enum class PointsType : int32_t { Try = 0, Conversion = 1, Penalty = 2, DropGoal = 3 };
    SharedMatch Match;
    PointsType Points = PointsType::Try;
    BT::SharedInt Value;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetPointsRules>(
            Engine::Field("Match", &GetPointsRules::Match),
            Engine::Field("Points", &GetPointsRules::Points),
            Engine::Field("Value", &GetPointsRules::Value));
    }
};

class StartKnockOn : public BT::Action {
public:
    SharedMatch Match;
    SharedBaseMessage Message;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<StartKnockOn>(
            Engine::Field("Match", &StartKnockOn::Match),
            Engine::Field("Message", &StartKnockOn::Message));
    }
};

class EndKnockOn : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedBool StartAdvantageToOpposingTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EndKnockOn>(
            Engine::Field("Match", &EndKnockOn::Match),
            Engine::Field("StartAdvantageToOpposingTeam", &EndKnockOn::StartAdvantageToOpposingTeam));
    }
};

class EndAdvantage : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EndAdvantage>(
            Engine::Field("Match", &EndAdvantage::Match));
    }
};

class GetAdvantagePosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetAdvantagePosition>(
            Engine::Field("Match", &GetAdvantagePosition::Match),
            Engine::Field("Position", &GetAdvantagePosition::Position));
    }
};

class GetKnockOnPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetKnockOnPosition>(
            Engine::Field("Match", &GetKnockOnPosition::Match),
            Engine::Field("Position", &GetKnockOnPosition::Position));
    }
};

class RequestPenaltyOption : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    RugbyBase::Match::PenaltyOption PenaltyOption = RugbyBase::Match::PenaltyOption::TapAndGo;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<RequestPenaltyOption>(
            Engine::Field("Match", &RequestPenaltyOption::Match),
            Engine::Field("Team", &RequestPenaltyOption::Team),
            Engine::Field("PenaltyOption", &RequestPenaltyOption::PenaltyOption));
    }
};

class ResetPotentialMaul : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResetPotentialMaul>(
            Engine::Field("Match", &ResetPotentialMaul::Match));
    }
};

class FreezeBallWithBreakdown : public BT::Action {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FreezeBallWithBreakdown>(
            Engine::Field("Match", &FreezeBallWithBreakdown::Match));
    }
};

class GetBreakdownPosition : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBreakdownPosition>(
            Engine::Field("Match", &GetBreakdownPosition::Match),
            Engine::Field("Position", &GetBreakdownPosition::Position));
    }
};

class GetLineoutThrower : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Thrower;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetLineoutThrower>(
            Engine::Field("Match", &GetLineoutThrower::Match),
            Engine::Field("Thrower", &GetLineoutThrower::Thrower));
    }
};

class IsAdvantageOver : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedFloat PitchGainToComplete = 5.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsAdvantageOver, BT::Conditional>(
            Engine::Field("Match", &IsAdvantageOver::Match),
            Engine::Field("PitchGainToComplete", &IsAdvantageOver::PitchGainToComplete));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareMatchState, BT::Conditional>(
            Engine::Field("Match", &CompareMatchState::Match),
            Engine::Field("State", &CompareMatchState::State));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsMatchInControl, BT::Conditional>(
            Engine::Field("Match", &IsMatchInControl::Match),
            Engine::Field("InControl", &IsMatchInControl::InControl));
    }
};

class IsMatchOver : public BT::Conditional {
public:
    SharedMatch Match;
    bool IsOver = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsMatchOver, BT::Conditional>(
            Engine::Field("Match", &IsMatchOver::Match),
            Engine::Field("IsOver", &IsMatchOver::IsOver));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareMessageName, BT::Conditional>(
            Engine::Field("Message", &CompareMessageName::Message),
            Engine::Field("Name", &CompareMessageName::Name));
    }
};

class CompareReferenceBall : public BT::Conditional {
public:
    SharedBaseMessage BaseMessage;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareReferenceBall, BT::Conditional>(
            Engine::Field("BaseMessage", &CompareReferenceBall::BaseMessage),
            Engine::Field("Ball", &CompareReferenceBall::Ball));
    }
};

class ComparePenaltyOption : public BT::Conditional {
public:
    SharedMatch Match;
    RugbyBase::Match::PenaltyOption PenaltyOption = RugbyBase::Match::PenaltyOption::TapAndGo;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<ComparePenaltyOption, BT::Conditional>(
            Engine::Field("Match", &ComparePenaltyOption::Match),
            Engine::Field("PenaltyOption", &ComparePenaltyOption::PenaltyOption));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareScoreDifference, BT::Conditional>(
            Engine::Field("Match", &CompareScoreDifference::Match),
            Engine::Field("Team", &CompareScoreDifference::Team),
            Engine::Field("Operation", &CompareScoreDifference::Operation),
            Engine::Field("Difference", &CompareScoreDifference::Difference));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareAttributeChance, BT::Conditional>(
            Engine::Field("Player", &CompareAttributeChance::Player),
            Engine::Field("Attribute", &CompareAttributeChance::Attribute),
            Engine::Field("Opponent", &CompareAttributeChance::Opponent),
            Engine::Field("OpponentAttribute", &CompareAttributeChance::OpponentAttribute),
            Engine::Field("ChanceAtLowest", &CompareAttributeChance::ChanceAtLowest),
            Engine::Field("ChanceAtHighest", &CompareAttributeChance::ChanceAtHighest),
            Engine::Field("Scale", &CompareAttributeChance::Scale));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareKnockOnTeam, BT::Conditional>(
            Engine::Field("Match", &CompareKnockOnTeam::Match),
            Engine::Field("Player", &CompareKnockOnTeam::Player));
    }
};

class CompareAdvantageTeam : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareAdvantageTeam, BT::Conditional>(
            Engine::Field("Match", &CompareAdvantageTeam::Match),
            Engine::Field("Player", &CompareAdvantageTeam::Player));
    }
};

class CompareBreakdownAnyEngaged : public BT::Conditional {
public:
    SharedMatch Match;
    bool CurrentBreakdown = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareBreakdownAnyEngaged, BT::Conditional>(
            Engine::Field("Match", &CompareBreakdownAnyEngaged::Match),
            Engine::Field("CurrentBreakdown", &CompareBreakdownAnyEngaged::CurrentBreakdown));
    }
};

class CompareBreakdownDistance : public BT::Conditional {
public:
    SharedMatch Match;
    SharedPlayer Player;
    BT::SharedFloat Range;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareBreakdownDistance, BT::Conditional>(
            Engine::Field("Match", &CompareBreakdownDistance::Match),
            Engine::Field("Player", &CompareBreakdownDistance::Player),
            Engine::Field("Range", &CompareBreakdownDistance::Range));
    }
};

class CompareBreakdownFullyNear : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareBreakdownFullyNear, BT::Conditional>(
            Engine::Field("Match", &CompareBreakdownFullyNear::Match),
            Engine::Field("Team", &CompareBreakdownFullyNear::Team),
            Engine::Field("Compare", &CompareBreakdownFullyNear::Compare));
    }
};

class CompareBreakdownHalfBack : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareBreakdownHalfBack, BT::Conditional>(
            Engine::Field("Match", &CompareBreakdownHalfBack::Match),
            Engine::Field("Team", &CompareBreakdownHalfBack::Team),
            Engine::Field("Player", &CompareBreakdownHalfBack::Player));
    }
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

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareBreakdownWinningTeam, BT::Conditional>(
            Engine::Field("Match", &CompareBreakdownWinningTeam::Match),
            Engine::Field("Team", &CompareBreakdownWinningTeam::Team));
    }
};

class CompareMaulIsPushingForward : public BT::Conditional {
public:
    SharedMatch Match;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareMaulIsPushingForward, BT::Conditional>(
            Engine::Field("Match", &CompareMaulIsPushingForward::Match));
    }
};

class CompareLineoutPhase : public BT::Conditional {
public:
    SharedMatch Match;
    LineoutPhase Phase = LineoutPhase::Arrive;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareLineoutPhase, BT::Conditional>(
            Engine::Field("Match", &CompareLineoutPhase::Match),
            Engine::Field("Phase", &CompareLineoutPhase::Phase));
    }
};

class CompareScrumPhase : public BT::Conditional {
public:
    SharedMatch Match;
    ScrumPhase Phase = ScrumPhase::Arrive;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareScrumPhase, BT::Conditional>(
            Engine::Field("Match", &CompareScrumPhase::Match),
            Engine::Field("Phase", &CompareScrumPhase::Phase));
    }
};

class CompareScrumPushCount : public BT::Conditional {
public:
    SharedMatch Match;
    BT::SharedInt PushCount;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareScrumPushCount, BT::Conditional>(
            Engine::Field("Match", &CompareScrumPushCount::Match),
            Engine::Field("PushCount", &CompareScrumPushCount::PushCount));
    }
};

// ---- [Registration]

// Registers the variable types, enumerations and tasks above under their namespace-qualified
// names ("RugbyBase.MatchBehavior.PlayPeriod").
void RegisterMatchBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::MatchBehavior
