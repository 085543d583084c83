#pragma once
// CareerLeague: one season of one club league of the career, a round robin of the league's
// clubs (slot 0 is the user's club) built from the database's modified league definition.
// Rounds in which the user's club rests are played out at once; every fixture is played at
// stadium 0. Its progress record lives inside the career record: the season holds that very
// object.
#include <cstdint>
#include <memory>
#include <vector>

#include "career/CareerLeagueDefinition.h"
#include "championship/ChampionshipManager.h"
#include "league/BonusPointLeagueTeam.h"
#include "league/ChampionshipTeam.h"
#include "league/LeagueStage.h"
#include "modes/RugbyChampionshipBase.h"
#include "saves/ChampionshipPersistence.h"

// The table row: the bonus-point rules, and its own ranking by table points, wins, points
// difference and points for (the stage's sort keeps its own order and does not ask it).
class CareerLeagueTeam : public BonusPointLeagueTeam {
public:
    bool IsAboveTeam(const Championship::LeagueTeam& other) const override;
};

class CareerLeague : public RugbyChampionshipBase {
public:
    using MatchSpeed = Championship::ChampConstants::MatchSpeed;
    using Fixture = Championship::Fixture;

    class ProgressData {
    public:
        std::vector<Championship::ChampionshipTeam> Teams;
        Championship::LeagueStage<CareerLeagueTeam> League;
        int32_t ChampStatus = 0;  // 0 not set up, n: round n - 1 next, -1 ended
        int32_t Difficulty = 0;
        Championship::ChampionshipManager::SelectionOneTeam TeamSelection{0, Championship::ChampConstants::MatchSpeed::MatchSpeed1};
        Championship::ChampConstants::MatchSpeed MatchSpeed = Championship::ChampConstants::MatchSpeed::MatchSpeed1;

        ProgressData() : ProgressData(0, 2) {}
        ProgressData(int32_t numberOfTeams, int32_t timesToPlay);
    };

    std::shared_ptr<ProgressData> SaveData;

    explicit CareerLeague(std::shared_ptr<const CareerLeagueDefinition> definition);

    // [IChampionship]
    void SetDefaults() override;
    void OnRoundComplete() override;
    void MatchPrepare() override;
    void SetupChampionship() override;
    void ForceEnd() override;
    Fixture* GetMyFixture() override;
    Fixture* GetFixture(int32_t index) override;
    const Championship::LeagueBase* GetLeague(int32_t group = 0) const override;
    void SetYourTeamId(int32_t id) override { SaveData->TeamSelection.SelectedTeamId = id; }
    int32_t GetYourTeamId() const override { return GetTeamId(0); }
    int32_t GetNumberOfTeams() const override { return _numberOfTeams; }
    int32_t GetTeamId(int32_t index) const override;
    Championship::ChampionshipTeam* GetChampionshipTeamById(int32_t id) override;
    int32_t GetNumberOfGroups() const override { return 1; }
    int32_t GetNumberOfRounds() const override { return SaveData->League.GetNumberOfRounds(); }
    Fixture* GetFixture(int32_t round, int32_t row) override;
    bool DidWin() const override;
    void SetChampMode(bool isNewGame) override;
    void Reset(bool partial = false) override;
    int32_t GetNumberOfFixturesForRound(int32_t round) const override { return SaveData->League.GetFixturesForRound(round); }
    int32_t GetChampStage() const override { return SaveData->ChampStatus; }
    void OnLoaded() override { SaveData->League.OnLoaded(); }
    bool FileExists(FileName filename = std::nullopt) override;
    bool Load(FileName filename = std::nullopt) override;
    bool Save(FileName filename = std::nullopt) override;
    bool Delete(FileName filename = std::nullopt) override;
    RoundType GetCurrentRoundType() const override;

    // [Further operations]
    void SetTeamID(int32_t index, int32_t teamId);
    Championship::ChampionshipTeam* GetTeam(int32_t index);
    Championship::ChampionshipTeam* GetTeamByIndex(int32_t index) { return GetTeam(index); }
    int32_t GetHumanTeamId() const { return GetTeamId(0); }
    int32_t GetWinner() const;
    void SetSelTeamID(int32_t id) { SaveData->TeamSelection.SelectedTeamId = id; }
    void SetSelYourTeamID(int32_t id) { SaveData->TeamSelection.SelectedTeamId = id; }
    int32_t GetSelTeamID() const { return SaveData->TeamSelection.SelectedTeamId; }
    int32_t GetSelYourTeamID() const { return SaveData->TeamSelection.SelectedTeamId; }
    void SetSelSpeed(MatchSpeed speed) { SaveData->TeamSelection.Speed = speed; }
    MatchSpeed GetSelSpeed() const { return SaveData->TeamSelection.Speed; }
    void InitChampionship(int32_t type);
    void MakeLeagueTable() { SaveData->League.SortTable(); }
    int32_t GetMatchPlayCount() const { return _matchCount; }
    int32_t GetCurrentChampDifficulty() const { return 0; }
    bool isWinForced() const { return false; }
    void UpdateTeamLeague(int32_t /*first*/, int32_t /*second*/, int32_t /*round*/) {}
    int32_t RandomChampionshipTeam(int32_t slot);
    int32_t ChampionshipTeamAvailable(int32_t slot, int32_t k) const;
    const std::vector<int32_t>& OtherMatches() const { return _otherMatches; }

    // The stored classes of the season's record (with the saved records it holds).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);
    static const Engine::Serialization::Registry& StoredClasses();

private:
    const CareerLeagueDefinition* Definition() const { return dynamic_cast<const CareerLeagueDefinition*>(GetSettings()); }
    void PlayMatch(int32_t index, int32_t round);
    void PlayMatchCount(int32_t count);
    bool UserRestsIn(int32_t round) const { return !SaveData->League.IsTeamInRound(GetTeamId(0), round); }

    Championship::ChampionshipPersistence<ProgressData>& Persistence();
    void OnStoreChanged() override { _persistence.reset(); }

    int32_t _numberOfTeams = 0;
    int32_t _timesToPlay = 1;
    int32_t _fixturesPerRound = 0;
    int32_t _matchCount = 0;
    int32_t _myMatchIndex = 0;
    std::vector<int32_t> _otherMatches;
    std::optional<Championship::ChampionshipPersistence<ProgressData>> _persistence;
};
