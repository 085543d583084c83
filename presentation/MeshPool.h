#pragma once
// MeshPool: every mesh the game makes at run time (combined characters, shadows, overlay
// meshes) is created here and all are destroyed together when the game scenes unload.
// Meshes are never handed back one by one.
#include <cstddef>
#include <memory>
#include <vector>

#include "render/Mesh.h"

namespace RugbyBase {

class MeshPool {
public:
    // A new empty mesh, recorded in the pool.
    static std::shared_ptr<Engine::Mesh> CreatePooledMesh();
    // Empties every recorded mesh, in list order, and forgets them all: a renderer that still
    // holds one draws nothing.
    static void DestroyPooledMeshes();
    static std::size_t PooledMeshCount();

private:
    static std::vector<std::shared_ptr<Engine::Mesh>>& _pooledMeshes();
};

}  // namespace RugbyBase
