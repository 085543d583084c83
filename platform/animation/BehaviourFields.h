#pragma once
// Strict reading of a behaviour's authored fields (see StateMachineBehaviour::Configure).
// An absent field keeps the value it has; a field of the wrong kind is an error naming
// the asset, the attachment and the field. The loader rejects any field that no
// Configure of the class chain read.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "animation/StateMachineBehaviour.h"

namespace Engine::Animation {

class BehaviourFields {
public:
    BehaviourFields(const BehaviourConfig& config, std::string& error) : config_(config), error_(error) {}

    bool Read(std::string_view key, std::string& value);
    bool Read(std::string_view key, int32_t& value);
    bool Read(std::string_view key, float& value);
    bool Read(std::string_view key, bool& value);
    // The raw field, or null when absent; marks it read.
    const nlohmann::json* Get(std::string_view key);
    // Reports a problem with a field; returns false.
    bool Fail(std::string_view key, std::string_view problem);

private:
    const BehaviourConfig& config_;
    std::string& error_;
};

}  // namespace Engine::Animation
