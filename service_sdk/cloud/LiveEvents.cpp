/*
 * Wraps the native live-event functions: names are converted to native strings, calls go out with
 * the wrapper's handle, and returned handles are turned back into shared wrappers. Lookups start
 * at LiveEventManager, which finds a type by name; the type leads to events and groups, and these
 * lead to leaderboards. Process-wide caches keep one wrapper for a handle, so identity comparisons
 * and handlers added to a wrapper hold whichever way it was reached. IDs, names and linked objects
 * are stored in the wrapper after the first read, while states, times, counts and attributes go to
 * the library at each call. Start and end notices are hooked up on first use of LiveEvent::Events.
 */
#include "cloud/LiveEvents.h"

#include <algorithm>
#include <mutex>

#include "bridge/Exceptions.h"
#include "bridge/NativeArrays.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/CloudServices.h"
#include "cloud/NativeText.h"
#include "engine/Format.h"

namespace Lattice::Cloud::LiveEvents {

namespace {

using Helpers::HXObjectExtensions;
using Helpers::ObjectFlatCache;
using Types::NativeUTF8String;

// The cache is allocated once and never deleted, so wrappers stay reachable even while other
// static objects are being destroyed at exit. The local static also makes the first creation
// thread-safe.
ObjectFlatCache<LiveEvent>& EventCache() {
    static auto* const cache = new ObjectFlatCache<LiveEvent>(false);
    return *cache;
}
ObjectFlatCache<LiveEventGroup>& GroupCache() {
    static auto* const cache = new ObjectFlatCache<LiveEventGroup>(false);
    return *cache;
}
// Keyed by type name instead of handle, so a repeated lookup needs no native call to find its
// wrapper.
Helpers::ObjectStringDictionaryCache<LiveEventType>& TypeCache() {
    static auto* const cache = new Helpers::ObjectStringDictionaryCache<LiveEventType>();
    return *cache;
}



// "d.hh:mm:ss", with a leading "-" for a negative span, as time spans print.
std::string SpanText(const TimeSpan span) {
    const int64_t total = span.count();
    // The sign is taken off first because / and % on a negative total would give negative parts.
    // For example, -93784 becomes 93784, which splits into 1 day and 02:03:04 and prints as
    // "-1.02:03:04".
    const int64_t magnitude = total < 0 ? -total : total;
    const int64_t days = magnitude / 86400;
    const std::string clock = Engine::Format("{0:00}:{1:00}:{2:00}", static_cast<int32_t>(magnitude / 3600 % 24),
                                             static_cast<int32_t>(magnitude / 60 % 60), static_cast<int32_t>(magnitude % 60));
    // The day part is left out below one full day: 3600 prints as "01:00:00" and 86400 as
    // "1.00:00:00".
    return (total < 0 ? "-" : "") + (days > 0 ? std::to_string(days) + "." : std::string()) + clock;
}

// The class-wide events, held apart from the public accessors so that the registration code can
// reach them without starting a registration.
struct LiveEventEvents {
    Helpers::CloudEvent<std::shared_ptr<LiveEvent>> onStart;
    Helpers::CloudEvent<std::shared_ptr<LiveEvent>> onEnd;
};
LiveEventEvents& RawEvents() {
    static auto* const events = new LiveEventEvents();
    return *events;
}

void RegisterStartAndEnd() {
    // Uses RawEvents and not LiveEvent::Events::OnStart, which would enter the same call_once
    // again from inside it and never return.
    LiveEventEvents& e = RawEvents();
    // The class events' own first handlers raise the event's own.
    e.onStart.Add(Helpers::RaiseOwnEvent(&LiveEvent::OnStart));
    // These handlers are added before the native events are registered, so the first notice to
    // arrive already reaches the event's own OnStart or OnEnd.
    e.onEnd.Add(Helpers::RaiseOwnEvent(&LiveEvent::OnEnd));
    PluginInterface::EnsureSetup();
    using Id = Helpers::EventManager::EventID;
    // The notice carries a native handle. Passing it through GetOrAddLiveEvent gives handlers the
    // same wrapper that lookups return, and makes one for an event nobody has looked up yet.
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnLiveEventStart, Helpers::ForwardHandle(e.onStart, &LiveEvent::GetOrAddLiveEvent));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnLiveEventEnd, Helpers::ForwardHandle(e.onEnd, &LiveEvent::GetOrAddLiveEvent));
}

}  // namespace

// ---- [LiveEventGroup]

std::shared_ptr<LiveEventGroup> LiveEventGroup::GetOrAddLiveEventGroup(const intptr_t handle) {
    // The lambda runs only for a handle the cache has not met. The wrapper it makes borrows the
    // handle and does not release the native group.
    return GroupCache().GetOrAddCachedObject(handle, [](const intptr_t h) {
        return HXObjectExtensions::SafeNull(std::make_shared<LiveEventGroup>(h));
    });
}
int32_t LiveEventGroup::ID() {
    // The value is wrapped in an optional so that an ID of 0 still counts as read; an empty id_
    // means not asked yet.
    return Helpers::FieldCache::GetSetValue(id_, [this] {
        return std::optional<int32_t>(LATTICE_NATIVE(hxCloudLiveEventGroup_getGroupID)(Ptr()));
    });
}
std::optional<std::string> LiveEventGroup::Name() {
    // An empty name_ cannot be told from one never read, so a group without a name is asked again
    // at the next call.
    return Helpers::FieldCache::GetSetValue(name_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudLiveEventGroup_getGroupName)(Ptr())); });
}
std::shared_ptr<Scores::Leaderboard> LiveEventGroup::Leaderboard() {
    return Helpers::FieldCache::GetSetValue(leaderboard_, [this] {
        return Scores::Leaderboard::GetOrAddLeaderboard(LATTICE_NATIVE(hxCloudLiveEventGroup_getGroupLeaderboard)(Ptr()));
    });
}
bool LiveEventGroup::IsResultAttributeValid(const LiveEvents::Name& attributeName) const {
    // The converted name is a local so that its native text stays alive until the call below has
    // returned. The other attribute methods follow the same pattern.
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEventGroup_isGroupResultAttributeValid)(Ptr(), name.NativePtr()) != 0;
}
bool LiveEventGroup::IncrementResultAttribute(const LiveEvents::Name& attributeName, const double incrementAmount) const {
    const NativeUTF8String name(attributeName);
    // A refused increment is reported only through the false result; nothing is thrown here, so
    // callers that care must check it.
    return LATTICE_NATIVE(hxCloudLiveEventGroup_incrementGroupResultAttribute)(Ptr(), name.NativePtr(), incrementAmount) != 0;
}
double LiveEventGroup::GetResultAttributeValue(const LiveEvents::Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEventGroup_getGroupResultAttributeValue)(Ptr(), name.NativePtr());
}
std::string LiveEventGroup::ToString() const {
    // ID and Name fill their fields on first use and so are not const, while the override must be.
    // The cast is allowed because the wrappers are created as non-const objects.
    auto& self = const_cast<LiveEventGroup&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", std::to_string(self.ID())}, {"Name", self.Name()}});
}

// ---- [LiveEvent]

std::shared_ptr<LiveEvent> LiveEvent::GetOrAddLiveEvent(const intptr_t handle) {
    return EventCache().GetOrAddCachedObject(handle, [](const intptr_t h) {
        return HXObjectExtensions::SafeNull(std::make_shared<LiveEvent>(h));
    });
}
int32_t LiveEvent::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] {
        return std::optional<int32_t>(LATTICE_NATIVE(hxCloudLiveEvent_getEventID)(Ptr()));
    });
}
// This and the next two are separate native calls, so an event may change state between them; read
// one after another, they are not a single snapshot.
bool LiveEvent::IsActiveEvent() const { return LATTICE_NATIVE(hxCloudLiveEvent_isActiveEvent)(Ptr()) != 0; }
bool LiveEvent::IsFutureEvent() const { return LATTICE_NATIVE(hxCloudLiveEvent_isFutureEvent)(Ptr()) != 0; }
bool LiveEvent::IsPastEvent() const { return LATTICE_NATIVE(hxCloudLiveEvent_isPastEvent)(Ptr()) != 0; }
// The library answers in seconds, which is the unit of TimeSpan, so the number is taken over
// unscaled.
TimeSpan LiveEvent::RemainingTime() const { return TimeSpan(LATTICE_NATIVE(hxCloudLiveEvent_getSecondsRemaining)(Ptr())); }
TimeSpan LiveEvent::TimeUntilStart() const { return TimeSpan(LATTICE_NATIVE(hxCloudLiveEvent_getSecondsUntilStart)(Ptr())); }
bool LiveEvent::IsConfigAttributeValid(const Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_isConfigAttributeValid)(Ptr(), name.NativePtr()) != 0;
}
bool LiveEvent::IsConfigAttributeAnArray(const Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_isConfigAttributeAnArray)(Ptr(), name.NativePtr()) != 0;
}
// The type of the default picks the overload: 3 reads an integer and 3.0f a float. A plain 3.0 is
// a double, fits both equally well and does not compile.
int32_t LiveEvent::GetConfigAttribute(const Name& attributeName, const int32_t defaultValue) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsInteger)(Ptr(), name.NativePtr(), defaultValue);
}
float LiveEvent::GetConfigAttribute(const Name& attributeName, const float defaultValue) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsFloat)(Ptr(), name.NativePtr(), defaultValue);
}
std::optional<std::string> LiveEvent::GetConfigAttribute(const Name& attributeName, const Name& defaultValue) const {
    const NativeUTF8String name(attributeName);
    // Both native strings are released when their wrappers go, after the call.
    const auto fallback = std::make_shared<Types::HXString>(defaultValue);
    // The native call hands over its result string, so it goes through OwnedString; the names of
    // groups and types are only lent and use BorrowedString.
    return OwnedString(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsStringR)(Ptr(), name.NativePtr(), fallback->Ptr()));
}
// Leaving out the default selects the integer array.
std::optional<std::vector<int32_t>> LiveEvent::GetConfigAttribute(const Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    // The true makes this wrapper the owner of the native array, which is given back when values
    // goes out of scope, after Value has built the vector for the caller.
    const Types::HXIntArray values(LATTICE_NATIVE(hxCloudLiveEvent_getConfigAttributeAsIntegerArrayR)(Ptr(), name.NativePtr()), true);
    return values.Value();
}
bool LiveEvent::IsResultAttributeValid(const Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_isResultAttributeValid)(Ptr(), name.NativePtr()) != 0;
}
bool LiveEvent::IncrementResultAttribute(const Name& attributeName, const double incrementAmount) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_incrementResultAttribute)(Ptr(), name.NativePtr(), incrementAmount) != 0;
}
double LiveEvent::GetResultAttributeValue(const Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEvent_getResultAttributeValue)(Ptr(), name.NativePtr());
}
int32_t LiveEvent::LeaderboardCount() const { return LATTICE_NATIVE(hxCloudLiveEvent_getLeaderboardCount)(Ptr()); }
std::shared_ptr<Scores::Leaderboard> LiveEvent::GetLeaderboard(const int32_t index) const {
    // With 3 boards the range is 0 to 2. With none, max keeps it at 0 to 0, so index 0 passes the
    // check and the library decides what comes back.
    Helpers::Exceptions::CheckForValidRange("index", index, 0, std::max(0, LeaderboardCount() - 1));
    return Scores::Leaderboard::GetOrAddLeaderboard(LATTICE_NATIVE(hxCloudLiveEvent_getLeaderboardByIndex)(Ptr(), index));
}
Helpers::LazySequence<Scores::Leaderboard> LiveEvent::Leaderboards() const {
    // The sequence captures the handle instead of this, so it does not depend on the caller's
    // pointer. Each pass finds the wrapper again through the cache, and the two lambdas hold it
    // until the pass is over.
    const intptr_t handle = Ptr();
    return Helpers::LazySequence<Scores::Leaderboard>([handle] {
        const auto event = GetOrAddLiveEvent(handle);
        return std::make_shared<Helpers::IndexedPass<Scores::Leaderboard>>(
            [event] { return event->LeaderboardCount(); }, [event](const int32_t index) { return event->GetLeaderboard(index); });
    });
}
// The return type has to be qualified, since inside LiveEvent the plain name LiveEventGroup means
// this method and not the class.
std::shared_ptr<LiveEvents::LiveEventGroup> LiveEvent::LiveEventGroup() {
    return Helpers::FieldCache::GetSetValue(liveEventGroup_, [this] {
        return LiveEvents::LiveEventGroup::GetOrAddLiveEventGroup(LATTICE_NATIVE(hxCloudLiveEvent_getLiveEventGroup)(Ptr()));
    });
}
std::string LiveEvent::ToString() const {
    // Only ID needs the cast, as it may store its value; the other properties are const and are
    // read from the library for each text.
    auto& self = const_cast<LiveEvent&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", std::to_string(self.ID())},
                                                             {"IsActiveEvent", FlagText(IsActiveEvent())},
                                                             {"IsFutureEvent", FlagText(IsFutureEvent())},
                                                             {"IsPastEvent", FlagText(IsPastEvent())},
                                                             {"RemainingTime", SpanText(RemainingTime())},
                                                             {"TimeUntilStart", SpanText(TimeUntilStart())},
                                                             {"LeaderboardCount", std::to_string(LeaderboardCount())}});
}

Helpers::CloudEvent<std::shared_ptr<LiveEvent>>& LiveEvent::Events::OnStart() {
    static std::once_flag registered;
    // The first caller registers, and callers on other threads wait here until that is done, so
    // nobody gets the event before its handlers are in place.
    std::call_once(registered, RegisterStartAndEnd);
    return RawEvents().onStart;
}
Helpers::CloudEvent<std::shared_ptr<LiveEvent>>& LiveEvent::Events::OnEnd() {
    // Called for its registration alone, which covers both events; the returned start event is not
    // used.
    OnStart();
    return RawEvents().onEnd;
}

// ---- [LiveEventType and its collections]

int32_t LiveEventType::LiveEventCollection::EventCount() const { return countDelegate_(Ptr); }

std::shared_ptr<LiveEvent> LiveEventType::LiveEventCollection::GetEvent(const int32_t index) {
    // The count is read anew for the check, so an index that was valid before can be out of range
    // once the list has shrunk.
    Helpers::Exceptions::CheckForValidRange("index", index, 0, std::max(0, EventCount() - 1));
    // Asked anew each time: an index whose event moved on gives the event now there.
    const auto event = LiveEvent::GetOrAddLiveEvent(getDelegate_(Ptr, index));
    // Only a record of what was last given at this index; the lookup above does not read it, so a
    // stale entry cannot change the result.
    ListCache.SetCachedObject(index, event);
    return event;
}

Helpers::LazySequence<LiveEvent>::Iterator LiveEventType::LiveEventCollection::begin() {
    // The lambdas hold a bare this, so the collection, and with it the LiveEventType it is part
    // of, must live as long as the iterator. Types from LiveEventManager do, because the type
    // cache keeps them.
    return Helpers::LazySequence<LiveEvent>::Iterator(std::make_shared<Helpers::IndexedPass<LiveEvent>>(
        [this] { return EventCount(); }, [this](const int32_t index) { return GetEvent(index); }));
}

// The four collections share one handle and differ only in their pair of native functions. The
// lambdas become plain function pointers, so they cannot capture anything and get the type's
// handle as an argument. No native call is made here, which lets GetLiveEventType build a wrapper
// first and check its handle afterwards.
LiveEventType::LiveEventType(const intptr_t handle)
    : HXObject(handle, false),
      allEvents_(handle, [](const intptr_t t) { return LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventCount)(t); },
                 [](const intptr_t t, const int32_t i) { return LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventByIndex)(t, i); }),
      activeEvents_(handle, [](const intptr_t t) { return LATTICE_NATIVE(hxCloudLiveEventType_getActiveLiveEventCount)(t); },
                    [](const intptr_t t, const int32_t i) { return LATTICE_NATIVE(hxCloudLiveEventType_getActiveLiveEventByIndex)(t, i); }),
      futureEvents_(handle, [](const intptr_t t) { return LATTICE_NATIVE(hxCloudLiveEventType_getFutureLiveEventCount)(t); },
                    [](const intptr_t t, const int32_t i) { return LATTICE_NATIVE(hxCloudLiveEventType_getFutureLiveEventByIndex)(t, i); }),
      pastEvents_(handle, [](const intptr_t t) { return LATTICE_NATIVE(hxCloudLiveEventType_getPastLiveEventCount)(t); },
                  [](const intptr_t t, const int32_t i) { return LATTICE_NATIVE(hxCloudLiveEventType_getPastLiveEventByIndex)(t, i); }) {}

int32_t LiveEventType::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] {
        return std::optional<int32_t>(LATTICE_NATIVE(hxCloudLiveEventType_getTypeID)(Ptr()));
    });
}
std::optional<std::string> LiveEventType::Name() {
    return Helpers::FieldCache::GetSetValue(name_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudLiveEventType_getTypeName)(Ptr())); });
}
std::shared_ptr<Scores::Leaderboard> LiveEventType::Leaderboard() {
    // Stored after the first successful read. The pointer comes from the shared leaderboard cache,
    // so it equals the one found by the board's name.
    return Helpers::FieldCache::GetSetValue(leaderboard_, [this] {
        return Scores::Leaderboard::GetOrAddLeaderboard(LATTICE_NATIVE(hxCloudLiveEventType_getGlobalLeaderboard)(Ptr()));
    });
}
// Takes the event's own ID, not a position: GetLiveEvent(102) finds event 102, while
// AllEvents().GetEvent(102) would need at least 103 events. A zero handle from the library comes
// back as null, without an exception.
std::shared_ptr<LiveEvent> LiveEventType::GetLiveEvent(const int32_t eventID) const {
    return LiveEvent::GetOrAddLiveEvent(LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventByEventID)(Ptr(), eventID));
}
std::shared_ptr<LiveEventGroup> LiveEventType::GetLiveEventGroup(const int32_t groupID) const {
    return LiveEventGroup::GetOrAddLiveEventGroup(LATTICE_NATIVE(hxCloudLiveEventType_getLiveEventGroupByGroupID)(Ptr(), groupID));
}
bool LiveEventType::IsResultAttributeValid(const LiveEvents::Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEventType_isGlobalResultAttributeValid)(Ptr(), name.NativePtr()) != 0;
}
// Changes the value kept for the type as a whole, through other native functions than the
// attributes of a single event or group.
bool LiveEventType::IncrementResultAttribute(const LiveEvents::Name& attributeName, const double incrementAmount) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEventType_incrementGlobalResultAttribute)(Ptr(), name.NativePtr(), incrementAmount) != 0;
}
double LiveEventType::GetResultAttributeValue(const LiveEvents::Name& attributeName) const {
    const NativeUTF8String name(attributeName);
    return LATTICE_NATIVE(hxCloudLiveEventType_getGlobalResultAttributeValue)(Ptr(), name.NativePtr());
}
std::string LiveEventType::ToString() const {
    auto& self = const_cast<LiveEventType&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", std::to_string(self.ID())}, {"Name", self.Name()}});
}

// ---- [LiveEventManager]

std::shared_ptr<LiveEventType> LiveEventManager::GetLiveEventType(const std::string& typeName) {
    // Comes before the cache and the native lookup, so it runs at each call, even for a name that
    // is already stored.
    CloudServices::Use();
    auto& cache = TypeCache();
    // A name the library did not know is not stored, so it is asked again next time.
    if (cache.ContainsKey(typeName)) return cache[typeName];
    const NativeUTF8String name(typeName);
    // The wrapper is built before it is known whether the type exists. For an unknown name it is
    // invalid and is dropped when the next line throws, without having entered the cache.
    const auto type = std::make_shared<LiveEventType>(LATTICE_NATIVE(cloudServices_getLiveEventType)(name.NativePtr()));
    // The helper only creates the throwing action; the last pair of parentheses runs it. For the
    // name "Foo" the message is "Object with ID Foo was not found.".
    if (!type->IsValid()) Helpers::Exceptions::CreateThrowBadIDExceptionAction("typeName", typeName)();
    return cache.SetCachedObject(typeName, type);
}

}  // namespace Lattice::Cloud::LiveEvents
