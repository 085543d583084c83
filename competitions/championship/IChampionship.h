#pragma once
// IChampionship: what the shell and the menus use of every competition (the league modes,
// the cups, the World Cup, the single match, the challenges and the career). Exactly one is
// active at a time, held by the ChampionshipManager. Team index 0 is always the user's team.
//
// The stage: 0 not set up, 1 ... n the 1-based round to be played next, -1 ended. Fixture
// selectors (ChampConstants::CHAMP_MATCH_RESULT): 0 ... 7 a fixture of the current round by
// index, -1 the user's fixture, -2 ... -4 the first three others.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "league/Fixture.h"
#include "league/LeagueTable.h"

namespace Championship {

class ChampionshipData;

class IChampionship {
public:
    using FileName = std::optional<std::string_view>;  // none: the definition's save name

    virtual ~IChampionship() = default;
    virtual void SetDefaults() = 0;
    virtual void SetYourTeamId(int32_t team) = 0;
    virtual void SetPlayNowOpponentTeamId(int32_t team) = 0;
    virtual int32_t GetYourTeamId() const = 0;
    virtual int32_t GetNumberOfTeams() const = 0;
    virtual int32_t GetTeamId(int32_t index) const = 0;
    virtual void SetupChampionship() = 0;
    virtual void MatchPrepare() = 0;
    virtual int32_t GetRound() const = 0;
    virtual Fixture* GetMyFixture() = 0;
    // By selector of the current round; null when the round has no such fixture.
    virtual Fixture* GetFixture(int32_t index) = 0;
    virtual Fixture* GetFixture(int32_t round, int32_t row) = 0;
    // Null for a mode without standings.
    virtual const LeagueBase* GetLeague(int32_t group = 0) const = 0;
    virtual void OnRoundComplete() = 0;
    virtual bool HasChampionshipEnded() const = 0;
    virtual bool HasChampionshipStarted() const = 0;
    virtual bool DidWin() const = 0;
    virtual int32_t GetFinalPosition() const = 0;
    virtual void SetChampMode(bool IsNewGame) = 0;
    virtual bool HasRoundBeenPlayed(int32_t round) const = 0;
    virtual bool IsKnockoutRound(int32_t round) const = 0;
    virtual int32_t GetNumberOfGroups() const = 0;
    virtual int32_t GetNumberOfRounds() const = 0;
    virtual int32_t GetNumberOfFixturesForRound(int32_t round) const = 0;
    virtual bool IsNonMatchStage() const = 0;
    virtual void Reset(bool partial = false) = 0;
    virtual int32_t GetNumberOfEligibleTeams() const = 0;
    virtual int32_t GetEligibleTeamId(int32_t index) const = 0;
    virtual const ChampionshipData* GetSettings() const = 0;
    virtual void OnLoaded() = 0;
    virtual std::string GetDisplayName() const = 0;
    virtual std::string GetLeagueName(int32_t group = 0) const = 0;
    virtual std::string GetRoundName(int32_t round) const = 0;
    virtual bool FileExists(FileName filename = std::nullopt) = 0;
    virtual bool Load(FileName filename = std::nullopt) = 0;
    virtual bool Save(FileName filename = std::nullopt) = 0;
    virtual bool Delete(FileName filename = std::nullopt) = 0;
};

}  // namespace Championship
