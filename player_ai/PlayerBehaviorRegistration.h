#pragma once
// Start-up wiring of the player AI: the tree vocabulary (variable types, enumerations,
// event records and every player task, under their namespace-qualified names) and the
// hooks the players library calls (each player's blackboard, the binding of the player
// variables on its logic tree, handed to each match world's player services).
#include "behavior/Registry.h"

namespace RugbyBase {
class Player;
struct PlayerServices;
}

namespace RugbyBase::PlayerBehavior {

// Registers the player vocabulary (and the match, ball and director vocabulary it uses).
void RegisterPlayerBehavior(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

// Fills in the player AI's part of a match world's player services: each player's
// blackboard and the binding of its logic tree's variables.
void ProvidePlayerAI(PlayerServices& services);

// Binds (or clears) "Player", "AnimatorManager", "MovementController" and "Match" on the
// player's logic tree.
void BindPlayerTreeVariables(Player& player, bool bind);

}  // namespace RugbyBase::PlayerBehavior
