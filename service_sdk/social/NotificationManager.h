#pragma once
// Lattice::Notifications: local notifications (now, at a time, after a delay), cancelling
// them, remote registration and the responses of the user. The library schedules and keeps
// everything; this facade converts texts, times and typed user data (JSON) and re-raises the
// response event. Response wrappers are made afresh at every lookup and every event.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "bridge/Exceptions.h"
#include "bridge/HXObject.h"
#include "bridge/PluginHelpers.h"
#include "cloud/CloudEvent.h"
#include "engine/Log.h"

namespace Lattice::Notifications {

// A wall-clock time of the device's own time zone.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;

// The time of a notification: a UTC time, or a local wall-clock time converted to UTC with
// the device's time zone, so either kind names the same moment.
class NotificationTime {
public:
    NotificationTime(DateTime utc) : utc_(utc) {}
    NotificationTime(LocalDateTime local);
    DateTime Utc() const { return utc_; }

private:
    DateTime utc_;
};

class NotificationResponse final : public Types::HXObject {
public:
    explicit NotificationResponse(intptr_t handle) : HXObject(handle, false) {}
    std::optional<std::string> Identifier() const;
    std::optional<std::string> UserData() const;
    // The user data read as a T; ArgumentException without user data, the JSON reader's
    // error for text that is not a T.
    template <class T>
    T ConvertUserData() const;
    void MarkAsFinished() const;
    std::string_view TypeName() const override { return "Lattice.Notifications.NotificationResponse"; }
};

template <class T>
concept JsonUserData = !std::is_convertible_v<const T&, std::string_view> &&
                       !std::is_convertible_v<const T&, std::optional<std::string_view>>;

class NotificationManager {
public:
    using RemoteNotificationRegisterResultDelegate = std::function<void(bool success)>;
    using Text = std::optional<std::string_view>;

    static void ShowNotificationNow(Text identifier, Text body);
    static void ShowNotificationNow(Text identifier, Text body, Text action);
    static void ShowNotificationNow(Text identifier, Text body, Text action, Text userData);
    template <JsonUserData T>
    static void ShowNotificationNow(Text identifier, Text body, Text action, const T& userData) {
        ShowNotificationNow(identifier, body, action, Text(EncodeToJSON(userData)));
    }

    static void ShowNotificationAtTime(Text identifier, NotificationTime timeToShow, Text body);
    static void ShowNotificationAtTime(Text identifier, NotificationTime timeToShow, Text body, Text action);
    static void ShowNotificationAtTime(Text identifier, NotificationTime timeToShow, Text body, Text action, Text userData);
    template <JsonUserData T>
    static void ShowNotificationAtTime(Text identifier, NotificationTime timeToShow, Text body, Text action, const T& userData) {
        ShowNotificationAtTime(identifier, timeToShow, body, action, Text(EncodeToJSON(userData)));
    }

    using Duration = std::chrono::duration<double>;
    static void ShowNotificationDelayed(Text identifier, Duration delayDuration, Text body);
    static void ShowNotificationDelayed(Text identifier, Duration delayDuration, Text body, Text action);
    static void ShowNotificationDelayed(Text identifier, Duration delayDuration, Text body, Text action, Text userData);
    template <JsonUserData T>
    static void ShowNotificationDelayed(Text identifier, Duration delayDuration, Text body, Text action, const T& userData) {
        ShowNotificationDelayed(identifier, delayDuration, body, action, Text(EncodeToJSON(userData)));
    }

    static void CancelNotification(Text identifier);
    static void CancelAllNotifications();

    // Read live at every access.
    static int32_t NotificationResponseCount();
    // Range-tested against 0 .. max(0, count - 1); none for a zero handle.
    static std::shared_ptr<NotificationResponse> GetNotificationResponse(int32_t responseIndex);
    // The responses from the last down to the first, each looked up as the pass reaches it.
    class ResponseSequence {
    public:
        class Iterator {
        public:
            using value_type = std::shared_ptr<NotificationResponse>;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            explicit Iterator(int32_t index) : index_(index) { Load(); }
            const value_type& operator*() const { return current_; }
            Iterator& operator++() {
                --index_;
                Load();
                return *this;
            }
            bool operator==(const Iterator& other) const { return index_ < 0 && other.index_ < 0; }

        private:
            void Load() { current_ = index_ >= 0 ? GetNotificationResponse(index_) : nullptr; }
            int32_t index_ = -1;
            value_type current_;
        };
        Iterator begin() const { return Iterator(NotificationResponseCount() - 1); }
        Iterator end() const { return Iterator(); }
    };
    static ResponseSequence NotificationResponses() { return {}; }

    // The result arrives once, later, on the main thread.
    static void RegisterForRemoteNotifications(RemoteNotificationRegisterResultDelegate resultDelegate, bool sandbox);

    class Events {
    public:
        using NotificationResponseEventDelegate =
            std::function<void(std::optional<std::string> identifier, std::optional<std::string> userData,
                               std::shared_ptr<NotificationResponse> response)>;
        template <class T>
        using NotificationJSONResponseEventDelegate =
            std::function<void(std::optional<std::string> identifier, T userData, std::shared_ptr<NotificationResponse> response)>;

        // Subscribing first registers for the library's response event.
        static Helpers::CloudEvent<std::optional<std::string>, std::optional<std::string>, std::shared_ptr<NotificationResponse>>&
        OnNotificationResponse();

        // A handler that reads the response's user data as a T before calling the given one.
        // User data that is not a T is outside data: it is logged and the handler skipped,
        // never thrown through the pump.
        template <class T>
        static NotificationResponseEventDelegate CreateJSONDecoderEventDelegate(NotificationJSONResponseEventDelegate<T> jsonResponseDelegate) {
            OnNotificationResponse();
            return [jsonResponseDelegate = std::move(jsonResponseDelegate)](const std::optional<std::string>& identifier,
                                                                          const std::optional<std::string>&,
                                                                          const std::shared_ptr<NotificationResponse>& response) {
                if (!jsonResponseDelegate) return;
                if (!response) {
                    Engine::Log::Warning("A notification response without a response object has no user data to read.");
                    return;
                }
                std::optional<T> decoded;
                try {
                    decoded = response->ConvertUserData<T>();
                } catch (const std::exception& error) {
                    Engine::Log::Warning("The user data of notification '" + identifier.value_or("") +
                                         "' is not readable: " + error.what());
                    return;
                }
                jsonResponseDelegate(identifier, std::move(*decoded), response);
            };
        }
    };

    template <class T>
    static std::string EncodeToJSON(const T& userData) {
        return nlohmann::json(userData).dump();
    }
};

template <class T>
T NotificationResponse::ConvertUserData() const {
    const auto text = UserData();
    if (!text) throw ArgumentException("Value cannot be null.", "userData");
    return nlohmann::json::parse(*text).get<T>();
}

}  // namespace Lattice::Notifications
