#include "viewer/MatchWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "assembly/MatchAssembly.h"
#include "assembly/MatchTemplates.h"
#include "audio/Audio.h"
#include "audio/AudioListener.h"
#include "audio_sdl/SdlAudioDevice.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/MixerController.h"
#include "engine/Screen.h"
#include "input/Input.h"
#include "window/SdlInputSource.h"
#include "localisation/Localisation.h"
#include "match/Director.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "match/Pitch.h"
#include "match/Referee.h"
#include "match_ui/GameMatchUI.h"
#include "match_ui/MatchUI.h"
#include "match_ui/MatchUIScene.h"
#include "players/Player.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "presentation/CharacterPoser.h"
#include "presentation/StadiumWeather.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "window/Window.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Viewer {

using namespace RugbyBase;

// "none" is not accepted as a word: it gives nullopt like any other unknown text, so a caller can
// tell a bad choice from MatchInterface::None.
std::optional<MatchInterface> ParseMatchInterface(const std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "game") return MatchInterface::Game;
    if (lower == "plain") return MatchInterface::Plain;
    return std::nullopt;
}

// For None and Game the result holds two null pointers, which HideMatchInterface accepts, so
// callers need not check the kind before hiding.
ShownInterface ShowMatchInterface(Match& match, const MatchInterface kind) {
    ShownInterface shown;
    switch (kind) {
        case MatchInterface::None:
        case MatchInterface::Game:  // built into the match by its responder template
            break;
        case MatchInterface::Plain:
            shown.Root = CreateMatchUI(&match)->GetGameObject();
            break;
    }
    // An event system is made only when none is current. Events therefore stays null when someone
    // else owns the one in use, and hiding this interface does not destroy it.
    if (shown.Root != nullptr && Engine::UI::EventSystem::Current() == nullptr) {
        shown.Events = Engine::GameObject::Create("EventSystem");
        shown.Events->AddComponent<Engine::UI::EventSystem>();
    }
    return shown;
}

// Takes the addresses of both members so that each can be cleared after its object is destroyed; a
// second call on the same struct then does nothing.
void HideMatchInterface(ShownInterface& shown) {
    for (Engine::GameObject** const object : {&shown.Root, &shown.Events}) {
        if (*object != nullptr) Engine::DestroyImmediate(*object);
        *object = nullptr;
    }
}

bool StartSound(const bool mute, const char* const program) {
    // Start returns an error text, empty on success. With mute set the && stops early, so no SDL
    // device is created at all and the silent path below is taken.
    const bool device = !mute && Engine::Audio::Start(std::make_unique<Engine::SdlAudioDevice>()).empty();
    if (!device) Engine::Audio::StartNull();
    // A mixer that fails to load is reported but does not stop the setup; the return value speaks
    // only of the device.
    if (const std::string error = Engine::Audio::LoadMixer("audio/Mixer"); !error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    }
    Engine::Audio::AttachToFrameLoop();
    Engine::GameObject* const shell = Engine::GameObject::Create("Sound");
    // The listener and mixer controller must outlive scene loads, since matches are loaded after
    // this.
    Engine::DontDestroyOnLoad(shell);
    shell->AddComponent<Engine::AudioListener>();
    auto* const mixer = shell->AddComponent<MixerController>();
    mixer->UseMixerSnapshots();
    mixer->SetMuted(mute);
    // The mixer waits in its transition state here; LoadAndStartMatch switches it to the in-game
    // one after the director's reset.
    mixer->SetInTransition();
    return device;
}

// Call this after the scene's sun and pitch have been built, because both are found by searching
// the live objects. Without settings, a weather controller or a loaded profile it changes nothing.
void LookAtTheWeather(Director& director, const bool night) {
    StadiumWeatherSettings* const settings = StadiumWeatherSettings::Instance();
    auto* const controller = dynamic_cast<StadiumWeatherController*>(director.WeatherController.Get());
    if (!settings || !controller || !controller->WeatherProfile()) return;
    for (Engine::Light* const light : Engine::Light::AllLights()) {
        if (light->Type() != Engine::LightType::Directional) continue;
        if (night) {
            light->SetIntensity(0.6f);  // floodlights: white, from high up, dimmer between their pools
            light->SetColor(Engine::Color(0.92f, 0.95f, 1.0f, 1.0f));
        }
        // Only the first directional light is taken as the sun; the break leaves later ones
        // untouched.
        settings->RealtimeLight = light;
        break;
    }
    // The drawn grass (the stadium's own "Pitch" object only knows where the lines are).
    for (Engine::MeshRenderer* const renderer : Engine::FindObjectsOfType<Engine::MeshRenderer>()) {
        if (renderer->GetGameObject()->Name() != "Pitch" || !renderer->SharedMaterial()) continue;
        // The weather's pitch textures carry the grass colour themselves.
        renderer->SharedMaterial()->SetColor("_Color", Engine::Color::white);
        renderer->SharedMaterial()->SetVector("_MainTex_ST", {16.0f, 24.0f, 0.0f, 0.0f});  // a tile every 5 m or so
        settings->PitchRenderer = renderer;
        break;
    }
    // Comes last so that the profile is applied with the light and the pitch renderer already in
    // place.
    settings->OnProfileLoaded(*controller->WeatherProfile());
}

// With no Pitch object loaded, the defaults of PitchSize stand: 35 m to each touch line and 50 m
// to each try line from the centre.
PitchSize FindPitchSize() {
    PitchSize pitch;
    if (const Pitch* const p = Engine::FindObjectOfType<Pitch>()) {
        pitch.TouchLineOffset = p->TouchLineOffset();
        pitch.TryLineOffset = p->TryLineOffset();
        pitch.DeadLineOffset = p->DeadLineOffset();
        pitch.GoalPostOffset = p->GoalPostOffset();
    }
    return pitch;
}

// The translator is set whatever the choice, even when the generators are absent. Choose Game once
// per root: each call appends another copy of the template to the list.
void AddMatchInterface(RootGenerator& root, const MatchInterface which) {
    // Side names on screen in the player's language.
    TeamDataExtensions::SetWorldTranslator(&Engine::Localisation::TranslationCopy);
    DirectorGenerator* const directors = root.DirectorGenerator.Get();
    MatchGenerator* const matches = directors ? directors->MatchGenerator.Get() : nullptr;
    if (!matches) return;
    switch (which) {
        case MatchInterface::None:
        case MatchInterface::Plain:  // shown over the match once it exists
            break;
        case MatchInterface::Game:
            matches->ResponderTemplates.push_back(
                Engine::ObjectTemplates::Get<MatchResponder>(MatchTemplates::kGameMatchUI));
            break;
    }
}

Director* LoadAndStartMatch(RootGenerator& root, const std::shared_ptr<DirectorData>& record) {
    // Three states: empty while loading, then true or false from the callback. If it is still
    // empty when the loader stops, value_or(false) below counts that as a failure.
    std::optional<bool> loaded;
    root.LoadMatch(record, [&loaded](const bool ok) { loaded = ok; });
    Engine::HeadlessDriver loader(1.0f / 30.0f);
    loader.RunUntil([&] { return loaded.has_value(); }, 3600);
    Director* const director = root.CurrentDirector();
    if (!loaded.value_or(false) || !director || !director->Match) return nullptr;
    // The director is passed as a parameter, not captured. The lambda object is a temporary that
    // is gone when the coroutine resumes, while parameters are kept in the coroutine's own frame.
    director->StartRoutine([](Director& d) -> Engine::Routine {
        co_yield d.DirectorReset();
        // The crowd watches once the match is ready, as the shell's match entry has it.
        if (Crowd* const crowd = Crowd::Instance()) crowd->OnMatchCreated(d.Match.Get());
        if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    }(*director));
    return director;
}

// Dropping the hold while the panel is up must not leave the engine's time frozen.
FullTimeHold::~FullTimeHold() { Release(); }

// Tries to put the panel up and freeze time. It returns false, with time left running, when there
// is no current match or no matching interface.
bool FullTimeHold::Show() {
    RootGenerator* const root = RootGenerator::Instance();
    Director* const director = root ? root->CurrentDirector() : nullptr;
    Match* const match = director ? director->Match.Get() : nullptr;
    if (match == nullptr) return false;
    if (kind_ == MatchInterface::Game) {
        GameMatchUI* const ui = Engine::FindObjectOfType<GameMatchUI>();
        // The interface found must belong to the director's current match, not to another one that
        // still has its objects alive.
        if (ui == nullptr || ui->Object.Get() != match) return false;
        ui->ShowHideOverlay("fulltime", true);
    } else if (kind_ == MatchInterface::Plain) {
        MatchUI* const ui = Engine::FindObjectOfType<MatchUI>();
        if (ui == nullptr) return false;
        ui->ShowHideOverlay("fulltime", true);
    } else {
        return false;
    }
    // The players stand still while it is read.
    Engine::Time::FreezeTime();
    // Remembers that this object did the freezing, so that Release undoes it once and never
    // unfreezes time it did not freeze.
    frozen_ = true;
    return true;
}

void FullTimeHold::Release() {
    if (frozen_) Engine::Time::UnfreezeTime();
    frozen_ = false;
}

// A small state machine driven by one call a frame. While the panel cannot be shown it answers
// false and tries again on the next call; once shown it answers true until a press, then resets.
// Stop asking after a dismissal, since a further call would show the panel again.
bool FullTimeHold::Held() {
    if (!shown_) {
        if (!Show()) return false;
        shown_ = true;
        return true;  // a key down this frame does not dismiss it yet
    }
    if (!frozen_) return false;
    using Engine::ControllerButton;
    using Engine::Input;
    using Engine::KeyCode;
    // Only presses that begin this frame count, so a key or finger held down since the final
    // whistle does not dismiss the summary.
    const bool pressed =
        Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) || Input::BackPressed() ||
        Input::GetControllerButtonDown(ControllerButton::South) || Input::GetControllerButtonDown(ControllerButton::East) ||
        Input::GetControllerButtonDown(ControllerButton::Start) ||
        std::any_of(Input::Touches().begin(), Input::Touches().end(),
                    [](const Engine::Touch& t) { return t.Phase == Engine::TouchPhase::Began; });
    if (!pressed) return true;
    Release();
    shown_ = false;  // ready for the next match
    return false;
}

namespace {

// Counts down in unscaled time, so a notice still goes away while FullTimeHold has time frozen.
// Destroying its own object takes the band and text below it too.
class ScreenNotice final : public Engine::Component {
public:
    float SecondsLeft = 0.0f;
    void Update() override {
        SecondsLeft -= Engine::Time::UnscaledDeltaTime();
        if (SecondsLeft <= 0.0f) Engine::Destroy(GetGameObject());
    }
};

}  // namespace

void ShowScreenNotice(const std::string& text, const float seconds) {
    using namespace Engine::UI;
    RectTransform* const canvasRect = CreateUIObject("Notice");
    Engine::GameObject* const root = canvasRect->GetGameObject();
    // A high sorting order puts the notice above canvases with lower ones.
    root->AddComponent<Canvas>()->SetSortingOrder(1000);
    root->AddComponent<ScreenNotice>()->SecondsLeft = seconds;
    RectTransform* const band = CreateUIObject("Band", root);
    // Anchors and pivot at the top centre make the position an offset from the top edge, with y
    // upwards: -96 puts the band's top 96 units down, and its bottom at 130.
    band->SetAnchorMin({0.5f, 1.0f});
    band->SetAnchorMax({0.5f, 1.0f});
    band->SetPivot({0.5f, 1.0f});
    band->SetAnchoredPosition({0.0f, -96.0f});  // below the score bar
    band->SetSizeDelta({640.0f, 34.0f});
    band->GetGameObject()->AddComponent<Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    RectTransform* const line = CreateUIObject("Text", band->GetGameObject());
    // Anchors at opposite corners with a zero size delta make the text fill the band, so it
    // follows any change to the band's size.
    line->SetAnchorMin({0.0f, 0.0f});
    line->SetAnchorMax({1.0f, 1.0f});
    line->SetSizeDelta({0.0f, 0.0f});
    Text* const label = line->GetGameObject()->AddComponent<Text>();
    label->SetFontSize(18);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Engine::Color(1.0f, 0.84f, 0.1f, 1.0f));
    label->SetText(text);
}

Engine::GameObject* ShowAssetProblems(const std::vector<std::string>& problems) {
    using namespace Engine::UI;
    RectTransform* const canvasRect = CreateUIObject("Asset problems");
    Engine::GameObject* const root = canvasRect->GetGameObject();
    root->AddComponent<Canvas>()->SetSortingOrder(1000);
    // Places a horizontally centred box by its distance down from the top, hence the negated y.
    // The rows all fit in the panel, which spans 40 to 680: the title ends at 100, the problems
    // run from 120 to 600 and the last line ends at 660.
    const auto box = [root](const char* name, const float top, const float height, const float width = 960.0f) {
        RectTransform* const rect = CreateUIObject(name, root);
        rect->SetAnchorMin({0.5f, 1.0f});
        rect->SetAnchorMax({0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, -top});
        rect->SetSizeDelta({width, height});
        return rect->GetGameObject();
    };
    const auto label = [&box](const char* name, const float top, const float height, const std::string& text,
                              const int32_t size, const Engine::Color& colour) {
        Text* const t = box(name, top, height)->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetAlignment(TextAnchor::UpperLeft);
        t->SetColor(colour);
        t->SetText(text);
    };
    box("Panel", 40.0f, 640.0f, 1000.0f)->AddComponent<Image>()->SetColor(Engine::Color(0.12f, 0.03f, 0.03f, 0.95f));
    label("Title", 60.0f, 40.0f, "The game cannot start: some of its files did not load.", 28, Engine::Color::white);
    std::string text;
    constexpr size_t kShown = 8;  // the rest are in the log
    // Entries are separated by a blank line, with none before the first. Eleven problems give
    // eight entries and then "(and 3 more in the log)"; exactly eight give no such line.
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += (i ? "\n\n" : "") + problems[i];
    if (problems.size() > kShown) text += "\n\n(and " + std::to_string(problems.size() - kShown) + " more in the log)";
    label("Problems", 120.0f, 480.0f, text, 16, Engine::Color(1.0f, 0.84f, 0.1f, 1.0f));
    label("Leave", 620.0f, 40.0f, "Press Enter or Escape to quit.", 20, Engine::Color::white);
    return root;
}

// The order matters: canvases are submitted after the scene so that they lie over it. The callback
// runs after each part, so the time between two calls is the cost of the later part.
void DrawFrame(Engine::UI::DrawList& canvases, const std::function<void(FramePart)>* const drawn) {
    Engine::RenderDevice& device = Engine::Graphics::Device();
    const auto cameras = Engine::Camera::AllCameras();
    // The first camera's background clears the frame, or black when there is no camera.
    device.BeginFrame(Engine::Screen::Width(), Engine::Screen::Height(),
                      cameras.empty() ? Engine::Color::black : cameras[0]->BackgroundColor());
    Engine::Graphics::RenderScene();
    if (drawn) (*drawn)(FramePart::Scene);
    Engine::UI::DrawCanvases(canvases);
    Engine::UI::SubmitDrawList(canvases, device);
    if (drawn) (*drawn)(FramePart::Canvases);
    device.EndFrame();
    if (drawn) (*drawn)(FramePart::Presented);
}

WindowPlatform::WindowPlatform(Engine::Window& window, Engine::SdlInputSource& input, const char* const program,
                               std::string screenshot, const int32_t frames)
    : window_(window), input_(input), program_(program), screenshot_(std::move(screenshot)), lastFrame_(frames) {}

double WindowPlatform::Now() {
    // The counter's zero point is arbitrary, so only differences between two readings mean
    // anything. WaitUntil expects a time from this same clock.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Unscaled time keeps input working while the match is frozen. The back key is checked after
// polling so that a press arriving this frame is seen.
void WindowPlatform::PollInput() {
    input_.Poll(Engine::Time::UnscaledDeltaTime());
    window_.SyncScreenSize();
    if (backKeyQuits_ && Engine::Input::BackPressed()) Engine::Application::Quit();
}

void WindowPlatform::Present() {
    ++frames_;
    // Frames count from 1, so a limit of 0 or less is never met. The loop quits at the limit even
    // when no screenshot was asked for, which gives a run of fixed length.
    if (frames_ == lastFrame_) {
        if (!screenshot_.empty()) {
            std::string error;
            // Read the picture before the window presents it; after a swap the back buffer's
            // contents can no longer be relied on. A failure is kept in failed_ for the caller to
            // ask about, and the frame is still shown.
            if (!Engine::SaveScreenshot(Engine::Graphics::Device(), window_.DrawableWidth(), window_.DrawableHeight(),
                                        screenshot_, error)) {
                std::fprintf(stderr, "%s: %s\n", program_, error.c_str());
                failed_ = true;
            }
        }
        Engine::Application::Quit();
    }
    window_.Present();
}

// Sleeps for most of the wait and spins through the rest, because SDL_Delay may oversleep. With
// 10.5 ms left it asks for 9 ms, then re-reads the clock in a loop for the remainder. A time
// already past returns at once.
void WindowPlatform::WaitUntil(const double time) {
    for (double now = Now(); now < time; now = Now()) {
        const double left = time - now;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

namespace {

// Straight-line distance in RGB, ignoring alpha. With components from 0 to 1 it runs from 0 to
// about 1.73, the distance from black to white.
float ColourDistance(const Engine::Color& a, const Engine::Color& b) {
    return Engine::Vector3(a.r - b.r, a.g - b.g, a.b - b.b).Magnitude();
}

// A player drawn with its own character needs no stand-in figure.
bool HasCharacter(const Player& player) { return player.GetComponent<CharacterPoser>() != nullptr; }

}  // namespace

MatchView::MatchView(Match& match, DemoScene& scene) : match_(match), scene_(scene) {
    // For example, reds of 1.0 and 0.8 with no green or blue are 0.2 apart, short of 0.3, so
    // neither kit colour is used. A light grey of 0.9 in each component is about 0.17 from white
    // and is refused as well.
    if (match.HomeTeam && match.HomeTeam->TeamData && match.AwayTeam && match.AwayTeam->TeamData) {
        const auto home = match.HomeTeam->TeamData->HomeKit();
        const auto away = match.AwayTeam->TeamData->AwayKit();
        // Kits too alike to tell apart (or plain white masks) keep the scene's own colours.
        if (home && away && ColourDistance(home->BaseColour, away->BaseColour) > 0.3f &&
            ColourDistance(home->BaseColour, Engine::Color::white) > 0.2f &&
            ColourDistance(away->BaseColour, Engine::Color::white) > 0.2f) {
            scene.SetSideColours(home->BaseColour, away->BaseColour);
        }
    }
}

// Figures 0 to 29 are for players and 30 is for the referee. Slots a side does not fill are hidden
// up to its end: a home side with 13 active players hides 13 and 14, and the away side starts at
// 15.
void MatchView::Frame(const float seconds) {
    int32_t index = 0;
    for (const TeamRef& team : {match_.HomeTeam, match_.AwayTeam}) {
        const int32_t side = team == match_.HomeTeam ? 0 : 1;
        if (team) {
            for (const Team::RosterPlayer& player : team->ActivePlayerList) {
                // Keeps players out of slot 30 however long the lists are.
                if (index >= 30) break;
                // A player with its own character still uses up a slot, but hidden; an empty
                // roster entry uses none.
                if (Player* const p = player.Get()) Place(index++, *p->GetTransform(), side, !HasCharacter(*p));
            }
        }
        while (index < (side + 1) * 15) scene_.SetFigure(index++, Engine::Vector3::zero, 0.0f, side, false);
    }
    if (match_.Referee.Get() != nullptr) {
        PlaceReferee(seconds);
    } else {
        scene_.SetFigure(30, Engine::Vector3::zero, 0.0f, 2, false);
    }
    if (match_.Ball) scene_.SetBall(match_.Ball->GetTransform()->Position());
    // Runs after all the positions are set, since the scene works out limb movement from how far
    // the figures have moved.
    scene_.Update(seconds);
}

// Keeps the figure at an offset from the ball. With the ball at (10, -20) in x and z, the target
// is (3, -16): 7 m towards the middle and 4 m towards halfway.
void MatchView::PlaceReferee(const float seconds) {
    constexpr float kBeside = 7.0f;   // metres to the side of the ball, towards the middle
    constexpr float kBehind = 4.0f;   // and back towards the halfway line
    constexpr float kJogSpeed = 7.0f;  // metres a second
    Engine::Vector3 ball = match_.Ball ? match_.Ball->GetTransform()->Position() : Engine::Vector3::zero;
    ball.y = 0.0f;
    const float across = ball.x > 0.0f ? -kBeside : kBeside;
    const float back = ball.z > 0.0f ? -kBehind : kBehind;
    const Engine::Vector3 target(ball.x + across, 0.0f, ball.z + back);
    // The first call puts the figure straight on the target; later ones limit its step, to 0.14 m
    // for a frame of 0.02 s. When the ball crosses the middle the target jumps about 14 m to the
    // other side, and the limit turns that into a run of about two seconds. Negative time counts
    // as no step.
    refereeAt_ = refereePlaced_ ? Engine::Vector3::MoveTowards(refereeAt_, target, kJogSpeed * std::max(seconds, 0.0f))
                                : target;
    refereePlaced_ = true;
    // Yaw is measured from +z towards +x, so x comes first in Atan2. From (3, -16) to a ball at
    // (10, -20) the differences are 7 and -4, giving about 120 degrees.
    const float facing = Engine::Mathf::Atan2(ball.x - refereeAt_.x, ball.z - refereeAt_.z) * Engine::Mathf::Rad2Deg;
    scene_.SetFigure(30, refereeAt_, facing, 2, true);
}

void MatchView::Place(const int32_t index, const Engine::Transform& t, const int32_t side, const bool shown) {
    Engine::Vector3 at = t.Position();
    at.y = 0.0f;
    scene_.SetFigure(index, at, t.EulerAngles().y, side, shown);
}

}  // namespace Viewer
