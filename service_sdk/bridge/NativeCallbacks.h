#pragma once
// Lattice::Helpers: native callbacks and event ids.
//
// A callback is registered under an id from one id space shared by every shape; the
// library later calls the entry point of the callback's shape (NativeDelegateTypes) with
// that id and its values, from any thread, and the callback is queued on the main-thread
// dispatcher to run in the next pump. Event handlers are permanent; one-shot replies are
// forgotten when their reply is looked up.
//
// Shapes, by the letters of their values after the id: V none, B bool, I int32, P pointer,
// L int64: V, B, I, P, II, IP, LL, PB, PI, PL, PP, IPI, PLL, PPP. Each shape has its own
// table (DelegateShape), so an id answers only through the shape it was registered for.
#include <cstdint>
#include <functional>
#include <iterator>
#include <mutex>
#include <type_traits>
#include <utility>
#include <unordered_map>

#include "bridge/Caches.h"
#include "bridge/MainThreadDispatcher.h"

namespace Lattice::Helpers {

// The one lock of the id counter and every shape's table.
std::mutex& DelegateLock();

class DelegateIDHelper {
public:
    // 0, 1, 2, ...; after 2147483647 the next id is 0.
    static int32_t GenerateID();
    static void SetNextIDForTesting(int32_t next);
};

// The next id, with DelegateLock held.
int32_t GenerateIDLocked();

// The callback shapes. Each shape has a table of its own: where a pointer and an int64 are
// one C++ type, LL, PL and PP (and PLL and PPP) would otherwise share one, and an id
// registered for one shape would run when delivered through another.
enum class DelegateShape : int32_t { V, B, I, P, II, IP, LL, PB, PI, PL, PP, IPI, PLL, PPP };

template <DelegateShape S>
struct ShapeValues;
template <> struct ShapeValues<DelegateShape::V> { using Callback = std::function<void()>; };
template <> struct ShapeValues<DelegateShape::B> { using Callback = std::function<void(bool)>; };
template <> struct ShapeValues<DelegateShape::I> { using Callback = std::function<void(int32_t)>; };
template <> struct ShapeValues<DelegateShape::P> { using Callback = std::function<void(intptr_t)>; };
template <> struct ShapeValues<DelegateShape::II> { using Callback = std::function<void(int32_t, int32_t)>; };
template <> struct ShapeValues<DelegateShape::IP> { using Callback = std::function<void(int32_t, intptr_t)>; };
template <> struct ShapeValues<DelegateShape::LL> { using Callback = std::function<void(int64_t, int64_t)>; };
template <> struct ShapeValues<DelegateShape::PB> { using Callback = std::function<void(intptr_t, bool)>; };
template <> struct ShapeValues<DelegateShape::PI> { using Callback = std::function<void(intptr_t, int32_t)>; };
template <> struct ShapeValues<DelegateShape::PL> { using Callback = std::function<void(intptr_t, int64_t)>; };
template <> struct ShapeValues<DelegateShape::PP> { using Callback = std::function<void(intptr_t, intptr_t)>; };
template <> struct ShapeValues<DelegateShape::IPI> { using Callback = std::function<void(int32_t, intptr_t, int32_t)>; };
template <> struct ShapeValues<DelegateShape::PLL> { using Callback = std::function<void(intptr_t, int64_t, int64_t)>; };
template <> struct ShapeValues<DelegateShape::PPP> { using Callback = std::function<void(intptr_t, intptr_t, intptr_t)>; };

inline constexpr DelegateShape kAllShapes[] = {DelegateShape::V,  DelegateShape::B,  DelegateShape::I,   DelegateShape::P,
                                               DelegateShape::II, DelegateShape::IP, DelegateShape::LL,  DelegateShape::PB,
                                               DelegateShape::PI, DelegateShape::PL, DelegateShape::PP,  DelegateShape::IPI,
                                               DelegateShape::PLL, DelegateShape::PPP};

// How many shapes take exactly these values, and the first of them.
template <class... Args, std::size_t... I>
constexpr std::pair<int, DelegateShape> MatchShapes(std::index_sequence<I...>) {
    using F = std::function<void(Args...)>;
    const bool matches[] = {std::is_same_v<F, typename ShapeValues<kAllShapes[I]>::Callback>...};
    int count = 0;
    DelegateShape first = DelegateShape::V;
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (matches[i] && count++ == 0) first = kAllShapes[i];
    }
    return {count, first};
}

template <class... Args>
inline constexpr auto kShapeMatch = MatchShapes<Args...>(std::make_index_sequence<std::size(kAllShapes)>());

template <DelegateShape S>
class DelegateCache {
public:
    using Callback = typename ShapeValues<S>::Callback;
    struct DelegatePair {
        Callback DelegateObject;
        bool OneShot = false;
    };

    static int32_t CacheDelegate(Callback delegateObject, const bool oneShot) {
        const std::lock_guard lock(DelegateLock());
        const int32_t id = GenerateIDLocked();
        Delegates()[id] = DelegatePair{std::move(delegateObject), oneShot};
        return id;
    }

    // The callback, or an empty one when the id is not in this table; a found one-shot
    // entry (or any, when forced) is removed.
    static Callback GetCachedDelegate(const int32_t id, const bool forceRemoveDelegate) {
        const std::lock_guard lock(DelegateLock());
        auto& table = Delegates();
        const auto it = table.find(id);
        if (it == table.end()) return {};
        Callback callback = it->second.DelegateObject;
        if (it->second.OneShot || forceRemoveDelegate) table.erase(it);
        return callback;
    }

    static std::unordered_map<int32_t, DelegatePair, IntEqualityComparer, IntEqualityComparer>& Delegates() {
        static auto* const table = new std::unordered_map<int32_t, DelegatePair, IntEqualityComparer, IntEqualityComparer>();
        return *table;
    }
};

class DelegateWrapper {
public:
    // Into the table of the named shape.
    template <DelegateShape S>
    static int32_t CacheDelegate(typename ShapeValues<S>::Callback callback, const bool oneShot) {
        return DelegateCache<S>::CacheDelegate(std::move(callback), oneShot);
    }
    // Into the table of the one shape that takes these values; where several do (LL, PL and
    // PP on most 64-bit platforms), the shape must be named.
    template <class... Args>
    static int32_t CacheDelegate(std::function<void(Args...)> callback, const bool oneShot) {
        static_assert(kShapeMatch<Args...>.first == 1, "these values fit no shape or several: name the shape");
        return DelegateCache<kShapeMatch<Args...>.second>::CacheDelegate(std::move(callback), oneShot);
    }

    // Queues the callback of this shape's table with its values; an unknown id is ignored.
    template <DelegateShape S, class... Args>
    static void DelayCallDelegate(const int32_t id, const bool forceRemoveDelegate, Args... values) {
        auto callback = DelegateCache<S>::GetCachedDelegate(id, forceRemoveDelegate);
        if (!callback) return;
        MainThreadDispatcher::QueueRunOnMainThread(
            std::function<void()>([callback = std::move(callback), values...] { callback(values...); }));
    }
};

// The 14 entry points handed to the library at set-up.
struct NativeDelegateTypes {
    static void NativeDelegateFunctionV(int32_t id);
    static void NativeDelegateFunctionB(int32_t id, int32_t value);
    static void NativeDelegateFunctionI(int32_t id, int32_t value);
    static void NativeDelegateFunctionP(int32_t id, intptr_t value);
    static void NativeDelegateFunctionII(int32_t id, int32_t value1, int32_t value2);
    static void NativeDelegateFunctionIP(int32_t id, int32_t value1, intptr_t value2);
    static void NativeDelegateFunctionLL(int32_t id, int64_t value1, int64_t value2);
    static void NativeDelegateFunctionPB(int32_t id, intptr_t value1, int32_t value2);
    static void NativeDelegateFunctionPI(int32_t id, intptr_t value1, int32_t value2);
    static void NativeDelegateFunctionPL(int32_t id, intptr_t value1, int64_t value2);
    static void NativeDelegateFunctionPP(int32_t id, intptr_t value1, intptr_t value2);
    static void NativeDelegateFunctionIPI(int32_t id, int32_t value1, intptr_t value2, int32_t value3);
    static void NativeDelegateFunctionPLL(int32_t id, intptr_t value1, int64_t value2, int64_t value3);
    static void NativeDelegateFunctionPPP(int32_t id, intptr_t value1, intptr_t value2, intptr_t value3);
};

class EventManager {
public:
    enum class EventID : int32_t {
        Cloud_OnSyncStateChange = 0,
        Cloud_OnStartupMessage = 1,
        Cloud_OnActivityFeedStringChange = 2,
        Cloud_OnAccountSwitchRequired = 3,
        Cloud_OnSaveRetrieved = 4,
        Cloud_OnSaveCompleted = 5,
        Cloud_OnUserIDChange = 6,
        Cloud_OnEmailRegistered = 7,
        Cloud_OnEmailRegisterFailed = 8,
        Cloud_OnEmailSent = 9,
        Cloud_OnEmailSendFailed = 10,
        Cloud_OnError = 11,
        Cloud_OnUserMessageReceived = 12,
        Cloud_OnLiveEventStart = 13,
        Cloud_OnLiveEventEnd = 14,
        Cloud_OnFriendRequestReceived = 15,
        Cloud_OnFriendRequestActioned = 16,
        Cloud_OnFriendRequestAccepted = 17,
        Cloud_OnFriendRequestDeclined = 18,
        Cloud_OnFriendRequestSent = 19,
        Cloud_OnGiftReceived = 20,
        Cloud_OnGiftActioned = 21,
        Cloud_OnGiftCollected = 22,
        Cloud_OnGiftSent = 23,
        Cloud_OnLeaderboardUpdated = 24,
        Economy_OnCurrencyBalanceChange = 25,
        Economy_OnCurrencyRegenerate = 26,
        Economy_OnVirtualItemGranted = 27,
        Economy_OnVirtualItemEquip = 28,
        Economy_OnVirtualItemUnequip = 29,
        Economy_OnVirtualItemBurn = 30,
        Economy_OnVirtualItemDelivered = 31,
        Economy_OnVirtualItemConsume = 32,
        Economy_OnInventoryConsume = 33,
        Economy_OnXPChange = 39,
        Economy_OnLevelChange = 40,
        Notifications_OnNotificationResponse = 41,
        Social_OnSocialServiceAuthChange = 42,
        Social_OnAchievementProgress = 43,
        Social_OnAchievementComplete = 44,
        Social_OnFriendsListChange = 45,
    };

    // Caches the handler as a permanent callback and registers it for the event; the SDK
    // is set up first.
    template <class... Args>
    static int32_t RegisterEvent(const EventID eventID, std::function<void(Args...)> callback) {
        EnsureInitialised();
        const int32_t id = DelegateWrapper::CacheDelegate(std::move(callback), false);
        Register(eventID, id);
        return id;
    }
    template <DelegateShape S>
    static int32_t RegisterEvent(const EventID eventID, typename ShapeValues<S>::Callback callback) {
        EnsureInitialised();
        const int32_t id = DelegateWrapper::CacheDelegate<S>(std::move(callback), false);
        Register(eventID, id);
        return id;
    }

private:
    static void EnsureInitialised();
    static void Register(EventID eventID, int32_t callbackID);
};

}  // namespace Lattice::Helpers
