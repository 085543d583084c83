#pragma once
// The general bracket: phases of KnockoutPair ties, each of one or more legs decided on
// aggregate or as a best-of series, with an optional third-place play-off just before the
// final. Stored inside its mode's progress record: member names and order are fixed.
//
// Sections: [AggregateTeam] [KnockoutPair] [KnockoutStage]
#include <cstdint>
#include <span>
#include <vector>

#include "league/Fixture.h"
#include "league/LeagueTable.h"
#include "league/Stage.h"

namespace Championship {

// [AggregateTeam] ==============================================================================

// Totals a tie's legs, the last one while its result is being entered.
class AggregateTeam : public LeagueTeam {
public:
    void ApplyFixtureResult(const Fixture& fixture) override { CountFixture(fixture); }
    // Level on points and difference leaves the tie undecided.
    bool IsAboveTeam(const LeagueTeam& otherRow) const override;
};

// [KnockoutPair] ===============================================================================

class KnockoutPair : public IStage {
public:
    bool _isBestOf = false;
    int32_t _numberOfRounds = 1;  // legs
    int32_t _currentRound = -1;
    int32_t _winningTeamId = -1;  // not stored
    int32_t _losingTeamId = -1;   // not stored
    std::vector<Fixture> _fixtures;

    explicit KnockoutPair(int32_t legs = 1, bool bestOf = false);
    // The legs' predicates refer to their own tie, so a copy attaches its own.
    KnockoutPair(const KnockoutPair& other);
    KnockoutPair& operator=(const KnockoutPair& other);

    int32_t GetNumberOfRounds() const override { return _numberOfRounds; }
    int32_t GetFixturesForRound(int32_t /*round*/) const override { return 1; }
    Fixture& GetFixture(int32_t round, int32_t index = 0) override;
    void SetStartingTeams(std::span<const int32_t> teamIds) override;
    void Begin() { _currentRound = 0; }
    void Reset() override;
    bool HasStarted() const override { return _currentRound >= 0; }
    // Unlike the other stages, a tie that has not begun has not ended.
    bool HasEnded() const override { return _currentRound >= _numberOfRounds; }
    bool IsTeamStillIn(int32_t teamId) const override;
    // Undecided: with force the first team (winner) or the second (loser), else -1.
    int32_t GetWinner(bool force = true) const;
    int32_t GetLoser(bool force = true) const;
    std::vector<int32_t> GetFinishingTeams() const override { return {GetWinner(true)}; }
    int32_t GetNumberOfPreEmptedMatches() const;
    bool IsTeamInRound(int32_t teamId, int32_t round = -1) const override;
    bool IsAwaitingYourResult() const;
    void OnRoundComplete() override;
    void OnFixturePlayed(int32_t round, int32_t index);
    bool EvaluateWinner();
    bool EvaluateSeriesWinner();
    bool EvaluateAggregateWinner();
    bool CanFixtureEnd(const Fixture& f);
    void OnLoaded() override;

private:
    bool IsAggregate() const { return _numberOfRounds > 1 && !_isBestOf; }
    void AttachPredicates();
    int32_t FirstTeam() const { return _fixtures.empty() ? -1 : _fixtures[0].HomeTeamId(); }
    int32_t SecondTeam() const { return _fixtures.empty() ? -1 : _fixtures[0].AwayTeamId(); }
};

// [KnockoutStage] ==============================================================================

class KnockoutStage : public IStage {
public:
    static constexpr int32_t ROUND_OF_16 = 8;
    static constexpr int32_t QUARTER_FINALS = 4;
    static constexpr int32_t SEMI_FINALS = 2;
    static constexpr int32_t THIRD_PLACE_PLAYOFF = 1;
    static constexpr int32_t FINAL = 1;

    bool m_hasThirdPlacePlayoff = false;
    bool m_bestOf = false;
    int32_t m_timesToPlay = 1;
    int32_t m_numberOfRounds = 3;
    int32_t m_firstRoundMatches = 4;
    int32_t m_numberOfPhases = 3;
    int32_t m_currentRound = -1;
    std::vector<std::vector<KnockoutPair>> m_pairs;

    KnockoutStage();
    explicit KnockoutStage(int32_t numberOfMatchesAtStart, int32_t legs = 1, bool thirdPlacePlayoff = false, bool bestOf = false);

    int32_t CalculateNumberOfPhases(int32_t numberOfPairs) const;
    int32_t CalculateNumberOfRounds() const { return m_timesToPlay * m_numberOfPhases; }
    int32_t GetNumberOfPhases() const { return m_numberOfPhases; }
    int32_t GetNumberOfPairsForPhase(int32_t phase) const;
    int32_t GetPhaseForRound(const int32_t round) const { return round / m_timesToPlay; }
    int32_t GetFirstRoundForPhase(const int32_t phase) const { return phase * m_timesToPlay; }
    bool IsThirdPlacePlayoff(const int32_t phase) const { return m_hasThirdPlacePlayoff && phase == m_numberOfPhases - 2; }
    int32_t GetNumberOfRounds() const override { return m_numberOfRounds; }
    int32_t GetCurrentRound() const { return m_currentRound; }
    int32_t GetFixturesForRound(int32_t round) const override;
    Fixture& GetFixture(int32_t round, int32_t index) override;
    KnockoutPair& GetPair(const int32_t phase, const int32_t index) {
        return m_pairs[static_cast<size_t>(phase)][static_cast<size_t>(index)];
    }

    std::vector<int32_t> GetPhaseWinners(int32_t phase) const;
    std::vector<int32_t> GetFinishingTeams() const override { return GetPhaseWinners(m_numberOfPhases - 1); }
    void SetStartingTeams(std::span<const int32_t> teamIds) override;
    void Begin();
    void Reset() override;
    bool HasStarted() const override { return m_currentRound >= 0; }
    bool HasEnded() const override { return m_currentRound < 0 || m_currentRound >= m_numberOfRounds; }
    bool IsTeamStillIn(int32_t teamId) const override;
    bool IsTeamInRound(int32_t teamId, int32_t round = -1) const override;
    bool HasPhaseEnded(int32_t phase) const;
    // A user's leg of the current round still unplayed keeps the round where it is.
    bool IsAwaitingYourResult() const;
    void OnRoundComplete() override;
    void OnFixturePlayed(int32_t round, int32_t index);
    void OnLoaded() override;

private:
    bool IsPhase(const int32_t phase) const { return phase >= 0 && phase < static_cast<int32_t>(m_pairs.size()); }
};

}  // namespace Championship
