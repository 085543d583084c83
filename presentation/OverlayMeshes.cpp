/*
 * Builds ribbon, rectangle and circle meshes for overlays on the ground. Each UpdateMesh finds the
 * object's mesh filter, takes a mesh from the pool and sizes its buffers on the first call, then
 * refills the vertices and commits them. Buffer sizes are fixed from then on, even if the count
 * settings change. The ribbon relies on this: its triangle list is written once for the full
 * buffer, and unused points are folded onto the end.
 */
#include "presentation/OverlayMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "physics/Collider.h"
#include "presentation/MeshPool.h"
#include "render/Renderer.h"

namespace RugbyBase {

using Engine::Vector2;
using Engine::Vector3;

namespace {
Vector3 Ground(const Vector2& p) { return {p.x, 0.0f, p.y}; }
// A quarter turn to the right seen from above, with the length kept: (0, 1) becomes (1, 0).
Vector2 Side(const Vector2& d) { return {d.y, -d.x}; }

std::shared_ptr<Engine::Mesh> PooledMesh(const char* name, Engine::MeshFilter* const filter) {
    auto mesh = MeshPool::CreatePooledMesh();
    mesh->SetName(name);
    if (filter != nullptr) filter->SetSharedMesh(mesh);
    return mesh;
}

}  // namespace

// ---- [ribbon]
void LineMesh::Start() { UpdateMesh(); }

// Indexes Points directly, without the ring start that Point applies.
Vector3 LineMesh::GetPoint3D(const int pointIndex) const { return Ground(Points[static_cast<std::size_t>(pointIndex)].Position); }

void LineMesh::UpdateMesh() {
    if (_meshFilter == nullptr) _meshFilter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    CheckMeshAndBuffers();
    // With fewer than two points nothing is committed, and the mesh keeps its last shape.
    if (GenerateMesh()) CommitMesh();
}

void LineMesh::CheckMeshAndBuffers() {
    if (!_mesh) _mesh = PooledMesh("Line", _meshFilter);
    if (_vertices.empty()) {
        // At least two points, so the buffers hold one whole segment. The count is stored because
        // the cap vertices and the triangles are placed by it.
        _bufferPointCount = std::max(MaximumPointCount, 2);
        const auto size = static_cast<std::size_t>(GetVertexCount(_bufferPointCount));
        _vertices.assign(size, Vector3::zero);
        _uvs.assign(size, Vector2::zero);
        _colors.assign(size, Engine::Color(0, 0, 0, 0));
    }
}

const LineMesh::PointData& LineMesh::Point(const int k) const {
    // The remainder kept non-negative, so a negative start index still names a ring entry.
    const int len = static_cast<int>(Points.size());
    // With 5 points and a start of -2, k = 0 gives entry 3 and k = 2 gives entry 0. Points must
    // not be empty, as the remainder would divide by zero; GenerateMesh checks that before
    // calling.
    const int index = ((InitialPointIndex % len + k % len) % len + len) % len;
    return Points[static_cast<std::size_t>(index)];
}

bool LineMesh::GenerateMesh() {
    const int len = static_cast<int>(Points.size());
    // The buffers' size holds, whatever MaximumPointCount says now.
    const int m = _bufferPointCount;
    const int n = std::min({len, m, PointCount});
    // This also keeps the divisor n - 1 below at 1 or more.
    if (n < 2) return false;
    const auto w = [this](const float t) { return WidthCurve.Evaluate(t); };
    const float last = static_cast<float>(n - 1);

    const Vector2 p0 = Point(0).Position;
    const Vector2 p1 = Point(1).Position;
    Vector2 s = Side((p1 - p0).Normalized()) * (w(0.0f) / 2.0f);
    _vertices[0] = Ground(p0 - s);
    _vertices[1] = Ground(p0 + s);
    // The ribbon's body uses the right half of the texture, u from 0.5 to 1; the caps use the left
    // half.
    _uvs[0] = {0.5f, 0.0f};
    _uvs[1] = {1.0f, 0.0f};
    _colors[0] = _colors[1] = Point(0).Color;
    // The texture advances by length over twice the width, which keeps its proportions: a segment
    // 2 long and 0.5 wide adds 2 to v. The first segment takes its width from the curve at the
    // segment's middle.
    float v = (p1 - p0).Magnitude() / (2.0f * w(0.5f / last));
    for (int k = 1; k <= n - 2; ++k) {
        const Vector2 pk = Point(k).Position;
        const Vector2 next = Point(k + 1).Position;
        const float width = w(static_cast<float>(k) / last);
        // An inner point is squared to the segment that leaves it, not to an average of its two
        // neighbours.
        s = Side((next - pk).Normalized()) * (width / 2.0f);
        const auto i = static_cast<std::size_t>(2 * k);
        _vertices[i] = Ground(pk - s);
        _vertices[i + 1] = Ground(pk + s);
        _uvs[i] = {0.5f, v};
        _uvs[i + 1] = {1.0f, v};
        _colors[i] = _colors[i + 1] = Point(k).Color;
        v += (next - pk).Magnitude() / (2.0f * width);
    }
    const Vector2 end = Point(n - 1).Position;
    const Vector2 before = Point(n - 2).Position;
    s = Side((end - (before + end) * 0.5f).Normalized()) * (w(1.0f) / 2.0f);
    // Pairs past the last point all collapse onto the end. With room for 10 points and 4 in use,
    // pairs 3 to 9 coincide and their quads have no area, so the fixed triangle list can stay.
    for (int pair = n - 1; pair < m; ++pair) {
        const auto i = static_cast<std::size_t>(2 * pair);
        _vertices[i] = Ground(end - s);
        _vertices[i + 1] = Ground(end + s);
        _uvs[i] = {0.5f, v};
        _uvs[i + 1] = {1.0f, v};
        _colors[i] = _colors[i + 1] = Point(n - 1).Color;
    }
    // A cap is a square centred on the end point, with f as half its side along the line. At the
    // origin with f = (0, 1) its corners are (-1, -1), (1, -1), (-1, 1) and (1, 1), in buffer
    // order.
    const auto cap = [&](const std::size_t first, const Vector2& at, const Vector2& f, const float v0, const Engine::Color& color) {
        const Vector2 side = Side(f);
        _vertices[first] = Ground(at - (side + f));
        _vertices[first + 1] = Ground(at - (f - side));
        _vertices[first + 2] = Ground(at + (f - side));
        _vertices[first + 3] = Ground(at + (side + f));
        _uvs[first] = {0.0f, v0};
        _uvs[first + 1] = {0.5f, v0};
        _uvs[first + 2] = {0.0f, v0 + 0.5f};
        _uvs[first + 3] = {0.5f, v0 + 0.5f};
        for (std::size_t c = 0; c < 4; ++c) _colors[first + c] = color;
    };
    // The caps come after all the pairs, used or not, so their indices don't depend on how many
    // points are drawn.
    const auto capStart = static_cast<std::size_t>(2 * m);
    cap(capStart, p0, (p1 - p0).Normalized() * (w(0.0f) / 2.0f), 0.0f, Point(0).Color);
    cap(capStart + 4, end, (end - before).Normalized() * (w(1.0f) / 2.0f), 0.5f, Point(n - 1).Color);
    return true;
}

void LineMesh::CommitMesh() {
    _mesh->SetVertices(_vertices);
    _mesh->SetUv(_uvs);
    _mesh->SetColors(std::span<const Engine::Color>(_colors));
    // Only positions, texture coordinates and colours change between updates, so the triangles are
    // made when the mesh has none.
    if (_mesh->GetTriangles(0).empty()) {
        const int m = _bufferPointCount;
        _triangles.clear();
        _triangles.reserve(static_cast<std::size_t>(GetIndexCount(m)));
        for (int k = 0; k <= m - 2; ++k) {
            _triangles.insert(_triangles.end(), {2 * k, 2 * k + 2, 2 * k + 3, 2 * k, 2 * k + 3, 2 * k + 1});
        }
        // First vertex of the start cap; the end cap follows at a + 4.
        const int a = 2 * m;
        _triangles.insert(_triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1, a + 4, a + 6, a + 7, a + 4, a + 7, a + 5});
        _mesh->SetTriangles(_triangles);
    }
    _mesh->UploadMeshData(false);
    _mesh->RecalculateBounds();
}

// ---- [areas]
bool AreaMesh::CheckMeshAndBuffers(const char* const meshName, const std::size_t vertexCount) {
    if (_meshFilter == nullptr) _meshFilter = GetGameObject()->GetComponent<Engine::MeshFilter>();
    if (!_mesh) _mesh = PooledMesh(meshName, _meshFilter);
    if (!_meshCollider) _meshCollider = Engine::Ref<Engine::Physics::MeshCollider>(GetGameObject()->GetComponent<Engine::Physics::MeshCollider>());
    // True is returned only when the buffers are made; later calls ignore the vertex count passed
    // in.
    if (!_vertices.empty()) return false;
    _vertices.assign(vertexCount, Vector3::zero);
    _uvs.assign(vertexCount, Vector2::zero);
    return true;
}

void AreaMesh::RebuildCollider() {
    Engine::Physics::MeshCollider* const collider = _meshCollider.Get();
    if (!collider) return;
    collider->SetSharedMesh(nullptr);
    const std::span<const int32_t> triangles = _mesh->GetTriangles(0);
    // The collider gets its own copy of the vertices and triangles, so moving the area leaves it
    // behind until this runs again.
    collider->SetSharedMesh(std::make_shared<const Engine::Physics::TriangleMesh>(
        Engine::Physics::TriangleMesh{_vertices, std::vector<int32_t>(triangles.begin(), triangles.end())}));
}

void RectangleAreaMesh::UpdateMesh() {
    CheckMeshAndBuffers("RectangleArea", 4);
    const Vector3 s = StartPosition;
    const Vector3 e = EndPosition;
    const float dx = e.x - s.x;
    const float dz = e.z - s.z;
    _vertices = {s, {e.x, s.y, s.z}, {s.x, s.y, e.z}, e};
    // Texture coordinates are in world units, so a pattern keeps its scale as the rectangle grows;
    // u runs from dx at the start corner down to 0.
    _uvs = {{dx, 0}, {0, 0}, {dx, dz}, {0, dz}};
    CommitMesh([] { return std::vector<int32_t>{0, 2, 1, 2, 3, 1}; });
}

void CircleAreaMesh::UpdateMesh() {
    // Must come before the buffers are made, since empty vertices are the sign that the count may
    // still be set. The extra vertex is the centre.
    if (_vertices.empty()) _subdivisions = std::max(SubdivisionCount, 1);
    CheckMeshAndBuffers("CircleArea", static_cast<std::size_t>(_subdivisions) + 1);
    const int s = _subdivisions;
    const float r = Radius;
    _vertices[0] = Vector3::zero;
    _uvs[0] = {r, r};
    for (int i = 1; i <= s; ++i) {
        // The rim starts at +z and turns toward +x: four subdivisions give +z, +x, -z and -x.
        const float a = static_cast<float>(i - 1) / static_cast<float>(s) * 2.0f * 3.1415927f;
        _vertices[static_cast<std::size_t>(i)] = {std::sin(a) * r, 0.0f, std::cos(a) * r};
        _uvs[static_cast<std::size_t>(i)] = {r + std::sin(a) * r, r - std::cos(a) * r};
    }
    CommitMesh([s] {
        std::vector<int32_t> triangles;
        triangles.reserve(static_cast<std::size_t>(3 * s));
        // The last wedge closes on the first rim vertex: with four, the final triangle is 0, 4, 1.
        for (int i = 0; i < s; ++i) triangles.insert(triangles.end(), {0, i + 1, i == s - 1 ? 1 : i + 2});
        return triangles;
    });
}

}  // namespace RugbyBase
