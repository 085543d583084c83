/*
 * Keeps a changeable copy of leagues, clubs and players beside the authored definitions, tied
 * together by ids. Building the database from the league structure fills its three lists in one
 * walk; later calls change club ids, rosters and attributes in place, and the GetModified methods
 * merge those values into new records on request. Rosters are resolved id by id through the back
 * link to the database, which also lets a league update the clubs it takes in. After loading,
 * OnLoaded must run before the links are used.
 */
#include "career/CareerDB.h"

#include <algorithm>

#include "career/Career.h"
#include "career/CareerDefinition.h"
#include "career/CareerLeague.h"
#include "career/CareerRegions.h"
#include "championship/ChampionshipManager.h"
#include "engine/Log.h"
#include "players/PlayerDataJson.h"

namespace CareerDB {

// [DynamicLeague] ==============================================================================

DynamicLeague::DynamicLeague(DynamicDatabase* database, std::shared_ptr<const CareerLeagueDefinition> definition)
    : OriginalLeague(std::move(definition)), _database(database) {
    // The parameter has been moved from, so the body reads the member. The definition must not be
    // null; the database constructor skips null ones. Country and tier are copied because OnLoaded
    // finds the definition again by them.
    Country = OriginalLeague->Country;
    Tier = OriginalLeague->Tier;
    const int32_t count = OriginalLeague->NumberOfTeams();
    for (int32_t i = 0; i < count; ++i) {
        const auto& team = OriginalLeague->StartingTeams->Teams[static_cast<std::size_t>(i)];
        // An empty slot still gets an entry, so an index means the same position here and in the
        // authored list.
        CurrentTeamIds.push_back(team ? team->TeamId : RugbyBase::TeamList::kNoTeamId);
    }
}

std::shared_ptr<CareerLeagueDefinition> DynamicLeague::GetModifiedLeague() const {
    if (!OriginalLeague) {
        Engine::Log::Info("Original League not defined.");
        return nullptr;
    }
    auto copy = std::make_shared<CareerLeagueDefinition>(*OriginalLeague);
    // The copied definition still shares its team list with the original, so a new list must
    // replace it before anything is appended.
    copy->StartingTeams = std::make_shared<RugbyBase::TeamList>();
    for (const int32_t id : CurrentTeamIds) {
        // The search covers the eligible teams because a club that has changed leagues is not
        // among this league's authored starting teams. An id that is not found adds a null entry,
        // which keeps later clubs at their positions.
        std::shared_ptr<RugbyBase::TeamData> team = OriginalLeague->EligibleTeams ? OriginalLeague->EligibleTeams->FindTeamById(id) : nullptr;
        copy->StartingTeams->Teams.push_back(std::move(team));
    }
    return copy;
}

Championship::LeagueStage<CareerLeagueTeam> DynamicLeague::CreateLeagueStage() const {
    const int32_t rows = OriginalLeague ? OriginalLeague->NumberOfTeams() : static_cast<int32_t>(CurrentTeamIds.size());
    Championship::LeagueStage<CareerLeagueTeam> stage(rows, OriginalLeague ? OriginalLeague->TimesToPlay : 2);
    stage.SetStartingTeams(CurrentTeamIds);
    stage.BuildFixtureList();
    return stage;
}

// Given ids {7, 8} for a league holding {1, 2, 3}, the result is {7, 8, 3}, and clubs 7 and 8 take
// this country and tier. Club 1 keeps its old league values until another league takes it in, so
// an exchange needs a call on both leagues.
void DynamicLeague::SetNewTeamIds(const std::span<const int32_t> ids) {
    if (ids.size() != CurrentTeamIds.size()) {
        Engine::Log::Info("Wrong number of teams supplied to league " + (OriginalLeague ? OriginalLeague->DisplayName : std::string()));
    }
    // Only the positions both have: a shorter list leaves the later positions as they were.
    const std::size_t count = std::min(ids.size(), CurrentTeamIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        CurrentTeamIds[i] = ids[i];
        if (_database == nullptr) continue;
        if (DynamicTeam* const team = _database->GetTeamById(ids[i])) {
            team->LeagueCountry = Country;
            team->LeagueTier = Tier;
        }
    }
}

// Country and Tier must already hold their loaded values, as they are the search key. A null
// structure or an unknown league leaves the definition null, a case GetModifiedLeague and
// CreateLeagueStage both handle.
void DynamicLeague::OnLoaded(const CareerLeagueStructureData* structure, DynamicDatabase* database) {
    OriginalLeague = structure ? structure->FindLeagueShared(Country, Tier) : nullptr;
    if (!OriginalLeague) Engine::Log::Info("Can't find league for " + std::string(CareerRegions::Name(Country)) + " " + std::to_string(Tier));
    _database = database;
}

// [DynamicTeam] ================================================================================

DynamicTeam::DynamicTeam(DynamicDatabase* database, const RugbyBase::TeamData& data, const CareerLeagueDefinition* league)
    : TeamId(data.TeamId), _database(database) {
    // -1 marks an empty roster slot, so an index in Players stays the roster index.
    for (const auto& player : data.Roster) Players.push_back(player ? player->PlayerId : -1);
    if (league != nullptr) {
        LeagueCountry = league->Country;
        LeagueTier = league->Tier;
    }
}

// Everything but the roster comes from the team found in the lookup. Roster slots are filled with
// newly made player records, so editing a player in the result changes neither the authored record
// nor the database. An id the database lacks gives a null slot and a log line.
std::shared_ptr<RugbyBase::TeamData> DynamicTeam::GetModifiedTeam(const RugbyBase::TeamList& lookup) const {
    const auto original = lookup.FindTeamById(TeamId);
    if (!original) return nullptr;
    auto copy = std::make_shared<RugbyBase::TeamData>(*original);
    copy->Roster.clear();
    for (const int32_t id : Players) copy->Roster.push_back(_database ? _database->GetModifiedPlayer(id) : nullptr);
    return copy;
}

void DynamicTeam::SetNewLineup(const std::span<const int32_t> playerIds) {
    const std::size_t count = std::min(playerIds.size(), Players.size());
    for (std::size_t i = 0; i < count; ++i) Players[i] = playerIds[i];
}

// [DynamicPlayer] ==============================================================================

DynamicPlayer::DynamicPlayer(std::shared_ptr<const RugbyBase::TeamData> club, const std::size_t rosterIndex) : OriginalTeam(std::move(club)) {
    // The caller must pass a real club and an index inside its roster, as neither is checked. An
    // empty slot leaves the default values.
    OriginalTeamId = OriginalTeam->TeamId;
    if (const auto& player = OriginalTeam->Roster[rosterIndex]) ResetData(*player);
}

DynamicPlayer::DynamicPlayer(const RugbyBase::PlayerData& data) {
    ResetData(data);
}

// Takes over the id, shirt number and seven attributes; a name, for example, is read from the
// authored record when a modified player is made. The club link stays as it was.
void DynamicPlayer::ResetData(const RugbyBase::PlayerData& data) {
    PlayerId = data.PlayerId;
    ShirtNumber = data.ShirtNumber;
    TackleSkill = data.TackleSkill;
    Speed = data.Speed;
    Stamina = data.Stamina;
    Technique = data.Technique;
    Kicking = data.Kicking;
    Power = data.Power;
    Mental = data.Mental;
}

std::shared_ptr<const RugbyBase::PlayerData> DynamicPlayer::FindOriginal(const RugbyBase::TeamData* club, const int32_t playerId) {
    if (playerId == kCareerPlayerId) {
        const auto* const manager = Championship::ChampionshipManager::Instance();
        if (manager == nullptr) return nullptr;
        const auto career = std::dynamic_pointer_cast<Career>(manager->GetActiveChampionship());
        if (!career) return nullptr;
        // This pointer shares ownership of the whole career while pointing at a record inside it,
        // so the career stays alive as long as the result is held.
        return std::shared_ptr<const RugbyBase::PlayerData>(career, &career->SaveData->Player->CustomData);
    }
    if (club == nullptr) return nullptr;
    for (const auto& player : club->Roster) {
        if (player && player->PlayerId == playerId) return player;
    }
    return nullptr;
}

std::shared_ptr<RugbyBase::PlayerData> DynamicPlayer::GetModifiedPlayer() const {
    auto copy = std::make_shared<RugbyBase::PlayerData>();
    // With no authored record, the result starts from a default one and still gets the values
    // below.
    if (const auto original = GetOriginalPlayer()) {
        // A copy through the JSON form takes exactly the record's stored fields.
        std::string error;
        if (!RugbyBase::PlayerDataJson::FromJson(RugbyBase::PlayerDataJson::ToJson(*original), *copy, error)) *copy = *original;
    }
    // These assignments must follow the copy, which would otherwise overwrite them with the
    // authored values.
    copy->ShirtNumber = ShirtNumber;
    copy->TackleSkill = TackleSkill;
    copy->Speed = Speed;
    copy->Stamina = Stamina;
    copy->Technique = Technique;
    copy->Kicking = Kicking;
    copy->Power = Power;
    copy->Mental = Mental;
    return copy;
}

void DynamicPlayer::OnLoaded(const CareerDefinition& definition) {
    // An OriginalTeamId of -1 belongs to a player added from a bare record, who has no club to
    // look up.
    OriginalTeam = definition.EligibleTeams && OriginalTeamId != -1 ? definition.EligibleTeams->FindTeamById(OriginalTeamId) : nullptr;
}

// [DynamicDatabase] ============================================================================

DynamicDatabase::DynamicDatabase(const CareerLeagueStructureData* structure) {
    if (structure == nullptr) return;
    for (const CareerLeagueGroup& group : structure->Countries) {
        for (const auto& definition : group.Leagues) {
            if (!definition) continue;
            Leagues.push_back(std::make_shared<DynamicLeague>(this, definition));
            if (!definition->StartingTeams) continue;
            for (const auto& team : definition->StartingTeams->Teams) {
                if (!team) continue;
                Teams.push_back(std::make_shared<DynamicTeam>(this, *team, definition.get()));
                for (std::size_t i = 0; i < team->Roster.size(); ++i) {
                    if (team->Roster[i]) Players.push_back(std::make_shared<DynamicPlayer>(team, i));
                }
            }
        }
    }
}

void DynamicDatabase::AddPlayer(const RugbyBase::PlayerData& data) {
    if (DynamicPlayer* const existing = GetPlayerById(data.PlayerId)) {
        Engine::Log::Info("Database already contains player id: " + std::to_string(data.PlayerId));
        existing->ResetData(data);
        return;
    }
    Players.push_back(std::make_shared<DynamicPlayer>(data));
}

void DynamicDatabase::AddInternationalTeam(const std::shared_ptr<const RugbyBase::TeamData>& team) {
    if (!team) return;
    if (GetTeamById(team->TeamId) != nullptr) {
        Engine::Log::Info("Database already contains team id: " + std::to_string(team->TeamId));
        return;
    }
    Teams.push_back(std::make_shared<DynamicTeam>(this, *team, nullptr));
    for (std::size_t i = 0; i < team->Roster.size(); ++i) {
        if (team->Roster[i]) Players.push_back(std::make_shared<DynamicPlayer>(team, i));
    }
}

DynamicLeague* DynamicDatabase::FindLeague(const Region country, const int32_t tier) const {
    for (const auto& league : Leagues) {
        if (league && league->Matches(country, tier)) return league.get();
    }
    return nullptr;
}

DynamicTeam* DynamicDatabase::GetTeamById(const int32_t teamId) const {
    for (const auto& team : Teams) {
        if (team && team->Matches(teamId)) return team.get();
    }
    return nullptr;
}

DynamicPlayer* DynamicDatabase::GetPlayerById(const int32_t playerId) const {
    for (const auto& player : Players) {
        if (player && player->Matches(playerId)) return player.get();
    }
    return nullptr;
}

std::shared_ptr<RugbyBase::PlayerData> DynamicDatabase::GetModifiedPlayer(const int32_t playerId) const {
    if (const DynamicPlayer* const player = GetPlayerById(playerId)) return player->GetModifiedPlayer();
    Engine::Log::Info("Player ID not found: " + std::to_string(playerId));
    return nullptr;
}

// Call this once the stored fields are in place. Until then SetNewTeamIds would change ids without
// moving clubs, and GetModifiedTeam would fill the roster with null entries.
void DynamicDatabase::OnLoaded(const CareerDefinition& definition) {
    for (const auto& league : Leagues) {
        if (league) league->OnLoaded(definition.LeagueStructure.get(), this);
    }
    for (const auto& team : Teams) {
        if (team) team->SetDatabase(this);
    }
    for (const auto& player : Players) {
        if (player) player->OnLoaded(definition);
    }
}

}  // namespace CareerDB
