/*
 * Turns fixtures into one team's standings and decides which of two rows ranks higher. A played
 * fixture passes from ApplyFixtureResult to CountFixture, which adds the score from the row's own
 * side and then has the table points worked out afresh.
 */
#include "league/LeagueTable.h"

namespace Championship {

void LeagueTeam::Reset() {
    TeamId = 0;
    Played = 0;
    Wins = 0;
    Draws = 0;
    Loss = 0;
    PointsFor = 0;
    PointsAgainst = 0;
    PointsDifference = 0;
    BonusPoints = 0;
    TriesFor = 0;
    TablePoints = 0;
    Position = 0;
}

void LeagueTeam::ApplyFixtureResult(const Fixture& fixture) {
    if (!fixture.IsPlayed()) return;
    CountFixture(fixture);
}

void LeagueTeam::CountFixture(const Fixture& fixture) {
    // The home test comes first: a fixture with one id on both sides counts for the home side.
    const bool home = TeamId == fixture.HomeTeamId();
    if (home || TeamId == fixture.AwayTeamId()) {
        const MatchResultTeam& us = home ? fixture.HomeTeam() : fixture.AwayTeam();
        const MatchResultTeam& them = home ? fixture.AwayTeam() : fixture.HomeTeam();
        ++Played;
        PointsFor += us.MatchPoints;
        PointsAgainst += them.MatchPoints;
        PointsDifference = PointsFor - PointsAgainst;
        TriesFor += us.Tries;
        if (us.MatchPoints == them.MatchPoints) {
            ++Draws;
        } else if (us.MatchPoints > them.MatchPoints) {
            ++Wins;
        } else {
            ++Loss;
        }
    }
    // Runs for a fixture of other teams too, so bonus points set beforehand still reach the total.
    CalculatePoints();
}

void LeagueTeam::CalculatePoints() {
    // Built from the tallies and not added to, so repeated calls give the same total: 2 wins, 1
    // draw and 1 bonus point make 8 with the default values.
    TablePoints = Wins * GetWinPoints() + Draws * GetDrawPoints() + Loss * GetLosePoints() + BonusPoints;
}

bool LeagueTeam::IsAboveTeam(const LeagueTeam& otherRow) const { return RanksAbove(*this, otherRow); }

bool RanksAbove(const LeagueTeam& row, const LeagueTeam& best) {
    if (row.TablePoints != best.TablePoints) return row.TablePoints > best.TablePoints;
    if (row.PointsDifference != best.PointsDifference) return row.PointsDifference > best.PointsDifference;
    // Rows level on all three keys rank above neither.
    return row.TriesFor > best.TriesFor;
}

}  // namespace Championship
