// Analytics. Every report is appended, as one JSON object per line, to "Analytics.jsonl" in
// the persistent data folder while the service is enabled; nothing leaves the device. The
// set-up tables are kept so that each line can carry the index of a known name. Custom
// events are built in a dictionary object that the send hands back to the library.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Cloud.h"
#include "Library.h"
#include "Registry.h"

using namespace LatticeNative;

namespace {

// Created by createEventDictionaryR, filled through AddAttribute and consumed by
// sendEventDictionary; between those calls the caller holds only its handle.
class EventDictionary final : public Object {
public:
    // Starts as an empty object, so an event sent with no attributes writes {} and not null. The
    // ordered type keeps attributes in the order they were added.
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
};

// What a set-up table holds for one name; NameField copies it into the lines that mention that
// name.
struct Named {
    int32_t index = 0;
    int32_t page = -1;  // -1: the table has no pages
};

// The mutex guards the flag, the interval and the four tables, and Write also holds it while it
// appends to the file.
struct WatchtowerState {
    std::mutex mutex;
    bool enabled = true;
    int32_t sendInterval = 0;
    std::map<std::string, Named, std::less<>> usageGoals, dashboardLights, funnels, snapshotEntries;
};

// Created on first use and never deleted, so a call arriving while the process shuts down still
// finds a live mutex and tables.
WatchtowerState& WatchtowerStateOf() {
    static auto* const state = new WatchtowerState();
    return *state;
}

// Replaces the whole table. `names`, and `indices` and `pages` when given, must hold `count`
// entries. With names {"a", null, "a"} and indices {1, 2, 3} the table ends with just "a" at index
// 3: null names are skipped and a repeated name keeps its last entry.
void Setup(std::map<std::string, Named, std::less<>>& table, const int32_t count, const char* const* names,
           const int32_t* indices, const int32_t* pages) {
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    // Cleared before the arguments are checked, so a zero count or null names empties the table.
    table.clear();
    if (count <= 0 || names == nullptr) return;
    for (int32_t i = 0; i < count; ++i) {
        if (names[i] == nullptr) continue;
        table[names[i]] = Named{indices != nullptr ? indices[i] : 0, pages != nullptr ? pages[i] : -1};
    }
}

// Building a std::string from a null pointer is undefined, so a null from the caller becomes an
// empty string.
std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Appends one line; the "event" and "time" fields lead every line.
void Write(const std::string_view event, nlohmann::ordered_json fields) {
    if (!Library::Alive()) return;
    // Held until the file is closed, so lines from several threads cannot interleave. The mutex is
    // not recursive: a caller must have let go of it before calling Write.
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    if (!WatchtowerStateOf().enabled) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["event"] = event;
    line["time"] = SecondsSince2001();
    // A field named "event" or "time" would replace the value set above, which is why custom
    // attributes are nested under their own key.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    const std::string path = Library::Get().PersistentPath() + "Analytics.jsonl";
    std::FILE* const file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        Library::Get().Log(LogLevel::Warning, "The analytics log " + path + " could not be opened; the event is dropped.");
        return;
    }
    // Without indentation the dump stays on one line, as line breaks inside strings are escaped.
    // Invalid UTF-8 is replaced; the default handler would throw out through the C functions.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

// The name with its index from the set-up table, when it is there.
nlohmann::ordered_json NameField(const std::map<std::string, Named, std::less<>>& table, const char* name) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["name"] = Text(name);
    // Released on return, before the caller passes the fields to Write, which locks the same
    // mutex.
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    const auto it = table.find(Text(name));
    // An unknown name is still logged, just without an index.
    if (it != table.end()) {
        fields["index"] = it->second.index;
        if (it->second.page >= 0) fields["page"] = it->second.page;
    }
    return fields;
}

// Adding a name again overwrites its value in place; a null name is ignored.
template <class Value>
void AddAttribute(const LatticeHandle dictionary, const char* attributeName, Value&& value) {
    if (attributeName == nullptr) return;
    With<EventDictionary>(dictionary, 0, [&](EventDictionary& d) {
        d.attributes[attributeName] = std::forward<Value>(value);
        return 0;
    });
}

}  // namespace

extern "C" {

// Usage goals have no pages, so their lines carry no "page" field.
void hvWatchtower_setupUsageGoals(const int32_t count, const char* const* names, const int32_t* indices) {
    Setup(WatchtowerStateOf().usageGoals, count, names, indices, nullptr);
}
void hvWatchtower_setupDashboardLights(const int32_t count, const char* const* names, const int32_t* indices, const int32_t* pages) {
    Setup(WatchtowerStateOf().dashboardLights, count, names, indices, pages);
}
void hvWatchtower_setupFunnels(const int32_t count, const char* const* names, const int32_t* indices, const int32_t* pages) {
    Setup(WatchtowerStateOf().funnels, count, names, indices, pages);
}
void hvWatchtower_setupSnapshotEntries(const int32_t count, const char* const* names, const int32_t* indices) {
    Setup(WatchtowerStateOf().snapshotEntries, count, names, indices, nullptr);
}

void hvWatchtower_logCoreGameplayStart(const char* gameModeName, const char* difficultyName) {
    Write("coreGameplayStart", {{"gameMode", Text(gameModeName)}, {"difficulty", Text(difficultyName)}});
}

void hvWatchtower_logCoreGameplayEnd(const int32_t resultValue1, const int32_t resultValue2, const int32_t endMode) {
    Write("coreGameplayEnd", {{"result1", resultValue1}, {"result2", resultValue2}, {"endMode", endMode}});
}

void hvWatchtower_logUsageGoal(const char* usageGoalName) { Write("usageGoal", NameField(WatchtowerStateOf().usageGoals, usageGoalName)); }

void hvWatchtower_logDashboardLight(const char* dashboardLightName) {
    Write("dashboardLight", NameField(WatchtowerStateOf().dashboardLights, dashboardLightName));
}

void hvWatchtower_logFunnelStart(const char* funnelName) { Write("funnelStart", NameField(WatchtowerStateOf().funnels, funnelName)); }

// Just the funnel is looked up; the step is written as given. A funnel set up with index 4 and
// page 1 gives name, index 4, page 1, then step, stepIndex and metaData.
void hvWatchtower_logFunnelStep(const char* funnelName, const char* stepName, const int32_t stepIndex, const char* metaData) {
    auto fields = NameField(WatchtowerStateOf().funnels, funnelName);
    fields["step"] = Text(stepName);
    fields["stepIndex"] = stepIndex;
    fields["metaData"] = Text(metaData);
    Write("funnelStep", std::move(fields));
}

void hvWatchtower_logFunnelEnd(const char* funnelName) { Write("funnelEnd", NameField(WatchtowerStateOf().funnels, funnelName)); }

void hvWatchtower_snapshotUserDataStart(const int32_t userProgress) { Write("snapshotStart", {{"userProgress", userProgress}}); }

void hvWatchtower_snapshotUserDataValue(const char* dataName, const float value) {
    auto fields = NameField(WatchtowerStateOf().snapshotEntries, dataName);
    // Widened to double, so 0.1f is written as 0.10000000149011612; NaN and infinities come out as
    // null.
    fields["value"] = value;
    Write("snapshotValue", std::move(fields));
}

void hvWatchtower_snapshotUserDataEnd(void) { Write("snapshotEnd", nlohmann::ordered_json::object()); }

int32_t hvWatchtower_getEnabled(void) {
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    return WatchtowerStateOf().enabled ? 1 : 0;
}

// Events reported while disabled are dropped, not queued; the set-up tables can still be filled.
void hvWatchtower_setEnabled(const int32_t enabled) {
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    WatchtowerStateOf().enabled = enabled != 0;
}

// Lines are written at once; the interval is kept for a service that sends in batches.
void hvWatchtower_setDataSendInterval(const int32_t seconds) {
    const std::lock_guard lock(WatchtowerStateOf().mutex);
    WatchtowerStateOf().sendInterval = seconds;
}

// Returns 0 when the library is not alive. A dictionary that is never sent keeps its reference,
// since the send is what drops it here.
LatticeHandle hvWatchtower_createEventDictionaryR(int32_t) {
    if (!Library::Alive()) return 0;
    return Registry::Instance().Add(std::make_shared<EventDictionary>());
}

void hvWatchtower_addAttributeInteger(const LatticeHandle dictionary, const char* attributeName, const int32_t value) {
    AddAttribute(dictionary, attributeName, value);
}

void hvWatchtower_addAttributeFloat(const LatticeHandle dictionary, const char* attributeName, const float value) {
    AddAttribute(dictionary, attributeName, value);
}

// A null value adds no attribute, unlike the other text fields, where null becomes an empty
// string.
void hvWatchtower_addAttributeString(const LatticeHandle dictionary, const char* attributeName, const char* value) {
    if (value != nullptr) AddAttribute(dictionary, attributeName, std::string(value));
}

// The send takes the dictionary back: its one reference is dropped here.
void hvWatchtower_sendEventDictionary(const LatticeHandle dictionary, const char* eventName) {
    const auto d = Lookup<EventDictionary>(dictionary);
    if (!d) return;
    nlohmann::ordered_json attributes;
    {
        // The scope ends before Write, so the library's mutex is not held during the file write.
        const std::lock_guard lock(Library::Get().Mutex());
        attributes = d->attributes;
    }
    // Released before writing, so the dictionary is given back even when logging is disabled or
    // the file cannot be opened.
    Registry::Instance().Release(dictionary);
    Write("custom", {{"name", Text(eventName)}, {"attributes", std::move(attributes)}});
}

}  // extern "C"
