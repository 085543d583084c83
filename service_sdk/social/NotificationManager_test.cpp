// Notifications: what each form passes (times, delays, action and user data), responses
// from the last to the first, the range test, remote registration answered once, the
// response event and its JSON decoder, and local notifications kept and cancelled.
#include "social/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bridge/Exceptions.h"
#include "bridge/NativeCallbacks.h"
#include "cloud/testing/CloudTesting.h"

namespace Lattice::Notifications {
namespace {

using std::chrono::duration;

struct Award {
    std::string team;
    int32_t points = 0;
    bool operator==(const Award&) const = default;
};
void to_json(nlohmann::json& j, const Award& a) { j = {{"team", a.team}, {"points", a.points}}; }
void from_json(const nlohmann::json& j, Award& a) {
    j.at("team").get_to(a.team);
    j.at("points").get_to(a.points);
}

struct Shown {
    std::string identifier;
    int32_t when = -1;
    bool hasAction = false;
    std::optional<std::string> userData;
};

std::optional<std::string> TextOf(const LatticeHandle userData) {
    return userData != 0 ? Types::HXString(userData, false).Value() : std::nullopt;
}

TEST(NotificationManagerTest, DelaysAndTimesPassWholeSecondsAndALocalTimeIsTakenAsLocal) {
    std::vector<int32_t> delays;
    LATTICE_REPLACING(hvNotifications_showNotificationDelayed)
    delayed([&](const char*, const int32_t delay, const char*, const char*, LatticeHandle) { delays.push_back(delay); });
    for (const double seconds : {90.9, 0.5, 0.0, 3600.0}) NotificationManager::ShowNotificationDelayed("d", duration<double>(seconds), "body");
    EXPECT_EQ(delays, (std::vector<int32_t>{90, 0, 0, 3600}));

    std::vector<int32_t> times;
    LATTICE_REPLACING(hvNotifications_showNotificationAtTime)
    at([&](const char*, const int32_t when, const char*, const char*, LatticeHandle) { times.push_back(when); });
    using namespace std::chrono;
    const DateTime secondDay = time_point_cast<microseconds>(sys_days(year(2001) / 1 / 2));
    NotificationManager::ShowNotificationAtTime("t", secondDay, "body");
    NotificationManager::ShowNotificationAtTime("t", secondDay + milliseconds(900), "body");
    // The same wall-clock reading in a zone an hour east of UTC is an hour earlier.
    const char* const zone = std::getenv("TZ");
    const std::string saved = zone != nullptr ? zone : "";
    setenv("TZ", "UTC-1", 1);
    tzset();
    NotificationManager::ShowNotificationAtTime("t", LocalDateTime(local_days(year(2001) / 1 / 2).time_since_epoch()), "body");
    if (zone != nullptr) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
    EXPECT_EQ(times, (std::vector<int32_t>{86400, 86400, 82800}));
}

TEST(NotificationManagerTest, EachFormPassesItsActionAndUserData) {
    std::vector<Shown> shown;
    LATTICE_REPLACING(hvNotifications_showNotificationNow)
    now([&](const char* id, const char*, const char* action, const LatticeHandle data) {
        shown.push_back({id, -1, action != nullptr, TextOf(data)});
    });
    NotificationManager::ShowNotificationNow("a", "body");
    NotificationManager::ShowNotificationNow("b", "body", "open");
    NotificationManager::ShowNotificationNow("c", "body", std::nullopt, std::optional<std::string_view>("plain"));
    NotificationManager::ShowNotificationNow("d", "body", "open", std::optional<std::string_view>());
    NotificationManager::ShowNotificationNow("e", "body", "open", Award{"Lions", 3});
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_FALSE(shown[0].hasAction);
    EXPECT_EQ(shown[0].userData, std::nullopt);
    EXPECT_TRUE(shown[1].hasAction);
    EXPECT_EQ(shown[1].userData, std::nullopt);
    EXPECT_FALSE(shown[2].hasAction);
    EXPECT_EQ(shown[2].userData, "plain");
    EXPECT_EQ(shown[3].userData, std::nullopt) << "no text is no user data";
    ASSERT_TRUE(shown[4].userData.has_value());
    EXPECT_EQ(nlohmann::json::parse(*shown[4].userData).get<Award>(), (Award{"Lions", 3}));
}

TEST(NotificationManagerTest, ResponsesComeFromTheLastToTheFirstAndIndexesAreRangeTested) {
    int32_t count = 3;
    LATTICE_REPLACING(hvNotifications_getNotificationResponseCount) counted([&] { return count; });
    LATTICE_REPLACING(hvNotifications_getNotificationResponse) response([](const int32_t i) -> LatticeHandle { return 0x100 + i; });
    std::vector<intptr_t> order;
    for (const auto& r : NotificationManager::NotificationResponses()) order.push_back(r->Ptr());
    EXPECT_EQ(order, (std::vector<intptr_t>{0x102, 0x101, 0x100}));
    EXPECT_NE(NotificationManager::GetNotificationResponse(0), NotificationManager::GetNotificationResponse(0)) << "made afresh";
    count = 0;
    order.clear();
    for (const auto& r : NotificationManager::NotificationResponses()) order.push_back(r->Ptr());
    EXPECT_TRUE(order.empty());
    try {
        NotificationManager::GetNotificationResponse(1);
        FAIL() << "index 1 of no responses";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "responseIndex");
        EXPECT_STREQ(error.what(), "Value should be in the range 0 - 0 inclusive.");
    }
}

TEST(NotificationManagerTest, TheLocalServiceHasNoResponsesAndRefusesRemoteRegistrationOnce) {
    EXPECT_EQ(NotificationManager::NotificationResponseCount(), 0);
    EXPECT_EQ(NotificationManager::GetNotificationResponse(0), nullptr);
    std::vector<bool> results;
    NotificationManager::RegisterForRemoteNotifications([&](const bool success) { results.push_back(success); }, true);
    ASSERT_TRUE(LatticeTesting::PumpUntil([&] { return !results.empty(); }));
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(NotificationManagerTest, LocalNotificationsAreKeptByIdentifierUntilCancelled) {
    NotificationManager::CancelAllNotifications();
    const auto scheduled = [] { return LATTICE_NATIVE(hxDiagnostics_getScheduledNotificationCount)(); };
    NotificationManager::ShowNotificationNow("energy", "Your energy is full");
    NotificationManager::ShowNotificationDelayed("match", duration<double>(60), "Kick-off soon", "open", Award{"Lions", 1});
    NotificationManager::ShowNotificationDelayed("match", duration<double>(120), "Kick-off later");
    EXPECT_EQ(scheduled(), 2);
    NotificationManager::CancelNotification("match");
    EXPECT_EQ(scheduled(), 1);
    NotificationManager::CancelNotification("unknown");
    EXPECT_EQ(scheduled(), 1);
    NotificationManager::CancelAllNotifications();
    EXPECT_EQ(scheduled(), 0);
}

// The response event: read only when someone listens, and a JSON decoder that logs user
// data it cannot read instead of throwing it through the pump.
TEST(NotificationManagerTest, TheResponseEventAndItsDecoder) {
    int32_t responseEvent = -1;
    {
        const auto real = LATTICE_REAL(eventManager_registerEvent);
        LATTICE_REPLACING(eventManager_registerEvent) watch([&](const int32_t eventID, const int32_t callbackID) {
            if (eventID == 41) responseEvent = callbackID;
            real(eventID, callbackID);
        });
        NotificationManager::Events::OnNotificationResponse();
    }
    ASSERT_GE(responseEvent, 0);
    LATTICE_COUNTING(hxString_getBuffer) reads;
    static const char identifier[] = "match";
    Helpers::NativeDelegateTypes::NativeDelegateFunctionPPP(responseEvent, reinterpret_cast<intptr_t>(identifier), 0x9, 0x10);
    LatticeTesting::PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(reads.count, 0) << "nobody listens: nothing is read";

    auto userData = std::make_shared<Types::HXString>(std::optional<std::string_view>(R"({"team":"Lions","points":3})"));
    LATTICE_REPLACING(hvNotificationResponse_getUserData) data([&](LatticeHandle) { return userData->Ptr(); });
    LATTICE_REPLACING(hvNotificationResponse_getIdentifier) id([](LatticeHandle) { return "match"; });
    std::vector<Award> decoded;
    auto& event = NotificationManager::Events::OnNotificationResponse();
    const auto decoder = event.Add(NotificationManager::Events::CreateJSONDecoderEventDelegate<Award>(
        [&](const std::optional<std::string>& ident, const Award& award, const std::shared_ptr<NotificationResponse>&) {
            EXPECT_EQ(ident, "match");
            decoded.push_back(award);
        }));
    const auto empty = event.Add(NotificationManager::Events::CreateJSONDecoderEventDelegate<Award>(nullptr));
    NotificationResponse response(0x10);
    EXPECT_EQ(response.ConvertUserData<Award>(), (Award{"Lions", 3}));
    event.Invoke("match", std::nullopt, std::make_shared<NotificationResponse>(0x10));
    userData = std::make_shared<Types::HXString>(std::optional<std::string_view>("{not json"));
    EXPECT_NO_THROW(event.Invoke("match", std::nullopt, std::make_shared<NotificationResponse>(0x10)));
    EXPECT_EQ(decoded, std::vector<Award>{(Award{"Lions", 3})});
    event.Remove(decoder);
    event.Remove(empty);
}

}  // namespace
}  // namespace Lattice::Notifications
