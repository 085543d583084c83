#pragma once
// Engine::Scene and Engine::SceneManager: scenes by name, built by registered builders.
//
//   SceneManager::RegisterScene("Stadium", [] { GameObject::Create("Root")->AddComponent<...>(); });
//   SceneManager::LoadScene("FrontEnd");                            // replaces every loaded scene
//   AsyncOperationPtr op = SceneManager::LoadSceneAsync("Stadium", LoadSceneMode::Additive);
//   co_yield op;                                                    // in a routine: until loaded
//   SceneManager::SetActiveScene(SceneManager::GetSceneByName("Stadium"));
//   co_yield SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene());
//
// Timing: scene work happens at the end of the frame, after deferred destruction (or at the
// end of the next frame when asked between frames), one operation at a time in the order
// asked. LoadScene completes at the end of that frame. An asynchronous load reports 0.9
// at the end of its first frame and builds the scene at the end of the next frame in which
// its activation is allowed (progress 1, done, Completed raised). An unload completes at
// the end of its frame.
// Building: objects a builder creates belong to the scene being built; their Awake and
// OnEnable run once the whole scene is built, root by root (see GameObject.h).
// Replacing (Single) unloads every loaded scene except the one that holds the objects kept
// with DontDestroyOnLoad; objects created at run time belong to the active scene and go with it.
// There is always an active scene: at start-up an empty one named "Untitled"; when the
// active scene is unloaded, the first remaining loaded scene becomes active (an empty
// "Untitled" one when none is left).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// A handle to a scene; invalid once the scene is unloaded.
class Scene {
public:
    Scene() = default;
    bool IsValid() const;
    bool IsLoaded() const;
    // The registered name ("" for an invalid handle).
    const std::string& Name() const;
    int RootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int Handle() const { return id_; }
    bool operator==(const Scene&) const = default;

private:
    friend class SceneManager;
    friend struct ObjectAccess;
    explicit Scene(const int id) : id_(id) {}
    int id_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registers (or replaces) the builder of a scene name.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Unknown names log the error "Scene '<name>' couldn't be loaded because it has not been
    // registered." and load nothing (the async forms return an operation that is already done).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading an invalid scene logs an error and returns an operation that is already done.
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

    // The first loaded scene of that name, or an invalid handle.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetActiveScene();
    // False (nothing changes) for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);
    // Loaded scenes in load order, the DontDestroyOnLoad scene not counted.
    static int SceneCount();
    static Scene GetSceneAt(int index);
    // Moves a root object to another loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene scene);
    // True while a scene operation is queued or running.
    static bool IsBusy();

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();               // raised just before the handle goes invalid
    static Event<Scene, Scene>& ActiveSceneChanged();  // previous, new
};

}  // namespace Engine
