// Drop-downs: the list made from the template, choosing an item, the value clamped.
#include "ui/Dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

// Builds a complete drop-down by hand: a clickable image, a caption and an inactive template with
// a single item row.
class DropdownTest : public Testing::ScreenTest {
protected:
    void SetUp() override {
        // Must come first, as the widgets below are placed under the screen's root.
        Testing::ScreenTest::SetUp();
        RectTransform* const rect = Place(Root(), "Language", 100, 500, 200, 40);
        Image* const image = rect->GetGameObject()->AddComponent<Image>();
        caption = CreateUIObject("Caption", rect->GetGameObject())->GetGameObject()->AddComponent<Text>();
        // The list template: below the caption, one item row at its top.
        RectTransform* const list = Place(rect->GetGameObject(), "Template", 0, -120, 200, 120);
        list->GetGameObject()->AddComponent<Image>();
        // The row is 30 high at y 90, so its top meets the top of the 120-high template.
        RectTransform* const item = Place(list->GetGameObject(), "Item", 0, 90, 200, 30);
        Image* const itemBackground = item->GetGameObject()->AddComponent<Image>();
        Toggle* const toggle = item->GetGameObject()->AddComponent<Toggle>();
        toggle->SetTargetGraphic(itemBackground);
        CreateUIObject("ItemLabel", item->GetGameObject())->GetGameObject()->AddComponent<Text>();
        // The template is only a pattern; Show activates its copy.
        list->GetGameObject()->SetActive(false);
        dropdown = rect->GetGameObject()->AddComponent<Dropdown>();
        dropdown->SetTargetGraphic(image);
        dropdown->SetCaptionText(caption);
        dropdown->SetTemplate(list);
        // The value is already 0, so nothing is raised here, but the refresh at the end of
        // AddOptions puts "English" in the caption, which has to be set by then.
        dropdown->AddOptions({"English", "Français", "Italiano", "Español"});
    }
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
};

TEST_F(DropdownTest, AClickOpensTheListAndAnItemChoosesItsOption) {
    EXPECT_EQ(caption->GetText(), "English");
    std::vector<int32_t> changes;
    dropdown->OnValueChanged.AddListener([&](const int32_t v) { changes.push_back(v); });
    // The drop-down covers x 100 to 300 and y 500 to 540, so this point lies inside it.
    Tap({150, 520});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The search is made without asking for inactive objects, which is what leaves the template
    // row out of the count.
    const std::vector<Toggle*> items = dropdown->List()->GetComponentsInChildren<Toggle>();
    ASSERT_EQ(items.size(), 4u) << "one active item per option, the template item hidden";
    EXPECT_EQ(items[1]->GetComponentInChildren<Text>()->GetText(), "Français");
    EXPECT_TRUE(items[0]->IsOn());
    EXPECT_FALSE(items[2]->IsOn());
    items[2]->SetIsOn(true);  // as a click on the item does
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "Italiano");
    EXPECT_FALSE(dropdown->IsExpanded());
    // One entry proves that opening the list, which sets the first item on, raised nothing.
    EXPECT_EQ(changes, std::vector<int32_t>{2});
    // The value stays within the options; without notify nothing is raised.
    dropdown->SetValue(9);
    // Four options give a top index of 3, so 9 is cut to that and does raise an event.
    EXPECT_EQ(dropdown->Value(), 3);
    dropdown->SetValueWithoutNotify(-4);
    EXPECT_EQ(dropdown->Value(), 0);
    // The quiet change to 0 is missing here, while the caption below did follow it.
    EXPECT_EQ(changes, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(caption->GetText(), "English");
}

}  // namespace
}  // namespace Engine::UI
