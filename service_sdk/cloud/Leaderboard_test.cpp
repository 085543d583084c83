// Cloud leaderboards against the library we build (boards of the test's live-events file).
#include <gtest/gtest.h>

#include <stdexcept>

#include "bridge/Exceptions.h"
#include "cloud/Leaderboard.h"
#include "cloud/LiveEvents.h"
#include "cloud/testing/CloudTesting.h"

namespace Lattice::Cloud::Scores {
namespace {

// A name the library does not know throws ArgumentException here, so the tests below use the
// result without a null check.
std::shared_ptr<Leaderboard> Board(const char* name) { return ScoresManager::GetSingleLeaderboard(name); }

// Comparing shared_ptrs compares addresses, so these checks ask for the very same wrapper, not for
// two that describe one board. The board is reached by name, as board 0 of event 102, and by its
// raw handle.
TEST(LeaderboardTest, OneWrapperStandsForABoardByEveryPath) {
    const auto byName = Board("Live102Home");
    EXPECT_EQ(Board("Live102Home"), byName);
    const auto event = LiveEvents::LiveEventManager::GetLiveEventType("Match")->GetLiveEvent(102);
    EXPECT_EQ(event->GetLeaderboard(0), byName);
    EXPECT_EQ(Leaderboard::GetOrAddLeaderboard(byName->Ptr()), byName);
    EXPECT_EQ(Leaderboard::GetOrAddLeaderboard(0), nullptr);
    EXPECT_EQ(LeaderboardScore::GetOrAddLeaderboardScore(0), nullptr);
}

TEST(LeaderboardTest, AnUnknownBoardIsNamedInTheError) {
    struct Case {
        std::function<void()> lookup;
        const char* message;
        const char* parameter;
    };
    // The collection lookup joins its two names with a dot for the message. "a" and "b" give
    // "a.b", and a missing sub-name still leaves the dot, as in "weekly.".
    const Case cases[] = {
        {[] { Board("nosuchboard"); }, "Object with ID nosuchboard was not found.", "leaderboardName"},
        {[] { ScoresManager::GetCollectionLeaderboard("a", "b"); }, "Object with ID a.b was not found.", "leaderboardName.subName"},
        {[] { ScoresManager::GetCollectionLeaderboard("weekly", std::nullopt); }, "Object with ID weekly. was not found.",
         "leaderboardName.subName"},
    };
    for (const Case& c : cases) {
        try {
            c.lookup();
            // Reached only when the lookup returns without throwing.
            ADD_FAILURE() << c.message;
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), c.message);
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
}

TEST(LeaderboardTest, NamesAndKindsAreReadOnceAndCountsLive) {
    const auto board = Board("Past101Away");
    // The counters must be in place before the first read. The wrapper keeps its name and kind for
    // the rest of the process, so a test that read them earlier on Past101Away would turn these
    // counts from 1 into 0.
    const LATTICE_COUNTING(hxCloudLeaderboard_getName) names;
    const LATTICE_COUNTING(hxCloudLeaderboard_isSingle) kinds;
    EXPECT_EQ(board->Name(), "Past101Away");
    EXPECT_EQ(board->Name(), "Past101Away");
    EXPECT_TRUE(board->IsSingle());
    EXPECT_TRUE(board->IsSingle());
    EXPECT_FALSE(board->IsCollection());
    EXPECT_EQ(board->SubName(), std::nullopt) << "a single board has no sub-name";
    EXPECT_EQ(names.count, 1);
    EXPECT_EQ(kinds.count, 1);
    EXPECT_EQ(board->GlobalTopScoreCount(), 0);
    // The board must start without scores, since the count is expected to go from 0 to 1.
    board->SetScore(4, 0);
    EXPECT_EQ(board->GlobalTopScoreCount(), 1) << "read anew at each access";
    EXPECT_EQ(board->ToString().rfind("Leaderboard<0x", 0), 0u);
    EXPECT_NE(board->ToString().find("[Name=Past101Away, SubName=<null>, IsSingle=True, IsCollection=False, GlobalTopScoreCount=1, "
                                     "GlobalScoreCountAboveAndBelow=0]"),
              std::string::npos)
        << board->ToString();
}

TEST(LeaderboardTest, TheUsersScoreIsOneRowWithItsFullContext) {
    const auto board = Board("Past101Home");
    EXPECT_EQ(board->MyGlobalScore(), nullptr) << "no score yet";
    board->SetScore(30, 12);
    // The increment adds to the score, 30 + 7 = 37, but replaces the context 12. The new context
    // has only bit 40 set, so a cut to 32 bits anywhere on the way would show up as 0.
    board->IncrementScore(7, int64_t{1} << 40);
    const auto mine = board->MyGlobalScore();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(board->MyGlobalScore(), mine);
    EXPECT_EQ(mine->Score(), 37);
    EXPECT_EQ(mine->Context(), int64_t{1} << 40) << "64 bits pass through";
    EXPECT_EQ(mine->Rank(), 1);
    EXPECT_TRUE(mine->IsCurrentUserScore());
    EXPECT_FALSE(mine->IsSentToServer());
    // Exactly one row means that the increment changed the user's row instead of adding a second.
    EXPECT_EQ(board->GlobalScores().ToVector(), std::vector<std::shared_ptr<LeaderboardScore>>{mine});
    EXPECT_EQ(board->MyFriendsScore(), nullptr);
}

TEST(LeaderboardTest, ScoreListsAreLazyAndHandTheirArraysBackHoweverAPassEnds) {
    const auto board = Board("weekly");
    board->SetScore(11, 0);
    const LatticeTesting::ArrayReturns returns;
    const LATTICE_COUNTING(hxCloudLeaderboard_getGlobalScoresR) asked;
    const auto scores = board->GlobalScores();
    EXPECT_EQ(asked.count, 0) << "making the sequence asks nothing";

    // Each ToVector is a pass of its own: one here and two in the next line make the 3 requests
    // and 3 returned arrays checked below.
    EXPECT_EQ(scores.ToVector().size(), 1u);
    EXPECT_EQ(scores.ToVector(), scores.ToVector()) << "each pass asks again and meets the same rows";
    EXPECT_EQ(asked.count, 3);
    EXPECT_EQ(returns.Count(), 3u);

    for (const auto& row : scores) {
        EXPECT_NE(row, nullptr);
        // Leaving the loop destroys the iterator, and that has to hand back the fourth array
        // without reaching the end.
        break;
    }
    EXPECT_EQ(returns.Count(), 4u) << "a pass stopped early";
    try {
        for (const auto& row : scores) throw std::runtime_error(row->ToString());
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(returns.Count(), 5u) << "a pass cut short by an error";

    EXPECT_TRUE(board->FriendsScores().ToVector().empty());
    // An ASSERT, because back() in the next line needs a list that is not empty.
    ASSERT_EQ(returns.Count(), 6u);
    EXPECT_EQ(LatticeTesting::ArrayReturns::Returned().back(), nullptr) << "an empty list's zero array is handed back too";
}

TEST(LeaderboardTest, UpdatesReachTheClassEventAndTheBoardsOwn) {
    const auto board = Board("Live102Away");
    int own = 0;
    std::vector<std::shared_ptr<Leaderboard>> updated;
    const auto ownToken = board->OnUpdated.Add([&] { ++own; });
    // Touching the class event registers the library's update event, and the board's own event
    // depends on that too, so this comes before SetScore.
    const auto token = Leaderboard::Events::OnUpdated().Add([&](const std::shared_ptr<Leaderboard>& b) { updated.push_back(b); });
    board->SetScore(9, 1);
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return own == 1 && !updated.empty(); }));
    EXPECT_EQ(updated.front(), board);
    // Both lambdas refer to locals, while the events they are added to outlive the test. Left in
    // place, they would write to dead variables at a later update.
    Leaderboard::Events::OnUpdated().Remove(token);
    board->OnUpdated.Remove(ownToken);
}

}  // namespace
}  // namespace Lattice::Cloud::Scores
