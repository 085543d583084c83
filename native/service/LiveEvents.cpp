// Entries of the live-event type, live-event and group families.
#include <algorithm>
#include <mutex>

#include "Cloud.h"
#include "Library.h"
#include "Objects.h"
#include "Storage.h"

using namespace LatticeNative;

namespace {

template <class T, class R, class Work>
R With(const LatticeHandle handle, const R fallback, Work&& work) {
    if (!Library::Alive()) return fallback;
    const auto object = Lookup<T>(handle);
    if (!object) return fallback;
    const std::lock_guard lock(Library::Get().Mutex());
    return work(*object);
}

std::string_view TextOf(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

std::string Scope(const char* kind, const int32_t id) { return std::string(kind) + ":" + std::to_string(id); }

Storage* OpenStorage() {
    Storage* const storage = Library::Get().Store();
    return storage != nullptr && storage->IsOpen() ? storage : nullptr;
}

double AttributeValue(const std::string& scope, const std::string_view name) {
    Storage* const storage = OpenStorage();
    return storage != nullptr ? storage->Attribute(scope, name) : 0;
}

// Results are totalled on the device; a name the event does not list is refused.
bool Increment(const AttributeNames& names, const std::string& scope, const char* attribute, const double amount) {
    Storage* const storage = OpenStorage();
    if (attribute == nullptr || !names.Admits(attribute) || storage == nullptr) return false;
    return storage->SetAttribute(scope, attribute, storage->Attribute(scope, attribute) + amount);
}

// The events of a type in one state, in the type's order.
std::vector<LatticeHandle> EventsIn(const LiveEventType& type, const LiveEvent::State* state) {
    std::vector<LatticeHandle> found;
    const int64_t now = SecondsSince2001();
    for (const LatticeHandle handle : type.events) {
        const auto event = Lookup<LiveEvent>(handle);
        if (event && (state == nullptr || event->StateAt(now) == *state)) found.push_back(handle);
    }
    return found;
}

int32_t CountIn(const LatticeHandle obj, const LiveEvent::State* state) {
    return With<LiveEventType>(obj, 0, [&](LiveEventType& type) { return static_cast<int32_t>(EventsIn(type, state).size()); });
}

LatticeHandle EventIn(const LatticeHandle obj, const LiveEvent::State* state, const int32_t index) {
    return With<LiveEventType>(obj, LatticeHandle{0}, [&](LiveEventType& type) -> LatticeHandle {
        const auto events = EventsIn(type, state);
        return index >= 0 && static_cast<std::size_t>(index) < events.size() ? events[static_cast<std::size_t>(index)] : 0;
    });
}

const ConfigValue* Config(const LiveEvent& event, const char* name) {
    const auto it = event.config.find(TextOf(name));
    return it == event.config.end() ? nullptr : &it->second;
}

constexpr LiveEvent::State kActive = LiveEvent::State::Active;
constexpr LiveEvent::State kFuture = LiveEvent::State::Future;
constexpr LiveEvent::State kPast = LiveEvent::State::Past;

}  // namespace

extern "C" {

LatticeHandle cloudServices_getLiveEventType(const char* typeName) {
    if (!Library::Alive() || typeName == nullptr) return 0;
    const std::lock_guard lock(Library::Get().Mutex());
    Cloud* const cloud = Library::Get().CloudService();
    if (cloud == nullptr) return 0;
    const auto it = cloud->types.find(TextOf(typeName));
    return it == cloud->types.end() ? 0 : it->second;
}

int32_t hxCloudLiveEventType_getTypeID(const LatticeHandle obj) {
    return With<LiveEventType>(obj, 0, [](LiveEventType& type) { return type.id; });
}
LatticeHandle hxCloudLiveEventType_getTypeName(const LatticeHandle obj) {
    return With<LiveEventType>(obj, LatticeHandle{0}, [](LiveEventType& type) { return type.nameString; });
}
int32_t hxCloudLiveEventType_getLiveEventCount(const LatticeHandle obj) { return CountIn(obj, nullptr); }
LatticeHandle hxCloudLiveEventType_getLiveEventByIndex(const LatticeHandle obj, const int32_t index) {
    return EventIn(obj, nullptr, index);
}
int32_t hxCloudLiveEventType_getActiveLiveEventCount(const LatticeHandle obj) { return CountIn(obj, &kActive); }
LatticeHandle hxCloudLiveEventType_getActiveLiveEventByIndex(const LatticeHandle obj, const int32_t index) {
    return EventIn(obj, &kActive, index);
}
int32_t hxCloudLiveEventType_getFutureLiveEventCount(const LatticeHandle obj) { return CountIn(obj, &kFuture); }
LatticeHandle hxCloudLiveEventType_getFutureLiveEventByIndex(const LatticeHandle obj, const int32_t index) {
    return EventIn(obj, &kFuture, index);
}
int32_t hxCloudLiveEventType_getPastLiveEventCount(const LatticeHandle obj) { return CountIn(obj, &kPast); }
LatticeHandle hxCloudLiveEventType_getPastLiveEventByIndex(const LatticeHandle obj, const int32_t index) {
    return EventIn(obj, &kPast, index);
}
LatticeHandle hxCloudLiveEventType_getGlobalLeaderboard(const LatticeHandle obj) {
    return With<LiveEventType>(obj, LatticeHandle{0}, [](LiveEventType& type) { return type.leaderboard; });
}
LatticeHandle hxCloudLiveEventType_getLiveEventByEventID(const LatticeHandle obj, const int32_t eventID) {
    return With<LiveEventType>(obj, LatticeHandle{0}, [&](LiveEventType& type) -> LatticeHandle {
        for (const LatticeHandle handle : type.events) {
            if (const auto event = Lookup<LiveEvent>(handle); event && event->id == eventID) return handle;
        }
        return 0;
    });
}
LatticeHandle hxCloudLiveEventType_getLiveEventGroupByGroupID(const LatticeHandle obj, const int32_t groupID) {
    return With<LiveEventType>(obj, LatticeHandle{0}, [&](LiveEventType& type) -> LatticeHandle {
        for (const LatticeHandle handle : type.groups) {
            if (const auto group = Lookup<LiveEventGroup>(handle); group && group->id == groupID) return handle;
        }
        return 0;
    });
}
int32_t hxCloudLiveEventType_isGlobalResultAttributeValid(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEventType>(obj, 0, [&](LiveEventType& type) { return type.results.Admits(TextOf(attributeName)) ? 1 : 0; });
}
int32_t hxCloudLiveEventType_incrementGlobalResultAttribute(const LatticeHandle obj, const char* attributeName,
                                                            const double incrementAmount) {
    return With<LiveEventType>(obj, 0, [&](LiveEventType& type) {
        return Increment(type.results, Scope("type", type.id), attributeName, incrementAmount) ? 1 : 0;
    });
}
double hxCloudLiveEventType_getGlobalResultAttributeValue(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEventType>(obj, 0.0, [&](LiveEventType& type) {
        return AttributeValue(Scope("type", type.id), TextOf(attributeName));
    });
}

int32_t hxCloudLiveEvent_getEventID(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) { return event.id; });
}
int32_t hxCloudLiveEvent_isActiveEvent(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) { return event.StateAt(SecondsSince2001()) == kActive ? 1 : 0; });
}
int32_t hxCloudLiveEvent_isFutureEvent(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) { return event.StateAt(SecondsSince2001()) == kFuture ? 1 : 0; });
}
int32_t hxCloudLiveEvent_isPastEvent(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) { return event.StateAt(SecondsSince2001()) == kPast ? 1 : 0; });
}
int32_t hxCloudLiveEvent_getSecondsRemaining(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) {
        return static_cast<int32_t>(std::clamp<int64_t>(event.end - SecondsSince2001(), 0, INT32_MAX));
    });
}
int32_t hxCloudLiveEvent_getSecondsUntilStart(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) {
        return static_cast<int32_t>(std::clamp<int64_t>(event.start - SecondsSince2001(), 0, INT32_MAX));
    });
}
int32_t hxCloudLiveEvent_isConfigAttributeValid(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEvent>(obj, 0, [&](LiveEvent& event) { return Config(event, attributeName) != nullptr ? 1 : 0; });
}
int32_t hxCloudLiveEvent_isConfigAttributeAnArray(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEvent>(obj, 0, [&](LiveEvent& event) {
        const ConfigValue* const value = Config(event, attributeName);
        return value != nullptr && value->kind == ConfigValue::Kind::IntegerArray ? 1 : 0;
    });
}
int32_t hxCloudLiveEvent_getConfigAttributeAsInteger(const LatticeHandle obj, const char* attributeName,
                                                     const int32_t defaultValue) {
    return With<LiveEvent>(obj, defaultValue, [&](LiveEvent& event) {
        const ConfigValue* const value = Config(event, attributeName);
        return value != nullptr && value->kind == ConfigValue::Kind::Integer ? value->integer : defaultValue;
    });
}
float hxCloudLiveEvent_getConfigAttributeAsFloat(const LatticeHandle obj, const char* attributeName, const float defaultValue) {
    return With<LiveEvent>(obj, defaultValue, [&](LiveEvent& event) {
        const ConfigValue* const value = Config(event, attributeName);
        const bool numeric = value != nullptr && (value->kind == ConfigValue::Kind::Integer || value->kind == ConfigValue::Kind::Float);
        return numeric ? static_cast<float>(value->number) : defaultValue;
    });
}
LatticeHandle hxCloudLiveEvent_getConfigAttributeAsStringR(const LatticeHandle obj, const char* attributeName,
                                                           const LatticeHandle defaultValue) {
    const auto fallback = [&]() { return Registry::Instance().Retain(defaultValue) > 0 ? defaultValue : LatticeHandle{0}; };
    if (!Library::Alive()) return 0;
    const auto event = Lookup<LiveEvent>(obj);
    if (!event) return fallback();
    const std::lock_guard lock(Library::Get().Mutex());
    const ConfigValue* const value = Config(*event, attributeName);
    return value != nullptr && value->kind == ConfigValue::Kind::Text ? MakeStringUtf8(value->text) : fallback();
}
LatticeHandle hxCloudLiveEvent_getConfigAttributeAsIntegerArrayR(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEvent>(obj, LatticeHandle{0}, [&](LiveEvent& event) -> LatticeHandle {
        const ConfigValue* const value = Config(event, attributeName);
        if (value == nullptr || value->kind != ConfigValue::Kind::IntegerArray) return 0;
        return Registry::Instance().Add(std::make_shared<IntArray>(value->values));
    });
}
int32_t hxCloudLiveEvent_isResultAttributeValid(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEvent>(obj, 0, [&](LiveEvent& event) { return event.results.Admits(TextOf(attributeName)) ? 1 : 0; });
}
int32_t hxCloudLiveEvent_incrementResultAttribute(const LatticeHandle obj, const char* attributeName, const double incrementAmount) {
    return With<LiveEvent>(obj, 0, [&](LiveEvent& event) {
        return Increment(event.results, Scope("event", event.id), attributeName, incrementAmount) ? 1 : 0;
    });
}
double hxCloudLiveEvent_getResultAttributeValue(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEvent>(obj, 0.0, [&](LiveEvent& event) { return AttributeValue(Scope("event", event.id), TextOf(attributeName)); });
}
int32_t hxCloudLiveEvent_getLeaderboardCount(const LatticeHandle obj) {
    return With<LiveEvent>(obj, 0, [](LiveEvent& event) { return static_cast<int32_t>(event.leaderboards.size()); });
}
LatticeHandle hxCloudLiveEvent_getLeaderboardByIndex(const LatticeHandle obj, const int32_t index) {
    return With<LiveEvent>(obj, LatticeHandle{0}, [&](LiveEvent& event) -> LatticeHandle {
        return index >= 0 && static_cast<std::size_t>(index) < event.leaderboards.size()
                   ? event.leaderboards[static_cast<std::size_t>(index)]
                   : 0;
    });
}
LatticeHandle hxCloudLiveEvent_getLiveEventGroup(const LatticeHandle obj) {
    return With<LiveEvent>(obj, LatticeHandle{0}, [](LiveEvent& event) { return event.group; });
}

int32_t hxCloudLiveEventGroup_getGroupID(const LatticeHandle obj) {
    return With<LiveEventGroup>(obj, 0, [](LiveEventGroup& group) { return group.id; });
}
LatticeHandle hxCloudLiveEventGroup_getGroupName(const LatticeHandle obj) {
    return With<LiveEventGroup>(obj, LatticeHandle{0}, [](LiveEventGroup& group) { return group.nameString; });
}
LatticeHandle hxCloudLiveEventGroup_getGroupLeaderboard(const LatticeHandle obj) {
    return With<LiveEventGroup>(obj, LatticeHandle{0}, [](LiveEventGroup& group) { return group.leaderboard; });
}
int32_t hxCloudLiveEventGroup_isGroupResultAttributeValid(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEventGroup>(obj, 0, [&](LiveEventGroup& group) { return group.results.Admits(TextOf(attributeName)) ? 1 : 0; });
}
int32_t hxCloudLiveEventGroup_incrementGroupResultAttribute(const LatticeHandle obj, const char* attributeName,
                                                            const double incrementAmount) {
    return With<LiveEventGroup>(obj, 0, [&](LiveEventGroup& group) {
        return Increment(group.results, Scope("group", group.id), attributeName, incrementAmount) ? 1 : 0;
    });
}
double hxCloudLiveEventGroup_getGroupResultAttributeValue(const LatticeHandle obj, const char* attributeName) {
    return With<LiveEventGroup>(obj, 0.0, [&](LiveEventGroup& group) {
        return AttributeValue(Scope("group", group.id), TextOf(attributeName));
    });
}

}  // extern "C"
