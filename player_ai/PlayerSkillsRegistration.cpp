/*
 * Fills one task registry with the player's skill vocabulary by passing that same registry through
 * ten area registrars in turn, so a tree text that names these tasks can be built against it. It
 * keeps no state of its own.
 */
#include "player_ai/PlayerSkillsRegistration.h"

#include "player_ai/Catching.h"
#include "player_ai/Ceremony.h"
#include "player_ai/Grounding.h"
#include "player_ai/KickPassChoice.h"
#include "player_ai/Kicking.h"
#include "player_ai/Passing.h"
#include "player_ai/RuckMaulRoles.h"
#include "player_ai/ScrumLineoutRoles.h"
#include "player_ai/Tackling.h"
#include "player_ai/UtilityScoring.h"

namespace RugbyBase::PlayerBehavior {

void RegisterPlayerSkills(BT::TaskRegistry& registry) {
    RegisterCatching(registry);
    RegisterPassing(registry);
    RegisterKicking(registry);
    RegisterGrounding(registry);
    RegisterUtilityScoring(registry);
    RegisterKickPassChoice(registry);
    RegisterTackling(registry);
    RegisterCeremony(registry);
    RegisterRuckMaulRoles(registry);
    RegisterScrumLineoutRoles(registry);
}

}  // namespace RugbyBase::PlayerBehavior
