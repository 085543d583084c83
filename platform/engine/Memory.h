#pragma once
// Engine::Memory: the two memory calls the game makes at its quiet moments (scene
// changes, the end of a match): "free unreferenced assets" and "force a collection".
// Both are counted, so tests can see that they happen where the game asks for them.
#include <cstddef>

namespace Engine {

class Memory {
public:
    // Frees unreferenced assets: drops every cached asset nobody else holds.
    // Gives how many were released; counts the call.
    static std::size_t UnloadUnusedAssets();
    // Forces a collection. Memory here is owned, not collected, so this only
    // counts the call.
    static void CollectGarbage();

    static int UnloadUnusedAssetsCount();
    static int CollectGarbageCount();
    static void ResetCounters();
};

}  // namespace Engine
