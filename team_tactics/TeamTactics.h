#pragma once
// Installs the team tactics into the layers below: the asset loaders (formations, formation
// sets, player set-ups) and the side-tree task vocabulary. Call once at start-up, before sides
// are made; calling again is harmless. The side blackboard and heatmap, and the breakdown
// kinds, reach a match through its world's services instead.
#include "players/TeamTacticsInterfaces.h"

namespace BT {
class TaskRegistry;
}

namespace RugbyBase {

void InstallTeamTactics();
// The side blackboard and heatmap factories for a match world's player services.
TeamTacticsFactories MakeTeamTacticsFactories();
// The side-tree tasks, enumerations and variable types under RugbyBase.TeamBehavior.
void RegisterTeamBehavior(BT::TaskRegistry& registry);

}  // namespace RugbyBase
