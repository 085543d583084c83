// Authored curves: cubic Hermite segments between keys, held flat outside them.
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

namespace Engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

constexpr std::size_t kScannedKeys = 8;

float Hermite(const Keyframe& k0, const Keyframe& k1, const float time) {
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    const float m0 = k0.outTangent * span;
    const float m1 = k1.inTangent * span;
    // An infinite tangent marks a stepped segment: hold the earlier value.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(const float timeStart, const float valueStart, const float timeEnd,
                                      const float valueEnd) {
    const float span = timeEnd - timeStart;
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(const float timeStart, const float valueStart, const float timeEnd,
                                         const float valueEnd) {
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(const float timeStart, const float timeEnd, const float value) {
    return AnimationCurve({Keyframe(timeStart, value), Keyframe(timeEnd, value)});
}

float AnimationCurve::Evaluate(const float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time (the last key at the latest, also for a NaN time); the
    // segment starts at the key before it. Most curves have a few keys: a scan beats a search.
    const auto last = keys_.end() - 1;
    auto next = keys_.begin() + 1;
    if (keys_.size() <= kScannedKeys) {
        while (next != last && !(time < next->time)) ++next;
    } else {
        next = std::upper_bound(next, last, time, [](const float t, const Keyframe& k) { return t < k.time; });
    }
    return Hermite(*(next - 1), *next, time);
}

AnimationCurve AnimationCurve::Read(const AssetReader& reader, const std::string_view field) {
    std::vector<Keyframe> keys;
    for (const AssetReader& key : reader.Array(field)) {
        keys.emplace_back(key.Float("Time"), key.Float("Value"), key.Float("InTangent", 0.0f),
                          key.Float("OutTangent", 0.0f));
    }
    return AnimationCurve(std::move(keys));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(const int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
}

}  // namespace Engine
