/*
 * Stateless constexpr polynomials that do not clamp k, so an argument outside 0..1 simply runs on
 * along the same formula.
 */
#pragma once
// Easing curves over an argument k normally in 0..1 (0 -> 0, 1 -> 1).

namespace RugbyBase {

struct Quadratic {
    static constexpr float In(const float k) { return k * k; }
    static constexpr float Out(const float k) { return k * (2.0f - k); }
    static constexpr float InOut(const float k) {
        const float m = 2.0f * k;
        // At m = 1 this half gives -0.5 * (0 * -2 - 1) = 0.5, just what the first half reaches, so
        // the curve has no jump.
        return m < 1.0f ? 0.5f * m * m : -0.5f * ((m - 1.0f) * (m - 3.0f) - 1.0f);
    }
};

struct Cubic {
    static constexpr float In(const float k) { return k * k * k; }
    static constexpr float Out(const float k) { return (k - 1.0f) * (k - 1.0f) * (k - 1.0f) + 1.0f; }
    static constexpr float InOut(const float k) {
        const float m = 2.0f * k;
        return m < 1.0f ? 0.5f * m * m * m : 0.5f * ((m - 2.0f) * (m - 2.0f) * (m - 2.0f) + 2.0f);
    }
};

}  // namespace RugbyBase
