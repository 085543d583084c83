#pragma once
// The world: everything one match world keeps. Its objects, scenes, routines and clocks, and
// the state each library keeps per world in a WorldLocal. A world belongs to one thread at a
// time, and code reads the current world of its thread: a program makes its world and makes it
// current with a WorldScope; a thread that never does gets a world of its own on first use.
// Two threads with a world each share nothing mutable, so two matches may play side by side.
//
// Engine::Reset() destroys all objects of the current world (their OnDisable and OnDestroy run),
// unloads every scene, clears the scene and template registries, the application's overrides and
// the clocks, the asset cache and the memory counters, and starts again with an empty active
// scene, so tests do not leak into each other. Frame hooks of the layers (Loop.h), the asset root
// and the libraries' WorldLocal state stay as they are. Routine handles and scene handles are
// never reused, so one kept from before a reset reads as finished or invalid afterwards.
//
//   Engine::World world;                 // a match world of this thread
//   Engine::WorldScope current(world);   // code on this thread now reads it
//
//   int& Count() {                       // a library's per-world state
//       static Engine::WorldLocal<int> count;
//       return *count;
//   }
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class World;

namespace Detail {
struct WorldState;
struct TimeState;
std::size_t NextLocalIndex();
// This thread's current world; null until it makes one current or reads one.
extern constinit thread_local World* currentWorld;
// The world of a thread that never made one current, made on its first read.
World& FirstWorld();
}  // namespace Detail

class World {
public:
    World();
    // Frees its objects (their destructors run, not their hooks) and then the libraries' state,
    // newest first.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world this thread's code reads. Inline: every clock read and per-world slot goes here.
    static World& Current() {
        World* const world = Detail::currentWorld;
        return world != nullptr ? *world : Detail::FirstWorld();
    }
    // Whether this thread made a world current (a WorldScope is open), rather than reading
    // the one it got on first use.
    static bool InScope();
    Detail::WorldState& State() { return *state_; }
    // The clocks in State(), for readers that need no more of the state (Time.h).
    Detail::TimeState& Clocks() { return *clocks_; }

    // The slot `index` of a WorldLocal, made with `make` on first use.
    void* Local(const std::size_t index, void* (*const make)(), void (*const destroy)(void*)) {
        if (index < locals_.size() && locals_[index].value != nullptr) return locals_[index].value;
        return MakeLocal(index, make, destroy);
    }

private:
    struct LocalSlot {
        void* value = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    void* MakeLocal(std::size_t index, void* (*make)(), void (*destroy)(void*));
    std::unique_ptr<Detail::WorldState> state_;
    Detail::TimeState* clocks_;  // &state_->time
    std::vector<LocalSlot> locals_;
    std::vector<std::size_t> made_;  // slot indices in the order they were made
};

// Makes `world` the current world of this thread until the scope ends.
class WorldScope {
public:
    explicit WorldScope(World& world);
    ~WorldScope();
    WorldScope(const WorldScope&) = delete;
    WorldScope& operator=(const WorldScope&) = delete;

private:
    World* previous_;
};

// State a library keeps once per world. Declare it static (at namespace scope, in a class or in
// a function): the declaration is shared and immutable, the value lives in each world and is
// default-constructed there on first use.
template <class T>
class WorldLocal {
public:
    WorldLocal() : index_(Detail::NextLocalIndex()) {}
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& Get() const { return *static_cast<T*>(World::Current().Local(index_, &Make, &Destroy)); }
    T& operator*() const { return Get(); }
    T* operator->() const { return &Get(); }

private:
    static void* Make() { return new T(); }
    static void Destroy(void* const value) { delete static_cast<T*>(value); }
    std::size_t index_;
};

void Reset();

}  // namespace Engine
