#pragma once
// Which stage of a hand-aimed kick the player is in. The match vocabulary owns it, so every tree that
// names the aim's variable (the player trees do) loads whatever else is registered.
#include <cstdint>

#include "behavior/Variable.h"

namespace RugbyBase::MatchBehavior {

enum class AimKickMode : int32_t { Inactive = 0, Angle = 1, Force = 2 };

using SharedAimlineMode = BT::SharedVariable<AimKickMode>;

}  // namespace RugbyBase::MatchBehavior
