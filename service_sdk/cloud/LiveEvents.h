#pragma once
// Lattice::Cloud::LiveEvents: competitions the cloud service runs between a start and an
// end time. A LiveEventType ("Match" in the game) gives its events in four collections (all,
// active, future, past), keeps type-wide result attributes and one leaderboard; a LiveEvent
// carries configuration attributes, result attributes and leaderboards; a LiveEventGroup has
// result attributes of its own and one leaderboard. One wrapper stands for each native type,
// event and group for the rest of the process; every changing value is read anew.
//
//   const auto type = LiveEventManager::GetLiveEventType("Match");
//   if (type->ActiveEvents().EventCount() > 0) {
//       const auto event = type->ActiveEvents().GetEvent(0);
//       const int32_t minutes = event->GetConfigAttribute("MatchLength", 3);
//   }
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"
#include "cloud/Leaderboard.h"

namespace Lattice::Cloud::LiveEvents {

using Name = std::optional<std::string_view>;
using TimeSpan = std::chrono::seconds;

class LiveEventGroup final : public Types::HXObject {
public:
    explicit LiveEventGroup(intptr_t handle) : HXObject(handle, false) {}
    static std::shared_ptr<LiveEventGroup> GetOrAddLiveEventGroup(intptr_t handle);

    int32_t ID();
    std::optional<std::string> Name();
    std::shared_ptr<Scores::Leaderboard> Leaderboard();
    bool IsResultAttributeValid(const LiveEvents::Name& attributeName) const;
    bool IncrementResultAttribute(const LiveEvents::Name& attributeName, double incrementAmount) const;
    double GetResultAttributeValue(const LiveEvents::Name& attributeName) const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.LiveEvents.LiveEventGroup"; }

private:
    std::optional<int32_t> id_;
    std::optional<std::string> name_;
    std::shared_ptr<Scores::Leaderboard> leaderboard_;
};

class LiveEvent final : public Types::HXObject {
public:
    explicit LiveEvent(intptr_t handle) : HXObject(handle, false) {}
    // The wrapper of a handle, made on first sight; null for handle 0.
    static std::shared_ptr<LiveEvent> GetOrAddLiveEvent(intptr_t handle);

    // Raised on this event once LiveEvent::Events has been used.
    Helpers::CloudEvent<> OnStart;
    Helpers::CloudEvent<> OnEnd;

    int32_t ID();
    bool IsActiveEvent() const;
    bool IsFutureEvent() const;
    bool IsPastEvent() const;
    TimeSpan RemainingTime() const;
    TimeSpan TimeUntilStart() const;
    bool IsConfigAttributeValid(const Name& attributeName) const;
    bool IsConfigAttributeAnArray(const Name& attributeName) const;
    int32_t GetConfigAttribute(const Name& attributeName, int32_t defaultValue) const;
    float GetConfigAttribute(const Name& attributeName, float defaultValue) const;
    // A missing default is a NullReferenceException.
    std::optional<std::string> GetConfigAttribute(const Name& attributeName, const Name& defaultValue) const;
    std::optional<std::string> GetConfigAttribute(const Name& attributeName, const char* defaultValue) const {
        return GetConfigAttribute(attributeName, defaultValue != nullptr ? Name(defaultValue) : Name());
    }
    std::optional<std::vector<int32_t>> GetConfigAttribute(const Name& attributeName) const;
    bool IsResultAttributeValid(const Name& attributeName) const;
    bool IncrementResultAttribute(const Name& attributeName, double incrementAmount) const;
    double GetResultAttributeValue(const Name& attributeName) const;
    int32_t LeaderboardCount() const;
    // index within 0 .. max(0, LeaderboardCount - 1), else ArgumentOutOfRangeException.
    std::shared_ptr<Scores::Leaderboard> GetLeaderboard(int32_t index) const;
    Helpers::LazySequence<Scores::Leaderboard> Leaderboards() const;
    std::shared_ptr<LiveEvents::LiveEventGroup> LiveEventGroup();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.LiveEvents.LiveEvent"; }

    class Events {
    public:
        // Touching either registers the library's start and end events, once.
        static Helpers::CloudEvent<std::shared_ptr<LiveEvent>>& OnStart();
        static Helpers::CloudEvent<std::shared_ptr<LiveEvent>>& OnEnd();
    };

private:
    std::optional<int32_t> id_;
    std::shared_ptr<LiveEvents::LiveEventGroup> liveEventGroup_;
};

class LiveEventType final : public Types::HXObject {
public:
    // One of a type's four lists of events. Each index is asked of the library at every
    // lookup, so a list that changed gives the event now at that index, always through the
    // one wrapper of that event.
    class LiveEventCollection {
    public:
        using CountDelegate = int32_t (*)(intptr_t type);
        using GetDelegate = intptr_t (*)(intptr_t type, int32_t index);

        LiveEventCollection(intptr_t type, CountDelegate count, GetDelegate get) : Ptr(type), countDelegate_(count), getDelegate_(get) {}
        int32_t EventCount() const;
        // index within 0 .. max(0, EventCount - 1), else ArgumentOutOfRangeException; null for
        // an index the library has no event at.
        std::shared_ptr<LiveEvent> GetEvent(int32_t index);
        std::shared_ptr<LiveEvent> operator[](const int32_t index) { return GetEvent(index); }
        // The events up to the count read when the pass starts.
        Helpers::LazySequence<LiveEvent>::Iterator begin();
        Helpers::LazySequence<LiveEvent>::Iterator end() const { return {}; }

        // The wrapper last given at each index.
        Helpers::ObjectListCache<LiveEvent> ListCache;
        const intptr_t Ptr;

    private:
        CountDelegate countDelegate_;
        GetDelegate getDelegate_;
    };

    explicit LiveEventType(intptr_t handle);

    int32_t ID();
    std::optional<std::string> Name();
    LiveEventCollection& AllEvents() { return allEvents_; }
    LiveEventCollection& ActiveEvents() { return activeEvents_; }
    LiveEventCollection& FutureEvents() { return futureEvents_; }
    LiveEventCollection& PastEvents() { return pastEvents_; }
    std::shared_ptr<Scores::Leaderboard> Leaderboard();
    std::shared_ptr<LiveEvent> GetLiveEvent(int32_t eventID) const;
    std::shared_ptr<LiveEvents::LiveEventGroup> GetLiveEventGroup(int32_t groupID) const;
    bool IsResultAttributeValid(const LiveEvents::Name& attributeName) const;
    bool IncrementResultAttribute(const LiveEvents::Name& attributeName, double incrementAmount) const;
    double GetResultAttributeValue(const LiveEvents::Name& attributeName) const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.LiveEvents.LiveEventType"; }

private:
    std::optional<int32_t> id_;
    std::optional<std::string> name_;
    LiveEventCollection allEvents_;
    LiveEventCollection activeEvents_;
    LiveEventCollection futureEvents_;
    LiveEventCollection pastEvents_;
    std::shared_ptr<Scores::Leaderboard> leaderboard_;
};

class LiveEventManager {
public:
    // The type of that name, the same wrapper for the rest of the run; ArgumentException
    // "Object with ID {0} was not found." ("typeName") while the library has no such type,
    // asked again at the next call.
    static std::shared_ptr<LiveEventType> GetLiveEventType(const std::string& typeName);
};

}  // namespace Lattice::Cloud::LiveEvents
