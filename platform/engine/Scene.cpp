// Scenes: the registry of builders, the loaded scenes, and the queue of scene operations
// that the end of each frame works through, one at a time.
#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/WorldState.h"

namespace Engine {

namespace {

// Public calls look names up in the builder map and push operations onto the world's queue;
// ProcessSceneOperations later takes them off and hands them to LoadNow or UnloadNow. Scenes are
// passed around as integer ids and looked up again through FindScene at each use, so a handle to
// an unloaded scene finds nothing. The scene list, active id, building id, queue and events live
// in Detail::World(), shared by these functions. Loading and unloading run user code (builders,
// hooks, listeners), so the code copies what it needs before calling out.
constexpr std::string_view kUntitled = "Untitled";
constexpr std::string_view kPersistent = "DontDestroyOnLoad";

// The transparent comparator std::less<> lets contains and find take a string_view without
// building a std::string.
std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    // Registered while a world plays and cleared by its reset, so kept per world.
    static WorldLocal<std::map<std::string, SceneManager::Builder, std::less<>>> builders;
    return *builders;
}

// Ids come from a counter that only goes up here, so a stale handle can't match a newer scene.
// Each SceneData sits in its own unique_ptr, so the returned reference stays good when the vector
// grows.
Detail::SceneData& AddScene(const std::string_view name) {
    auto& world = Detail::World();
    auto scene = std::make_unique<Detail::SceneData>();
    scene->id = world.nextSceneId++;
    scene->name = std::string(name);
    world.scenes.push_back(std::move(scene));
    return *world.scenes.back();
}

void ChangeActiveScene(const int id) {
    auto& world = Detail::World();
    // Choosing the scene that is already active raises no event.
    if (world.activeSceneId == id) return;
    const Scene previous = ObjectAccess::MakeScene(world.activeSceneId);
    // Set before the event, so a listener asking for the active scene already gets the new one.
    world.activeSceneId = id;
    world.activeSceneChanged.Invoke(previous, ObjectAccess::MakeScene(id));
}

// Gives refused requests something to return that callers can wait on without a null check.
AsyncOperationPtr DoneOperation() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->Finish();
    return operation;
}

bool CheckRegistered(const std::string_view name) {
    if (Builders().contains(name)) return true;
    Log::ErrorFormat("Scene '{0}' couldn't be loaded because it has not been registered.", name);
    return false;
}

// Destroys the scene's objects and forgets it. `replacing`: a Single load follows, which
// sets the active scene itself.
void UnloadNow(const int id, const bool replacing) {
    auto& world = Detail::World();
    Detail::SceneData* const scene = Detail::FindScene(id);
    // The persistent scene is refused here too, since FindScene also finds it.
    if (scene == nullptr || (world.persistentScene && scene == world.persistentScene.get())) return;
    const std::vector<GameObject*> roots = scene->roots;
    // Destroying one root can run hooks that destroy others or change scene->roots. The loop
    // therefore walks a copy of weak references and skips roots that are already gone.
    std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
    for (const Ref<GameObject>& root : alive) {
        if (GameObject* const r = root.Get()) ObjectAccess::DestroyTree(r);
    }
    world.sceneUnloaded.Invoke(ObjectAccess::MakeScene(id));  // listeners may still read its name
    // Matched by id after the listeners have run, so changes they made to the list don't matter.
    std::erase_if(world.scenes, [id](const std::unique_ptr<Detail::SceneData>& s) { return s->id == id; });
    if (!replacing && world.activeSceneId == id) {
        // The scene is already erased, so front() is a remaining one: with scenes 1 (active) and
        // 2, unloading 1 activates 2.
        ChangeActiveScene(world.scenes.empty() ? AddScene(kUntitled).id : world.scenes.front()->id);
    }
}

void LoadNow(const std::string& name, const LoadSceneMode mode) {
    auto& world = Detail::World();
    const auto found = Builders().find(name);
    // Checked before anything is unloaded, so a Single load of a missing name leaves the current
    // scenes in place. CheckRegistered is called for its error message.
    if (found == Builders().end()) {
        CheckRegistered(name);
        return;
    }
    const SceneManager::Builder builder = found->second;  // the builder may re-register
    if (mode == LoadSceneMode::Single) {
        std::vector<int> ids;
        // Ids are gathered first because UnloadNow erases from world.scenes.
        for (const auto& scene : world.scenes) ids.push_back(scene->id);
        for (const int id : ids) UnloadNow(id, true);
    }
    Detail::SceneData& scene = AddScene(name);
    const int id = scene.id;
    // An additive load normally leaves the active scene alone and takes over only if the active id
    // no longer names a scene.
    if (mode == LoadSceneMode::Single || Detail::FindScene(world.activeSceneId) == nullptr) ChangeActiveScene(id);
    // The earlier value is put back on both the normal and the throwing path, as is the staging
    // state.
    const int previousBuilding = std::exchange(world.buildingSceneId, id);
    ObjectAccess::BeginStaging();
    try {
        if (builder) builder();
    } catch (...) {
        ObjectAccess::EndStaging();
        world.buildingSceneId = previousBuilding;
        throw;
    }
    // Staging ends while buildingSceneId still names this scene, so anything that runs inside
    // EndStaging sees it as the one being built.
    ObjectAccess::EndStaging();
    world.buildingSceneId = previousBuilding;
    world.sceneLoaded.Invoke(ObjectAccess::MakeScene(id), mode);
}

}  // namespace

namespace Detail {

// Searches the persistent scene as well, so callers that must not touch that one compare against
// it themselves. Returns null for an unknown id.
SceneData* FindScene(const int id) {
    auto& world = World();
    for (const auto& scene : world.scenes) {
        if (scene->id == id) return scene.get();
    }
    if (world.persistentScene && world.persistentScene->id == id) return world.persistentScene.get();
    return nullptr;
}

// Never fails: if the active id names no scene, it falls back to the first loaded one or adds an
// empty one. That repair writes the id directly and raises no activeSceneChanged.
SceneData& ActiveScene() {
    auto& world = World();
    if (SceneData* const scene = FindScene(world.activeSceneId)) return *scene;
    SceneData& fresh = world.scenes.empty() ? AddScene(kUntitled) : *world.scenes.front();
    world.activeSceneId = fresh.id;
    return fresh;
}

// Made on first use and kept outside world.scenes, which is why Single loads, SceneCount and
// GetSceneByName pass it by. Its id comes from the same counter, so it can't clash with a loaded
// scene's.
SceneData& PersistentScene() {
    auto& world = World();
    if (!world.persistentScene) {
        world.persistentScene = std::make_unique<SceneData>();
        world.persistentScene->id = world.nextSceneId++;
        world.persistentScene->name = std::string(kPersistent);
    }
    return *world.persistentScene;
}

void ResetScenes() {
    Builders().clear();
    auto& world = World();
    world.scenes.clear();
    world.persistentScene.reset();
    world.sceneOperations.clear();
    // Assigned directly rather than through ChangeActiveScene, so the reset raises no event. It
    // must follow scenes.clear(), or the new scene would be dropped too.
    world.activeSceneId = AddScene(kUntitled).id;
    world.buildingSceneId = 0;
    world.sceneLoaded.RemoveAllListeners();
    world.sceneUnloaded.RemoveAllListeners();
    world.activeSceneChanged.RemoveAllListeners();
}

}  // namespace Detail

void ObjectAccess::ProcessSceneOperations() {
    auto& queue = Detail::World().sceneOperations;
    // Operations queued by builders or listeners during the loop are picked up in the same call,
    // unless an asynchronous load ends it first.
    while (!queue.empty()) {
        Detail::SceneOperation& front = queue.front();
        // Only asynchronous loads can wait; plain loads and unloads run as soon as they reach the
        // front.
        if (front.kind == Detail::SceneOperation::Kind::Load && front.async) {
            if (!front.halfway) {
                front.halfway = true;
                front.operation->SetProgress(0.9f);
                return;
            }
            // A load that is held back stays at the front and blocks everything queued behind it.
            if (!front.operation->AllowSceneActivation()) return;
        }
        // Moved out and popped before it runs, because the work may push new operations and
        // `front` is dead after the pop.
        const Detail::SceneOperation operation = std::move(front);
        queue.pop_front();
        if (operation.kind == Detail::SceneOperation::Kind::Load) {
            LoadNow(operation.name, operation.mode);
        } else {
            UnloadNow(operation.sceneId, false);
        }
        // LoadScene leaves this pointer null. Finishing comes after the work, so whoever waits
        // finds the scene already loaded or gone.
        if (operation.operation) operation.operation->Finish();
    }
}

// ---- [Scene]

bool Scene::IsValid() const { return Detail::FindScene(id_) != nullptr; }
bool Scene::IsLoaded() const { return IsValid(); }

const std::string& Scene::Name() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    const Detail::SceneData* const scene = Detail::FindScene(id_);
    return scene != nullptr ? scene->name : none;
}

int Scene::RootCount() const {
    const Detail::SceneData* const scene = Detail::FindScene(id_);
    return scene != nullptr ? static_cast<int>(scene->roots.size()) : 0;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    const Detail::SceneData* const scene = Detail::FindScene(id_);
    return scene != nullptr ? scene->roots : std::vector<GameObject*>{};
}

// ---- [SceneManager]

void SceneManager::RegisterScene(std::string name, Builder builder) { Builders()[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string_view name) { return Builders().contains(name); }

void SceneManager::LoadScene(const std::string_view name, const LoadSceneMode mode) {
    if (!CheckRegistered(name)) return;
    Detail::SceneOperation operation;
    operation.kind = Detail::SceneOperation::Kind::Load;
    operation.name = std::string(name);
    operation.mode = mode;
    Detail::World().sceneOperations.push_back(std::move(operation));
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string_view name, const LoadSceneMode mode) {
    if (!CheckRegistered(name)) return DoneOperation();
    Detail::SceneOperation operation;
    operation.kind = Detail::SceneOperation::Kind::Load;
    operation.name = std::string(name);
    operation.mode = mode;
    operation.async = true;
    operation.operation = std::make_shared<AsyncOperation>();
    // Copied before the move below, which empties operation.operation.
    AsyncOperationPtr result = operation.operation;
    Detail::World().sceneOperations.push_back(std::move(operation));
    return result;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const Scene scene) {
    const Detail::SceneData* const data = Detail::FindScene(scene.Handle());
    // The persistent scene has a valid id, so it needs its own test to be refused.
    if (data == nullptr || data == Detail::World().persistentScene.get()) {
        Log::Error("The scene to unload is not a loaded scene.");
        return DoneOperation();
    }
    Detail::SceneOperation operation;
    operation.kind = Detail::SceneOperation::Kind::Unload;
    // Only the id is stored. If the same scene is queued twice, the second unload finds nothing,
    // returns quietly and still finishes its operation.
    operation.sceneId = scene.Handle();
    operation.async = true;
    operation.operation = std::make_shared<AsyncOperation>();
    AsyncOperationPtr result = operation.operation;
    Detail::World().sceneOperations.push_back(std::move(operation));
    return result;
}

// An unknown name becomes an invalid handle and ends in the other overload's error path.
AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::GetSceneByName(const std::string_view name) {
    for (const auto& scene : Detail::World().scenes) {
        if (scene->name == name) return Scene(scene->id);
    }
    return Scene();
}

Scene SceneManager::GetActiveScene() { return Scene(Detail::ActiveScene().id); }

// Takes effect at once rather than through the queue. Picking the scene that is already active
// returns true without an event.
bool SceneManager::SetActiveScene(const Scene scene) {
    const Detail::SceneData* const data = Detail::FindScene(scene.Handle());
    if (data == nullptr || data == Detail::World().persistentScene.get()) return false;
    ChangeActiveScene(data->id);
    return true;
}

int SceneManager::SceneCount() { return static_cast<int>(Detail::World().scenes.size()); }

Scene SceneManager::GetSceneAt(const int index) {
    const auto& scenes = Detail::World().scenes;
    // The negative check must come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[static_cast<std::size_t>(index)]->id);
}

// The persistent scene is accepted as a target, since FindScene returns it. A null object or
// unloaded scene is ignored without a message.
void SceneManager::MoveGameObjectToScene(GameObject* const object, const Scene scene) {
    Detail::SceneData* const target = Detail::FindScene(scene.Handle());
    if (object == nullptr || target == nullptr) return;
    if (object->Parent() != nullptr) {
        Log::ErrorFormat("'{0}' is not a root object and cannot move to another scene.", object->Name());
        return;
    }
    // Detached first, so the object isn't listed as a root in two scenes.
    ObjectAccess::DetachFromParentOrScene(object);
    ObjectAccess::AttachAsRoot(object, *target);
}

bool SceneManager::IsBusy() { return !Detail::World().sceneOperations.empty(); }

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return Detail::World().sceneLoaded; }
Event<Scene>& SceneManager::SceneUnloaded() { return Detail::World().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() { return Detail::World().activeSceneChanged; }

}  // namespace Engine
