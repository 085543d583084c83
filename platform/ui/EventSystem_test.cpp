// Pointer routing: the topmost blocking widget takes the press, clicks need the release on the
// same widget, drags take over the pointer, and a disabled event system routes nothing.
#include "ui/EventSystem.h"

#include <gtest/gtest.h>

#include "engine/Loop.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

class EventSystemTest : public Testing::ScreenTest {};

TEST_F(EventSystemTest, TheTopmostBlockingWidgetTakesTheClick) {
    struct Case {
        const char* name;
        void (*arrange)(Button* under, Button* over, Canvas* canvas);
        int underClicks, overClicks;
    };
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
        SetUp();
        int underClicks = 0;
        int overClicks = 0;
        Button* const under = MakeButton(Root(), "Under", 100, 100, 200, 100, &underClicks);
        Button* const over = MakeButton(Root(), "Over", 150, 120, 200, 100, &overClicks);
        c.arrange(under, over, canvas);
        Tap({200, 150});
        EXPECT_EQ(underClicks, c.underClicks) << c.name;
        EXPECT_EQ(overClicks, c.overClicks) << c.name;
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    int lowClicks = 0;
    int highClicks = 0;
    Canvas* const high = CreateUIObject("High")->GetGameObject()->AddComponent<Canvas>();
    high->SetSortingOrder(5);
    MakeButton(high->GetGameObject(), "HighButton", 0, 0, 100, 100, &highClicks);
    Canvas* const low = CreateUIObject("Low")->GetGameObject()->AddComponent<Canvas>();
    low->SetSortingOrder(1);
    MakeButton(low->GetGameObject(), "LowButton", 0, 0, 100, 100, &lowClicks);
    Tap({50, 50});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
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
    events->ProcessPointer({0, {250, 50}, PointerPhase::Up});
    EXPECT_EQ(aClicks + bClicks, 0);
    // Two fingers at once each click their own button.
    events->ProcessPointer({1, {50, 50}, PointerPhase::Down});
    events->ProcessPointer({2, {250, 50}, PointerPhase::Down});
    events->ProcessPointer({2, {250, 50}, PointerPhase::Up});
    events->ProcessPointer({1, {50, 50}, PointerPhase::Up});
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
    // A cancelled touch never clicks.
    events->ProcessPointer({3, {50, 50}, PointerPhase::Down});
    events->ProcessPointer({3, {50, 50}, PointerPhase::Cancel});
    EXPECT_EQ(aClicks, 1);
    // The mouse presses and releases like a finger.
    events->ProcessMouse({50, 50}, true);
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
    EXPECT_EQ(EventSystem::Current(), nullptr);
    // A press held across a disable does not click when released after re-enabling.
    events->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), events);
    events->ProcessPointer({0, {50, 50}, PointerPhase::Down});
    EXPECT_TRUE(button->IsPressed());
    events->SetEnabled(false);
    events->SetEnabled(true);
    events->ProcessPointer({0, {50, 50}, PointerPhase::Up});
    EXPECT_EQ(clicks, 0);
    events->ProcessBackKey();
    EXPECT_EQ(backs, 1);
}

// Records drag calls.
class DragProbe final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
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
    Button* const button = MakeButton(panel->GetGameObject(), "Button", 100, 100, 100, 100, &clicks);
    events->ProcessPointer({0, {150, 150}, PointerPhase::Down});
    events->ProcessPointer({0, {155, 150}, PointerPhase::Move});  // within the threshold
    EXPECT_EQ(probe->begins, 0);
    EXPECT_TRUE(button->IsPressed());
    events->ProcessPointer({0, {170, 150}, PointerPhase::Move});
    EXPECT_EQ(probe->begins, 1);
    EXPECT_FALSE(button->IsPressed());
    events->ProcessPointer({0, {180, 150}, PointerPhase::Move});
    events->ProcessPointer({0, {180, 150}, PointerPhase::Up});
    EXPECT_EQ(probe->ends, 1);
    EXPECT_FLOAT_EQ(probe->movedX, 25.0f);  // the moves after the drag began
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EngineTouchesAndTheBackKeyAreRoutedEachFrame) {
    int clicks = 0;
    int backs = 0;
    MakeButton(Root(), "A", 0, 0, 100, 100, &clicks);
    events->OnBack.AddListener([&] { ++backs; });
    ScriptedInputSource script({{0, InputEventType::TouchDown, 3, 50, 50},
                                {20, InputEventType::TouchUp, 3, 50, 50},
                                {40, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Escape), 0, 0}});
    HeadlessDriver driver(0.02f);
    for (int frame = 0; frame < 4; ++frame) {
        script.PlayFrame(0.02f);
        driver.RunFrames(1);
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(backs, 1);
    Input::Clear();
}

}  // namespace
}  // namespace Engine::UI
