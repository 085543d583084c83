// The input field through the event system: typing and the editing keys, the character limit,
// a pad spelling a name, and the field keeping the keyboard from the menu while edited.
#include "ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Loop.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "ui/Text.h"
#include "ui/UITestSupport.h"

namespace Engine::UI {
namespace {

InputEvent KeyDown(const KeyCode key) { return {0, InputEventType::KeyDown, static_cast<int32_t>(key), 0, 0}; }
InputEvent PadDown(const ControllerButton button) { return {0, InputEventType::ButtonDown, static_cast<int32_t>(button), 0, 0}; }
std::vector<InputEvent> Typed(const std::u32string& text) {
    std::vector<InputEvent> events;
    for (const char32_t c : text) events.push_back({0, InputEventType::Text, static_cast<int32_t>(c), 0, 0});
    return events;
}

// A navigable menu with a name field above a button.
class InputFieldTest : public Testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas->SetNavigable(true);
        RectTransform* const rect = Place(Root(), "Name", 100, 400, 300, 50);
        rect->GetGameObject()->AddComponent<Image>();
        field = rect->GetGameObject()->AddComponent<InputField>();
        RectTransform* const labelRect = Place(rect->GetGameObject(), "Label", 0, 0, 300, 50);
        label = labelRect->GetGameObject()->AddComponent<Text>();
        field->SetTextComponent(label);
        field->OnValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
        field->OnEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
        button = MakeButton(Root(), "Button", 100, 200, 300, 50, &clicks);
    }
    void TearDown() override {
        Input::Clear();
        ScreenTest::TearDown();
    }
    // Each event in a frame of its own (keys released the next), then one quiet frame.
    void Play(const std::vector<InputEvent>& stream) {
        HeadlessDriver driver(0.02f);
        std::vector<InputEvent> timed;
        for (const InputEvent& e : stream) {
            timed.push_back(e);
            if (e.Type == InputEventType::KeyDown) timed.push_back({0, InputEventType::KeyUp, e.Code, 0, 0});
            if (e.Type == InputEventType::ButtonDown) timed.push_back({0, InputEventType::ButtonUp, e.Code, 0, 0});
        }
        for (std::size_t i = 0; i < timed.size(); ++i) timed[i].TimestampMs = static_cast<int64_t>(20 * (i + 1));
        ScriptedInputSource script(timed);
        for (std::size_t frame = 0; frame <= timed.size() + 1; ++frame) {
            script.PlayFrame(0.02f);
            driver.RunFrames(1);
        }
    }
    void Append(std::vector<InputEvent>& to, const std::vector<InputEvent>& more) { to.insert(to.end(), more.begin(), more.end()); }

    InputField* field = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TheKeyboardTypesAndEditsAtTheCaret) {
    struct Case {
        const char* name;
        std::vector<InputEvent> keys;  // after "Jonh" is typed
        const char* text;
        int32_t caret;
    };
    const Case cases[] = {
        {"typed at the end", {}, "Jonh", 4},
        {"Left twice, Backspace", {KeyDown(KeyCode::LeftArrow), KeyDown(KeyCode::LeftArrow), KeyDown(KeyCode::Backspace)}, "Jnh", 1},
        {"Home, Delete", {KeyDown(KeyCode::Home), KeyDown(KeyCode::Delete)}, "onh", 0},
        {"Left, Backspace, End, then typing", {KeyDown(KeyCode::LeftArrow), KeyDown(KeyCode::Backspace), KeyDown(KeyCode::End), Typed(U"n")[0]}, "John", 4},
        {"Backspace at the start and Delete at the end do nothing",
         {KeyDown(KeyCode::Home), KeyDown(KeyCode::Backspace), KeyDown(KeyCode::End), KeyDown(KeyCode::Delete)}, "Jonh", 4},
        {"Right stops at the end, Left at the start",
         {KeyDown(KeyCode::RightArrow), KeyDown(KeyCode::Home), KeyDown(KeyCode::LeftArrow), Typed(U"X")[0]}, "XJonh", 1},
    };
    for (const Case& c : cases) {
        SetUp();
        field->SetText("");
        changes.clear();
        std::vector<InputEvent> stream{KeyDown(KeyCode::Return)};  // submit on the selected field starts the edit
        Append(stream, Typed(U"Jonh"));
        Append(stream, c.keys);
        Play(stream);
        EXPECT_TRUE(field->IsFocused()) << c.name;
        EXPECT_EQ(field->GetText(), c.text) << c.name;
        EXPECT_EQ(field->CaretPosition(), c.caret) << c.name;
        EXPECT_EQ(changes.size() >= 4 ? changes[3] : "", "Jonh") << c.name;
        EXPECT_TRUE(Input::TextInputActive()) << c.name;
        EXPECT_EQ(clicks, 0) << c.name;
        TearDown();
    }
    SetUp();
}

TEST_F(InputFieldTest, WhileEditedTheMenuGetsNoKeysAndEnterEndsTheEdit) {
    // WASD, Space and Escape are text or the field's: the selection stays, nothing is pressed.
    std::vector<InputEvent> stream{KeyDown(KeyCode::Return)};
    Append(stream, {KeyDown(KeyCode::S), KeyDown(KeyCode::Space)});
    Append(stream, Typed(U"s "));
    Append(stream, {KeyDown(KeyCode::Return)});
    Play(stream);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "s ");
    EXPECT_EQ(ends, std::vector<std::string>{"s "});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(label->GetText(), "s ");
    // Idle again, the keys navigate: Down reaches the button, Enter presses it.
    Play({KeyDown(KeyCode::DownArrow), KeyDown(KeyCode::Return)});
    EXPECT_EQ(clicks, 1);
    // A tap elsewhere ends an edit too.
    field->ActivateInputField();
    EXPECT_EQ(label->GetText(), "s |");
    Tap({250.0f, 225.0f});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, TheLimitHoldsForTypingSettingAndThePad) {
    field->SetCharacterLimit(5);
    Play({KeyDown(KeyCode::Return), Typed(U"Alexander")[0]});
    Play(Typed(U"lexander"));
    EXPECT_EQ(field->GetText(), "Alexa");
    field->SetTextWithoutNotify("Benjamin");
    EXPECT_EQ(field->GetText(), "Benja");
    field->SetCaretPosition(5);
    field->CycleCharacter(1);  // no room for another character
    EXPECT_EQ(field->GetText(), "Benja");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->GetText(), "Ben");
    // Characters count, not bytes.
    field->SetText("Zoë");
    EXPECT_EQ(field->Length(), 3);
    field->SetText("Zo\të");  // control characters are dropped
    EXPECT_EQ(field->GetText(), "Zoë");
}

TEST_F(InputFieldTest, APadSpellsANameAtTheCaret) {
    // South starts the edit; Up at the end adds an "A" and Up again steps it to "B"; Right
    // moves on, Down at the end adds the set's last ("."); Right, Up adds an "A" that Down
    // steps back over the wrap to "." and on to "'". West deletes before the caret, South ends.
    Play({PadDown(ControllerButton::South), PadDown(ControllerButton::DpadUp), PadDown(ControllerButton::DpadUp),
          PadDown(ControllerButton::DpadRight), PadDown(ControllerButton::DpadDown), PadDown(ControllerButton::DpadRight),
          PadDown(ControllerButton::DpadUp), PadDown(ControllerButton::DpadDown), PadDown(ControllerButton::DpadDown)});
    EXPECT_EQ(field->GetText(), "B.'");
    EXPECT_EQ(field->CaretPosition(), 2);
    Play({PadDown(ControllerButton::West), PadDown(ControllerButton::South)});
    EXPECT_EQ(field->GetText(), "B'");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"B'"});
    EXPECT_EQ(clicks, 0);
    // A character outside the set steps to the set's first (Up) or last (Down).
    field->SetText("é");
    field->ActivateInputField();
    field->SetCaretPosition(0);
    field->CycleCharacter(1);
    EXPECT_EQ(field->GetText(), "A");
}

}  // namespace
}  // namespace Engine::UI
