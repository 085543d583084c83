// Streams written by our codec are read by the runtime's own binary formatter (under Mono)
// with every member equal, and streams it writes are read by ours. The peer is the small C#
// program in peer/, compiled here with mcs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "league/Fixture.h"
#include "players/PlayerData.h"
#include "players/PlayerDataTestSample.h"
#include "saves/History.h"
#include "saves/LifetimeStats.h"
#include "saves/SavedRecords.h"
#include "saves/SettingsData.h"
#include "serialization/NrbfTestProbe.h"
#include "test_support/MonoPeer.h"

namespace {

namespace S = Engine::Serialization;
namespace fs = std::filesystem;
using Championship::ChampConstants;
using Championship::Fixture;

using Probe = S::Testing::PeerProbe;
using ProbeTeam = S::Testing::TeamPlayed;

// The registry BothWays uses unless a case passes its own, as the probe case does.
const S::Registry& RecordsRegistry() {
    return Championship::SavedRecordsRegistry();
}

// ---- [the samples, as the peer builds them]

std::shared_ptr<TeamPlayed> PlayedTeam(const int32_t id, const int32_t count) {
    return std::make_shared<TeamPlayed>(TeamPlayed{id, count});
}

// Builds one played fixture. The home id doubles as the round, and the two sides get different
// statistics, so values stored against the wrong team would show up in the comparison.
std::shared_ptr<Fixture> StoredResult(const int32_t home, const int32_t away, const int32_t homePoints, const int32_t awayPoints,
                                const ChampConstants::YourTeamInMatch yours) {
    auto f = std::make_shared<Fixture>();
    f->Status = 1;
    f->YourTeam = yours;
    f->Round = home;
    f->Speed = ChampConstants::MatchSpeed::MatchSpeed2;
    f->Stadium = 3;
    f->ResultRequired = true;
    f->Teams[0].TeamId = home;
    f->Teams[1].TeamId = away;
    f->Teams[0].MatchPoints = homePoints;
    f->Teams[1].MatchPoints = awayPoints;
    f->Teams[0].Tries = 3;
    f->Teams[1].LineoutsWon = 11;
    f->Teams[0].Possession = 54;
    return f;
}

SettingsData SettingsSample() {
    Championship::MemoryGameStateStore store;
    SettingsData s;
    s.LoadRecord(store);  // opens the gate, which is stored
    s.FavouriteTeamId = 12;
    s.MatchTime = 2;
    s.Difficulty = 1;
    s.DayNight = 0;
    s.CameraHeight = RugbyBase::CameraHeight::High;
    // Two flags joined in one value, so the enum must travel as its combined number and not as a
    // single named member.
    s.AutoPlaySettings = RugbyBase::GameplayOptions::AutoMode::Sprint | RugbyBase::GameplayOptions::AutoMode::Ground;
    s.SoundOn = false;
    s.SendStats = true;
    return s;
}

History HistorySample() {
    History h;
    h.Won = 2;
    h.Lost = 1;
    h.Drawn = 1;
    h.PointsFor = 70;
    h.PointsAgainst = 41;
    h.BiggestWin = std::make_shared<History::RecordScore>(History::RecordScore{2, 27, 3});
    // Record scores put the user's points first: the 19-6 result below, with the user as second
    // team, gives 6 for and 19 against team 9.
    h.BiggestLoss = std::make_shared<History::RecordScore>(History::RecordScore{9, 6, 19});
    h.LastPlayedTeamId = 1;
    h.LastOpponentTeamId = 2;
    // The same object fills slots 0 and 2 of the results. The stream has to keep that as one
    // fixture referenced twice, which ExpectSame checks by pointer.
    const auto shared = StoredResult(1, 2, 27, 3, ChampConstants::YourTeamInMatch::First);
    h.Results = {shared, StoredResult(9, 1, 19, 6, ChampConstants::YourTeamInMatch::Second), shared};
    return h;
}

LifetimeStats LifetimeSample() {
    Championship::MemoryGameStateStore store;
    LifetimeStats l;
    // The gate is a stored member, so loading here makes the sample carry true; the empty case,
    // which is never loaded, carries false.
    l.Load(store);
    l.GamesPlayed = 5;
    l.GamesWon = 3;
    l.PointsScored = 120;
    l.HighestRank = 40;
    l.CareerAppearances = 49;
    l.CareerGamesWon = 20;
    l.MostPlayedInternationalTeams = {PlayedTeam(8, 3), PlayedTeam(9, 1)};
    l.MostPlayedClubTeams = {PlayedTeam(4, 2)};
    l.GamerName = "Rugby Fan";
    return l;
}

// The peer's player has no last name: it is stored as null.
RugbyBase::PlayerData PlayerSample() {
    RugbyBase::PlayerData p = RugbyBase::Testing::StoredPlayerSample();
    p.LastName.clear();
    return p;
}

std::shared_ptr<ProbeTeam> ProbeTeamOf(const int32_t id, const int32_t count) {
    return std::make_shared<ProbeTeam>(ProbeTeam{id, count});
}

Probe ProbeSample() {
    Probe p;
    p.Flag = true;
    p.Small = 200;
    p.Short = -1234;
    // 2 to the power 40 does not fit in 32 bits, so a reader or writer that narrows the value
    // loses it.
    p.Long = int64_t{1} << 40;
    p.Single = 1.5f;
    p.Double = -2.25;
    // UTF-8 text whose byte count (7) differs from its character count (6). The literal is split
    // because the c of "che" is a hex digit and would otherwise be taken into the \xa8 escape.
    p.Text = "Fl\xc3\xa8"
             "che";
    p.Speed = S::Testing::Speed::Three;
    p.Where = {3, -4};
    p.Spots = {{0, 0}, {5, 6}};
    p.SharedA = ProbeTeamOf(1, 10);
    p.SharedB = p.SharedA;
    p.Numbers = {1, -2, 3};
    // Three nulls in a row between two objects: NRBF can pack such a run into one record with a
    // count, and the reader must expand it so that team 5 still lands at index 4.
    p.Teams = {p.SharedA, nullptr, nullptr, nullptr, ProbeTeamOf(5, 50)};
    p.Grid = S::Array2D<int32_t>(2, 3);
    // Fills row by row: i = 4 gives row 1, column 1 and the value 40, so swapped dimensions or a
    // column-first order would be noticed.
    for (int32_t i = 0; i < 6; ++i) p.Grid.At(i / 3, i % 3) = i * 10;
    // Cells (0, 0) and (1, 1) are not assigned and stay null.
    p.TeamGrid = S::Array2D<std::shared_ptr<ProbeTeam>>(2, 2);
    p.TeamGrid.At(0, 1) = p.SharedA;
    p.TeamGrid.At(1, 0) = ProbeTeamOf(7, 70);
    // Holds both an empty row and a null row, which must come back as different things.
    p.Jagged = {std::vector<int32_t>{1}, std::vector<int32_t>{}, std::nullopt, std::vector<int32_t>{2, 3}};
    p.JaggedTeams = {std::vector<std::shared_ptr<ProbeTeam>>{p.SharedA, ProbeTeamOf(8, 80)}, std::nullopt};
    p.IntList = {4, 5};
    p.TeamList = {p.SharedA, ProbeTeamOf(6, 60)};
    p.Names = {"x", "", "z"};
    return p;
}

// ---- [comparisons of what our reader made of the peer's streams]

template <class T>
bool SameTeam(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    // Compares by content, since the two sides are separate object graphs and their pointers never
    // match. Two nulls are equal; a null and an object are not.
    return (!a && !b) || (a && b && *a == *b);
}
// Order matters. The four-iterator form of std::equal returns false on different lengths, so a
// short list is a mismatch and not an overrun.
template <class T>
bool SameTeams(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameTeam<T>);
}

// In each ExpectSame overload a is the sample and b is what our reader produced; BothWays picks
// the overload by type. A member added to a stored record has to be added here too, or its loss
// goes unnoticed.
void ExpectSame(const SettingsData& a, const SettingsData& b) {
    EXPECT_EQ(a.FavouriteTeamId, b.FavouriteTeamId);
    EXPECT_EQ(a.MatchTime, b.MatchTime);
    EXPECT_EQ(a.Difficulty, b.Difficulty);
    EXPECT_EQ(a.DayNight, b.DayNight);
    EXPECT_EQ(a.CameraHeight, b.CameraHeight);
    EXPECT_EQ(a.AutoPlaySettings, b.AutoPlaySettings);
    EXPECT_EQ(a.SoundOn, b.SoundOn);
    EXPECT_EQ(a.SendStats, b.SendStats);
    EXPECT_EQ(a.CanSave(), b.CanSave());
}

void ExpectSame(const History& a, const History& b) {
    EXPECT_EQ(a.Won, b.Won);
    EXPECT_EQ(a.Lost, b.Lost);
    EXPECT_EQ(a.Drawn, b.Drawn);
    EXPECT_EQ(a.PointsFor, b.PointsFor);
    EXPECT_EQ(a.PointsAgainst, b.PointsAgainst);
    // First both must agree on whether the score exists; the contents are compared only when both
    // do, so a mismatch is reported without dereferencing null.
    EXPECT_EQ(!a.BiggestWin, !b.BiggestWin);
    if (a.BiggestWin && b.BiggestWin) {
        EXPECT_EQ(*a.BiggestWin, *b.BiggestWin);
    }
    EXPECT_EQ(!a.BiggestLoss, !b.BiggestLoss);
    if (a.BiggestLoss && b.BiggestLoss) {
        EXPECT_EQ(*a.BiggestLoss, *b.BiggestLoss);
    }
    EXPECT_EQ(a.LastPlayedTeamId, b.LastPlayedTeamId);
    EXPECT_EQ(a.LastOpponentTeamId, b.LastOpponentTeamId);
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(a.Results.size(), b.Results.size());
    for (std::size_t i = 0; i < a.Results.size(); ++i) EXPECT_TRUE(a.Results[i]->SameStoredValues(*b.Results[i])) << i;
    // Only the filled sample has three results. There the first and last must be the same object,
    // not equal copies; the empty history skips this.
    if (b.Results.size() == 3) {
        EXPECT_EQ(b.Results[0], b.Results[2]);
    }
}

void ExpectSame(const LifetimeStats& a, const LifetimeStats& b) {
    EXPECT_EQ(a.GamesPlayed, b.GamesPlayed);
    EXPECT_EQ(a.GamesWon, b.GamesWon);
    EXPECT_EQ(a.PointsScored, b.PointsScored);
    EXPECT_EQ(a.HighestRank, b.HighestRank);
    EXPECT_EQ(a.CareerAppearances, b.CareerAppearances);
    EXPECT_EQ(a.CareerGamesWon, b.CareerGamesWon);
    EXPECT_TRUE(SameTeams(a.MostPlayedInternationalTeams, b.MostPlayedInternationalTeams));
    EXPECT_TRUE(SameTeams(a.MostPlayedClubTeams, b.MostPlayedClubTeams));
    EXPECT_EQ(a.GamerName, b.GamerName);
    // This record comes straight from Deserialize, not through Load, so the gate here is the one
    // in the stream.
    EXPECT_EQ(a.CanSave(), b.CanSave());
}

void ExpectSame(const RugbyBase::PlayerData& a, const RugbyBase::PlayerData& b) {
    // One list of fields serves both sides, so they cannot be compared member against the wrong
    // member. A failure tells only that some field differs.
    const auto fields = [](const RugbyBase::PlayerData& p) {
        return std::make_tuple(p.PlayerId, p.FirstName, p.LastName, p.ShirtNumber, p.LeftHanded, p.PreferredPosition, p.PreferredSide,
                               p.Weight, p.Height, p.TackleSkill, p.Speed, p.Stamina, p.Technique, p.Kicking, p.Power, p.Mental,
                               p.BodyType, p.FaceType, p.Head, p.HairStyle, p.HairColour, p.FacialHair, p.SkinToneOverlay,
                               p.Accessories);
    };
    EXPECT_TRUE(fields(a) == fields(b));
}

void ExpectSame(const Probe& a, const Probe& b) {
    EXPECT_EQ(a.Flag, b.Flag);
    EXPECT_EQ(a.Small, b.Small);
    EXPECT_EQ(a.Short, b.Short);
    EXPECT_EQ(a.Long, b.Long);
    EXPECT_EQ(a.Single, b.Single);
    EXPECT_EQ(a.Double, b.Double);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.NoText, b.NoText);
    EXPECT_EQ(a.Speed, b.Speed);
    EXPECT_EQ(a.Where, b.Where);
    EXPECT_EQ(a.Spots, b.Spots);
    EXPECT_TRUE(SameTeam(a.SharedA, b.SharedA));
    EXPECT_TRUE(SameTeam(a.Missing, b.Missing));
    EXPECT_EQ(a.Numbers, b.Numbers);
    EXPECT_TRUE(SameTeams(a.Teams, b.Teams));
    EXPECT_EQ(a.Grid, b.Grid);
    EXPECT_EQ(a.TeamGrid.Rows, b.TeamGrid.Rows);
    EXPECT_TRUE(SameTeams(a.TeamGrid.Items, b.TeamGrid.Items));
    EXPECT_EQ(a.Jagged, b.Jagged);
    // Guards the indexing below: the sample has two rows, the first with teams and the second
    // null.
    ASSERT_EQ(a.JaggedTeams.size(), b.JaggedTeams.size());
    EXPECT_TRUE(SameTeams(*a.JaggedTeams[0], *b.JaggedTeams[0]));
    EXPECT_FALSE(b.JaggedTeams[1].has_value());
    EXPECT_EQ(a.IntList, b.IntList);
    EXPECT_TRUE(SameTeams(a.TeamList, b.TeamList));
    EXPECT_EQ(a.Names, b.Names);
    // Shared in the peer's stream, shared here.
    EXPECT_EQ(b.SharedA, b.SharedB);
    // The shared team is reached through a member, an array, a grid, a jagged row and a list. Each
    // path must lead to the one object, so references are resolved across container kinds.
    EXPECT_EQ(b.SharedA, b.Teams[0]);
    EXPECT_EQ(b.SharedA, b.TeamGrid.At(0, 1));
    EXPECT_EQ(b.SharedA, (*b.JaggedTeams[0])[0]);
    EXPECT_EQ(b.SharedA, b.TeamList[0]);
}

// ---- [running the peer]

class MonoPeerTest : public ::testing::Test {
protected:
    // Sets up the peer once for the suite, as compiling it for each test would be wasteful. Its
    // sources are found relative to this source file, so they must be present at the compiled-in
    // path when the test runs.
    static void SetUpTestSuite() {
        const fs::path peer = fs::path(__FILE__).parent_path() / "peer";
        peer_ = new Testing::MonoPeer({peer / "SavePeer.cs", peer / "Fixture.cs"}, "nrbf-peer", "414,169");
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }
    void SetUp() override {
        // A peer that gives a reason to skip skips the test, but one that could not be built fails
        // it, with the compiler's output shown.
        if (!peer_->SkipReason().empty()) GTEST_SKIP() << peer_->SkipReason();
        ASSERT_TRUE(peer_->Built()) << peer_->CompilerOutput();
    }

    // Runs the peer; its exit status and what it wrote to stderr.
    static int Peer(const std::string& verb, const std::string& name, const fs::path& file, std::string& output) {
        return peer_->Run({verb, name, file.string()}, output);
    }

    // Both directions for one case.
    template <class T>
    void BothWays(const std::string& name, const T& sample, const S::Registry& registry = RecordsRegistry()) {
        // Names the case in each failure below, including those raised inside ExpectSame.
        SCOPED_TRACE(name);
        const fs::path ours = peer_->Directory() / (name + ".ours");
        const auto bytes = S::Serialize(registry, sample);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the peer opens it.
        std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string output;
        // Not fatal, so the other direction is still tried when the peer rejects our stream.
        EXPECT_EQ(Peer("read", name, ours, output), 0) << output;

        const fs::path theirs = peer_->Directory() / (name + ".peer");
        // Fatal, since without the peer's file there is nothing to read back.
        ASSERT_EQ(Peer("write", name, theirs, output), 0) << output;
        std::ifstream in(theirs, std::ios::binary);
        const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(written.empty());
        // An NRBF message closes with a MessageEnd record, byte 11, so a final 0 proves there is
        // padding after it. Our reader has to stop at the end record and accept the rest.
        EXPECT_EQ(written.back(), 0) << "the peer's buffer ends in spare zero bytes";
        std::string error;
        const auto read = S::Deserialize<T>(registry, written, &error);
        ASSERT_TRUE(read) << error;
        ExpectSame(sample, *read);
    }

    // Owned by the suite: created before the first test and deleted after the last. Tests share
    // its directory, so case names, which become file names, should be distinct.
    static inline Testing::MonoPeer* peer_ = nullptr;
};

TEST_F(MonoPeerTest, Settings) {
    BothWays("settings", SettingsSample());
}

TEST_F(MonoPeerTest, HistoryWithASharedFixtureAndAnEmptyHistory) {
    BothWays("history", HistorySample());
    // The name also tells the peer which sample to build and compare, so a new case needs a
    // matching one there.
    BothWays("history-empty", History{});
}

TEST_F(MonoPeerTest, LifetimeStatisticsWithListsAndWithANullName) {
    BothWays("lifetime", LifetimeSample());
    BothWays("lifetime-empty", LifetimeStats{});
}

TEST_F(MonoPeerTest, PlayerData) {
    BothWays("player", PlayerSample());
}

TEST_F(MonoPeerTest, SharedReferencesArraysOfEveryShapeListsAndNulls) {
    // The probe types are described by their own registry, so it replaces the default one.
    BothWays("probe", ProbeSample(), S::Testing::ProbeRegistry());
}

}  // namespace
