#pragma once
// One finger on the screen this frame. Positions are pixels with the origin at the bottom
// left; the timestamp is the window system's time of the finger's latest event, in
// milliseconds (only differences mean anything). The mouse is finger 0.
#include <cstdint>

#include "engine/Vector2.h"

namespace Engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int32_t FingerId;
    Vector2 Position;
    TouchPhase Phase;
    int64_t TimestampMs;
};

}  // namespace Engine
