/*
 * Looks up and tidies a list of team records whose entries may be empty.
 */
#include "players/TeamList.h"

namespace RugbyBase {

std::shared_ptr<TeamData> TeamList::FindTeamById(const int32_t teamId) const {
    for (const std::shared_ptr<TeamData>& team : Teams) {
        if (team && team->TeamId == teamId) return team;
    }
    return nullptr;
}

void TeamList::Clean() {
    // Erasing from the back leaves the indices still to visit unchanged.
    for (size_t i = Teams.size(); i-- > 0;) {
        if (!Teams[i]) Teams.erase(Teams.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace RugbyBase
