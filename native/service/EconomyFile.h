#pragma once
// The economy's definitions file ("lattice/Economy.json" in the read-only folder): currencies,
// item definitions and groups, inventories and slots, levels and their bonuses, rewards,
// flash sales and key-values. The file is read whole or refused with an error naming the
// field, and every name it refers to is checked against what it defines.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LatticeNative {

struct EconomyFile {
    // The currency kinds and flash-sale priorities, with the values the SDK reads.
    enum class CurrencyType : int32_t { Unknown = 0, GameCurrency = 1, RealCurrency = 2, Energy = 3 };
    enum class BonusType : int32_t { None = 0, Currency = 1, XP = 2, Item = 3 };
    enum class RewardType : int32_t { Unknown = 0, Currency = 1, Item = 2 };

    struct Exchange {
        std::string id;
        int32_t givenAmount = 0;
        std::string takenCurrency;
        int32_t takenAmount = 0;
    };
    struct Currency {
        std::string id;
        CurrencyType type = CurrencyType::GameCurrency;
        int64_t initial = 0;
        // Regeneration: `amount` every `interval` seconds up to `maximum`; none while any is 0.
        int32_t maximum = 0;
        int32_t regenerationAmount = 0;
        int32_t regenerationInterval = 0;
        int32_t rushPricePerMinute = 0;  // the price of rushing a delivery, per started minute
        std::vector<Exchange> exchanges;
        bool Regenerates() const { return maximum > 0 && regenerationAmount > 0 && regenerationInterval > 0; }
    };
    struct Price {
        std::string currency;
        int32_t amount = 0;
    };
    struct Item {
        std::string id;
        std::string group;
        bool consumable = false;
        std::string consumptionUnits;
        std::optional<Price> price;  // none: the item can only be given
        std::string rushCurrency;    // empty: no rush
        bool onSale = false;
        int32_t consumableLife = 0;
        int32_t levelAvailableAt = 0;
        int32_t inventorySlots = 0;
        float xpMultiplier = 1.0f;
        std::optional<std::vector<int32_t>> performance;
        int32_t deliveryTime = 0;
        bool multipleOwnership = false;
        std::map<std::string, float> currencyMultipliers;  // while equipped, on awards that ask for it
        std::map<std::string, int32_t> currencyBonuses;
    };
    struct Slot {
        std::string id;
        std::string group;
        std::string defaultItem;  // empty: none
    };
    struct Inventory {
        std::string id;
        std::vector<Slot> slots;
    };
    struct Bonus {
        BonusType type = BonusType::None;
        std::string currency;
        int32_t amount = 0;  // currency or XP
        std::string item;
    };
    struct Level {
        std::string id;
        int32_t number = 0;
        int32_t xpMinimum = 0;
        int32_t xpMaximum = 0;  // exclusive
        std::vector<Bonus> bonuses;
    };
    struct Reward {
        std::string id;
        RewardType type = RewardType::Unknown;
        std::string currency;
        int32_t amount = 0;
        std::string item;
    };
    struct FlashSale {
        std::string id;
        std::string group;
        std::string item;
        int32_t price = 0;
        float discount = 0;
        int32_t priority = 0;  // Lowest 0 .. Highest 4
    };
    struct KeyValue {
        std::string key;
        int32_t value = 0;
        int32_t defaultValue = 0;
    };

    std::vector<Currency> currencies;
    std::vector<Item> items;
    Inventory root;
    std::vector<Inventory> inventories;  // the additional inventories
    std::vector<Level> levels;           // in XP order
    std::vector<Reward> rewards;
    std::vector<FlashSale> flashSales;
    std::vector<KeyValue> keyValues;

    static constexpr int64_t kMaxBalance = int64_t{1} << 53;
};

// The definitions of the text, or none with `error` naming the field and what is wrong.
std::optional<EconomyFile> ReadEconomyFile(std::string_view text, std::string& error);

}  // namespace LatticeNative
