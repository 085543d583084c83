#include "social/FriendsService.h"

#include "bridge/Caches.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "engine/Format.h"
#include "engine/Log.h"

namespace Lattice::Social::Services {

using Types::NativeUTF8String;

namespace {

Helpers::ObjectFlatCache<FriendsService::Friend>& FriendsCache() {
    static auto* const cache = new Helpers::ObjectFlatCache<FriendsService::Friend>(false);
    return *cache;
}

std::shared_ptr<FriendsService::Friend> FriendOf(const intptr_t handle) {
    return FriendsCache().GetOrAddCachedObject(handle, [](const intptr_t h) { return std::make_shared<FriendsService::Friend>(h); });
}

std::optional<std::string> Borrowed(const char* text) { return NativeUTF8String::ConvertFromNativeUTF8(text, false); }

// Items 0 .. count - 1, the count read at the first step.
template <class T>
class IndexPass final : public Helpers::SequencePass<T> {
public:
    IndexPass(std::function<int32_t()> count, std::function<std::shared_ptr<T>(int32_t)> item)
        : count_(std::move(count)), item_(std::move(item)) {}
    bool Next(std::shared_ptr<T>& element) override {
        if (!total_) total_ = count_();
        if (index_ >= *total_) return false;
        element = item_(index_++);
        return true;
    }

private:
    std::function<int32_t()> count_;
    std::function<std::shared_ptr<T>(int32_t)> item_;
    std::optional<int32_t> total_;
    int32_t index_ = 0;
};

template <class T>
Helpers::LazySequence<T> Indexed(std::function<int32_t()> count, std::function<std::shared_ptr<T>(int32_t)> item) {
    return Helpers::LazySequence<T>([count = std::move(count), item = std::move(item)] {
        return std::make_shared<IndexPass<T>>(count, item);
    });
}

}  // namespace

// ---- [FriendsService]

FriendsService::FriendsService(const ServiceType serviceType)
    : SocialService(LATTICE_NATIVE(hxSocialFriends_getSocialFriends)(static_cast<int32_t>(serviceType)), serviceType) {}

int32_t FriendsService::BaseFriendCount() { return LATTICE_NATIVE(hxSocialFriends_getBaseFriendCount)(); }

std::shared_ptr<FriendsService::Friend> FriendsService::GetBaseFriend(const int32_t friendIndex) {
    return FriendOf(LATTICE_NATIVE(hxSocialFriends_getBaseFriend)(friendIndex));
}

Helpers::LazySequence<FriendsService::Friend> FriendsService::BaseFriends() {
    return Indexed<Friend>(&BaseFriendCount, &GetBaseFriend);
}

int32_t FriendsService::FriendCount() const { return LATTICE_NATIVE(hxSocialFriends_getFriendCount)(Ptr()); }

std::shared_ptr<FriendsService::ServiceFriend> FriendsService::GetFriend(const int32_t friendIndex) {
    const auto baseFriend = FriendOf(LATTICE_NATIVE(hxSocialFriends_getFriend)(Ptr(), friendIndex));
    auto& slot = serviceFriendCache_[baseFriend.get()];
    if (!slot) slot = std::make_shared<ServiceFriend>(Service(), baseFriend);
    return slot;
}

Helpers::LazySequence<FriendsService::ServiceFriend> FriendsService::Friends() {
    return Indexed<ServiceFriend>([this] { return FriendCount(); }, [this](const int32_t i) { return GetFriend(i); });
}

std::string FriendsService::GetCacheKey(const int32_t width, const int32_t height) { return Engine::Format("{0}x{1}", width, height); }

std::optional<std::string> FriendsService::GetCacheKey(const std::shared_ptr<Sprite>& sprite) {
    const Types::SpriteFactory* const factory = GetSpriteFactory();
    if (!sprite || factory == nullptr) return std::nullopt;
    const auto [width, height] = factory->SizeOf(*sprite);
    return GetCacheKey(width, height);
}

namespace {

std::shared_ptr<const Types::SpriteFactory>& Factory() {
    static auto* const factory = new std::shared_ptr<const Types::SpriteFactory>();
    return *factory;
}

void Name(const std::shared_ptr<FriendsService::Sprite>& sprite, std::string name) {
    if (const Types::SpriteFactory* const factory = FriendsService::GetSpriteFactory()) factory->SetName(*sprite, std::move(name));
}

}  // namespace

void FriendsService::SetSpriteFactory(std::shared_ptr<const Types::SpriteFactory> factory) { Factory() = std::move(factory); }
const Types::SpriteFactory* FriendsService::GetSpriteFactory() { return Factory().get(); }

std::shared_ptr<FriendsService::Sprite> FriendsService::CreateProfileSprite(const intptr_t imageObj, const bool releaseOnFinalize) {
    if (imageObj == 0) return nullptr;
    const Types::HXImage image(imageObj, releaseOnFinalize);
    const Types::SpriteFactory* const factory = GetSpriteFactory();
    if (factory == nullptr) {
        Engine::Log::Warning("No sprite factory is set: the profile picture is not shown.");
        return nullptr;
    }
    return image.CreateSprite(*factory);
}

std::shared_ptr<FriendsService::Sprite> FriendsService::GetMyProfileImage(const int32_t requestedWidth, const int32_t requestedHeight) {
    const std::string key = GetCacheKey(requestedWidth, requestedHeight);
    if (const auto it = ProfileImageCache.find(key); it != ProfileImageCache.end()) return it->second;
    const auto sprite = CreateProfileSprite(LATTICE_NATIVE(hxSocialFriends_getMyProfileImageR)(Ptr(), requestedWidth, requestedHeight), true);
    if (!sprite) return nullptr;
    Name(sprite, Engine::Format("myprofile-{0}", key));
    ProfileImageCache[key] = sprite;
    return sprite;
}

void FriendsService::CacheProfileSprite(const std::shared_ptr<Sprite>& profileSprite) {
    if (!profileSprite) return;
    const std::string key = GetCacheKey(profileSprite).value_or("");
    Name(profileSprite, Engine::Format("myprofile-{0}", key));
    ProfileImageCache[key] = profileSprite;
}

void FriendsService::RequestMyProfileImage(const int32_t requestedWidth, const int32_t requestedHeight,
                                           ProfileImageRequestResultDelegate requestDelegate) {
    const int32_t callbackID = Helpers::DelegateWrapper::CacheDelegate<Helpers::DelegateShape::P>(
        [this, requestDelegate = std::move(requestDelegate)](const intptr_t image) {
            const auto sprite = CreateProfileSprite(image, false);
            CacheProfileSprite(sprite);
            if (requestDelegate) requestDelegate(sprite);
        },
        true);
    LATTICE_NATIVE(hxSocialFriends_requestMyProfileImage)(Ptr(), requestedWidth, requestedHeight, callbackID);
}

// ---- [Friend]

std::optional<std::string> FriendsService::Friend::UserID() const { return Borrowed(LATTICE_NATIVE(hxSocialFriend_getUserID)(Ptr())); }
std::optional<std::string> FriendsService::Friend::UserName() const {
    return Borrowed(LATTICE_NATIVE(hxSocialFriend_getUserName)(Ptr()));
}
std::shared_ptr<Types::HXKeyedDataBlob> FriendsService::Friend::SummaryStatus() const {
    return Helpers::HXObjectExtensions::SafeNull(
        std::make_shared<Types::HXKeyedDataBlob>(LATTICE_NATIVE(hxSocialFriend_getSummaryStatus)(Ptr()), false));
}
bool FriendsService::Friend::IsGameFriend() const { return LATTICE_NATIVE(hxSocialFriend_isGameFriend)(Ptr()) != 0; }
int32_t FriendsService::Friend::MappingCount() const { return LATTICE_NATIVE(hxSocialFriend_getMappingCount)(Ptr()); }

std::shared_ptr<FriendsService::FriendMapping> FriendsService::Friend::GetFriendMapping(const ServiceType serviceType) {
    auto& slot = mappingCache_[static_cast<int32_t>(serviceType)];
    if (!slot) {
        slot = std::make_shared<FriendMapping>(
            LATTICE_NATIVE(hxSocialFriend_getFriendMappingByService)(Ptr(), static_cast<int32_t>(serviceType)));
    }
    return slot;
}

std::shared_ptr<FriendsService::FriendMapping> FriendsService::Friend::GetFriendMapping(const int32_t mappingIndex) {
    const intptr_t handle = LATTICE_NATIVE(hxSocialFriend_getFriendMappingByIndex)(Ptr(), mappingIndex);
    for (const auto& [type, mapping] : mappingCache_) {
        if (mapping && mapping->Ptr() == handle) return mapping;
    }
    auto mapping = std::make_shared<FriendMapping>(handle);
    mappingCache_[static_cast<int32_t>(mapping->GetServiceType())] = mapping;
    return mapping;
}

Helpers::LazySequence<FriendsService::FriendMapping> FriendsService::Friend::Mappings() {
    return Indexed<FriendMapping>([this] { return MappingCount(); }, [this](const int32_t i) { return GetFriendMapping(i); });
}

FriendsService::ServiceFriend::ServiceFriend(const ServiceType serviceType, std::shared_ptr<Friend> baseFriend)
    : ServiceType_(serviceType), BaseFriend(std::move(baseFriend)), friendMapping_(BaseFriend->GetFriendMapping(serviceType)) {}

// ---- [FriendMapping]

SocialService::ServiceType FriendsService::FriendMapping::GetServiceType() {
    if (!serviceType_) serviceType_ = static_cast<ServiceType>(LATTICE_NATIVE(hxSocialFriendMapping_getServiceType)(Ptr()));
    return *serviceType_;
}
std::optional<std::string> FriendsService::FriendMapping::SocialID() {
    if (!socialID_) socialID_ = Borrowed(LATTICE_NATIVE(hxSocialFriendMapping_getSocialID)(Ptr()));
    return socialID_;
}
std::optional<std::string> FriendsService::FriendMapping::Name() {
    if (!name_) name_ = Borrowed(LATTICE_NATIVE(hxSocialFriendMapping_getName)(Ptr()));
    return name_;
}
std::optional<std::string> FriendsService::FriendMapping::SocialHash() {
    if (!socialHash_) socialHash_ = Borrowed(LATTICE_NATIVE(hxSocialFriendMapping_getSocialHash)(Ptr()));
    return socialHash_;
}

namespace {

// A friend's picture goes in the cache of the friends service of its identity's type, under
// "{SocialID}-{size of the sprite}". Without that service there is nowhere to keep it.
void StoreFriendSprite(FriendsService::FriendMapping& mapping, const std::shared_ptr<FriendsService::Sprite>& sprite) {
    if (!sprite) return;
    const std::string name =
        Engine::Format("{0}-{1}", mapping.SocialID().value_or(""), FriendsService::GetCacheKey(sprite).value_or(""));
    Name(sprite, name);
    if (const auto service = SocialServices::GetFriendsService(mapping.GetServiceType())) service->ProfileImageCache[name] = sprite;
}

}  // namespace

std::shared_ptr<FriendsService::Sprite> FriendsService::FriendMapping::GetProfileImage(const int32_t requestedWidth,
                                                                                      const int32_t requestedHeight) {
    const auto service = SocialServices::GetFriendsService(GetServiceType());
    const std::string key = Engine::Format("{0}-{1}", SocialID().value_or(""), GetCacheKey(requestedWidth, requestedHeight));
    if (service) {
        if (const auto it = service->ProfileImageCache.find(key); it != service->ProfileImageCache.end()) return it->second;
    }
    const auto sprite = CreateProfileSprite(LATTICE_NATIVE(hxSocialFriend_getProfileImageR)(Ptr(), requestedWidth, requestedHeight), true);
    StoreFriendSprite(*this, sprite);
    return sprite;
}

void FriendsService::FriendMapping::RequestProfileImage(const int32_t requestedWidth, const int32_t requestedHeight,
                                                        ProfileImageRequestResultDelegate requestDelegate) {
    const int32_t callbackID = Helpers::DelegateWrapper::CacheDelegate<Helpers::DelegateShape::P>(
        [this, requestDelegate = std::move(requestDelegate)](const intptr_t image) {
            const auto sprite = CreateProfileSprite(image, false);
            StoreFriendSprite(*this, sprite);
            if (requestDelegate) requestDelegate(sprite);
        },
        true);
    LATTICE_NATIVE(hxSocialFriend_requestProfileImage)(Ptr(), requestedWidth, requestedHeight, callbackID);
}

}  // namespace Lattice::Social::Services
