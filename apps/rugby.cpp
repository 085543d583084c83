// rugby: the game. It starts through the shell (splash, start-up chain, front end); the front end's
// first menu is the home menu: the tournaments, play now, the challenges ladder and the live
// game, each showing where it stands. A tournament goes through its team select to its hub,
// whose play button plays the next fixture and comes back to the hub with the result, the
// table and the next match; play now goes through its team select of the two sides. The home
// menu's match of your own choosing is the match set-up screen, which starts from its options
// (the headless runner's set-up choices). A match loads the stadium, the players with their
// models and kits, the crowd and the sound, and plays through the presentation director's
// cameras: the walk-out, the anthems, play, replays after tries, to full time, and back to the
// front end, with the match interface over it (HUD, captions, interval and full-time summaries).
// With no user side it is a spectator match of two computer sides. --play skips the front end's
// menus and ends at full time. In play Escape pauses; the pause menu resumes or quits the match.
// Escape in the front end, or closing the window, quits. --length also sets the length of the
// front end's competition matches and live games (short demonstration matches).
//
//   rugby [--home TEAM] [--away TEAM] [--user none|home|away] [--difficulty amateur|semipro|pro]
//         [--weather PROFILE] [--stadium SCENE] [--night] [--length SECONDS] [--seed N]
//         [--width W] [--height H] [--mute] [--play [--matches N]] [--timing] [--screenshot FILE --frames N] [--input FILE]
//         [--interface game|plain] [--developer [--touch-test | --test-menu | --dummy-game]] [--verbose]
//
// --timing prints, on exit, the frame rate and the processor time of a frame split into
// simulation, animation, render submission and UI. --screenshot writes frame N (default 120)
// to a PNG file and exits. --interface plain shows the match through the plain interface (its
// simple HUD, English event line and substitutions screen); --developer adds the frame-rate
// label and the ball read-out, and in debug builds the debug canvas and the ball-steal key.
// The terminal shows warnings and errors; --verbose adds the information lines of the log.
// When files the game needs do not load, a screen names each (file and field) and the program
// exits with code 2 once it is dismissed.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <climits>
#include <functional>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchSetUp.h"
#include "assembly/MatchTemplates.h"
#include "audio/Audio.h"
#include "controls/OnScreenControls.h"
#include "controls/TestTouchBehaviour.h"
#include "crowd_audio/MixerController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "input/Input.h"
#include "input/ScriptedInputSource.h"
#include "window/SdlInputSource.h"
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
#include "window/Window.h"
#include "front_end/MatchLaunch.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
#include "debug_ui/DebugUI.h"
#include "viewer/DemoScene.h"
#include "viewer/MatchWindow.h"
#include "viewer/SetUpScreen.h"
#include "front_end/HomeMenu.h"
#include "front_end/TournamentRunner.h"
#include "viewer/TestMenuScreen.h"
#include "assembly/TestLoader.h"
#include "engine/Scene.h"
#include "ui/RectTransform.h"
#include "shell/BetterSceneLoader.h"
#include "shell/Initialiser.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "saves/SettingsData.h"
#include "engine/Application.h"

namespace {

using namespace RugbyBase;
using MatchLaunch::Lower;
using MatchLaunch::ParseInt;

constexpr const char* kProgram = "rugby";
constexpr const char* kSilentNotice = "No sound device was found: the game plays silent.";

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
    std::string InputScript;  // a recorded input stream played in place of the window's (window tests)
    int32_t Matches = 1;  // with --play: matches played in a row from the front end
    Viewer::MatchInterface Interface = Viewer::MatchInterface::Game;
    bool Developer = false;  // the developer displays over the match
    bool Verbose = false;    // the log's information lines on the terminal too
    bool TouchTest = false;  // the developer's touch test scene in place of the game
    bool TestMenu = false;   // the developer's match launcher in place of the game
    bool DummyGame = false;  // the developer's dummy-match button in the front end
    // Choices given on the command line; the others start from the stored settings (--length also
    // sets the length of the front end's competition matches).
    bool LengthGiven = false;
    bool DifficultyGiven = false;
    bool NightGiven = false;
};

// The stored settings' match length, difficulty and day or night, for each choice the command
// line left open (a stored "random" time of day leaves the day).
void PresetFromSettings(Options& options) {
    const SettingsData& settings = SettingsData::Instance();
    MatchSetUpChoices& c = options.Choices;
    if (!options.LengthGiven) c.LengthSeconds = settings.MatchLengthSeconds();
    if (!options.DifficultyGiven) c.Difficulty = static_cast<PlayerAssets::Difficulty>(settings.DifficultyIndex());
    if (!options.NightGiven && settings.DayNightIndex() < 2) c.Night = settings.DayNightIndex() == 1;
}

constexpr const char* kUsage =
    "usage: rugby [options]\n"
    "  --home TEAM          home side, by id or name (default 1)\n"
    "  --away TEAM          away side, by id or name (default 2)\n"
    "  --user SIDE          side you control: none, home or away (default none: a spectator match)\n"
    "  --difficulty LEVEL   amateur, semipro or pro (default the stored settings')\n"
    "  --weather PROFILE    weather profile (assets/weather/PROFILE.json; default the stadium's)\n"
    "  --stadium SCENE      stadium scene (default the home side's stadium)\n"
    "  --night              night match under floodlights (default the stored settings' time of day)\n"
    "  --length SECONDS     real seconds of normal time (default the stored settings' length; also\n"
    "                       the front end's competition matches and live games)\n"
    "  --seed N             random seed (default 1)\n"
    "  --width W, --height H  window size (default 1280x720)\n"
    "  --mute               no sound\n"
    "  --play               start the match at once, without the set-up screen\n"
    "  --matches N          with --play, N matches in a row through the front end, printing the\n"
    "                       resident memory after each return, the full-time panel not held\n"
    "                       for a press (default 1)\n"
    "  --timing             print the frame rate and the time of a frame, part by part, on exit\n"
    "  --screenshot FILE    write frame N (--frames N, default 120) to a PNG file and exit\n"
    "  --input FILE         play a recorded input stream (JSON, as the input recorder writes it) in place of the window's\n"
    "  --interface KIND     game or plain: the interface the match is shown through (default game)\n"
    "  --developer          the frame rate and the ball read-out over the match\n"
    "  --verbose            the log's information lines too, not only its warnings and errors\n"
    "  --touch-test         with --developer: the touch test scene (each touch drawn where it\n"
    "                       lands) in place of the game\n"
    "  --test-menu          with --developer: the match launcher (every selector of a match)\n"
    "                       in place of the game; a match's end returns to it\n"
    "  --dummy-game         with --developer: a button in the front end, while a competition is\n"
    "                       open, into the dummy match, whose Win, Lose, Draw or Quit comes back\n"
    "                       to the hub with that result\n"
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
            options.NightGiven = true;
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
        } else if (arg == "--touch-test") {
            options.TouchTest = true;
        } else if (arg == "--test-menu") {
            options.TestMenu = true;
        } else if (arg == "--dummy-game") {
            options.DummyGame = true;
        } else if (arg == "--interface") {
            if (!value(text)) return "option --interface needs a value";
            const auto kind = Viewer::ParseMatchInterface(text);
            if (!kind) return "--interface must be game or plain, not '" + text + "'";
            options.Interface = *kind;
        } else if (arg == "--home" || arg == "--away" || arg == "--weather" || arg == "--stadium" || arg == "--screenshot" ||
                   arg == "--input") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            (arg == "--home" ? c.Home : arg == "--away" ? c.Away : arg == "--weather" ? c.Weather
             : arg == "--stadium" ? c.Stadium : arg == "--input" ? options.InputScript : options.Screenshot) = text;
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
            options.DifficultyGiven = true;
        } else if (arg == "--length" || arg == "--seed" || arg == "--width" || arg == "--height" || arg == "--frames" ||
                   arg == "--matches") {
            if (!value(text)) return std::string("option ") + std::string(arg) + " needs a value";
            struct Range {
                int32_t Min, Max;
                int32_t* Out;
            };
            const Range range = arg == "--length" ? Range{1, 86400, &c.LengthSeconds}
                                : arg == "--seed" ? Range{INT32_MIN, INT32_MAX, &options.Seed}
                                : arg == "--width" ? Range{64, 8192, &options.Width}
                                : arg == "--height" ? Range{64, 8192, &options.Height}
                                : arg == "--matches" ? Range{1, 1000, &options.Matches}
                                                    : Range{1, 1000000, &options.Frames};
            const auto number = ParseInt(text, range.Min, range.Max);
            if (!number) {
                return std::string(arg) + " must be a whole number from " + std::to_string(range.Min) + " to " +
                       std::to_string(range.Max) + ", not '" + text + "'";
            }
            *range.Out = *number;
            if (arg == "--length") options.LengthGiven = true;
        } else {
            return "unknown option '" + std::string(arg) + "'";
        }
    }
    if (!options.Screenshot.empty() && options.Frames < 0) options.Frames = 120;
    if (options.TouchTest && !options.Developer) return "--touch-test is for developers: give --developer too";
    if (options.TestMenu && !options.Developer) return "--test-menu is for developers: give --developer too";
    if (options.DummyGame && !options.Developer) return "--dummy-game is for developers: give --developer too";
#ifndef RUGBY_DEBUG_CHEATS
    if (options.DummyGame) return "--dummy-game gives fake results: it is in debug builds only";
#endif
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

// The match as the window shows it, from the moment the shell has built it until it is taken
// down: the scene's copies of the players, the weather's look, the interface over it and, for
// the developer, the frame-rate label.
class MatchShow {
public:
    MatchShow(const Options& options, Viewer::WindowPlatform& platform, FrameTiming& timing)
        : options_(options), platform_(platform), timing_(timing) {
        loaded_ = Halyard::BetterSceneLoader::OnGameLoaded().AddListener([this](Director& director) { Show(director); });
        unloading_ = Halyard::BetterSceneLoader::OnGameUnloading().AddListener([this] { Hide(); });
    }
    ~MatchShow() {
        Hide();
        Halyard::BetterSceneLoader::OnGameLoaded().RemoveListener(loaded_);
        Halyard::BetterSceneLoader::OnGameUnloading().RemoveListener(unloading_);
    }
    MatchShow(const MatchShow&) = delete;
    MatchShow& operator=(const MatchShow&) = delete;
    int32_t MatchesShown() const { return shown_; }
    // Said once over the first match when there is no set-up screen to say it (--play).
    std::string Notice;

private:
    void Show(Director& director) {
        Hide();
        if (!director.Match) return;
        ++shown_;
        scene_ = std::make_unique<Viewer::DemoScene>(Viewer::FindPitchSize());
        // The presentation director's cameras take over from the scene's own.
        if (PresentationDirector::GetPresentationDirectorInstance()) scene_->MainCamera()->GetGameObject()->SetActive(false);
        view_ = std::make_unique<Viewer::MatchView>(*director.Match, *scene_);
        Viewer::LookAtTheWeather(director, director.DirectorData && director.DirectorData->SceneOptions.IsNight);
        frameHook_ = Engine::Loop::AddHook(Engine::FramePhase::Frame, [this] {
            if (view_) view_->Frame(Engine::Time::DeltaTime());
        });
        interface_ = Viewer::ShowMatchInterface(*director.Match, options_.Interface);
        if (!Notice.empty()) Viewer::ShowScreenNotice(Notice, 8.0f);
        Notice.clear();
        if (options_.Developer) {
            const DeveloperDisplays displays = CreateDeveloperDisplays(director.Match.Get());
            developer_ = Engine::Ref<Engine::GameObject>(displays.FrameRate->GetGameObject());
            timing_.ShowFrameRate(displays.FrameRate);
        }
        timing_.Clear();
        framesBefore_ = platform_.Frames();
        start_ = std::chrono::steady_clock::now();
        // Either interface takes Escape (it pauses); with none Escape still quits.
        platform_.SetBackKeyQuits(options_.Interface == Viewer::MatchInterface::None);
    }
    void Hide() {
        if (!view_) return;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        if (options_.Timing) timing_.Report(platform_.Frames() - framesBefore_, seconds);
        platform_.SetBackKeyQuits(true);
        Engine::Loop::RemoveHook(frameHook_);
        timing_.ShowFrameRate(nullptr);
        if (Engine::GameObject* const developer = developer_.Get()) Engine::DestroyImmediate(developer);
        developer_ = {};
        Viewer::HideMatchInterface(interface_);
        view_.reset();
        scene_.reset();
    }

    const Options& options_;
    Viewer::WindowPlatform& platform_;
    FrameTiming& timing_;
    Engine::ListenerToken loaded_{}, unloading_{};
    std::unique_ptr<Viewer::DemoScene> scene_;
    std::unique_ptr<Viewer::MatchView> view_;
    Engine::HookId frameHook_{};
    Viewer::ShownInterface interface_{};
    Engine::Ref<Engine::GameObject> developer_;
    int32_t framesBefore_ = 0;
    int32_t shown_ = 0;
    std::chrono::steady_clock::time_point start_{};
};

// The front end's first menu: the match set-up screen. Play hands the chosen match to the
// shell's scene loader; with --play the first opening plays at once, and the return ends the
// run.
class SetUpMenu final : public Engine::Component {
public:
    Options* RunOptions = nullptr;
    std::string Notice;  // said once, on the first opening (no sound device)
    static inline Engine::WorldLocal<int32_t> Played;  // matches begun from the menu

    void Start() override {
        const int32_t played = *Played;
        if (RunOptions && RunOptions->Play && played > 0) {
            std::fprintf(stderr, "%s: back from match %d, resident memory %ld KiB\n", kProgram, played, ResidentKiB());
            if (played >= RunOptions->Matches) {
                Engine::Application::Quit();
                return;
            }
        }
        if (SetUpMenu*& instance = *instance_; instance == nullptr) instance = this;
    }
    // The match settings screen, opened from the home menu.
    static void OpenFromHomeMenu() {
        SetUpMenu* const instance = *instance_;
        if (!instance || instance->screen_) return;
        // The screen stands in the home menu's place until it closes.
        if (Halyard::MenuNavigation* const navigation = Halyard::MenuNavigation::Instance()) {
            if (Engine::GameObject* const menu = navigation->CurrentMenu()) {
                instance->hidden_ = Engine::Ref<Engine::GameObject>(menu);
                menu->SetActive(false);
            }
        }
        instance->Open();
    }
    void Update() override {
        // The front end takes a match once its own transition is over.
        const Halyard::BetterSceneLoader* const loader = Halyard::BetterSceneLoader::Instance();
        if (!loader || loader->IsTransitioning()) return;
        if (screen_ && screen_->Closed()) {  // Escape or the pad's Back on the screen: back to the home menu
            screen_.reset();
            if (Engine::GameObject* const menu = hidden_.Get()) menu->SetActive(true);
            hidden_ = {};
            return;
        }
        if (screen_ ? screen_->Chosen() : RunOptions && RunOptions->Play && *Played < RunOptions->Matches &&
                                                   !started_) Go();
    }
    void OnDestroy() override {
        screen_.reset();
        if (SetUpMenu*& instance = *instance_; instance == this) instance = nullptr;
    }

private:
    void Open() {
        if (!RunOptions) return;
        screen_ = std::make_unique<Viewer::SetUpScreen>(RunOptions->Choices, TeamNames(), WeatherNames());
        static Engine::WorldLocal<bool> noticeSaidOnce;
        bool& noticeSaid = *noticeSaidOnce;
        if (!Notice.empty() && !noticeSaid) {
            screen_->SetNotice(Notice);
            noticeSaid = true;
        }
    }
    void Go() {
        screen_.reset();
        // A match of the user's own choosing belongs to no competition left open in the menus.
        if (Halyard::TournamentRunner* const runner = Halyard::TournamentRunner::Instance()) runner->OnNoChampionshipClicked();
        const MatchSetUp setUp = MatchLaunch::Build(RunOptions->Choices);
        if (setUp.Record) Halyard::MatchLaunch::MakeInGameBadges(*setUp.Record);
        Halyard::SceneLoader* const loader = Halyard::SceneLoader::Instance();
        if (!setUp.Record || !loader || !loader->OnGoPressed(setUp.Record)) {
            if (!setUp.Record) std::fprintf(stderr, "%s: %s\n", kProgram, setUp.Error.c_str());
            if (RunOptions->Play) Engine::Application::Quit();
            Open();  // the screen again, to choose otherwise
            return;
        }
        started_ = true;
        ++*Played;
    }
    // The process's resident set, from /proc (0 where there is none).
    static long ResidentKiB() {
        std::FILE* const status = std::fopen("/proc/self/status", "r");
        if (!status) return 0;
        char line[256];
        long kib = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
        }
        std::fclose(status);
        return kib;
    }
    std::unique_ptr<Viewer::SetUpScreen> screen_;
    bool started_ = false;
    Engine::Ref<Engine::GameObject> hidden_;  // the menu the screen stands in for
    static inline Engine::WorldLocal<SetUpMenu*> instance_;
};

// The developer's launcher and its screen, offering every side, the weather profiles that load
// and the development stadium by day and by night.
void BuildTestMenu() {
    auto* const launcher = Engine::GameObject::Create("Launcher")->AddComponent<TestLoader>();
    if (const auto list = PlayerAssets::LoadTeamList("teams/TeamList")) {
        for (const std::shared_ptr<TeamData>& team : list->Teams) {
            if (team) launcher->Teams.push_back(team);
        }
    }
    for (const std::string& name : WeatherNames()) {
        if (const auto profile = StadiumWeatherProfile::Load(name)) {
            launcher->WeatherProfiles.emplace_back(name, std::make_shared<StadiumWeatherProfile>(*profile));
        }
    }
    launcher->TimekeepingData = {std::make_shared<MatchTimekeepingData>()};
    launcher->HomeSelector.emplace();
    launcher->AwaySelector.emplace();
    launcher->UserHomeSelector = ToggleSelector{true};
    launcher->StadiumSelector = DropdownSelector{{MatchTemplates::kDevStadium, std::string(MatchTemplates::kDevStadium) + "_night"}, 0};
    launcher->WeatherSelector.emplace();
    launcher->MatchLengthSelector.emplace();
    launcher->ExtraTimeLengthSelector.emplace();
    launcher->SuddenDeathLengthSelector.emplace();
    launcher->CanTieMatchSelector = ToggleSelector{true};
    launcher->AutoSprintSelector = DropdownSelector{{"off", "on"}, 1};
    launcher->AutoTrySelector = DropdownSelector{{"off", "on"}, 1};
    launcher->AutoGroundSelector = DropdownSelector{{"off", "on"}, 1};
    launcher->CameraHeightSelector = DropdownSelector{{"low", "medium", "high"}, 1};
    launcher->CameraTypeSelector = DropdownSelector{{"0", "1", "2"}, 1};
    auto* const screen = Engine::UI::CreateUIObject("Test menu")->GetGameObject()->AddComponent<Viewer::TestMenuScreen>();
    screen->Launcher = Engine::Ref<TestLoader>(launcher);
}

// Says on screen (and on the terminal) which files did not load, until Enter, Escape, a pad's
// South or Back, or the window closes; the exit code is then 2.
int ShowAssetProblemsAndQuit(const std::vector<std::string>& broken, Engine::Window& window, Engine::SdlInputSource& input,
                             const Options& options) {
    for (const std::string& problem : broken) std::fprintf(stderr, "%s: %s\n", kProgram, problem.c_str());
    Engine::UI::DrawList canvases;
    const Engine::HookId drawing =
        Engine::Loop::AddHook(Engine::FramePhase::Drawing, [&canvases] { Viewer::DrawFrame(canvases); }, INT_MIN);
    Engine::Application::SetTargetFrameRate(30);
    Viewer::WindowPlatform platform(window, input, kProgram, options.Screenshot, options.Frames);
    Engine::WindowedDriver driver(platform);
    Engine::GameObject* const screen = Viewer::ShowAssetProblems(broken);
    using Engine::Input;
    while (driver.RunFrame() && !Input::GetKeyDown(Engine::KeyCode::Return) &&
           !Input::GetControllerButtonDown(Engine::ControllerButton::South)) {
    }
    Engine::DestroyImmediate(screen);
    Engine::Loop::RemoveHook(drawing);
    return 2;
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
    // Files the game cannot play without are named on screen, not only in the log.
    std::vector<std::string> broken = MatchTemplates::CheckAssets();
    for (std::string& problem : MatchTemplates::CheckPresentationAssets()) broken.push_back(std::move(problem));
    if (!broken.empty()) return ShowAssetProblemsAndQuit(broken, *window, input, options);
    // A recorded stream, played in place of the window's input each frame.
    std::optional<Engine::ScriptedInputSource> script;
    Engine::HookId scriptHook{};
    if (!options.InputScript.empty()) {
        std::ifstream file(options.InputScript);
        const nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
        Engine::AssetErrors errors(options.InputScript);
        Engine::AssetReader reader(stored, errors);
        if (file) script = Engine::ScriptedInputSource::Read(reader);
        if (!script) {
            std::fprintf(stderr, "%s: the input stream %s could not be read: %s\n", kProgram, options.InputScript.c_str(),
                         file ? errors.First().c_str() : "no such file");
            return 2;
        }
        scriptHook = Engine::Loop::AddHook(Engine::FramePhase::Input, [&script] { script->PlayFrame(Engine::Time::UnscaledDeltaTime()); }, INT_MAX);
    }
    VarnelGameControls::SetOnScreenControlsFollowDevice(true);  // out of the way while keys or a pad play
    const bool silent = !Viewer::StartSound(options.Mute, kProgram) && !options.Mute;
    FrameTiming timing;
    timing.Install();
    Engine::Application::SetTargetFrameRate(60);
    Viewer::WindowPlatform platform(*window, input, kProgram, options.Screenshot, options.Frames);
    Engine::WindowedDriver driver(platform);

    if (options.TouchTest) {
        VarnelTouch::BuildTouchTestScene();
        while (driver.RunFrame()) {
        }
        return platform.Failed() ? 1 : 0;
    }

    if (options.TestMenu) {
        RootGenerator* const root = MatchTemplates::CreateRootGenerator();
        if (!root) {
            std::fprintf(stderr, "%s: the match could not be set up\n", kProgram);
            return 1;
        }
        root->InputAxes = &Engine::Input::HorizontalVerticalAxes;
        if (auto* const players = root->GetGameObject()->GetComponent<PlayerGenerator>()) players->UseAuthoredAppearance();
        MatchTemplates::AddPresentation(*root);
        Viewer::AddMatchInterface(*root, options.Interface);
        Engine::SceneManager::RegisterScene("TestMenu", [] { BuildTestMenu(); });
        Engine::SceneManager::LoadScene("TestMenu");
        while (driver.RunFrame()) {
        }
        return platform.Failed() ? 1 : 0;
    }

    Halyard::ShellConfig config;
    config.DummyMatchButton = options.DummyGame;
    config.RootGeneratorTemplate = [&options]() -> RootGenerator* {
        RootGenerator* const root = MatchTemplates::CreateRootGenerator();
        if (!root) {
            std::fprintf(stderr, "%s: the match could not be set up\n", kProgram);
            return nullptr;
        }
        root->InputAxes = &Engine::Input::HorizontalVerticalAxes;
        if (auto* const players = root->GetGameObject()->GetComponent<PlayerGenerator>()) players->UseAuthoredAppearance();
        MatchTemplates::AddPresentation(*root);
        Viewer::AddMatchInterface(*root, options.Interface);
        return root;
    };
    config.FrontEndBuilder = [&options, silent] {
        // The settings are loaded by now: the first opening starts from them.
        static Engine::WorldLocal<bool> presetOnce;
        if (bool& preset = *presetOnce; !preset) {
            PresetFromSettings(options);
            preset = true;
        }
        SetUpMenu* const menu = Engine::GameObject::Create("Set-up menu")->AddComponent<SetUpMenu>();
        menu->RunOptions = &options;
        if (silent) menu->Notice = kSilentNotice;
    };
    // With --play the front end only hands the match on; otherwise its menus lead the way, and
    // the set-up screen is the home menu's match of the user's own choosing.
    if (!options.Play) {
        config.FrontEndMenus = [&options](Engine::GameObject* const canvas, Halyard::MenuNavigation* const navigation) {
            Halyard::FrontEndOptions menus;
            menus.OpenMatchSettings = [] { SetUpMenu::OpenFromHomeMenu(); };
            menus.MatchLengthOverrideSeconds = options.LengthGiven ? options.Choices.LengthSeconds : 0;
            return Halyard::BuildFrontEndMenus(canvas, navigation, menus);
        };
    }
    Halyard::RegisterShellScenes(std::move(config));
    MatchShow show(options, platform, timing);
    if (silent && options.Play) show.Notice = kSilentNotice;
    // Full time stays on screen until it is dismissed; a run of unattended matches goes on.
    Viewer::FullTimeHold fullTime(options.Interface);
    if (options.Matches == 1) Halyard::SceneLoader::SetFullTimeHold([&fullTime] { return fullTime.Held(); });
    struct HoldRemoved {
        ~HoldRemoved() { Halyard::SceneLoader::SetFullTimeHold(nullptr); }
    } const holdRemoved;
    // The start-up chain runs from the first scene, frame by frame, to the front end.
    Halyard::StartShell();
    while (driver.RunFrame()) {
    }
    Engine::Loop::RemoveHook(scriptHook);
    return platform.Failed() ? 1 : 0;
}
