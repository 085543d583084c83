// The side's player orderings.
#include "team_tactics/TeamBlackboard.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <iterator>
#include <utility>
#include <vector>

#include "team_tactics/TeamTacticsTestSupport.h"

namespace RugbyBase {
namespace {

using namespace Testing;

class TeamBlackboardTest : public TacticsFixture {
protected:
    Player* Add(const float ballDistance, const float cost, const float deltaX = 0.0f, const float y = 0.0f) {
        Player* const player = MakePlayer(home, {});
        BlackboardOf(player).SetDeltaToBall({deltaX, ballDistance});
        BlackboardOf(player).SetDeltaToBallBounce({0.0f, -ballDistance});
        BlackboardOf(player).SetEstimatedCostToBallIntercept(cost);
        BlackboardOf(player).SetTeamRelativePosition({0.0f, y});
        return player;
    }
    TeamBlackboard& Board() { return *TeamBlackboardOf(home); }
};

TEST_F(TeamBlackboardTest, OrdersEachListAscendingAndListsInfiniteValuesLast) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Player* const a = Add(5.0f, kInf, -1.0f, 10.0f);
    Player* const b = Add(1.0f, 3.0f, 4.0f, -2.0f);
    Player* const c = Add(3.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f, 4.0f);
    Board().RepopulateLists();
    ASSERT_EQ(Board().BallDistancePlayerCount(), 3);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), c);  // squared distances 26, 17, 13
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(2), a);
    EXPECT_EQ(Board().GetPlayerByReverseBallDistanceOrder(0), a);
    EXPECT_EQ(Board().GetPlayerByBallBounceDistanceOrder(1), c);
    EXPECT_EQ(Board().GetPlayerByBallXDistanceOrder(0), a);    // |x| 1, 2, 4
    EXPECT_EQ(Board().GetPlayerByPitchProgressOrder(0), a);    // the most advanced first
    EXPECT_EQ(Board().GetPlayerByReversePitchProgressOrder(0), b);
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(0), b);  // infinite and NaN both last, in list order
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(1), a);
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(2), c);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(3), nullptr);  // outside the list: none
}

TEST_F(TeamBlackboardTest, ListsFollowTheLineUpAndSkipPlayersWithoutABlackboard) {
    EXPECT_EQ(Board().BallInterceptCostPlayerCount(), 0);
    Player* const a = Add(1.0f, 1.0f);
    Player* const b = Add(2.0f, 2.0f);
    Player* const c = Add(3.0f, 3.0f);
    Board().RepopulateLists();
    EXPECT_EQ(Board().PitchProgressPlayerCount(), 3);
    c->PlayerBlackboard.reset();
    Board().Resample();
    EXPECT_EQ(Board().BallDistancePlayerCount(), 3);  // kept, valued +infinity, last
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(2), c);

    home->ActivePlayerList.erase(home->ActivePlayerList.begin());  // a leaves the pitch
    Board().RepopulateLists();
    ASSERT_EQ(Board().BallDistancePlayerCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(Board().GetPlayerByBallDistanceOrder(i), a);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), b);
}

TEST_F(TeamBlackboardTest, EachResampleOrdersByTheNewValuesWithTiesInLineUpOrder) {
    Player* const a = Add(1.0f, 2.0f);
    Player* const b = Add(2.0f, 2.0f);
    Player* const c = Add(3.0f, 2.0f);
    Board().RepopulateLists();
    const auto order = [&] {
        std::vector<Player*> players;
        for (int i = 0; i < Board().BallDistancePlayerCount(); ++i) players.push_back(Board().GetPlayerByBallDistanceOrder(i));
        return players;
    };
    EXPECT_EQ(order(), (std::vector<Player*>{a, b, c}));
    BlackboardOf(a).SetDeltaToBall({0.0f, 4.0f});
    BlackboardOf(c).SetDeltaToBall({0.0f, 2.0f});  // level with b, after it in the line-up
    Board().Resample();
    EXPECT_EQ(order(), (std::vector<Player*>{b, c, a}));
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(0), a);  // all level: line-up order
    // The line-up changes without a repopulation: ties follow the new order.
    std::swap(home->ActivePlayerList[1], home->ActivePlayerList[2]);
    Board().Resample();
    EXPECT_EQ(order(), (std::vector<Player*>{c, b, a}));
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(1), c);
}

TEST_F(TeamBlackboardTest, APlayerJoiningOrReplacedBetweenResamplesIsFollowedWithoutARepopulation) {
    Player* const a = Add(3.0f, 3.0f);
    Player* const b = Add(1.0f, 1.0f);
    Board().RepopulateLists();
    Board().Resample();  // the same line-up again: sorted where it stands
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), b);
    Player* const c = Add(2.0f, 2.0f);  // joins the line-up
    Board().Resample();
    ASSERT_EQ(Board().BallInterceptCostPlayerCount(), 3);
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(1), c);
    // b swapped for d at its place in the line-up: d takes b's place in every list.
    Player* const d = Add(0.5f, 0.5f);
    home->ActivePlayerList[1] = home->ActivePlayerList.back();
    home->ActivePlayerList.pop_back();
    Board().Resample();
    ASSERT_EQ(Board().BallDistancePlayerCount(), 3);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), d);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(1), c);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(2), a);
}

TEST_F(TeamBlackboardTest, ListsReadAfterSeveralResamplesOrderAsIfReadAfterEach) {
    Player* const a = Add(1.0f, 1.0f);
    Player* const b = Add(2.0f, 2.0f);
    Player* const c = Add(3.0f, 3.0f);
    Board().RepopulateLists();
    Board().Resample();  // the lists hold the line-up now, each sorted when next read
    // What the resample read counts, not what a blackboard holds when the list is read.
    BlackboardOf(a).SetEstimatedCostToBallIntercept(10.0f);
    EXPECT_EQ(Board().GetPlayerByBallInterceptCostOrder(0), a);

    BlackboardOf(a).SetDeltaToBall({0.0f, 3.0f});
    BlackboardOf(b).SetDeltaToBall({0.0f, 1.0f});
    BlackboardOf(c).SetDeltaToBall({0.0f, 2.0f});
    Board().Resample();  // unread: by these values the order is b, c, a
    BlackboardOf(a).SetDeltaToBall({0.0f, 0.5f});
    b->PlayerBlackboard.reset();
    Board().Resample();
    // Refilled from a and c as they stand now; the entry past them is the one that stood
    // last after the previous resample, a, at +infinity.
    ASSERT_EQ(Board().BallDistancePlayerCount(), 3);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), a);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(1), c);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(2), a);
}

TEST_F(TeamBlackboardTest, BlackboardsOfAnotherKindAreSampledAsTheCastFindsThem) {
    struct DerivedBoard : PlayerBlackboard {
        using PlayerBlackboard::PlayerBlackboard;
    };
    struct OtherBoard : IPlayerBlackboard {
        void Resample() override {}
    };
    Player* const a = Add(3.0f, 3.0f);
    Player* const b = Add(2.0f, 2.0f);
    Player* const c = Add(1.0f, 1.0f);
    Board().RepopulateLists();
    Board().Resample();
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), c);
    // b's blackboard is now one derived from the usual kind: still sampled, with its values.
    b->PlayerBlackboard = std::make_unique<DerivedBoard>(*b);
    BlackboardOf(b).SetDeltaToBall({0.0f, 0.5f});
    // c's is of a kind the side cannot read: c is no longer sampled, so the lists refill.
    c->PlayerBlackboard = std::make_unique<OtherBoard>();
    Board().Resample();
    ASSERT_EQ(Board().BallDistancePlayerCount(), 3);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), b);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(1), a);
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(2), a);  // the entry that stood last, at +infinity
    Board().Resample();  // the same two again: sorted in place
    EXPECT_EQ(Board().GetPlayerByBallDistanceOrder(0), b);
}

TEST_F(TeamBlackboardTest, EveryOrderingSortedWhereItStandsMatchesOneRefilledFromTheSameValues) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Player* const players[] = {Add(1.0f, 4.0f, 3.0f, 2.0f), Add(2.0f, 3.0f, -1.0f, 5.0f), Add(3.0f, 2.0f, 2.0f, -1.0f),
                               Add(4.0f, 1.0f, -2.0f, 0.0f), Add(5.0f, 0.0f, 0.5f, 3.0f)};
    Board().RepopulateLists();
    Board().Resample();  // the lists hold the line-up: the next resample sorts them where they stand
    // New values, with ties and values that are not finite, for every ordering.
    const float deltaX[] = {-2.0f, 2.0f, kNaN, 0.5f, -0.5f};
    const float deltaY[] = {1.0f, -1.0f, 0.0f, 3.0f, 1.0f};
    const float bounce[] = {2.0f, 2.0f, -4.0f, 0.0f, 1.0f};
    const float cost[] = {1.0f, std::numeric_limits<float>::infinity(), 1.0f, -3.0f, kNaN};
    const float progress[] = {4.0f, -2.0f, 4.0f, 1.0f, 0.0f};
    for (std::size_t i = 0; i < std::size(players); ++i) {
        BlackboardOf(players[i]).SetDeltaToBall({deltaX[i], deltaY[i]});
        BlackboardOf(players[i]).SetDeltaToBallBounce({0.0f, bounce[i]});
        BlackboardOf(players[i]).SetEstimatedCostToBallIntercept(cost[i]);
        BlackboardOf(players[i]).SetTeamRelativePosition({0.0f, progress[i]});
    }
    const auto orders = [&] {
        std::vector<std::vector<Player*>> lists(5);
        for (int i = 0; i < 5; ++i) {
            lists[0].push_back(Board().GetPlayerByBallDistanceOrder(i));
            lists[1].push_back(Board().GetPlayerByBallXDistanceOrder(i));
            lists[2].push_back(Board().GetPlayerByBallBounceDistanceOrder(i));
            lists[3].push_back(Board().GetPlayerByPitchProgressOrder(i));
            lists[4].push_back(Board().GetPlayerByBallInterceptCostOrder(i));
        }
        return lists;
    };
    Board().Resample();
    const std::vector<std::vector<Player*>> inPlace = orders();
    Board().RepopulateLists();  // filled afresh from the same values
    EXPECT_EQ(inPlace, orders());
    EXPECT_EQ(inPlace[4][0], players[3]);  // the cheapest; infinite and NaN costs last
}

TEST_F(TeamBlackboardTest, AWholeOrderingReadsAsItsGettersDo) {
    Player* const a = Add(1.0f, 3.0f, 2.0f);
    Player* const b = Add(2.0f, 1.0f, -3.0f);
    Add(3.0f, 2.0f, 1.0f);
    // The whole list read first (so that it does the waiting sort), then entry by entry.
    const auto expectSame = [&] {
        const std::vector<TeamBlackboard::BlackboardEntry>& byX = Board().PlayersByBallXDistance();
        ASSERT_EQ(static_cast<int>(byX.size()), Board().BallXDistancePlayerCount());
        for (int i = 0; i < static_cast<int>(byX.size()); ++i) {
            EXPECT_EQ(byX[static_cast<std::size_t>(i)].Player.Get(), Board().GetPlayerByBallXDistanceOrder(i));
        }
        const std::vector<TeamBlackboard::BlackboardEntry>& byCost = Board().PlayersByBallInterceptCost();
        ASSERT_EQ(static_cast<int>(byCost.size()), Board().BallInterceptCostPlayerCount());
        for (int i = 0; i < static_cast<int>(byCost.size()); ++i) {
            EXPECT_EQ(byCost[static_cast<std::size_t>(i)].Player.Get(), Board().GetPlayerByBallInterceptCostOrder(i));
        }
    };
    Board().RepopulateLists();
    expectSame();
    EXPECT_EQ(Board().PlayersByBallInterceptCost().front().Player.Get(), b);
    BlackboardOf(a).SetDeltaToBall({-4.0f, 1.0f});
    BlackboardOf(b).SetEstimatedCostToBallIntercept(5.0f);
    Board().Resample();  // the same line-up: each list waits for its sort
    expectSame();
    EXPECT_EQ(Board().PlayersByBallXDistance().back().Player.Get(), a);
    b->PlayerBlackboard.reset();
    Board().Resample();  // refilled, b kept last
    expectSame();
}

}  // namespace
}  // namespace RugbyBase
