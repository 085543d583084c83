#pragma once
// IStage: one self-contained part of a competition (a round robin, a group phase, a
// bracket) that owns its fixtures, advances round by round and hands on its qualifiers.
// Rounds and indices are 0-based.
#include <cstdint>
#include <span>
#include <vector>

#include "league/Fixture.h"

namespace Championship {

class IStage {
public:
    virtual ~IStage() = default;
    virtual int32_t GetNumberOfRounds() const = 0;
    virtual int32_t GetFixturesForRound(int32_t round) const = 0;
    virtual void Reset() = 0;
    virtual bool HasStarted() const = 0;
    virtual bool HasEnded() const = 0;
    virtual bool IsTeamStillIn(int32_t teamId) const = 0;
    virtual void SetStartingTeams(std::span<const int32_t> teamIds) = 0;
    virtual std::vector<int32_t> GetFinishingTeams() const = 0;
    virtual Fixture& GetFixture(int32_t round, int32_t index) = 0;
    virtual void OnRoundComplete() = 0;
    virtual void OnLoaded() = 0;
    virtual bool IsTeamInRound(int32_t teamId, int32_t round) const = 0;
};

}  // namespace Championship
