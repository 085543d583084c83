/*
 * Collects actions under a lock and runs them in batches from the pump. Queue, lock, clock and
 * current instance live in one shared state, so queueing needs no dispatcher to exist yet. Awake
 * sets the plugin up and takes the first clock reading; OnDestroy clears the instance, and the
 * next request finds or makes another.
 */
#include "bridge/MainThreadDispatcher.h"

#include "bridge/NativeLibrary.h"
#include "bridge/PluginInterface.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace Lattice::Helpers {

namespace {

float EngineClock() { return Engine::Time::UnscaledTime(); }

struct State {
    Engine::Ref<MainThreadDispatcher> instance;
    // Recursive because EnsureInstance holds it while adding the component, and code reached from
    // there may queue an action on the same thread.
    std::recursive_mutex threadLock;
    std::vector<std::function<void()>> threadQueue;
    float (*clock)() = &EngineClock;
    bool quitHooked = false;
};

State& S() {
    // Never deleted, so a thread that queues during shutdown still finds it.
    static State* const state = new State();
    return *state;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    EnsureInstance();
    return S().instance.Get();
}

void MainThreadDispatcher::EnsureInstance() {
    State& state = S();
    const std::lock_guard lock(state.threadLock);
    if (state.instance.Get() == nullptr) {
        MainThreadDispatcher* found = Engine::FindObjectOfType<MainThreadDispatcher>(true);
        if (found == nullptr) {
            Engine::GameObject* const object = Engine::GameObject::Create(kObjectName);
            Engine::DontDestroyOnLoad(object);
            found = object->AddComponent<MainThreadDispatcher>();
        }
        state.instance = found;
    }
    MainThreadDispatcher* const instance = state.instance.Get();
    if (instance != nullptr && !instance->IsActiveAndEnabled() && instance->awoken_) {
        instance->SetEnabled(true);
        instance->GetGameObject()->SetActive(true);
    }
}

void MainThreadDispatcher::QueueRunOnMainThread(std::function<void()> action) {
    const std::lock_guard lock(S().threadLock);
    S().threadQueue.push_back(std::move(action));
}

void MainThreadDispatcher::UpdateNative() {
    const float now = S().clock();
    const float elapsed = now - lastUpdateTime_;
    if (elapsed >= kCoreRefreshTime) {
        LATTICE_NATIVE(eventManager_coreUpdate)(elapsed);
        lastUpdateTime_ = now;
    }
    LATTICE_NATIVE(eventManager_beginUpdate)();
    {
        const std::lock_guard lock(S().threadLock);
        // This return also skips endUpdate, which therefore follows only a batch that ran.
        if (S().threadQueue.empty()) return;
        // Actions run without the lock, and what they queue waits for the next pump.
        batch_.swap(S().threadQueue);
    }
    // An action that fails drops the rest of its batch; the error passes to the caller.
    struct Clear {
        std::vector<std::function<void()>>& batch;
        // Also runs when an action throws; leftovers would otherwise be swapped back into the
        // queue by the next pump.
        ~Clear() { batch.clear(); }
    } clear{batch_};
    for (const std::function<void()>& action : batch_) {
        if (action) action();
    }
    LATTICE_NATIVE(eventManager_endUpdate)();
}

void MainThreadDispatcher::SetClockForTesting(float (*clock)()) { S().clock = clock != nullptr ? clock : &EngineClock; }

void MainThreadDispatcher::Awake() {
    awoken_ = true;
    PluginInterface::EnsureSetup();
    Engine::DontDestroyOnLoad(GetGameObject());
    lastUpdateTime_ = S().clock();
    State& state = S();
    if (!state.quitHooked) {
        state.quitHooked = true;
        Engine::Application::Quitting().AddListener([] { PluginInterface::EnsureDestroy(); });
    }
}

void MainThreadDispatcher::OnDestroy() {
    State& state = S();
    const std::lock_guard lock(state.threadLock);
    // Another dispatcher being destroyed must not clear the one in use.
    if (state.instance.Get() == this) state.instance = nullptr;
}

}  // namespace Lattice::Helpers
