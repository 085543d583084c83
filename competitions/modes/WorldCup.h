#pragma once
// WorldCup: the twenty-team cup. Four pools of five play a single round robin of five rounds
// (a team rests in each); the first two of every pool enter a single-leg bracket of
// quarter-finals (A1-D2, B1-C2, C1-B2, D1-A2), semi-finals and final. The user's team is
// always team 0 in pool A, and the eight best-ranked eligible teams are seeded two to a pool.
// Once the user's team is out, the rest of the cup is simulated in the same completion call.
//
// Stage: 1 ... 5 pool rounds, 6 quarter-finals, 7 semi-finals, 8 final, -1 ended, 0 not set
// up. Rounds (0-based): 0 ... 4 pools, 5 ... 7 the bracket.
//
// Sections: [Definition] [Cup] [Progress record]
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "championship/ChampionshipManager.h"
#include "league/ChampionshipTeam.h"
#include "league/LeagueStage.h"
#include "league/SimpleKnockoutStage.h"
#include "modes/RugbyChampionshipBase.h"
#include "modes/ModeProgress.h"

// [Definition] =================================================================================

class WorldCupDefinition : public RugbyChampionshipData {
public:
    std::vector<std::string> GroupNameKeys;  // the term of each pool's name

    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
    // The pool's translated name; the display name when the term is missing or untranslated.
    std::string GetGroupName(int32_t group) const;
};

// [Cup] ========================================================================================

class WorldCup : public RugbyChampionshipBase {
public:
    using ChampionshipTeam = Championship::ChampionshipTeam;
    using Fixture = Championship::Fixture;
    using MatchSpeed = Championship::ChampConstants::MatchSpeed;

    static constexpr int32_t KGroupCount = 4;
    static constexpr int32_t kTeamsPerGroup = 5;
    static constexpr int32_t kQualifiersPerGroup = 2;
    static constexpr int32_t kGroupRounds = 5;
    static constexpr int32_t kGroupMatchesPerRound = 2;
    static constexpr int32_t kKnockoutFirstRound = 5;
    static constexpr int32_t kKnockoutFirstStage = 6;
    static constexpr int32_t kNumberOfTeams = 20;
    static constexpr int32_t kNumberOfSeededTeams = 8;
    static constexpr int32_t kFinalStage = 8;

    enum class CupResult : int32_t {
        None = -1,
        Won = 0,
        KnockedOutGroup = 1,
        KnockedOutKnockoutRound1 = 2,
        KnockedOutKnockoutRound2 = 3,
        KnockedOutKnockoutRound3 = 4,
    };

    // Everything that survives a restart.
    class ProgressData {
    public:
        std::vector<ChampionshipTeam> Teams = std::vector<ChampionshipTeam>(kNumberOfTeams);
        Championship::GroupStage<Championship::LeagueTeam> GroupStage{KGroupCount, kTeamsPerGroup, 1};
        Championship::SimpleKnockoutStage Knockout;
        int32_t Status = 0;
        CupResult HumanResult = CupResult::Won;  // zero, as a new record holds; SetDefaults sets None
        int32_t Stadium = 0;
        Championship::ChampConstants::MatchSpeed MatchSpeed = Championship::ChampConstants::MatchSpeed::MatchSpeed1;
        int32_t Year = 0;
        Championship::ChampionshipManager::SelectionOneTeam Selection{0, Championship::ChampConstants::MatchSpeed::MatchSpeed1};
        int32_t Difficulty = 0;
    };

    ProgressData SaveData;
    // Working state, rebuilt by every MatchPrepare.
    int32_t MatchCount = 0;
    int32_t MatchResultDisplayCount = 0;
    int32_t MatchLive = 0;
    std::array<int32_t, 8> MatchOther{};
    int32_t MatchOtherCount = 0;

    explicit WorldCup(std::shared_ptr<const Championship::ChampionshipData> cupConfiguration);

    // The stored classes of the cup's record.
    static const Engine::Serialization::Registry& Registry();
    // Adds the mode's stored classes to a registry (nothing when it holds them).
    static void RegisterStoredClasses(Engine::Serialization::Registry& registry);

    // [IChampionship]
    void SetDefaults() override;
    void SetYourTeamId(int32_t teamId) override { SaveData.Selection.SelectedTeamId = teamId; }
    int32_t GetYourTeamId() const override { return SaveData.Teams[0].TeamId; }
    int32_t GetTeamId(int32_t index) const override;
    int32_t GetNumberOfTeams() const override { return kNumberOfTeams; }
    // Refused, with a logged error, when the definition has fewer than 20 different teams.
    void SetupChampionship() override;
    void MatchPrepare() override;
    // The user's fixture of the current round; null when the user's team plays none.
    Fixture* GetMyFixture() override;
    Fixture* GetFixture(int32_t index) override;
    Fixture* GetFixture(int32_t round, int32_t row) override;
    const Championship::LeagueBase* GetLeague(int32_t group = 0) const override;
    void OnRoundComplete() override;
    bool DidWin() const override;
    int32_t GetFinalPosition() const override;
    void SetChampMode(bool IsNewGame) override;
    void Reset(bool partial = false) override;
    bool IsKnockoutRound(int32_t round) const override { return round > 4; }
    int32_t GetNumberOfGroups() const override { return KGroupCount; }
    int32_t GetNumberOfRounds() const override { return kGroupRounds + 3; }
    int32_t GetNumberOfFixturesForRound(int32_t round) const override;
    int32_t GetChampStage() const override { return SaveData.Status; }
    ChampionshipTeam* GetChampionshipTeamById(int32_t teamId) override;
    void OnLoaded() override;
    std::string GetLeagueName(int32_t group = 0) const override;
    std::string GetRoundName(int32_t round) const override;
    bool FileExists(FileName filename = std::nullopt) override;
    bool Load(FileName filename = std::nullopt) override;
    bool Save(FileName filename = std::nullopt) override;
    bool Delete(FileName filename = std::nullopt) override;
    void ForceEnd() override;

    // [Rugby layer]
    StandingsType GetStandingsType() const override;
    RoundType GetCurrentRoundType() const override;

    // [Further operations]
    ChampionshipTeam* GetTeam(int32_t index);
    ChampionshipTeam* GetTeamByIndex(int32_t teamIndex) { return GetTeam(teamIndex); }
    int32_t GetTeamID(int32_t Index) const { return GetTeamId(Index); }
    int32_t GetHumanTeamId() const { return SaveData.Teams[0].TeamId; }
    int32_t GetTeamIDFromPoolIndex(int32_t index) const { return GetEligibleTeamId(index); }
    int32_t GetSelTeamID() const { return SaveData.Selection.SelectedTeamId; }
    int32_t GetSelYourTeamID() const { return SaveData.Selection.SelectedTeamId; }
    void SetSelTeamID(int32_t teamId) { SetYourTeamId(teamId); }
    void SetSelYourTeamID(int32_t /*team*/) {}
    void SetSelSpeed(MatchSpeed speed) { SaveData.Selection.Speed = speed; }
    MatchSpeed GetSelSpeed() const { return SaveData.Selection.Speed; }
    // 0 when no team has that id.
    int32_t GetTeamIndexById(int32_t TeamId) const;
    int32_t GetMyGroup() const { return 0; }
    int32_t GetGroupForTeam(int32_t teamId) const { return GetTeamIndexById(teamId) / kTeamsPerGroup; }
    int32_t GetSeedingRank(int32_t teamId) const { return 10 - GetRank(teamId); }
    bool IsCupFinal(bool endOfMatch) const { return endOfMatch ? SaveData.Status > kFinalStage : SaveData.Status == kFinalStage; }
    int32_t GetMatchResultDisplayCount() const { return MatchResultDisplayCount; }
    // The bracket's first finishing team; -1 before the final is played.
    int32_t GetWinner() const;
    void MakeTables() { SaveData.GroupStage.SortTables(); }
    void SetTeamID(int32_t index, int32_t team);

private:
    void SetupTeams();
    void InitChampionship(int32_t resetType);
    void PrepareFixture(Fixture& fixture, int32_t round);
    void PlayMatchCount(int32_t count);
    void SimulateRemainingMatches();
    bool UserRestsIn(int32_t poolRound) const;
    bool IsPlaced(int32_t teamId) const;
    Fixture* CurrentRoundFixture(int32_t index);
    Fixture* GetMatchResult(int32_t selector);
    void OnStoreChanged() override { _progress.Forget(); }

    ModeProgress<ProgressData> _progress{Registry()};
};
