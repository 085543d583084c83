// What the service's JSON data files share when they check a document: a field's path for the
// error that names it, and the error a loader throws with that path.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace LatticeNative::JsonFieldPaths {

struct LoadError {
    std::string field;
    std::string problem;
};

inline std::string Child(const std::string& path, const std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

inline std::string Indexed(const std::string& path, const char* const name, const std::size_t index) {
    return Child(path, name) + "[" + std::to_string(index) + "]";
}

// Refuses a value that is not an object, or an object with a key outside `known`.
inline void CheckKeys(const nlohmann::json& object, const std::string& path,
                      const std::initializer_list<std::string_view> known) {
    if (!object.is_object()) throw LoadError{path, "must be an object"};
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) throw LoadError{Child(path, key), "is not a known field"};
    }
}

}  // namespace LatticeNative::JsonFieldPaths
