#pragma once
// AnimationCurve: an authored curve of keys (time, value, in and out tangents),
// evaluated as a cubic Hermite spline between neighbouring keys and held at the end
// values before the first key and after the last. An empty curve evaluates to 0.
// Evaluate allocates nothing; the time-independent parts of each segment, and the ends of
// the curve, are worked out whenever the keys change, so an evaluation only compares with the
// ends, finds its segment and sums the cubic.
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace Engine {

class AssetReader;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(const float time_, const float value_) : time(time_), value(value_) {}
    constexpr Keyframe(const float time_, const float value_, const float inTangent_, const float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}
    AnimationCurve(const AnimationCurve&) = default;
    AnimationCurve& operator=(const AnimationCurve&) = default;
    // A moved-from curve is left empty, its kept ends with it.
    AnimationCurve(AnimationCurve&& other) noexcept;
    AnimationCurve& operator=(AnimationCurve&& other) noexcept;

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An ease in and out from (timeStart, valueStart) to (timeEnd, valueEnd) (flat tangents).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // Inline, as are the scan and the sum it makes most often: the players sample several
    // curves every step.
    float Evaluate(const float time) const {
        if (time <= ends_.firstTime) return ends_.firstValue;
        if (time < ends_.scannedBefore) return Sum(ScanSegment(time), time);
        if (time >= ends_.lastTime) return ends_.lastValue;
        return EvaluateElsewhere(time);
    }

    // Reads field `field` of an asset: an array of keys
    // [{"Time": 0, "Value": 0, "InTangent": 0, "OutTangent": 1}, ...] (tangents optional, 0).
    static AnimationCurve Read(const AssetReader& reader, std::string_view field);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](const int index) const { return keys_[static_cast<std::size_t>(index)]; }
    // Inserts in time order; returns the index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(const float time, const float value) { return AddKey(Keyframe(time, value)); }
    // Removes the key at index; out-of-range indexes are ignored.
    void RemoveKey(int index);

private:
    // The segment from one key to the next: its Hermite form less the time.
    struct Segment {
        float startTime = 0.0f;
        float endTime = 0.0f;
        float span = 0.0f;
        float startValue = 0.0f;  // the held value when held
        float endValue = 0.0f;
        float startSlope = 0.0f;  // the tangents scaled by the span
        float endSlope = 0.0f;
        bool held = false;  // no span, or a stepped (infinite) tangent: one value throughout
    };
    // The first and last keys, kept beside the segments so that most evaluations read neither
    // vector's bounds; an empty curve's ends hold every ordered time at 0.
    struct Ends {
        float firstTime = std::numeric_limits<float>::infinity();
        float firstValue = 0.0f;
        // The last key's time when the scan and the sum serve every time between the keys, else
        // -infinity (many keys to search, a NaN key time or a stepped segment the sum cannot hold).
        float scannedBefore = -std::numeric_limits<float>::infinity();
        float lastTime = -std::numeric_limits<float>::infinity();
        float lastValue = 0.0f;
    };
    void BuildSegments();
    // The first segment ending strictly after a time before the last key: the last at the
    // latest, so a scan needs no bound.
    const Segment& ScanSegment(const float time) const {
        const Segment* segment = segments_.data();
        while (!(time < segment->endTime)) ++segment;
        return *segment;
    }
    // A time between the keys of a curve the scan does not serve, or a NaN time.
    float EvaluateElsewhere(float time) const;
    static float Interpolate(const Segment& segment, float time);
    // The cubic of a segment that is not held, or of a stepped one made to sum to its held value.
    static float Sum(const Segment& segment, const float time) {
        const float s = (time - segment.startTime) / segment.span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * segment.startValue +
               (s3 - 2.0f * s2 + s) * segment.startSlope + (-2.0f * s3 + 3.0f * s2) * segment.endValue +
               (s3 - s2) * segment.endSlope;
    }

    std::vector<Keyframe> keys_;
    std::vector<Segment> segments_;  // keys_.size() - 1 of them (none for fewer than two keys)
    Ends ends_;
};

}  // namespace Engine
