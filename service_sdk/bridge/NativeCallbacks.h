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
// L int64: V, B, I, P, II, IP, LL, PB, PI, PL, PP, IPI, PLL, PPP.
#include <cstdint>
#include <functional>
#include <mutex>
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

template <class... Args>
class DelegateCache {
public:
    using Callback = std::function<void(Args...)>;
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
    template <class... Args>
    static int32_t CacheDelegate(std::function<void(Args...)> callback, const bool oneShot) {
        return DelegateCache<Args...>::CacheDelegate(std::move(callback), oneShot);
    }

    // Queues the callback of this shape's table with its values; an unknown id is ignored.
    template <class... Args>
    static void DelayCallDelegate(const int32_t id, Args... values, const bool forceRemoveDelegate) {
        auto callback = DelegateCache<Args...>::GetCachedDelegate(id, forceRemoveDelegate);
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

private:
    static void EnsureInitialised();
    static void Register(EventID eventID, int32_t callbackID);
};

}  // namespace Lattice::Helpers
