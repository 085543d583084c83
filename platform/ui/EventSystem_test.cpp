// Pointer routing: the topmost blocking widget takes the press, clicks need the release on the
// same widget, drags take over the pointer, and a disabled event system routes nothing.
#include "ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "ui/UITestSupport.h"

#include <string>
#include <vector>

namespace Engine::UI {
namespace {

// Adds nothing to ScreenTest itself; NavigationTest below derives from it and extends its SetUp.
class EventSystemTest : public Testing::ScreenTest {};

TEST_F(EventSystemTest, TheTopmostBlockingWidgetTakesTheClick) {
    struct Case {
        const char* name;
        // The arrangements are lambdas without captures, which convert to this plain function
        // pointer; whatever a case changes has to be reached through the three arguments.
        void (*arrange)(Button* under, Button* over, Canvas* canvas);
        int underClicks, overClicks;
    };
    // Clicks are counted for both buttons, so a case tells apart a tap that falls through to Under
    // (1, 0) from one that Over blocks and swallows (0, 0).
    const Case cases[] = {
        {"later sibling draws on top", [](Button*, Button*, Canvas*) {}, 0, 1},
        {"group that lets raycasts through",
         [](Button*, Button* over, Canvas*) { over->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, 1, 0},
        {"graphic that is no raycast target",
         [](Button*, Button* over, Canvas*) { over->TargetGraphic()->SetRaycastTarget(false); }, 1, 0},
        {"inactive widget", [](Button*, Button* over, Canvas*) { over->GetGameObject()->SetActive(false); }, 1, 0},
        {"non-interactable widget still blocks",
         [](Button*, Button* over, Canvas*) { over->SetInteractable(false); }, 0, 0},
        {"non-interactable group still blocks",
         [](Button*, Button* over, Canvas*) { over->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false); }, 0, 0},
        {"disabled nested canvas hides its subtree",
         [](Button*, Button* over, Canvas*) { over->GetGameObject()->AddComponent<Canvas>()->SetEnabled(false); }, 1, 0},
        {"disabled canvas draws and hits nothing", [](Button*, Button*, Canvas* canvas) { canvas->SetEnabled(false); }, 0, 0},
    };
    for (const Case& c : cases) {
        // The arrangements change the scene, so each case runs SetUp again, on top of the call
        // gtest made before the test body.
        SetUp();
        int underClicks = 0;
        int overClicks = 0;
        Button* const under = MakeButton(Root(), "Under", 100, 100, 200, 100, &underClicks);
        // Under spans x 100 to 300 and y 100 to 200, Over x 150 to 350 and y 120 to 220, so the
        // tap at (200, 150) lies inside both. Over is made second, which makes it the later
        // sibling that draws on top.
        Button* const over = MakeButton(Root(), "Over", 150, 120, 200, 100, &overClicks);
        c.arrange(under, over, canvas);
        Tap({200, 150});
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the name
        // tells which case failed.
        EXPECT_EQ(underClicks, c.underClicks) << c.name;
        EXPECT_EQ(overClicks, c.overClicks) << c.name;
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    int lowClicks = 0;
    int highClicks = 0;
    // High is created first, so creation order alone would put Low on top; only the sorting order
    // 5 against 1 can give High the first tap.
    Canvas* const high = CreateUIObject("High")->GetGameObject()->AddComponent<Canvas>();
    high->SetSortingOrder(5);
    MakeButton(high->GetGameObject(), "HighButton", 0, 0, 100, 100, &highClicks);
    Canvas* const low = CreateUIObject("Low")->GetGameObject()->AddComponent<Canvas>();
    low->SetSortingOrder(1);
    MakeButton(low->GetGameObject(), "LowButton", 0, 0, 100, 100, &lowClicks);
    Tap({50, 50});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    // Dropping High from 5 to 0 puts it below Low's 1, so the same tap now reaches the other
    // button. This also shows that a change of order made after a tap takes effect on the next
    // one.
    high->SetSortingOrder(0);
    Tap({50, 50});
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnThePressedWidget) {
    int aClicks = 0;
    int bClicks = 0;
    MakeButton(Root(), "A", 0, 0, 100, 100, &aClicks);
    MakeButton(Root(), "B", 200, 0, 100, 100, &bClicks);
    events->ProcessPointer({0, {50, 50}, PointerPhase::Down});
    // The press target is A, but the click handler found under the release is B. They differ, so
    // neither button may count a click.
    events->ProcessPointer({0, {250, 50}, PointerPhase::Up});
    EXPECT_EQ(aClicks + bClicks, 0);
    // Two fingers at once each click their own button.
    events->ProcessPointer({1, {50, 50}, PointerPhase::Down});
    events->ProcessPointer({2, {250, 50}, PointerPhase::Down});
    // The second finger is released while the first is still down, so each pointer id must keep a
    // press of its own.
    events->ProcessPointer({2, {250, 50}, PointerPhase::Up});
    events->ProcessPointer({1, {50, 50}, PointerPhase::Up});
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
    // A cancelled touch never clicks.
    events->ProcessPointer({3, {50, 50}, PointerPhase::Down});
    // The cancel comes at the very point of the press, where an up record would have clicked; the
    // phase alone makes the difference, and the count stays at 1.
    events->ProcessPointer({3, {50, 50}, PointerPhase::Cancel});
    EXPECT_EQ(aClicks, 1);
    // The mouse presses and releases like a finger.
    events->ProcessMouse({50, 50}, true);
    // ProcessMouse is given the button's state, not an event: the change from held to not held is
    // what makes the release.
    events->ProcessMouse({50, 50}, false);
    EXPECT_EQ(aClicks, 2);
}

TEST_F(EventSystemTest, DisabledEventSystemRoutesNothing) {
    int clicks = 0;
    int backs = 0;
    Button* const button = MakeButton(Root(), "A", 0, 0, 100, 100, &clicks);
    events->OnBack.AddListener([&] { ++backs; });
    events->SetEnabled(false);
    Tap({50, 50});
    events->ProcessMouse({50, 50}, true);
    events->ProcessMouse({50, 50}, false);
    events->ProcessBackKey();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(button->IsPressed());
    // Current() gives only an enabled event system, so it is null until this one is enabled again
    // below.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // A press held across a disable does not click when released after re-enabling.
    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), events);
    events->ProcessPointer({0, {50, 50}, PointerPhase::Down});
    EXPECT_TRUE(button->IsPressed());
    // Disabling drops the held press, so the up record that follows the re-enabling has no press
    // to complete, even though it lands on the same button.
    events->SetEnabled(false);
    events->SetEnabled(true);
    events->ProcessPointer({0, {50, 50}, PointerPhase::Up});
    EXPECT_EQ(clicks, 0);
    events->ProcessBackKey();
    // The count is 1 and not 2: the back key sent while disabled was dropped, not kept for later.
    EXPECT_EQ(backs, 1);
}

// Records drag calls.
class DragProbe final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    // Delta is measured from the pointer's previous record, so the sum is the distance covered by
    // the moves that were delivered as drags.
    void OnDrag(PointerEventData& data) override { movedX += data.Delta.x; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, ends = 0;
    float movedX = 0.0f;
};

TEST_F(EventSystemTest, DragBeyondTheThresholdTakesThePointerFromTheButton) {
    RectTransform* const panel = Place(Root(), "Panel", 0, 0, 400, 400);
    panel->GetGameObject()->AddComponent<Image>();
    auto* const probe = panel->GetGameObject()->AddComponent<DragProbe>();
    int clicks = 0;
    // The button is a child of the panel, so the search for a drag handler goes up from the
    // pressed button and finds the probe on its parent. Press target and drag object differ, which
    // is what makes the drag end the press.
    Button* const button = MakeButton(panel->GetGameObject(), "Button", 100, 100, 100, 100, &clicks);
    events->ProcessPointer({0, {150, 150}, PointerPhase::Down});
    events->ProcessPointer({0, {155, 150}, PointerPhase::Move});  // within the threshold
    EXPECT_EQ(probe->begins, 0);
    EXPECT_TRUE(button->IsPressed());
    // This is 20 pixels from the press point at x 150, past the default threshold of 10; the move
    // before it was only 5 away.
    events->ProcessPointer({0, {170, 150}, PointerPhase::Move});
    EXPECT_EQ(probe->begins, 1);
    EXPECT_FALSE(button->IsPressed());
    events->ProcessPointer({0, {180, 150}, PointerPhase::Move});
    events->ProcessPointer({0, {180, 150}, PointerPhase::Up});
    EXPECT_EQ(probe->ends, 1);
    // The move that starts the drag is delivered as a drag too: 155 to 170 gives 15 and 170 to 180
    // gives 10, together 25. The first 5 pixels, moved within the threshold, are not made up for.
    EXPECT_FLOAT_EQ(probe->movedX, 25.0f);  // the moves after the drag began
    // The release at (180, 150) is still inside the button, which spans 100 to 200, so it is the
    // drag that prevents the click here.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EngineTouchesAndTheBackKeyAreRoutedEachFrame) {
    int clicks = 0;
    int backs = 0;
    MakeButton(Root(), "A", 0, 0, 100, 100, &clicks);
    events->OnBack.AddListener([&] { ++backs; });
    // The three events are 20 ms apart, the length of one frame, and the four frames run below
    // last 80 ms, which covers the last event at 40 ms.
    ScriptedInputSource script({{0, InputEventType::TouchDown, 3, 50, 50},
                                {20, InputEventType::TouchUp, 3, 50, 50},
                                {40, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Escape), 0, 0}});
    HeadlessDriver driver(0.02f);
    for (int frame = 0; frame < 4; ++frame) {
        // The script feeds the frame's input before the driver runs the frame, so the event
        // system's update finds it there.
        script.PlayFrame(0.02f);
        driver.RunFrames(1);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1);
    // Input is shared by the whole process, so it is cleared to keep this test's events out of the
    // next one.
    Input::Clear();
}

// A 2x2 grid of buttons (A B over C D) on a navigable menu canvas, with a play-HUD canvas
// beside it that the keys must never reach.
class NavigationTest : public EventSystemTest {
protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        canvas->SetNavigable(true);
        canvas->SetSortingOrder(5);
        // The table test calls SetUp once per case on the same fixture, so counts left by the
        // previous case have to be zeroed here.
        for (int& c : clicks) c = 0;
        hudClicks = 0;
        const char* names[4] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row: A is at (100, 400), B at (300, 400), C at
            // (100, 250) and D at (300, 250). A smaller y is lower on the screen.
            buttons[i] = MakeButton(Root(), names[i], 100.0f + 200.0f * (i % 2), 400.0f - 150.0f * (i / 2), 150, 100, &clicks[i]);
        }
        // This canvas is not made navigable. Its button stands in the top row to the right of B,
        // so a move to the right could land on it if the canvas were not taken into account.
        Canvas* const hud = CreateUIObject("Hud")->GetGameObject()->AddComponent<Canvas>();
        hudButton = MakeButton(hud->GetGameObject(), "HudButton", 600, 400, 100, 100, &hudClicks);
    }
    // Plays the stream one event a frame, each press released on the next frame (Shift stays
    // held), then one quiet frame.
    void Play(const std::vector<InputEvent>& stream) {
        HeadlessDriver driver(0.02f);
        std::vector<InputEvent> timed;
        for (const InputEvent& e : stream) {
            timed.push_back(e);
            const bool shift = e.Code == static_cast<int32_t>(KeyCode::LeftShift);
            // The release lets the same key count as a new press later, as in the case with four
            // Tabs. Shift gets none, so that it is still down when the Tab after it arrives.
            if (e.Type == InputEventType::KeyDown && !shift) timed.push_back({0, InputEventType::KeyUp, e.Code, 0, 0});
            if (e.Type == InputEventType::ButtonDown) timed.push_back({0, InputEventType::ButtonUp, e.Code, 0, 0});
        }
        // Two Tabs become down at 20 ms, up at 40, down at 60 and up at 80: one event for each 20
        // ms frame.
        for (size_t i = 0; i < timed.size(); ++i) timed[i].TimestampMs = static_cast<int64_t>(20 * (i + 1));
        ScriptedInputSource script(timed);
        // This runs two frames more than there are events. An empty stream therefore still gets
        // two frames, enough for the menu to pick its first widget.
        for (size_t frame = 0; frame <= timed.size() + 1; ++frame) {
            script.PlayFrame(0.02f);
            driver.RunFrames(1);
        }
        // A Shift in the stream is never released, so the shared input state must be cleared
        // before the next Play.
        Input::Clear();
    }
    std::string Selected() const {
        GameObject* const o = events->SelectedGameObject();
        // The null check matters because a std::string must not be built from a missing object's
        // name; "none" also reads well in a failure message.
        return o ? o->Name() : "none";
    }
    Button* buttons[4] = {};
    // MakeButton is handed pointers to these elements, so index i here always belongs to
    // buttons[i].
    int clicks[4] = {};
    Button* hudButton = nullptr;
    int hudClicks = 0;
};

// The zero timestamp is a placeholder that Play overwrites.
InputEvent Key(const KeyCode key, const bool down = true) {
    return {0, down ? InputEventType::KeyDown : InputEventType::KeyUp, static_cast<int32_t>(key), 0, 0};
}
InputEvent Pad(const ControllerButton button, const bool down = true) {
    return {0, down ? InputEventType::ButtonDown : InputEventType::ButtonUp, static_cast<int32_t>(button), 0, 0};
}
InputEvent Stick(const ControllerAxis axis, const float value) {
    return {0, InputEventType::Axis, static_cast<int32_t>(axis), value, 0};
}

TEST_F(NavigationTest, KeysAndPadMoveTheSelectionAndPressIt) {
    struct Case {
        const char* name;
        std::vector<InputEvent> stream;
        const char* selected;
        int pressed;  // the grid button clicked once, or -1
    };
    // Each stream starts from A, which the menu selects without a key. WASD goes S to C, D to D
    // and W to B; four Tabs go B, C, D and back to A; Shift+Tab wraps from A to D. For the stick,
    // a negative LeftY means down, to C; it then returns to 0 before the push to the right reaches
    // D.
    const Case cases[] = {
        {"a menu shown picks its top-left widget", {}, "A", -1},
        {"arrows", {Key(KeyCode::RightArrow), Key(KeyCode::DownArrow)}, "D", -1},
        {"WASD", {Key(KeyCode::S), Key(KeyCode::D), Key(KeyCode::W)}, "B", -1},
        {"no widget that way keeps the selection", {Key(KeyCode::LeftArrow), Key(KeyCode::UpArrow)}, "A", -1},
        {"Enter presses", {Key(KeyCode::DownArrow), Key(KeyCode::Return)}, "C", 2},
        {"Tab steps in reading order and wraps", {Key(KeyCode::Tab), Key(KeyCode::Tab), Key(KeyCode::Tab), Key(KeyCode::Tab)}, "A", -1},
        {"Shift+Tab steps back", {Key(KeyCode::LeftShift), Key(KeyCode::Tab)}, "D", -1},
        {"d-pad and South", {Pad(ControllerButton::DpadRight), Pad(ControllerButton::South)}, "B", 1},
        {"the stick moves once a push",
         {Stick(ControllerAxis::LeftY, -0.9f), Stick(ControllerAxis::LeftY, -1.0f), Stick(ControllerAxis::LeftY, 0.0f),
          Stick(ControllerAxis::LeftX, 0.8f)},
         "D", -1},
    };
    for (const Case& c : cases) {
        SetUp();
        Play(c.stream);
        EXPECT_EQ(Selected(), c.selected) << c.name;
        // With pressed at -1 no index matches, so all four buttons must have stayed unclicked.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(clicks[i], i == c.pressed ? 1 : 0) << c.name << " button " << i;
        EXPECT_EQ(hudClicks, 0) << c.name;
    }
}

TEST_F(NavigationTest, OnlyShownNavigableWidgetsAreReached) {
    // A hidden, skipped or non-interactable widget is passed over.
    buttons[1]->SetSkipsNavigation(true);
    buttons[3]->SetInteractable(false);
    // Right from A finds neither B, which is skipped, nor the HUD button beyond it, so A stays
    // selected; Down then reaches C.
    Play({Key(KeyCode::RightArrow), Key(KeyCode::DownArrow)});
    EXPECT_EQ(Selected(), "C");
    EXPECT_FALSE(buttons[1]->IsNavigable());
    EXPECT_FALSE(hudButton->IsNavigable());
    // The menu hidden: nothing to select, and Enter, Space and South press nothing.
    canvas->SetEnabled(false);
    // C was the selection when the canvas was disabled, so these are the keys that would press it
    // if a hidden widget could still be reached.
    Play({Key(KeyCode::Return), Key(KeyCode::Space), Pad(ControllerButton::South)});
    EXPECT_FALSE(EventSystem::AnyNavigableCanvasShown());
    EXPECT_EQ(clicks[2], 0);
    EXPECT_EQ(hudClicks, 0);
    // Shown again, the selection it had is picked up again.
    canvas->SetEnabled(true);
    Play({Key(KeyCode::Return)});
    // A single Enter is enough to press C, so it was not spent on selecting a widget first, and
    // the presses made while hidden were not saved up.
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(NavigationTest, SelectionIsFramedAndPadEastIsBack) {
    int backs = 0;
    events->OnBack.AddListener([&] { ++backs; });
    Play({Key(KeyCode::RightArrow)});
    // ASSERT stops the test here, since the frame checks below mean nothing unless B is the
    // selection.
    ASSERT_TRUE(buttons[1]->IsSelected());
    const auto framed = [](const Button* b) {
        // A widget without a "Selection" child counts as unframed, just like one whose frame is
        // inactive, so the check also works on a button that has no frame object.
        const Transform* const frame = b->GetTransform()->Find("Selection");
        return frame != nullptr && frame->GetGameObject()->ActiveInHierarchy();
    };
    EXPECT_TRUE(framed(buttons[1]));
    EXPECT_FALSE(framed(buttons[0]));
    Play({Pad(ControllerButton::East)});
    EXPECT_EQ(backs, 1);
    Play({Key(KeyCode::LeftArrow)});
    EXPECT_TRUE(framed(buttons[0]));
    EXPECT_FALSE(framed(buttons[1]));
}

TEST_F(NavigationTest, SliderAndToggleTakeTheirKeys) {
    RectTransform* const rect = Place(Root(), "Slider", 100, 100, 300, 40);
    Slider* const slider = rect->GetGameObject()->AddComponent<Slider>();
    // The maximum is set before the value, so that 5 is already within the range when it is
    // assigned.
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(5.0f);
    RectTransform* const toggleRect = Place(Root(), "Toggle", 100, 20, 60, 40);
    Toggle* const toggle = toggleRect->GetGameObject()->AddComponent<Toggle>();
    // Selecting the slider directly replaces the default start at the top-left widget, A.
    events->SetSelectedGameObject(slider->GetGameObject());
    Play({Key(KeyCode::RightArrow), Key(KeyCode::RightArrow), Key(KeyCode::LeftArrow), Key(KeyCode::DownArrow),
          Key(KeyCode::Return)});
    // Left and Right change the value in steps of 1 instead of moving the selection: 5, 6, 7, then
    // back to 6. Down is not used by the slider, so it moves on to the toggle below, which Enter
    // switches on.
    EXPECT_FLOAT_EQ(slider->Value(), 6.0f);
    EXPECT_TRUE(toggle->IsSelected());
    EXPECT_TRUE(toggle->IsOn());
}

}  // namespace
}  // namespace Engine::UI
