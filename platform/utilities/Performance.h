#pragma once
// Performance: the frame-rate and quality settings component. When its object starts
// it applies one device configuration (Android's on Android, the default elsewhere) to
// the application's target frame rate, anisotropic filtering and anti-aliasing.
#include <cstdint>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"

namespace RugbyBase {

class Performance : public Engine::Component {
public:
    // Disable 0, Enable 1, ForceEnable 2.
    using AnisotropicFiltering = Engine::AnisotropicFilteringMode;

    struct DeviceConfig {
        int Antialiasing = 0;  // multisample count
        AnisotropicFiltering Filtering = AnisotropicFiltering::Enable;
        int TargetFrameRate = 30;
    };
    struct IOSDeviceConfig : DeviceConfig {
        std::vector<std::int32_t> ApplicableGenerations;
    };

    std::vector<IOSDeviceConfig> IOSDeviceConfigs;  // not consulted
    DeviceConfig AndroidDeviceConfig;
    DeviceConfig DefaultDeviceConfig;

    void Start() override;

    // The configuration this platform uses.
    const DeviceConfig& PlatformConfig() const;
};

}  // namespace RugbyBase
