#pragma once
// The director tree's vocabulary: small tasks that read the director (or the match) from a
// bound variable and call one director operation. None of them logs; a task fails when the
// operation reports false, when a condition does not hold, or for a value it does not handle.
//
// Sections: [Variable types] [Conditions] [Actions] [Registration]
#include <cstdint>

#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "engine/Ref.h"
#include "match/Director.h"
#include "match/MatchBehaviorTasks.h"
#include "engine/Fields.h"

namespace RugbyBase::DirectorBehavior {

// ---- [Variable types]

using SharedDirector = BT::SharedVariable<Engine::Ref<RugbyBase::Director>>;
using SharedDirectorState = BT::SharedVariable<RugbyBase::DirectorState>;
using SharedDirectorPlayerDestination = BT::SharedVariable<RugbyBase::DirectorPlayerDestination>;
using SharedMatch = MatchBehavior::SharedMatch;

// ---- [Conditions]

class CanSkipPositions : public BT::Conditional {
public:
    SharedDirector Director;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<CanSkipPositions, BT::Conditional>(
            Engine::Field("Director", &CanSkipPositions::Director));
    }
};

class TestAndClearSkipPressed : public BT::Conditional {
public:
    BT::SharedBool SkipStatus;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<TestAndClearSkipPressed, BT::Conditional>(
            Engine::Field("SkipStatus", &TestAndClearSkipPressed::SkipStatus));
    }
};

class TestMatchType : public BT::Conditional {
public:
    SharedDirector Director;
    int32_t TypeToCompare = 0;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::FieldsAfter<TestMatchType, BT::Conditional>(
            Engine::Field("Director", &TestMatchType::Director),
            Engine::Field("TypeToCompare", &TestMatchType::TypeToCompare));
    }
};

class WillTeamPerformHaka : public BT::Conditional {
public:
    enum class HakaTeam : int32_t { HomeTeam = 0, AwayTeam = 1, EitherTeam = 2 };
    SharedDirector Director;
    HakaTeam TeamToCheck = HakaTeam::HomeTeam;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<WillTeamPerformHaka>(
            Engine::Field("Director", &WillTeamPerformHaka::Director),
            Engine::Field("TeamToCheck", &WillTeamPerformHaka::TeamToCheck));
    }
};

// ---- [Actions]

class ClearSkipPressed : public BT::Action {
public:
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }
};

class PerformHaka : public BT::Action {
public:
    SharedDirector MatchDirector;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<PerformHaka>(
            Engine::Field("MatchDirector", &PerformHaka::MatchDirector));
    }
};

class ResetAllPlayers : public BT::Action {
public:
    SharedDirector MatchDirector;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ResetAllPlayers>(
            Engine::Field("MatchDirector", &ResetAllPlayers::MatchDirector));
    }
};

// Posts the starting score of a match that begins part-way, when the task starts.
class SetInitialState : public BT::Action {
public:
    SharedMatch Match;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    static constexpr auto Fields() {
        return Engine::Fields<SetInitialState>(
            Engine::Field("Match", &SetInitialState::Match));
    }
};

class SetMatchDirectorState : public BT::Action {
public:
    SharedDirector MatchDirector;
    DirectorState::HighLevelState HighLevelStateToSet = DirectorState::HighLevelState::Uninitialised;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetMatchDirectorState>(
            Engine::Field("MatchDirector", &SetMatchDirectorState::MatchDirector),
            Engine::Field("HighLevelStateToSet", &SetMatchDirectorState::HighLevelStateToSet));
    }
};

class SetPlayersDestination : public BT::Action {
public:
    SharedDirector Director;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    bool SetSkipPositions = false;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetPlayersDestination>(
            Engine::Field("Director", &SetPlayersDestination::Director),
            Engine::Field("Destination", &SetPlayersDestination::Destination),
            Engine::Field("SetSkipPositions", &SetPlayersDestination::SetSkipPositions));
    }
};

class SetPlayersPositions : public BT::Action {
public:
    SharedDirector Director;
    DirectorPlayerAbsolutePosition Position = DirectorPlayerAbsolutePosition::SkipToStoredDestination;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SetPlayersPositions>(
            Engine::Field("Director", &SetPlayersPositions::Director),
            Engine::Field("Position", &SetPlayersPositions::Position));
    }
};

class SkipPlayersToDestination : public BT::Action {
public:
    SharedDirector Director;
    SharedDirectorPlayerDestination Destination;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<SkipPlayersToDestination>(
            Engine::Field("Director", &SkipPlayersToDestination::Director),
            Engine::Field("Destination", &SkipPlayersToDestination::Destination));
    }
};

class StadiumCommand : public BT::Action {
public:
    enum class DirectorStadiumCommand : int32_t { OpenTunnelGate = 0, CloseTunnelGate = 1 };
    SharedDirector Director;
    DirectorStadiumCommand Command = DirectorStadiumCommand::OpenTunnelGate;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<StadiumCommand>(
            Engine::Field("Director", &StadiumCommand::Director),
            Engine::Field("Command", &StadiumCommand::Command));
    }
};

class StorePlayersSkipPositions : public BT::Action {
public:
    SharedDirector Director;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<StorePlayersSkipPositions>(
            Engine::Field("Director", &StorePlayersSkipPositions::Director),
            Engine::Field("Destination", &StorePlayersSkipPositions::Destination));
    }
};

class WaitPlayersAtDestination : public BT::Action {
public:
    SharedDirector Director;
    SharedDirectorPlayerDestination Destination;
    float Timeout = 0.0f;
    void OnStart() override { _elapsedTime = 0.0f; }
    BT::TaskStatus OnUpdate() override;

private:
    float _elapsedTime = 0.0f;

public:
    static constexpr auto Fields() {
        return Engine::Fields<WaitPlayersAtDestination>(
            Engine::Field("Director", &WaitPlayersAtDestination::Director),
            Engine::Field("Destination", &WaitPlayersAtDestination::Destination),
            Engine::Field("Timeout", &WaitPlayersAtDestination::Timeout));
    }
};

// ---- [Registration]

// Registers the director tree's tasks, enumerations and variable types (and the match's).
void RegisterDirectorBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::DirectorBehavior
