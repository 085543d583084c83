/*
 * Sends analytics reports to the native library, once it has been given the named tables they
 * refer to. The static calls run EnsureSetup first, which starts the plug-in, uploads the four
 * tables and then sets a process-wide flag so that later calls go straight through. The tables are
 * read from an asset into one shared instance, which is kept after the first successful load.
 * Funnel and Snapshot report their start from their constructors and do no set-up themselves, so
 * they are to be obtained from LogFunnelStart and SnapshotUserDataStart.
 */
#include "social/Watchtower.h"

#include <cmath>

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Lattice::Analytics {

using Types::NativeUTF8String;

// ---- [The authored tables]

namespace {

// The pointer is allocated once and never deleted, so it stays usable while other statics are
// destroyed at exit. It is returned by reference because loading and the test setter both replace
// its content.
std::shared_ptr<const WatchtowerData>& DataInstance() {
    static auto* const instance = new std::shared_ptr<const WatchtowerData>();
    return *instance;
}

// The position in this list becomes the enum value, so the names must stay in the order of
// PortalPage: "Engagement" is third and gives 2.
WatchtowerData::PortalPage PageOf(const Engine::AssetReader& r) {
    return static_cast<WatchtowerData::PortalPage>(r.OneOf("Page", {"Acquisition", "Retention", "Engagement", "Revenue", "Other"}));
}

void RegisterDataLoader() {
    // Instance comes here before each load, also after a failed one, so a loader that is already
    // registered is left as it is.
    if (Engine::Resources::HasLoader<WatchtowerData>()) return;
    Engine::Resources::RegisterLoader<WatchtowerData>([](Engine::AssetReader& r) -> std::optional<WatchtowerData> {
        WatchtowerData data;
        // The index is read from the entry and not taken from its position, so reordering the
        // asset does not change the index sent with a name.
        for (const auto& e : r.OptionalArray("UsageGoals")) data.UsageGoals.push_back({e.String("Name"), e.Int("Index")});
        for (const auto& e : r.OptionalArray("DashboardLights")) data.DashboardLights.push_back({e.String("Name"), e.Int("Index"), PageOf(e)});
        for (const auto& e : r.OptionalArray("Funnels")) data.Funnels.push_back({e.String("Name"), e.Int("Index"), PageOf(e)});
        for (const auto& e : r.OptionalArray("SnapshotEntries")) data.SnapshotEntries.push_back({e.String("Name"), e.Int("Index")});
        return data;
    });
}

}  // namespace

// Answers from the kept instance if there is one. A missing asset gives null without a log line,
// while an asset that exists but cannot be loaded is logged. Neither outcome is kept.
std::shared_ptr<const WatchtowerData> WatchtowerData::Instance() {
    auto& instance = DataInstance();
    if (instance) return instance;
    const std::string name = "lattice/" + std::string(AssetName);
    if (!Engine::Resources::Exists(name)) return nullptr;
    RegisterDataLoader();
    const auto loaded = Engine::Resources::Load<WatchtowerData>(name);
    if (!loaded) {
        Engine::Log::Error("The analytics tables are not loaded: " + loaded.Error());
        return nullptr;
    }
    instance = loaded.Asset();
    return instance;
}

// Tables set here are used in place of the asset, and null sends the next read back to the asset.
// Once set-up is done they reach the library only after ResetForTesting.
void WatchtowerData::SetInstanceForTesting(std::shared_ptr<const WatchtowerData> data) { DataInstance() = std::move(data); }

// ---- [Set-up]

namespace {

bool& SetUp() {
    static bool setUp = false;
    return setUp;
}

// Names, indices and (for lights and funnels) pages, in list order.
template <class Entry, class Send>
void SendTable(const std::vector<Entry>& entries, Send&& send) {
    // Each copy has its own allocation, so the pointers in names stay good while this vector
    // grows. They are valid only until this function returns.
    std::vector<std::unique_ptr<NativeUTF8String>> copies;
    std::vector<const char*> names;
    std::vector<int32_t> indices;
    std::vector<int32_t> pages;
    for (const Entry& entry : entries) {
        copies.push_back(std::make_unique<NativeUTF8String>(entry.Name));
        names.push_back(copies.back()->NativePtr());
        indices.push_back(entry.Index);
        // Entries without a page leave the list empty, and their senders ignore that argument. Two
        // funnels on Retention and Revenue give {1, 3}.
        if constexpr (requires { entry.Page; }) pages.push_back(static_cast<int32_t>(entry.Page));
    }
    send(static_cast<int32_t>(entries.size()), names.data(), indices.data(), pages.data());
}

}  // namespace

// Each table reads the asset afresh, so a missing asset is looked for four times.
void Watchtower::EnsureSetup() {
    if (SetUp()) return;
    // The plug-in has to be set up before the first table is handed to the library.
    PluginInterface::EnsureSetup();
    if (const auto data = WatchtowerData::Instance()) {
        SendTable(data->UsageGoals, [](int32_t n, const char* const* names, const int32_t* indices, const int32_t*) {
            LATTICE_NATIVE(hvWatchtower_setupUsageGoals)(n, names, indices);
        });
    }
    if (const auto data = WatchtowerData::Instance()) {
        SendTable(data->DashboardLights, [](int32_t n, const char* const* names, const int32_t* indices, const int32_t* pages) {
            LATTICE_NATIVE(hvWatchtower_setupDashboardLights)(n, names, indices, pages);
        });
    }
    if (const auto data = WatchtowerData::Instance()) {
        SendTable(data->Funnels, [](int32_t n, const char* const* names, const int32_t* indices, const int32_t* pages) {
            LATTICE_NATIVE(hvWatchtower_setupFunnels)(n, names, indices, pages);
        });
    }
    if (const auto data = WatchtowerData::Instance()) {
        SendTable(data->SnapshotEntries, [](int32_t n, const char* const* names, const int32_t* indices, const int32_t*) {
            LATTICE_NATIVE(hvWatchtower_setupSnapshotEntries)(n, names, indices);
        });
    }
    // Set last, and also when no table was found, so the asset is not looked for again by later
    // reports.
    SetUp() = true;
}

// Makes the next call upload the tables again. The loaded tables themselves stay in place.
void Watchtower::ResetForTesting() { SetUp() = false; }

// ---- [Reports]

void Watchtower::LogCoreGameplayStart(const std::optional<std::string_view>& gameModeName,
                                      const std::optional<std::string_view>& difficultyName) {
    EnsureSetup();
    // The copies are named locals because the library reads their pointers in the call below.
    const NativeUTF8String mode(gameModeName), difficulty(difficultyName);
    LATTICE_NATIVE(hvWatchtower_logCoreGameplayStart)(mode.NativePtr(), difficulty.NativePtr());
}

void Watchtower::LogCoreGameplayEnd(const int32_t resultValue1, const int32_t resultValue2, const GameplayEndMode endMode) {
    EnsureSetup();
    LATTICE_NATIVE(hvWatchtower_logCoreGameplayEnd)(resultValue1, resultValue2, static_cast<int32_t>(endMode));
}

void Watchtower::LogUsageGoal(const std::optional<std::string_view>& usageGoalName) {
    EnsureSetup();
    const NativeUTF8String name(usageGoalName);
    LATTICE_NATIVE(hvWatchtower_logUsageGoal)(name.NativePtr());
}

void Watchtower::LogDashboardLight(const std::optional<std::string_view>& dashboardLightName) {
    EnsureSetup();
    const NativeUTF8String name(dashboardLightName);
    LATTICE_NATIVE(hvWatchtower_logDashboardLight)(name.NativePtr());
}

std::unique_ptr<Watchtower::Funnel> Watchtower::LogFunnelStart(const std::string_view funnelName) {
    // The constructor already reports the start, so set-up must be finished before the object is
    // made.
    EnsureSetup();
    return std::make_unique<Funnel>(funnelName);
}

std::unique_ptr<Watchtower::Snapshot> Watchtower::SnapshotUserDataStart(const int32_t userProgress) {
    EnsureSetup();
    return std::make_unique<Snapshot>(userProgress);
}

bool Watchtower::Enabled() {
    EnsureSetup();
    return LATTICE_NATIVE(hvWatchtower_getEnabled)() != 0;
}

void Watchtower::SetEnabled(const bool enabled) {
    EnsureSetup();
    LATTICE_NATIVE(hvWatchtower_setEnabled)(enabled ? 1 : 0);
}

void Watchtower::SetDataSendInterval(const std::chrono::duration<double> interval) {
    EnsureSetup();
    const double whole = std::trunc(interval.count());
    // Limits the value before the cast, since converting a double outside the int32 range is
    // undefined. 2.9 becomes 2, -2.9 becomes -2 and 3e9 becomes 2147483647.
    const int32_t seconds = whole > 2147483647.0 ? INT32_MAX : whole < -2147483648.0 ? INT32_MIN : static_cast<int32_t>(whole);
    LATTICE_NATIVE(hvWatchtower_setDataSendInterval)(seconds);
}

// ---- [Funnels and snapshots]

Watchtower::Funnel::Funnel(const std::string_view funnelName) : funnelName_(std::make_unique<NativeUTF8String>(funnelName)) {
    // The native copy of the name is kept as a member because the steps and the end are reported
    // under it.
    LATTICE_NATIVE(hvWatchtower_logFunnelStart)(funnelName_->NativePtr());
}

void Watchtower::Funnel::LogStep(const std::optional<std::string_view>& stepName, const int32_t stepIndex,
                                 const std::optional<std::string_view>& metaData) {
    const NativeUTF8String step(stepName), meta(metaData);
    // The name is null once the funnel has ended, so it goes through ToPointer and is not
    // dereferenced here.
    LATTICE_NATIVE(hvWatchtower_logFunnelStep)(Types::ToPointer(funnelName_.get()), step.NativePtr(), stepIndex, meta.NativePtr());
}

void Watchtower::Funnel::LogEnd() {
    // A second end, or Dispose after LogEnd, sends nothing. The name is released only after the
    // call that still reads it.
    if (disposed_) return;
    LATTICE_NATIVE(hvWatchtower_logFunnelEnd)(funnelName_->NativePtr());
    funnelName_.reset();
    disposed_ = true;
}

// The library returns no handle, so nothing in later values or in the end tells one Snapshot
// object from another.
Watchtower::Snapshot::Snapshot(const int32_t userProgress) { LATTICE_NATIVE(hvWatchtower_snapshotUserDataStart)(userProgress); }

void Watchtower::Snapshot::SetData(const std::optional<std::string_view>& dataName, const float value) const {
    const NativeUTF8String name(dataName);
    LATTICE_NATIVE(hvWatchtower_snapshotUserDataValue)(name.NativePtr(), value);
}

void Watchtower::Snapshot::End() {
    // Lets End and Dispose both be called while a single end is sent.
    if (disposed_) return;
    LATTICE_NATIVE(hvWatchtower_snapshotUserDataEnd)();
    disposed_ = true;
}

}  // namespace Lattice::Analytics
