/*
 * Builds a career definition from its JSON document and the team, league and tournament files it
 * names, and cross-checks them before the result is handed out. LoadCareerDefinition registers the
 * loaders and asks the resource cache, whose loader runs ReadCareerDefinition. That gathers the
 * eligible teams first, because leagues and nations name their teams by id and are resolved
 * against that list. Then come the league structure, the tournaments and the international
 * settings, which refer to those tournaments. Problems are recorded on the reader and helpers may
 * return partial values, so Ok() has to be checked before a value read is relied on.
 */
#include "career/CareerAssets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

#include "career/CareerRegions.h"
#include "engine/Format.h"
#include "engine/World.h"
#include "modes/ModeAssets.h"
#include "players/PlayerAssets.h"
#include "players/SquadFile.h"

namespace CareerAssets {
namespace {

using Engine::AssetReader;
using Region = Championship::LeagueConstants::Region;
using InternationalType = CareerInternational::InternationalType;

// A league stage plays at most eight fixtures a round.
constexpr int32_t kMaximumClubs = 16;
constexpr int32_t kMaximumTier = 9;
constexpr int32_t kMaximumTimesToPlay = 4;

// The number OneOf gives for a name is used as the Region value unchanged, so the list of names
// has to follow the enumeration.
Region ReadRegion(const AssetReader& r, const std::string_view field) {
    return static_cast<Region>(r.OneOf(field, CareerRegions::Names()));
}

std::string LeagueName(const Region country, const int32_t tier) {
    return std::string(CareerRegions::Name(country)) + " tier " + std::to_string(tier);
}

// Built once, with the name of type t at position t, so that a position found by OneOf casts
// straight back to the type. The list holds views, so the text TypeName returns has to outlive it.
const std::vector<std::string_view>& TypeNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (int32_t t = 0; t < CareerInternational::kTypeCount; ++t) all.push_back(CareerInternational::TypeName(static_cast<InternationalType>(t)));
        return all;
    }();
    return names;
}

InternationalType ReadType(const AssetReader& r, const std::string_view field) {
    return static_cast<InternationalType>(r.OneOf(field, TypeNames()));
}

// The clubs of a league by id: every one known, none twice.
std::shared_ptr<RugbyBase::TeamList> ReadClubs(const AssetReader& r, const std::string_view field, const RugbyBase::TeamList& teams) {
    // A failure returns the clubs read so far, not null, so callers check Ok() before they use the
    // list. The teams are shared with the career's list, not copied.
    auto list = std::make_shared<RugbyBase::TeamList>();
    std::set<int32_t> seen;
    for (const AssetReader& entry : r.Array(field)) {
        const int32_t id = entry.AsInt();
        // Checked before the lookup, so an entry that is not a number is reported as that and not
        // as an unknown team.
        if (!r.Ok()) return list;
        auto team = teams.FindTeamById(id);
        if (!team) {
            entry.Fail("", Engine::Format("names team {0}, which is not an eligible team of the career", id));
            return list;
        }
        // The ids 12, 15, 12 fail at the third entry.
        if (!seen.insert(id).second) {
            entry.Fail("", Engine::Format("names team {0} a second time", id));
            return list;
        }
        list->Teams.push_back(std::move(team));
    }
    return list;
}

// A league named by country and tier. It stays a name while reading, because a relegation link
// points to a league further down the list that has not been read yet.
struct LinkRead {
    bool present = false;
    Region country = Region::International;
    int32_t tier = 0;
};

LinkRead ReadLink(const AssetReader& r, const std::string_view field) {
    LinkRead link;
    // A missing field and an explicit null both mean no link. Has is asked first, so the lookup
    // runs only on a key that is there.
    if (!r.Has(field) || r.Json()[std::string(field)].is_null()) return link;
    const AssetReader target = r.Object(field);
    link.present = true;
    link.country = ReadRegion(target, "Country");
    // No range check is needed here: a tier that matches no neighbour is rejected when the links
    // are resolved.
    link.tier = target.Int("Tier");
    return link;
}

// What the link pass needs of a league once its reader is gone: the definition, the two unresolved
// links and the path for error messages.
struct LeagueRead {
    std::shared_ptr<CareerLeagueDefinition> definition;
    LinkRead promotion;
    LinkRead relegation;
    std::string path;  // "Countries[0].Leagues[1]"
};

}  // namespace

// Works in two passes: the first reads and checks each league by itself, the second joins
// neighbours once all leagues are known. A null result goes with a failure recorded on the reader.
std::shared_ptr<CareerLeagueStructureData> ReadLeagueStructure(const AssetReader& r, const RugbyBase::TeamList& teams) {
    auto structure = std::make_shared<CareerLeagueStructureData>();
    std::vector<std::vector<LeagueRead>> groups;
    // The league that holds each country and tier, across the whole structure and not per country
    // list, since a league may state a country of its own.
    std::map<std::pair<Region, int32_t>, std::string> pairs;
    // The league each club starts in, also across the whole structure.
    std::map<int32_t, std::string> startingClubs;
    for (const AssetReader& countryReader : r.Array("Countries")) {
        CareerLeagueGroup& group = structure->Countries.emplace_back();
        group.Country = ReadRegion(countryReader, "Country");
        std::vector<LeagueRead>& reads = groups.emplace_back();
        for (const AssetReader& l : countryReader.Array("Leagues")) {
            if (!r.Ok()) return nullptr;
            // The reference is good only until the next league is appended, so it is not kept
            // beyond this turn of the loop.
            LeagueRead& read = reads.emplace_back();
            read.path = l.Path();
            auto definition = std::make_shared<CareerLeagueDefinition>();
            definition->SaveFileName = l.String("SaveFileName");
            definition->DisplayName = l.String("DisplayName");
            definition->DryChance = l.Float("DryChance", definition->DryChance);
            definition->RainChance = l.Float("RainChance", definition->RainChance);
            definition->SnowChance = l.Float("SnowChance", definition->SnowChance);
            // A league's own country overrides that of its group, and the duplicate check and the
            // links use the resulting one.
            definition->Country = l.Has("Country") ? ReadRegion(l, "Country") : group.Country;
            definition->Tier = l.IntInRange("Tier", 1, kMaximumTier);
            if (!r.Ok()) return nullptr;
            const auto key = std::make_pair(definition->Country, definition->Tier);
            if (const auto it = pairs.find(key); it != pairs.end()) {
                l.Fail("Tier", "repeats " + LeagueName(key.first, key.second) + ", the league of " + it->second);
                return nullptr;
            }
            pairs.emplace(key, l.Path());
            // The league being read is already in the list, so the one before it is at size - 2.
            // Tiers 1, 2, 4 pass, since gaps are allowed. Tiers 1, 3, 2 fail at the last, as 2 <=
            // 3.
            if (reads.size() > 1 && definition->Tier <= reads[reads.size() - 2].definition->Tier) {
                l.Fail("Tier", "must be below the tier of the league listed before it: a country's leagues go from the top tier down");
                return nullptr;
            }
            definition->StartingTeams = ReadClubs(l, "StartingTeams", teams);
            if (!r.Ok()) return nullptr;
            // The lower bound leaves each club at least one opponent.
            if (definition->NumberOfTeams() < 2 || definition->NumberOfTeams() > kMaximumClubs) {
                l.Fail("StartingTeams", Engine::Format("must hold 2 to {0} clubs, not {1}", kMaximumClubs, definition->NumberOfTeams()));
                return nullptr;
            }
            // emplace keeps the first entry, so the message can name the league that already has
            // the club, while the failure is placed on the later one.
            for (const auto& club : definition->StartingTeams->Teams) {
                if (const auto [it, added] = startingClubs.emplace(club->TeamId, l.Path()); !added) {
                    l.Fail("StartingTeams", Engine::Format("names club {0}, which starts in the league of {1}", club->TeamId, it->second));
                    return nullptr;
                }
            }
            // Holds the clubs that may play in the league at some time, so it has to include the
            // starting clubs and, as checked further down, those that can move in.
            definition->EligibleTeams = ReadClubs(l, "EligibleTeams", teams);
            for (const AssetReader& extra : l.OptionalArray("AdditionalCountries")) {
                definition->AdditionalCountries.push_back(static_cast<Region>(extra.OneOf("", CareerRegions::Names())));
            }
            definition->TimesToPlay = l.IntInRange("TimesToPlay", 1, kMaximumTimesToPlay);
            // The club count bounds both numbers, so it has to be known by now: a league of 12
            // accepts 0 to 12.
            definition->PromotedClubs = l.IntInRange("PromotedClubs", 0, definition->NumberOfTeams());
            definition->RelegatedClubs = l.IntInRange("RelegatedClubs", 0, definition->NumberOfTeams());
            read.promotion = ReadLink(l, "PromotionLeague");
            read.relegation = ReadLink(l, "RelegationLeague");
            // Covers the eligible teams as well, whose list may be partial after a failure and is
            // searched next.
            if (!r.Ok()) return nullptr;
            for (const auto& club : definition->StartingTeams->Teams) {
                if (!definition->EligibleTeams->FindTeamById(club->TeamId)) {
                    l.Fail("EligibleTeams", Engine::Format("lacks club {0}, one of the league's starting teams", club->TeamId));
                    return nullptr;
                }
            }
            // The read and the group share one definition, so the links set in the second pass
            // appear in the structure that is returned.
            read.definition = definition;
            group.Leagues.push_back(std::move(definition));
        }
    }
    if (!r.Ok()) return nullptr;

    // The links: each league's neighbours in its country's list, exchanging equal numbers.
    for (const std::vector<LeagueRead>& reads : groups) {
        // The position in the list gives the neighbours: the first league has none above and the
        // last none below.
        for (std::size_t i = 0; i < reads.size(); ++i) {
            const LeagueRead& read = reads[i];
            CareerLeagueDefinition& league = *read.definition;
            const LeagueRead* const above = i > 0 ? &reads[i - 1] : nullptr;
            const LeagueRead* const below = i + 1 < reads.size() ? &reads[i + 1] : nullptr;
            // One direction of a league's links, so that promotion and relegation go through the
            // same checks with their own field names and counts.
            struct Side {
                const LinkRead& link;
                const LeagueRead* neighbour;
                const char* field;
                const char* countField;
                int32_t count;
                const char* where;
            };
            for (const Side& side : {Side{read.promotion, above, "PromotionLeague", "PromotedClubs", league.PromotedClubs, "above"},
                                     Side{read.relegation, below, "RelegationLeague", "RelegatedClubs", league.RelegatedClubs, "below"}}) {
                const std::string field = read.path + "." + side.field;
                // A link may be left out only where there is no neighbour, and then no clubs may
                // move that way. The top league, for example, has no PromotionLeague and a
                // PromotedClubs of 0.
                if (!side.link.present) {
                    if (side.neighbour != nullptr) {
                        r.Fail(field, "must name the league " + std::string(side.where) + ", " +
                                          LeagueName(side.neighbour->definition->Country, side.neighbour->definition->Tier));
                        return nullptr;
                    }
                    if (side.count != 0) {
                        r.Fail(read.path + "." + side.countField, "must be 0: the league has no league " + std::string(side.where));
                        return nullptr;
                    }
                    continue;
                }
                // The link has to match the adjacent league exactly. With tiers 1, 2 and 3, a
                // relegation link from tier 1 to tier 3 fails, and so does a link out of the last
                // league.
                if (side.neighbour == nullptr || side.neighbour->definition->Country != side.link.country ||
                    side.neighbour->definition->Tier != side.link.tier) {
                    r.Fail(field, "names " + LeagueName(side.link.country, side.link.tier) + ", which is not the league listed " +
                                      (std::string(side.where) == "above" ? "before" : "after") + " it in its country");
                    return nullptr;
                }
            }
            // Plain pointers that do not own: the structure's lists keep the leagues alive, and
            // two neighbours pointing at each other form no ownership cycle.
            if (above) league.PromotionLeague = above->definition.get();
            if (below) {
                league.RelegationLeague = below->definition.get();
                // Each pair is compared once, from the upper league. If 2 go down and 2 come up,
                // both leagues keep their size; 2 against 3 would make one grow each season.
                if (league.RelegatedClubs != below->definition->PromotedClubs) {
                    r.Fail(read.path + ".RelegatedClubs", Engine::Format("relegates {0} clubs but {1} promotes {2}", league.RelegatedClubs,
                                                                          LeagueName(below->definition->Country, below->definition->Tier),
                                                                          below->definition->PromotedClubs));
                    return nullptr;
                }
            }
        }
        // Exchanges can bring any club of a chain of linked leagues into any league of it.
        for (std::size_t first = 0; first < reads.size();) {
            // A chain goes on while the league at its end relegates clubs. With RelegatedClubs of
            // 2, 0, 1, 0 the chains are leagues 0 to 1 and 2 to 3, and no club crosses between
            // them.
            std::size_t last = first;
            while (last + 1 < reads.size() && reads[last].definition->RelegatedClubs > 0) ++last;
            // Compares each league of the chain with the starting clubs of all its leagues, not
            // just the adjacent ones: over several seasons a club can climb from the third league
            // to the first.
            for (std::size_t i = first; i <= last; ++i) {
                for (std::size_t j = first; j <= last; ++j) {
                    for (const auto& club : reads[j].definition->StartingTeams->Teams) {
                        if (reads[i].definition->EligibleTeams->FindTeamById(club->TeamId)) continue;
                        r.Fail(reads[i].path + ".EligibleTeams",
                               Engine::Format("lacks club {0}, which promotion and relegation can bring into the league", club->TeamId));
                        return nullptr;
                    }
                }
            }
            // A league that exchanges no clubs is a chain of one, so this moves on by at least one
            // league.
            first = last + 1;
        }
    }
    return structure;
}

namespace {

// The teams of one entry of the career's eligible teams: a team list, a squad file or a team.
Engine::AssetResult<RugbyBase::TeamList> LoadTeamFile(const std::string_view name) {
    // A name with '#' goes straight to the team reference below and is not opened as a document
    // here.
    if (name.find('#') == std::string_view::npos) {
        const auto document = Engine::Resources::LoadJson(name);
        if (!document) return Engine::AssetResult<RugbyBase::TeamList>::Failure(document.Error());
        // The document's keys tell its kind. "Columns" is tested first, so a document with both
        // keys is read as a squad file.
        if (document->is_object() && document->contains("Columns")) {
            const auto squads = RugbyBase::SquadFile::Load(name);
            if (!squads) return Engine::AssetResult<RugbyBase::TeamList>::Failure(squads.Error());
            // This pointer refers to the list inside the squad asset but shares ownership of the
            // whole asset, so the list stays valid without a copy.
            return Engine::AssetResult<RugbyBase::TeamList>(std::shared_ptr<const RugbyBase::TeamList>(squads.Asset(), &squads->List));
        }
        if (document->is_object() && document->contains("Teams")) return RugbyBase::PlayerAssets::LoadTeamList(name);
    }
    // Also reached by a document that has neither "Columns" nor "Teams".
    const auto team = RugbyBase::SquadFile::LoadTeamReference(name);
    if (!team) return Engine::AssetResult<RugbyBase::TeamList>::Failure(team.Error());
    auto list = std::make_shared<RugbyBase::TeamList>();
    // A single team is wrapped in a list of one, so the caller handles the three kinds alike.
    list->Teams.push_back(std::make_shared<RugbyBase::TeamData>(*team));
    return Engine::AssetResult<RugbyBase::TeamList>(std::shared_ptr<const RugbyBase::TeamList>(std::move(list)));
}

// Whether a tournament definition makes the competition mode of its type.
bool MakesModeOf(const InternationalType type, const RugbyChampionshipData& definition) {
    // Compares the exact class of the object, so a class derived from one of those below does not
    // match.
    const std::type_info& kind = typeid(definition);
    switch (type) {
        case InternationalType::SixNations: return kind == typeid(SixNationsDefinition);
        case InternationalType::FourNations: return kind == typeid(FourNationsDefinition);
        case InternationalType::WorldCup: return kind == typeid(WorldCupDefinition);
        // Both series types are played as a match series, so one definition class serves them.
        case InternationalType::AutumnSeries:
        case InternationalType::InternationalBSeries: return kind == typeid(MatchSeriesDefinition);
        case InternationalType::AmericasCup:
        case InternationalType::AsianCup:
        case InternationalType::PacificCup:
        case InternationalType::EuropeanCup:
        case InternationalType::AfricanCup: return kind == typeid(LeagueCupDefinition);
        // An entry of InternationalTournaments with the type None is therefore rejected.
        case InternationalType::None: return false;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

}  // namespace

// The order of the steps matters: teams before leagues and nations, tournaments before the
// settings that name them. On failure it returns null and the reader holds the reason.
std::shared_ptr<CareerDefinition> ReadCareerDefinition(const AssetReader& r) {
    auto definition = std::make_shared<CareerDefinition>();
    definition->SaveFileName = r.String("SaveFileName");
    definition->DisplayName = r.String("DisplayName");
    definition->DryChance = r.Float("DryChance", definition->DryChance);
    definition->RainChance = r.Float("RainChance", definition->RainChance);
    definition->SnowChance = r.Float("SnowChance", definition->SnowChance);
    definition->ReplacementLeeway = r.Float("ReplacementLeeway", 0.0f);
    auto teams = std::make_shared<RugbyBase::TeamList>();
    // Which entry brought in each team id. Ids have to be unique across the files, because teams
    // are later found by id alone; listing the same file twice fails at its first team.
    std::map<int32_t, std::string> owners;
    for (const AssetReader& entry : r.Array("EligibleTeams")) {
        const std::string name = entry.AsString();
        if (!r.Ok()) return nullptr;
        const auto file = LoadTeamFile(name);
        if (!file) {
            entry.Fail("", file.Error());
            return nullptr;
        }
        for (const auto& team : file->Teams) {
            // Empty slots in a team list are skipped, not treated as errors.
            if (!team) continue;
            if (const auto [it, added] = owners.emplace(team->TeamId, name); !added) {
                entry.Fail("", Engine::Format("holds team id {0}, which {1} holds too", team->TeamId, it->second));
                return nullptr;
            }
            teams->Teams.push_back(team);
        }
    }
    definition->EligibleTeams = teams;

    const std::string structureName = r.String("LeagueStructure");
    if (!r.Ok()) return nullptr;
    const auto document = Engine::Resources::LoadJson(structureName);
    if (!document) {
        r.Fail("LeagueStructure", document.Error());
        return nullptr;
    }
    // The structure is a document of its own, so its errors are collected under its own name. The
    // first is then passed on as the failure of the LeagueStructure field.
    Engine::AssetErrors structureErrors(Engine::Resources::Resolve(structureName).display);
    definition->LeagueStructure = ReadLeagueStructure(AssetReader(*document, structureErrors), *teams);
    // The collected errors decide, not the returned pointer.
    if (!structureErrors.Ok()) {
        r.Fail("LeagueStructure", structureErrors.First());
        return nullptr;
    }

    for (const AssetReader& entry : r.Array("InternationalTournaments")) {
        CareerDefinition::InternationalLookup lookup;
        lookup.TournamentType = ReadType(entry, "TournamentType");
        const std::string name = entry.String("TournamentDefinition");
        if (!r.Ok()) return nullptr;
        const auto mode = ModeAssets::LoadMode(name);
        if (!mode) {
            entry.Fail("TournamentDefinition", mode.Error());
            return nullptr;
        }
        // Stops a mismatch such as the type WorldCup naming a Six Nations definition, which would
        // otherwise surface only when the tournament is built.
        if (!MakesModeOf(lookup.TournamentType, *mode->Definition)) {
            entry.Fail("TournamentDefinition", name + " does not make the competition of " +
                                                   std::string(CareerInternational::TypeName(lookup.TournamentType)));
            return nullptr;
        }
        lookup.TournamentDefinition = mode->Definition;
        definition->InternationalTournaments.push_back(std::move(lookup));
    }

    const AssetReader info = r.Object("InternationalInfo");
    CareerDefinition::InternationalSettings& settings = definition->InternationalInfo;
    settings.MidSeasonEliteSeries = ReadType(info, "MidSeasonEliteSeries");
    settings.MidSeasonBSeries = ReadType(info, "MidSeasonBSeries");
    settings.WorldCup = ReadType(info, "WorldCup");
    settings.WorldCupInterval = info.Int("WorldCupInterval");
    settings.WorldCupStartYear = info.Int("WorldCupStartYear");
    // Skipped after an earlier failure, when the type may not have been read properly. None
    // passes, as it means that no tournament is played.
    const auto requireTournament = [&](const AssetReader& at, const std::string_view field, const InternationalType type) {
        if (at.Ok() && type != InternationalType::None && definition->GetInternationalTournamentData(type) == nullptr)
            at.Fail(field, "names " + std::string(CareerInternational::TypeName(type)) + ", which no entry of InternationalTournaments runs");
    };
    requireTournament(info, "MidSeasonEliteSeries", settings.MidSeasonEliteSeries);
    requireTournament(info, "MidSeasonBSeries", settings.MidSeasonBSeries);
    requireTournament(info, "WorldCup", settings.WorldCup);
    std::set<Region> nations;
    for (const AssetReader& entry : info.Array("NationalSettings")) {
        auto nation = std::make_shared<CareerDefinition::InternationalSettings::NationSettings>();
        nation->CountryId = ReadRegion(entry, "CountryId");
        nation->HomeLeagueCountry = ReadRegion(entry, "HomeLeagueCountry");
        nation->OffSeasonTournament = ReadType(entry, "OffSeasonTournament");
        nation->MustPlayInHomeCountry = entry.Bool("MustPlayInHomeCountry", false);
        // Also stops on a failure left by the tournament checks above or by the previous nation's,
        // since those do not return by themselves.
        if (!r.Ok()) return nullptr;
        if (!nations.insert(nation->CountryId).second) {
            entry.Fail("CountryId", "names a nation that has settings already");
            return nullptr;
        }
        // Both national teams are required and go through the same lookup; the slot points at the
        // member to fill, which then shares the team with the career's list.
        for (const auto& [field, slot] : {std::pair{"NationalTeam", &nation->NationalTeam}, std::pair{"NationalBTeam", &nation->NationalBTeam}}) {
            const int32_t id = entry.Int(field);
            if (!r.Ok()) return nullptr;
            *slot = teams->FindTeamById(id);
            if (!*slot) {
                entry.Fail(field, Engine::Format("names team {0}, which is not an eligible team of the career", id));
                return nullptr;
            }
        }
        requireTournament(entry, "OffSeasonTournament", nation->OffSeasonTournament);
        settings.NationalSettings.push_back(std::move(nation));
    }
    // Catches what no earlier check returned on, such as a bad WorldCupInterval or an unknown
    // tournament of the last nation.
    if (!r.Ok()) return nullptr;
    return definition;
}

void Register() {
    // The loaders live in the asset caches of the current world, so each world registers them.
    static Engine::WorldLocal<bool> registered;
    // A reference to the current world's flag, so setting it below leaves other worlds
    // unregistered.
    bool& done = *registered;
    if (done) return;
    // Set before the registrations, so a call made from within them returns at once.
    done = true;
    ModeAssets::Register();
    RugbyBase::SquadFile::Register();
    Engine::Resources::RegisterLoader<CareerDefinition>([](AssetReader& r) -> std::optional<CareerDefinition> {
        auto definition = ReadCareerDefinition(r);
        if (!definition || !r.Ok()) return std::nullopt;
        // The definition is moved out of its shared pointer. The league structure is held by a
        // pointer and stays where it is, so the plain links between its leagues remain valid.
        return std::move(*definition);
    });
}

// Registers first, because the current world may not have the loader yet; repeated calls cost only
// the flag check.
Engine::AssetResult<CareerDefinition> LoadCareerDefinition(const std::string_view name) {
    Register();
    return Engine::Resources::Load<CareerDefinition>(name);
}

}  // namespace CareerAssets
