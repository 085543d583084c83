// Authored curves: cubic Hermite segments between keys, held flat outside them.
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

namespace Engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

constexpr std::size_t kScannedKeys = 8;

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
    BuildSegments();
}

void AnimationCurve::BuildSegments() {
    segments_.clear();
    for (std::size_t i = 0; i + 1 < keys_.size(); ++i) {
        const Keyframe& k0 = keys_[i];
        const Keyframe& k1 = keys_[i + 1];
        Segment segment;
        segment.startTime = k0.time;
        segment.endTime = k1.time;
        segment.span = k1.time - k0.time;
        segment.startValue = k0.value;
        segment.endValue = k1.value;
        segment.startSlope = k0.outTangent * segment.span;
        segment.endSlope = k1.inTangent * segment.span;
        if (segment.span <= 0.0f) {
            segment.held = true;
            segment.startValue = k1.value;
        } else if (!std::isfinite(segment.startSlope) || !std::isfinite(segment.endSlope)) {
            // An infinite tangent marks a stepped segment: hold the earlier value.
            segment.held = true;
        }
        segments_.push_back(segment);
    }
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
    // Only a NaN time gets here with a single key.
    if (segments_.empty()) return keys_.front().value;
    // The first segment ending strictly after time (the last at the latest, also for a NaN
    // time). Most curves have a few keys: a scan beats a search.
    const auto last = segments_.end() - 1;
    auto segment = segments_.begin();
    if (keys_.size() <= kScannedKeys) {
        while (segment != last && !(time < segment->endTime)) ++segment;
    } else {
        segment = std::upper_bound(segment, last, time, [](const float t, const Segment& s) { return t < s.endTime; });
    }
    if (segment->held) return segment->startValue;
    const float s = (time - segment->startTime) / segment->span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * segment->startValue + (s3 - 2.0f * s2 + s) * segment->startSlope +
           (-2.0f * s3 + 3.0f * s2) * segment->endValue + (s3 - s2) * segment->endSlope;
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
    const int index = static_cast<int>(inserted - keys_.begin());
    BuildSegments();
    return index;
}

void AnimationCurve::RemoveKey(const int index) {
    if (index < 0 || index >= Length()) return;
    keys_.erase(keys_.begin() + index);
    BuildSegments();
}

}  // namespace Engine
