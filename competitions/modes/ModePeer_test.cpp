// A played World Cup's progress record goes through the runtime's own binary formatter (under
// Mono) and comes back with every stored member equal: the peer reads our stream as its own
// classes and writes them again for us to read. The peer is the small C# program in peer/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Random.h"
#include "modes/ChallengeMode.h"
#include "modes/LeagueModes.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "modes/testing/NumberedTeams.h"
#include "saves/GameStateStore.h"
#include "test_support/MonoPeer.h"

namespace {

namespace fs = std::filesystem;

// A cup played to its end, so every stage holds results.
WorldCup::ProgressData PlayedCup() {
    // Integer division numbers the teams in threes: indexes 0 to 2 give 1, 3 to 5 give 2, and so
    // on.
    const auto definition = ModeTesting::NumberedTeams<WorldCupDefinition>(WorldCup::kNumberOfTeams, [](int32_t i) { return 1 + i / 3; });
    // The fixed seed makes the draws, and with them the record under test, the same on each run.
    Engine::Random::InitState(12);
    auto cup = std::dynamic_pointer_cast<WorldCup>(definition->CreateChampionship());
    cup->SetDefaults();
    cup->SetYourTeamId(9);
    cup->SetChampMode(true);
    cup->SetupChampionship();
    cup->MatchPrepare();
    while (!cup->HasChampionshipEnded()) cup->ForceEnd();
    // Plants a known Fatigue in one player, so that the comparison after the trip has a
    // deliberately set value to find.
    cup->SaveData.Teams[3].Players[2].Fatigue = 0.25f;
    return cup->SaveData;
}

bool SameFixtures(const Championship::Fixture& a, const Championship::Fixture& b) { return a.SameStoredValues(b); }

// The sizes are checked with ASSERT, which leaves this function on a mismatch and so keeps the
// loops from indexing past the shorter list. It does not end the calling test by itself.
void ExpectSame(const WorldCup::ProgressData& a, const WorldCup::ProgressData& b) {
    ASSERT_EQ(a.Teams.size(), b.Teams.size());
    for (size_t i = 0; i < a.Teams.size(); ++i) {
        EXPECT_EQ(a.Teams[i].TeamId, b.Teams[i].TeamId);
        EXPECT_EQ(a.Teams[i].Lineup, b.Teams[i].Lineup);
        for (size_t p = 0; p < a.Teams[i].Players.size(); ++p) {
            EXPECT_EQ(a.Teams[i].Players[p].PlayerId, b.Teams[i].Players[p].PlayerId);
            EXPECT_EQ(a.Teams[i].Players[p].Fatigue, b.Teams[i].Players[p].Fatigue);
        }
    }
    ASSERT_EQ(a.GroupStage._leagues.size(), b.GroupStage._leagues.size());
    EXPECT_EQ(a.GroupStage._maxQualifiersPerGroup, b.GroupStage._maxQualifiersPerGroup);
    for (size_t g = 0; g < a.GroupStage._leagues.size(); ++g) {
        const auto& x = a.GroupStage._leagues[g];
        const auto& y = b.GroupStage._leagues[g];
        EXPECT_EQ(x._teamIds, y._teamIds);
        EXPECT_EQ(x._currentRound, y._currentRound);
        ASSERT_EQ(x._fixtures.Items.size(), y._fixtures.Items.size());
        // Items is a single flat list, so equal items alone would not show that their division
        // into rows had changed.
        EXPECT_EQ(x._fixtures.Rows, y._fixtures.Rows);
        for (size_t f = 0; f < x._fixtures.Items.size(); ++f) EXPECT_TRUE(SameFixtures(x._fixtures.Items[f], y._fixtures.Items[f]));
    }
    ASSERT_EQ(a.Knockout._results.size(), b.Knockout._results.size());
    for (size_t r = 0; r < a.Knockout._results.size(); ++r) {
        ASSERT_EQ(a.Knockout._results[r].size(), b.Knockout._results[r].size());
        for (size_t f = 0; f < a.Knockout._results[r].size(); ++f) EXPECT_TRUE(SameFixtures(a.Knockout._results[r][f], b.Knockout._results[r][f]));
    }
    EXPECT_EQ(a.Status, b.Status);
    EXPECT_EQ(a.HumanResult, b.HumanResult);
    EXPECT_EQ(a.Stadium, b.Stadium);
    EXPECT_EQ(a.MatchSpeed, b.MatchSpeed);
    EXPECT_EQ(a.Selection.SelectedTeamId, b.Selection.SelectedTeamId);
    EXPECT_EQ(a.Selection.Speed, b.Selection.Speed);
}

// Holds one peer program for the whole suite and sends records through it. The tests share its
// directory, where each record's files are told apart by class name.
class ModePeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The C# sources are found relative to this source file: peer/ beside it, and saves/peer/
        // one directory up.
        const fs::path here = fs::path(__FILE__).parent_path();
        peer_ = new Testing::MonoPeer({here / "peer" / "ModePeer.cs", here.parent_path() / "saves" / "peer" / "Fixture.cs"}, "mode-peer",
                                      "414,169,649");
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }
    void SetUp() override {
        // A machine that cannot run the peer skips the tests, but a peer that fails to build is a
        // failure. The order matters, since a skipped peer need not have been built.
        if (!peer_->SkipReason().empty()) GTEST_SKIP() << peer_->SkipReason();
        ASSERT_TRUE(peer_->Built()) << peer_->CompilerOutput();
    }

    // Our stream of the record, read and written again by the peer; the peer's stream as read
    // by us (null with the failure reported).
    template <class Record>
    std::shared_ptr<Record> ThroughThePeer(const std::string& className, const Record& record, const Engine::Serialization::Registry& registry) {
        // Kept until the end, as the reference for the stream written again from the peer's
        // answer.
        const auto bytes = Engine::Serialization::Serialize(registry, record);
        const fs::path ours = peer_->Directory() / (className + ".ours");
        const fs::path theirs = peer_->Directory() / (className + ".peer");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the peer opens it.
        std::ofstream(ours, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string errors;
        if (peer_->Run({"roundtrip", className, ours.string(), theirs.string()}, errors) != 0) {
            ADD_FAILURE() << className << ": " << errors;
            // ADD_FAILURE does not leave the function, so without this return a missing or stale
            // file would be read next.
            return nullptr;
        }
        std::ifstream in(theirs, std::ios::binary);
        // The extra parentheses around the first iterator keep this line from being parsed as a
        // function declaration.
        const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto back = Engine::Serialization::Deserialize<Record>(registry, written, &error);
        if (!back) ADD_FAILURE() << className << ": " << error;
        // Every stored member came back: written again, it gives our first stream.
        if (back) {
            // Comparing whole streams also covers members that ExpectSame does not list.
            EXPECT_EQ(Engine::Serialization::Serialize(registry, *back), bytes) << className;
        }
        // Null if the peer's stream could not be read, so a caller must test it before following
        // it.
        return back;
    }

    static inline Testing::MonoPeer* peer_ = nullptr;
};

TEST_F(ModePeerTest, APlayedWorldCupRecordRoundTripsThroughTheRuntimesFormatter) {
    const WorldCup::ProgressData record = PlayedCup();
    const auto back = ThroughThePeer("WorldCup+ProgressData", record, WorldCup::Registry());
    ASSERT_TRUE(back);
    ExpectSame(record, *back);
}

template <class Definition>
std::shared_ptr<Definition> Teams(const int32_t count) {
    return ModeTesting::NumberedTeams<Definition>(count);
}

// Sets up a new game and plays at most the given number of rounds, fewer if the championship ends
// first. With 0 rounds the game is only set up and its first match prepared. The mode is given the
// store's address, so the store must outlive it.
template <class Mode>
std::shared_ptr<Mode> Played(const Championship::ChampionshipData& definition, Championship::IGameStateStore& store, const int32_t rounds) {
    Engine::Random::InitState(6);
    auto mode = std::dynamic_pointer_cast<Mode>(definition.CreateChampionship());
    mode->SetGameStateStore(&store);
    mode->SetDefaults();
    mode->SetChampMode(true);
    mode->SetYourTeamId(2);
    mode->SetupChampionship();
    for (int32_t round = 0; round < rounds && !mode->HasChampionshipEnded(); ++round) {
        mode->MatchPrepare();
        // There may be no fixture for the user in a round; the round is then completed without a
        // result being entered.
        if (Championship::Fixture* const mine = mode->GetMyFixture()) {
            Championship::MatchYourResult result;
            result.Teams[0].Tries = 4;
            result.Teams[1].Tries = 1;
            mine->SetYourMatchResult(result);
        }
        mode->OnRoundComplete();
    }
    // The record is taken with the next match prepared, not straight after a completed round.
    mode->MatchPrepare();
    return mode;
}

TEST_F(ModePeerTest, EveryModesRecordRoundTripsThroughTheRuntimesFormatter) {
    Championship::MemoryGameStateStore store;
    ThroughThePeer("SixNations+ProgressData", Played<SixNations>(*Teams<SixNationsDefinition>(6), store, 3)->SaveData, SixNations::StoredClasses());
    ThroughThePeer("FourNations+ProgressData", Played<FourNations>(*Teams<FourNationsDefinition>(4), store, 6)->SaveData,
                   FourNations::StoredClasses());
    ThroughThePeer("LeagueCup+ProgressData", Played<LeagueCup>(*Teams<LeagueCupDefinition>(4), store, 2)->SaveData, LeagueCup::StoredClasses());
    // The current match is also the newest history entry: one object in both streams.
    const auto playNow = Played<PlayNow>(*Teams<PlayNowDefinition>(2), store, 0);
    // Played has already prepared the first match, so these two turns and the call after them
    // complete three matches in all.
    for (int32_t i = 0; i < 2; ++i) {
        playNow->OnRoundComplete();
        playNow->MatchPrepare();
    }
    // No MatchPrepare follows, so the match just completed is still the current one when the two
    // are compared below.
    playNow->OnRoundComplete();
    const auto back = ThroughThePeer("PlayNow+ProgressData", playNow->SaveData, PlayNow::StoredClasses());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CurrentMatch, back->History->Results.back());
    // This record is filled by hand instead of being played; 4 is simply a value to carry through
    // the trip.
    ChallengeMode::ProgressData ladder;
    ladder.UnlockedStage = 4;
    ThroughThePeer("ChallengeMode+ProgressData", ladder, ChallengeMode::StoredClasses());
}

}  // namespace
