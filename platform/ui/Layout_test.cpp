// Rect placement by anchors, pivots and offsets, canvas scaling, and screen points against rects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/RectTransformUtility.h"

namespace Engine::UI {
namespace {

constexpr float kTolerance = 1e-3f;

// Builds a canvas of 640x360 units on a 1280x720 screen, so one unit is two pixels and a mix-up of
// units and pixels shows in the expected numbers.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        CanvasScreen::SetSize({1280.0f, 720.0f});
        canvasRect = CreateUIObject("Canvas");
        scaler = canvasRect->GetGameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({640.0f, 360.0f});
        canvas = canvasRect->GetGameObject()->AddComponent<Canvas>();
    }
    void TearDown() override { Engine::Reset(); }

    // Makes a rect under parent and writes its placement only; a test that reads corners runs the
    // layout pass itself.
    RectTransform* Child(GameObject* parent, const Vector2 anchorMin, const Vector2 anchorMax, const Vector2 pivot,
                         const Vector2 anchored, const Vector2 sizeDelta) {
        RectTransform* const rect = CreateUIObject("Child", parent);
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(anchored);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    RectTransform* canvasRect = nullptr;
    CanvasScaler* scaler = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectNear(const Vector2 actual, const Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// The scaler compares 1280/640 and 720/360, both 2. Rect stays in canvas units while the corners
// come out in pixels, so 640x360 and 1280x720 describe the same canvas.
TEST_F(LayoutTest, CanvasCoversTheScreenAtTheScalerFactor) {
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    const Engine::Rect rect = canvasRect->Rect();
    EXPECT_FLOAT_EQ(rect.width, 640.0f);
    EXPECT_FLOAT_EQ(rect.height, 360.0f);
    Vector3 corners[4];
    canvasRect->GetWorldCorners(corners);
    ExpectNear({corners[0].x, corners[0].y}, {0.0f, 0.0f}, "bottom left");
    ExpectNear({corners[2].x, corners[2].y}, {1280.0f, 720.0f}, "top right");
}

TEST_F(LayoutTest, ScalerBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // On 1280x360 the width asks for 2 and the height for 1. Halfway in log space is 2^0.5, about
    // 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {{1280.0f, 720.0f}, 0.0f, 2.0f},   // same aspect: either way
        {{1280.0f, 720.0f}, 1.0f, 2.0f},
        {{1280.0f, 360.0f}, 0.0f, 2.0f},   // match width
        {{1280.0f, 360.0f}, 1.0f, 1.0f},   // match height
        {{1280.0f, 360.0f}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(scaler->ScaleFactorFor({100.0f, 100.0f}), 1.5f);
}

TEST_F(LayoutTest, AnchorsAndPivotsPlaceRects) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        float parentScale;  // 0: directly under the canvas; else under a centred 200x200 panel of that scale
        Engine::Rect rect;  // local
        Vector2 screenMin, screenMax;
    };
    // The stretched case traced: the anchors span 640x360, the delta makes it 620x320, and a
    // centred pivot puts the local minimum at (-310, -160). That leaves margins of 10 and 20
    // units, so the screen corners are (20, 40) and (1260, 680) in pixels.
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, 0.0f, {-310, -160, 620, 320}, {20, 40}, {1260, 680}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 0.0f, {-100, -50, 100, 50}, {1060, 600}, {1260, 700}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, 0.0f, {0, 0, 50, 50}, {10, 10}, {110, 110}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}, 0.0f, {-100, -50, 200, 100}, {500, 220}, {900, 420}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, 0.0f, {-320, -40, 640, 40}, {0, 640}, {1280, 720}},
        {"nested, scaled parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 0.5f, {-90, -90, 180, 180}, {550, 270}, {730, 450}},
    };
    for (const Case& c : cases) {
        GameObject* parent = canvasRect->GetGameObject();
        if (c.parentScale > 0.0f) {
            RectTransform* const panel = Child(parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
            // In the nested case 180 units shrink by 0.5 and grow by the canvas factor 2, so the
            // child covers 180 pixels around the centre (640, 360).
            panel->SetLocalScale({c.parentScale, c.parentScale, 1.0f});
            parent = panel->GetGameObject();
        }
        RectTransform* const rect = Child(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        canvas->UpdateLayout();
        const Engine::Rect r = rect->Rect();
        // Rect is measured from the pivot, so its minimum is minus pivot times size: (-100, -50)
        // for a 100x50 rect with pivot (1, 1).
        ExpectNear(r.Position(), c.rect.Position(), c.name);
        ExpectNear(r.Size(), c.rect.Size(), c.name);
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        ExpectNear({corners[0].x, corners[0].y}, c.screenMin, c.name);
        ExpectNear({corners[2].x, corners[2].y}, c.screenMax, c.name);
    }
}

TEST_F(LayoutTest, OffsetsMoveTheCornersAgainstTheAnchors) {
    RectTransform* const rect = Child(canvasRect->GetGameObject(), {0, 0}, {1, 1}, {0.25f, 0.5f}, {0, 0}, {0, 0});
    // Each setter moves one corner and leaves the other, so both offsets can be read back
    // afterwards. The delta is max - min: -30 - 10 = -40 and -40 - 20 = -60.
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    ExpectNear(rect->OffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rect->OffsetMax(), {-30, -40}, "offsetMax");
    ExpectNear(rect->SizeDelta(), {-40, -60}, "sizeDelta");
    // The rect spans the parent's 640x360 less the offsets; its corners follow the offsets.
    EXPECT_FLOAT_EQ(rect->Rect().width, 600.0f);
    // Read before the test runs a layout pass, so Rect has to be right straight after the setters.
    EXPECT_FLOAT_EQ(rect->Rect().height, 300.0f);
    canvas->UpdateLayout();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    ExpectNear({corners[0].x, corners[0].y}, {20, 40}, "bottom left");
    ExpectNear({corners[2].x, corners[2].y}, {1220, 640}, "top right");
    // Local position is the pivot's place in the parent; writing it moves the anchored position.
    rect->SetLocalPosition({0, 0, 0});
    const Vector3 local = rect->LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 0.0f);
    canvas->UpdateLayout();
    // The written position has to outlast a layout pass.
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, 0.0f);
}

// The pivot lies at (320 + 30, 180 - 20) = (350, 160) units, pixel (700, 320), so the rect covers
// x 500 to 900 and y 220 to 420. Local points are the pixel distance from the pivot, halved.
TEST_F(LayoutTest, ScreenPointsAtRectEdges) {
    RectTransform* const rect = Child(canvasRect->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100});
    struct Case {
        Vector2 screen;
        bool inside;
        Vector2 local;
    };
    const Case cases[] = {
        {{500, 220}, true, {-100, -50}},   // minimum corner belongs to the rect
        {{900, 420}, false, {100, 50}},    // maximum corner does not
        {{899, 419}, true, {99.5f, 49.5f}},
        {{700, 320}, true, {0, 0}},        // the pivot
        {{499, 320}, false, {-100.5f, 0}},
        {{700, 420}, false, {0, 50}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.screen), c.inside) << c.screen.x << "," << c.screen.y;
        Vector2 local;
        // The conversion succeeds outside the rect too; only the containment test depends on the
        // edges.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, c.screen, nullptr, local));
        ExpectNear(local, c.local, "local point");
    }
}

TEST_F(LayoutTest, ScreenPointsThroughACamera) {
    // A perspective camera at the origin looking along +z, 90 degrees, square 100x100 screen.
    const float n = 0.1f;
    const float f = 100.0f;
    ScreenCamera camera;
    camera.ScreenSize = {100.0f, 100.0f};
    // The vectors are columns: the third puts z into clip w, so x and y are divided by depth, and
    // the near and far planes map to -1 and 1.
    camera.WorldToClip = Matrix4x4(Vector4(1, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, (f + n) / (f - n), 1),
                                   Vector4(0, 0, -2 * f * n / (f - n), 0));
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvasRect->SetAnchoredPosition({0, 0});
    // At 10 units ahead a 90 degree view is 20 units wide, so this canvas fills the 100 pixel
    // screen and 5 pixels make a unit: pixel 75 is (75 - 50) / 5 = 5.
    canvasRect->SetSizeDelta({20, 20});
    canvasRect->SetLocalScale({1, 1, 1});
    canvasRect->GetTransform()->SetLocalPosition({0, 0, 10});
    canvas->UpdateLayout();
    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    const Case cases[] = {
        {{50, 50}, {0, 0}, true},
        {{75, 50}, {5, 0}, true},
        {{0, 0}, {-10, -10}, true},     // the plane's minimum corner, at the screen's corner
        {{100, 100}, {10, 10}, false},  // the maximum corner is outside
        {{50, 100}, {0, 10}, false},
    };
    for (const Case& c : cases) {
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, c.screen, &camera, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3f);
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        // Rounding can put the minimum corner's computed point just outside the rect, so the
        // expectation follows that point; for the maximum edges c.inside already demands a miss.
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(canvasRect, c.screen, &camera),
                  c.inside && Engine::Rect(-10, -10, 20, 20).Contains(local));
    }
    // A plane behind the camera is never met.
    canvasRect->GetTransform()->SetLocalPosition({0, 0, -10});
    Vector2 local;
    // The canvas is at z -10 while the view looks along +z; the call has to report failure instead
    // of a mirrored point.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {50, 50}, &camera, local));
}

TEST_F(LayoutTest, ASceneCameraSeesWorldPointsWhereItsOwnConversionsDo) {
    Camera* const camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // The camera is moved and turned, so an error in handling its position or rotation would show
    // in the comparison.
    camera->GetTransform()->SetPosition({3, 4, -10});
    camera->GetTransform()->SetEulerAngles({10, 20, 0});
    const ScreenCamera view = ScreenCamera::Of(*camera);
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(5, 2, 8), Vector3(-3, 6, 4)}) {
        const Vector3 ours = view.WorldToScreenPoint(world);
        const Vector3 theirs = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(ours.x, theirs.x, 0.05f);
        EXPECT_NEAR(ours.y, theirs.y, 0.05f);
        // The way back: a ray through the camera's own pixel for the point has to head for that
        // point.
        const ScreenRay ray = view.ScreenPointToRay({theirs.x, theirs.y});
        const Vector3 towards = (world - ray.Origin).Normalized();
        // The dot product of unit vectors is the cosine of their angle; 0.9999 allows about 0.8
        // degrees.
        EXPECT_NEAR(Vector3::Dot(towards, ray.Direction), 1.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace Engine::UI
