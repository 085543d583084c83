#pragma once
// What the libraries above lend the players library for one match world, in place of
// process-wide hooks: the assembly hands it to each Team it builds, the Team's players read
// it through their Team, and a test builds its own. An empty member leaves that part out: no
// blackboard, no heatmap, no tree variables bound.
#include "players/PlayerAIInterfaces.h"
#include "players/TeamTacticsInterfaces.h"

namespace RugbyBase {

struct PlayerServices {
    // Binds ("Player", "AnimatorManager", "MovementController", "Match") on a player's logic
    // tree, or clears them; from the library that owns the tree component.
    using TreeVariableBinder = void (*)(Player& player, bool bind);

    PlayerBlackboardFactory MakePlayerBlackboard;
    TreeVariableBinder BindTreeVariables = nullptr;
    // The side blackboard and heatmap.
    TeamTacticsFactories Tactics;
};

}  // namespace RugbyBase
