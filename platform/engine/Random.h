#pragma once
// Random: the engine's random generator, one per world (xorshift128, our own, so results
// are the same on every platform and library version). Seeded with InitState; the
// state can be read and written back to replay a sequence.
//
// Draw order is part of the behaviour. Each call consumes these 32-bit draws:
//   Range(int, int)   1 draw (none when max <= min)
//   value()           1 draw
//   Range(float, float) 1 draw
//   insideUnitCircle() 2 draws: angle, then radius
//   onUnitSphere()    2 draws: height (z), then angle about z
//   insideUnitSphere() 3 draws: those of onUnitSphere, then radius
//   rotationUniform() 3 draws
// No call draws a variable number of times.
#include <cstdint>

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    // Seeds the generator; the same seed gives the same sequence.
    static void InitState(std::int32_t seed);
    static State state();
    static void SetState(const State& s);

    // A uniform integer in [min, max): max is excluded; min when max <= min.
    static int Range(int min, int max);
    // A uniform float between min and max, both ends included.
    static float Range(float min, float max);
    // A uniform float in [0, 1], both ends included.
    static float value();
    // A uniform point inside (or on) the unit circle.
    static Vector2 insideUnitCircle();
    // A uniform point on the unit sphere.
    static Vector3 onUnitSphere();
    // A uniform point inside (or on) the unit sphere.
    static Vector3 insideUnitSphere();
    // A uniformly distributed rotation.
    static Quaternion rotationUniform();

    // The next raw 32-bit draw.
    static std::uint32_t NextUInt();
};

}  // namespace Engine
