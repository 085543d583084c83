/*
 * Wraps friend requests and friends of the native library, keeping one cached wrapper per handle.
 * Manager calls go through Caches(), whose first use makes the caches and sets the SDK up. A
 * native request event is turned into the cached wrapper and raised on the class event; for
 * actioned, accepted and declined requests, a built-in first handler then raises the same event on
 * the request itself. That link depends on the cache, since handlers sit on a particular wrapper
 * object.
 */
#include "cloud/Friends.h"

#include <mutex>
#include <stdexcept>

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/CloudServices.h"
#include "cloud/NativeText.h"

namespace Lattice::Cloud::Friends {

namespace {

using Helpers::ObjectFlatCache;
using Social::FriendsService;

// The three caches, made in this order on first use of the manager.
struct FriendCaches {
    ObjectFlatCache<FriendRequest> received{true};
    ObjectFlatCache<FriendRequest> sent{true};
    ObjectFlatCache<FriendsService::Friend> friends{true};
};
FriendCaches& Caches() {
    // The static makes concurrent first callers wait until both the caches and the setup are
    // ready. EnsureSetup must not lead back into Caches(), because entering a static's own
    // initialiser again is undefined.
    static auto* const caches = [] {
        auto* const made = new FriendCaches();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

// Shared by the received and the sent cache. The false leaves the native request with the library.
std::shared_ptr<FriendRequest> MakeRequest(const intptr_t handle) { return std::make_shared<FriendRequest>(handle, false); }

struct RequestEvents {
    FriendRequest::Events::Event onRequestReceived;
    FriendRequest::Events::Event onRequestActioned;
    FriendRequest::Events::Event onRequestAccepted;
    FriendRequest::Events::Event onRequestDeclined;
    FriendRequest::Events::Event onRequestSent;
};
RequestEvents& RawEvents() {
    static auto* const events = new RequestEvents();
    return *events;
}

// Runs once, inside the call_once of Touched(), and so takes the events from RawEvents(); calling
// Touched() here would deadlock.
void RegisterRequestEvents() {
    RequestEvents& e = RawEvents();
    // The class events' own first handlers raise the request's own events.
    e.onRequestActioned.Add(Helpers::RaiseOwnEvent(&FriendRequest::OnRequestActioned));
    // Added before the accessor returns the event, so it comes first in the list: handlers on the
    // request itself run before those a caller adds to the class event. It also means
    // HasHandlers() is true for these three events, so a wrapper is made even if no caller
    // listens. Received and sent requests have no such handler and are skipped while nobody
    // listens.
    e.onRequestAccepted.Add(Helpers::RaiseOwnEvent(&FriendRequest::OnRequestAccepted));
    e.onRequestDeclined.Add(Helpers::RaiseOwnEvent(&FriendRequest::OnRequestDeclined));
    // The SDK is set up before any callback is registered with it.
    PluginInterface::EnsureSetup();
    using Id = Helpers::EventManager::EventID;
    // Every event takes its wrapper from the received-request cache.
    const auto forward = [](FriendRequest::Events::Event& event) {
        // Passes the cache lookup as a function pointer; ForwardHandle calls it only when the
        // event has handlers. The event is held by reference, which lasts because RawEvents()
        // never deletes it.
        return Helpers::ForwardHandle(event, &FriendsManager::GetOrSetReceivedFriendRequest);
    };
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnFriendRequestReceived, forward(e.onRequestReceived));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnFriendRequestActioned, forward(e.onRequestActioned));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnFriendRequestAccepted, forward(e.onRequestAccepted));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnFriendRequestDeclined, forward(e.onRequestDeclined));
    Helpers::EventManager::RegisterEvent(Id::Cloud_OnFriendRequestSent, forward(e.onRequestSent));
}

RequestEvents& Touched() {
    static std::once_flag registered;
    // Later calls skip the registration, so the built-in handlers are added once and a request's
    // own event is raised once per native event.
    std::call_once(registered, RegisterRequestEvents);
    return RawEvents();
}

}  // namespace

// ---- [FriendRequest]

std::optional<std::string> FriendRequest::UserID() {
    // Kept in the wrapper after the first read, so later reads make no foreign call.
    return Helpers::FieldCache::GetSetValue(userID_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudFriendRequest_getUserID)(Ptr())); });
}
std::optional<std::string> FriendRequest::UserName() {
    return Helpers::FieldCache::GetSetValue(userName_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudFriendRequest_getUserName)(Ptr()));
    });
}
DateTime FriendRequest::ExpiryTime() {
    return Helpers::FieldCache::GetSetValue(expiryTime_, [this] {
        // The library's seconds are turned into a DateTime once. The optional lets the cache tell
        // a stored time from one not yet read.
        return std::optional<DateTime>(TimeFromSeconds(LATTICE_NATIVE(hxCloudFriendRequest_getExpiryTime)(Ptr())));
    });
}
bool FriendRequest::IsReceivedFromAnotherUser() {
    return Helpers::FieldCache::GetSetValue(isReceivedFromAnotherUser_, [this] {
        // The optional matters here: a stored false is a value, not an empty field, so a request
        // sent by this user is not asked about again.
        return std::optional<bool>(LATTICE_NATIVE(hxCloudFriendRequest_isReceivedFromAnotherUser)(Ptr()) != 0);
    });
}
// These three flags are asked afresh at each call and not cached, because they change when the
// request is answered; a stored false would hide that.
bool FriendRequest::HasBeenActioned() const { return LATTICE_NATIVE(hxCloudFriendRequest_hasBeenActioned)(Ptr()) != 0; }
bool FriendRequest::HasBeenAccepted() const { return LATTICE_NATIVE(hxCloudFriendRequest_hasBeenAccepted)(Ptr()) != 0; }
bool FriendRequest::HasBeenDeclined() const { return LATTICE_NATIVE(hxCloudFriendRequest_hasBeenDeclined)(Ptr()) != 0; }

bool FriendRequest::Accept() {
    // The direction is checked before the foreign call, and a request sent by this user throws. A
    // false result is different: the library was asked and said no.
    if (!IsReceivedFromAnotherUser()) throw std::logic_error("Cannot accept a friend request that was sent from this user!");
    return LATTICE_NATIVE(hxCloudFriendRequest_accept)(Ptr()) != 0;
}
bool FriendRequest::Decline() {
    if (!IsReceivedFromAnotherUser()) throw std::logic_error("Cannot decline a friend request that was sent from this user!");
    return LATTICE_NATIVE(hxCloudFriendRequest_decline)(Ptr()) != 0;
}

std::string FriendRequest::ToString() const {
    // The cached getters fill fields and so are not const; the cast lets this const method use
    // them. Printing a request can therefore store its user id, name, expiry time and direction,
    // while the three state flags are read anew each time.
    auto& self = const_cast<FriendRequest&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"UserID", self.UserID()},
                                                             {"UserName", self.UserName()},
                                                             {"ExpiryTime", DateText(self.ExpiryTime())},
                                                             {"IsReceivedFromAnotherUser", FlagText(self.IsReceivedFromAnotherUser())},
                                                             {"HasBeenActioned", FlagText(HasBeenActioned())},
                                                             {"HasBeenAccepted", FlagText(HasBeenAccepted())},
                                                             {"HasBeenDeclined", FlagText(HasBeenDeclined())}});
}

// Taking the reference registers all five request events, whichever is asked for.
FriendRequest::Events::Event& FriendRequest::Events::OnRequestReceived() { return Touched().onRequestReceived; }
FriendRequest::Events::Event& FriendRequest::Events::OnRequestActioned() { return Touched().onRequestActioned; }
FriendRequest::Events::Event& FriendRequest::Events::OnRequestAccepted() { return Touched().onRequestAccepted; }
FriendRequest::Events::Event& FriendRequest::Events::OnRequestDeclined() { return Touched().onRequestDeclined; }
FriendRequest::Events::Event& FriendRequest::Events::OnRequestSent() { return Touched().onRequestSent; }

// ---- [FriendsManager]

bool FriendsManager::SendFriendRequest(const std::optional<std::string_view>& userID) {
    // The result is dropped on purpose: the call is here for the setup that comes with the first
    // use, as in the other manager calls below.
    Caches();
    // The optional is passed on as it is, without the empty-text replacement used by SetGamerName.
    const Types::HXString user(userID);
    return LATTICE_NATIVE(cloudServices_sendFriendRequest)(user.Ptr()) != 0;
}
bool FriendsManager::RemoveFriend(const std::shared_ptr<FriendsService::Friend>& friendRecord) {
    Caches();
    // The record is turned into its handle before the call; the false or true returned is the
    // library's answer.
    return LATTICE_NATIVE(cloudServices_removeFriend)(Types::ToHandle(friendRecord)) != 0;
}
bool FriendsManager::AnyFriendRequestsReceived() {
    Caches();
    return LATTICE_NATIVE(cloudServices_friendRequestsReceived)() != 0;
}
int32_t FriendsManager::NumberOfFriendsInvited() {
    Caches();
    // Counts come straight from the library and not from the caches, so they do not depend on
    // which wrappers have been made.
    return LATTICE_NATIVE(cloudServices_getNumberFriendsInvited)();
}
int32_t FriendsManager::NumberOfFriendInvitesAccepted() {
    Caches();
    return LATTICE_NATIVE(cloudServices_getNumberFriendsInvitesAccepted)();
}
int32_t FriendsManager::NumberOfFriends() {
    Caches();
    return LATTICE_NATIVE(cloudServices_getNumberFriends)();
}

Helpers::LazySequence<FriendRequest> FriendsManager::ReceivedRequests() {
    // The native call returns an array of handles and writes its length through the pointer; each
    // handle becomes a wrapper through the given lookup. The last argument tells whether the array
    // is ours to release: true here and for sent requests, false for friends. It must match the
    // native entry, since releasing the library's own array would break it.
    return Helpers::TrackedListing(
        ReceivedRequestCache(), [](int32_t* length) { return LATTICE_NATIVE(cloudServices_friendRequestsReceivedR)(length); },
        &GetOrSetReceivedFriendRequest, true);
}
Helpers::LazySequence<FriendRequest> FriendsManager::SentRequests() {
    return Helpers::TrackedListing(
        SentRequestCache(), [](int32_t* length) { return LATTICE_NATIVE(cloudServices_friendRequestsSentR)(length); },
        &GetOrSetSentFriendRequest, true);
}
// The friend list's array stays the library's.
Helpers::LazySequence<FriendsService::Friend> FriendsManager::Friends() {
    return Helpers::TrackedListing(
        FriendsCache(), [](int32_t* length) { return LATTICE_NATIVE(cloudServices_friendList)(length); }, &GetOrSetFriend, false);
}

std::shared_ptr<FriendRequest> FriendsManager::GetOrSetReceivedFriendRequest(const intptr_t handle) {
    // A handle already cached gives the same wrapper, and MakeRequest runs only for a new one. A
    // caller who listed a request and added handlers to it thus hears its events; a second wrapper
    // would have an empty event list of its own.
    return ReceivedRequestCache().GetOrAddCachedObject(handle, &MakeRequest);
}
std::shared_ptr<FriendRequest> FriendsManager::GetOrSetSentFriendRequest(const intptr_t handle) {
    return SentRequestCache().GetOrAddCachedObject(handle, &MakeRequest);
}
std::shared_ptr<FriendsService::Friend> FriendsManager::GetOrSetFriend(const intptr_t handle) {
    // The lambda adapts the constructor to the handle-to-wrapper form the cache expects.
    return FriendsCache().GetOrAddCachedObject(handle, [](const intptr_t h) { return std::make_shared<FriendsService::Friend>(h); });
}
// Going through Caches() means a lookup made by an event callback sets everything up just as a
// manager call does.
ObjectFlatCache<FriendRequest>& FriendsManager::ReceivedRequestCache() { return Caches().received; }
ObjectFlatCache<FriendRequest>& FriendsManager::SentRequestCache() { return Caches().sent; }
ObjectFlatCache<FriendsService::Friend>& FriendsManager::FriendsCache() { return Caches().friends; }

}  // namespace Lattice::Cloud::Friends
