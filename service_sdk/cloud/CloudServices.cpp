/*
 * Puts typed C++ calls over the native library's cloud entries. A call first runs Use(), then
 * turns its arguments into native form, makes one foreign call and copies or wraps the answer.
 * Events travel the other way: the first touch of an event accessor registers one callback per
 * event with the EventManager, and each callback converts the native values and raises the
 * matching CloudEvent. The account slots and the event set live in function-level statics that are
 * never deleted, so references into them hold for the rest of the process.
 */
#include "cloud/CloudServices.h"

#include <mutex>

#include "bridge/Caches.h"
#include "bridge/Exceptions.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/NativeText.h"

namespace Lattice::Cloud {

namespace {

using Helpers::CloudEvent;
using Helpers::EventManager;
using Types::HXKeyedDataBlob;
using Types::NativeUTF8String;

// Wraps a blob the library keeps; the false leaves its release to the library. Handle 0 becomes a
// null pointer here, so callers must test the result, whereas AccessGameStateData wraps handle 0
// as well.
std::shared_ptr<HXKeyedDataBlob> BorrowedBlob(const intptr_t handle) {
    return handle != 0 ? std::make_shared<HXKeyedDataBlob>(handle, false) : nullptr;
}

// The three account slots: empty until the library gives a record.
struct AccountSlots {
    std::shared_ptr<CloudAccountInfo> newAccount;
    std::shared_ptr<CloudAccountInfo> currentAccount;
    std::shared_ptr<CloudAccountInfo> orphanedAccount;
};
// Made on first use and never deleted, so no destructor of a slot runs while the process is
// closing down.
AccountSlots& Slots() {
    static auto* const slots = new AccountSlots();
    return *slots;
}

// Answers from the slot when it holds a record, else runs entry, the foreign call that fetches the
// handle. SafeNull turns a wrapper over handle 0 into null, and null is not kept: with no new
// account, two reads make two foreign calls. Once a record is there, entry is not run again, even
// after an account switch.
template <class Entry>
std::shared_ptr<CloudAccountInfo> AccountSlot(std::shared_ptr<CloudAccountInfo>& slot, Entry&& entry) {
    CloudServices::Use();
    return Helpers::FieldCache::GetSetValue(slot, [&] {
        return Helpers::HXObjectExtensions::SafeNull(std::make_shared<CloudAccountInfo>(entry()));
    });
}

struct CloudEvents {
    CloudEvent<CloudServices::SyncStatus> onSynchroniseStatusChange;
    CloudEvent<Text, bool> onStartupMessage;
    CloudEvent<> onAccountSwitchRequired;
    CloudEvent<> onSaveRetrieved;
    CloudEvent<> onSaveCompleted;
    CloudEvent<Text> onUserIDChange;
    CloudEvent<> onEmailRegistered;
    CloudEvent<> onEmailRegisterFailed;
    CloudEvent<> onEmailSent;
    CloudEvent<> onEmailSendFailed;
    CloudEvent<Text> onActivityFeedStringChange;
    CloudEvent<int32_t, Text> onError;
};
// Gives the events without registering anything. RegisterCloudEvents has to use this rather than
// Touched(), because it runs inside the call_once there and entering that again would deadlock.
CloudEvents& Raw() {
    static auto* const events = new CloudEvents();
    return *events;
}

// A forwarder of an event without values.
std::function<void()> Forward(CloudEvent<>& event) {
    // Captures the event by reference, which holds because Raw() never deletes its events. The
    // lambda looks up the handlers at each raise, so those added after registration are called
    // too.
    return [&event] {
        if (event.HasHandlers()) event.Invoke();
    };
}

// Connects each native event to its CloudEvent. The function type spelled out at each registration
// states the native signature: text arrives as an intptr_t, status and error code as int32_t.
// Those signatures must match what the library passes.
void RegisterCloudEvents() {
    CloudEvents& e = Raw();
    using Id = EventManager::EventID;
    EventManager::RegisterEvent(Id::Cloud_OnSyncStateChange, std::function<void(int32_t)>([&e](const int32_t status) {
                                    if (e.onSynchroniseStatusChange.HasHandlers()) {
                                        e.onSynchroniseStatusChange.Invoke(static_cast<CloudServices::SyncStatus>(status));
                                    }
                                }));
    EventManager::RegisterEvent(Id::Cloud_OnStartupMessage,
                                std::function<void(intptr_t, bool)>([&e](const intptr_t message, const bool blocking) {
                                    // The handler test comes first so that the text is not
                                    // converted when nobody listens. This message is a handle to a
                                    // library string, hence BorrowedString.
                                    if (e.onStartupMessage.HasHandlers()) e.onStartupMessage.Invoke(BorrowedString(message), blocking);
                                }));
    EventManager::RegisterEvent(Id::Cloud_OnAccountSwitchRequired, Forward(e.onAccountSwitchRequired));
    EventManager::RegisterEvent(Id::Cloud_OnSaveRetrieved, Forward(e.onSaveRetrieved));
    EventManager::RegisterEvent(Id::Cloud_OnSaveCompleted, Forward(e.onSaveCompleted));
    EventManager::RegisterEvent(Id::Cloud_OnUserIDChange, std::function<void(intptr_t)>([&e](const intptr_t userID) {
                                    if (e.onUserIDChange.HasHandlers()) {
                                        // Here the value is a plain character pointer carried in
                                        // an intptr_t, hence the cast and BorrowedUTF8. Mixing up
                                        // the two text forms would read a string object as
                                        // characters, or the reverse.
                                        e.onUserIDChange.Invoke(BorrowedUTF8(reinterpret_cast<const char*>(userID)));
                                    }
                                }));
    EventManager::RegisterEvent(Id::Cloud_OnEmailRegistered, Forward(e.onEmailRegistered));
    EventManager::RegisterEvent(Id::Cloud_OnEmailRegisterFailed, Forward(e.onEmailRegisterFailed));
    EventManager::RegisterEvent(Id::Cloud_OnEmailSent, Forward(e.onEmailSent));
    EventManager::RegisterEvent(Id::Cloud_OnEmailSendFailed, Forward(e.onEmailSendFailed));
    EventManager::RegisterEvent(Id::Cloud_OnActivityFeedStringChange, std::function<void(intptr_t)>([&e](const intptr_t text) {
                                    if (e.onActivityFeedStringChange.HasHandlers()) e.onActivityFeedStringChange.Invoke(BorrowedString(text));
                                }));
    EventManager::RegisterEvent(Id::Cloud_OnError, std::function<void(int32_t, intptr_t)>([&e](const int32_t code, const intptr_t text) {
                                    // The code goes on unchanged and the text is a character
                                    // pointer, as for the user id.
                                    if (e.onError.HasHandlers()) e.onError.Invoke(code, BorrowedUTF8(reinterpret_cast<const char*>(text)));
                                }));
}

// Registers on the first touch of any event; threads arriving meanwhile wait until that has
// finished. A program that uses no event therefore registers no callback. Status changes raised
// before the first touch do not reach handlers added later.
CloudEvents& Touched() {
    static std::once_flag registered;
    std::call_once(registered, RegisterCloudEvents);
    return Raw();
}

}  // namespace

void CloudServices::Use() {
    // The static's initialiser runs EnsureSetup once, and concurrent first callers wait for it.
    // The comma expression only supplies a value to store. Should EnsureSetup throw, the static
    // stays uninitialised and the next call tries again.
    static const bool setUp = (PluginInterface::EnsureSetup(), true);
    (void)setUp;
}

// ---- [Operations]

void CloudServices::ServiceStart(const bool withOrphanedAccount) {
    Use();
    // Flags cross the foreign boundary as the integers 1 and 0, and come back as a number compared
    // with 0.
    LATTICE_NATIVE(cloudServices_serviceStart)(withOrphanedAccount ? 1 : 0);
}
void CloudServices::ContinueFromStartupMessage() {
    Use();
    LATTICE_NATIVE(cloudServices_continueFromStartupMessage)();
}
void CloudServices::AcceptDownloadedCloudData() {
    Use();
    LATTICE_NATIVE(cloudServices_acceptDownloadedCloudData)();
}
Text CloudServices::GetURLPath(const CloudServicesUrl url) {
    Use();
    // The path stays the library's string and only its text is taken. An endpoint without a path
    // gives an empty optional.
    return BorrowedString(LATTICE_NATIVE(cloudServices_getUrlPath)(static_cast<int32_t>(url)));
}

std::shared_ptr<HXKeyedDataBlob> CloudServices::AccessGameStateData(const TextArgument& identifier) {
    Use();
    // A named local, so the native text lasts until the call has returned.
    const NativeUTF8String name(identifier);
    // Wraps whatever handle comes back, 0 included, so callers can use the result without a null
    // test. Two calls with one name give two wrappers over the same blob, and what is put through
    // one is read through the other.
    return std::make_shared<HXKeyedDataBlob>(LATTICE_NATIVE(cloudServices_accessGameStateData)(name.NativePtr()), false);
}

void CloudServices::ClearSummaryStatus() {
    Use();
    LATTICE_NATIVE(cloudServices_clearSummaryStatus)();
}
void CloudServices::SwitchAccount(const bool doSwitch) {
    Use();
    LATTICE_NATIVE(cloudServices_switchAccount)(doSwitch ? 1 : 0);
}
void CloudServices::DebugEnableLocalCloudStorage() {
    Use();
    LATTICE_NATIVE(cloudServices_debugEnableLocalCloudStorage)();
}
void CloudServices::SyncImmediately() {
    Use();
    LATTICE_NATIVE(cloudServices_syncImmediately)();
}
bool CloudServices::UnreachableForceRetry() {
    Use();
    return LATTICE_NATIVE(cloudServices_unreachableForceRetry)() != 0;
}
Text CloudServices::ConvertDisplayUIDToUserID(const TextArgument& displayUID) {
    Use();
    const NativeUTF8String id(displayUID);
    // The returned string is the caller's, so OwnedString copies the text and releases the native
    // object; BorrowedString would leave one object alive per call. An id the library does not
    // know gives an empty optional.
    return OwnedString(LATTICE_NATIVE(cloudServices_convertDisplayUIDToUserIDR)(id.NativePtr()));
}
void CloudServices::RegisterEmailAddress(const TextArgument& emailAddress, const bool userAgreesAllowContact) {
    Use();
    const NativeUTF8String address(emailAddress);
    LATTICE_NATIVE(cloudServices_registerEmailAddress)(address.NativePtr(), userAgreesAllowContact ? 1 : 0);
}
void CloudServices::SendEmailAsText(const TextArgument& fromEmailAddress, const TextArgument& subject, const TextArgument& message) {
    Use();
    // Made in argument order; destroyed in reverse, the last made first.
    const NativeUTF8String from(fromEmailAddress);
    const NativeUTF8String title(subject);
    const NativeUTF8String body(message);
    LATTICE_NATIVE(cloudServices_sendEmailAsText)(from.NativePtr(), title.NativePtr(), body.NativePtr());
}
void CloudServices::SendEmailAsHtml(const TextArgument& fromEmailAddress, const TextArgument& subject, const TextArgument& message) {
    Use();
    const NativeUTF8String from(fromEmailAddress);
    const NativeUTF8String title(subject);
    const NativeUTF8String body(message);
    LATTICE_NATIVE(cloudServices_sendEmailAsHtml)(from.NativePtr(), title.NativePtr(), body.NativePtr());
}

// ---- [Properties]

bool CloudServices::Enabled() {
    Use();
    return LATTICE_NATIVE(cloudServices_getEnabled)() != 0;
}
CloudServices::SyncStatus CloudServices::SynchroniseStatus() {
    Use();
    // The number is cast without a range check: 8 becomes Synchronised, while a number outside the
    // enum becomes a value with no name. A switch over the result needs a default.
    return static_cast<SyncStatus>(LATTICE_NATIVE(cloudServices_getSynchroniseStatus)());
}
CloudServices::CloudServicesUrl CloudServices::URL() {
    Use();
    return static_cast<CloudServicesUrl>(LATTICE_NATIVE(cloudServices_getUrl)());
}
void CloudServices::SetURL(const CloudServicesUrl value) {
    Use();
    LATTICE_NATIVE(cloudServices_setUrl)(static_cast<int32_t>(value));
}
Text CloudServices::URLName() {
    Use();
    return BorrowedString(LATTICE_NATIVE(cloudServices_getUrlName)());
}
bool CloudServices::IsInStartupProcess() {
    Use();
    return LATTICE_NATIVE(cloudServices_getIsInStartupProcess)() != 0;
}
Text CloudServices::StartupMessage() {
    Use();
    return BorrowedString(LATTICE_NATIVE(cloudServices_getStartupMessage)());
}
bool CloudServices::AccountSwitchRequired() {
    Use();
    return LATTICE_NATIVE(cloudServices_getAccountSwitchRequired)() != 0;
}
std::shared_ptr<HXKeyedDataBlob> CloudServices::SummaryStatus() {
    Use();
    // May be null, unlike the blob of AccessGameStateData.
    return BorrowedBlob(LATTICE_NATIVE(cloudServices_getSummaryStatus)());
}
void CloudServices::SetSummaryStatus(const std::shared_ptr<HXKeyedDataBlob>& value) {
    Use();
    // ToHandle throws for a null pointer while the argument is being worked out, so the native
    // setter is not reached; the setup in Use() has already happened.
    LATTICE_NATIVE(cloudServices_setSummaryStatus)(Types::ToHandle(value));
}
Text CloudServices::GamerName() {
    Use();
    return BorrowedString(LATTICE_NATIVE(cloudServices_getGamerName)());
}
void CloudServices::SetGamerName(const TextArgument& value) {
    Use();
    // A missing name and an empty one reach the library as the same empty text, so this setter
    // cannot tell it that there is no name.
    const Types::HXString name(value.value_or(std::string_view()));
    LATTICE_NATIVE(cloudServices_setGamerName)(name.Ptr());
}
int32_t CloudServices::SaveGamePriority() {
    Use();
    return LATTICE_NATIVE(cloudServices_getSaveGamePriority)();
}
void CloudServices::SetSaveGamePriority(const int32_t value) {
    Use();
    LATTICE_NATIVE(cloudServices_setSaveGamePriority)(value);
}
std::shared_ptr<CloudAccountInfo> CloudServices::NewAccountInformation() {
    // The lambda delays the foreign call until AccountSlot finds the slot empty. AccountSlot also
    // runs Use() first, so these three getters do not call it themselves.
    return AccountSlot(Slots().newAccount, [] { return LATTICE_NATIVE(cloudServices_getNewAccountInformation)(); });
}
std::shared_ptr<CloudAccountInfo> CloudServices::CurrentAccountInformation() {
    return AccountSlot(Slots().currentAccount, [] { return LATTICE_NATIVE(cloudServices_getCurrentAccountInformation)(); });
}
std::shared_ptr<CloudAccountInfo> CloudServices::OrphanedAccountInformation() {
    return AccountSlot(Slots().orphanedAccount, [] { return LATTICE_NATIVE(cloudServices_getOrphanedAccountInformation)(); });
}
int32_t CloudServices::ConsecutiveDaysOfUse() {
    Use();
    return LATTICE_NATIVE(cloudServices_getConsecutiveDaysOfUse)();
}
int32_t CloudServices::DaysSinceInstall() {
    Use();
    return LATTICE_NATIVE(cloudServices_getDaysSinceInstall)();
}
int32_t CloudServices::NextGameStateVersion() {
    Use();
    return LATTICE_NATIVE(cloudServices_getNextGameStateVersion)();
}
Text CloudServices::AppID() {
    Use();
    return BorrowedUTF8(LATTICE_NATIVE(cloudServices_getAppID)());
}
Text CloudServices::DisplayUID() {
    Use();
    // An owned string like that of ConvertDisplayUIDToUserID, while AppID just above borrows its
    // characters. The choice of text helper has to follow who owns the result.
    return OwnedString(LATTICE_NATIVE(cloudServices_getDisplayUIDR)());
}
int32_t CloudServices::UnreachableRetryCountdown() {
    Use();
    return LATTICE_NATIVE(cloudServices_getUnreachableRetryCountdown)();
}
Text CloudServices::ActivityFeedString() {
    Use();
    return BorrowedString(LATTICE_NATIVE(cloudServices_getActivityFeedString)());
}
int32_t CloudServices::LastFailureErrorCode() {
    Use();
    return LATTICE_NATIVE(cloudServices_getLastFailureErrorCode)();
}
Text CloudServices::LastFailureErrorString() {
    Use();
    // With no failure so far the text is an empty optional, not an empty string.
    return BorrowedUTF8(LATTICE_NATIVE(cloudServices_getLastFailureErrorString)());
}

// ---- [Events]

CloudEvent<CloudServices::SyncStatus>& CloudServices::Events::OnSynchroniseStatusChange() { return Touched().onSynchroniseStatusChange; }
// Each accessor goes through Touched(), so taking the reference is enough to register the
// callbacks. The reference may be kept, and a token must be removed from the same event that gave
// it.
CloudEvent<Text, bool>& CloudServices::Events::OnStartupMessage() { return Touched().onStartupMessage; }
CloudEvent<>& CloudServices::Events::OnAccountSwitchRequired() { return Touched().onAccountSwitchRequired; }
CloudEvent<>& CloudServices::Events::OnSaveRetrieved() { return Touched().onSaveRetrieved; }
CloudEvent<>& CloudServices::Events::OnSaveCompleted() { return Touched().onSaveCompleted; }
CloudEvent<Text>& CloudServices::Events::OnUserIDChange() { return Touched().onUserIDChange; }
CloudEvent<>& CloudServices::Events::OnEmailRegistered() { return Touched().onEmailRegistered; }
CloudEvent<>& CloudServices::Events::OnEmailRegisterFailed() { return Touched().onEmailRegisterFailed; }
CloudEvent<>& CloudServices::Events::OnEmailSent() { return Touched().onEmailSent; }
CloudEvent<>& CloudServices::Events::OnEmailSendFailed() { return Touched().onEmailSendFailed; }
CloudEvent<Text>& CloudServices::Events::OnActivityFeedStringChange() { return Touched().onActivityFeedStringChange; }
CloudEvent<int32_t, Text>& CloudServices::Events::OnError() { return Touched().onError; }

// ---- [Account records]

Text CloudAccountInfo::UserID() const { return BorrowedUTF8(LATTICE_NATIVE(cloudAccountInfo_getUserID)(Types::ToHandle(this))); }
// Read from the library at each call and not stored, so a kept record shows its present values.
// There is no Use() here because records handed out by the slots have already passed through it.
Text CloudAccountInfo::UserName() const { return BorrowedUTF8(LATTICE_NATIVE(cloudAccountInfo_getUserName)(Types::ToHandle(this))); }
Text CloudAccountInfo::UserSocialID() const {
    return BorrowedUTF8(LATTICE_NATIVE(cloudAccountInfo_getUserSocialID)(Types::ToHandle(this)));
}
std::shared_ptr<HXKeyedDataBlob> CloudAccountInfo::SummaryStatus() const {
    // Null when the record has no summary blob.
    return BorrowedBlob(LATTICE_NATIVE(cloudAccountInfo_getSummaryStatus)(Types::ToHandle(this)));
}
std::string CloudAccountInfo::ToString() const {
    // Costs three foreign calls, one per property. The result starts with the type name and
    // handle, then the pairs, as in [UserID=..., UserName=..., UserSocialID=...].
    return Helpers::StringExtensions::ToStringParams(*this, {{"UserID", UserID()}, {"UserName", UserName()}, {"UserSocialID", UserSocialID()}});
}

}  // namespace Lattice::Cloud
