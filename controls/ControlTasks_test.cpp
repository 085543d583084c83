// The control-reading tasks in a small tree over real controls: an action seen for one frame
// only, the joypad's direction and intensity, swipe readings before and after a worldspace
// swipe, panel switching and tutorial triggers.
#include "controls/ControlTasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behavior/Behavior.h"
#include "controls/ControlsTestSupport.h"
#include "engine/GameObject.h"
#include "match/Director.h"
#include "match/Match.h"
#include "player_ai/PlayerBehaviorRegistration.h"

namespace RugbyBase {
namespace {

using VarnelGameControls::ActionButtonPanel;
using VarnelGameControls::VirtualButton;
using VarnelGameControls::VirtualGesture;

BT::TaskRegistry& Registry() { return VarnelGameControls::Testing::ControlTaskRegistry(); }

// The four readings come first in the Sequence, so each has to succeed before the Selector is
// reached. Its inner Sequence sets Passed to 1 when every step before that succeeds; if one fails,
// the Selector falls through to the last SetFloat and Passed becomes 0. One number thus tells how
// the branch went on the last tick.
constexpr const char* kTree = R"({
  "variables": [
    {"name": "Match", "type": "RugbyBase.MatchBehavior.SharedMatch"},
    {"name": "Player", "type": "RugbyBase.PlayerBehavior.SharedPlayer"},
    {"name": "Direction", "type": "BT.SharedVector2"},
    {"name": "Intensity", "type": "BT.SharedFloat"},
    {"name": "Sprint", "type": "BT.SharedFloat"},
    {"name": "Push", "type": "BT.SharedFloat"},
    {"name": "KickAngle", "type": "BT.SharedFloat"},
    {"name": "KickForce", "type": "BT.SharedFloat"},
    {"name": "Passed", "type": "BT.SharedFloat"}
  ],
  "root": {"type": "BT.Sequence", "children": [
    {"type": "RugbyBase.ReadJoypad", "fields": {"Match": {"var": "Match"}, "JoypadIdentifier": "Stick", "Result": {"var": "Direction"}, "Intensity": {"var": "Intensity"}}},
    {"type": "RugbyBase.ReadJoypadSprint", "fields": {"Match": {"var": "Match"}, "JoypadIdentifier": "Stick", "Multiplier": 1.5, "StoreResult": {"var": "Sprint"}}},
    {"type": "RugbyBase.ReadSwipeAsScrumPush", "fields": {"Match": {"var": "Match"}, "PushAmount": {"var": "Push"}}},
    {"type": "RugbyBase.ReadSwipeAsKick", "fields": {"Match": {"var": "Match"}, "Player": {"var": "Player"}, "KickAngle": {"var": "KickAngle"}, "KickForce": {"var": "KickForce"}, "Type": "Conversion"}},
    {"type": "BT.Selector", "children": [
      {"type": "BT.Sequence", "children": [
        {"type": "RugbyBase.ActionTriggered", "fields": {"Match": {"var": "Match"}, "ActionIdentifier": "Pass"}},
        {"type": "RugbyBase.IsTouchScreenDevice", "fields": {"Match": {"var": "Match"}}},
        {"type": "RugbyBase.EnableActionsPanel", "fields": {"Match": {"var": "Match"}, "PanelIdentifier": "Kicking"}},
        {"type": "RugbyBase.SendTutorialTrigger", "fields": {"Match": {"var": "Match"}, "TriggerName": "Passed"}},
        {"type": "BT.SetFloat", "fields": {"Value": 1, "Target": {"var": "Passed"}}}
      ]},
      {"type": "BT.SetFloat", "fields": {"Value": 0, "Target": {"var": "Passed"}}}
    ]}
  ]}
})";

class ControlTasksTest : public VarnelGameControls::Testing::ControlsFixture {
protected:
    // The tree comes last: its Match variable has to hold the match, and the match its director,
    // before Start and the first tick.
    void SetUp() override {
        ControlsFixture::SetUp();
        match = Engine::GameObject::Create("Match")->AddComponent<Match>();
        match->SetPitchOffsets({35.0f, 50.0f});
        director = Engine::GameObject::Create("Director")->AddComponent<Director>();
        match->Director = director;
        asset = BT::ExternalBehaviorTree::FromText("Controls.json", kTree, Registry());
        tree = asset->Instantiate();
        // A fatal assert in SetUp keeps the test body from running, so a mistake in kTree shows up
        // as the asset's error text and not as a null tree being ticked.
        ASSERT_TRUE(tree) << asset->Error();
        tree->GetVariable<Engine::Ref<Match>>("Match").SetValue(Engine::Ref<Match>(match));
        // Each tick has to run the whole tree afresh; without the restart the variables would keep
        // the values of the first completed pass.
        tree->SetRestartWhenComplete(true);
        tree->Start();
    }
    // The tree ticks in the update phase, before the frame's pump.
    void TickAndPump() {
        tree->Tick(kFrame);
        Frame();
    }
    void TearDown() override {
        // The input configuration is static state, so the axes a test sets would otherwise carry
        // over into the next one.
        Engine::Input::SetConfiguration(Engine::InputConfiguration{});
        ControlsFixture::TearDown();
    }
    template <class T>
    T Read(const char* name) const {
        return tree->GetVariable<T>(name).Value();
    }

    Match* match = nullptr;
    Director* director = nullptr;
    std::shared_ptr<BT::ExternalBehaviorTree> asset;
    // Declared after asset, so it is destroyed first, while the asset it was made from is still
    // held.
    std::unique_ptr<BT::Tree> tree;
};

TEST_F(ControlTasksTest, TheTasksReadWhatThePreviousFramesPumpProduced) {
    ActionButtonPanel* const attack = AddPanel("Attack", {});
    AddButton(attack, "Pass", 100, 100, 100, 100, {{"Pass", 0, 0, VirtualButton::Action::Trigger::ButtonDown}});
    VirtualGesture kick;
    kick.ActionIdentifier = "Kick";
    // The upward swipe at the end is 400 scaled units long, above the minimum of 20, and the
    // maximum of 0 does not rule it out.
    kick.Type = VirtualGesture::GestureType::WorldspaceSwipe;
    kick.MinimumLength = 20.0f;
    kick.MaximumLength = 0.0f;
    kick.MinimumAngle = -90.0f;
    kick.MaximumAngle = 90.0f;
    // Kicking and Scrum share the group Play. Kicking is left out of the Running call below, so
    // finding it enabled later shows that the tree's EnableActionsPanel did it.
    ActionButtonPanel* const kicking = AddPanel("Kicking", {kick}, "Play");
    AddPanel("Scrum", {}, "Play");
    VarnelGameControls::Testing::TutorialSettings trigger;
    trigger.MinUsesToTrigger = 0;
    trigger.MaxUsesToTrigger = 9;
    trigger.TriggerEvent = "Passed";
    auto* const tutorial = AddTutorial(kicking, "AfterPass", trigger);
    Engine::InputConfiguration axes;
    axes.Axes.push_back(VarnelGameControls::Testing::KeyAxis("Horizontal"));
    axes.Axes.push_back(VarnelGameControls::Testing::KeyAxis("Vertical"));
    Engine::Input::SetConfiguration(axes);
    VarnelGameControls::JoypadPanel* const stick = AddJoypad("Stick", 1000, 0, 800, 800);
    stick->PhysicalHorizAxis = "Horizontal";
    stick->PhysicalVertAxis = "Vertical";
    Running({"Attack", "Scrum"}, {"Stick"});
    // The tasks are given the match, not the controls; this link through the director leads from
    // one to the other.
    director->GameControls = controls;

    TickAndPump();
    EXPECT_EQ(Read<Engine::Vector2>("Direction"), Engine::Vector2(0, 1));  // before any input
    EXPECT_EQ(Read<float>("Intensity"), 0.0f);
    EXPECT_EQ(Read<float>("Push"), 0.0f);  // no worldspace swipe yet
    EXPECT_FLOAT_EQ(Read<float>("KickAngle"), 90.0f);  // at the goal's centre from the ball
    EXPECT_FLOAT_EQ(Read<float>("KickForce"), 10.0f);  // the running minimum, also for conversions

    // Finger 1 lands on the Pass button and stays down to the end of the test. Finger 2 starts at
    // the centre of the stick's area, 1000 + 800 / 2 = 1400 across and 400 up, and moves 100 to
    // the left, which gives the direction (-1, 0) at full intensity.
    Down(1, 150, 150);
    Down(2, 1400, 400);
    Move(2, 1300, 400);
    tree->Tick(kFrame);
    Frame();  // frame N: raised in its pump
    EXPECT_EQ(Read<float>("Passed"), 0.0f);
    TickAndPump();  // N + 1
    EXPECT_EQ(Read<float>("Passed"), 1.0f);
    EXPECT_EQ(Read<Engine::Vector2>("Direction"), Engine::Vector2(-1, 0));
    EXPECT_EQ(Read<float>("Intensity"), 1.0f);
    EXPECT_TRUE(kicking->IsPanelEnabled());
    EXPECT_FALSE(controls->FindButtonPanel("Scrum")->IsPanelEnabled());  // its group's other panel
    EXPECT_TRUE(tutorial->IsActivated());
    TickAndPump();  // N + 2
    // Finger 1 is still down, yet the ButtonDown action has gone after its one frame.
    EXPECT_EQ(Read<float>("Passed"), 0.0f);

    // A swipe of 4 scaled units a millisecond pushes 0.75.
    Up(2, 1300, 400);
    tutorial->HideTutorial();
    // 400 scaled units at 4 per millisecond take 100 ms, the 25 and 75 of the two steps together.
    // The factor 1080 / 1024 turns scaled units into pixels. The push is then Lerp(0.5, 1, 4 / 8)
    // = 0.75.
    Down(3, 960, 100, 0);
    Move(3, 960, 100 + 200 * 1080 / 1024.0f, 25);
    Up(3, 960, 100 + 400 * 1080 / 1024.0f, 75);
    TickAndPump();
    ASSERT_TRUE(controls->GetMostRecetSwipeEvent().Valid);
    // The pump above recorded the swipe after its tick had run, so a second tick is needed to read
    // it.
    TickAndPump();
    EXPECT_NEAR(Read<float>("Push"), 0.75f, 1e-3f);
    EXPECT_EQ(Read<Engine::Vector2>("Direction"), Engine::Vector2(-1, 0));  // kept after the lift
    EXPECT_EQ(Read<float>("Intensity"), 0.0f);  // the engine axes' zero once the finger is off
}

}  // namespace
}  // namespace RugbyBase
