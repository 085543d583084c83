#pragma once
// The registry of every stored class the saved records use: the settings, the match history
// with its fixtures, the lifetime statistics and the player record. A mode's progress record
// adds its own classes to a registry that starts from these.
#include "serialization/Nrbf.h"

namespace Championship {

void RegisterSavedRecords(Engine::Serialization::Registry& registry);
// Fixture and MatchResultTeam with the enumerations they use.
void RegisterFixture(Engine::Serialization::Registry& registry);
// A registry holding exactly the classes of RegisterSavedRecords.
const Engine::Serialization::Registry& SavedRecordsRegistry();

}  // namespace Championship
