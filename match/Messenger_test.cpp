/*
 * Checks the order in which posting reaches the channels, what is stamped beforehand, and that
 * clones keep their type. The fixture's listeners each append a label to one shared list, and the
 * routing tests post a single message and compare the whole list. A missing, extra, repeated or
 * misplaced call therefore fails the test.
 */
#include "match/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchTestFixture.h"

namespace RugbyBase {
namespace {

using MatchBehavior::BaseMessage;

class MessengerTest : public ::testing::Test {
protected:
    MessengerTest() {
        f.messenger->OnPlayerMessage.AddListener(
            [this](const PlayerRef&, const MessagePtr&) { order.push_back("messenger player"); });
        f.messenger->OnMatchMessage.AddListener([this](const MessagePtr&) { order.push_back("match"); });
        f.messenger->OnTeamMessage.AddListener([this](const TeamRef& team, const MessagePtr&) {
            // Three cases: the home side, some other side that is present, and an empty handle.
            order.push_back(team == f.home ? "messenger side home" : team ? "messenger side away" : "messenger side none");
        });
        // Only this one player is listened to, so a post to another player would leave no "player"
        // entry.
        f.HomePlayer(0)->OnPlayerMessage.AddListener([this](const MessagePtr&) { order.push_back("player"); });
        f.home->OnTeamMessage.AddListener([this](const MessagePtr&) { order.push_back("home"); });
        // No expected list contains "away"; the listener is there so that a message reaching the
        // wrong side shows up.
        f.away->OnTeamMessage.AddListener([this](const MessagePtr&) { order.push_back("away"); });
    }

    FixtureMatch f;
    std::vector<std::string> order;
};

// The player's own event comes between the match-wide channel and the two side entries, and
// "match" must appear once although both a player and a side are reached.
TEST_F(MessengerTest, PlayerMessageRoutingOrder) {
    f.PostToPlayer(f.HomePlayer(0), "SuccessfulPass");
    const std::vector<std::string> expected = {"messenger player", "match", "player", "messenger side home", "home"};
    EXPECT_EQ(order, expected);
}

TEST_F(MessengerTest, SideMessageRoutingOrder) {
    f.messenger->InvokeMessage(TeamRef(f.home), std::make_shared<BaseMessage>("RuckTurnover"));
    const std::vector<std::string> expected = {"messenger side home", "match", "home"};
    EXPECT_EQ(order, expected);
}

// The side channel is still raised with the empty handle, but there is no side object whose own
// event could follow.
TEST_F(MessengerTest, SideMessageWithoutSideReachesOnlyTheMessengerChannels) {
    f.messenger->InvokeMessage(TeamRef(), std::make_shared<BaseMessage>("RuckTurnover"));
    const std::vector<std::string> expected = {"messenger side none", "match"};
    EXPECT_EQ(order, expected);
}

TEST_F(MessengerTest, MatchWideMessage) {
    f.messenger->InvokeMessage(std::make_shared<BaseMessage>("FirstKickOff"));
    EXPECT_EQ(order, std::vector<std::string>{"match"});
}

TEST_F(MessengerTest, StampingFillsSideAndTimeBeforeAnyListener) {
    f.match->BeginPeriod(Match::MatchPeriod::SecondHalf, 5, f.home, Match::MatchState::KickOff, {});
    TeamRef seenSide;
    std::optional<float> seenTime;
    // The player channel is the first one raised for such a post, so values seen here were filled
    // in before any channel ran.
    f.messenger->OnPlayerMessage.AddListener([&](const PlayerRef&, const MessagePtr& message) {
        seenSide = message->ReferenceTeam;
        seenTime = message->MatchTime;
    });
    // Only the player is set, so the away side can come only from the stamping.
    const auto message = std::make_shared<BaseMessage>("FumbleBall");
    message->ReferencePlayer = f.AwayPlayer(1);
    f.messenger->InvokeMessage(PlayerRef(f.AwayPlayer(1)), message);
    EXPECT_EQ(seenSide, f.away);
    ASSERT_TRUE(seenTime.has_value());
    // The second half has just begun, so the expected time is 45 * 60 = 2700 seconds.
    EXPECT_FLOAT_EQ(*seenTime, 45.0f * 60.0f);

    // A time set by the poster survives: it stays 12 although the clock would give 2700.
    const auto timed = std::make_shared<BaseMessage>("FumbleBall");
    timed->MatchTime = 12.0f;
    f.messenger->InvokeMessage(timed);
    EXPECT_FLOAT_EQ(*timed->MatchTime, 12.0f);
}

TEST(MessagesTest, CloneKeepsTypeAndFields) {
    MatchBehavior::KnockOnMessage knockOn;
    knockOn.MessageName = "KnockOn";
    knockOn.KnockOnPosition = {3.0f, -7.0f};
    knockOn.KnockOnRealTime = 12.5f;
    knockOn.MatchTime = 100.0f;
    const MessagePtr copy = knockOn.Clone();
    // The cast gives null if the clone is a plain BaseMessage, which is what a derived message
    // without its own Clone override would produce.
    const auto* const typed = dynamic_cast<const MatchBehavior::KnockOnMessage*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->MessageName, "KnockOn");
    EXPECT_FLOAT_EQ(typed->KnockOnPosition.y, -7.0f);
    EXPECT_FLOAT_EQ(typed->KnockOnRealTime, 12.5f);
    EXPECT_FLOAT_EQ(*typed->MatchTime, 100.0f);

    MatchBehavior::InfringementMessage infringement;
    infringement.InfringementType = "KnockOn";
    const MessagePtr infringementCopy = infringement.Clone();
    ASSERT_NE(dynamic_cast<const MatchBehavior::InfringementMessage*>(infringementCopy.get()), nullptr);
}

}  // namespace
}  // namespace RugbyBase
