#pragma once
// One match of a competition and each side's result. Stored inside every saved
// championship and the match history: member names, order and types are fixed.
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
    int32_t Rank = 0;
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

class Fixture {
public:
    int32_t Status = static_cast<int32_t>(FixtureStatus::Unplayed);
    ChampConstants::YourTeamInMatch YourTeam = ChampConstants::YourTeamInMatch::None;
    int32_t Round = 0;
    ChampConstants::MatchSpeed Speed = ChampConstants::MatchSpeed::MatchSpeed1;
    int32_t Stadium = 0;
    bool ResultRequired = false;
    std::array<MatchResultTeam, 2> Teams{};
    // Not stored: stages attach it again after a load.
    std::function<bool(const Fixture&)> CanFixtureEndCallback;

    MatchResultTeam& HomeTeam() { return Teams[0]; }
    const MatchResultTeam& HomeTeam() const { return Teams[0]; }
    MatchResultTeam& AwayTeam() { return Teams[1]; }
    const MatchResultTeam& AwayTeam() const { return Teams[1]; }
    int32_t HomeTeamId() const { return Teams[0].TeamId; }
    int32_t AwayTeamId() const { return Teams[1].TeamId; }
    bool IsPlayed() const { return Status == static_cast<int32_t>(FixtureStatus::Played); }
    bool IsDraw() const { return Teams[0].MatchPoints == Teams[1].MatchPoints; }

    // Every stored member equal (the callback is not stored).
    bool SameStoredValues(const Fixture& other) const {
        return Status == other.Status && YourTeam == other.YourTeam && Round == other.Round && Speed == other.Speed &&
               Stadium == other.Stadium && ResultRequired == other.ResultRequired && Teams == other.Teams;
    }
};

}  // namespace Championship
