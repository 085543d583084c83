#pragma once
// The economy of the service library: the objects behind the economy's handles, the rules of
// balances, regeneration, buying, giving, slots, consumption, XP and rewards, and the tables
// they keep in the library's store.
//
// Sections: objects | the economy | store.
//
// Every change is worked out first as a Batch (the new balances, the items added, changed
// and removed, the new XP), written in one transaction and only then applied to the objects,
// so what the objects hold is always what the store holds. A failed commit changes nothing
// and is reported as a refusal. Events are queued while the library's lock is held and raised
// by the entry points after it is released.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EconomyFile.h"
#include "Registry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace LatticeNative {

// ---- [objects]

struct CurrencyState {
    int64_t balance = 0;
    int64_t escrow = 0;
    std::optional<int64_t> regenerationStart;  // when the step under way began; none at the maximum
};

class InventoryObject;
class SlotObject;
class ItemInfoObject;

class ExchangeObject;

class CurrencyObject final : public Object {
public:
    const EconomyFile::Currency* definition = nullptr;
    CurrencyState state;
    int64_t reported = 0;  // the balance the events last told
    std::vector<std::shared_ptr<ExchangeObject>> exchanges;
};

class ExchangeObject final : public Object {
public:
    const EconomyFile::Exchange* definition = nullptr;
    CurrencyObject* given = nullptr;
    CurrencyObject* taken = nullptr;
};

class ItemInfoObject final : public Object {
public:
    const EconomyFile::Item* definition = nullptr;
    CurrencyObject* price = nullptr;
    CurrencyObject* rush = nullptr;
};

class OwnedItemObject final : public Object {
public:
    int64_t serial = 0;
    ItemInfoObject* info = nullptr;
    InventoryObject* inventory = nullptr;  // none once burnt
    SlotObject* slot = nullptr;
    int64_t deliveredAt = 0;
    int32_t life = 0;
};

class SlotObject final : public Object {
public:
    const EconomyFile::Slot* definition = nullptr;
    InventoryObject* inventory = nullptr;
    ItemInfoObject* defaultItem = nullptr;
    OwnedItemObject* current = nullptr;
};

class InventoryObject final : public Object {
public:
    const EconomyFile::Inventory* definition = nullptr;
    std::vector<std::shared_ptr<SlotObject>> slots;
    std::vector<OwnedItemObject*> items;  // in the order they were acquired
};

class BonusObject final : public Object {
public:
    const EconomyFile::Bonus* definition = nullptr;
    CurrencyObject* currency = nullptr;
    ItemInfoObject* item = nullptr;
};

class LevelObject final : public Object {
public:
    const EconomyFile::Level* definition = nullptr;
    std::vector<std::shared_ptr<BonusObject>> bonuses;
};

class RewardObject final : public Object {
public:
    const EconomyFile::Reward* definition = nullptr;
    CurrencyObject* currency = nullptr;
    ItemInfoObject* item = nullptr;
};

class FlashSaleObject final : public Object {
public:
    const EconomyFile::FlashSale* definition = nullptr;
    ItemInfoObject* item = nullptr;
};

// ---- [the economy]

// One change, written in one transaction.
struct Batch {
    struct NewItem {
        ItemInfoObject* info = nullptr;
        InventoryObject* inventory = nullptr;
        SlotObject* slot = nullptr;
        int64_t deliveredAt = 0;
        int32_t life = 0;
        LatticeHandle* handle = nullptr;  // receives the new item's handle
        int64_t serial = 0;               // given by the store
    };
    struct ItemChange {
        OwnedItemObject* item = nullptr;
        SlotObject* slot = nullptr;
        int64_t deliveredAt = 0;
        int32_t life = 0;
    };
    std::vector<std::pair<CurrencyObject*, CurrencyState>> currencies;
    std::vector<NewItem> added;
    std::vector<ItemChange> changed;
    std::vector<OwnedItemObject*> removed;
    std::optional<int32_t> xp;
};

class Economy {
public:
    // The economy of the live library, loaded at its first use; null after teardown. The
    // library's lock must be held.
    static Economy* Instance();
    // Drops the economy before the store closes (teardown).
    static void Shutdown();
    // Seconds since 2001-01-01 00:00 UTC, moved by the tests' offset.
    static int64_t Now();
    static void SetClockOffset(int64_t seconds);

    ~Economy();

    // Events queued by the last calls, handed over to be raised without the lock.
    std::vector<std::function<void()>> TakeEvents();

    // Currencies.
    const std::vector<std::shared_ptr<CurrencyObject>>& Currencies() const { return currencies_; }
    CurrencyObject* FindCurrency(std::string_view id) const;
    // The balance now, regeneration included; tells a regeneration that it notices.
    CurrencyState Observe(CurrencyObject& currency);
    int32_t RegenerationTime(const CurrencyObject& currency) const;
    int32_t NextRegenerateTime(CurrencyObject& currency);
    bool WillRegenerate(CurrencyObject& currency);
    float CurrentMultiplier(const CurrencyObject& currency) const;
    int32_t RushPrice(const CurrencyObject& currency, int32_t seconds) const;
    int64_t Award(CurrencyObject& currency, int64_t amount, bool applyMultiplier);
    int64_t Deduct(CurrencyObject& currency, int64_t amount);
    int64_t AddEscrow(CurrencyObject& currency, int64_t amount);
    int64_t RemoveEscrow(CurrencyObject& currency, int64_t amount);
    bool CanBuy(const ExchangeObject& exchange);
    bool Buy(const ExchangeObject& exchange);

    // Item definitions and flash sales.
    ItemInfoObject* FindItem(std::string_view id) const;
    const std::vector<std::string>& Groups() const { return groups_; }
    std::vector<ItemInfoObject*> ItemsInGroup(std::string_view group) const;
    bool CanBuy(const ItemInfoObject& info, const InventoryObject* inventory, std::optional<int64_t> cost);
    bool Acquire(ItemInfoObject& info, InventoryObject* inventory, bool overwrite, bool autoEquip, bool overrideDependency,
                 std::optional<int64_t> cost, LatticeHandle* newItem);
    FlashSaleObject* PreferredSale(std::string_view group, bool overrideDependency);
    bool CanBeOffered(const FlashSaleObject& sale, bool overrideDependency) const;

    // Owned items, inventories and slots.
    InventoryObject* Root() const { return root_.get(); }
    const std::vector<std::shared_ptr<InventoryObject>>& Inventories() const { return inventories_; }
    InventoryObject* FindInventory(std::string_view id) const;
    int32_t RemainingDelivery(const OwnedItemObject& item) const;
    bool CanRushBuy(OwnedItemObject& item);
    bool RushBuy(OwnedItemObject& item);
    void ForceDelivery(OwnedItemObject& item);
    bool Equip(SlotObject& slot, OwnedItemObject& item);
    bool Unequip(SlotObject& slot);
    bool Burn(SlotObject& slot);
    bool ConsumeEquipped(InventoryObject& inventory, std::string_view units);
    bool HasEquipped(const InventoryObject& inventory, std::string_view itemID, bool recursiveSearch) const;

    // Key-values.
    const std::vector<EconomyFile::KeyValue>& KeyValues() const { return definitions_.keyValues; }
    const EconomyFile::KeyValue* FindKeyValue(std::string_view key) const;
    LatticeHandle KeyName(std::size_t index) const { return keyNames_[index]; }

    // Levels and XP.
    const std::vector<std::shared_ptr<LevelObject>>& Levels() const { return levels_; }
    int32_t CurrentXP() const { return xp_; }
    int32_t CurrentLevel() const { return LevelOf(xp_); }
    float XPMultiplier() const;
    int32_t AwardXP(int32_t amount, bool applyMultiplier);

    // Rewards.
    const std::vector<std::shared_ptr<RewardObject>>& Rewards() const { return rewards_; }
    RewardObject* FindReward(std::string_view id) const;
    bool AwardReward(const RewardObject& reward);

private:
    Economy() = default;
    void Load();
    void Build();
    void Restore();

    int32_t LevelOf(int32_t xp) const;
    int32_t LevelNumber() const;
    CurrencyState Effective(const CurrencyObject& currency, int64_t now) const;
    CurrencyState& Pending(Batch& batch, CurrencyObject& currency);
    void Settle(const CurrencyObject& currency, CurrencyState& state, int64_t now) const;
    void Queue(std::function<void()> event) { events_.push_back(std::move(event)); }
    bool Owns(const InventoryObject& inventory, const ItemInfoObject& info) const;
    void AddLevelBonuses(Batch& batch, int32_t fromLevel, int32_t toLevel, int32_t& xp);
    bool Commit(Batch& batch);
    // One change to one currency, settled and committed on its own: `change` edits the pending
    // state, false refusing it. The state's `answer` field after it, or -1 when refused or not kept.
    template <typename Change>
    int64_t CommitCurrencyChange(CurrencyObject& currency, int64_t CurrencyState::* answer, Change&& change);
    void Apply(Batch& batch);

    // ---- [store]
    bool OpenTables();
    bool Exec(const char* sql);
    sqlite3_stmt* Prepare(sqlite3_stmt*& slot, const char* sql);
    bool WriteCurrency(const CurrencyObject& currency, const CurrencyState& state);
    bool InsertItem(const Batch::NewItem& item, int64_t& serial);
    bool UpdateItem(const Batch::ItemChange& change);
    bool DeleteItem(const OwnedItemObject& item);
    bool WriteXP(int32_t xp);
    bool StoreFailed(const char* what);

    static std::atomic<int64_t> clockOffset_;

    EconomyFile definitions_;
    std::vector<std::shared_ptr<CurrencyObject>> currencies_;
    std::vector<std::shared_ptr<ItemInfoObject>> items_;
    std::vector<std::string> groups_;
    std::shared_ptr<InventoryObject> root_;
    std::vector<std::shared_ptr<InventoryObject>> inventories_;
    std::vector<std::shared_ptr<OwnedItemObject>> owned_;  // every item of the run, burnt ones too
    std::vector<std::shared_ptr<LevelObject>> levels_;
    std::vector<std::shared_ptr<RewardObject>> rewards_;
    std::vector<std::shared_ptr<FlashSaleObject>> sales_;
    std::vector<LatticeHandle> keyNames_;
    int32_t xp_ = 0;
    int64_t nextSerial_ = 1;  // used only without a store
    std::vector<std::function<void()>> events_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* writeCurrency_ = nullptr;
    sqlite3_stmt* insertItem_ = nullptr;
    sqlite3_stmt* updateItem_ = nullptr;
    sqlite3_stmt* deleteItem_ = nullptr;
    sqlite3_stmt* writeXP_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace LatticeNative
