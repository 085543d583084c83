#pragma once
// Flat meshes generated at run time in the horizontal plane of their object (y = 0, a 2D
// point (x, y) at (x, 0, y)): a ribbon of variable width along ground points with a cap at
// each end, a rectangle between two corners and a disc. Their meshes come from the MeshPool.
//
// Buffers and triangles are sized once, on the first update, and rebuilt in place after
// that: a rebuild is one pass over the points and an upload, allocating nothing. Sizes
// changed after the first update are not followed (the first size holds).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "render/Mesh.h"

namespace Engine {
class MeshFilter;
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

class RectangleAreaMesh : public Engine::Component, public IAreaMesh {
public:
    Engine::Vector3 StartPosition = Engine::Vector3::zero;
    Engine::Vector3 EndPosition = Engine::Vector3::zero;

    void Awake() override;
    void UpdateMesh() override;
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::MeshFilter* _meshFilter = nullptr;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
};

class CircleAreaMesh : public Engine::Component, public IAreaMesh {
public:
    int SubdivisionCount = 128;
    float Radius = 1.0f;

    void Awake() override;
    void UpdateMesh() override;
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::MeshFilter* _meshFilter = nullptr;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector2> _uvs;
    int _subdivisions = 0;  // the count the buffers were made for
};

}  // namespace RugbyBase
