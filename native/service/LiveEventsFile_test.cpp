// The live-events file reader: a good file is described whole, and each fault is named by
// its field without anything of the file being kept.
#include <gtest/gtest.h>

#include "LiveEventsFile.h"

namespace LatticeNative {
namespace {

// Folds both outcomes into one string, so a text that is accepted by mistake shows up as "ok"
// against the expected message.
std::string Read(const std::string& text) {
    std::string error;
    const auto file = ReadLiveEventsFile(text, error);
    return file ? "ok" : error;
}

// The argument is pasted between the brackets of the events list, so it may hold several events
// split by commas, as the repeated id case does. The type has group 3 only, which is why group 4
// fails, and the first event's path is types[0].events[0].
std::string WithEvent(const std::string& event) {
    return R"({ "types": [ { "id": 1, "name": "Match", "groups": [ { "id": 3, "name": "G" } ], "events": [ )" + event + " ] } ] }";
}

// The file lists event 2 of 2026 before event 1, which starts at 0, that is 2001-01-01. The reader
// therefore has to swap them for the checks below to hold.
TEST(LiveEventsFileTest, AGoodFileIsDescribedWholeWithEventsInStartOrder) {
    std::string error;
    const auto file = ReadLiveEventsFile(R"({
      "leaderboards": [ { "name": "weekly", "subName": "w1" } ],
      "types": [ { "id": 7, "name": "Match", "leaderboard": "Global", "resultAttributes": [ "Played", "Team*" ],
        "events": [
          { "id": 2, "start": "2026-12-02T00:00:00Z", "end": "2026-12-03T00:00:00Z", "leaderboards": [ "H", "A" ] },
          { "id": 1, "start": 0, "end": 86400,
            "config": { "Home": 4, "Wind": 1.5, "HomeTeamType": "Home", "Stadiums": [ 1, -2 ] } } ] } ] })",
                                         error);
    // ASSERT rather than EXPECT, since the lines below dereference the result. The size checks
    // stop the test in the same way before an index is used.
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->types.size(), 1u);
    const LiveEventsFile::Type& type = file->types[0];
    EXPECT_EQ(type.leaderboard, "Global");
    ASSERT_EQ(type.events.size(), 2u);
    EXPECT_EQ(type.events[0].id, 1) << "by start time";
    // 9466 days of 86400 seconds: 25 years with 6 leap days make 9131 days, and 2 December is 335
    // days into 2026.
    EXPECT_EQ(type.events[1].start, 817862400) << "2026-12-02 is that many seconds after 2001-01-01";
    const auto& config = type.events[0].config;
    EXPECT_EQ(config.at("Home").kind, ConfigValue::Kind::Integer);
    EXPECT_EQ(config.at("Wind").kind, ConfigValue::Kind::Float);
    EXPECT_EQ(config.at("HomeTeamType").text, "Home");
    EXPECT_EQ(config.at("Stadiums").values, (std::vector<int32_t>{1, -2}));
    EXPECT_TRUE(type.results.Admits("Team12"));
    // One letter short of the prefix "Team", so the star does not help.
    EXPECT_FALSE(type.results.Admits("Tea"));
    EXPECT_EQ(file->leaderboards[0].subName, "w1");
}

// The whole message is compared, so a change of wording in the reader must be made here too. Some
// texts hold two faults and so fix the order of the checks: { "kinds": [] } also lacks "types",
// yet the unknown key is reported first.
TEST(LiveEventsFileTest, EachFaultIsNamedByItsField) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The numbers are picked to be caught only by a range check: 4294967297 is 2^32 + 1 and would
    // be cut down to 1 in 32 bits, and 4294967296 to 0.
    const Case cases[] = {
        {R"({ "types": 1 })", "field 'types' must be a list"},
        {R"({ "kinds": [] })", "field 'kinds' is not a known field"},
        {R"({ "leaderboards": [ { "name": 1 } ], "types": [] })", "field 'leaderboards[0].name' must be a text"},
        {WithEvent(R"({ "id": 1, "start": "2026-13-01T00:00:00Z", "end": 0 })"),
         "field 'types[0].events[0].start' must be a UTC time such as 2026-12-01T18:00:00Z"},
        {WithEvent(R"({ "id": 1, "start": "2026-12-01T00:00:00Zjunk", "end": 0 })"),
         "field 'types[0].events[0].start' must be a UTC time such as 2026-12-01T18:00:00Z"},
        {WithEvent(R"({ "id": 1, "start": 10, "end": 5 })"), "field 'types[0].events[0].end' must be no earlier than the start"},
        {WithEvent(R"({ "id": 1, "start": "2026-02-30T10:00:00Z", "end": 5 })"), "field 'types[0].events[0].start' names a day its month does not have"},
        {WithEvent(R"({ "id": 1, "start": "2027-02-29T10:00:00Z", "end": 5 })"), "field 'types[0].events[0].start' names a day its month does not have"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": "2026-04-31T10:00:00Z" })"), "field 'types[0].events[0].end' names a day its month does not have"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 99999999999999 })"), "field 'types[0].events[0].end' is out of range"},
        {WithEvent(R"({ "id": 4294967297, "start": 0, "end": 1 })"), "field 'types[0].events[0].id' must be a 32-bit integer"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 1, "group": 4 })"), "field 'types[0].events[0].group' names no group of its type"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 1, "config": { "S": [ 1, 4294967296 ] } })"),
         "field 'types[0].events[0].config.S[1]' must be a 32-bit integer"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 1, "config": { "S": null } })"),
         "field 'types[0].events[0].config.S' must be an integer, a number, a text or a list of integers"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 1 }, { "id": 1, "start": 0, "end": 1 })"),
         "field 'types[0].events[1].id' repeats an event id"},
        {R"({ "types": [ { "id": 1, "name": "M", "events": [] }, { "id": 2, "name": "M", "events": [] } ] })",
         "field 'types[1].name' repeats a type name"},
        {R"({ "types": [ { "id": 1, "name": "M" } ] })", "field 'types[0].events' is missing"},
        {WithEvent(R"({ "id": 1, "start": 0, "end": 1, "config": { "S": [ [ [ [ [ [ [ 1 ] ] ] ] ] ] ] } })"),
         "nests deeper than the format allows"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the streamed text tells which case
    // failed.
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.error) << c.text;
    // Only the prefix is compared, because what follows is the JSON library's own wording. rfind
    // from position 0 gives 0 only when the message starts with it.
    EXPECT_EQ(Read("{").rfind("not valid JSON: ", 0), 0u);
    // One byte over the limit. Blanks alone would also fail to parse, so getting the size message
    // shows that the size is checked first.
    EXPECT_EQ(Read(std::string(LiveEventsFile::kMaxBytes + 1, ' ')), "is larger than 1048576 bytes");
}

}  // namespace
}  // namespace LatticeNative
