// The input state of one frame, changed by events from whichever source feeds it.
#include "input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace Engine {

namespace {

// Turns a stream of events into state that can be polled, kept once per world behind S().
// BeginFrame clears what lasts one frame and replays touch events held over from the last; Feed
// sends each new event through Apply, which updates flags, axes and touches; EndEvents then moves
// the key-driven axes over time. The getters only read, so they give the frame's full picture only
// after those three have run in that order.
constexpr std::size_t kTouchCapacity = 32;

struct KeyState {
    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> down{};
    std::array<bool, kKeyCodeCount> up{};
};

struct InputState {
    std::vector<Touch> touches;
    // Events held for the next frame: a finger's second change of phase within one frame.
    std::vector<InputEvent> deferred;
    // Kept apart from deferred because replaying that list can hold an event back once more, and
    // adding to the list being walked would replay it in the same frame.
    std::vector<InputEvent> deferring;
    KeyState keys;
    std::array<char32_t, Input::kMaxTypedPerFrame> typed{};
    std::size_t typedCount = 0;
    bool textInputActive = false;
    std::array<bool, kControllerButtonCount> buttonHeld{};
    std::array<bool, kControllerButtonCount> buttonDown{};
    std::array<bool, kControllerButtonCount> buttonUp{};
    std::array<float, kControllerAxisCount> axes{};
    InputDevice device = InputDevice::Keyboard;
    InputConfiguration configuration;
    std::vector<float> smoothed;  // per configured axis
    int32_t horizontal = -1;      // ids of "Horizontal" and "Vertical"
    int32_t vertical = -1;
    Vector2 mouse;
    bool mouseHeld = false;
    bool touchSeen = false;
    bool controllerConnected = false;
    bool paused = false;
    Event<bool> pause;
    Event<const Touch&> touchChanged;

    InputState() {
        touches.reserve(kTouchCapacity);
        deferred.reserve(kTouchCapacity);
        deferring.reserve(kTouchCapacity);
        SetConfiguration(InputConfiguration::LoadDefault());
    }
    // Sizing smoothed to the axes lets one range check cover both lists in GetAxis. Ids looked up
    // before this call are positions in the old lists, so callers need to look them up again.
    void SetConfiguration(InputConfiguration c) {
        configuration = std::move(c);
        smoothed.assign(configuration.Axes.size(), 0.0f);
        horizontal = vertical = -1;
        for (std::size_t i = 0; i < configuration.Axes.size(); ++i) {
            if (configuration.Axes[i].Name == "Horizontal") horizontal = static_cast<int32_t>(i);
            if (configuration.Axes[i].Name == "Vertical") vertical = static_cast<int32_t>(i);
        }
    }
};

// Resolves the world on each call, so the same getter reads different input under a different
// WorldScope. The state, with its default configuration, is made on a world's first use of input.
InputState& S() {
    static Engine::WorldLocal<InputState> state;
    return *state;
}

bool ValidKey(const int32_t code) { return code >= 0 && code < kKeyCodeCount; }
bool ValidButton(const int32_t code) { return code >= 0 && code < kControllerButtonCount; }

Touch* FindTouch(InputState& s, const int32_t finger) {
    for (Touch& t : s.touches) {
        if (t.FingerId == finger) return &t;
    }
    return nullptr;
}

// BeginFrame drops ended touches and makes the rest Stationary, so one of these phases can only
// have been set since then. Moved is left out: a finger that moved may still end in the same
// frame.
bool ChangedPhaseThisFrame(const Touch& t) {
    return t.Phase == TouchPhase::Began || t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
}

// Gives a finger at most one Began, Ended or Canceled per frame, so a reader that polls once a
// frame can see each. The finger is passed apart from the event because the mouse acts as finger
// 0.
void FeedTouch(InputState& s, const InputEvent& e, const int32_t finger) {
    const Vector2 position{e.X, e.Y};
    Touch* const touch = FindTouch(s, finger);
    const bool begins = e.Type == InputEventType::TouchDown || e.Type == InputEventType::MouseDown;
    const bool moves = e.Type == InputEventType::TouchMove || e.Type == InputEventType::MouseMove;
    if (begins) {
        if (touch != nullptr) {
            // The same finger again: a new touch next frame once this one has ended.
            if (ChangedPhaseThisFrame(*touch)) {
                // Down, up, down in one frame: the first down shows as Began and the other two
                // wait. The next frame applies the up as Ended and holds the second down again,
                // and the frame after that shows it as Began.
                s.deferring.push_back(e);
                return;
            }
            *touch = {finger, position, TouchPhase::Began, e.TimestampMs};
            s.touchChanged.Invoke(*touch);
            return;
        }
        // The list never outgrows its reserved storage, so adding a touch does not move the
        // others. With 32 fingers down, another one's press is dropped, and its moves and lift
        // then find no touch and are ignored.
        if (s.touches.size() < kTouchCapacity) {
            s.touches.push_back({finger, position, TouchPhase::Began, e.TimestampMs});
            s.touchChanged.Invoke(s.touches.back());
        }
        return;
    }
    if (touch == nullptr) return;  // a move or lift of a finger never seen down
    if (moves) {
        if (touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled) return;
        touch->Position = position;
        touch->TimestampMs = e.TimestampMs;
        // A touch that began this frame keeps Began, though its position is already the new one;
        // listeners still hear of a Moved.
        if (touch->Phase != TouchPhase::Began) touch->Phase = TouchPhase::Moved;
        s.touchChanged.Invoke(Touch{finger, position, TouchPhase::Moved, e.TimestampMs});
        return;
    }
    // A press and lift stamped 10 and 14 in one frame: the touch stays Began now, and the replay
    // in the next BeginFrame ends it with stamp 14.
    if (ChangedPhaseThisFrame(*touch)) {
        s.deferring.push_back(e);
        return;
    }
    const bool cancels = e.Type == InputEventType::TouchCancel;
    *touch = {finger, position, cancels ? TouchPhase::Canceled : TouchPhase::Ended, e.TimestampMs};
    s.touchChanged.Invoke(*touch);
}

void Apply(InputState& s, const InputEvent& e) {
    switch (e.Type) {
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            s.touchSeen = true;
            FeedTouch(s, e, e.Code);
            break;
        case InputEventType::MouseDown:
        case InputEventType::MouseMove:
        case InputEventType::MouseUp:
            s.mouse = {e.X, e.Y};
            if (e.Code != 0) break;  // only the left button touches
            if (e.Type == InputEventType::MouseDown) s.mouseHeld = true;
            if (e.Type == InputEventType::MouseMove && !s.mouseHeld) break;
            if (e.Type == InputEventType::MouseUp) s.mouseHeld = false;
            FeedTouch(s, e, 0);
            break;
        case InputEventType::KeyDown:
            if (!ValidKey(e.Code) || s.keys.held[e.Code]) break;  // key repeat is not a new press
            s.keys.held[e.Code] = s.keys.down[e.Code] = true;
            break;
        case InputEventType::KeyUp:
            if (!ValidKey(e.Code) || !s.keys.held[e.Code]) break;
            // A press and release within one frame leaves down and up both set and held false, so
            // a quick tap still shows without being held over.
            s.keys.held[e.Code] = false;
            s.keys.up[e.Code] = true;
            break;
        case InputEventType::ButtonDown:
            if (!ValidButton(e.Code) || s.buttonHeld[e.Code]) break;
            s.buttonHeld[e.Code] = s.buttonDown[e.Code] = true;
            break;
        case InputEventType::ButtonUp:
            if (!ValidButton(e.Code) || !s.buttonHeld[e.Code]) break;
            s.buttonHeld[e.Code] = false;
            s.buttonUp[e.Code] = true;
            break;
        case InputEventType::Axis:
            // The value stands until the next Axis event, as BeginFrame leaves axes alone.
            if (e.Code >= 0 && e.Code < kControllerAxisCount) s.axes[e.Code] = Mathf::Clamp(e.X, -1.0f, 1.0f);
            break;
        case InputEventType::Resize:
            Screen::SetSize(static_cast<int32_t>(e.X), static_cast<int32_t>(e.Y));
            break;
        case InputEventType::Pause:
        case InputEventType::Resume: {
            const bool paused = e.Type == InputEventType::Pause;
            if (paused == s.paused) break;
            // Set before the call so that a listener asking ApplicationPaused gets the new value.
            s.paused = paused;
            s.pause.Invoke(paused);
            break;
        }
        case InputEventType::Quit:
            break;  // the source tells the application
        case InputEventType::Text: {
            const auto c = static_cast<char32_t>(e.Code);
            // Refuses negative codes, control characters, values past the last code point and the
            // surrogates 0xd800 to 0xdfff: 0x1f is refused, 0x20 kept.
            const bool control = e.Code < 0x20 || (c >= 0x7f && c < 0xa0) || c > 0x10ffff || (c >= 0xd800 && c < 0xe000);
            if (!control && s.typedCount < s.typed.size()) s.typed[s.typedCount++] = c;
            break;
        }
    }
}

bool KeysHeld(const KeyState& keys, const std::vector<KeyCode>& list) {
    return std::any_of(list.begin(), list.end(), [&](const KeyCode k) { return keys.held[static_cast<std::size_t>(k)]; });
}

float StickValue(const InputState& s, const InputAxisSetting& axis) {
    if (!axis.Controller) return 0.0f;
    const float v = s.axes[static_cast<std::size_t>(*axis.Controller)];
    const float magnitude = std::fabs(v);
    // Apply caps magnitudes at 1, so a dead zone of 1 or more returns here, before the division
    // below could reach zero.
    if (magnitude <= axis.DeadZone) return 0.0f;
    // Rescaled past the dead zone, so the stick still reaches full travel smoothly.
    const float scaled = (magnitude - axis.DeadZone) / (1.0f - axis.DeadZone);
    // For a dead zone of 0.2, a stick at -0.6 gives 0.4 / 0.8 = 0.5, and the sign is put back for
    // -0.5.
    return std::copysign(Mathf::Min(scaled, 1.0f), v);
}

float KeyTarget(const InputState& s, const InputAxisSetting& axis) {
    return (KeysHeld(s.keys, axis.Positive) ? 1.0f : 0.0f) - (KeysHeld(s.keys, axis.Negative) ? 1.0f : 0.0f);
}

float Raw(const InputState& s, const int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(s.configuration.Axes.size())) return 0.0f;
    const InputAxisSetting& axis = s.configuration.Axes[static_cast<std::size_t>(id)];
    const float key = KeyTarget(s, axis);
    // Keys win over the stick; with no key held, or opposite ones cancelling, the stick decides.
    // Invert then applies to either.
    const float value = key != 0.0f ? key : StickValue(s, axis);
    return axis.Invert ? -value : value;
}

// Both flag arrays must be of one kind: held, down or up. The configured codes index them
// directly, so they must be in range. Pressing a second bound key while the first is held counts
// as a fresh GetButtonDown.
template <class Flags>
bool AnySource(const InputState& s, const int32_t id, const Flags& keyFlags, const std::array<bool, kControllerButtonCount>& buttons) {
    if (id < 0 || id >= static_cast<int32_t>(s.configuration.Buttons.size())) return false;
    const InputButtonSetting& b = s.configuration.Buttons[static_cast<std::size_t>(id)];
    for (const KeyCode k : b.Keys) {
        if (keyFlags[static_cast<std::size_t>(k)]) return true;
    }
    for (const ControllerButton c : b.ControllerButtons) {
        if (buttons[static_cast<std::size_t>(c)]) return true;
    }
    return false;
}

template <class List>
int32_t IndexByName(const List& list, const std::string_view name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

void Input::BeginFrame() {
    InputState& s = S();
    // Removal has to come before the reset below, or an ended touch would turn Stationary and stay
    // in the list.
    std::erase_if(s.touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) t.Phase = TouchPhase::Stationary;
    s.keys.down.fill(false);
    s.keys.up.fill(false);
    s.typedCount = 0;
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Held-over events go first, in their order, before this frame's own.
    std::swap(s.deferred, s.deferring);
    s.deferring.clear();
    // Replayed after the clearing, so a finger's first held event meets an aged touch and can take
    // effect. Apply is enough here, since Feed already noted the device when the event first
    // arrived.
    for (std::size_t i = 0; i < s.deferred.size(); ++i) Apply(s, s.deferred[i]);
    s.deferred.clear();
}

void Input::Feed(const InputEvent& event) {
    InputState& s = S();
    Apply(s, event);
    // The device a person last used, for the prompts that name its keys or buttons; a stick
    // counts once pushed past its dead zone's usual reach, so a resting stick's drift does not.
    switch (event.Type) {
        case InputEventType::KeyDown: s.device = InputDevice::Keyboard; break;
        case InputEventType::ButtonDown: s.device = InputDevice::Controller; break;
        case InputEventType::Axis:
            if (event.X > 0.5f || event.X < -0.5f) s.device = InputDevice::Controller;
            break;
        case InputEventType::TouchDown:
        case InputEventType::MouseDown: s.device = InputDevice::Touch; break;
        default: break;
    }
}

// Smooths the keys alone; GetAxis reads sticks directly. With a sensitivity of 3 and 0.1 s frames,
// a held key gives 0.3, 0.6, 0.9, then 1; released, the value returns to 0 at the rate of Gravity.
// A negative delta moves nothing.
void Input::EndEvents(const float deltaSeconds) {
    InputState& s = S();
    const float dt = Mathf::Max(deltaSeconds, 0.0f);
    for (std::size_t i = 0; i < s.smoothed.size(); ++i) {
        const InputAxisSetting& axis = s.configuration.Axes[i];
        float& value = s.smoothed[i];
        const float key = KeyTarget(s, axis) * (axis.Invert ? -1.0f : 1.0f);
        if (key == 0.0f) {
            value = Mathf::MoveTowards(value, 0.0f, axis.Gravity * dt);
            continue;
        }
        // Turning from 0.6 to a key of -1 with a step of 0.3 gives -0.3 with Snap and 0.3 without.
        if (axis.Snap && value * key < 0.0f) value = 0.0f;
        value = Mathf::MoveTowards(value, key, axis.Sensitivity * dt);
    }
}

// Held keys and buttons drop without an up flag, and a release arriving later is ignored because
// nothing is held. No listener is called.
void Input::Clear() {
    InputState& s = S();
    s.touches.clear();
    s.deferred.clear();
    s.deferring.clear();
    s.keys = {};
    s.typedCount = 0;
    s.textInputActive = false;
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.axes.fill(0.0f);
    std::fill(s.smoothed.begin(), s.smoothed.end(), 0.0f);
    s.mouse = {};
    s.mouseHeld = false;
    s.paused = false;
    s.device = InputDevice::Keyboard;
}

InputDevice Input::LastDevice() { return S().device; }

// A view into the state, good until the next BeginFrame; copy the characters to keep them longer.
std::span<const char32_t> Input::TypedText() {
    const InputState& s = S();
    return {s.typed.data(), s.typedCount};
}
void Input::SetTextInputActive(const bool active) { S().textInputActive = active; }
bool Input::TextInputActive() { return S().textInputActive; }

std::span<const Touch> Input::Touches() { return S().touches; }

Touch Input::GetTouch(const int32_t index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int32_t>(touches.size())) return {0, {}, TouchPhase::Canceled, 0};
    return touches[static_cast<std::size_t>(index)];
}

// True once a touch event has come; the mouse, though it fills Touches, does not count.
bool Input::TouchSupported() { return S().touchSeen; }
Vector2 Input::MousePosition() { return S().mouse; }

bool Input::GetKey(const KeyCode key) { return ValidKey(static_cast<int32_t>(key)) && S().keys.held[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(const KeyCode key) { return ValidKey(static_cast<int32_t>(key)) && S().keys.down[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(const KeyCode key) { return ValidKey(static_cast<int32_t>(key)) && S().keys.up[static_cast<std::size_t>(key)]; }
bool Input::BackPressed() {
    return GetKeyDown(KeyCode::Escape) || S().buttonDown[static_cast<std::size_t>(ControllerButton::Back)];
}

bool Input::GetControllerButton(const ControllerButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < kControllerButtonCount && S().buttonHeld[index];
}
bool Input::GetControllerButtonDown(const ControllerButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < kControllerButtonCount && S().buttonDown[index];
}
float Input::GetControllerAxis(const ControllerAxis axis) {
    const auto index = static_cast<std::size_t>(axis);
    return index < kControllerAxisCount ? S().axes[index] : 0.0f;
}

void Input::SetConfiguration(const InputConfiguration& configuration) { S().SetConfiguration(configuration); }
const InputConfiguration& Input::Configuration() { return S().configuration; }
int32_t Input::ButtonId(const std::string_view name) { return IndexByName(S().configuration.Buttons, name); }
int32_t Input::AxisId(const std::string_view name) { return IndexByName(S().configuration.Axes, name); }

bool Input::GetButton(const int32_t id) { const InputState& s = S(); return AnySource(s, id, s.keys.held, s.buttonHeld); }
bool Input::GetButtonDown(const int32_t id) { const InputState& s = S(); return AnySource(s, id, s.keys.down, s.buttonDown); }
bool Input::GetButtonUp(const int32_t id) { const InputState& s = S(); return AnySource(s, id, s.keys.up, s.buttonUp); }
bool Input::GetButton(const std::string_view name) { return GetButton(ButtonId(name)); }
bool Input::GetButtonDown(const std::string_view name) { return GetButtonDown(ButtonId(name)); }
bool Input::GetButtonUp(const std::string_view name) { return GetButtonUp(ButtonId(name)); }

float Input::GetAxisRaw(const int32_t id) { return Raw(S(), id); }
float Input::GetAxisRaw(const std::string_view name) { return GetAxisRaw(AxisId(name)); }
// A key's smoothed value, already inverted, comes first, and the stick is read only when that is
// exactly 0. After a release the value must run down to 0 before the stick takes over, whereas
// GetAxisRaw switches at once.
float Input::GetAxis(const int32_t id) {
    const InputState& s = S();
    if (id < 0 || id >= static_cast<int32_t>(s.smoothed.size())) return 0.0f;
    const float smoothed = s.smoothed[static_cast<std::size_t>(id)];
    if (smoothed != 0.0f) return smoothed;
    const InputAxisSetting& axis = s.configuration.Axes[static_cast<std::size_t>(id)];
    const float stick = StickValue(s, axis);
    return axis.Invert ? -stick : stick;
}
float Input::GetAxis(const std::string_view name) { return GetAxis(AxisId(name)); }

Vector2 Input::HorizontalVerticalAxes() {
    const InputState& s = S();
    return {GetAxis(s.horizontal), GetAxis(s.vertical)};
}

bool Input::ControllerConnected() { return S().controllerConnected; }
void Input::SetControllerConnected(const bool connected) { S().controllerConnected = connected; }

bool Input::ApplicationPaused() { return S().paused; }
// Listeners are held by the current world's state, so they must be added under the world whose
// events they want.
Event<bool>& Input::ApplicationPause() { return S().pause; }
Event<const Touch&>& Input::TouchChanged() { return S().touchChanged; }

}  // namespace Engine
