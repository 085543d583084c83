// The fixture's side and player convert to the match's interfaces here, once for the program.
#include "match/MatchTestFixture.h"

namespace RugbyBase {

IMatchTeam* AsMatchTeam(Team* const team) { return team; }
IMatchPlayer* AsMatchPlayer(Player* const player) { return player; }

}  // namespace RugbyBase
