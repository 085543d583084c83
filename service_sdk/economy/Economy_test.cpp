/*
 * Smoke test: looks up VIPEnergy by ID and expects a balance of 10.
 */
#include <gtest/gtest.h>

#include "economy/Currency.h"

namespace Lattice::Economy {
namespace {

TEST(EconomySmokeTest, Builds) { EXPECT_EQ(CurrencyCollection::GetCurrency("VIPEnergy")->Balance(), 10); }

}  // namespace
}  // namespace Lattice::Economy
