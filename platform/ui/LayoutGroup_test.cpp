// Rows and columns of list entries: placement, alignment, inactive entries, fitting the content.
#include "ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "ui/CanvasDraw.h"
#include "ui/UITestSupport.h"
#include "ui/WidgetCopy.h"

namespace Engine::UI {
namespace {

class LayoutGroupTest : public Testing::ScreenTest {
protected:
    // The screen rectangle of a rect (bottom-left corner and size).
    static Engine::Rect ScreenRect(const RectTransform* rect) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        return Engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_F(LayoutGroupTest, AColumnStacksCopiesOfATemplateRowFromTheTop) {
    RectTransform* const list = Place(Root(), "List", 100, 100, 300, 400);  // screen y 100..500
    auto* const group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is Left, Right, Top, Bottom, so the 20 lies above the first row.
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(5);
    RectTransform* const row = Place(Root(), "Row", 0, 0, 200, 40);
    row->SetPivot({0.5f, 0.5f});
    row->GetGameObject()->AddComponent<Image>();
    // The template stays hidden; each copy sets its own active flag below.
    row->GetGameObject()->SetActive(false);
    RectTransform* rows[4] = {};
    for (int i = 0; i < 4; ++i) {
        GameObject* const copy = Instantiate(row->GetGameObject(), list->GetGameObject());
        copy->SetActive(i != 2);  // an inactive entry takes no room
        rows[i] = copy->GetComponent<RectTransform>();
    }
    canvas->UpdateLayout();
    struct Expected {
        int index;
        float x, top;
    };
    // Left is 100 + 10. The tops start at 500 - 20 = 480 and drop by 40 + 5 for each active row,
    // so row 3 takes the place after row 1, at 390.
    for (const Expected e : {Expected{0, 110, 480}, Expected{1, 110, 435}, Expected{3, 110, 390}}) {
        const Engine::Rect r = ScreenRect(rows[e.index]);
        EXPECT_FLOAT_EQ(r.x, e.x) << e.index;
        EXPECT_FLOAT_EQ(r.YMax(), e.top) << e.index;
        EXPECT_FLOAT_EQ(r.width, 200.0f);
        EXPECT_FLOAT_EQ(r.height, 40.0f);
    }
    // Centred across, and fitted: 20 + 3 × 40 + 2 × 5 = 150 high.
    group->SetChildAlignment(TextAnchor::UpperCenter);
    group->SetFitToContent(true);
    // The setters only store their values; the next pass applies them.
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(list->Rect().height, 150.0f);
    // The inner width is 300 - 10 - 10 = 280, so a centred 200 leaves 40 on its left: x 150.
    EXPECT_FLOAT_EQ(ScreenRect(rows[0]).x, 100 + 10 + (280 - 200) / 2.0f);
}

TEST_F(LayoutGroupTest, ARowPlacesItsRunByTheAlignment) {
    RectTransform* const bar = Place(Root(), "Bar", 0, 0, 400, 100);
    auto* const group = bar->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    // The run is 50 + 10 + 60 = 120, which leaves 280 of the bar's 400; right alignment starts it
    // there, so B ends at the right edge.
    group->SetChildAlignment(TextAnchor::MiddleRight);
    RectTransform* const a = Place(bar->GetGameObject(), "A", 0, 0, 50, 20);
    RectTransform* const b = Place(bar->GetGameObject(), "B", 0, 0, 60, 40);
    // Arrange has to place the children without a canvas pass.
    group->Arrange();
    EXPECT_FLOAT_EQ(ScreenRect(b).XMax(), 400.0f);
    EXPECT_FLOAT_EQ(ScreenRect(a).XMax(), 400.0f - 60 - 10);
    EXPECT_FLOAT_EQ(ScreenRect(a).y, 40.0f);  // (100 - 20) / 2
    // Each child is centred by its own height: (100 - 40) / 2.
    EXPECT_FLOAT_EQ(ScreenRect(b).y, 30.0f);
}

}  // namespace
}  // namespace Engine::UI
