/*
 * Runs a knockout as phases of pairs, each pair playing its legs in turn. Completing a round plays
 * the current leg in the pairs of the current phase; once the whole phase has ended, its winners
 * are placed in the next phase, and its losers in the third-place play-off when that comes next. A
 * pair is settled either by wins in a series or on its legs added together. A match the user has
 * still to play holds the whole round back. Teams are placed before a pair begins, and after a
 * load OnLoaded has to restore the callbacks.
 */
#include "league/KnockoutStage.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace Championship {
namespace {

constexpr std::string_view kAwaitingYourResult = "The user's knockout match has no winner yet: the round stays to be played.";

int32_t TeamAt(const std::span<const int32_t> ids, const size_t index) { return index < ids.size() ? ids[index] : -1; }

}  // namespace

// [AggregateTeam] ==============================================================================

bool AggregateTeam::IsAboveTeam(const LeagueTeam& otherRow) const {
    // Both comparisons are strict, so of two teams level on points and difference neither is above
    // the other, and the pair has no winner.
    if (TablePoints != otherRow.TablePoints) return TablePoints > otherRow.TablePoints;
    return PointsDifference > otherRow.PointsDifference;
}

// [KnockoutPair] ===============================================================================

KnockoutPair::KnockoutPair(const int32_t legs, const bool bestOf)
    : _isBestOf(bestOf), _numberOfRounds(legs), _fixtures(static_cast<size_t>(std::max(0, legs))) {}

// The copied callbacks still hold the address of the source pair and would judge its legs, even
// after it is gone, so the copy binds its own; assignment does the same. Leg 0 stands for all
// legs, since AttachPredicates sets them together.
KnockoutPair::KnockoutPair(const KnockoutPair& other)
    : _isBestOf(other._isBestOf),
      _numberOfRounds(other._numberOfRounds),
      _currentRound(other._currentRound),
      _winningTeamId(other._winningTeamId),
      _losingTeamId(other._losingTeamId),
      _fixtures(other._fixtures) {
    if (other.IsAggregate() && !_fixtures.empty() && _fixtures[0].CanFixtureEndCallback) AttachPredicates();
}

KnockoutPair& KnockoutPair::operator=(const KnockoutPair& other) {
    if (this == &other) return *this;
    _isBestOf = other._isBestOf;
    _numberOfRounds = other._numberOfRounds;
    _currentRound = other._currentRound;
    _winningTeamId = other._winningTeamId;
    _losingTeamId = other._losingTeamId;
    _fixtures = other._fixtures;
    if (other.IsAggregate() && !_fixtures.empty() && _fixtures[0].CanFixtureEndCallback) AttachPredicates();
    return *this;
}

void KnockoutPair::AttachPredicates() {
    // The callback captures this, so it is valid only while the pair stays at its address.
    for (Fixture& leg : _fixtures) leg.CanFixtureEndCallback = [this](const Fixture& f) { return CanFixtureEnd(f); };
}

Fixture& KnockoutPair::GetFixture(const int32_t round, int32_t /*index*/) { return _fixtures[static_cast<size_t>(round)]; }

void KnockoutPair::SetStartingTeams(const std::span<const int32_t> teamIds) {
    const int32_t first = TeamAt(teamIds, 0);
    const int32_t second = TeamAt(teamIds, 1);
    for (size_t leg = 0; leg < _fixtures.size(); ++leg) {
        const bool even = leg % 2 == 0;
        _fixtures[leg].SetHomeTeamId(even ? first : second);
        _fixtures[leg].SetAwayTeamId(even ? second : first);
        // Outside an aggregate each leg needs a winner of its own; in an aggregate single legs may
        // be level, and the callback judges the last one.
        if (!IsAggregate()) _fixtures[leg].SetWinnerRequired(true);
    }
    if (IsAggregate()) AttachPredicates();
}

void KnockoutPair::Reset() {
    _currentRound = -1;
    _winningTeamId = -1;
    _losingTeamId = -1;
    // Resetting a leg drops its teams, callback and winner-required flag, so SetStartingTeams has
    // to run before the pair is played again.
    for (Fixture& leg : _fixtures) leg.Reset();
}

bool KnockoutPair::IsTeamStillIn(const int32_t teamId) const {
    if (!HasStarted()) return true;
    if (!HasEnded()) return teamId == FirstTeam() || teamId == SecondTeam();
    return teamId == GetWinner(true);
}

int32_t KnockoutPair::GetWinner(const bool force) const {
    if (_winningTeamId != -1) return _winningTeamId;
    // For an undecided pair the forced winner is the first team and GetLoser's forced loser the
    // second, so the two answers name different sides.
    return force ? FirstTeam() : -1;
}

int32_t KnockoutPair::GetLoser(const bool force) const {
    if (_losingTeamId != -1) return _losingTeamId;
    return force ? SecondTeam() : -1;
}

int32_t KnockoutPair::GetNumberOfPreEmptedMatches() const {
    return static_cast<int32_t>(std::count_if(_fixtures.begin(), _fixtures.end(), [](const Fixture& f) { return !f.IsPlayed(); }));
}

bool KnockoutPair::IsTeamInRound(const int32_t teamId, int32_t round) const {
    // A round of -1 asks for the current leg; after a reset and after the last leg that index lies
    // outside the legs, and the answer is no.
    if (round == -1) round = _currentRound;
    if (round < 0 || round >= static_cast<int32_t>(_fixtures.size())) return false;
    return _fixtures[static_cast<size_t>(round)].IsTeamPlaying(teamId);
}

bool KnockoutPair::IsAwaitingYourResult() const {
    return HasStarted() && !HasEnded() && _currentRound < static_cast<int32_t>(_fixtures.size()) &&
           _fixtures[static_cast<size_t>(_currentRound)].AwaitsYourResult();
}

void KnockoutPair::OnFixturePlayed(const int32_t round, int32_t /*index*/) {
    Fixture& leg = GetFixture(round);
    if (leg.IsUnplayed()) leg.Simulate();
}

void KnockoutPair::OnRoundComplete() {
    if (!HasStarted() || HasEnded()) return;
    if (IsAwaitingYourResult()) {
        Engine::Log::Warning(kAwaitingYourResult);
        return;
    }
    // The leg is played before _currentRound moves on, because the callback of an aggregate pair
    // uses _currentRound to tell whether this is the deciding leg.
    OnFixturePlayed(_currentRound, 0);
    ++_currentRound;
    if (EvaluateWinner() && _isBestOf) {
        // In a best of three won 2-0, _currentRound is 2 here: leg 2 is pre-empted and
        // _currentRound becomes 3, the value it would have after playing all legs.
        for (int32_t leg = _currentRound; leg < _numberOfRounds; ++leg) _fixtures[static_cast<size_t>(leg)].SetPreEmpted();
        _currentRound = _numberOfRounds;
    }
}

bool KnockoutPair::EvaluateWinner() {
    // The earlier verdict is cleared because evaluation can run repeatedly and the helpers write
    // the ids only when they find a winner.
    _winningTeamId = -1;
    _losingTeamId = -1;
    return _isBestOf ? EvaluateSeriesWinner() : EvaluateAggregateWinner();
}

bool KnockoutPair::EvaluateSeriesWinner() {
    const int32_t needed = (_numberOfRounds + 1) / 2;
    if (_currentRound < needed - 1) return false;
    int32_t firstWins = 0;
    int32_t secondWins = 0;
    // After a completed leg _currentRound points at the next one, which is still level at 0-0 and
    // counts for neither side; the minimum keeps the loop from running past the last leg.
    const int32_t last = std::min(_currentRound, _numberOfRounds - 1);
    for (int32_t leg = 0; leg <= last; ++leg) {
        const Fixture& f = _fixtures[static_cast<size_t>(leg)];
        const bool even = leg % 2 == 0;  // odd legs have the sides swapped
        if (f.IsHomeWin()) ++(even ? firstWins : secondWins);
        if (f.IsAwayWin()) ++(even ? secondWins : firstWins);
    }
    if (firstWins >= needed) {
        _winningTeamId = FirstTeam();
        _losingTeamId = SecondTeam();
    } else if (secondWins >= needed) {
        _winningTeamId = SecondTeam();
        _losingTeamId = FirstTeam();
    }
    return _winningTeamId != -1;
}

bool KnockoutPair::EvaluateAggregateWinner() {
    if (_currentRound < _numberOfRounds - 1) return false;
    AggregateTeam first;
    AggregateTeam second;
    first.TeamId = FirstTeam();
    second.TeamId = SecondTeam();
    const int32_t last = std::min(_currentRound, _numberOfRounds - 1);
    for (int32_t leg = 0; leg <= last; ++leg) {
        first.ApplyFixtureResult(_fixtures[static_cast<size_t>(leg)]);
        second.ApplyFixtureResult(_fixtures[static_cast<size_t>(leg)]);
    }
    if (first.IsAboveTeam(second)) {
        _winningTeamId = first.TeamId;
        _losingTeamId = second.TeamId;
    } else if (second.IsAboveTeam(first)) {
        _winningTeamId = second.TeamId;
        _losingTeamId = first.TeamId;
    }
    return _winningTeamId != -1;
}

bool KnockoutPair::CanFixtureEnd(const Fixture& f) {
    if (!IsAggregate()) return !f.IsDraw();
    // With two legs, the first (0 < 1) may end on any score, the second only if the added legs
    // separate the teams. EvaluateWinner reads the pair's own legs, not f, and records the winner
    // it finds, so asking this question changes the pair.
    if (_currentRound < _numberOfRounds - 1) return true;
    if (EvaluateWinner()) return true;
    Engine::Log::Info("Fixture callback prevented match from ending.");
    return false;
}

void KnockoutPair::OnLoaded() {
    _winningTeamId = -1;
    _losingTeamId = -1;
    // Other pairs do without callbacks, as their legs carry the stored winner-required flag.
    if (IsAggregate()) AttachPredicates();
}

// [KnockoutStage] ==============================================================================

KnockoutStage::KnockoutStage() : KnockoutStage(4) {}

KnockoutStage::KnockoutStage(const int32_t numberOfMatchesAtStart, const int32_t legs, const bool thirdPlacePlayoff, const bool bestOf)
    : m_hasThirdPlacePlayoff(thirdPlacePlayoff), m_bestOf(bestOf), m_timesToPlay(legs), m_firstRoundMatches(numberOfMatchesAtStart) {
    m_numberOfPhases = CalculateNumberOfPhases(numberOfMatchesAtStart);
    m_numberOfRounds = CalculateNumberOfRounds();
    // Four first matches with a play-off give phases of 4, 2, 1 and 1 pairs, the play-off standing
    // before the final. The number of legs must be at least 1, because rounds are later taken
    // modulo it.
    for (int32_t phase = 0; phase < m_numberOfPhases; ++phase) {
        m_pairs.emplace_back(static_cast<size_t>(GetNumberOfPairsForPhase(phase)), KnockoutPair(legs, bestOf));
    }
}

int32_t KnockoutStage::CalculateNumberOfPhases(int32_t numberOfPairs) const {
    int32_t phases = 1;
    while (numberOfPairs > 1) {
        numberOfPairs /= 2;
        ++phases;
    }
    return m_hasThirdPlacePlayoff ? phases + 1 : phases;
}

int32_t KnockoutStage::GetNumberOfPairsForPhase(const int32_t phase) const {
    if (phase < 0 || phase >= 31) return 1;
    // The shift halves the count with each phase; the minimum of 1 still gives the final its pair
    // when the play-off pushes it one phase further on.
    return std::max(1, m_firstRoundMatches >> phase);
}

int32_t KnockoutStage::GetFixturesForRound(const int32_t round) const {
    if (round < 0) return 0;
    const int32_t phase = GetPhaseForRound(round);
    return IsPhase(phase) ? static_cast<int32_t>(m_pairs[static_cast<size_t>(phase)].size()) : 0;
}

Fixture& KnockoutStage::GetFixture(const int32_t round, const int32_t index) {
    return GetPair(GetPhaseForRound(round), index).GetFixture(round % m_timesToPlay);
}

std::vector<int32_t> KnockoutStage::GetPhaseWinners(const int32_t phase) const {
    std::vector<int32_t> winners;
    if (!IsPhase(phase)) return winners;
    for (const KnockoutPair& pair : m_pairs[static_cast<size_t>(phase)]) winners.push_back(pair.GetWinner(true));
    return winners;
}

void KnockoutStage::SetStartingTeams(const std::span<const int32_t> teamIds) {
    if (m_pairs.empty()) return;
    std::vector<KnockoutPair>& first = m_pairs[0];
    for (size_t i = 0; i < first.size(); ++i) {
        const int32_t ids[2] = {TeamAt(teamIds, 2 * i), TeamAt(teamIds, 2 * i + 1)};
        first[i].SetStartingTeams(ids);
    }
}

void KnockoutStage::Begin() {
    m_currentRound = 0;
    if (m_pairs.empty()) return;
    // Later phases are begun by OnRoundComplete, once their teams are known.
    for (KnockoutPair& pair : m_pairs[0]) pair.Begin();
}

void KnockoutStage::Reset() {
    m_currentRound = -1;
    for (auto& phase : m_pairs) {
        for (KnockoutPair& pair : phase) pair.Reset();
    }
}

bool KnockoutStage::IsTeamStillIn(const int32_t teamId) const {
    if (HasEnded()) {
        const std::vector<int32_t> winners = GetFinishingTeams();
        return std::find(winners.begin(), winners.end(), teamId) != winners.end();
    }
    const int32_t phase = GetPhaseForRound(m_currentRound);
    const int32_t leg = m_currentRound % m_timesToPlay;
    for (const KnockoutPair& pair : m_pairs[static_cast<size_t>(phase)]) {
        if (static_cast<size_t>(leg) < pair._fixtures.size() && pair._fixtures[static_cast<size_t>(leg)].IsTeamPlaying(teamId)) return true;
    }
    // The play-off's teams are out; the finalists are still in while it is played.
    if (IsThirdPlacePlayoff(phase) && !m_pairs.back().empty()) return m_pairs.back()[0]._fixtures[0].IsTeamPlaying(teamId);
    return false;
}

bool KnockoutStage::IsTeamInRound(const int32_t teamId, int32_t round) const {
    if (round == -1) round = m_currentRound;
    if (round < 0 || round >= m_numberOfRounds) return false;
    const int32_t phase = GetPhaseForRound(round);
    if (!IsPhase(phase)) return false;
    const size_t leg = static_cast<size_t>(round % m_timesToPlay);
    for (const KnockoutPair& pair : m_pairs[static_cast<size_t>(phase)]) {
        if (leg < pair._fixtures.size()) {
            const Fixture& fixture = pair._fixtures[leg];
            // A pre-empted leg keeps its team ids though it will not be played, so teams whose
            // series was decided early are not in this round.
            if (fixture.IsTeamPlaying(teamId) && !fixture.IsPreEmpted()) return true;
        }
    }
    return false;
}

bool KnockoutStage::HasPhaseEnded(const int32_t phase) const {
    if (!IsPhase(phase)) return false;
    const auto& pairs = m_pairs[static_cast<size_t>(phase)];
    return std::all_of(pairs.begin(), pairs.end(), [](const KnockoutPair& pair) { return pair.HasEnded(); });
}

bool KnockoutStage::IsAwaitingYourResult() const {
    if (HasEnded()) return false;
    const auto& pairs = m_pairs[static_cast<size_t>(GetPhaseForRound(m_currentRound))];
    return std::any_of(pairs.begin(), pairs.end(), [](const KnockoutPair& pair) { return pair.IsAwaitingYourResult(); });
}

void KnockoutStage::OnFixturePlayed(const int32_t round, const int32_t index) {
    Fixture& fixture = GetFixture(round, index);
    if (fixture.IsUnplayed()) fixture.Simulate();
}

void KnockoutStage::OnRoundComplete() {
    Engine::Log::Info("Stage round " + std::to_string(m_currentRound));
    if (HasEnded()) return;
    // This is checked before any pair plays; otherwise the other pairs would move to their next
    // leg while the waiting pair and the stage's round stayed behind.
    if (IsAwaitingYourResult()) {
        Engine::Log::Warning(kAwaitingYourResult);
        return;
    }
    const int32_t p = GetPhaseForRound(m_currentRound);
    std::vector<KnockoutPair>& phase = m_pairs[static_cast<size_t>(p)];
    for (KnockoutPair& pair : phase) pair.OnRoundComplete();
    if (!HasPhaseEnded(p)) {
        ++m_currentRound;
        return;
    }
    // After the play-off nothing is placed, since the final was filled together with it. With four
    // first matches, phase 1 sends its losers to phase 2 and its winners to phase 3.
    if (!IsThirdPlacePlayoff(p) && p + 1 < m_numberOfPhases) {
        int32_t q = p + 1;
        if (IsThirdPlacePlayoff(q)) {
            const int32_t losers[2] = {phase.size() > 0 ? phase[0].GetLoser(true) : -1, phase.size() > 1 ? phase[1].GetLoser(true) : -1};
            KnockoutPair& playoff = GetPair(q, 0);
            playoff.SetStartingTeams(losers);
            playoff.Begin();
            q = p + 2;
        }
        std::vector<KnockoutPair>& next = m_pairs[static_cast<size_t>(q)];
        for (size_t j = 0; j < next.size(); ++j) {
            const int32_t winners[2] = {2 * j < phase.size() ? phase[2 * j].GetWinner(true) : -1,
                                        2 * j + 1 < phase.size() ? phase[2 * j + 1].GetWinner(true) : -1};
            next[j].SetStartingTeams(winners);
            next[j].Begin();
        }
    }
    // Goes to the first round of the next phase, skipping legs no longer needed: when every best
    // of three is decided in two legs, the round moves from 1 to 3.
    m_currentRound = m_timesToPlay * (p + 1);
}

void KnockoutStage::OnLoaded() {
    for (auto& phase : m_pairs) {
        for (KnockoutPair& pair : phase) pair.OnLoaded();
    }
}

}  // namespace Championship
