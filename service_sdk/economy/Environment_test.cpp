// The test program's environment: the built library, fresh data folders with the tests'
// economy, and teardown at the end.
#include "bridge/testing/BridgeEnvironment.h"
#include "economy/testing/EconomyTesting.h"

namespace {

[[maybe_unused]] testing::Environment* const bridge = testing::AddGlobalTestEnvironment(new LatticeTesting::BridgeEnvironment());
[[maybe_unused]] testing::Environment* const economy = testing::AddGlobalTestEnvironment(new LatticeTesting::EconomyEnvironment());

}  // namespace
