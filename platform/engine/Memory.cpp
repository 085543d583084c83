// The counted memory calls: freeing unreferenced assets empties the asset caches of
// whatever nobody holds; a collection has nothing to collect and is only counted.
#include "engine/Memory.h"

#include "engine/Resources.h"
#include "engine/World.h"

namespace Engine {
namespace {
struct Counters {
    int unloadUnusedAssets = 0;
    int collectGarbage = 0;
};
WorldLocal<Counters> counters;
}  // namespace

std::size_t Memory::UnloadUnusedAssets() {
    ++counters->unloadUnusedAssets;
    return Resources::ReleaseUnused();
}

void Memory::CollectGarbage() { ++counters->collectGarbage; }

int Memory::UnloadUnusedAssetsCount() { return counters->unloadUnusedAssets; }
int Memory::CollectGarbageCount() { return counters->collectGarbage; }

void Memory::ResetCounters() { *counters = Counters{}; }

}  // namespace Engine
