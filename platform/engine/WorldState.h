#pragma once
// Internal to the engine core: the state behind World.h and the operations the core's
// source files share. Game code never includes this.
//
// Sections: [HookList] per-frame hook lists, [Routines], [Scenes], [Time], [World], [Access]
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/IdleHooks.h"
#include "engine/Loop.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Engine::Detail {

// [HookList] The enabled components of one per-frame hook, sorted by (priority, creation).
// Removal leaves a tombstone so a running pass never shifts; additions during a pass wait
// in `pending` and join after it. Capacity is kept, so steady frames allocate nothing.
// An entry keeps whether its hook is due (the component has started and not marked the hook
// idle, SetHookIdle), so a pass steps over one that is not without reading the component.
class HookList {
public:
    void Add(Component* component, int order, int32_t sequence, bool due);
    void Remove(const Component* component, int order, int32_t sequence);
    // Whether the component's entry is due, where it has one (it is enabled).
    void SetDue(const Component* component, int order, int32_t sequence, bool due);
    template <class F>
    void Run(F&& call) {
        Settle();
        ++running_;
        // Additions wait and removals leave tombstones, so the entries stay where they are.
        const Entry* const end = entries_.data() + entries_.size();
        for (const Entry* entry = entries_.data(); entry != end; ++entry) {
            if (Component* const c = entry->due) call(c);
        }
        --running_;
        Settle();
    }
    std::size_t Size() const { return entries_.size() - static_cast<std::size_t>(tombstones_); }
    void Clear();

private:
    struct Entry {
        int order;
        int32_t sequence;
        Component* component;  // null: a tombstone
        Component* due;        // the component while its hook is due, else null
    };
    Entry* Find(const Component* component, int order, int32_t sequence);
    void Insert(const Entry& entry);
    void Settle();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    int running_ = 0;
    int tombstones_ = 0;
};

// [Routines]
struct RoutineEntry {
    // From the routine pool, like the frames (see Routine.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* entry, std::size_t size) noexcept;

    uint64_t id = 0;
    Routine routine;
    Ref<Component> owner;
    const Component* ownerAddress = nullptr;
    int lastFrame = 0;
    bool stopped = false;
};

// [Scenes]
struct SceneData {
    int id = 0;
    std::string name;
    std::vector<GameObject*> roots;
};

struct SceneOperation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneId = 0;
    bool async = false;
    bool halfway = false;  // an async load has reported 0.9
    AsyncOperationPtr operation;
};

// [World]
struct DelayedDestroy {
    Ref<Object> object;
    double at = 0.0;
};

struct WorldState {
    int32_t nextInstanceId = 1;
    int nextSceneId = 1;

    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded, in load order
    std::unique_ptr<SceneData> persistentScene;      // DontDestroyOnLoad, made on first use
    int activeSceneId = 0;
    int buildingSceneId = 0;  // objects created now go here (scene builds)
    std::deque<SceneOperation> sceneOperations;

    int stagingDepth = 0;
    std::vector<Ref<GameObject>> staged;

    HookList fixedUpdates, updates, lateUpdates;
    std::vector<Ref<Component>> startQueue;

    std::vector<std::unique_ptr<RoutineEntry>> routines;    // in start order (ids ascending)
    // Entries stopped since the list was last compacted: a pass in which none stopped (the
    // usual frame) leaves the list as it is. Every stop goes through one place, so none is missed.
    std::size_t routinesStoppedSinceCompaction = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routineGraveyard;  // ended, freed after a pass
    uint64_t nextRoutineId = 1;

    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    TimeState time;
    bool inFrame = false;

    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
};

inline WorldState& World() { return Engine::World::Current().State(); }

SceneData* FindScene(int id);
SceneData& ActiveScene();
SceneData& PersistentScene();

}  // namespace Engine::Detail

namespace Engine {

// [Access] The core's shared operations; a friend of the object classes.
struct ObjectAccess {
    // Lifecycle (GameObject.cpp)
    static void ActivateTree(GameObject* root);             // Awake, then OnEnable, where due
    static void DeactivateTree(GameObject* root);           // OnDisable where due, routines stop
    static void SetActiveInHierarchy(GameObject* root, bool parentActive);  // flags + hooks
    static void EnableComponent(Component* component);
    static void DisableComponent(Component* component);
    static void DestroyNow(Object* object);
    static void DestroyTree(GameObject* root);
    static void DestroyComponent(Component* component);
    static void BeginStaging();
    static void EndStaging();
    static bool IsHeld(const GameObject* object);
    static void DetachFromParentOrScene(GameObject* object);
    static void AttachAsRoot(GameObject* object, Detail::SceneData& scene);
    static void SetSceneOfTree(GameObject* root, int sceneId);
    static void ProcessDestroyQueue();
    static void FlushStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    static void SetHookIdle(Component& component, PerFrameHook hook, bool idle);
    // Transforms (Transform.cpp)
    static bool TakeWorldPoseChange(const Transform& transform);
    // Routines (Routine.cpp)
    static void RunRoutines();
    static void StopRoutinesOf(Component* owner);
    static void AdjustRoutineCount(Component* owner, int delta);
    // Scenes (Scene.cpp)
    static void ProcessSceneOperations();
    static Scene MakeScene(int id) { return Scene(id); }
    // End of frame (Loop.cpp)
    static void ProcessEndOfFrame();

    static void SetActiveFlag(GameObject* object, bool active);
    static void MarkDestroying(Object& object);
    static Detail::Life* LifeOf(const Object& o) { return o.life_; }
    static bool TearingDown(const Object& o) { return o.tearingDown_; }
};

// Resets of the parts of the world kept by each source (World.cpp calls them).
namespace Detail {
void ResetScenes();
void ResetTemplates();
void ResetApplication();
void ResetExecutionOrderOverrides();
void ResetRoutines();
}  // namespace Detail

}  // namespace Engine
