#pragma once
// The stored form of PlayerData inside career saves: the class RugbyBase.PlayerData with its
// 24 members in declaration order, each enumeration member typed by its enumeration.
#include "serialization/Nrbf.h"

namespace RugbyBase {

// Adds PlayerData and the enumerations it uses to a registry of stored classes.
void RegisterPlayerData(Engine::Serialization::Registry& registry);

}  // namespace RugbyBase
