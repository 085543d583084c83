// The library's local cloud service, reached through the SDK's foreign calls.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeArrays.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginHelpers.h"
#include "bridge/PluginInterface.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "bridge/testing/BridgeTesting.h"

namespace Lattice {
namespace {

using Helpers::EventManager;
using Types::HXString;

// What the service stores can outlast a single test, so some checks allow for it: the gamer name
// may already be set, and a result attribute is compared with the value read just before it is
// raised.
class LocalCloudTest : public testing::Test {
protected:
    void SetUp() override { PluginInterface::EnsureSetup(); }
    static void Pump() { Helpers::MainThreadDispatcher::Instance()->UpdateNative(); }
    // Reads a string handle without taking over its reference, which is what false says. In these
    // tests the handles from entries ending in R are wrapped with true instead, because the caller
    // has to release those.
    static std::optional<std::string> Borrowed(const intptr_t handle) { return HXString(handle, false).Value(); }
    static intptr_t MatchType() { return LATTICE_NATIVE(cloudServices_getLiveEventType)("Match"); }
};

TEST_F(LocalCloudTest, TheServiceStartsAndReachesSynchronised) {
    // A registration lasts as long as the process, so the handlers own what they write to: a later
    // test may raise these events again.
    struct Seen {
        std::vector<int32_t> states;
        std::optional<std::string> userID;
    };
    const auto seen = std::make_shared<Seen>();
    EventManager::RegisterEvent(EventManager::EventID::Cloud_OnSyncStateChange,
                                std::function<void(int32_t)>([seen](int32_t state) { seen->states.push_back(state); }));
    EventManager::RegisterEvent(EventManager::EventID::Cloud_OnUserIDChange, std::function<void(intptr_t)>([seen](intptr_t text) {
                                    // The event carries its text as an integer, so it is cast back
                                    // to a pointer first. The result is stored as a std::string,
                                    // and false leaves the buffer with the library.
                                    seen->userID = Types::NativeUTF8String::ConvertFromNativeUTF8(reinterpret_cast<const char*>(text), false);
                                }));
    LATTICE_NATIVE(cloudServices_setUrl)(0);
    LATTICE_NATIVE(cloudServices_serviceStart)(0);
    LATTICE_NATIVE(cloudServices_serviceStart)(0);  // once started, a second start changes nothing
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Handlers are reached through the pump, so the test has to keep pumping while it waits. The
    // deadline turns a service that stalls into a failed comparison below instead of a run that
    // hangs.
    while (seen->states.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Order counts as well as content. The last state reported, 8, is also the status the service
    // gives when asked directly.
    EXPECT_EQ(seen->states, (std::vector<int32_t>{10, 6, 8}));
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getSynchroniseStatus)(), 8);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getEnabled)(), 1);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getUrl)(), 0);
    const std::optional<std::string>& userID = seen->userID;
    // Fatal on failure, because the next line dereferences the value.
    ASSERT_TRUE(userID);
    EXPECT_EQ(userID->size(), 32u);
    const intptr_t account = LATTICE_NATIVE(cloudServices_getCurrentAccountInformation)();
    // The same identifier is reached by two routes, the text the event carried and the current
    // account's own field, and they must agree.
    EXPECT_EQ(Types::NativeUTF8String::ConvertFromNativeUTF8(LATTICE_NATIVE(cloudAccountInfo_getUserID)(account), false), userID);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getNewAccountInformation)(), 0);
}

TEST_F(LocalCloudTest, TheDisplayIdAndGamerNameAreTheUsers) {
    const HXString display(LATTICE_NATIVE(cloudServices_getDisplayUIDR)(), true);
    // A missing text counts as length 0 and ends the test here, since the next call dereferences
    // the value.
    ASSERT_EQ(display.Value().value_or("").size(), 8u);
    const HXString userID(LATTICE_NATIVE(cloudServices_convertDisplayUIDToUserIDR)(display.Value()->c_str()), true);
    EXPECT_EQ(userID.Value().value_or("").size(), 32u);
    // This has eight characters like a real display ID, so its length alone does not give it away.
    // The answer is a zero handle, not an empty string.
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_convertDisplayUIDToUserIDR)("NOTANID1"), 0);

    // Read before the change so that the old handle can be examined after the name is replaced. It
    // is zero if no name has been set yet, hence the condition below.
    const intptr_t before = LATTICE_NATIVE(cloudServices_getGamerName)();
    const HXString name{std::string_view("Rugby Fan")};
    LATTICE_NATIVE(cloudServices_setGamerName)(name.Ptr());
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(cloudServices_getGamerName)()), "Rugby Fan");
    if (before != 0) {
        EXPECT_EQ(LATTICE_NATIVE(hxObject_isValid)(before), 1) << "a borrowed name stays valid";
    }
}

TEST_F(LocalCloudTest, SavesOfOneNameAreOneBlobAndNamesNeverSavedAreEmpty) {
    const intptr_t settings = LATTICE_NATIVE(cloudServices_accessGameStateData)("Settings");
    EXPECT_NE(settings, 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_accessGameStateData)("Settings"), settings);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_accessGameStateData)(nullptr), 0);
    const Types::HXKeyedDataBlob blob(settings, false);
    // The save and the item put into it later share the name "Settings"; opening the save does not
    // create an item of that name.
    EXPECT_FALSE(blob.GetItemExists("Settings"));
    // Two separate flags are followed from here. Modifying lasts from EnableModify to
    // DisableModify, while Modified is still set after DisableModify and goes away with
    // ClearModified.
    blob.EnableModify();
    blob.PutItem("Settings", std::vector<uint8_t>{9});
    EXPECT_TRUE(blob.Modifying());
    blob.DisableModify();
    EXPECT_FALSE(blob.Modifying());
    EXPECT_TRUE(blob.Modified());
    blob.ClearModified();
    EXPECT_FALSE(blob.Modified());
    // A second wrapper, fetched again by name, finds the item, so both look at the same data.
    // ClearModified has reset the flag without touching the contents, and the empty default would
    // expose a lookup that missed.
    EXPECT_EQ(Types::HXKeyedDataBlob(LATTICE_NATIVE(cloudServices_accessGameStateData)("Settings"), false).GetItem("Settings", std::vector<uint8_t>{}),
              std::vector<uint8_t>{9});
}

TEST_F(LocalCloudTest, FileBlobsAreWrittenAndReadOnRequest) {
    const Types::HXKeyedDataBlob written("profile/../backup");
    // This expectation needs a data folder in which no earlier run has left the file.
    EXPECT_FALSE(written.ReadFromFile()) << "nothing written yet";
    written.PutItem("n", int32_t{5});
    EXPECT_TRUE(written.WriteToFile());
    const Types::HXKeyedDataBlob read("profile/../backup");
    EXPECT_TRUE(read.ReadFromFile());
    // With 0 as the default, a blob that loaded nothing cannot pass for one that holds 5.
    EXPECT_EQ(read.GetItem("n", int32_t{0}), 5);
    EXPECT_FALSE(Types::HXKeyedDataBlob().WriteToFile()) << "a blob without a file name has nowhere to go";
}

TEST_F(LocalCloudTest, LeaderboardsKeepTheUsersScoreAndRank) {
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getSingleLeaderboard)("nosuchboard"), 0);
    const intptr_t board = LATTICE_NATIVE(cloudServices_getSingleLeaderboard)("weekly");
    ASSERT_NE(board, 0);
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(hxCloudLeaderboard_getName)(board)), "weekly");
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboard_isSingle)(board), 1);
    // Zero is a missing score object here, not a score of 0: the entry returns a handle, and there
    // is none until the user has scored.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboard_getMyGlobalScore)(board), 0);
    LATTICE_NATIVE(hxCloudLeaderboard_setScore)(board, 30, 12);
    // Adds to the score already set, so 30 + 7 gives the 37 read below. The last argument, 12,
    // comes back as the context of the score.
    LATTICE_NATIVE(hxCloudLeaderboard_incrementScore)(board, 7, 12);
    const intptr_t mine = LATTICE_NATIVE(hxCloudLeaderboard_getMyGlobalScore)(board);
    ASSERT_NE(mine, 0);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboardScore_getScore)(mine), 37);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboardScore_getRank)(mine), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboardScore_getContext)(mine), 12);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboardScore_isCurrentUserScore)(mine), 1);
    // Setting a score on the device does not mark it as sent.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboardScore_isSentToServer)(mine), 0);
    // Starts at a value that cannot be a count, so an entry that left it alone would be noticed.
    int32_t length = -1;
    intptr_t* const rows = LATTICE_NATIVE(hxCloudLeaderboard_getGlobalScoresR)(board, &length);
    // Fatal on failure, because rows[0] may be read only if there is a row.
    ASSERT_EQ(length, 1);
    EXPECT_EQ(rows[0], mine);
    // The array belongs to the caller and goes back to the library. The score handle in it is the
    // very one getMyGlobalScore returned.
    PluginHelpers::FreeNativeObjectArray(rows);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLeaderboard_getGlobalTopScoreCount)(board), 1);
}

TEST_F(LocalCloudTest, LiveEventsComeFromTheDataFile) {
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getLiveEventType)("Tournament"), 0);
    const intptr_t type = MatchType();
    ASSERT_NE(type, 0);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getTypeID)(type), 7);
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(hxCloudLiveEventType_getTypeName)(type)), "Match");
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventCount)(type), 3);
    // The three events divide into one past, one active and one future. Each list is indexed from
    // 0, so index 1 is already beyond the active one and gives zero.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getPastLiveEventCount)(type), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getActiveLiveEventCount)(type), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getFutureLiveEventCount)(type), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getActiveLiveEventByIndex)(type, 1), 0);

    const intptr_t live = LATTICE_NATIVE(hxCloudLiveEventType_getActiveLiveEventByIndex)(type, 0);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getEventID)(live), 102);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventByEventID)(type, 102), live);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_isActiveEvent)(live), 1);
    // The event has 23 hours, or 82800 seconds, left to run. The minute of slack covers the time
    // that passes while the tests run. An event already under way reports 0 seconds until its
    // start, not a negative number.
    EXPECT_NEAR(LATTICE_NATIVE(hxCloudLiveEvent_getSecondsRemaining)(live), 23 * 3600, 60);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getSecondsUntilStart)(live), 0);
    const intptr_t future = LATTICE_NATIVE(hxCloudLiveEventType_getFutureLiveEventByIndex)(type, 0);
    EXPECT_NEAR(LATTICE_NATIVE(hxCloudLiveEvent_getSecondsUntilStart)(future), 24 * 3600, 60);

    // Configuration attributes, by type.
    const HXString none{std::string_view("")};
    const HXString homeType(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsStringR)(live, "HomeTeamType", none.Ptr()), true);
    EXPECT_EQ(homeType.Value(), "HomeTeam");
    // The default of 999 differs from the stored 4, so a failed lookup would show.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsInteger)(live, "HomeTeam", 999), 4);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsInteger)(live, "Weather", -1), -1);
    // 1.5 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsFloat)(live, "Wind", 0), 1.5f);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_isConfigAttributeAnArray)(live, "Stadiums"), 1);
    const Types::HXIntArray stadiums(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsIntegerArrayR)(live, "Stadiums"), true);
    EXPECT_EQ(stadiums.Value(), (std::vector<int32_t>{1, 2, 3}));
    const HXString fallback(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsStringR)(live, "Missing", none.Ptr()), true);
    // The handle is the same, yet it is wrapped with true: the entry adds a reference to the
    // default before returning it, so fallback and none each have one to release. Wrapped with
    // false, the added reference would never be given back.
    EXPECT_EQ(fallback.Ptr(), none.Ptr()) << "the default, with its own reference";

    // One leaderboard per side, and result attributes totalled on the device.
    ASSERT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getLeaderboardCount)(live), 2);
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(hxCloudLeaderboard_getName)(LATTICE_NATIVE(hxCloudLiveEvent_getLeaderboardByIndex)(live, 1))),
              "Live102Away");
    // With two leaderboards the valid indices are 0 and 1, so 2 is the first past the end and
    // gives zero.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getLeaderboardByIndex)(live, 2), 0);
    // The total may already hold points from earlier, so the check is on the rise of 24 and not on
    // an absolute value.
    const double before = LATTICE_NATIVE(hxCloudLiveEvent_getResultAttributeValue)(live, "HomeMatchPoints");
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_incrementResultAttribute)(live, "HomeMatchPoints", 24), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getResultAttributeValue)(live, "HomeMatchPoints"), before + 24);
    // A name the event does not list is refused with 0.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_incrementResultAttribute)(live, "Unlisted", 1), 0);
    // Global attributes belong to the event type and are checked against names of their own:
    // TeamPlayed12 is accepted, PointsConceded is not.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_incrementGlobalResultAttribute)(type, "TeamPlayed12", 1), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_isGlobalResultAttributeValid)(type, "PointsConceded"), 0);
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(hxCloudLeaderboard_getName)(LATTICE_NATIVE(hxCloudLiveEventType_getGlobalLeaderboard)(type))),
              "MatchGlobal");

    // The group is found from the event and again by its ID, 3, on the type, and both give the
    // same handle. An event need not have a group: the future one answers zero.
    const intptr_t group = LATTICE_NATIVE(hxCloudLiveEvent_getLiveEventGroup)(live);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventGroupByGroupID)(type, 3), group);
    EXPECT_EQ(Borrowed(LATTICE_NATIVE(hxCloudLiveEventGroup_getGroupName)(group)), "Autumn");
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEventGroup_incrementGroupResultAttribute)(group, "Wins", 1), 1);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudLiveEvent_getLiveEventGroup)(future), 0);
}

TEST_F(LocalCloudTest, FriendsGiftsAndMessagesNeedAServerAndNeverFakeSuccess) {
    const HXString user{std::string_view("someone")};
    // No count can be -1, so the 0 expected below shows that the entry writes the length even when
    // it returns no array.
    int32_t length = -1;
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_friendRequestsReceivedR)(&length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_friendList)(&length), nullptr);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_giftsReceivedR)(&length), nullptr);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getMessagesR)(&length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_getNumberFriends)(), 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_sendFriendRequest)(user.Ptr()), 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_sendGift)(user.Ptr(), "coins", 1000000), 0);
    // This handle did not come from a call in this test. Collecting or accepting it has to report
    // 0, just as sending does without a server.
    EXPECT_EQ(LATTICE_NATIVE(hxCloudGiftReceived_collect)(0x10010), 0);
    EXPECT_EQ(LATTICE_NATIVE(hxCloudFriendRequest_accept)(0x10010), 0);
    EXPECT_EQ(LATTICE_NATIVE(cloudServices_hasPendingUserMessages)(), 0);

    // Opened before the two e-mail calls, so that whatever they log is captured and can be
    // searched.
    Engine::LogCapture log;
    LATTICE_NATIVE(cloudServices_registerEmailAddress)("player@example.com", 1);
    LATTICE_NATIVE(cloudServices_sendEmailAsHtml)("sender@example.com", "Hi", "secret body");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "E-mail is not supported by the local cloud service."));
    // Goes through each captured line, the warning included, so neither the addresses nor the
    // message body may appear in the log at any level.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("@example.com"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
    }
}

TEST_F(LocalCloudTest, TheDeviceClockCountsFrom2001) {
    const int64_t now = LATTICE_NATIVE(timing_getCurrentTime)();
    // The system clock counts from 1970, so the 978307200 seconds up to 2001 are taken off. The
    // two clocks are read one after the other in whole seconds and can straddle a tick, hence the
    // tolerance of 2.
    const int64_t expected = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
                             978307200;
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(expected), 2.0);
}

}  // namespace
}  // namespace Lattice

namespace Lattice {
namespace {

// Counts from its first call, which keeps the value small enough for a float to hold fractions of
// a second.
float SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

// Runs in the child process that EXPECT_EXIT starts and reports through the exit code. The
// handlers may hold seen by reference because std::exit ends the process without leaving this
// function.
void LiveEventStartsAreAnnounced() {
    std::filesystem::create_directories(Engine::Application::DataPath() + "/lattice");
    // The start lies three seconds ahead, which leaves time to register the handlers before it,
    // and the end follows one second later.
    std::ofstream(Engine::Application::DataPath() + "/lattice/LiveEvents.json")
        << R"({ "types": [ { "id": 1, "name": "Match", "events": [ { "id": 5, "start": ")" << LatticeTesting::UtcAt(std::chrono::seconds(3))
        << R"(", "end": ")" << LatticeTesting::UtcAt(std::chrono::seconds(4)) << R"(" } ] } ] })";
    // The pump calls the core update once 0.2 seconds have passed on its clock, so the clock has
    // to advance by itself here. It is set before Instance() is called in the loop, since Awake
    // takes its first reading from it.
    Helpers::MainThreadDispatcher::SetClockForTesting(&SteadySeconds);
    std::vector<std::string> seen;
    Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnLiveEventStart,
                                         std::function<void(intptr_t)>([&](intptr_t event) {
                                             seen.push_back("start " + std::to_string(LATTICE_NATIVE(hxCloudLiveEvent_getEventID)(event)));
                                         }));
    Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnLiveEventEnd,
                                         std::function<void(intptr_t)>([&](intptr_t event) {
                                             seen.push_back("end " + std::to_string(LATTICE_NATIVE(hxCloudLiveEvent_getEventID)(event)));
                                         }));
    // The end is due after about four seconds; the rest is slack for a slow machine. On a timeout
    // the comparison below fails and the child exits with 1.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (seen.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        Helpers::MainThreadDispatcher::Instance()->UpdateNative();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The comparison covers order too: an end announced before its start also exits with 1.
    std::exit(seen == std::vector<std::string>{"start 5", "end 5"} ? 0 : 1);
}

void ABadDataFileIsNamedAndKeptOut() {
    std::filesystem::create_directories(Engine::Application::DataPath() + "/lattice");
    std::ofstream(Engine::Application::DataPath() + "/lattice/LiveEvents.json")
        << R"({ "types": [ { "id": 1, "name": "Match", "events": [ { "id": 5, "start": "soon", "end": 0 } ] } ] })";
    Engine::LogCapture log;
    // Setup comes after both the file and the log capture, because the file's error is expected in
    // the log as soon as this call returns.
    PluginInterface::EnsureSetup();
    // The message gives the path to the field inside the JSON, with array positions counted from
    // 0, so a data author can find the entry.
    const bool named = log.Contains(Engine::LogLevel::Error,
                                    "lattice/LiveEvents.json: field 'types[0].events[0].start' must be a UTC time such as "
                                    "2026-12-01T18:00:00Z");
    // Both halves are needed: the field is named in the log, and "Match" is absent although its
    // own id and name are well formed. One bad event is enough to keep its type out.
    std::exit(named && LATTICE_NATIVE(cloudServices_getLiveEventType)("Match") == 0 ? 0 : 1);
}

// ExitedWithCode(0) accepts nothing but a normal exit with status 0, so a crash in the child fails
// the test just as a wrong result does.
TEST(LiveEventFileTest, StartsAndEndsAreAnnouncedInThePump) {
    EXPECT_EXIT(LiveEventStartsAreAnnounced(), testing::ExitedWithCode(0), "");
}

TEST(LiveEventFileTest, ABadFileIsReportedByFieldAndLoadsNothing) {
    EXPECT_EXIT(ABadDataFileIsNamedAndKeptOut(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Lattice
