// Touches, keys, named buttons and axes, the window system's events and recorded streams.
#include "input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "input/ScriptedInputSource.h"
#include "input/SdlInputSource.h"

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        Input::SetConfiguration(InputConfiguration::LoadDefault());
        Input::Clear();
    }
    void TearDown() override {
        Input::Clear();
        Reset();
    }
    static void Frame(std::initializer_list<InputEvent> events, const float dt = 1.0f / 60.0f) {
        Input::BeginFrame();
        for (const InputEvent& e : events) Input::Feed(e);
        Input::EndEvents(dt);
    }
};

TEST_F(InputTest, TouchesAgeFromFrameToFrameAndATapWithinOneFrameIsNotLost) {
    Frame({{100, InputEventType::TouchDown, 3, 10, 20}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 100);
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 100);  // the event's time, not the frame's
    Frame({{120, InputEventType::TouchMove, 3, 15, 20}, {125, InputEventType::TouchMove, 3, 16, 22}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(16, 22));
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 125);
    Frame({{140, InputEventType::TouchCancel, 3, 16, 22}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    Frame({});
    EXPECT_EQ(Input::TouchCount(), 0);

    // Down and up inside one frame: Began now, Ended the next frame, at the lift's time.
    Frame({{200, InputEventType::TouchDown, 1, 5, 5}, {205, InputEventType::TouchUp, 1, 6, 5}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 205);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(6, 5));
}

TEST_F(InputTest, TheLeftMouseButtonIsFingerZero) {
    Frame({{1, InputEventType::MouseMove, 0, 50, 60}});
    EXPECT_EQ(Input::TouchCount(), 0);  // hovering touches nothing
    EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
    Frame({{2, InputEventType::MouseDown, 0, 50, 60}, {3, InputEventType::MouseDown, 1, 50, 60}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    Frame({{4, InputEventType::MouseMove, 0, 70, 60}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    Frame({{5, InputEventType::MouseUp, 0, 70, 60}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
}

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

TEST_F(InputTest, WindowEventsBecomePixelsFromTheBottomLeftWithTheirOwnTimes) {
    SdlInputSource source;
    // A high-DPI window: 640 x 360 points drawn as 1280 x 720 pixels.
    const PixelSpace space{640, 360, 1280, 720};
    InputEvent out;
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 987654, 0.25f, 0.25f, 4321), space, out));
    EXPECT_EQ(out.Type, InputEventType::TouchDown);
    EXPECT_EQ(out.Code, 1);  // small ids from 1; the mouse has 0
    EXPECT_FLOAT_EQ(out.X, 320.0f);
    EXPECT_FLOAT_EQ(out.Y, 540.0f);  // a quarter down from the top is three quarters up
    EXPECT_EQ(out.TimestampMs, 4321);
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 1.0f, 4330), space, out));
    EXPECT_EQ(out.Code, 2);
    EXPECT_FLOAT_EQ(out.Y, 0.0f);
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERUP, 987654, 0.25f, 0.25f, 4400), space, out));
    EXPECT_EQ(out.Code, 1);
    ASSERT_TRUE(source.Translate(Finger(SDL_FINGERDOWN, 77, 0.0f, 0.0f, 4500), space, out));
    EXPECT_EQ(out.Code, 1);  // freed ids are given again
    EXPECT_FALSE(source.Translate(Finger(SDL_FINGERMOTION, 1234, 0.0f, 0.0f, 4500), space, out));

    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.timestamp = 99;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 60;
    ASSERT_TRUE(source.Translate(mouse, space, out));
    EXPECT_EQ(out.Type, InputEventType::MouseDown);
    EXPECT_FLOAT_EQ(out.X, 200.0f);
    EXPECT_FLOAT_EQ(out.Y, 600.0f);
    mouse.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch
    EXPECT_FALSE(source.Translate(mouse, space, out));
}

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
    key.key.repeat = 1;
    InputEvent out;
    EXPECT_FALSE(source.Translate(key, space, out));

    // The default configuration: arrows and WASD, the left stick, face buttons.
    Frame({{0, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::LeftArrow)}}, 0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // sensitivity 3 a second
    Frame({}, 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    Frame({{0, InputEventType::KeyUp, static_cast<int32_t>(KeyCode::LeftArrow)}}, 0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.7f, 1e-5f);  // gravity 3 a second
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Frame({}, 1.0f);

    Frame({{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), 0.1f}});
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);  // inside the dead zone
    Frame({{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), 0.6f},
           {0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftX), -1.0f}});
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);  // (0.6 - 0.2) / 0.8
    EXPECT_EQ(Input::HorizontalVerticalAxes(), Vector2(-1.0f, 0.5f));

    Frame({{0, InputEventType::ButtonDown, static_cast<int32_t>(ControllerButton::South)}});
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    Frame({});
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButton(Input::ButtonId("Submit")));
    Frame({{0, InputEventType::ButtonUp, static_cast<int32_t>(ControllerButton::South)},
           {0, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Escape)}});
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_FALSE(Input::GetButton("No such button"));
    EXPECT_EQ(Input::GetAxis("No such axis"), 0.0f);
}

TEST_F(InputTest, TheConfigurationAssetNamesItsFaults) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"Axes": [{"Name": "H", "Positive": ["Nope"]}]})", "names no key: 'Nope'"},
        {R"({"Axes": [{"Name": "H", "ControllerAxis": "Middle"}]})", "names no controller axis: 'Middle'"},
        {R"({"Buttons": [{"Name": "B", "ControllerButtons": ["Z"]}]})", "names no controller button: 'Z'"},
        {R"({"Axes": [{"Name": "H", "DeadZone": 1.5}]})", "DeadZone"},
    };
    for (const auto& c : cases) {
        const nlohmann::json json = nlohmann::json::parse(c.json);
        AssetErrors errors("assets/input/Bad.json");
        AssetReader reader(json, errors);
        EXPECT_FALSE(InputConfiguration::Read(reader).has_value()) << c.json;
        EXPECT_NE(errors.First().find(c.error), std::string::npos) << errors.First();
        EXPECT_NE(errors.First().find("assets/input/Bad.json"), std::string::npos);
    }
}

TEST_F(InputTest, AScriptedStreamPlaysFrameByFrameAndSurvivesItsStoredForm) {
    int pauses = 0;
    const auto token = Input::ApplicationPause().AddListener([&](const bool paused) { pauses += paused ? 1 : -10; });
    const ScriptedInputSource recorded({
        {40, InputEventType::TouchUp, 1, 130, 200},
        {0, InputEventType::TouchDown, 1, 100, 200},
        {20, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::Space)},
        {20, InputEventType::TouchMove, 1, 110, 200},
        {50, InputEventType::Resize, 0, 800, 600},
        {50, InputEventType::Pause},
    });
    const nlohmann::json stored = recorded.ToJson();
    EXPECT_EQ(stored["Events"][1]["Code"], "Space");  // sorted by time
    AssetErrors errors("replay");
    AssetReader reader(stored, errors);
    auto script = ScriptedInputSource::Read(reader);
    ASSERT_TRUE(script.has_value()) << errors.First();

    script->PlayFrame(1.0f / 60.0f);  // up to 16.7 ms
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    script->PlayFrame(1.0f / 60.0f);  // up to 33.3 ms
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 20);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    script->PlayFrame(1.0f / 60.0f);  // up to 50 ms
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_TRUE(Input::ApplicationPaused());
    EXPECT_EQ(pauses, 1);
    Input::ApplicationPause().RemoveListener(token);
    EXPECT_TRUE(script->Finished());
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);

    const nlohmann::json bad = nlohmann::json::parse(R"({"Events": [{"Time": 0, "Type": "Wave"}]})");
    AssetErrors badErrors("replay");
    AssetReader badReader(bad, badErrors);
    EXPECT_FALSE(ScriptedInputSource::Read(badReader).has_value());
    EXPECT_NE(badErrors.First().find("names no input event: 'Wave'"), std::string::npos);
}

}  // namespace
TEST(InputDeviceInUse, FollowsTheLastKeyButtonStickOrTouch) {
    Input::Clear();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
    struct Case {
        InputEvent event;
        InputDevice device;
    };
    const Case cases[] = {
        {{0, InputEventType::ButtonDown, static_cast<int32_t>(ControllerButton::South), 0, 0}, InputDevice::Controller},
        {{0, InputEventType::KeyDown, static_cast<int32_t>(KeyCode::K), 0, 0}, InputDevice::Keyboard},
        {{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftX), 0.2f, 0}, InputDevice::Keyboard},  // drift
        {{0, InputEventType::Axis, static_cast<int32_t>(ControllerAxis::LeftY), -0.9f, 0}, InputDevice::Controller},
        {{0, InputEventType::TouchDown, 1, 100, 100}, InputDevice::Touch},
        {{0, InputEventType::KeyUp, static_cast<int32_t>(KeyCode::K), 0, 0}, InputDevice::Touch},  // a release is no use
        {{0, InputEventType::MouseDown, 0, 10, 10}, InputDevice::Touch},
    };
    for (const Case& c : cases) {
        Input::BeginFrame();
        Input::Feed(c.event);
        Input::EndEvents(0.02f);
        EXPECT_EQ(Input::LastDevice(), c.device) << InputEventTypeName(c.event.Type);
    }
    Input::Clear();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
}

TEST_F(InputTest, TypedTextArrivesAsCharactersOfTheFrameFromStreamsAndTheWindow) {
    // A stream types a whole string at once; one character a number, the editing keys by name.
    const nlohmann::json stored = nlohmann::json::parse(R"({"Events": [
        {"Time": 0, "Type": "Text", "Text": "Tom é"},
        {"Time": 0, "Type": "Text", "Code": 9},
        {"Time": 20, "Type": "Text", "Code": 33},
        {"Time": 20, "Type": "KeyDown", "Code": "Delete"},
        {"Time": 20, "Type": "KeyDown", "Code": "Home"},
        {"Time": 20, "Type": "KeyDown", "Code": "End"}]})");
    AssetErrors errors("typing");
    AssetReader reader(stored, errors);
    auto script = ScriptedInputSource::Read(reader);
    ASSERT_TRUE(script.has_value()) << errors.First();
    script->PlayFrame(0.01f);
    EXPECT_EQ(std::u32string(Input::TypedText().begin(), Input::TypedText().end()), U"Tom é");  // the tab is no text
    script->PlayFrame(0.01f);
    EXPECT_EQ(std::u32string(Input::TypedText().begin(), Input::TypedText().end()), U"!");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Delete) && Input::GetKeyDown(KeyCode::Home) && Input::GetKeyDown(KeyCode::End));
    script->PlayFrame(0.01f);
    EXPECT_TRUE(Input::TypedText().empty());
    // Written back, each character is a Text event of its own that reads the same.
    const nlohmann::json written = script->ToJson();
    EXPECT_EQ(written["Events"][4]["Text"], "é");
    AssetErrors again("typing");
    AssetReader rereader(written, again);
    const auto reread = ScriptedInputSource::Read(rereader);
    ASSERT_TRUE(reread.has_value()) << again.First();
    EXPECT_EQ(reread->Events().size(), script->Events().size());
    EXPECT_EQ(reread->Events()[4].Code, 0xe9);
    const nlohmann::json empty = nlohmann::json::parse(R"({"Events": [{"Time": 0, "Type": "Text", "Text": ""}]})");
    AssetErrors emptyErrors("typing");
    AssetReader emptyReader(empty, emptyErrors);
    EXPECT_FALSE(ScriptedInputSource::Read(emptyReader).has_value());

    // The window's text event: UTF-8 into characters, malformed bytes skipped.
    char32_t decoded[8] = {};
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xff" "b\xed\xa0\x80\xe2\x82", decoded), 3u);  // a stray byte, a surrogate, a cut end
    EXPECT_EQ(std::u32string(decoded, 3), U"aéb");
    SdlInputSource source;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Zoë");
    ASSERT_EQ(SDL_PushEvent(&text), 1);
    std::vector<InputEvent> record;
    source.SetRecorder(&record);
    source.Poll(0.01f);
    EXPECT_EQ(std::u32string(Input::TypedText().begin(), Input::TypedText().end()), U"Zoë");
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[2].Type, InputEventType::Text);
    // More than a frame holds is cut, never overrun.
    Input::BeginFrame();
    for (int i = 0; i < 100; ++i) Input::Feed({0, InputEventType::Text, 'x', 0, 0});
    EXPECT_EQ(Input::TypedText().size(), Input::kMaxTypedPerFrame);
}

}  // namespace Engine
