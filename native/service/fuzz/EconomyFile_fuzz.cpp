// The economy's definitions file from outside: every input is read whole or refused with an
// error, and what is read holds together (unique ids, every name it refers to defined).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "EconomyFile.h"

// Runs one input through ReadEconomyFile, then checks that a refusal carries error text and that
// the lists of an accepted file agree with one another.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using LatticeNative::EconomyFile;
    std::string error;
    const auto file = LatticeNative::ReadEconomyFile(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!file) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Currencies are gathered before items, and both before rewards and sales, because the later
    // loops look up names in these sets. A failed insert means the id came twice.
    std::set<std::string> currencies;
    for (const EconomyFile::Currency& currency : file->currencies) {
        if (!currencies.insert(currency.id).second || currency.initial < 0 || currency.maximum < 0) __builtin_trap();
    }
    std::set<std::string> items;
    for (const EconomyFile::Item& item : file->items) {
        if (!items.insert(item.id).second) __builtin_trap();
        if (item.price && !currencies.contains(item.price->currency)) __builtin_trap();
    }
    // Levels must join without a gap or overlap: one ending at 100 xp is followed by one starting
    // at 100. Counting from 1 lets empty and single-level files pass.
    for (std::size_t i = 1; i < file->levels.size(); ++i) {
        if (file->levels[i].xpMinimum != file->levels[i - 1].xpMaximum) __builtin_trap();
    }
    for (const EconomyFile::Reward& reward : file->rewards) {
        if (reward.type == EconomyFile::RewardType::Item && !items.contains(reward.item)) __builtin_trap();
        if (reward.type == EconomyFile::RewardType::Currency && !currencies.contains(reward.currency)) __builtin_trap();
    }
    for (const EconomyFile::FlashSale& sale : file->flashSales) {
        if (!items.contains(sale.item)) __builtin_trap();
    }
    return 0;
}
