#pragma once
// TimeInterpolator: a float moved from a start to an end value over a duration,
// linearly, smoothly or as an angle (the shorter way round). Before StartVariance the
// duration is infinite and the value is the start value, 0.
#include <limits>

namespace RugbyBase {

class TimeInterpolator {
public:
    enum class Interpolation { Linear = 0, Smoothstep = 1, LinearAngle = 2, SmoothstepAngle = 3 };

    Interpolation InterpolationMode() const { return _interpolationMode; }
    void SetInterpolationMode(const Interpolation mode) { _interpolationMode = mode; }

    // New start and end values and duration; the elapsed time restarts at 0.
    void StartVariance(float start, float end, float duration);
    // Advances the elapsed time (clamped to 0..duration); true once the duration has passed.
    bool Update(float delta);
    // The value at the elapsed time; the end value when the duration is 0 or less.
    float CurrentValue() const;

private:
    Interpolation _interpolationMode = Interpolation::Linear;
    float _startValue = 0.0f;
    float _endValue = 0.0f;
    float _delta = 0.0f;
    float _duration = std::numeric_limits<float>::infinity();
};

}  // namespace RugbyBase
