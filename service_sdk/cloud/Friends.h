#pragma once
// Lattice::Cloud::Friends: friend requests and the cloud friend list. FriendsManager sends
// requests, removes friends, reports the counters and lists the requests received, the
// requests sent and the friends; FriendRequest accepts or declines one request. The lists
// are lazy: each pass asks the library once, and a complete pass leaves its cache holding
// exactly the wrappers it met.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "bridge/PluginHelpers.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"

namespace Lattice::Social {

// A friend known to the native library, borrowed; also the element of the cloud friend list.
class FriendsService {
public:
    class Friend final : public Types::BaseObject {
    public:
        explicit Friend(intptr_t handle) : BaseObject(handle) {}
        bool IsValid() const { return Ptr() != 0; }
        std::string_view TypeName() const override { return "Lattice.Social.FriendsService.Friend"; }
    };
};

}  // namespace Lattice::Social

namespace Lattice::Cloud::Friends {

class FriendRequest final : public Types::HXObject {
public:
    FriendRequest(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    // Raised on this request once FriendRequest::Events has been used.
    Helpers::CloudEvent<> OnRequestActioned;
    Helpers::CloudEvent<> OnRequestAccepted;
    Helpers::CloudEvent<> OnRequestDeclined;

    std::optional<std::string> UserID();
    std::optional<std::string> UserName();
    DateTime ExpiryTime();
    bool IsReceivedFromAnotherUser();
    bool HasBeenActioned() const;
    bool HasBeenAccepted() const;
    bool HasBeenDeclined() const;
    // A request this user sent cannot be accepted or declined: std::logic_error.
    bool Accept();
    bool Decline();
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.Friends.FriendRequest"; }

    class Events {
    public:
        using Event = Helpers::CloudEvent<std::shared_ptr<FriendRequest>>;
        // Touching any registers the library's five friend-request events, once.
        static Event& OnRequestReceived();
        static Event& OnRequestActioned();
        static Event& OnRequestAccepted();
        static Event& OnRequestDeclined();
        static Event& OnRequestSent();
    };

private:
    std::optional<std::string> userID_;
    std::optional<std::string> userName_;
    std::optional<DateTime> expiryTime_;
    std::optional<bool> isReceivedFromAnotherUser_;
};

class FriendsManager {
public:
    // A missing user id is a NullReferenceException, before any call.
    static bool SendFriendRequest(const std::optional<std::string_view>& userID);
    // A missing friend is a NullReferenceException, before any call.
    static bool RemoveFriend(const std::shared_ptr<Social::FriendsService::Friend>& friendRecord);
    static bool AnyFriendRequestsReceived();
    static int32_t NumberOfFriendsInvited();
    static int32_t NumberOfFriendInvitesAccepted();
    static int32_t NumberOfFriends();
    static Helpers::LazySequence<FriendRequest> ReceivedRequests();
    static Helpers::LazySequence<FriendRequest> SentRequests();
    static Helpers::LazySequence<Social::FriendsService::Friend> Friends();

    static std::shared_ptr<FriendRequest> GetOrSetReceivedFriendRequest(intptr_t handle);
    static std::shared_ptr<FriendRequest> GetOrSetSentFriendRequest(intptr_t handle);
    static std::shared_ptr<Social::FriendsService::Friend> GetOrSetFriend(intptr_t handle);
    static Helpers::ObjectFlatCache<FriendRequest>& ReceivedRequestCache();
    static Helpers::ObjectFlatCache<FriendRequest>& SentRequestCache();
    static Helpers::ObjectFlatCache<Social::FriendsService::Friend>& FriendsCache();
};

}  // namespace Lattice::Cloud::Friends
