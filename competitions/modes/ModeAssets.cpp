/*
 * Reads the mode definitions from their assets and checks them before any game can use them.
 * ReadRugbyChampionship fills the fields common to all kinds, and the loaders add those of one
 * kind. A fault is recorded on the reader rather than returned, so a loader tests Ok() before it
 * hands a definition out and otherwise answers nullopt. LoadMode and LoadWorldCup install the
 * loaders first, so callers need not call Register themselves.
 */
#include "modes/ModeAssets.h"

#include <cmath>
#include <utility>

#include "engine/World.h"
#include "players/PlayerAssets.h"
#include "players/SquadFile.h"

namespace ModeAssets {
namespace {

// The test of Ok() comes last because it also covers ReadRugbyChampionship, which returns nothing
// and may have stopped early.
std::optional<WorldCupDefinition> ReadWorldCup(Engine::AssetReader& reader) {
    WorldCupDefinition definition;
    ReadRugbyChampionship(reader, definition);
    for (const Engine::AssetReader& key : reader.OptionalArray("GroupNameKeys")) definition.GroupNameKeys.push_back(key.AsString());
    if (!reader.Ok()) return std::nullopt;
    return definition;
}

// Passes the definition's own values as fallbacks, so an absent field keeps its default. It does
// not look at Ok(); ReadMode does that for every kind.
template <class Definition>
std::shared_ptr<Definition> ReadCup(const Engine::AssetReader& reader) {
    auto definition = std::make_shared<Definition>();
    ReadRugbyChampionship(reader, *definition);
    definition->NumberOfTeams = reader.Int("NumberOfTeams", definition->NumberOfTeams);
    definition->TimesToPlay = reader.Int("TimesToPlay", definition->TimesToPlay);
    return definition;
}

std::optional<ModeDefinition> ReadMode(Engine::AssetReader& reader) {
    static const std::vector<std::string_view> kModes = {"WorldCup",  "SixNations", "FourNations",  "LeagueCup",
                                                         "MatchSeries", "PlayNow",   "ChallengeMode"};
    ModeDefinition mode;
    // The cases are positions in kModes, so the list and the case numbers must change together.
    // "MatchSeries", at 4, has no case of its own and is built by the default branch.
    switch (reader.OneOf("Mode", kModes)) {
        case 0: {
            // A failed read leaves mode.Definition null, which the last check turns into nullopt.
            auto definition = ReadWorldCup(reader);
            if (definition) mode.Definition = std::make_shared<WorldCupDefinition>(std::move(*definition));
            break;
        }
        case 1: {
            auto definition = std::make_shared<SixNationsDefinition>();
            ReadRugbyChampionship(reader, *definition);
            mode.Definition = definition;
            break;
        }
        case 2: mode.Definition = ReadCup<FourNationsDefinition>(reader); break;
        case 3: mode.Definition = ReadCup<LeagueCupDefinition>(reader); break;
        case 5: {
            auto definition = std::make_shared<PlayNowDefinition>();
            ReadRugbyChampionship(reader, *definition);
            mode.Definition = definition;
            break;
        }
        case 6: {
            auto definition = std::make_shared<ChallengeModeDefinition>();
            ReadRugbyChampionship(reader, *definition);
            mode.Definition = definition;
            break;
        }
        default: {
            auto definition = ReadCup<MatchSeriesDefinition>(reader);
            definition->NumberOfRounds = reader.Int("NumberOfRounds", definition->NumberOfRounds);
            definition->HistoryName = reader.String("HistoryName", definition->HistoryName);
            mode.Definition = definition;
            break;
        }
    }
    // The cast gives null for a definition that is not a league cup, so these limits leave the
    // other kinds alone. Both ends are allowed: 2 and 16 pass, 1 and 17 fail.
    if (const auto* const cup = dynamic_cast<const LeagueCupDefinition*>(mode.Definition.get());
        cup && (cup->NumberOfTeams < 2 || cup->NumberOfTeams > 16)) {
        reader.Fail("NumberOfTeams", "must be from 2 to 16");
    }
    if (const auto* const cup = dynamic_cast<const LeagueCupDefinition*>(mode.Definition.get()); cup && (cup->TimesToPlay < 1 || cup->TimesToPlay > 4)) {
        reader.Fail("TimesToPlay", "must be from 1 to 4");
    }
    if (!reader.Ok() || !mode.Definition) return std::nullopt;
    return mode;
}

}  // namespace

// Fills the definition in place and can leave it half filled after a fault, so the caller must
// test reader.Ok() before using it.
void ReadRugbyChampionship(const Engine::AssetReader& reader, RugbyChampionshipData& definition) {
    definition.SaveFileName = reader.String("SaveFileName");
    definition.DisplayName = reader.String("DisplayName");
    definition.DryChance = reader.Float("DryChance", definition.DryChance);
    definition.RainChance = reader.Float("RainChance", definition.RainChance);
    definition.SnowChance = reader.Float("SnowChance", definition.SnowChance);
    // The chances are weights of the weather draw: none may be negative, and one must count.
    for (const auto& [field, chance] : {std::pair{"DryChance", definition.DryChance}, std::pair{"RainChance", definition.RainChance},
                                        std::pair{"SnowChance", definition.SnowChance}}) {
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too. Testing Ok() first leaves an earlier fault as the one reported.
        if (reader.Ok() && !(chance >= 0.0f && chance <= 1000.0f)) reader.Fail(field, "must be from 0 to 1000");
    }
    // 60, 30 and 10 add up to 100 and pass; 0, 0 and 0 would leave the draw nothing to choose
    // from.
    if (reader.Ok() && definition.DryChance + definition.RainChance + definition.SnowChance <= 0.0f)
        reader.Fail("DryChance", "and the other chances must not all be 0");
    // Equal ends are allowed: 40 to 40 and 40 to 95 pass, 95 to 40 does not, and neither does an
    // infinite end.
    const auto inOrder = [](const RugbyBase::MinMaxRangeFloat& range) {
        return std::isfinite(range.MinimumValue) && std::isfinite(range.MaximumValue) && range.MinimumValue <= range.MaximumValue;
    };
    // Without the field the definition keeps the range it was created with.
    if (reader.Has("OverallAbilityRange")) {
        definition.OverallAbilityRange = RugbyBase::MinMaxRangeFloat::Read(reader, "OverallAbilityRange");
        if (reader.Ok() && !inOrder(definition.OverallAbilityRange)) reader.Fail("OverallAbilityRange", "must have its minimum no above its maximum");
    }
    for (const Engine::AssetReader& range : reader.OptionalArray("AbilityRange")) {
        definition.AbilityRange.push_back({range.Float("MinimumValue"), range.Float("MaximumValue")});
        if (range.Ok() && !inOrder(definition.AbilityRange.back())) range.Fail("MaximumValue", "must be no below MinimumValue");
    }
    // The list is built aside and handed over only after the last team has loaded, so an early
    // return never leaves a partial EligibleTeams.
    auto teams = std::make_shared<RugbyBase::TeamList>();
    for (const Engine::AssetReader& entry : reader.Array("EligibleTeams")) {
        const std::string name = entry.AsString();
        if (!reader.Ok()) return;
        const auto team = RugbyBase::SquadFile::LoadTeamReference(name);
        if (!team) {
            entry.Fail("", team.Error());
            return;
        }
        // Each entry gets a TeamData object of its own, in the order of the asset; a name listed
        // twice gives two entries.
        teams->Teams.push_back(std::make_shared<RugbyBase::TeamData>(*team));
    }
    definition.EligibleTeams = std::move(teams);
}

void Register() {
    // The loaders live in the asset caches of the current world, so each world registers them.
    static Engine::WorldLocal<bool> registered;
    // A reference into the current world's flag, so setting it marks this world alone. It is set
    // before the registrations, which makes a nested call return at once.
    bool& done = *registered;
    if (done) return;
    done = true;
    RugbyBase::PlayerAssets::Register();
    Engine::Resources::RegisterLoader<WorldCupDefinition>(&ReadWorldCup);
    Engine::Resources::RegisterLoader<ModeDefinition>(&ReadMode);
}

Engine::AssetResult<ModeDefinition> LoadMode(const std::string_view name) {
    Register();
    return Engine::Resources::Load<ModeDefinition>(name);
}

Engine::AssetResult<WorldCupDefinition> LoadWorldCup(const std::string_view name) {
    Register();
    return Engine::Resources::Load<WorldCupDefinition>(name);
}

}  // namespace ModeAssets
