/*
 * Implements item definitions, flash sales and owned items as thin wrappers that pass their handle
 * to library functions and convert the results. Three process-wide caches map handles or IDs to
 * wrappers, so that repeated lookups can share one object, and fixed properties are kept in the
 * wrapper after the first read. Purchases and gifts of a definition go through one helper that
 * wraps the new item and raises the matching event. The other item events come from the library as
 * handles and are turned into wrappers before the handlers run. The event table is built and
 * registered on first use.
 */
#include "economy/Items.h"

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "economy/Inventory.h"

namespace Lattice::Economy {

namespace {

using Helpers::HXObjectExtensions;
using Types::NativeUTF8String;

// Everything kept about definitions for the whole process. Nothing in this file removes an entry,
// so groups in particular stay alive once they have been asked for.
struct InfoCaches {
    // Zero means not known yet, so a library that reports no groups is asked again at the next
    // read.
    int32_t groupCount = 0;
    Helpers::ObjectStringDictionaryCache<VirtualItemInfo> dictionary;
    std::map<std::string, std::shared_ptr<VirtualItemInfoCollection::VirtualItemInfoGroup>> groups;
};

// Allocated once and never deleted, so late calls during program exit still find it. The static's
// initialiser runs EnsureSetup before the caches are handed out, so code run by that setup must
// not call back into this function.
InfoCaches& Infos() {
    static InfoCaches* const caches = [] {
        auto* const made = new InfoCaches();
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *caches;
}

Helpers::ObjectFlatCache<FlashSaleInfo>& Sales() {
    static auto* const cache = [] {
        auto* const made = new Helpers::ObjectFlatCache<FlashSaleInfo>(false);
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *cache;
}

// No setup call here, unlike the two caches above: an item is looked up by a handle that the
// library has already given out.
Helpers::ObjectFlatCache<VirtualItem>& Items() {
    static auto* const cache = new Helpers::ObjectFlatCache<VirtualItem>(false);
    return *cache;
}

// A missing currency is refused before the library is called. A currency without an ID is a
// different case and gives an empty optional, which is passed on.
std::optional<std::string> IDOf(const std::shared_ptr<Currency>& currency) {
    if (!currency) throw NullReferenceException("The currency is missing.");
    return currency->ID();
}

// The owned item of an out handle, and the buy or gift event after a success.
bool Bought(const int32_t result, const intptr_t handle, std::shared_ptr<VirtualItem>* const newItem, const bool gift) {
    // The wrapper is looked up before the result is tested, so a failed purchase also replaces the
    // caller's newItem.
    std::shared_ptr<VirtualItem> item = VirtualItem::GetOrAddVirtualItem(handle);
    if (result != 0) {
        // Buy and gift are not among the events registered with the library, so they are raised
        // here by hand. Handlers run before newItem is assigned: one that looks at the caller's
        // variable still sees the old value and should use its argument instead.
        if (gift) VirtualItem::Events::RaiseOnGift(item);
        else VirtualItem::Events::RaiseOnBuy(item);
    }
    if (newItem != nullptr) *newItem = std::move(item);
    return result != 0;
}

}  // namespace

// ---- [VirtualItemInfo]

std::optional<std::string> VirtualItemInfo::ID() {
    // BorrowedUTF8 turns the library's text into a string of our own, which is then kept in id_.
    // That write is why this getter is not const.
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getID)(Ptr())); });
}
std::optional<std::string> VirtualItemInfo::ItemGroupID() {
    return Helpers::FieldCache::GetSetValue(itemGroupID_, [this] {
        return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getItemGroupID)(Ptr()));
    });
}
bool VirtualItemInfo::IsConsumable() {
    return Helpers::FieldCache::GetSetValue(isConsumable_, [this] {
        // The answer is wrapped in an optional so that false still counts as a value and is not
        // confused with a field that has not been read.
        return std::optional<bool>(LATTICE_NATIVE(kqEconomyVirtualItemInfo_isConsumable)(Ptr()) != 0);
    });
}
std::optional<std::string> VirtualItemInfo::ConsumptionUnits() {
    // An item that is not consumable has no units, and the library is not asked for them.
    if (!IsConsumable()) return std::nullopt;
    // The raw text is what is kept, and the replacement below is made on each call. A missing text
    // is not kept and is asked for again next time.
    if (!consumptionUnits_) consumptionUnits_ = Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getConsumptionUnits)(Ptr()));
    // Callers get "Seconds" for this unit, so the result cannot be handed to
    // Inventory::ConsumeEquipped, which wants the raw name.
    if (consumptionUnits_ == "_Minutes_") return std::string("Seconds");
    return consumptionUnits_;
}
Currency::CurrencyPairVariable VirtualItemInfo::PurchaseCurrency() const {
    // Currency and amount come from two separate library calls and are joined here.
    auto currency = CurrencyCollection::GetOrSetCurrency(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getPurchaseCurrency)(Ptr()));
    return {std::move(currency), LATTICE_NATIVE(kqEconomyVirtualItemInfo_getPurchaseCurrencyAmount)(Ptr())};
}
std::shared_ptr<Currency> VirtualItemInfo::RushCurrency() const {
    // Can be null for an item without a rush currency; VirtualItem::RushCurrency and ToString both
    // check for that.
    return CurrencyCollection::GetOrSetCurrency(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getRushCurrency)(Ptr()));
}
bool VirtualItemInfo::IsOnSale() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_isOnSale)(Ptr()) != 0; }
int32_t VirtualItemInfo::ConsumableLife() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getConsumableLife)(Ptr()); }
int32_t VirtualItemInfo::LevelAvailableAt() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getLevelAvailableAt)(Ptr()); }
int32_t VirtualItemInfo::InventorySlotCount() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getInventorySlotCount)(Ptr()); }
float VirtualItemInfo::XPMultiplier() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getXPMultiplier)(Ptr()); }
std::optional<std::vector<int32_t>> VirtualItemInfo::GamePerformanceData() const {
    int32_t length = 0;
    const int32_t* const values = LATTICE_NATIVE(kqEconomyVirtualItemInfo_getGamePerformanceData)(Ptr(), &length);
    // Null means no data at all and gives an empty optional, which differs from an empty vector
    // for data of length 0.
    if (values == nullptr) return std::nullopt;
    // The values are copied, so the result does not depend on the library's array. A negative
    // length counts as 0, because a range that ends before its start would be undefined behaviour.
    return std::vector<int32_t>(values, values + std::max(0, length));
}
TimeSpan VirtualItemInfo::DeliveryTime() const { return TimeSpan(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getDeliveryTime)(Ptr())); }
bool VirtualItemInfo::IsMultipleOwnershipAllowed() const { return LATTICE_NATIVE(kqEconomyVirtualItemInfo_isMultipleOwnershipAllowed)(Ptr()) != 0; }

bool VirtualItemInfo::CanBuy(const std::shared_ptr<Inventory>& inventory) const {
    const intptr_t target = Types::ToHandle(inventory);
    return LATTICE_NATIVE(kqEconomyVirtualItemInfo_canBuy)(Ptr(), target) != 0;
}
float VirtualItemInfo::GetCurrencyMultiplier(const std::shared_ptr<Currency>& currency) const {
    // The string must stay in a local: the view passed on the next line points into it for the
    // whole call.
    const auto id = IDOf(currency);
    return GetCurrencyMultiplier(id ? std::optional<std::string_view>(*id) : std::nullopt);
}
float VirtualItemInfo::GetCurrencyMultiplier(const std::optional<std::string_view>& currencyID) const {
    // The converted text has to outlive the call that reads its pointer, so it is a named local.
    const NativeUTF8String id(currencyID);
    return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getCurrencyMultiplier)(Ptr(), id.NativePtr());
}
int32_t VirtualItemInfo::GetCurrencyBonus(const std::shared_ptr<Currency>& currency) const {
    const auto id = IDOf(currency);
    return GetCurrencyBonus(id ? std::optional<std::string_view>(*id) : std::nullopt);
}
int32_t VirtualItemInfo::GetCurrencyBonus(const std::optional<std::string_view>& currencyID) const {
    const NativeUTF8String id(currencyID);
    return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getCurrencyBonus)(Ptr(), id.NativePtr());
}
bool VirtualItemInfo::Buy(const std::shared_ptr<Inventory>& inventory, const bool overwrite, const bool autoEquip) const {
    std::shared_ptr<VirtualItem> ignored;
    // Goes through the overload with the out parameter, so the buy event is raised for callers who
    // do not want the item as well.
    return Buy(ignored, inventory, overwrite, autoEquip);
}
bool VirtualItemInfo::Buy(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, const bool overwrite,
                          const bool autoEquip) const {
    const intptr_t target = Types::ToHandle(inventory);
    // Starts at 0 so that a call that fails without writing to it leaves a defined value for
    // Bought to look up.
    intptr_t handle = 0;
    const int32_t result = LATTICE_NATIVE(kqEconomyVirtualItemInfo_buy)(Ptr(), target, overwrite ? 1 : 0, autoEquip ? 1 : 0, &handle);
    return Bought(result, handle, &newItem, false);
}
bool VirtualItemInfo::BuyVariable(const int32_t cost, const std::shared_ptr<Inventory>& inventory, const bool overwrite, const bool autoEquip) const {
    std::shared_ptr<VirtualItem> ignored;
    return BuyVariable(ignored, cost, inventory, overwrite, autoEquip);
}
bool VirtualItemInfo::BuyVariable(std::shared_ptr<VirtualItem>& newItem, const int32_t cost, const std::shared_ptr<Inventory>& inventory,
                                  const bool overwrite, const bool autoEquip) const {
    const intptr_t target = Types::ToHandle(inventory);
    intptr_t handle = 0;
    const int32_t result =
        LATTICE_NATIVE(kqEconomyVirtualItemInfo_buyVariable)(Ptr(), cost, target, overwrite ? 1 : 0, autoEquip ? 1 : 0, &handle);
    // The price is the caller's instead of the definition's, but the result is handled as in Buy,
    // with the same event.
    return Bought(result, handle, &newItem, false);
}
bool VirtualItemInfo::Gift(const std::shared_ptr<Inventory>& inventory, const bool overwrite, const bool autoEquip,
                           const bool overrideDependency) const {
    std::shared_ptr<VirtualItem> ignored;
    return Gift(ignored, inventory, overwrite, autoEquip, overrideDependency);
}
bool VirtualItemInfo::Gift(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, const bool overwrite,
                           const bool autoEquip, const bool overrideDependency) const {
    const intptr_t target = Types::ToHandle(inventory);
    intptr_t handle = 0;
    const int32_t result = LATTICE_NATIVE(kqEconomyVirtualItemInfo_gift)(Ptr(), target, overwrite ? 1 : 0, autoEquip ? 1 : 0,
                                                                         overrideDependency ? 1 : 0, &handle);
    // The last argument selects the gift event in place of the buy event.
    return Bought(result, handle, &newItem, true);
}

std::string VirtualItemInfo::ToString() const {
    // ID, group, units and the consumable flag fill their kept fields on first read, so printing
    // can write to the object. The cast allows that from a const method.
    auto& self = const_cast<VirtualItemInfo&>(*this);
    const auto rush = RushCurrency();
    const auto performance = GamePerformanceData();
    // Stays empty when there is no performance data, so the listing tells it apart from an array
    // without entries, which gives an empty text. The values 3 and 5 would read "3, 5".
    std::optional<std::string> performanceText;
    if (performance) {
        performanceText.emplace();
        for (std::size_t i = 0; i < performance->size(); ++i) *performanceText += (i > 0 ? ", " : "") + std::to_string((*performance)[i]);
    }
    return Helpers::StringExtensions::ToStringParams(*this, {
        {"ID", self.ID()},
        {"ItemGroupID", self.ItemGroupID()},
        {"ConsumptionUnits", self.ConsumptionUnits()},
        {"PurchaseCurrency", PurchaseCurrency().ToString()},
        {"RushCurrency", rush ? rush->ID() : std::nullopt},
        {"IsOnSale", Detail::Flag(IsOnSale())},
        {"IsConsumable", Detail::Flag(self.IsConsumable())},
        {"ConsumableLife", std::to_string(ConsumableLife())},
        {"LevelAvailableAt", std::to_string(LevelAvailableAt())},
        {"InventorySlotCount", std::to_string(InventorySlotCount())},
        {"XPMultiplier", Detail::FloatText(XPMultiplier())},
        {"GamePerformanceData", performanceText},
        {"DeliveryTime", Detail::SpanText(DeliveryTime())},
        {"IsMultipleOwnershipAllowed", Detail::Flag(IsMultipleOwnershipAllowed())},
    });
}

// ---- [VirtualItemInfoCollection]

std::shared_ptr<VirtualItemInfo> VirtualItemInfoCollection::GetVirtualItemInfo(const char* id) {
    // Checked here because a string_view cannot be made from null; the other overload can then
    // rely on a real text.
    if (id == nullptr) throw ArgumentNullException("id");
    return GetVirtualItemInfo(std::string_view(id));
}

std::shared_ptr<VirtualItemInfo> VirtualItemInfoCollection::GetVirtualItemInfo(const std::string_view id) {
    InfoCaches& caches = Infos();
    const std::string key(id);
    // Asking ContainsKey first avoids indexing with an unknown key. An entry that holds no object
    // falls through and is looked up again.
    if (caches.dictionary.ContainsKey(key)) {
        if (auto found = caches.dictionary[key]) return found;
    }
    const NativeUTF8String text(key);
    const intptr_t handle = LATTICE_NATIVE(kqEconomyVirtualItemInfo_getVirtualItemInfoByID)(text.NativePtr());
    // An unknown ID is reported before anything is stored, so it leaves no entry behind and the
    // library is asked again next time.
    if (handle == 0) Detail::NotFound("id", key);
    // The definition may already have a wrapper under its handle, for instance through an item's
    // Info(). Reusing it keeps one object per definition, which callers rely on when they compare
    // pointers; it is then stored under the ID as well.
    std::shared_ptr<VirtualItemInfo> info = caches.dictionary.GetCachedObject(handle);
    if (!info) info = std::make_shared<VirtualItemInfo>(handle, false);
    caches.dictionary.SetCachedObject(key, info);
    return info;
}

std::shared_ptr<VirtualItemInfo> VirtualItemInfoCollection::GetOrSetVirtualItemInfo(const intptr_t handle) {
    // Uses the same dictionary as the lookup by ID, so both routes lead to the same wrapper.
    return Detail::ByHandle(Infos().dictionary, handle);
}

int32_t VirtualItemInfoCollection::VirtualItemGroupCount() {
    InfoCaches& caches = Infos();
    if (caches.groupCount == 0) caches.groupCount = LATTICE_NATIVE(kqEconomyVirtualItemInfo_getGroupCount)();
    return caches.groupCount;
}

std::shared_ptr<VirtualItemInfoCollection::VirtualItemInfoGroup> VirtualItemInfoCollection::GetVirtualItemInfoGroup(const char* groupID) {
    if (groupID == nullptr) throw ArgumentNullException("groupID");
    return GetVirtualItemInfoGroup(std::string_view(groupID));
}

std::shared_ptr<VirtualItemInfoCollection::VirtualItemInfoGroup> VirtualItemInfoCollection::GetVirtualItemInfoGroup(const std::string_view groupID) {
    auto& groups = Infos().groups;
    const std::string key(groupID);
    // Creates an empty entry for a new key, filled on the next line. The library is not asked
    // whether the group exists, so an unknown ID gives a group object too, not an error.
    auto& group = groups[key];
    if (!group) group = std::make_shared<VirtualItemInfoGroup>(key);
    return group;
}

std::shared_ptr<VirtualItemInfoCollection::VirtualItemInfoGroup> VirtualItemInfoCollection::GetVirtualItemInfoGroup(const int32_t groupIndex) {
    // Out of range gives null here, where most index lookups throw. With 2 groups, -1 and 2 both
    // return null.
    if (groupIndex < 0 || groupIndex >= VirtualItemGroupCount()) return nullptr;
    const auto id = Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getGroupIDByIndex)(groupIndex));
    if (!id) throw ArgumentNullException("groupID");
    // Ends in the lookup by ID, so a group is the same object by index and by name.
    return GetVirtualItemInfoGroup(std::string_view(*id));
}

Helpers::LazySequence<VirtualItemInfoCollection::VirtualItemInfoGroup> VirtualItemInfoCollection::VirtualItemGroups() {
    // The factory makes a new pass for each enumeration, so two loops over the groups do not share
    // a position. Groups are fetched one at a time as the loop moves on.
    return Helpers::LazySequence<VirtualItemInfoGroup>([] {
        return std::make_shared<Helpers::IndexedPass<VirtualItemInfoGroup>>([] { return VirtualItemGroupCount(); },
                                                                             [](const int32_t i) { return GetVirtualItemInfoGroup(i); });
    });
}

int32_t VirtualItemInfoCollection::VirtualItemInfoGroup::VirtualItemInfoCount() {
    return Detail::KeptCount(ListCache, [this] {
        // Converted inside the callback, so the work is done only when the library really has to
        // be asked.
        const NativeUTF8String id(GroupID);
        return LATTICE_NATIVE(kqEconomyVirtualItemInfo_getVirtualItemInfoCountInGroup)(id.NativePtr());
    });
}

std::shared_ptr<VirtualItemInfo> VirtualItemInfoCollection::VirtualItemInfoGroup::GetVirtualItemInfo(const int32_t index) {
    // The count is read first because the range check needs it; only an accepted index reaches the
    // list.
    Detail::CheckIndex("index", index, VirtualItemInfoCount());
    return Detail::Slot(ListCache, index, [&] {
        const NativeUTF8String id(GroupID);
        // Fetched through the shared dictionary, so the list holds the same wrapper that a lookup
        // by ID returns.
        return GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyVirtualItemInfo_getVirtualItemInfoByGroupAndIndex)(id.NativePtr(), index));
    });
}

Helpers::LazySequence<VirtualItemInfo>::Iterator VirtualItemInfoCollection::VirtualItemInfoGroup::begin() {
    // The temporary sequence is only needed to make the iterator. The callbacks capture this, so
    // the group must stay alive while the loop runs; the group cache sees to that for groups
    // obtained through the collection.
    return Helpers::LazySequence<VirtualItemInfo>([this] {
        return std::make_shared<Helpers::IndexedPass<VirtualItemInfo>>([this] { return VirtualItemInfoCount(); },
                                                                       [this](const int32_t i) { return GetVirtualItemInfo(i); });
    }).begin();
}

// ---- [FlashSaleInfo]

std::string_view ToString(const FlashSaleInfo::FlashSalePriority priority) {
    // There is no default case, so a compiler can warn when a new priority is added without a
    // name.
    switch (priority) {
        case FlashSaleInfo::FlashSalePriority::Lowest: return "Lowest";
        case FlashSaleInfo::FlashSalePriority::Low: return "Low";
        case FlashSaleInfo::FlashSalePriority::Medium: return "Medium";
        case FlashSaleInfo::FlashSalePriority::High: return "High";
        case FlashSaleInfo::FlashSalePriority::Highest: return "Highest";
    }
    // Reached for a number that matches no enumerator, which is possible because Priority() casts
    // the library's value without a check. The listing then shows an empty name.
    return "";
}

std::optional<std::string> FlashSaleInfo::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyFlashSaleInfo_getID)(Ptr())); });
}
std::optional<std::string> FlashSaleInfo::GroupID() {
    return Helpers::FieldCache::GetSetValue(groupID_, [this] { return Detail::BorrowedUTF8(LATTICE_NATIVE(kqEconomyFlashSaleInfo_getGroupID)(Ptr())); });
}
std::shared_ptr<VirtualItemInfo> FlashSaleInfo::OfferItem() {
    return Helpers::FieldCache::GetSetValue(offerItem_, [this] {
        // Goes through the definition cache, so the offered item is the same object as in a lookup
        // by its ID.
        return VirtualItemInfoCollection::GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyFlashSaleInfo_getOfferItem)(Ptr()));
    });
}
Currency::CurrencyPair FlashSaleInfo::OfferPrice() {
    const auto item = OfferItem();
    // The sale supplies only the amount; the currency is the one the item is normally bought with.
    // Without an offered item the pair has a null currency.
    return {item ? item->PurchaseCurrency().Currency : nullptr, LATTICE_NATIVE(kqEconomyFlashSaleInfo_getOfferPrice)(Ptr())};
}
bool FlashSaleInfo::CanAfford() const { return LATTICE_NATIVE(kqEconomyFlashSaleInfo_canAfford)(Ptr()) != 0; }
float FlashSaleInfo::DiscountPercentage() const { return LATTICE_NATIVE(kqEconomyFlashSaleInfo_getDiscountPercentage)(Ptr()); }
FlashSaleInfo::FlashSalePriority FlashSaleInfo::Priority() const {
    return static_cast<FlashSalePriority>(LATTICE_NATIVE(kqEconomyFlashSaleInfo_getPriority)(Ptr()));
}
bool FlashSaleInfo::CanBeOffered(const bool overrideDependency) const {
    return LATTICE_NATIVE(kqEconomyFlashSaleInfo_canBeOffered)(Ptr(), overrideDependency ? 1 : 0) != 0;
}
bool FlashSaleInfo::Buy(const std::shared_ptr<Inventory>& inventory, const bool overwrite, const bool autoEquip,
                        const bool overrideDependency) const {
    const intptr_t target = Types::ToHandle(inventory);
    intptr_t handle = 0;
    // The handle is needed only as a target for the library to write to. No wrapper is made for
    // the new item here.
    return LATTICE_NATIVE(kqEconomyFlashSaleInfo_buy)(Ptr(), target, overwrite ? 1 : 0, autoEquip ? 1 : 0, overrideDependency ? 1 : 0,
                                                      &handle) != 0;
}
bool FlashSaleInfo::Buy(std::shared_ptr<VirtualItem>& newItem, const std::shared_ptr<Inventory>& inventory, const bool overwrite,
                        const bool autoEquip, const bool overrideDependency) const {
    const intptr_t target = Types::ToHandle(inventory);
    intptr_t handle = 0;
    const int32_t result = LATTICE_NATIVE(kqEconomyFlashSaleInfo_buy)(Ptr(), target, overwrite ? 1 : 0, autoEquip ? 1 : 0,
                                                                      overrideDependency ? 1 : 0, &handle);
    // Assigned whether or not the purchase succeeded. This does not go through Bought, so
    // VirtualItem::Events::OnBuy is not raised from here.
    newItem = VirtualItem::GetOrAddVirtualItem(handle);
    return result != 0;
}
std::string FlashSaleInfo::ToString() const {
    auto& self = const_cast<FlashSaleInfo&>(*this);
    const auto item = self.OfferItem();
    return Helpers::StringExtensions::ToStringParams(*this, {
        {"ID", self.ID()},
        {"GroupID", self.GroupID()},
        {"OfferItem", item ? item->ID() : std::nullopt},
        {"OfferPrice", self.OfferPrice().ToString()},
        {"CanAfford", Detail::Flag(CanAfford())},
        {"DiscountPercentage", Detail::FloatText(DiscountPercentage())},
        {"Priority", std::string(Economy::ToString(Priority()))},
    });
}

std::shared_ptr<FlashSaleInfo> FlashSaleInfoCollection::GetPreferredFlashSale(const std::optional<std::string_view>& groupID,
                                                                                const bool overrideDependency) {
    auto& cache = Sales();
    const NativeUTF8String id(groupID);
    // The library is asked on every call, since the preferred sale depends on the arguments and
    // may change. Only the wrapper is cached, by handle.
    const intptr_t handle = LATTICE_NATIVE(kqEconomyFlashSaleInfo_getPreferredFlashSale)(id.NativePtr(), overrideDependency ? 1 : 0);
    const auto sale = cache.GetOrAddCachedObject(handle, [](const intptr_t h) {
        return HXObjectExtensions::SafeNull(std::make_shared<FlashSaleInfo>(h, false));
    });
    // No matching sale is an error, not a null result, so callers need no null check. A missing
    // group ID appears in the message as empty text.
    if (!sale) Detail::NotFound("groupID", groupID.value_or(std::string_view()));
    return sale;
}

// ---- [VirtualItem]

namespace {

// One table for the whole process. Granted, buy and gift exist only at class level, while the
// other five also have an event on each item.
struct ItemEvents {
    VirtualItem::Events::Event onGranted, onBuy, onGift, onEquip, onUnequip, onBurn, onDelivered, onConsume;
};

// Built once and never freed, because the callbacks registered with the library refer to its
// members for the rest of the process. Until something touches it, no item event arrives, not even
// for handlers on a single item.
ItemEvents& RawItemEvents() {
    static ItemEvents* const events = [] {
        auto* const made = new ItemEvents();
        // These go in before anybody else can reach the table, so an item's own handlers come
        // ahead of the class-wide ones.
        made->onEquip.Add(Helpers::RaiseOwnEvent(&VirtualItem::OnEquip));
        made->onUnequip.Add(Helpers::RaiseOwnEvent(&VirtualItem::OnUnequip));
        made->onBurn.Add(Helpers::RaiseOwnEvent(&VirtualItem::OnBurn));
        made->onDelivered.Add(Helpers::RaiseOwnEvent(&VirtualItem::OnDelivered));
        made->onConsume.Add(Helpers::RaiseOwnEvent(&VirtualItem::OnConsume));
        // Setup comes before the registrations below, which need the plugin to be ready.
        PluginInterface::EnsureSetup();
        using Id = Helpers::EventManager::EventID;
        const auto forward = [](const Id id, VirtualItem::Events::Event& event) {
            // The library reports a handle; GetOrAddVirtualItem turns it into the wrapper that
            // handlers receive.
            Helpers::EventManager::RegisterEvent(id, Helpers::ForwardHandle(event, &VirtualItem::GetOrAddVirtualItem));
        };
        // Six events are forwarded. Buy and gift are left out because Bought raises them.
        forward(Id::Economy_OnVirtualItemGranted, made->onGranted);
        forward(Id::Economy_OnVirtualItemEquip, made->onEquip);
        forward(Id::Economy_OnVirtualItemUnequip, made->onUnequip);
        forward(Id::Economy_OnVirtualItemBurn, made->onBurn);
        forward(Id::Economy_OnVirtualItemDelivered, made->onDelivered);
        forward(Id::Economy_OnVirtualItemConsume, made->onConsume);
        return made;
    }();
    return *events;
}

}  // namespace

std::shared_ptr<VirtualItem> VirtualItem::GetOrAddVirtualItem(const intptr_t handle) {
    // Purchases and events both come through this cache, so an item reported by an event can be
    // matched with the one returned when it was bought.
    return Items().GetOrAddCachedObject(handle, [](const intptr_t h) { return HXObjectExtensions::SafeNull(std::make_shared<VirtualItem>(h)); });
}

std::shared_ptr<VirtualItemInfo> VirtualItem::Info() const {
    // The handle is asked for each time, but the wrapper comes from the definition cache and can
    // be compared by pointer.
    return VirtualItemInfoCollection::GetOrSetVirtualItemInfo(LATTICE_NATIVE(kqEconomyVirtualItem_getInfo)(Ptr()));
}
int32_t VirtualItem::RemainingConsumableLife() const { return LATTICE_NATIVE(kqEconomyVirtualItem_getRemainingConsumableLife)(Ptr()); }
TimeSpan VirtualItem::RemainingDeliveryTime() const { return TimeSpan(LATTICE_NATIVE(kqEconomyVirtualItem_getRemainingDeliveryTime)(Ptr())); }
bool VirtualItem::IsDelivered() const { return LATTICE_NATIVE(kqEconomyVirtualItem_isDelivered)(Ptr()) != 0; }
bool VirtualItem::IsEquipped() const { return LATTICE_NATIVE(kqEconomyVirtualItem_isEquipped)(Ptr()) != 0; }
bool VirtualItem::CanRushBuy() const { return LATTICE_NATIVE(kqEconomyVirtualItem_canRushBuy)(Ptr()) != 0; }
std::optional<Currency::CurrencyPair> VirtualItem::RushCurrency() const {
    // Either a missing definition or a definition without a rush currency means there is no rush
    // price, and the result is empty.
    const auto info = Info();
    if (!info) return std::nullopt;
    const auto currency = info->RushCurrency();
    if (!currency) return std::nullopt;
    // The price follows from the delivery time left at this moment, so two calls can give
    // different amounts.
    const int32_t price = currency->GetRushPrice(RemainingDeliveryTime());
    return Currency::CurrencyPair(currency, price);
}
std::shared_ptr<Economy::Inventory> VirtualItem::Inventory() {
    if (!inventory_) {
        const intptr_t handle = LATTICE_NATIVE(kqEconomyVirtualItem_getInventory)(Ptr());
        // Only a found inventory is kept; while the handle is 0 the next call asks again. Once
        // kept, it stays even if the item later leaves that inventory. The wrapper is made here
        // rather than taken from InventoryCollection, so it is a different object from Root() for
        // the same inventory.
        if (handle != 0) inventory_ = std::make_shared<Economy::Inventory>(handle, false);
    }
    return inventory_;
}
void VirtualItem::ForceDelivery() const { LATTICE_NATIVE(kqEconomyVirtualItem_forceDelivery)(Ptr()); }
bool VirtualItem::RushBuy() const { return LATTICE_NATIVE(kqEconomyVirtualItem_rushBuy)(Ptr()) != 0; }
std::string VirtualItem::ToString() const {
    auto& self = const_cast<VirtualItem&>(*this);
    const auto info = Info();
    const auto rush = RushCurrency();
    // Reading the inventory keeps it when one is found, so printing an owned item also fixes what
    // Inventory() returns later.
    const auto inventory = self.Inventory();
    // The definition is listed in full, but the inventory only through the BaseObject version of
    // ToString. The qualified name bypasses any override.
    return Helpers::StringExtensions::ToStringParams(*this, {
        {"Info", info ? std::optional<std::string>(info->ToString()) : std::nullopt},
        {"RemainingConsumableLife", std::to_string(RemainingConsumableLife())},
        {"RemainingDeliveryTime", Detail::SpanText(RemainingDeliveryTime())},
        {"IsDelivered", Detail::Flag(IsDelivered())},
        {"IsEquipped", Detail::Flag(IsEquipped())},
        {"RushCurrency", rush ? std::optional<std::string>(rush->ToString()) : std::nullopt},
        {"CanRushBuy", Detail::Flag(CanRushBuy())},
        {"Inventory", inventory ? std::optional<std::string>(inventory->BaseObject::ToString()) : std::nullopt},
    });
}

// Like the accessors below, the first use builds the table and registers the library events, so
// subscribe before the action that is to be observed.
VirtualItem::Events::Event& VirtualItem::Events::OnGranted() { return RawItemEvents().onGranted; }
VirtualItem::Events::Event& VirtualItem::Events::OnBuy() { return RawItemEvents().onBuy; }
VirtualItem::Events::Event& VirtualItem::Events::OnGift() { return RawItemEvents().onGift; }
VirtualItem::Events::Event& VirtualItem::Events::OnEquip() { return RawItemEvents().onEquip; }
VirtualItem::Events::Event& VirtualItem::Events::OnUnequip() { return RawItemEvents().onUnequip; }
VirtualItem::Events::Event& VirtualItem::Events::OnBurn() { return RawItemEvents().onBurn; }
VirtualItem::Events::Event& VirtualItem::Events::OnDelivered() { return RawItemEvents().onDelivered; }
VirtualItem::Events::Event& VirtualItem::Events::OnConsume() { return RawItemEvents().onConsume; }
void VirtualItem::Events::RaiseOnBuy(const std::shared_ptr<VirtualItem>& virtualItem) {
    // Even without handlers the check itself creates the event table, so a first successful
    // purchase or gift also starts the forwarding of the library's item events.
    if (RawItemEvents().onBuy.HasHandlers()) RawItemEvents().onBuy.Invoke(virtualItem);
}
void VirtualItem::Events::RaiseOnGift(const std::shared_ptr<VirtualItem>& virtualItem) {
    if (RawItemEvents().onGift.HasHandlers()) RawItemEvents().onGift.Invoke(virtualItem);
}

}  // namespace Lattice::Economy
