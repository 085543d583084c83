// The world, the thread's current world, and the reset.
#include "engine/World.h"

#include "engine/Memory.h"
#include "engine/Resources.h"
#include "engine/WorldState.h"

namespace Engine {

namespace Detail {

namespace {
// Frees every object without running hooks (the world's end).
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

std::atomic<std::size_t> nextLocalIndex{0};

// A thread that never made a world current gets this one; it ends with the thread.
thread_local std::unique_ptr<Engine::World> threadWorld;
}  // namespace

constinit thread_local Engine::World* currentWorld = nullptr;

Engine::World& FirstWorld() {
    if (!threadWorld) threadWorld = std::make_unique<Engine::World>();
    currentWorld = threadWorld.get();
    return *currentWorld;
}

std::size_t NextLocalIndex() { return nextLocalIndex.fetch_add(1, std::memory_order_relaxed); }

}  // namespace Detail

World::World() : state_(std::make_unique<Detail::WorldState>()), clocks_(&state_->time) {
    auto scene = std::make_unique<Detail::SceneData>();
    scene->id = state_->nextSceneId++;
    scene->name = "Untitled";
    state_->activeSceneId = scene->id;
    state_->scenes.push_back(std::move(scene));
}

World::~World() {
    {
        // Destructors that run now read this world.
        WorldScope self(*this);
        Detail::ResetRoutines();
        Detail::FreeAll(*state_);
        // A destructor may still reach a library's state (a line logged counts in the world's
        // log), making a slot anew: that one is freed next, so nothing leaks and no list moves
        // under the loop.
        while (!made_.empty()) {
            const std::size_t index = made_.back();
            made_.pop_back();
            const LocalSlot slot = locals_[index];
            slot.destroy(slot.value);
            locals_[index].value = nullptr;
        }
        locals_.clear();
    }
    if (Detail::currentWorld == this) Detail::currentWorld = nullptr;
}

bool World::InScope() { return Detail::currentWorld != nullptr && Detail::currentWorld != Detail::threadWorld.get(); }

void* World::MakeLocal(const std::size_t index, void* (*const make)(), void (*const destroy)(void*)) {
    if (index >= locals_.size()) locals_.resize(index + 1);
    void* const value = make();
    locals_[index] = LocalSlot{value, destroy};
    made_.push_back(index);
    return value;
}

WorldScope::WorldScope(World& world) : previous_(Detail::currentWorld) { Detail::currentWorld = &world; }
WorldScope::~WorldScope() { Detail::currentWorld = previous_; }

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
