#pragma once
// Squad files: many team records in one asset, each team's squad written as rows of the
// player record's fields in the order the file's "Columns" list names (the club world of
// career mode is authored this way to stay small):
//   {"Columns": ["PlayerId", "FirstName", ...],
//    "Teams": [{"TeamId": 100, "FullTeamName": ..., "Kits": [...], "Squad": [[0, "Ana", ...], ...]}]}
// A team record holds every field of a team asset except "Roster". Every team must be able to
// take the field (fifteen players at least) and team ids are unique within the file.
//
// Team references: "teams/England" names a team asset, "career/nations/BTeams#401" the team with
// id 401 of a squad file.
#include <memory>
#include <string_view>

#include "engine/Resources.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

namespace RugbyBase::SquadFile {

// The teams of a squad file, in file order.
struct Teams {
    TeamList List;
};
Teams Read(const Engine::AssetReader& reader);
Engine::AssetResult<Teams> Load(std::string_view name);

// A team asset or a team of a squad file.
Engine::AssetResult<TeamData> LoadTeamReference(std::string_view reference);

// Installs the squad file loader (once) and the team loaders it builds on.
void Register();

}  // namespace RugbyBase::SquadFile
