#include "players/PlayerLimits.h"

#include <algorithm>

namespace RugbyBase {

uint8_t GeneralLimits::GetCondition(const PlayerData& playerData, const float distance) const {
    const float factor = Attr::ReverseLerp(playerData.Stamina, ConditionStaminaFactorRange);
    const float condition = static_cast<float>(InitialCondition) -
                            factor * distance * (ConditionWeightMultiplier * playerData.Weight);
    const float clamped = Engine::Mathf::Clamp(condition, static_cast<float>(MinimumCondition),
                                               static_cast<float>(InitialCondition));
    return static_cast<uint8_t>(Engine::Mathf::Clamp(Engine::Mathf::RoundHalfToEven(clamped), 0.0f, 255.0f));
}

uint8_t GeneralLimits::GetScaledStat(const uint8_t condition, const uint8_t baseStat) const {
    const float scaled = static_cast<float>(baseStat) * Attr::Lerp(condition, ConditionStatScaleRange);
    return static_cast<uint8_t>(Engine::Mathf::Clamp(Engine::Mathf::RoundHalfToEven(scaled), 0.0f, 255.0f));
}

}  // namespace RugbyBase
