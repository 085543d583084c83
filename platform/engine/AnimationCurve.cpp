// Authored curves: cubic Hermite segments between keys, held flat outside them.
#include "engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
    segments_.clear();
    ends_ = Ends{};
    if (keys_.empty()) return;
    bool scanned = keys_.size() <= kScannedKeys;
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
            // The scan never stops at a segment with no span: it ends where the one before does
            // (or at the first key).
            segment.held = true;
            segment.startValue = k1.value;
        } else if (!std::isfinite(segment.startSlope) || !std::isfinite(segment.endSlope)) {
            // An infinite tangent marks a stepped segment: hold the earlier value. The scan's sum
            // holds it too once the span is made infinite: a time inside is a finite way past the
            // start (the span was finite), so s = +0 and the cubic is the value plus three zeros
            // of its sign, the value itself unless it is NaN. Any other stepped segment (a NaN
            // key time gives a NaN span) leaves its curve to EvaluateElsewhere.
            segment.held = true;
            if (std::isfinite(segment.span) && !std::isnan(segment.startValue)) {
                const float zero = std::copysign(0.0f, segment.startValue);
                segment.span = std::numeric_limits<float>::infinity();
                segment.startSlope = zero;
                segment.endSlope = zero;
                segment.endValue = zero;
            } else {
                scanned = false;
            }
        }
        segments_.push_back(segment);
    }
    ends_.firstTime = keys_.front().time;
    ends_.firstValue = keys_.front().value;
    ends_.lastTime = keys_.back().time;
    ends_.lastValue = keys_.back().value;
    if (scanned) ends_.scannedBefore = ends_.lastTime;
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

// The first segment ending strictly after time, of all but the last, else the last (so for a
// NaN time). Long curves are searched, short ones scanned.
float AnimationCurve::EvaluateElsewhere(const float time) const {
    if (segments_.empty()) return ends_.firstValue;
    const auto last = segments_.end() - 1;
    auto segment = segments_.begin();
    if (keys_.size() <= kScannedKeys) {
        while (segment != last && !(time < segment->endTime)) ++segment;
    } else {
        segment = std::upper_bound(segment, last, time, [](const float t, const Segment& s) { return t < s.endTime; });
    }
    return Interpolate(*segment, time);
}

float AnimationCurve::Interpolate(const Segment& segment, const float time) {
    return segment.held ? segment.startValue : Sum(segment, time);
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
