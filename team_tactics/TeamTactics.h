#pragma once
// Installs the team tactics into the layers below: the side blackboard and heatmap factories
// of Team, the asset loaders (formations, formation sets, player set-ups) and the side-tree
// task vocabulary. Call once at start-up, before sides are made; calling again is harmless.
namespace BT {
class TaskRegistry;
}

namespace RugbyBase {

void InstallTeamTactics();
// The side-tree tasks, enumerations and variable types under RugbyBase.TeamBehavior.
void RegisterTeamBehavior(BT::TaskRegistry& registry);

}  // namespace RugbyBase
