// The set-up screen steps each choice round its values, never lets a side play itself, and
// plays from its button.
#include "viewer/SetUpScreen.h"

#include <gtest/gtest.h>

#include "audio/Audio.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "engine/Engine.h"
#include "saves/SettingsData.h"
#include "shell/MenuSoundController.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Selectable.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"

namespace {

using RugbyBase::MatchData;
using RugbyBase::MatchSetUpChoices;
using RugbyBase::PlayerAssets::Difficulty;

// Each test starts from an engine that has been reset and a canvas of 1280 by 720. The pointer
// positions in the tests rely on that size, which puts the screen's centre at (640, 360).
class SetUpScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        choices.Home = "England";
        choices.Away = "France";
    }
    // Runs after the test body, so a screen local to the test has already destroyed its own
    // objects by then.
    void TearDown() override { Engine::Reset(); }
    // Kept in the fixture so that it outlives the screen, which holds a reference to it.
    MatchSetUpChoices choices;
};

TEST_F(SetUpScreenTest, StepsEachChoiceRound) {
    Viewer::SetUpScreen screen(choices, {"England", "France", "Wales"}, {"Calm", "Rain"});
    // The steps build on each other, so the order of the entries matters. When the away side steps
    // back from France, for instance, Wales is already at home and England is free to take.
    const struct {
        int32_t row, step;
        std::string shown;
    } steps[] = {
        {0, 1, "Wales"},    // France is the away side, so the home side skips it
        {0, 1, "England"},  // and wraps round
        {0, -1, "Wales"},
        {1, -1, "England"},
        {2, 1, "Home"},
        {2, 1, "Away"},
        {2, 1, "Neither (watch)"},
        {3, -1, "Amateur"},
        {3, -1, "Pro"},
        {4, 1, "5 min 0 s"},
        {5, 1, "Calm"},
        {5, -1, "The stadium's"},
        {5, -1, "Rain"},
        {6, 1, "Night"},
        {6, -1, "Day"},
    };
    for (const auto& s : steps) {
        screen.Step(s.row, s.step);
        EXPECT_EQ(screen.Shown(s.row), s.shown) << "row " << s.row;
    }
    // The loop checks the shown text, and these check the fields behind it, so a text that parted
    // from its value would be caught.
    EXPECT_EQ(choices.Home, "Wales");
    EXPECT_EQ(choices.Away, "England");
    EXPECT_EQ(choices.User, MatchData::UserTeamSelection::Neither);
    EXPECT_EQ(choices.Difficulty, Difficulty::Pro);
    EXPECT_EQ(choices.LengthSeconds, 300);
    EXPECT_EQ(choices.Weather, "Rain");
    EXPECT_FALSE(choices.Night);
    EXPECT_FALSE(screen.Chosen());
}

TEST_F(SetUpScreenTest, ButtonsStepAndPlay) {
    Viewer::SetUpScreen screen(choices, {"England", "France", "Wales"}, {});
    Engine::UI::EventSystem* const events = Engine::UI::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    Engine::Loop::RunFrame(1.0f / 60.0f);  // lays the canvas out
    // A click takes both halves, a press and a release at the same point.
    const auto tap = [events](const Engine::Vector2 point) {
        events->ProcessPointer({0, point, Engine::UI::PointerPhase::Down});
        events->ProcessPointer({0, point, Engine::UI::PointerPhase::Up});
    };
    // This is the "Next" arrow of row 2: x is 640 + 230 = 870 and y is 360 + 165 - 112 = 413, with
    // y growing upwards.
    tap({640.0f + 230.0f, 360.0f + 165.0f - 2 * 56.0f});  // the side the user plays: on to home
    EXPECT_EQ(choices.User, MatchData::UserTeamSelection::Home);
    EXPECT_FALSE(screen.Chosen());
    // The Play button is centred at y = 360 - 228 = 132 and is 56 high, so it covers 104 to 160,
    // and this tap at 125 falls inside it.
    tap({640.0f, 360.0f - 235.0f});
    EXPECT_TRUE(screen.Chosen());
}

TEST_F(SetUpScreenTest, ItsButtonsClickAsTheFrontEndsDo) {
    Engine::Audio::StartNull();
    const auto clip = Engine::AudioClip::FromSamples("Click", std::vector<float>(9600, 0.5f), 2, 48000);
    ASSERT_TRUE(clip.Ok());
    // The test listens to this one source to tell whether a click was heard.
    Engine::GameObject* const sounds = Engine::GameObject::Create("Menu sounds");
    Engine::AudioSource* const source = sounds->AddComponent<Engine::AudioSource>();
    source->SetClip(clip.Clip());
    sounds->AddComponent<Halyard::MenuSoundController>();
    SettingsData::Instance().SoundOn = true;
    Viewer::SetUpScreen screen(choices, {"England", "France", "Wales"}, {});
    Engine::Loop::RunFrame(1.0f / 60.0f);
    int buttons = 0;
    for (Engine::UI::Button* const button : Engine::FindObjectsOfType<Engine::UI::Button>()) {
        ++buttons;
        // Stopped before each click, so that a playing source can come from this button alone and
        // not from the click before it.
        source->Stop();
        // Calls the button's listeners directly, with no pointer. The arrows step choices and Play
        // raises its flag, so no button is destroyed while the loop runs.
        button->OnClick.Invoke();
        EXPECT_TRUE(source->IsPlaying()) << button->GetGameObject()->Name();
    }
    // Guards against a search that finds nothing, which would let the loop pass without a check.
    // The screen builds fifteen: two arrows in each of seven rows, and Play.
    EXPECT_GT(buttons, 2);
    // The settings are a shared instance, so they are put back to their defaults to keep this
    // test's sound setting out of later ones.
    SettingsData::Instance() = SettingsData{};
    Engine::Audio::Shutdown();
}

// The screen by keyboard alone, and by a pad alone: rows chosen, changed, then played or left.
TEST_F(SetUpScreenTest, KeyboardAndPadDriveItToAMatch) {
    using Engine::ControllerButton;
    using Engine::InputEvent;
    using Engine::InputEventType;
    using Engine::KeyCode;
    // Makes the press only. The loop over the cases adds the matching release.
    const auto key = [](const KeyCode k) { return InputEvent{0, InputEventType::KeyDown, static_cast<int32_t>(k), 0, 0}; };
    const auto pad = [](const ControllerButton b) {
        return InputEvent{0, InputEventType::ButtonDown, static_cast<int32_t>(b), 0, 0};
    };
    // The presses to send, then the state expected once they have been played.
    struct Case {
        const char* name;
        std::vector<InputEvent> presses;
        MatchData::UserTeamSelection user;
        int32_t length;
        bool chosen, closed;
    };
    // The focus starts on row 0, so two downs reach the user's side and two more the length. Right
    // takes Neither to Home and 180 to 300, while left takes them to Away and 120. In the Escape
    // case, right falls on row 0 and changes the home team, so the two fields checked here stay as
    // they were.
    const Case cases[] = {
        {"keyboard: the side you play, the length, play",
         {key(KeyCode::DownArrow), key(KeyCode::DownArrow), key(KeyCode::RightArrow), key(KeyCode::DownArrow),
          key(KeyCode::DownArrow), key(KeyCode::RightArrow), key(KeyCode::Return)},
         MatchData::UserTeamSelection::Home, 300, true, false},
        {"pad: the same by d-pad and South",
         {pad(ControllerButton::DpadDown), pad(ControllerButton::DpadDown), pad(ControllerButton::DpadLeft),
          pad(ControllerButton::DpadDown), pad(ControllerButton::DpadDown), pad(ControllerButton::DpadLeft),
          pad(ControllerButton::South)},
         MatchData::UserTeamSelection::Away, 120, true, false},
        {"Escape leaves without playing", {key(KeyCode::RightArrow), key(KeyCode::Escape)},
         MatchData::UserTeamSelection::Neither, 180, false, true},
        {"the pad's East button leaves too", {pad(ControllerButton::East)}, MatchData::UserTeamSelection::Neither, 180,
         false, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Engine::UI::CanvasScreen::SetSize({1280.0f, 720.0f});
        // A fresh copy for each case, so that one case's steps don't carry over to the next. The
        // length is set outright because the expected lengths are counted from 180.
        MatchSetUpChoices picked = choices;
        picked.LengthSeconds = 180;
        Viewer::SetUpScreen screen(picked, {"England", "France", "Wales"}, {});
        // Each press on a frame of its own, released on the next.
        std::vector<InputEvent> stream;
        int64_t ms = 0;
        for (InputEvent press : c.presses) {
            // Events are 20 ms apart, the same as the 0.02 s frame: the first press is at 20, its
            // release at 40 and the next press at 60.
            press.TimestampMs = ms += 20;
            stream.push_back(press);
            InputEvent release = press;
            release.Type = press.Type == InputEventType::KeyDown ? InputEventType::KeyUp : InputEventType::ButtonUp;
            release.TimestampMs = ms += 20;
            stream.push_back(release);
        }
        Engine::ScriptedInputSource script(stream);
        Engine::HeadlessDriver driver(0.02f);
        // Ends as soon as the screen is played or left, which can be before the last release has
        // been sent.
        while (!script.Finished() && !screen.Chosen() && !screen.Closed()) {
            // The input goes in before the frame runs, so that the frame sees it.
            script.PlayFrame(0.02f);
            driver.RunFrames(1);
        }
        // Drops any key still held because the loop ended early, so the next case doesn't begin
        // with it down.
        Engine::Input::Clear();
        EXPECT_EQ(screen.Chosen(), c.chosen) << c.name;
        EXPECT_EQ(screen.Closed(), c.closed) << c.name;
        EXPECT_EQ(picked.User, c.user) << c.name;
        EXPECT_EQ(picked.LengthSeconds, c.length) << c.name;
    }
}

}  // namespace
