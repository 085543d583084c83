// Image meshes: fills (radial and linear), colours through canvas groups, batches by state.
#include "ui/Graphic.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/Texture2D.h"
#include "ui/CanvasDraw.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

// Places images under a root and checks the triangles they produce by area and by point. Covered
// reads whatever the last draw left in `list`, so a test must draw again after changing an image.
class GraphicTest : public Testing::ScreenTest {
protected:
    Image* MakeImage(const float x, const float y, const float w, const float h) {
        return Place(Root(), "Image", x, y, w, h)->GetGameObject()->AddComponent<Image>();
    }
    float DrawnArea() {
        DrawCanvases(list);
        float area = 0.0f;
        for (const DrawBatch& batch : list.Batches()) area += list.AreaOf(batch);
        return area;
    }
    // Whether any triangle of the list covers the point.
    bool Covered(const Vector2 p) const {
        for (const DrawBatch& batch : list.Batches()) {
            if (CoveredIn(batch, p)) return true;
        }
        return false;
    }
    bool CoveredIn(const DrawBatch& batch, const Vector2 p) const {
        const auto indices = list.IndicesOf(batch);
        const auto v = list.VerticesOf(batch);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const UIVertex& a = v[indices[i]];
            const UIVertex& b = v[indices[i + 1]];
            const UIVertex& c = v[indices[i + 2]];
            // Twice the signed area of the edge and the point: the sign tells on which side of the
            // edge the point lies.
            const auto side = [&](const UIVertex& s, const UIVertex& e) { return (e.X - s.X) * (p.y - s.Y) - (e.Y - s.Y) * (p.x - s.X); };
            const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
            const bool hasNegative = d0 < 0 || d1 < 0 || d2 < 0;
            const bool hasPositive = d0 > 0 || d1 > 0 || d2 > 0;
            // The point is outside only when the signs are mixed. Either winding is therefore
            // accepted, and a point on an edge, which gives 0, counts as covered.
            if (!(hasNegative && hasPositive)) return true;
        }
        return false;
    }
    DrawList list;
};

TEST_F(GraphicTest, RadialFillSweepsFromItsOrigin) {
    struct Case {
        float amount;
        Origin360 origin;
        bool clockwise;
        float area;
        Vector2 inside, outside;
    };
    // A fill of 0.3 sweeps 108 degrees: a full quarter of the square (2500) plus 18 degrees more,
    // a triangle with legs 50 and 50 × tan 18° = 16.25, about 2906 in all.
    const float partial = 2500.0f + 0.5f * 50.0f * 50.0f * std::tan(18.0f * Mathf::Deg2Rad);
    // Probe points lie close to the edge of the fill where it matters. For 0.3 the end ray passes
    // x = 75 at about y = 41.9, so 45 is inside and 35 outside. A negative inside point means
    // there is none to test.
    const Case cases[] = {
        {0.0f, Origin360::Top, true, 0.0f, {-1, -1}, {75, 75}},
        {0.125f, Origin360::Top, true, 1250.0f, {60, 90}, {90, 60}},
        {0.25f, Origin360::Top, true, 2500.0f, {75, 75}, {25, 75}},
        {0.25f, Origin360::Top, false, 2500.0f, {25, 75}, {75, 75}},
        {0.25f, Origin360::Bottom, true, 2500.0f, {25, 25}, {75, 25}},
        {0.3f, Origin360::Top, true, partial, {75, 45}, {75, 35}},
        {0.5f, Origin360::Right, true, 5000.0f, {50, 25}, {50, 75}},
        {1.0f, Origin360::Left, true, 10000.0f, {1, 1}, {-1, -1}},
        {1.7f, Origin360::Left, true, 10000.0f, {99, 99}, {101, 50}},  // clamped to 1
    };
    // One image serves all cases, so each case must set amount, origin and direction again.
    Image* const image = MakeImage(0, 0, 100, 100);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    for (const Case& c : cases) {
        image->SetFillAmount(c.amount);
        image->SetFillOrigin(static_cast<int32_t>(c.origin));
        image->SetFillClockwise(c.clockwise);
        EXPECT_NEAR(DrawnArea(), c.area, 0.5f) << "fill " << c.amount;
        if (c.inside.x >= 0) {
            EXPECT_TRUE(Covered(c.inside)) << "fill " << c.amount;
        }
        EXPECT_FALSE(Covered(c.outside)) << "fill " << c.amount;
    }
    // The last case asked for 1.7, so this reads back the clamped value.
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

TEST_F(GraphicTest, LinearFillsCropTheRectAndTheSprite) {
    // Spans x 100..300 and y 100..150. A quarter from the left keeps x up to 150, which is 50 × 50
    // = 2500.
    Image* const image = MakeImage(100, 100, 200, 50);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    EXPECT_NEAR(DrawnArea(), 2500.0f, 0.01f);
    EXPECT_TRUE(Covered({120, 120}));
    EXPECT_FALSE(Covered({160, 120}));
    float maxU = 0.0f;
    // Without a sprite the coordinates run from 0 to 1 over the whole rect, so a crop at a quarter
    // must end at U 0.25. A squeezed image would still reach 1.
    for (const UIVertex& v : list.Vertices()) maxU = Mathf::Max(maxU, v.U);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
    image->SetFillOrigin(static_cast<int32_t>(OriginHorizontal::Right));
    // Called only to redraw. The fill is still 0.25, now x 250..300.
    DrawnArea();
    EXPECT_TRUE(Covered({290, 120}));
    EXPECT_FALSE(Covered({120, 120}));
    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillOrigin(static_cast<int32_t>(OriginVertical::Bottom));
    image->SetFillAmount(0.5f);
    // Half the height from the bottom is y 100..125, so 110 is covered and 140 is not.
    DrawnArea();
    EXPECT_TRUE(Covered({200, 110}));
    EXPECT_FALSE(Covered({200, 140}));
}

TEST_F(GraphicTest, GroupsFadeAndHideAndBatchesFollowState) {
    Image* const a = MakeImage(0, 0, 10, 10);
    Image* const b = MakeImage(20, 0, 10, 10);
    a->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // The group sits on the root, so its alpha reaches both images.
    Root()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawCanvases(list);
    // ASSERT ends the test here on failure, before the first vertex is read.
    ASSERT_EQ(list.Batches().size(), 1u) << "two untextured images share one batch";
    EXPECT_EQ(list.Vertices()[0].Rgba, 0x800000FFu);  // red at half alpha, 0xAABBGGRR
    // A sprite of another texture starts a new batch.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    b->SetSprite(Sprite::Create(Texture2D::Create("Badge", 4, 4, pixels), 4, 4));
    DrawCanvases(list);
    EXPECT_EQ(list.Batches().size(), 2u);
    // Alpha 0, a disabled image, or an inactive object draw nothing.
    Root()->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(DrawnArea(), 0.0f);
    // Alpha goes back to 1 so that the next zero area can come only from the disabled image and
    // the inactive object.
    Root()->GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    a->SetEnabled(false);
    b->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(DrawnArea(), 0.0f);
}

}  // namespace
}  // namespace Engine::UI
