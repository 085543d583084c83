// The window system's events as the input sees them.
#include "window/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/World.h"
#include "input/Input.h"
#include "input/InputTestFixture.h"

namespace Engine {
namespace {

using InputTesting::InputTest;

// The window id stays 0, which does not matter here because the tests hand Translate its
// PixelSpace directly.
SDL_Event Finger(const Uint32 type, const SDL_FingerID id, const float x, const float y, const Uint32 time) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.timestamp = time;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Calls Translate directly with a made-up PixelSpace, so no window has to be open. One source is
// used throughout because the finger ids depend on the touches before.
TEST_F(InputTest, WindowEventsBecomePixelsFromTheBottomLeftWithTheirOwnTimes) {
    SdlInputSource source;
    // A high-DPI window: 640 x 360 points drawn as 1280 x 720 pixels.
    const PixelSpace space{640, 360, 1280, 720};
    InputEvent out;
    // x is 0.25 * 1280 = 320 and y is (1 - 0.25) * 720 = 540.
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 987654, 0.25f, 0.25f, 4321), space, out));
    EXPECT_EQ(out.Type, InputEventType::TouchDown);
    EXPECT_EQ(out.Code, 1);  // small ids from 1; the mouse has 0
    EXPECT_FLOAT_EQ(out.X, 320.0f);
    EXPECT_FLOAT_EQ(out.Y, 540.0f);  // a quarter down from the top is three quarters up
    EXPECT_EQ(out.TimestampMs, 4321);
    // A y of 1 is the bottom edge, hence pixel 0.
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 1.0f, 4330), space, out));
    EXPECT_EQ(out.Code, 2);
    EXPECT_FLOAT_EQ(out.Y, 0.0f);
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERUP, 987654, 0.25f, 0.25f, 4400), space, out));
    EXPECT_EQ(out.Code, 1);
    // Finger 5 still holds 2, so the smallest free id is 1.
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 77, 0.0f, 0.0f, 4500), space, out));
    EXPECT_EQ(out.Code, 1);  // freed ids are given again
    // This finger never went down, so it has no id and the event is refused.
    EXPECT_FALSE(source.Translate(Finger(SDL_FINGERMOTION, 1234, 0.0f, 0.0f, 4500), space, out));

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.timestamp = 99;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 60;
    // Mouse positions are in points: 100 doubles to 200, and 60 from the top becomes 720 - 120 =
    // 600.
    ASSERT_TRUE(source.Translate(mouse, space, out));
    EXPECT_EQ(out.Type, InputEventType::MouseDown);
    EXPECT_FLOAT_EQ(out.X, 200.0f);
    EXPECT_FLOAT_EQ(out.Y, 600.0f);
    mouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
    EXPECT_FALSE(source.Translate(mouse, space, out));
}

// Works in two halves: first SDL events are translated and compared, then ready-made input events
// go through the fixture's Frame to check the named axes and buttons. The frames build on each
// other, so their order matters.
TEST_F(InputTest, KeysAndControllersDriveTheNamedButtonsAndAxes) {
    SdlInputSource source;
    const PixelSpace space;
    struct Case {
        const char* what;
        SDL_Event event;
        InputEventType type;
        int32_t code;
        float x;
    };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    SDL_Event letter = key;
    letter.key.keysym.sym = SDLK_d;
    SDL_Event escape = key;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event stickUp{};
    stickUp.type = SDL_CONTROLLERAXISMOTION;
    stickUp.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest raw value lands just past -1, is clamped to -1 and then negated, giving exactly 1
    // for up.
    stickUp.caxis.value = -32768;
    const Case cases[] = {
        {"arrow", key, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::LeftArrow), 0.0f},
        {"letter", letter, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::D), 0.0f},
        {"escape", escape, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Escape), 0.0f},
        {"face button", button, InputEventType::ButtonDown, static_cast<int32_t>(ControllerButton::South), 0.0f},
        {"stick pushed up", stickUp, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), 1.0f},
    };
    for (const Case& c : cases) {
        InputEvent out;
        ASSERT_TRUE(source.Translate(c.event, space, out)) << c.what;
        EXPECT_EQ(out.Type, c.type) << c.what;
        EXPECT_EQ(out.Code, c.code) << c.what;
        EXPECT_FLOAT_EQ(out.X, c.x) << c.what;
    }
    // The same key event as before, now marked as a repeat, must make no input event.
    key.key.repeat = 1;
    InputEvent out;
    EXPECT_FALSE(source.Translate(key, space, out));

    // The default configuration: arrows and WASD, the left stick, face buttons.
    Frame({{0, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::LeftArrow)}}, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // sensitivity 3 a second
    Frame({}, 0.5f);
    // 0.3 plus 0.5 s at 3 a second would be 1.8; the axis stops at full deflection.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    Frame({{0, InputEventType::KeyUp, static_cast<int32_t>(KeyCode::LeftArrow)}}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.7f, 1e-5f);  // gravity 3 a second
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // Lets the remaining 0.7 run out, so the keyboard adds nothing to the stick values that
    // follow.
    Frame({}, 1.0f);

    Frame({{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), 0.1f}});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);  // inside the dead zone
    Frame({{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), 0.6f},
           {0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftX), -1.0f}});
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);  // (0.6 - 0.2) / 0.8
    // Full deflection still gives 1 after the dead zone: (1 - 0.2) / 0.8.
    EXPECT_EQ(Input::HorizontalVerticalAxes(), Vector2(-1.0f, 0.5f));

    Frame({{0, InputEventType::ButtonDown, static_cast<int32_t>(ControllerButton::South)}});
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    // An empty frame: the press itself lasts one frame, while the held state goes on until the
    // release.
    Frame({});
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton(Input::ButtonId("Submit")));
    // A release and a press in one frame must both be seen, each by its own button.
    Frame({{0, InputEventType::ButtonUp, static_cast<int32_t>(ControllerButton::South)},
           {0, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Escape)}});
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    // Unknown names read as not pressed and as 0.
    EXPECT_FALSE(Input::GetButton("No such button"));
    EXPECT_EQ(Input::GetAxis("No such axis"), 0.0f);
}

// Goes through SDL's real queue and Poll. The source must be built before the push, since its
// constructor starts the event subsystem.
TEST_F(InputTest, TheWindowsTextEventArrivesAsTheFramesCharacters) {
    SdlInputSource source;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Zoë");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    std::vector<InputEvent> record;
    // The source keeps only the pointer, so the vector must live for as long as Poll may append to
    // it.
    source.SetRecorder(&record);
    source.Poll(0.01f);
    EXPECT_EQ(std::u32string(Input::TypedText().begin(), Input::TypedText().end()), U"Zoë");
    // The text is four bytes of UTF-8 but three characters, and there is one event for each
    // character.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[2].Type, InputEventType::Text);
}

}  // namespace
}  // namespace Engine
