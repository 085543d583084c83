#pragma once
// Lattice::Analytics::CustomEvent: a named analytics event with a few named values, sent to
// the library as a native dictionary. Attributes keep the order their names were first
// added since the last clear; setting a name again replaces its value in place, whatever
// its type. Each send builds a new dictionary, which the send hands back to the library.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Lattice::Analytics {

// A stored value read as another type.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CustomEvent final {
public:
    // An attribute's value: an int, a float, or a text (which may be missing).
    using Value = std::variant<int32_t, float, std::optional<std::string>>;

    explicit CustomEvent(std::string eventName) : eventName_(std::move(eventName)) {}

    const std::string& EventName() const { return eventName_; }

    void AddAttribute(std::string_view attributeName, int32_t value) { Set(attributeName, value); }
    void AddAttribute(std::string_view attributeName, float value) { Set(attributeName, value); }
    void AddAttribute(std::string_view attributeName, const std::optional<std::string_view>& value) {
        Set(attributeName, value ? std::optional<std::string>(std::string(*value)) : std::nullopt);
    }
    void AddAttribute(std::string_view attributeName, const char* value) {
        AddAttribute(attributeName, value != nullptr ? std::optional<std::string_view>(value) : std::nullopt);
    }

    // The value as a T (int32_t, float or std::optional<std::string>), or T's default when the
    // name is absent; InvalidCastException for a value of another type.
    template <class T>
    T GetAttribute(std::string_view attributeName) const {
        for (const auto& [name, value] : attributes_) {
            if (name != attributeName) continue;
            if (const T* typed = std::get_if<T>(&value)) return *typed;
            throw InvalidCastException("The attribute " + name + " does not hold a value of the type asked for.");
        }
        return T{};
    }

    const std::vector<std::pair<std::string, Value>>& Attributes() const { return attributes_; }
    void ClearAttributes() { attributes_.clear(); }
    // Sends the current attributes; they stay set afterwards.
    void SendEvent() const;

private:
    void Set(std::string_view attributeName, Value value) {
        for (auto& [name, stored] : attributes_) {
            if (name == attributeName) {
                stored = std::move(value);
                return;
            }
        }
        attributes_.emplace_back(std::string(attributeName), std::move(value));
    }

    const std::string eventName_;
    std::vector<std::pair<std::string, Value>> attributes_;
};

}  // namespace Lattice::Analytics
