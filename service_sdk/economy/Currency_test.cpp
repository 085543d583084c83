/*
 * Tests the currency wrappers against the library itself, with chosen library calls counted or
 * replaced where a test must see what crosses the boundary. The cases cover lookup and identity,
 * which values are kept and which are read live, amounts and escrow, printed texts, regeneration
 * with its events, and exchanges. Tests in one process share wrappers, kept values and balances,
 * so many checks compare with a balance read at the start or allow a value to have been read
 * earlier. Cases that need untouched counts or event registration run in a fresh process.
 */
#include "economy/Currency.h"

#include <gtest/gtest.h>

#include "economy/Items.h"
#include "economy/Progress.h"
#include "economy/testing/EconomyTests.h"

namespace Lattice::Economy {
namespace {

using LatticeTesting::ClockOffset;
using LatticeTesting::Pump;

// Builds the message that a refused index must carry, word for word. Both bounds are included, so
// a list of four gives RangeText(0, 3).
std::string RangeText(const int32_t low, const int32_t high) {
    return "Value should be in the range " + std::to_string(low) + " - " + std::to_string(high) + " inclusive.";
}

// Identity is compared by pointer: a lookup by index, by ID, by handle, through an exchange or
// through an item's price must end at the same object, because events and kept values live on the
// wrapper.
TEST(CurrencyTest, EveryPathGivesTheOneWrapperOfACurrency) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    ASSERT_TRUE(coins);
    // Index 2 is Coins because the library's order is VIPEnergy, VIPEnergyTokens, Coins, Gems,
    // which the listing at the end of this test confirms.
    EXPECT_EQ(CurrencyCollection::GetCurrency(2), coins);
    EXPECT_EQ(CurrencyCollection::GetOrSetCurrency(coins->Ptr()), coins);
    EXPECT_EQ(CurrencyCollection::GetCurrency("VIPEnergyTokens")->GetCurrencyExchange(0)->TakenCurrency().Currency, coins);
    EXPECT_EQ(VirtualItemInfoCollection::GetVirtualItemInfo("Ball")->PurchaseCurrency().Currency, coins);
    EXPECT_EQ(CurrencyCollection::GetOrSetCurrency(0), nullptr);
    std::vector<std::string> ids;
    for (const auto& currency : CurrencyCollection::Currencies()) ids.push_back(currency->ID().value_or("?"));
    EXPECT_EQ(ids, (std::vector<std::string>{"VIPEnergy", "VIPEnergyTokens", "Coins", "Gems"}));
}

TEST(CurrencyTest, LookupsRefuseBadIndexesAndUnknownIDsWithTheFixedTexts) {
    ASSERT_EQ(CurrencyCollection::CurrencyCount(), 4);
    // These are the nearest bad indexes on either side of the valid 0 to 3.
    for (const int32_t index : {-1, 4}) {
        try {
            CurrencyCollection::GetCurrency(index);
            ADD_FAILURE() << index;
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "index");
            EXPECT_EQ(error.ActualValue(), index);
            EXPECT_STREQ(error.what(), RangeText(0, 3).c_str());
        }
    }
    // Counting starts after the index checks, so only lookups by ID are seen. The lower-case ID
    // also shows that IDs are matched by exact case.
    LATTICE_COUNTING(kqEconomyCurrency_getCurrencyByID) byID;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            CurrencyCollection::GetCurrency("vipenergy");
            ADD_FAILURE();
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), "id");
            EXPECT_STREQ(error.what(), "Object with ID vipenergy was not found.");
        }
    }
    EXPECT_EQ(byID.count, 2);  // nothing kept for an unknown ID
    // A null ID is refused before the library is asked, so the count stays at 2. The cast picks
    // the const char* overload.
    EXPECT_THROW(CurrencyCollection::GetCurrency(static_cast<const char*>(nullptr)), ArgumentNullException);
    EXPECT_EQ(byID.count, 2);
}

// Two balance reads must make two library calls, while two type reads may make one at most.
TEST(CurrencyTest, LiveValuesAreOneCallPerReadAndFixedOnesAreReadOnce) {
    const auto energy = CurrencyCollection::GetCurrency("VIPEnergy");
    LATTICE_COUNTING(kqEconomyCurrency_getBalance) balance;
    LATTICE_COUNTING(kqEconomyCurrency_getType) type;
    (void)energy->Balance();
    (void)energy->Balance();
    EXPECT_EQ(balance.count, 2);
    EXPECT_EQ(energy->Type(), Currency::CurrencyType::Energy);
    EXPECT_EQ(energy->Type(), Currency::CurrencyType::Energy);
    // The limit is "at most one" because another test in the same process may already have read
    // the type into this shared wrapper, leaving no call to count here.
    EXPECT_LE(type.count, 1);
    EXPECT_TRUE(energy->Regenerates());
    EXPECT_EQ(energy->RegenerationMaximum(), 10);
    EXPECT_EQ(energy->RegenerationAmount(), 1);
    EXPECT_EQ(energy->RegenerationTime(), TimeSpan(3000));
    EXPECT_FALSE(CurrencyCollection::GetCurrency("Coins")->Regenerates());
}

// Truncation differs from rounding down only below zero: -1.5 must become -1, where rounding down
// would give -2. 59.99 becomes 59, not 60.
TEST(CurrencyTest, RushPricesAskForWholeSecondsTruncatedTowardZero) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    std::vector<int32_t> asked;
    // The replacement records the seconds and returns a fixed 0, so this test says nothing about
    // the price itself.
    LATTICE_REPLACING(kqEconomyCurrency_getRushPrice) rush([&](intptr_t, const int32_t seconds) {
        asked.push_back(seconds);
        return 0;
    });
    for (const double seconds : {59.99, -1.5, 0.0, 120.0}) coins->GetRushPrice(std::chrono::duration<double>(seconds));
    EXPECT_EQ(asked, (std::vector<int32_t>{59, -1, 0, 120}));
}

// Zero and negative amounts must reach the library too, since the wrapper does no checking of its
// own. The made-up results 77 and -5 show that the library's answer comes back as it is.
TEST(CurrencyTest, AmountsGoToTheLibraryUnchanged) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    std::vector<std::pair<int64_t, int32_t>> awards;
    std::vector<int64_t> deductions;
    {
        LATTICE_REPLACING(kqEconomyCurrency_awardCurrency) award([&](intptr_t, const int64_t amount, const int32_t multiplier) {
            awards.emplace_back(amount, multiplier);
            return int64_t{77};
        });
        LATTICE_REPLACING(kqEconomyCurrency_deductCurrency) deduct([&](intptr_t, const int64_t amount) {
            deductions.push_back(amount);
            return int64_t{-5};
        });
        EXPECT_EQ(coins->AwardCurrency(0, true), 77);
        EXPECT_EQ(coins->AwardCurrency(-3, false), 77);
        EXPECT_EQ(coins->DeductCurrency(-4), -5);
    }
    // The multiplier flag crosses as an integer: true arrives as 1 and false as 0.
    EXPECT_EQ(awards, (std::vector<std::pair<int64_t, int32_t>>{{0, 1}, {-3, 0}}));
    EXPECT_EQ(deductions, (std::vector<int64_t>{-4}));
}

// The library refuses what would take a balance below zero or hide a deduction in an award.
TEST(CurrencyTest, TheLibraryRefusesChangesThatWouldBreakABalance) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    const int64_t start = coins->Balance();
    // Each row is one change the library must refuse. The amounts are built from the starting
    // balance, so start + 1 is the smallest deduction or escrow that goes too far. Releasing 1 is
    // refused because nothing is held in escrow yet.
    const struct {
        const char* what;
        int64_t (*change)(const Currency&, int64_t);
        int64_t amount;
    } refused[] = {
        {"deduct past the balance", [](const Currency& c, const int64_t a) { return c.DeductCurrency(a); }, start + 1},
        {"negative deduction", [](const Currency& c, const int64_t a) { return c.DeductCurrency(a); }, -1},
        {"negative award", [](const Currency& c, const int64_t a) { return c.AwardCurrency(a, false); }, -1},
        {"overflowing award", [](const Currency& c, const int64_t a) { return c.AwardCurrency(a, false); }, INT64_MAX},
        {"escrow past the balance", [](const Currency& c, const int64_t a) { return c.AddCurrencyEscrow(a); }, start + 1},
        {"release of more than held", [](const Currency& c, const int64_t a) { return c.RemoveCurrencyEscrow(a); }, 1},
    };
    for (const auto& c : refused) {
        // A refusal is reported as -1, and the balance must be untouched after each one, so every
        // row starts from the same state.
        EXPECT_EQ(c.change(*coins, c.amount), -1) << c.what;
        EXPECT_EQ(coins->Balance(), start) << c.what;
    }
    // Escrow moves an amount out of Balance but not out of DisplayBalance: with 10 held, Balance
    // is start - 10 and DisplayBalance is still start. Both escrow calls return the amount now
    // held, 10 and then 0. The release also restores the balance for later tests.
    EXPECT_EQ(coins->AddCurrencyEscrow(10), 10);
    EXPECT_EQ(coins->Balance(), start - 10);
    EXPECT_EQ(coins->EscrowBalance(), 10);
    EXPECT_EQ(coins->DisplayBalance(), start);
    EXPECT_EQ(coins->RemoveCurrencyEscrow(10), 0);
    EXPECT_EQ(coins->Balance(), start);
}

TEST(CurrencyTest, PairsListTheirAmountAndCurrency) {
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    EXPECT_EQ(Currency::CurrencyPair(coins, 7).ToString(), "7 Coins");
    EXPECT_EQ(Currency::CurrencyPair(nullptr, 7).ToString(), "7 <Null Currency>");
    {
        LATTICE_REPLACING(kqEconomyCurrency_getID) noID([](intptr_t) -> const char* { return nullptr; });
        // A new wrapper is needed here because the shared one may already keep its ID and would
        // never call the replacement. A currency whose ID is null prints like a missing currency.
        EXPECT_EQ(Currency::CurrencyPair(std::make_shared<Currency>(0x4321, false), -2).ToString(), "-2 <Null Currency>");
    }
    // A variable price starts at the top of its range, so 5 to 20 gives an Amount of 20. A fixed
    // price of 7 has the range 7 to 7.
    const Currency::CurrencyPairVariable variable(coins, Helpers::Range<int32_t>(5, 20));
    EXPECT_EQ(variable.Amount, 20);
    EXPECT_TRUE(variable.IsVariable);
    const Currency::CurrencyPairVariable fixed(coins, 7);
    EXPECT_FALSE(fixed.IsVariable);
    EXPECT_EQ(fixed.VariableAmountRange.Minimum, 7);
    EXPECT_EQ(fixed.VariableAmountRange.Maximum, 7);
}

// Balances are read from the wrapper because other tests change them; the remaining values are
// fixed for a currency that does not regenerate. RegenerationAmount is not part of the listing.
TEST(CurrencyTest, AListingShowsElevenValuesInOrder) {
    const auto tokens = CurrencyCollection::GetCurrency("VIPEnergyTokens");
    EXPECT_EQ(tokens->ToString(), LatticeTesting::ListingOf(*tokens, "Currency") + "ID=VIPEnergyTokens, Type=GameCurrency, Balance=" +
                                      std::to_string(tokens->Balance()) + ", DisplayBalance=" + std::to_string(tokens->DisplayBalance()) +
                                      ", EscrowBalance=0, Regenerates=False, RegenerationTime=00:00:00, RegenerationMaximum=0,"
                                      " NextRegenerateTime=00:00:00, WillRegenerate=False, CurrentMultiplier=1]");
}

// Energy used now comes back one unit per interval, and the wait told is the wait for the
// maximum, so the energy screen's sums hold: RegenerationTime / maximum is one unit's share.
TEST(CurrencyTest, RegenerationRefillsOnTheClockAndTellsTheWaitForTheMaximum) {
    const auto energy = CurrencyCollection::GetCurrency("VIPEnergy");
    ASSERT_EQ(energy->Balance(), 10);
    EXPECT_EQ(energy->NextRegenerateTime(), TimeSpan(0));
    EXPECT_FALSE(energy->WillRegenerate());
    std::vector<std::pair<int64_t, int64_t>> changes;
    std::vector<int64_t> regenerations;
    // Touching this static event is what registers the library's events, so it must come before
    // the deduction. It carries changes of any currency, hence the filter on energy.
    const auto onChange = Currency::Events::OnBalanceChange().Add([&](const std::shared_ptr<Currency>& currency, const int64_t a, const int64_t b) {
        if (currency == energy) changes.emplace_back(a, b);
    });
    const auto onRegenerate = energy->OnRegenerate.Add([&](const int64_t balance) { regenerations.push_back(balance); });
    ASSERT_EQ(energy->DeductCurrency(3), 7);
    // Three missing units at 300 seconds each make 900. One second of slack allows for the clock
    // moving on between the two calls.
    const int32_t waited = static_cast<int32_t>(energy->NextRegenerateTime().count());
    EXPECT_GE(waited, 899);
    EXPECT_LE(waited, 900);
    EXPECT_TRUE(energy->WillRegenerate());
    {
        // After 310 seconds one unit is back, giving 8, and 900 - 310 leaves 590 seconds until the
        // maximum.
        const ClockOffset later(310);
        EXPECT_EQ(energy->Balance(), 8);
        const int32_t left = static_cast<int32_t>(energy->NextRegenerateTime().count());
        EXPECT_GE(left, 589);
        EXPECT_LE(left, 590);
    }
    {
        // 5000 seconds is far more than the refill needs, yet the balance stops at 10.
        const ClockOffset later(5000);
        EXPECT_EQ(energy->Balance(), 10);
        EXPECT_EQ(energy->NextRegenerateTime(), TimeSpan(0));
    }
    Pump();
    // The deduction shows up as a balance change but not as a regeneration. The last step goes
    // from 8 to 10 in a single event, not one per unit.
    EXPECT_EQ(changes, (std::vector<std::pair<int64_t, int64_t>>{{10, 7}, {7, 8}, {8, 10}}));
    EXPECT_EQ(regenerations, (std::vector<int64_t>{8, 10}));
    // Both handlers refer to local variables and the events outlive this test, so they must be
    // removed before it returns.
    Currency::Events::OnBalanceChange().Remove(onChange);
    energy->OnRegenerate.Remove(onRegenerate);
}

// Registration happens once per process, and other tests touch the static events, so only a fresh
// process can show an instance event on its own.
TEST(CurrencyTest, AnInstanceEventAloneRegistersNothing) {
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const auto coins = CurrencyCollection::GetCurrency("Coins");
        LATTICE_COUNTING(eventManager_registerEvent) registered;
        int raised = 0;
        coins->OnBalanceChange.Add([&](int64_t, int64_t) { ++raised; });
        coins->AwardCurrency(1, false);
        Pump();
        if (registered.count != 0 || raised != 0) return "the instance event was registered or raised";
        return {};
    });
}

// A non-zero count would already be kept if another test had run first, hence the fresh process.
// With a count of 0 the valid range is still 0 to 0, so index 0 reaches the library and index 1
// does not.
TEST(CurrencyTest, ACountOfZeroIsAskedAgainAndIndexZeroLeavesItAtZero) {
    EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        LATTICE_REPLACING(kqEconomyCurrency_getCurrencyCount) none([] { return 0; });
        int asked = 0;
        LATTICE_REPLACING(kqEconomyCurrency_getCurrencyByIndex) nothing([&](int32_t) {
            ++asked;
            return intptr_t{0};
        });
        if (CurrencyCollection::GetCurrency(0) != nullptr || asked != 1) return "index 0 was not asked";
        if (CurrencyCollection::CurrencyCount() != 0) return "index 0 grew the count";
        try {
            CurrencyCollection::GetCurrency(1);
            return "index 1 passed";
        } catch (const ArgumentOutOfRangeException& error) {
            if (std::string(error.what()) != "Value should be in the range 0 - 0 inclusive.") return error.what();
        }
        return {};
    });
}

TEST(CurrencyExchangeTest, AnExchangeNamesItsCurrenciesAndLeavesTheDecisionToTheLibrary) {
    const auto tokens = CurrencyCollection::GetCurrency("VIPEnergyTokens");
    const auto coins = CurrencyCollection::GetCurrency("Coins");
    ASSERT_EQ(tokens->CurrencyExchangeCount(), 1);
    const auto exchange = tokens->GetCurrencyExchange(0);
    EXPECT_EQ(tokens->GetCurrencyExchange(0), exchange);
    EXPECT_EQ(exchange->GivenCurrency().Currency, tokens);
    EXPECT_EQ(exchange->GivenCurrency().Amount, 3);
    {
        LATTICE_COUNTING(kqEconomyCurrencyExchange_getTakenCurrency) taken;
        LATTICE_COUNTING(kqEconomyCurrencyExchange_getTakenCurrencyAmount) amount;
        // The other currency is fetched once at most and then kept, while its amount is asked for
        // on both reads.
        EXPECT_EQ(exchange->TakenCurrency().Currency, coins);
        EXPECT_EQ(exchange->TakenCurrency().Amount, 10);
        EXPECT_LE(taken.count, 1);
        EXPECT_EQ(amount.count, 2);
    }
    EXPECT_THROW(tokens->GetCurrencyExchange(1), ArgumentOutOfRangeException);
    // The balances before the purchase are the reference, because earlier tests may have changed
    // them. Buying adds the 3 given tokens and takes 10 coins.
    const int64_t tokensBefore = tokens->Balance();
    const int64_t coinsBefore = coins->Balance();
    ASSERT_TRUE(exchange->CanBuy());
    EXPECT_TRUE(exchange->Buy());
    EXPECT_EQ(tokens->Balance(), tokensBefore + 3);
    EXPECT_EQ(coins->Balance(), coinsBefore - 10);
    {
        // Buy must not consult CanBuy: even with CanBuy forced to false, the purchase still goes
        // to the library, whose answer is returned.
        LATTICE_REPLACING(kqEconomyCurrencyExchange_canBuy) cannot([](intptr_t) { return 0; });
        LATTICE_COUNTING(kqEconomyCurrencyExchange_buy) buy;
        EXPECT_FALSE(exchange->CanBuy());
        EXPECT_TRUE(exchange->Buy());
        EXPECT_EQ(buy.count, 1);
    }
    EXPECT_EQ(exchange->ToString(), LatticeTesting::ListingOf(*exchange, "CurrencyExchange") + "ID=CoinsToTokens, CanBuy=True, GivenCurrency=3 "
                                                                                               "VIPEnergyTokens, TakenCurrency=10 Coins]");
    {
        LATTICE_REPLACING(kqEconomyCurrencyExchange_getTakenCurrency) none([](intptr_t) { return intptr_t{0}; });
        // The handle is made up, so the wrapper is told not to release it. Handle 0 for the taken
        // currency must give a pair without a currency.
        const CurrencyExchange orphan(0x5555, tokens, false);
        EXPECT_EQ(const_cast<CurrencyExchange&>(orphan).TakenCurrency().ToString(), "0 <Null Currency>");
    }
}

}  // namespace
}  // namespace Lattice::Economy
