#pragma once
// ChallengeMode: the user's progress on the ladder of scripted match situations (one number,
// the highest open challenge), and the scenarios themselves as authored assets:
//   challenges/ChallengesList  {"Challenges": ["challenges/LastMinute", ...]}, in ladder order
//   challenges/<Name>          one ChallengeData (fields below, team fields by asset name)
// A challenge is won by finishing its match strictly ahead; a win opens the next one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Resources.h"
#include "engine/Vector2.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "modes/ModeProgress.h"
#include "modes/RugbyChampionshipBase.h"

class ChallengeData {
public:
    enum class DifficultyType : int32_t { Amateur = 0, SemiPro = 1, Pro = 2 };
    enum class WeatherType : int32_t { Dry = 0, Rain = 1, Snow = 2 };

    std::shared_ptr<const RugbyBase::TeamData> HomeTeam;
    std::shared_ptr<const RugbyBase::TeamData> AwayTeam;
    RugbyBase::MatchData::UserTeamSelection UserTeam = RugbyBase::MatchData::UserTeamSelection::Home;
    int32_t HomeTryCount = 0;
    int32_t HomePenaltyGoalCount = 0;
    int32_t HomeConversionCount = 0;
    int32_t HomeDropGoalCount = 0;
    int32_t AwayTryCount = 0;
    int32_t AwayPenaltyGoalCount = 0;
    int32_t AwayConversionCount = 0;
    int32_t AwayDropGoalCount = 0;
    bool HomeTeamInPossession = false;
    std::string TypeKey;
    std::string DescriptionKey;
    int32_t StartTime = 0;
    float RemainingTime = 0.0f;
    Engine::Vector2 StartingPosition;
    RugbyBase::Match::MatchState StartingMatchState = RugbyBase::Match::MatchState::KickOff;
    bool IsNight = false;
    DifficultyType Difficulty = DifficultyType::Amateur;
    WeatherType Weather = WeatherType::Dry;

    // Tries x 5 + conversions x 2 + penalty and drop goals x 3, as the buttons show it.
    int32_t HomeStartingScore() const;
    int32_t AwayStartingScore() const;
    // The weather profile: Difficulty x 3 + Weather.
    int32_t WeatherProfileIndex() const { return static_cast<int32_t>(Difficulty) * 3 + static_cast<int32_t>(Weather); }
};

class ChallengesList {
public:
    std::vector<std::shared_ptr<const ChallengeData>> Challenges;

    static Engine::AssetResult<ChallengesList> Load(std::string_view name);
};

class ChallengeModeDefinition : public RugbyChampionshipData {
public:
    std::shared_ptr<Championship::ChampionshipBase> CreateChampionship() const override;
};

class ChallengeMode : public RugbyChampionshipBase {
public:
    class ProgressData {
    public:
        int32_t UnlockedStage = 0;
    };

    ProgressData SaveData;

    explicit ChallengeMode(std::shared_ptr<const Championship::ChampionshipData> configuration);
    static const Engine::Serialization::Registry& StoredClasses();

    void SetDefaults() override { SaveData.UnlockedStage = 0; }
    void SetChampStage(const int32_t Stage) { _playedStage = Stage; }
    int32_t GetChampStage() const override { return _playedStage; }
    // A strict win of the user's side opens the next challenge. False for a null match or a
    // match without a user's side (nothing is recorded then).
    bool OnUserMatchEnded(RugbyBase::Match* match) override;
    // The same rule from the two final scores.
    void RecordChallengeResult(int32_t userScore, int32_t computerScore);
    StandingsType GetStandingsType() const override { return StandingsType::History; }
    RoundType GetCurrentRoundType() const override { return RoundType::Match; }

    void OnRoundComplete() override {}
    void MatchPrepare() override {}
    void SetupChampionship() override {}
    void SetChampMode(bool /*IsNewGame*/) override {}
    void Reset(bool /*partial*/ = false) override {}
    void SetYourTeamId(int32_t /*team*/) override {}
    void ForceEnd() override {}
    int32_t GetNumberOfTeams() const override { return 0; }
    int32_t GetYourTeamId() const override { return 0; }
    int32_t GetTeamId(int32_t /*index*/) const override { return 0; }
    Championship::Fixture* GetMyFixture() override { return nullptr; }
    Championship::Fixture* GetFixture(int32_t /*index*/) override { return nullptr; }
    Championship::Fixture* GetFixture(int32_t /*round*/, int32_t /*row*/) override { return nullptr; }
    const Championship::LeagueBase* GetLeague(int32_t /*group*/ = 0) const override { return nullptr; }
    int32_t GetNumberOfGroups() const override { return 1; }
    int32_t GetNumberOfRounds() const override { return 1; }
    int32_t GetNumberOfFixturesForRound(int32_t /*round*/) const override { return 1; }
    bool DidWin() const override { return false; }
    bool FileExists(FileName filename = std::nullopt) override { return _progress.FileExists(*this, filename); }
    bool Load(FileName filename = std::nullopt) override { return _progress.Load(*this, SaveData, filename); }
    bool Save(FileName filename = std::nullopt) override { return _progress.Save(*this, SaveData, filename); }
    bool Delete(FileName filename = std::nullopt) override { return _progress.Delete(*this, filename); }
    int32_t GetMatchPlayCount() const { return 1; }
    int32_t GetHumanTeamId() const { return 0; }

private:
    void OnStoreChanged() override { _progress.Forget(); }

    int32_t _playedStage = 0;
    ModeProgress<ProgressData> _progress{StoredClasses()};
};
