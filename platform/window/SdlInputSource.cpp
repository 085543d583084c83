// SDL events into Engine::Input.
#include "window/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/Application.h"
#include "engine/Log.h"
#include "input/Input.h"

namespace Engine {

namespace {

// Letters and digits are cast unchanged, so KeyCode must give them SDL's values. Function keys are
// counted from each side's F1, which needs KeyCode's to be consecutive: SDLK_F3 becomes F1 + 2.
// Other keys give None, which Translate drops.
KeyCode FromSdlKey(const SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the device's back button
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// An id that names no window falls back to the window of the current GL context; with neither, the
// 1 x 1 defaults stand.
PixelSpace SpaceOf(const uint32_t windowId) {
    PixelSpace space;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) return space;
    SDL_GetWindowSize(window, &space.windowWidth, &space.windowHeight);
    SDL_GL_GetDrawableSize(window, &space.drawableWidth, &space.drawableHeight);
    // Without a drawable size one point counts as one pixel.
    if (space.drawableWidth <= 0 || space.drawableHeight <= 0) {
        space.drawableWidth = space.windowWidth;
        space.drawableHeight = space.windowHeight;
    }
    return space;
}

// Only events whose translation uses a position or a size need their window; the rest give 0 and
// leave the choice to SpaceOf.
uint32_t WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return e.tfinger.windowID;
        default: return 0;
    }
}

// Window points from the top left to pixels from the bottom left.
Vector2 PointToPixel(const float x, const float y, const PixelSpace& s) {
    // The floor of 1 avoids dividing by zero. With 640 x 360 points over 1280 x 720 pixels the
    // scale is 2, so a y of 60 becomes 720 - 120 = 600.
    const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(std::max(s.windowWidth, 1));
    const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(std::max(s.windowHeight, 1));
    return {x * sx, static_cast<float>(s.drawableHeight) - y * sy};
}

}  // namespace

// On failure started_ stays false: Poll then reads no events but still begins and ends the input
// frame, and the destructor does not quit subsystems that were never started.
SdlInputSource::SdlInputSource() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("Input: SDL could not start its event and controller subsystems: ") + SDL_GetError());
        return;
    }
    started_ = true;
    fingers_.reserve(16);
    controllers_.reserve(4);
}

// Controllers are closed first, while their subsystem is still running.
SdlInputSource::~SdlInputSource() {
    for (SDL_GameController* const c : controllers_) SDL_GameControllerClose(c);
    if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Maps SDL's finger id to the smallest id from 1 that no finger holds. With two fingers down as 1
// and 2, lifting the first frees 1 for the next touch while the other keeps 2. A move or lift of a
// finger whose press was not seen gives -1.
int32_t SdlInputSource::FingerId(const int64_t sdlFinger, const bool down, const bool up) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.sdl == sdlFinger; });
    if (it == fingers_.end()) {
        if (!down) return -1;
        int32_t id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
        fingers_.push_back({sdlFinger, id});
        return id;
    }
    // Copied before the erase, which invalidates the iterator, so the lift still reports its id.
    const int32_t id = it->id;
    if (up) fingers_.erase(it);
    return id;
}

// Finger events change fingers_, so each must be passed once and in order: a lift translated twice
// is refused the second time. The output is reset at the start, and after a false return it holds
// no usable event.
bool SdlInputSource::Translate(const SDL_Event& e, const PixelSpace& space, InputEvent& out) {
    out = {};
    out.TimestampMs = e.common.timestamp;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const bool up = e.type == SDL_FINGERUP;
            const int32_t id = FingerId(static_cast<int64_t>(e.tfinger.fingerId), down, up);
            if (id < 0) return false;
            out.TimestampMs = e.tfinger.timestamp;
            out.Type = down ? InputEventType::TouchDown : up ? InputEventType::TouchUp : InputEventType::TouchMove;
            out.Code = id;
            // Finger positions are normalised to the window, top left origin.
            out.X = e.tfinger.x * static_cast<float>(space.drawableWidth);
            // Flips the origin: 0.25 from the top of 720 pixels is 540 from the bottom.
            out.Y = (1.0f - e.tfinger.y) * static_cast<float>(space.drawableHeight);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out.Type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
            // Left is 0 and right is 1; the middle and side buttons all share 2.
            out.Code = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            const Vector2 p = PointToPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y), space);
            out.X = p.x;
            out.Y = p.y;
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.Type = InputEventType::MouseMove;
            const Vector2 p = PointToPixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), space);
            out.X = p.x;
            out.Y = p.y;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its key-down event; only the first press goes through.
            if (e.key.repeat != 0) return false;
            const KeyCode key = FromSdlKey(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            out.Type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            out.Code = static_cast<int32_t>(key);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // SDL's button order is the standard layout's, South first.
            if (e.cbutton.button >= kControllerButtonCount) return false;
            out.Type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::ButtonDown : InputEventType::ButtonUp;
            out.Code = e.cbutton.button;
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= kControllerAxisCount) return false;
            out.Type = InputEventType::Axis;
            out.Code = e.caxis.axis;
            // SDL's range is -32768 to 32767, so the lowest value divides to just past -1 and is
            // pulled back.
            const float v = std::max(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f);
            // SDL's sticks point y down; ours point up.
            const bool vertical = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
            out.X = vertical ? -v : v;
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for size changes by the program as well as by the user.
                // SDL_WINDOWEVENT_RESIZED, which follows it for the latter, is ignored so that one
                // change makes one event.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.Type = InputEventType::Resize;
                    out.X = static_cast<float>(space.drawableWidth);
                    out.Y = static_cast<float>(space.drawableHeight);
                    return true;
                // Minimising can also take the focus, so two Pause events may arrive with no
                // Resume between them.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.Type = InputEventType::Pause;
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.Type = InputEventType::Resume;
                    return true;
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            out.Type = InputEventType::Pause;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.Type = InputEventType::Resume;
            return true;
        case SDL_QUIT:
            out.Type = InputEventType::Quit;
            return true;
        default:
            return false;
    }
}

// The initial -1 matches neither wanted state, so the first call with video running always sets
// SDL's state. Until then it returns without storing the wish, and the next Poll tries again.
void SdlInputSource::FollowTextInput() {
    // SDL reports typed text (and a phone shows its keyboard) only while a field is edited.
    const int wanted = Input::TextInputActive() ? 1 : 0;
    if (!started_ || wanted == textInput_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    textInput_ = wanted;
    if (wanted != 0) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void SdlInputSource::Poll(const float deltaSeconds) {
    FollowTextInput();
    Input::BeginFrame();
    SDL_Event e;
    while (started_ && SDL_PollEvent(&e) != 0) {
        // Called before any filtering, so it also sees the events that Translate refuses.
        if (observer_) observer_(e);
        if (e.type == SDL_TEXTINPUT) {
            // SDL's text field holds 32 bytes with its terminator, so its characters cannot
            // outnumber this array.
            std::array<char32_t, 32> characters{};
            const std::size_t count = DecodeUtf8(e.text.text, characters);
            for (std::size_t i = 0; i < count; ++i) {
                const InputEvent typed{static_cast<int64_t>(e.text.timestamp), InputEventType::Text,
                                       static_cast<int32_t>(characters[i]), 0.0f, 0.0f};
                if (record_ != nullptr) record_->push_back(typed);
                Input::Feed(typed);
            }
            continue;
        }
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            // Here `which` is a device index, but in the removal event it is an instance id; the
            // two are not interchangeable.
            if (SDL_GameController* const c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
            Input::SetControllerConnected(!controllers_.empty());
            continue;
        }
        if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
            SDL_GameController* const c = SDL_GameControllerFromInstanceID(e.cdevice.which);
            // Taken out of the list before closing, so the destructor cannot close it again. If
            // the controller was never opened, c is null and nothing is erased.
            std::erase(controllers_, c);
            if (c != nullptr) SDL_GameControllerClose(c);
            // Stays true while another controller is still open. Connection changes go straight to
            // Input and are not recorded.
            Input::SetControllerConnected(!controllers_.empty());
            continue;
        }
        InputEvent event;
        if (!Translate(e, SpaceOf(WindowIdOf(e)), event)) continue;
        if (record_ != nullptr) record_->push_back(event);
        Input::Feed(event);
        // Quit is recorded and fed first, and the loop goes on to empty the queue.
        if (event.Type == InputEventType::Quit) Application::Quit();
    }
    Input::EndEvents(deltaSeconds);
}

}  // namespace Engine
