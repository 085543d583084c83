#pragma once
// SimpleKnockoutStage: a single-leg bracket that pairs the winners in fixture order round by
// round (the winner of fixture 0 meets that of fixture 1). Stored inside its mode's progress
// record: member names and order are fixed.
#include <cstdint>
#include <span>
#include <vector>

#include "league/Fixture.h"
#include "league/Stage.h"

namespace Championship {

class SimpleKnockoutStage : public IStage {
public:
    static constexpr int32_t kRoundOf16 = 8;
    static constexpr int32_t kQuarterFinals = 4;
    static constexpr int32_t kSemiFinals = 2;
    static constexpr int32_t kThirdPlacePlayoff = 1;
    static constexpr int32_t kFinal = 1;

    int32_t _numberOfRounds = 3;
    int32_t _firstRoundMatches = 4;
    int32_t _currentRound = -1;
    std::vector<std::vector<Fixture>> _results;

    SimpleKnockoutStage();
    explicit SimpleKnockoutStage(int32_t numberOfMatchesAtStart);

    // 1 plus the integer halvings that bring the count down to 1.
    static int32_t CalculateNumberOfRounds(int32_t numberOfMatchesAtStart);

    int32_t GetNumberOfRounds() const override { return _numberOfRounds; }
    int32_t GetFixturesForRound(int32_t round) const override;
    Fixture& GetFixture(int32_t round, int32_t index) override;
    int32_t GetCurrentRound() const { return _currentRound; }

    void SetStartingTeams(std::span<const int32_t> teamIds) override;
    void Begin() { _currentRound = 0; }
    void Reset() override;
    bool HasStarted() const override { return _currentRound >= 0; }
    // A bracket that has not begun counts as ended.
    bool HasEnded() const override { return _currentRound < 0 || _currentRound >= _numberOfRounds; }

    // Per fixture the winner's id, -1 when level.
    std::vector<int32_t> GetRoundWinners(int32_t round) const;
    std::vector<int32_t> GetFinishingTeams() const override;
    bool IsTeamStillIn(int32_t teamId) const override;
    // -1 means the current round; false for a round outside the bracket.
    bool IsTeamInRound(int32_t teamId, int32_t round = -1) const override;

    // The user's fixture of the current round has no result that may stand yet.
    bool IsAwaitingYourResult() const;
    // Simulates the unplayed fixtures, pairs the winners into the next round and moves on. A
    // user's fixture still unplayed (a level result refused) keeps the round where it is: the
    // user's match is not replaced by a simulated one.
    void OnRoundComplete() override;
    void OnFixturePlayed(int32_t round, int32_t index);
    void OnLoaded() override {}

private:
    void MakeFixtures();
    bool IsRound(int32_t round) const { return round >= 0 && round < static_cast<int32_t>(_results.size()); }
};

}  // namespace Championship
