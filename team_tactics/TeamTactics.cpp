// Start-up installation of the team tactics.
#include "team_tactics/TeamTactics.h"

#include "team_tactics/BreakdownFactory.h"

#include "behavior/Registry.h"
#include "players/Team.h"
#include "team_tactics/PlayerPositionData.h"
#include "team_tactics/TeamAI.h"
#include "team_tactics/TeamBlackboard.h"
#include "team_tactics/TeamFormation.h"
#include "team_tactics/TeamHeatmap.h"

namespace RugbyBase {

// Connects the tactics classes to the layers below in two ways: factories that build a blackboard
// or heatmap for a given side, with ownership passing to the caller, and global registration of
// asset loaders and behaviour tasks.
TeamTacticsFactories MakeTeamTacticsFactories() {
    TeamTacticsFactories factories;
    factories.MakeBlackboard = [](Team& team) -> std::unique_ptr<ITeamBlackboard> {
        return std::make_unique<TeamBlackboard>(team);
    };
    factories.MakeHeatmap = [](Team& team, const Pitch* pitch, const float cellSize) -> std::unique_ptr<ITeamHeatmap> {
        return std::make_unique<TeamHeatmap>(team, pitch, cellSize);
    };
    return factories;
}

void InstallTeamTactics() {
    RegisterTeamFormationLoader();
    RegisterPlayerPositionDataLoader();
    RegisterTeamFormationSetLoader();
    // The test fixture registers these tasks again in the same global registry, so a repeat has to
    // be tolerated.
    RegisterTeamBehavior(BT::TaskRegistry::Global());
    InstallBreakdowns(BT::TaskRegistry::Global());
}

}  // namespace RugbyBase
