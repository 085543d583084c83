#pragma once
// The colour groups of kits, compared by the kit clash test.
#include <cstdint>

namespace RugbyBase {

enum class KitClashGroup : int32_t {
    White = 0,
    Yellow = 1,
    Pink = 2,
    Red = 3,
    Green = 4,
    Grey = 5,
    LightBlue = 6,
    Blue = 7,
    DarkBlue = 8,
    Black = 9,
    Orange = 10,
    Purple = 11,
};

inline constexpr int32_t kKitClashGroupCount = 12;

}  // namespace RugbyBase
