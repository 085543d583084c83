/*
 * Reads a squad file, in which one list of column names serves the player rows of every team, and
 * hands out its teams whole or one at a time. Read turns each row back into a keyed player object,
 * so that the player and team readers used elsewhere do the parsing, and passes the first fault on
 * to the asset's own reader. Register must have run in the current world before a load, so both
 * load functions call it first. A single team is found by loading its whole file and searching it
 * by id.
 */
#include "players/SquadFile.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/World.h"
#include "players/PlayerAssets.h"
#include "players/PlayerDataJson.h"

namespace RugbyBase::SquadFile {
namespace {

using Engine::AssetReader;

// Far more than any squad: a longer list is a fault of the file.
constexpr std::size_t kMaximumSquadSize = 100;
// Row i of a squad becomes Roster[i], so this minimum fills roster slots 0..14.
constexpr std::size_t kStartingPlayers = 15;

// Hands the first fault of a read made with errors of its own to the asset's reader, under
// the same field path.
void Forward(const AssetReader& root, const Engine::AssetErrors& errors) {
    // A fault the asset's reader already holds stays the one reported.
    if (errors.Ok() || !root.Ok()) return;
    std::string message = errors.First();
    const std::string prefix = errors.File() + ": ";
    if (message.starts_with(prefix)) message.erase(0, prefix.size());
    constexpr std::string_view kField = "field '";
    constexpr std::string_view kDocument = "the document ";
    if (message.starts_with(kField)) {
        // The message is split at the closing quote: "field 'P' is wrong" fails path P with "is
        // wrong".
        const std::size_t close = message.find("' ", kField.size());
        if (close != std::string::npos) {
            root.Fail(message.substr(kField.size(), close - kField.size()), message.substr(close + 2));
            return;
        }
    }
    if (message.starts_with(kDocument)) message.erase(0, kDocument.size());
    root.Fail("", message);
}

Teams ReadTeams(const AssetReader& r, Engine::AssetErrors& errors);

}  // namespace

Teams Read(const AssetReader& root) {
    // Rows are read through player objects laid out from them, so every read shares one error
    // record of its own, handed to the asset's reader at the end.
    Engine::AssetErrors errors(root.File());
    const AssetReader r(root.Json(), errors);
    Teams teams = ReadTeams(r, errors);
    Forward(root, errors);
    return teams;
}

namespace {

// On a fault the result holds only the teams finished before it, so callers must check the reader
// before using it.
Teams ReadTeams(const AssetReader& r, Engine::AssetErrors& errors) {
    Teams teams;
    std::vector<std::string> columns;
    std::set<std::string, std::less<>> seen;
    for (const AssetReader& column : r.Array("Columns")) {
        std::string name = column.AsString();
        bool known = false;
        for (const auto& field : PlayerDataJson::kLayout) known = known || field.Name == name;
        if (!known) column.Fail("", "is not a field of the player record");
        if (!seen.insert(name).second) column.Fail("", "names a field twice");
        columns.push_back(std::move(name));
    }
    // The names become the keys of each player object, so no row is read with a faulty list.
    if (!r.Ok()) return teams;
    std::set<int32_t> ids;
    for (const AssetReader& entry : r.Array("Teams")) {
        if (!entry.IsObject()) {
            entry.Fail("", "must be a team record");
            return teams;
        }
        if (entry.Has("Roster")) entry.Fail("Roster", "is not read from a squad file: the squad is its \"Squad\" rows");
        // The team reader gets a copy with an empty roster in place of the rows, under the entry's
        // own path so that faults point into the real file.
        nlohmann::json head = entry.Json();
        head.erase("Squad");
        head["Roster"] = nlohmann::json::array();
        TeamData team = PlayerAssets::ReadTeam(AssetReader(head, errors, entry.Path()));
        if (!r.Ok()) return teams;
        if (!ids.insert(team.TeamId).second) entry.Fail("TeamId", "is used by another team of the file");
        if (entry.Has("Squad") && entry.Json()["Squad"].is_array() && entry.Json()["Squad"].size() > kMaximumSquadSize) {
            entry.Fail("Squad", "holds more than " + std::to_string(kMaximumSquadSize) + " players");
            return teams;
        }
        for (const AssetReader& row : entry.Array("Squad")) {
            // The equal width keeps the indexing by column below within the row.
            if (!row.IsArray() || row.Json().size() != columns.size()) {
                row.Fail("", "must be a row of " + std::to_string(columns.size()) + " values, one per column");
                return teams;
            }
            nlohmann::json player = nlohmann::json::object();
            for (std::size_t i = 0; i < columns.size(); ++i) player[columns[i]] = row.Json()[i];
            team.Roster.push_back(std::make_shared<PlayerData>(PlayerDataJson::Read(AssetReader(player, errors, row.Path()))));
            if (!r.Ok()) return teams;
        }
        if (r.Ok() && team.Roster.size() < kStartingPlayers) {
            entry.Fail("Squad", "must hold at least " + std::to_string(kStartingPlayers) + " players, not " +
                                    std::to_string(team.Roster.size()));
        }
        // Also stops a team with a repeated id, whose fault was only recorded above, from joining
        // the list.
        if (!r.Ok()) return teams;
        teams.List.Teams.push_back(std::make_shared<TeamData>(std::move(team)));
    }
    return teams;
}

}  // namespace

void Register() {
    // The loaders live in the asset caches of the current world, so each world registers them.
    static Engine::WorldLocal<bool> registered;
    // Set before the registering, so a nested call returns at once.
    bool& done = *registered;
    if (done) return;
    done = true;
    PlayerAssets::Register();
    Engine::Resources::RegisterLoader<Teams>([](AssetReader& r) -> std::optional<Teams> {
        Teams teams = Read(r);
        if (!r.Ok()) return std::nullopt;
        return teams;
    });
}

Engine::AssetResult<Teams> Load(const std::string_view name) {
    Register();
    return Engine::Resources::Load<Teams>(name);
}

// Takes either the name of a team asset or "file#id", split at the first '#'.
Engine::AssetResult<TeamData> LoadTeamReference(const std::string_view reference) {
    Register();
    const std::size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return Engine::Resources::Load<TeamData>(reference);
    const std::string_view file = reference.substr(0, hash);
    const std::string_view idText = reference.substr(hash + 1);
    int32_t id = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    // The whole text must be one int32 number: "12" passes, while "", "12x", "+12" and "1#2" fail.
    if (error != std::errc() || end != idText.data() + idText.size() || idText.empty())
        return Engine::AssetResult<TeamData>::Failure(std::string(reference) + ": the part after '#' must be a team id");
    const auto teams = Load(file);
    if (!teams) return Engine::AssetResult<TeamData>::Failure(teams.Error());
    for (const auto& team : teams->List.Teams) {
        // The returned pointer shares ownership of the whole file's teams, which stay alive as
        // long as this one is held.
        if (team->TeamId == id) return Engine::AssetResult<TeamData>(std::shared_ptr<const TeamData>(teams.Asset(), team.get()));
    }
    return Engine::AssetResult<TeamData>::Failure(std::string(reference) + ": the squad file holds no team with id " + std::string(idText));
}

}  // namespace RugbyBase::SquadFile
