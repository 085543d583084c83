/*
 * Turns counts of tries and kicks into a score and decides whether the match may stand. The
 * figures come from the user's finished match or from a simulation driven by the two ranks; both
 * paths then run CalculateScore and ask CanEnd. They differ on a refusal: the user's match stays
 * unplayed, while a simulated one gets a tie-break goal and is marked played regardless.
 */
#include "league/Fixture.h"

#include <cmath>

#include "engine/Random.h"

namespace Championship {
namespace {

constexpr float kBaseAttempts = 5.0f;
constexpr float kAttemptsPerEdge = 0.5f;
constexpr float kAttemptsLostPerEdge = 0.4f;
constexpr float kBaseTryThreshold = 30.0f;
constexpr float kTryThresholdPerEdge = 7.0f;
constexpr float kTryThresholdLostPerEdge = 2.9f;
constexpr float kConversionThreshold = 80.0f;
constexpr float kPenaltyGoalThreshold = 60.0f;
constexpr float kDropGoalThreshold = 20.0f;
// Draws are whole numbers 0 ... 100; the generator's maximum is excluded.
constexpr int kDrawLimit = 101;

// A threshold of 30 is met by draws 0 to 29, 30 of the 101 values; one above 100 is met every time
// and one of 0 or less never.
bool Attempt(const float threshold) { return static_cast<float>(Engine::Random::Range(0, kDrawLimit)) < threshold; }

// Each attempt takes one draw even when its outcome is certain; a negative count, which a very
// weak side can get, takes none.
int32_t Successes(const int32_t attempts, const float threshold) {
    int32_t made = 0;
    for (int32_t i = 0; i < attempts; ++i) {
        if (Attempt(threshold)) ++made;
    }
    return made;
}

}  // namespace

SimulationOdds SimulationOddsForEdge(const float edge) {
    const float m = std::fabs(edge);
    if (edge > 0.0f) {
        // Edge 1 gives 5.5 attempts, rounded up to 6, a threshold of 37 and floor(5.5 / 5) = 1
        // drop goal; a second drop goal needs an edge of 10.
        const float attempts = kBaseAttempts + kAttemptsPerEdge * m;
        return {static_cast<int32_t>(std::ceil(attempts)), std::ceil(kBaseTryThreshold + kTryThresholdPerEdge * m),
                static_cast<int32_t>(std::floor(attempts / kBaseAttempts))};
    }
    if (edge < 0.0f) {
        // Edge -1 gives 4.6 attempts, rounded up to 5, a threshold of 27.1, rounded up to 28, and
        // floor(0.92) = 0 drop goals.
        const float attempts = kBaseAttempts - kAttemptsLostPerEdge * m;
        return {static_cast<int32_t>(std::ceil(attempts)), std::ceil(kBaseTryThreshold - kTryThresholdLostPerEdge * m),
                static_cast<int32_t>(std::floor(attempts / kBaseAttempts))};
    }
    return {static_cast<int32_t>(kBaseAttempts), kBaseTryThreshold, 1};
}

void Fixture::SetPlayed(const bool played) {
    Status = static_cast<int32_t>(played ? FixtureStatus::Played : FixtureStatus::Unplayed);
}

bool Fixture::SetYourMatchResult(const MatchYourResult& res) {
    const bool yoursIsSecond = YourTeam == YourTeamInMatch::Second;
    const YourResultTeam& yours = res.Teams[static_cast<size_t>(ChampConstants::YourResultTeams::Your)];
    const YourResultTeam& other = res.Teams[static_cast<size_t>(ChampConstants::YourResultTeams::Other)];
    // The result lists the user first while the fixture lists the home side first, so this
    // reorders them: when YourTeam is Second, the opponent's figures land in Teams[0].
    const YourResultTeam* const bySide[2] = {yoursIsSecond ? &other : &yours, yoursIsSecond ? &yours : &other};
    for (size_t side = 0; side < 2; ++side) {
        MatchResultTeam& team = Teams[side];
        const YourResultTeam& from = *bySide[side];
        team.Tries = from.Tries;
        team.Conversions = from.Conversions;
        team.PenaltyGoals = from.PenaltyGoals;
        team.DropGoals = from.DropGoals;
        team.Possession = from.Possession;
        team.Turnovers = from.Turnovers;
        team.Penalties = from.Penalties;
        team.LineoutsWon = from.LineoutsWon;
    }
    // CanEnd compares MatchPoints, so the score has to be recomputed first.
    CalculateScore();
    if (!CanEnd()) return false;
    SetPlayed(true);
    return true;
}

void Fixture::CalculateScore() {
    for (MatchResultTeam& team : Teams) {
        team.MatchPoints = ChampConstants::kPointsForTry * team.Tries + ChampConstants::kPointsForConversion * team.Conversions +
                           ChampConstants::kPointsForPenalty * team.PenaltyGoals +
                           ChampConstants::kPointsForDropGoal * team.DropGoals;
    }
}

bool Fixture::CanEnd() const {
    if (ResultRequired && IsDraw()) return false;
    if (CanFixtureEndCallback) return CanFixtureEndCallback(*this);
    return true;
}

void Fixture::Simulate() {
    for (MatchResultTeam& team : Teams) {
        team.Tries = 0;
        team.Conversions = 0;
        team.DropGoals = 0;
        team.PenaltyGoals = 0;
    }
    MatchResultTeam& home = HomeTeam();
    MatchResultTeam& away = AwayTeam();
    // The home side plays as if one rank stronger.
    const float homeEdge = static_cast<float>(away.Rank - home.Rank) + 1.0f;
    // The two edges are opposite: ranks 8 and 3 give the home side 3 - 8 + 1 = -4 and the away
    // side +4.
    const float awayEdge = static_cast<float>(home.Rank - away.Rank) - 1.0f;
    const SimulationOdds homeOdds = SimulationOddsForEdge(homeEdge);
    const SimulationOdds awayOdds = SimulationOddsForEdge(awayEdge);

    // The order of the draws is fixed: a seeded championship replays identically.
    home.Tries = Successes(homeOdds.Attempts, homeOdds.TryThreshold);
    away.Tries = Successes(awayOdds.Attempts, awayOdds.TryThreshold);
    home.Conversions = Successes(home.Tries, kConversionThreshold);
    away.Conversions = Successes(away.Tries, kConversionThreshold);
    home.PenaltyGoals = Successes(homeOdds.Attempts, kPenaltyGoalThreshold);
    away.PenaltyGoals = Successes(awayOdds.Attempts, kPenaltyGoalThreshold);
    home.DropGoals = Successes(homeOdds.DropGoals, kDropGoalThreshold);
    away.DropGoals = Successes(awayOdds.DropGoals, kDropGoalThreshold);

    CalculateScore();
    if (!CanEnd()) BreakTie();
    SetPlayed(true);
}

void Fixture::BreakTie() {
    MatchResultTeam& home = HomeTeam();
    MatchResultTeam& away = AwayTeam();
    // A sum below 2 leaves no range to draw from, so the away side then gets the goal without a
    // draw.
    const int32_t rankSum = home.Rank + away.Rank;
    // The home side's chance is its rank over (sum - 1): the side with the larger rank
    // number (the weaker team) is the likelier to get the goal.
    const bool toHome = rankSum >= 2 && Engine::Random::Range(0, rankSum - 1) < home.Rank;
    ++(toHome ? home : away).PenaltyGoals;
    CalculateScore();
}

void Fixture::Reset() {
    // The callback and ResultRequired are both cleared, so a fixture that is used again needs them
    // set again.
    CanFixtureEndCallback = nullptr;
    Status = static_cast<int32_t>(FixtureStatus::Unplayed);
    YourTeam = YourTeamInMatch::None;
    Round = 0;
    Speed = MatchSpeed::MatchSpeed1;
    Stadium = 0;
    ResultRequired = false;
    for (MatchResultTeam& team : Teams) team.Reset();
}

}  // namespace Championship
