// rugby-viewer: watches a match in a window. It plays a headless match in the same world and
// draws its state each frame: the pitch from the stadium layout, the ball and its flight, and a
// stand-in figure for each of the thirty players and the referee, with the camera following the
// ball, at 60 frames a second, and the match interface over it. In play Escape pauses; the pause
// menu resumes or quits. Closing the window quits. The match is shown through
// the presentation director's cameras (the walk-out, the anthem sweep, the gameplay camera and a
// replay after each try); --scene-camera shows it through the scene's own side-on camera.
//
//   rugby-viewer [--seed N] [--user home|away] [--width W] [--height H] [--screenshot FILE --frames N] [--stats]
//                [--scene-camera] [--weather Calm|Rain|Snow] [--night] [--mute]
//
// --user plays that side through the controls: the stick on the keyboard's arrows or WASD,
// a pad's left stick or a finger (the mouse stands in for one); the buttons and swipes of the
// controls template, or their keys and pad buttons (input/InputManager).
// --screenshot writes frame N (default 120) to a PNG file and exits; --stats prints the frame
// rate on exit. --weather picks the match's weather profile (weather/<name>), --night the
// stadium under floodlights; the crowd, players and referee are heard unless --mute.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/Audio.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/MixerController.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "input/Input.h"
#include "window/SdlInputSource.h"
#include "match/Director.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "player_ai/ConditionTasks.h"
#include "players/Player.h"
#include "players/PlayerAssets.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/PresentationDirector.h"
#include "render/Camera.h"
#include "presentation/StadiumWeather.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "window/Window.h"
#include "ui/DrawList.h"
#include "viewer/DemoScene.h"
#include "viewer/MatchWindow.h"

namespace {

using namespace RugbyBase;

struct Options {
    uint32_t Seed = 1;
    int32_t Width = 1280;
    int32_t Height = 720;
    std::string Screenshot;
    int32_t Frames = -1;
    bool Stats = false;
    bool SceneCamera = false;
    std::string Weather = "Calm";
    bool Night = false;
    bool Mute = false;
    MatchData::UserTeamSelection User = MatchData::UserTeamSelection::Neither;
};

int Usage(const char* problem) {
    std::fprintf(stderr, "rugby-viewer: %s\nusage: rugby-viewer [--seed N] [--user home|away] [--width W] [--height H] "
                         "[--screenshot FILE --frames N] [--stats] [--scene-camera] [--weather Calm|Rain|Snow] [--night] [--mute]\n", problem);
    return 2;
}

bool ReadNumber(const char* text, const long min, const long max, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= min && out <= max;
}

bool IsSide(const std::string_view text) { return text == "home" || text == "away"; }

std::optional<Options> Parse(const int argc, char** argv, int& exitCode) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (arg == "--stats") {
            o.Stats = true;
        } else if (arg == "--scene-camera") {
            o.SceneCamera = true;
        } else if (arg == "--night") {
            o.Night = true;
        } else if (arg == "--mute") {
            o.Mute = true;
        } else if (arg == "--weather" && hasValue) {
            o.Weather = argv[++i];
        } else if (arg == "--user" && hasValue && IsSide(argv[i + 1])) {
            const std::string_view side = argv[++i];
            o.User = side == "home" ? MatchData::UserTeamSelection::Home : MatchData::UserTeamSelection::Away;
        } else if (arg == "--screenshot" && hasValue) {
            o.Screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue && ReadNumber(argv[i + 1], 1, 1000000, n)) {
            o.Frames = static_cast<int32_t>(n);
            ++i;
        } else if (arg == "--seed" && hasValue && ReadNumber(argv[i + 1], 0, 0xffffffffL, n)) {
            o.Seed = static_cast<uint32_t>(n);
            ++i;
        } else if (arg == "--width" && hasValue && ReadNumber(argv[i + 1], 64, 8192, n)) {
            o.Width = static_cast<int32_t>(n);
            ++i;
        } else if (arg == "--height" && hasValue && ReadNumber(argv[i + 1], 64, 8192, n)) {
            o.Height = static_cast<int32_t>(n);
            ++i;
        } else {
            exitCode = Usage(("bad option '" + std::string(arg) + "'").c_str());
            return std::nullopt;
        }
    }
    if (!o.Screenshot.empty() && o.Frames < 0) o.Frames = 120;
    return o;
}

std::shared_ptr<DirectorData> MakeRecord(const Options& options) {
    PlayerAssets::Register();
    const auto list = PlayerAssets::LoadTeamList("teams/TeamList");
    if (!list || !list->FindTeamById(1) || !list->FindTeamById(2)) return nullptr;
    auto record = MatchTemplates::DevMatchRecord(std::make_shared<TeamData>(*list->FindTeamById(1)),
                                                 std::make_shared<TeamData>(*list->FindTeamById(2)), 600);
    const auto weather = StadiumWeatherProfile::Load(options.Weather);
    if (!weather) {
        std::fprintf(stderr, "rugby-viewer: %s\n", weather.Error().c_str());
        return nullptr;
    }
    record->WeatherProfile = std::make_shared<StadiumWeatherProfile>(*weather);
    record->SceneOptions.IsNight = options.Night;
    if (options.Night) record->SceneOptions.StadiumSceneName += "_night";
    record->Match->UserTeam = options.User;
    return record;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<Options> options = Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    struct WorldTeardown {
        ~WorldTeardown() { Engine::Reset(); }
    } const teardown;

    Engine::WindowSettings settings;
    settings.Title = "Rugby viewer";
    settings.Width = options->Width;
    settings.Height = options->Height;
    std::string error;
    std::unique_ptr<Engine::Window> window = Engine::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "rugby-viewer: %s\n", error.c_str());
        return 1;
    }
    Engine::SdlInputSource input;

    Engine::Random::InitState(options->Seed);
    MatchTemplates::RegisterMatchAssembly();
    Viewer::StartSound(options->Mute, "rugby-viewer");
    const auto record = MakeRecord(*options);
    RootGenerator* const root = record ? MatchTemplates::CreateRootGenerator() : nullptr;
    if (!root) {
        std::fprintf(stderr, "rugby-viewer: the match could not be set up\n");
        return 1;
    }
    root->InputAxes = &Engine::Input::HorizontalVerticalAxes;
    if (auto* const players = root->GetGameObject()->GetComponent<RugbyBase::PlayerGenerator>()) players->UseAuthoredAppearance();
    if (!options->SceneCamera) MatchTemplates::AddPresentation(*root);
    Viewer::AddMatchInterface(*root, Viewer::MatchInterface::Game);
    std::optional<bool> loaded;
    root->LoadMatch(record, [&loaded](const bool ok) { loaded = ok; });
    Engine::HeadlessDriver loader(1.0f / 30.0f);
    loader.RunUntil([&] { return loaded.has_value(); }, 3600);
    Director* const director = root->CurrentDirector();
    if (!loaded.value_or(false) || !director || !director->Match) {
        std::fprintf(stderr, "rugby-viewer: the match could not be loaded\n");
        return 1;
    }
    // Quitting from the pause menu ends the match, and the viewer with it.
    director->OnDirectorEnded.AddListener([](const Director::EndCondition condition) {
        if (condition == Director::EndCondition::ManualExit) Engine::Application::Quit();
    });
    director->StartRoutine([](Director& d) -> Engine::Routine {
        co_yield d.DirectorReset();
        // The crowd watches once the match is ready, as the shell's match entry has it.
        if (Crowd* const crowd = Crowd::Instance()) crowd->OnMatchCreated(d.Match.Get());
        if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    }(*director));

    const Viewer::PitchSize pitch = Viewer::FindPitchSize();
    Viewer::DemoScene scene(pitch);
    // The presentation director's cameras take over from the scene's own.
    if (PresentationDirector::GetPresentationDirectorInstance()) scene.MainCamera()->GetGameObject()->SetActive(false);
    Viewer::MatchView view(*director->Match, scene);
    Viewer::LookAtTheWeather(*director, options->Night);
    const Engine::HookId frameHook =
        Engine::Loop::AddHook(Engine::FramePhase::Frame, [&view] { view.Frame(Engine::Time::DeltaTime()); });
    Engine::UI::DrawList canvases;
    const Engine::HookId drawHook =
        Engine::Loop::AddHook(Engine::FramePhase::Drawing, [&canvases] { Viewer::DrawFrame(canvases); });
    Engine::Application::SetTargetFrameRate(60);

    Viewer::WindowPlatform platform(*window, input, "rugby-viewer", options->Screenshot, options->Frames);
    platform.SetBackKeyQuits(false);  // the interface's: it pauses
    Engine::WindowedDriver driver(platform);
    const auto start = std::chrono::steady_clock::now();
    driver.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options->Stats && seconds > 0.0) {
        std::fprintf(stderr, "rugby-viewer: %d frames in %.2f s: %.1f frames a second (%s vsync)\n", platform.Frames(),
                     seconds, platform.Frames() / seconds, window->VsyncOn() ? "with" : "without");
    }
    Engine::Loop::RemoveHook(frameHook);
    Engine::Loop::RemoveHook(drawHook);
    Engine::Audio::DetachFromFrameLoop();
    Engine::Audio::Shutdown();
    return platform.Failed() ? 1 : 0;
}
