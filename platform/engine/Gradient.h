#pragma once
// Gradient: a colour ramp over 0..1 from colour keys and alpha keys, evaluated
// separately (colour blended per channel, alpha on its own keys), the argument
// clamped to 0..1 and each channel held at its end keys outside them. Without
// colour keys the colour is white; without alpha keys alpha is 1. Evaluate allocates nothing.
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(const Color& color_, const float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(const float alpha_, const float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode { Blend, Fixed };

class AssetReader;

class Gradient {
public:
    Gradient() = default;
    // Keys are sorted by time (stable); their times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    GradientMode Mode() const { return mode_; }
    // Blend interpolates linearly between keys; Fixed takes the first key at or after the time.
    void SetMode(const GradientMode m) { mode_ = m; }

    Color Evaluate(float time) const;

    // Reads field `field` of an asset:
    // {"ColorKeys": [{"Color": {"r": 1, "g": 0, "b": 0}, "Time": 0}, ...],
    //  "AlphaKeys": [{"Alpha": 1, "Time": 0}, ...], "Mode": "Blend" or "Fixed"}
    // (AlphaKeys and Mode optional: no alpha keys, Blend).
    static Gradient Read(const AssetReader& reader, std::string_view field);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Engine
