#pragma once
// What a player's star rating asks of a competition definition: the ability range
// for a roster slot. The competitions' rugby championship definition implements it.
#include <cstdint>
#include <span>

#include "utilities/MinMaxRange.h"

namespace RugbyBase {

class IChampionshipAbilityRanges {
public:
    virtual ~IChampionshipAbilityRanges() = default;
    // A range 0..100 when the slot is negative or beyond the definition's table.
    virtual MinMaxRangeFloat AbilityRangeByPosition(int32_t lineupIndex) const = 0;

    static MinMaxRangeFloat AbilityRangeFromTable(const std::span<const MinMaxRangeFloat> table,
                                                  const int32_t lineupIndex) {
        if (lineupIndex < 0 || lineupIndex >= static_cast<int32_t>(table.size())) return {0.0f, 100.0f};
        return table[static_cast<size_t>(lineupIndex)];
    }
};

}  // namespace RugbyBase
