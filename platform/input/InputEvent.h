#pragma once
// The input event stream: what the window system reports, in a form that can be recorded,
// stored and played back in place of the window (ScriptedInputSource).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Keys the game and its tools read. Letters and digits keep their ASCII order.
enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Delete = 127,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Home = 278, End = 279,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift = 304, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
inline constexpr int32_t kKeyCodeCount = 320;

// The standard controller layout (face buttons by position: South is the bottom one).
enum class ControllerButton : int32_t {
    South = 0, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int32_t kControllerButtonCount = 15;

enum class ControllerAxis : int32_t { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int32_t kControllerAxisCount = 6;

enum class InputEventType : int32_t {
    TouchDown = 0, TouchMove, TouchUp, TouchCancel,  // Code: finger id; X, Y: pixels from the bottom left
    MouseDown, MouseMove, MouseUp,                   // Code: mouse button (0 left); X, Y as touches
    KeyDown, KeyUp,                                  // Code: KeyCode
    ButtonDown, ButtonUp,                            // Code: ControllerButton
    Axis,                                            // Code: ControllerAxis; X: -1..1 (y up), triggers 0..1
    Resize,                                          // X, Y: the drawable size in pixels
    Pause, Resume,                                   // the application lost or regained the foreground
    Quit,
    Text,                                            // Code: one typed character (a Unicode code point)
};

struct InputEvent {
    int64_t TimestampMs = 0;
    InputEventType Type = InputEventType::KeyDown;
    int32_t Code = 0;
    float X = 0.0f;
    float Y = 0.0f;
};

// Names as stored in recorded streams and configuration assets; null/None when unknown.
std::string_view KeyCodeName(KeyCode key);
KeyCode KeyCodeFromName(std::string_view name);
std::string_view ControllerButtonName(ControllerButton button);
bool ControllerButtonFromName(std::string_view name, ControllerButton& button);
bool ControllerAxisFromName(std::string_view name, ControllerAxis& axis);
std::string_view InputEventTypeName(InputEventType type);
bool InputEventTypeFromName(std::string_view name, InputEventType& type);

// The code points of UTF-8 `text` into `out` (as many as fit); malformed bytes are skipped.
std::size_t DecodeUtf8(std::string_view text, std::span<char32_t> out);
// One code point as UTF-8.
std::string EncodeUtf8(char32_t codepoint);

}  // namespace Engine
