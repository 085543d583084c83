#include "players/PlayerLimits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace RugbyBase {

uint8_t GeneralLimits::GetCondition(const PlayerData& playerData, const float distance) const {
    const float factor = Attr::ReverseLerp(playerData.Stamina, ConditionStaminaFactorRange);
    const float condition = static_cast<float>(InitialCondition) -
                            factor * distance * (ConditionWeightMultiplier * playerData.Weight);
    const float clamped = Engine::Mathf::Clamp(condition, static_cast<float>(MinimumCondition),
                                               static_cast<float>(InitialCondition));
    return static_cast<uint8_t>(Engine::Mathf::Clamp(Engine::Mathf::RoundHalfToEven(clamped), 0.0f, 255.0f));
}

float GeneralLimits::ConditionHeldUpTo(const PlayerData& playerData, const float distance) const {
    // The loss, factor * distance * perKilogram, never falls as the distance grows while both
    // terms are finite and not negative (a product by a non-negative term keeps the order of its
    // inputs, rounding included), and so long as it stays finite no step after it (subtracting,
    // clamping between ordered bounds, rounding) turns that order round: the condition only falls
    // or stays. The distances giving one condition are then a span, whose end is found by halving
    // over the float values (ordered as their bits, for non-negative ones).
    const float factor = Attr::ReverseLerp(playerData.Stamina, ConditionStaminaFactorRange);
    const float perKilogram = ConditionWeightMultiplier * playerData.Weight;
    const float limit = distance + kConditionSpan;
    if (std::signbit(distance) || !std::isfinite(limit) || !(factor >= 0.0f) || !(perKilogram >= 0.0f) ||
        !std::isfinite(factor * limit * perKilogram) || MinimumCondition > InitialCondition) {
        return distance;
    }
    const uint8_t condition = GetCondition(playerData, distance);
    uint32_t held = std::bit_cast<uint32_t>(distance);  // gives the condition
    uint32_t beyond = std::bit_cast<uint32_t>(limit) + 1u;  // past the search, or gives another one
    while (beyond - held > 1u) {
        const uint32_t middle = held + (beyond - held) / 2u;
        if (GetCondition(playerData, std::bit_cast<float>(middle)) == condition) {
            held = middle;
        } else {
            beyond = middle;
        }
    }
    return std::bit_cast<float>(held);
}

uint8_t GeneralLimits::GetScaledStat(const uint8_t condition, const uint8_t baseStat) const {
    const float scaled = static_cast<float>(baseStat) * Attr::Lerp(condition, ConditionStatScaleRange);
    return static_cast<uint8_t>(Engine::Mathf::Clamp(Engine::Mathf::RoundHalfToEven(scaled), 0.0f, 255.0f));
}

}  // namespace RugbyBase
