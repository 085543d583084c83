/*
 * Drives item definitions, item groups, flash sales and owned items against a library whose entry
 * points a test can count or replace for the length of a scope. Wrappers are compared by pointer,
 * because one definition, sale or item reached by different routes has to be the same object. That
 * identity outlasts a single test, so call counts are asserted only where an earlier lookup cannot
 * upset them. Coin checks compare with a balance read just before the purchase, so they rest on
 * having enough coins and not on an exact starting sum. Handlers put on the class-wide events are
 * removed by the test that added them.
 */
#include "economy/Items.h"

#include <gtest/gtest.h>

#include "economy/Inventory.h"
#include "economy/testing/EconomyTests.h"

namespace Lattice::Economy {
namespace {

using LatticeTesting::ClockOffset;
using LatticeTesting::Pump;

// Throws for an unknown ID instead of returning null, so the tests dereference the result
// directly.
std::shared_ptr<VirtualItemInfo> Info(const char* id) { return VirtualItemInfoCollection::GetVirtualItemInfo(id); }

TEST(VirtualItemInfoTest, ConsumptionUnitsReadMinutesAsSecondsAndAreNoneForDurableItems) {
    const struct {
        const char* item;
        std::optional<std::string> units;
    } cases[] = {{"UnlimitedEnergyItem", "Seconds"}, {"Badge", "Seconds"}, {"Ball", std::nullopt}};
    for (const auto& c : cases) {
        // Made anew for each case, so the count covers this one item.
        LATTICE_COUNTING(kqEconomyVirtualItemInfo_getConsumptionUnits) fetched;
        EXPECT_EQ(Info(c.item)->ConsumptionUnits(), c.units) << c.item;
        // For a durable item the answer has to come without fetching units at all. The count is
        // left unchecked for the others, whose units may already be held from an earlier read.
        if (!c.units) {
            EXPECT_EQ(fetched.count, 0) << c.item;
        }
    }
    EXPECT_NE(Info("Ball")->ToString().find("ConsumptionUnits=<null>"), std::string::npos);
}

TEST(VirtualItemInfoTest, OneDefinitionIsOneWrapperWhicheverWayItIsReached) {
    LATTICE_COUNTING(kqEconomyVirtualItemInfo_getVirtualItemInfoByID) byID;
    const auto unlimited = Info("UnlimitedEnergyItem");
    EXPECT_EQ(Info("UnlimitedEnergyItem"), unlimited);
    // At most one, not exactly one: if another test has already looked this item up, its wrapper
    // is still held and the library is not asked.
    EXPECT_LE(byID.count, 1);
    const auto group = VirtualItemInfoCollection::GetVirtualItemInfoGroup("Energy");
    ASSERT_EQ(group->VirtualItemInfoCount(), 1);
    EXPECT_EQ(group->GetVirtualItemInfo(0), unlimited);
    // The sale reaches its item by a route other than the ID lookup, yet must end at the same
    // wrapper.
    EXPECT_EQ(FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false)->OfferItem(), Info("Ball"));
    EXPECT_THROW(Info("Nothing"), ArgumentException);
    EXPECT_THROW(Info(static_cast<const char*>(nullptr)), ArgumentNullException);
}

TEST(VirtualItemInfoTest, GroupsOutOfRangeAreNoneAndUnknownGroupsAreMadeWithoutAsking) {
    const int32_t count = VirtualItemInfoCollection::VirtualItemGroupCount();
    ASSERT_EQ(count, 3);
    EXPECT_EQ(VirtualItemInfoCollection::GetVirtualItemInfoGroup(-1), nullptr);
    // With three groups the valid indexes are 0 to 2, so the count itself is the first one past
    // the end.
    EXPECT_EQ(VirtualItemInfoCollection::GetVirtualItemInfoGroup(count), nullptr);
    EXPECT_EQ(VirtualItemInfoCollection::GetVirtualItemInfoGroup(1)->GroupID, "Kit");
    LATTICE_COUNTING(kqEconomyVirtualItemInfo_getVirtualItemInfoCountInGroup) asked;
    const auto unknown = VirtualItemInfoCollection::GetVirtualItemInfoGroup("Hats");
    EXPECT_EQ(unknown->GroupID, "Hats");
    EXPECT_EQ(asked.count, 0);
    // A group the library does not know is kept like any other, so the second request returns the
    // same object.
    EXPECT_EQ(VirtualItemInfoCollection::GetVirtualItemInfoGroup("Hats"), unknown);
    std::vector<std::string> kit;
    for (const auto& info : *VirtualItemInfoCollection::GetVirtualItemInfoGroup("Kit")) kit.push_back(*info->ID());
    EXPECT_EQ(kit, (std::vector<std::string>{"Ball", "Boots"}));
    try {
        // Kit holds two items, so index 2 is one past the end and the message names 0 - 1. Unlike
        // a group index out of range, which gives null, an item index out of range throws.
        VirtualItemInfoCollection::GetVirtualItemInfoGroup("Kit")->GetVirtualItemInfo(2);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_STREQ(error.what(), "Value should be in the range 0 - 1 inclusive.");
    }
}

TEST(VirtualItemInfoTest, ValuesOfADefinition) {
    const auto boots = Info("Boots");
    const auto price = boots->PurchaseCurrency();
    EXPECT_FALSE(price.IsVariable);
    EXPECT_EQ(price.Amount, 40);
    // A fixed price still fills the variable range, with both ends equal to the amount.
    EXPECT_EQ(price.VariableAmountRange.Minimum, 40);
    EXPECT_EQ(price.VariableAmountRange.Maximum, 40);
    EXPECT_EQ(price.Currency, CurrencyCollection::GetCurrency("Coins"));
    EXPECT_EQ(boots->RushCurrency(), CurrencyCollection::GetCurrency("Coins"));
    EXPECT_EQ(boots->DeliveryTime(), TimeSpan(90));
    EXPECT_EQ(boots->GetCurrencyBonus(CurrencyCollection::GetCurrency("Coins")), 4);
    EXPECT_EQ(Info("Ball")->GetCurrencyMultiplier("Coins"), 2.0f);
    // No currency ID gives the neutral multiplier of 1, whereas a null currency object throws. The
    // typed empty pointer below selects the overload that takes a Currency.
    EXPECT_EQ(Info("Ball")->GetCurrencyMultiplier(std::nullopt), 1.0f);
    EXPECT_THROW(boots->GetCurrencyBonus(std::shared_ptr<Currency>()), NullReferenceException);
    EXPECT_EQ(Info("Ball")->RushCurrency(), nullptr);
    EXPECT_EQ(Info("Badge")->LevelAvailableAt(), 2);
    EXPECT_NE(boots->ToString().find("PurchaseCurrency=40 Coins, RushCurrency=Coins, IsOnSale=False"), std::string::npos);
    EXPECT_NE(boots->ToString().find("GamePerformanceData=3, 1, DeliveryTime=00:01:30"), std::string::npos);
}

TEST(VirtualItemInfoTest, PerformanceDataIsACopyOrNone) {
    const auto boots = Info("Boots");
    auto data = boots->GamePerformanceData();
    ASSERT_TRUE(data);
    (*data)[0] = 99;
    // Writing 99 into the first copy must not show up in a second read.
    EXPECT_EQ(boots->GamePerformanceData(), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(Info("Ball")->GamePerformanceData(), std::nullopt);
    static const int32_t empty = 0;
    // A non-null pointer with length 0 is an empty list, distinct from the none that Ball gives.
    // The captureless lambda can return the address of the value because that value is static.
    LATTICE_REPLACING(kqEconomyVirtualItemInfo_getGamePerformanceData) none([](intptr_t, int32_t* length) {
        *length = 0;
        return &empty;
    });
    EXPECT_EQ(boots->GamePerformanceData(), std::vector<int32_t>{});
}

TEST(VirtualItemInfoTest, BuysAndGiftsRaiseTheirEventOnlyWhenTheLibrarySaysYes) {
    const auto root = InventoryCollection::Root();
    std::vector<std::shared_ptr<VirtualItem>> bought;
    std::vector<std::shared_ptr<VirtualItem>> given;
    const auto onBuy = VirtualItem::Events::OnBuy().Add([&](const std::shared_ptr<VirtualItem>& item) { bought.push_back(item); });
    const auto onGift = VirtualItem::Events::OnGift().Add([&](const std::shared_ptr<VirtualItem>& item) { given.push_back(item); });
    // Starts out non-null so that the check after the refused purchase proves Buy clears the
    // output on failure.
    std::shared_ptr<VirtualItem> item = std::make_shared<VirtualItem>(0x777);
    // Gems are real money: there is no store to take them.
    EXPECT_FALSE(Info("UnlimitedEnergyItem")->Buy(item, root, false, false));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(bought.empty());
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    const int64_t before = coins->Balance();
    ASSERT_GE(before, 25);
    ASSERT_TRUE(Info("Ball")->Buy(item, root, false, false));
    ASSERT_TRUE(item);
    EXPECT_EQ(coins->Balance(), before - 25);
    // The subscriber has already run when Buy returns, without a Pump, and received the very
    // wrapper handed back through the output parameter.
    EXPECT_EQ(bought, (std::vector<std::shared_ptr<VirtualItem>>{item}));
    EXPECT_EQ(item->Info(), Info("Ball"));
    EXPECT_EQ(root->Items.GetVirtualItem(Info("Ball")), root->Items.GetVirtualItem("Ball"));
    std::shared_ptr<VirtualItem> gift;
    ASSERT_TRUE(Info("Ball")->Gift(gift, root, false, false, false));
    EXPECT_EQ(given, (std::vector<std::shared_ptr<VirtualItem>>{gift}));
    EXPECT_EQ(bought.size(), 1u);
    // A gift costs nothing and raises the gift event alone: the balance and the list of bought
    // items stay as the purchase left them.
    EXPECT_EQ(coins->Balance(), before - 25);
    EXPECT_FALSE(Info("Ball")->BuyVariable(-1, root, false, false));
    // One coin more than the balance, the smallest cost that cannot be paid.
    EXPECT_FALSE(Info("Ball")->BuyVariable(static_cast<int32_t>(coins->Balance() + 1), root, false, false));
    EXPECT_THROW(Info("Ball")->Buy(nullptr, false, false), NullReferenceException);
    // The handlers hold references to this test's local vectors, while the events live on after
    // it.
    VirtualItem::Events::OnBuy().Remove(onBuy);
    VirtualItem::Events::OnGift().Remove(onGift);
}

TEST(FlashSaleTest, ThePreferredSaleIsOneObjectAndAGroupWithoutASaleIsAnError) {
    const auto sale = FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false);
    EXPECT_EQ(FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false), sale);
    EXPECT_EQ(sale->ID(), "BallSale");
    EXPECT_EQ(sale->Priority(), FlashSaleInfo::FlashSalePriority::High);
    EXPECT_EQ(sale->OfferPrice().ToString(), "10 Coins");
    // Ball costs 25 and the offer is 10, so the discount is (25 - 10) / 25, or 60 percent.
    EXPECT_EQ(sale->DiscountPercentage(), 60.0f);
    // Runs twice to show that a failed lookup is not remembered: the library is asked once on each
    // attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        LATTICE_COUNTING(kqEconomyFlashSaleInfo_getPreferredFlashSale) asked;
        try {
            FlashSaleInfoCollection::GetPreferredFlashSale("Weekly", true);
            ADD_FAILURE();
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "groupID");
            EXPECT_STREQ(error.what(), "Object with ID Weekly was not found.");
        }
        EXPECT_EQ(asked.count, 1);
    }
    {
        // When the library prefers another sale, that one gets its own object; both stay.
        LATTICE_REPLACING(kqEconomyFlashSaleInfo_getPreferredFlashSale) other([](const char*, int32_t) { return intptr_t{0x9999}; });
        const auto second = FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false);
        EXPECT_NE(second, sale);
        EXPECT_EQ(FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false), second);
    }
    // With the replacement gone, the first sale comes back as the same object, so wrappers follow
    // the library's handle and not the group ID.
    EXPECT_EQ(FlashSaleInfoCollection::GetPreferredFlashSale("Daily", false), sale);
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    const int64_t before = coins->Balance();
    std::shared_ptr<VirtualItem> item;
    ASSERT_TRUE(sale->Buy(item, InventoryCollection::Root(), false, false, false));
    EXPECT_EQ(item->Info(), Info("Ball"));
    EXPECT_EQ(coins->Balance(), before - 10);
    // CanAfford depends on the coins left after the purchase, so the expected text is worked out
    // from the current balance.
    EXPECT_EQ(sale->ToString(), LatticeTesting::ListingOf(*sale, "FlashSaleInfo") + "ID=BallSale, GroupID=Daily, OfferItem=Ball, OfferPrice=10 Coins, "
                                                                                    "CanAfford=" + std::string(coins->Balance() >= 10 ? "True" : "False") +
                                    ", DiscountPercentage=60, Priority=High]");
}

TEST(VirtualItemTest, DeliveryRushAndInventoryOfAnOwnedItem) {
    const auto root = InventoryCollection::Root();
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    // Covers both the 40 coins for the boots and the 4 for rushing them.
    coins->AwardCurrency(100, false);
    std::shared_ptr<VirtualItem> boots;
    ASSERT_TRUE(Info("Boots")->Buy(boots, root, false, false));
    EXPECT_FALSE(boots->IsDelivered());
    const int64_t left = boots->RemainingDeliveryTime().count();
    // Allows for one second passing between the purchase and this read.
    EXPECT_GE(left, 89);
    EXPECT_LE(left, 90);
    EXPECT_EQ(Detail::SpanText(TimeSpan(90)), "00:01:30");
    ASSERT_TRUE(boots->RushCurrency());
    EXPECT_EQ(boots->RushCurrency()->ToString(), "4 Coins");  // two minutes started, 2 each
    {
        const ClockOffset later(45);
        // With the clock 45 seconds ahead, about 45 of the 90 seconds remain, which is one started
        // minute at 2 coins. The offset ends with this scope, so the rush below costs the full 4.
        EXPECT_EQ(boots->RushCurrency()->ToString(), "2 Coins");
    }
    const int64_t before = coins->Balance();
    ASSERT_TRUE(boots->CanRushBuy());
    EXPECT_TRUE(boots->RushBuy());
    EXPECT_TRUE(boots->IsDelivered());
    EXPECT_EQ(coins->Balance(), before - 4);
    EXPECT_FALSE(boots->CanRushBuy());
    {
        LATTICE_COUNTING(kqEconomyVirtualItem_getInventory) asked;
        const auto inventory = boots->Inventory();
        ASSERT_TRUE(inventory);
        EXPECT_EQ(boots->Inventory(), inventory);
        EXPECT_EQ(asked.count, 1);
        // The item's inventory is a separate wrapper around the same native handle as the root, so
        // the two match by Ptr and not by object.
        EXPECT_NE(inventory, root);
        EXPECT_EQ(inventory->Ptr(), root->Ptr());
    }
    std::shared_ptr<VirtualItem> ball;
    ASSERT_TRUE(Info("Ball")->Gift(ball, root, false, false, false));
    EXPECT_FALSE(ball->RushCurrency());
    EXPECT_EQ(VirtualItem::GetOrAddVirtualItem(0), nullptr);
}

TEST(VirtualItemTest, TheItemsOwnHandlersRunBeforeTheClassSubscribers) {
    const auto root = InventoryCollection::Root();
    std::shared_ptr<VirtualItem> ball;
    ASSERT_TRUE(Info("Ball")->Gift(ball, root, false, false, false));
    std::vector<std::string> order;
    // Class subscribers hear about other items too, hence the filter. This one is added before the
    // item's own handler, so the order checked below cannot come from the order of adding.
    // Touching the class events also registers the library events that the item's own ones depend
    // on.
    const auto onEquip = VirtualItem::Events::OnEquip().Add([&](const std::shared_ptr<VirtualItem>& item) {
        if (item == ball) order.push_back("class");
    });
    ball->OnEquip.Add([&] { order.push_back("item"); });
    ball->OnUnequip.Add([&] { order.push_back("unequipped"); });
    const auto hands = root->Slots.GetInventorySlot("Hands");
    ASSERT_TRUE(hands->EquipItem(ball));
    EXPECT_TRUE(ball->IsEquipped());
    EXPECT_EQ(hands->CurrentItem(), ball);
    ASSERT_TRUE(hands->UnequipItem());
    // Has to come before the order is read, as the equip and unequip handlers are expected to have
    // run only after it.
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"item", "class", "unequipped"}));
    VirtualItem::Events::OnEquip().Remove(onEquip);
}

}  // namespace
}  // namespace Lattice::Economy
