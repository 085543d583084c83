#include "presentation/MeshPool.h"

namespace RugbyBase {

std::vector<std::shared_ptr<Engine::Mesh>>& MeshPool::_pooledMeshes() {
    static std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    return meshes;
}

std::shared_ptr<Engine::Mesh> MeshPool::CreatePooledMesh() {
    auto mesh = std::make_shared<Engine::Mesh>();
    _pooledMeshes().push_back(mesh);
    return mesh;
}

void MeshPool::DestroyPooledMeshes() {
    for (const auto& mesh : _pooledMeshes()) mesh->Clear();
    _pooledMeshes().clear();
}

std::size_t MeshPool::PooledMeshCount() { return _pooledMeshes().size(); }

}  // namespace RugbyBase
