#pragma once
// The league modes' table rows: 4, 2 and 0 table points for a win, a draw and a loss, and
// bonus points for scoring many tries and for losing narrowly. The six-team row adds a grand
// slam bonus; the four-team row measures its try bonus against the opponent's tries.
#include <cstdint>

#include "league/LeagueTable.h"

class BonusPointLeagueTeam : public Championship::LeagueTeam {
public:
    static constexpr int32_t kPointsWin = 4;
    static constexpr int32_t kPointsDraw = 2;
    static constexpr int32_t kPointsLose = 0;
    static constexpr int32_t kBonusPointTries = 4;
    static constexpr int32_t kBonusPointLossAmount = 7;

    void ApplyFixtureResult(const Championship::Fixture& fixture) override;
    int32_t GetWinPoints() const override { return kPointsWin; }
    int32_t GetDrawPoints() const override { return kPointsDraw; }
    int32_t GetLosePoints() const override { return kPointsLose; }

protected:
    // The bonus points this fixture gives `us`, added to the row.
    virtual int32_t CalculateBonusPoints(const Championship::MatchResultTeam& us, const Championship::MatchResultTeam& them);
    static bool IsLosingBonus(const Championship::MatchResultTeam& us, const Championship::MatchResultTeam& them);
};

class SixNationsLeagueTeam : public BonusPointLeagueTeam {
public:
    static constexpr int32_t kGrandSlamBonus = 3;
    static constexpr int32_t kGrandSlamWins = 5;

protected:
    int32_t CalculateBonusPoints(const Championship::MatchResultTeam& us, const Championship::MatchResultTeam& them) override;
};

class FourNationsLeagueTeam : public BonusPointLeagueTeam {
public:
    static constexpr int32_t kTryMargin = 3;

protected:
    int32_t CalculateBonusPoints(const Championship::MatchResultTeam& us, const Championship::MatchResultTeam& them) override;
};
