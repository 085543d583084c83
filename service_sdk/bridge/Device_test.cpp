/*
 * Checks the clock conversion, the app-rating setup and the asset defaults, with local functions
 * standing in for native entries. The app-rating cases run in child processes, because the setup
 * flag and the cached asset last as long as a process, and the child reports its verdict through
 * its exit code.
 */
#include "bridge/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "bridge/testing/BridgeTesting.h"
#include "engine/Resources.h"

namespace Lattice {
namespace {

// A native entry is a plain function pointer and cannot capture anything, so the fake clock reads
// its value from a global.
int64_t clockValue = 0;
int64_t FixedClock() { return clockValue; }

TEST(TimingTest, TheLibrarysSecondsBecomeUtcTimes) {
    using namespace std::chrono;
    PluginInterface::EnsureSetup();
    Native::SetEntryForTesting(Native::Entry::timing_getCurrentTime, reinterpret_cast<void*>(&FixedClock));
    // Covers the epoch itself, a whole day after it and a time before it: -60 has to give 23:59 on
    // 31 December 2000.
    const struct { int64_t seconds; DateTime expected; } cases[] = {
        {0, time_point_cast<microseconds>(sys_days{year{2001} / 1 / 1})},
        {86400, time_point_cast<microseconds>(sys_days{year{2001} / 1 / 2})},
        {-60, time_point_cast<microseconds>(sys_days{year{2001} / 1 / 1}) - minutes(1)},
    };
    for (const auto& entry : cases) {
        clockValue = entry.seconds;
        EXPECT_EQ(Device::Timing::CurrentTime(), entry.expected) << entry.seconds;
    }
    Native::ResetEntriesForTesting();
    EXPECT_FALSE(Device::Timing::IsCurrentTimeSynchronised()) << "the local service has no time server";
}

std::vector<int32_t> setupCounts;
std::string setupEmail;
void RecordAppRateSetup(const char* email, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    // Copies the text, since the caller's string lives only for the duration of the call.
    setupEmail = email;
    setupCounts = {a, b, c, d, e};
}

void AppRateWith(const bool withAsset) {
    const std::string root = LatticeTesting::MakeTemporaryFolder("lattice-assets");
    if (withAsset) std::ofstream(root + "/AppRateData.json") << R"({ "SupportEmail": "support@example.com" })";
    // The asset root and the recorder must be in place before the first app-rating call, because
    // setup is attempted only then.
    Engine::Resources::SetAssetRoot(root);
    PluginInterface::EnsureSetup();
    Native::SetEntryForTesting(Native::Entry::appRate_setup, reinterpret_cast<void*>(&RecordAppRateSetup));
    setupCounts.clear();
    const bool shown = Experience::AppRate::HasShownAtLeastOnce();
    Experience::AppRate::RaiseSignificantEvent();
    // The first call may load the asset and the second is answered from the kept instance, so both
    // paths have to succeed.
    const bool asset = Experience::AppRateData::Instance() != nullptr && Experience::AppRateData::Instance() != nullptr;
    const bool called = setupCounts == std::vector<int32_t>{3, 3, 3, 3, 3} && setupEmail == "support@example.com";
    // Exits with 0 only if the asset and the recorded setup are both present or both absent.
    // Ending the process here is required, as EXPECT_EXIT fails when the statement returns.
    std::exit(!shown && asset == withAsset && called == withAsset && (withAsset || setupCounts.empty()) ? 0 : 1);
}

TEST(AppRateTest, AnAuthoredAssetSetsThePromptUpWithItsDefaults) {
    EXPECT_EXIT(AppRateWith(true), testing::ExitedWithCode(0), "");
}

TEST(AppRateTest, WithoutTheAssetThePromptGetsNoSettings) {
    EXPECT_EXIT(AppRateWith(false), testing::ExitedWithCode(0), "");
}

TEST(PlatformDataTest, AssetsCarryTheirDefaults) {
    EXPECT_EQ(PlatformData::PCPlatformData().bundleID.back(), '.');
    EXPECT_TRUE(PlatformData::IOSPlatformData().appleStoreID.empty());
    EXPECT_FALSE(PlatformData::GooglePlayPlatformData().smallNotificationIcon);
    EXPECT_EQ(std::string(PlatformData::TVOSPlatformData::AssetName), "TVOSPlatformData");
}

}  // namespace
}  // namespace Lattice
