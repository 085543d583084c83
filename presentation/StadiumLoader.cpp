/*
 * Runs scene loading and unloading as routines spread over frames, guarded by one busy flag. The
 * public methods set the flag before starting a routine, and the routine clears it just before it
 * reports its result. A successful load makes the stadium the active scene, and unloading relies
 * on that, since it removes whichever scene is active.
 */
#include "presentation/StadiumLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "match/StadiumPhysicsRoot.h"

namespace RugbyBase {

namespace {
void FreeMemory() {
    Engine::Memory::UnloadUnusedAssets();
    Engine::Memory::CollectGarbage();
}
}  // namespace

bool StadiumLoader::RefuseWhenBusy() const {
    if (!_busy) return false;
    Engine::Log::Error("The stadium loader is already busy doing something.");
    return true;
}

float StadiumLoader::CurrentProgress() const { return _currentOperation ? _currentOperation->Progress() : 0.0f; }

void StadiumLoader::LoadStadium(const std::string_view stadiumName, LoadAction finishAction) {
    if (RefuseWhenBusy()) {
        // The running operation goes on; the refused caller hears of it instead of waiting for ever.
        if (finishAction) finishAction(false, nullptr);
        return;
    }
    _busy = true;
    StartRoutine(LoadRoutine(std::string(stadiumName), std::move(finishAction)));
}

void StadiumLoader::UnloadStadium(UnloadAction finishAction) {
    if (RefuseWhenBusy()) {
        if (finishAction) finishAction(false);
        return;
    }
    _busy = true;
    StartRoutine(UnloadRoutine(std::move(finishAction)));
}

// The name is taken by value because the routine outlives the call, while the string_view given to
// LoadStadium may not.
Engine::Routine StadiumLoader::LoadRoutine(const std::string stadiumName, const LoadAction finishAction) {
    if (!Engine::SceneManager::IsRegistered(stadiumName)) {
        Engine::Log::ErrorFormat("The stadium scene '{0}' could not be loaded.", stadiumName);
        _busy = false;
        if (finishAction) finishAction(false, nullptr);
        co_return;
    }
    if (LoadAsynchronously) {
        _currentOperation = Engine::SceneManager::LoadSceneAsync(stadiumName, LoadSceneMode);
        while (!_currentOperation->IsDone()) co_yield Engine::NextFrame;
    } else {
        Engine::SceneManager::LoadScene(stadiumName, LoadSceneMode);
        co_yield Engine::NextFrame;
    }
    const Engine::Scene scene = Engine::SceneManager::GetSceneByName(stadiumName);
    Engine::Transform* root = nullptr;
    if (scene.IsValid() && Engine::SceneManager::SetActiveScene(scene)) {
        const std::vector<Engine::GameObject*> roots = scene.GetRootGameObjects();
        // No root or several roots give a null physicsRoot, just like a missing component. root
        // then stays null and serves as the failure flag at the end.
        StadiumPhysicsRoot* const physicsRoot = roots.size() == 1 ? roots[0]->GetComponent<StadiumPhysicsRoot>() : nullptr;
        if (physicsRoot) {
            physicsRoot->Activate();
            root = physicsRoot->GetTransform();
        } else {
            Engine::Log::ErrorFormat("The stadium scene '{0}' needs exactly one root object with a StadiumPhysicsRoot.",
                                     stadiumName);
        }
    } else {
        Engine::Log::ErrorFormat("The stadium scene '{0}' could not be loaded.", stadiumName);
    }
    FreeMemory();
    // Operation and flag are cleared before the callback, so finishAction may start the next load
    // or unload at once. Clearing them afterwards would refuse that request or wipe its operation.
    _currentOperation.reset();
    _busy = false;
    if (finishAction) finishAction(root != nullptr, root);
}

Engine::Routine StadiumLoader::UnloadRoutine(const UnloadAction finishAction) {
    _currentOperation = Engine::SceneManager::UnloadSceneAsync(Engine::SceneManager::GetActiveScene());
    while (!_currentOperation->IsDone()) co_yield Engine::NextFrame;
    // Only after the scene has gone do its assets count as unused, so this must follow the wait.
    FreeMemory();
    _currentOperation.reset();
    _busy = false;
    if (finishAction) finishAction(true);
}

}  // namespace RugbyBase
