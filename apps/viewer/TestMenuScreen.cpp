/*
 * Shows a list of the launcher's selectors and edits them by keyboard. A fixed table ties each row
 * to a member of the launcher, and Step and Refresh both go through it, so the screen keeps no
 * copy of the values. Start lays out the lines, then Update reads the keys each frame, moves the
 * selection or calls Step, and Refresh writes the launcher's present state back to the text. Enter
 * hides the screen and hands control to the launcher.
 */
#include "viewer/TestMenuScreen.h"

#include <iterator>
#include <optional>
#include <string>

#include "assembly/TestLoader.h"
#include "engine/GameObject.h"
#include "input/Input.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Viewer {

using RugbyBase::DropdownSelector;
using RugbyBase::TestLoader;
using RugbyBase::ToggleSelector;

namespace {

// Exactly one of the two pointers is set in each row of the table: Step and Refresh look at
// Dropdown first and take the row for a toggle otherwise. They point to members and not to
// objects, so the table needs no launcher to exist.
struct Row {
    const char* Name;
    std::optional<DropdownSelector> TestLoader::* Dropdown = nullptr;
    std::optional<ToggleSelector> TestLoader::* Toggle = nullptr;
};

// The place in this table is both the line on the screen and the row number given to Step.
const Row kRows[] = {
    {"Home", &TestLoader::HomeSelector, nullptr},
    {"Away", &TestLoader::AwaySelector, nullptr},
    {"You play home", nullptr, &TestLoader::UserHomeSelector},
    {"Stadium", &TestLoader::StadiumSelector, nullptr},
    {"Weather", &TestLoader::WeatherSelector, nullptr},
    {"Match length", &TestLoader::MatchLengthSelector, nullptr},
    {"Extra time", &TestLoader::ExtraTimeLengthSelector, nullptr},
    {"Sudden death", &TestLoader::SuddenDeathLengthSelector, nullptr},
    {"Can end level", nullptr, &TestLoader::CanTieMatchSelector},
    {"Auto sprint", &TestLoader::AutoSprintSelector, nullptr},
    {"Auto try", &TestLoader::AutoTrySelector, nullptr},
    {"Auto ground", &TestLoader::AutoGroundSelector, nullptr},
    {"Camera height", &TestLoader::CameraHeightSelector, nullptr},
    {"Camera type", &TestLoader::CameraTypeSelector, nullptr},
};

// The line is 1.6 times the font size high: size 20 gives 32, which fits the spacing of 38 between
// rows.
Engine::UI::Text* Line(Engine::GameObject* const parent, const float x, const float y, const float w, const int32_t size) {
    Engine::UI::RectTransform* const rect = Engine::UI::CreateUIObject("Line", parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, static_cast<float>(size) * 1.6f});
    Engine::UI::Text* const text = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    text->SetFontSize(size);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    text->SetColor(Engine::Color::white);
    return text;
}

}  // namespace

int32_t TestMenuScreen::Rows() const { return static_cast<int32_t>(std::size(kRows)); }

void TestMenuScreen::Start() {
    GetGameObject()->AddComponent<Engine::UI::Canvas>();
    Line(GetGameObject(), 0.0f, 320.0f, 900.0f, 26)->SetText("Test menu: Up, Down, Left, Right; Enter: go; Escape: quit");
    for (int32_t row = 0; row < Rows(); ++row) {
        // Row 0 is at 270 and the last of the fourteen at 270 - 13 * 38 = -224.
        const float y = 270.0f - static_cast<float>(row) * 38.0f;
        _names.push_back(Line(GetGameObject(), -150.0f, y, 260.0f, 20));
        _names.back()->SetText(kRows[row].Name);
        _values.push_back(Line(GetGameObject(), 200.0f, y, 400.0f, 20));
    }
    Refresh();
}

// Can be called before Start has made the lines, since Refresh goes no further than the lines that
// exist.
void TestMenuScreen::Step(const int32_t row, const int32_t step) {
    TestLoader* const launcher = Launcher.Get();
    if (!launcher || row < 0 || row >= Rows()) return;
    if (kRows[row].Dropdown) {
        std::optional<DropdownSelector>& selector = launcher->*kRows[row].Dropdown;
        // A selector the launcher lacks is left alone, and an empty option list must stop here
        // because the wrap below divides by its count.
        if (!selector || selector->Options.empty()) return;
        const auto count = static_cast<int32_t>(selector->Options.size());
        // Adding the count lifts a negative remainder: with three options, -1 from 0 gives (-1 +
        // 3) % 3 = 2.
        selector->Value = ((selector->Value + step) % count + count) % count;
    } else if (std::optional<ToggleSelector>& selector = launcher->*kRows[row].Toggle; selector) {
        // A toggle has two states, so the step's size and direction are ignored.
        selector->IsOn = !selector->IsOn;
    }
    Refresh();
}

void TestMenuScreen::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::DownArrow)) _selected = (_selected + 1) % Rows();
    // Adds one less than the row count instead of subtracting 1, so the sum never goes negative:
    // from row 0 it is 13 % 14 = 13, the last row.
    if (Input::GetKeyDown(KeyCode::UpArrow)) _selected = (_selected + Rows() - 1) % Rows();
    // The selection has already moved by now, so Down and Right in the same frame change the newly
    // chosen row.
    if (Input::GetKeyDown(KeyCode::RightArrow)) Step(_selected, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Step(_selected, -1);
    // Step redraws by itself, but a moved selection changes just the colours and needs its own
    // redraw.
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::DownArrow)) Refresh();
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Without a launcher Enter does nothing and the menu stays up. With one, the menu is
        // hidden before the launcher starts its work.
        if (TestLoader* const launcher = Launcher.Get()) {
            GetGameObject()->SetActive(false);
            launcher->OnGoPressed();
        }
    }
}

void TestMenuScreen::Refresh() {
    const TestLoader* const launcher = Launcher.Get();
    for (int32_t row = 0; row < Rows() && row < static_cast<int32_t>(_values.size()); ++row) {
        // The dash stays when there is no launcher or it lacks this selector.
        std::string shown = "-";
        if (launcher && kRows[row].Dropdown) {
            const std::optional<DropdownSelector>& selector = launcher->*kRows[row].Dropdown;
            const std::string* const text = selector ? selector->Text() : nullptr;
            // A dropdown with no text for its value shows the bare index instead.
            if (text) shown = *text;
            else if (selector) shown = std::to_string(selector->Value);
        } else if (launcher && kRows[row].Toggle) {
            const std::optional<ToggleSelector>& selector = launcher->*kRows[row].Toggle;
            if (selector) shown = selector->IsOn ? "yes" : "no";
        }
        _values[static_cast<size_t>(row)]->SetText(shown);
        const Engine::Color colour = row == _selected ? Engine::Color(1.0f, 0.84f, 0.1f, 1.0f) : Engine::Color::white;
        _values[static_cast<size_t>(row)]->SetColor(colour);
        _names[static_cast<size_t>(row)]->SetColor(colour);
    }
}

}  // namespace Viewer
