#pragma once
// PlayNow: the single match. The user's team (always at home) meets the chosen opponent; each
// result goes into the record of the last six play-now matches, kept inside the mode's own
// progress. It has one fixture, no table and no end.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "championship/ChampionshipManager.h"
#include "league/ChampionshipTeam.h"
#include "modes/ModeProgress.h"
#include "modes/RugbyChampionshipBase.h"
#include "saves/History.h"

class PlayNowDefinition : public RugbyChampionshipData {
public:
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

class PlayNow : public RugbyChampionshipBase {
public:
    using Fixture = Championship::Fixture;
    using ChampionshipTeam = Championship::ChampionshipTeam;

    class ProgressData {
    public:
        std::vector<ChampionshipTeam> Teams = std::vector<ChampionshipTeam>(2);
        // Shared with the newest history entry once the match is recorded: stored once.
        std::shared_ptr<Fixture> CurrentMatch = std::make_shared<Fixture>();
        std::shared_ptr<::History> History = std::make_shared<::History>();
        int32_t ChampStatus = 0;
        int32_t Stadium = 0;
        int32_t Difficulty = 0;
        Championship::ChampionshipManager::SelectionOneTeam TeamSelection{0, Championship::ChampConstants::MatchSpeed::MatchSpeed1};
        Championship::ChampConstants::MatchSpeed MatchSpeed = Championship::ChampConstants::MatchSpeed::MatchSpeed1;
    };

    static constexpr int32_t _numberOfTeams = 2;
    static constexpr int32_t _timesToPlay = 1;

    ProgressData SaveData;

    explicit PlayNow(std::shared_ptr<const Championship::ChampionshipData> configuration);
    static const Engine::Serialization::Registry& StoredClasses();

    void SetDefaults() override;
    void SetYourTeamId(int32_t team) override { SaveData.TeamSelection.SelectedTeamId = team; }
    void SetPlayNowOpponentTeamId(int32_t team) override { SaveData.Teams[1].TeamId = team; }
    int32_t GetYourTeamId() const override { return GetTeamId(0); }
    int32_t GetNumberOfTeams() const override { return _numberOfTeams; }
    int32_t GetTeamId(int32_t index) const override;
    void SetupChampionship() override;
    void MatchPrepare() override;
    Fixture* GetMyFixture() override { return SaveData.CurrentMatch.get(); }
    // The oldest kept result, whatever the selector; null with an empty history.
    Fixture* GetFixture(int32_t index) override;
    Fixture* GetFixture(int32_t round, int32_t row) override;
    const Championship::LeagueBase* GetLeague(int32_t /*group*/ = 0) const override { return nullptr; }
    void OnRoundComplete() override { SaveData.History->AddResult(SaveData.CurrentMatch); }
    bool DidWin() const override { return false; }
    void SetChampMode(bool IsNewGame) override;
    void Reset(bool /*partial*/ = false) override { InitChampionship(); }
    int32_t GetNumberOfGroups() const override { return 1; }
    int32_t GetNumberOfRounds() const override { return 1; }
    int32_t GetNumberOfFixturesForRound(int32_t /*round*/) const override { return static_cast<int32_t>(SaveData.History->Results.size()); }
    int32_t GetChampStage() const override { return SaveData.ChampStatus; }
    ChampionshipTeam* GetChampionshipTeamById(int32_t teamId) override;
    RoundType GetCurrentRoundType() const override { return RoundType::Match; }
    StandingsType GetStandingsType() const override { return StandingsType::History; }
    bool FileExists(FileName filename = std::nullopt) override { return _progress.FileExists(*this, filename); }
    bool Load(FileName filename = std::nullopt) override { return _progress.Load(*this, SaveData, filename); }
    bool Save(FileName filename = std::nullopt) override { return _progress.Save(*this, SaveData, filename); }
    bool Delete(FileName filename = std::nullopt) override { return _progress.Delete(*this, filename); }
    void ForceEnd() override;

    void SetTeamID(int32_t index, int32_t team);
    // Team 0 the user's, 1 the opponent; null for any other index.
    ChampionshipTeam* GetTeam(int32_t index);
    ChampionshipTeam* GetTeamByIndex(int32_t teamIndex) { return GetTeam(teamIndex); }
    int32_t GetHumanTeamId() const { return GetTeamId(0); }
    void SetChampStage(const int32_t Stage) { SaveData.ChampStatus = Stage; }
    void SetSelTeamID(const int32_t team) { SaveData.TeamSelection.SelectedTeamId = team; }
    void SetSelYourTeamID(const int32_t team) { SaveData.TeamSelection.SelectedTeamId = team; }
    int32_t GetSelTeamID() const { return SaveData.TeamSelection.SelectedTeamId; }
    int32_t GetSelYourTeamID() const { return SaveData.TeamSelection.SelectedTeamId; }
    void SetSelSpeed(const Championship::ChampConstants::MatchSpeed speed) { SaveData.TeamSelection.Speed = speed; }
    Championship::ChampConstants::MatchSpeed GetSelSpeed() const { return SaveData.TeamSelection.Speed; }
    bool isWinForced() const { return false; }
    // Never counted: a single match has no others.
    int32_t GetMatchPlayCount() const { return _matchCount; }
    // There is no table.
    void MakeLeagueTable() {}
    void PlayMatchCount(int32_t /*count*/) { _myMatchIndex = 0; }
    // The winner of the oldest kept result; -1 with an empty history.
    int32_t GetWinner() const;
    int32_t GetCurrentChampDifficulty() const;

    // The opponent offered beside the favourite team: drawn uniformly among the listed teams
    // that are not the favourite (every one of them can come); -1 when there is none.
    static int32_t DrawOpponent(std::span<const int32_t> teamIds, int32_t favouriteTeamId);

private:
    void InitChampionship();
    void OnStoreChanged() override { _progress.Forget(); }

    int32_t _matchCount = 0;
    int32_t _myMatchIndex = 0;
    ModeProgress<ProgressData> _progress{StoredClasses()};
};
