/*
 * Sends gifts, lists them and delivers their events over the native cloud library. Handles from
 * listings and from events both go through the GetOrSet functions into one pair of process-wide
 * caches, which ties an event to the wrapper that callers already hold. The wrappers keep fixed
 * details after reading them and ask the library afresh for state flags. Plugin setup runs before
 * the native gift calls and event registrations, through Caches() or the first touch of an event.
 */
#include "cloud/Gifts.h"

#include <mutex>

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/NativeText.h"

namespace Lattice::Cloud::Gifts {

namespace {

using Helpers::ObjectFlatCache;

// Held as one object so that a single initialiser covers both caches. Both serve TrackedListing,
// which marks and purges them.
struct GiftCaches {
    ObjectFlatCache<GiftReceived> received{true};
    ObjectFlatCache<GiftSent> sent{true};
};
// Built once, even with concurrent first callers, and never deleted, so references to the caches
// stay valid during static destruction.
GiftCaches& Caches() {
    static auto* const caches = [] {
        auto* const made = new GiftCaches();
        // Setup runs inside the static's initialiser, so no caller gets a cache before it has
        // finished. It must not reach Caches() again: re-entering a static's initialiser is
        // undefined behaviour.
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

struct ReceivedEvents {
    GiftReceived::Events::Event onReceived;
    GiftReceived::Events::Event onActioned;
    GiftReceived::Events::Event onAccepted;
};
// Gives the events without registering anything. RegisterReceivedEvents needs this form, because
// TouchedReceived there would re-enter its own call_once.
ReceivedEvents& RawReceived() {
    static auto* const events = new ReceivedEvents();
    return *events;
}
Helpers::CloudEvent<std::shared_ptr<GiftSent>>& RawSent() {
    static auto* const event = new Helpers::CloudEvent<std::shared_ptr<GiftSent>>();
    return *event;
}

// The handlers that raise a gift's own events are added before a caller can obtain the class
// events, so they come first in the handler lists. onReceived gets none, as GiftReceived has no
// event of its own for it.
void RegisterReceivedEvents() {
    ReceivedEvents& e = RawReceived();
    e.onActioned.Add(Helpers::RaiseOwnEvent(&GiftReceived::OnActioned));
    e.onAccepted.Add(Helpers::RaiseOwnEvent(&GiftReceived::OnAccepted));
    PluginInterface::EnsureSetup();
    using Id = Helpers::EventManager::EventID;
    // Each native handler turns the handle into the cached wrapper before raising the class event,
    // so handlers attached to that gift are the ones reached.
    const auto forward = [](GiftReceived::Events::Event& event) { return Helpers::ForwardHandle(event, &GiftManager::GetOrSetReceivedGift); };
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnGiftReceived, forward(e.onReceived));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnGiftActioned, forward(e.onActioned));
    // The library's gift-collected event is the gift's acceptance.
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnGiftCollected, forward(e.onAccepted));
}

// The three accessors share this flag, so touching one event registers them all. Concurrent first
// callers wait here until registration is done.
ReceivedEvents& TouchedReceived() {
    static std::once_flag registered;
    std::call_once(registered, RegisterReceivedEvents);
    return RawReceived();
}

}  // namespace

// ---- [GiftReceived]

std::optional<std::string> GiftReceived::ID() {
    // The getters that fill a field are non-const for that reason. The text is borrowed from the
    // library, so nothing is freed here.
    return Helpers::FieldCache::GetSetValue(id_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudGiftReceived_getID)(Ptr())); });
}
std::optional<std::string> GiftReceived::SendingUserID() {
    return Helpers::FieldCache::GetSetValue(sendingUserID_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudGiftReceived_getSendingUserID)(Ptr()));
    });
}
std::optional<std::string> GiftReceived::SendingUserName() {
    return Helpers::FieldCache::GetSetValue(sendingUserName_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudGiftReceived_getSendingUserName)(Ptr()));
    });
}
std::optional<std::string> GiftReceived::TransactionID() {
    return Helpers::FieldCache::GetSetValue(transactionID_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudGiftReceived_getTransactionID)(Ptr()));
    });
}
std::optional<std::string> GiftReceived::RewardID() {
    return Helpers::FieldCache::GetSetValue(rewardID_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudGiftReceived_getRewardIdentifier)(Ptr()));
    });
}
// The optional separates "not read yet" from a real zero: an amount of 0 is stored as a present
// value.
int32_t GiftReceived::RewardAmount() {
    return Helpers::FieldCache::GetSetValue(rewardAmount_, [this] {
        return std::optional<int32_t>(LATTICE_NATIVE(hxCloudGiftReceived_getRewardAmount)(Ptr()));
    });
}
// The two state flags are not kept in fields, because collecting a gift can change them during the
// wrapper's life.
bool GiftReceived::HasBeenActioned() const { return LATTICE_NATIVE(hxCloudGiftReceived_hasBeenActioned)(Ptr()) != 0; }
bool GiftReceived::HasBeenCollected() const { return LATTICE_NATIVE(hxCloudGiftReceived_hasBeenCollected)(Ptr()) != 0; }
// Returns the library's answer and updates no field; HasBeenCollected asks again by itself.
bool GiftReceived::Collect() const { return LATTICE_NATIVE(hxCloudGiftReceived_collect)(Ptr()) != 0; }
// The cast lets a const method call getters that fill their fields. It relies on the object not
// being created const, which holds for those made by GetOrSetReceivedGift. Fields not read yet
// cost a native call, so the handle must still be valid.
std::string GiftReceived::ToString() const {
    auto& self = const_cast<GiftReceived&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", self.ID()},
                                                             {"SendingUserID", self.SendingUserID()},
                                                             {"SendingUserName", self.SendingUserName()},
                                                             {"TransactionID", self.TransactionID()},
                                                             {"RewardID", self.RewardID()},
                                                             {"RewardAmount", std::to_string(self.RewardAmount())},
                                                             {"HasBeenActioned", FlagText(HasBeenActioned())},
                                                             {"HasBeenCollected", FlagText(HasBeenCollected())}});
}
GiftReceived::Events::Event& GiftReceived::Events::OnReceived() { return TouchedReceived().onReceived; }
GiftReceived::Events::Event& GiftReceived::Events::OnActioned() { return TouchedReceived().onActioned; }
GiftReceived::Events::Event& GiftReceived::Events::OnAccepted() { return TouchedReceived().onAccepted; }

// ---- [GiftSent]

std::optional<std::string> GiftSent::ReceivingUserID() {
    return Helpers::FieldCache::GetSetValue(receivingUserID_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudGiftSent_getReceivingUserID)(Ptr()));
    });
}
// Converted from seconds once; the field keeps the resulting DateTime, not the raw number.
DateTime GiftSent::SentTime() {
    return Helpers::FieldCache::GetSetValue(sentTime_, [this] {
        return std::optional<DateTime>(TimeFromSeconds(LATTICE_NATIVE(hxCloudGiftSent_getSentTime)(Ptr())));
    });
}
bool GiftSent::HasBeenSent() const { return LATTICE_NATIVE(hxCloudGiftSent_hasBeenSent)(Ptr()) != 0; }
std::string GiftSent::ToString() const {
    auto& self = const_cast<GiftSent&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ReceivingUserID", self.ReceivingUserID()},
                                                             {"SentTime", DateText(self.SentTime())},
                                                             {"HasBeenSent", FlagText(HasBeenSent())}});
}
// Has its own flag, so using it does not register the received-gift events. The lambda goes
// through RawSent, since calling OnSent there would re-enter call_once.
Helpers::CloudEvent<std::shared_ptr<GiftSent>>& GiftSent::Events::OnSent() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        PluginInterface::EnsureSetup();
        Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnGiftSent,
                                             Helpers::ForwardHandle(RawSent(), &GiftManager::GetOrSetSentGift));
    });
    return RawSent();
}

// ---- [GiftManager]

bool GiftManager::SendGift(const std::optional<std::string_view>& userID, const std::optional<std::string_view>& rewardID,
                           const int32_t rewardAmount) {
    // Called only for its side effect: the plugin must be set up before the native call.
    Caches();
    const Types::NativeUTF8String reward(rewardID);
    const Types::HXString user(userID);  // a missing id throws here; the reward copy is still freed
    // Both text copies are locals that live until the return, so their pointers stay valid
    // throughout the call.
    return LATTICE_NATIVE(cloudServices_sendGift)(user.Ptr(), reward.NativePtr(), rewardAmount) != 0;
}
bool GiftManager::AnyUncollectedGifts() {
    Caches();
    return LATTICE_NATIVE(cloudServices_giftsUncollected)() != 0;
}
// ReceivedGiftCache() is evaluated now, so setup happens when the sequence is made, while the
// native fetch waits for begin(). The final true makes the pass free the array. If the cache holds
// gifts A and B and a full pass meets B and C, A is dropped; a pass stopped early purges nothing.
Helpers::LazySequence<GiftReceived> GiftManager::ReceivedGifts() {
    return Helpers::TrackedListing(
        ReceivedGiftCache(), [](int32_t* length) { return LATTICE_NATIVE(cloudServices_giftsReceivedR)(length); },
        &GetOrSetReceivedGift, true);
}
Helpers::LazySequence<GiftSent> GiftManager::SentGifts() {
    return Helpers::TrackedListing(
        SentGiftCache(), [](int32_t* length) { return LATTICE_NATIVE(cloudServices_giftsSentR)(length); }, &GetOrSetSentGift, true);
}
// The factory passes false for releaseOnFinalize, so the wrapper is not asked to release the
// handle.
std::shared_ptr<GiftReceived> GiftManager::GetOrSetReceivedGift(const intptr_t handle) {
    return ReceivedGiftCache().GetOrAddCachedObject(handle, [](const intptr_t h) { return std::make_shared<GiftReceived>(h, false); });
}
std::shared_ptr<GiftSent> GiftManager::GetOrSetSentGift(const intptr_t handle) {
    return SentGiftCache().GetOrAddCachedObject(handle, [](const intptr_t h) { return std::make_shared<GiftSent>(h, false); });
}
ObjectFlatCache<GiftReceived>& GiftManager::ReceivedGiftCache() { return Caches().received; }
ObjectFlatCache<GiftSent>& GiftManager::SentGiftCache() { return Caches().sent; }

}  // namespace Lattice::Cloud::Gifts
