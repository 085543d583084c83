#pragma once
// Lattice::Social::Services::FriendsService: the player's friends as the library knows them.
// The base friends are the library's one list across all services; the friends of one
// service are each seen through their identity (mapping) on it. One Friend wrapper per
// friend handle for the process, one ServiceFriend per friend and service; profile pictures
// become sprites, cached per service under their size.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/NativeArrays.h"
#include "cloud/LazySequence.h"
#include "social/SocialServices.h"

namespace Lattice::Social::Services {

class FriendsService final : public SocialService {
public:
    using Sprite = Engine::UI::Sprite;
    using ProfileImageRequestResultDelegate = std::function<void(std::shared_ptr<Sprite> sprite)>;

    // A friend's identity on one service; its four values are read once (a missing text is
    // asked for again at the next read).
    class FriendMapping final : public Types::BaseObject {
    public:
        explicit FriendMapping(intptr_t handle) : BaseObject(handle) {}
        ServiceType GetServiceType();
        std::optional<std::string> SocialID();
        std::optional<std::string> Name();
        std::optional<std::string> SocialHash();
        void RequestProfileImage(int32_t requestedWidth, int32_t requestedHeight, ProfileImageRequestResultDelegate requestDelegate);
        std::shared_ptr<Sprite> GetProfileImage(int32_t requestedWidth, int32_t requestedHeight);
        std::string_view TypeName() const override { return "Lattice.Social.Services.FriendsService.FriendMapping"; }

    private:
        std::optional<ServiceType> serviceType_;
        std::optional<std::string> socialID_;
        std::optional<std::string> name_;
        std::optional<std::string> socialHash_;
    };

    class Friend final : public Types::BaseObject {
    public:
        explicit Friend(intptr_t handle) : BaseObject(handle) {}
        std::optional<std::string> UserID() const;
        std::optional<std::string> UserName() const;
        std::shared_ptr<Types::HXKeyedDataBlob> SummaryStatus() const;
        bool IsGameFriend() const;
        int32_t MappingCount() const;
        // By service: made on the first request, over whatever handle the library gives.
        std::shared_ptr<FriendMapping> GetFriendMapping(ServiceType serviceType);
        // By index: asked every time; a new handle replaces the mapping of its service.
        std::shared_ptr<FriendMapping> GetFriendMapping(int32_t mappingIndex);
        Helpers::LazySequence<FriendMapping> Mappings();
        std::string_view TypeName() const override { return "Lattice.Social.Services.FriendsService.Friend"; }

    private:
        std::map<int32_t, std::shared_ptr<FriendMapping>> mappingCache_;
    };

    class ServiceFriend {
    public:
        ServiceFriend(ServiceType serviceType, std::shared_ptr<Friend> baseFriend);
        const ServiceType ServiceType_;
        const std::shared_ptr<Friend> BaseFriend;
        std::optional<std::string> UserID() const { return BaseFriend->UserID(); }
        std::optional<std::string> UserName() const { return BaseFriend->UserName(); }
        std::shared_ptr<Types::HXKeyedDataBlob> SummaryStatus() const { return BaseFriend->SummaryStatus(); }
        bool IsGameFriend() const { return BaseFriend->IsGameFriend(); }
        std::optional<std::string> SocialID() const { return friendMapping_->SocialID(); }
        std::optional<std::string> Name() const { return friendMapping_->Name(); }
        std::optional<std::string> SocialHash() const { return friendMapping_->SocialHash(); }
        void RequestProfileImage(int32_t w, int32_t h, ProfileImageRequestResultDelegate d) const {
            friendMapping_->RequestProfileImage(w, h, std::move(d));
        }
        std::shared_ptr<Sprite> GetProfileImage(int32_t w, int32_t h) const { return friendMapping_->GetProfileImage(w, h); }

    private:
        std::shared_ptr<FriendMapping> friendMapping_;
    };

    explicit FriendsService(ServiceType serviceType);

    static int32_t BaseFriendCount();
    static std::shared_ptr<Friend> GetBaseFriend(int32_t friendIndex);
    static Helpers::LazySequence<Friend> BaseFriends();

    int32_t FriendCount() const;
    std::shared_ptr<ServiceFriend> GetFriend(int32_t friendIndex);
    Helpers::LazySequence<ServiceFriend> Friends();

    void RequestMyProfileImage(int32_t requestedWidth, int32_t requestedHeight, ProfileImageRequestResultDelegate requestDelegate);
    std::shared_ptr<Sprite> GetMyProfileImage(int32_t requestedWidth, int32_t requestedHeight);

    // "{0}x{1}": the size key of a request or of a sprite.
    static std::string GetCacheKey(int32_t width, int32_t height);
    static std::optional<std::string> GetCacheKey(const std::shared_ptr<Sprite>& sprite);
    static std::shared_ptr<Sprite> CreateProfileSprite(intptr_t imageObj, bool releaseOnFinalize);

    // What makes UI sprites of the pictures, handed down by the layer that owns the UI; without
    // one, pictures give none (logged).
    static void SetSpriteFactory(std::shared_ptr<const Types::SpriteFactory> factory);
    static const Types::SpriteFactory* GetSpriteFactory();

    std::map<std::string, std::shared_ptr<Sprite>> ProfileImageCache;

    std::string_view TypeName() const override { return "Lattice.Social.Services.FriendsService"; }

private:
    friend class FriendMapping;
    void CacheProfileSprite(const std::shared_ptr<Sprite>& profileSprite);
    std::map<const Friend*, std::shared_ptr<ServiceFriend>> serviceFriendCache_;
};

}  // namespace Lattice::Social::Services
