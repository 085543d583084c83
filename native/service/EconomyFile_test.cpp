/*
 * Exercises ReadEconomyFile from both sides, with text it must accept and text it must refuse. One
 * test parses an in-memory document and compares the fields with it, a second feeds in small
 * broken documents and looks for the expected message in the error, and a third reads the
 * definitions file from the asset folder. They share only the constant document, so their order
 * does not matter. The third needs RUGBY_ASSET_DIR from the build and the file itself at run time.
 */
#include "EconomyFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>

namespace LatticeNative {
namespace {

// The entries depend on each other: Boots, Coins and VIPEnergy are named from other places, and
// level B starts at 100, exactly where level A ends, since a gap is refused. Renaming one id or
// moving one bound alone makes the whole document fail.
constexpr const char* kGood = R"({
  "currencies": [
    { "id": "VIPEnergy", "type": "Energy", "initial": 10, "maximum": 10, "regenerationAmount": 1, "regenerationInterval": 300 },
    { "id": "Coins", "initial": 50, "rushPricePerMinute": 2,
      "exchanges": [ { "id": "CoinsForEnergy", "givenAmount": 5, "takenCurrency": "VIPEnergy", "takenAmount": 1 } ] }
  ],
  "items": [
    { "id": "Boots", "group": "Kit", "price": { "currency": "Coins", "amount": 20 }, "performance": [1, -2],
      "currencyMultipliers": { "Coins": 2 } }
  ],
  "inventory": { "id": "Root", "slots": [ { "id": "Feet", "group": "Kit", "defaultItem": "Boots" } ] },
  "levels": [ { "id": "A", "number": 1, "xp": [0, 100] },
              { "id": "B", "number": 2, "xp": [100, 250], "bonuses": [ { "type": "Item", "item": "Boots" } ] } ],
  "rewards": [ { "id": "R1", "currency": "Coins", "amount": 3 }, { "id": "R2", "item": "Boots" } ],
  "flashSales": [ { "id": "S1", "group": "G", "item": "Boots", "price": 10, "priority": "High" } ],
  "keyValues": [ { "key": "K", "value": 4, "default": 3 } ]
})";

TEST(EconomyFileTest, AGoodFileIsReadWhole) {
    std::string error;
    const auto file = ReadEconomyFile(kGood, error);
    ASSERT_TRUE(file) << error;
    // Fatal on purpose of the indexing below: with fewer than two currencies, a plain EXPECT would
    // carry on into an out-of-range access.
    ASSERT_EQ(file->currencies.size(), 2u);
    // VIPEnergy has maximum 10, amount 1 and interval 300, all above zero. Coins gives none of the
    // three, so their zero defaults make the next check false.
    EXPECT_TRUE(file->currencies[0].Regenerates());
    EXPECT_FALSE(file->currencies[1].Regenerates());
    EXPECT_EQ(file->currencies[0].type, EconomyFile::CurrencyType::Energy);
    // Coins names no type, so this covers the GameCurrency default.
    EXPECT_EQ(file->currencies[1].type, EconomyFile::CurrencyType::GameCurrency);
    EXPECT_EQ(file->items[0].performance, (std::vector<int32_t>{1, -2}));
    EXPECT_EQ(file->root.slots[0].defaultItem, "Boots");
    EXPECT_EQ(file->levels[1].bonuses[0].type, EconomyFile::BonusType::Item);
    // R2 has no type in the text; giving an item instead of a currency decides it.
    EXPECT_EQ(file->rewards[1].type, EconomyFile::RewardType::Item);
    // The word High in the text becomes 3 on the scale from 0 to 4.
    EXPECT_EQ(file->flashSales[0].priority, 3);
    EXPECT_EQ(file->keyValues[0].value, 4);
}

// Each bad file is refused with the field at fault named.
TEST(EconomyFileTest, ABadFileNamesTheFieldAtFault) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[", "is not valid JSON"},
        {"[]", "the top level must be an object"},
        {R"({"inventory": {"id": "Root"}, "extra": 1})", "extra is not a known field"},
        {R"({})", "inventory is missing"},
        {R"({"inventory": {"id": ""}})", "inventory.id must not be empty"},
        {R"({"inventory": {"id": "Root"}, "currencies": [{"id": "A"}, {"id": "A"}]})", "currencies[1].id repeats the id \"A\""},
        {R"({"inventory": {"id": "Root"}, "currencies": [{"id": "A", "initial": -1}]})", "currencies[0].initial must lie in 0 .."},
        {R"({"inventory": {"id": "Root"}, "currencies": [{"id": "A", "maximum": 2147483648}]})", "currencies[0].maximum is out of range"},
        {R"({"inventory": {"id": "Root"}, "currencies": [{"id": "A", "type": "Gold"}]})", "currencies[0].type must be one of"},
        {R"({"inventory": {"id": "Root"}, "currencies": [{"id": "A", "exchanges": [{"id": "X", "givenAmount": 1, "takenCurrency": "A", "takenAmount": 1}]}]})",
         "currencies[0].exchanges[0].takenCurrency must name another currency"},
        {R"({"inventory": {"id": "Root"}, "items": [{"id": "I", "group": "G", "price": {"currency": "Nope", "amount": 1}}]})",
         "items[0].price.currency names no currency \"Nope\""},
        {R"({"inventory": {"id": "Root"}, "items": [{"id": "I", "group": "G", "xpMultiplier": "2"}]})", "items[0].xpMultiplier must be a number"},
        {R"({"inventory": {"id": "Root", "slots": [{"id": "S", "group": "G", "defaultItem": "Nope"}]}})",
         "inventory.slots[0].defaultItem names no item \"Nope\""},
        {R"({"inventory": {"id": "Root"}, "inventories": [{"id": "Root"}]})", "inventories[0].id repeats the id \"Root\""},
        {R"({"inventory": {"id": "Root"}, "levels": [{"id": "A", "number": 1, "xp": [5, 5]}]})", "levels[0].xp must end after it starts"},
        {R"({"inventory": {"id": "Root"}, "levels": [{"id": "A", "number": 1, "xp": [0, 5]}, {"id": "B", "number": 2, "xp": [6, 9]}]})",
         "levels[1].xp must start where the level before it ends"},
        {R"({"inventory": {"id": "Root"}, "rewards": [{"id": "R"}]})", "rewards[0] must give either a currency or an item"},
        {R"({"inventory": {"id": "Root"}, "items": [{"id": "I", "group": "G"}], "flashSales": [{"id": "S", "group": "G", "item": "I", "price": 1}]})",
         "flashSales[0].item names an item without a price"},
        {R"({"inventory": {"id": "Root"}, "keyValues": [{"key": "K"}]})", "keyValues[0].default is missing"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadEconomyFile(c.text, error)) << c.text;
        // The expected text is matched as a fragment, so an entry can stop before a variable part,
        // as "must lie in 0 .." does before the upper bound.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

// The game's own definitions hold what the energy screen and the rewards ask for.
TEST(EconomyFileTest, TheGamesDefinitionsRead) {
    // Opening is not checked by itself: an unreadable file leaves the text empty, which is not
    // valid JSON, so the failure shows at ASSERT_TRUE below.
    std::ifstream in(std::string(RUGBY_ASSET_DIR) + "/lattice/Economy.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto file = ReadEconomyFile(text.str(), error);
    ASSERT_TRUE(file) << error;
    // Gives end() for an unknown id, so each lookup is compared with end() by a fatal check before
    // it is dereferenced.
    const auto currency = [&](const std::string& id) {
        return std::find_if(file->currencies.begin(), file->currencies.end(), [&](const auto& c) { return c.id == id; });
    };
    ASSERT_NE(currency("VIPEnergy"), file->currencies.end());
    EXPECT_TRUE(currency("VIPEnergy")->Regenerates());
    EXPECT_EQ(currency("VIPEnergy")->maximum, 10);
    ASSERT_NE(currency("VIPEnergyTokens"), file->currencies.end());
    EXPECT_TRUE(std::any_of(file->items.begin(), file->items.end(), [](const auto& item) { return item.id == "UnlimitedEnergyItem"; }));
    EXPECT_EQ(file->root.id, "Root");
}

}  // namespace
}  // namespace LatticeNative
