// Colour gradients: colour and alpha keys evaluated separately over 0..1.
#include "engine/Gradient.h"

#include <algorithm>

#include "engine/Resources.h"

namespace Engine {
namespace {

template <typename Key>
void SortAndClamp(std::vector<Key>& keys) {
    for (Key& k : keys) k.time = Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the first key at or after time, and the blend from the key before it.
template <typename Key>
float Locate(const std::vector<Key>& keys, const float time, std::size_t& upper) {
    // With keys at 0, 0.5, 0.5 and 1, time 0.5 stops at the first 0.5 key with blend 1, while 0.6
    // lies between the second one and 1 with blend 0.2. A repeated time therefore makes a hard
    // step.
    upper = 0;
    while (upper < keys.size() && keys[upper].time < time) ++upper;
    // upper is 0 at or before the first key, and keys.size() past the last. Neither leaves a pair
    // to blend, so the caller must test upper before it indexes with it.
    if (upper == 0 || upper == keys.size()) return 0.0f;
    const float start = keys[upper - 1].time;
    const float span = keys[upper].time - start;
    return span > 0.0f ? (time - start) / span : 1.0f;
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortAndClamp(colorKeys_);
    SortAndClamp(alphaKeys_);
}

Gradient Gradient::Read(const AssetReader& reader, const std::string_view field) {
    const AssetReader node = reader.Object(field);
    std::vector<GradientColorKey> colorKeys;
    for (const AssetReader& key : node.Array("ColorKeys")) colorKeys.emplace_back(Color::Read(key, "Color"), key.Float("Time"));
    std::vector<GradientAlphaKey> alphaKeys;
    for (const AssetReader& key : node.OptionalArray("AlphaKeys")) alphaKeys.emplace_back(key.Float("Alpha"), key.Float("Time"));
    Gradient gradient;
    gradient.SetKeys(std::move(colorKeys), std::move(alphaKeys));
    // The result is compared with 1, the place of "Fixed" in the list, so the two names must keep
    // this order.
    if (node.Has("Mode") && node.OneOf("Mode", {"Blend", "Fixed"}) == 1) gradient.SetMode(GradientMode::Fixed);
    return gradient;
}

Color Gradient::Evaluate(float time) const {
    time = Mathf::Clamp01(time);
    Color result = Color::white;
    if (!colorKeys_.empty()) {
        std::size_t upper = 0;
        const float t = Locate(colorKeys_, time, upper);
        if (upper == 0) result = colorKeys_.front().color;
        else if (upper == colorKeys_.size()) result = colorKeys_.back().color;
        else if (mode_ == GradientMode::Fixed) result = colorKeys_[upper].color;
        else result = Color::LerpUnclamped(colorKeys_[upper - 1].color, colorKeys_[upper].color, t);
    }
    // Alpha comes from the alpha keys alone, so any alpha carried by the colour keys is dropped
    // here.
    result.a = 1.0f;
    if (!alphaKeys_.empty()) {
        std::size_t upper = 0;
        const float t = Locate(alphaKeys_, time, upper);
        if (upper == 0) result.a = alphaKeys_.front().alpha;
        else if (upper == alphaKeys_.size()) result.a = alphaKeys_.back().alpha;
        else if (mode_ == GradientMode::Fixed) result.a = alphaKeys_[upper].alpha;
        else result.a = Mathf::LerpUnclamped(alphaKeys_[upper - 1].alpha, alphaKeys_[upper].alpha, t);
    }
    return result;
}

}  // namespace Engine
