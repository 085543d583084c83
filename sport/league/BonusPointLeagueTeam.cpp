#include "league/BonusPointLeagueTeam.h"

using Championship::Fixture;
using Championship::MatchResultTeam;

void BonusPointLeagueTeam::ApplyFixtureResult(const Fixture& fixture) {
    if (!fixture.IsPlayed()) return;
    LeagueTeam::ApplyFixtureResult(fixture);
    const bool home = TeamId == fixture.HomeTeamId();
    if (!home && TeamId != fixture.AwayTeamId()) {
        CalculatePoints();
        return;
    }
    // The fixture's side shows the bonus points it earned. Tables are rebuilt from the saved
    // fixtures after every load, so the side takes the count rather than adding to it: a
    // loaded fixture keeps the same figure however often its table is rebuilt. The fixtures
    // belong to their stage, which hands them in to be counted.
    MatchResultTeam& us = const_cast<Fixture&>(fixture).Teams[home ? 0 : 1];
    const MatchResultTeam& them = fixture.Teams[home ? 1 : 0];
    const int32_t bonus = CalculateBonusPoints(us, them);
    us.Bonus = bonus;
    CalculatePoints();
}

bool BonusPointLeagueTeam::IsLosingBonus(const MatchResultTeam& us, const MatchResultTeam& them) {
    return us.MatchPoints < them.MatchPoints && us.MatchPoints >= them.MatchPoints - kBonusPointLossAmount;
}

int32_t BonusPointLeagueTeam::CalculateBonusPoints(const MatchResultTeam& us, const MatchResultTeam& them) {
    const int32_t bonus = (us.Tries >= kBonusPointTries ? 1 : 0) + (IsLosingBonus(us, them) ? 1 : 0);
    BonusPoints += bonus;
    return bonus;
}

int32_t SixNationsLeagueTeam::CalculateBonusPoints(const MatchResultTeam& us, const MatchResultTeam& them) {
    const int32_t bonus = BonusPointLeagueTeam::CalculateBonusPoints(us, them);
    // The grand slam counts for the row only, once, when the fifth win of five is applied.
    if (Wins == kGrandSlamWins && Played == kGrandSlamWins) BonusPoints += kGrandSlamBonus;
    return bonus;
}

int32_t FourNationsLeagueTeam::CalculateBonusPoints(const MatchResultTeam& us, const MatchResultTeam& them) {
    const int32_t bonus = (us.Tries >= them.Tries + kTryMargin ? 1 : 0) + (IsLosingBonus(us, them) ? 1 : 0);
    BonusPoints += bonus;
    return bonus;
}
