/*
 * Declares wrappers over the library's inventory and slot handles. Control starts at the static
 * InventoryCollection, which hands out an Inventory; its member collections then turn an index, an
 * ID, a definition or a group into shared item and slot wrappers. Each collection refers back to
 * its inventory by plain reference, so none may be used after that inventory is gone. Item reads
 * are const and have no cache here, while slot reads are non-const because they go with list and
 * dictionary caches held in the collections.
 */
#pragma once
// Lattice::Economy inventories: the root inventory and the additional ones, the items they
// hold (all, by definition, by item group) and their equipment slots. Item and slot state
// is the library's: item lists are asked anew at every read; slots keep one wrapper each.
//
//   const bool unlimited = InventoryCollection::Root()->HasItemEquipped(info, false);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"
#include "economy/Items.h"

namespace Lattice::Economy {

class InventorySlot;
using Text = std::optional<std::string_view>;

class Inventory final : public Types::HXObject {
public:
    class VirtualItemCollection {
    public:
        // A plain reference, since the inventory holds this collection as a member: a shared
        // pointer back to it would keep the inventory alive for good.
        explicit VirtualItemCollection(Inventory& parent) : ParentInventory(parent) {}
        int32_t ItemCount() const;
        // index within 0 .. max(0, ItemCount - 1), the count asked anew.
        std::shared_ptr<VirtualItem> GetVirtualItem(int32_t index) const;
        std::shared_ptr<VirtualItem> GetVirtualItem(const Text& itemID) const;
        std::shared_ptr<VirtualItem> GetVirtualItem(const char* itemID) const { return GetVirtualItem(Name(itemID)); }
        std::shared_ptr<VirtualItem> GetVirtualItem(const std::shared_ptr<VirtualItemInfo>& info) const;
        std::shared_ptr<VirtualItem> GetVirtualItem(const Text& itemID, int32_t index) const;
        std::shared_ptr<VirtualItem> GetVirtualItem(const std::shared_ptr<VirtualItemInfo>& info, int32_t index) const;
        int32_t GetVirtualItemCount(const Text& itemID) const;
        int32_t GetVirtualItemCount(const std::shared_ptr<VirtualItemInfo>& info) const;
        std::shared_ptr<VirtualItem> operator[](const int32_t index) const { return GetVirtualItem(index); }
        Helpers::LazySequence<VirtualItem>::Iterator begin() const;
        // A default-built iterator stands for the end, so no count is needed to form it; a loop
        // stops when its pass has nothing more to give.
        Helpers::LazySequence<VirtualItem>::Iterator end() const { return {}; }
        Helpers::LazySequence<VirtualItem> GetEnumerator(const Text& itemID) const;
        Helpers::LazySequence<VirtualItem> GetEnumerator(const std::shared_ptr<VirtualItemInfo>& info) const;
        Inventory& ParentInventory;

    private:
        // Building a string_view from a null pointer is undefined behaviour, so null becomes an
        // empty optional before it reaches the Text overload.
        static Text Name(const char* text) { return text != nullptr ? Text(text) : Text(); }
    };

    class VirtualItemGroupCollection {
    public:
        VirtualItemGroupCollection(std::string groupID, Inventory& parent) : GroupID(std::move(groupID)), ParentInventory(parent) {}
        int32_t ItemCount() const;
        std::shared_ptr<VirtualItem> GetVirtualItem(int32_t index) const;
        std::shared_ptr<VirtualItem> operator[](const int32_t index) const { return GetVirtualItem(index); }
        Helpers::LazySequence<VirtualItem>::Iterator begin() const;
        Helpers::LazySequence<VirtualItem>::Iterator end() const { return {}; }
        const std::string GroupID;
        Inventory& ParentInventory;
    };

    // Two caches serve one set of slots. A slot first reached by index must come back as the same
    // object when asked for by ID, and the other way round, so any change to one lookup path has
    // to keep the other in step.
    class InventorySlotCollection {
    public:
        explicit InventorySlotCollection(Inventory& parent) : ParentInventory(parent) {}
        int32_t SlotCount();
        std::shared_ptr<InventorySlot> GetInventorySlot(int32_t index);
        // ArgumentException "Object with ID {0} was not found." ("slotID") for an unknown slot.
        std::shared_ptr<InventorySlot> GetInventorySlot(const Text& slotID);
        std::shared_ptr<InventorySlot> GetInventorySlot(const char* slotID) { return GetInventorySlot(slotID != nullptr ? Text(slotID) : Text()); }
        std::shared_ptr<InventorySlot> operator[](const int32_t index) { return GetInventorySlot(index); }
        Helpers::LazySequence<InventorySlot>::Iterator begin();
        Helpers::LazySequence<InventorySlot>::Iterator end() const { return {}; }
        Inventory& ParentInventory;
        Helpers::ObjectListCache<InventorySlot> InventorySlotListCache;
        Helpers::ObjectStringDictionaryCache<InventorySlot> InventorySlotDictionaryCache;
    };

    // With a list cache of its own, a group gives a different wrapper from the one in
    // Inventory::Slots for the same slot. Compare Ptr() rather than the shared pointers when the
    // two may meet.
    class InventorySlotGroupCollection {
    public:
        InventorySlotGroupCollection(std::string groupID, Inventory& parent) : GroupID(std::move(groupID)), ParentInventory(parent) {}
        int32_t SlotCount();
        std::shared_ptr<InventorySlot> GetInventorySlot(int32_t index);
        std::shared_ptr<InventorySlot> operator[](const int32_t index) { return GetInventorySlot(index); }
        Helpers::LazySequence<InventorySlot>::Iterator begin();
        Helpers::LazySequence<InventorySlot>::Iterator end() const { return {}; }
        const std::string GroupID;
        Inventory& ParentInventory;
        Helpers::ObjectListCache<InventorySlot> InventorySlotCache;
    };

    class InventoryGroup {
    public:
        // Each view takes its own copy of the ID and the same parent, so neither depends on the
        // other or on the order of the members.
        InventoryGroup(Inventory& parent, const std::string& groupID) : GroupID(groupID), Items(groupID, parent), Slots(groupID, parent) {}
        const std::string GroupID;
        VirtualItemGroupCollection Items;
        InventorySlotGroupCollection Slots;
    };

    Inventory(intptr_t handle, bool releaseOnFinalize);

    // Raised for the inventories InventoryCollection hands out, once Inventory::Events has been used.
    Helpers::CloudEvent<> OnConsume;

    std::optional<std::string> ID();
    bool HasItem(const Text& itemID) const;
    bool HasItem(const std::shared_ptr<VirtualItemInfo>& info) const;
    // With recursiveSearch the root also answers for items equipped in additional inventories: a
    // Ball on the Locker's Shelf is found from the root with true and missed with false.
    bool HasItemEquipped(const Text& itemID, bool recursiveSearch) const;
    bool HasItemEquipped(const std::shared_ptr<VirtualItemInfo>& info, bool recursiveSearch) const;
    bool HasItemEquippedInSlot(const Text& itemID, const Text& slotID) const;
    // False for a missing definition, else the answer for its ID.
    bool HasItemEquippedInSlot(const std::shared_ptr<VirtualItemInfo>& info, const Text& slotID) const;
    bool HasDeliveredItem(const Text& itemID) const;
    bool HasDeliveredItem(const std::shared_ptr<VirtualItemInfo>& info) const;
    // Takes the library's raw unit name. For an item counted in "_Minutes_" that exact text is
    // needed, not what VirtualItemInfo::ConsumptionUnits reports; "Minutes" returns false and uses
    // nothing up.
    bool ConsumeEquipped(const Text& consumptionUnits) const;
    // The same ID gives the same object. The reference stays valid while other groups are added,
    // because the map owns each group through a pointer, and it ends with the inventory.
    InventoryGroup& GetInventoryGroup(const std::string& groupID);
    InventoryGroup& operator[](const std::string& groupID) { return GetInventoryGroup(groupID); }

    VirtualItemCollection Items;
    InventorySlotCollection Slots;
    std::map<std::string, std::unique_ptr<InventoryGroup>> InventoryGroups;

    std::string_view TypeName() const override { return "Lattice.Economy.Inventory"; }

    // Class-wide events, which pass the inventory concerned to the handler. For one consumption
    // the inventory's own OnConsume handlers run before these.
    class Events {
    public:
        // Touching it registers the library's consume event, once.
        static Helpers::CloudEvent<std::shared_ptr<Inventory>>& OnConsume();
    };

private:
    std::optional<std::string> id_;
};

// The fields hold only the ID, the item group and the default definition, so these are taken as
// fixed for the slot's life. Emptiness and the current item have no field, since equipping and
// burning change them.
class InventorySlot final : public Types::HXObject {
public:
    InventorySlot(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    std::optional<std::string> ID();
    std::optional<std::string> ItemGroupID();
    bool IsEmpty() const;
    std::shared_ptr<VirtualItem> CurrentItem() const;
    bool HasDefaultItemDefinition() const;
    // Null for a slot that has no default definition.
    std::shared_ptr<VirtualItemInfo> DefaultItemInfo();
    // A missing item is NullReferenceException.
    bool EquipItem(const std::shared_ptr<VirtualItem>& item) const;
    bool UnequipItem() const;
    // Destroys the item in the slot, so the inventory's item count drops by one. False when the
    // slot is already empty.
    bool BurnItem() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Economy.InventorySlot"; }

private:
    std::optional<std::string> id_;
    std::optional<std::string> itemGroupID_;
    std::shared_ptr<VirtualItemInfo> defaultItemInfo_;
};

class InventoryCollection {
public:
    // Null while the library has no root inventory, asked again at the next read.
    static std::shared_ptr<Inventory> Root();
    // The root is not counted: with the root and one Locker this gives 1.
    static int32_t AdditionalInventoryCount();
    // Index 0 is accepted even when there are no additional inventories, so the result can be null
    // and needs a check.
    static std::shared_ptr<Inventory> GetInventory(int32_t index);
    // ArgumentException "Object with ID {0} was not found." ("id") for an unknown ID.
    static std::shared_ptr<Inventory> GetInventory(const Text& id);
    static std::shared_ptr<Inventory> GetInventory(const char* id) { return GetInventory(id != nullptr ? Text(id) : Text()); }
    static Helpers::LazySequence<Inventory> AdditionalInventories();
};

}  // namespace Lattice::Economy
