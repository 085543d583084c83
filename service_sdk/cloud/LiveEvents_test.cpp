// Live-event types, collections, events and groups against the library we build, over the
// test's live-events file: type "Match" (id 7) with past event 101, active 102, future 103.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/Exceptions.h"
#include "bridge/testing/BridgeTesting.h"
#include "cloud/LiveEvents.h"
#include "cloud/testing/CloudTesting.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace Lattice::Cloud::LiveEvents {
namespace {

// Checks live-event wrappers against the library's entries, starting from the "Match" type and
// going down to its collections, events, groups and leaderboards. Shared pointers are compared as
// well as values, because one event or group must keep one wrapper whichever way it is reached.
// Tests in one process share the cached type and the stored result values, so counts and sums are
// compared with a figure read beforehand. Where a test needs an answer that the data file cannot
// give, it puts a replacement in place of one native entry. Checks that write or replace the file
// itself run in child processes and report through their exit code.
std::shared_ptr<LiveEventType> Match() { return LiveEventManager::GetLiveEventType("Match"); }

// Keeps the order of the pass, so a comparison with a list checks order as well as membership.
// Every event is dereferenced, so the collection must not yield null.
std::vector<int32_t> Ids(LiveEventType::LiveEventCollection& events) {
    std::vector<int32_t> ids;
    for (const auto& event : events) ids.push_back(event->ID());
    return ids;
}

// The number covers whatever is alive in the library, so it has meaning only as a difference
// between two readings.
int32_t LiveObjects() { return LATTICE_NATIVE(hxDiagnostics_getLiveObjectCount)(); }

TEST(LiveEventTypeTest, ATypeIsCachedOnceFoundAndAskedAgainWhileMissing) {
    const LATTICE_COUNTING(cloudServices_getLiveEventType) lookups;
    const auto match = Match();  // an earlier test may have looked it up already
    // The baseline is 1 if the call above was the first lookup in this process, and 0 if the type
    // was already cached.
    const int found = lookups.count;
    EXPECT_EQ(Match(), match);
    EXPECT_EQ(lookups.count, found) << "a found type is not asked for again";
    // Two attempts are needed: if a miss were remembered, the count would end at found + 1 instead
    // of found + 2.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LiveEventManager::GetLiveEventType("Tournament");
            ADD_FAILURE();
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "Object with ID Tournament was not found.");
            EXPECT_EQ(error.ParamName(), "typeName");
        }
    }
    EXPECT_EQ(lookups.count, found + 2) << "each failed lookup asks the library again";
    EXPECT_EQ(match->ID(), 7);
    EXPECT_EQ(match->Name(), "Match");
    // Only the tail of the text is compared; whatever stands before the bracket is left open.
    EXPECT_NE(match->ToString().find(">[ID=7, Name=Match]"), std::string::npos);
}

TEST(LiveEventTypeTest, TheFourCollectionsCountLiveAndListInOrder) {
    const auto match = Match();
    EXPECT_EQ(match->AllEvents().EventCount(), 3);
    EXPECT_EQ(Ids(match->AllEvents()), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(Ids(match->PastEvents()), std::vector<int32_t>{101});
    EXPECT_EQ(Ids(match->ActiveEvents()), std::vector<int32_t>{102});
    EXPECT_EQ(Ids(match->FutureEvents()), std::vector<int32_t>{103});
    // Index 1 of all events and index 0 of the active ones are both event 102, and the comparison
    // is of pointers, not of IDs.
    EXPECT_EQ(match->AllEvents()[1], match->ActiveEvents().GetEvent(0)) << "one wrapper per event, whichever list";
    EXPECT_EQ(match->GetLiveEvent(102), match->ActiveEvents().GetEvent(0));
    // An unknown event ID gives null, whereas an unknown type name throws.
    EXPECT_EQ(match->GetLiveEvent(999), nullptr);
    // One event is active, so 0 is the sole valid index; -1 and 1 are its nearest neighbours on
    // either side.
    for (const int32_t index : {-1, 1}) {
        try {
            match->ActiveEvents().GetEvent(index);
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "Value should be in the range 0 - 0 inclusive.");
            EXPECT_EQ(error.ParamName(), "index");
        }
    }
    ASSERT_NE(match->Leaderboard(), nullptr);
    EXPECT_EQ(match->Leaderboard()->Name(), "MatchGlobal");
}

TEST(LiveEventTypeTest, AnIndexGivesTheEventNowThereNotTheOneFirstSeen) {
    const auto match = Match();
    // Both wrappers are fetched before the replacement below is in place, so they come from the
    // library's real lists.
    const auto active = match->ActiveEvents().GetEvent(0);
    const auto past = match->PastEvents().GetEvent(0);
    // The replacement captures this variable by reference, so each later assignment changes which
    // event the library seems to hold at index 0.
    intptr_t atIndex0 = past->Ptr();
    const LATTICE_REPLACING(hxCloudLiveEventType_getActiveLiveEventByIndex) list([&](intptr_t, int32_t) { return atIndex0; });
    EXPECT_EQ(match->ActiveEvents().GetEvent(0), past) << "the list moved on: the event now at index 0";
    atIndex0 = active->Ptr();
    EXPECT_EQ(match->ActiveEvents().GetEvent(0), active) << "and back, through the same wrapper";
    // Handle 0 means that no event is there any more, although the count still admits the index;
    // the result is null, not an exception.
    atIndex0 = 0;
    EXPECT_EQ(match->ActiveEvents().GetEvent(0), nullptr);
    const LATTICE_REPLACING(hxCloudLiveEventType_getActiveLiveEventCount) none([](intptr_t) { return 0; });
    EXPECT_EQ(match->ActiveEvents().GetEvent(0), nullptr) << "an empty list accepts index 0";
    EXPECT_THROW(match->ActiveEvents().GetEvent(1), ArgumentOutOfRangeException);
}

TEST(LiveEventTypeTest, AnEnumerationYieldsAsManyEventsAsTheCountAtItsStart) {
    const auto match = Match();
    // Starts at 1, the true number of future events. The body raises it to 5, so a loop that read
    // the count again would go on to index 1.
    int32_t count = 1;
    const LATTICE_REPLACING(hxCloudLiveEventType_getFutureLiveEventCount) counts([&](intptr_t) { return count; });
    std::vector<int32_t> ids;
    for (const auto& event : match->FutureEvents()) {
        ids.push_back(event->ID());
        count = 5;  // the list grows during the pass
    }
    EXPECT_EQ(ids, std::vector<int32_t>{103});
}

TEST(LiveEventTest, ConfigAttributesAreTypedAndFallBackToTheirDefaults) {
    const auto event = Match()->GetLiveEvent(102);
    struct IntCase {
        const char* name;
        int32_t fallback;
        int32_t expected;
    };
    // HomeTeam and MatchLength have values that differ from their fallbacks. Wind is 1.5 and
    // HomeTeamType is a text, so neither is read as an integer and the fallback -1 comes back.
    for (const IntCase& c : {IntCase{"HomeTeam", 0, 4}, IntCase{"MatchLength", 3, 5}, IntCase{"Weather", 1, 1},
                             IntCase{"Wind", -1, -1}, IntCase{"HomeTeamType", -1, -1}}) {
        EXPECT_EQ(event->GetConfigAttribute(c.name, c.fallback), c.expected) << c.name;
    }
    // These numbers are exact in binary, so plain equality is enough for the floats.
    EXPECT_EQ(event->GetConfigAttribute("Wind", 0.0f), 1.5f);
    EXPECT_EQ(event->GetConfigAttribute("Difficulty", 0.0f), 2.0f);
    EXPECT_EQ(event->GetConfigAttribute("Stadium", 0.25f), 0.25f);

    // Taken just before the text reads, so that a string left unreleased by one of them would show
    // as a higher count.
    const int32_t before = LiveObjects();
    EXPECT_EQ(event->GetConfigAttribute("HomeTeamType", "HomeInternationalElite"), "HomeTeam");
    EXPECT_EQ(event->GetConfigAttribute("Stadium", "HomeInternationalElite"), "HomeInternationalElite");
    EXPECT_EQ(event->GetConfigAttribute("HomeTeam", "none"), "none") << "an integer is not a text";
    EXPECT_EQ(LiveObjects(), before) << "the default's native string and the answer are both released";
    // An empty optional stands for a null default. Its type is spelled out to select the text
    // overload, which throws although the attribute has a value.
    EXPECT_THROW(event->GetConfigAttribute("HomeTeamType", std::optional<std::string_view>()), NullReferenceException);

    // Without a default the call reads an array of integers, and an attribute of another form
    // gives no value instead of an empty list.
    EXPECT_EQ(event->GetConfigAttribute("Stadiums"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(event->GetConfigAttribute("HomeTeam"), std::nullopt);
    EXPECT_TRUE(event->IsConfigAttributeAnArray("Stadiums"));
    EXPECT_FALSE(event->IsConfigAttributeAnArray("HomeTeam"));
    EXPECT_TRUE(event->IsConfigAttributeValid("AwayTeamType"));
    EXPECT_FALSE(event->IsConfigAttributeValid("TimeOfDay"));
}

TEST(LiveEventTest, ResultAttributesAddUpWhereTheyAreListed) {
    const auto match = Match();
    const auto event = match->GetLiveEvent(102);
    // Earlier increments stay in the total, so the sum is checked against this reading: 1 + 2.5
    // adds 3.5.
    const double games = event->GetResultAttributeValue("HomeMatchGames");
    EXPECT_TRUE(event->IncrementResultAttribute("HomeMatchGames", 1));
    EXPECT_TRUE(event->IncrementResultAttribute("HomeMatchGames", 2.5));
    EXPECT_EQ(event->GetResultAttributeValue("HomeMatchGames"), games + 3.5);
    EXPECT_TRUE(event->IsResultAttributeValid("AwayMatchGames"));
    EXPECT_FALSE(event->IsResultAttributeValid("AwayMatchWins"));
    EXPECT_FALSE(event->IncrementResultAttribute("AwayMatchWins", 1)) << "not listed for this event";
    // The refused increment has left nothing behind.
    EXPECT_EQ(event->GetResultAttributeValue("AwayMatchWins"), 0);

    const double played = match->GetResultAttributeValue("TeamPlayed12");
    EXPECT_TRUE(match->IsResultAttributeValid("TeamPlayed12")) << "admitted by the TeamPlayed* prefix";
    EXPECT_TRUE(match->IncrementResultAttribute("TeamPlayed12", 1));
    EXPECT_EQ(match->GetResultAttributeValue("TeamPlayed12"), played + 1);
    EXPECT_FALSE(match->IncrementResultAttribute("HomeMatchGames", 1)) << "an event's attribute is not the type's";

    const auto group = event->LiveEventGroup();
    ASSERT_NE(group, nullptr);
    // The way through the event and the lookup by ID on the type lead to the same group wrapper.
    EXPECT_EQ(group, match->GetLiveEventGroup(3));
    EXPECT_EQ(group->ID(), 3);
    EXPECT_EQ(group->Name(), "Autumn");
    EXPECT_EQ(group->Leaderboard()->Name(), "AutumnBoard");
    const double wins = group->GetResultAttributeValue("Wins");
    EXPECT_TRUE(group->IncrementResultAttribute("Wins", 1));
    EXPECT_EQ(group->GetResultAttributeValue("Wins"), wins + 1);
    EXPECT_EQ(match->GetLiveEvent(103)->LiveEventGroup(), nullptr);
}

TEST(LiveEventTest, LeaderboardsAndTimesAreTheEventsOwn) {
    const auto match = Match();
    const auto event = match->GetLiveEvent(102);
    EXPECT_EQ(event->LeaderboardCount(), 2);
    // Name() may have no value, so the list holds optionals and a board without a name would show
    // up as a difference.
    std::vector<std::optional<std::string>> names;
    for (const auto& board : event->Leaderboards()) names.push_back(board->Name());
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"Live102Home", "Live102Away"}));
    EXPECT_THROW(event->GetLeaderboard(2), ArgumentOutOfRangeException);
    EXPECT_EQ(match->GetLiveEvent(103)->GetLeaderboard(0), nullptr) << "an event without boards accepts index 0";
    EXPECT_THROW(match->GetLiveEvent(103)->GetLeaderboard(1), ArgumentOutOfRangeException);

    // Event 102 has about 23 hours left, 82800 seconds. The margin of 120 allows for the time that
    // passes before this line is reached.
    EXPECT_NEAR(static_cast<double>(event->RemainingTime().count()), 23 * 3600, 120);
    EXPECT_EQ(event->TimeUntilStart().count(), 0);
    EXPECT_NEAR(static_cast<double>(match->GetLiveEvent(103)->TimeUntilStart().count()), 24 * 3600, 120);
    EXPECT_TRUE(event->IsActiveEvent());
    EXPECT_FALSE(event->IsPastEvent() || event->IsFutureEvent());
    EXPECT_EQ(event->ID(), 102);
    // Replaced after the real remaining time was checked. The -90 seconds appear in the listing
    // below as -00:01:30, one minute and thirty seconds with a sign in front.
    const LATTICE_REPLACING(hxCloudLiveEvent_getSecondsRemaining) remaining([](intptr_t) { return -90; });
    EXPECT_EQ(event->RemainingTime(), std::chrono::seconds(-90)) << "a negative count is a negative span";
    EXPECT_NE(event->ToString().find("[ID=102, IsActiveEvent=True, IsFutureEvent=False, IsPastEvent=False, RemainingTime=-00:01:30, "
                                     "TimeUntilStart=00:00:00, LeaderboardCount=2]"),
              std::string::npos)
        << event->ToString();
}

// The start is fixed at the first call, so the clock begins near 0 and never runs backwards, even
// if the system time is changed.
float SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

// In a process of its own: an event that starts in a moment and ends a moment later.
void StartsAndEndsReachTheClassAndTheEvent() {
    Helpers::MainThreadDispatcher::SetClockForTesting(&SteadySeconds);
    // An ofstream creates a file but not its folder, so the folder has to come first.
    std::filesystem::create_directories(Engine::Application::DataPath() + "/lattice");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Match() has it read. The event starts 2 seconds from now and ends at 3.
    std::ofstream(Engine::Application::DataPath() + "/lattice/LiveEvents.json")
        << R"({ "types": [ { "id": 1, "name": "Match", "events": [ { "id": 5, "start": ")" << LatticeTesting::UtcAt(std::chrono::seconds(2))
        << R"(", "end": ")" << LatticeTesting::UtcAt(std::chrono::seconds(3)) << R"(" } ] } ] })";
    // Must run before those 2 seconds are over, while the event is still in the future list. The
    // wrapper is held so that the handlers can compare against it.
    const auto event = Match()->FutureEvents().GetEvent(0);
    std::vector<std::string> seen;
    event->OnStart.Add([&] { seen.push_back("own start"); });
    event->OnEnd.Add([&] { seen.push_back("own end"); });
    LiveEvent::Events::OnStart().Add([&](const std::shared_ptr<LiveEvent>& started) {
        seen.push_back(started == event ? "start" : "start of another");
    });
    LiveEvent::Events::OnEnd().Add([&](const std::shared_ptr<LiveEvent>& ended) { seen.push_back(ended == event ? "end" : "end of another"); });
    // Waits for four entries, two per moment. The order is part of the check: the event's own
    // handlers come before those of the class.
    const bool done = LatticeTesting::PumpUntil([&] { return seen.size() >= 4; });
    // A failed expectation in the child would not reach the parent, so the result travels as the
    // exit code; running out of time gives 1 as well.
    std::exit(done && seen == std::vector<std::string>{"own start", "start", "own end", "end"} ? 0 : 1);
}

TEST(LiveEventTest, StartsAndEndsAreRaisedOnTheClassAndOnTheEventsWrapper) {
    EXPECT_EXIT(StartsAndEndsReachTheClassAndTheEvent(), testing::ExitedWithCode(0), "");
}

// In a process of its own: a folder or a pipe where the live-events file should be is refused
// by name, at once (a pipe read would block for ever), and the game has no live events.
void AFileThatIsNotRegularIsRefusedByName(const bool pipe) {
    const std::string path = Engine::Application::DataPath() + "/lattice/LiveEvents.json";
    // Also removes an empty folder, and does nothing if the path does not exist.
    std::filesystem::remove(path);
    // mkfifo answers 0 on success and create_directory answers true, hence the opposite tests.
    // Code 3 tells a failed setup from a failed check, which gives 1.
    if (pipe ? ::mkfifo(path.c_str(), 0600) != 0 : !std::filesystem::create_directory(path)) std::exit(3);
    // Has to exist before Match(), because the error is logged while the file is being loaded.
    const Engine::LogCapture log;
    bool found = true;
    try {
        Match();
    } catch (const ArgumentException&) {
        found = false;
    }
    bool named = false;
    for (const std::string& line : log.Texts(Engine::LogLevel::Error)) {
        named = named || line.find("lattice/LiveEvents.json: not a file") != std::string::npos;
    }
    std::exit(!found && named ? 0 : 1);
}

TEST(LiveEventTest, AFolderOrAPipeInPlaceOfTheFileIsRefusedByName) {
    EXPECT_EXIT(AFileThatIsNotRegularIsRefusedByName(false), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(AFileThatIsNotRegularIsRefusedByName(true), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Lattice::Cloud::LiveEvents
