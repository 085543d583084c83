/*
 * Checks the inventory wrappers against a library set up with a root, one additional inventory
 * called Locker and a few item definitions. Most tests use that state directly and compare shared
 * pointers, to pin down which lookups must return the same wrapper. Others count or replace single
 * library functions, to prove when an answer is kept and when it is asked for again. Tests that
 * depend on nothing having been cached yet run in a fresh process and report failure as a
 * non-empty string.
 */
#include "economy/Inventory.h"

#include <gtest/gtest.h>

#include "economy/testing/EconomyTests.h"

namespace Lattice::Economy {
namespace {

using LatticeTesting::Pump;

TEST(InventoryTest, TheRootIsFoundOnceAndAMissingRootIsAskedAgain) {
    // A root found by an earlier test would already be kept, and the missing-root case could then
    // not be reached.
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        {
            int asked = 0;
            LATTICE_REPLACING(kqEconomyInventory_getRootInventory) none([&] {
                ++asked;
                return intptr_t{0};
            });
            // The order of the conditions matters: both reads of Root() run before asked is
            // compared, so 2 means that each of them went to the library.
            if (InventoryCollection::Root() != nullptr || InventoryCollection::Root() != nullptr || asked != 2) return "a missing root was kept";
        }
        LATTICE_COUNTING(kqEconomyInventory_getRootInventory) asked;
        const auto root = InventoryCollection::Root();
        // The first read asks and the second must not, so the count stays at 1 over both.
        if (!root || InventoryCollection::Root() != root || asked.count != 1) return "the root was not kept once found";
        return root->ID() == "Root" ? std::string() : std::string("the root has another ID");
    });
}

TEST(InventoryTest, QueriesByDefinitionAreFalseForNoDefinitionWithoutAsking) {
    const auto root = InventoryCollection::Root();
    // Counts only the equipped query; the other queries for a missing definition are checked by
    // their results.
    LATTICE_COUNTING(kqEconomyInventory_hasItemByIDEquipped) equipped;
    EXPECT_FALSE(root->HasItemEquipped(std::shared_ptr<VirtualItemInfo>(), false));
    EXPECT_FALSE(root->HasItem(std::shared_ptr<VirtualItemInfo>()));
    EXPECT_FALSE(root->HasDeliveredItem(std::shared_ptr<VirtualItemInfo>()));
    EXPECT_FALSE(root->HasItemEquippedInSlot(std::shared_ptr<VirtualItemInfo>(), "EnergySlot"));
    EXPECT_EQ(root->Items.GetVirtualItem(std::shared_ptr<VirtualItemInfo>()), nullptr);
    EXPECT_EQ(equipped.count, 0);
    const auto unlimited = VirtualItemInfoCollection::GetVirtualItemInfo("UnlimitedEnergyItem");
    // The counterpart with a real definition: the answer is still false, but now the count rises
    // to 1, which shows that the zero above was not just a counter that never moves.
    EXPECT_FALSE(root->HasItemEquipped(unlimited, false));
    EXPECT_EQ(equipped.count, 1);
}

// The energy screen's question: an unlimited-energy item given and equipped, then used up.
TEST(InventoryTest, AnEquippedConsumableIsUsedUpAndTheConsumeEventsRun) {
    const auto root = InventoryCollection::Root();
    const auto unlimited = VirtualItemInfoCollection::GetVirtualItemInfo("UnlimitedEnergyItem");
    std::vector<std::string> order;
    // Touching Events registers the consume event with the library. The root's own OnConsume
    // depends on that too, so this has to come before anything is consumed.
    const auto onConsume = Inventory::Events::OnConsume().Add([&](const std::shared_ptr<Inventory>& inventory) {
        order.push_back(inventory == root ? "class root" : "class other");
    });
    root->OnConsume.Add([&] { order.push_back("root"); });
    std::shared_ptr<VirtualItem> item;
    // The flags are overwrite, autoEquip and overrideDependency; only autoEquip is set, so the
    // item is in its slot at once.
    ASSERT_TRUE(unlimited->Gift(item, root, false, true, false));
    EXPECT_TRUE(root->HasItemEquipped(unlimited, false));
    EXPECT_TRUE(root->HasItemEquippedInSlot(unlimited, "EnergySlot"));
    EXPECT_FALSE(root->HasItemEquippedInSlot("UnlimitedEnergyItem", "Hands"));
    EXPECT_TRUE(root->HasDeliveredItem(unlimited));
    EXPECT_EQ(item->RemainingConsumableLife(), 2);
    // A unit name that does not match leaves the remaining life at 2. Each matching call below
    // takes one off: 2, then 1, then the item is gone.
    EXPECT_FALSE(root->ConsumeEquipped("Minutes"));
    EXPECT_TRUE(root->ConsumeEquipped("_Minutes_"));
    EXPECT_EQ(item->RemainingConsumableLife(), 1);
    EXPECT_TRUE(root->ConsumeEquipped("_Minutes_"));
    EXPECT_FALSE(root->HasItem(unlimited));
    EXPECT_FALSE(item->IsEquipped());
    // VirtualItem keeps an inventory once it has found one. This is the test's first read, made
    // after the item has left, so null is expected; a read while the item was still owned would
    // have been kept.
    EXPECT_EQ(item->Inventory(), nullptr);
    const std::string listing = item->ToString();
    EXPECT_TRUE(listing.ends_with(", Inventory=<null>]")) << listing;
    // The recorded order is compared only after Pump has run. Two successful consumptions give two
    // pairs, with the root's handler ahead of the class handler in each.
    Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"root", "class root", "root", "class root"}));
    // The class event outlives this test while the handler refers to its locals, so the handler
    // must be taken off before they go.
    Inventory::Events::OnConsume().Remove(onConsume);
}

TEST(InventoryTest, ASlotIsOneWrapperByIndexAndByIDAndAnotherThroughItsGroup) {
    const auto root = InventoryCollection::Root();
    ASSERT_EQ(root->Slots.SlotCount(), 3);
    const auto feet = root->Slots.GetInventorySlot(1);
    EXPECT_EQ(root->Slots.GetInventorySlot("Feet"), feet);
    // Feet was read by index first and Hands is read by ID first, so both directions between the
    // two caches are covered.
    const auto hands = root->Slots.GetInventorySlot("Hands");
    EXPECT_EQ(root->Slots.GetInventorySlot(2), hands);
    auto& kit = root->GetInventoryGroup("Kit");
    EXPECT_EQ(&root->GetInventoryGroup("Kit"), &kit);
    ASSERT_EQ(kit.Slots.SlotCount(), 2);
    // The group has its own list cache: another wrapper, but the same library handle underneath.
    EXPECT_NE(kit.Slots.GetInventorySlot(0), feet);
    EXPECT_EQ(kit.Slots.GetInventorySlot(0)->Ptr(), feet->Ptr());
    EXPECT_EQ(kit.Slots.GetInventorySlot(0), kit.Slots.GetInventorySlot(0));
    EXPECT_EQ(feet->ItemGroupID(), "Kit");
    EXPECT_TRUE(feet->HasDefaultItemDefinition());
    EXPECT_EQ(feet->DefaultItemInfo(), VirtualItemInfoCollection::GetVirtualItemInfo("Boots"));
    EXPECT_EQ(hands->DefaultItemInfo(), nullptr);
    // Run twice because a failed lookup must not leave an entry behind that would make the second
    // call return null instead of throwing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            root->Slots.GetInventorySlot("Head");
            ADD_FAILURE();
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "slotID");
            EXPECT_STREQ(error.what(), "Object with ID Head was not found.");
        }
    }
    std::vector<std::string> ids;
    for (const auto& slot : root->Slots) ids.push_back(*slot->ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"EnergySlot", "Feet", "Hands"}));
    // The count was read at the top of the test, so a further read must be answered without the
    // library.
    LATTICE_COUNTING(kqEconomyInventory_getInventorySlotCount) counted;
    EXPECT_EQ(root->Slots.SlotCount(), 3);
    EXPECT_EQ(counted.count, 0);
    EXPECT_EQ(hands->ToString(), LatticeTesting::ListingOf(*hands, "InventorySlot") + "ID=Hands, ItemGroupID=Kit, IsEmpty=" +
                                     (hands->IsEmpty() ? "True" : "False") + ", CurrentItem=" +
                                     (hands->CurrentItem() ? hands->CurrentItem()->ToString() : "<null>") +
                                     ", HasDefaultItemDefinition=False, DefaultItemInfo=<null>]");
}

TEST(InventoryTest, ItemListsCheckEachIndexAgainstACountAskedAnew) {
    const auto locker = InventoryCollection::GetInventory("Locker");
    ASSERT_EQ(InventoryCollection::AdditionalInventoryCount(), 1);
    EXPECT_EQ(InventoryCollection::GetInventory(0), locker);
    // Index 0 of an empty list passes and asks the library.
    ASSERT_EQ(locker->Items.ItemCount(), 0);
    EXPECT_EQ(locker->Items.GetVirtualItem(0), nullptr);
    const auto ball = VirtualItemInfoCollection::GetVirtualItemInfo("Ball");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ball->Gift(locker, false, false, false));
    try {
        // Three items make 0 to 2 the valid range, so 3 is the first index that is refused.
        locker->Items.GetVirtualItem(3);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "index");
        EXPECT_STREQ(error.what(), "Value should be in the range 0 - 2 inclusive.");
    }
    EXPECT_EQ(locker->Items.GetVirtualItemCount(ball), 3);
    EXPECT_EQ(locker->Items.GetVirtualItem("Ball", 2), locker->Items.GetVirtualItem(2));
    EXPECT_EQ(locker->GetInventoryGroup("Kit").Items.ItemCount(), 3);
    int listed = 0;
    // Comparing pointers works because definitions share one wrapper per handle, whichever way
    // they are reached.
    for (const auto& item : locker->Items.GetEnumerator(ball)) listed += item->Info() == ball ? 1 : 0;
    EXPECT_EQ(listed, 3);
    // The shelf takes the item, and the root's search reaches it only when recursive.
    const auto shelf = locker->Slots.GetInventorySlot("Shelf");
    ASSERT_TRUE(shelf->EquipItem(locker->Items.GetVirtualItem(0)));
    EXPECT_FALSE(InventoryCollection::Root()->HasItemEquipped("Ball", false));
    EXPECT_TRUE(InventoryCollection::Root()->HasItemEquipped("Ball", true));
    // Burning removes the equipped ball from the inventory as well, so the count goes from 3 to 2.
    // The second burn finds the slot empty and returns false.
    EXPECT_TRUE(shelf->BurnItem());
    EXPECT_TRUE(shelf->IsEmpty());
    EXPECT_EQ(locker->Items.ItemCount(), 2);
    EXPECT_FALSE(shelf->BurnItem());
    EXPECT_THROW(shelf->EquipItem(nullptr), NullReferenceException);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            InventoryCollection::GetInventory("Attic");
            ADD_FAILURE();
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "id");
        }
    }
}

TEST(InventoryTest, KeptCountsOfZeroAreAskedAgainAndIndexZeroLeavesThemAtZero) {
    // Other tests leave a kept slot count of 3, which would hide the replaced function.
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const auto root = InventoryCollection::Root();
        int asked = 0;
        LATTICE_REPLACING(kqEconomyInventory_getInventorySlotCount) none([&](intptr_t) {
            ++asked;
            return 0;
        });
        LATTICE_REPLACING(kqEconomyInventory_getInventorySlotByIndex) nothing([](intptr_t, int32_t) { return intptr_t{0}; });
        // The index check asks for the count once and gets 0, yet index 0 passes. SlotCount below
        // asks again, which makes 2; a kept or enlarged count would show up as a different number.
        if (root->Slots.GetInventorySlot(0) != nullptr) return "index 0 gave a slot";
        if (root->Slots.SlotCount() != 0 || asked != 2) return "the count of 0 was kept or grown";
        LATTICE_REPLACING(kqEconomyInventory_getInventoryCount) noInventories([] { return 0; });
        LATTICE_REPLACING(kqEconomyInventory_getInventoryByIndex) noInventory([](int32_t) { return intptr_t{0}; });
        // The same rule for the additional inventories: reading index 0 must not make the count
        // grow to 1.
        if (InventoryCollection::GetInventory(0) != nullptr || InventoryCollection::AdditionalInventoryCount() != 0) return "the inventories grew";
        return {};
    });
}

}  // namespace
}  // namespace Lattice::Economy
