// Toggles and their groups, slider and scroll-view clamping, and tinting by state.
#include "ui/Selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/RectTransformUtility.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

// Taps go in as screen points and pass through the event system to the widgets, and the tests then
// read back state, tint and anchors. Widgets are placed at round coordinates so that each tap
// point and expected value can be worked out by hand.
class SelectableTest : public Testing::ScreenTest {
protected:
    // Builds a 50 x 50 toggle at the given x, with its bottom edge at 0, so a toggle at x 100 is
    // hit in its middle by a tap at (125, 25). A null group leaves it standalone, and a null log
    // attaches no listener. A log that is passed in must outlive every change of the toggle, since
    // the listener keeps the pointer.
    Toggle* MakeToggle(const char* name, const float x, ToggleGroup* group, std::vector<std::string>* log) {
        RectTransform* const rect = Place(Root(), name, x, 0, 50, 50);
        Image* const background = rect->GetGameObject()->AddComponent<Image>();
        Image* const check = Place(rect->GetGameObject(), "Check", 10, 10, 30, 30)->GetGameObject()->AddComponent<Image>();
        Toggle* const toggle = rect->GetGameObject()->AddComponent<Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(check);
        toggle->SetGroup(group);
        if (log != nullptr) {
            // Copied into a string so that the listener owns its text and doesn't depend on the
            // caller's pointer.
            const std::string n = name;
            toggle->OnValueChanged.AddListener([log, n](const bool on) { log->push_back(n + (on ? " on" : " off")); });
        }
        return toggle;
    }
};

TEST_F(SelectableTest, ToggleGroupsWithAndWithoutAllowingAllOff) {
    for (const bool allowOff : {false, true}) {
        // The framework has already run this once before the body. It is repeated because both
        // passes put toggles at the same spots and need a root without the previous pass's.
        SetUp();
        ToggleGroup* const group = Root()->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowOff);
        std::vector<std::string> log;
        Toggle* const a = MakeToggle("A", 0, group, &log);
        Toggle* const b = MakeToggle("B", 100, group, &log);
        Tap({25, 25});
        EXPECT_TRUE(a->IsOn());
        EXPECT_TRUE(a->GetGraphic()->Enabled()) << "the check mark shows while on";
        Tap({125, 25});  // B on turns A off, A's change first
        EXPECT_FALSE(a->IsOn());
        EXPECT_FALSE(a->GetGraphic()->Enabled());
        EXPECT_TRUE(b->IsOn());
        // The group switches A off before B raises its own event, so a listener on B already sees
        // the group settled.
        EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off", "B on"}));
        Tap({125, 25});  // a click on the one that is on
        EXPECT_EQ(b->IsOn(), !allowOff) << "allow all off " << allowOff;
        EXPECT_EQ(group->AnyTogglesOn(), !allowOff);
        // Refused when the group must keep one on. In the other pass the tap has already turned B
        // off, so nothing changes.
        b->SetIsOn(false);
        EXPECT_EQ(b->IsOn(), !allowOff);
        // Clearing the group works either way.
        a->SetIsOn(true);
        // Both passes arrive here with only A on. This clears it even where SetIsOn(false) on the
        // last toggle was refused.
        group->SetAllTogglesOff();
        EXPECT_FALSE(a->IsOn());
        EXPECT_FALSE(b->IsOn());
        EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
    }
}

TEST_F(SelectableTest, NonInteractableTogglesIgnoreClicksButNotCode) {
    Toggle* const toggle = MakeToggle("A", 0, nullptr, nullptr);
    // The toggle's own flag stays true; the group on its ancestor is what blocks it.
    Root()->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(toggle->IsInteractable());
    Tap({25, 25});
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    // The target graphic shows the disabled tint until the group allows interaction again.
    toggle->Update();
    EXPECT_EQ(toggle->TargetGraphic()->TintColor(), toggle->Colors().DisabledColor);
    Root()->GetComponent<CanvasGroup>()->SetInteractable(true);
    toggle->Update();
    EXPECT_EQ(toggle->TargetGraphic()->TintColor(), toggle->Colors().NormalColor);
    int changes = 0;
    toggle->OnValueChanged.AddListener([&](bool) { ++changes; });
    // Order matters: this silent setter does the real change from on to off, which leaves the next
    // call nothing to change. Swapped, SetIsOn would raise one event.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, 0);
}

TEST_F(SelectableTest, SliderValuesAreClampedToTheRange) {
    RectTransform* const rect = Place(Root(), "Slider", 100, 100, 200, 20);
    rect->GetGameObject()->AddComponent<Image>();
    Slider* const slider = rect->GetGameObject()->AddComponent<Slider>();
    RectTransform* const fill = CreateUIObject("Fill", rect->GetGameObject());
    // With no size of its own, the fill's extent comes from its anchors alone, so AnchorMax().x
    // can be compared with the value.
    fill->SetSizeDelta(Vector2::zero);
    slider->SetFillRect(fill);
    std::vector<float> changes;
    slider->OnValueChanged.AddListener([&](const float v) { changes.push_back(v); });
    struct Case {
        float set, value;
    };
    // Each value, once clamped, differs from the one before (0, 0.25, 1, 0, 0.799), which is why
    // exactly four events are expected. Starting with -3 would clamp to the initial 0 and raise
    // none.
    for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-3.0f, 0.0f}, Case{0.799f, 0.799f}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, c.value) << "the fill follows";
    }
    EXPECT_EQ(changes.size(), 4u);
    slider->SetValue(0.799f);
    EXPECT_EQ(changes.size(), 4u) << "no change, no event";
    // A press on the slider sets the value from where it lands, clamped at the ends.
    Tap({150, 110});
    // The slider spans x 100 to 300, so a press at 150 gives (150 - 100) / 200 = 0.25.
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    events->ProcessPointer({0, {120, 110}, PointerPhase::Down});
    // This is beyond the slider's right end at 300, yet the drag still reaches it: (500 - 100) /
    // 200 = 2, clamped to 1.
    events->ProcessPointer({0, {500, 110}, PointerPhase::Move});
    events->ProcessPointer({0, {500, 110}, PointerPhase::Up});
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    slider->SetMinValue(10.0f);
    slider->SetMaxValue(20.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.6f);
    // 12.6 rounds to 13, and (13 - 10) / (20 - 10) gives the normalised 0.3.
    EXPECT_FLOAT_EQ(slider->Value(), 13.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
}

class ScrollTest : public SelectableTest {
protected:
    // The view covers x 100 to 300 and y 100 to 200. Its Image gives presses something to land on,
    // as the content has no graphic of its own.
    void Build(const UI::MovementType movement) {
        RectTransform* const view = Place(Root(), "Scroll", 100, 100, 200, 100);
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        content = CreateUIObject("Content", view->GetGameObject());
        // 400 x 300, pinned to the view's top left.
        content->SetAnchorMin({0, 1});
        // Both anchors meet in one point, so the size delta is the content's full size, and an
        // anchored position of (0, 0) lines up the two top left corners.
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({400, 300});
        scroll->SetContent(content);
        scroll->SetMovementType(movement);
    }
    // Both pointers stay null until Build runs, so each test calls it first.
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, NormalisedPositionsAreClampedUnlessUnrestricted) {
    Build(MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);  // left edge in view
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);    // top edge in view
    struct Case {
        Vector2 set, read, anchored;
    };
    // The content exceeds the view by 400 - 200 = 200 across and 300 - 100 = 200 down. Position
    // 0.5 shifts it 100 left and, counted from the top, 100 up. The third case is clamped to the
    // second's result, and the last returns to the top left, where the drag below starts.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-100, 100}},
        {{1.0f, 0.0f}, {1.0f, 0.0f}, {-200, 200}},
        {{2.0f, -1.0f}, {1.0f, 0.0f}, {-200, 200}},
        {{0.0f, 1.0f}, {0.0f, 1.0f}, {0, 0}},
    };
    for (const Case& c : cases) {
        scroll->SetNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), c.read.x, 1e-4f) << c.set.x;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.read.y, 1e-4f) << c.set.y;
        EXPECT_NEAR(content->AnchoredPosition().x, c.anchored.x, 1e-3f);
        EXPECT_NEAR(content->AnchoredPosition().y, c.anchored.y, 1e-3f);
    }
    // A drag far past the end stops at the content's edge.
    events->ProcessPointer({0, {250, 150}, PointerPhase::Down});
    events->ProcessPointer({0, {150, 150}, PointerPhase::Move});
    // The pointer travels 1150 to the left in all, while the content has only 200 to give. Its y
    // never changes, so the vertical position stays at 1.
    events->ProcessPointer({0, {-900, 150}, PointerPhase::Move});
    events->ProcessPointer({0, {-900, 150}, PointerPhase::Up});
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // Unrestricted views go past the ends.
    scroll->SetMovementType(MovementType::Unrestricted);
    scroll->SetHorizontalNormalizedPosition(1.5f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.5f, 1e-4f);
}

TEST_F(ScrollTest, ContentOutsideTheViewIsClippedForDrawingAndRaycasts) {
    Build(MovementType::Clamped);
    int clicks = 0;
    // Content spans screen y -100..200 under a view of y 100..200: one button in view, one just below it.
    MakeButton(content->GetGameObject(), "Top", 0, 250, 100, 50, &clicks);
    // Content y 150 to 200 is screen y 50 to 100, directly under the view's lower edge.
    Button* const below = MakeButton(content->GetGameObject(), "Below", 0, 150, 100, 50, &clicks);
    // Proves that the point really lies within the button's rectangle, so the missing click
    // further down comes from clipping and not from a badly aimed tap.
    ASSERT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(EnsureRectTransform(below->GetGameObject()), {150, 75}));
    Tap({150, 175});
    EXPECT_EQ(clicks, 1);
    // The lower button lies outside the view: a tap on its spot reaches nothing.
    Tap({150, 75});
    // Both buttons share the counter, so an unchanged 1 shows that neither received the tap.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine::UI
