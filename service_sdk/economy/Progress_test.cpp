/*
 * Checks key-values, levels, XP and rewards against known library data: two key-values, three
 * levels and two rewards. LATTICE_REPLACING swaps a native function for a lambda and
 * LATTICE_COUNTING counts its calls, each while its local is in scope, so a test can tell a cached
 * answer from a native one. Caches, XP and balances last for the process; tests that need unfilled
 * caches therefore run in EXPECT_IN_FRESH_PROCESS, whose body returns a message on failure and an
 * empty string otherwise. Balance checks compare with a value read beforehand.
 */
#include "economy/Progress.h"

#include <gtest/gtest.h>

#include "economy/Inventory.h"
#include "economy/testing/EconomyTests.h"

namespace Lattice::Economy {
namespace {

using LatticeTesting::Pump;

TEST(KeyValuesTest, AValueReadByKeyIsTheDefaultUnlessTheLibraryWritesOne) {
    const struct {
        const char* key;
        int32_t value;
        bool success;
        int32_t defaultValue;
        bool variation;
    } cases[] = {{"Bonus", 7, true, 5, true}, {"EnergyPerMatch", 3, true, 3, false}, {"Missing", 11, false, 11, false}};
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a call that never sets it fails.
        bool success = !c.success;
        // 11 is no stored value, so a result of 11 can only be the fallback, as for Missing.
        EXPECT_EQ(KeyValues::GetKeyValue(c.key, 11, success), c.value) << c.key;
        EXPECT_EQ(success, c.success) << c.key;
        EXPECT_EQ(KeyValues::GetKeyValueDefault(c.key, 11), c.defaultValue) << c.key;
        EXPECT_EQ(KeyValues::IsKeyValueVariationSet(c.key), c.variation) << c.key;
    }
    // Writes a value but answers failure, to show that the value and the flag are independent: 9
    // comes back, not the default of 7.
    LATTICE_REPLACING(kqEconomyKeyValue_getKeyValue) writes([](const char*, int32_t* value) {
        *value = 9;
        return 0;
    });
    bool success = true;
    EXPECT_EQ(KeyValues::GetKeyValue("Anything", 7, success), 9);
    EXPECT_FALSE(success);
}

TEST(KeyValuesTest, EntriesByIndexCheckACountAskedAnew) {
    std::vector<std::pair<std::optional<std::string>, int32_t>> pairs;
    for (const auto& pair : KeyValues::KeyValuePairs()) pairs.push_back(pair);
    EXPECT_EQ(pairs, (std::vector<std::pair<std::optional<std::string>, int32_t>>{{"EnergyPerMatch", 3}, {"Bonus", 7}}));
    {
        // The library still holds two entries, so the upper bound of 4 in the message can only
        // come from this count, asked again after the pass above.
        LATTICE_REPLACING(kqEconomyKeyValue_getKeyValueCount) five([] { return 5; });
        std::optional<std::string> key;
        try {
            KeyValues::GetKeyValue(5, key);
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "Value should be in the range 0 - 4 inclusive.");
        }
    }
    // With a count of 0 the valid range is still 0 - 0, so index 0 reaches the library, which
    // answers with its real first entry, 3.
    LATTICE_REPLACING(kqEconomyKeyValue_getKeyValueCount) none([] { return 0; });
    LATTICE_COUNTING(kqEconomyKeyValue_getKeyValueByIndex) byIndex;
    std::optional<std::string> key;
    EXPECT_EQ(KeyValues::GetKeyValue(0, key), 3);
    EXPECT_EQ(byIndex.count, 1);
    int listed = 0;
    // A pass, unlike the lookup above, stops before index 0 when its count is 0.
    for (const auto& pair : KeyValues::KeyValuePairs()) listed += pair.second >= 0 ? 1 : 1;
    EXPECT_EQ(listed, 0);
}

TEST(LevelTest, LevelsReadTheirRangesInclusiveAndAreKept) {
    ASSERT_EQ(XPManager::LevelCount(), 3);
    const auto rookie = XPManager::GetLevel(0);
    EXPECT_EQ(rookie->XPRange().Minimum, 0);
    EXPECT_EQ(rookie->XPRange().Maximum, 99);
    EXPECT_EQ(XPManager::GetLevel(1)->XPRange().ToString(), "100-249");
    EXPECT_EQ(rookie->ToString(), LatticeTesting::ListingOf(*rookie, "Level") + "Number=1, ID=Rookie, XPRange=0-99]");
    // Set up after level 0 was fetched, so a count of 0 shows that the wrapper came from its slot.
    LATTICE_COUNTING(kqEconomyLevel_getLevelByIndex) byIndex;
    EXPECT_EQ(XPManager::GetLevel(0), rookie);
    EXPECT_EQ(byIndex.count, 0);
    for (const int32_t index : {-1, 3}) {
        try {
            XPManager::GetLevel(index);
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "levelIndex");
            EXPECT_STREQ(error.what(), "Value should be in the range 0 - 2 inclusive.");
        }
    }
    // A level without bonuses passes index 0 to the library, and its count stays 0.
    EXPECT_EQ(rookie->GetBonus(0), nullptr);
    // Using slot 0 must not raise the count, so the range stays 0 - 0 and index 1 throws.
    EXPECT_EQ(rookie->BonusCount(), 0);
    EXPECT_THROW(rookie->GetBonus(1), ArgumentOutOfRangeException);
}

TEST(LevelTest, BonusesAreMadeByKindAndUnknownKindsAreNone) {
    const auto regular = XPManager::GetLevel(1);
    const auto bonuses = regular->Bonuses().ToVector();
    ASSERT_EQ(bonuses.size(), 3u);
    const auto currency = std::dynamic_pointer_cast<CurrencyLevelBonus>(bonuses[0]);
    ASSERT_TRUE(currency);
    EXPECT_EQ(currency->GivenCurrency().ToString(), "10 Coins");
    // Compares pointers: the bonus hands out the collection's own Currency object, not a second
    // wrapper.
    EXPECT_EQ(currency->GivenCurrency().Currency, CurrencyCollection::GetCurrency("Coins"));
    ASSERT_TRUE(std::dynamic_pointer_cast<XPLevelBonus>(bonuses[1]));
    EXPECT_EQ(std::dynamic_pointer_cast<XPLevelBonus>(bonuses[1])->GivenXP(), 5);
    ASSERT_TRUE(std::dynamic_pointer_cast<VirtualItemLevelBonus>(bonuses[2]));
    EXPECT_EQ(std::dynamic_pointer_cast<VirtualItemLevelBonus>(bonuses[2])->GivenItemInfo(), VirtualItemInfoCollection::GetVirtualItemInfo("Badge"));
    EXPECT_EQ(bonuses[1]->ToString(), LatticeTesting::ListingOf(*bonuses[1], "XPLevelBonus") + "GivenXP=5]");
}

TEST(LevelTest, ABonusOfAKindNotKnownHereIsNone) {
    // A slot that is already filled would not ask for the kind again, and another test walks this
    // level's bonuses, so the caches have to start empty.
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const auto level = XPManager::GetLevel(1);
        const intptr_t middle = LATTICE_REAL(kqEconomyLevel_getBonus)(level->Ptr(), 1);
        const auto real = LATTICE_REAL(kqEconomyLevelBonus_getType);
        // 7 lies outside LevelBonusType. The null must keep its place in the middle, so the
        // sequence still has three entries.
        LATTICE_REPLACING(kqEconomyLevelBonus_getType) types([middle, real](const intptr_t bonus) { return bonus == middle ? 7 : real(bonus); });
        const auto all = level->Bonuses().ToVector();
        if (all.size() != 3 || !all[0] || all[1] || !all[2]) return "a bonus of an unknown kind was not null";
        return {};
    });
}

TEST(LevelTest, AnEmptyTableKeepsItsCountAtZero) {
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        int counted = 0;
        LATTICE_REPLACING(kqEconomyLevel_getLevelCount) none([&] {
            ++counted;
            return 0;
        });
        LATTICE_REPLACING(kqEconomyLevel_getLevelByIndex) nothing([](int32_t) { return intptr_t{0}; });
        if (XPManager::GetLevel(0) != nullptr) return "index 0 gave a level";
        // GetLevel(0) asks for the count once and LevelCount asks a second time, so 2 shows that a
        // count of 0 is not cached.
        if (XPManager::LevelCount() != 0 || counted != 2) return "the count of 0 was kept or grown";
        if (!XPManager::Levels().ToVector().empty()) return "an empty table listed levels";
        try {
            XPManager::GetLevel(1);
            return "index 1 passed";
        } catch (const ArgumentOutOfRangeException&) {
        }
        return {};
    });
}

// Reaching a level gives its bonuses with the XP, in one change.
TEST(XPManagerTest, XPCrossingALevelGivesItsBonusesAndRaisesBothEvents) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    const auto root = InventoryCollection::Root();
    const int64_t before = coins->Balance();
    // The exact totals below hold only if nothing earlier in this process has awarded XP.
    ASSERT_EQ(XPManager::CurrentXP(), 0);
    ASSERT_EQ(XPManager::CurrentLevel(), 0);
    std::vector<std::pair<int32_t, int32_t>> xp;
    std::vector<std::pair<int32_t, int32_t>> levels;
    const auto onXP = XPManager::Events::OnXPChange().Add([&](const int32_t a, const int32_t b) { xp.emplace_back(a, b); });
    const auto onLevel = XPManager::Events::OnLevelChange().Add([&](const int32_t a, const int32_t b) { levels.emplace_back(a, b); });
    EXPECT_EQ(XPManager::AwardXP(-5, false), 0);
    EXPECT_EQ(XPManager::AwardXP(60, false), 60);
    // 60 + 60 = 120 passes the 100 where the level at index 1 begins; its bonuses then add 5 XP
    // and 10 Coins, which the returned 60 leaves out.
    EXPECT_EQ(XPManager::AwardXP(60, false), 60);
    EXPECT_EQ(XPManager::CurrentXP(), 125);  // the level's 5 XP with it
    EXPECT_EQ(XPManager::CurrentLevel(), 1);
    EXPECT_EQ(coins->Balance(), before + 10);
    EXPECT_TRUE(root->HasItem("Badge"));
    Pump();
    // Pairs are old and new value. The crossing is one change, 60 to 125, with no stop at 120, and
    // the award of -5 raised nothing.
    EXPECT_EQ(xp, (std::vector<std::pair<int32_t, int32_t>>{{0, 60}, {60, 125}}));
    EXPECT_EQ(levels, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
    // The handlers capture locals by reference and the events outlive the test, so both must go
    // before it returns.
    XPManager::Events::OnXPChange().Remove(onXP);
    XPManager::Events::OnLevelChange().Remove(onLevel);
}

TEST(RewardTest, RewardsAreOneWrapperByIndexAndByIDAndAwardWhatTheyName) {
    ASSERT_EQ(RewardCollection::RewardCount(), 2);
    const auto freeBall = RewardCollection::GetReward(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<VirtualItemReward>(freeBall));
    {
        LATTICE_COUNTING(kqEconomyReward_getRewardByID) byID;
        // GetReward(1) filed the wrapper under its ID, so this lookup needs no native call.
        EXPECT_EQ(RewardCollection::GetReward("FreeBall"), freeBall);
        EXPECT_EQ(byID.count, 0);
    }
    const auto video = std::dynamic_pointer_cast<CurrencyReward>(RewardCollection::GetReward("VideoTokens"));
    ASSERT_TRUE(video);
    // The opposite order: made by ID first, then found by its handle when the index slot is
    // filled.
    EXPECT_EQ(RewardCollection::GetReward(0), video);
    EXPECT_EQ(video->RewardCurrency().Currency, video->RewardCurrency().Currency);
    EXPECT_EQ(video->RewardCurrency().Currency, CurrencyCollection::GetCurrency("VIPEnergyTokens"));
    EXPECT_EQ(video->ToString(), LatticeTesting::ListingOf(*video, "CurrencyReward") + "ID=VideoTokens, RewardCurrency=3 VIPEnergyTokens]");
    const auto tokens = CurrencyCollection::GetCurrency("VIPEnergyTokens");
    const int64_t before = tokens->Balance();
    EXPECT_TRUE(video->Award());
    EXPECT_EQ(tokens->Balance(), before + 3);
    const int32_t balls = InventoryCollection::Root()->Items.GetVirtualItemCount("Ball");
    EXPECT_TRUE(freeBall->Award());
    EXPECT_EQ(InventoryCollection::Root()->Items.GetVirtualItemCount("Ball"), balls + 1);
    for (const int32_t index : {-1, 2}) {
        try {
            RewardCollection::GetReward(index);
            ADD_FAILURE();
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "Value should be in the range 0 - 1 inclusive.");
        }
    }
    try {
        // Type 1 is Currency, a known kind, so handle 0 is an error here rather than null.
        LATTICE_REPLACING(kqEconomyReward_getRewardByID) missing([](const char*, int32_t* type) {
            *type = 1;
            return intptr_t{0};
        });
        RewardCollection::GetReward("Vanished");
        ADD_FAILURE();
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "id");
        EXPECT_STREQ(error.what(), "Object with ID Vanished was not found.");
    }
    // An ID of an unknown kind is none, remembered as none.
    LATTICE_COUNTING(kqEconomyReward_getRewardByID) asked;
    EXPECT_EQ(RewardCollection::GetReward("Nothing"), nullptr);
    EXPECT_EQ(RewardCollection::GetReward("Nothing"), nullptr);
    // The first lookup stored null under the key, and ContainsKey accepts it as an answer for the
    // second.
    EXPECT_EQ(asked.count, 1);
}

TEST(RewardTest, NoRewardsKeepTheCountAtZero) {
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        LATTICE_REPLACING(kqEconomyReward_getRewardCount) none([] { return 0; });
        // Type 0 is RewardType::Unknown, for which MakeReward returns null.
        LATTICE_REPLACING(kqEconomyReward_getRewardByIndex) nothing([](int32_t, int32_t* type) {
            *type = 0;
            return intptr_t{0};
        });
        if (RewardCollection::GetReward(0) != nullptr) return "index 0 gave a reward";
        if (RewardCollection::RewardCount() != 0) return "index 0 grew the count";
        return {};
    });
}

}  // namespace
}  // namespace Lattice::Economy
