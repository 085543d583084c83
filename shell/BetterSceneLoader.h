#pragma once
// BetterSceneLoader: changes what is loaded on top of the base scene "SceneLoader". Three
// destinations: a menu scene (the front end), the real match (through the match root
// generator) and the dummy match built from plain scenes. Every transition shows a loading
// screen (the splash screen the first time), unloads the scenes it loaded before, loads the
// next set additively, frees unreferenced assets, switches the mixer, hides the screen and
// collects.
//
// One transition at a time: a request while one runs is refused (false, with a warning), so a
// second press of a button that leaves the front end cannot start a second transition. Every
// wait has a time limit (TransitionTimeLimit seconds of unscaled time): a scene that never
// loads, or a match that is never built, ends the transition with LastError() set, and a game
// transition that failed returns to the front end, which shows the error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace Engine {
class GameObject;
class Object;
}  // namespace Engine
namespace RugbyBase {
class Director;
class DirectorData;
}  // namespace RugbyBase

namespace Halyard {

class BetterSceneLoader : public Engine::Component {
public:
    using FrontEndLoadedEvent = Engine::Event<int32_t>;

    static constexpr const char* kFrontEndScene = "FrontEnd";
    static constexpr float kDefaultTimeLimit = 60.0f;

    Engine::Ref<Engine::GameObject> LoadingScreen;
    Engine::Ref<Engine::GameObject> SplashScreen;
    FrontEndLoadedEvent OnFrontEndLoaded;
    // Heard by the application's match view: the built match before the loading screen goes,
    // and the match about to be taken down.
    static Engine::Event<RugbyBase::Director&>& OnGameLoaded();
    static Engine::Event<>& OnGameUnloading();
    float TransitionTimeLimit = kDefaultTimeLimit;

    static BetterSceneLoader* Instance() { return _instance->Get(); }

    bool IsLoading() const;
    bool IsTransitioning() const { return _transitioning; }
    bool InStadiumScene() const { return _inStadiumScene; }
    const std::vector<std::string>& ActiveSceneNames() const { return _activeSceneNames; }
    // The last transition's failure ("" after one that worked); kept until the next transition.
    const std::string& LastError() const { return _lastError; }

    void AddObjectToDestroyOnEndGame(Engine::Object* object);

    // False (nothing starts) while a transition runs.
    bool LoadIntoFrontEnd(std::string frontEndSceneName, int32_t exitCode);
    bool LoadIntoDummyGame(std::vector<std::string> dummySceneNames);
    bool LoadIntoGame(std::shared_ptr<RugbyBase::DirectorData> directorData);

    Engine::Routine TransitionToMenuScene(std::string sceneName, std::function<void()> finishAction);
    Engine::Routine TransitionToDummyGame(std::vector<std::string> sceneNames, std::function<void()> finishAction);
    Engine::Routine TransitionToGame(std::shared_ptr<RugbyBase::DirectorData> directorData, std::function<void()> finishAction);
    Engine::Routine UnloadActiveScenes();
    Engine::Routine LoadScene(std::string sceneName);

    void StartTransition();
    void EndTransition();

    void Awake() override;
    void OnDestroy() override;

private:
    // True (with the error set) once a wait begun at `start` has run past the time limit.
    bool TimedOut(float start, std::string_view what);
    static bool MatchReady(const std::optional<bool>& built);
    std::function<void()> FrontEndFinish(int32_t exitCode);
    bool Begin();
    void Fail(std::string error);

    std::vector<std::string> _activeSceneNames;
    bool _inStadiumScene = false;
    bool _useSplashScreen = true;
    bool _transitioning = false;
    std::string _lastError;
    static inline Engine::WorldLocal<Engine::Ref<BetterSceneLoader>> _instance;
};

}  // namespace Halyard
