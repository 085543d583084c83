/*
 * Runs a knockout bracket stored as one list of fixtures per round, sized up front by halving the
 * number of matches. SetStartingTeams fills only the first round, and later rounds get their teams
 * as OnRoundComplete passes the winners on. Begin must be called before rounds can complete, since
 * a current round of -1 counts as ended. The current round doubles as the state of the bracket and
 * as the index into the results.
 */
#include "league/SimpleKnockoutStage.h"

#include <algorithm>

#include "engine/Log.h"

namespace Championship {
namespace {

// Gives -1 for a place with no team, so a short list leaves empty sides instead of reading past
// its end.
int32_t PairTeamAt(const std::span<const int32_t> ids, const size_t index) { return index < ids.size() ? ids[index] : -1; }

}  // namespace

SimpleKnockoutStage::SimpleKnockoutStage() { MakeFixtures(); }

SimpleKnockoutStage::SimpleKnockoutStage(const int32_t numberOfMatchesAtStart)
    : _numberOfRounds(CalculateNumberOfRounds(numberOfMatchesAtStart)), _firstRoundMatches(numberOfMatchesAtStart) {
    MakeFixtures();
}

// Four matches halve to 2 and then 1, giving 3 rounds. Odd counts round down, so 5 also gives 3,
// and a count of 1 or less gives a single round.
int32_t SimpleKnockoutStage::CalculateNumberOfRounds(int32_t numberOfMatchesAtStart) {
    int32_t rounds = 1;
    while (numberOfMatchesAtStart > 1) {
        numberOfMatchesAtStart /= 2;
        ++rounds;
    }
    return rounds;
}

void SimpleKnockoutStage::MakeFixtures() {
    _results.clear();
    int32_t matches = _firstRoundMatches;
    for (int32_t round = 0; round < _numberOfRounds; ++round) {
        // Keeps one fixture in the round even when the starting count is 0 or negative.
        _results.emplace_back(static_cast<size_t>(std::max(1, matches)));
        matches /= 2;
    }
}

int32_t SimpleKnockoutStage::GetFixturesForRound(const int32_t round) const {
    return IsRound(round) ? static_cast<int32_t>(_results[static_cast<size_t>(round)].size()) : 0;
}

Fixture& SimpleKnockoutStage::GetFixture(const int32_t round, const int32_t index) {
    return _results[static_cast<size_t>(round)][static_cast<size_t>(index)];
}

void SimpleKnockoutStage::SetStartingTeams(const std::span<const int32_t> teamIds) {
    if (_results.empty()) return;
    std::vector<Fixture>& first = _results[0];
    for (size_t i = 0; i < first.size(); ++i) {
        first[i].SetHomeTeamId(PairTeamAt(teamIds, 2 * i));
        first[i].SetAwayTeamId(PairTeamAt(teamIds, 2 * i + 1));
        first[i].SetWinnerRequired(true);
    }
}

void SimpleKnockoutStage::Reset() {
    _currentRound = -1;
    for (auto& round : _results) {
        for (Fixture& fixture : round) fixture.Reset();
    }
}

std::vector<int32_t> SimpleKnockoutStage::GetRoundWinners(const int32_t round) const {
    std::vector<int32_t> winners;
    if (!IsRound(round)) return winners;
    for (const Fixture& fixture : _results[static_cast<size_t>(round)]) {
        // A fixture without a winner still takes its place as -1. Leaving it out would shift the
        // later winners into the wrong pairs.
        winners.push_back(fixture.IsHomeWin() ? fixture.HomeTeamId() : fixture.IsAwayWin() ? fixture.AwayTeamId() : -1);
    }
    return winners;
}

std::vector<int32_t> SimpleKnockoutStage::GetFinishingTeams() const { return GetRoundWinners(_numberOfRounds - 1); }

bool SimpleKnockoutStage::IsTeamStillIn(const int32_t teamId) const {
    // While the bracket runs, being in means having a fixture in the current round, even one
    // already lost. After the end only the winner of the last round is in.
    if (!HasEnded()) return IsTeamInRound(teamId, _currentRound);
    const std::vector<int32_t> winners = GetFinishingTeams();
    return std::find(winners.begin(), winners.end(), teamId) != winners.end();
}

bool SimpleKnockoutStage::IsTeamInRound(const int32_t teamId, int32_t round) const {
    if (round == -1) round = _currentRound;
    if (!IsRound(round)) return false;
    const auto& fixtures = _results[static_cast<size_t>(round)];
    return std::any_of(fixtures.begin(), fixtures.end(), [teamId](const Fixture& f) { return f.IsTeamPlaying(teamId); });
}

bool SimpleKnockoutStage::IsAwaitingYourResult() const {
    // Must come first, because before the start and after the end the current round is not a valid
    // index.
    if (HasEnded()) return false;
    const auto& fixtures = _results[static_cast<size_t>(_currentRound)];
    return std::any_of(fixtures.begin(), fixtures.end(), [](const Fixture& f) { return f.AwaitsYourResult(); });
}

void SimpleKnockoutStage::OnFixturePlayed(const int32_t round, const int32_t index) {
    Fixture& fixture = GetFixture(round, index);
    // A result already entered is kept; only an unplayed fixture is simulated.
    if (fixture.IsUnplayed()) fixture.Simulate();
}

void SimpleKnockoutStage::OnRoundComplete() {
    if (HasEnded()) return;
    if (IsAwaitingYourResult()) {
        Engine::Log::Warning("The user's knockout match has no winner yet: the round stays to be played.");
        return;
    }
    const int32_t current = _currentRound;
    for (int32_t index = 0; index < GetFixturesForRound(current); ++index) OnFixturePlayed(current, index);
    if (current + 1 < _numberOfRounds) {
        // Winners are read only after the whole round has been played. With four fixtures, winners
        // 0 and 1 fill the next round's fixture 0, and winners 2 and 3 fill fixture 1.
        const std::vector<int32_t> winners = GetRoundWinners(current);
        std::vector<Fixture>& next = _results[static_cast<size_t>(current + 1)];
        for (size_t i = 0; i < next.size(); ++i) {
            next[i].SetHomeTeamId(PairTeamAt(winners, 2 * i));
            next[i].SetAwayTeamId(PairTeamAt(winners, 2 * i + 1));
            next[i].SetWinnerRequired(true);
        }
    }
    // After the last round this makes the current round equal to the number of rounds, which
    // HasEnded reads as the end.
    ++_currentRound;
}

}  // namespace Championship
