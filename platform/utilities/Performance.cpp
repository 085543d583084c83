/*
 * Copies one device configuration, chosen at compile time, into the application's quality
 * settings. This happens only when Start runs, so later edits to the configuration have no effect
 * by themselves.
 */
#include "utilities/Performance.h"

#include "engine/Application.h"

namespace RugbyBase {

const Performance::DeviceConfig& Performance::PlatformConfig() const {
#if defined(__ANDROID__)
    return AndroidDeviceConfig;
#else
    return DefaultDeviceConfig;
#endif
}

void Performance::Start() {
    const DeviceConfig& config = PlatformConfig();
    // Held by reference, so the assignments change the application's own settings.
    Engine::QualitySettings& quality = Engine::Application::Quality();
    quality.TargetFrameRate = config.TargetFrameRate;
    quality.AnisotropicFiltering = config.Filtering;
    quality.AntiAliasing = config.Antialiasing;
}

}  // namespace RugbyBase
