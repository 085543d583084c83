#pragma once
// PitchLocation: the pitch-area flags an object can be inside at once.
#include <cstdint>

namespace RugbyBase {

enum class PitchLocation : int32_t {
    PlayingArea = 0,
    InGoal = 1,
    TwentyTwo = 2,
    Touch = 4,
    InGoalTouch = 8,
    GoalScore = 16,
    Dead = 32,
    Pitch = 64,
};

constexpr PitchLocation operator|(const PitchLocation a, const PitchLocation b) {
    return static_cast<PitchLocation>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PitchLocation operator&(const PitchLocation a, const PitchLocation b) {
    return static_cast<PitchLocation>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr PitchLocation operator~(const PitchLocation a) {
    return static_cast<PitchLocation>(~static_cast<int32_t>(a));
}
constexpr PitchLocation& operator|=(PitchLocation& a, const PitchLocation b) { return a = a | b; }
constexpr PitchLocation& operator&=(PitchLocation& a, const PitchLocation b) { return a = a & b; }

// Every flag of `flags` is set in `location` (so no flags always holds).
constexpr bool HasAllFlags(const PitchLocation location, const PitchLocation flags) {
    return (location & flags) == flags;
}

}  // namespace RugbyBase
