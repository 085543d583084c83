// The championship's fixture records as both peers read and write them (a fixture is stored in
// the match history and in every mode's progress record).
using System;

namespace Championship {
    public class ChampConstants {
        [Serializable] public enum YourTeamInMatch { None, First, Second }
        [Serializable] public enum MatchSpeed { MatchSpeed1, MatchSpeed2, MatchSpeed3 }
    }
    [Serializable]
    public class MatchResultTeam {
        public int TeamId = -1, RunSpeed, Rank, Tries, Conversions, DropGoals, PenaltyGoals, Bonus, MatchPoints, Possession, Turnovers, Penalties, LineoutsWon;
    }
    [Serializable]
    public class Fixture {
        public int Status;
        public ChampConstants.YourTeamInMatch YourTeam;
        public int Round;
        public ChampConstants.MatchSpeed Speed;
        public int Stadium;
        public bool ResultRequired;
        public MatchResultTeam[] Teams = { new MatchResultTeam(), new MatchResultTeam() };
        [NonSerialized] public Func<Fixture, bool> CanFixtureEndCallback;
    }
}
