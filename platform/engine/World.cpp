// The engine's single context and its reset.
#include "engine/World.h"

#include "engine/Memory.h"
#include "engine/Resources.h"
#include "engine/WorldState.h"

namespace Engine {

namespace Detail {

namespace {
// Frees every object without running hooks (process exit).
void FreeAll(WorldState& world) {
    for (auto& scene : world.scenes) {
        for (GameObject* const root : std::vector<GameObject*>(scene->roots)) delete root;
        scene->roots.clear();
    }
    if (world.persistentScene) {
        for (GameObject* const root : std::vector<GameObject*>(world.persistentScene->roots)) delete root;
        world.persistentScene->roots.clear();
    }
}

struct WorldHolder {
    WorldState state;
    WorldHolder() {
        auto scene = std::make_unique<SceneData>();
        scene->id = state.nextSceneId++;
        scene->name = "Untitled";
        state.activeSceneId = scene->id;
        state.scenes.push_back(std::move(scene));
    }
    ~WorldHolder() {
        ResetRoutines();
        FreeAll(state);
    }
};
}  // namespace

WorldState& World() {
    static WorldHolder holder;
    return holder.state;
}

}  // namespace Detail

void Reset() {
    auto& world = Detail::World();
    Detail::ResetRoutines();
    // Every object goes the regular way (OnDisable, OnDestroy), scene by scene.
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& scene : world.scenes) roots.insert(roots.end(), scene->roots.begin(), scene->roots.end());
        if (world.persistentScene) {
            roots.insert(roots.end(), world.persistentScene->roots.begin(), world.persistentScene->roots.end());
        }
        if (roots.empty()) break;
        for (const Ref<GameObject>& root : roots) {
            if (GameObject* const r = root.Get()) ObjectAccess::DestroyTree(r);
        }
        Detail::ResetRoutines();  // any a destruction hook started
    }
    Detail::FreeAll(world);
    world.destroyQueue.clear();
    world.delayedDestroys.clear();
    world.startQueue.clear();
    world.staged.clear();
    world.stagingDepth = 0;
    world.updates.Clear();
    world.lateUpdates.Clear();
    world.fixedUpdates.Clear();
    world.time = Detail::TimeState{};
    world.inFrame = false;
    world.nextInstanceId = 1;
    Detail::ResetScenes();
    Detail::ResetTemplates();
    Detail::ResetApplication();
    Detail::ResetExecutionOrderOverrides();
    Memory::ResetCounters();
    Resources::ClearCache();
}

}  // namespace Engine
