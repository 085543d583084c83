#pragma once
// Start-up wiring of the player AI: the tree vocabulary (variable types, enumerations,
// event records and every player task, under their namespace-qualified names) and the
// hooks the players library calls (each player's blackboard, the binding of the player
// variables on its logic tree).
#include "behavior/Registry.h"

namespace RugbyBase {
class Player;
}

namespace RugbyBase::PlayerBehavior {

// Registers the player vocabulary (and the match, ball and director vocabulary it uses).
void RegisterPlayerBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

// Installs the blackboard factory and the tree-variable binder on Player.
void InstallPlayerAI();

// Binds (or clears) "Player", "AnimatorManager", "MovementController" and "Match" on the
// player's logic tree.
void BindPlayerTreeVariables(Player& player, bool bind);

}  // namespace RugbyBase::PlayerBehavior
