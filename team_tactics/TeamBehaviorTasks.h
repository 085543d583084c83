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
bool PassesTrackerKeepTest(const Player& player, float teamRelativeBallY);
// The moving-intersection time of the player onto the ball's path (NaN when it cannot reach it).
float InterceptTime(const Player& player, const Ball& ball);
float TeamRelativeBallY(const Team& team, const Ball& ball);

class GetBestBallChaser final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Chaser;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestBallChaser>(
            Engine::Field("Team", &GetBestBallChaser::Team),
            Engine::Field("Chaser", &GetBestBallChaser::Chaser));
    }
};

class GetBestSupportingPlayers final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer SupporterA;
    SharedPlayer SupporterB;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestSupportingPlayers>(
            Engine::Field("Team", &GetBestSupportingPlayers::Team),
            Engine::Field("SupporterA", &GetBestSupportingPlayers::SupporterA),
            Engine::Field("SupporterB", &GetBestSupportingPlayers::SupporterB));
    }
};

class GetBestTackleChasers final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer ChaserA;
    SharedPlayer ChaserB;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestTackleChasers>(
            Engine::Field("Team", &GetBestTackleChasers::Team),
            Engine::Field("ChaserA", &GetBestTackleChasers::ChaserA),
            Engine::Field("ChaserB", &GetBestTackleChasers::ChaserB));
    }
};

class GetBestTracker final : public BT::Action {
public:
    SharedBall Ball;
    SharedTeam Team;
    SharedPlayer Tracker;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestTracker>(
            Engine::Field("Ball", &GetBestTracker::Ball),
            Engine::Field("Team", &GetBestTracker::Team),
            Engine::Field("Tracker", &GetBestTracker::Tracker));
    }
};

class IsPotentialChaserBetter final : public BT::Conditional {
public:
    enum class Comparison : int32_t {
        DistanceToBallBounce = 0,
        EstimatedTimeToBallIntercept = 1,
        EstimatedCostToBallIntercept = 2,
    };
    SharedPlayer CurrentChaser;
    SharedPlayer PotentialChaser;
    SharedTeam Team;  // declared for the tree, not read
    Comparison Comparer = Comparison::EstimatedCostToBallIntercept;
    float NearerRangeDelta = 0.0f;

    static float CostOf(const Player& player, Comparison comparison);
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsPotentialChaserBetter, BT::Conditional>(
            Engine::Field("CurrentChaser", &IsPotentialChaserBetter::CurrentChaser),
            Engine::Field("PotentialChaser", &IsPotentialChaserBetter::PotentialChaser),
            Engine::Field("Team", &IsPotentialChaserBetter::Team),
            Engine::Field("Comparer", &IsPotentialChaserBetter::Comparer),
            Engine::Field("NearerRangeDelta", &IsPotentialChaserBetter::NearerRangeDelta));
    }
};

class IsPotentialTrackerBetter final : public BT::Conditional {
public:
    SharedTeam Team;
    SharedBall Ball;
    SharedPlayer CurrentTracker;
    SharedPlayer PotentialTracker;
    float NearerDelta = 0.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<IsPotentialTrackerBetter, BT::Conditional>(
            Engine::Field("Team", &IsPotentialTrackerBetter::Team),
            Engine::Field("Ball", &IsPotentialTrackerBetter::Ball),
            Engine::Field("CurrentTracker", &IsPotentialTrackerBetter::CurrentTracker),
            Engine::Field("PotentialTracker", &IsPotentialTrackerBetter::PotentialTracker),
            Engine::Field("NearerDelta", &IsPotentialTrackerBetter::NearerDelta));
    }
};

// ---- [Conditionals]

class CompareControlledPlayerValid final : public BT::Conditional {
public:
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CompareControlledPlayerValid, BT::Conditional>(
            Engine::Field("Team", &CompareControlledPlayerValid::Team),
            Engine::Field("Compare", &CompareControlledPlayerValid::Compare));
    }
};

class ComparePossession final : public BT::Conditional {
public:
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ComparePossession>(
            Engine::Field("Team", &ComparePossession::Team),
            Engine::Field("Compare", &ComparePossession::Compare));
    }
};

class ComparePossessionEntering22 final : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<ComparePossessionEntering22, BT::Conditional>(
            Engine::Field("Match", &ComparePossessionEntering22::Match),
            Engine::Field("Team", &ComparePossessionEntering22::Team),
            Engine::Field("Compare", &ComparePossessionEntering22::Compare));
    }
};

class ComparePossessionEnteringInGoal final : public BT::Conditional {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedBool Compare = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ComparePossessionEnteringInGoal>(
            Engine::Field("Match", &ComparePossessionEnteringInGoal::Match),
            Engine::Field("Team", &ComparePossessionEnteringInGoal::Team),
            Engine::Field("Compare", &ComparePossessionEnteringInGoal::Compare));
    }
};

class CompareUserControlled final : public BT::Conditional {
public:
    SharedTeam Team;
    bool Compare = true;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<CompareUserControlled>(
            Engine::Field("Team", &CompareUserControlled::Team),
            Engine::Field("Compare", &CompareUserControlled::Compare));
    }
};

// ---- [Look-ups]

class GetPossessionTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetPossessionTeam>(
            Engine::Field("Match", &GetPossessionTeam::Match),
            Engine::Field("TargetVariable", &GetPossessionTeam::TargetVariable));
    }
};

class GetNonPossessionTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetNonPossessionTeam>(
            Engine::Field("Match", &GetNonPossessionTeam::Match),
            Engine::Field("TargetVariable", &GetNonPossessionTeam::TargetVariable));
    }
};

class GetOpposingTeam final : public BT::Action {
public:
    SharedTeam Team;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetOpposingTeam>(
            Engine::Field("Team", &GetOpposingTeam::Team),
            Engine::Field("TargetVariable", &GetOpposingTeam::TargetVariable));
    }
};

class GetTeamFromPlayer final : public BT::Action {
public:
    SharedPlayer Player;
    BT::SharedBool ReturnOppositionTeam = false;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetTeamFromPlayer>(
            Engine::Field("Player", &GetTeamFromPlayer::Player),
            Engine::Field("ReturnOppositionTeam", &GetTeamFromPlayer::ReturnOppositionTeam),
            Engine::Field("TargetVariable", &GetTeamFromPlayer::TargetVariable));
    }
};

class GetDefensiveTeamFromPosition final : public BT::Action {
public:
    SharedMatch Match;
    BT::SharedVector2 Position;
    BT::SharedBool ReturnOppositionTeam = false;
    SharedTeam TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetDefensiveTeamFromPosition>(
            Engine::Field("Match", &GetDefensiveTeamFromPosition::Match),
            Engine::Field("Position", &GetDefensiveTeamFromPosition::Position),
            Engine::Field("ReturnOppositionTeam", &GetDefensiveTeamFromPosition::ReturnOppositionTeam),
            Engine::Field("TargetVariable", &GetDefensiveTeamFromPosition::TargetVariable));
    }
};

class GetTeamHeading final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Player;
    BT::SharedFloat TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetTeamHeading>(
            Engine::Field("Team", &GetTeamHeading::Team),
            Engine::Field("Player", &GetTeamHeading::Player),
            Engine::Field("TargetVariable", &GetTeamHeading::TargetVariable));
    }
};

class GetPlayerInPosition final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayerPosition PlayerPosition;
    SharedPlayerSide PlayerSide;
    bool Fallback = true;
    SharedPlayer StoreResult;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetPlayerInPosition>(
            Engine::Field("Team", &GetPlayerInPosition::Team),
            Engine::Field("PlayerPosition", &GetPlayerInPosition::PlayerPosition),
            Engine::Field("PlayerSide", &GetPlayerInPosition::PlayerSide),
            Engine::Field("Fallback", &GetPlayerInPosition::Fallback),
            Engine::Field("StoreResult", &GetPlayerInPosition::StoreResult));
    }
};

class GetPlayerEventCount final : public BT::Action {
public:
    SharedTeam Team;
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

    static constexpr auto Fields() {
        return Engine::Fields<GetTeamEventCount>(
            Engine::Field("Team", &GetTeamEventCount::Team),
            Engine::Field("EventType", &GetTeamEventCount::EventType),
            Engine::Field("Value", &GetTeamEventCount::Value));
    }
};

class GetRandomFormation final : public BT::Action {
public:
    std::vector<std::string> SourceFormations;
    BT::SharedString TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetRandomFormation>(
            Engine::Field("SourceFormations", &GetRandomFormation::SourceFormations),
            Engine::Field("TargetVariable", &GetRandomFormation::TargetVariable));
    }
};

class GetKickToGoalDefendFormation final : public BT::Action {
public:
    SharedMatch Match;
    SharedBall Ball;
    BT::SharedFloat CloseDistance = 22.0f;
    BT::SharedFloat MediumDistance = 40.0f;
    BT::SharedString SourceFormationClose;
    BT::SharedString SourceFormationMedium;
    BT::SharedString SourceFormationFar;
    BT::SharedString TargetVariable;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetKickToGoalDefendFormation>(
            Engine::Field("Match", &GetKickToGoalDefendFormation::Match),
            Engine::Field("Ball", &GetKickToGoalDefendFormation::Ball),
            Engine::Field("CloseDistance", &GetKickToGoalDefendFormation::CloseDistance),
            Engine::Field("MediumDistance", &GetKickToGoalDefendFormation::MediumDistance),
            Engine::Field("SourceFormationClose", &GetKickToGoalDefendFormation::SourceFormationClose),
            Engine::Field("SourceFormationMedium", &GetKickToGoalDefendFormation::SourceFormationMedium),
            Engine::Field("SourceFormationFar", &GetKickToGoalDefendFormation::SourceFormationFar),
            Engine::Field("TargetVariable", &GetKickToGoalDefendFormation::TargetVariable));
    }
};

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
    static constexpr float kMaximumDistance = 0.2f;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<IsAtFormationPositions>(
            Engine::Field("Team", &IsAtFormationPositions::Team));
    }
};

class MoveToFixedFormationPositions final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString FormationNamePossession;
    BT::SharedString FormationNameNonPossession;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<MoveToFixedFormationPositions>(
            Engine::Field("Match", &MoveToFixedFormationPositions::Match),
            Engine::Field("Team", &MoveToFixedFormationPositions::Team),
            Engine::Field("FormationNamePossession", &MoveToFixedFormationPositions::FormationNamePossession),
            Engine::Field("FormationNameNonPossession", &MoveToFixedFormationPositions::FormationNameNonPossession));
    }
};

class StopFixedFormationPositions final : public BT::Action {
public:
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<StopFixedFormationPositions>(
            Engine::Field("Team", &StopFixedFormationPositions::Team));
    }
};

class SetKickOffFormationForIntro final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedString FormationNamePossession;
    BT::SharedString FormationNameNonPossession;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetKickOffFormationForIntro>(
            Engine::Field("Team", &SetKickOffFormationForIntro::Team),
            Engine::Field("FormationNamePossession", &SetKickOffFormationForIntro::FormationNamePossession),
            Engine::Field("FormationNameNonPossession", &SetKickOffFormationForIntro::FormationNameNonPossession));
    }
};

class ResetPlayers final : public BT::Action {
public:
    SharedTeam Team;
    SharedBall Ball;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResetPlayers>(
            Engine::Field("Team", &ResetPlayers::Team),
            Engine::Field("Ball", &ResetPlayers::Ball));
    }
};

class SetControlledPlayer final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Player;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetControlledPlayer>(
            Engine::Field("Team", &SetControlledPlayer::Team),
            Engine::Field("Player", &SetControlledPlayer::Player));
    }
};

class UpdateTeamSkipPositions final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<UpdateTeamSkipPositions>(
            Engine::Field("Match", &UpdateTeamSkipPositions::Match),
            Engine::Field("Team", &UpdateTeamSkipPositions::Team));
    }
};

class ClearTeamSkipPositions final : public BT::Action {
public:
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClearTeamSkipPositions>(
            Engine::Field("Team", &ClearTeamSkipPositions::Team));
    }
};

// ---- [Events and messages]

class EndDowned final : public BT::Action {
public:
    SharedTeam Team;
    PlayerBehavior::SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EndDowned>(
            Engine::Field("Team", &EndDowned::Team),
            Engine::Field("Event", &EndDowned::Event));
    }
};

class EndEvent final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedString EventName;
    PlayerBehavior::SharedBaseEvent ExitEvent;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<EndEvent>(
            Engine::Field("Team", &EndEvent::Team),
            Engine::Field("EventName", &EndEvent::EventName),
            Engine::Field("ExitEvent", &EndEvent::ExitEvent));
    }
};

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

    static constexpr auto Fields() {
        return Engine::Fields<FireMessageOnTeam>(
            Engine::Field("Match", &FireMessageOnTeam::Match),
            Engine::Field("Team", &FireMessageOnTeam::Team),
            Engine::Field("MessageName", &FireMessageOnTeam::MessageName));
    }
};

class FireInfringementMessageOnTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedString MessageName;
    BT::SharedString InfringementType;
    SharedTeam AwardedTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<FireInfringementMessageOnTeam>(
            Engine::Field("Match", &FireInfringementMessageOnTeam::Match),
            Engine::Field("Team", &FireInfringementMessageOnTeam::Team),
            Engine::Field("MessageName", &FireInfringementMessageOnTeam::MessageName),
            Engine::Field("InfringementType", &FireInfringementMessageOnTeam::InfringementType),
            Engine::Field("AwardedTeam", &FireInfringementMessageOnTeam::AwardedTeam));
    }
};

}  // namespace RugbyBase::TeamBehavior
