#pragma once
// TeamData: the authored record of one team (identity, names, stadium, badge,
// weather odds, kits, roster in roster-slot order, initial line-up and an optional
// tuning override), and TeamDataExtensions: ratings, names, nationality, line-ups.
//
// Roster entries may be empty in authored data; every roster-wide loop skips them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "kits/KitData.h"
#include "league/ChampionshipTeam.h"
#include "league/LeagueConstants.h"
#include "match/MatchData.h"
#include "players/PlayerData.h"
#include "players/PlayerPosition.h"

namespace RugbyBase {

class PlayerLimits;

// A map from playing slot to roster index that keeps the order of insertion, as
// the initial line-up is walked in the map's order.
class PlayerPositionMap {
public:
    using Entry = std::pair<PlayerPosition, int32_t>;
    // Sets the slot's value; a new slot goes last.
    void Set(const PlayerPosition& slot, int32_t rosterIndex);
    const int32_t* Find(const PlayerPosition& slot) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

// The few material facts a kit sets: the shader and its colours and textures by
// property name. Rendering reads these when it builds the shirt.
class KitMaterial {
public:
    std::string Shader;
    std::string MainTexture;
    std::vector<std::pair<std::string, Engine::Color>> Colours;
    std::vector<std::pair<std::string, std::string>> Textures;

    void SetColor(const std::string& property, Engine::Color colour);
    void SetTexture(const std::string& property, const std::string& texture);
    std::optional<Engine::Color> GetColor(std::string_view property) const;
    std::optional<std::string> GetTexture(std::string_view property) const;
};

class TeamData : public IMatchTeamData {
public:
    int32_t TeamId = 0;
    int32_t TeamType = 0;
    std::string FullTeamName;
    std::string ShortTeamName;
    std::string StadiumSceneName;
    std::string Badge;  // sprite by resource name
    bool BadgeisColourised = false;
    std::vector<std::string> BadgesExtra;
    std::string CountryCode;
    std::string NameKey;
    int32_t Rank = 5;
    float DryChance = 60.0f;
    float RainChance = 30.0f;
    float SnowChance = 10.0f;
    std::vector<KitDataRef> Kits = std::vector<KitDataRef>(2);
    std::shared_ptr<KitMaterial> ActiveKitMaterial;
    KitDataRef ActiveKit;
    std::vector<std::shared_ptr<PlayerData>> Roster;
    std::optional<PlayerPositionMap> InitialLineup;
    std::shared_ptr<const RugbyBase::PlayerLimits> PlayerLimits;

    KitDataRef HomeKit() const;
    KitDataRef AwayKit() const;
    Engine::Color HomeColour() const;
    Engine::Color AwayColour() const;
    const std::string& Flag() const { return Badge; }
    void SetFlag(std::string badge) { Badge = std::move(badge); }
    const std::vector<std::string>& FlagsExtra() const { return BadgesExtra; }
    void SetFlagsExtra(std::vector<std::string> badges) { BadgesExtra = std::move(badges); }
    bool PerformsHaka() const { return TeamId == 9; }
    // The extra badge at index; none outside the array.
    std::optional<std::string> GetBadgeExtra(int32_t index) const;
    const std::string& ToString() const { return FullTeamName; }

    // What the match set-up reads of a side's record.
    int32_t GetTeamType() const override { return TeamType; }
    std::string GetShortTeamName() const override { return ShortTeamName; }
    bool GetPerformsHaka() const override { return PerformsHaka(); }

    void PopulateKitMaterial(const std::shared_ptr<KitMaterial>& material, bool useHomeKit, const std::string& colourisedShader,
                             const std::string& nonColourisedShader, bool applyToActiveKitMaterial);
    void PopulateKitMaterial(const std::shared_ptr<KitMaterial>& material, const KitDataRef& kit, const std::string& colourisedShader,
                             const std::string& nonColourisedShader, bool applyToActiveKitMaterial);
};

class TeamDataExtensions {
public:
    static float GetForwardsRating(const TeamData& team);
    static float GetBacksRating(const TeamData& team);
    static float GetOverallRating(const TeamData& team);
    static float GetPackWeight(const TeamData& team);
    static bool IsNationality(const TeamData& team, Championship::LeagueConstants::Region country);
    static std::string GetFullTeamName(const TeamData& team);
    static std::string GetShortTeamName(const TeamData& team);
    // Writes a competition line-up into the record: the fifteen starting slots and the
    // shirt numbers. Entries that name no roster player are skipped with a warning.
    static void ApplyChampionshipLineup(TeamData& team, const Championship::ChampionshipTeam* championshipTeam);
    static void ResetShirtNumbers(TeamData& team);

    // The term lookup the team names of the current world use, installed by the program that
    // owns the localisation; until it does a term translates to nothing, so the names fall back
    // to the terms themselves.
    using Translator = std::string (*)(std::string_view term);
    static void SetWorldTranslator(Translator translator);
};

}  // namespace RugbyBase
