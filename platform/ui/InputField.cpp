/*
 * Edits one line of text held as code points and keeps a UTF-8 copy of it for callers, listeners
 * and the idle label. Changes from the setters, typing or a pad meet in Changed, which re-encodes
 * the copy, redraws the label and then tells the listeners. A per-world record holds the one field
 * being edited: activation ends the previous edit before taking its place, and deactivation gives
 * it up and fires OnEndEdit. The caret has to be within 0..Length before Changed runs, because the
 * redraw inserts the caret mark there.
 */
#include "ui/InputField.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Input.h"
#include "input/InputEvent.h"
#include "ui/Text.h"

namespace Engine::UI {

namespace {

// Each world's field being edited. Weak: a field destroyed while edited reads as none.
struct EditState {
    Ref<InputField> field;
    int32_t lastEditFrame = -1;
};
WorldLocal<EditState> editing;

bool IsControl(const char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

std::u32string Decode(const std::string_view text) {
    // A code point takes at least one UTF-8 byte, so the byte count is room enough: "Zoë" is 4
    // bytes and shrinks to 3 characters.
    std::u32string out(text.size(), U'\0');
    out.resize(Engine::DecodeUtf8(text, std::span<char32_t>(out.data(), out.size())));
    std::erase_if(out, IsControl);
    return out;
}

std::string Encode(const std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) out += EncodeUtf8(c);
    return out;
}

}  // namespace

InputField* InputField::Editing() { return editing->field.Get(); }

bool InputField::TookKeysThisFrame() {
    const EditState& e = *editing;
    return e.field.Get() != nullptr || e.lastEditFrame == Time::FrameCount();
}

void InputField::Set(const std::string_view text, const bool notify) {
    std::u32string decoded = Decode(text);
    if (characterLimit_ > 0 && static_cast<int32_t>(decoded.size()) > characterLimit_) {
        decoded.resize(static_cast<std::size_t>(characterLimit_));
    }
    // Compared after the cut: with a limit of 5 and "Benja" held, setting "Benjamin" changes
    // nothing and raises no event.
    if (decoded == text_) return;
    text_ = std::move(decoded);
    // An edit in progress keeps its caret where it still fits; an idle field's goes to the end.
    caret_ = std::min(caret_, Length());
    if (!focused_) caret_ = Length();
    Changed(notify);
}

void InputField::SetCharacterLimit(const int32_t limit) {
    characterLimit_ = std::max(limit, 0);
    if (characterLimit_ > 0 && Length() > characterLimit_) {
        text_.resize(static_cast<std::size_t>(characterLimit_));
        caret_ = std::min(caret_, Length());
        Changed(true);
    }
}

void InputField::SetCaretPosition(const int32_t position) {
    caret_ = std::clamp(position, 0, Length());
    RefreshLabel();
}

void InputField::SetTextComponent(Text* const text) {
    textComponent_ = text;
    RefreshLabel();
}

void InputField::SetPlaceholder(Graphic* const placeholder) {
    placeholder_ = placeholder;
    RefreshLabel();
}

void InputField::Changed(const bool notify) {
    // Encoded first, since the idle label and the listeners both read utf8_.
    utf8_ = Encode(text_);
    RefreshLabel();
    if (notify) OnValueChanged.Invoke(utf8_);
}

void InputField::RefreshLabel() {
    if (Text* const label = textComponent_.Get()) {
        if (focused_) {
            // The caret bar goes into a copy and so stays out of text_ and GetText.
            std::u32string shown = text_;
            shown.insert(static_cast<std::size_t>(caret_), 1, U'|');
            label->SetText(Encode(shown));
        } else {
            label->SetText(utf8_);
        }
    }
    if (Graphic* const placeholder = placeholder_.Get()) placeholder->GetGameObject()->SetActive(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    // Ending the other edit switches text input off, so it has to come before the call below that
    // switches it on.
    if (InputField* const other = editing->field.Get(); other != nullptr && other != this) other->DeactivateInputField();
    focused_ = true;
    editing->field = Ref<InputField>(this);
    caret_ = Length();
    Select();
    Input::SetTextInputActive(true);
    RefreshLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    EditState& e = *editing;
    // Lets TookKeysThisFrame stay true for the rest of the frame whose key ended the edit.
    e.lastEditFrame = Time::FrameCount();
    if (e.field.Get() == this) {
        e.field = Ref<InputField>();
        Input::SetTextInputActive(false);
    }
    RefreshLabel();
    // Last, so a listener finds the field already idle. Escape reaches here too and keeps the
    // typed text.
    OnEndEdit.Invoke(utf8_);
}

// A run of characters raises one OnValueChanged, after the loop. With a limit of 5, "Alexander"
// goes into an empty field as "Alexa".
void InputField::Insert(const std::u32string_view characters) {
    bool changed = false;
    for (const char32_t c : characters) {
        if (IsControl(c)) continue;
        if (characterLimit_ > 0 && Length() >= characterLimit_) break;
        text_.insert(static_cast<std::size_t>(caret_), 1, c);
        ++caret_;
        changed = true;
    }
    if (changed) Changed(true);
}

void InputField::Backspace() {
    if (caret_ == 0) return;
    text_.erase(static_cast<std::size_t>(--caret_), 1);
    Changed(true);
}

void InputField::DeleteForward() {
    if (caret_ >= Length()) return;
    text_.erase(static_cast<std::size_t>(caret_), 1);
    Changed(true);
}

void InputField::CycleCharacter(const int32_t step) {
    if (step == 0) return;
    const auto count = static_cast<int32_t>(kPadCharacters.size());
    if (caret_ >= Length()) {
        // At the end a new character starts at the set's first (or, going down, its last).
        if (characterLimit_ > 0 && Length() >= characterLimit_) return;
        // The caret stays in front of the new character, so the next step changes it instead of
        // appending another.
        text_.push_back(kPadCharacters[step > 0 ? 0 : static_cast<std::size_t>(count - 1)]);
        Changed(true);
        return;
    }
    const std::size_t found = kPadCharacters.find(text_[static_cast<std::size_t>(caret_)]);
    // A character outside the set counts as -1 going up, so one step lands on index 0, and as 0
    // going down, so one step wraps to the last.
    const int32_t from = found == std::u32string_view::npos ? (step > 0 ? -1 : 0) : static_cast<int32_t>(found);
    // The % operator keeps the dividend's sign, hence the added count: from 0 down by 1 among 56
    // gives (-1 + 56) % 56 = 55.
    const int32_t next = ((from + step) % count + count) % count;
    text_[static_cast<std::size_t>(caret_)] = kPadCharacters[static_cast<std::size_t>(next)];
    Changed(true);
}

bool InputField::OnMove(const MoveDirection direction) {
    if (!focused_) return false;
    switch (direction) {
        case MoveDirection::Left: SetCaretPosition(caret_ - 1); break;
        case MoveDirection::Right: SetCaretPosition(caret_ + 1); break;
        case MoveDirection::Up: CycleCharacter(1); break;
        case MoveDirection::Down: CycleCharacter(-1); break;
    }
    return true;
}

void InputField::ProcessEditingInput() {
    if (!focused_) return;
    const std::span<const char32_t> typed = Input::TypedText();
    if (!typed.empty()) Insert(std::u32string_view(typed.data(), typed.size()));
    if (Input::GetKeyDown(KeyCode::Backspace) || Input::GetControllerButtonDown(ControllerButton::West)) Backspace();
    if (Input::GetKeyDown(KeyCode::Delete)) DeleteForward();
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(Length());
    // Checked last, so text and deletions from the same frame are in what OnEndEdit carries.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape) ||
        Input::GetControllerButtonDown(ControllerButton::South) || Input::GetControllerButtonDown(ControllerButton::East)) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit() {
    if (focused_) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // Gives up the keyboard without OnEndEdit, and only if this field still holds the edit.
    if (EditState& e = *editing; e.field.Get() == this) {
        e.field = Ref<InputField>();
        Input::SetTextInputActive(false);
    }
}

Component* InputField::CopyTo(GameObject& target) const {
    // The copy starts idle and without the listeners; its label and placeholder are the source's
    // until RemapReferences runs.
    InputField* const copy = target.AddComponent<InputField>();
    CopySelectableTo(*copy);
    copy->text_ = text_;
    copy->utf8_ = utf8_;
    copy->characterLimit_ = characterLimit_;
    copy->caret_ = Length();
    copy->textComponent_ = textComponent_;
    copy->placeholder_ = placeholder_;
    return copy;
}

void InputField::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    textComponent_ = map.Remap(textComponent_.Get());
    placeholder_ = map.Remap(placeholder_.Get());
    RefreshLabel();
}

}  // namespace Engine::UI
