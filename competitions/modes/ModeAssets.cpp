#include "modes/ModeAssets.h"

#include "players/PlayerAssets.h"

namespace ModeAssets {
namespace {

std::optional<WorldCupDefinition> ReadWorldCup(Engine::AssetReader& reader) {
    WorldCupDefinition definition;
    ReadRugbyChampionship(reader, definition);
    for (const Engine::AssetReader& key : reader.OptionalArray("GroupNameKeys")) definition.GroupNameKeys.push_back(key.AsString());
    if (!reader.Ok()) return std::nullopt;
    return definition;
}

}  // namespace

void ReadRugbyChampionship(const Engine::AssetReader& reader, RugbyChampionshipData& definition) {
    definition.SaveFileName = reader.String("SaveFileName");
    definition.DisplayName = reader.String("DisplayName");
    definition.DryChance = reader.Float("DryChance", definition.DryChance);
    definition.RainChance = reader.Float("RainChance", definition.RainChance);
    definition.SnowChance = reader.Float("SnowChance", definition.SnowChance);
    if (reader.Has("OverallAbilityRange")) definition.OverallAbilityRange = RugbyBase::MinMaxRangeFloat::Read(reader, "OverallAbilityRange");
    for (const Engine::AssetReader& range : reader.OptionalArray("AbilityRange")) {
        definition.AbilityRange.push_back({range.Float("MinimumValue"), range.Float("MaximumValue")});
    }
    auto teams = std::make_shared<RugbyBase::TeamList>();
    for (const Engine::AssetReader& entry : reader.Array("EligibleTeams")) {
        const std::string name = entry.AsString();
        if (!reader.Ok()) return;
        const auto team = Engine::Resources::Load<RugbyBase::TeamData>(name);
        if (!team) {
            entry.Fail("", team.Error());
            return;
        }
        teams->Teams.push_back(std::make_shared<RugbyBase::TeamData>(*team));
    }
    definition.EligibleTeams = std::move(teams);
}

void Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RugbyBase::PlayerAssets::Register();
    Engine::Resources::RegisterLoader<WorldCupDefinition>(&ReadWorldCup);
}

Engine::AssetResult<WorldCupDefinition> LoadWorldCup(const std::string_view name) {
    Register();
    return Engine::Resources::Load<WorldCupDefinition>(name);
}

}  // namespace ModeAssets
