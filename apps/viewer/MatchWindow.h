#pragma once
// What every windowed view of a match shares: the sound of the match, the weather's look on the
// loaded stadium, the interface a person sees over it, the window system as the frame loop sees
// it (with a screenshot of a set frame), one frame's picture, and the copy of the match's
// players, referee and ball into the scene each frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "viewer/DemoScene.h"

namespace Engine {
class GameObject;
class SdlInputSource;
class Window;
}  // namespace Engine

namespace Engine::UI {
class DrawList;
}

namespace RugbyBase {
class Director;
class DirectorData;
class RootGenerator;
class Match;
class Player;
}  // namespace RugbyBase

namespace Viewer {

// The interface drawn over the match: the game's (HUD, overlays and pause menu), the plain one,
// or none.
enum class MatchInterface { None, Game, Plain };

// Parses "game" or "plain" (any case); nothing for other text.
std::optional<MatchInterface> ParseMatchInterface(std::string_view text);

// The game's interface is built into every match the root builds (AddMatchInterface); the plain
// one is put over a match once it exists (ShowMatchInterface), with the event system its buttons
// need, giving the objects to destroy when the match ends.
struct ShownInterface {
    Engine::GameObject* Root = nullptr;
    Engine::GameObject* Events = nullptr;
};
ShownInterface ShowMatchInterface(RugbyBase::Match& match, MatchInterface kind);
void HideMatchInterface(ShownInterface& shown);

// The device (a silent one when there is no output or `mute`), the game's mixer and its
// controller in the game snapshot. `program` names who reports a broken mixer. Whether a
// device plays the sound.
bool StartSound(bool mute, const char* program);
// The stadium's weather look on the scene's own sun and pitch, applied again now they exist.
void LookAtTheWeather(RugbyBase::Director& director, bool night);
// The loaded stadium's pitch, or the standard one.
PitchSize FindPitchSize();

// Makes every match the root builds carry the game's interface when that is the choice.
void AddMatchInterface(RugbyBase::RootGenerator& root, MatchInterface which);

// Loads the record's match (stepping the loader headless), then starts it as the shell's match
// entry does: the director's reset, the crowd watching and the mixer in the game snapshot.
// The match's director, or none when it could not be loaded.
RugbyBase::Director* LoadAndStartMatch(RugbyBase::RootGenerator& root,
                                       const std::shared_ptr<RugbyBase::DirectorData>& record);

// After full time: the interface's full-time summary shown again over the stilled match until a
// person presses Enter, Space or Escape, a pad's South, East or Start button, or touches the
// screen. Held() is asked once a frame (the shell's return to the front end waits on it): the
// first ask shows the panel, and it answers false once dismissed. Without an interface it
// never holds.
class FullTimeHold {
public:
    explicit FullTimeHold(MatchInterface kind) : kind_(kind) {}
    ~FullTimeHold();
    FullTimeHold(const FullTimeHold&) = delete;
    FullTimeHold& operator=(const FullTimeHold&) = delete;
    bool Held();

private:
    bool Show();
    void Release();
    MatchInterface kind_;
    bool shown_ = false;
    bool frozen_ = false;
};

// A line of text along the top of the screen, over every interface, for `seconds` of real
// time (a notice said once, such as that the game plays silent).
void ShowScreenNotice(const std::string& text, float seconds);

// The screen that says which of the game's files did not load, and why, when it cannot start:
// each problem as the loader gave it (naming the file and field), and how to leave. The
// screen's root, for the caller to destroy.
Engine::GameObject* ShowAssetProblems(const std::vector<std::string>& problems);

// One frame's picture: the scene through its cameras, then every canvas (the interface, the
// controls' panels and joypads) over it. `canvases` keeps its capacity from frame to frame;
// `drawn`, when set, hears as each part is done (the game times them).
enum class FramePart { Scene, Canvases, Presented };
void DrawFrame(Engine::UI::DrawList& canvases, const std::function<void(FramePart)>* drawn = nullptr);

// The window system as the frame loop sees it; the screenshot is taken as frame `frames` is
// shown, and the loop then quits (frames below 1: never).
class WindowPlatform final : public Engine::FramePlatform {
public:
    WindowPlatform(Engine::Window& window, Engine::SdlInputSource& input, const char* program, std::string screenshot,
                   int32_t frames);

    double Now() override;
    void PollInput() override;
    void Present() override;
    void WaitUntil(double time) override;
    int32_t Frames() const { return frames_; }
    bool Failed() const { return failed_; }
    // Whether the back key (Escape) quits; during a match it belongs to the interface, which
    // pauses on it, and the window still closes.
    void SetBackKeyQuits(const bool quits) { backKeyQuits_ = quits; }

private:
    Engine::Window& window_;
    Engine::SdlInputSource& input_;
    const char* program_;
    std::string screenshot_;
    int32_t lastFrame_;
    int32_t frames_ = 0;
    bool failed_ = false;
    bool backKeyQuits_ = true;
};

// Copies the match's players, referee and ball into the scene each frame.
class MatchView {
public:
    MatchView(RugbyBase::Match& match, DemoScene& scene);
    void Frame(float seconds);

private:
    void Place(int32_t index, const Engine::Transform& t, int32_t side, bool shown = true);
    void PlaceReferee(float seconds);
    RugbyBase::Match& match_;
    DemoScene& scene_;
    // The referee's figure keeps off the ball: the match's official never moves from the
    // centre spot, where every kick-off is taken.
    Engine::Vector3 refereeAt_;
    bool refereePlaced_ = false;
};

}  // namespace Viewer
