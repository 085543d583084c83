// Authored curves: cubic Hermite segments between keys, held flat outside them.
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Resources.h"

namespace Engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

constexpr std::size_t kScannedKeys = 8;

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve::AnimationCurve(AnimationCurve&& other) noexcept
    : keys_(std::move(other.keys_)),
      segments_(std::move(other.segments_)),
      ends_(std::exchange(other.ends_, Ends{})) {}

AnimationCurve& AnimationCurve::operator=(AnimationCurve&& other) noexcept {
    if (this == &other) return *this;
    keys_ = std::move(other.keys_);
    segments_ = std::move(other.segments_);
    ends_ = std::exchange(other.ends_, Ends{});
    other.keys_.clear();
    other.segments_.clear();
    return *this;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
    BuildSegments();
}

void AnimationCurve::BuildSegments() {
    ends_ = keys_.empty() ? Ends{}
                          : Ends{keys_.front().time, keys_.front().value, keys_.back().time,
                                 keys_.back().value, keys_.size() > kScannedKeys};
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

const AnimationCurve::Segment& AnimationCurve::SearchSegment(const float time) const {
    return *std::upper_bound(segments_.begin(), segments_.end() - 1, time,
                             [](const float t, const Segment& s) { return t < s.endTime; });
}

// Held at the first key with fewer than two keys, else in the first segment ending after time
// if one before the last does, else in the last.
float AnimationCurve::EvaluateUnordered(const float time) const {
    if (segments_.empty()) return ends_.firstValue;
    if (ends_.searched) return Interpolate(SearchSegment(time), time);
    const auto last = segments_.end() - 1;
    auto segment = segments_.begin();
    while (segment != last && !(time < segment->endTime)) ++segment;
    return Interpolate(*segment, time);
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
