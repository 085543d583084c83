#pragma once
// Lattice::Analytics::Watchtower: the analytics service of the native library. On first use
// it hands the library the four tables of the asset "WatchtowerData" (usage goals, dashboard
// lights, funnels, snapshot entries); after that it reports gameplay starts and ends, usage
// goals, dashboard lights, funnels and user-data snapshots, and switches the service.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HXObject.h"

namespace Lattice::Analytics {

class WatchtowerData {
public:
    static constexpr std::string_view AssetName = "WatchtowerData";
    enum class PortalPage : int32_t { Acquisition = 0, Retention = 1, Engagement = 2, Revenue = 3, Other = 4 };

    struct UsageGoalData {
        std::optional<std::string> Name = std::string();
        int32_t Index = 0;
    };
    struct DashboardLightData {
        std::optional<std::string> Name = std::string();
        int32_t Index = 0;
        PortalPage Page = PortalPage::Other;
    };
    struct FunnelData {
        std::optional<std::string> Name = std::string();
        int32_t Index = 0;
        PortalPage Page = PortalPage::Other;
    };
    struct SnapshotEntryData {
        std::optional<std::string> Name = std::string();
        int32_t Index = 0;
    };

    std::vector<UsageGoalData> UsageGoals;
    std::vector<DashboardLightData> DashboardLights;
    std::vector<FunnelData> Funnels;
    std::vector<SnapshotEntryData> SnapshotEntries;

    // The asset "lattice/WatchtowerData", or none (looked for again at the next read).
    static std::shared_ptr<const WatchtowerData> Instance();
    static void SetInstanceForTesting(std::shared_ptr<const WatchtowerData> data);
};

class Watchtower {
public:
    enum class GameplayEndMode : int32_t { Success = 0, Fail = 1, Quit = 2 };

    // Open from its start until its first end; dropping it unended sends no end.
    class Funnel final {
    public:
        explicit Funnel(std::string_view funnelName);
        void LogStep(const std::optional<std::string_view>& stepName, int32_t stepIndex, const std::optional<std::string_view>& metaData);
        void LogEnd();
        void Dispose() { LogEnd(); }

    private:
        std::unique_ptr<Types::NativeUTF8String> funnelName_;
        bool disposed_ = false;
    };

    class Snapshot final {
    public:
        explicit Snapshot(int32_t userProgress);
        // Passed on whether or not the snapshot has ended.
        void SetData(const std::optional<std::string_view>& dataName, float value) const;
        void End();
        void Dispose() { End(); }

    private:
        bool disposed_ = false;
    };

    static void LogCoreGameplayStart(const std::optional<std::string_view>& gameModeName, const std::optional<std::string_view>& difficultyName);
    static void LogCoreGameplayEnd(int32_t resultValue1, int32_t resultValue2, GameplayEndMode endMode);
    static void LogUsageGoal(const std::optional<std::string_view>& usageGoalName);
    static void LogDashboardLight(const std::optional<std::string_view>& dashboardLightName);
    static std::unique_ptr<Funnel> LogFunnelStart(std::string_view funnelName);
    static std::unique_ptr<Snapshot> SnapshotUserDataStart(int32_t userProgress);
    static bool Enabled();
    static void SetEnabled(bool enabled);
    // Whole seconds toward zero.
    static void SetDataSendInterval(std::chrono::duration<double> interval);

    // The set-up of first use.
    static void EnsureSetup();
    static void ResetForTesting();
};

}  // namespace Lattice::Analytics
