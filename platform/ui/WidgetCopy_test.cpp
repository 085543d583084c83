// Template copies for list entries: each copy has its own state and references into itself.
#include "ui/WidgetCopy.h"

#include <gtest/gtest.h>

#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

class WidgetCopyTest : public Testing::ScreenTest {};

TEST_F(WidgetCopyTest, CopiesKeepTheirOwnStateAndReferences) {
    ToggleGroup* const group = Root()->AddComponent<ToggleGroup>();
    // Lets the group have no toggle on, which the last check relies on.
    group->SetAllowSwitchOff(true);
    RectTransform* const row = Place(Root(), "TemplateToggle", 0, 0, 100, 40);
    Image* const background = row->GetGameObject()->AddComponent<Image>();
    Image* const check = Place(row->GetGameObject(), "Check", 5, 5, 30, 30)->GetGameObject()->AddComponent<Image>();
    Toggle* const templateToggle = row->GetGameObject()->AddComponent<Toggle>();
    // The two references cover both cases: a graphic on the toggle's own object and one on a
    // child.
    templateToggle->SetTargetGraphic(background);
    templateToggle->SetGraphic(check);
    int templateChanges = 0;
    templateToggle->OnValueChanged.AddListener([&](bool) { ++templateChanges; });
    // The copies take over this flag, so the loop below activates each one.
    row->GetGameObject()->SetActive(false);  // the template stays hidden

    RectTransform* const list = Place(Root(), "List", 0, 100, 400, 400);
    Toggle* copies[3] = {};
    for (int i = 0; i < 3; ++i) {
        GameObject* const copy = Instantiate(row->GetGameObject(), list->GetGameObject());
        copy->SetName("Row" + std::to_string(i));
        // Rows are 40 high and 50 apart, so they start at 0, 50 and 100 within the list and leave
        // gaps of 10.
        EnsureRectTransform(copy)->SetAnchoredPosition({0.0f, 50.0f * i});
        copy->SetActive(true);
        copies[i] = copy->GetComponent<Toggle>();
        ASSERT_NE(copies[i], nullptr);
        // The template never joins the group, so the count below is 3 and not 4.
        copies[i]->SetGroup(group);
    }
    for (Toggle* const copy : copies) {
        EXPECT_NE(copy->GetGraphic(), check) << "the check mark is the copy's own";
        EXPECT_EQ(copy->GetGraphic()->GetGameObject()->Parent(), copy->GetGameObject());
        EXPECT_EQ(copy->TargetGraphic()->GetGameObject(), copy->GetGameObject());
        EXPECT_FLOAT_EQ(EnsureRectTransform(copy->GetGameObject())->SizeDelta().x, 100.0f);
    }
    EXPECT_EQ(group->ToggleCount(), 3);
    // The list starts at y 100 and row 1 at 50 within it, so that row spans 150 to 190 and the tap
    // at 170 lands in its middle.
    Tap({50, 100 + 50 + 20});  // the second row
    EXPECT_FALSE(copies[0]->IsOn());
    EXPECT_TRUE(copies[1]->IsOn());
    EXPECT_TRUE(copies[1]->GetGraphic()->Enabled());
    EXPECT_FALSE(copies[2]->GetGraphic()->Enabled());
    EXPECT_FALSE(templateToggle->IsOn());
    EXPECT_EQ(templateChanges, 0) << "run-time listeners stay with the original";
    // Destroying a copy leaves the group and the others intact.
    Engine::DestroyImmediate(copies[1]->GetGameObject());
    // The destroyed row was the one switched on. The group must drop it and not turn on another in
    // its place.
    EXPECT_EQ(group->ToggleCount(), 2);
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace Engine::UI
