#pragma once
// Lattice::Cloud::UserMessaging: messages from one player to another, of a named type with
// a JSON payload, sent to one user or to all of the user's friends; the library delivers,
// stores and expires them.
//
//   UserMessagingManager::SendMessageToUser("user-id", "Challenge", Challenge{3, 21}, std::chrono::hours(24));
//   for (const auto& message : UserMessagingManager::GetMessages("Challenge")) {
//       if (const auto challenge = message->GetPayload<Challenge>()) ...   // none: refused and logged
//   }
//
// A payload comes from another player, so it is outside input: it is decoded only when it
// is within kMaxPayloadBytes and kMaxPayloadDepth, and accepted only when it is exactly the
// form T writes (the same fields, integers where T has integers, no extra fields). Anything
// else gives no value and a logged warning, never an error thrown into the game.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/Caches.h"
#include "bridge/HXObject.h"
#include "bridge/PluginHelpers.h"
#include "cloud/CloudEvent.h"
#include "cloud/LazySequence.h"

namespace Lattice::Cloud::UserMessaging {

using Text = std::optional<std::string_view>;

constexpr std::size_t kMaxPayloadBytes = 64 * 1024;
constexpr int kMaxPayloadDepth = 16;

// The document of a payload within the limits, or none with the reason in `error`.
std::optional<nlohmann::json> DecodePayload(const std::optional<std::string>& payload, std::string& error);
// True when `received` has exactly the shape and types of `written` (what T writes).
bool MatchesStrictly(const nlohmann::json& received, const nlohmann::json& written);
void LogRefusedPayload(const std::optional<std::string>& messageID, std::string_view reason);

class UserMessage final : public Types::HXObject {
public:
    UserMessage(intptr_t handle, bool releaseOnFinalize) : HXObject(handle, releaseOnFinalize) {}

    // Read once; a missing text is asked for again at the next read.
    std::optional<std::string> ID();
    std::optional<std::string> Type();
    std::optional<std::string> Payload();
    DateTime ExpiryTime();
    DateTime SentTime();
    std::optional<std::string> SendingUserID();
    std::optional<std::string> SendingUserName();
    bool MarkedForDelete() const;
    bool RemoveMessage() const;
    std::string ToString() const override;
    std::string_view TypeName() const override { return "Lattice.Cloud.UserMessaging.UserMessage"; }

    // The payload as a T (nlohmann from_json and to_json), or none, logged, when it is
    // missing, too large, not JSON or not exactly a T.
    template <class T>
    std::optional<T> GetPayload() {
        std::string error;
        const std::optional<nlohmann::json> document = DecodePayload(Payload(), error);
        if (!document) {
            LogRefusedPayload(ID(), error);
            return std::nullopt;
        }
        try {
            T value = document->template get<T>();
            if (MatchesStrictly(*document, nlohmann::json(value))) return value;
            error = "it is not exactly the form of the expected type";
        } catch (const nlohmann::json::exception& failure) {
            error = failure.what();
        }
        LogRefusedPayload(ID(), error);
        return std::nullopt;
    }

    class Events {
    public:
        // Touching it registers the library's message-received event, once.
        static Helpers::CloudEvent<std::shared_ptr<UserMessage>>& OnReceived();
    };

private:
    std::optional<std::string> id_;
    std::optional<std::string> type_;
    std::optional<std::string> payload_;
    std::optional<DateTime> expiryTime_;
    std::optional<DateTime> sentTime_;
    std::optional<std::string> sendingUserID_;
    std::optional<std::string> sendingUserName_;
};

class UserMessagingManager {
public:
    using Lifetime = std::chrono::duration<double>;

    static bool HasPendingUserMessages(const Text& ofType = std::nullopt);
    static Helpers::LazySequence<UserMessage> GetMessages(const Text& ofType = std::nullopt);

    // The payload is written as JSON first: an error writing it passes to the caller and
    // nothing is sent. A missing user id is a NullReferenceException; nothing is sent.
    template <class T>
    static void SendMessageToUser(const Text& userID, const Text& messageType, const T& payload, const Lifetime lifetime,
                                  const Text& pushMessageID = std::nullopt, const bool overwriteIfExists = false) {
        const std::string json = nlohmann::json(payload).dump();
        SendEncodedToUser(userID, messageType, json, lifetime, pushMessageID, overwriteIfExists);
    }
    template <class T>
    static void SendMessageToFriends(const Text& messageType, const T& payload, const Lifetime lifetime,
                                     const Text& pushMessageID = std::nullopt, const bool overwriteIfExists = false) {
        const std::string json = nlohmann::json(payload).dump();
        SendEncodedToFriends(messageType, json, lifetime, pushMessageID, overwriteIfExists);
    }

    // Whole seconds, truncated toward zero, in 64 bits (beyond them, the nearest bound).
    static int64_t LifetimeSeconds(Lifetime lifetime);
    static std::shared_ptr<UserMessage> GetOrSetUserMessage(intptr_t handle);
    static Helpers::ObjectFlatCache<UserMessage>& UserMessageCache();

private:
    static void SendEncodedToUser(const Text& userID, const Text& messageType, const std::string& json, Lifetime lifetime,
                                  const Text& pushMessageID, bool overwriteIfExists);
    static void SendEncodedToFriends(const Text& messageType, const std::string& json, Lifetime lifetime,
                                     const Text& pushMessageID, bool overwriteIfExists);
};

}  // namespace Lattice::Cloud::UserMessaging
