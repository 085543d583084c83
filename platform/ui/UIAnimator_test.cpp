// UI animator states: playing by name, end events, panels switched by states, time modes.
#include "ui/UIAnimator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/AnimationEventReceiver.h"
#include "engine/Loop.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

// Listens to the animator's events as a screen component would.
class OutListener final : public Component, public Animation::IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const Animation::AnimationEvent& e) override {
        // The table is static, so it is built on the first event and shared by later calls. It
        // holds member pointers rather than objects, which is why Dispatch also needs this
        // listener to call them on.
        static const Animation::AnimationEventReceivers<OutListener> kReceivers{{"OnAnimateOutCompleted", &OutListener::Completed}};
        return kReceivers.Dispatch(*this, e);
    }
    // Takes the event's int parameter, so the fixture's event shows up here as a 7. Keeping a list
    // rather than a flag lets a test tell one call from two.
    void Completed(const int32_t value) { received.push_back(value); }
    std::vector<int32_t> received;
};

// Fields not set here keep their defaults: no loop, empty lists and no next state, so such a state
// holds its pose at its end.
UIAnimationState State(const char* name, const float length) {
    UIAnimationState state;
    state.Name = name;
    state.Length = length;
    return state;
}

// Builds a Hud object with the animator and the listener side by side, and a StatusPanel child
// that the states switch and fade. The listener must share the animator's object, because events
// go to the components there.
class UIAnimatorTest : public Testing::ScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Root() reads the canvas it creates.
        Testing::ScreenTest::SetUp();
        RectTransform* const hud = CreateUIObject("Hud", Root());
        panel = CreateUIObject("StatusPanel", hud->GetGameObject())->GetGameObject();
        // The Alpha tracks below are checked through this group, so the panel needs one.
        panel->AddComponent<CanvasGroup>();
        // Starts hidden, so a test that finds the panel active knows a state switched it on.
        panel->SetActive(false);
        auto controller = std::make_shared<UIAnimatorController>();
        // Idle must stay first in the list: the animator enters the first state without a Play
        // call, and the tests start from there.
        controller->States.push_back(State("Idle", 0.0f));
        UIAnimationState in = State("GameStatus_IN", 0.5f);
        in.Activate = {"StatusPanel"};
        in.Tracks = {{"StatusPanel", UIAnimatedProperty::Alpha, 0.0f, 1.0f}};
        controller->States.push_back(in);
        Animation::AnimationEvent done;
        done.functionName = "OnAnimateOutCompleted";
        // The event is built in code, so its hash is filled in by hand and must be taken from the
        // same name.
        done.functionHash = Animation::StringToHash(done.functionName);
        // Deliberately beyond the 0.25 s length of GameStatus_OUT, to exercise the rule that a
        // late event is raised at the end of the state.
        done.time = 1.0f;
        done.intParameter = 7;
        UIAnimationState out = State("GameStatus_OUT", 0.25f);
        out.Deactivate = {"StatusPanel"};
        out.Tracks = {{"StatusPanel", UIAnimatedProperty::Alpha, 1.0f, 0.0f}};
        out.Events = {done};
        out.Next = "Idle";
        controller->States.push_back(out);
        listener = hud->GetGameObject()->AddComponent<OutListener>();
        animator = hud->GetGameObject()->AddComponent<UIAnimator>();
        animator->SetController(controller);
    }
    GameObject* panel = nullptr;
    UIAnimator* animator = nullptr;
    OutListener* listener = nullptr;
};

TEST_F(UIAnimatorTest, StatesSwitchPanelsAndRaiseTheirEndEvents) {
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    ASSERT_TRUE(animator->Play("GameStatus_IN"));
    EXPECT_TRUE(panel->ActiveSelf()) << "in-states show their panel at once";
    // Entering a state already applies its tracks at time 0, so alpha is at From before any
    // Advance.
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.0f);
    // 0.25 s of a 0.5 s state is half way, so alpha going from 0 to 1 reads 0.5.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    // Playing the state already playing does not restart it.
    animator->Play("GameStatus_IN");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    // Goes far past the end: 0.25 + 1.0 s against a length of 0.5 s. Time and alpha must stop at
    // 1, and with no next state the animator stays in GameStatus_IN.
    animator->Advance(1.0f);
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_EQ(animator->CurrentStateName(), "GameStatus_IN");
    EXPECT_FLOAT_EQ(panel->GetComponent<CanvasGroup>()->Alpha(), 1.0f);

    std::vector<std::string> heard;
    animator->OnAnimationEvent.AddListener([&](const Animation::AnimationEvent& e) { heard.push_back(e.functionName); });
    animator->Play("GameStatus_OUT");
    // 0.2 s is short of the 0.25 s length, so neither the panel nor the listener may have changed
    // yet.
    animator->Advance(0.2f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(listener->received.empty());
    // The total is now 0.4 s, past the end. This one call must raise the event, hide the panel and
    // enter Idle.
    animator->Advance(0.2f);
    EXPECT_FALSE(panel->ActiveSelf()) << "out-states hide their panel at their end";
    EXPECT_EQ(listener->received, std::vector<int32_t>{7}) << "an event past the length fires at the end, once";
    EXPECT_EQ(heard, std::vector<std::string>{"OnAnimateOutCompleted"});
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "then the next state";
    // Idle has no events, so more time must not raise the old one again.
    animator->Advance(5.0f);
    EXPECT_EQ(listener->received.size(), 1u);
    // A restart needs a normalised time.
    animator->Play("GameStatus_IN");
    animator->Advance(0.5f);
    // The explicit 0 is what restarts the finished state. Left out, the argument defaults to NaN,
    // which stands for no time given, and the call would change nothing.
    animator->Play("GameStatus_IN", 0, 0.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(UIAnimatorTest, UnknownStatesAndOtherLayersChangeNothing) {
    // Captured to keep the expected warning out of the test output; the text itself is not
    // checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(animator->Play("Advantage_IN"));
    // The state exists, so it is the layer that makes this call fail.
    EXPECT_FALSE(animator->Play("GameStatus_IN", 1));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->CurrentStateName(1), "");
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UIAnimatorTest, UnscaledAnimatorsRunWhileGameTimeIsFrozen) {
    RectTransform* const other = CreateUIObject("Other", Root());
    UIAnimator* const unscaled = other->GetGameObject()->AddComponent<UIAnimator>();
    auto controller = std::make_shared<UIAnimatorController>();
    controller->States.push_back(State("Pop", 0.5f));
    // Pop is the first state, so it starts running without a Play call.
    unscaled->SetController(controller);
    unscaled->SetUpdateMode(UIAnimatorUpdateMode::UnscaledTime);
    animator->Play("GameStatus_IN");
    Time::SetTimeScale(0.0f);
    // Five frames of 0.05 s make 0.25 s, half of either state's 0.5 s length. At time scale 0 the
    // normal animator gets none of it.
    HeadlessDriver(0.05f).RunFrames(5);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled->NormalizedTime(), 0.5f, 1e-4f);
    Time::SetTimeScale(1.0f);
    // With the scale back at 1 the normal animator covers its own 0.25 s, which shows it was held
    // and not stopped.
    HeadlessDriver(0.05f).RunFrames(5);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
}

TEST(UIAnimatorControllerTest, ControllersLoadFromAssetsAndBadOnesNameTheirField) {
    const std::string root = testing::TempDir() + "ui_animators";
    std::filesystem::create_directories(root + "/ui");
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // any Load reads it.
    const auto write = [&](const char* name, const char* text) { std::ofstream(root + "/ui/" + name + ".json") << text; };
    // Idle gives just a name, which checks that the other fields are optional. The event leaves
    // out Time and must get the state's length, 0.5.
    write("Lineup", R"({"States": [{"Name": "Idle"},
        {"Name": "LineupIntro_OUT", "Length": 0.5, "Deactivate": ["Panel"],
         "Tracks": [{"Path": "Panel", "Property": "AnchoredPositionX", "From": 0, "To": -400}],
         "Events": [{"Function": "OnAnimateOutCompleted", "Int": 3}], "Next": "Idle"}]})");
    write("BadNext", R"({"States": [{"Name": "A", "Next": "B"}]})");
    write("BadProperty", R"({"States": [{"Name": "A", "Tracks": [{"Property": "Colour", "From": 0, "To": 1}]}]})");
    // The error is expected at States[1], the second use of the name, not the first.
    write("Duplicate", R"({"States": [{"Name": "A"}, {"Name": "A"}]})");
    Resources::SetAssetRoot(root);
    const auto good = UIAnimatorController::Load("ui/Lineup");
    ASSERT_TRUE(good) << good.Error();
    const UIAnimationState* const out = good->Find("LineupIntro_OUT");
    ASSERT_NE(out, nullptr);
    EXPECT_FLOAT_EQ(out->Events.at(0).time, 0.5f) << "an event without a time fires at the end";
    EXPECT_EQ(out->Events.at(0).intParameter, 3);
    EXPECT_EQ(out->Tracks.at(0).Property, UIAnimatedProperty::AnchoredPositionX);
    testing::internal::CaptureStderr();
    struct Case {
        const char* name;
        const char* field;
    };
    // Pairs each bad asset with text its error must contain. The last one has no file at all, so
    // its error is searched for the asset's name.
    for (const Case c : {Case{"ui/BadNext", "States[0].Next"}, Case{"ui/BadProperty", "States[0].Tracks[0].Property"},
                         Case{"ui/Duplicate", "States[1].Name"}, Case{"ui/Missing", "Missing"}}) {
        const auto bad = UIAnimatorController::Load(c.name);
        EXPECT_FALSE(bad);
        EXPECT_NE(bad.Error().find(c.field), std::string::npos) << bad.Error();
    }
    testing::internal::GetCapturedStderr();
    // The asset root outlives this test, so it is put back for the tests that follow.
    Resources::ResetAssetRoot();
}

}  // namespace
}  // namespace Engine::UI
