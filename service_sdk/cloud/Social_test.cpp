// Friends, gifts and user messages against the library we build: the local service has no
// server, so it answers empty lists and false, and the wrappers must carry that through. The
// caching and payload rules are shown with stand-ins for the few entries that need contents.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "bridge/Exceptions.h"
#include "cloud/Friends.h"
#include "cloud/Gifts.h"
#include "cloud/UserMessages.h"
#include "cloud/testing/CloudTesting.h"
#include "engine/Log.h"

namespace Lattice::Cloud {
namespace {

using Friends::FriendRequest;
using Friends::FriendsManager;
using Gifts::GiftManager;
using Gifts::GiftReceived;
using UserMessaging::UserMessage;
using UserMessaging::UserMessagingManager;

// A handle the library never handed out: it answers it like 0.
constexpr intptr_t kForged = 0x7ffff123;

// An absent argument and a refused one are kept apart: a missing user ID or friend throws, while a
// well-formed ID or an unknown friend handle gives false.
TEST(FriendsTest, TheLocalServiceHasNoFriendsAndRefusesEveryRequest) {
    EXPECT_FALSE(FriendsManager::AnyFriendRequestsReceived());
    EXPECT_EQ(FriendsManager::NumberOfFriends(), 0);
    EXPECT_EQ(FriendsManager::NumberOfFriendsInvited(), 0);
    EXPECT_EQ(FriendsManager::NumberOfFriendInvitesAccepted(), 0);
    EXPECT_FALSE(FriendsManager::SendFriendRequest("0123456789abcdef"));
    EXPECT_THROW(FriendsManager::SendFriendRequest(std::nullopt), NullReferenceException);
    EXPECT_THROW(FriendsManager::RemoveFriend(nullptr), NullReferenceException);
    EXPECT_FALSE(FriendsManager::RemoveFriend(std::make_shared<Social::FriendsService::Friend>(kForged)));

    // Counts the arrays handed back from here on, which shows who owns each listing's array.
    const LatticeTesting::ArrayReturns returns;
    EXPECT_TRUE(FriendsManager::ReceivedRequests().ToVector().empty());
    EXPECT_TRUE(FriendsManager::SentRequests().ToVector().empty());
    EXPECT_EQ(returns.Count(), 2u) << "both request lists hand their (zero) arrays back";
    EXPECT_TRUE(FriendsManager::Friends().ToVector().empty());
    EXPECT_EQ(returns.Count(), 2u) << "the friend list's array stays the library's";
}

TEST(FriendsTest, ARequestThisUserSentCannotBeAcceptedOrDeclined) {
    // The library answers a forged handle with false when asked whether the request came from
    // another user, so the wrapper takes it for one sent by this user.
    const auto request = FriendsManager::GetOrSetReceivedFriendRequest(kForged);
    const LATTICE_COUNTING(hxCloudFriendRequest_isReceivedFromAnotherUser) asked;
    const LATTICE_COUNTING(hxCloudFriendRequest_accept) accepted;
    // Two accepts and one decline make three refusals from a single question to the library, so
    // the answer false is kept just as true would be.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            request->Accept();
            ADD_FAILURE();
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Cannot accept a friend request that was sent from this user!");
        }
    }
    try {
        request->Decline();
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot decline a friend request that was sent from this user!");
    }
    EXPECT_EQ(asked.count, 1) << "the sender is asked once per wrapper";
    // The refusal happens in the wrapper, before the native accept entry is reached.
    EXPECT_EQ(accepted.count, 0);
    EXPECT_EQ(request->UserID(), std::nullopt);
    // A missing text is listed as <null>, and an expiry of 0 seconds as the start of 2001.
    EXPECT_NE(request->ToString().find("[UserID=<null>, UserName=<null>, ExpiryTime=2001-01-01 00:00:00, "
                                       "IsReceivedFromAnotherUser=False, HasBeenActioned=False"),
              std::string::npos)
        << request->ToString();
}

TEST(FriendsTest, AnExpiryOutsideTheDatesIsAnErrorAndIsAskedForAgain) {
    // A handle of its own gives a new wrapper, one that has not yet kept an expiry from another
    // test.
    const auto request = FriendsManager::GetOrSetReceivedFriendRequest(kForged + 9);
    // Captured by reference, so each assignment changes the library's next answer. The largest
    // 64-bit number of seconds lies beyond what DateTime can hold.
    int64_t seconds = INT64_MAX;
    const LATTICE_REPLACING(hxCloudFriendRequest_getExpiryTime) expiry([&](intptr_t) { return seconds; });
    EXPECT_THROW(request->ExpiryTime(), std::out_of_range);
    // One day before the start of 2001: negative seconds are a valid time.
    seconds = -86400;
    EXPECT_EQ(PluginHelpers::MarshalToSecondsSinceEpoch(request->ExpiryTime()), -86400.0) << "nothing was kept from the failed read";
    // The library would now say 5, but the wrapper keeps the first time it read successfully.
    seconds = 5;
    EXPECT_EQ(PluginHelpers::MarshalToSecondsSinceEpoch(request->ExpiryTime()), -86400.0) << "read once";
}

TEST(FriendsTest, ACompletePassKeepsTheWrappersItMetAndAnEarlyStopKeepsAll) {
    std::vector<intptr_t> listed = {kForged + 1, kForged + 2};
    // Every pass gets a new array built from the current contents of listed, so changing that
    // vector changes the next listing.
    const LATTICE_REPLACING(cloudServices_friendRequestsReceivedR) list([&](int32_t* length) {
        *length = static_cast<int32_t>(listed.size());
        return LatticeTesting::HandleArray(listed);
    });
    const LatticeTesting::ArrayReturns returns;
    // This complete pass also drops wrappers that earlier tests left in the received cache, which
    // is why the count below can be exactly 2.
    const auto first = FriendsManager::ReceivedRequests().ToVector();
    ASSERT_EQ(first.size(), 2u);
    listed = {kForged + 2};
    // Meets the second request and stops. The first one has not been ruled out at that point, so
    // its wrapper must stay cached.
    for (const auto& request : FriendsManager::ReceivedRequests()) {
        EXPECT_EQ(request, first[1]);
        break;
    }
    EXPECT_EQ(FriendsManager::ReceivedRequestCache().Count(), 2u) << "a pass stopped early purges nothing";
    // Running to the end without meeting the first request is what removes its wrapper; the second
    // keeps the wrapper it had.
    EXPECT_EQ(FriendsManager::ReceivedRequests().ToVector(), std::vector<std::shared_ptr<FriendRequest>>{first[1]});
    EXPECT_EQ(FriendsManager::ReceivedRequestCache().Count(), 1u);
    // Three passes, three arrays handed back: the one stopped early returned its array too.
    EXPECT_EQ(returns.Count(), 3u);
    listed = {kForged + 1};
    // The vector first still holds the old wrapper, so a new one cannot land at the same address
    // and pass for it.
    EXPECT_NE(FriendsManager::ReceivedRequests().ToVector().front(), first[0]) << "a purged request gets a new wrapper";
    EXPECT_EQ(FriendsManager::SentRequestCache().Count(), 0u) << "each listing has its own cache";
}

TEST(GiftsTest, TheLocalServiceHasNoGiftsAndSendsNone) {
    EXPECT_FALSE(GiftManager::AnyUncollectedGifts());
    // The gift type may be missing, and the service merely refuses; a missing user ID in the next
    // line throws.
    EXPECT_FALSE(GiftManager::SendGift("0123456789abcdef", std::nullopt, 5));
    EXPECT_THROW(GiftManager::SendGift(std::nullopt, "coins", 5), NullReferenceException);
    const LatticeTesting::ArrayReturns returns;
    EXPECT_TRUE(GiftManager::ReceivedGifts().ToVector().empty());
    EXPECT_TRUE(GiftManager::SentGifts().ToVector().empty());
    EXPECT_EQ(returns.Count(), 2u);

    const auto gift = GiftManager::GetOrSetReceivedGift(kForged);
    // A second request for the same handle finds the cached wrapper.
    EXPECT_EQ(GiftManager::GetOrSetReceivedGift(kForged), gift);
    EXPECT_FALSE(gift->Collect());
    EXPECT_FALSE(gift->HasBeenCollected());
    EXPECT_EQ(gift->RewardAmount(), 0);
    const auto sent = GiftManager::GetOrSetSentGift(kForged);
    // Zero seconds is 2001-01-01 00:00 UTC, the same time the listing below shows.
    EXPECT_EQ(PluginHelpers::MarshalToSecondsSinceEpoch(sent->SentTime()), 0.0);
    EXPECT_NE(sent->ToString().find("[ReceivingUserID=<null>, SentTime=2001-01-01 00:00:00, HasBeenSent=False]"), std::string::npos);
}

TEST(GiftsTest, TheLibrarysGiftEventsReachTheClassAndTheGiftsOwnEvents) {
    // Maps each event to the callback ID it was registered with, so that the test can raise the
    // event itself later.
    std::map<int32_t, int32_t> callbackOf;
    // Fetched before the replacement exists, so that the replacement can pass each registration on
    // and the events stay connected.
    const auto registerEvent = LATTICE_REAL(eventManager_registerEvent);
    {
        // Lives in a block of its own, so it records just the registrations set off by the touch
        // below.
        const LATTICE_REPLACING(eventManager_registerEvent) registering([&](const int32_t eventID, const int32_t callbackID) {
            callbackOf[eventID] = callbackID;
            registerEvent(eventID, callbackID);
        });
        GiftReceived::Events::OnReceived();  // the first touch registers the three received-gift events
    }
    ASSERT_EQ(callbackOf.size(), 3u);
    // Raises an event as the library would, with the gift's handle as its argument. An event that
    // was never registered makes at() throw.
    const auto raise = [&](const int32_t eventID, const intptr_t gift) {
        constexpr int32_t kPointerShape = 3;
        LATTICE_NATIVE(hxDiagnostics_raiseCallback)(kPointerShape, callbackOf.at(eventID), gift, 0, 0, nullptr);
    };
    const std::size_t cached = GiftManager::ReceivedGiftCache().Count();
    raise(20, kForged + 50);
    // Nothing is expected to happen, so there is no condition to wait for; the pump runs for a
    // fixed time to give a wrongly made wrapper the chance to appear.
    LatticeTesting::PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(GiftManager::ReceivedGiftCache().Count(), cached) << "no handler for the received event: no wrapper is made";

    // The wrapper must be in the cache before the event is raised, since the event carries just a
    // handle and has to lead back to this object.
    const auto gift = GiftManager::GetOrSetReceivedGift(kForged + 51);
    int accepted = 0;
    const auto token = gift->OnAccepted.Add([&] { ++accepted; });
    raise(22, gift->Ptr());  // collected: the built-in handler raises the gift's own acceptance
    EXPECT_TRUE(LatticeTesting::PumpUntil([&] { return accepted == 1; }));
    // The handler refers to a local counter, while the cached wrapper can outlive the test, so it
    // must not stay subscribed.
    gift->OnAccepted.Remove(token);
}

// Two whole numbers and a float, so that the payload cases below can tell the rules for integers
// from those for fractions.
struct Challenge {
    int32_t Team = 0;
    int32_t Points = 0;
    float Wind = 0;
    bool operator==(const Challenge&) const = default;
};
// The JSON library finds this function by its name and argument type. Its default objects sort
// their keys, so the text comes out as Points, Team, Wind whatever the order here.
void to_json(nlohmann::json& json, const Challenge& challenge) {
    json = {{"Team", challenge.Team}, {"Points", challenge.Points}, {"Wind", challenge.Wind}};
}
// at() throws for a missing key, but this function alone would cut 21.5 to 21 and overlook an
// extra field. The stricter refusals tested below therefore have to come from GetPayload.
void from_json(const nlohmann::json& json, Challenge& challenge) {
    json.at("Team").get_to(challenge.Team);
    json.at("Points").get_to(challenge.Points);
    json.at("Wind").get_to(challenge.Wind);
}

TEST(UserMessagesTest, TheLocalServiceHoldsNoMessages) {
    // The calls with and without a type go to different native entries, and each must be reached
    // exactly once.
    const LATTICE_COUNTING(cloudServices_hasPendingUserMessages) untyped;
    const LATTICE_COUNTING(cloudServices_hasPendingUserMessagesOfType) typed;
    EXPECT_FALSE(UserMessagingManager::HasPendingUserMessages());
    EXPECT_FALSE(UserMessagingManager::HasPendingUserMessages("Challenge"));
    EXPECT_EQ(untyped.count, 1);
    EXPECT_EQ(typed.count, 1);
    const LatticeTesting::ArrayReturns returns;
    EXPECT_TRUE(UserMessagingManager::GetMessages().ToVector().empty());
    EXPECT_TRUE(UserMessagingManager::GetMessages("Challenge").ToVector().empty());
    EXPECT_EQ(returns.Count(), 2u);
}

TEST(UserMessagesTest, AMessageIsSentAsJsonWithItsWholeLifetimeInSeconds) {
    // Holds copies of the texts, so they can be compared after the sending call has returned. Of
    // the push text just its presence is recorded.
    struct Sent {
        std::string type;
        std::string json;
        int64_t lifetime = 0;
        bool push = false;
        int32_t overwrite = 0;
    };
    std::vector<Sent> sent;
    const LATTICE_REPLACING(cloudServices_sendMessageToUser) toUser(
        [&](intptr_t, const char* type, const char* json, int64_t lifetime, const char* push, int32_t overwrite) {
            sent.push_back({type, json, lifetime, push != nullptr, overwrite});
        });
    const LATTICE_REPLACING(cloudServices_sendMessageToFriends) toFriends(
        [&](const char* type, const char* json, int64_t lifetime, const char* push, int32_t overwrite) {
            sent.push_back({type, json, lifetime, push != nullptr, overwrite});
        });
    const Challenge challenge{3, 21, 0.5f};
    UserMessagingManager::SendMessageToUser("user", "Challenge", challenge, std::chrono::duration<double>(90.9));
    UserMessagingManager::SendMessageToUser("user", "Challenge", challenge, std::chrono::hours(24), "push", true);
    UserMessagingManager::SendMessageToFriends("Challenge", challenge, std::chrono::duration<double>(3e9));
    UserMessagingManager::SendMessageToFriends("Challenge", challenge, std::chrono::duration<double>(-1.5));
    // Throws before anything is handed to the library, so the count below stays at 4.
    EXPECT_THROW(UserMessagingManager::SendMessageToUser(std::nullopt, "Challenge", challenge, std::chrono::seconds(1)),
                 NullReferenceException);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].json, R"({"Points":21,"Team":3,"Wind":0.5})");
    EXPECT_EQ(sent[0].type, "Challenge");
    // Fractions are cut towards zero: 90.9 becomes 90 and -1.5 becomes -1. The 3,000,000,000 would
    // not fit in 32 bits.
    const int64_t lifetimes[] = {90, 86400, 3'000'000'000, -1};
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].lifetime, lifetimes[i]) << i;
    EXPECT_TRUE(sent[1].push && sent[1].overwrite == 1);
    EXPECT_FALSE(sent[0].push || sent[0].overwrite != 0);
    // Too large for 64 bits, so the lifetime stops at the largest value instead of overflowing.
    EXPECT_EQ(UserMessagingManager::LifetimeSeconds(std::chrono::duration<double>(1e300)), INT64_MAX);
}

TEST(UserMessagesTest, APayloadIsReadOnlyWhenItIsExactlyTheExpectedForm) {
    struct Case {
        std::optional<std::string> payload;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"Points":21,"Team":3,"Wind":0.5})", true},
        {R"({"Team":3,"Points":21,"Wind":0.1})", true},                 // a float field as a double of more digits
        {R"({"Points":21.5,"Team":3,"Wind":0.5})", false},               // a fraction in a whole number
        {R"({"Points":21,"Team":3})", false},                            // a field missing
        {R"({"Points":21,"Team":3,"Wind":0.5,"Extra":1})", false},       // a field too many
        {R"({"Points":"21","Team":3,"Wind":0.5})", false},               // a text for a number
        {R"({"Points":99999999999,"Team":3,"Wind":0.5})", false},        // beyond 32 bits
        {R"({"Points":21,"Team":3,"Wind":0.5)", false},                  // not JSON
        {"[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]", false},             // too deep
        {std::string(70 * 1024, ' ') + R"({"Points":21,"Team":3,"Wind":0.5})", false},  // too large
        {std::nullopt, false},                                           // no payload at all
    };
    // Each case advances to a new handle, so no wrapper, nor anything it may have kept, carries
    // over from the case before.
    intptr_t next = kForged + 100;
    for (const Case& c : cases) {
        // Builds a new native string on each call; a case without a payload answers handle 0.
        const LATTICE_REPLACING(hxCloudUserMessage_getPayloadR) payload([&](intptr_t) -> intptr_t {
            if (!c.payload) return 0;
            // The native string takes UTF-16, and its length is counted in those units, not in the
            // bytes of the payload.
            const std::u16string units = PluginHelpers::ToUtf16(*c.payload);
            return LATTICE_REAL(hxString_createR)(reinterpret_cast<const uint16_t*>(units.data()), static_cast<int32_t>(units.size()));
        });
        const auto message = UserMessagingManager::GetOrSetUserMessage(++next);
        // One capture per case, so the number of warnings below belongs to this payload alone.
        const Engine::LogCapture log;
        const std::optional<Challenge> read = message->GetPayload<Challenge>();
        EXPECT_EQ(read.has_value(), c.accepted) << c.payload.value_or("<none>").substr(0, 60);
        // Wind is left out because the two accepted payloads differ in it, 0.5 and 0.1.
        if (read) {
            EXPECT_EQ(read->Points, 21);
            EXPECT_EQ(read->Team, 3);
        }
        // Each refusal logs exactly one warning, the missing payload included, and an accepted
        // payload logs none.
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), c.accepted ? 0u : 1u);
    }
}

TEST(UserMessagesTest, OneWrapperPerMessageWithFieldsReadOnce) {
    const auto message = UserMessagingManager::GetOrSetUserMessage(kForged + 7);
    EXPECT_EQ(UserMessagingManager::GetOrSetUserMessage(kForged + 7), message);
    const Types::HXString text{std::string_view("message-1")};  // kept, as the library keeps its strings
    // Hands out the same string each time without giving it away, so text must outlive every read
    // of the ID.
    const LATTICE_REPLACING(hxCloudUserMessage_getID) id([&](intptr_t) { return text.Ptr(); });
    // Still calls the real entry, which has no type for a forged handle. Two reads lead to two
    // questions because a missing value is not kept.
    const LATTICE_COUNTING(hxCloudUserMessage_getType) types;
    EXPECT_EQ(message->ID(), "message-1");
    EXPECT_EQ(message->Type(), std::nullopt);
    EXPECT_EQ(message->Type(), std::nullopt);
    EXPECT_EQ(types.count, 2) << "a missing text is asked for again";
    EXPECT_FALSE(message->MarkedForDelete());
    EXPECT_FALSE(message->RemoveMessage());
    EXPECT_NE(message->ToString().find("[ID=message-1, Type=<null>, ExpiryTime=2001-01-01 00:00:00"), std::string::npos);
}

}  // namespace
}  // namespace Lattice::Cloud
