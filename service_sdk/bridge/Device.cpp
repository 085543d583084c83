/*
 * Forwards clock and app-rating calls to the native library and loads the settings assets that go
 * with them. An asset request goes through InstanceOf, which registers the loaders, looks the
 * asset up by its type's AssetName and keeps it once found. The app-rating calls first pass
 * through EnsureInitialised, which sets the plugin up and hands the authored settings to the
 * library, so the settings arrive before the first prompt call.
 */
#include "bridge/Device.h"

#include <mutex>

#include "bridge/HXObject.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Resources.h"

namespace Lattice {

namespace {

// Keeps an absent field apart from an empty text: absent gives nullopt, while a field that is
// present gives a value whatever its content. The app-rating setup depends on this to tell whether
// an address was authored.
std::optional<std::string> OptionalText(const Engine::AssetReader& reader, const std::string_view field) {
    return reader.Has(field) ? std::optional<std::string>(reader.String(field)) : std::nullopt;
}

// InstanceOf calls this for every asset type until that type's asset is found, so the flag makes
// the registrations happen once for all types together.
void RegisterLoaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        using Engine::AssetReader;
        Engine::Resources::RegisterLoader<Experience::AppRateData>([](AssetReader& r) -> std::optional<Experience::AppRateData> {
            Experience::AppRateData data;
            data.SupportEmail = OptionalText(r, "SupportEmail");
            // The fallback is the struct's own initial value, so the defaults live only in the
            // header. An asset that holds nothing but SupportEmail ends up with 3 for each count.
            data.DismissDisableCount = r.Int("DismissDisableCount", data.DismissDisableCount);
            data.SignificantEventCountInitialInstallFirstTime =
                r.Int("SignificantEventCountInitialInstallFirstTime", data.SignificantEventCountInitialInstallFirstTime);
            data.SignificantEventCountInitialInstall = r.Int("SignificantEventCountInitialInstall", data.SignificantEventCountInitialInstall);
            data.SignificantEventCountUpdateFirstTime =
                r.Int("SignificantEventCountUpdateFirstTime", data.SignificantEventCountUpdateFirstTime);
            data.SignificantEventCountUpdate = r.Int("SignificantEventCountUpdate", data.SignificantEventCountUpdate);
            return data;
        });
        Engine::Resources::RegisterLoader<PlatformData::GooglePlayPlatformData>(
            [](AssetReader& r) -> std::optional<PlatformData::GooglePlayPlatformData> {
                PlatformData::GooglePlayPlatformData data;
                data.appFullName = r.String("appFullName", "");
                data.gamesAppID = r.String("gamesAppID", "");
                data.smallNotificationIcon = OptionalText(r, "smallNotificationIcon");
                data.largeNotificationIcon = OptionalText(r, "largeNotificationIcon");
                data.googleCloudMessagingSenderID = r.String("googleCloudMessagingSenderID", "");
                return data;
            });
        Engine::Resources::RegisterLoader<PlatformData::IOSPlatformData>([](AssetReader& r) -> std::optional<PlatformData::IOSPlatformData> {
            return PlatformData::IOSPlatformData{r.String("appleStoreID", "")};
        });
        Engine::Resources::RegisterLoader<PlatformData::PCPlatformData>([](AssetReader& r) -> std::optional<PlatformData::PCPlatformData> {
            PlatformData::PCPlatformData data;
            data.bundleID = r.String("bundleID", data.bundleID);
            return data;
        });
        Engine::Resources::RegisterLoader<PlatformData::TVOSPlatformData>([](AssetReader& r) -> std::optional<PlatformData::TVOSPlatformData> {
            return PlatformData::TVOSPlatformData{r.String("appleStoreLink", "")};
        });
    });
}

// The asset once found is kept; a missing one is looked for again next time.
template <class T>
std::shared_ptr<const T> InstanceOf() {
    // There is one instance per asset type, held until the process ends. Once it is set, a later
    // change of the asset root has no effect on that type.
    static std::shared_ptr<const T> instance;
    if (instance) return instance;
    RegisterLoaders();
    if (!Engine::Resources::Exists(T::AssetName)) return nullptr;
    // Only a successful load is stored. A failed one leaves the instance null, so the next call
    // tries again.
    if (const auto loaded = Engine::Resources::Load<T>(T::AssetName)) instance = loaded.Asset();
    return instance;
}

}  // namespace

namespace Device {

DateTime Timing::CurrentTime() {
    PluginInterface::EnsureSetup();
    // The library counts whole seconds from the start of 2001 in UTC, not from 1970: 86400 becomes
    // 2 January 2001, and negative values fall before 2001.
    return PluginHelpers::MarshalFromSecondsSinceEpoch(static_cast<double>(LATTICE_NATIVE(timing_getCurrentTime)()));
}

bool Timing::IsCurrentTimeSynchronised() {
    PluginInterface::EnsureSetup();
    return LATTICE_NATIVE(timing_getCurrentTimeSynchronised)() != 0;
}

}  // namespace Device

namespace Experience {

std::shared_ptr<const AppRateData> AppRateData::Instance() { return InstanceOf<AppRateData>(); }

// Runs its body once per process, and threads arriving during the first run wait for it to finish.
// The attempt is not repeated, so an asset that appears after the first app-rating call is no
// longer passed on, although AppRateData::Instance would find it.
void AppRate::EnsureInitialised() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The public methods below do not set the plugin up themselves and rely on this call.
        PluginInterface::EnsureSetup();
        const auto data = AppRateData::Instance();
        // Without an asset or an address the setup entry is skipped, but the calling method still
        // goes on to its own native entry.
        if (!data || !data->SupportEmail) return;
        // The pointer passed below comes from this local, which has to stay alive until the native
        // call returns.
        const Types::NativeUTF8String email(*data->SupportEmail);
        // Five int32_t values follow the address, so the compiler would not notice two of them
        // being swapped.
        LATTICE_NATIVE(appRate_setup)(email.NativePtr(), data->DismissDisableCount,
                                      data->SignificantEventCountInitialInstallFirstTime, data->SignificantEventCountInitialInstall,
                                      data->SignificantEventCountUpdateFirstTime, data->SignificantEventCountUpdate);
    });
}

bool AppRate::HasShownAtLeastOnce() {
    EnsureInitialised();
    return LATTICE_NATIVE(appRate_hasShownAtLeastOnce)() != 0;
}
bool AppRate::RaiseSignificantEvent() {
    EnsureInitialised();
    return LATTICE_NATIVE(appRate_raiseSignificantEvent)() != 0;
}
void AppRate::DismissAppRate() {
    EnsureInitialised();
    LATTICE_NATIVE(appRate_dismissAppRate)();
}
void AppRate::ShowAppReviewPage() {
    EnsureInitialised();
    LATTICE_NATIVE(appRate_showAppReviewPage)();
}
void AppRate::ComposeSupportEmail() {
    EnsureInitialised();
    LATTICE_NATIVE(appRate_composeSupportEmail)();
}

}  // namespace Experience

namespace PlatformData {

// Each of these returns null while its asset is missing, so callers have to check before use.
std::shared_ptr<const GooglePlayPlatformData> GooglePlayPlatformData::Instance() { return InstanceOf<GooglePlayPlatformData>(); }
std::shared_ptr<const IOSPlatformData> IOSPlatformData::Instance() { return InstanceOf<IOSPlatformData>(); }
std::shared_ptr<const PCPlatformData> PCPlatformData::Instance() { return InstanceOf<PCPlatformData>(); }
std::shared_ptr<const TVOSPlatformData> TVOSPlatformData::Instance() { return InstanceOf<TVOSPlatformData>(); }

}  // namespace PlatformData
}  // namespace Lattice
