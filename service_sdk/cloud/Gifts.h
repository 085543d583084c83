#pragma once
// Lattice::Cloud::Gifts: gifts between users (a reward identifier and an amount). GiftManager
// sends a gift, tells whether uncollected gifts wait, and lists the gifts received and sent;
// GiftReceived collects one. Lists are lazy passes over tracked caches, as for friends.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "bridge/PluginHelpers.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"

namespace Lattice::Cloud::Gifts {

class GiftReceived final : public Types::HXObject {
public:
    GiftReceived(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    // Raised on this gift once GiftReceived::Events has been used.
    Helpers::CloudEvent<> OnActioned;
    Helpers::CloudEvent<> OnAccepted;

    std::optional<std::string> ID();
    std::optional<std::string> SendingUserID();
    std::optional<std::string> SendingUserName();
    std::optional<std::string> TransactionID();
    std::optional<std::string> RewardID();
    int32_t RewardAmount();
    bool HasBeenActioned() const;
    bool HasBeenCollected() const;
    bool Collect() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.Gifts.GiftReceived"; }

    class Events {
    public:
        using Event = Helpers::CloudEvent<std::shared_ptr<GiftReceived>>;
        static Event& OnReceived();
        static Event& OnActioned();
        static Event& OnAccepted();
    };

private:
    std::optional<std::string> id_;
    std::optional<std::string> sendingUserID_;
    std::optional<std::string> sendingUserName_;
    std::optional<std::string> transactionID_;
    std::optional<std::string> rewardID_;
    std::optional<int32_t> rewardAmount_;
};

class GiftSent final : public Types::HXObject {
public:
    GiftSent(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}
    std::optional<std::string> ReceivingUserID();
    DateTime SentTime();
    bool HasBeenSent() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.Gifts.GiftSent"; }

    class Events {
    public:
        static Helpers::CloudEvent<std::shared_ptr<GiftSent>>& OnSent();
    };

private:
    std::optional<std::string> receivingUserID_;
    std::optional<DateTime> sentTime_;
};

class GiftManager {
public:
    // A missing user id is a NullReferenceException; nothing is sent.
    static bool SendGift(const std::optional<std::string_view>& userID, const std::optional<std::string_view>& rewardID,
                         int32_t rewardAmount);
    static bool AnyUncollectedGifts();
    static Helpers::LazySequence<GiftReceived> ReceivedGifts();
    static Helpers::LazySequence<GiftSent> SentGifts();
    static std::shared_ptr<GiftReceived> GetOrSetReceivedGift(intptr_t handle);
    static std::shared_ptr<GiftSent> GetOrSetSentGift(intptr_t handle);
    static Helpers::ObjectFlatCache<GiftReceived>& ReceivedGiftCache();
    static Helpers::ObjectFlatCache<GiftSent>& SentGiftCache();
};

}  // namespace Lattice::Cloud::Gifts
