#pragma once
// Engine::Input: this frame's touches, keys, named buttons and axes.
//
// Sections: [Frame] the per-frame state and how events reach it; [Touches]; [Keys];
// [Text]; [Named buttons and axes]; [Application].
//
// A source (the window's event pump, SdlInputSource, or a recorded stream,
// ScriptedInputSource) calls Input::BeginFrame, hands the frame's events to Input::Feed,
// then calls Input::EndEvents, all before the frame's reads. BeginFrame ages the last frame (Began and Moved touches become Stationary,
// Ended and Canceled ones leave, down and up flags clear); each event then changes the state
// at once. A finger that goes down and up within one frame is not lost: its Ended waits for
// the next frame, so every touch shows a Began frame.
//
// Named buttons and axes come from an InputConfiguration (input/InputManager by default),
// read from the keyboard and the standard controller layout. Reads by name look the name up;
// per-frame code looks an id up once (ButtonId, AxisId) and reads by id.
// A steady frame allocates nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Event.h"
#include "engine/Vector2.h"
#include "input/InputConfiguration.h"
#include "input/InputEvent.h"
#include "input/Touch.h"

namespace Engine {

// What a person plays with: prompts name its keys or buttons.
enum class InputDevice : uint8_t { Keyboard, Controller, Touch };

class Input {
public:
    // ---- [Frame]
    static void BeginFrame();
    static void Feed(const InputEvent& event);
    // After the frame's events: moves the smoothed axes over `deltaSeconds`.
    static void EndEvents(float deltaSeconds);
    // Forgets every touch, key, button and axis (and the configuration's smoothing); keeps
    // the configuration.
    static void Clear();

    // ---- [Touches]
    static std::span<const Touch> Touches();
    static int32_t TouchCount() { return static_cast<int32_t>(Touches().size()); }
    // The touch at `index` of Touches(); a default touch when out of range.
    static Touch GetTouch(int32_t index);
    static bool TouchSupported();
    // Raised for every change of a finger as its event arrives (down, move, up, cancel), with
    // that event's own timestamp: the native touch library is fed from it.
    static Event<const Touch&>& TouchChanged();
    static Vector2 MousePosition();

    // ---- [Keys]
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // The back key (Escape on desktops, the back button of a controller) went down this frame.
    static bool BackPressed();

    // ---- [Text]
    // The characters typed this frame (Text events), in order; at most kMaxTypedPerFrame, the
    // rest of a frame's text is dropped. Control characters never arrive here.
    static constexpr std::size_t kMaxTypedPerFrame = 64;
    static std::span<const char32_t> TypedText();
    // Whether a text field is being edited: the window's source reports typed text only then
    // (and may show an on-screen keyboard).
    static void SetTextInputActive(bool active);
    static bool TextInputActive();

    // ---- [Named buttons and axes]
    static void SetConfiguration(const InputConfiguration& configuration);
    static const InputConfiguration& Configuration();
    // -1 for a name the configuration does not hold.
    static int32_t ButtonId(std::string_view name);
    static int32_t AxisId(std::string_view name);
    // Unknown names and ids read as released and zero.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetButton(int32_t id);
    static bool GetButtonDown(int32_t id);
    static bool GetButtonUp(int32_t id);
    // -1..1, keys smoothed by the axis's gravity and sensitivity, sticks with dead zone.
    static float GetAxis(std::string_view name);
    static float GetAxis(int32_t id);
    // The same without smoothing: keys give -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);
    static float GetAxisRaw(int32_t id);
    // ("Horizontal", "Vertical"): the player AI's input-axes seam reads this.
    static Vector2 HorizontalVerticalAxes();
    // The controller's own buttons and axes, whatever the configuration names (menus read
    // the d-pad and the left stick this way).
    static bool GetControllerButton(ControllerButton button);
    static bool GetControllerButtonDown(ControllerButton button);
    static float GetControllerAxis(ControllerAxis axis);
    // The device of the last key, button, pushed stick, touch or click (the keyboard until any).
    static InputDevice LastDevice();
    static bool ControllerConnected();
    static void SetControllerConnected(bool connected);

    // ---- [Application]
    // True while the application is in the background (minimised or without focus).
    static bool ApplicationPaused();
    // Raised with true when the application goes to the background, false when it returns.
    static Event<bool>& ApplicationPause();
};

}  // namespace Engine
