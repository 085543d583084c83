/*
 * Turns JSON assets into player limits, teams and team lists. The public Load functions first call
 * Register, which installs the loaders for the current world, and then go through the engine's
 * resource cache. A team list names other team files, and a team may name a limits asset, so one
 * load can set off further ones. Faults are recorded on the reader while reading goes on, so the
 * values read count only if the reader is still Ok at the end.
 */
#include "players/PlayerAssets.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/AssetFields.h"
#include "engine/World.h"
#include "players/PlayerAssetValues.h"
#include "players/PlayerDataJson.h"

namespace RugbyBase::PlayerAssets {
namespace {

using Engine::AssetReader;

// ---- [Teams]

// Far more than any squad: a larger roster is a fault of the file.
constexpr std::size_t kMaximumRosterSize = 100;
// A side takes the field with fifteen.
constexpr std::size_t kStartingPlayers = 15;

// A team the match can field: fifteen players at least (empty roster entries do not count).
void CheckSideCanPlay(const AssetReader& r, const TeamData& team) {
    std::size_t players = 0;
    for (const auto& player : team.Roster) players += player != nullptr ? 1 : 0;
    // Counts only when the team has read cleanly so far; otherwise a roster that failed to read
    // would also be reported as too small.
    if (r.Ok() && players < kStartingPlayers) {
        r.Fail("Roster", "must hold at least " + std::to_string(kStartingPlayers) + " players, not " +
                             std::to_string(players));
    }
}

// The place of a name in these two lists is cast straight to the Side or Position enum in
// ReadTeam, so their order has to match the enums: "Middle" gives 1.
const std::vector<std::string_view> kSideNames = {"Left", "Middle", "Right"};
const std::vector<std::string_view> kPositionNames = {"Prop",      "Hooker",   "Lock",      "Flanker",
                                                      "Number8",   "ScrumHalf", "FlyHalf",  "Wing",
                                                      "Centre",    "FullBack", "SecondRow", "LooseForward",
                                                      "StandOff"};

// All or nothing: the first team that cannot be loaded or fielded fails the whole list.
std::optional<TeamList> LoadTeamListAsset(AssetReader& r) {
    TeamList list;
    for (const AssetReader& entry : r.Array("Teams")) {
        const std::string name = entry.AsString();
        if (!r.Ok()) return std::nullopt;
        const Engine::AssetResult<nlohmann::json> document = Engine::Resources::LoadJson(name);
        if (!document) {
            entry.Fail("", document.Error());
            return std::nullopt;
        }
        // Each team file collects its errors under its own display name. The first one is then
        // passed on to the list's entry, so the message points at both files.
        Engine::AssetErrors errors(Engine::Resources::Resolve(name).display);
        const AssetReader teamReader(*document, errors);
        TeamData team = ReadTeam(teamReader);
        CheckSideCanPlay(teamReader, team);
        if (!errors.Ok()) {
            entry.Fail("", errors.First());
            return std::nullopt;
        }
        list.Teams.push_back(std::make_shared<TeamData>(std::move(team)));
    }
    return list;
}

}  // namespace

PlayerLimits ReadLimits(const AssetReader& r) {
    PlayerLimits limits;
    Engine::ReadFields(r, limits);
    return limits;
}

// Fields read without a default, such as TeamId, are required. The others fall back to the given
// value or to what a new TeamData already holds.
TeamData ReadTeam(const AssetReader& r) {
    TeamData team;
    team.TeamId = r.Int("TeamId");
    team.TeamType = r.Int("TeamType", team.TeamType);
    team.FullTeamName = r.String("FullTeamName");
    team.ShortTeamName = r.String("ShortTeamName");
    team.StadiumSceneName = r.String("StadiumSceneName", "");
    team.Badge = r.String("Badge", "");
    team.BadgeisColourised = r.Bool("BadgeisColourised", false);
    team.CountryCode = r.String("CountryCode", "");
    team.NameKey = r.String("NameKey", "");
    team.Rank = r.Int("Rank", team.Rank);
    team.DryChance = r.Float("DryChance", team.DryChance);
    team.RainChance = r.Float("RainChance", team.RainChance);
    team.SnowChance = r.Float("SnowChance", team.SnowChance);
    if (team.DryChance < 0.0f || team.RainChance < 0.0f || team.SnowChance < 0.0f) {
        r.Fail("DryChance", "weather weights must not be negative");
    }
    if (r.Has("Kits")) {
        // Default kits give way only when the file has a "Kits" field; an empty array leaves the
        // team with none.
        team.Kits.clear();
        for (const AssetReader& kit : r.Array("Kits")) team.Kits.push_back(std::make_shared<KitData>(KitData::Read(kit)));
    }
    // The roster's length is checked before its entries are read, so a huge one costs nothing.
    if (r.Has("Roster") && r.Json()["Roster"].is_array() && r.Json()["Roster"].size() > kMaximumRosterSize) {
        r.Fail("Roster", "holds more than " + std::to_string(kMaximumRosterSize) + " players");
        return team;
    }
    // An empty roster entry (null) stays empty; every roster-wide loop skips it.
    for (const AssetReader& entry : r.Array("Roster")) {
        if (entry.Json().is_null()) {
            // The null keeps its place so that lineup indices still fit the file: in [a, null, b],
            // b stays at index 2.
            team.Roster.push_back(nullptr);
        } else {
            team.Roster.push_back(std::make_shared<PlayerData>(PlayerDataJson::Read(entry)));
        }
    }
    if (r.Has("InitialLineup")) {
        PlayerPositionMap lineup;
        for (const AssetReader& slot : r.Array("InitialLineup")) {
            const auto position = static_cast<PlayerPosition::Position>(slot.OneOf("Position", kPositionNames));
            const auto side = static_cast<PlayerPosition::Side>(slot.OneOf("Side", kSideNames));
            // The upper limit comes from the roster just read, so the lineup has to be read after
            // it. With an empty roster the limit is -1 and no index is accepted.
            const int32_t rosterIndex = slot.IntInRange("RosterIndex", 0, static_cast<int32_t>(team.Roster.size()) - 1);
            lineup.Set({position, side}, rosterIndex);
        }
        team.InitialLineup = std::move(lineup);
    }
    if (r.Has("PlayerLimits")) {
        const std::string limitsName = r.String("PlayerLimits");
        const Engine::AssetResult<PlayerLimits> limits = LoadLimits(limitsName);
        if (limits) {
            team.PlayerLimits = limits.Asset();
        } else {
            r.Fail("PlayerLimits", limits.Error());
        }
    }
    return team;
}

void Register() {
    // The loaders live in the asset caches of the current world, so each world registers them.
    static Engine::WorldLocal<bool> registered;
    bool& done = *registered;
    if (done) return;
    // Set before the loaders are installed, so a nested call to Register returns at once.
    done = true;
    Engine::Resources::RegisterLoader<PlayerLimits>(
        [](AssetReader& r) -> std::optional<PlayerLimits> { return ReadLimits(r); });
    Engine::Resources::RegisterLoader<TeamList>(&LoadTeamListAsset);
    Engine::Resources::RegisterLoader<TeamData>(
        [](AssetReader& r) -> std::optional<TeamData> {
            TeamData team = ReadTeam(r);
            CheckSideCanPlay(r, team);
            return team;
        });
}

Engine::AssetResult<PlayerLimits> LoadLimits(const std::string_view name) {
    Register();
    return Engine::Resources::Load<PlayerLimits>(name);
}

Engine::AssetResult<TeamList> LoadTeamList(const std::string_view name) {
    Register();
    return Engine::Resources::Load<TeamList>(name);
}

// The difficulty's numeric value picks the name, so the array follows the enum's order and has to
// grow with it. The user's side on the third level gives "limits/User_Pro".
std::string LimitsName(const bool userSide, const Difficulty difficulty) {
    static constexpr const char* kDifficulties[] = {"Amateur", "SemiPro", "Pro"};
    return std::string("limits/") + (userSide ? "User_" : "AI_") + kDifficulties[static_cast<int>(difficulty)];
}

}  // namespace RugbyBase::PlayerAssets
