/*
 * Averages a player's skill bytes and joins the two parts of the name.
 */
#include "players/PlayerData.h"

#include <array>

namespace RugbyBase {

float PlayerData::Overall() const {
    const std::array<uint8_t, 7> skills = {TackleSkill, Speed, Stamina, Technique, Kicking, Power, Mental};
    return GetAverageStat(skills);
}

float PlayerData::GetAverageStat(const std::span<const uint8_t> stats) {
    // Without this an empty span would divide zero by zero and return NaN, which spreads through
    // later arithmetic.
    if (stats.empty()) return 0.0f;
    float sum = 0.0f;
    for (const uint8_t stat : stats) sum += static_cast<float>(stat);
    return sum / static_cast<float>(stats.size());
}

std::string PlayerData::FullName() const {
    std::string name;
    name.reserve(FirstName.size() + LastName.size() + 1);
    name.append(FirstName).append(1, ' ').append(LastName);
    return name;
}

}  // namespace RugbyBase
