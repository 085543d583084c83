// An independent peer for the career record: the runtime's own binary formatter reads a career
// written by the game, checks its shape, and writes it back. Built (with the modes' peer classes)
// and run by the career tests.
//
//   mono Rugby.exe roundtrip <in> <out>   reads a Career+CareerProgressData and writes it again
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

namespace RugbyBase {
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

namespace Championship {
    public class LeagueConstants {
        [Serializable]
        public enum Region {
            International, InternationalB, SuperRugby, Pro14, England, France, Wales, Scotland, Ireland, Italy, SouthAfrica, NewZealand,
            Australia, Japan, Argentina, USA, Canada, Tonga, Georgia, Romania, Russia, Uruguay, Fiji, Samoa, Namibia, Spain, Portugal,
            Kenya, Germany, HongKong, Belgium, Korea, CookIslands, IvoryCoast
        }
    }
}

namespace CareerDB {
    [Serializable]
    public class DynamicDatabase {
        public List<DynamicLeague> Leagues;
        public List<DynamicTeam> Teams;
        public List<DynamicPlayer> Players;
    }
    [Serializable]
    public class DynamicLeague {
        [NonSerialized] public object OriginalLeague;
        public Championship.LeagueConstants.Region Country;
        public int Tier;
        public List<int> CurrentTeamIds;
        [NonSerialized] public DynamicDatabase _database;
    }
    [Serializable]
    public class DynamicTeam {
        public int TeamId;
        public Championship.LeagueConstants.Region LeagueCountry;
        public int LeagueTier;
        public List<int> Players;
        [NonSerialized] public DynamicDatabase _database;
    }
    [Serializable]
    public class DynamicPlayer {
        public int PlayerId;
        [NonSerialized] public object OriginalTeam;
        public int OriginalTeamId;
        public int ShirtNumber;
        public byte TackleSkill, Speed, Stamina, Technique, Kicking, Power, Mental;
    }
}

[Serializable] public class CareerLeagueTeam : BonusPointLeagueTeam { }

public class CareerLeague {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.LeagueStage<CareerLeagueTeam> League;
        public int ChampStatus, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam TeamSelection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

public class MatchSeries {
    [Serializable]
    public class ProgressData {
        public Championship.ChampionshipTeam[] Teams;
        public Championship.LeagueStage<BonusPointLeagueTeam> League;
        public int ChampStatus, Stadium, Difficulty;
        public Championship.ChampionshipManager.SelectionOneTeam TeamSelection;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
    }
}

[Serializable]
public class CareerPlayer {
    [Serializable] public struct Training { public int TackleSkill, Speed, Stamina, Technique, Kicking, Power, Mental; }
    public RugbyBase.PlayerData CustomData;
    public Championship.LeagueConstants.Region Nationality;
    public bool Locked;
    public int ExperiencePointsTotal, ExperiencePointsForPreviousLevel, ExperiencePointsForNextLevel, TrainingPointsEarned;
    public Training TrainingPointsSpent;
    public int UnclaimedXP, MatchRatingPoints;
}

// Writes and reads itself: the stored class of its progress record depends on its type.
[Serializable]
public class CareerInternational : ISerializable {
    [Serializable]
    public enum InternationalType { None, SixNations, FourNations, AmericasCup, AsianCup, PacificCup, WorldCup, AutumnSeries, EuropeanCup, AfricanCup, InternationalBSeries }
    public InternationalType TournamentType;
    public object _progressData;

    public static Type ProgressType(InternationalType type) {
        switch (type) {
            case InternationalType.SixNations: return typeof(SixNations.ProgressData);
            case InternationalType.FourNations: return typeof(FourNations.ProgressData);
            case InternationalType.WorldCup: return typeof(WorldCup.ProgressData);
            case InternationalType.AutumnSeries:
            case InternationalType.InternationalBSeries: return typeof(MatchSeries.ProgressData);
            case InternationalType.AmericasCup:
            case InternationalType.AsianCup:
            case InternationalType.PacificCup:
            case InternationalType.EuropeanCup:
            case InternationalType.AfricanCup: return typeof(LeagueCup.ProgressData);
            default: return null;
        }
    }

    protected CareerInternational(SerializationInfo info, StreamingContext context) {
        TournamentType = (InternationalType)info.GetValue("TournamentType", typeof(InternationalType));
        var type = ProgressType(TournamentType);
        if (type != null) _progressData = info.GetValue("ProgressData", type);
    }

    public void GetObjectData(SerializationInfo info, StreamingContext context) {
        info.AddValue("TournamentType", TournamentType);
        var type = ProgressType(TournamentType);
        if (type != null) info.AddValue("ProgressData", _progressData, type);
    }
}

public class Career {
    [Serializable]
    public enum CareerStatus { None, Created, ChooseContract, AcceptedContract, SeasonReady, SeasonInProgress, SeasonEnded, InternationalNotification, InternationalReady, InternationalInProgress, InternationalEnded }
    [Serializable]
    public class ClubContract {
        public int TeamId = -1;
        public Championship.LeagueConstants.Region Country;
        public int Tier;
    }
    [Serializable]
    public class CareerProgressData {
        public CareerStatus Status;
        public int Difficulty;
        public Championship.ChampConstants.MatchSpeed MatchSpeed;
        public ClubContract CurrentContract;
        public int ReplacedPlayerId;
        public int InternationalTeamId;
        public CareerStatus ResumeState;
        public bool HasPlayedForBTeam;
        public int FirstEliteCallUpSeason;
        public int SeasonsPlayed;
        public CareerPlayer Player;
        public List<ClubContract> AvailableOffers;
        public CareerLeague.ProgressData CurrentLeagueData;
        public CareerInternational InternationalData;
        public CareerDB.DynamicDatabase Database;
    }
}

public static class CareerPeer {
    public static int Main(string[] args) {
        if (args.Length != 3 || args[0] != "roundtrip") return 2;
        var formatter = new BinaryFormatter();
        object read;
        using (var input = File.OpenRead(args[1])) read = formatter.Deserialize(input);
        var record = read as Career.CareerProgressData;
        if (record == null) {
            Console.Error.WriteLine("expected a Career+CareerProgressData, read a " + read.GetType().FullName);
            return 1;
        }
        var expected = CareerInternational.ProgressType(record.InternationalData.TournamentType);
        var progress = record.InternationalData._progressData;
        if ((expected == null) != (progress == null) || (progress != null && progress.GetType() != expected)) {
            Console.Error.WriteLine("the international's progress record is not of its type's mode");
            return 1;
        }
        var league = record.CurrentLeagueData == null ? null : record.CurrentLeagueData.League;
        if (league != null && (league._fixtures.GetLength(0) != league._numberOfRounds || league._fixtures.GetLength(1) != league._fixturesPerRound ||
                               record.CurrentLeagueData.Teams.Length != league._rowCount)) {
            Console.Error.WriteLine("the league stage's shape does not match its counts");
            return 1;
        }
        if (record.Database.Players.Count == 0 || record.Player.CustomData.PlayerId != 9999) {
            Console.Error.WriteLine("the database or the player is missing");
            return 1;
        }
        var output = new MemoryStream();
        formatter.Serialize(output, record);
        File.WriteAllBytes(args[2], output.GetBuffer());
        return 0;
    }
}
