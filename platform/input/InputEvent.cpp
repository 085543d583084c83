// Names of keys, controller parts and event kinds, as stored in assets and recorded streams.
#include "input/InputEvent.h"

#include <array>
#include <string>
#include <utility>

namespace Engine {

namespace {

// Converts keys, controller parts and event kinds to and from their stored names, and text between
// UTF-8 and code points. Buttons, axes and event kinds use tables whose position is the enum
// value, so one IndexOf search serves them all and table order must match the enum. Key codes have
// gaps, so keys are split into explicit pairs and two tables for contiguous runs, which both key
// functions try in the same order.
struct KeyName {
    KeyCode key;
    std::string_view name;
};

// Pairs carry their own code, so their order is free. A new KeyCode outside the letter, digit and
// function key runs needs an entry here, or KeyCodeName answers "None" for it.
constexpr std::array kNamedKeys{
    KeyName{KeyCode::Backspace, "Backspace"}, KeyName{KeyCode::Tab, "Tab"}, KeyName{KeyCode::Return, "Return"},
    KeyName{KeyCode::Escape, "Escape"}, KeyName{KeyCode::Space, "Space"}, KeyName{KeyCode::Delete, "Delete"},
    KeyName{KeyCode::Home, "Home"}, KeyName{KeyCode::End, "End"}, KeyName{KeyCode::UpArrow, "UpArrow"},
    KeyName{KeyCode::DownArrow, "DownArrow"}, KeyName{KeyCode::RightArrow, "RightArrow"},
    KeyName{KeyCode::LeftArrow, "LeftArrow"}, KeyName{KeyCode::LeftShift, "LeftShift"},
    KeyName{KeyCode::RightShift, "RightShift"}, KeyName{KeyCode::LeftControl, "LeftControl"},
    KeyName{KeyCode::RightControl, "RightControl"}, KeyName{KeyCode::LeftAlt, "LeftAlt"},
    KeyName{KeyCode::RightAlt, "RightAlt"},
};

// Digits fill positions 0 to 9 and letters 10 to 35; the offsets in KeyCodeName and
// KeyCodeFromName count on this.
constexpr std::array<std::string_view, 36> kAlnum{
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 12> kFunctionKeys{"F1", "F2", "F3", "F4", "F5", "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};
// One name too many fails to compile, but one too few would leave an empty name at the end.
constexpr std::array<std::string_view, kControllerButtonCount> kButtons{
    "South", "East", "West", "North", "Back", "Guide", "Start", "LeftStick", "RightStick",
    "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr std::array<std::string_view, kControllerAxisCount> kAxes{"LeftX", "LeftY", "RightX",
                                                                   "RightY", "LeftTrigger", "RightTrigger"};
// A new event kind needs its name at the matching position and a larger size here. A name out of
// place would make stored streams read as another kind.
constexpr std::array<std::string_view, 17> kTypes{
    "TouchDown", "TouchMove", "TouchUp", "TouchCancel", "MouseDown", "MouseMove", "MouseUp", "KeyDown",
    "KeyUp", "ButtonDown", "ButtonUp", "Axis", "Resize", "Pause", "Resume", "Quit", "Text"};

// Exact, case-sensitive search. The index found is cast straight to an enum by the callers, with
// -1 for no match.
template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string_view KeyCodeName(const KeyCode key) {
    for (const KeyName& k : kNamedKeys) {
        if (k.key == key) return k.name;
    }
    // Each run is moved to its table position: K is 107, so 107 - 97 + 10 = 20, and F12 is 293, so
    // 293 - 282 = 11.
    const auto code = static_cast<int32_t>(key);
    if (code >= 48 && code <= 57) return kAlnum[static_cast<std::size_t>(code - 48)];
    if (code >= 97 && code <= 122) return kAlnum[static_cast<std::size_t>(code - 97 + 10)];
    if (code >= 282 && code <= 293) return kFunctionKeys[static_cast<std::size_t>(code - 282)];
    return "None";
}

KeyCode KeyCodeFromName(const std::string_view name) {
    for (const KeyName& k : kNamedKeys) {
        if (k.name == name) return k.key;
    }
    // The inverse of the offsets in KeyCodeName: "C" sits at 12, giving 97 + 12 - 10 = 99.
    if (const int i = IndexOf(kAlnum, name); i >= 0) return static_cast<KeyCode>(i < 10 ? 48 + i : 97 + i - 10);
    if (const int i = IndexOf(kFunctionKeys, name); i >= 0) return static_cast<KeyCode>(282 + i);
    return KeyCode::None;
}

std::string_view ControllerButtonName(const ControllerButton button) {
    // A negative value becomes a huge unsigned one, so the single upper bound check refuses both
    // ends.
    const auto i = static_cast<std::size_t>(button);
    return i < kButtons.size() ? kButtons[i] : std::string_view{};
}

// The button is written only on a match. Since 0 is South, the returned bool is the only sign of
// an unknown name.
bool ControllerButtonFromName(const std::string_view name, ControllerButton& button) {
    const int i = IndexOf(kButtons, name);
    if (i >= 0) button = static_cast<ControllerButton>(i);
    return i >= 0;
}

bool ControllerAxisFromName(const std::string_view name, ControllerAxis& axis) {
    const int i = IndexOf(kAxes, name);
    if (i >= 0) axis = static_cast<ControllerAxis>(i);
    return i >= 0;
}

std::string_view InputEventTypeName(const InputEventType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kTypes.size() ? kTypes[i] : std::string_view{};
}

bool InputEventTypeFromName(const std::string_view name, InputEventType& type) {
    const int i = IndexOf(kTypes, name);
    if (i >= 0) type = static_cast<InputEventType>(i);
    return i >= 0;
}

// The lead byte tells how many continuation bytes follow, and each adds six bits: c3 a9 gives 3,
// then 3 * 64 + 0x29 = 0xe9. Decoding stops when `out` is full, and the rest of the text is
// dropped.
std::size_t DecodeUtf8(const std::string_view text, std::span<char32_t> out) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < out.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            c = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            c = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            ++i;  // a stray continuation byte or an invalid lead: skipped
            continue;
        }
        // All continuation bytes must lie inside the text before any is read. With e2 82 as the
        // last two bytes, i + 2 equals the size, so the loop below never reads past the end.
        bool valid = i + static_cast<std::size_t>(extra) < text.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xc0) != 0x80) valid = false;
            c = (c << 6) | (b & 0x3f);
        }
        if (!valid) {
            // Only the lead is skipped, not the length it claimed, so in c3 41 the 'A' still
            // decodes.
            ++i;
            continue;
        }
        // Moves on before the range test, so a well-formed surrogate such as ed a0 80 (0xd800) is
        // dropped as a whole.
        i += static_cast<std::size_t>(extra) + 1;
        if ((c >= 0xd800 && c < 0xe000) || c > 0x10ffff) continue;  // no character
        out[count++] = c;
    }
    return count;
}

// The inverse of the decoder, picking the shortest form: 0xe9 is below 0x800, so it becomes 0xc0 |
// 3 and 0x80 | 0x29, that is c3 a9.
std::string EncodeUtf8(const char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

}  // namespace Engine
