#pragma once
// The live-events data file of the local cloud service ("lattice/LiveEvents.json" of the
// read-only data folder), read strictly: known fields only, every value of its type and
// range, ids unique, times in order. The reader only describes the file; the cloud service
// turns the description into its objects, so a bad file leaves nothing of itself behind.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LatticeNative {

struct ConfigValue {
    enum class Kind { Integer, Float, Text, IntegerArray } kind = Kind::Integer;
    int32_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<int32_t> values;
};

// Result attribute names; a name ending in "*" admits every name with that prefix.
struct AttributeNames {
    std::vector<std::string> names;
    bool Admits(std::string_view name) const;
};

struct LiveEventsFile {
    // Limits on a file that may come from a server.
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 8;
    // Times lie within about 300 years of 2001, so differences of two never overflow.
    static constexpr int64_t kMaxSeconds = int64_t{10'000'000'000};

    struct Board {
        std::string name;
        std::string subName;
    };
    struct Group {
        int32_t id = 0;
        std::string name;
        std::optional<std::string> leaderboard;
        AttributeNames results;
    };
    struct Event {
        int32_t id = 0;
        std::optional<int32_t> group;
        int64_t start = 0;  // seconds since 2001-01-01 00:00 UTC
        int64_t end = 0;
        std::map<std::string, ConfigValue, std::less<>> config;
        AttributeNames results;
        std::vector<std::string> leaderboards;
    };
    struct Type {
        int32_t id = 0;
        std::string name;
        std::optional<std::string> leaderboard;
        AttributeNames results;
        std::vector<Group> groups;
        std::vector<Event> events;  // by start time, then id
    };

    std::vector<Board> leaderboards;
    std::vector<Type> types;
};

// The file's description, or none with `error` naming the field and what is wrong with it.
std::optional<LiveEventsFile> ReadLiveEventsFile(std::string_view text, std::string& error);

}  // namespace LatticeNative
