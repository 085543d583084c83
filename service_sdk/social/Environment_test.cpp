// Every test of this program talks to the library built beside it, with fresh data folders.
#include "bridge/testing/BridgeEnvironment.h"

namespace {

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new LatticeTesting::BridgeEnvironment());

}  // namespace
