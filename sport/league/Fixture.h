#pragma once
// One match of a competition and each side's result, the user's match result that is
// copied into it, and the rank-driven simulation of every match the user does not play.
// Fixture and MatchResultTeam are stored inside every saved championship and the match
// history: member names, order and types are fixed.
#include <array>
#include <cstdint>
#include <functional>

#include "league/ChampConstants.h"

namespace Championship {

enum class FixtureStatus : int32_t { Unplayed = 0, Played = 1, PreEmpted = 2 };

// One side of a fixture: thirteen 32-bit integers.
class MatchResultTeam {
public:
    int32_t TeamId = -1;
    int32_t RunSpeed = 0;
    int32_t Rank = 0;  // a lower number is a stronger team
    int32_t Tries = 0;
    int32_t Conversions = 0;
    int32_t DropGoals = 0;
    int32_t PenaltyGoals = 0;
    int32_t Bonus = 0;
    int32_t MatchPoints = 0;
    int32_t Possession = 0;
    int32_t Turnovers = 0;
    int32_t Penalties = 0;
    int32_t LineoutsWon = 0;

    int32_t Score() const { return MatchPoints; }
    void Reset() { *this = MatchResultTeam{}; }
    bool operator==(const MatchResultTeam&) const = default;
};

// One side of the user's finished match, as the match statistics give it.
struct YourResultTeam {
    int32_t Tries = 0;
    int32_t Conversions = 0;
    int32_t PenaltyGoals = 0;
    int32_t DropGoals = 0;
    int32_t Possession = 0;
    int32_t Turnovers = 0;
    int32_t Penalties = 0;
    int32_t LineoutsWon = 0;
};

// Indexed by ChampConstants::YourResultTeams: the user's side first, then the opponent.
struct MatchYourResult {
    std::array<YourResultTeam, 2> Teams{};
};

// A round-robin pairing by team index.
struct SimpleFixture {
    int32_t HomeTeamIndex = 0;
    int32_t AwayTeamIndex = 0;
    bool operator==(const SimpleFixture&) const = default;
};

class Fixture {
public:
    using YourTeamInMatch = ChampConstants::YourTeamInMatch;
    using MatchSpeed = ChampConstants::MatchSpeed;

    int32_t Status = static_cast<int32_t>(FixtureStatus::Unplayed);
    YourTeamInMatch YourTeam = YourTeamInMatch::None;
    int32_t Round = 0;
    MatchSpeed Speed = MatchSpeed::MatchSpeed1;
    int32_t Stadium = 0;
    bool ResultRequired = false;
    std::array<MatchResultTeam, 2> Teams{};
    // Not stored: stages attach it again after a load.
    std::function<bool(const Fixture&)> CanFixtureEndCallback;

    MatchResultTeam& HomeTeam() { return Teams[0]; }
    const MatchResultTeam& HomeTeam() const { return Teams[0]; }
    MatchResultTeam& AwayTeam() { return Teams[1]; }
    const MatchResultTeam& AwayTeam() const { return Teams[1]; }
    MatchResultTeam& FirstTeam() { return Teams[0]; }
    const MatchResultTeam& FirstTeam() const { return Teams[0]; }
    MatchResultTeam& SecondTeam() { return Teams[1]; }
    const MatchResultTeam& SecondTeam() const { return Teams[1]; }

    int32_t HomeTeamId() const { return Teams[0].TeamId; }
    void SetHomeTeamId(const int32_t id) { Teams[0].TeamId = id; }
    int32_t AwayTeamId() const { return Teams[1].TeamId; }
    void SetAwayTeamId(const int32_t id) { Teams[1].TeamId = id; }
    int32_t GetMatchFirstTeamId() const { return HomeTeamId(); }
    void SetMatchFirstTeamId(const int32_t Val) { SetHomeTeamId(Val); }
    int32_t GetMatchSecondTeamId() const { return AwayTeamId(); }
    void SetMatchSecondTeamId(const int32_t Val) { SetAwayTeamId(Val); }

    // On a level score the away side counts as the winner and the home side as the loser.
    const MatchResultTeam& Winner() const { return IsHomeWin() ? Teams[0] : Teams[1]; }
    const MatchResultTeam& Loser() const { return IsHomeWin() ? Teams[1] : Teams[0]; }
    int32_t WinnerId() const { return Winner().TeamId; }
    int32_t LoserId() const { return Loser().TeamId; }

    bool IsPlayed() const { return Status == static_cast<int32_t>(FixtureStatus::Played); }
    bool IsUnplayed() const { return Status == static_cast<int32_t>(FixtureStatus::Unplayed); }
    bool IsPreEmpted() const { return Status == static_cast<int32_t>(FixtureStatus::PreEmpted); }
    void SetPlayed(bool played);
    void SetPreEmpted() { Status = static_cast<int32_t>(FixtureStatus::PreEmpted); }
    bool IsTeamPlaying(const int32_t teamId) const { return Teams[0].TeamId == teamId || Teams[1].TeamId == teamId; }

    bool IsDraw() const { return Teams[0].MatchPoints == Teams[1].MatchPoints; }
    bool IsHomeWin() const { return Teams[0].MatchPoints > Teams[1].MatchPoints; }
    bool IsAwayWin() const { return Teams[0].MatchPoints < Teams[1].MatchPoints; }

    MatchSpeed GetMatchSpeed() const { return Speed; }
    int32_t GetMatchStadium() const { return Stadium; }
    bool IsWinnerRequired() const { return ResultRequired; }
    void SetWinnerRequired(const bool isWinnerRequired) { ResultRequired = isWinnerRequired; }
    bool IsYourTeamPlaying() const { return YourTeam != YourTeamInMatch::None; }
    bool IsMatchFirstTeamYours() const { return YourTeam == YourTeamInMatch::First; }
    // The user's match of this fixture has not been recorded yet: it is not to be simulated.
    bool AwaitsYourResult() const { return IsYourTeamPlaying() && IsUnplayed(); }

    // Records the user's match; false (figures kept, still unplayed) when the score may not stand.
    bool SetYourMatchResult(const MatchYourResult& res);
    void CalculateScore();
    bool CanEnd() const;
    // Plays the fixture without the user through the global random generator.
    void Simulate();
    // One more penalty goal to one side, drawn by the sides' ranks.
    void BreakTie();
    void Reset();

    // Every stored member equal (the callback is not stored).
    bool SameStoredValues(const Fixture& other) const {
        return Status == other.Status && YourTeam == other.YourTeam && Round == other.Round && Speed == other.Speed &&
               Stadium == other.Stadium && ResultRequired == other.ResultRequired && Teams == other.Teams;
    }
};

// The attempt counts and try threshold of a side with a given edge in the simulation.
struct SimulationOdds {
    int32_t Attempts = 0;    // try attempts, also penalty-goal attempts
    float TryThreshold = 0;  // a draw below it scores
    int32_t DropGoals = 0;   // drop-goal attempts
};
SimulationOdds SimulationOddsForEdge(float edge);

}  // namespace Championship
