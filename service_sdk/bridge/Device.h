#pragma once
// The small services of the bridge: the library's clock (Lattice::Device::Timing), its
// app-rating prompt (Lattice::Experience::AppRate) with the settings asset AppRateData, and
// the per-platform identifier assets of Lattice::PlatformData.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/PluginHelpers.h"

namespace Lattice::Device {

class Timing {
public:
    // The library's current time, a UTC time.
    static DateTime CurrentTime();
    static bool IsCurrentTimeSynchronised();
};

}  // namespace Lattice::Device

namespace Lattice::Experience {

// The prompt's settings, loaded from the resources by AssetName.
struct AppRateData {
    static constexpr const char* AssetName = "AppRateData";
    // No address is built in: without an authored one the library gets no prompt settings.
    std::optional<std::string> SupportEmail;
    int32_t DismissDisableCount = 3;
    int32_t SignificantEventCountInitialInstallFirstTime = 3;
    int32_t SignificantEventCountInitialInstall = 3;
    int32_t SignificantEventCountUpdateFirstTime = 3;
    int32_t SignificantEventCountUpdate = 3;

    // The loaded asset, or none; a missing asset is looked for again at the next call.
    static std::shared_ptr<const AppRateData> Instance();
};

class AppRate {
public:
    static bool HasShownAtLeastOnce();
    static bool RaiseSignificantEvent();
    static void DismissAppRate();
    static void ShowAppReviewPage();
    static void ComposeSupportEmail();

private:
    static void EnsureInitialised();
};

}  // namespace Lattice::Experience

namespace Lattice::PlatformData {

struct GooglePlayPlatformData {
    static constexpr const char* AssetName = "GooglePlayPlatformData";
    std::string appFullName;
    std::string gamesAppID;
    std::optional<std::string> smallNotificationIcon;
    std::optional<std::string> largeNotificationIcon;
    std::string googleCloudMessagingSenderID;
    static std::shared_ptr<const GooglePlayPlatformData> Instance();
};

struct IOSPlatformData {
    static constexpr const char* AssetName = "IOSPlatformData";
    std::string appleStoreID;
    static std::shared_ptr<const IOSPlatformData> Instance();
};

struct PCPlatformData {
    static constexpr const char* AssetName = "PCPlatformData";
    std::string bundleID = "com.rugby.";
    static std::shared_ptr<const PCPlatformData> Instance();
};

struct TVOSPlatformData {
    static constexpr const char* AssetName = "TVOSPlatformData";
    std::string appleStoreLink;
    static std::shared_ptr<const TVOSPlatformData> Instance();
};

}  // namespace Lattice::PlatformData
