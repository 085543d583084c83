/*
 * Exercises History over an in-memory store: the totals and record scores built by AddResult, the
 * copying of fixtures on load, the stored layout, and the gate between Load and Save. A Load comes
 * before Save in each test that expects the save to work, even on an empty store, because that is
 * what opens the gate.
 */
#include "saves/History.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "saves/SavedRecords.h"

namespace {

namespace S = Engine::Serialization;
using Championship::Fixture;
using Championship::MemoryGameStateStore;
using YourTeam = Championship::ChampConstants::YourTeamInMatch;

// The first team goes into Teams[0] as the home side. With YourTeam::Second the user's points are
// those of the away side.
std::shared_ptr<Fixture> Result(const int32_t home, const int32_t away, const int32_t homePoints, const int32_t awayPoints,
                                const YourTeam yours = YourTeam::First) {
    auto fixture = std::make_shared<Fixture>();
    fixture->YourTeam = yours;
    fixture->Status = 1;
    fixture->Teams[0].TeamId = home;
    fixture->Teams[1].TeamId = away;
    fixture->Teams[0].MatchPoints = homePoints;
    fixture->Teams[1].MatchPoints = awayPoints;
    return fixture;
}

TEST(HistoryTest, AddResultCountsAndKeepsTheRecords) {
    History history;
    history.AddResult(Result(1, 2, 30, 20));
    history.AddResult(Result(1, 3, 20, 10));  // equal margin keeps the older record
    EXPECT_EQ(*history.BiggestWin, (History::RecordScore{2, 30, 20}));
    history.AddResult(Result(1, 4, 3, 10));
    EXPECT_EQ(*history.BiggestLoss, (History::RecordScore{4, 3, 10}));
    history.AddResult(Result(1, 5, 15, 15));
    EXPECT_EQ(history.Drawn, 1);
    // The user is the away side here, so this is a 25-10 win and its points count for team 1.
    history.AddResult(Result(6, 1, 10, 25, YourTeam::Second));
    EXPECT_EQ(history.Won, 3);
    EXPECT_EQ(history.Lost, 1);
    EXPECT_EQ(history.PointsFor, 30 + 20 + 3 + 15 + 25);
    EXPECT_EQ(history.PointsAgainst, 20 + 10 + 10 + 15 + 10);
    EXPECT_EQ(history.LastPlayedTeamId, 1);
    EXPECT_EQ(history.LastOpponentTeamId, 6);
    EXPECT_EQ(history.Played(), 5);
    const auto sixth = Result(1, 7, 0, 0);
    const auto seventh = Result(1, 8, 0, 0);
    history.AddResult(sixth);
    history.AddResult(seventh);
    // Seven fixtures were added, so the one against team 2 has dropped out and the match against
    // team 3 is now the oldest.
    ASSERT_EQ(history.Results.size(), 6u);
    EXPECT_EQ(history.Results.front()->AwayTeamId(), 3);
    // Compares pointers: AddResult keeps the caller's fixture itself, not a copy.
    EXPECT_EQ(history.Results.back(), seventh);
}

TEST(HistoryTest, LoadCopiesTheFixturesIntoItsOwnList) {
    MemoryGameStateStore store;
    History written;
    written.Load(store, "autumn");
    const auto shared = Result(1, 2, 27, 3);
    written.AddResult(shared);
    written.AddResult(Result(1, 9, 6, 19));
    // Adding the same object again counts a second win, which makes Won 2 below, while the list
    // holds one fixture in two places.
    written.AddResult(shared);
    ASSERT_TRUE(written.Save(store, "autumn"));

    History read;
    ASSERT_TRUE(read.Load(store, "autumn"));
    EXPECT_EQ(read.Won, 2);
    EXPECT_EQ(read.Lost, 1);
    EXPECT_EQ(*read.BiggestWin, (History::RecordScore{2, 27, 3}));
    EXPECT_EQ(*read.BiggestLoss, (History::RecordScore{9, 6, 19}));
    ASSERT_EQ(read.Results.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(read.Results[i]->SameStoredValues(*written.Results[i])) << i;
    // Entries 0 and 2 are one object after the load, as they were when written, yet not the object
    // that the writer still holds.
    EXPECT_EQ(read.Results[0], read.Results[2]);
    EXPECT_NE(read.Results[0], shared);
    read.AddResult(Result(1, 4, 10, 0));
    EXPECT_EQ(read.Results.size(), 4u);
}

TEST(HistoryTest, StoredFormNamesTheListOfFixturesAndTheNestedRecord) {
    MemoryGameStateStore store;
    History history;
    history.Load(store, "autumn");
    history.AddResult(Result(1, 2, 10, 3));
    history.Save(store, "autumn");
    std::string error;
    const auto doc = S::ParseStored(Championship::SavedRecordsRegistry(), *store.Find("history", "autumn"), error);
    ASSERT_TRUE(doc) << error;
    // The metadata of the root object gives the names and types as stored, so this test fails when
    // Register changes a name or the order.
    const S::ClassMeta& meta = doc->MetaOf(*doc->Find(doc->rootId));
    EXPECT_EQ(meta.name, "History");
    EXPECT_EQ(meta.memberNames, (std::vector<std::string>{"Won", "Lost", "Drawn", "PointsFor", "PointsAgainst", "BiggestWin",
                                                          "BiggestLoss", "LastPlayedTeamId", "LastOpponentTeamId", "Results"}));
    // Counted from 0 in the list above, member 5 is BiggestWin and member 9 is Results.
    EXPECT_EQ(meta.memberTypes[5].className, "History+RecordScore");
    EXPECT_EQ(meta.memberTypes[9].className,
              "System.Collections.Generic.List`1[[Championship.Fixture, Rugby, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
}

TEST(HistoryTest, MissingAndDeletedItemsLogTheirTextsAndOpenTheGate) {
    MemoryGameStateStore store;
    Engine::LogCapture log;
    History missing;
    EXPECT_FALSE(missing.Save(store, "autumn"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Cloud Save disabled for some reason - History autumn will not be saved."));
    // Returns false because nothing is stored, yet it is what lets the Save below succeed.
    EXPECT_FALSE(missing.Load(store, "autumn"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Item doesn't exist."));
    EXPECT_TRUE(missing.Save(store, "autumn"));
    EXPECT_TRUE(missing.Delete(store, "autumn"));
    // A deleted history reads as none, not as one that will not load.
    Engine::LogCapture afterDelete;
    History deleted;
    EXPECT_FALSE(deleted.Load(store, "autumn"));
    EXPECT_TRUE(afterDelete.Contains(Engine::LogLevel::Info, "Item doesn't exist."));
    EXPECT_FALSE(afterDelete.Contains(Engine::LogLevel::Info, "Failed to deserialize History object: autumn"));
    EXPECT_TRUE(deleted.Save(store, "autumn"));
}

}  // namespace
