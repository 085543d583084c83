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

    static constexpr auto Fields() {
        return Engine::Fields<AddToBreakdown>(
            Engine::Field("Match", &AddToBreakdown::Match),
            Engine::Field("Responder", &AddToBreakdown::Responder),
            Engine::Field("HalfBack", &AddToBreakdown::HalfBack),
            Engine::Field("CurrentBreakdown", &AddToBreakdown::CurrentBreakdown));
    }
};

class AddToBreakdownSpecific final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedBaseEvent Event;
    SharedBaseEvent HalfBackEvent;
    std::vector<PlayerPosition> TypicalPositions;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<AddToBreakdownSpecific>(
            Engine::Field("Match", &AddToBreakdownSpecific::Match),
            Engine::Field("Team", &AddToBreakdownSpecific::Team),
            Engine::Field("Event", &AddToBreakdownSpecific::Event),
            Engine::Field("HalfBackEvent", &AddToBreakdownSpecific::HalfBackEvent),
            Engine::Field("TypicalPositions", &AddToBreakdownSpecific::TypicalPositions));
    }
};

class GetBestBreakdownResponder final : public BT::Action {
public:
    static constexpr float kForwardPreferenceDistance = 5.0f;
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestBreakdownResponder>(
            Engine::Field("Team", &GetBestBreakdownResponder::Team),
            Engine::Field("Responder", &GetBestBreakdownResponder::Responder));
    }
};

class GetBestHalfBack final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer HalfBack;
    BT::SharedFloat MaxDistanceFromBreakdown = 0.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBestHalfBack>(
            Engine::Field("Team", &GetBestHalfBack::Team),
            Engine::Field("HalfBack", &GetBestHalfBack::HalfBack),
            Engine::Field("MaxDistanceFromBreakdown", &GetBestHalfBack::MaxDistanceFromBreakdown));
    }
};

class TransitionToMaul final : public BT::Action {
public:
    SharedTeam Team;
    SharedBaseEvent Event;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<TransitionToMaul>(
            Engine::Field("Team", &TransitionToMaul::Team),
            Engine::Field("Event", &TransitionToMaul::Event));
    }
};

// ---- [Results and look-ups]

class GetBreakdownHalfBack final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBreakdownHalfBack>(
            Engine::Field("Team", &GetBreakdownHalfBack::Team),
            Engine::Field("Responder", &GetBreakdownHalfBack::Responder));
    }
};

class GetBreakdownImmediateWinner final : public BT::Action {
public:
    SharedTeam Team;
    SharedPlayer Responder;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBreakdownImmediateWinner>(
            Engine::Field("Team", &GetBreakdownImmediateWinner::Team),
            Engine::Field("Responder", &GetBreakdownImmediateWinner::Responder));
    }
};

class GetBreakdownLosingTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBreakdownLosingTeam>(
            Engine::Field("Match", &GetBreakdownLosingTeam::Match),
            Engine::Field("Team", &GetBreakdownLosingTeam::Team));
    }
};

class GetBreakdownWinningTeam final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetBreakdownWinningTeam>(
            Engine::Field("Match", &GetBreakdownWinningTeam::Match),
            Engine::Field("Team", &GetBreakdownWinningTeam::Team));
    }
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

    static constexpr auto Fields() {
        return Engine::Fields<GetScoreDifference>(
            Engine::Field("Match", &GetScoreDifference::Match),
            Engine::Field("Team", &GetScoreDifference::Team),
            Engine::Field("Difference", &GetScoreDifference::Difference));
    }
};

class GetScrumPowerDifference final : public BT::Action {
public:
    SharedTeam Team;
    BT::SharedFloat Value;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetScrumPowerDifference>(
            Engine::Field("Team", &GetScrumPowerDifference::Team),
            Engine::Field("Value", &GetScrumPowerDifference::Value));
    }
};

// ---- [Scrum]

class AddScrumPush final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    BT::SharedFloat PushAmount = 0.0f;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<AddScrumPush>(
            Engine::Field("Match", &AddScrumPush::Match),
            Engine::Field("Team", &AddScrumPush::Team),
            Engine::Field("PushAmount", &AddScrumPush::PushAmount));
    }
};

class ScrumSignalPhaseReady final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    Scrum::Phase Phase = Scrum::Phase::Arrive;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ScrumSignalPhaseReady>(
            Engine::Field("Match", &ScrumSignalPhaseReady::Match),
            Engine::Field("Team", &ScrumSignalPhaseReady::Team),
            Engine::Field("Phase", &ScrumSignalPhaseReady::Phase));
    }
};

// ---- [Lineout]

class GetLineoutActualLength final : public BT::Action {
public:
    SharedMatch Match;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetLineoutActualLength>(
            Engine::Field("Match", &GetLineoutActualLength::Match),
            Engine::Field("Length", &GetLineoutActualLength::Length));
    }
};

class GetLineoutTacticalDecision final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetLineoutTacticalDecision>(
            Engine::Field("Match", &GetLineoutTacticalDecision::Match),
            Engine::Field("Team", &GetLineoutTacticalDecision::Team),
            Engine::Field("Length", &GetLineoutTacticalDecision::Length));
    }
};

class GetNextLineoutLength final : public BT::Action {
public:
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<GetNextLineoutLength>(
            Engine::Field("Length", &GetNextLineoutLength::Length));
    }
};

class LineoutSignalActualLength final : public BT::Action {
public:
    SharedMatch Match;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<LineoutSignalActualLength>(
            Engine::Field("Match", &LineoutSignalActualLength::Match),
            Engine::Field("Length", &LineoutSignalActualLength::Length));
    }
};

class LineoutSignalPhaseReady final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    Lineout::Phase Phase = Lineout::Phase::Arrive;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<LineoutSignalPhaseReady>(
            Engine::Field("Match", &LineoutSignalPhaseReady::Match),
            Engine::Field("Team", &LineoutSignalPhaseReady::Team),
            Engine::Field("Phase", &LineoutSignalPhaseReady::Phase));
    }
};

class LineoutSignalTacticalDecision final : public BT::Action {
public:
    SharedMatch Match;
    SharedTeam Team;
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<LineoutSignalTacticalDecision>(
            Engine::Field("Match", &LineoutSignalTacticalDecision::Match),
            Engine::Field("Team", &LineoutSignalTacticalDecision::Team),
            Engine::Field("Length", &LineoutSignalTacticalDecision::Length));
    }
};

class PickRandomLineoutLength final : public BT::Action {
public:
    SharedLineoutLength Length;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<PickRandomLineoutLength>(
            Engine::Field("Length", &PickRandomLineoutLength::Length));
    }
};

// ---- [Ending]

class ClearBreakdowns final : public BT::Action {
public:
    SharedTeam Team;
    SharedBaseEvent ClearEvent;
    SharedBaseEvent ExitEvent;
    BT::TaskStatus OnUpdate() override;

    static constexpr auto Fields() {
        return Engine::Fields<ClearBreakdowns>(
            Engine::Field("Team", &ClearBreakdowns::Team),
            Engine::Field("ClearEvent", &ClearBreakdowns::ClearEvent),
            Engine::Field("ExitEvent", &ClearBreakdowns::ExitEvent));
    }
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
    static constexpr auto Fields() {
        return Engine::Fields<EndBreakdowns>(
            Engine::Field("Team", &EndBreakdowns::Team),
            Engine::Field("Event", &EndBreakdowns::Event));
    }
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
    static constexpr auto Fields() {
        return Engine::FieldsAfter<EndLineout, EndBreakdowns>(
            Engine::Field("Team", &EndBreakdowns::Team),
            Engine::Field("Event", &EndBreakdowns::Event),
            Engine::Field("MaulEvent", &EndLineout::MaulEvent),
            Engine::Field("MaulHalfBackEvent", &EndLineout::MaulHalfBackEvent));
    }
};

// ---- [Registration]

// The tasks with their fields, the length variable type and the phase and length enumerations.
void RegisterBreakdownTeamBehavior(BT::TaskRegistry& registry);

}  // namespace RugbyBase::TeamBehavior
