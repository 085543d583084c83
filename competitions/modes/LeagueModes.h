#pragma once
// The league modes: a round robin whose first place is the user's team and whose other places
// are drawn from the definition's eligible teams, one round per user match, the other fixtures
// simulated, a bonus-point table, the progress saved after every round.
//   SixNations   6 teams, one leg, the first six eligible teams only; grand-slam rows
//   FourNations  4 teams, two legs; the try bonus is measured against the opponent
//   LeagueCup    n teams and L legs from its definition; a round the user's team rests in
//                is completed at once
//   MatchSeries  a league cup cut off after a set number of rounds that keeps the user's
//                match record in a history of its own
// A definition with fewer different eligible teams than the mode has places is refused at
// set-up with a logged error: the draw would find no free team.
//
// Sections: [Definitions] [Records] [Mode core] [Modes]
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "championship/ChampionshipManager.h"
#include "league/BonusPointLeagueTeam.h"
#include "league/ChampionshipTeam.h"
#include "league/LeagueStage.h"
#include "modes/RugbyChampionshipBase.h"
#include "modes/ModeProgress.h"
#include "saves/History.h"

// [Definitions] ================================================================================

class SixNationsDefinition : public RugbyChampionshipData {
public:
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

class LeagueCupDefinition : public RugbyChampionshipData {
public:
    int32_t NumberOfTeams = 4;
    int32_t TimesToPlay = 2;
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

// Its two numbers are not read: the four-team mode has its own.
class FourNationsDefinition : public LeagueCupDefinition {
public:
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

class MatchSeriesDefinition : public LeagueCupDefinition {
public:
    int32_t NumberOfRounds = 4;
    std::string HistoryName = "autumn";
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

// [Records] ====================================================================================

namespace LeagueModeRecords {

using Selection = Championship::ChampionshipManager::SelectionOneTeam;
using MatchSpeedType = Championship::ChampConstants::MatchSpeed;

// The six-team record.
template <class RowType>
struct SixNationsProgress {
    std::vector<Championship::ChampionshipTeam> Teams;
    Championship::LeagueStage<RowType> League;
    int32_t Status = 0;
    int32_t Stadium = 0;
    int32_t Difficulty = 0;
    LeagueModeRecords::Selection Selection{0, MatchSpeedType::MatchSpeed1};
    MatchSpeedType MatchSpeed = MatchSpeedType::MatchSpeed1;

    SixNationsProgress(const int32_t teams, const int32_t legs) : Teams(static_cast<size_t>(teams)), League(teams, legs) {}
    SixNationsProgress() : SixNationsProgress(6, 1) {}
    int32_t& StageMember() { return Status; }
    const int32_t& StageMember() const { return Status; }
    LeagueModeRecords::Selection& SelectionMember() { return Selection; }
};

// The four-team, league cup and series record: the same members, two of them named apart.
template <class RowType>
struct CupProgress {
    std::vector<Championship::ChampionshipTeam> Teams;
    Championship::LeagueStage<RowType> League;
    int32_t ChampStatus = 0;
    int32_t Stadium = 0;
    int32_t Difficulty = 0;
    Selection TeamSelection{0, MatchSpeedType::MatchSpeed1};
    MatchSpeedType MatchSpeed = MatchSpeedType::MatchSpeed1;

    CupProgress(const int32_t teams, const int32_t legs) : Teams(static_cast<size_t>(teams)), League(teams, legs) {}
    CupProgress() : CupProgress(4, 2) {}
    int32_t& StageMember() { return ChampStatus; }
    const int32_t& StageMember() const { return ChampStatus; }
    Selection& SelectionMember() { return TeamSelection; }
};

}  // namespace LeagueModeRecords

// [Mode core] ==================================================================================

// What the four modes share; each mode gives its record, its row kind and its rules.
template <class Progress, class RowType>
class LeagueMode : public RugbyChampionshipBase {
public:
    using ProgressData = Progress;
    using Fixture = Championship::Fixture;
    using ChampionshipTeam = Championship::ChampionshipTeam;

    ProgressData SaveData;

    // [IChampionship]
    void SetDefaults() override;
    void SetYourTeamId(int32_t team) override { SaveData.SelectionMember().SelectedTeamId = team; }
    int32_t GetYourTeamId() const override { return GetTeamId(0); }
    int32_t GetNumberOfTeams() const override { return _numberOfTeams; }
    int32_t GetTeamId(int32_t index) const override;
    void SetupChampionship() override;
    void MatchPrepare() override;
    Fixture* GetMyFixture() override;
    Fixture* GetFixture(int32_t index) override { return GetMatchResult(index); }
    Fixture* GetFixture(int32_t round, int32_t row) override;
    const Championship::LeagueBase* GetLeague(int32_t /*group*/ = 0) const override { return SaveData.League.GetTable(); }
    void OnRoundComplete() override;
    bool DidWin() const override;
    void SetChampMode(bool IsNewGame) override;
    void Reset(bool partial = false) override;
    int32_t GetNumberOfGroups() const override { return 1; }
    int32_t GetNumberOfRounds() const override { return SaveData.League.GetNumberOfRounds(); }
    int32_t GetNumberOfFixturesForRound(int32_t /*round*/) const override { return SaveData.League.GetFixturesForRound(); }
    int32_t GetChampStage() const override { return SaveData.StageMember(); }
    ChampionshipTeam* GetChampionshipTeamById(int32_t teamId) override;
    void OnLoaded() override { SaveData.League.OnLoaded(); }
    bool FileExists(FileName filename = std::nullopt) override;
    bool Load(FileName filename = std::nullopt) override;
    bool Save(FileName filename = std::nullopt) override;
    bool Delete(FileName filename = std::nullopt) override;
    void ForceEnd() override;

    // [Further operations]
    void SetTeamID(int32_t index, int32_t team);
    ChampionshipTeam* GetTeam(int32_t index);
    ChampionshipTeam* GetTeamByIndex(int32_t teamIndex) { return GetTeam(teamIndex); }
    int32_t GetHumanTeamId() const { return GetTeamId(0); }
    void SetSelTeamID(int32_t team) { SaveData.SelectionMember().SelectedTeamId = team; }
    void SetSelYourTeamID(int32_t team) { SaveData.SelectionMember().SelectedTeamId = team; }
    int32_t GetSelTeamID() { return SaveData.SelectionMember().SelectedTeamId; }
    int32_t GetSelYourTeamID() { return SaveData.SelectionMember().SelectedTeamId; }
    void SetSelSpeed(Championship::ChampConstants::MatchSpeed speed) { SaveData.SelectionMember().Speed = speed; }
    Championship::ChampConstants::MatchSpeed GetSelSpeed() { return SaveData.SelectionMember().Speed; }
    Championship::ChampConstants::Difficulty GetCurrentChampDifficulty() const { return Championship::ChampConstants::Difficulty::Amateur; }
    bool isWinForced() const { return false; }
    void UpdateTeamLeague(int32_t /*FirstTeamId*/, int32_t /*SecondTeamId*/, int32_t /*Round*/) {}
    void SetChampStage(const int32_t Stage) { SaveData.StageMember() = Stage; }
    int32_t GetMatchPlayCount() const { return _matchCount; }
    // The team at the top of the sorted table.
    int32_t GetWinner() const;
    void MakeLeagueTable() { SaveData.League.SortTable(); }
    int32_t MatchLiveIndex() const { return _matchLive; }
    const std::vector<int32_t>& OtherMatches() const { return _otherMatches; }

protected:
    LeagueMode(std::shared_ptr<const Championship::ChampionshipData> settings, int32_t teams, int32_t legs,
               const Engine::Serialization::Registry& storedClasses);

    // The candidates of the team draw: the six-team mode's first six eligible teams, else all.
    virtual int32_t DrawCandidates() const { return GetNumberOfEligibleTeams(); }
    // The draw's range at place idx (both ends included).
    virtual int32_t DrawLimit(int32_t idx) const { return GetNumberOfEligibleTeams() - 1 - idx; }
    // The stage member after the round; may complete rest rounds at once.
    virtual void AdvanceStage();
    virtual bool PreparesStage(int32_t stage) const { return stage > 0; }
    // The places SetDefaults fills in list order: a cup stops at the end of a shorter list and
    // leaves the later places as they are.
    virtual int32_t DefaultPlaces() const { return std::min(_numberOfTeams, GetNumberOfEligibleTeams()); }
    virtual void BeforeStageChanges() {}

    int32_t RandomChampionshipTeam(int32_t idx);
    int32_t ChampionshipTeamAvailable(int32_t idx, int32_t num) const;
    bool UserRestsIn(int32_t round) const { return !SaveData.League.IsTeamInRound(GetYourTeamId(), round); }
    void CompleteRestRounds();
    void OnStoreChanged() override { _progress.Forget(); }

    int32_t _numberOfTeams = 0;
    int32_t _timesToPlay = 1;
    int32_t _matchCount = 0;
    int32_t _matchLive = 0;
    std::vector<int32_t> _otherMatches;

private:
    void InitChampionship(int32_t type);
    void PlayMatch(int32_t index, int32_t round);
    void PlayMatchCount(int32_t count);
    Fixture* GetMatchResult(int32_t selector);
    ModeProgress<ProgressData> _progress;
};

// [Modes] ======================================================================================

class SixNations : public LeagueMode<LeagueModeRecords::SixNationsProgress<SixNationsLeagueTeam>, SixNationsLeagueTeam> {
public:
    static constexpr int32_t kNumberOfTeams = 6;
    static constexpr int32_t kFixturesPerRound = 3;
    explicit SixNations(std::shared_ptr<const Championship::ChampionshipData> championshipSettings);
    static const Engine::Serialization::Registry& StoredClasses();
    // Adds the mode's stored classes to a registry (nothing when it holds them).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);

protected:
    int32_t DrawCandidates() const override { return kNumberOfTeams; }
    int32_t DrawLimit(int32_t idx) const override { return kNumberOfTeams - 1 - idx; }
    bool PreparesStage(int32_t stage) const override { return stage >= 1 && stage <= GetNumberOfRounds(); }
    int32_t DefaultPlaces() const override { return kNumberOfTeams; }
    void AdvanceStage() override;
};

class FourNations : public LeagueMode<LeagueModeRecords::CupProgress<FourNationsLeagueTeam>, FourNationsLeagueTeam> {
public:
    static constexpr int32_t kNumberOfTeams = 4;
    static constexpr int32_t kFixturesPerRound = 2;
    static constexpr int32_t kTimesToPlay = 2;
    explicit FourNations(std::shared_ptr<const Championship::ChampionshipData> championshipSettings);
    static const Engine::Serialization::Registry& StoredClasses();
    // Adds the mode's stored classes to a registry (nothing when it holds them).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);

protected:
    int32_t DrawLimit(int32_t idx) const override { return kNumberOfTeams - 1 - idx; }
    int32_t DefaultPlaces() const override { return kNumberOfTeams; }
    void AdvanceStage() override;
};

class LeagueCup : public LeagueMode<LeagueModeRecords::CupProgress<BonusPointLeagueTeam>, BonusPointLeagueTeam> {
public:
    explicit LeagueCup(std::shared_ptr<const Championship::ChampionshipData> championshipSettings);
    static const Engine::Serialization::Registry& StoredClasses();
    // Adds the mode's stored classes to a registry (nothing when it holds them).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);
    const LeagueCupDefinition* _cupConfiguration() const { return dynamic_cast<const LeagueCupDefinition*>(GetSettings()); }

protected:
};

class MatchSeries : public LeagueMode<LeagueModeRecords::CupProgress<BonusPointLeagueTeam>, BonusPointLeagueTeam> {
public:
    std::shared_ptr<History> HistoryStats = std::make_shared<History>();

    explicit MatchSeries(std::shared_ptr<const Championship::ChampionshipData> championshipSettings);
    static const Engine::Serialization::Registry& StoredClasses();
    // Adds the mode's stored classes to a registry (nothing when it holds them).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);

    int32_t GetNumberOfRounds() const override { return _overriddenNumberOfRounds; }
    bool DidWin() const override { return false; }
    RoundType GetCurrentRoundType() const override { return HasChampionshipEnded() ? RoundType::ChampionshipEnded : RoundType::Match; }
    StandingsType GetStandingsType() const override { return StandingsType::History; }
    const std::string& HistoryName() const { return _historyName; }

protected:
    void AdvanceStage() override;
    void BeforeStageChanges() override;

private:
    int32_t _overriddenNumberOfRounds = 0;
    std::string _historyName;
    bool _historyLoaded = false;

    void OnStoreChanged() override;
    // The series' record is read from the mode's store before its first use.
    void LoadHistory();
};
