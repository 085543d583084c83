/*
 * Moves a float between two values by elapsed time: StartVariance sets the ends and zeroes the
 * clock, Update advances it, and CurrentValue turns the elapsed share into a value by the current
 * mode. Reading the value changes nothing. A restart keeps the mode.
 */
#include "utilities/TimeInterpolator.h"

#include "engine/Mathf.h"

namespace RugbyBase {

namespace Mathf = Engine::Mathf;

void TimeInterpolator::StartVariance(const float start, const float end, const float duration) {
    _startValue = start;
    _endValue = end;
    _duration = duration;
    _delta = 0.0f;
}

bool TimeInterpolator::Update(const float delta) {
    _delta = Mathf::Clamp(_delta + delta, 0.0f, _duration);
    return _delta >= _duration;
}

float TimeInterpolator::CurrentValue() const {
    // A duration of 0 or less is over at once (and would divide by zero).
    const float t = _duration > 0.0f ? _delta / _duration : 1.0f;
    switch (_interpolationMode) {
        case Interpolation::Linear: return Mathf::Lerp(_startValue, _endValue, t);
        case Interpolation::Smoothstep: return Mathf::SmoothStep(_startValue, _endValue, t);
        case Interpolation::LinearAngle: return Mathf::LerpAngle(_startValue, _endValue, t);
        // Easing t first keeps the shorter way round: 0.25 becomes 0.15625, so 350 to 10 gives
        // 353.125.
        case Interpolation::SmoothstepAngle: return Mathf::LerpAngle(_startValue, _endValue, Mathf::SmoothStep(0.0f, 1.0f, t));
    }
    return _startValue;
}

}  // namespace RugbyBase
