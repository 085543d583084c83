// Analytics: custom events and their native dictionaries, the service's set-up tables and
// reports, and the JSON lines the library writes (only while enabled).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/testing/BridgeTesting.h"
#include "cloud/testing/CloudTesting.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "social/CustomEvent.h"
#include "social/Watchtower.h"

namespace Lattice::Analytics {
namespace {

// Every foreign call of a send, in order, as text.
struct DictionaryCalls {
    std::vector<std::string> calls;
    LatticeHandle next = 0x400;
    LATTICE_REPLACING(hvWatchtower_createEventDictionaryR) create{[this](const int32_t capacity) {
        calls.push_back("create " + std::to_string(capacity));
        return ++next;
    }};
    LATTICE_REPLACING(hvWatchtower_addAttributeInteger) integer{[this](LatticeHandle d, const char* name, const int32_t value) {
        calls.push_back(std::to_string(d - 0x400) + " int " + name + "=" + std::to_string(value));
    }};
    // to_string prints a float with six decimals, which is why 4.5 is expected as "4.500000".
    LATTICE_REPLACING(hvWatchtower_addAttributeFloat) number{[this](LatticeHandle d, const char* name, const float value) {
        calls.push_back(std::to_string(d - 0x400) + " float " + name + "=" + std::to_string(value));
    }};
    LATTICE_REPLACING(hvWatchtower_addAttributeString) text{[this](LatticeHandle d, const char* name, const char* value) {
        calls.push_back(std::to_string(d - 0x400) + " text " + name + "=" + value);
    }};
    LATTICE_REPLACING(hvWatchtower_sendEventDictionary) send{[this](LatticeHandle d, const char* name) {
        calls.push_back(std::to_string(d - 0x400) + " send " + name);
    }};
};

// Four sends, each building a new dictionary. The first has no attributes and still creates one
// with capacity 0. In the second, position changes from 3 to 4.5 and from integer to float, yet
// stays ahead of tournamentname.
TEST(CustomEventTest, AttributesKeepTheirFirstOrderAndAReplacedValueKeepsItsPlace) {
    const DictionaryCalls native;
    CustomEvent event("careerendoftournament");
    event.SendEvent();
    event.AddAttribute("position", 3);
    event.AddAttribute("tournamentname", "World Cup");
    event.AddAttribute("position", 4.5f);
    // A null text counts towards the capacity but is not passed on: the second send creates for 3
    // and adds only 2.
    event.AddAttribute("missing", static_cast<const char*>(nullptr));
    event.SendEvent();
    event.ClearAttributes();
    // Names are added against alphabetical order, so a container that sorts them would fail the
    // test.
    event.AddAttribute("b", 1);
    event.AddAttribute("a", 2);
    event.SendEvent();
    // Sending leaves the attributes in place, so the same event goes out again in full as
    // dictionary 4.
    event.SendEvent();
    EXPECT_EQ(native.calls, (std::vector<std::string>{
                                "create 0", "1 send careerendoftournament",
                                "create 3", "2 float position=4.500000", "2 text tournamentname=World Cup", "2 send careerendoftournament",
                                "create 2", "3 int b=1", "3 int a=2", "3 send careerendoftournament",
                                "create 2", "4 int b=1", "4 int a=2", "4 send careerendoftournament"}));
}

// Reading separates two cases: a name that was not added gives the empty value of the type asked
// for, while a name held under another type throws.
TEST(CustomEventTest, AttributesReadBackByTheirOwnTypeOnly) {
    CustomEvent event("contractsigned");
    event.AddAttribute("signedfor", "Lions");
    event.AddAttribute("keyattribaverage", 71.5f);
    EXPECT_EQ(event.GetAttribute<std::optional<std::string>>("signedfor"), "Lions");
    EXPECT_EQ(event.GetAttribute<float>("keyattribaverage"), 71.5f);
    EXPECT_EQ(event.GetAttribute<int32_t>("never"), 0);
    EXPECT_EQ(event.GetAttribute<std::optional<std::string>>("never"), std::nullopt);
    // The stored 71.5f is not converted to 71; asking for an integer is an error.
    EXPECT_THROW(event.GetAttribute<int32_t>("keyattribaverage"), InvalidCastException);
}

// The service is reached through static functions and sends its tables once, so what one test
// triggers would change what the next one sees. Resetting on both sides of a test keeps them
// independent of their order.
class WatchtowerTest : public testing::Test {
protected:
    void SetUp() override { Watchtower::ResetForTesting(); }
    void TearDown() override {
        // Drops the tables a test put in place, so that a later call of Instance() does not return
        // them.
        WatchtowerData::SetInstanceForTesting(nullptr);
        Watchtower::ResetForTesting();
    }
};

// The first report brings the four tables with it, ahead of the report itself; the second brings
// only itself. Tables without entries are still sent, with a count of 0.
TEST_F(WatchtowerTest, TheTablesGoOnceInTheirOrderWithCountsNamesIndicesAndPages) {
    auto data = std::make_shared<WatchtowerData>();
    // Indices 4 and 9 differ from the positions 0 and 1, so sending the position by mistake would
    // show. The pages Revenue and Other arrive as 3 and 4.
    data->Funnels = {{"store", 4, WatchtowerData::PortalPage::Revenue}, {"tutorial", 9, WatchtowerData::PortalPage::Other}};
    WatchtowerData::SetInstanceForTesting(data);
    std::vector<std::string> calls;
    LATTICE_REPLACING(hvWatchtower_setupUsageGoals) goals([&](const int32_t n, const char* const*, const int32_t*) {
        calls.push_back("goals " + std::to_string(n));
    });
    LATTICE_REPLACING(hvWatchtower_setupDashboardLights) lights([&](const int32_t n, const char* const*, const int32_t*, const int32_t*) {
        calls.push_back("lights " + std::to_string(n));
    });
    LATTICE_REPLACING(hvWatchtower_setupFunnels)
    funnels([&](const int32_t n, const char* const* names, const int32_t* indices, const int32_t* pages) {
        // Names and numbers are copied into text during the call, so the test does not depend on
        // how long the arrays live afterwards.
        std::string call = "funnels " + std::to_string(n);
        for (int32_t i = 0; i < n; ++i) call += std::string(" ") + names[i] + "/" + std::to_string(indices[i]) + "/" + std::to_string(pages[i]);
        calls.push_back(call);
    });
    LATTICE_REPLACING(hvWatchtower_setupSnapshotEntries) entries([&](const int32_t n, const char* const*, const int32_t*) {
        calls.push_back("entries " + std::to_string(n));
    });
    LATTICE_REPLACING(hvWatchtower_logUsageGoal) goal([&](const char* name) { calls.push_back(std::string("goal ") + name); });
    Watchtower::LogUsageGoal("DummyEntry");
    Watchtower::LogUsageGoal("DummyEntry");
    EXPECT_EQ(calls, (std::vector<std::string>{"goals 0", "lights 0", "funnels 2 store/4/3 tutorial/9/4", "entries 0",
                                               "goal DummyEntry", "goal DummyEntry"}));
}

// A missing asset differs from an empty table: here the set-up calls counted are not made at all,
// where empty tables would be sent with a count of 0.
TEST_F(WatchtowerTest, WithoutTheAssetNoTableIsSentAndReportsStillGo) {
    const std::string empty = LatticeTesting::MakeTemporaryFolder("analytics-assets");
    Engine::Resources::SetAssetRoot(empty);
    LATTICE_COUNTING(hvWatchtower_setupUsageGoals) goals;
    LATTICE_COUNTING(hvWatchtower_setupFunnels) funnels;
    LATTICE_COUNTING(hvWatchtower_logUsageGoal) goal;
    Watchtower::LogUsageGoal("DummyEntry");
    // The asset root is shared by the whole process, so it is put back before the folder goes and
    // before the checks; tests that load the authored tables need it.
    Engine::Resources::ResetAssetRoot();
    std::filesystem::remove_all(empty);
    EXPECT_EQ(goals.count, 0);
    EXPECT_EQ(funnels.count, 0);
    EXPECT_EQ(goal.count, 1);
}

// The interval goes over in whole seconds with the fraction dropped, so 90.7 becomes 90 and not
// 91. The two gameplay numbers keep their order, and Quit passes as 2.
TEST_F(WatchtowerTest, ValuesPassAsTheLibraryTakesThem) {
    std::vector<int32_t> passed;
    LATTICE_REPLACING(hvWatchtower_setDataSendInterval) interval([&](const int32_t s) { passed.push_back(s); });
    LATTICE_REPLACING(hvWatchtower_logCoreGameplayEnd) end([&](const int32_t a, const int32_t b, const int32_t mode) {
        passed.insert(passed.end(), {a, b, mode});
    });
    Watchtower::SetDataSendInterval(std::chrono::duration<double>(90.7));
    Watchtower::LogCoreGameplayEnd(17, 24, Watchtower::GameplayEndMode::Quit);
    EXPECT_EQ(passed, (std::vector<int32_t>{90, 17, 24, 2}));
}

// The end of a funnel is sent once: the second LogEnd and the Dispose add no call. The same holds
// for the snapshot, where Dispose after End is silent.
TEST_F(WatchtowerTest, FunnelsEndOnceAndSnapshotValuesPassAfterTheEnd) {
    std::vector<std::string> calls;
    LATTICE_REPLACING(hvWatchtower_logFunnelStart) start([&](const char* n) { calls.push_back(std::string("start ") + n); });
    LATTICE_REPLACING(hvWatchtower_logFunnelStep) step([&](const char* f, const char* s, const int32_t i, const char*) {
        // Appending a null pointer to a string is undefined, so a missing funnel name is turned
        // into visible text first.
        calls.push_back(std::string("step ") + (f != nullptr ? f : "<none>") + " " + s + " " + std::to_string(i));
    });
    LATTICE_REPLACING(hvWatchtower_logFunnelEnd) end([&](const char* n) { calls.push_back(std::string("end ") + n); });
    LATTICE_REPLACING(hvWatchtower_snapshotUserDataEnd) snapEnd([&] { calls.emplace_back("snapshot end"); });
    LATTICE_REPLACING(hvWatchtower_snapshotUserDataValue) value([&](const char* n, float v) {
        // The cast keeps the expected text at "3" instead of "3.000000".
        calls.push_back(std::string("value ") + n + " " + std::to_string(static_cast<int>(v)));
    });
    LATTICE_REPLACING(hvWatchtower_snapshotUserDataStart) snapStart([&](int32_t p) { calls.push_back("snapshot " + std::to_string(p)); });
    const auto funnel = Watchtower::LogFunnelStart("store");
    funnel->LogStep("open", 1, std::nullopt);
    funnel->LogEnd();
    funnel->LogEnd();
    funnel->Dispose();
    funnel->LogStep("late", 2, std::nullopt);
    const auto snapshot = Watchtower::SnapshotUserDataStart(5);
    // Ended before any data is set, to show that a later value still reaches the library.
    snapshot->End();
    snapshot->SetData("wins", 3.0f);
    snapshot->Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"start store", "step store open 1", "end store", "step <none> late 2", "snapshot 5",
                                               "snapshot end", "value wins 3"}));
}

// Reads the real asset, so it needs the default asset root and no tables set by a test. The size
// is asserted first because the next check indexes the list.
TEST_F(WatchtowerTest, TheAuthoredTablesLoad) {
    const auto data = WatchtowerData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->UsageGoals.size(), 1u);
    EXPECT_EQ(data->UsageGoals[0].Name, "DummyEntry");
}

// Reads the whole log again on each call, in file order. A file that does not exist yet gives an
// empty list, and a line that is not valid JSON throws, which fails the calling test.
std::vector<nlohmann::json> AnalyticsLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream file(Engine::Application::PersistentDataPath() + "/Analytics.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// The library's log: one JSON object per report, none while the service is disabled.
TEST_F(WatchtowerTest, ReportsAreWrittenAsJsonLinesOnlyWhileEnabled) {
    // The log may already hold lines, so the checks count and index from this size instead of from
    // 0.
    const std::size_t before = AnalyticsLines().size();
    Watchtower::SetEnabled(false);
    EXPECT_FALSE(Watchtower::Enabled());
    Watchtower::LogCoreGameplayStart("PlayNow", "Pro");
    CustomEvent("contractsigned").SendEvent();
    // Both kinds of report were tried while disabled, a gameplay call and a custom event, and
    // neither may add a line.
    EXPECT_EQ(AnalyticsLines().size(), before);
    Watchtower::SetEnabled(true);
    Watchtower::LogCoreGameplayStart("PlayNow", "Pro");
    CustomEvent event("contractsigned");
    event.AddAttribute("signedfor", "Lions");
    event.AddAttribute("keyattribaverage", 71.5f);
    event.SendEvent();
    // Read straight after the last send, so a report has to be in the file by the time its call
    // returns.
    const auto lines = AnalyticsLines();
    // Exactly one line per report; asserted because the lines below index up to before + 1.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["event"], "coreGameplayStart");
    EXPECT_EQ(lines[before]["gameMode"], "PlayNow");
    EXPECT_EQ(lines[before]["difficulty"], "Pro");
    EXPECT_EQ(lines[before + 1]["name"], "contractsigned");
    // JSON objects compare by key, so the order of attributes in the file does not matter here.
    // 71.5 is exact in binary, so the float equals the double it is compared with.
    EXPECT_EQ(lines[before + 1]["attributes"], (nlohmann::json{{"signedfor", "Lions"}, {"keyattribaverage", 71.5}}));
}

}  // namespace
}  // namespace Lattice::Analytics
