#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/Gradient.h"
#include "engine/Resources.h"

namespace Engine {
namespace {

TEST(AnimationCurve, HeldAtTheEndValuesOutsideTheKeys) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    const struct { float time, value; } cases[] = {{-5, 0}, {1, 0}, {1.5f, 2.5f}, {2, 5}, {3, 10}, {99, 10}};
    for (const auto& c : cases) EXPECT_NEAR(line.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST(AnimationCurve, HermiteSegments) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 1.5625f, 1e-5f);  // flat tangents: smoothstep
    // Tangents shape the segment: slope 4 out of (0, 0), slope 0 into (1, 1).
    const AnimationCurve shaped{Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)};
    // h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125 at s = 0.5.
    EXPECT_NEAR(shaped.Evaluate(0.5f), 0.125f * 4.0f + 0.5f, 1e-5f);
    // An infinite tangent holds the earlier value (a stepped segment).
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)};
    EXPECT_EQ(stepped.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

// Short curves scan for their segment, long ones search: both find the segment holding
// the time (keys on y = 2t, so every segment gives the same line), and a NaN time stays
// within the keys.
TEST(AnimationCurve, FindsTheSegmentOfShortAndLongCurves) {
    for (const int count : {2, 3, 8, 9, 20}) {
        std::vector<Keyframe> keys;
        for (int k = 0; k < count; ++k) keys.emplace_back(static_cast<float>(k), 2.0f * k, 2.0f, 2.0f);
        const AnimationCurve curve(keys);
        for (const float f : {0.1f, 0.5f, 0.77f, 0.999f}) {
            const float t = static_cast<float>(count - 1) * f;
            EXPECT_NEAR(curve.Evaluate(t), 2.0f * t, 1e-4f) << count << " keys at " << t;
        }
        EXPECT_TRUE(std::isnan(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()))) << count;
    }
}

TEST(AnimationCurve, KeysStaySortedAndEmptyIsZero) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-1.0f), 7.0f);
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0)};
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 6.0f), -1);
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_NEAR(curve.Evaluate(1.0f), 5.0f, 1e-6f);
    curve.RemoveKey(7);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Length(), 2);
    // Evaluation follows the keys as they now stand (a copy too).
    EXPECT_NEAR(curve.Evaluate(1.0f), 10.0f, 1e-5f);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 0.0f)), 1);
    const AnimationCurve copy = curve;
    EXPECT_NEAR(copy.Evaluate(1.5f), 10.0f, 1e-5f);
    curve.SetKeys({Keyframe(0, 3, 1, 1), Keyframe(4, 7, 1, 1)});
    EXPECT_NEAR(curve.Evaluate(2.0f), 5.0f, 1e-5f);
    EXPECT_NEAR(copy.Evaluate(1.5f), 10.0f, 1e-5f);
}

// A single key is a constant, for every time (a NaN one too); equal key times jump to the later value.
TEST(AnimationCurve, SingleKeyAndZeroSpanSegments) {
    const AnimationCurve single{Keyframe(2, 7)};
    EXPECT_EQ(single.Evaluate(std::numeric_limits<float>::quiet_NaN()), 7.0f);
    EXPECT_EQ(single.Evaluate(5.0f), 7.0f);
    const AnimationCurve jump{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0), Keyframe(1, 5), Keyframe(2, 5)};
    EXPECT_NEAR(jump.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_EQ(jump.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 5.0f);
}

// The value worked out from the keys alone, the plain way: no kept ends or segments, the
// segment found by a scan from the first key, the same arithmetic in the same order.
float PlainEvaluate(const std::vector<Keyframe>& keys, const float time) {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    if (keys.size() == 1) return keys.front().value;
    std::size_t i = 0;
    while (i + 2 < keys.size() && !(time < keys[i + 1].time)) ++i;
    const Keyframe& k0 = keys[i];
    const Keyframe& k1 = keys[i + 1];
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    const float startSlope = k0.outTangent * span;
    const float endSlope = k1.inTangent * span;
    if (!std::isfinite(startSlope) || !std::isfinite(endSlope)) return k0.value;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * startSlope +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * endSlope;
}

// Every key time and its neighbouring floats, points within each segment, times well before
// and after the keys, the infinities, NaN and a spread of random times.
std::vector<float> TimesAround(const std::vector<Keyframe>& keys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::vector<float> times{0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min()};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const float t = keys[i].time;
        times.insert(times.end(), {t, std::nextafter(t, inf), std::nextafter(t, -inf), t - 100.0f, t + 100.0f});
        if (i + 1 < keys.size()) {
            for (const float f : {0.25f, 0.5f, 0.75f}) times.push_back(t + (keys[i + 1].time - t) * f);
        }
    }
    float low = keys.empty() ? -10.0f : std::max(keys.front().time - 2.0f, -1e30f);
    float high = keys.empty() ? 10.0f : std::min(keys.back().time + 2.0f, 1e30f);
    if (!(low < high)) std::tie(low, high) = std::pair(-10.0f, 10.0f);
    std::mt19937 random(20261230);
    std::uniform_real_distribution<float> spread(low, high);
    for (int n = 0; n < 500; ++n) times.push_back(spread(random));
    return times;
}

void ExpectPlainValues(const AnimationCurve& curve, const char* what) {
    for (const float t : TimesAround(curve.Keys())) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(curve.Evaluate(t)),
                  std::bit_cast<std::uint32_t>(PlainEvaluate(curve.Keys(), t)))
            << what << " at " << t << ": " << curve.Evaluate(t) << " against " << PlainEvaluate(curve.Keys(), t);
    }
}

// Keys on y = t^2 / 4 with slopes t / 2, `count` of them from `first` one apart.
std::vector<Keyframe> Parabola(const int count, const float first) {
    std::vector<Keyframe> keys;
    for (int k = 0; k < count; ++k) {
        const float t = first + static_cast<float>(k);
        keys.emplace_back(t, t * t / 4.0f, t / 2.0f, t / 2.0f);
    }
    return keys;
}

// Evaluation is the plain Hermite sum of the keys, bit for bit: whatever it keeps from the
// keys (the ends, the segments, how to find one) follows them through every kind of curve
// and every change to its keys.
TEST(AnimationCurve, EvaluatesAsThePlainSumOfItsKeys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        AnimationCurve curve;
    } cases[] = {
        {"empty", AnimationCurve()},
        {"one key", AnimationCurve{Keyframe(2, 7)}},
        {"line", AnimationCurve::Linear(-10.0f, 1.0f, 10.0f, 3.0f)},
        {"constant", AnimationCurve::Constant(0.0f, 10.0f, 180.0f)},
        {"ease", AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f)},
        {"joined lines", AnimationCurve{Keyframe(-10, 6, 0, -0.1f), Keyframe(0, 5, -0.1f, -0.25f),
                                        Keyframe(4, 4, -0.25f, -0.5f), Keyframe(8, 2, -0.5f, -0.5f),
                                        Keyframe(10, 1, -0.5f, 0)}},
        {"stepped", AnimationCurve{Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0), Keyframe(2, -3, 1, 1)}},
        {"stepped zeros and infinities",
         AnimationCurve{Keyframe(0, -0.0f, 0, inf), Keyframe(1, 0.0f, 0, inf), Keyframe(2, inf, 0, inf),
                        Keyframe(3, -inf, 0, -inf), Keyframe(4, -2, inf, 0), Keyframe(5, 3)}},
        {"stepped NaN", AnimationCurve{Keyframe(0, 1), Keyframe(1, nan, 0, inf), Keyframe(2, 3)}},
        {"stepped over a huge span", AnimationCurve{Keyframe(-3e38f, 1, 0, inf), Keyframe(3e38f, 2)}},
        {"huge span", AnimationCurve{Keyframe(-3e38f, 1, 1e-38f, 0), Keyframe(3e38f, 2)}},
        {"infinite key times", AnimationCurve{Keyframe(-inf, 1), Keyframe(0, 2), Keyframe(inf, 3)}},
        {"NaN key time", AnimationCurve{Keyframe(0, 1, 1, 1), Keyframe(nan, 2), Keyframe(2, 3, 1, 1)}},
        {"equal times", AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0), Keyframe(1, 5), Keyframe(2, 5)}},
        {"equal ends", AnimationCurve{Keyframe(3, 1), Keyframe(3, 2)}},
        {"signed zeros", AnimationCurve{Keyframe(-0.0f, -0.0f, 0, -0.0f), Keyframe(1, 0, -0.0f, 0)}},
        {"scanned", AnimationCurve(Parabola(8, -3.5f))},
        {"searched", AnimationCurve(Parabola(9, -3.5f))},
        {"long", AnimationCurve(Parabola(40, -20.0f))},
    };
    for (const auto& c : cases) ExpectPlainValues(c.curve, c.what);

    // Changed after it was evaluated, a curve follows its new keys, and copies and moves carry
    // what it kept (a moved-from curve is empty).
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    ExpectPlainValues(curve, "before changes");
    curve.SetKeys(Parabola(12, 5.0f));
    ExpectPlainValues(curve, "new keys");
    curve.RemoveKey(0);
    ExpectPlainValues(curve, "first key removed");
    curve.RemoveKey(curve.Length() - 1);
    ExpectPlainValues(curve, "last key removed");
    while (curve.Length() > 3) curve.RemoveKey(1);
    ExpectPlainValues(curve, "down to a scan");
    curve.AddKey(Keyframe(-4.0f, 9.0f, 1.0f, -2.0f));
    ExpectPlainValues(curve, "key before the first");
    curve.AddKey(Keyframe(40.0f, -1.0f, 0.5f, 0.5f));
    ExpectPlainValues(curve, "key after the last");
    curve.AddKey(Keyframe(6.5f, 3.0f));
    ExpectPlainValues(curve, "key between");
    for (const float t : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f}) curve.AddKey(t, t);
    ExpectPlainValues(curve, "up to a search");
    const AnimationCurve copy = curve;
    ExpectPlainValues(copy, "copy");
    AnimationCurve assigned = AnimationCurve::Constant(-1.0f, 1.0f, 2.0f);
    assigned = copy;
    ExpectPlainValues(assigned, "copy assigned");
    AnimationCurve moved = std::move(curve);
    ExpectPlainValues(moved, "moved");
    EXPECT_EQ(curve.Length(), 0);  // NOLINT(bugprone-use-after-move): a moved-from curve is empty
    ExpectPlainValues(curve, "moved from");
    curve = std::move(moved);
    ExpectPlainValues(curve, "move assigned");
    EXPECT_EQ(moved.Length(), 0);  // NOLINT(bugprone-use-after-move)
    ExpectPlainValues(moved, "move assigned from");
    while (curve.Length() > 0) curve.RemoveKey(0);
    ExpectPlainValues(curve, "every key removed");
}

TEST(Gradient, ColourAndAlphaKeysBlendSeparately) {
    Gradient gradient;
    gradient.SetKeys({{Color::red, 0.0f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_TRUE(gradient.Evaluate(0.5f) == Color(0.5f, 0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(gradient.Evaluate(0.25f) == Color(0.75f, 0.0f, 0.25f, 0.5f));
    // The argument is clamped to 0..1.
    EXPECT_TRUE(gradient.Evaluate(-3.0f) == Color(1, 0, 0, 1));
    EXPECT_TRUE(gradient.Evaluate(7.0f) == Color(0, 0, 1, 0));
    gradient.SetMode(GradientMode::Fixed);
    EXPECT_TRUE(gradient.Evaluate(0.25f) == Color(0, 0, 1, 0));
}

TEST(Gradient, HeldOutsideKeysAndWhiteWithoutKeys) {
    EXPECT_TRUE(Gradient().Evaluate(0.3f) == Color::white);
    Gradient gradient;
    gradient.SetKeys({{Color::green, 0.8f}, {Color::red, 0.2f}}, {});
    EXPECT_TRUE(gradient.Evaluate(0.0f) == Color::red);
    EXPECT_TRUE(gradient.Evaluate(0.5f) == Color(0.5f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(gradient.Evaluate(1.0f) == Color::green);
}

TEST(AuthoredData, CurvesGradientsAndColoursReadFromAssets) {
    const nlohmann::json document = nlohmann::json::parse(R"({
        "Curve": [{"Time": 1, "Value": 10}, {"Time": 0, "Value": 0, "OutTangent": 10, "InTangent": 3}],
        "Ramp": {"ColorKeys": [{"Color": {"r": 1, "g": 0, "b": 0}, "Time": 0}, {"Color": {"r": 0, "g": 0, "b": 1}, "Time": 1}],
                 "Mode": "Fixed"},
        "Tint": {"r": 0.5, "g": 0.25, "b": 1, "a": 0.5}
    })");
    AssetErrors errors("assets/test.json");
    const AssetReader reader(document, errors);
    const AnimationCurve curve = AnimationCurve::Read(reader, "Curve");
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].inTangent, 3.0f);
    EXPECT_EQ(curve[1].outTangent, 0.0f);
    const Gradient ramp = Gradient::Read(reader, "Ramp");
    EXPECT_EQ(ramp.Mode(), GradientMode::Fixed);
    EXPECT_TRUE(ramp.Evaluate(0.5f) == Color::blue);
    EXPECT_TRUE(Color::Read(reader, "Tint") == Color(0.5f, 0.25f, 1.0f, 0.5f));
    EXPECT_TRUE(errors.Ok()) << errors.First();
    // A faulty field is named.
    AnimationCurve::Read(reader, "Ramp");
    EXPECT_NE(errors.First().find("Ramp"), std::string::npos) << errors.First();
}

}  // namespace
}  // namespace Engine
