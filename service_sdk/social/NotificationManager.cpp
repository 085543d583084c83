#include "social/NotificationManager.h"

#include <cmath>
#include <ctime>

#include "bridge/Exceptions.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"

namespace Lattice::Notifications {

using Types::HXString;
using Types::NativeUTF8String;

// The local wall clock read through the C library's time zone rules (daylight saving
// included), to the whole second; the fraction is carried over unchanged.
NotificationTime::NotificationTime(const LocalDateTime local) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(local);
    const std::chrono::local_days day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss time(seconds - day);
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.tm_hour = static_cast<int>(time.hours().count());
    parts.tm_min = static_cast<int>(time.minutes().count());
    parts.tm_sec = static_cast<int>(time.seconds().count());
    parts.tm_isdst = -1;
    const std::time_t utc = std::mktime(&parts);
    utc_ = std::chrono::time_point_cast<std::chrono::microseconds>(Clock::from_time_t(utc)) + (local - seconds);
}

namespace {

void EnsureSetup() { PluginInterface::EnsureSetup(); }

// Seconds toward zero, to a signed 32-bit count (clamped at its ends).
int32_t WholeSeconds(const double seconds) {
    const double whole = std::trunc(seconds);
    if (!(whole > -2147483648.0)) return INT32_MIN;
    if (whole > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(whole);
}

// The user data as a native string the caller owns, or none for no text.
std::unique_ptr<HXString> UserDataString(const NotificationManager::Text& userData) {
    if (!userData) return nullptr;
    return std::make_unique<HXString>(userData);
}

intptr_t HandleOf(const std::unique_ptr<HXString>& text) { return text ? text->Ptr() : 0; }

// The library's two timed entries take the same arguments: when (a moment or a delay, in
// seconds), then the texts.
using ScheduleEntry = void (*)(const char*, int32_t, const char*, const char*, LatticeHandle);
void Schedule(const ScheduleEntry entry, const NotificationManager::Text identifier, const int32_t seconds,
              const NotificationManager::Text body, const NotificationManager::Text action,
              const NotificationManager::Text userData) {
    const NativeUTF8String id(identifier), text(body), act(action);
    const auto data = UserDataString(userData);
    entry(id.NativePtr(), seconds, text.NativePtr(), act.NativePtr(), HandleOf(data));
}

}  // namespace

void NotificationManager::ShowNotificationNow(const Text identifier, const Text body) { ShowNotificationNow(identifier, body, std::nullopt, std::nullopt); }
void NotificationManager::ShowNotificationNow(const Text identifier, const Text body, const Text action) {
    ShowNotificationNow(identifier, body, action, std::nullopt);
}
void NotificationManager::ShowNotificationNow(const Text identifier, const Text body, const Text action, const Text userData) {
    EnsureSetup();
    const NativeUTF8String id(identifier), text(body), act(action);
    const auto data = UserDataString(userData);
    LATTICE_NATIVE(hvNotifications_showNotificationNow)(id.NativePtr(), text.NativePtr(), act.NativePtr(), HandleOf(data));
}

void NotificationManager::ShowNotificationAtTime(const Text identifier, const NotificationTime timeToShow, const Text body) {
    ShowNotificationAtTime(identifier, timeToShow, body, std::nullopt, std::nullopt);
}
void NotificationManager::ShowNotificationAtTime(const Text identifier, const NotificationTime timeToShow, const Text body, const Text action) {
    ShowNotificationAtTime(identifier, timeToShow, body, action, std::nullopt);
}
void NotificationManager::ShowNotificationAtTime(const Text identifier, const NotificationTime timeToShow, const Text body,
                                                 const Text action, const Text userData) {
    EnsureSetup();
    Schedule(LATTICE_NATIVE(hvNotifications_showNotificationAtTime), identifier,
             WholeSeconds(PluginHelpers::MarshalToSecondsSinceEpoch(timeToShow.Utc())), body, action, userData);
}

void NotificationManager::ShowNotificationDelayed(const Text identifier, const Duration delayDuration, const Text body) {
    ShowNotificationDelayed(identifier, delayDuration, body, std::nullopt, std::nullopt);
}
void NotificationManager::ShowNotificationDelayed(const Text identifier, const Duration delayDuration, const Text body, const Text action) {
    ShowNotificationDelayed(identifier, delayDuration, body, action, std::nullopt);
}
void NotificationManager::ShowNotificationDelayed(const Text identifier, const Duration delayDuration, const Text body,
                                                  const Text action, const Text userData) {
    EnsureSetup();
    Schedule(LATTICE_NATIVE(hvNotifications_showNotificationDelayed), identifier, WholeSeconds(delayDuration.count()), body, action,
             userData);
}

void NotificationManager::CancelNotification(const Text identifier) {
    EnsureSetup();
    const NativeUTF8String id(identifier);
    LATTICE_NATIVE(hvNotifications_cancelNotification)(id.NativePtr());
}

void NotificationManager::CancelAllNotifications() {
    EnsureSetup();
    LATTICE_NATIVE(hvNotifications_cancelAllNotifications)();
}

int32_t NotificationManager::NotificationResponseCount() {
    EnsureSetup();
    return LATTICE_NATIVE(hvNotifications_getNotificationResponseCount)();
}

std::shared_ptr<NotificationResponse> NotificationManager::GetNotificationResponse(const int32_t responseIndex) {
    Helpers::Exceptions::CheckForValidRange("responseIndex", responseIndex, 0, std::max(0, NotificationResponseCount() - 1));
    return Helpers::HXObjectExtensions::SafeNull(
        std::make_shared<NotificationResponse>(LATTICE_NATIVE(hvNotifications_getNotificationResponse)(responseIndex)));
}

void NotificationManager::RegisterForRemoteNotifications(RemoteNotificationRegisterResultDelegate resultDelegate, const bool sandbox) {
    EnsureSetup();
    const int32_t callbackID = Helpers::DelegateWrapper::CacheDelegate<Helpers::DelegateShape::B>(
        [resultDelegate = std::move(resultDelegate)](const bool success) {
            if (resultDelegate) resultDelegate(success);
        },
        true);
    LATTICE_NATIVE(hvNotifications_registerForRemoteNotifications)(callbackID, sandbox ? 1 : 0);
}

// The first use registers for event 41; with nobody subscribed an event reads nothing.
Helpers::CloudEvent<std::optional<std::string>, std::optional<std::string>, std::shared_ptr<NotificationResponse>>&
NotificationManager::Events::OnNotificationResponse() {
    using Event = Helpers::CloudEvent<std::optional<std::string>, std::optional<std::string>, std::shared_ptr<NotificationResponse>>;
    static auto* const event = [] {
        auto* const e = new Event();
        Helpers::EventManager::RegisterEvent<Helpers::DelegateShape::PPP>(
            Helpers::EventManager::EventID::Notifications_OnNotificationResponse,
            [e](const intptr_t identifier, const intptr_t userData, const intptr_t response) {
                if (!e->HasHandlers()) return;
                e->Invoke(NativeUTF8String::ConvertFromNativeUTF8(reinterpret_cast<const char*>(identifier), false),
                          HXString(userData, false).Value(),
                          Helpers::HXObjectExtensions::SafeNull(std::make_shared<NotificationResponse>(response)));
            });
        return e;
    }();
    return *event;
}

std::optional<std::string> NotificationResponse::Identifier() const {
    return NativeUTF8String::ConvertFromNativeUTF8(LATTICE_NATIVE(hvNotificationResponse_getIdentifier)(Ptr()), false);
}
std::optional<std::string> NotificationResponse::UserData() const {
    return HXString(LATTICE_NATIVE(hvNotificationResponse_getUserData)(Ptr()), false).Value();
}
void NotificationResponse::MarkAsFinished() const { LATTICE_NATIVE(hvNotificationResponse_markAsFinished)(Ptr()); }

}  // namespace Lattice::Notifications
