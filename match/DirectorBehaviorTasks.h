/*
 * Declares the tasks a behavior tree uses to steer the director before, during and after play.
 * Conditionals answer a question, actions give an order, and both do so within a single update
 * except WaitPlayersAtDestination, which can stay Running and keeps its own clock. Settings are
 * either shared variables, which other tasks can change while the tree runs, or plain values fixed
 * in the tree's text. The field macros list what a tree may set, so a new setting has to be added
 * there as well as declared.
 */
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

    ENGINE_FIELDS_AFTER(CanSkipPositions, BT::Conditional, Director)
};

// A test with a side effect: success lowers the bound flag. Place it where the press is really
// meant to be used up, because a second test of the same variable fails afterwards.
class TestAndClearSkipPressed : public BT::Conditional {
public:
    BT::SharedBool SkipStatus;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(TestAndClearSkipPressed, BT::Conditional, SkipStatus)
};

// Compares against a plain integer, and the default 0 is a real value to compare with, not a
// wildcard.
class TestMatchType : public BT::Conditional {
public:
    SharedDirector Director;
    int32_t TypeToCompare = 0;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS_AFTER(TestMatchType, BT::Conditional, Director, TypeToCompare)
};

// Looks only at the team data of the match. It says that a side is marked as performing, not that
// a haka has begun or which side the director will choose when both are marked.
class WillTeamPerformHaka : public BT::Conditional {
public:
    enum class HakaTeam : int32_t { HomeTeam = 0, AwayTeam = 1, EitherTeam = 2 };
    SharedDirector Director;
    HakaTeam TeamToCheck = HakaTeam::HomeTeam;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(WillTeamPerformHaka, Director, TeamToCheck)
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

    ENGINE_FIELDS(PerformHaka, MatchDirector)
};

class ResetAllPlayers : public BT::Action {
public:
    SharedDirector MatchDirector;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ResetAllPlayers, MatchDirector)
};

// Posts the starting score of a match that begins part-way, when the task starts.
class SetInitialState : public BT::Action {
public:
    SharedMatch Match;
    void OnStart() override;
    // The work is done in OnStart, so one run posts the score once however often it is updated. No
    // earlier run is remembered: starting the task again posts the score again.
    BT::TaskStatus OnUpdate() override { return BT::TaskStatus::Success; }

    ENGINE_FIELDS(SetInitialState, Match)
};

// The state is a fixed setting of this task, so a tree needs one such task for each state it
// switches to.
class SetMatchDirectorState : public BT::Action {
public:
    SharedDirector MatchDirector;
    DirectorState::HighLevelState HighLevelStateToSet = DirectorState::HighLevelState::Uninitialised;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetMatchDirectorState, MatchDirector, HighLevelStateToSet)
};

class SetPlayersDestination : public BT::Action {
public:
    SharedDirector Director;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    // When true, the same destination is also stored as the place to skip to, which lets a later
    // CanSkipPositions succeed while the players are still on their way.
    bool SetSkipPositions = false;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetPlayersDestination, Director, Destination, SetSkipPositions)
};

class SetPlayersPositions : public BT::Action {
public:
    SharedDirector Director;
    // The default relies on positions stored beforehand, by StorePlayersSkipPositions or by
    // SetPlayersDestination with SetSkipPositions on.
    DirectorPlayerAbsolutePosition Position = DirectorPlayerAbsolutePosition::SkipToStoredDestination;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SetPlayersPositions, Director, Position)
};

// Stores and jumps in one task, so unlike SetPlayersPositions it needs no earlier store. The
// destination is a shared variable, read when the task runs, so an earlier task can choose it.
class SkipPlayersToDestination : public BT::Action {
public:
    SharedDirector Director;
    SharedDirectorPlayerDestination Destination;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(SkipPlayersToDestination, Director, Destination)
};

class StadiumCommand : public BT::Action {
public:
    enum class DirectorStadiumCommand : int32_t { OpenTunnelGate = 0, CloseTunnelGate = 1 };
    SharedDirector Director;
    DirectorStadiumCommand Command = DirectorStadiumCommand::OpenTunnelGate;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(StadiumCommand, Director, Command)
};

// The first half of a skip. Follow it with SetPlayersPositions set to SkipToStoredDestination,
// perhaps much later, once the user asks to skip.
class StorePlayersSkipPositions : public BT::Action {
public:
    SharedDirector Director;
    DirectorPlayerDestination Destination = DirectorPlayerDestination::NoDestination;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(StorePlayersSkipPositions, Director, Destination)
};

class WaitPlayersAtDestination : public BT::Action {
public:
    SharedDirector Director;
    SharedDirectorPlayerDestination Destination;
    // In the unit of the frame's delta time, seconds. Left at 0, the task fails on its first
    // update with a positive delta unless the players have already arrived.
    float Timeout = 0.0f;
    // The task object outlives one run, so the clock is set back at each start; otherwise a second
    // wait would begin with the time the first had used.
    void OnStart() override { _elapsedTime = 0.0f; }
    BT::TaskStatus OnUpdate() override;

private:
    // Progress of the current run, not a setting, and for that reason private and absent from the
    // field list.
    float _elapsedTime = 0.0f;

public:
    ENGINE_FIELDS(WaitPlayersAtDestination, Director, Destination, Timeout)
};

// ---- [Registration]

// Registers the director tree's tasks, enumerations and variable types (and the match's).
void RegisterDirectorBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::DirectorBehavior
