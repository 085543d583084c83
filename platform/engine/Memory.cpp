// The counted memory calls: freeing unreferenced assets empties the asset caches of
// whatever nobody holds; a collection has nothing to collect and is only counted.
#include "engine/Memory.h"

#include "engine/Resources.h"

namespace Engine {
namespace {
int unloadUnusedAssetsCount = 0;
int collectGarbageCount = 0;
}  // namespace

std::size_t Memory::UnloadUnusedAssets() {
    ++unloadUnusedAssetsCount;
    return Resources::ReleaseUnused();
}

void Memory::CollectGarbage() { ++collectGarbageCount; }

int Memory::UnloadUnusedAssetsCount() { return unloadUnusedAssetsCount; }
int Memory::CollectGarbageCount() { return collectGarbageCount; }

void Memory::ResetCounters() {
    unloadUnusedAssetsCount = 0;
    collectGarbageCount = 0;
}

}  // namespace Engine
