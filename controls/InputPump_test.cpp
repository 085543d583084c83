// The input pump: when actions are seen, how records are routed (joypads, then panels, then
// swipe trackers), the button rules on two clocks, holds, exclusivity and the catcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ControlsTestSupport.h"
#include "engine/GameObject.h"

namespace VarnelGameControls {
namespace {

using Testing::ControlsFixture;
using Testing::ScriptedTouchLibrary;
using Trigger = VirtualButton::Action::Trigger;

// Reads the controls in the update phase of every frame, as tree tasks do.
class Probe final : public Engine::Component {
public:
    GameControls* controls = nullptr;
    std::string name;
    std::vector<bool> seen;
    void Update() override { seen.push_back(controls->IsActionTriggered(name)); }
};

VirtualGesture SwipeUp(const std::string& action, const VirtualGesture::GestureType type = VirtualGesture::GestureType::Swipe) {
    VirtualGesture g;
    g.ActionIdentifier = action;
    g.Type = type;
    g.MinimumLength = 50.0f;
    g.MaximumLength = 0.0f;
    g.MinimumAngle = -45.0f;
    g.MaximumAngle = 45.0f;
    return g;
}

class InputPumpTest : public ControlsFixture {};

TEST_F(InputPumpTest, AnActionRaisedInAPumpIsSeenByEveryTickOfTheNextFrameOnly) {
    ActionButtonPanel* const panel = AddPanel("Attack", {});
    AddButton(panel, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, Trigger::ButtonDown}});
    Running({"Attack"});
    std::vector<Probe*> probes;
    for (int i = 0; i < 2; ++i) {
        Probe* const probe = Engine::GameObject::Create("Probe")->AddComponent<Probe>();
        probe->controls = controls;
        probe->name = "Pass";
        probes.push_back(probe);
    }
    Frame();  // the probes start
    Down(1, 150, 150);
    Frame();  // frame N: the pump raises it after the ticks
    Frame();  // N+1
    Frame();  // N+2
    for (const Probe* const probe : probes) EXPECT_EQ(probe->seen, (std::vector<bool>{false, false, true, false}));
}

TEST_F(InputPumpTest, ATapOnAPanelWithoutGesturesReleasesTwoPumpsAfterTheLift) {
    ActionButtonPanel* const panel = AddPanel("Attack", {});
    VirtualButton* const button = AddButton(panel, "Pass", 100, 100, 100, 100,
                                            {{"Down", 0, 0, Trigger::ButtonDown}, {"Up", 0, 0, Trigger::ButtonUp}});
    Running({"Attack"});
    Down(1, 150, 150);
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Down"}));
    Up(1, 150, 150);
    Frame();
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::PressReleased);  // still looks pressed
    EXPECT_TRUE(Raised().empty());
    Frame();
    EXPECT_TRUE(Raised().empty());
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Up"}));
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::NotPressed);
}

TEST_F(InputPumpTest, OnAGesturePanelAButtonPrePressesForSixtySixMillisecondsOfGameTime) {
    ActionButtonPanel* const panel = AddPanel("Attack", {SwipeUp("Kick")});
    VirtualButton* const button = AddButton(panel, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, Trigger::ButtonDown}});
    Running({"Attack"});

    // A short tap reports on the lift.
    Down(1, 150, 150);
    Frame();
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::PrePressed);
    EXPECT_TRUE(Raised().empty());
    EXPECT_TRUE(controls->Swipe(0).InUse() || controls->Swipe(1).InUse());  // the trackers still see it
    Up(1, 150, 150);
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Pass"}));
    Frame(3);

    // Staying on the button presses it once 66 ms have passed, and cancels the swipe.
    Down(2, 150, 150);
    Frame(4);  // 50 ms after the down pump
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::PrePressed);
    Frame();  // 66.7 ms
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::Pressed);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Pass"}));
    Move(2, 152, 150);
    Frame();
    for (int i = 0; i < GameControls::kNumberSimultaniousSwipes; ++i) EXPECT_NE(controls->Swipe(i).TouchID(), 2);

    // The game clock, not the touch clock, ends the pre-press: frozen time keeps it waiting.
    Up(2, 152, 150);
    Frame(3);
    Engine::Time::FreezeTime();
    Down(3, 150, 150);
    Frame(10);
    EXPECT_EQ(button->CurrentState(), VirtualButton::State::PrePressed);
    Engine::Time::UnfreezeTime();
}

TEST_F(InputPumpTest, APrePressLetsGoOfAFingerThatTravelsOrLeavesTheButtonEarly) {
    struct Case {
        float fromX;
        float toX;
        int64_t afterMs;
        VirtualButton::State expected;
    };
    // 15 scaled units across a 1920 screen is 28.1 pixels; the button spans x 100 to 200.
    const Case cases[] = {
        {150, 180, 200, VirtualButton::State::NotPressed},  // more than 15 units from the start
        {150, 175, 200, VirtualButton::State::PrePressed},  // within them, however late
        {190, 205, 40, VirtualButton::State::NotPressed},   // off the button within the first 65 ms
        {190, 205, 70, VirtualButton::State::PrePressed},   // off it later
    };
    ActionButtonPanel* const panel = AddPanel("Attack", {SwipeUp("Kick")});
    VirtualButton* const button = AddButton(panel, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, Trigger::ButtonDown}});
    Running({"Attack"});
    int32_t finger = 10;
    for (const Case& c : cases) {
        Engine::Time::FreezeTime();  // the pre-press waits on game time
        Down(finger, c.fromX, 150, 1000);
        Move(finger, c.toX, 150, 1000 + c.afterMs);
        Frame();
        EXPECT_EQ(button->CurrentState(), c.expected) << c.fromX << " to " << c.toX << " after " << c.afterMs;
        Up(finger, c.toX, 150);
        Engine::Time::UnfreezeTime();
        Frame(4);
        ++finger;
    }
}

TEST_F(InputPumpTest, ReleasesRaiseOnlyTheLongestMinimumReachedAndHeldActionsFireOnceAtTheirMinimum) {
    ActionButtonPanel* const panel = AddPanel("Attack", {});
    AddButton(panel, "Pass", 100, 100, 100, 100,
              {{"Short", 0.0f, 0.0f, Trigger::ButtonUp},
               {"Long", 0.5f, 0.0f, Trigger::ButtonUp},
               {"Capped", 0.2f, 0.4f, Trigger::ButtonUp},
               {"HeldHalf", 0.5f, 0.0f, Trigger::ButtonHeld},
               {"HeldZero", 0.0f, 0.0f, Trigger::ButtonHeld}});
    Running({"Attack"});
    struct Case {
        int frames;
        std::string release;
    };
    // Held times grow by a frame per pump while pressed (the pump of the down record adds none).
    const Case cases[] = {{6, "Short"}, {18, "Capped"}, {42, "Long"}, {120, "Long"}};
    for (const Case& c : cases) {
        Down(1, 150, 150);
        Frame();
        std::vector<std::string> all;
        for (int i = 0; i < c.frames; ++i) {
            Frame();
            for (const std::string& n : Raised()) all.push_back(n);
        }
        Up(1, 150, 150);
        for (int i = 0; i < 3; ++i) {
            Frame();
            for (const std::string& n : Raised()) all.push_back(n);
        }
        std::vector<std::string> expected;
        if (c.frames >= 30) expected.push_back("HeldHalf");
        expected.push_back(c.release);
        EXPECT_EQ(all, expected) << c.frames << " frames";
    }
}

TEST_F(InputPumpTest, TouchesGoToJoypadsThenPanelsThenSwipeTrackers) {
    ActionButtonPanel* const panel = AddPanel("Attack", {SwipeUp("Kick")});
    AddButton(panel, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, Trigger::ButtonDown}});
    JoypadPanel* const joypad = AddJoypad("Stick", 0, 0, 600, 600);
    Running({"Attack"}, {"Stick"});

    // The joypad lies over the button: it takes the finger and nothing else sees it.
    Down(1, 150, 150);
    Frame();
    EXPECT_EQ(joypad->CurrentState(), JoypadPanel::State::Pressed);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(controls->Swipe(i).InUse());
    Up(1, 150, 150);
    Frame();

    // Four free fingers outside the joypad take the four trackers; a fifth is dropped.
    for (int32_t f = 0; f < 5; ++f) Down(20 + f, 800.0f + 100.0f * f, 700);
    Frame();
    std::vector<int32_t> tracked;
    for (int i = 0; i < 4; ++i) tracked.push_back(controls->Swipe(i).TouchID());
    std::sort(tracked.begin(), tracked.end());

    EXPECT_EQ(tracked, (std::vector<int32_t>{20, 21, 22, 23}));
}

TEST_F(InputPumpTest, SwitchingPanelsByNameReportsThroughTheCatcherAFrameLaterAndHonoursExclusivity) {
    ActionButtonPanel* const attack = AddPanel("Attack", {}, "Play");
    ActionButtonPanel* const defence = AddPanel("Defence", {}, "Play");
    ActionButtonPanel* const always = AddPanel("Always", {});
    AddButton(attack, "Pass", 100, 100, 100, 100, {{"Let go", 0, 0, Trigger::ButtonUp}});
    Generate({{"Sprinting", "Pass", "Stop", false}});
    controls->Resume();
    controls->EnableButtonPanel("Always");
    controls->EnableButtonPanel("Attack");
    Frame();
    Down(1, 150, 150);
    Frame();
    EXPECT_EQ(attack->CurrentPanelUsageCount(), 1);

    controls->ActionHolds[0].CurrentlyHeld = true;
    controls->EnableButtonPanel("Defence");  // the group's other panel goes off, its held button lets go
    EXPECT_TRUE(defence->IsPanelEnabled());
    EXPECT_FALSE(attack->IsPanelEnabled());
    EXPECT_TRUE(always->IsPanelEnabled());
    EXPECT_FALSE(controls->IsHoldActionActive("Sprinting"));  // a change clears the holds
    EXPECT_FALSE(controls->IsActionTriggered("Let go"));
    Frame();
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Let go"}));
    EXPECT_FALSE(controls->IsHoldActionActive("Sprinting"));  // names through the catcher never switch holds

    // Enabling a panel that is on counts nothing and clears no holds.
    controls->ActionHolds[0].CurrentlyHeld = true;
    controls->EnableButtonPanel("Defence");
    EXPECT_EQ(defence->CurrentPanelUsageCount(), 1);
    EXPECT_TRUE(controls->IsHoldActionActive("Sprinting"));
    controls->EnableButtonPanel("Nothing by that name");
}

TEST_F(InputPumpTest, HoldsBeginAndEndOnTheirActionNames) {
    ActionButtonPanel* const panel = AddPanel("Attack", {});
    AddButton(panel, "Go", 100, 100, 100, 100, {{"Go", 0, 0, Trigger::ButtonDown}});
    AddButton(panel, "Stop", 300, 100, 100, 100, {{"Stop", 0, 0, Trigger::ButtonDown}});
    Generate({{"A", "Go", "Stop", false}, {"B", "Go", "Go", false}, {"A", "Never", "Never", false}});
    controls->Resume();
    controls->EnableButtonPanel("Attack");
    Frame();
    EXPECT_FALSE(controls->IsHoldActionActive("A"));
    Down(1, 150, 150);
    Frame();
    EXPECT_TRUE(controls->IsHoldActionActive("A"));  // the first entry of that name answers
    EXPECT_TRUE(controls->IsHoldActionActive("B"));  // a shared begin name starts both
    Up(1, 150, 150);
    Down(2, 150, 150);  // a begin name while held changes nothing (B's end is the same name but it begins first)
    Frame();
    EXPECT_TRUE(controls->IsHoldActionActive("A"));
    EXPECT_FALSE(controls->IsHoldActionActive("B"));
    Down(3, 350, 150);
    Frame();
    EXPECT_FALSE(controls->IsHoldActionActive("A"));
    EXPECT_FALSE(controls->IsHoldActionActive("No such hold"));
}

TEST_F(InputPumpTest, PausedControlsPollNothingAndResumeReportsReleasesAtOnce) {
    ActionButtonPanel* const panel = AddPanel("Attack", {});
    AddButton(panel, "Pass", 100, 100, 100, 100, {{"Let go", 0, 0, Trigger::ButtonUp}});
    Running({"Attack"});
    Down(1, 150, 150);
    Frame();
    controls->Pause();
    Frame();
    EXPECT_EQ(ScriptedTouchLibrary::Queued().size(), 0u);
    Up(1, 150, 150);
    Frame();
    EXPECT_EQ(ScriptedTouchLibrary::Queued().size(), 1u);  // not polled while paused
    controls->Resume();
    EXPECT_TRUE(controls->IsActionTriggered("Let go"));  // visible at once
    Frame();
    EXPECT_FALSE(controls->IsActionTriggered("Let go"));  // dropped by the next pump
}

}  // namespace
}  // namespace VarnelGameControls
