#pragma once
// Lattice::Cloud::CloudServices: the native library's cloud service. Start-up and the
// endpoint, the synchronisation status, accounts, e-mail, the gamer name, the display id,
// usage counters and the last error, and AccessGameStateData, the one entry through which
// every save of the game is reached:
//
//   const auto blob = CloudServices::AccessGameStateData("Settings");  // never null
//   if (blob->GetItemExists("Settings")) ...
//
// Every operation is one foreign call; the first use of the class sets the SDK up. Texts
// are UTF-8 std::string; a missing text is an empty optional.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/HXKeyedDataBlob.h"
#include "bridge/HXObject.h"
#include "cloud/CloudEvent.h"

namespace Lattice::Cloud {

using Text = std::optional<std::string>;
using TextArgument = std::optional<std::string_view>;

// One account record of the library, borrowed; every property is read at each access.
class CloudAccountInfo final : public Types::HXObject {
public:
    explicit CloudAccountInfo(intptr_t handle) : HXObject(handle, false) {}
    Text UserID() const;
    Text UserName() const;
    Text UserSocialID() const;
    std::shared_ptr<Types::HXKeyedDataBlob> SummaryStatus() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.CloudAccountInfo"; }
};

class CloudServices {
public:
    enum class SyncStatus : int32_t {
        Idle = 0,
        NetworkUnreachable = 1,
        ServiceFailed = 2,
        InstallClash = 3,
        AccountSwitchInProgress = 4,
        AccountSwitchedRestart = 5,
        Synchronising = 6,
        CloudDataAvailable = 7,
        Synchronised = 8,
        WaitingForPrimarySocial = 9,
        Startup = 10,
        AttemptReconnect = 11,
        Reconnecting = 12,
        ClientUpdateRequired = 13,
        Paused = 14,
        NonBlockingStartupMessage = 15,
        BlockingStartupMessage = 16,
    };
    enum class CloudServicesUrl : int32_t {
        Live = 0,
        AlternativeLive = 1,
        Stage = 2,
        AlternativeStage = 3,
        Debug = 4,
        AlternativeDebug = 5,
    };

    static void ServiceStart(bool withOrphanedAccount);
    static void ContinueFromStartupMessage();
    static void AcceptDownloadedCloudData();
    static Text GetURLPath(CloudServicesUrl url);
    // The save blob of a name, borrowed from the library: a new wrapper at every call, never
    // null; over handle 0 it answers as an empty blob.
    static std::shared_ptr<Types::HXKeyedDataBlob> AccessGameStateData(const TextArgument& identifier);
    static void ClearSummaryStatus();
    static void SwitchAccount(bool doSwitch);
    static void DebugEnableLocalCloudStorage();
    static void SyncImmediately();
    static bool UnreachableForceRetry();
    static Text ConvertDisplayUIDToUserID(const TextArgument& displayUID);
    static void RegisterEmailAddress(const TextArgument& emailAddress, bool userAgreesAllowContact);
    static void SendEmailAsText(const TextArgument& fromEmailAddress, const TextArgument& subject, const TextArgument& message);
    static void SendEmailAsHtml(const TextArgument& fromEmailAddress, const TextArgument& subject, const TextArgument& message);

    static bool Enabled();
    static SyncStatus SynchroniseStatus();
    static CloudServicesUrl URL();
    static void SetURL(CloudServicesUrl value);
    static Text URLName();
    static bool IsInStartupProcess();
    static Text StartupMessage();
    static bool AccountSwitchRequired();
    static std::shared_ptr<Types::HXKeyedDataBlob> SummaryStatus();
    // A missing blob is a NullReferenceException, before any call.
    static void SetSummaryStatus(const std::shared_ptr<Types::HXKeyedDataBlob>& value);
    static Text GamerName();
    // A missing name is sent as the empty text.
    static void SetGamerName(const TextArgument& value);
    static int32_t SaveGamePriority();
    static void SetSaveGamePriority(int32_t value);
    // Each slot keeps the first record the library gives for the rest of the process.
    static std::shared_ptr<CloudAccountInfo> NewAccountInformation();
    static std::shared_ptr<CloudAccountInfo> CurrentAccountInformation();
    static std::shared_ptr<CloudAccountInfo> OrphanedAccountInformation();
    static int32_t ConsecutiveDaysOfUse();
    static int32_t DaysSinceInstall();
    static int32_t NextGameStateVersion();
    static Text AppID();
    static Text DisplayUID();
    static int32_t UnreachableRetryCountdown();
    static Text ActivityFeedString();
    static int32_t LastFailureErrorCode();
    static Text LastFailureErrorString();

    // The twelve cloud events, raised on the main thread in the pump. Touching any of them
    // registers all twelve with the library, once.
    class Events {
    public:
        static Helpers::CloudEvent<SyncStatus>& OnSynchroniseStatusChange();
        static Helpers::CloudEvent<Text, bool>& OnStartupMessage();
        static Helpers::CloudEvent<>& OnAccountSwitchRequired();
        static Helpers::CloudEvent<>& OnSaveRetrieved();
        static Helpers::CloudEvent<>& OnSaveCompleted();
        static Helpers::CloudEvent<Text>& OnUserIDChange();
        static Helpers::CloudEvent<>& OnEmailRegistered();
        static Helpers::CloudEvent<>& OnEmailRegisterFailed();
        static Helpers::CloudEvent<>& OnEmailSent();
        static Helpers::CloudEvent<>& OnEmailSendFailed();
        static Helpers::CloudEvent<Text>& OnActivityFeedStringChange();
        static Helpers::CloudEvent<int32_t, Text>& OnError();
    };

    // Sets the SDK up on the first call; every member calls it first.
    static void Use();
};

}  // namespace Lattice::Cloud
