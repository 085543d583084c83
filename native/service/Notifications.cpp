// Local notifications and the responses to them. With no platform notification centre on
// this device, a local notification is stored (by identifier, a new one replacing the old)
// until it is cancelled; nobody can respond to one, so the list of responses stays empty.
// Remote registration needs a push service: it is answered false, once.
#include <optional>
#include <string>

#include "Cloud.h"
#include "Library.h"
#include "Objects.h"
#include "SocialStore.h"

using namespace LatticeNative;

namespace {

// Keeps a null text apart from an empty one in the stored notification.
std::optional<std::string> OptionalText(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Common end of the three show calls, which differ only in how they reach fireTime, an absolute
// time in seconds since 2001. The identifier is the key of the stored entry, so a call without one
// is logged and dropped.
void Store(const char* identifier, const int64_t fireTime, const char* body, const char* action, const LatticeHandle userData) {
    if (!Library::Alive()) return;
    if (identifier == nullptr) {
        Library::Get().Log(LogLevel::Warning, "A notification without an identifier is not shown.");
        return;
    }
    std::optional<std::string> data;
    // The text is copied out now, so the stored notification does not hold on to the handle. The
    // Lookup comes first because StringText gives an empty text for a handle that is no string,
    // which would look like real but empty data.
    if (Lookup<NativeString>(userData)) data = StringText(userData);
    // Taken only once the user data has been converted, and held while the store is changed. The
    // cancel and count calls take the same mutex.
    const std::lock_guard lock(Library::Get().Mutex());
    SocialStore::SaveNotification({identifier, fireTime, std::string(TextOf(body)), OptionalText(action), std::move(data)});
}

}  // namespace

extern "C" {

void hvNotifications_showNotificationNow(const char* identifier, const char* body, const char* action, const LatticeHandle userData) {
    Store(identifier, SecondsSince2001(), body, action, userData);
}

void hvNotifications_showNotificationAtTime(const char* identifier, const int32_t secondsSince2001, const char* body,
                                            const char* action, const LatticeHandle userData) {
    Store(identifier, secondsSince2001, body, action, userData);
}

void hvNotifications_showNotificationDelayed(const char* identifier, const int32_t delaySeconds, const char* body,
                                             const char* action, const LatticeHandle userData) {
    // The delay becomes an absolute time at the moment of the call: at second 1000 a delay of 60
    // is stored as 1060.
    Store(identifier, SecondsSince2001() + delaySeconds, body, action, userData);
}

// A null identifier is ignored without a log entry, unlike in Store.
void hvNotifications_cancelNotification(const char* identifier) {
    if (!Library::Alive() || identifier == nullptr) return;
    const std::lock_guard lock(Library::Get().Mutex());
    SocialStore::DeleteNotification(identifier);
}

void hvNotifications_cancelAllNotifications(void) {
    if (!Library::Alive()) return;
    const std::lock_guard lock(Library::Get().Mutex());
    SocialStore::DeleteAllNotifications();
}

// The count is fixed at 0, so a caller that loops over it never asks for a response; one that asks
// anyway gets the null handle.
int32_t hvNotifications_getNotificationResponseCount(void) { return 0; }
LatticeHandle hvNotifications_getNotificationResponse(int32_t) { return 0; }

// The answer is handed to RunOnWorker instead of being given inside this call. The callback is
// looked up when the job runs, and Alive is asked again there because the library may have gone
// down in the meantime.
void hvNotifications_registerForRemoteNotifications(const int32_t callbackID, int32_t) {
    if (!Library::Alive()) return;
    Library::Get().Log(LogLevel::Info, "Remote notifications are not available on this device.");
    Library::Get().RunOnWorker([callbackID] {
        const auto callback = Library::Get().Callbacks().b;
        if (callback != nullptr && Library::Alive()) callback(callbackID, 0);
    });
}

const char* hvNotificationResponse_getIdentifier(LatticeHandle) { return nullptr; }
LatticeHandle hvNotificationResponse_getUserData(LatticeHandle) { return 0; }
void hvNotificationResponse_markAsFinished(LatticeHandle) {}

// Gives 0 once the library is no longer alive, without touching the store.
int32_t hxDiagnostics_getScheduledNotificationCount(void) {
    if (!Library::Alive()) return 0;
    const std::lock_guard lock(Library::Get().Mutex());
    return SocialStore::NotificationCount();
}

}  // extern "C"
