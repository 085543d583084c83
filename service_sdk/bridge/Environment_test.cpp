// Every test of this program talks to the library built beside it, with fresh data folders.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "bridge/testing/BridgeTesting.h"

namespace {

class BridgeEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        // Death tests start a fresh copy of this program for just their test.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        LatticeTesting::PrepareProcess();
    }
};

[[maybe_unused]] testing::Environment* const environment = testing::AddGlobalTestEnvironment(new BridgeEnvironment());

}  // namespace
