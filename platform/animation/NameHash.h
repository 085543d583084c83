#pragma once
// The one name hash of the animation layer. Parameter, state, tag and event names
// are looked up by it, and authored data that stores hashes (baked key-event times)
// is baked with it, so authoring and lookup always agree.
#include <cstdint>
#include <string_view>

namespace Engine::Animation {

// 32-bit FNV-1a over the bytes of the name, read as a signed integer.
constexpr int32_t StringToHash(const std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace Engine::Animation
