// A side's names as the match interface shows them; a side that is gone, or has no record, shows
// no name.
#pragma once

#include <string>
#include <string_view>

#include "match/ParticipantRef.h"
#include "players/Team.h"
#include "players/TeamData.h"

namespace RugbyBase::MatchUITeamNames {

// The short name in the player's language.
inline std::string ShortName(const TeamRef& team) {
    if (!team || !team->TeamData) return {};
    return TeamDataExtensions::GetShortTeamName(*team->TeamData);
}

// The full name in the player's language.
inline std::string LocalisedFullName(const TeamRef& team) {
    return team && team->TeamData ? TeamDataExtensions::GetFullTeamName(*team->TeamData) : std::string();
}

// The full name as the record holds it.
inline std::string_view FullNameOf(const TeamRef& team) {
    return team && team->TeamData ? std::string_view(team->TeamData->FullTeamName) : std::string_view();
}

}  // namespace RugbyBase::MatchUITeamNames
