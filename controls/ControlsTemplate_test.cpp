// The shipped controls template builds every named widget, and a bad template names the field.
#include "controls/ControlsTemplate.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "controls/ControlsTestSupport.h"
#include "engine/Log.h"
#include "localisation/Localisation.h"
#include "ui/Text.h"

namespace VarnelGameControls {
namespace {

class ControlsTemplateTest : public Testing::ControlsFixture {};

TEST_F(ControlsTemplateTest, TheShippedTemplateHoldsThePanelsAndJoypadTheTreesAndScreensName) {
    GameControls* const controls = BuildGameControls(*root);
    root->SetActive(true);
    // DisableAll runs EnsureCreated first, so the lookups behind FindButtonPanel and FindJoypad
    // are filled by now, and they hold switched-off widgets too.
    controls->DisableAll();
    for (const char* const name : {"Attack", "Defence", "Kicking", "Scrum", "Lineout", "Penalty"}) {
        EXPECT_NE(controls->FindButtonPanel(name), nullptr) << name;
    }
    ASSERT_NE(controls->FindJoypad("Movement"), nullptr);
    EXPECT_EQ(controls->FindButtonPanel("Attack")->ExclusivityGroup, "Play");
    bool lineoutAim = false;
    // One gesture must match both the action and the type; a LineoutAim of another type beside an
    // unrelated WorldspaceSwipe would not pass.
    for (const VirtualGesture& g : controls->FindButtonPanel("Lineout")->TouchGestures) {
        lineoutAim = lineoutAim || (g.ActionIdentifier == "LineoutAim" && g.Type == VirtualGesture::GestureType::WorldspaceSwipe);
    }
    EXPECT_TRUE(lineoutAim);

    // A pass button on the right of the screen reports through the pump.
    controls->Resume();
    // This must follow Resume, because a paused pump returns before it polls touches. Enabling
    // also checks the panel's tutorials, which is what freezes time here.
    controls->EnableButtonPanel("Attack");
    EXPECT_TRUE(Engine::Time::TimeFrozen());  // the first use shows the pausing introduction
    {
        // Its box says what to do, from the tables (not an empty box).
        const ActionButtonPanel* const attack = controls->FindButtonPanel("Attack");
        ASSERT_FALSE(attack->TutorialCanvases.empty());
        const Engine::Transform* const text = attack->TutorialCanvases[0]->GetTransform()->Find("Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText(),
                  Engine::Localisation::GetTranslationOrKey("Tutorials/AttackIntro"));
    }
    // 31 frames at 1/60 s come to about 0.517 s, just past the half second; 30 would sit right on
    // the limit.
    Frame(31);  // its half second without input, in real time
    Down(2, 960, 900);  // a touch hides it
    // Down only queues a record, so a frame has to run before the tutorial can see the touch.
    Frame();
    EXPECT_FALSE(Engine::Time::TimeFrozen());
    // The point is (1267.2, 162) in pixels. No Up follows, so the finger is still down when the
    // state is read six frames later.
    Down(1, 0.66f * 1920, 0.15f * 1080);
    Frame(6);
    EXPECT_EQ(controls->FindButtonPanel("Attack")->VirtualButtons[0]->CurrentState(), VirtualButton::State::Pressed);
}

TEST_F(ControlsTemplateTest, ABadTemplateFailsNamingTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text is well-formed JSON, so parse succeeds and the refusal comes from Read. For the
    // joypad, half the difference of ring and nub, which gives 75 for 200 and 50, would be -10 for
    // 100 and 120.
    const Case cases[] = {
        {R"({"Panels": [{"Name": "A", "Buttons": [{"Name": "B", "Rect": [0.5, 0, 0.2, 1], "Actions": []}]}]})", "Rect"},
        {R"({"Panels": [{"Name": "A", "Gestures": [{"ActionIdentifier": "S", "Type": "Spin"}]}]})", "Type"},
        {R"({"Joypads": [{"Name": "J", "RingSize": 100, "NubSize": 120}]})", "NubSize"},
        {R"({"Panels": [{"Name": "A", "PhysicalButtons": [{"ActionIdentifier": "K", "Trigger": "Twice"}]}]})", "Trigger"},
        {R"([])", "the document must be an object of settings"},
        {R"("Panels")", "the document must be an object of settings"},
    };
    for (const Case& c : cases) {
        Engine::AssetErrors errors("controls/Bad.json");
        const nlohmann::json json = nlohmann::json::parse(c.json);
        Engine::AssetReader reader(json, errors);
        EXPECT_FALSE(ControlsTemplateData::Read(reader).has_value()) << c.json;
        // The expected text is matched as a part of the message, so the rest of the wording may
        // change without breaking the test.
        EXPECT_NE(reader.Error().find(c.expected), std::string::npos) << reader.Error();
        EXPECT_NE(reader.Error().find("controls/Bad.json"), std::string::npos) << reader.Error();
    }
}

}  // namespace
}  // namespace VarnelGameControls
