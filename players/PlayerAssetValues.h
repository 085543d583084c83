/*
 * Teaches the asset reader to read ranges and curves by specialising Engine::AssetValue for each
 * type. The two range types share ReadRange and differ only in the accessor they pass, while
 * curves build their own keys. Faults are reported through the reader, and the target is assigned
 * only after the checks have passed, so a rejected field keeps its earlier value.
 */
#pragma once
// How the players' data assets write the value types their records hold:
//   a range  [minimum, maximum]        minimum <= maximum; field bounds apply to both ends
//   a curve  [[time, value], ...]      at least one key, times increasing, joined by straight lines
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/AssetFields.h"
#include "utilities/MinMaxRange.h"

namespace RugbyBase::PlayerAssetValues {

// Element is deduced from the accessor passed in: AsFloat gives a float range, AsInt an integer
// one.
template <class Range, class Element>
void ReadRange(const Engine::AssetReader& r, const std::string_view field, Range& range,
               Element (Engine::AssetReader::*read)() const, const Engine::FieldRule& rule) {
    const std::vector<Engine::AssetReader> bounds = r.Array(field);
    if (!r.Ok()) return;
    if (bounds.size() != 2) {
        r.Fail(field, "must be [minimum, maximum]");
        return;
    }
    const Element minimum = (bounds[0].*read)();
    const Element maximum = (bounds[1].*read)();
    if (!r.Ok()) return;
    // Each end is checked through its own element's reader, so a failure is tied to that end and
    // not to the pair.
    if (!Engine::AssetFieldDetail::CheckBounds(bounds[0], "", minimum, rule) ||
        !Engine::AssetFieldDetail::CheckBounds(bounds[1], "", maximum, rule)) {
        return;
    }
    // Equal ends are allowed: [5, 5] is a range of one value.
    if (minimum > maximum) {
        r.Fail(field, "must be [minimum, maximum]: the minimum is above the maximum");
        return;
    }
    range = Range(minimum, maximum);
}

}  // namespace RugbyBase::PlayerAssetValues

template <>
struct Engine::AssetValue<RugbyBase::MinMaxRangeFloat> {
    static void Read(const AssetReader& r, const std::string_view field, RugbyBase::MinMaxRangeFloat& range,
                     const FieldRule& rule) {
        RugbyBase::PlayerAssetValues::ReadRange(r, field, range, &AssetReader::AsFloat, rule);
    }
};

template <>
struct Engine::AssetValue<RugbyBase::MinMaxRangeInt> {
    static void Read(const AssetReader& r, const std::string_view field, RugbyBase::MinMaxRangeInt& range,
                     const FieldRule& rule) {
        RugbyBase::PlayerAssetValues::ReadRange(r, field, range, &AssetReader::AsInt, rule);
    }
};

// Keys joined by straight lines: each key's tangents are the slopes of its segments.
template <>
struct Engine::AssetValue<Engine::AnimationCurve> {
    // The field rule is unnamed because bounds are not applied to curves. For [[0, 0], [2, 1], [3,
    // 3]] the slopes are 0.5 and 2, so the middle key arrives with 0.5 and leaves with 2.
    static void Read(const AssetReader& r, const std::string_view field, AnimationCurve& curve, const FieldRule&) {
        std::vector<Keyframe> keys;
        const std::vector<AssetReader> entries = r.Array(field);
        for (const AssetReader& key : entries) {
            const std::vector<AssetReader> pair = key.Elements();
            if (pair.size() != 2) {
                r.Fail(field, "keys must be [time, value]");
                return;
            }
            keys.emplace_back(pair[0].AsFloat(), pair[1].AsFloat());
        }
        if (!r.Ok()) return;
        if (keys.empty()) {
            r.Fail(field, "must hold at least one key");
            return;
        }
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const float dt = keys[i + 1].time - keys[i].time;
            // Written as a negation so that NaN is refused along with equal or falling times; the
            // division below then has a positive divisor. A single key skips the loop and makes a
            // valid curve.
            if (!(dt > 0.0f)) {
                r.Fail(field, "key times must increase");
                return;
            }
            const float slope = (keys[i + 1].value - keys[i].value) / dt;
            keys[i].outTangent = slope;
            keys[i + 1].inTangent = slope;
        }
        curve = AnimationCurve(std::move(keys));
    }
};
