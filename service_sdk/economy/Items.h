#pragma once
// Lattice::Economy items: item definitions (VirtualItemInfo) found by ID and by item group,
// flash sales of them, and the owned items (VirtualItem) the inventories hold. One wrapper
// stands for each native definition, sale and item for the run.
//
//   const auto unlimited = VirtualItemInfoCollection::GetVirtualItemInfo("UnlimitedEnergyItem");
//   std::shared_ptr<VirtualItem> item;
//   if (unlimited->Gift(item, InventoryCollection::Root(), false, true, false)) { ... }
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"
#include "economy/Currency.h"

namespace Lattice::Economy {

class Inventory;
class VirtualItem;

class VirtualItemInfo final : public Types::HXObject {
public:
    VirtualItemInfo(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    std::optional<std::string> ID();
    std::optional<std::string> ItemGroupID();
    bool IsConsumable();
    // The library's units, "Seconds" for its "_Minutes_"; none for an item that is not consumable.
    std::optional<std::string> ConsumptionUnits();
    Currency::CurrencyPairVariable PurchaseCurrency() const;
    std::shared_ptr<Currency> RushCurrency() const;
    bool IsOnSale() const;
    int32_t ConsumableLife() const;
    int32_t LevelAvailableAt() const;
    int32_t InventorySlotCount() const;
    float XPMultiplier() const;
    // A copy of the library's values at every read; none when it has none.
    std::optional<std::vector<int32_t>> GamePerformanceData() const;
    TimeSpan DeliveryTime() const;
    bool IsMultipleOwnershipAllowed() const;

    // A missing inventory or currency is NullReferenceException; the flags go to the library as given.
    bool CanBuy(const std::shared_ptr<Inventory>& inventory) const;
    float GetCurrencyMultiplier(const std::shared_ptr<Currency>& currency) const;
    float GetCurrencyMultiplier(const std::optional<std::string_view>& currencyID) const;
    int32_t GetCurrencyBonus(const std::shared_ptr<Currency>& currency) const;
    int32_t GetCurrencyBonus(const std::optional<std::string_view>& currencyID) const;
    bool Buy(const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip) const;
    bool Buy(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip) const;
    bool BuyVariable(int32_t cost, const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip) const;
    bool BuyVariable(std::shared_ptr<VirtualItem>& newItem, int32_t cost, const std::shared_ptr<Inventory>& inventory, bool overwrite,
                     bool autoEquip) const;
    bool Gift(const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip, bool overrideDependency) const;
    bool Gift(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip,
              bool overrideDependency) const;

    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.VirtualItemInfo"; }

private:
    std::optional<std::string> id_;
    std::optional<std::string> itemGroupID_;
    std::optional<std::string> consumptionUnits_;
    std::optional<bool> isConsumable_;
};

class VirtualItemInfoCollection {
public:
    class VirtualItemInfoGroup {
    public:
        explicit VirtualItemInfoGroup(std::string groupID) : GroupID(std::move(groupID)) {}
        const std::string GroupID;
        Helpers::ObjectListCache<VirtualItemInfo> ListCache;

        int32_t VirtualItemInfoCount();
        // index within 0 .. max(0, VirtualItemInfoCount - 1), else ArgumentOutOfRangeException.
        std::shared_ptr<VirtualItemInfo> GetVirtualItemInfo(int32_t index);
        Helpers::LazySequence<VirtualItemInfo>::Iterator begin();
        Helpers::LazySequence<VirtualItemInfo>::Iterator end() const { return {}; }
    };

    // ArgumentException "Object with ID {0} was not found." ("id") for an unknown ID.
    static std::shared_ptr<VirtualItemInfo> GetVirtualItemInfo(std::string_view id);
    static std::shared_ptr<VirtualItemInfo> GetVirtualItemInfo(const char* id);
    static std::shared_ptr<VirtualItemInfo> GetVirtualItemInfo(const std::string& id) { return GetVirtualItemInfo(std::string_view(id)); }
    static std::shared_ptr<VirtualItemInfo> GetOrSetVirtualItemInfo(intptr_t handle);
    static int32_t VirtualItemGroupCount();
    // Made without asking the library whether the group exists.
    static std::shared_ptr<VirtualItemInfoGroup> GetVirtualItemInfoGroup(std::string_view groupID);
    static std::shared_ptr<VirtualItemInfoGroup> GetVirtualItemInfoGroup(const char* groupID);
    static std::shared_ptr<VirtualItemInfoGroup> GetVirtualItemInfoGroup(const std::string& groupID) {
        return GetVirtualItemInfoGroup(std::string_view(groupID));
    }
    // Null outside 0 .. VirtualItemGroupCount - 1.
    static std::shared_ptr<VirtualItemInfoGroup> GetVirtualItemInfoGroup(int32_t groupIndex);
    static Helpers::LazySequence<VirtualItemInfoGroup> VirtualItemGroups();
};

class FlashSaleInfo final : public Types::HXObject {
public:
    enum class FlashSalePriority : int32_t { Lowest = 0, Low = 1, Medium = 2, High = 3, Highest = 4 };

    FlashSaleInfo(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    std::optional<std::string> ID();
    std::optional<std::string> GroupID();
    std::shared_ptr<VirtualItemInfo> OfferItem();
    // In the offer item's purchase currency.
    Currency::CurrencyPair OfferPrice();
    bool CanAfford() const;
    float DiscountPercentage() const;
    FlashSalePriority Priority() const;
    bool CanBeOffered(bool overrideDependency) const;
    bool Buy(const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip, bool overrideDependency) const;
    bool Buy(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, bool overwrite, bool autoEquip,
             bool overrideDependency) const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.FlashSaleInfo"; }

private:
    std::optional<std::string> id_;
    std::optional<std::string> groupID_;
    std::shared_ptr<VirtualItemInfo> offerItem_;
};

std::string_view ToString(FlashSaleInfo::FlashSalePriority priority);

class FlashSaleInfoCollection {
public:
    // ArgumentException "Object with ID {0} was not found." ("groupID") when the group has no sale now.
    static std::shared_ptr<FlashSaleInfo> GetPreferredFlashSale(const std::optional<std::string_view>& groupID, bool overrideDependency);
};

class VirtualItem final : public Types::HXObject {
public:
    // Raised once VirtualItem::Events has been used.
    Helpers::CloudEvent<> OnEquip;
    Helpers::CloudEvent<> OnUnequip;
    Helpers::CloudEvent<> OnBurn;
    Helpers::CloudEvent<> OnDelivered;
    Helpers::CloudEvent<> OnConsume;

    std::shared_ptr<VirtualItemInfo> Info() const;
    int32_t RemainingConsumableLife() const;
    TimeSpan RemainingDeliveryTime() const;
    bool IsDelivered() const;
    bool IsEquipped() const;
    bool CanRushBuy() const;
    // The rush currency with its price for the delivery time left; none without a rush currency.
    std::optional<Currency::CurrencyPair> RushCurrency() const;
    // The item's own inventory wrapper, kept once found.
    std::shared_ptr<Economy::Inventory> Inventory();
    void ForceDelivery() const;
    bool RushBuy() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.VirtualItem"; }

    // The one wrapper of a handle; null for 0.
    static std::shared_ptr<VirtualItem> GetOrAddVirtualItem(intptr_t handle);

    class Events {
    public:
        using Event = Helpers::CloudEvent<std::shared_ptr<VirtualItem>>;
        // Touching any registers the library's six item events, once.
        static Event& OnGranted();
        static Event& OnBuy();
        static Event& OnGift();
        static Event& OnEquip();
        static Event& OnUnequip();
        static Event& OnBurn();
        static Event& OnDelivered();
        static Event& OnConsume();
        static void RaiseOnBuy(const std::shared_ptr<VirtualItem>& virtualItem);
        static void RaiseOnGift(const std::shared_ptr<VirtualItem>& virtualItem);
    };

    explicit VirtualItem(intptr_t handle) : HXObject(handle, false) {}

private:
    std::shared_ptr<Economy::Inventory> inventory_;
};

}  // namespace Lattice::Economy
