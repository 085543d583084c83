#include "shell/BetterSceneLoader.h"

#include <utility>

#include "assembly/MatchAssembly.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/MixerController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "match/BetterSceneLoader.h"
#include "match/Director.h"
#include "presentation/MeshPool.h"

namespace Halyard {

using RugbyBase::MixerController;
using RugbyBase::RootGenerator;

Engine::Event<RugbyBase::Director&>& BetterSceneLoader::OnGameLoaded() {
    static Engine::Event<RugbyBase::Director&> event;
    return event;
}

Engine::Event<>& BetterSceneLoader::OnGameUnloading() {
    static Engine::Event<> event;
    return event;
}

void BetterSceneLoader::Awake() {
    _useSplashScreen = true;
    _instance = Engine::Ref<BetterSceneLoader>(this);
    if (Engine::GameObject* const loading = LoadingScreen.Get()) loading->SetActive(false);
}

void BetterSceneLoader::OnDestroy() {
    if (_instance.Get() == this) _instance = {};
}

bool BetterSceneLoader::IsLoading() const {
    const Engine::GameObject* const loading = LoadingScreen.Get();
    return loading && loading->ActiveInHierarchy();
}

void BetterSceneLoader::AddObjectToDestroyOnEndGame(Engine::Object* const object) {
    RugbyBase::BetterSceneLoader::Instance().AddObjectToDestroyOnEndGame(object);
}

bool BetterSceneLoader::Begin() {
    if (_transitioning) {
        Engine::Log::Warning("A scene transition is already running; the request is refused.");
        return false;
    }
    _transitioning = true;
    _lastError.clear();
    return true;
}

void BetterSceneLoader::Fail(std::string error) {
    Engine::Log::Error(error);
    if (_lastError.empty()) _lastError = std::move(error);
}

bool BetterSceneLoader::LoadIntoFrontEnd(std::string frontEndSceneName, const int32_t exitCode) {
    if (!Begin()) return false;
    StartRoutine(TransitionToMenuScene(std::move(frontEndSceneName), [this, exitCode] { OnFrontEndLoaded.Invoke(exitCode); }));
    return true;
}

bool BetterSceneLoader::LoadIntoDummyGame(std::vector<std::string> dummySceneNames) {
    if (!Begin()) return false;
    StartRoutine(TransitionToDummyGame(std::move(dummySceneNames), {}));
    return true;
}

bool BetterSceneLoader::LoadIntoGame(std::shared_ptr<RugbyBase::DirectorData> directorData) {
    if (!Begin()) return false;
    StartRoutine(TransitionToGame(std::move(directorData), {}));
    return true;
}

void BetterSceneLoader::StartTransition() {
    _transitioning = true;
    Engine::GameObject* const screen = _useSplashScreen ? SplashScreen.Get() : LoadingScreen.Get();
    if (screen) screen->SetActive(true);
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInTransition();
}

void BetterSceneLoader::EndTransition() {
    if (_useSplashScreen) {
        _useSplashScreen = false;
        if (Engine::GameObject* const splash = SplashScreen.Get()) {
            splash->SetActive(false);
            Engine::Destroy(splash);
        }
        SplashScreen = {};
    } else if (Engine::GameObject* const loading = LoadingScreen.Get()) {
        loading->SetActive(false);
    }
    Engine::Memory::CollectGarbage();
    _transitioning = false;
}

Engine::Routine BetterSceneLoader::WaitBounded(std::function<bool()> done, std::string what, bool& ok) {
    const float start = Engine::Time::UnscaledTime();
    while (!done()) {
        if (Engine::Time::UnscaledTime() - start > TransitionTimeLimit) {
            Fail(what + " did not finish within " + std::to_string(static_cast<int>(TransitionTimeLimit)) + " s.");
            ok = false;
            co_return;
        }
        co_yield Engine::NextFrame;
    }
}

Engine::Routine BetterSceneLoader::LoadScene(std::string sceneName) {
    if (sceneName.empty()) co_return;
    if (!Engine::SceneManager::IsRegistered(sceneName)) {
        Fail("The scene '" + sceneName + "' does not exist.");
        co_return;
    }
    const Engine::AsyncOperationPtr load = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    bool ok = true;
    co_yield WaitBounded([load] { return load->IsDone(); }, "Loading the scene '" + sceneName + "'", ok);
    if (ok) _activeSceneNames.push_back(std::move(sceneName));
}

Engine::Routine BetterSceneLoader::UnloadActiveScenes() {
    for (const std::string& name : _activeSceneNames) {
        if (!Engine::SceneManager::GetSceneByName(name).IsValid()) continue;
        const Engine::AsyncOperationPtr unload = Engine::SceneManager::UnloadSceneAsync(name);
        bool ok = true;
        co_yield WaitBounded([unload] { return unload->IsDone(); }, "Unloading the scene '" + name + "'", ok);
    }
    _activeSceneNames.clear();
    RugbyBase::MeshPool::DestroyPooledMeshes();
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    Engine::Memory::CollectGarbage();
}

Engine::Routine BetterSceneLoader::TransitionToMenuScene(std::string sceneName, std::function<void()> finishAction) {
    StartTransition();
    co_yield Engine::NextFrame;
    if (_inStadiumScene) {
        OnGameUnloading().Invoke();
        if (RootGenerator* const root = RootGenerator::Instance()) {
            root->UnloadMatch();
            bool ok = true;
            co_yield WaitBounded([] { return !RootGenerator::Instance() || !RootGenerator::Instance()->CurrentDirector(); },
                                 "Unloading the match", ok);
        }
        RugbyBase::BetterSceneLoader::Instance().DestroyObjectsOnEndGame();
        _inStadiumScene = false;
    }
    co_yield Engine::NextFrame;
    co_yield UnloadActiveScenes();
    co_yield LoadScene(std::move(sceneName));
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    if (finishAction) finishAction();
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInMenu();
    EndTransition();
    co_yield Engine::NextFrame;
}

Engine::Routine BetterSceneLoader::TransitionToGame(std::shared_ptr<RugbyBase::DirectorData> directorData,
                                                    std::function<void()> finishAction) {
    StartTransition();
    co_yield Engine::NextFrame;
    co_yield UnloadActiveScenes();
    RootGenerator* const root = RootGenerator::Instance();
    // Told when the build fails (a missing stadium, a broken record) as well as when it ends.
    auto built = std::make_shared<std::optional<bool>>();
    bool ok = root != nullptr && directorData != nullptr;
    if (!ok) Fail(root ? "The match has no set-up." : "There is no match root generator.");
    if (ok) {
        root->LoadMatch(directorData, [built](const bool success) { *built = success; });
        co_yield WaitBounded(
            [built] {
                const RootGenerator* const r = RootGenerator::Instance();
                return (built->has_value() && !**built) ||
                       (r && r->CurrentDirector() && RugbyBase::Crowd::Instance());
            },
            "Building the match", ok);
        if (ok && built->has_value() && !**built) {
            Fail("The match could not be loaded: its stadium '" + directorData->SceneOptions.StadiumSceneName +
                 "' or its sides could not be built.");
            ok = false;
        }
    }
    if (!ok) {
        // Back to the menus, which show the error; whatever was built is taken down.
        if (root && root->CurrentDirector()) _inStadiumScene = true;
        co_yield TransitionToMenuScene(kFrontEndScene, [this] { OnFrontEndLoaded.Invoke(0); });
        co_return;
    }
    RugbyBase::Director* const director = root->CurrentDirector();
    co_yield director->DirectorReset();
    _inStadiumScene = true;
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    if (RugbyBase::Director* const built_director = root->CurrentDirector()) OnGameLoaded().Invoke(*built_director);
    co_yield Engine::WaitForSeconds{0.5f};
    if (finishAction) finishAction();
    EndTransition();
    co_yield Engine::NextFrame;
}

Engine::Routine BetterSceneLoader::TransitionToDummyGame(std::vector<std::string> sceneNames, std::function<void()> finishAction) {
    StartTransition();
    co_yield Engine::NextFrame;
    co_yield UnloadActiveScenes();
    for (std::string& name : sceneNames) co_yield LoadScene(std::move(name));
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    if (finishAction) finishAction();
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    EndTransition();
    co_yield Engine::NextFrame;
}

}  // namespace Halyard
