/*
 * Moves the game between the menus, a match and a set of dummy scenes while a splash or loading
 * screen covers the change. The public load calls pass through Begin, which refuses a request
 * while another runs, and then start a routine that works over many frames: show the screen,
 * unload the old scenes, load the new ones, run the finish action, hide the screen. Problems go to
 * Fail, and _lastError keeps the first of them. A match or dummy set that cannot be loaded ends in
 * the menu transition instead. _inStadiumScene tells that transition whether there is a match to
 * take down.
 */
#include "shell/BetterSceneLoader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "assembly/MatchAssembly.h"
#include "crowd_audio/Crowd.h"
#include "crowd_audio/MixerController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "match/BetterSceneLoader.h"
#include "match/Director.h"
#include "presentation/MeshPool.h"
#include "team_badges/TeamBadges.h"

namespace Halyard {

using RugbyBase::MixerController;
using RugbyBase::RootGenerator;

// Raised near the end of TransitionToGame, after the director's reset and while the screen is
// still up.
Engine::Event<RugbyBase::Director&>& BetterSceneLoader::OnGameLoaded() {
    static Engine::WorldLocal<Engine::Event<RugbyBase::Director&>> event;
    return *event;
}

// Raised before UnloadMatch is called, so handlers run ahead of the match being taken down.
Engine::Event<>& BetterSceneLoader::OnGameUnloading() {
    static Engine::WorldLocal<Engine::Event<>> event;
    return *event;
}

void BetterSceneLoader::Awake() {
    // The first transition shows the splash screen, and EndTransition then clears this flag for
    // good.
    _useSplashScreen = true;
    *_instance = Engine::Ref<BetterSceneLoader>(this);
    if (Engine::GameObject* const loading = LoadingScreen.Get()) loading->SetActive(false);
}

void BetterSceneLoader::OnDestroy() {
    // Another loader may have put itself here in its own Awake, and its entry must stay.
    if (_instance->Get() == this) *_instance = {};
}

// Follows the loading screen and not _transitioning, so it does not report the first transition,
// which runs behind the splash screen.
bool BetterSceneLoader::IsLoading() const {
    const Engine::GameObject* const loading = LoadingScreen.Get();
    return loading && loading->ActiveInHierarchy();
}

// The objects are kept by the RugbyBase loader and destroyed in TransitionToMenuScene when a match
// is left.
void BetterSceneLoader::AddObjectToDestroyOnEndGame(Engine::Object* const object) {
    RugbyBase::BetterSceneLoader::Instance().AddObjectToDestroyOnEndGame(object);
}

bool BetterSceneLoader::Begin() {
    if (_transitioning) {
        Engine::Log::Warning("A scene transition is already running; the request is refused.");
        return false;
    }
    // Set before the routine is started, so a second request in the same frame is refused too.
    _transitioning = true;
    // Cleared only for an accepted request, so the error of the last transition can be read until
    // the next one begins.
    _lastError.clear();
    return true;
}

void BetterSceneLoader::Fail(std::string error) {
    Engine::Log::Error(error);
    // The first error is kept because later ones are often its results; each one is still logged.
    if (_lastError.empty()) _lastError = std::move(error);
}

std::function<void()> BetterSceneLoader::FrontEndFinish(const int32_t exitCode) {
    return [this, exitCode] { OnFrontEndLoaded.Invoke(exitCode); };
}

bool BetterSceneLoader::LoadIntoFrontEnd(std::string frontEndSceneName, const int32_t exitCode) {
    if (!Begin()) return false;
    StartRoutine(TransitionToMenuScene(std::move(frontEndSceneName), FrontEndFinish(exitCode)));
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
    // Begin has already set this for a direct request. A failed game or dummy transition enters
    // the menu transition without Begin and passes here a second time, which changes nothing.
    _transitioning = true;
    Engine::GameObject* const screen = _useSplashScreen ? SplashScreen.Get() : LoadingScreen.Get();
    if (screen) screen->SetActive(true);
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInTransition();
}

void BetterSceneLoader::EndTransition() {
    // The splash screen serves once: it is destroyed and its reference emptied, and later
    // transitions use the loading screen.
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
    // Cleared last, so no new request is accepted before the screen is down and the collection has
    // run.
    _transitioning = false;
}

// The build has failed, or the match and its crowd are there.
bool BetterSceneLoader::MatchReady(const std::optional<bool>& built) {
    // A reported failure ends the wait at once instead of letting it run to the time limit. A
    // reported success is not enough, since the director and the crowd must be there as well.
    if (built.has_value() && !*built) return true;
    const RootGenerator* const root = RootGenerator::Instance();
    return root && root->CurrentDirector() && RugbyBase::Crowd::Instance();
}

bool BetterSceneLoader::TimedOut(const float start, const std::string_view what) {
    // Unscaled time keeps the limit running while game time is slowed or stopped. A true result
    // has already recorded the error, so callers stop waiting at the first one.
    if (Engine::Time::UnscaledTime() - start <= TransitionTimeLimit) return false;
    Fail(std::string(what) + " did not finish within " + std::to_string(static_cast<int>(TransitionTimeLimit)) + " s.");
    return true;
}

// Returns nothing to its caller: a failure shows only in _lastError. An empty name is accepted and
// loads nothing.
Engine::Routine BetterSceneLoader::LoadScene(std::string sceneName) {
    if (sceneName.empty()) co_return;
    if (!Engine::SceneManager::IsRegistered(sceneName)) {
        Fail("The scene '" + sceneName + "' does not exist.");
        co_return;
    }
    // Additive loading leaves the scenes already present in place, so the old ones have to be
    // removed by UnloadActiveScenes.
    const Engine::AsyncOperationPtr load = Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    const std::string what = "Loading the scene '" + sceneName + "'";
    const float start = Engine::Time::UnscaledTime();
    bool ok = true;
    while (ok && !load->IsDone()) {
        if (TimedOut(start, what)) ok = false;
        else co_yield Engine::NextFrame;
    }
    // Only a scene that finished loading is listed, and this list is what the next transition
    // unloads.
    if (ok) _activeSceneNames.push_back(std::move(sceneName));
}

Engine::Routine BetterSceneLoader::UnloadActiveScenes() {
    for (const std::string& name : _activeSceneNames) {
        // A scene that is already gone needs no unloading and is passed over.
        if (!Engine::SceneManager::GetSceneByName(name).IsValid()) continue;
        const Engine::AsyncOperationPtr unload = Engine::SceneManager::UnloadSceneAsync(name);
        const std::string what = "Unloading the scene '" + name + "'";
        // Started afresh for each scene, so the time limit holds for one scene and not for the
        // whole list. After a timeout the loop goes on to the next name.
        const float start = Engine::Time::UnscaledTime();
        while (!unload->IsDone() && !TimedOut(start, what)) co_yield Engine::NextFrame;
    }
    _activeSceneNames.clear();
    // The pool is emptied after the scenes are unloaded and before the search for unused assets,
    // so that what the scenes and the pool held can be released.
    RugbyBase::MeshPool::DestroyPooledMeshes();
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    Engine::Memory::CollectGarbage();
}

Engine::Routine BetterSceneLoader::TransitionToMenuScene(std::string sceneName, std::function<void()> finishAction) {
    StartTransition();
    // Gives the screen a frame to appear before the heavy work starts.
    co_yield Engine::NextFrame;
    if (_inStadiumScene) {
        OnGameUnloading().Invoke();
        if (RootGenerator* const root = RootGenerator::Instance()) {
            root->UnloadMatch();
            const float start = Engine::Time::UnscaledTime();
            // The generator and its director are looked up again each frame because either may
            // vanish during the unload. After a timeout the way to the menus continues, with the
            // error recorded.
            while (RootGenerator::Instance() && RootGenerator::Instance()->CurrentDirector() && !TimedOut(start, "Unloading the match")) {
                co_yield Engine::NextFrame;
            }
        }
        RugbyBase::BetterSceneLoader::Instance().DestroyObjectsOnEndGame();
        RugbyBase::TeamBadges::ReleaseInGameBadgeSprites();
        // Cleared so that a later change from menu to menu does not try to take down a match.
        _inStadiumScene = false;
    }
    co_yield Engine::NextFrame;
    co_yield UnloadActiveScenes();
    Engine::Routine load = LoadScene(std::move(sceneName));
    co_yield std::move(load);
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    // Runs while the transition still counts as running, so a load requested by a handler of
    // OnFrontEndLoaded is refused by Begin.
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
        // The callback shares ownership of the result, so an answer that comes after the time
        // limit still has somewhere to be written.
        root->LoadMatch(directorData, [built](const bool success) { *built = success; });
        const float start = Engine::Time::UnscaledTime();
        while (ok && !MatchReady(*built)) {
            if (TimedOut(start, "Building the match")) ok = false;
            else co_yield Engine::NextFrame;
        }
        // MatchReady is also true for a failed build, so the two outcomes are told apart here.
        // After a timeout ok is already false and this second error is not added.
        if (ok && built->has_value() && !**built) {
            Fail("The match could not be loaded: its stadium '" + directorData->SceneOptions.StadiumSceneName +
                 "' or its sides could not be built.");
            ok = false;
        }
    }
    if (!ok) {
        // Back to the menus, which show the error; whatever was built is taken down.
        if (root && root->CurrentDirector()) _inStadiumScene = true;
        // Started directly and not through LoadIntoFrontEnd, whose Begin would refuse it. This
        // also leaves _lastError uncleared for the menus.
        Engine::Routine back = TransitionToMenuScene(kFrontEndScene, FrontEndFinish(0));
        co_yield std::move(back);
        co_return;
    }
    RugbyBase::Director* const director = root->CurrentDirector();
    Engine::Routine reset = director->DirectorReset();
    co_yield std::move(reset);
    _inStadiumScene = true;
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    // Frames have passed since the director was first fetched, so it is looked up again before
    // handlers receive it.
    if (RugbyBase::Director* const built_director = root->CurrentDirector()) OnGameLoaded().Invoke(*built_director);
    // Holds the screen for another half second after the handlers of OnGameLoaded have run.
    co_yield Engine::WaitForSeconds{0.5f};
    if (finishAction) finishAction();
    EndTransition();
    co_yield Engine::NextFrame;
}

Engine::Routine BetterSceneLoader::TransitionToDummyGame(std::vector<std::string> sceneNames, std::function<void()> finishAction) {
    StartTransition();
    co_yield Engine::NextFrame;
    co_yield UnloadActiveScenes();
    // A failed scene does not stop the loop, so each missing scene of the set is logged before the
    // check below.
    for (std::string& name : sceneNames) {
        Engine::Routine load = LoadScene(std::move(name));
        co_yield std::move(load);
    }
    // Begin emptied the error, so any text here comes from this transition, a timeout while
    // unloading the old scenes included.
    if (!_lastError.empty()) {
        // A scene of the set is missing: back to the menus, which show the error.
        Engine::Routine back = TransitionToMenuScene(kFrontEndScene, FrontEndFinish(0));
        co_yield std::move(back);
        co_return;
    }
    Engine::Memory::UnloadUnusedAssets();
    co_yield Engine::NextFrame;
    if (finishAction) finishAction();
    // Only the mixer is told of a game. _inStadiumScene is not set and OnGameLoaded is not raised,
    // so a later return to the menus skips the match teardown.
    if (MixerController* const mixer = MixerController::Instance()) mixer->SetInGame();
    EndTransition();
    co_yield Engine::NextFrame;
}

}  // namespace Halyard
