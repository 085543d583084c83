#pragma once
// CareerDB: the career's own mutable copy of the club world. Every league of the authored
// structure with the clubs that play in it this season, every club with the player ids of its
// roster, every player with the seven attributes the career may change. Stored inside the
// career record (field names, order and types are a stored format); the links to the authored
// assets are not stored and are restored after loading. The authored data is never written:
// the career asks for modified copies.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "career/CareerLeagueDefinition.h"
#include "league/LeagueConstants.h"
#include "league/LeagueStage.h"
#include "players/PlayerData.h"
#include "players/TeamList.h"

class CareerDefinition;
class CareerLeagueTeam;

namespace CareerDB {

using Region = Championship::LeagueConstants::Region;

class DynamicDatabase;

class DynamicLeague {
public:
    std::shared_ptr<const CareerLeagueDefinition> OriginalLeague;  // not stored
    Region Country = Region::International;
    int32_t Tier = 0;
    std::vector<int32_t> CurrentTeamIds;  // as long as the league has clubs, always
    DynamicDatabase* _database = nullptr;  // not stored

    DynamicLeague() = default;
    DynamicLeague(DynamicDatabase* database, std::shared_ptr<const CareerLeagueDefinition> definition);

    // A copy of the authored definition whose starting teams are this season's clubs; none
    // (logged) without the authored league.
    std::shared_ptr<CareerLeagueDefinition> GetModifiedLeague() const;
    // A stage of this league's clubs with its fixtures built.
    Championship::LeagueStage<CareerLeagueTeam> CreateLeagueStage() const;
    // The season's clubs: the positions both have are filled (a mismatch is logged), and each
    // club's league is moved here.
    void SetNewTeamIds(std::span<const int32_t> ids);
    bool Matches(const CareerLeagueDefinition* definition) const { return definition != nullptr && Matches(definition->Country, definition->Tier); }
    bool Matches(Region country, int32_t tier) const { return Country == country && Tier == tier; }
    void OnLoaded(const CareerLeagueStructureData* structure, DynamicDatabase* database);
};

class DynamicTeam {
public:
    int32_t TeamId = 0;
    Region LeagueCountry = Region::International;  // International for national teams
    int32_t LeagueTier = 0;
    std::vector<int32_t> Players;  // roster order
    DynamicDatabase* _database = nullptr;  // not stored

    DynamicTeam() = default;
    DynamicTeam(DynamicDatabase* database, const RugbyBase::TeamData& data, const CareerLeagueDefinition* league);

    // The authored team of `lookup` with the database roster; none when lookup lacks the team.
    std::shared_ptr<RugbyBase::TeamData> GetModifiedTeam(const RugbyBase::TeamList& lookup) const;
    void SetNewLineup(std::span<const int32_t> playerIds);
    bool Matches(int32_t teamId) const { return TeamId == teamId; }
    void SetDatabase(DynamicDatabase* database) { _database = database; }
};

class DynamicPlayer {
public:
    static constexpr int32_t kCareerPlayerId = 9999;

    int32_t PlayerId = 0;
    std::shared_ptr<const RugbyBase::TeamData> OriginalTeam;  // not stored
    int32_t OriginalTeamId = -1;
    int32_t ShirtNumber = 0;
    uint8_t TackleSkill = 100;
    uint8_t Speed = 100;
    uint8_t Stamina = 100;
    uint8_t Technique = 100;
    uint8_t Kicking = 100;
    uint8_t Power = 100;
    uint8_t Mental = 100;

    DynamicPlayer() = default;
    DynamicPlayer(std::shared_ptr<const RugbyBase::TeamData> club, std::size_t rosterIndex);
    explicit DynamicPlayer(const RugbyBase::PlayerData& data);

    void ResetData(const RugbyBase::PlayerData& data);
    // The authored record: the active career's player for 9999, else the club's roster entry.
    static std::shared_ptr<const RugbyBase::PlayerData> FindOriginal(const RugbyBase::TeamData* club, int32_t playerId);
    std::shared_ptr<const RugbyBase::PlayerData> GetOriginalPlayer() const { return FindOriginal(OriginalTeam.get(), PlayerId); }
    // A fresh copy of the authored record carrying the database's shirt and attributes.
    std::shared_ptr<RugbyBase::PlayerData> GetModifiedPlayer() const;
    bool Matches(int32_t playerId) const { return PlayerId == playerId; }
    void OnLoaded(const CareerDefinition& definition);
};

class DynamicDatabase {
public:
    std::vector<std::shared_ptr<DynamicLeague>> Leagues;
    std::vector<std::shared_ptr<DynamicTeam>> Teams;
    std::vector<std::shared_ptr<DynamicPlayer>> Players;

    DynamicDatabase() = default;
    explicit DynamicDatabase(const CareerLeagueStructureData* structure);
    // The back links point at this object: it is held where it stays (the career record).
    DynamicDatabase(const DynamicDatabase&) = delete;
    DynamicDatabase& operator=(const DynamicDatabase&) = delete;

    void AddPlayer(const RugbyBase::PlayerData& data);
    void AddInternationalTeam(const std::shared_ptr<const RugbyBase::TeamData>& team);
    DynamicLeague* FindLeague(Region country, int32_t tier) const;
    DynamicTeam* GetTeamById(int32_t teamId) const;
    DynamicPlayer* GetPlayerById(int32_t playerId) const;
    std::shared_ptr<RugbyBase::PlayerData> GetModifiedPlayer(int32_t playerId) const;
    void OnLoaded(const CareerDefinition& definition);
};

}  // namespace CareerDB
