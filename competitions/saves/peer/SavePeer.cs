// An independent peer for the saved records: the runtime's own binary formatter writes and
// reads the same classes as the game. Built and run by the saves tests.
//
//   mono Rugby.exe write <case> <file>   writes the case's sample, the stream's whole buffer
//   mono Rugby.exe read <case> <file>    reads the file and compares it with the sample
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

namespace RugbyBase {
    [Serializable] public enum CameraHeight { Low = 0, Medium = 1, High = 2 }
    public class GameplayOptions {
        [Flags] [Serializable] public enum AutoMode { None = 0, Sprint = 1, Try = 2, Ground = 4 }
    }
    public class PlayerPosition {
        [Serializable] public enum Position { Prop, Hooker, Lock, Flanker, Number8, ScrumHalf, FlyHalf, Wing, Centre, FullBack, SecondRow, LooseForward, StandOff }
        [Serializable] public enum Side { Left, Middle, Right }
    }
    [Serializable]
    public class PlayerData {
        [Serializable] public enum PlayerBuild { Back, Forward }
        [Serializable] public enum ModelGroup { WhiteOrAsian, BlackOrPacific }
        [Serializable] public enum FacialHairType { None, ShortBeard, LongBeard }
        [Flags] [Serializable] public enum Accessory { None = 0, ScrumCap = 1, Headband = 2, WristStrapLeft = 4, WristStrapRight = 8, LegStrapLeft = 16, LegStrapRight = 32 }
        public int PlayerId;
        public string FirstName;
        public string LastName;
        public int ShirtNumber = 1;
        public bool LeftHanded;
        public PlayerPosition.Position PreferredPosition;
        public PlayerPosition.Side PreferredSide = PlayerPosition.Side.Middle;
        public float Weight = 100;
        public byte Height = 100, TackleSkill = 100, Speed = 100, Stamina = 100, Technique = 100, Kicking = 100, Power = 100, Mental = 100;
        public PlayerBuild BodyType;
        public ModelGroup FaceType;
        public int Head, HairStyle, HairColour;
        public FacialHairType FacialHair;
        public int SkinToneOverlay;
        public Accessory Accessories;
    }
}

[Serializable]
public class SettingsData {
    public int FavouriteTeamId = -1;
    public int MatchTime;
    public int Difficulty;
    public int DayNight = 2;
    public RugbyBase.CameraHeight CameraHeight = RugbyBase.CameraHeight.Medium;
    public RugbyBase.GameplayOptions.AutoMode AutoPlaySettings = (RugbyBase.GameplayOptions.AutoMode)7;
    public bool SoundOn = true;
    public bool SendStats = true;
    private bool _canSave;
    public void Open() { _canSave = true; }
}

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
    [NonSerialized] private bool _cloudSave;
}

[Serializable]
public class TeamPlayed {
    public int TeamId;
    public int Count;
}

[Serializable]
public class LifetimeStats {
    public int GamesPlayed, GamesWon, PointsScored, HighestRank, CareerAppearances, CareerGamesWon;
    public List<TeamPlayed> MostPlayedInternationalTeams = new List<TeamPlayed>();
    public List<TeamPlayed> MostPlayedClubTeams = new List<TeamPlayed>();
    public string GamerName;
    private bool _canSave;
    public void Open() { _canSave = true; }
}

namespace Probes {
    [Serializable]
    public class PeerProbe {
        [Serializable] public struct Spot { public int X; public int Y; }
        public bool Flag;
        public byte Small;
        public short Short;
        public long Long;
        public float Single;
        public double Double;
        public string Text;
        public string NoText;
        public Championship.ChampConstants.MatchSpeed Speed;
        public Spot Where;
        public Spot[] Spots;
        public TeamPlayed SharedA;
        public TeamPlayed SharedB;
        public TeamPlayed Missing;
        public int[] Numbers;
        public TeamPlayed[] Teams;
        public int[,] Grid;
        public TeamPlayed[,] TeamGrid;
        public int[][] Jagged;
        public TeamPlayed[][] JaggedTeams;
        public List<int> IntList;
        public List<TeamPlayed> TeamList;
        public string[] Names;
    }
}

public static class Program {
    static Championship.Fixture Result(int home, int away, int homePoints, int awayPoints, Championship.ChampConstants.YourTeamInMatch yours) {
        var f = new Championship.Fixture();
        f.Status = 1;
        f.YourTeam = yours;
        f.Round = home;
        f.Speed = Championship.ChampConstants.MatchSpeed.MatchSpeed2;
        f.Stadium = 3;
        f.ResultRequired = true;
        f.Teams[0].TeamId = home;
        f.Teams[1].TeamId = away;
        f.Teams[0].MatchPoints = homePoints;
        f.Teams[1].MatchPoints = awayPoints;
        f.Teams[0].Tries = 3;
        f.Teams[1].LineoutsWon = 11;
        f.Teams[0].Possession = 54;
        return f;
    }

    static TeamPlayed Team(int id, int count) { var t = new TeamPlayed(); t.TeamId = id; t.Count = count; return t; }

    // The samples; the tests build the same ones.
    static object Sample(string name) {
        switch (name) {
            case "settings": {
                var s = new SettingsData();
                s.FavouriteTeamId = 12; s.MatchTime = 2; s.Difficulty = 1; s.DayNight = 0;
                s.CameraHeight = RugbyBase.CameraHeight.High;
                s.AutoPlaySettings = RugbyBase.GameplayOptions.AutoMode.Sprint | RugbyBase.GameplayOptions.AutoMode.Ground;
                s.SoundOn = false; s.SendStats = true;
                s.Open();
                return s;
            }
            case "history": {
                var h = new History();
                h.Won = 2; h.Lost = 1; h.Drawn = 1; h.PointsFor = 70; h.PointsAgainst = 41;
                h.BiggestWin = new History.RecordScore(); h.BiggestWin.opponentTeamId = 2; h.BiggestWin.yourScore = 27; h.BiggestWin.theirScore = 3;
                h.BiggestLoss = new History.RecordScore(); h.BiggestLoss.opponentTeamId = 9; h.BiggestLoss.yourScore = 6; h.BiggestLoss.theirScore = 19;
                h.LastPlayedTeamId = 1; h.LastOpponentTeamId = 2;
                var shared = Result(1, 2, 27, 3, Championship.ChampConstants.YourTeamInMatch.First);
                h.Results.Add(shared);
                h.Results.Add(Result(9, 1, 19, 6, Championship.ChampConstants.YourTeamInMatch.Second));
                h.Results.Add(shared);
                return h;
            }
            case "history-empty": return new History();
            case "lifetime": {
                var l = new LifetimeStats();
                l.GamesPlayed = 5; l.GamesWon = 3; l.PointsScored = 120; l.HighestRank = 40; l.CareerAppearances = 49; l.CareerGamesWon = 20;
                l.MostPlayedInternationalTeams.Add(Team(8, 3));
                l.MostPlayedInternationalTeams.Add(Team(9, 1));
                l.MostPlayedClubTeams.Add(Team(4, 2));
                l.GamerName = "Rugby Fan";
                l.Open();
                return l;
            }
            case "lifetime-empty": return new LifetimeStats();
            case "player": {
                var p = new RugbyBase.PlayerData();
                p.PlayerId = 4012; p.FirstName = "Tane"; p.LastName = null; p.ShirtNumber = 9; p.LeftHanded = true;
                p.PreferredPosition = RugbyBase.PlayerPosition.Position.ScrumHalf; p.PreferredSide = RugbyBase.PlayerPosition.Side.Left;
                p.Weight = 84.5f; p.Height = 60; p.TackleSkill = 71; p.Speed = 88; p.Stamina = 90; p.Technique = 77; p.Kicking = 65; p.Power = 55; p.Mental = 81;
                p.BodyType = RugbyBase.PlayerData.PlayerBuild.Forward; p.FaceType = RugbyBase.PlayerData.ModelGroup.BlackOrPacific;
                p.Head = 3; p.HairStyle = 2; p.HairColour = 1; p.FacialHair = RugbyBase.PlayerData.FacialHairType.LongBeard; p.SkinToneOverlay = 4;
                p.Accessories = RugbyBase.PlayerData.Accessory.ScrumCap | RugbyBase.PlayerData.Accessory.LegStrapRight;
                return p;
            }
            case "probe": {
                var p = new Probes.PeerProbe();
                p.Flag = true; p.Small = 200; p.Short = -1234; p.Long = 1L << 40; p.Single = 1.5f; p.Double = -2.25;
                p.Text = "Fl\u00e8che"; p.NoText = null;
                p.Speed = Championship.ChampConstants.MatchSpeed.MatchSpeed3;
                p.Where.X = 3; p.Where.Y = -4;
                p.Spots = new Probes.PeerProbe.Spot[2]; p.Spots[1].X = 5; p.Spots[1].Y = 6;
                p.SharedA = Team(1, 10); p.SharedB = p.SharedA; p.Missing = null;
                p.Numbers = new int[] { 1, -2, 3 };
                p.Teams = new TeamPlayed[] { p.SharedA, null, null, null, Team(5, 50) };
                p.Grid = new int[2, 3];
                for (int i = 0; i < 6; ++i) p.Grid[i / 3, i % 3] = i * 10;
                p.TeamGrid = new TeamPlayed[2, 2];
                p.TeamGrid[0, 1] = p.SharedA; p.TeamGrid[1, 0] = Team(7, 70);
                p.Jagged = new int[][] { new int[] { 1 }, new int[0], null, new int[] { 2, 3 } };
                p.JaggedTeams = new TeamPlayed[][] { new TeamPlayed[] { p.SharedA, Team(8, 80) }, null };
                p.IntList = new List<int> { 4, 5 };
                p.TeamList = new List<TeamPlayed> { p.SharedA, Team(6, 60) };
                p.Names = new string[] { "x", null, "z" };
                return p;
            }
        }
        throw new ArgumentException("unknown case " + name);
    }

    static List<string> differences = new List<string>();

    static void Compare(object expected, object actual, string path) {
        if (expected == null || actual == null) {
            if (expected != actual) differences.Add(path + ": " + (expected ?? "null") + " != " + (actual ?? "null"));
            return;
        }
        var type = expected.GetType();
        if (type != actual.GetType()) { differences.Add(path + ": type " + type + " != " + actual.GetType()); return; }
        if (type.IsPrimitive || type.IsEnum || type == typeof(string)) {
            if (!expected.Equals(actual)) differences.Add(path + ": " + expected + " != " + actual);
            return;
        }
        if (type.IsArray) {
            var a = (Array)expected; var b = (Array)actual;
            if (a.Rank != b.Rank) { differences.Add(path + ": rank"); return; }
            for (int d = 0; d < a.Rank; ++d)
                if (a.GetLength(d) != b.GetLength(d)) { differences.Add(path + ": length of dimension " + d); return; }
            int i = 0;
            var ea = a.GetEnumerator(); var eb = b.GetEnumerator();
            while (ea.MoveNext() && eb.MoveNext()) Compare(ea.Current, eb.Current, path + "[" + i++ + "]");
            return;
        }
        if (expected is IList) {
            var a = (IList)expected; var b = (IList)actual;
            if (a.Count != b.Count) { differences.Add(path + ": count " + a.Count + " != " + b.Count); return; }
            for (int i = 0; i < a.Count; ++i) Compare(a[i], b[i], path + "[" + i + "]");
            return;
        }
        foreach (var field in type.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)) {
            if (field.IsNotSerialized) continue;
            Compare(field.GetValue(expected), field.GetValue(actual), path + "." + field.Name);
        }
    }

    static void Expect(bool condition, string what) { if (!condition) differences.Add(what); }

    // Objects that the sample shares must come back shared.
    static void CompareSharing(string name, object read) {
        if (name == "history") {
            var h = (History)read;
            Expect(ReferenceEquals(h.Results[0], h.Results[2]), "history: the repeated fixture is not shared");
        }
        if (name == "probe") {
            var p = (Probes.PeerProbe)read;
            Expect(ReferenceEquals(p.SharedA, p.SharedB), "probe: SharedA and SharedB are not shared");
            Expect(ReferenceEquals(p.SharedA, p.Teams[0]), "probe: Teams[0] is not shared");
            Expect(ReferenceEquals(p.SharedA, p.TeamGrid[0, 1]), "probe: TeamGrid[0,1] is not shared");
            Expect(ReferenceEquals(p.SharedA, p.JaggedTeams[0][0]), "probe: JaggedTeams[0][0] is not shared");
            Expect(ReferenceEquals(p.SharedA, p.TeamList[0]), "probe: TeamList[0] is not shared");
        }
    }

    public static int Main(string[] args) {
        if (args.Length != 3) { Console.Error.WriteLine("usage: write|read <case> <file>"); return 2; }
        var formatter = new BinaryFormatter();
        if (args[0] == "write") {
            using (var stream = new MemoryStream()) {
                formatter.Serialize(stream, Sample(args[1]));
                File.WriteAllBytes(args[2], stream.GetBuffer());
            }
            return 0;
        }
        object read;
        using (var stream = new MemoryStream(File.ReadAllBytes(args[2]))) read = formatter.Deserialize(stream);
        Compare(Sample(args[1]), read, args[1]);
        CompareSharing(args[1], read);
        foreach (var d in differences) Console.Error.WriteLine(d);
        return differences.Count == 0 ? 0 : 1;
    }
}
