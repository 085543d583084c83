/*
 * Turns an attribute byte into a float, a whole number or an angle within a tuning range. The
 * overloads that take a range object unpack it and call the form with two ends, which hands T(a)
 * to the matching Engine::Mathf function. The Reverse forms add no arithmetic of their own: they
 * call the plain form with the ends exchanged, so a change to a plain form changes its reverse
 * too.
 */
#pragma once
// Attribute mapping: a 0..100 attribute a maps onto a tuning range with t = a / 100
// (clamped, so attributes above 100 act as 100). The Reverse forms swap the ends:
// the maximum at attribute 0, the minimum at 100.
#include <cstdint>

#include "engine/Mathf.h"
#include "utilities/MinMaxRange.h"

namespace RugbyBase {

class PlayerAttributeExtensions {
public:
    // Not clamped here: a byte of 255 gives 2.55, so the limit at 100 rests on the Mathf function
    // that receives it.
    static float T(const uint8_t attribute) { return static_cast<float>(attribute) / 100.0f; }

    // For a range of 4 to 8, attribute 75 gives t = 0.75 and a result of 7.
    static float Lerp(const uint8_t a, const float minimum, const float maximum) {
        return Engine::Mathf::Lerp(minimum, maximum, T(a));
    }
    static float Lerp(const uint8_t a, const MinMaxRangeFloat& range) {
        return Lerp(a, range.MinimumValue, range.MaximumValue);
    }
    // The cast drops the fraction instead of rounding. For 1 to 4, attribute 50 gives 2.5 and so
    // 2, and attribute 99 gives 3.97 and so 3.
    static int32_t Lerp(const uint8_t a, const int32_t minimum, const int32_t maximum) {
        return static_cast<int32_t>(
            Engine::Mathf::Lerp(static_cast<float>(minimum), static_cast<float>(maximum), T(a)));
    }
    static int32_t Lerp(const uint8_t a, const MinMaxRangeInt& range) {
        return Lerp(a, range.MinimumValue, range.MaximumValue);
    }
    static float LerpAngle(const uint8_t a, const float minimum, const float maximum) {
        return Engine::Mathf::LerpAngle(minimum, maximum, T(a));
    }
    static float LerpAngle(const uint8_t a, const MinMaxRangeFloat& range) {
        return LerpAngle(a, range.MinimumValue, range.MaximumValue);
    }
    static float SmoothStep(const uint8_t a, const float minimum, const float maximum) {
        return Engine::Mathf::SmoothStep(minimum, maximum, T(a));
    }
    static float SmoothStep(const uint8_t a, const MinMaxRangeFloat& range) {
        return SmoothStep(a, range.MinimumValue, range.MaximumValue);
    }

    static float ReverseLerp(const uint8_t a, const float minimum, const float maximum) {
        return Lerp(a, maximum, minimum);
    }
    static float ReverseLerp(const uint8_t a, const MinMaxRangeFloat& range) {
        return Lerp(a, range.MaximumValue, range.MinimumValue);
    }
    // The fraction is dropped after the swap, so results lean towards the minimum: for 1 to 4,
    // attribute 67 gives 1.99 and already returns 1.
    static int32_t ReverseLerp(const uint8_t a, const int32_t minimum, const int32_t maximum) {
        return Lerp(a, maximum, minimum);
    }
    static int32_t ReverseLerp(const uint8_t a, const MinMaxRangeInt& range) {
        return Lerp(a, range.MaximumValue, range.MinimumValue);
    }
    static float ReverseLerpAngle(const uint8_t a, const float minimum, const float maximum) {
        return LerpAngle(a, maximum, minimum);
    }
    static float ReverseLerpAngle(const uint8_t a, const MinMaxRangeFloat& range) {
        return LerpAngle(a, range.MaximumValue, range.MinimumValue);
    }
    static float ReverseSmoothStep(const uint8_t a, const float minimum, const float maximum) {
        return SmoothStep(a, maximum, minimum);
    }
    static float ReverseSmoothStep(const uint8_t a, const MinMaxRangeFloat& range) {
        return SmoothStep(a, range.MaximumValue, range.MinimumValue);
    }
};

}  // namespace RugbyBase
