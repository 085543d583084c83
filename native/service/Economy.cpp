// The economy's rules and its tables. Sections: loading | currencies | items and sales |
// inventories and slots | XP and rewards | batches | store.
#include "Economy.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "Library.h"
#include "Objects.h"
#include "Storage.h"

namespace LatticeNative {

namespace {

// Runs an economy of currencies, items and XP kept in SQLite. Instance() loads the definitions,
// builds objects from them, then lays the stored balances, items and XP over those objects. A
// request checks its conditions, gathers the new state in a Batch and hands it to Commit, which
// writes it in one transaction and only then lets Apply change the objects; without a store the
// same path runs in memory alone. Events are queued along the way and fire when whoever called
// TakeEvents runs them. Regeneration has no timer: a balance is worked out from the clock when it
// is looked at.
enum EventID : int32_t {
    kBalanceChange = 25,
    kRegenerate = 26,
    kItemGranted = 27,
    kItemEquip = 28,
    kItemUnequip = 29,
    kItemBurn = 30,
    kItemDelivered = 31,
    kItemConsume = 32,
    kInventoryConsume = 33,
    kXPChange = 39,
    kLevelChange = 40,
};

// The holder is allocated once and never freed, so no static destructor touches the economy at
// process exit. Shutdown() is what destroys the economy itself, by resetting the pointer inside.
std::unique_ptr<Economy>& TheEconomy() {
    static auto* const economy = new std::unique_ptr<Economy>();
    return *economy;
}

// The callback pointer and the registered ids are looked up when the event runs, not when it was
// queued. With no callback set the event is dropped; otherwise the callback runs once per id
// registered for that event.
void RaiseP(const int32_t eventID, const intptr_t value) {
    const auto callback = Library::Get().Callbacks().p;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value);
}

void RaisePL(const int32_t eventID, const intptr_t value1, const int64_t value2) {
    const auto callback = Library::Get().Callbacks().pl;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2);
}

void RaisePLL(const int32_t eventID, const intptr_t value1, const int64_t value2, const int64_t value3) {
    const auto callback = Library::Get().Callbacks().pll;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2, value3);
}

void RaiseII(const int32_t eventID, const int32_t value1, const int32_t value2) {
    const auto callback = Library::Get().Callbacks().ii;
    if (callback == nullptr) return;
    for (const int32_t id : Library::Get().CallbacksOf(eventID)) callback(id, value1, value2);
}

// Division rounded up, for a >= 0 and b > 0: CeilDiv(7, 2) is (7 + 1) / 2 = 4, CeilDiv(6, 2) is 7
// / 2 = 3, and zero stays zero.
int64_t CeilDiv(const int64_t a, const int64_t b) { return (a + b - 1) / b; }

// Saturates instead of wrapping, so a very long time or a very high price becomes the largest
// int32_t rather than a negative number.
int32_t ClampInt32(const int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::atomic<int64_t> Economy::clockOffset_{0};

// ---- [loading]

Economy* Economy::Instance() {
    // Without a living library there is nothing to load from or log to, so callers must be ready
    // for null. After Shutdown() the next call builds and loads a fresh economy.
    if (!Library::Alive()) return nullptr;
    auto& economy = TheEconomy();
    if (!economy) {
        economy.reset(new Economy());
        economy->Load();
    }
    return economy.get();
}

void Economy::Shutdown() { TheEconomy().reset(); }

// Whole seconds since the start of 2001 UTC, plus the offset. Delivery times and regeneration
// starts are stored on this scale, so changing the epoch would shift the meaning of rows already
// in the store.
int64_t Economy::Now() {
    constexpr int64_t kUnixAt2001 = 978307200;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() - kUnixAt2001 + clockOffset_.load();
}

// Replaces the offset rather than adding to it. Regeneration and remaining delivery times follow
// at the next read, since both are computed from Now().
void Economy::SetClockOffset(const int64_t seconds) { clockOffset_.store(seconds); }

// Finalizes the cached statements, which must happen while the connection is still open. The
// connection came from Storage and is not closed here. Statements that were never prepared are
// null, which sqlite3_finalize accepts.
Economy::~Economy() {
    for (sqlite3_stmt** slot : {&writeCurrency_, &insertItem_, &updateItem_, &deleteItem_, &writeXP_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*slot);
        *slot = nullptr;
    }
}

// Swapping hands over the whole queue and leaves events_ empty, so events queued while the
// returned ones are running land in a new queue and do not disturb the vector being walked.
std::vector<std::function<void()>> Economy::TakeEvents() {
    std::vector<std::function<void()>> events;
    events.swap(events_);
    return events;
}

// The order matters: Build creates the objects, OpenTables makes sure the tables exist, and
// Restore then matches rows to objects by id. A missing or unreadable definitions file is logged
// and leaves the definitions as they were, and the remaining steps still run.
void Economy::Load() {
    Library& library = Library::Get();
    const std::string path = library.ReadOnlyPath() + "lattice/Economy.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        library.Log(LogLevel::Error, "The economy's definitions " + path + " could not be opened: the economy is empty.");
    } else {
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto file = ReadEconomyFile(text.str(), error)) {
            definitions_ = std::move(*file);
        } else {
            library.Log(LogLevel::Error, "The economy's definitions " + path + ": " + error + "; the economy is empty.");
        }
    }
    Build();
    Storage* const storage = library.Store();
    if (storage != nullptr && storage->IsOpen()) {
        db_ = storage->Connection();
        if (!OpenTables()) {
            library.Log(LogLevel::Error, "The economy's tables could not be opened, its changes will not be kept.");
            // A null db_ is the sign for memory-only operation: Restore skips its queries and
            // Commit applies changes without writing them.
            db_ = nullptr;
        }
    } else {
        library.Log(LogLevel::Error, "There is no store: the economy's changes will not be kept.");
    }
    Restore();
}

// The objects keep plain pointers into definitions_ and to each other, so definitions_ must not be
// changed or moved once this has run. Currencies come first, then items, because everything built
// later looks them up by id.
void Economy::Build() {
    for (const auto& definition : definitions_.currencies) {
        auto currency = std::make_shared<CurrencyObject>();
        currency->definition = &definition;
        // Only a starting value: Restore overwrites it when the store has a row for this currency.
        currency->state.balance = definition.initial;
        currencies_.push_back(currency);
        Registry::Instance().Add(currency);
    }
    // A second pass, because an exchange may take a currency defined further down the list; in the
    // first pass FindCurrency would not find it yet.
    for (const auto& currency : currencies_) {
        for (const auto& definition : currency->definition->exchanges) {
            auto exchange = std::make_shared<ExchangeObject>();
            exchange->definition = &definition;
            exchange->given = currency.get();
            exchange->taken = FindCurrency(definition.takenCurrency);
            currency->exchanges.push_back(exchange);
            Registry::Instance().Add(exchange);
        }
    }
    for (const auto& definition : definitions_.items) {
        auto info = std::make_shared<ItemInfoObject>();
        info->definition = &definition;
        // info->price is set only when the definition has a price, so a non-null info->price also
        // means definition->price can be read. CanBuy relies on that.
        if (definition.price) info->price = FindCurrency(definition.price->currency);
        if (!definition.rushCurrency.empty()) info->rush = FindCurrency(definition.rushCurrency);
        // Each group is listed once, in the order in which the items first mention it.
        if (std::find(groups_.begin(), groups_.end(), definition.group) == groups_.end()) groups_.push_back(definition.group);
        items_.push_back(info);
        Registry::Instance().Add(info);
    }
    // Shared by the root and the additional inventories. Slots point back to their inventory with
    // a plain pointer, which holds because the inventory object is kept in root_ or inventories_.
    const auto makeInventory = [this](const EconomyFile::Inventory& definition) {
        auto inventory = std::make_shared<InventoryObject>();
        inventory->definition = &definition;
        for (const auto& slotDefinition : definition.slots) {
            auto slot = std::make_shared<SlotObject>();
            slot->definition = &slotDefinition;
            slot->inventory = inventory.get();
            if (!slotDefinition.defaultItem.empty()) slot->defaultItem = FindItem(slotDefinition.defaultItem);
            inventory->slots.push_back(slot);
            Registry::Instance().Add(slot);
        }
        Registry::Instance().Add(inventory);
        return inventory;
    };
    // An empty id means that no root is defined. root_ then stays null, and the code that uses it
    // has to check for that.
    if (!definitions_.root.id.empty()) root_ = makeInventory(definitions_.root);
    for (const auto& definition : definitions_.inventories) inventories_.push_back(makeInventory(definition));
    for (const auto& definition : definitions_.levels) {
        auto level = std::make_shared<LevelObject>();
        level->definition = &definition;
        for (const auto& bonusDefinition : definition.bonuses) {
            auto bonus = std::make_shared<BonusObject>();
            bonus->definition = &bonusDefinition;
            if (!bonusDefinition.currency.empty()) bonus->currency = FindCurrency(bonusDefinition.currency);
            if (!bonusDefinition.item.empty()) bonus->item = FindItem(bonusDefinition.item);
            level->bonuses.push_back(bonus);
            Registry::Instance().Add(bonus);
        }
        levels_.push_back(level);
        Registry::Instance().Add(level);
    }
    for (const auto& definition : definitions_.rewards) {
        auto reward = std::make_shared<RewardObject>();
        reward->definition = &definition;
        if (!definition.currency.empty()) reward->currency = FindCurrency(definition.currency);
        if (!definition.item.empty()) reward->item = FindItem(definition.item);
        rewards_.push_back(reward);
        Registry::Instance().Add(reward);
    }
    for (const auto& definition : definitions_.flashSales) {
        auto sale = std::make_shared<FlashSaleObject>();
        sale->definition = &definition;
        sale->item = FindItem(definition.item);
        sales_.push_back(sale);
        Registry::Instance().Add(sale);
    }
    for (const auto& keyValue : definitions_.keyValues) keyNames_.push_back(MakeStringUtf8(keyValue.key));
}

// Reads the stored balances, items and XP; a currency seen for the first time starts at its
// initial balance, and that start is stored at once so its regeneration clock is kept.
void Economy::Restore() {
    const int64_t now = Now();
    if (db_ != nullptr) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT id, balance, escrow, regen_since FROM economy_currencies", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                CurrencyObject* const currency = FindCurrency(id != nullptr ? id : "");
                if (currency == nullptr) continue;  // a currency the definitions dropped stays stored
                // Negative stored amounts are raised to zero, so the later checks can count on
                // balance and escrow never starting below it.
                currency->state.balance = std::max<int64_t>(0, sqlite3_column_int64(statement, 1));
                currency->state.escrow = std::max<int64_t>(0, sqlite3_column_int64(statement, 2));
                // A NULL column means that no regeneration was under way, which differs from a
                // start at time 0, so the field is emptied first and filled only from a real
                // value.
                currency->state.regenerationStart.reset();
                if (sqlite3_column_type(statement, 3) != SQLITE_NULL) currency->state.regenerationStart = sqlite3_column_int64(statement, 3);
                // Marks the currency as having a row. No real balance can be -1 here because of
                // the clamp above, and the loop at the end replaces the mark with a proper
                // balance.
                currency->reported = -1;
            }
        }
        sqlite3_finalize(statement);
        statement = nullptr;
        // Ordering by serial brings the items back in the order they were inserted, and it decides
        // which item keeps a slot that two rows name.
        if (sqlite3_prepare_v2(db_, "SELECT serial, item, inventory, slot, delivered_at, life FROM economy_items ORDER BY serial", -1,
                               &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto text = [&](const int column) {
                    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                    return std::string(value != nullptr ? value : "");
                };
                ItemInfoObject* const info = FindItem(text(1));
                InventoryObject* const inventory = FindInventory(text(2));
                if (info == nullptr || inventory == nullptr) continue;  // kept in the store, not offered
                auto item = std::make_shared<OwnedItemObject>();
                item->serial = sqlite3_column_int64(statement, 0);
                item->info = info;
                item->inventory = inventory;
                item->deliveredAt = sqlite3_column_int64(statement, 4);
                item->life = static_cast<int32_t>(sqlite3_column_int64(statement, 5));
                const std::string slotID = text(3);
                for (const auto& slot : inventory->slots) {
                    // The slot goes to the first item that claims it. A later row naming the same
                    // slot is still restored as owned, but not equipped.
                    if (slot->definition->id == slotID && slot->current == nullptr) {
                        slot->current = item.get();
                        item->slot = slot.get();
                    }
                }
                inventory->items.push_back(item.get());
                owned_.push_back(item);
                Registry::Instance().Add(item);
            }
        }
        sqlite3_finalize(statement);
        statement = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT value FROM economy_player WHERE key = 'xp'", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            xp_ = ClampInt32(std::max<int64_t>(0, sqlite3_column_int64(statement, 0)));
        }
        sqlite3_finalize(statement);
    }
    // Gathers the currencies without a stored row, so that all their starting states are written
    // in one transaction.
    Batch fresh;
    for (const auto& currency : currencies_) {
        if (currency->reported == -1) {
            // What regenerated while the program was not running counts as already reported, so
            // the first Observe does not announce it as a change.
            currency->reported = Effective(*currency, now).balance;
            continue;
        }
        CurrencyState state = currency->state;
        Settle(*currency, state, now);
        fresh.currencies.emplace_back(currency.get(), state);
        // Set before the Commit below, so that Apply finds the reported balance equal to the new
        // one.
        currency->reported = state.balance;
    }
    if (!fresh.currencies.empty() && !Commit(fresh)) {
        Library::Get().Log(LogLevel::Error, "The economy's starting balances could not be stored.");
    }
    // Loading is not a change made by the user of the economy, so anything queued on the way is
    // dropped.
    events_.clear();
}

// ---- [currencies]

CurrencyObject* Economy::FindCurrency(const std::string_view id) const {
    for (const auto& currency : currencies_) {
        if (currency->definition->id == id) return currency.get();
    }
    return nullptr;
}

// The state at `now`: every whole interval since the step under way began adds the amount, up
// to the maximum. A clock set back before the step began counts as no time passed.
CurrencyState Economy::Effective(const CurrencyObject& currency, const int64_t now) const {
    CurrencyState state = currency.state;
    const auto& definition = *currency.definition;
    // A balance above the maximum, for example after an award, is returned as it is: regeneration
    // never cuts it down.
    if (!definition.Regenerates() || !state.regenerationStart || state.balance >= definition.maximum) return state;
    const int64_t elapsed = std::max<int64_t>(0, now - *state.regenerationStart);
    // Limiting the steps to those needed keeps the product below small after a long absence. With
    // balance 3, maximum 10, amount 2 and interval 60, 150 seconds give min(2, 4) = 2 steps and
    // balance 7; 600 seconds give min(10, 4) = 4 steps, so 11, cut to 10.
    const int64_t needed = CeilDiv(definition.maximum - state.balance, definition.regenerationAmount);
    const int64_t steps = std::min(elapsed / definition.regenerationInterval, needed);
    state.balance = std::min<int64_t>(definition.maximum, state.balance + steps * definition.regenerationAmount);
    // The start moves by whole steps only, so the part of a step already waited is kept: of the
    // 150 seconds in that example 120 are used up and 30 still count. At the maximum the clock
    // stops.
    if (state.balance >= definition.maximum) state.regenerationStart.reset();
    else *state.regenerationStart += steps * definition.regenerationInterval;
    return state;
}

// After a change: the clock starts when the balance falls below the maximum and stops at it.
void Economy::Settle(const CurrencyObject& currency, CurrencyState& state, const int64_t now) const {
    // A clock already running is left alone, so spending during regeneration does not restart the
    // step under way. Callers pass a state that Effective has brought up to date; otherwise time
    // already earned would be counted against the changed balance.
    if (!currency.definition->Regenerates() || state.balance >= currency.definition->maximum) {
        state.regenerationStart.reset();
    } else if (!state.regenerationStart) {
        state.regenerationStart = now;
    }
}

// Brings the balance up to now and queues an event if it differs from the one last reported. Only
// the reported value is updated: the stored state keeps its old balance and start, from which the
// same result can be computed again at any time.
CurrencyState Economy::Observe(CurrencyObject& currency) {
    const CurrencyState state = Effective(currency, Now());
    if (state.balance != currency.reported) {
        // The lambdas capture the handle and the numbers by value, since they run later, when the
        // currency may have changed again.
        const LatticeHandle handle = currency.Handle();
        const int64_t before = currency.reported;
        const int64_t after = state.balance;
        Queue([=] { RaisePLL(kBalanceChange, handle, before, after); });
        if (after > before) Queue([=] { RaisePL(kRegenerate, handle, after); });
        currency.reported = after;
    }
    return state;
}

// The time from zero to the maximum, whatever the balance is now. With maximum 10, amount 3 and
// interval 60 it takes 4 steps, so 240 seconds; the last step is counted in full although it adds
// only 1.
int32_t Economy::RegenerationTime(const CurrencyObject& currency) const {
    const auto& definition = *currency.definition;
    if (!definition.Regenerates()) return 0;
    return ClampInt32(CeilDiv(definition.maximum, definition.regenerationAmount) * definition.regenerationInterval);
}

// Seconds until the balance reaches its maximum, or 0 when nothing is regenerating. With balance
// 7, maximum 10, amount 2, interval 60 and 30 seconds into the step, 2 steps are left: 60 - 30 +
// 60 = 90.
int32_t Economy::NextRegenerateTime(CurrencyObject& currency) {
    const int64_t now = Now();
    const CurrencyState state = Observe(currency);
    const auto& definition = *currency.definition;
    if (!definition.Regenerates() || !state.regenerationStart || state.balance >= definition.maximum) return 0;
    // Observe reads the clock again after `now` was taken, so the start may lie slightly past
    // `now`; the clamp keeps the elapsed time within one step.
    const int64_t elapsed = std::clamp<int64_t>(now - *state.regenerationStart, 0, definition.regenerationInterval - 1);
    const int64_t steps = CeilDiv(definition.maximum - state.balance, definition.regenerationAmount);
    return ClampInt32(definition.regenerationInterval - elapsed + (steps - 1) * definition.regenerationInterval);
}

bool Economy::WillRegenerate(CurrencyObject& currency) {
    return currency.definition->Regenerates() && Observe(currency).balance < currency.definition->maximum;
}

// The product of the multipliers that equipped items give for this currency, over the root and the
// additional inventories. Items without a slot do not count, and with none equipped the result is
// 1.
float Economy::CurrentMultiplier(const CurrencyObject& currency) const {
    float multiplier = 1.0f;
    const auto apply = [&](const InventoryObject& inventory) {
        for (const OwnedItemObject* item : inventory.items) {
            if (item->slot == nullptr) continue;
            const auto& multipliers = item->info->definition->currencyMultipliers;
            if (const auto it = multipliers.find(currency.definition->id); it != multipliers.end()) multiplier *= it->second;
        }
    };
    if (root_) apply(*root_);
    for (const auto& inventory : inventories_) apply(*inventory);
    return multiplier;
}

// Started minutes are charged in full: 61 seconds cost two minutes, 60 cost one. Zero or negative
// time costs nothing.
int32_t Economy::RushPrice(const CurrencyObject& currency, const int32_t seconds) const {
    if (seconds <= 0) return 0;
    return ClampInt32(CeilDiv(seconds, 60) * currency.definition->rushPricePerMinute);
}

// Gives the batch's working copy of a currency, made on first use with regeneration already added.
// Later calls for the same currency return the same copy, so several changes add up. The reference
// points into a vector, so it must not be used after Pending is called for another currency.
CurrencyState& Economy::Pending(Batch& batch, CurrencyObject& currency) {
    for (auto& [object, state] : batch.currencies) {
        if (object == &currency) return state;
    }
    batch.currencies.emplace_back(&currency, Effective(currency, Now()));
    return batch.currencies.back().second;
}

// The shared path of the four balance changes below. `change` edits a copy and returns false to
// refuse; a refusal or a failed write gives -1 and leaves the currency as it was. `answer` picks
// whether the new balance or the new escrow is returned.
template <typename Change>
int64_t Economy::CommitCurrencyChange(CurrencyObject& currency, int64_t CurrencyState::* const answer, Change&& change) {
    Batch batch;
    CurrencyState& state = Pending(batch, currency);
    if (!change(state)) return -1;
    // Must follow the change, because whether the clock starts or stops depends on the new
    // balance.
    Settle(currency, state, Now());
    const int64_t value = state.*answer;
    return Commit(batch) ? value : -1;
}

// Returns the new balance, or -1 when refused. An award may lift the balance above the
// regeneration maximum, but never above kMaxBalance, where it is refused as a whole rather than
// cut.
int64_t Economy::Award(CurrencyObject& currency, int64_t amount, const bool applyMultiplier) {
    if (amount < 0) return -1;
    if (applyMultiplier) {
        const double scaled = std::round(static_cast<double>(amount) * CurrentMultiplier(currency));
        // Checked before the cast, because converting a double too large for int64_t is undefined.
        // Written as a negated <= so that NaN is refused too.
        if (!(scaled <= static_cast<double>(EconomyFile::kMaxBalance))) return -1;
        amount = static_cast<int64_t>(scaled);
    }
    return CommitCurrencyChange(currency, &CurrencyState::balance, [amount](CurrencyState& state) {
        // Comparing with the room left avoids adding first, which could overflow for a huge
        // amount.
        if (amount > EconomyFile::kMaxBalance - state.balance) return false;
        state.balance += amount;
        return true;
    });
}

// Returns the new balance, or -1 when the amount is negative or exceeds the balance. Regenerated
// units count, since Pending adds them before the comparison.
int64_t Economy::Deduct(CurrencyObject& currency, const int64_t amount) {
    if (amount < 0) return -1;
    return CommitCurrencyChange(currency, &CurrencyState::balance, [amount](CurrencyState& state) {
        if (amount > state.balance) return false;
        state.balance -= amount;
        return true;
    });
}

// Moves the amount from balance to escrow in one write, so the sum of both stays the same. Returns
// the new escrow, not the balance. Falling below the maximum starts regeneration, just as spending
// does.
int64_t Economy::AddEscrow(CurrencyObject& currency, const int64_t amount) {
    if (amount < 0) return -1;
    return CommitCurrencyChange(currency, &CurrencyState::escrow, [amount](CurrencyState& state) {
        if (amount > state.balance) return false;
        state.balance -= amount;
        state.escrow += amount;
        return true;
    });
}

// The way back: the amount returns to the balance, and the answer is the escrow that remains, or
// -1 if more is asked for than is held.
int64_t Economy::RemoveEscrow(CurrencyObject& currency, const int64_t amount) {
    if (amount < 0) return -1;
    return CommitCurrencyChange(currency, &CurrencyState::escrow, [amount](CurrencyState& state) {
        if (amount > state.escrow) return false;
        state.escrow -= amount;
        state.balance += amount;
        return true;
    });
}

// Checks both sides: enough of the currency taken, and room for the currency given below
// kMaxBalance. Exchanges paid with real money are refused here without a log entry; Buy logs them.
bool Economy::CanBuy(const ExchangeObject& exchange) {
    if (exchange.taken == nullptr || exchange.taken->definition->type == EconomyFile::CurrencyType::RealCurrency) return false;
    return Observe(*exchange.taken).balance >= exchange.definition->takenAmount &&
           Observe(*exchange.given).balance <= EconomyFile::kMaxBalance - exchange.definition->givenAmount;
}

bool Economy::Buy(const ExchangeObject& exchange) {
    if (exchange.taken != nullptr && exchange.taken->definition->type == EconomyFile::CurrencyType::RealCurrency) {
        Library::Get().Log(LogLevel::Warning, "The exchange " + exchange.definition->id + " needs a store, which this build has not.");
        return false;
    }
    if (!CanBuy(exchange)) return false;
    Batch batch;
    const int64_t now = Now();
    // Taken is changed and settled before Pending is called for the given currency, as that second
    // call may move the first state in memory. Both sides share one batch, so neither is stored
    // without the other.
    CurrencyState& taken = Pending(batch, *exchange.taken);
    taken.balance -= exchange.definition->takenAmount;
    Settle(*exchange.taken, taken, now);
    CurrencyState& given = Pending(batch, *exchange.given);
    given.balance += exchange.definition->givenAmount;
    Settle(*exchange.given, given, now);
    return Commit(batch);
}

// ---- [items and sales]

ItemInfoObject* Economy::FindItem(const std::string_view id) const {
    for (const auto& item : items_) {
        if (item->definition->id == id) return item.get();
    }
    return nullptr;
}

std::vector<ItemInfoObject*> Economy::ItemsInGroup(const std::string_view group) const {
    std::vector<ItemInfoObject*> found;
    for (const auto& item : items_) {
        if (item->definition->group == group) found.push_back(item.get());
    }
    return found;
}

// Compares item kinds by address, which works because each definition has a single ItemInfoObject.
// Items still being delivered count as owned.
bool Economy::Owns(const InventoryObject& inventory, const ItemInfoObject& info) const {
    return std::any_of(inventory.items.begin(), inventory.items.end(), [&](const OwnedItemObject* item) { return item->info == &info; });
}

// The number from the definition of the current level, not its index. Without levels it is 0, so
// an item that asks for a level above 0 stays locked.
int32_t Economy::LevelNumber() const {
    if (levels_.empty()) return 0;
    return levels_[static_cast<std::size_t>(CurrentLevel())]->definition->number;
}

// A buy with `cost` in the item's purchase currency; none for a gift.
bool Economy::CanBuy(const ItemInfoObject& info, const InventoryObject* inventory, const std::optional<int64_t> cost) {
    if (inventory == nullptr || info.price == nullptr) return false;
    if (info.price->definition->type == EconomyFile::CurrencyType::RealCurrency) return false;
    if (info.definition->levelAvailableAt > LevelNumber()) return false;
    if (!info.definition->multipleOwnership && Owns(*inventory, info)) return false;
    // Without a cost the price of the definition applies. An explicit cost, such as a reduced one,
    // replaces it, and a negative one is refused.
    const int64_t price = cost.value_or(info.definition->price->amount);
    return price >= 0 && Observe(*info.price).balance >= price;
}

// Gives an item, paid when `cost` is set and free when it is not. Charge, replacement, unequipping
// and grant are collected in one batch, so an early return after the charge loses nothing: the
// batch is dropped and no object was touched.
bool Economy::Acquire(ItemInfoObject& info, InventoryObject* const inventory, const bool overwrite, const bool autoEquip,
                      const bool overrideDependency, const std::optional<int64_t> cost, LatticeHandle* const newItem) {
    if (inventory == nullptr) return false;
    const int64_t now = Now();
    Batch batch;
    if (cost) {
        if (info.price == nullptr) return false;
        if (info.price->definition->type == EconomyFile::CurrencyType::RealCurrency) {
            Library::Get().Log(LogLevel::Warning, "Buying " + info.definition->id + " needs a store, which this build has not.");
            return false;
        }
        CurrencyState& state = Pending(batch, *info.price);
        if (*cost < 0 || *cost > state.balance) return false;
        state.balance -= *cost;
        Settle(*info.price, state, now);
    }
    if (!overrideDependency && info.definition->levelAvailableAt > LevelNumber()) return false;
    // An item limited to one per inventory is refused if already there, unless `overwrite` is set;
    // then the old one is burnt in the same batch as the new one is granted.
    if (!info.definition->multipleOwnership) {
        for (OwnedItemObject* const owned : inventory->items) {
            if (owned->info != &info) continue;
            if (!overwrite) return false;
            batch.removed.push_back(owned);
        }
    }
    Batch::NewItem item;
    item.info = &info;
    item.inventory = inventory;
    item.deliveredAt = now + info.definition->deliveryTime;
    item.life = info.definition->consumableLife;
    // Apply writes the new handle here once the change is stored; on failure the caller's variable
    // is left as it was.
    item.handle = newItem;
    // Only items delivered at once are equipped, matching Equip, which refuses an item still on
    // its way.
    if (autoEquip && info.definition->deliveryTime == 0) {
        const auto removed = [&](const OwnedItemObject* occupant) {
            return std::find(batch.removed.begin(), batch.removed.end(), occupant) != batch.removed.end();
        };
        for (const auto& slot : inventory->slots) {
            // A slot whose occupant this batch removes counts as free, since Apply handles
            // removals before additions.
            if (slot->definition->group == info.definition->group && (slot->current == nullptr || removed(slot->current))) {
                item.slot = slot.get();
                break;
            }
        }
        if (item.slot == nullptr && overwrite) {
            for (const auto& slot : inventory->slots) {
                if (slot->definition->group != info.definition->group) continue;
                item.slot = slot.get();
                // The loop above found no free slot, so every slot of the group has an occupant
                // and slot->current is not null here. The first such slot is cleared through the
                // batch, and the old item stays owned.
                batch.changed.push_back({slot->current, nullptr, slot->current->deliveredAt, slot->current->life});
                break;
            }
        }
    }
    batch.added.push_back(item);
    return Commit(batch);
}

// An item limited to one is not offered while the root inventory holds it; the additional
// inventories are not looked at. `overrideDependency` lifts the level condition only.
bool Economy::CanBeOffered(const FlashSaleObject& sale, const bool overrideDependency) const {
    const auto& definition = *sale.item->definition;
    if (!overrideDependency && definition.levelAvailableAt > LevelNumber()) return false;
    return definition.multipleOwnership || root_ == nullptr || !Owns(*root_, *sale.item);
}

// The sale of the group to offer now: the highest priority of those that can be offered, the
// first in the definitions among equals.
FlashSaleObject* Economy::PreferredSale(const std::string_view group, const bool overrideDependency) {
    FlashSaleObject* best = nullptr;
    for (const auto& sale : sales_) {
        if (sale->definition->group != group || !CanBeOffered(*sale, overrideDependency)) continue;
        // The strict comparison keeps the earlier sale on a tie: priorities 5, 7, 7 pick the
        // second one.
        if (best == nullptr || sale->definition->priority > best->definition->priority) best = sale.get();
    }
    return best;
}

// ---- [inventories and slots]

InventoryObject* Economy::FindInventory(const std::string_view id) const {
    if (root_ && root_->definition->id == id) return root_.get();
    for (const auto& inventory : inventories_) {
        if (inventory->definition->id == id) return inventory.get();
    }
    return nullptr;
}

// Zero once delivered. An item counts as delivered as soon as the clock passes deliveredAt, with
// no write to the store.
int32_t Economy::RemainingDelivery(const OwnedItemObject& item) const { return ClampInt32(std::max<int64_t>(0, item.deliveredAt - Now())); }

bool Economy::CanRushBuy(OwnedItemObject& item) {
    // A null inventory marks an item that has been burnt: Apply clears the field while the object
    // itself lives on in owned_.
    if (item.inventory == nullptr || item.info->rush == nullptr) return false;
    const int32_t remaining = RemainingDelivery(item);
    return remaining > 0 && Observe(*item.info->rush).balance >= RushPrice(*item.info->rush, remaining);
}

// Pays for the time left and sets the delivery to now in the same batch. The price is worked out
// again here, and as the time left normally only shrinks, it does not exceed the one just checked.
bool Economy::RushBuy(OwnedItemObject& item) {
    if (!CanRushBuy(item)) return false;
    const int64_t now = Now();
    Batch batch;
    CurrencyObject& currency = *item.info->rush;
    CurrencyState& state = Pending(batch, currency);
    state.balance -= RushPrice(currency, RemainingDelivery(item));
    Settle(currency, state, now);
    // A change carries the full new state of the item, so slot and life are passed along
    // unchanged; leaving the slot null would unequip it.
    batch.changed.push_back({&item, item.slot, now, item.life});
    return Commit(batch);
}

// Delivers at once without charge. Burnt and already delivered items are left alone, so no second
// delivery event is queued.
void Economy::ForceDelivery(OwnedItemObject& item) {
    if (item.inventory == nullptr || RemainingDelivery(item) == 0) return;
    Batch batch;
    batch.changed.push_back({&item, item.slot, Now(), item.life});
    Commit(batch);
}

// The item must be in the slot's own inventory, belong to its group and be delivered. A burnt item
// fails the first test because its inventory is null. Equipping what is already in the slot
// succeeds without a write or an event.
bool Economy::Equip(SlotObject& slot, OwnedItemObject& item) {
    if (item.inventory != slot.inventory || item.info->definition->group != slot.definition->group) return false;
    if (RemainingDelivery(item) > 0) return false;
    if (slot.current == &item) return true;
    Batch batch;
    // The old occupant has to come first: Apply clears slot->current when it handles this change,
    // so in the opposite order it would wipe out the new item. An item coming from another slot
    // needs no entry of its own, as Apply frees its former slot.
    if (slot.current != nullptr) batch.changed.push_back({slot.current, nullptr, slot.current->deliveredAt, slot.current->life});
    batch.changed.push_back({&item, &slot, item.deliveredAt, item.life});
    return Commit(batch);
}

// The item stays in the inventory with its delivery time and life unchanged. An empty slot gives
// false.
bool Economy::Unequip(SlotObject& slot) {
    if (slot.current == nullptr) return false;
    Batch batch;
    batch.changed.push_back({slot.current, nullptr, slot.current->deliveredAt, slot.current->life});
    return Commit(batch);
}

// Destroys the item in the slot: its row is deleted and Apply frees the slot. An empty slot gives
// false.
bool Economy::Burn(SlotObject& slot) {
    if (slot.current == nullptr) return false;
    Batch batch;
    batch.removed.push_back(slot.current);
    return Commit(batch);
}

// Each equipped consumable of those units uses one unit of its life; one used up is burnt.
bool Economy::ConsumeEquipped(InventoryObject& inventory, const std::string_view units) {
    Batch batch;
    std::vector<LatticeHandle> consumed;
    // The loop only collects, because Apply erases burnt items from this same list, which would
    // break the iteration.
    for (OwnedItemObject* const item : inventory.items) {
        const auto& definition = *item->info->definition;
        if (item->slot == nullptr || !definition.consumable || definition.consumptionUnits != units) continue;
        consumed.push_back(item->Handle());
        // The last unit burns the item: life 3 becomes 2, then 1, and the next use removes it.
        // Life 0 or less is treated like the last unit.
        if (item->life <= 1) batch.removed.push_back(item);
        else batch.changed.push_back({item, item->slot, item->deliveredAt, item->life - 1});
    }
    if (consumed.empty() || !Commit(batch)) return false;
    // Queued after Commit, so nothing is announced when the write failed. For a used-up item the
    // burn event therefore comes before its consume event. Handles were taken earlier and stay
    // usable as plain values.
    for (const LatticeHandle handle : consumed) Queue([=] { RaiseP(kItemConsume, handle); });
    const LatticeHandle handle = inventory.Handle();
    Queue([=] { RaiseP(kInventoryConsume, handle); });
    return true;
}

// Looks for an equipped item with this id. The recursive search widens it to the additional
// inventories, but only when it starts at the root.
bool Economy::HasEquipped(const InventoryObject& inventory, const std::string_view itemID, const bool recursiveSearch) const {
    const auto equippedIn = [&](const InventoryObject& searched) {
        return std::any_of(searched.items.begin(), searched.items.end(),
                           [&](const OwnedItemObject* item) { return item->slot != nullptr && item->info->definition->id == itemID; });
    };
    if (equippedIn(inventory)) return true;
    // The additional inventories sit under the root.
    if (!recursiveSearch || &inventory != root_.get()) return false;
    return std::any_of(inventories_.begin(), inventories_.end(), [&](const auto& child) { return equippedIn(*child); });
}

const EconomyFile::KeyValue* Economy::FindKeyValue(const std::string_view key) const {
    for (const auto& keyValue : definitions_.keyValues) {
        if (keyValue.key == key) return &keyValue;
    }
    return nullptr;
}

// ---- [XP and rewards]

// The index of the level whose range holds the XP; past the last range, the last level.
int32_t Economy::LevelOf(const int32_t xp) const {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        // xpMaximum is exclusive. With maxima 100 and 250, 99 XP is index 0, 100 XP is index 1,
        // and 250 or more stays at index 1.
        if (xp < levels_[i]->definition->xpMaximum) return static_cast<int32_t>(i);
    }
    // Zero for an empty list is not a valid index, so callers check levels_ before using it.
    return levels_.empty() ? 0 : static_cast<int32_t>(levels_.size() - 1);
}

// The product over equipped items, as in CurrentMultiplier, except that an item has a single XP
// factor rather than one per currency.
float Economy::XPMultiplier() const {
    float multiplier = 1.0f;
    const auto apply = [&](const InventoryObject& inventory) {
        for (const OwnedItemObject* item : inventory.items) {
            if (item->slot != nullptr) multiplier *= item->info->definition->xpMultiplier;
        }
    };
    if (root_) apply(*root_);
    for (const auto& inventory : inventories_) apply(*inventory);
    return multiplier;
}

// The bonuses of every level reached past `fromLevel`; XP bonuses may reach further levels.
void Economy::AddLevelBonuses(Batch& batch, int32_t fromLevel, const int32_t toLevel, int32_t& xp) {
    const int64_t now = Now();
    // The bound is worked out again on each pass, as a bonus may have raised xp. With maxima 100,
    // 250 and 400, going from 90 to 120 XP reaches index 1; if that level gives 150 XP, the total
    // is 270, which reaches index 2, and its bonuses are added too.
    for (int32_t level = fromLevel + 1; level <= std::max(toLevel, LevelOf(xp)); ++level) {
        for (const auto& bonus : levels_[static_cast<std::size_t>(level)]->bonuses) {
            switch (bonus->definition->type) {
                case EconomyFile::BonusType::Currency: {
                    CurrencyState& state = Pending(batch, *bonus->currency);
                    // Cut at kMaxBalance instead of refused as in Award, so a full balance does
                    // not block the level and the XP that come with it.
                    state.balance = std::min(EconomyFile::kMaxBalance, state.balance + bonus->definition->amount);
                    Settle(*bonus->currency, state, now);
                    break;
                }
                case EconomyFile::BonusType::XP:
                    xp = ClampInt32(static_cast<int64_t>(xp) + bonus->definition->amount);
                    break;
                case EconomyFile::BonusType::Item:
                    // Item bonuses go to the root inventory, unequipped and with their normal
                    // delivery time. Without a root, or when a single-ownership item is already
                    // there, the bonus is skipped.
                    if (root_ && (bonus->item->definition->multipleOwnership || !Owns(*root_, *bonus->item))) {
                        batch.added.push_back({bonus->item, root_.get(), nullptr, now + bonus->item->definition->deliveryTime,
                                               bonus->item->definition->consumableLife, nullptr});
                    }
                    break;
                case EconomyFile::BonusType::None:
                    break;
            }
        }
    }
}

// Returns the XP added by the award itself, after the multiplier and the cap, or 0 if nothing was
// added or stored. XP that came from level bonuses is stored but not part of the answer.
int32_t Economy::AwardXP(const int32_t amount, const bool applyMultiplier) {
    if (amount <= 0) return 0;
    int64_t added = amount;
    if (applyMultiplier) added = static_cast<int64_t>(std::llround(static_cast<double>(amount) * XPMultiplier()));
    // Leaves room only up to the largest int32_t, so the narrowing cast of the sum below cannot
    // overflow. At that limit the award adds nothing and ends here.
    added = std::min<int64_t>(added, std::numeric_limits<int32_t>::max() - xp_);
    if (added <= 0) return 0;
    Batch batch;
    int32_t xp = static_cast<int32_t>(xp_ + added);
    if (!levels_.empty()) AddLevelBonuses(batch, LevelOf(xp_), LevelOf(xp), xp);
    batch.xp = xp;
    return Commit(batch) ? static_cast<int32_t>(added) : 0;
}

RewardObject* Economy::FindReward(const std::string_view id) const {
    for (const auto& reward : rewards_) {
        if (reward->definition->id == id) return reward.get();
    }
    return nullptr;
}

// A currency takes precedence if a reward has both. The amount is given without the multiplier.
// Items go to the root free of charge and whatever the level, but a single-ownership item already
// held makes the reward fail.
bool Economy::AwardReward(const RewardObject& reward) {
    if (reward.currency != nullptr) return Award(*reward.currency, reward.definition->amount, false) >= 0;
    if (reward.item != nullptr) return Acquire(*reward.item, root_.get(), false, false, true, std::nullopt, nullptr);
    return false;
}

// ---- [batches]

bool Economy::Commit(Batch& batch) {
    if (db_ != nullptr) {
        // IMMEDIATE takes the write lock at the start, so a lock held by another connection shows
        // up here and not halfway through the writes.
        bool written = sqlite3_step(Prepare(begin_, "BEGIN IMMEDIATE")) == SQLITE_DONE;
        sqlite3_reset(begin_);
        // After the first failure `written` stays false and the && skips the remaining writes, so
        // the transaction goes straight to the rollback.
        for (const auto& [currency, state] : batch.currencies) written = written && WriteCurrency(*currency, state);
        for (const OwnedItemObject* item : batch.removed) written = written && DeleteItem(*item);
        for (const auto& change : batch.changed) written = written && UpdateItem(change);
        // InsertItem puts the new row's serial into the batch, and Apply copies it to the object
        // so that later updates and deletes find the row.
        for (auto& item : batch.added) written = written && InsertItem(item, item.serial);
        if (batch.xp) written = written && WriteXP(*batch.xp);
        if (written) {
            written = sqlite3_step(Prepare(commit_, "COMMIT")) == SQLITE_DONE;
            sqlite3_reset(commit_);
        }
        if (!written) {
            // Logged before the rollback, because running another statement would replace the
            // connection's error message.
            StoreFailed("an economy change could not be stored and was not made");
            sqlite3_step(Prepare(rollback_, "ROLLBACK"));
            sqlite3_reset(rollback_);
            return false;
        }
        Apply(batch);
        return true;
    }
    Apply(batch);
    return true;
}

// Cannot refuse anything: the checks and the store come before it. Removals run first, then
// changes, then additions, so a slot freed by one step can be filled by a later one.
void Economy::Apply(Batch& batch) {
    const int64_t now = Now();
    for (auto& [currency, state] : batch.currencies) {
        currency->state = state;
        // The new state is already in place, so Observe compares it with the last reported balance
        // and queues the event for the difference.
        Observe(*currency);
    }
    for (OwnedItemObject* const item : batch.removed) {
        InventoryObject* const inventory = item->inventory;
        // A burnt item has no inventory any more, so it is not removed or announced a second time.
        if (inventory == nullptr) continue;
        std::erase(inventory->items, item);
        if (item->slot != nullptr) item->slot->current = nullptr;
        // The links are cleared but the object stays in owned_, so pointers to it remain valid;
        // the null inventory makes Equip, RushBuy and ForceDelivery turn it away.
        item->slot = nullptr;
        item->inventory = nullptr;
        const LatticeHandle handle = item->Handle();
        Queue([=] { RaiseP(kItemBurn, handle); });
    }
    for (const auto& change : batch.changed) {
        OwnedItemObject& item = *change.item;
        const LatticeHandle handle = item.Handle();
        // An unchanged slot raises no event, as when only life or delivery time change. A move
        // from one slot to another queues the unequip event before the equip event.
        if (item.slot != change.slot) {
            if (item.slot != nullptr) {
                item.slot->current = nullptr;
                Queue([=] { RaiseP(kItemUnequip, handle); });
            }
            item.slot = change.slot;
            if (change.slot != nullptr) {
                change.slot->current = &item;
                Queue([=] { RaiseP(kItemEquip, handle); });
            }
        }
        // Fires only when a change brings a future delivery forward to now, as RushBuy and
        // ForceDelivery do. It must be tested before the next line overwrites the old time.
        if (item.deliveredAt > now && change.deliveredAt <= now) Queue([=] { RaiseP(kItemDelivered, handle); });
        item.deliveredAt = change.deliveredAt;
        item.life = change.life;
    }
    for (const auto& added : batch.added) {
        auto item = std::make_shared<OwnedItemObject>();
        // Serials from the store start at 1, so 0 means the item was not inserted there and takes
        // a number from the in-memory counter.
        item->serial = added.serial != 0 ? added.serial : nextSerial_++;
        item->info = added.info;
        item->inventory = added.inventory;
        item->deliveredAt = added.deliveredAt;
        item->life = added.life;
        added.inventory->items.push_back(item.get());
        owned_.push_back(item);
        const LatticeHandle handle = Registry::Instance().Add(item);
        Queue([=] { RaiseP(kItemGranted, handle); });
        if (added.slot != nullptr) {
            added.slot->current = item.get();
            item->slot = added.slot;
            Queue([=] { RaiseP(kItemEquip, handle); });
        }
        if (added.handle != nullptr) *added.handle = handle;
    }
    // The level event carries indexes as given by LevelOf, not the level numbers that LevelNumber
    // returns. Several levels gained at once give a single event from the first to the last.
    if (batch.xp && *batch.xp != xp_) {
        const int32_t before = xp_;
        const int32_t after = *batch.xp;
        const int32_t levelBefore = LevelOf(before);
        const int32_t levelAfter = LevelOf(after);
        xp_ = after;
        Queue([=] { RaiseII(kXPChange, before, after); });
        if (levelAfter != levelBefore) Queue([=] { RaiseII(kLevelChange, levelBefore, levelAfter); });
    }
}

// ---- [store]

bool Economy::Exec(const char* sql) {
    char* message = nullptr;
    // SQLite allocates the error text, so it must be released with sqlite3_free, which also
    // accepts null.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        Library::Get().Log(LogLevel::Error, std::string("The economy's store: ") + (message != nullptr ? message : "unknown error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Tables that exist are left as they are, so adding a column here would not change a store already
// created. slot and regen_since may be NULL, for an item not equipped and a currency not
// regenerating.
bool Economy::OpenTables() {
    return Exec("CREATE TABLE IF NOT EXISTS economy_currencies(id TEXT PRIMARY KEY, balance INTEGER NOT NULL,"
                " escrow INTEGER NOT NULL, regen_since INTEGER);"
                "CREATE TABLE IF NOT EXISTS economy_items(serial INTEGER PRIMARY KEY AUTOINCREMENT, item TEXT NOT NULL,"
                " inventory TEXT NOT NULL, slot TEXT, delivered_at INTEGER NOT NULL, life INTEGER NOT NULL);"
                "CREATE TABLE IF NOT EXISTS economy_player(key TEXT PRIMARY KEY, value INTEGER NOT NULL);");
}

// Compiles a statement on first use and keeps it in the given member until the destructor
// finalizes it. A failure leaves the member null, so the next call tries again.
sqlite3_stmt* Economy::Prepare(sqlite3_stmt*& slot, const char* sql) {
    if (slot == nullptr && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) slot = nullptr;
    return slot;
}

namespace {

void BindText(sqlite3_stmt* statement, const int index, const std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call. The length is
    // passed because a string_view need not end in a zero byte.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool StepOnce(sqlite3_stmt* statement) {
    if (statement == nullptr) return false;
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Reset on success and failure alike, so the cached statement can run again and does not stay
    // active into the commit. Clearing the bindings keeps values from leaking into the next use.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace

// Inserts the row or updates the existing one, so a first write and later ones share the same
// path. It takes the state separately because the object still holds the old one at this point.
bool Economy::WriteCurrency(const CurrencyObject& currency, const CurrencyState& state) {
    sqlite3_stmt* const statement = Prepare(writeCurrency_,
        "INSERT INTO economy_currencies(id, balance, escrow, regen_since) VALUES(?, ?, ?, ?)"
        " ON CONFLICT(id) DO UPDATE SET balance = excluded.balance, escrow = excluded.escrow, regen_since = excluded.regen_since");
    if (statement == nullptr) return false;
    BindText(statement, 1, currency.definition->id);
    sqlite3_bind_int64(statement, 2, state.balance);
    sqlite3_bind_int64(statement, 3, state.escrow);
    if (state.regenerationStart) sqlite3_bind_int64(statement, 4, *state.regenerationStart);
    else sqlite3_bind_null(statement, 4);
    return StepOnce(statement);
}

bool Economy::InsertItem(const Batch::NewItem& item, int64_t& serial) {
    sqlite3_stmt* const statement =
        Prepare(insertItem_, "INSERT INTO economy_items(item, inventory, slot, delivered_at, life) VALUES(?, ?, ?, ?, ?)");
    if (statement == nullptr) return false;
    BindText(statement, 1, item.info->definition->id);
    BindText(statement, 2, item.inventory->definition->id);
    if (item.slot != nullptr) BindText(statement, 3, item.slot->definition->id);
    else sqlite3_bind_null(statement, 3);
    sqlite3_bind_int64(statement, 4, item.deliveredAt);
    sqlite3_bind_int(statement, 5, item.life);
    if (!StepOnce(statement)) return false;
    // The serial column is the table's rowid, so this is the number just assigned. It has to be
    // read before another insert on the same connection replaces it.
    serial = sqlite3_last_insert_rowid(db_);
    return true;
}

// Item and inventory are not written, since a change never moves an item between inventories. An
// update that matches no row also ends in SQLITE_DONE and counts as success.
bool Economy::UpdateItem(const Batch::ItemChange& change) {
    sqlite3_stmt* const statement = Prepare(updateItem_, "UPDATE economy_items SET slot = ?, delivered_at = ?, life = ? WHERE serial = ?");
    if (statement == nullptr) return false;
    if (change.slot != nullptr) BindText(statement, 1, change.slot->definition->id);
    else sqlite3_bind_null(statement, 1);
    sqlite3_bind_int64(statement, 2, change.deliveredAt);
    sqlite3_bind_int(statement, 3, change.life);
    sqlite3_bind_int64(statement, 4, change.item->serial);
    return StepOnce(statement);
}

bool Economy::DeleteItem(const OwnedItemObject& item) {
    sqlite3_stmt* const statement = Prepare(deleteItem_, "DELETE FROM economy_items WHERE serial = ?");
    if (statement == nullptr) return false;
    sqlite3_bind_int64(statement, 1, item.serial);
    return StepOnce(statement);
}

// XP is one row under a fixed key, the same key Restore reads, so the two must be changed
// together.
bool Economy::WriteXP(const int32_t xp) {
    sqlite3_stmt* const statement = Prepare(writeXP_, "INSERT OR REPLACE INTO economy_player(key, value) VALUES('xp', ?)");
    if (statement == nullptr) return false;
    sqlite3_bind_int(statement, 1, xp);
    return StepOnce(statement);
}

// Reads the connection's latest error, so it has to be called before any further use of db_.
bool Economy::StoreFailed(const char* what) {
    Library::Get().Log(LogLevel::Error, std::string("The economy's store: ") + what + ": " + sqlite3_errmsg(db_));
    return false;
}

}  // namespace LatticeNative
