/*
 * Wraps the library's inventories, their items and their slots. Inventories and slots are found by
 * index or ID and their wrappers are kept in list and dictionary caches, so later lookups return
 * the same object. Items come and go, so their counts and handles are asked of the library on each
 * call, and only the handle is turned into a wrapper by VirtualItem. Overloads taking an item
 * definition read its ID and continue in the overload taking text. The consume event is registered
 * on first use and passed on to the inventory it concerns.
 */
#include "economy/Inventory.h"

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Economy {

namespace {

using Helpers::HXObjectExtensions;
using Types::NativeUTF8String;

// The list finds additional inventories by index; the dictionary finds them by ID or by handle.
// The root inventory has no index and is held on its own.
struct InventoryCaches {
    std::shared_ptr<Inventory> root;
    Helpers::ObjectListCache<Inventory> list;
    Helpers::ObjectStringDictionaryCache<Inventory> dictionary;
};

// The caches are made once, on first use, and never deleted, so they stay usable while other
// static objects are being destroyed. EnsureSetup runs before anyone receives them, and therefore
// before any library call made through them.
InventoryCaches& Inventories() {
    static InventoryCaches* const caches = [] {
        auto* const made = new InventoryCaches();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

// The returned view points into holder, so the caller must keep holder alive until the view has
// been used. A definition without an ID gives no text; a missing definition throws.
std::optional<std::string_view> IDOf(const std::shared_ptr<VirtualItemInfo>& info, std::optional<std::string>& holder) {
    if (!info) throw NullReferenceException("The item definition is missing.");
    holder = info->ID();
    return holder ? std::optional<std::string_view>(*holder) : std::nullopt;
}

// Each pass over the sequence gets its own IndexedPass with copies of both functions, so one pass
// does not disturb another. Whatever the functions point to must outlive the sequence.
template <class T>
Helpers::LazySequence<T> Indexed(std::function<int32_t()> count, std::function<std::shared_ptr<T>(int32_t)> get) {
    return Helpers::LazySequence<T>([count = std::move(count), get = std::move(get)] {
        return std::make_shared<Helpers::IndexedPass<T>>(count, get);
    });
}

// A lookup by ID through a dictionary: a kept wrapper, or the library's answer kept under the
// ID; no answer is the not-found error and keeps nothing.
template <class T, class Fetch>
std::shared_ptr<T> ByID(Helpers::ObjectStringDictionaryCache<T>& dictionary, const Text& id, const char* parameter, Fetch&& fetch) {
    if (!id) throw ArgumentNullException(parameter);
    const std::string key(*id);
    if (dictionary.ContainsKey(key)) {
        // A key kept with an empty wrapper counts as not found, and the library is asked again.
        if (auto found = dictionary[key]) return found;
    }
    // The native text must stay alive until fetch returns, since fetch gets only a pointer to it.
    const NativeUTF8String text(key);
    const intptr_t handle = fetch(text.NativePtr());
    // NotFound does not return, so an unknown ID never reaches the code that fills the dictionary.
    if (handle == 0) Detail::NotFound(parameter, key);
    // The same object may already have been wrapped through a lookup by index. Reusing that
    // wrapper keeps object identity, and with it the handlers added to its events.
    std::shared_ptr<T> wrapper = dictionary.GetCachedObject(handle);
    if (!wrapper) wrapper = std::make_shared<T>(handle, false);
    dictionary.SetCachedObject(key, wrapper);
    return wrapper;
}

// A lookup by index through a list and a dictionary: a new wrapper is kept under its own ID.
template <class T, class Fetch>
std::shared_ptr<T> ByIndex(Helpers::ObjectListCache<T>& list, Helpers::ObjectStringDictionaryCache<T>& dictionary, const int32_t index,
                           Fetch&& fetch) {
    // Slot calls this function only when the place in the list is empty, and then stores the
    // result there.
    return Detail::Slot(list, index, [&]() -> std::shared_ptr<T> {
        const intptr_t handle = fetch();
        // An object first found by ID already has a wrapper in the dictionary; it is shared with
        // the list instead of making a second one.
        if (auto found = dictionary.GetCachedObject(handle)) return found;
        auto made = HXObjectExtensions::SafeNull(std::make_shared<T>(handle, false));
        if (made) dictionary.SetCachedObject(made->ID().value_or(std::string()), made);
        return made;
    });
}

}  // namespace

// ---- [InventoryCollection]

std::shared_ptr<Inventory> InventoryCollection::Root() {
    // Only a real root is kept. While the library answers with handle 0 the result is null, and
    // the next call asks again.
    InventoryCaches& caches = Inventories();
    if (!caches.root) {
        caches.root = HXObjectExtensions::SafeNull(std::make_shared<Inventory>(LATTICE_NATIVE(kqEconomyInventory_getRootInventory)(), false));
    }
    return caches.root;
}

int32_t InventoryCollection::AdditionalInventoryCount() {
    // A count of 0 is asked again on each call. The first positive count sizes the list and is
    // kept from then on, so a count of 3 stays 3 for the rest of the run.
    return Detail::KeptCount(Inventories().list, [] { return LATTICE_NATIVE(kqEconomyInventory_getInventoryCount)(); });
}

std::shared_ptr<Inventory> InventoryCollection::GetInventory(const int32_t index) {
    // Asking for the count first also sizes the list, which Slot needs before it can keep a
    // wrapper. With a count of 3 the valid indexes are 0 to 2; with 0, index 0 still goes to the
    // library.
    Detail::CheckIndex("index", index, AdditionalInventoryCount());
    InventoryCaches& caches = Inventories();
    return ByIndex(caches.list, caches.dictionary, index, [&] { return LATTICE_NATIVE(kqEconomyInventory_getInventoryByIndex)(index); });
}

std::shared_ptr<Inventory> InventoryCollection::GetInventory(const Text& id) {
    return ByID(Inventories().dictionary, id, "id", [](const char* text) { return LATTICE_NATIVE(kqEconomyInventory_getInventoryByID)(text); });
}

Helpers::LazySequence<Inventory> InventoryCollection::AdditionalInventories() {
    return Indexed<Inventory>([] { return AdditionalInventoryCount(); }, [](const int32_t i) { return GetInventory(i); });
}

// ---- [Inventory]

namespace {

// Builds the shared consume event once and never deletes it, because the callback given to the
// library keeps a pointer to it. The handler that raises the inventory's own OnConsume is added
// before registration, so it is in place for the first event.
Helpers::CloudEvent<std::shared_ptr<Inventory>>& RawConsume() {
    static auto* const event = [] {
        auto* const made = new Helpers::CloudEvent<std::shared_ptr<Inventory>>();
        made->Add(Helpers::RaiseOwnEvent(&Inventory::OnConsume));
        PluginInterface::EnsureSetup();
        Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Economy_OnInventoryConsume,
                                             std::function<void(intptr_t)>([made](const intptr_t handle) {
                                                 // The library names the inventory only by handle.
                                                 // The root is tried first because it is not among
                                                 // the additional inventories. The first match ends
                                                 // the search, so one consumption raises the event
                                                 // once, and a handle that matches nothing raises
                                                 // nothing.
                                                 if (const auto root = InventoryCollection::Root(); root && root->Ptr() == handle) {
                                                     made->Invoke(root);
                                                     return;
                                                 }
                                                 for (const auto& inventory : InventoryCollection::AdditionalInventories()) {
                                                     if (inventory && inventory->Ptr() == handle) {
                                                         made->Invoke(inventory);
                                                         return;
                                                     }
                                                 }
                                             }));
        return made;
    }();
    return *event;
}

}  // namespace

// The first call registers with the library; until then an inventory's own OnConsume is not
// raised.
Helpers::CloudEvent<std::shared_ptr<Inventory>>& Inventory::Events::OnConsume() { return RawConsume(); }

// Items and Slots refer back to this inventory and use its handle for their calls, so neither may
// be used after it is gone.
Inventory::Inventory(const intptr_t handle, const bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize), Items(*this), Slots(*this) {}

std::optional<std::string> Inventory::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyInventory_getID)(Ptr())); });
}
// Asked of the library on each call, because the contents can change at any time. The converted
// text must live until the call returns.
bool Inventory::HasItem(const Text& itemID) const {
    const NativeUTF8String id(itemID);
    return LATTICE_NATIVE(kqEconomyInventory_hasItemByID)(Ptr(), id.NativePtr()) != 0;
}
bool Inventory::HasItem(const std::shared_ptr<VirtualItemInfo>& info) const {
    // Without a definition the answer is simply false. The test must come before IDOf, which would
    // throw.
    if (!info) return false;
    std::optional<std::string> holder;
    return HasItem(IDOf(info, holder));
}
bool Inventory::HasItemEquipped(const Text& itemID, const bool recursiveSearch) const {
    const NativeUTF8String id(itemID);
    return LATTICE_NATIVE(kqEconomyInventory_hasItemByIDEquipped)(Ptr(), id.NativePtr(), recursiveSearch ? 1 : 0) != 0;
}
bool Inventory::HasItemEquipped(const std::shared_ptr<VirtualItemInfo>& info, const bool recursiveSearch) const {
    // As in HasItem, a missing definition is false and not an error.
    if (!info) return false;
    std::optional<std::string> holder;
    return HasItemEquipped(IDOf(info, holder), recursiveSearch);
}
bool Inventory::HasItemEquippedInSlot(const Text& itemID, const Text& slotID) const {
    const NativeUTF8String id(itemID);
    const NativeUTF8String slot(slotID);
    return LATTICE_NATIVE(kqEconomyInventory_hasItemByIDEquippedInSlotByID)(Ptr(), id.NativePtr(), slot.NativePtr()) != 0;
}
bool Inventory::HasItemEquippedInSlot(const std::shared_ptr<VirtualItemInfo>& info, const Text& slotID) const {
    // Only a missing definition is settled here; the slot ID is handed on as given.
    if (!info) return false;
    std::optional<std::string> holder;
    return HasItemEquippedInSlot(IDOf(info, holder), slotID);
}
bool Inventory::HasDeliveredItem(const Text& itemID) const {
    const NativeUTF8String id(itemID);
    return LATTICE_NATIVE(kqEconomyInventory_hasItemByIDDelivered)(Ptr(), id.NativePtr()) != 0;
}
bool Inventory::HasDeliveredItem(const std::shared_ptr<VirtualItemInfo>& info) const {
    if (!info) return false;
    std::optional<std::string> holder;
    return HasDeliveredItem(IDOf(info, holder));
}
bool Inventory::ConsumeEquipped(const Text& consumptionUnits) const {
    const NativeUTF8String units(consumptionUnits);
    return LATTICE_NATIVE(kqEconomyInventory_consumeEquipped)(Ptr(), units.NativePtr()) != 0;
}
// A group is made on first request and returned as the same object afterwards. It lives behind its
// own pointer, so the returned reference stays valid when more groups are added.
Inventory::InventoryGroup& Inventory::GetInventoryGroup(const std::string& groupID) {
    auto& group = InventoryGroups[groupID];
    if (!group) group = std::make_unique<InventoryGroup>(*this, groupID);
    return *group;
}

// ---- [item collections]

int32_t Inventory::VirtualItemCollection::ItemCount() const { return LATTICE_NATIVE(kqEconomyInventory_getVirtualItemCount)(ParentInventory.Ptr()); }
// The count is read again for each lookup, so the range follows items being added or consumed.
std::shared_ptr<VirtualItem> Inventory::VirtualItemCollection::GetVirtualItem(const int32_t index) const {
    Detail::CheckIndex("index", index, ItemCount());
    return VirtualItem::GetOrAddVirtualItem(LATTICE_NATIVE(kqEconomyInventory_getVirtualItemByIndex)(ParentInventory.Ptr(), index));
}
// Unlike the lookups of inventories and slots by ID, this one raises no not-found error of its
// own; the library's handle goes straight to GetOrAddVirtualItem.
std::shared_ptr<VirtualItem> Inventory::VirtualItemCollection::GetVirtualItem(const Text& itemID) const {
    const NativeUTF8String id(itemID);
    return VirtualItem::GetOrAddVirtualItem(LATTICE_NATIVE(kqEconomyInventory_getVirtualItemByID)(ParentInventory.Ptr(), id.NativePtr()));
}
std::shared_ptr<VirtualItem> Inventory::VirtualItemCollection::GetVirtualItem(const std::shared_ptr<VirtualItemInfo>& info) const {
    if (!info) return nullptr;
    std::optional<std::string> holder;
    return GetVirtualItem(IDOf(info, holder));
}
// The index counts only items with this ID, not all items of the inventory. If two match, the
// valid indexes are 0 and 1.
std::shared_ptr<VirtualItem> Inventory::VirtualItemCollection::GetVirtualItem(const Text& itemID, const int32_t index) const {
    Detail::CheckIndex("index", index, GetVirtualItemCount(itemID));
    const NativeUTF8String id(itemID);
    return VirtualItem::GetOrAddVirtualItem(LATTICE_NATIVE(kqEconomyInventory_getVirtualItemByIDAndIndex)(ParentInventory.Ptr(), id.NativePtr(), index));
}
// A missing definition throws from IDOf here, while the overload without an index returns null.
std::shared_ptr<VirtualItem> Inventory::VirtualItemCollection::GetVirtualItem(const std::shared_ptr<VirtualItemInfo>& info, const int32_t index) const {
    std::optional<std::string> holder;
    return GetVirtualItem(IDOf(info, holder), index);
}
int32_t Inventory::VirtualItemCollection::GetVirtualItemCount(const Text& itemID) const {
    const NativeUTF8String id(itemID);
    return LATTICE_NATIVE(kqEconomyInventory_getVirtualItemCountByItemID)(ParentInventory.Ptr(), id.NativePtr());
}
int32_t Inventory::VirtualItemCollection::GetVirtualItemCount(const std::shared_ptr<VirtualItemInfo>& info) const {
    std::optional<std::string> holder;
    return GetVirtualItemCount(IDOf(info, holder));
}
// The iteration holds a plain pointer to this collection, so the inventory must outlive it.
Helpers::LazySequence<VirtualItem>::Iterator Inventory::VirtualItemCollection::begin() const {
    const auto* const self = this;
    return Indexed<VirtualItem>([self] { return self->ItemCount(); }, [self](const int32_t i) { return self->GetVirtualItem(i); }).begin();
}
Helpers::LazySequence<VirtualItem> Inventory::VirtualItemCollection::GetEnumerator(const Text& itemID) const {
    const auto* const self = this;
    // The sequence runs after this call has returned, when the caller's text may be gone, so the
    // ID is copied. Each function then carries its own copy, and text() gives a view into it.
    std::optional<std::string> id;
    if (itemID) id = std::string(*itemID);
    const auto text = [id] { return id ? Text(*id) : Text(); };
    return Indexed<VirtualItem>([self, text] { return self->GetVirtualItemCount(text()); },
                                [self, text](const int32_t i) { return self->GetVirtualItem(text(), i); });
}
// holder ends with this call, which is fine only because the overload taking text copies the ID
// before returning.
Helpers::LazySequence<VirtualItem> Inventory::VirtualItemCollection::GetEnumerator(const std::shared_ptr<VirtualItemInfo>& info) const {
    std::optional<std::string> holder;
    return GetEnumerator(IDOf(info, holder));
}

int32_t Inventory::VirtualItemGroupCollection::ItemCount() const {
    const NativeUTF8String id(GroupID);
    return LATTICE_NATIVE(kqEconomyInventory_getVirtualItemCountByGroup)(ParentInventory.Ptr(), id.NativePtr());
}
// The index counts within the group, so the same item can have a different index here than in the
// whole inventory.
std::shared_ptr<VirtualItem> Inventory::VirtualItemGroupCollection::GetVirtualItem(const int32_t index) const {
    Detail::CheckIndex("index", index, ItemCount());
    const NativeUTF8String id(GroupID);
    return VirtualItem::GetOrAddVirtualItem(LATTICE_NATIVE(kqEconomyInventory_getVirtualItemByGroupAndIndex)(ParentInventory.Ptr(), id.NativePtr(), index));
}
Helpers::LazySequence<VirtualItem>::Iterator Inventory::VirtualItemGroupCollection::begin() const {
    const auto* const self = this;
    return Indexed<VirtualItem>([self] { return self->ItemCount(); }, [self](const int32_t i) { return self->GetVirtualItem(i); }).begin();
}

// ---- [slot collections]

int32_t Inventory::InventorySlotCollection::SlotCount() {
    // Unlike the item count, the slot count is kept once it is positive.
    return Detail::KeptCount(InventorySlotListCache, [this] { return LATTICE_NATIVE(kqEconomyInventory_getInventorySlotCount)(ParentInventory.Ptr()); });
}
std::shared_ptr<InventorySlot> Inventory::InventorySlotCollection::GetInventorySlot(const int32_t index) {
    Detail::CheckIndex("index", index, SlotCount());
    return ByIndex(InventorySlotListCache, InventorySlotDictionaryCache, index,
                   [&] { return LATTICE_NATIVE(kqEconomyInventory_getInventorySlotByIndex)(ParentInventory.Ptr(), index); });
}
// A null ID and an unknown one both throw, with "slotID" as the parameter name. A slot already
// reached by index is returned as the same wrapper.
std::shared_ptr<InventorySlot> Inventory::InventorySlotCollection::GetInventorySlot(const Text& slotID) {
    return ByID(InventorySlotDictionaryCache, slotID, "slotID",
                [&](const char* text) { return LATTICE_NATIVE(kqEconomyInventory_getInventorySlotByID)(ParentInventory.Ptr(), text); });
}
// Not const, unlike the item collections, because walking the slots fills the caches.
Helpers::LazySequence<InventorySlot>::Iterator Inventory::InventorySlotCollection::begin() {
    auto* const self = this;
    return Indexed<InventorySlot>([self] { return self->SlotCount(); }, [self](const int32_t i) { return self->GetInventorySlot(i); }).begin();
}

int32_t Inventory::InventorySlotGroupCollection::SlotCount() {
    return Detail::KeptCount(InventorySlotCache, [this] {
        const NativeUTF8String id(GroupID);
        return LATTICE_NATIVE(kqEconomyInventory_getInventorySlotCountByGroup)(ParentInventory.Ptr(), id.NativePtr());
    });
}
// The group keeps its wrappers in a list of its own, by index within the group, and does not look
// in the inventory's slot dictionary. A slot reached both ways therefore has two wrappers with the
// same handle.
std::shared_ptr<InventorySlot> Inventory::InventorySlotGroupCollection::GetInventorySlot(const int32_t index) {
    Detail::CheckIndex("index", index, SlotCount());
    return Detail::Slot(InventorySlotCache, index, [&] {
        const NativeUTF8String id(GroupID);
        const intptr_t handle = LATTICE_NATIVE(kqEconomyInventory_getInventorySlotByGroupAndIndex)(ParentInventory.Ptr(), id.NativePtr(), index);
        // Handle 0 becomes null, and Slot does not keep a null, so the next lookup asks the
        // library again.
        return HXObjectExtensions::SafeNull(std::make_shared<InventorySlot>(handle, false));
    });
}
Helpers::LazySequence<InventorySlot>::Iterator Inventory::InventorySlotGroupCollection::begin() {
    auto* const self = this;
    return Indexed<InventorySlot>([self] { return self->SlotCount(); }, [self](const int32_t i) { return self->GetInventorySlot(i); }).begin();
}

// ---- [InventorySlot]

std::optional<std::string> InventorySlot::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyInventorySlot_getID)(Ptr())); });
}
std::optional<std::string> InventorySlot::ItemGroupID() {
    return Helpers::FieldCache::GetSetValue(itemGroupID_, [this] {
        return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyInventorySlot_getItemGroupID)(Ptr()));
    });
}
bool InventorySlot::IsEmpty() const { return LATTICE_NATIVE(kqEconomyInventorySlot_isEmpty)(Ptr()) != 0; }
// Read live, since equipping and unequipping change the item.
std::shared_ptr<VirtualItem> InventorySlot::CurrentItem() const {
    return VirtualItem::GetOrAddVirtualItem(LATTICE_NATIVE(kqEconomyInventorySlot_getCurrentItem)(Ptr()));
}
bool InventorySlot::HasDefaultItemDefinition() const { return LATTICE_NATIVE(kqEconomyInventorySlot_hasDefaultItemDefinition)(Ptr()) != 0; }
// The default definition is kept after it has been read, in contrast to the current item.
std::shared_ptr<VirtualItemInfo> InventorySlot::DefaultItemInfo() {
    return Helpers::FieldCache::GetSetValue(defaultItemInfo_, [this] {
        return VirtualItemInfoCollection::GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyInventorySlot_getDefaultItemInfo)(Ptr()));
    });
}
// The result is the library's decision; nothing is checked here beforehand, such as whether the
// item fits the slot's group.
bool InventorySlot::EquipItem(const std::shared_ptr<VirtualItem>& item) const {
    const intptr_t handle = Types::ToHandle(item);
    return LATTICE_NATIVE(kqEconomyInventorySlot_equipItem)(Ptr(), handle) != 0;
}
bool InventorySlot::UnequipItem() const { return LATTICE_NATIVE(kqEconomyInventorySlot_unequipItem)(Ptr()) != 0; }
bool InventorySlot::BurnItem() const { return LATTICE_NATIVE(kqEconomyInventorySlot_burnItem)(Ptr()) != 0; }
std::string InventorySlot::ToString() const {
    // The cast is needed because ID, ItemGroupID and DefaultItemInfo store what they read, while a
    // listing must be possible on a const slot.
    auto& self = const_cast<InventorySlot&>(*this);
    // The item is read once, so the null test and the text below concern the same object. A
    // missing item or definition is listed as an absent value.
    const auto item = CurrentItem();
    const auto info = self.DefaultItemInfo();
    return Helpers::StringExtensions::ToStringParams(*this, {
        {"ID", self.ID()},
        {"ItemGroupID", self.ItemGroupID()},
        {"IsEmpty", Detail::Flag(IsEmpty())},
        {"CurrentItem", item ? std::optional<std::string>(item->ToString()) : std::nullopt},
        {"HasDefaultItemDefinition", Detail::Flag(HasDefaultItemDefinition())},
        {"DefaultItemInfo", info ? std::optional<std::string>(info->ToString()) : std::nullopt},
    });
}

}  // namespace Lattice::Economy
