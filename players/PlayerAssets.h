#pragma once
// The authored data of the players subsystem, loaded by name through Engine::Resources:
//   limits/<Side>_<Difficulty>  PlayerLimits (fields present override the defaults)
//   teams/<Team>                TeamData     (identity, kits, roster, optional line-up)
//   teams/TeamList              TeamList     ({"Teams": ["teams/England", ...]})
// Ranges are [minimum, maximum]; curves are [[time, value], ...] joined by straight lines.
// Register() installs the loaders (once; later calls do nothing).
#include <string>
#include <string_view>

#include "engine/Resources.h"
#include "players/PlayerLimits.h"
#include "players/TeamData.h"
#include "players/TeamList.h"

namespace RugbyBase::PlayerAssets {

void Register();

Engine::AssetResult<PlayerLimits> LoadLimits(std::string_view name);
Engine::AssetResult<TeamList> LoadTeamList(std::string_view name);

// The limits asset of a difficulty for the user's side or the computer's side.
enum class Difficulty { Amateur, SemiPro, Pro };
std::string LimitsName(bool userSide, Difficulty difficulty);

// Readers of the record formats, for loaders of records that embed them.
PlayerLimits ReadLimits(const Engine::AssetReader& reader);
TeamData ReadTeam(const Engine::AssetReader& reader);

}  // namespace RugbyBase::PlayerAssets
