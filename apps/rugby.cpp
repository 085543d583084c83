// rugby: the game. It opens a window on the match set-up screen, which starts from its options
// (the headless runner's set-up choices), then loads the stadium, the players with their models
// and kits, the crowd and the sound, and plays the match through the presentation director's
// cameras: the walk-out, the anthems, play, replays after tries, to full time, and back to the
// screen, with the match interface over it (HUD, captions, interval and full-time summaries).
// With no user side it is a spectator match of two computer sides. --play skips the screen and
// ends at full time. In play Escape pauses; the pause menu resumes or quits the match (back to
// the screen). Escape on the screen, or closing the window, quits.
//
//   rugby [--home TEAM] [--away TEAM] [--user none|home|away] [--difficulty amateur|semipro|pro]
//         [--weather PROFILE] [--stadium SCENE] [--night] [--length SECONDS] [--seed N]
//         [--width W] [--height H] [--mute] [--play] [--timing] [--screenshot FILE --frames N]
//         [--interface game|plain] [--developer] [--verbose]
//
// --timing prints, on exit, the frame rate and the processor time of a frame split into
// simulation, animation, render submission and UI. --screenshot writes frame N (default 120)
// to a PNG file and exits. --interface plain shows the match through the plain interface (its
// simple HUD, English event line and substitutions screen); --developer adds the frame-rate
// label and the ball read-out, and in debug builds the debug canvas and the ball-steal key.
// The terminal shows warnings and errors; --verbose adds the information lines of the log.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <climits>
#include <functional>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "audio/Audio.h"
#include "controls/OnScreenControls.h"
#include "crowd_audio/MixerController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "input/Input.h"
#include "input/SdlInputSource.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match_ui/DebugDisplays.h"
#include "match_ui/MatchUIScene.h"
#include "player_ai/ConditionTasks.h"
#include "players/Player.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/PresentationDirector.h"
#include "presentation/StadiumWeather.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Window.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
#include "ui/DebugUI.h"
#include "viewer/DemoScene.h"
#include "viewer/MatchWindow.h"
#include "viewer/SetUpScreen.h"

namespace {

using namespace RugbyBase;
using MatchLaunch::Lower;
using MatchLaunch::ParseInt;

constexpr const char* kProgram = "rugby";

struct Options {
    MatchSetUpChoices Choices;
    int32_t Seed = 1;
    int32_t Width = 1280;
    int32_t Height = 720;
    bool Mute = false;
    bool Timing = false;
    bool Play = false;  // straight into the match, without the set-up screen
    std::string Screenshot;
    int32_t Frames = -1;
    Viewer::MatchInterface Interface = Viewer::MatchInterface::Game;
    bool Developer = false;  // the developer displays over the match
    bool Verbose = false;    // the log's information lines on the terminal too
};

constexpr const char* kUsage =
    "usage: rugby [options]\n"
    "  --home TEAM          home side, by id or name (default 1)\n"
    "  --away TEAM          away side, by id or name (default 2)\n"
    "  --user SIDE          side you control: none, home or away (default none: a spectator match)\n"
    "  --difficulty LEVEL   amateur, semipro or pro (default semipro)\n"
    "  --weather PROFILE    weather profile (assets/weather/PROFILE.json; default the stadium's)\n"
    "  --stadium SCENE      stadium scene (default the home side's stadium)\n"
    "  --night              night match under floodlights\n"
    "  --length SECONDS     real seconds of normal time (default 180)\n"
    "  --seed N             random seed (default 1)\n"
    "  --width W, --height H  window size (default 1280x720)\n"
    "  --mute               no sound\n"
    "  --play               start the match at once, without the set-up screen\n"
    "  --timing             print the frame rate and the time of a frame, part by part, on exit\n"
    "  --screenshot FILE    write frame N (--frames N, default 120) to a PNG file and exit\n"
    "  --interface KIND     game or plain: the interface the match is shown through (default game)\n"
    "  --developer          the frame rate and the ball read-out over the match\n"
    "  --verbose            the log's information lines too, not only its warnings and errors\n"
    "  --help               this text\n";

// Fills `options`; on a bad option gives the message to print.
std::optional<std::string> ParseOptions(const int argc, char** argv, Options& options, bool& help) {
    MatchSetUpChoices& c = options.Choices;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return !out.empty();
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--night") {
            c.Night = true;
        } else if (arg == "--mute") {
            options.Mute = true;
        } else if (arg == "--play") {
            options.Play = true;
        } else if (arg == "--timing") {
            options.Timing = true;
        } else if (arg == "--developer") {
            options.Developer = true;
        } else if (arg == "--verbose") {
            options.Verbose = true;
        } else if (arg == "--interface") {
            if (!value(text)) return "option --interface needs a value";
            const auto kind = Viewer::ParseMatchInterface(text);
            if (!kind) return "--interface must be game or plain, not '" + text + "'";
            options.Interface = *kind;
        } else if (arg == "--home" || arg == "--away" || arg == "--weather" || arg == "--stadium" || arg == "--screenshot") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            (arg == "--home" ? c.Home : arg == "--away" ? c.Away : arg == "--weather" ? c.Weather
             : arg == "--stadium" ? c.Stadium : options.Screenshot) = text;
        } else if (arg == "--user") {
            if (!value(text)) return "option --user needs a value";
            const auto side = MatchLaunch::ParseUserSide(text);
            if (!side) return "--user must be none, home or away, not '" + text + "'";
            c.User = *side;
        } else if (arg == "--difficulty") {
            if (!value(text)) return "option --difficulty needs a value";
            const auto level = MatchLaunch::ParseDifficulty(text);
            if (!level) return "--difficulty must be amateur, semipro or pro, not '" + text + "'";
            c.Difficulty = *level;
        } else if (arg == "--length" || arg == "--seed" || arg == "--width" || arg == "--height" || arg == "--frames") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            struct Range {
                int32_t Min, Max;
                int32_t* Out;
            };
            const Range range = arg == "--length" ? Range{1, 86400, &c.LengthSeconds}
                                : arg == "--seed" ? Range{INT32_MIN, INT32_MAX, &options.Seed}
                                : arg == "--width" ? Range{64, 8192, &options.Width}
                                : arg == "--height" ? Range{64, 8192, &options.Height}
                                                    : Range{1, 1000000, &options.Frames};
            const auto number = ParseInt(text, range.Min, range.Max);
            if (!number) {
                return std::string(arg) + " must be a whole number from " + std::to_string(range.Min) + " to " +
                       std::to_string(range.Max) + ", not '" + text + "'";
            }
            *range.Out = *number;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    if (!options.Screenshot.empty() && options.Frames < 0) options.Frames = 120;
    return std::nullopt;
}

// Draws each frame (the scene, then every canvas over it) and keeps where a frame's processor
// time goes: hooks at the edges of the loop's phases read the clock;
// the drawing hook times the scene and the canvases itself.
class FrameTiming {
public:
    enum Part { Simulation, Animation, Render, UI, kParts };

    void Install() {
        drawn_ = [this](const Viewer::FramePart part) {
            if (part != Viewer::FramePart::Canvases) return Lap(Render);
            DrawFrameRate();
            Lap(UI);
        };
        hooks_[0] = Engine::Loop::AddHook(Engine::FramePhase::Input, [this] { mark_ = Now(); }, INT_MIN);
        hooks_[1] = Engine::Loop::AddHook(Engine::FramePhase::Animators, [this] { Lap(Simulation); }, INT_MIN);
        hooks_[2] = Engine::Loop::AddHook(Engine::FramePhase::Drawing, [this] {
            Lap(Animation);
            Viewer::DrawFrame(canvases_, &drawn_);
        }, INT_MIN);
    }
    void Clear() {
        for (double& s : seconds_) s = 0.0;
    }
    void Remove() {
        for (Engine::HookId& hook : hooks_) Engine::Loop::RemoveHook(hook);
    }
    // The frame-rate label drawn in the immediate-mode pass over the canvases (none: no pass).
    void ShowFrameRate(FrameRateDisplay* const display) {
        frameRate_ = display;
        if (display != nullptr && !debug_) debug_ = std::make_unique<Engine::UI::DebugUI>();
    }
    void Report(const int32_t frames, const double wallSeconds) const {
        if (frames <= 0 || wallSeconds <= 0.0) return;
        const double n = static_cast<double>(frames);
        double total = 0.0;
        for (const double s : seconds_) total += s;
        std::fprintf(stderr,
                     "%s: %d frames in %.2f s: %.1f frames a second; processor time a frame %.2f ms: simulation %.2f ms, "
                     "animation %.2f ms, render submission %.2f ms, UI %.2f ms\n",
                     kProgram, frames, wallSeconds, n / wallSeconds, total * 1000.0 / n, seconds_[Simulation] * 1000.0 / n,
                     seconds_[Animation] * 1000.0 / n, seconds_[Render] * 1000.0 / n, seconds_[UI] * 1000.0 / n);
    }

private:
    static double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
    void Lap(const Part part) {
        const double now = Now();
        seconds_[part] += now - mark_;
        mark_ = now;
    }
    // The developer's frame-rate label, in the immediate-mode pass over the canvases.
    void DrawFrameRate() {
        FrameRateDisplay* const display = frameRate_.Get();
        if (!display || !debug_) return;
        debug_->NewFrame(Engine::Time::UnscaledDeltaTime(), Engine::Input::MousePosition(), false);
        display->OnGUI(*debug_);
        debug_->Render(Engine::Graphics::Device());
    }
    Engine::HookId hooks_[3];
    double seconds_[kParts] = {};
    double mark_ = 0.0;
    Engine::UI::DrawList canvases_;  // kept: its capacity carries over
    Engine::Ref<FrameRateDisplay> frameRate_;
    std::unique_ptr<Engine::UI::DebugUI> debug_;
    std::function<void(Viewer::FramePart)> drawn_;
};

// Team names as the set-up screen offers them, and the weather profiles that load.
std::vector<std::string> TeamNames() {
    std::vector<std::string> names;
    if (const auto list = PlayerAssets::LoadTeamList("teams/TeamList")) {
        for (const std::shared_ptr<TeamData>& team : list->Teams) {
            if (team) names.push_back(team->FullTeamName);
        }
    }
    return names;
}

std::vector<std::string> WeatherNames() {
    std::vector<std::string> names;
    for (const char* name : {"Calm", "Breezy", "Rain", "Snow"}) {
        if (StadiumWeatherProfile::Load(name)) names.emplace_back(name);
    }
    return names;
}

// The team a choice names, by its full name, so the set-up screen can step on from it.
void NameTheSides(MatchSetUpChoices& choices) {
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list) return;
    for (std::string* side : {&choices.Home, &choices.Away}) {
        if (const auto team = MatchLaunch::FindTeam(*list, *side)) *side = team->FullTeamName;
    }
}

enum class MatchEnd { FullTime, Quit, Failed };

// Loads the record's match, plays it in the window until full time (or the window closes),
// and unloads it again.
MatchEnd PlayMatch(RootGenerator& root, const std::shared_ptr<DirectorData>& record, const Options& options,
                   Viewer::WindowPlatform& platform, Engine::WindowedDriver& driver, FrameTiming& timing) {
    Director* const director = Viewer::LoadAndStartMatch(root, record);
    if (!director) {
        std::fprintf(stderr, "%s: the match could not be loaded\n", kProgram);
        return MatchEnd::Failed;
    }
    // Full time, or quit from the pause menu.
    bool ended = false;
    bool fullTime = false;
    director->OnDirectorEnded.AddListener([&](const Director::EndCondition end) {
        ended = true;
        fullTime = end == Director::EndCondition::MatchFinish;
    });

    bool quit = false;
    {
        Viewer::DemoScene scene(Viewer::FindPitchSize());
        // The presentation director's cameras take over from the scene's own.
        if (PresentationDirector::GetPresentationDirectorInstance()) scene.MainCamera()->GetGameObject()->SetActive(false);
        Viewer::MatchView view(*director->Match, scene);
        Viewer::LookAtTheWeather(*director, options.Choices.Night);
        const Engine::HookId frameHook =
            Engine::Loop::AddHook(Engine::FramePhase::Frame, [&view] { view.Frame(Engine::Time::DeltaTime()); });
        Viewer::ShownInterface shown = Viewer::ShowMatchInterface(*director->Match, options.Interface);
        Engine::GameObject* developer = nullptr;
        if (options.Developer) {
            const DeveloperDisplays displays = CreateDeveloperDisplays(director->Match.Get());
            developer = displays.FrameRate->GetGameObject();
            timing.ShowFrameRate(displays.FrameRate);
        }

        // The match's frames alone are timed.
        timing.Clear();
        const int32_t framesBefore = platform.Frames();
        const auto start = std::chrono::steady_clock::now();
        // Either interface takes Escape (it pauses); with none Escape still quits.
        platform.SetBackKeyQuits(options.Interface == Viewer::MatchInterface::None);
        while (!ended && !quit) quit = !driver.RunFrame();
        if (fullTime && !quit) quit = !Viewer::HoldFullTime(*director->Match, options.Interface, driver);
        platform.SetBackKeyQuits(true);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (options.Timing) timing.Report(platform.Frames() - framesBefore, seconds);
        Engine::Loop::RemoveHook(frameHook);
        timing.ShowFrameRate(nullptr);
        if (developer != nullptr) Engine::DestroyImmediate(developer);
        Viewer::HideMatchInterface(shown);
    }
    if (quit) return MatchEnd::Quit;
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInTransition();
    std::optional<bool> unloaded;
    root.UnloadMatch([&unloaded](const bool ok) { unloaded = ok; });
    Engine::HeadlessDriver loader(1.0f / 30.0f);
    loader.RunUntil([&] { return unloaded.has_value(); }, 3600);
    if (!unloaded.value_or(false)) {
        std::fprintf(stderr, "%s: the match could not be unloaded\n", kProgram);
        return MatchEnd::Failed;
    }
    return MatchEnd::FullTime;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (const auto problem = ParseOptions(argc, argv, options, help)) {
        std::fprintf(stderr, "%s: %s\n%s", kProgram, problem->c_str(), kUsage);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    struct WorldTeardown {
        ~WorldTeardown() {
            PlayerBehavior::SetInputAxesSource(nullptr);
            Engine::Audio::DetachFromFrameLoop();
            Engine::Audio::Shutdown();
            Engine::Reset();
        }
    } const teardown;

    if (!options.Verbose) Engine::Log::SetStreamLevel(Engine::LogLevel::Warning);
    Engine::Random::InitState(static_cast<uint32_t>(options.Seed));
    MatchTemplates::RegisterMatchAssembly();
    // The options are checked before any window opens; the screen then starts from them.
    if (const MatchSetUp checked = MatchLaunch::Build(options.Choices); !checked.Record) {
        std::fprintf(stderr, "%s: %s\n", kProgram, checked.Error.c_str());
        return 2;
    }
    NameTheSides(options.Choices);

    Engine::WindowSettings settings;
    settings.Title = "Rugby";
    settings.Width = options.Width;
    settings.Height = options.Height;
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
        return 1;
    }
    Engine::SdlInputSource input;
    PlayerBehavior::SetInputAxesSource(&Engine::Input::HorizontalVerticalAxes);
    VarnelGameControls::SetOnScreenControlsFollowDevice(true);  // out of the way while keys or a pad play
    const bool silent = !Viewer::StartSound(options.Mute, kProgram) && !options.Mute;
    FrameTiming timing;
    timing.Install();
    Engine::Application::SetTargetFrameRate(60);
    Viewer::WindowPlatform platform(*window, input, kProgram, options.Screenshot, options.Frames);
    Engine::WindowedDriver driver(platform);

    RootGenerator* const root = MatchTemplates::CreateRootGenerator();
    if (!root) {
        std::fprintf(stderr, "%s: the match could not be set up\n", kProgram);
        return 1;
    }
    if (auto* const players = root->GetGameObject()->GetComponent<PlayerGenerator>()) players->UseAuthoredAppearance();
    MatchTemplates::AddPresentation(*root);
    Viewer::AddMatchInterface(*root, options.Interface);

    // Set-up screen, match, and back to the screen at full time; --play plays one match and ends.
    for (bool first = true;; first = false) {
        if (!options.Play || !first) {
            if (options.Play) return platform.Failed() ? 1 : 0;
            Viewer::SetUpScreen screen(options.Choices, TeamNames(), WeatherNames());
            if (silent && first) screen.SetNotice("No sound device was found: the game plays silent.");
            while (!screen.Chosen() && !screen.Closed() && driver.RunFrame()) {
            }
            if (!screen.Chosen()) return platform.Failed() ? 1 : 0;
        }
        const MatchSetUp setUp = MatchLaunch::Build(options.Choices);
        if (!setUp.Record) {
            std::fprintf(stderr, "%s: %s\n", kProgram, setUp.Error.c_str());
            if (options.Play) return 2;
            continue;  // the screen again, to choose otherwise
        }
        const MatchEnd end = PlayMatch(*root, setUp.Record, options, platform, driver, timing);
        if (end == MatchEnd::Failed) return 1;
        if (end == MatchEnd::Quit) return platform.Failed() ? 1 : 0;
    }
}
