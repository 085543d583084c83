#pragma once
// RandomExtensions: a random element of a collection, or a random declared value of an
// enumeration, from the world's generator. A pick from a non-empty collection
// draws once (Random::Range(0, count)); an empty collection gives none and draws nothing.
//
// Enumerations list their declared values for RandomPickEnumValue by specialising EnumValues:
//   template <> struct RugbyBase::EnumValues<LineoutLength> {
//       static constexpr std::array values{LineoutLength::Short, LineoutLength::Middle, LineoutLength::Long};
//   };
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/Random.h"

namespace RugbyBase {

template <class E>
struct EnumValues;  // specialise with `static constexpr std::array values{...}`

struct RandomExtensions {
    template <class T>
    static std::optional<T> RandomPick(const std::span<const T> items) {
        if (items.empty()) return std::nullopt;
        return items[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static std::optional<T> RandomPick(const std::vector<T>& items) {
        return RandomPick(std::span<const T>(items));
    }
    template <class T, std::size_t N>
    static std::optional<T> RandomPick(const std::array<T, N>& items) {
        return RandomPick(std::span<const T>(items));
    }
    // One of the arguments.
    template <class T, class... Rest>
    static std::optional<T> RandomPickParams(const T& first, const Rest&... rest) {
        const std::array<T, 1 + sizeof...(Rest)> items{first, static_cast<T>(rest)...};
        return RandomPick(std::span<const T>(items));
    }
    // One of the declared values of E, each equally likely.
    template <class E>
    static E RandomPickEnumValue() {
        constexpr auto& values = EnumValues<E>::values;
        static_assert(!values.empty(), "an enumeration has at least one value");
        return values[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(values.size())))];
    }
};

}  // namespace RugbyBase
