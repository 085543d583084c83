#pragma once
// Registers the player's ball skills and contact tasks (catching, passing, kicking, grounding,
// utility scores, the AI kick and pass choice, tackling and being tackled) under their
// namespace-qualified names, with the enumerations and records they use.
#include "behavior/Registry.h"

namespace RugbyBase::PlayerBehavior {

void RegisterPlayerSkills(BT::TaskRegistry& registry = BT::TaskRegistry::Global());

}  // namespace RugbyBase::PlayerBehavior
