// Touches, keys, named buttons and axes and recorded streams.
#include "input/Input.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "input/InputTestFixture.h"
#include "input/ScriptedInputSource.h"

namespace Engine {
namespace {

using InputTesting::InputTest;

// Drives Input with made-up events and checks what it reports frame by frame: touch phases, the
// mouse as a finger, named buttons, the device in use and typed text. It also checks that faulty
// configuration assets are refused and that recorded streams survive being stored. Events go in
// either directly, between BeginFrame and EndEvents, or through a ScriptedInputSource that makes
// those calls itself. Input is shared static state, so the fixture clears it around its tests, and
// a test that changes other shared state, such as the screen size, restores it.
TEST_F(InputTest, TouchesAgeFromFrameToFrameAndATapWithinOneFrameIsNotLost) {
    Frame({{100, InputEventType::TouchDown, 3, 10, 20}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 100);
    // A frame without events still ages the touch: Began lasts for one frame, then the resting
    // finger turns Stationary.
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 100);  // the event's time, not the frame's
    // Two moves in one frame merge into a single Moved phase that carries the last position and
    // time.
    Frame({{120, InputEventType::TouchMove, 3, 15, 20}, {125, InputEventType::TouchMove, 3, 16, 22}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(16, 22));
    EXPECT_EQ(Input::GetTouch(0).TimestampMs, 125);
    Frame({{140, InputEventType::TouchCancel, 3, 16, 22}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Canceled);
    // A canceled touch stays readable for the frame that reports it and is gone in the next.
    Frame({});
    EXPECT_EQ(Input::TouchCount(), 0);

    // Down and up inside one frame: Began now, Ended the next frame, at the lift's time.
    Frame({{200, InputEventType::TouchDown, 1, 5, 5}, {205, InputEventType::TouchUp, 1, 6, 5}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    // No event is fed here: the lift held back from the previous frame comes out now, with its own
    // time and position.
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
    // Button 1 goes down in the same frame but adds no touch, so the count stays at 1.
    Frame({{2, InputEventType::MouseDown, 0, 50, 60}, {3, InputEventType::MouseDown, 1, 50, 60}});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    Frame({{4, InputEventType::MouseMove, 0, 70, 60}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    Frame({{5, InputEventType::MouseUp, 0, 70, 60}});
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
}

// Each asset holds one fault. Read must refuse it, and the first error must name both the fault
// and the asset's path.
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
        // The expected text is only a fragment of the message; for the dead zone it is just the
        // field name.
        EXPECT_NE(errors.First().find(c.error), std::string::npos) << errors.First();
        EXPECT_NE(errors.First().find("assets/input/Bad.json"), std::string::npos);
    }
}

// The events are given out of order, then sorted, stored as JSON, read back and played. Frames of
// 1/60 s end at 16.7, 33.3 and 50 ms, so they play the event at 0, the two at 20, and those at 40
// and 50.
TEST_F(InputTest, AScriptedStreamPlaysFrameByFrameAndSurvivesItsStoredForm) {
    int pauses = 0;
    // The uneven weights expose a stray resume: one pause gives 1, while a pause and a resume
    // would give -9.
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
    // Key and move share the time 20; the key comes first because it was given first and the sort
    // is stable.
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
    // Button names come from the default configuration that SetUp loads, so this also depends on
    // what that asset binds to Jump.
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    script->PlayFrame(1.0f / 60.0f);  // up to 50 ms
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    // The stream has no KeyUp, so the key stays held, while GetKeyDown was true only in the frame
    // of the press.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 600);
    EXPECT_TRUE(Input::ApplicationPaused());
    EXPECT_EQ(pauses, 1);
    // The listener holds a reference to the local `pauses`, so it must be gone before the test
    // returns.
    Input::ApplicationPause().RemoveListener(token);
    EXPECT_TRUE(script->Finished());
    // The Resize event changed the shared screen size; later tests expect the default.
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);

    const nlohmann::json bad = nlohmann::json::parse(R"({"Events": [{"Time": 0, "Type": "Wave"}]})");
    AssetErrors badErrors("replay");
    AssetReader badReader(bad, badErrors);
    EXPECT_FALSE(ScriptedInputSource::Read(badReader).has_value());
    EXPECT_NE(badErrors.First().find("names no input event: 'Wave'"), std::string::npos);
}

}  // namespace
// Runs without the fixture, so it clears Input itself at both ends. Clear also returns the device
// to Keyboard.
TEST(InputDeviceInUse, FollowsTheLastKeyButtonStickOrTouch) {
    Input::Clear();
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard);
    struct Case {
        InputEvent event;
        InputDevice device;
    };
    // The order matters, since the device carries over from case to case: the 0.2 drift must leave
    // Keyboard from the key before it, and the key release must leave Touch.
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

TEST_F(InputTest, TypedTextArrivesAsCharactersOfTheFrameFromStreams) {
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
    // The playhead reaches 20 ms here, which is when the second group of events is due.
    script->PlayFrame(0.01f);
    EXPECT_EQ(std::u32string(Input::TypedText().begin(), Input::TypedText().end()), U"!");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Delete) && Input::GetKeyDown(KeyCode::Home) && Input::GetKeyDown(KeyCode::End));
    script->PlayFrame(0.01f);
    // Typed text lasts for one frame, so a frame without Text events reports none.
    EXPECT_TRUE(Input::TypedText().empty());
    // Written back, each character is a Text event of its own that reads the same.
    const nlohmann::json written = script->ToJson();
    // T, o, m and the space take indices 0 to 3, so index 4 is the accented letter, 0xe9 below.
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

    // Text as the window gives it: UTF-8 into characters, malformed bytes skipped.
    char32_t decoded[8] = {};
    // The literal is split after \xff because a hex escape takes every hex digit that follows, and
    // the 'b' would become part of it.
    EXPECT_EQ(DecodeUtf8("a\xc3\xa9\xff" "b\xed\xa0\x80\xe2\x82", decoded), 3u);  // a stray byte, a surrogate, a cut end
    EXPECT_EQ(std::u32string(decoded, 3), U"aéb");
    // More than a frame holds is cut, never overrun.
    Input::BeginFrame();
    // TypedText is read before EndEvents, so the cut happens while feeding. The check needs a
    // limit of at most 100.
    for (int i = 0; i < 100; ++i) Input::Feed({0, InputEventType::Text, 'x', 0, 0});
    EXPECT_EQ(Input::TypedText().size(), Input::kMaxTypedPerFrame);
}

}  // namespace Engine
