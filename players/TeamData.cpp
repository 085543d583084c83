/*
 * Resolves a team record into what the rest of the game needs: kits and colours, ratings, display
 * names and the starting line-up. Ratings and pack weight read the roster by fixed slot numbers
 * and tolerate missing entries. ApplyChampionshipLineup turns a competition's list of roster
 * indices into the ordered slot map that Team::DoInitialLineup later walks, and renumbers the
 * shirts. Names pass through a translator held per world and fall back to the stored text when it
 * gives nothing.
 */
#include "players/TeamData.h"

#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/World.h"
#include "players/PlayerDataExtensions.h"
#include "players/RosterSlots.h"

namespace RugbyBase {
namespace {

// Returns a reference so that SetWorldTranslator can assign through it; the lookup reads the same
// holder.
TeamDataExtensions::Translator& WorldTranslator() {
    static Engine::WorldLocal<TeamDataExtensions::Translator> translator;
    return *translator;
}

// An uninstalled translator and an empty translation are treated alike: the term itself is
// returned, so an unknown term still shows as text.
std::string TranslateOrTerm(const std::string& term) {
    if (const TeamDataExtensions::Translator translator = WorldTranslator(); translator != nullptr) {
        std::string translation = translator(term);
        if (!translation.empty()) return translation;
    }
    return term;
}

// Folds an index outside the roster and an empty entry into one null result, so callers need a
// single test.
const PlayerData* RosterEntry(const TeamData& team, const int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(team.Roster.size())) return nullptr;
    return team.Roster[static_cast<size_t>(slot)].get();
}

// A missing roster entry rates 0 rather than being read through.
float RateSlot(const TeamData& team, const int32_t slot, float (*rating)(const PlayerData&)) {
    const PlayerData* const player = RosterEntry(team, slot);
    return player != nullptr ? rating(*player) : 0.0f;
}

}  // namespace

// Overwriting keeps the slot's original place in the order. Setting A to 3, B to 4 and then A to 7
// leaves A with 7 first and B with 4 second.
void PlayerPositionMap::Set(const PlayerPosition& slot, const int32_t rosterIndex) {
    for (Entry& entry : entries_) {
        if (entry.first == slot) {
            entry.second = rosterIndex;
            return;
        }
    }
    entries_.emplace_back(slot, rosterIndex);
}

// The pointer refers to the stored entry, so a later Set that adds a slot may invalidate it. Null
// means the slot isn't mapped, which differs from any stored index.
const int32_t* PlayerPositionMap::Find(const PlayerPosition& slot) const {
    for (const Entry& entry : entries_) {
        if (entry.first == slot) return &entry.second;
    }
    return nullptr;
}

// Replaces the value under an existing name, so repeated calls with one property don't pile up
// entries; SetTexture works the same way.
void KitMaterial::SetColor(const std::string& property, const Engine::Color colour) {
    for (auto& [name, value] : Colours) {
        if (name == property) {
            value = colour;
            return;
        }
    }
    Colours.emplace_back(property, colour);
}

void KitMaterial::SetTexture(const std::string& property, const std::string& texture) {
    for (auto& [name, value] : Textures) {
        if (name == property) {
            value = texture;
            return;
        }
    }
    Textures.emplace_back(property, texture);
}

std::optional<Engine::Color> KitMaterial::GetColor(const std::string_view property) const {
    for (const auto& [name, value] : Colours) {
        if (name == property) return value;
    }
    return std::nullopt;
}

std::optional<std::string> KitMaterial::GetTexture(const std::string_view property) const {
    for (const auto& [name, value] : Textures) {
        if (name == property) return value;
    }
    return std::nullopt;
}

// May be null even when Kits has entries, because a new record starts with two empty ones.
// HomeColour then answers white.
KitDataRef TeamData::HomeKit() const { return Kits.empty() ? nullptr : Kits[0]; }
// The fall-back to the home kit depends on the number of entries, not on whether the second one is
// set.
KitDataRef TeamData::AwayKit() const { return Kits.size() >= 2 ? Kits[1] : HomeKit(); }
Engine::Color TeamData::HomeColour() const {
    const KitDataRef kit = HomeKit();
    return kit ? kit->BaseColour : Engine::Color::white;
}
Engine::Color TeamData::AwayColour() const {
    const KitDataRef kit = AwayKit();
    return kit ? kit->BaseColour : Engine::Color::white;
}

std::optional<std::string> TeamData::GetBadgeExtra(const int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(BadgesExtra.size())) return std::nullopt;
    return BadgesExtra[static_cast<size_t>(index)];
}

void TeamData::PopulateKitMaterial(const std::shared_ptr<KitMaterial>& material, const bool useHomeKit, const std::string& colourisedShader,
                                   const std::string& nonColourisedShader, const bool applyToActiveKitMaterial) {
    PopulateKitMaterial(material, useHomeKit ? HomeKit() : AwayKit(), colourisedShader, nonColourisedShader,
                        applyToActiveKitMaterial);
}

void TeamData::PopulateKitMaterial(const std::shared_ptr<KitMaterial>& material, const KitDataRef& kit, const std::string& colourisedShader,
                                   const std::string& nonColourisedShader, const bool applyToActiveKitMaterial) {
    // Both are needed before anything is written, so a refused call leaves the material and the
    // active kit unchanged.
    if (!kit || !material) {
        Engine::Log::Warning("Cannot populate a kit material without a kit and a material.");
        return;
    }
    // Only a colourised texture takes the kit's colours, through the two swap properties of its
    // shader. Other textures carry their own colours, so just the shader is chosen.
    if (kit->TextureIsColourised) {
        material->Shader = colourisedShader;
        material->SetColor("_ColorSwapG", kit->BaseColour);
        material->SetColor("_ColorSwapR", kit->SecondColour);
    } else {
        material->Shader = nonColourisedShader;
    }
    material->MainTexture = kit->KitTextureName;
    // A kit without an overlay leaves any overlay texture already on the material in place.
    if (!kit->NumberOverlay.empty()) material->SetTexture(KitData::kOverlayTexture, kit->NumberOverlay);
    if (applyToActiveKitMaterial) {
        // The record shares ownership of the caller's material instead of copying it, so later
        // changes to that material show here too.
        ActiveKitMaterial = material;
        ActiveKit = kit;
    }
    Engine::Memory::UnloadUnusedAssets();
}

// Averages slots 0 to 7; 0.125 is one eighth. A missing player adds 0 but still counts in the
// divisor: seven forwards at 80 and one gap give 560 * 0.125 = 70.
float TeamDataExtensions::GetForwardsRating(const TeamData& team) {
    float sum = 0.0f;
    for (int32_t slot = 0; slot <= 7; ++slot) sum += RateSlot(team, slot, &PlayerDataExtensions::ForwardRating);
    return sum * 0.125f;
}

// Averages slots 8 to 14, each by the rating for its role, so the order of the roster matters. The
// divisor stays 7 even with gaps: six ratings of 70 and one missing give 420 / 7 = 60.
float TeamDataExtensions::GetBacksRating(const TeamData& team) {
    using E = PlayerDataExtensions;
    const float sum = RateSlot(team, 8, &E::KickerRating) + RateSlot(team, 9, &E::KickerRating) +
                      RateSlot(team, 10, &E::WingerRating) + RateSlot(team, 11, &E::CentreRating) +
                      RateSlot(team, 12, &E::CentreRating) + RateSlot(team, 13, &E::WingerRating) +
                      RateSlot(team, 14, &E::KickerRating);
    return sum / 7.0f;
}

// The two groups weigh the same although one has eight players and the other seven. Forwards at 80
// and backs at 60 give 70, not the per-player mean of about 70.7.
float TeamDataExtensions::GetOverallRating(const TeamData& team) {
    return (GetForwardsRating(team) + GetBacksRating(team)) * 0.5f;
}

// A total, not an average, so each missing forward makes the pack lighter.
float TeamDataExtensions::GetPackWeight(const TeamData& team) {
    float sum = 0.0f;
    for (int32_t slot = 0; slot <= 7; ++slot) {
        if (const PlayerData* const player = RosterEntry(team, slot)) sum += player->Weight;
    }
    return sum;
}

bool TeamDataExtensions::IsNationality(const TeamData& team, const Championship::LeagueConstants::Region country) {
    return team.CountryCode == Championship::LeagueConstants::GetCountryCode(country);
}

std::string TeamDataExtensions::GetFullTeamName(const TeamData& team) {
    // A team without a name term (the career's clubs) goes by its own name.
    if (team.NameKey.empty()) return team.FullTeamName;
    return TranslateOrTerm(team.NameKey);
}
// Here the short name itself serves as the term, so there is no separate key to test as in
// GetFullTeamName.
std::string TeamDataExtensions::GetShortTeamName(const TeamData& team) {
    return TranslateOrTerm(team.ShortTeamName);
}

// Without a championship team the record keeps its line-up and shirt numbers. Otherwise the
// line-up is replaced as a whole, not merged with the old one.
void TeamDataExtensions::ApplyChampionshipLineup(TeamData& team,
                                                 const Championship::ChampionshipTeam* const championshipTeam) {
    if (championshipTeam == nullptr) return;
    const auto rosterLength = static_cast<int32_t>(team.Roster.size());
    const auto isRosterPlayer = [&](const int32_t r) {
        return r >= 0 && r < rosterLength && team.Roster[static_cast<size_t>(r)] != nullptr;
    };
    PlayerPositionMap lineup;
    for (int32_t slot = 0; slot < RosterSlots::kStartingSlotCount; ++slot) {
        const PlayerPosition& place = RosterSlots::kStartingPlaces[static_cast<size_t>(slot)];
        const int32_t r = championshipTeam->Lineup[static_cast<size_t>(slot)];
        if (!isRosterPlayer(r)) {
            Engine::Log::WarningFormat(
                "Championship line-up entry {0} for position {1} on side {2} is not a player of the roster.", r,
                ToString(place.PositionValue), ToString(place.SideValue));
            // The slot stays out of the new map, which leaves Team::DoInitialLineup to fill it by
            // preferred position or best fit.
            continue;
        }
        lineup.Set(place, r);
    }
    team.InitialLineup = std::move(lineup);
    // Numbers follow the order of the competition list, beyond the starting slots too: if its
    // first entry is roster index 12, that player gets shirt 1. Players the loop doesn't reach
    // keep their previous number.
    const int32_t count = std::min<int32_t>(Championship::ChampionshipTeam::kMaximumSquadSize, rosterLength);
    for (int32_t j = 0; j < count; ++j) {
        const int32_t r = championshipTeam->Lineup[static_cast<size_t>(j)];
        if (isRosterPlayer(r)) team.Roster[static_cast<size_t>(r)]->ShirtNumber = j + 1;
    }
}

// Numbers follow roster position, and an empty entry still uses up its number: with index 3 empty,
// indices 2 and 4 get shirts 3 and 5.
void TeamDataExtensions::ResetShirtNumbers(TeamData& team) {
    for (size_t i = 0; i < team.Roster.size(); ++i) {
        if (team.Roster[i]) team.Roster[i]->ShirtNumber = static_cast<int32_t>(i) + 1;
    }
}

// Passing null removes the lookup, and names fall back to their terms again.
void TeamDataExtensions::SetWorldTranslator(const Translator translator) { WorldTranslator() = translator; }

}  // namespace RugbyBase
