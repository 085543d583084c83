#pragma once
// MinMaxRange<T>: the tuning ranges stored in every tuning asset, MinMaxRangeFloat and
// MinMaxRangeInt. Both bounds are inclusive for ContainsValue and ClampValue; random
// picks use the world's generator (one draw each).
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace RugbyBase {

template <class T>
struct MinMaxRange {
    T MinimumValue{};
    T MaximumValue{};

    constexpr MinMaxRange() = default;
    constexpr MinMaxRange(const T minimum, const T maximum) : MinimumValue(minimum), MaximumValue(maximum) {}
    constexpr bool operator==(const MinMaxRange&) const = default;
};

struct MinMaxRangeFloat : MinMaxRange<float> {
    using MinMaxRange<float>::MinMaxRange;

    // A uniform float between the bounds, both included.
    float PickRandom() const { return Engine::Random::Range(MinimumValue, MaximumValue); }
    float ClampValue(const float v) const { return Engine::Mathf::Clamp(v, MinimumValue, MaximumValue); }
    bool ContainsValue(const float v) const { return MinimumValue <= v && v <= MaximumValue; }
    float Lerp(const float t) const { return Engine::Mathf::Lerp(MinimumValue, MaximumValue, t); }
    float SmoothStep(const float t) const { return Engine::Mathf::SmoothStep(MinimumValue, MaximumValue, t); }
    float InverseLerp(const float v) const { return Engine::Mathf::InverseLerp(MinimumValue, MaximumValue, v); }
    float InverseLerpMirroredCenter(float v) const;

    // Reads {"MinimumValue": .., "MaximumValue": ..} from field `field` of an asset.
    static MinMaxRangeFloat Read(const Engine::AssetReader& reader, std::string_view field);
};

struct MinMaxRangeInt : MinMaxRange<std::int32_t> {
    using MinMaxRange<std::int32_t>::MinMaxRange;

    // A uniform integer in [min, max]: max can come out.
    std::int32_t PickRandomInclusiveInclusive() const {
        // max + 1 would overflow at the top of the range.
        const std::int32_t end = MaximumValue < std::numeric_limits<std::int32_t>::max() ? MaximumValue + 1 : MaximumValue;
        return Engine::Random::Range(MinimumValue, end);
    }
    // A uniform integer in [min, max): max never comes out.
    std::int32_t PickRandomInclusiveExclusive() const { return Engine::Random::Range(MinimumValue, MaximumValue); }
    std::int32_t ClampValue(const std::int32_t v) const { return Engine::Mathf::Clamp(v, MinimumValue, MaximumValue); }
    bool ContainsValue(const std::int32_t v) const { return MinimumValue <= v && v <= MaximumValue; }

    static MinMaxRangeInt Read(const Engine::AssetReader& reader, std::string_view field);
};

}  // namespace RugbyBase
