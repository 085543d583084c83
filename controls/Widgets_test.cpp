// The virtual joypad, hardware buttons, tutorials (with their time freezes) and the fade.
#include <gtest/gtest.h>

#include "controls/OnScreenControls.h"
#include "input/InputEvent.h"

#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "input/Input.h"
#include "input/InputConfiguration.h"

namespace VarnelGameControls {
namespace {

using Testing::ControlsFixture;
using Testing::TutorialSettings;

class WidgetsTest : public ControlsFixture {
protected:
    // One frame of input (these key events) and then the frame itself.
    void KeyFrame(std::vector<Engine::InputEvent> events = {}) {
        // EndEvents has to close the input frame before Frame() runs, so that the controls see
        // this frame's key states.
        Engine::Input::BeginFrame();
        for (const Engine::InputEvent& e : events) Engine::Input::Feed(e);
        Engine::Input::EndEvents(kFrame);
        Frame();
    }
    static Engine::InputEvent Key(const Engine::InputEventType type, const Engine::KeyCode key) {
        return {0, type, static_cast<int32_t>(key), 0, 0};
    }
    // The axis and button bindings are shared state, so a default configuration is put back before
    // the base fixture tears down.
    void TearDown() override {
        Engine::Input::Clear();
        Engine::Input::SetConfiguration(Engine::InputConfiguration{});
        ControlsFixture::TearDown();
    }
};

TEST_F(WidgetsTest, TheStickGivesAUnitDirectionClampsTheNubAndSprintsBeyondTwiceTheRadius) {
    JoypadPanel* const stick = AddJoypad("Stick", 0, 0, 800, 800);
    JoypadPanel* const plain = AddJoypad("Plain", 1000, 0, 800, 800);
    stick->ControlsSprint = true;
    Running({}, {"Stick", "Plain"});
    struct Case {
        float dx;
        float nubX;
        bool sprint;
    };
    // Radius 75: ring 200 wide times the nub's scale 1, less half the nub's 50.
    const Case cases[] = {{10, 10, false}, {100, 75, false}, {149, 75, false}, {151, 112.5f, true}};
    // The limit for sprinting is 2 x 75 = 150, so 149 and 151 lie on either side of it. Between 75
    // and 150 the nub stops at 75; beyond that it sits at 1.5 x 75 = 112.5. The plain pad gets the
    // same drags to show that without ControlsSprint the nub stays at 75 and no sprint is
    // reported.
    for (const Case& c : cases) {
        for (JoypadPanel* const pad : {stick, plain}) {
            const float x = pad == stick ? 400.0f : 1400.0f;
            Down(1, x, 400);
            Move(1, x + c.dx, 400);
            Frame();
            EXPECT_EQ(pad->GetValue(), Engine::Vector2(1, 0)) << c.dx;  // length 1 however short the drag
            EXPECT_EQ(controls->ReadJoypadSprint(pad->Name()), pad == stick && c.sprint) << c.dx;
            const float nub = pad->JoypadNupsee->GetRectTransform()->AnchoredPosition().x;
            EXPECT_FLOAT_EQ(nub, pad == stick || c.dx <= 75 ? c.nubX : 75.0f) << c.dx;
            Up(1, x + c.dx, 400);
            Frame();
            EXPECT_FALSE(pad->IsSprintPressed());
            EXPECT_EQ(pad->GetValue(), Engine::Vector2(1, 0));  // no axes: the last direction stays
        }
    }
    EXPECT_EQ(controls->ReadJoypad("Nothing"), Engine::Vector2{});
    // A second finger on a held stick is not taken; one outside goes on to the trackers.
    Down(1, 400, 400);
    Down(2, 420, 400);
    Frame();
    bool tracked = false;
    // Finger 2 lands within the stick's own area, but finger 1 holds the stick, so the touch goes
    // on to the swipe trackers. Which of the four takes it is left open.
    for (int i = 0; i < 4; ++i) tracked = tracked || controls->Swipe(i).TouchID() == 2;
    EXPECT_TRUE(tracked);
}

TEST_F(WidgetsTest, AStickWithEngineAxesReportsThemOnceTheFingerLifts) {
    Engine::InputConfiguration configuration;
    configuration.Axes.push_back(Testing::KeyAxis("Horizontal", {Engine::KeyCode::LeftArrow}, {Engine::KeyCode::RightArrow}));
    configuration.Axes.push_back(Testing::KeyAxis("Vertical", {Engine::KeyCode::DownArrow}, {Engine::KeyCode::UpArrow}));
    configuration.Buttons.push_back({"Sprint", {Engine::KeyCode::LeftShift}, {}});
    Engine::Input::SetConfiguration(configuration);
    JoypadPanel* const stick = AddJoypad("Stick", 0, 0, 800, 800);
    stick->PhysicalHorizAxis = "Horizontal";
    stick->PhysicalVertAxis = "Vertical";
    stick->PhysicalSprintButton = "Sprint";
    stick->ControlsSprint = true;
    Running({}, {"Stick"});
    Down(1, 400, 400);
    Move(1, 400, 450);
    KeyFrame();
    EXPECT_EQ(stick->GetValue(), Engine::Vector2(0, 1));
    Up(1, 400, 450);
    KeyFrame();
    // The first frame handles the lift and the second reads the axes. A pad with no axes, as in
    // the test above, keeps its last direction instead.
    KeyFrame();
    EXPECT_EQ(stick->GetValue(), Engine::Vector2{});  // the axes' zero, from the next pump on
    KeyFrame({Key(Engine::InputEventType::KeyDown, Engine::KeyCode::RightArrow),
              Key(Engine::InputEventType::KeyDown, Engine::KeyCode::LeftShift)});
    // One frame of a held key moves the axis only part of the way to 1, unlike a drag, which gives
    // full length at once.
    EXPECT_GT(stick->GetValue().x, 0.0f);
    EXPECT_LT(stick->GetValue().x, 1.0f);  // smoothed, not normalised
    EXPECT_TRUE(stick->IsSprintPressed());
}

TEST_F(WidgetsTest, HardwareButtonsReportEachPressAtMostOnceWithinTheirHoldWindow) {
    Engine::InputConfiguration configuration;
    configuration.Buttons.push_back({"Kick", {Engine::KeyCode::K}, {}});
    Engine::Input::SetConfiguration(configuration);
    struct Case {
        PhysicalButton::Trigger trigger;
        float minimum;
        float maximum;
        int heldFrames;
        std::vector<int> firedAt;  // frames after the press, the release frame being heldFrames
    };
    // At 60 frames a second the frame counts are times: 60 is 1 s, 30 is 0.5 s and 20 is 0.33 s.
    // The hold of 150 frames runs past the 2 s maximum and still gives one report. The ButtonUp
    // case with a maximum of 0 fires after 1 s, so 0 sets no upper limit there.
    const Case cases[] = {
        {PhysicalButton::Trigger::ButtonDown, 0, 0, 10, {0}},
        {PhysicalButton::Trigger::ButtonHeld, 1, 2, 150, {60}},  // first update after 1 s (float sums pass it there)
        {PhysicalButton::Trigger::ButtonHeld, 1, 2, 30, {}},     // released after 0.5 s
        {PhysicalButton::Trigger::ButtonUp, 0.5f, 0, 60, {60}},
        {PhysicalButton::Trigger::ButtonUp, 0.5f, 0, 20, {}},
    };
    for (const Case& c : cases) {
        // The trigger and the frame count together make the name unique, which EnableButtonPanel
        // needs below to pick one panel.
        ActionButtonPanel* const panel = AddPanel("Keys" + std::to_string(static_cast<int>(c.trigger)) +
                                                      std::to_string(c.heldFrames),
                                                  {});
        PhysicalButton button;
        button.ActionIdentifier = "Kick";
        button.InputName = "Kick";
        button.ActionTrigger = c.trigger;
        button.MinimumHoldTime = c.minimum;
        button.MaximumHoldTime = c.maximum;
        panel->PhysicalButtons.push_back(button);
    }
    Generate();
    controls->Resume();
    for (const auto& panel : controls->ButtonPanels()) {
        // All these panels listen for the same key and raise the same action, so only the one
        // under test may be on.
        controls->DisableAllButtonPanels();
        controls->EnableButtonPanel(panel->Name());
        // The panel's position gives its case, as the panels were added in table order. This works
        // only while panel is a reference into the vector; the address of a copy would give a
        // meaningless index.
        const Case& c = cases[&panel - controls->ButtonPanels().data()];
        KeyFrame();
        std::vector<int> fired;
        // Runs two frames beyond the release, to catch a late or second report.
        for (int f = 0; f <= c.heldFrames + 2; ++f) {
            std::vector<Engine::InputEvent> events;
            if (f == 0) events.push_back(Key(Engine::InputEventType::KeyDown, Engine::KeyCode::K));
            if (f == c.heldFrames) events.push_back(Key(Engine::InputEventType::KeyUp, Engine::KeyCode::K));
            KeyFrame(events);
            if (controls->IsActionTriggered("Kick")) fired.push_back(f);
        }
        EXPECT_EQ(fired, c.firedAt) << panel->Name();
    }
}

TEST_F(WidgetsTest, TutorialsShowInTheirUsageWindowOnceAndOverlappingFreezesRestoreTheScale) {
    ActionButtonPanel* const attack = AddPanel("Attack", {});
    AddButton(attack, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, VirtualButton::Action::Trigger::ButtonDown}});
    ActionButtonPanelTutorial* const first = AddTutorial(attack, "First", {1, 1, {}, true, 0.5f, 6.0f, 1});
    ActionButtonPanel* const kicking = AddPanel("Kicking", {});
    ActionButtonPanelTutorial* const kick = AddTutorial(kicking, "Kick", {1, 5, {}, true, 1.0f, 6.0f, 1});
    ActionButtonPanelTutorial* const dodge = AddTutorial(kicking, "Dodge", {0, 9, "Dodge", false, 0.0f, 2.0f, 2});
    Running({});
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());

    // The order matters: Attack freezes play at scale 1, then Kicking freezes it when the scale is
    // already 0. Restoring the value that the second one found would leave the game stopped.
    controls->EnableButtonPanel("Attack");
    controls->EnableButtonPanel("Kicking");
    EXPECT_TRUE(first->IsActivated());
    EXPECT_TRUE(kick->IsActivated());
    EXPECT_FALSE(dodge->IsActivated());  // only on its trigger
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(attack->DelayUntilActionsAvailable(), 0.5f);

    // The panel ignores touches for the delay (real time), then a touch hides its tutorial.
    Down(1, 150, 150);
    Frame();
    EXPECT_TRUE(first->IsActivated());
    // 40 frames are about 0.67 s, past the delay of 0.5 s. The time scale is 0 here, so a delay
    // counted in scaled time would never run out. Finger 1 pressed during the delay; finger 2 then
    // makes a new press.
    Frame(40);
    Up(1, 150, 150);
    Down(2, 150, 150);
    Frame();
    EXPECT_FALSE(first->IsActivated());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);  // the other tutorial still freezes play
    controls->DisableAllButtonPanels();
    EXPECT_FALSE(kick->IsActivated());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);  // the scale before the first freeze, not the second's 0

    // Counted across matches: switched on again, neither shows a second time.
    controls->EnableButtonPanel("Attack");
    controls->EnableButtonPanel("Kicking");
    EXPECT_FALSE(first->IsActivated());
    EXPECT_FALSE(kick->IsActivated());

    // A trigger shows its tutorial on an enabled panel, until its display time passes.
    controls->RecieveTutorialTriggerEvent("Dodge");
    EXPECT_TRUE(dodge->IsActivated());
    EXPECT_EQ(controls->FindButtonPanel("Kicking")->DelayUntilActionsAvailable(), 0.0f);
    // 121 frames are 2.017 s, just over Dodge's display time of 2 s. Dodge does not freeze play,
    // so the scale is still 1 afterwards.
    Frame(121);
    EXPECT_FALSE(dodge->IsActivated());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST_F(WidgetsTest, PanelsFadeTogetherAfterTheirDelay) {
    struct Case {
        float t;
        float alpha;
    };
    const Case cases[] = {{0, 1}, {2, 1}, {2.25f, 0.65f}, {2.5f, 0.3f}, {10, 0.3f}};
    // At 2.25 s the fade of 0.5 s that starts after 2 s is half done: 1 - 0.5 x 0.7 = 0.65.
    for (const Case& c : cases) EXPECT_NEAR(FadeAlpha(c.t, 1.0f, 0.3f, 2.0f, 0.5f), c.alpha, 1e-5f) << c.t;
    ActionButtonPanel* const a = AddPanel("A", {});
    AddButton(a, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, VirtualButton::Action::Trigger::ButtonDown}});
    ActionButtonPanel* const b = AddPanel("B", {});
    Running({"A", "B"});
    // 3 s without a touch is long enough for the panels to reach the faded alpha.
    Frame(180);
    EXPECT_NEAR(b->CurrentAlpha(), 0.3f, 1e-5f);
    Down(1, 150, 150);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(a->CurrentAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(b->CurrentAlpha(), 1.0f);  // a press on any panel brings them all back
}

}  // namespace
}  // namespace VarnelGameControls

namespace VarnelGameControls {
namespace {

// In the game's window the on-screen controls step aside while a keyboard or pad plays.
TEST(OnScreenControls, ShowOnlyForTouchWhenTheyFollowTheDevice) {
    Engine::Input::Clear();
    EXPECT_EQ(OnScreenControlsAlpha(), 1.0f) << "they show everywhere by default";
    SetOnScreenControlsFollowDevice(true);
    struct Case {
        Engine::InputEvent event;
        float alpha;
    };
    const Case cases[] = {
        {{0, Engine::InputEventType::KeyDown, static_cast<int32_t>(Engine::KeyCode::UpArrow), 0, 0}, 0.0f},
        {{0, Engine::InputEventType::TouchDown, 1, 200, 200}, 1.0f},
        {{0, Engine::InputEventType::ButtonDown, static_cast<int32_t>(Engine::ControllerButton::South), 0, 0}, 0.0f},
        {{0, Engine::InputEventType::MouseDown, 0, 20, 20}, 1.0f},
    };
    // The cases run as one sequence with no clearing between them, so each event has to turn the
    // alpha over from the one before: 0, 1, 0, 1. A mouse press counts like a touch.
    for (const Case& c : cases) {
        Engine::Input::BeginFrame();
        Engine::Input::Feed(c.event);
        Engine::Input::EndEvents(0.02f);
        EXPECT_EQ(OnScreenControlsAlpha(), c.alpha) << Engine::InputEventTypeName(c.event.Type);
    }
    // The setting is global; left on, it would hide the controls in later tests that feed keys.
    SetOnScreenControlsFollowDevice(false);
    Engine::Input::Clear();
}

}  // namespace
}  // namespace VarnelGameControls
