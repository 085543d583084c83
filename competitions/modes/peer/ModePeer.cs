// An independent peer for the modes' progress records: the runtime's own binary formatter reads
// a record written by the game and writes it back. Built and run by the modes tests.
//
//   mono Rugby.exe roundtrip <class> <in> <out>   reads a record, which must be of that class,
//                                                  and writes it again
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Championship {
    [Serializable] public struct ChampionshipPlayer { public int PlayerId; public float Fatigue; public int InjuredGamesCount; }
    [Serializable]
    public class ChampionshipTeam {
        public int TeamId;
        public ChampionshipPlayer[] Players;
        public int[] Lineup;
    }
    [Serializable] public class LeagueTeam { }
    [Serializable]
    public class LeagueStage<RowType> {
        public int _rowCount, _timesToPlay, _qualifyingTeams, _currentRound, _numberOfRounds, _fixturesPerRound;
        public int[] _teamIds;
        public Fixture[,] _fixtures;
        [NonSerialized] public object LeagueTable;
    }
    [Serializable]
    public class GroupStage<RowType> {
        public int _numberOfGroups, _teamsPerGroup, _autoQualifiersPerGroup, _bestLoserQualifiers, _maxQualifiersPerGroup;
        public LeagueStage<RowType>[] _leagues;
    }
    [Serializable]
    public class SimpleKnockoutStage {
        public int _numberOfRounds, _firstRoundMatches, _currentRound;
        public Fixture[][] _results;
    }
    public class ChampionshipManager {
        [Serializable] public struct SelectionOneTeam { public int SelectedTeamId; public ChampConstants.MatchSpeed Speed; }
    }
}

public class WorldCup {
    [Serializable] public enum CupResult { None = -1, Won, KnockedOutGroup, KnockedOutKnockoutRound1, KnockedOutKnockoutRound2, KnockedOutKnockoutRound3 }
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.GroupStage<Championship.LeagueTeam> GroupStage;
        public Championship.SimpleKnockoutStage Knockout;
        public int Status;
        public CupResult HumanResult;
        public int Stadium;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
        public int Year;
        public Championship.ChampionshipManager.SelectionOneTeam Selection;
        public int Difficulty;
    }
}

[Serializable] public class BonusPointLeagueTeam : Championship.LeagueTeam { }
[Serializable] public class SixNationsLeagueTeam : BonusPointLeagueTeam { }
[Serializable] public class FourNationsLeagueTeam : BonusPointLeagueTeam { }

[Serializable]
public class History {
    [Serializable]
    public class RecordScore {
        public int opponentTeamId = -1;
        public int yourScore;
        public int theirScore;
    }
    public int Won, Lost, Drawn, PointsFor, PointsAgainst;
    public RecordScore BiggestWin;
    public RecordScore BiggestLoss;
    public int LastPlayedTeamId, LastOpponentTeamId;
    public List<Championship.Fixture> Results = new List<Championship.Fixture>(7);
}

public class SixNations {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.LeagueStage<SixNationsLeagueTeam> League;
        public int Status, Stadium, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam Selection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

public class FourNations {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.LeagueStage<FourNationsLeagueTeam> League;
        public int ChampStatus, Stadium, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam TeamSelection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

public class LeagueCup {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.LeagueStage<BonusPointLeagueTeam> League;
        public int ChampStatus, Stadium, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam TeamSelection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

public class PlayNow {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.Fixture CurrentMatch;
        public History History;
        public int ChampStatus, Stadium, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam TeamSelection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

public class ChallengeMode {
    [Serializable]
    public class ProgressData {
        public int UnlockedStage;
    }
}

public static class ModePeer {
    public static int Main(string[] args) {
        if (args.Length != 4 || args[0] != "roundtrip") return 2;
        var formatter = new BinaryFormatter();
        object record;
        using (var input = File.OpenRead(args[2])) record = formatter.Deserialize(input);
        if (record.GetType().FullName != args[1]) {
            Console.Error.WriteLine("expected a " + args[1] + ", read a " + record.GetType().FullName);
            return 1;
        }
        var cup = record as WorldCup.ProgressData;
        if (cup != null && (cup.Teams.Length != 20 || cup.GroupStage._leagues.Length != 4 || cup.GroupStage._leagues[0]._fixtures.GetLength(0) != 5 ||
                            cup.GroupStage._leagues[0]._fixtures.GetLength(1) != 2 || cup.Knockout._results.Length != 3)) {
            Console.Error.WriteLine("the record's shape is not a World Cup's");
            return 1;
        }
        var output = new MemoryStream();
        formatter.Serialize(output, record);
        File.WriteAllBytes(args[3], output.GetBuffer());
        return 0;
    }
}
