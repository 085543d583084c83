#pragma once
// Flat meshes generated at run time in the horizontal plane of their object (y = 0, a 2D
// point (x, y) at (x, 0, y)): a ribbon of variable width along ground points with a cap at
// each end, a rectangle between two corners and a disc. Their meshes come from the MeshPool.
//
// Buffers and triangles are sized once, on the first update, and rebuilt in place after
// that: a rebuild is one pass over the points and an upload, allocating nothing. Sizes
// changed after the first update are not followed (the first size holds). The two areas
// also give their triangles to the mesh collider on their object, when there is one (a
// copy, made at each rebuild).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "render/Mesh.h"

namespace Engine {
class MeshFilter;
}
namespace Engine::Physics {
class MeshCollider;
}

namespace RugbyBase {

class IAreaMesh {
public:
    virtual ~IAreaMesh() = default;
    virtual void UpdateMesh() = 0;
};

class LineMesh : public Engine::Component {
public:
    struct PointData {
        Engine::Vector2 Position;
        Engine::Color Color = Engine::Color(0, 0, 0, 0);
    };

    std::vector<PointData> Points = std::vector<PointData>(128);
    int MaximumPointCount = 128;
    int InitialPointIndex = 0;
    int PointCount = 2;
    Engine::AnimationCurve WidthCurve = Engine::AnimationCurve::Linear(0, 1, 1, 1);

    static int GetVertexCount(const int n) { return 2 * n + 8; }
    static int GetTriangleCount(const int n) { return 2 * n + 2; }
    static int GetIndexCount(const int n) { return 6 * n + 6; }
    int MaximumVertexCount() const { return GetVertexCount(MaximumPointCount); }
    int MaximumTriangleCount() const { return GetTriangleCount(MaximumPointCount); }
    int MaximumIndexCount() const { return GetIndexCount(MaximumPointCount); }

    void Start() override;
    void UpdateMesh();
    Engine::Vector3 GetPoint3D(int pointIndex) const;
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

private:
    void CheckMeshAndBuffers();
    bool GenerateMesh();
    void CommitMesh();
    const PointData& Point(int k) const;

    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::MeshFilter* _meshFilter = nullptr;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
    std::vector<Engine::Color> _colors;
    std::vector<int32_t> _triangles;
    int _bufferPointCount = 0;  // the point count the buffers were made for
};

// What the two areas share: the pooled mesh in the object's filter, the buffers, and the
// commit that gives the triangles once and rebuilds the bounds.
class AreaMesh : public Engine::Component, public IAreaMesh {
public:
    void Awake() override { UpdateMesh(); }
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

protected:
    // Finds the filter and makes the mesh when missing; true when the buffers are new.
    bool CheckMeshAndBuffers(const char* meshName, std::size_t vertexCount);
    template <class MakeTriangles>
    void CommitMesh(MakeTriangles&& makeTriangles) {
        _mesh->SetVertices(_vertices);
        _mesh->SetUv(_uvs);
        if (_mesh->GetTriangles(0).empty()) _mesh->SetTriangles(makeTriangles());
        _mesh->UploadMeshData(false);
        _mesh->RecalculateBounds();
        RebuildCollider();
    }
    // The collider's mesh set to none and then to the new triangles, so that it rebuilds.
    void RebuildCollider();

    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::MeshFilter* _meshFilter = nullptr;
    Engine::Ref<Engine::Physics::MeshCollider> _meshCollider;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
};

class RectangleAreaMesh : public AreaMesh {
public:
    Engine::Vector3 StartPosition = Engine::Vector3::zero;
    Engine::Vector3 EndPosition = Engine::Vector3::zero;

    void UpdateMesh() override;
};

class CircleAreaMesh : public AreaMesh {
public:
    int SubdivisionCount = 128;
    float Radius = 1.0f;

    void UpdateMesh() override;

private:
    int _subdivisions = 0;  // the count the buffers were made for
};

}  // namespace RugbyBase
