/*
 * Turns authored JSON fields into typed values. The Read overloads fetch their field through Get,
 * which also records the key as consumed, then check its JSON kind before assigning. An absent
 * field counts as success, while a failed check goes through Fail and leaves the caller's value
 * untouched.
 */
#include "animation/BehaviourFields.h"

#include <cmath>

namespace Engine::Animation {

const nlohmann::json* BehaviourFields::Get(const std::string_view key) {
    const auto it = config_.fields.find(key);
    if (it == config_.fields.end()) return nullptr;
    // Recorded before any kind check, so a mistyped field still counts as read; reading a key
    // twice lists it twice.
    if (config_.consumedKeys != nullptr) config_.consumedKeys->emplace_back(key);
    return &*it;
}

bool BehaviourFields::Fail(const std::string_view key, const std::string_view problem) {
    // Replaces any earlier message: where "a: b" and key "speed" give "a: b.speed: " plus the
    // problem.
    error_ = std::string(config_.where) + "." + std::string(key) + ": " + std::string(problem);
    return false;
}

bool BehaviourFields::Read(const std::string_view key, std::string& value) {
    const nlohmann::json* field = Get(key);
    if (field == nullptr) return true;
    if (!field->is_string()) return Fail(key, "expected a string");
    value = field->get<std::string>();
    return true;
}

bool BehaviourFields::Read(const std::string_view key, int32_t& value) {
    const nlohmann::json* field = Get(key);
    if (field == nullptr) return true;
    // A JSON 2.0 is refused, since it is stored as floating point.
    if (!field->is_number_integer()) return Fail(key, "expected an integer");
    const int64_t v = field->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return Fail(key, "integer out of range");
    value = static_cast<int32_t>(v);
    return true;
}

bool BehaviourFields::Read(const std::string_view key, float& value) {
    const nlohmann::json* field = Get(key);
    if (field == nullptr) return true;
    // Integers pass too, so 2 reads as 2.0.
    if (!field->is_number()) return Fail(key, "expected a number");
    const double v = field->get<double>();
    if (!std::isfinite(v)) return Fail(key, "expected a finite number");
    value = static_cast<float>(v);
    return true;
}

bool BehaviourFields::Read(const std::string_view key, bool& value) {
    const nlohmann::json* field = Get(key);
    if (field == nullptr) return true;
    if (!field->is_boolean()) return Fail(key, "expected true or false");
    value = field->get<bool>();
    return true;
}

}  // namespace Engine::Animation
