#pragma once
// The side tree's breakdown and set-piece tasks (namespace RugbyBase::TeamBehavior): choosing
// responders and half-backs, allocating players and sending them their events, signalling
// scrum and lineout phases and decisions, feeding scrum pushes, reading results and tuning
// ranges, ending breakdowns and turning a caught lineout or a held-up tackle into a maul.
//
// Sections: [Variable kinds] [Allocation] [Results and look-ups] [Scrum] [Lineout] [Ending]
//           [Registration]
//
// Every task finishes in the tick it runs in (EndLineout and the two lineout getters may keep
// their branch Running) and keeps no state between runs, EndLineout's remembered lineout
// aside. Events are posted as clones, one per player; a shared event keeps the last values
// written into its reference fields.
#include <cstdint>
#include <memory>
#include <vector>

#include "behavior/Task.h"
#include "behavior/Variable.h"
#include "player_ai/PlayerEvents.h"
#include "players/PlayerPosition.h"
#include "team_tactics/Lineout.h"
#include "team_tactics/Scrum.h"
#include "team_tactics/TeamBehaviorTasks.h"
#include "engine/Fields.h"

namespace BT {
class TaskRegistry;
}

namespace RugbyBase::TeamBehavior {

// ---- [Variable kinds]

using SharedLineoutLength = BT::SharedVariable<Lineout::Length>;
using PlayerBehavior::SharedBaseEvent;

// The breakdown the match is contesting (or contested last), when it is one of the kinds.
ContestedBreakdown* CurrentContestedBreakdown(const RugbyBase::Match* match);
// The match a side plays in.
RugbyBase::Match* MatchOfTeam(const RugbyBase::Team* team);

// ---- [Allocation]

class AddToBreakdown final : public BT::Action {
public:
    SharedMatch Match;
    SharedPlayer Responder;
    bool HalfBack = false;
    bool CurrentBreakdown = true;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(AddToBreakdown, Match, Responder, HalfBack, CurrentBreakdown)
};

class AddToBreakdownSpecific final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedBaseEvent Event;
    SharedBaseEvent HalfBackEvent;
    std::vector<PlayerPosition> TypicalPositions;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(AddToBreakdownSpecific, Match, Team, Event, HalfBackEvent, TypicalPositions)
};

class GetBestBreakdownResponder final : public BT::Action {
public:
    static constexpr float kForwardPreferenceDistance = 5.0f;
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBestBreakdownResponder, Team, Responder)
};

class GetBestHalfBack final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer HalfBack;
    BT::SharedFloat MaxDistanceFromBreakdown = 0.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBestHalfBack, Team, HalfBack, MaxDistanceFromBreakdown)
};

class TransitionToMaul final : public BT::Action {
public:
    SharedTeam Team;
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(TransitionToMaul, Team, Event)
};

// ---- [Results and look-ups]

class GetBreakdownHalfBack final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBreakdownHalfBack, Team, Responder)
};

class GetBreakdownImmediateWinner final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBreakdownImmediateWinner, Team, Responder)
};

class GetBreakdownLosingTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBreakdownLosingTeam, Match, Team)
};

class GetBreakdownWinningTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetBreakdownWinningTeam, Match, Team)
};

// The four AI bounds from the tuning of the side's allocated half-back. Without a breakdown or
// a half-back there is nothing to read: Failure, the outputs untouched.
class GetMaulAILimits final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedInt MinimumPlayersToAdd;
    BT::SharedInt MaximumPlayersToAdd;
    BT::SharedFloat MinimumWaitForAdd;
    BT::SharedFloat MaximumWaitForAdd;
    BT::TaskStatus OnUpdate() override;
};

class GetRuckAILimits final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedInt MinimumPlayersToAdd;
    BT::SharedInt MaximumPlayersToAdd;
    BT::SharedFloat MinimumWaitForAdd;
    BT::SharedFloat MaximumWaitForAdd;
    BT::TaskStatus OnUpdate() override;
};

class GetScoreDifference final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedInt Difference;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetScoreDifference, Match, Team, Difference)
};

class GetScrumPowerDifference final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedFloat Value;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetScrumPowerDifference, Team, Value)
};

// ---- [Scrum]

class AddScrumPush final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedFloat PushAmount = 0.0f;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(AddScrumPush, Match, Team, PushAmount)
};

class ScrumSignalPhaseReady final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    Scrum::Phase Phase = Scrum::Phase::Arrive;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ScrumSignalPhaseReady, Match, Team, Phase)
};

// ---- [Lineout]

class GetLineoutActualLength final : public BT::Action {
public:
    SharedMatch Match;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetLineoutActualLength, Match, Length)
};

class GetLineoutTacticalDecision final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetLineoutTacticalDecision, Match, Team, Length)
};

class GetNextLineoutLength final : public BT::Action {
public:
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(GetNextLineoutLength, Length)
};

class LineoutSignalActualLength final : public BT::Action {
public:
    SharedMatch Match;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(LineoutSignalActualLength, Match, Length)
};

class LineoutSignalPhaseReady final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    Lineout::Phase Phase = Lineout::Phase::Arrive;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(LineoutSignalPhaseReady, Match, Team, Phase)
};

class LineoutSignalTacticalDecision final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(LineoutSignalTacticalDecision, Match, Team, Length)
};

class PickRandomLineoutLength final : public BT::Action {
public:
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(PickRandomLineoutLength, Length)
};

// ---- [Ending]

class ClearBreakdowns final : public BT::Action {
public:
    SharedTeam Team;
    SharedBaseEvent ClearEvent;
    SharedBaseEvent ExitEvent;
    BT::TaskStatus OnUpdate() override;

    ENGINE_FIELDS(ClearBreakdowns, Team, ClearEvent, ExitEvent)
};

class EndBreakdowns : public BT::Action {
public:
    SharedTeam Team;
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

protected:
    // Every active player of the side involved in the breakdown gets a clone of Event.
    void EndBreakdown(const ContestedBreakdown& breakdown) const;

public:
    ENGINE_FIELDS(EndBreakdowns, Team, Event)
};

class EndLineout final : public EndBreakdowns {
public:
    SharedBaseEvent MaulEvent;
    SharedBaseEvent MaulHalfBackEvent;
    void OnStart() override;
    BT::TaskStatus OnUpdate() override;

private:
    std::shared_ptr<Lineout> _lineout;

public:
    ENGINE_FIELDS_AFTER(EndLineout, EndBreakdowns, Team, Event, MaulEvent, MaulHalfBackEvent)
};

// ---- [Registration]

// The tasks with their fields, the length variable type and the phase and length enumerations.
void RegisterBreakdownTeamBehavior(BT::TaskRegistry& registry);

}  // namespace RugbyBase::TeamBehavior
