#pragma once
// The mode definitions, authored under assets/modes/ and loaded by name:
//   {"SaveFileName": "worldcup", "DisplayName": "Modes/WorldCup",
//    "EligibleTeams": ["teams/England", ...],            team references (players/SquadFile.h), in eligible order
//    "DryChance": 60, "RainChance": 30, "SnowChance": 10,  optional weights
//    "OverallAbilityRange": {"MinimumValue": 0, "MaximumValue": 100},  optional
//    "AbilityRange": [{"MinimumValue": 40, "MaximumValue": 95}, ...],  optional, per slot
//    "GroupNameKeys": ["WorldCup/PoolA", ...]}             the World Cup's only
// and, read by LoadMode, "Mode": one of "WorldCup", "SixNations", "FourNations", "LeagueCup",
// "MatchSeries", "PlayNow" or "ChallengeMode", with a league cup's "NumberOfTeams" and "TimesToPlay" (defaults 4 and 2)
// and a series' "NumberOfRounds" and "HistoryName" (defaults 4 and "autumn").
// Register() installs the loaders (once; later calls do nothing).
#include <string_view>

#include "engine/Resources.h"
#include "modes/ChallengeMode.h"
#include "modes/LeagueModes.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"

namespace ModeAssets {

void Register();
// The fields every rugby championship's definition shares.
void ReadRugbyChampionship(const Engine::AssetReader& reader, RugbyChampionshipData& definition);
Engine::AssetResult<WorldCupDefinition> LoadWorldCup(std::string_view name);

// A definition of the kind its "Mode" field names.
struct ModeDefinition {
    std::shared_ptr<const RugbyChampionshipData> Definition;
};
Engine::AssetResult<ModeDefinition> LoadMode(std::string_view name);

}  // namespace ModeAssets
