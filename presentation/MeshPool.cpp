/*
 * Hands out shared meshes and keeps a reference to each in one static list, until a single call
 * empties them all.
 */
#include "presentation/MeshPool.h"

#include "engine/World.h"

namespace RugbyBase {

std::vector<std::shared_ptr<Engine::Mesh>>& MeshPool::_pooledMeshes() {
    static Engine::WorldLocal<std::vector<std::shared_ptr<Engine::Mesh>>> meshes;
    return *meshes;
}

std::shared_ptr<Engine::Mesh> MeshPool::CreatePooledMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    _pooledMeshes().push_back(mesh);
    return mesh;
}

void MeshPool::DestroyPooledMeshes() {
    std::vector<std::shared_ptr<Engine::Mesh>>& meshes = _pooledMeshes();
    // Cleared first, since dropping the pool's reference alone leaves a mesh intact for its other
    // holders.
    for (const auto& mesh : meshes) mesh->Clear();
    meshes.clear();
}

std::size_t MeshPool::PooledMeshCount() { return _pooledMeshes().size(); }

}  // namespace RugbyBase
