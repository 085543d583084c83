// The economy's C entry points: each finds its object by handle, runs under the library's
// lock and raises the events its change queued once the lock is released. An unknown handle,
// or a call after teardown, is answered with the entry's empty result.
#include <mutex>

#include "Economy.h"
#include "Library.h"

using namespace LatticeNative;

namespace {

// Runs one piece of work on the economy and brings its answer out. `fallback` does two jobs: it is
// the answer when there is no economy to ask, and its type fixes R, the type the work's answer is
// converted to. The work runs with the library's lock held, so it must not call another C entry,
// which would ask for the same lock again; it calls methods of Economy instead.
template <class R, class Work>
R Run(const R fallback, Work&& work) {
    // Asked before Library::Get() is used and before the lock is taken, so a call after teardown
    // ends here with the fallback.
    if (!Library::Alive()) return fallback;
    // Both locals are declared outside the locked block so that they outlive it: the events are
    // raised, and the result returned, after the lock is gone.
    std::vector<std::function<void()>> events;
    R result = fallback;
    {
        const std::lock_guard lock(Library::Get().Mutex());
        // Instance() requires the lock, hence its place after the guard. Since the economy is
        // loaded at its first use, whichever entry is called first also bears the loading, even a
        // plain getter.
        Economy* const economy = Economy::Instance();
        // Leaving from here releases the lock through the guard. No events have been taken at this
        // point, so none are lost.
        if (economy == nullptr) return fallback;
        result = work(*economy);
        // Taken while the lock is still held. After the release, another thread's entry could
        // change the queue at the same time, or carry off the events that belong to this call.
        events = economy->TakeEvents();
    }
    // Events run on the calling thread, in the order they were queued, before the entry returns. A
    // handler may call entries itself, since the lock is free and this list is local to the call.
    // The result was fixed earlier, so a balance returned here does not show what a handler
    // changed in the meantime.
    for (const auto& event : events) event();
    return result;
}

// Run for the entries that start from a handle. T is named by the caller and R follows from the
// fallback, so an entry writes On<CurrencyObject>(handle, int64_t{0}, ...). The work receives the
// object by reference and needs no null check of its own. An unknown handle gets the same fallback
// as a missing economy, and the caller can't tell the two apart.
template <class T, class R, class Work>
R On(const LatticeHandle handle, const R fallback, Work&& work) {
    return Run(fallback, [&](Economy& economy) {
        // Looked up inside Run's work, so under the lock, and kept in a local so that what the
        // lookup returned is held until the work is done.
        const auto object = Lookup<T>(handle);
        return object ? work(economy, *object) : fallback;
    });
}

// Sizes cross the C interface as int32_t. The signed type also lets the range checks compare a
// caller's index with the size directly.
template <class T>
int32_t Count(const std::vector<T>& list) { return static_cast<int32_t>(list.size()); }

// The handle at an index, or 0 outside the list. With three entries, index 2 gives the third
// handle, while 3 and -1 both give 0. The elements are dereferenced unchecked, so a list passed
// here must hold no null pointers.
template <class T>
LatticeHandle At(const std::vector<std::shared_ptr<T>>& list, const int32_t index) {
    // The test for a negative index has to come before the cast: as a std::size_t, -1 would become
    // a huge position.
    return index >= 0 && index < Count(list) ? list[static_cast<std::size_t>(index)]->Handle() : 0;
}

// The same for lists of plain pointers, such as an inventory's items or the lists the filters
// below build. Such a list may be a temporary: it lives until this call is over, and the handle is
// returned by value.
template <class T>
LatticeHandle At(const std::vector<T*>& list, const int32_t index) {
    return index >= 0 && index < Count(list) ? list[static_cast<std::size_t>(index)]->Handle() : 0;
}

// Turns an optional link between objects into a handle. Entries built on it answer 0 both for an
// unknown handle and for an object whose link is not set.
LatticeHandle HandleOf(const Object* object) { return object != nullptr ? object->Handle() : 0; }
int32_t Bool(const bool value) { return value ? 1 : 0; }
// The pointer is used by the caller after the lock is released, so pass only strings that live on
// in the economy's definitions or lists. A temporary or a local string would leave the caller with
// a dangling pointer.
const char* Text(const std::string& text) { return text.c_str(); }

// The inventory's items of one definition, in the order of the inventory's own list. With items
// sword, shield, sword, asking for the sword gives two entries, and index 1 is the inventory's
// third item. The list is built anew at each call, so an index from an earlier call may mean
// another item once the inventory has changed.
std::vector<OwnedItemObject*> ItemsOf(const InventoryObject& inventory, const std::string_view itemID) {
    std::vector<OwnedItemObject*> found;
    for (OwnedItemObject* item : inventory.items) {
        if (item->info->definition->id == itemID) found.push_back(item);
    }
    return found;
}

// The owned items whose definition belongs to the group. Economy has a method of the same name
// that lists item definitions instead, owned or not.
std::vector<OwnedItemObject*> ItemsInGroup(const InventoryObject& inventory, const std::string_view group) {
    std::vector<OwnedItemObject*> found;
    for (OwnedItemObject* item : inventory.items) {
        if (item->info->definition->group == group) found.push_back(item);
    }
    return found;
}

// Slots carry a group of their own in their definition, so an empty slot is found too. The plain
// pointers are borrowed from the inventory and are meant for use under the lock only.
std::vector<SlotObject*> SlotsInGroup(const InventoryObject& inventory, const std::string_view group) {
    std::vector<SlotObject*> found;
    for (const auto& slot : inventory.slots) {
        if (slot->definition->group == group) found.push_back(slot.get());
    }
    return found;
}

// Called before Run by the entries that hand out a new handle, so that the output reads 0 on each
// path that ends early: library gone, unknown handle or refusal. The caller may pass null when it
// doesn't want the handle.
void Clear(LatticeHandle* const out) {
    if (out != nullptr) *out = 0;
}

}  // namespace

extern "C" {

// ---- [currencies]

int32_t kqEconomyCurrency_getCurrencyCount(void) { return Run(0, [](Economy& e) { return Count(e.Currencies()); }); }
LatticeHandle kqEconomyCurrency_getCurrencyByIndex(const int32_t index) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return At(e.Currencies(), index); });
}
LatticeHandle kqEconomyCurrency_getCurrencyByID(const char* currencyID) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return HandleOf(e.FindCurrency(TextOf(currencyID))); });
}
const char* kqEconomyCurrency_getID(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, static_cast<const char*>(nullptr), [](Economy&, CurrencyObject& c) { return Text(c.definition->id); });
}
// The enumeration crosses the interface as its number. 0 is also the answer for an unknown handle.
int32_t kqEconomyCurrency_getType(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy&, CurrencyObject& c) { return static_cast<int32_t>(c.definition->type); });
}
// The fallback is written int64_t{0} on purpose: a plain 0 would make R an int and cut large
// balances to 32 bits. Reading goes through Observe, not the stored state, so that regeneration up
// to this moment counts; events it queues are raised before this getter returns.
int64_t kqEconomyCurrency_getBalance(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, int64_t{0}, [](Economy& e, CurrencyObject& c) { return e.Observe(c).balance; });
}
// What the player sees as theirs: the balance with what is held in escrow.
int64_t kqEconomyCurrency_getDisplayBalance(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, int64_t{0}, [](Economy& e, CurrencyObject& c) {
        // One observation feeds both terms, so they belong to the same moment. A balance of 70
        // with 30 in escrow shows as 100.
        const CurrencyState state = e.Observe(c);
        return state.balance + state.escrow;
    });
}
int64_t kqEconomyCurrency_getEscrowBalance(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, int64_t{0}, [](Economy& e, CurrencyObject& c) { return e.Observe(c).escrow; });
}
int32_t kqEconomyCurrency_getRegenerates(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy&, CurrencyObject& c) { return Bool(c.definition->Regenerates()); });
}
// Asked of the economy rather than read from the definition, unlike the maximum and the amount of
// a step, which are returned just as they are defined.
int32_t kqEconomyCurrency_getRegenerationTime(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy& e, CurrencyObject& c) { return e.RegenerationTime(c); });
}
int32_t kqEconomyCurrency_getRegenerationMaximum(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy&, CurrencyObject& c) { return c.definition->maximum; });
}
int32_t kqEconomyCurrency_getNextRegenerateTime(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy& e, CurrencyObject& c) { return e.NextRegenerateTime(c); });
}
int32_t kqEconomyCurrency_getRegenerationAmount(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy&, CurrencyObject& c) { return c.definition->regenerationAmount; });
}
int32_t kqEconomyCurrency_getWillRegenerate(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy& e, CurrencyObject& c) { return Bool(e.WillRegenerate(c)); });
}
// The fallback is 1, the neutral factor: a caller that multiplies by the answer for an unknown
// handle leaves its amount as it was.
float kqEconomyCurrency_getCurrentMultiplier(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 1.0f, [](Economy& e, CurrencyObject& c) { return e.CurrentMultiplier(c); });
}
int32_t kqEconomyCurrency_getRushPrice(const LatticeHandle currency, const int32_t seconds) {
    return On<CurrencyObject>(currency, 0, [&](Economy& e, CurrencyObject& c) { return e.RushPrice(c, seconds); });
}
// Failure is -1 here and in the three entries that follow, because 0 can be a real balance. It is
// the same value that CommitCurrencyChange answers for a refused change, so callers have one
// failure value to test.
int64_t kqEconomyCurrency_awardCurrency(const LatticeHandle currency, const int64_t amount, const int32_t applyMultiplier) {
    return On<CurrencyObject>(currency, int64_t{-1}, [&](Economy& e, CurrencyObject& c) { return e.Award(c, amount, applyMultiplier != 0); });
}
int64_t kqEconomyCurrency_deductCurrency(const LatticeHandle currency, const int64_t amount) {
    return On<CurrencyObject>(currency, int64_t{-1}, [&](Economy& e, CurrencyObject& c) { return e.Deduct(c, amount); });
}
int64_t kqEconomyCurrency_addCurrencyEscrow(const LatticeHandle currency, const int64_t amount) {
    return On<CurrencyObject>(currency, int64_t{-1}, [&](Economy& e, CurrencyObject& c) { return e.AddEscrow(c, amount); });
}
int64_t kqEconomyCurrency_removeCurrencyEscrow(const LatticeHandle currency, const int64_t amount) {
    return On<CurrencyObject>(currency, int64_t{-1}, [&](Economy& e, CurrencyObject& c) { return e.RemoveEscrow(c, amount); });
}
int32_t kqEconomyCurrency_getCurrencyExchangeCount(const LatticeHandle currency) {
    return On<CurrencyObject>(currency, 0, [](Economy&, CurrencyObject& c) { return Count(c.exchanges); });
}
// Valid indexes run from 0 to the count above minus one; outside them the answer is 0.
LatticeHandle kqEconomyCurrency_getCurrencyExchange(const LatticeHandle currency, const int32_t index) {
    return On<CurrencyObject>(currency, LatticeHandle{0}, [&](Economy&, CurrencyObject& c) { return At(c.exchanges, index); });
}

const char* kqEconomyCurrencyExchange_getID(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, static_cast<const char*>(nullptr), [](Economy&, ExchangeObject& x) { return Text(x.definition->id); });
}
// Only a forecast: the lock is released between this call and the purchase, so the balance may
// have changed by then. The result of the buy entry is the one to rely on.
int32_t kqEconomyCurrencyExchange_canBuy(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, 0, [](Economy& e, ExchangeObject& x) { return Bool(e.CanBuy(x)); });
}
int32_t kqEconomyCurrencyExchange_getGivenCurrencyAmount(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, 0, [](Economy&, ExchangeObject& x) { return x.definition->givenAmount; });
}
LatticeHandle kqEconomyCurrencyExchange_getTakenCurrency(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, LatticeHandle{0}, [](Economy&, ExchangeObject& x) { return HandleOf(x.taken); });
}
int32_t kqEconomyCurrencyExchange_getTakenCurrencyAmount(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, 0, [](Economy&, ExchangeObject& x) { return x.definition->takenAmount; });
}
int32_t kqEconomyCurrencyExchange_buy(const LatticeHandle exchange) {
    return On<ExchangeObject>(exchange, 0, [](Economy& e, ExchangeObject& x) { return Bool(e.Buy(x)); });
}

// ---- [item definitions and flash sales]

LatticeHandle kqEconomyVirtualItemInfo_getVirtualItemInfoByID(const char* itemID) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return HandleOf(e.FindItem(TextOf(itemID))); });
}
int32_t kqEconomyVirtualItemInfo_getGroupCount(void) { return Run(0, [](Economy& e) { return Count(e.Groups()); }); }
const char* kqEconomyVirtualItemInfo_getGroupIDByIndex(const int32_t groupIndex) {
    return Run(static_cast<const char*>(nullptr), [&](Economy& e) -> const char* {
        // Groups() returns a reference to the economy's own list, so the pointer is into a string
        // that outlives this call. A copy of the list here would not do.
        return groupIndex >= 0 && groupIndex < Count(e.Groups()) ? Text(e.Groups()[static_cast<std::size_t>(groupIndex)]) : nullptr;
    });
}
int32_t kqEconomyVirtualItemInfo_getVirtualItemInfoCountInGroup(const char* groupID) {
    return Run(0, [&](Economy& e) { return Count(e.ItemsInGroup(TextOf(groupID))); });
}
// The list of the group is built again for this one index, as it is for the count above. The index
// is a position within the group, not among the item definitions as a whole.
LatticeHandle kqEconomyVirtualItemInfo_getVirtualItemInfoByGroupAndIndex(const char* groupID, const int32_t index) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return At(e.ItemsInGroup(TextOf(groupID)), index); });
}
const char* kqEconomyVirtualItemInfo_getID(const LatticeHandle info) {
    return On<ItemInfoObject>(info, static_cast<const char*>(nullptr), [](Economy&, ItemInfoObject& i) { return Text(i.definition->id); });
}
const char* kqEconomyVirtualItemInfo_getItemGroupID(const LatticeHandle info) {
    return On<ItemInfoObject>(info, static_cast<const char*>(nullptr), [](Economy&, ItemInfoObject& i) { return Text(i.definition->group); });
}
int32_t kqEconomyVirtualItemInfo_isConsumable(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return Bool(i.definition->consumable); });
}
const char* kqEconomyVirtualItemInfo_getConsumptionUnits(const LatticeHandle info) {
    return On<ItemInfoObject>(info, static_cast<const char*>(nullptr), [](Economy&, ItemInfoObject& i) -> const char* {
        // No units are reported as null, not as an empty string. The group entry above differs: an
        // empty group comes back as a pointer to an empty string.
        return i.definition->consumptionUnits.empty() ? nullptr : Text(i.definition->consumptionUnits);
    });
}
LatticeHandle kqEconomyVirtualItemInfo_getPurchaseCurrency(const LatticeHandle info) {
    return On<ItemInfoObject>(info, LatticeHandle{0}, [](Economy&, ItemInfoObject& i) { return HandleOf(i.price); });
}
// An item without a price answers 0, just like one priced at 0 and like an unknown handle.
int32_t kqEconomyVirtualItemInfo_getPurchaseCurrencyAmount(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return i.definition->price ? i.definition->price->amount : 0; });
}
LatticeHandle kqEconomyVirtualItemInfo_getRushCurrency(const LatticeHandle info) {
    return On<ItemInfoObject>(info, LatticeHandle{0}, [](Economy&, ItemInfoObject& i) { return HandleOf(i.rush); });
}
int32_t kqEconomyVirtualItemInfo_isOnSale(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return Bool(i.definition->onSale); });
}
int32_t kqEconomyVirtualItemInfo_getConsumableLife(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return i.definition->consumableLife; });
}
int32_t kqEconomyVirtualItemInfo_getLevelAvailableAt(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return i.definition->levelAvailableAt; });
}
int32_t kqEconomyVirtualItemInfo_getInventorySlotCount(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return i.definition->inventorySlots; });
}
float kqEconomyVirtualItemInfo_getXPMultiplier(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 1.0f, [](Economy&, ItemInfoObject& i) { return i.definition->xpMultiplier; });
}
// Three answers are possible: null with length 0 when the item defines no data or the handle is
// unknown, a pointer with length 0 when the list is defined but empty, and a pointer with the
// count otherwise. The pointer leads into the definition itself, so the caller must not free it
// and can use it only as long as the economy's definitions live.
const int32_t* kqEconomyVirtualItemInfo_getGamePerformanceData(const LatticeHandle info, int32_t* const length) {
    if (length != nullptr) *length = 0;
    return On<ItemInfoObject>(info, static_cast<const int32_t*>(nullptr), [&](Economy&, ItemInfoObject& i) -> const int32_t* {
        // Static, so that its address stays valid after the entry has returned. The caller must
        // not read through it, as the length is 0.
        static const int32_t kNone = 0;  // an empty list still answers with a pointer
        const auto& data = i.definition->performance;
        // The stated return type of the lambda is needed for this line: a bare nullptr and a data
        // pointer would otherwise give two different deduced types.
        if (!data) return nullptr;
        if (length != nullptr) *length = Count(*data);
        // data() of an empty vector may be null, which the caller would take for an item without
        // any data.
        return data->empty() ? &kNone : data->data();
    });
}
int32_t kqEconomyVirtualItemInfo_getDeliveryTime(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return i.definition->deliveryTime; });
}
int32_t kqEconomyVirtualItemInfo_isMultipleOwnershipAllowed(const LatticeHandle info) {
    return On<ItemInfoObject>(info, 0, [](Economy&, ItemInfoObject& i) { return Bool(i.definition->multipleOwnership); });
}
// A currency that the item doesn't mention gets the factor 1, so multiplying by the answer changes
// nothing.
float kqEconomyVirtualItemInfo_getCurrencyMultiplier(const LatticeHandle info, const char* currencyID) {
    return On<ItemInfoObject>(info, 1.0f, [&](Economy&, ItemInfoObject& i) {
        const auto it = i.definition->currencyMultipliers.find(std::string(TextOf(currencyID)));
        return it != i.definition->currencyMultipliers.end() ? it->second : 1.0f;
    });
}
// The counterpart of the multiplier for amounts that are added, which is why a currency without an
// entry gets 0 here and not 1.
int32_t kqEconomyVirtualItemInfo_getCurrencyBonus(const LatticeHandle info, const char* currencyID) {
    return On<ItemInfoObject>(info, 0, [&](Economy&, ItemInfoObject& i) {
        const auto it = i.definition->currencyBonuses.find(std::string(TextOf(currencyID)));
        return it != i.definition->currencyBonuses.end() ? it->second : 0;
    });
}
int32_t kqEconomyVirtualItemInfo_canBuy(const LatticeHandle info, const LatticeHandle inventory) {
    return On<ItemInfoObject>(info, 0, [&](Economy& e, ItemInfoObject& i) {
        // The object returned by Lookup lives until the end of the full expression, so the plain
        // pointer taken from it holds for the whole call. An inventory handle that isn't found
        // goes on as a null pointer; it is not refused here.
        return Bool(e.CanBuy(i, Lookup<InventoryObject>(inventory).get(), std::nullopt));
    });
}
// Buys at the price in the definition. Dependencies can't be overridden by this entry: Acquire
// gets a fixed false, where the gift entry passes on the caller's choice.
int32_t kqEconomyVirtualItemInfo_buy(const LatticeHandle info, const LatticeHandle inventory, const int32_t overwrite, const int32_t autoEquip,
                                     LatticeHandle* const newItem) {
    Clear(newItem);
    return On<ItemInfoObject>(info, 0, [&](Economy& e, ItemInfoObject& i) {
        // An item without a price is bought at a cost of 0. That is still a cost, unlike the
        // std::nullopt the gift entry passes, and Acquire can tell the two apart.
        const int64_t price = i.definition->price ? i.definition->price->amount : 0;
        return Bool(e.Acquire(i, Lookup<InventoryObject>(inventory).get(), overwrite != 0, autoEquip != 0, false, price, newItem));
    });
}
// The caller's cost takes the place of the defined price. Only the amount is passed on, with no
// currency, so Acquire has just the item definition to take the currency from.
int32_t kqEconomyVirtualItemInfo_buyVariable(const LatticeHandle info, const int32_t cost, const LatticeHandle inventory, const int32_t overwrite,
                                             const int32_t autoEquip, LatticeHandle* const newItem) {
    Clear(newItem);
    return On<ItemInfoObject>(info, 0, [&](Economy& e, ItemInfoObject& i) {
        return Bool(e.Acquire(i, Lookup<InventoryObject>(inventory).get(), overwrite != 0, autoEquip != 0, false, int64_t{cost}, newItem));
    });
}
// Shares Acquire with the purchases but passes no cost at all.
int32_t kqEconomyVirtualItemInfo_gift(const LatticeHandle info, const LatticeHandle inventory, const int32_t overwrite, const int32_t autoEquip,
                                      const int32_t overrideDependency, LatticeHandle* const newItem) {
    Clear(newItem);
    return On<ItemInfoObject>(info, 0, [&](Economy& e, ItemInfoObject& i) {
        return Bool(e.Acquire(i, Lookup<InventoryObject>(inventory).get(), overwrite != 0, autoEquip != 0, overrideDependency != 0,
                              std::nullopt, newItem));
    });
}

LatticeHandle kqEconomyFlashSaleInfo_getPreferredFlashSale(const char* groupID, const int32_t overrideDependency) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return HandleOf(e.PreferredSale(TextOf(groupID), overrideDependency != 0)); });
}
const char* kqEconomyFlashSaleInfo_getID(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, static_cast<const char*>(nullptr), [](Economy&, FlashSaleObject& s) { return Text(s.definition->id); });
}
const char* kqEconomyFlashSaleInfo_getGroupID(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, static_cast<const char*>(nullptr), [](Economy&, FlashSaleObject& s) { return Text(s.definition->group); });
}
LatticeHandle kqEconomyFlashSaleInfo_getOfferItem(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, LatticeHandle{0}, [](Economy&, FlashSaleObject& s) { return HandleOf(s.item); });
}
int32_t kqEconomyFlashSaleInfo_getOfferPrice(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, 0, [](Economy&, FlashSaleObject& s) { return s.definition->price; });
}
int32_t kqEconomyFlashSaleInfo_canAfford(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, 0, [](Economy& e, FlashSaleObject& s) {
        // The balance is compared with the price of the sale, not with the item's usual price: for
        // an offer at 80, a balance of 80 is enough and 79 is not. Escrow isn't counted. The null
        // test has to come first, as Observe takes the currency by reference, and an item without
        // a price currency counts as not affordable.
        return Bool(s.item->price != nullptr && e.Observe(*s.item->price).balance >= s.definition->price);
    });
}
// Read from the definition as it stands, not worked out from the offer price and the item's price.
// A change to either price leaves it as it was.
float kqEconomyFlashSaleInfo_getDiscountPercentage(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, 0.0f, [](Economy&, FlashSaleObject& s) { return s.definition->discount; });
}
int32_t kqEconomyFlashSaleInfo_getPriority(const LatticeHandle sale) {
    return On<FlashSaleObject>(sale, 0, [](Economy&, FlashSaleObject& s) { return s.definition->priority; });
}
int32_t kqEconomyFlashSaleInfo_canBeOffered(const LatticeHandle sale, const int32_t overrideDependency) {
    return On<FlashSaleObject>(sale, 0, [&](Economy& e, FlashSaleObject& s) { return Bool(e.CanBeOffered(s, overrideDependency != 0)); });
}
int32_t kqEconomyFlashSaleInfo_buy(const LatticeHandle sale, const LatticeHandle inventory, const int32_t overwrite, const int32_t autoEquip,
                                   const int32_t overrideDependency, LatticeHandle* const newItem) {
    Clear(newItem);
    return On<FlashSaleObject>(sale, 0, [&](Economy& e, FlashSaleObject& s) {
        // The check and the purchase share one hold of the lock, so no other entry can change the
        // economy between them. The caller's override goes to both; given to the check alone, it
        // could let an offer through that Acquire then judges by the stricter rule.
        if (!e.CanBeOffered(s, overrideDependency != 0)) return 0;
        // The cost is the offer's own price, which is what sets this apart from buying the same
        // item through its definition.
        return Bool(e.Acquire(*s.item, Lookup<InventoryObject>(inventory).get(), overwrite != 0, autoEquip != 0, overrideDependency != 0,
                              int64_t{s.definition->price}, newItem));
    });
}

// ---- [owned items]

LatticeHandle kqEconomyVirtualItem_getInfo(const LatticeHandle item) {
    return On<OwnedItemObject>(item, LatticeHandle{0}, [](Economy&, OwnedItemObject& i) { return HandleOf(i.info); });
}
int32_t kqEconomyVirtualItem_getRemainingConsumableLife(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy&, OwnedItemObject& i) { return i.life; });
}
// 0 means delivered, but is also the answer for an unknown handle. The entry below separates the
// two, as it answers 1 only for an item that was found.
int32_t kqEconomyVirtualItem_getRemainingDeliveryTime(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy& e, OwnedItemObject& i) { return e.RemainingDelivery(i); });
}
int32_t kqEconomyVirtualItem_isDelivered(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy& e, OwnedItemObject& i) { return Bool(e.RemainingDelivery(i) == 0); });
}
// Goes by the item's own link to its slot. SlotObject::current is the same relation seen from the
// other side, so code that changes one has to change the other, or this entry and the slot entries
// disagree.
int32_t kqEconomyVirtualItem_isEquipped(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy&, OwnedItemObject& i) { return Bool(i.slot != nullptr); });
}
int32_t kqEconomyVirtualItem_canRushBuy(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy& e, OwnedItemObject& i) { return Bool(e.CanRushBuy(i)); });
}
// 0 for an unknown handle, and also for an item that was burnt and so has no inventory any more.
LatticeHandle kqEconomyVirtualItem_getInventory(const LatticeHandle item) {
    return On<OwnedItemObject>(item, LatticeHandle{0}, [](Economy&, OwnedItemObject& i) { return HandleOf(i.inventory); });
}
void kqEconomyVirtualItem_forceDelivery(const LatticeHandle item) {
    // On needs a result type, so the work returns a 0 that is thrown away. The caller isn't told
    // whether the item was found.
    On<OwnedItemObject>(item, 0, [](Economy& e, OwnedItemObject& i) {
        e.ForceDelivery(i);
        return 0;
    });
}
int32_t kqEconomyVirtualItem_rushBuy(const LatticeHandle item) {
    return On<OwnedItemObject>(item, 0, [](Economy& e, OwnedItemObject& i) { return Bool(e.RushBuy(i)); });
}

// ---- [inventories and slots]

LatticeHandle kqEconomyInventory_getRootInventory(void) { return Run(LatticeHandle{0}, [](Economy& e) { return HandleOf(e.Root()); }); }
int32_t kqEconomyInventory_getInventoryCount(void) { return Run(0, [](Economy& e) { return Count(e.Inventories()); }); }
LatticeHandle kqEconomyInventory_getInventoryByIndex(const int32_t index) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return At(e.Inventories(), index); });
}
// The additional inventories only; the root has its own entry.
LatticeHandle kqEconomyInventory_getInventoryByID(const char* inventoryID) {
    return Run(LatticeHandle{0}, [&](Economy& e) -> LatticeHandle {
        InventoryObject* const found = e.FindInventory(TextOf(inventoryID));
        // The search can come back with the root, which is turned into 0 here. An ID that isn't
        // found gives null and so 0 as well.
        return found != e.Root() ? HandleOf(found) : 0;
    });
}
const char* kqEconomyInventory_getID(const LatticeHandle inventory) {
    return On<InventoryObject>(inventory, static_cast<const char*>(nullptr), [](Economy&, InventoryObject& i) { return Text(i.definition->id); });
}
// Counts any item the inventory holds, whether or not it is equipped or delivered; the entries
// that follow ask the narrower questions. Only this inventory's own list is searched.
int32_t kqEconomyInventory_hasItemByID(const LatticeHandle inventory, const char* itemID) {
    return On<InventoryObject>(inventory, 0, [&](Economy&, InventoryObject& i) { return Bool(!ItemsOf(i, TextOf(itemID)).empty()); });
}
int32_t kqEconomyInventory_hasItemByIDEquipped(const LatticeHandle inventory, const char* itemID, const int32_t recursiveSearch) {
    return On<InventoryObject>(inventory, 0, [&](Economy& e, InventoryObject& i) { return Bool(e.HasEquipped(i, TextOf(itemID), recursiveSearch != 0)); });
}
int32_t kqEconomyInventory_hasItemByIDEquippedInSlotByID(const LatticeHandle inventory, const char* itemID, const char* slotID) {
    return On<InventoryObject>(inventory, 0, [&](Economy&, InventoryObject& i) {
        for (const auto& slot : i.slots) {
            // The three conditions must hold for the same slot. `current` is tested before it is
            // followed, since a slot may be empty, and the slot's default item doesn't count as
            // equipped.
            if (slot->definition->id == TextOf(slotID) && slot->current != nullptr && slot->current->info->definition->id == TextOf(itemID)) return 1;
        }
        return 0;
    });
}
int32_t kqEconomyInventory_hasItemByIDDelivered(const LatticeHandle inventory, const char* itemID) {
    return On<InventoryObject>(inventory, 0, [&](Economy& e, InventoryObject& i) {
        for (const OwnedItemObject* item : ItemsOf(i, TextOf(itemID))) {
            // One delivered copy is enough: with two copies, one due in 40 seconds and one with 0
            // left, the answer is 1.
            if (e.RemainingDelivery(*item) == 0) return 1;
        }
        return 0;
    });
}
int32_t kqEconomyInventory_consumeEquipped(const LatticeHandle inventory, const char* consumptionUnits) {
    return On<InventoryObject>(inventory, 0, [&](Economy& e, InventoryObject& i) { return Bool(e.ConsumeEquipped(i, TextOf(consumptionUnits))); });
}
// Items still on their way and items sitting in slots are counted too, as they stay in the same
// list.
int32_t kqEconomyInventory_getVirtualItemCount(const LatticeHandle inventory) {
    return On<InventoryObject>(inventory, 0, [](Economy&, InventoryObject& i) { return Count(i.items); });
}
// The index is a position in the list at this moment. The lock is released between calls, so a
// loop over the count can meet a changed list; an index past the end then gives 0.
LatticeHandle kqEconomyInventory_getVirtualItemByIndex(const LatticeHandle inventory, const int32_t index) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(i.items, index); });
}
// The first match in the inventory's order, so the copy acquired earliest. Without a match the
// list is empty, index 0 is out of range and the answer is 0.
LatticeHandle kqEconomyInventory_getVirtualItemByID(const LatticeHandle inventory, const char* itemID) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(ItemsOf(i, TextOf(itemID)), 0); });
}
LatticeHandle kqEconomyInventory_getVirtualItemByIDAndIndex(const LatticeHandle inventory, const char* itemID, const int32_t index) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(ItemsOf(i, TextOf(itemID)), index); });
}
int32_t kqEconomyInventory_getVirtualItemCountByItemID(const LatticeHandle inventory, const char* itemID) {
    return On<InventoryObject>(inventory, 0, [&](Economy&, InventoryObject& i) { return Count(ItemsOf(i, TextOf(itemID))); });
}
int32_t kqEconomyInventory_getVirtualItemCountByGroup(const LatticeHandle inventory, const char* groupID) {
    return On<InventoryObject>(inventory, 0, [&](Economy&, InventoryObject& i) { return Count(ItemsInGroup(i, TextOf(groupID))); });
}
LatticeHandle kqEconomyInventory_getVirtualItemByGroupAndIndex(const LatticeHandle inventory, const char* groupID, const int32_t index) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(ItemsInGroup(i, TextOf(groupID)), index); });
}
int32_t kqEconomyInventory_getInventorySlotCount(const LatticeHandle inventory) {
    return On<InventoryObject>(inventory, 0, [](Economy&, InventoryObject& i) { return Count(i.slots); });
}
LatticeHandle kqEconomyInventory_getInventorySlotByIndex(const LatticeHandle inventory, const int32_t index) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(i.slots, index); });
}
LatticeHandle kqEconomyInventory_getInventorySlotByID(const LatticeHandle inventory, const char* slotID) {
    // The return type is stated so that the handle and the plain 0 can leave the same lambda. The
    // first slot with the ID wins.
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) -> LatticeHandle {
        for (const auto& slot : i.slots) {
            if (slot->definition->id == TextOf(slotID)) return slot->Handle();
        }
        return 0;
    });
}
int32_t kqEconomyInventory_getInventorySlotCountByGroup(const LatticeHandle inventory, const char* groupID) {
    return On<InventoryObject>(inventory, 0, [&](Economy&, InventoryObject& i) { return Count(SlotsInGroup(i, TextOf(groupID))); });
}
LatticeHandle kqEconomyInventory_getInventorySlotByGroupAndIndex(const LatticeHandle inventory, const char* groupID, const int32_t index) {
    return On<InventoryObject>(inventory, LatticeHandle{0}, [&](Economy&, InventoryObject& i) { return At(SlotsInGroup(i, TextOf(groupID)), index); });
}

const char* kqEconomyInventorySlot_getID(const LatticeHandle slot) {
    return On<SlotObject>(slot, static_cast<const char*>(nullptr), [](Economy&, SlotObject& s) { return Text(s.definition->id); });
}
const char* kqEconomyInventorySlot_getItemGroupID(const LatticeHandle slot) {
    return On<SlotObject>(slot, static_cast<const char*>(nullptr), [](Economy&, SlotObject& s) { return Text(s.definition->group); });
}
// The fallback is 1, so an unknown slot reads as empty, in agreement with the 0 that the current
// item entry gives for it. A slot that has a default item but no current one is empty as well.
int32_t kqEconomyInventorySlot_isEmpty(const LatticeHandle slot) {
    return On<SlotObject>(slot, 1, [](Economy&, SlotObject& s) { return Bool(s.current == nullptr); });
}
LatticeHandle kqEconomyInventorySlot_getCurrentItem(const LatticeHandle slot) {
    return On<SlotObject>(slot, LatticeHandle{0}, [](Economy&, SlotObject& s) { return HandleOf(s.current); });
}
int32_t kqEconomyInventorySlot_hasDefaultItemDefinition(const LatticeHandle slot) {
    return On<SlotObject>(slot, 0, [](Economy&, SlotObject& s) { return Bool(s.defaultItem != nullptr); });
}
LatticeHandle kqEconomyInventorySlot_getDefaultItemInfo(const LatticeHandle slot) {
    return On<SlotObject>(slot, LatticeHandle{0}, [](Economy&, SlotObject& s) { return HandleOf(s.defaultItem); });
}
int32_t kqEconomyInventorySlot_equipItem(const LatticeHandle slot, const LatticeHandle item) {
    return On<SlotObject>(slot, 0, [&](Economy& e, SlotObject& s) {
        const auto owned = Lookup<OwnedItemObject>(item);
        // An unknown item is refused before Equip is reached, since the second half of the
        // condition would follow a null pointer. The lookup's result sits in a named local to hold
        // the item for the length of the call.
        return Bool(owned && e.Equip(s, *owned));
    });
}
int32_t kqEconomyInventorySlot_unequipItem(const LatticeHandle slot) {
    return On<SlotObject>(slot, 0, [](Economy& e, SlotObject& s) { return Bool(e.Unequip(s)); });
}
// Takes a slot and not an item, so it reaches only an item that is equipped at the time.
int32_t kqEconomyInventorySlot_burnItem(const LatticeHandle slot) {
    return On<SlotObject>(slot, 0, [](Economy& e, SlotObject& s) { return Bool(e.Burn(s)); });
}

// ---- [key-values]

int32_t kqEconomyKeyValue_getKeyValue(const char* key, int32_t* const value) {
    // The return value says whether the key exists; the value itself goes through the pointer. For
    // an unknown key `*value` is left untouched, not cleared as in other entries, so a caller can
    // put its own default there beforehand. A null pointer makes this a plain test for the key.
    return Run(0, [&](Economy& e) {
        const EconomyFile::KeyValue* const found = e.FindKeyValue(TextOf(key));
        if (found == nullptr) return 0;
        if (value != nullptr) *value = found->value;
        return 1;
    });
}
int32_t kqEconomyKeyValue_getKeyValueDefault(const char* key, int32_t* const value) {
    // The same contract as above, including the untouched output for an unknown key, but it
    // reports the default even where the current value differs.
    return Run(0, [&](Economy& e) {
        const EconomyFile::KeyValue* const found = e.FindKeyValue(TextOf(key));
        if (found == nullptr) return 0;
        if (value != nullptr) *value = found->defaultValue;
        return 1;
    });
}
// A variation is a value that differs from the key's default.
int32_t kqEconomyKeyValue_isKeyValueVariationSet(const char* key) {
    return Run(0, [&](Economy& e) {
        const EconomyFile::KeyValue* const found = e.FindKeyValue(TextOf(key));
        // With a default of 5, a value of 7 answers 1 and a value of 5 answers 0. An unknown key
        // answers 0 too, the null test guarding the comparison.
        return Bool(found != nullptr && found->value != found->defaultValue);
    });
}
int32_t kqEconomyKeyValue_getKeyValueCount(void) { return Run(0, [](Economy& e) { return Count(e.KeyValues()); }); }
// Unlike the lookups by key, this returns the value itself. A result of 0 may therefore be a real
// value or a bad index; the key's output, cleared first, stays 0 in the second case.
int32_t kqEconomyKeyValue_getKeyValueByIndex(const int32_t index, LatticeHandle* const key) {
    Clear(key);
    return Run(0, [&](Economy& e) {
        if (index < 0 || index >= Count(e.KeyValues())) return 0;
        // Names and values are two lists joined by position. KeyName indexes without a check of
        // its own, so the test above covers both only while they have the same length and order.
        if (key != nullptr) *key = e.KeyName(static_cast<std::size_t>(index));
        return e.KeyValues()[static_cast<std::size_t>(index)].value;
    });
}

// ---- [levels and XP]

int32_t kqEconomyLevel_getNumber(const LatticeHandle level) {
    return On<LevelObject>(level, 0, [](Economy&, LevelObject& l) { return l.definition->number; });
}
const char* kqEconomyLevel_getID(const LatticeHandle level) {
    return On<LevelObject>(level, static_cast<const char*>(nullptr), [](Economy&, LevelObject& l) { return Text(l.definition->id); });
}
// The maximum is exclusive: the first XP of the next level.
void kqEconomyLevel_getRange(const LatticeHandle level, int32_t* const minimum, int32_t* const maximum) {
    // Cleared before the lookup, so an unknown level reads as the empty range from 0 to 0. Each
    // pointer may be null on its own when the caller wants just one end.
    if (minimum != nullptr) *minimum = 0;
    if (maximum != nullptr) *maximum = 0;
    On<LevelObject>(level, 0, [&](Economy&, LevelObject& l) {
        // With one level from 0 to 100 and the next from 100 to 250, an XP of 100 belongs to the
        // second.
        if (minimum != nullptr) *minimum = l.definition->xpMinimum;
        if (maximum != nullptr) *maximum = l.definition->xpMaximum;
        return 0;
    });
}
int32_t kqEconomyLevel_getBonusCount(const LatticeHandle level) {
    return On<LevelObject>(level, 0, [](Economy&, LevelObject& l) { return Count(l.bonuses); });
}
LatticeHandle kqEconomyLevel_getBonus(const LatticeHandle level, const int32_t bonusIndex) {
    return On<LevelObject>(level, LatticeHandle{0}, [&](Economy&, LevelObject& l) { return At(l.bonuses, bonusIndex); });
}
int32_t kqEconomyLevelBonus_getType(const LatticeHandle bonus) {
    return On<BonusObject>(bonus, 0, [](Economy&, BonusObject& b) { return static_cast<int32_t>(b.definition->type); });
}
LatticeHandle kqEconomyCurrencyLevelBonus_getGivenCurrency(const LatticeHandle bonus, int32_t* const amount) {
    if (amount != nullptr) *amount = 0;
    return On<BonusObject>(bonus, LatticeHandle{0}, [&](Economy&, BonusObject& b) -> LatticeHandle {
        // Checked before the amount is written, so a bonus without a currency leaves 0 in both
        // outputs and its amount isn't mistaken for money.
        if (b.currency == nullptr) return 0;
        if (amount != nullptr) *amount = b.definition->amount;
        return b.currency->Handle();
    });
}
int32_t kqEconomyXPLevelBonus_getGivenXP(const LatticeHandle bonus) {
    return On<BonusObject>(bonus, 0, [](Economy&, BonusObject& b) {
        // Currency and XP bonuses keep their number in the same `amount` field, so the type
        // decides whether it may be read as XP. A currency bonus of 500 answers 0 here, not 500.
        return b.definition->type == EconomyFile::BonusType::XP ? b.definition->amount : 0;
    });
}
LatticeHandle kqEconomyVirtualItemLevelBonus_getGivenVirtualItem(const LatticeHandle bonus) {
    return On<BonusObject>(bonus, LatticeHandle{0}, [](Economy&, BonusObject& b) { return HandleOf(b.item); });
}
int32_t kqEconomyLevel_awardXP(const int32_t xpAmount, const int32_t applyMultiplier) {
    return Run(0, [&](Economy& e) { return e.AwardXP(xpAmount, applyMultiplier != 0); });
}
int32_t kqEconomyLevel_getCurrentXP(void) { return Run(0, [](Economy& e) { return e.CurrentXP(); }); }
// The level isn't stored: it is derived from the current XP at each call, so the two can't drift
// apart.
int32_t kqEconomyLevel_getCurrentLevel(void) { return Run(0, [](Economy& e) { return e.CurrentLevel(); }); }
float kqEconomyLevel_getCurrentXPMultiplier(void) { return Run(1.0f, [](Economy& e) { return e.XPMultiplier(); }); }
int32_t kqEconomyLevel_getLevelCount(void) { return Run(0, [](Economy& e) { return Count(e.Levels()); }); }
// The index is a position in the list of levels, not the level's number; the number comes from the
// level's own entry.
LatticeHandle kqEconomyLevel_getLevelByIndex(const int32_t levelIndex) {
    return Run(LatticeHandle{0}, [&](Economy& e) { return At(e.Levels(), levelIndex); });
}

// ---- [rewards]

int32_t kqEconomyReward_getRewardCount(void) { return Run(0, [](Economy& e) { return Count(e.Rewards()); }); }
// The type is handed out together with the handle, so the caller can pick the currency or the item
// entry for the details. On a bad index both outputs are 0; since 0 could also be the number of a
// type, test the handle.
LatticeHandle kqEconomyReward_getRewardByIndex(const int32_t index, int32_t* const type) {
    if (type != nullptr) *type = 0;
    return Run(LatticeHandle{0}, [&](Economy& e) -> LatticeHandle {
        if (index < 0 || index >= Count(e.Rewards())) return 0;
        const RewardObject& reward = *e.Rewards()[static_cast<std::size_t>(index)];
        if (type != nullptr) *type = static_cast<int32_t>(reward.definition->type);
        return reward.Handle();
    });
}
LatticeHandle kqEconomyReward_getRewardByID(const char* rewardID, int32_t* const type) {
    // Cleared ahead of Run, so it also holds when the library is gone and the work below doesn't
    // run.
    if (type != nullptr) *type = 0;
    return Run(LatticeHandle{0}, [&](Economy& e) -> LatticeHandle {
        const RewardObject* const reward = e.FindReward(TextOf(rewardID));
        if (reward == nullptr) return 0;
        if (type != nullptr) *type = static_cast<int32_t>(reward->definition->type);
        return reward->Handle();
    });
}
const char* kqEconomyReward_getID(const LatticeHandle reward) {
    return On<RewardObject>(reward, static_cast<const char*>(nullptr), [](Economy&, RewardObject& r) { return Text(r.definition->id); });
}
// An unknown handle and a refused award both answer 0; the caller only learns that nothing was
// confirmed.
int32_t kqEconomyReward_awardReward(const LatticeHandle reward) {
    return On<RewardObject>(reward, 0, [](Economy& e, RewardObject& r) { return Bool(e.AwardReward(r)); });
}
LatticeHandle kqEconomyCurrencyReward_getRewardCurrency(const LatticeHandle reward, int32_t* const amount) {
    if (amount != nullptr) *amount = 0;
    return On<RewardObject>(reward, LatticeHandle{0}, [&](Economy&, RewardObject& r) -> LatticeHandle {
        // The same order as in the currency bonus above: a reward without a currency returns
        // before its amount is written, leaving 0 for both.
        if (r.currency == nullptr) return 0;
        if (amount != nullptr) *amount = r.definition->amount;
        return r.currency->Handle();
    });
}
// Answers 0 for a reward that has no item, so it can be asked of a reward of any type.
LatticeHandle kqEconomyVirtualItemReward_getRewardItem(const LatticeHandle reward) {
    return On<RewardObject>(reward, LatticeHandle{0}, [](Economy&, RewardObject& r) { return HandleOf(r.item); });
}

// Moves the economy's clock by `seconds` from the wall clock, for tests of regeneration and
// delivery; kept for the process only.
void kqEconomyDiagnostics_setClockOffset(const int64_t seconds) { Economy::SetClockOffset(seconds); }

}  // extern "C"
