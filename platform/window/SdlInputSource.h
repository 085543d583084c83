#pragma once
// The window system's input: SDL's event queue read once a frame into Engine::Input, with
// game controllers opened as they are plugged in (SDL's controller database maps them to the
// standard layout). Window events become Resize, Pause and Resume; SDL_QUIT quits the
// application. SDL's mouse events made up from touches are dropped (the touches come
// themselves), so a finger is never seen twice. Typed text (SDL_TEXTINPUT, on only while
// Input::TextInputActive) becomes one Text event per character.
#include <cstdint>
#include <functional>
#include <vector>

#include "input/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

// Window points to drawable pixels: what a touch or mouse position needs.
struct PixelSpace {
    int32_t windowWidth = 1;    // points
    int32_t windowHeight = 1;
    int32_t drawableWidth = 1;  // pixels
    int32_t drawableHeight = 1;
};

class SdlInputSource {
public:
    // Starts SDL's events and controller subsystems (the window starts video).
    SdlInputSource();
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // One frame: Input::BeginFrame, every queued event, Input::EndEvents(deltaSeconds).
    void Poll(float deltaSeconds);
    // Sees every SDL event before it is translated (the debug interface takes its input here).
    void SetEventObserver(std::function<void(const SDL_Event&)> observer) { observer_ = std::move(observer); }
    // Appends every translated event to `record` (null stops): a stream ScriptedInputSource plays.
    void SetRecorder(std::vector<InputEvent>* record) { record_ = record; }

    // The input event an SDL event makes, false when it makes none. Fingers get small ids
    // from 1 up (the mouse is 0) for as long as they are down.
    bool Translate(const SDL_Event& event, const PixelSpace& space, InputEvent& out);

private:
    int32_t FingerId(int64_t sdlFinger, bool down, bool up);
    void FollowTextInput();

    std::function<void(const SDL_Event&)> observer_;
    std::vector<InputEvent>* record_ = nullptr;
    std::vector<_SDL_GameController*> controllers_;
    struct Finger {
        int64_t sdl;
        int32_t id;
    };
    std::vector<Finger> fingers_;
    bool started_ = false;
    int textInput_ = -1;  // SDL's text input as last set: -1 not yet, 0 off, 1 on
};

}  // namespace Engine
