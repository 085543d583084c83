/*
 * Checks colour blending, byte conversion and the HSV round trip, and also the edge rules of Rect.
 * Expected values are worked out by hand, while the round trip compares each colour with itself
 * after both conversions. Colour comparisons use the tolerant ==, so small float errors pass.
 */
#include "engine/Color.h"

#include <gtest/gtest.h>

#include "engine/Rect.h"

namespace Engine {
namespace {

TEST(Color, LerpClampsAndColor32Rounds) {
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.5f) == Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 2.0f) == Color(2, 2, 2, 2));
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 2.0f)), Color32(255, 128, 0, 255));
    EXPECT_TRUE(static_cast<Color>(Color32(255, 0, 51, 255)) == Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(Color::white.Grayscale(), 1.0f);
}

TEST(Color, HsvRoundTrip) {
    // The samples make each of red, green and blue the largest channel, and the last has more blue
    // than green under a red maximum, where the hue must wrap from below 0. All are opaque because
    // HSVToRGB returns alpha 1.
    const Color colors[] = {Color::red, Color::green, Color::blue, Color(0.2f, 0.6f, 0.4f), Color(0.9f, 0.1f, 0.5f)};
    for (const Color& c : colors) {
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c) << c.r << " " << c.g << " " << c.b;
    }
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(Color::green, h, s, v);
    // Green sits at sector 2 of 6.
    EXPECT_NEAR(h, 1.0f / 3.0f, 1e-6f);
}

TEST(Rect, EdgesAndOverlaps) {
    const Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMax(), 5.0f);
    EXPECT_TRUE(r.Center() == Vector2(3, 3.5f));
    EXPECT_TRUE(r.Contains(Vector2(1, 2)));
    // The far edge is outside: XMax is 1 + 4 = 5, while the near corner (1, 2) above is inside.
    EXPECT_FALSE(r.Contains(Vector2(5, 3)));
    EXPECT_TRUE(r.Overlaps(Rect(4, 4, 2, 2)));
    EXPECT_FALSE(r.Overlaps(Rect(5, 2, 1, 1)));  // touching edges do not overlap
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    // (3 - 1) / 4 = 0.5 and (5 - 2) / 3 = 1.
    EXPECT_TRUE(r.PointToNormalized(Vector2(3, 5)) == Vector2(0.5f, 1.0f));
    EXPECT_TRUE(r.NormalizedToPoint(Vector2(0.5f, 1.0f)) == Vector2(3, 5));
    EXPECT_TRUE(Rect(5, 5, -2, -2).Contains(Vector2(4, 4)));  // negative size spans backwards
}

}  // namespace
}  // namespace Engine
