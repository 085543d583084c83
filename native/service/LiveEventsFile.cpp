/*
 * Turns the JSON text of the live-events file into a LiveEventsFile, or into one message that
 * names the field at fault. ReadLiveEventsFile checks the size, parses under a depth limit and
 * walks down through ReadType to ReadGroup and ReadEvent, each level handing its own path on so
 * that a leaf reader can say where it stands. A fault found on the way is thrown as a LoadError
 * and caught only at the top, where the half-built description is dropped. A type's groups are
 * read before its events, because an event's group is checked against them.
 */
#include "LiveEventsFile.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "JsonFieldPaths.h"

namespace LatticeNative {

namespace {

using Json = nlohmann::json;

using JsonFieldPaths::CheckKeys;
using JsonFieldPaths::Child;
using JsonFieldPaths::Indexed;
using JsonFieldPaths::LoadError;

// The reference points into the parsed document, so it must not outlive the root held by
// ReadLiveEventsFile. A key with the value null counts as present and is left for the typed reader
// to refuse.
const Json& Field(const Json& object, const std::string& path, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) throw LoadError{Child(path, name), "is missing"};
    return *it;
}

// Null means that the key is absent, which callers treat as an empty list. A key that is there
// with another kind of value, null included, is a fault rather than an absence.
const Json* OptionalList(const Json& object, const std::string& path, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) throw LoadError{Child(path, name), "must be a list"};
    return &*it;
}

std::string Text(const Json& value, const std::string& path) {
    if (!value.is_string()) throw LoadError{path, "must be a text"};
    return value.get<std::string>();
}

// The unsigned test comes first because the parser stores non-negative integers as unsigned, and
// is_number_integer is true for those as well. Read as int64_t, 18446744073709551615 would turn
// into -1 and pass. A float such as 1.0 is no integer here.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (value.is_number_integer()) {
        const int64_t number = value.get<int64_t>();
        return number >= INT32_MIN && number <= INT32_MAX;
    }
    return false;
}

// The range is checked before the narrowing get, which would otherwise cut 4294967297 down to 1
// without a word.
int32_t Int32(const Json& value, const std::string& path) {
    if (!IsInt32(value)) throw LoadError{path, "must be a 32-bit integer"};
    return value.get<int32_t>();
}

// A missing list and an empty one give the same result: no names, so Admits refuses everything.
AttributeNames Names(const Json& object, const std::string& path, const char* name) {
    AttributeNames names;
    const Json* const list = OptionalList(object, path, name);
    if (list == nullptr) return names;
    for (std::size_t i = 0; i < list->size(); ++i) names.names.push_back(Text((*list)[i], Indexed(path, name, i)));
    return names;
}

// "2026-12-01T18:00:00Z", or a whole number of seconds since 2001-01-01 00:00 UTC.
int64_t Time(const Json& value, const std::string& path) {
    // Seconds from the Unix epoch to 2001-01-01 00:00 UTC: 11323 days of 86400 seconds.
    constexpr int64_t kUnixAt2001 = 978307200;
    int64_t seconds = 0;
    // Only negative numbers take this branch, as the parser stores zero and above as unsigned. A
    // float matches none of the branches and is refused.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        seconds = value.get<int64_t>();
    } else if (value.is_number_unsigned()) {
        // Checked before the cast: a value above the int64_t range would turn negative there and
        // could slip through the range test at the end.
        if (value.get<uint64_t>() > static_cast<uint64_t>(LiveEventsFile::kMaxSeconds)) throw LoadError{path, "is out of range"};
        seconds = static_cast<int64_t>(value.get<uint64_t>());
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        char zone = 0;
        int used = 0;
        // %n is not counted among the seven conversions; it stores how many characters were read.
        // Comparing that with the size refuses trailing text: "2026-12-01T00:00:00Zjunk" stops at
        // 20 of 24. Second 60 is let through for leap seconds, and timegm carries it into the next
        // minute.
        if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second, &zone, &used) != 7 ||
            zone != 'Z' || static_cast<std::size_t>(used) != text.size() || year < 1900 || month < 1 || month > 12 ||
            day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 || minute < 0 || second < 0) {
            throw LoadError{path, "must be a UTC time such as 2026-12-01T18:00:00Z"};
        }
        // A day the month does not have (30 February) is refused, not carried into the next month.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // The index is in range because the month was held to 1..12 above.
        if (day > monthDays[month - 1]) throw LoadError{path, "names a day its month does not have"};
        // std::tm counts years from 1900 and months from 0. timegm reads the parts as UTC, so the
        // device's time zone has no effect; mktime would shift the result by it.
        std::tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_sec = second;
        seconds = static_cast<int64_t>(timegm(&parts)) - kUnixAt2001;
    } else {
        throw LoadError{path, "must be a UTC time such as 2026-12-01T18:00:00Z"};
    }
    // Needed for texts too: a four-digit year can lie far beyond the limit, which falls in the
    // year 2317.
    if (seconds < -LiveEventsFile::kMaxSeconds || seconds > LiveEventsFile::kMaxSeconds) {
        throw LoadError{path, "is out of range"};
    }
    return seconds;
}

// The JSON type alone picks the kind, so 4 is an Integer and 4.0 a Float. An empty list is an
// IntegerArray without values; null, true and false are refused.
ConfigValue Config(const Json& value, const std::string& path) {
    ConfigValue config;
    // An integer too big for 32 bits fails here and does not fall back to Float.
    if (value.is_number_integer()) {
        config.kind = ConfigValue::Kind::Integer;
        config.integer = Int32(value, path);
        // An Integer fills both fields, so number can be read for either numeric kind. A Float
        // leaves integer at 0.
        config.number = config.integer;
    } else if (value.is_number_float()) {
        config.kind = ConfigValue::Kind::Float;
        config.number = value.get<double>();
    } else if (value.is_string()) {
        config.kind = ConfigValue::Kind::Text;
        config.text = value.get<std::string>();
    } else if (value.is_array()) {
        config.kind = ConfigValue::Kind::IntegerArray;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!IsInt32(value[i])) throw LoadError{path + "[" + std::to_string(i) + "]", "must be a 32-bit integer"};
            config.values.push_back(value[i].get<int32_t>());
        }
    } else {
        throw LoadError{path, "must be an integer, a number, a text or a list of integers"};
    }
    return config;
}

// Keeps an absent key (no value) apart from an empty text (a value of ""). A null is refused by
// Text.
std::optional<std::string> OptionalText(const Json& object, const std::string& path, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    return Text(*it, Child(path, name));
}

// Keys are checked before values are read, so a misspelt optional key is reported instead of
// passing as absent. Whether the id is unique is left to ReadType, which sees all the groups.
LiveEventsFile::Group ReadGroup(const Json& json, const std::string& path) {
    CheckKeys(json, path, {"id", "name", "leaderboard", "resultAttributes"});
    LiveEventsFile::Group group;
    group.id = Int32(Field(json, path, "id"), Child(path, "id"));
    group.name = Text(Field(json, path, "name"), Child(path, "name"));
    group.leaderboard = OptionalText(json, path, "leaderboard");
    group.results = Names(json, path, "resultAttributes");
    return group;
}

// The set holds the group ids of the enclosing type only, so an event cannot name a group of
// another type.
LiveEventsFile::Event ReadEvent(const Json& json, const std::string& path, const std::set<int32_t>& groups) {
    CheckKeys(json, path, {"id", "group", "start", "end", "config", "resultAttributes", "leaderboards"});
    LiveEventsFile::Event event;
    event.id = Int32(Field(json, path, "id"), Child(path, "id"));
    event.start = Time(Field(json, path, "start"), Child(path, "start"));
    event.end = Time(Field(json, path, "end"), Child(path, "end"));
    // An end equal to the start is accepted.
    if (event.end < event.start) throw LoadError{Child(path, "end"), "must be no earlier than the start"};
    if (json.contains("group")) {
        event.group = Int32(json["group"], Child(path, "group"));
        if (!groups.contains(*event.group)) throw LoadError{Child(path, "group"), "names no group of its type"};
    }
    if (const auto it = json.find("config"); it != json.end()) {
        if (!it->is_object()) throw LoadError{Child(path, "config"), "must be an object"};
        // The key becomes part of the path, so a bad value is named as in
        // "types[0].events[0].config.S".
        for (const auto& [name, value] : it->items()) event.config[name] = Config(value, Child(Child(path, "config"), name));
    }
    event.results = Names(json, path, "resultAttributes");
    if (const Json* const boards = OptionalList(json, path, "leaderboards")) {
        for (std::size_t b = 0; b < boards->size(); ++b) {
            event.leaderboards.push_back(Text((*boards)[b], Indexed(path, "leaderboards", b)));
        }
    }
    return event;
}

LiveEventsFile::Type ReadType(const Json& json, const std::string& path) {
    CheckKeys(json, path, {"id", "name", "leaderboard", "resultAttributes", "groups", "events"});
    LiveEventsFile::Type type;
    type.id = Int32(Field(json, path, "id"), Child(path, "id"));
    type.name = Text(Field(json, path, "name"), Child(path, "name"));
    type.leaderboard = OptionalText(json, path, "leaderboard");
    type.results = Names(json, path, "resultAttributes");
    std::set<int32_t> groupIDs;
    if (const Json* const groups = OptionalList(json, path, "groups")) {
        for (std::size_t g = 0; g < groups->size(); ++g) {
            const std::string groupPath = Indexed(path, "groups", g);
            type.groups.push_back(ReadGroup((*groups)[g], groupPath));
            // insert reports false for an id already in the set. The path is that of the later
            // group, so the first holder of the id is not the one named.
            if (!groupIDs.insert(type.groups.back().id).second) throw LoadError{Child(groupPath, "id"), "repeats a group id"};
        }
    }
    // Unlike groups, events must be present, though the list may be empty.
    const Json& events = Field(json, path, "events");
    if (!events.is_array()) throw LoadError{Child(path, "events"), "must be a list"};
    std::set<int32_t> eventIDs;
    for (std::size_t e = 0; e < events.size(); ++e) {
        const std::string eventPath = Indexed(path, "events", e);
        type.events.push_back(ReadEvent(events[e], eventPath, groupIDs));
        if (!eventIDs.insert(type.events.back().id).second) throw LoadError{Child(eventPath, "id"), "repeats an event id"};
    }
    // Sorted only after the loop, so that the index in an error path is the event's place in the
    // file. Ids are unique within the type, so start and then id leave no ties.
    std::stable_sort(type.events.begin(), type.events.end(), [](const auto& a, const auto& b) {
        return a.start != b.start ? a.start < b.start : a.id < b.id;
    });
    return type;
}

}  // namespace

// "Team*" admits "Team12" and "Team" itself but not "Tea", whose substr stays shorter than the
// prefix. A lone "*" has an empty prefix and admits every name. Entries without a star must match
// exactly, case included.
bool AttributeNames::Admits(const std::string_view name) const {
    for (const std::string& entry : names) {
        if (!entry.empty() && entry.back() == '*') {
            const std::string_view prefix = std::string_view(entry).substr(0, entry.size() - 1);
            if (name.substr(0, prefix.size()) == prefix) return true;
        } else if (entry == name) {
            return true;
        }
    }
    return false;
}

// The error text is written only on failure; on success the caller's string is left as it was.
std::optional<LiveEventsFile> ReadLiveEventsFile(const std::string_view text, std::string& error) {
    if (text.size() > LiveEventsFile::kMaxBytes) {
        error = "is larger than " + std::to_string(LiveEventsFile::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    try {
        // Nesting deeper than the format's own is refused while parsing, before it costs anything.
        const Json root = Json::parse(text, [](const int depth, Json::parse_event_t, Json&) {
            // The exception leaves Json::parse through the callback and lands in the LoadError
            // catch below. Its field is empty, so the message carries no field prefix.
            if (depth > LiveEventsFile::kMaxDepth) throw LoadError{"", "nests deeper than the format allows"};
            return true;
        });
        CheckKeys(root, "", {"leaderboards", "types"});
        LiveEventsFile file;
        if (const Json* const boards = OptionalList(root, "", "leaderboards")) {
            for (std::size_t i = 0; i < boards->size(); ++i) {
                const std::string path = Indexed("", "leaderboards", i);
                const Json& entry = (*boards)[i];
                CheckKeys(entry, path, {"name", "subName"});
                file.leaderboards.push_back({Text(Field(entry, path, "name"), Child(path, "name")),
                                             OptionalText(entry, path, "subName").value_or("")});
            }
        }
        const Json& types = Field(root, "", "types");
        if (!types.is_array()) throw LoadError{"types", "must be a list"};
        std::set<std::string, std::less<>> names;
        for (std::size_t t = 0; t < types.size(); ++t) {
            const std::string path = Indexed("", "types", t);
            file.types.push_back(ReadType(types[t], path));
            // The set spans the whole file, so two types may not share a name even if their ids
            // differ.
            if (!names.insert(file.types.back().name).second) throw LoadError{Child(path, "name"), "repeats a type name"};
        }
        return file;
    } catch (const LoadError& failure) {
        error = failure.field.empty() ? failure.problem : "field '" + failure.field + "' " + failure.problem;
    } catch (const Json::exception& failure) {
        // Reached for text the parser rejects, such as a lone "{". The file being built is local
        // to the try block, so nothing of it survives either catch.
        error = std::string("not valid JSON: ") + failure.what();
    }
    return std::nullopt;
}

}  // namespace LatticeNative
