#include "EconomyFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "JsonFieldPaths.h"

namespace LatticeNative {

namespace {

using Json = nlohmann::json;

using JsonFieldPaths::CheckKeys;
using JsonFieldPaths::Child;
using JsonFieldPaths::Indexed;
using JsonFieldPaths::LoadError;

const Json* Optional(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

const Json& Required(const Json& object, const std::string& path, const char* name) {
    const Json* const value = Optional(object, name);
    if (value == nullptr) throw LoadError{Child(path, name), "is missing"};
    return *value;
}

const Json& List(const Json& value, const std::string& path) {
    if (!value.is_array()) throw LoadError{path, "must be a list"};
    return value;
}

std::string NonEmptyText(const Json& value, const std::string& path) {
    if (!value.is_string()) throw LoadError{path, "must be a text"};
    std::string text = value.get<std::string>();
    if (text.empty()) throw LoadError{path, "must not be empty"};
    if (text.find('\0') != std::string::npos) throw LoadError{path, "must not hold a NUL character"};
    return text;
}

int64_t Integer(const Json& value, const std::string& path, const int64_t minimum, const int64_t maximum) {
    int64_t number = 0;
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(maximum)) throw LoadError{path, "is out of range"};
        number = static_cast<int64_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        number = value.get<int64_t>();
    } else {
        throw LoadError{path, "must be a whole number"};
    }
    if (number < minimum || number > maximum) {
        throw LoadError{path, "must lie in " + std::to_string(minimum) + " .. " + std::to_string(maximum)};
    }
    return number;
}

int32_t RangedInt32(const Json& value, const std::string& path, const int32_t minimum = 0, const int32_t maximum = INT32_MAX) {
    return static_cast<int32_t>(Integer(value, path, minimum, maximum));
}

float Number(const Json& value, const std::string& path, const double minimum, const double maximum) {
    if (!value.is_number()) throw LoadError{path, "must be a number"};
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < minimum || number > maximum) {
        throw LoadError{path, "must lie in " + std::to_string(minimum) + " .. " + std::to_string(maximum)};
    }
    return static_cast<float>(number);
}

bool Flag(const Json& value, const std::string& path) {
    if (!value.is_boolean()) throw LoadError{path, "must be true or false"};
    return value.get<bool>();
}

template <class Read>
void ForEach(const Json& object, const std::string& path, const char* name, Read&& read) {
    const Json* const list = Optional(object, name);
    if (list == nullptr) return;
    List(*list, Child(path, name));
    for (std::size_t i = 0; i < list->size(); ++i) read((*list)[i], Indexed(path, name, i));
}

int32_t Choice(const Json& value, const std::string& path, const std::initializer_list<std::string_view> names) {
    const std::string text = NonEmptyText(value, path);
    const auto it = std::find(names.begin(), names.end(), text);
    if (it == names.end()) {
        std::string known;
        for (const std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
        throw LoadError{path, "must be one of " + known};
    }
    return static_cast<int32_t>(it - names.begin());
}

void Unique(std::set<std::string>& seen, const std::string& id, const std::string& path) {
    if (!seen.insert(id).second) throw LoadError{path, "repeats the id \"" + id + "\""};
}

void Known(const std::set<std::string>& defined, const std::string& id, const std::string& path, const char* what) {
    if (!defined.contains(id)) throw LoadError{path, "names no " + std::string(what) + " \"" + id + "\""};
}

EconomyFile::Price ReadPrice(const Json& value, const std::string& path) {
    CheckKeys(value, path, {"currency", "amount"});
    return {NonEmptyText(Required(value, path, "currency"), Child(path, "currency")),
            RangedInt32(Required(value, path, "amount"), Child(path, "amount"))};
}

EconomyFile::Inventory ReadInventory(const Json& value, const std::string& path) {
    CheckKeys(value, path, {"id", "slots"});
    EconomyFile::Inventory inventory;
    inventory.id = NonEmptyText(Required(value, path, "id"), Child(path, "id"));
    std::set<std::string> ids;
    ForEach(value, path, "slots", [&](const Json& slotValue, const std::string& at) {
        CheckKeys(slotValue, at, {"id", "group", "defaultItem"});
        EconomyFile::Slot slot;
        slot.id = NonEmptyText(Required(slotValue, at, "id"), Child(at, "id"));
        Unique(ids, slot.id, Child(at, "id"));
        slot.group = NonEmptyText(Required(slotValue, at, "group"), Child(at, "group"));
        if (const Json* item = Optional(slotValue, "defaultItem")) slot.defaultItem = NonEmptyText(*item, Child(at, "defaultItem"));
        inventory.slots.push_back(std::move(slot));
    });
    return inventory;
}

EconomyFile Read(const Json& root) {
    const std::string top;
    CheckKeys(root, top, {"currencies", "items", "inventory", "inventories", "levels", "rewards", "flashSales", "keyValues"});
    EconomyFile file;
    std::set<std::string> currencyIds;
    ForEach(root, top, "currencies", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"id", "type", "initial", "maximum", "regenerationAmount", "regenerationInterval",
                              "rushPricePerMinute", "exchanges"});
        EconomyFile::Currency currency;
        currency.id = NonEmptyText(Required(value, at, "id"), Child(at, "id"));
        Unique(currencyIds, currency.id, Child(at, "id"));
        if (const Json* type = Optional(value, "type")) {
            currency.type = static_cast<EconomyFile::CurrencyType>(
                Choice(*type, Child(at, "type"), {"Unknown", "GameCurrency", "RealCurrency", "Energy"}));
        }
        if (const Json* v = Optional(value, "initial")) currency.initial = Integer(*v, Child(at, "initial"), 0, EconomyFile::kMaxBalance);
        if (const Json* v = Optional(value, "maximum")) currency.maximum = RangedInt32(*v, Child(at, "maximum"));
        if (const Json* v = Optional(value, "regenerationAmount")) currency.regenerationAmount = RangedInt32(*v, Child(at, "regenerationAmount"));
        if (const Json* v = Optional(value, "regenerationInterval")) {
            currency.regenerationInterval = RangedInt32(*v, Child(at, "regenerationInterval"), 0, 365 * 86400);
        }
        if (const Json* v = Optional(value, "rushPricePerMinute")) currency.rushPricePerMinute = RangedInt32(*v, Child(at, "rushPricePerMinute"));
        std::set<std::string> exchangeIds;
        ForEach(value, at, "exchanges", [&](const Json& e, const std::string& eat) {
            CheckKeys(e, eat, {"id", "givenAmount", "takenCurrency", "takenAmount"});
            EconomyFile::Exchange exchange;
            exchange.id = NonEmptyText(Required(e, eat, "id"), Child(eat, "id"));
            Unique(exchangeIds, exchange.id, Child(eat, "id"));
            exchange.givenAmount = RangedInt32(Required(e, eat, "givenAmount"), Child(eat, "givenAmount"));
            exchange.takenCurrency = NonEmptyText(Required(e, eat, "takenCurrency"), Child(eat, "takenCurrency"));
            exchange.takenAmount = RangedInt32(Required(e, eat, "takenAmount"), Child(eat, "takenAmount"));
            currency.exchanges.push_back(std::move(exchange));
        });
        file.currencies.push_back(std::move(currency));
    });
    for (std::size_t c = 0; c < file.currencies.size(); ++c) {
        for (std::size_t e = 0; e < file.currencies[c].exchanges.size(); ++e) {
            const std::string at = Indexed(Indexed(top, "currencies", c), "exchanges", e) + ".takenCurrency";
            const std::string& taken = file.currencies[c].exchanges[e].takenCurrency;
            Known(currencyIds, taken, at, "currency");
            if (taken == file.currencies[c].id) throw LoadError{at, "must name another currency"};
        }
    }

    std::set<std::string> itemIds;
    ForEach(root, top, "items", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"id", "group", "consumable", "consumptionUnits", "price", "rushCurrency", "onSale",
                              "consumableLife", "levelAvailableAt", "inventorySlots", "xpMultiplier", "performance",
                              "deliveryTime", "multipleOwnership", "currencyMultipliers", "currencyBonuses"});
        EconomyFile::Item item;
        item.id = NonEmptyText(Required(value, at, "id"), Child(at, "id"));
        Unique(itemIds, item.id, Child(at, "id"));
        item.group = NonEmptyText(Required(value, at, "group"), Child(at, "group"));
        if (const Json* v = Optional(value, "consumable")) item.consumable = Flag(*v, Child(at, "consumable"));
        if (const Json* v = Optional(value, "consumptionUnits")) item.consumptionUnits = NonEmptyText(*v, Child(at, "consumptionUnits"));
        if (const Json* v = Optional(value, "price")) {
            item.price = ReadPrice(*v, Child(at, "price"));
            Known(currencyIds, item.price->currency, Child(at, "price.currency"), "currency");
        }
        if (const Json* v = Optional(value, "rushCurrency")) {
            item.rushCurrency = NonEmptyText(*v, Child(at, "rushCurrency"));
            Known(currencyIds, item.rushCurrency, Child(at, "rushCurrency"), "currency");
        }
        if (const Json* v = Optional(value, "onSale")) item.onSale = Flag(*v, Child(at, "onSale"));
        if (const Json* v = Optional(value, "consumableLife")) item.consumableLife = RangedInt32(*v, Child(at, "consumableLife"));
        if (const Json* v = Optional(value, "levelAvailableAt")) item.levelAvailableAt = RangedInt32(*v, Child(at, "levelAvailableAt"));
        if (const Json* v = Optional(value, "inventorySlots")) item.inventorySlots = RangedInt32(*v, Child(at, "inventorySlots"));
        if (const Json* v = Optional(value, "xpMultiplier")) item.xpMultiplier = Number(*v, Child(at, "xpMultiplier"), 0, 100);
        if (const Json* v = Optional(value, "performance")) {
            List(*v, Child(at, "performance"));
            item.performance.emplace();
            for (std::size_t i = 0; i < v->size(); ++i) {
                item.performance->push_back(RangedInt32((*v)[i], Indexed(at, "performance", i), INT32_MIN, INT32_MAX));
            }
        }
        if (const Json* v = Optional(value, "deliveryTime")) item.deliveryTime = RangedInt32(*v, Child(at, "deliveryTime"), 0, 365 * 86400);
        if (const Json* v = Optional(value, "multipleOwnership")) item.multipleOwnership = Flag(*v, Child(at, "multipleOwnership"));
        for (const char* name : {"currencyMultipliers", "currencyBonuses"}) {
            const Json* const map = Optional(value, name);
            if (map == nullptr) continue;
            if (!map->is_object()) throw LoadError{Child(at, name), "must be an object"};
            for (const auto& [currency, amount] : map->items()) {
                const std::string field = Child(Child(at, name), currency);
                Known(currencyIds, currency, field, "currency");
                if (std::string_view(name) == "currencyMultipliers") item.currencyMultipliers[currency] = Number(amount, field, 0, 100);
                else item.currencyBonuses[currency] = RangedInt32(amount, field);
            }
        }
        file.items.push_back(std::move(item));
    });

    std::set<std::string> inventoryIds;
    const auto checkSlots = [&](const EconomyFile::Inventory& inventory, const std::string& at) {
        for (std::size_t s = 0; s < inventory.slots.size(); ++s) {
            if (!inventory.slots[s].defaultItem.empty()) {
                Known(itemIds, inventory.slots[s].defaultItem, Indexed(at, "slots", s) + ".defaultItem", "item");
            }
        }
    };
    file.root = ReadInventory(Required(root, top, "inventory"), "inventory");
    Unique(inventoryIds, file.root.id, "inventory.id");
    checkSlots(file.root, "inventory");
    ForEach(root, top, "inventories", [&](const Json& value, const std::string& at) {
        EconomyFile::Inventory inventory = ReadInventory(value, at);
        Unique(inventoryIds, inventory.id, Child(at, "id"));
        checkSlots(inventory, at);
        file.inventories.push_back(std::move(inventory));
    });

    std::set<std::string> levelIds;
    ForEach(root, top, "levels", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"id", "number", "xp", "bonuses"});
        EconomyFile::Level level;
        level.id = NonEmptyText(Required(value, at, "id"), Child(at, "id"));
        Unique(levelIds, level.id, Child(at, "id"));
        level.number = RangedInt32(Required(value, at, "number"), Child(at, "number"));
        const Json& xp = List(Required(value, at, "xp"), Child(at, "xp"));
        if (xp.size() != 2) throw LoadError{Child(at, "xp"), "must be [minimum, maximum)"};
        level.xpMinimum = RangedInt32(xp[0], Child(at, "xp[0]"));
        level.xpMaximum = RangedInt32(xp[1], Child(at, "xp[1]"));
        if (level.xpMaximum <= level.xpMinimum) throw LoadError{Child(at, "xp"), "must end after it starts"};
        if (!file.levels.empty() && level.xpMinimum != file.levels.back().xpMaximum) {
            throw LoadError{Child(at, "xp"), "must start where the level before it ends"};
        }
        ForEach(value, at, "bonuses", [&](const Json& b, const std::string& bat) {
            CheckKeys(b, bat, {"type", "currency", "amount", "item"});
            EconomyFile::Bonus bonus;
            bonus.type = static_cast<EconomyFile::BonusType>(Choice(Required(b, bat, "type"), Child(bat, "type"), {"None", "Currency", "XP", "Item"}));
            if (bonus.type == EconomyFile::BonusType::Currency) {
                bonus.currency = NonEmptyText(Required(b, bat, "currency"), Child(bat, "currency"));
                Known(currencyIds, bonus.currency, Child(bat, "currency"), "currency");
            }
            if (bonus.type == EconomyFile::BonusType::Currency || bonus.type == EconomyFile::BonusType::XP) {
                bonus.amount = RangedInt32(Required(b, bat, "amount"), Child(bat, "amount"));
            }
            if (bonus.type == EconomyFile::BonusType::Item) {
                bonus.item = NonEmptyText(Required(b, bat, "item"), Child(bat, "item"));
                Known(itemIds, bonus.item, Child(bat, "item"), "item");
            }
            level.bonuses.push_back(std::move(bonus));
        });
        file.levels.push_back(std::move(level));
    });

    std::set<std::string> rewardIds;
    ForEach(root, top, "rewards", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"id", "currency", "amount", "item"});
        EconomyFile::Reward reward;
        reward.id = NonEmptyText(Required(value, at, "id"), Child(at, "id"));
        Unique(rewardIds, reward.id, Child(at, "id"));
        const Json* const currency = Optional(value, "currency");
        const Json* const item = Optional(value, "item");
        if ((currency == nullptr) == (item == nullptr)) throw LoadError{at, "must give either a currency or an item"};
        if (currency != nullptr) {
            reward.type = EconomyFile::RewardType::Currency;
            reward.currency = NonEmptyText(*currency, Child(at, "currency"));
            Known(currencyIds, reward.currency, Child(at, "currency"), "currency");
            reward.amount = RangedInt32(Required(value, at, "amount"), Child(at, "amount"));
        } else {
            if (Optional(value, "amount") != nullptr) throw LoadError{Child(at, "amount"), "is for currency rewards only"};
            reward.type = EconomyFile::RewardType::Item;
            reward.item = NonEmptyText(*item, Child(at, "item"));
            Known(itemIds, reward.item, Child(at, "item"), "item");
        }
        file.rewards.push_back(std::move(reward));
    });

    std::set<std::string> saleIds;
    ForEach(root, top, "flashSales", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"id", "group", "item", "price", "discount", "priority"});
        EconomyFile::FlashSale sale;
        sale.id = NonEmptyText(Required(value, at, "id"), Child(at, "id"));
        Unique(saleIds, sale.id, Child(at, "id"));
        sale.group = NonEmptyText(Required(value, at, "group"), Child(at, "group"));
        sale.item = NonEmptyText(Required(value, at, "item"), Child(at, "item"));
        Known(itemIds, sale.item, Child(at, "item"), "item");
        sale.price = RangedInt32(Required(value, at, "price"), Child(at, "price"));
        if (const Json* v = Optional(value, "discount")) sale.discount = Number(*v, Child(at, "discount"), 0, 100);
        if (const Json* v = Optional(value, "priority")) {
            sale.priority = Choice(*v, Child(at, "priority"), {"Lowest", "Low", "Medium", "High", "Highest"});
        }
        file.flashSales.push_back(std::move(sale));
    });
    for (std::size_t s = 0; s < file.flashSales.size(); ++s) {
        const auto item = std::find_if(file.items.begin(), file.items.end(), [&](const auto& i) { return i.id == file.flashSales[s].item; });
        if (!item->price) throw LoadError{Indexed(top, "flashSales", s) + ".item", "names an item without a price"};
    }

    std::set<std::string> keys;
    ForEach(root, top, "keyValues", [&](const Json& value, const std::string& at) {
        CheckKeys(value, at, {"key", "value", "default"});
        EconomyFile::KeyValue keyValue;
        keyValue.key = NonEmptyText(Required(value, at, "key"), Child(at, "key"));
        Unique(keys, keyValue.key, Child(at, "key"));
        keyValue.defaultValue = RangedInt32(Required(value, at, "default"), Child(at, "default"), INT32_MIN, INT32_MAX);
        keyValue.value = keyValue.defaultValue;
        if (const Json* v = Optional(value, "value")) keyValue.value = RangedInt32(*v, Child(at, "value"), INT32_MIN, INT32_MAX);
        file.keyValues.push_back(std::move(keyValue));
    });
    return file;
}

}  // namespace

std::optional<EconomyFile> ReadEconomyFile(const std::string_view text, std::string& error) {
    error.clear();
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = "is not valid JSON";
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const LoadError& failure) {
        error = (failure.field.empty() ? std::string("the top level") : failure.field) + " " + failure.problem;
    } catch (const Json::exception& failure) {
        error = std::string("could not be read: ") + failure.what();
    }
    return std::nullopt;
}

}  // namespace LatticeNative
