#pragma once
// SteeringAngle: the signed angle the steering turns through, taken in Vector2::SignedAngle's
// own steps but stopped at the clamped cosine, so that a limit on the angle can often be
// settled on the cosine alone and the arccosine skipped. AngleLimit keeps, for one limit, the
// widest cosine whose angle is known to be over it.
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Mathf.h"
#include "engine/Vector2.h"

namespace RugbyBase {

struct SteeringAngle {
    // The cosine Vector2::Angle takes the arccosine of; not defined where that angle is 0 for a
    // vector too short.
    float cosine = 1.0f;
    bool defined = false;
    bool clockwise = false;

    static SteeringAngle Between(const Engine::Vector2 from, const Engine::Vector2 to) {
        SteeringAngle a;
        a.clockwise = from.x * to.y - from.y * to.x < 0.0f;
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < Engine::Vector2::kEpsilonNormalSqrt) return a;
        a.defined = true;
        a.cosine = Engine::Mathf::Clamp(Engine::Vector2::Dot(from, to) / denominator, -1.0f, 1.0f);
        return a;
    }
    // Degrees, the same to the bit as Vector2::SignedAngle(from, to).
    float Signed() const {
        const float unsignedAngle = defined ? Unsigned(cosine) : 0.0f;
        return clockwise ? -unsignedAngle : unsignedAngle;
    }
    static float Unsigned(const float cosine) { return Engine::Mathf::Acos(cosine) * Engine::Mathf::Rad2Deg; }
};

class AngleLimit {
public:
    // Whether the angle is over the limit in degrees for sure; false when only the angle itself
    // can tell. The library's arccosine never rises with its argument (every float from -1 to 1
    // checked), so every cosine up to one whose angle is over the limit has its angle over it too.
    bool SurelyExceeded(const float limit, const SteeringAngle& angle) {
        if (std::memcmp(&limit, &limit_, sizeof limit) != 0) Reset(limit);
        return angle.defined && angle.cosine <= widest_;
    }

private:
    void Reset(const float limit) {
        limit_ = limit;
        widest_ = -std::numeric_limits<float>::infinity();
        // A guess a little past the limit, tried and stepped down until its own angle passes; any
        // cosine found that way is a sound bound, the guess only makes it a wide one.
        constexpr double kPi = 3.14159265358979323846;
        const double degrees = std::fmin(std::fmax(static_cast<double>(limit) + 1e-4, 0.0), 180.0);
        float cosine = static_cast<float>(std::cos(degrees * (kPi / 180.0)));
        for (int i = 0; i < 8; ++i, cosine = std::nextafter(cosine, -2.0f)) {
            if (SteeringAngle::Unsigned(cosine) > limit) {
                widest_ = cosine;
                return;
            }
        }
    }

    float limit_ = std::numeric_limits<float>::quiet_NaN();
    float widest_ = -std::numeric_limits<float>::infinity();
};

}  // namespace RugbyBase
