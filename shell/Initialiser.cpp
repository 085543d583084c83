/*
 * Runs the start-up as a chain of scenes and defines what each of them contains.
 * RegisterShellScenes has to come before StartShell, because the scenes are loaded by name.
 * PreInitialiser asks for the second scene, and Initialiser then prepares settings, storage and
 * sound before its routine loads the base scene and hands over to BetterSceneLoader. A failure of
 * the cloud service is logged and the run goes on with a store in memory, while a base scene that
 * does not arrive in time ends the run.
 */
#include "shell/Initialiser.h"

#include "shell/DummyGame.h"

#include "shell/PlatformScores.h"

#include <climits>
#include <exception>
#include <filesystem>
#include <utility>

#include "assembly/MatchAssembly.h"
#include "audio/Audio.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "bridge/MainThreadDispatcher.h"
#include "bridge/NativeLibrary.h"
#include "engine/ExecutablePath.h"
#include "crowd_audio/MixerController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "saves/SettingsData.h"
#include "shell/BetterSceneLoader.h"
#include "shell/CloudInterface.h"
#include "shell/FrontEndShell.h"
#include "shell/MenuSoundController.h"
#include "shell/SceneLoader.h"
#include "shell/ShellScreens.h"
#include "shell/ShellServices.h"
#include "shell/ShellSettings.h"

namespace Halyard {

// ---- [PreInitialiser]

void PreInitialiser::Awake() {
    // After the frame's drawing: the first scene has been on screen once.
    _drawn = Engine::Loop::AddHook(Engine::FramePhase::Drawing, [this] { OnPostRender(); }, INT_MAX);
}

// The hook's function captures this component, so it has to be removed before the component is
// gone.
void PreInitialiser::OnDestroy() { Engine::Loop::RemoveHook(_drawn); }

// The hook fires after each drawn frame until this component is destroyed, so the flag keeps the
// scene from being requested twice.
void PreInitialiser::OnPostRender() {
    if (_loading) return;
    _loading = true;
    Engine::Log::Info("Start-up: loading the scene 'Initialiser'.");
    Engine::SceneManager::LoadScene("Initialiser");
}

// ---- [Initialiser]

void Initialiser::Start() {
    try {
        LoadStoredPreferences();
        CloudInterface::StartService();
        CloudInterface::SetCloudActive();
    } catch (const std::exception& error) {
        // Without the service library nothing can be stored: the run goes on with the defaults
        // in memory, and says so.
        static Championship::MemoryGameStateStore offline;
        // The store is static because just its address is handed over, and it has to outlive this
        // call.
        ShellServices::SetStore(&offline);
        Engine::Log::Error(std::string("The cloud service could not be started (") + error.what() +
                           "); settings and records are not stored this run.");
        // The settings are read again, this time with the memory store in place, since the
        // exception may have cut the first read short.
        LoadStoredPreferences();
    }
    // Loading 'SceneLoader' replaces the scene this object was built in. Without this call the
    // waiting routine and the pump in Update would go with it.
    Engine::DontDestroyOnLoad(GetGameObject());
    if (RootGeneratorTemplate) {
        if (RugbyBase::RootGenerator* const root = RootGeneratorTemplate()) Engine::DontDestroyOnLoad(root->GetGameObject());
    }
    // Comes after the preferences are loaded, as SoundOn is taken from them.
    if (RugbyBase::MixerController* const mixer = RugbyBase::MixerController::Instance()) mixer->SetMuted(!SettingsData::Instance().SoundOn);
    StartRoutine(SetupSceneLoader());
}

void Initialiser::Update() {
    if (Lattice::Helpers::MainThreadDispatcher* const dispatcher = LatticeThreadObject.Get()) dispatcher->UpdateNative();
}

Engine::Routine Initialiser::SetupSceneLoader() {
    Engine::Log::Info("Start-up: loading the scene 'SceneLoader'.");
    const Engine::AsyncOperationPtr load = Engine::SceneManager::LoadSceneAsync("SceneLoader");
    // Unscaled time keeps the limit running even when the time scale is 0.
    const float start = Engine::Time::UnscaledTime();
    // Both conditions are needed: the lines after the loop call the loader through Instance(),
    // which must not be null by then.
    while (!load->IsDone() || !BetterSceneLoader::Instance()) {
        // The limit has to be exceeded, so at exactly 60 s the loop waits one more frame. The
        // message below spells out the 60 itself and must be changed along with the constant.
        if (Engine::Time::UnscaledTime() - start > kSceneLoaderTimeLimit) {
            // Nothing can be shown without the base scene: say so and stop.
            Engine::Log::Error("Start-up failed: the scene 'SceneLoader' did not load within 60 s.");
            _failed = true;
            Engine::Application::Quit();
            co_return;
        }
        co_yield Engine::NextFrame;
    }
    Engine::Log::Info("Start-up: opening the scene 'FrontEnd'.");
    BetterSceneLoader::Instance()->LoadIntoFrontEnd(BetterSceneLoader::kFrontEndScene, 0);
}

// ---- [Scenes]

namespace {

constexpr const char* kClickSound = "audio/ui/Click";

// The front end's click, one source per sample type in their order, kept across scene loads.
void CreateMenuSounds() {
    Engine::GameObject* const object = Engine::GameObject::Create("Menu sounds");
    Engine::DontDestroyOnLoad(object);
    Engine::AudioSource* const click = object->AddComponent<Engine::AudioSource>();
    const Engine::AudioClipResult clip = Engine::AudioClip::Load(kClickSound);
    // A missing sound is not fatal: the error is logged and the object is still completed.
    if (!clip) Engine::Log::Error(clip.Error());
    click->SetClip(clip.Clip());
    click->SetOutputAudioMixerGroup(Engine::Audio::Mixer().FindGroup("Interface"));
    object->AddComponent<MenuSoundController>();
}

}  // namespace

// The builders run long after this function has returned, so they capture copies of the fields
// they need instead of referring to `config`.
void RegisterShellScenes(ShellConfig config) {
    Engine::SceneManager::RegisterScene("Start", [] {
        Engine::GameObject* const camera = Engine::GameObject::Create("Start camera");
        camera->AddComponent<PreInitialiser>();
        CreateSplashScreen(nullptr);
    });
    Engine::SceneManager::RegisterScene("Initialiser", [root = config.RootGeneratorTemplate] {
        Engine::GameObject* const object = Engine::GameObject::Create("Initialiser");
        Initialiser* const initialiser = object->AddComponent<Initialiser>();
        // Both fields are set after AddComponent, so Initialiser may rely on them from Start
        // onwards but not in an Awake.
        initialiser->LatticeThreadObject = Engine::Ref<Lattice::Helpers::MainThreadDispatcher>(Lattice::Helpers::MainThreadDispatcher::Instance());
        initialiser->RootGeneratorTemplate = root;
        CreateSplashScreen(nullptr);
    });
    Engine::SceneManager::RegisterScene("SceneLoader", [] {
        Engine::GameObject* const object = Engine::GameObject::Create("Scene loader");
        // The earlier scenes' splash screens go when those scenes are replaced, so this scene
        // builds its own.
        Engine::GameObject* const splash = CreateSplashScreen(nullptr);
        Engine::GameObject* const loading = CreateLoadingScreen(nullptr);
        BetterSceneLoader* const loader = object->AddComponent<BetterSceneLoader>();
        loader->SplashScreen = Engine::Ref<Engine::GameObject>(splash);
        loader->LoadingScreen = Engine::Ref<Engine::GameObject>(loading);
        loading->SetActive(false);
        object->AddComponent<SceneLoader>();
        CreateMenuSounds();
    });
    Engine::SceneManager::RegisterScene(BetterSceneLoader::kFrontEndScene, [builder = config.FrontEndBuilder, menus = config.FrontEndMenus,
                                                                        version = config.Version, dummy = config.DummyMatchButton] {
        // The application's part of the scene is built first and the shell's bar and menus are
        // added after it. An empty builder is skipped.
        if (builder) builder();
        BuildFrontEndShell(version, menus, dummy);
    });
    RegisterDummyGameScenes();
}

void StartShell() {
    // Built beside the programs: <build>/native next to <build>/apps.
    const std::filesystem::path native = std::filesystem::path(Engine::ExecutableDirectory()) / ".." / "native";
    // With an error code, exists() reports a path it cannot examine as false instead of throwing,
    // and the default search directory then stays in force.
    std::error_code error;
    if (std::filesystem::exists(native / Lattice::Native::LibraryFileName(), error)) Lattice::Native::SetSearchDirectory(native.string());
    // The platform's scores service, unless one was handed in (tests hand in their own).
    if (ShellServices::PrimaryScoresService() == nullptr) ShellServices::SetPrimaryScoresService(&PlatformScores::Instance());
    Engine::SceneManager::LoadScene("Start");
}

}  // namespace Halyard
