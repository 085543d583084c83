/*
 * Collects objects during a match and destroys them together at its end.
 */
#include "match/BetterSceneLoader.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace RugbyBase {

BetterSceneLoader& BetterSceneLoader::Instance() {
    static Engine::WorldLocal<BetterSceneLoader> instance;
    return *instance;
}

void BetterSceneLoader::AddObjectToDestroyOnEndGame(Engine::Object* const object) {
    // Null is dropped here.
    if (object) _objectsToDestroyOnEndGame.emplace_back(object);
}

void BetterSceneLoader::DestroyObjectsOnEndGame() {
    std::vector<Engine::Ref<Engine::Object>> objects;
    // Swapping first means an object added while others are being destroyed joins the emptied
    // member list, not the one being iterated.
    objects.swap(_objectsToDestroyOnEndGame);
    for (const Engine::Ref<Engine::Object>& object : objects) {
        if (object) Engine::DestroyImmediate(object.Get());
    }
}

}  // namespace RugbyBase
