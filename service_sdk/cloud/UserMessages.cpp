/*
 * Wraps the native library's user messages in UserMessage objects, checks their JSON payloads and
 * sends encoded messages to one user or to friends. GetMessages and the received event both turn a
 * native handle into a wrapper through GetOrSetUserMessage, so they share one process-wide cache.
 * GetPayload, in the header, passes a payload through DecodePayload, converts it, then lets
 * MatchesStrictly compare the document with what the converted value writes back. The manager's
 * native calls need the plugin set up first, which the first use of the cache does.
 */
#include "cloud/UserMessages.h"

#include <cmath>
#include <limits>
#include <mutex>

#include "bridge/NativeCallbacks.h"
#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "cloud/NativeText.h"
#include "engine/Log.h"

namespace Lattice::Cloud::UserMessaging {

namespace {

using Json = nlohmann::json;

// Thrown out of the parse callback to stop the parser at once; returning false there would only
// drop a value and carry on. It is not a Json::exception, so DecodePayload can report depth apart
// from bad JSON.
struct TooDeep {};

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
// Setup runs inside the initializer, so it must not come back into Cache() on the same thread.
Helpers::ObjectFlatCache<UserMessage>& Cache() {
    static auto* const cache = [] {
        auto* const made = new Helpers::ObjectFlatCache<UserMessage>(false);
        PluginInterface::EnsureSetup();
        return made;
    }();
    return *cache;
}

// Only holds the handlers. The link to the native event is made in Events::OnReceived.
Helpers::CloudEvent<std::shared_ptr<UserMessage>>& RawReceived() {
    static auto* const event = new Helpers::CloudEvent<std::shared_ptr<UserMessage>>();
    return *event;
}

// The parser stores 3 as unsigned while a signed field writes it as signed. Both count as whole,
// so the two still match.
bool IsWholeNumber(const Json& value) { return value.is_number_integer() || value.is_number_unsigned(); }

}  // namespace

// On refusal the result is empty and `error` holds the end of a sentence for the log; on success
// `error` is left untouched. An empty text is not a missing payload: it reaches the parser and
// fails there.
std::optional<Json> DecodePayload(const std::optional<std::string>& payload, std::string& error) {
    if (!payload) {
        error = "it has no payload";
        return std::nullopt;
    }
    // Checked before parsing, so an oversized text costs no parsing work. Exactly 65536 bytes
    // still passes.
    if (payload->size() > kMaxPayloadBytes) {
        error = "it is larger than " + std::to_string(kMaxPayloadBytes) + " bytes";
        return std::nullopt;
    }
    try {
        return Json::parse(*payload, [](const int depth, Json::parse_event_t, Json&) {
            // The outermost container starts at depth 0 and its members are at depth 1. A value
            // inside 16 nested arrays is at depth 16 and passes; one inside 17 is refused.
            if (depth > kMaxPayloadDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        error = "it nests deeper than " + std::to_string(kMaxPayloadDepth) + " levels";
    } catch (const Json::exception& failure) {
        error = std::string("it is not valid JSON: ") + failure.what();
    }
    return std::nullopt;
}

// The comparison is not symmetric: the kind of `written` picks the rule that `received` must meet.
// Swapping the arguments would change the result for numbers.
bool MatchesStrictly(const Json& received, const Json& written) {
    if (written.is_object()) {
        // Equal sizes plus every written key being found rules out extra keys: {"a":1,"b":2}
        // against {"a":1} fails here, and {"b":1} fails at the lookup.
        if (!received.is_object() || received.size() != written.size()) return false;
        for (const auto& [key, value] : written.items()) {
            const auto it = received.find(key);
            if (it == received.end() || !MatchesStrictly(*it, value)) return false;
        }
        return true;
    }
    if (written.is_array()) {
        if (!received.is_array() || received.size() != written.size()) return false;
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (!MatchesStrictly(received[i], written[i])) return false;
        }
        return true;
    }
    // A whole number stays whole: 1.5 read into an integer field is refused, not rounded.
    if (IsWholeNumber(written)) return IsWholeNumber(received) && received == written;
    if (written.is_number_float()) {
        // A float field may come as a double of more digits than the float keeps.
        return received.is_number() &&
               (received.get<double>() == written.get<double>() || static_cast<float>(received.get<double>()) == static_cast<float>(written.get<double>()));
    }
    return received.type() == written.type() && received == written;
}

void LogRefusedPayload(const std::optional<std::string>& messageID, const std::string_view reason) {
    Engine::Log::Warning("The payload of user message '" + messageID.value_or("") + "' was refused: " + std::string(reason));
}

// ---- [UserMessage]

std::optional<std::string> UserMessage::ID() {
    return Helpers::FieldCache::GetSetValue(id_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudUserMessage_getID)(Ptr())); });
}
std::optional<std::string> UserMessage::Type() {
    return Helpers::FieldCache::GetSetValue(type_, [this] { return BorrowedString(LATTICE_NATIVE(hxCloudUserMessage_getType)(Ptr())); });
}
std::optional<std::string> UserMessage::Payload() {
    // Read with OwnedString, while the other texts here use BorrowedString. The helper has to
    // match who owns the buffer the native entry returns.
    return Helpers::FieldCache::GetSetValue(payload_, [this] { return OwnedString(LATTICE_NATIVE(hxCloudUserMessage_getPayloadR)(Ptr())); });
}
DateTime UserMessage::ExpiryTime() {
    return Helpers::FieldCache::GetSetValue(expiryTime_, [this] {
        // The optional lets the field tell "not read yet" from a time already read, whatever that
        // time is.
        return std::optional<DateTime>(TimeFromSeconds(LATTICE_NATIVE(hxCloudUserMessage_getExpiryTime)(Ptr())));
    });
}
DateTime UserMessage::SentTime() {
    return Helpers::FieldCache::GetSetValue(sentTime_, [this] {
        return std::optional<DateTime>(TimeFromSeconds(LATTICE_NATIVE(hxCloudUserMessage_getSentTime)(Ptr())));
    });
}
std::optional<std::string> UserMessage::SendingUserID() {
    return Helpers::FieldCache::GetSetValue(sendingUserID_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudUserMessage_getSendingUserID)(Ptr()));
    });
}
std::optional<std::string> UserMessage::SendingUserName() {
    return Helpers::FieldCache::GetSetValue(sendingUserName_, [this] {
        return BorrowedString(LATTICE_NATIVE(hxCloudUserMessage_getSendingUserName)(Ptr()));
    });
}
// Not kept in a field, so each call gives the library's current answer.
bool UserMessage::MarkedForDelete() const { return LATTICE_NATIVE(hxCloudUserMessage_isMarkedForDelete)(Ptr()) != 0; }
bool UserMessage::RemoveMessage() const { return LATTICE_NATIVE(hxCloudUserMessage_removeMessage)(Ptr()) != 0; }
std::string UserMessage::ToString() const {
    // The getters fill the cached fields and so are not const; printing a message can therefore
    // write to it.
    auto& self = const_cast<UserMessage&>(*this);
    return Helpers::StringExtensions::ToStringParams(*this, {{"ID", self.ID()},
                                                             {"Type", self.Type()},
                                                             {"ExpiryTime", DateText(self.ExpiryTime())},
                                                             {"SentTime", DateText(self.SentTime())},
                                                             {"SendingUserID", self.SendingUserID()},
                                                             {"SendingUserName", self.SendingUserName()},
                                                             {"MarkedForDelete", FlagText(MarkedForDelete())},
                                                             {"Payload", self.Payload()}});
}

Helpers::CloudEvent<std::shared_ptr<UserMessage>>& UserMessage::Events::OnReceived() {
    static std::once_flag registered;
    // Registration waits for the first use of the event. Should setup or registration throw,
    // call_once leaves the flag unset and the next call tries again.
    std::call_once(registered, [] {
        PluginInterface::EnsureSetup();
        Helpers::EventManager::RegisterEvent(Helpers::EventManager::EventID::Cloud_OnUserMessageReceived,
                                             Helpers::ForwardHandle(RawReceived(), &UserMessagingManager::GetOrSetUserMessage));
    });
    return RawReceived();
}

// ---- [UserMessagingManager]

bool UserMessagingManager::HasPendingUserMessages(const Text& ofType) {
    // Called for its side effect: the plugin is set up before the native entry is reached. The
    // send methods and GetMessages rely on the same step.
    Cache();
    // No type means messages of any type. An empty text is still a type and goes to the filtered
    // entry.
    if (!ofType) return LATTICE_NATIVE(cloudServices_hasPendingUserMessages)() != 0;
    const Types::NativeUTF8String type(ofType);
    return LATTICE_NATIVE(cloudServices_hasPendingUserMessagesOfType)(type.NativePtr()) != 0;
}

Helpers::LazySequence<UserMessage> UserMessagingManager::GetMessages(const Text& ofType) {
    Cache();
    // The sequence is read after this method returns, when the caller's string_view may already be
    // gone, so the type is copied into a string that the lambdas own.
    const std::optional<std::string> type = ofType ? std::optional<std::string>(*ofType) : std::nullopt;
    return Helpers::LazySequence<UserMessage>([type] {
        Helpers::NativeArrayPass<UserMessage>::Hooks hooks;
        hooks.fetch = [type](int32_t& length) -> const intptr_t* {
            if (!type) return LATTICE_NATIVE(cloudServices_getMessagesR)(&length);
            const Types::NativeUTF8String name(*type);
            return LATTICE_NATIVE(cloudServices_getMessagesOfTypeR)(name.NativePtr(), &length);
        };
        hooks.wrap = &GetOrSetUserMessage;
        return std::make_shared<Helpers::NativeArrayPass<UserMessage>>(std::move(hooks));
    });
}

int64_t UserMessagingManager::LifetimeSeconds(const Lifetime lifetime) {
    const double seconds = std::trunc(lifetime.count());
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    // Infinities are caught by the bounds.
    if (std::isnan(seconds)) return 0;
    // 2^63 is exactly representable; anything at or beyond it is the bound, not overflow.
    if (seconds >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    // Together with the test above, this keeps the cast within the int64 range. Inside it, 1.9
    // gives 1 and -1.9 gives -1.
    if (seconds <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(seconds);
}

void UserMessagingManager::SendEncodedToUser(const Text& userID, const Text& messageType, const std::string& json,
                                             const Lifetime lifetime, const Text& pushMessageID, const bool overwriteIfExists) {
    Cache();
    // These converted strings are locals so that their pointers stay valid until the native call
    // returns.
    const Types::NativeUTF8String type(messageType);
    const Types::NativeUTF8String payload(json);
    const Types::NativeUTF8String push(pushMessageID);
    const Types::HXString user(userID);
    LATTICE_NATIVE(cloudServices_sendMessageToUser)(user.Ptr(), type.NativePtr(), payload.NativePtr(), LifetimeSeconds(lifetime),
                                                    push.NativePtr(), overwriteIfExists ? 1 : 0);
}

void UserMessagingManager::SendEncodedToFriends(const Text& messageType, const std::string& json, const Lifetime lifetime,
                                                const Text& pushMessageID, const bool overwriteIfExists) {
    Cache();
    const Types::NativeUTF8String type(messageType);
    const Types::NativeUTF8String payload(json);
    const Types::NativeUTF8String push(pushMessageID);
    LATTICE_NATIVE(cloudServices_sendMessageToFriends)(type.NativePtr(), payload.NativePtr(), LifetimeSeconds(lifetime), push.NativePtr(),
                                                       overwriteIfExists ? 1 : 0);
}

std::shared_ptr<UserMessage> UserMessagingManager::GetOrSetUserMessage(const intptr_t handle) {
    // The lambda runs only when the handle has no wrapper yet, so repeated deliveries of one
    // handle share an object and its fields already read. The wrapper is made with
    // releaseOnFinalize false.
    return Cache().GetOrAddCachedObject(handle, [](const intptr_t h) { return std::make_shared<UserMessage>(h, false); });
}
Helpers::ObjectFlatCache<UserMessage>& UserMessagingManager::UserMessageCache() { return Cache(); }

}  // namespace Lattice::Cloud::UserMessaging
