#pragma once
// Engine::UI::InputField: a one-line text field edited with the keyboard or a pad.
//
// A click on the field, or submit while it is the selection, starts editing: the field takes
// the keyboard (Input::SetTextInputActive, so the window reports typed text) and shows a caret
// "|" at the caret's place. While editing, the event system hands the field each frame's input
// instead of navigating:
//   typed text   inserts at the caret, up to CharacterLimit characters (0: no limit);
//   Left, Right  move the caret; Home, End jump to the start or the end;
//   Backspace    deletes the character before the caret, Delete the one after it;
//   Up, Down     (arrow keys, the d-pad or the left stick) change the character at the caret
//                through kPadCharacters, appending one when the caret is at the end: a pad
//                spells a name this way, Left and Right choosing the place;
//   the pad's West button deletes like Backspace;
//   Enter (or the pad's South button) submits, Escape (or the pad's East button) stops editing,
//   a press elsewhere stops it too; each way ends the edit with OnEndEdit.
// OnValueChanged follows every change of the text, however made, except the ...WithoutNotify
// setter. Lengths and the caret count characters (code points), not bytes; control characters
// are never taken in.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/Selectable.h"

namespace Engine::UI {

class Text;

class InputField final : public Selectable, public IPointerClickHandler {
public:
    // What Up and Down step through at the caret.
    static constexpr std::u32string_view kPadCharacters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -'.";

    // The field being edited, or null.
    static InputField* Editing();
    // A field was edited during this frame (an edit Escape or Enter ended counts): the frame's
    // keys were the field's, and a screen's own back key should leave them alone.
    static bool TookKeysThisFrame();

    // UTF-8.
    const std::string& GetText() const { return utf8_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    int32_t Length() const { return static_cast<int32_t>(text_.size()); }
    // 0 for none; a smaller limit cuts the text.
    int32_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t limit);
    // 0..Length.
    int32_t CaretPosition() const { return caret_; }
    void SetCaretPosition(int32_t position);

    // The label showing the text; the placeholder shows while the field is empty and idle.
    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Engine::Event<const std::string&> OnValueChanged;
    Engine::Event<const std::string&> OnEndEdit;

    // ---- Editing (the event system's calls while the field is edited; tests call them too)
    void Insert(std::u32string_view characters);
    void Backspace();
    void DeleteForward();
    // +1 the next character of kPadCharacters at the caret, -1 the previous one.
    void CycleCharacter(int32_t step);
    // This frame's typed text and editing keys and buttons.
    void ProcessEditingInput();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    bool OnMove(MoveDirection direction) override;
    void OnDisable() override;
    void OnDestroy() override;
    Component* CopyTo(GameObject& target) const override;
    void RemapReferences(const CopyMap& map) override;

private:
    void Set(std::string_view text, bool notify);
    void Changed(bool notify);
    void RefreshLabel();

    std::u32string text_;
    std::string utf8_;
    int32_t characterLimit_ = 0;
    int32_t caret_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace Engine::UI
