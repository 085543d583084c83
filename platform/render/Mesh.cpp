// Meshes: streams, triangles, bounds, combining and the upload bookkeeping.
#include "render/Mesh.h"

#include <algorithm>

#include "engine/Log.h"
#include "render/Graphics.h"

namespace Engine {

// Holds a mesh's vertex streams and sub-mesh index lists and tracks whether the device's copy is
// current. Setters replace their data and raise the revision, while the device records the
// revision it took, so comparing the two shows a stale upload. Positions come first: the other
// per-vertex streams are cut or padded to their count, and triangles are checked against it.
// Bounds stand apart from the revision and do not follow SetVertices.
Bounds Bounds::Transformed(const Matrix4x4& m) const {
    const Vector3 c = m.MultiplyPoint3x4(center);
    // Half-size of the turned box: each axis of the result gathers |m| times the extents.
    Vector3 e;
    // The absolute values keep the size positive under any turn. A quarter turn about z has first
    // row (0, -1, 0), so extents (2, 1, 1) give x = 1, and y becomes 2.
    for (int row = 0; row < 3; ++row) {
        e[row] = std::fabs(m(row, 0)) * extents.x + std::fabs(m(row, 1)) * extents.y + std::fabs(m(row, 2)) * extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Mesh::~Mesh() {
    if (!deviceHandle_.IsNull()) Graphics::ReleaseMesh(deviceHandle_, deviceSerial_);
}

namespace {
template <class T>
void ResizeIfPresent(std::vector<T>& stream, const std::size_t count) {
    // An empty stream means the mesh has none. Resizing it would make it present and full of
    // filler.
    if (!stream.empty()) stream.resize(count);
}
}  // namespace

void Mesh::SetVertices(const std::span<const Vector3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    ResizeIfPresent(normals_, vertices_.size());
    ResizeIfPresent(uv_, vertices_.size());
    ResizeIfPresent(colors_, vertices_.size());
    ResizeIfPresent(boneWeights_, vertices_.size());
    // Positions are on the CPU again, so a mesh that was dropped can once more be a source for
    // CombineMeshes.
    readable_ = true;
    Changed();
}

void Mesh::SetNormals(const std::span<const Vector3> normals) {
    normals_.assign(normals.begin(), normals.end());
    // One normal per vertex is the rule: extra ones are cut and missing ones take the default
    // value. Normals set before any positions are therefore all lost.
    normals_.resize(vertices_.size());
    Changed();
}

void Mesh::SetUv(const std::span<const Vector2> uv) {
    uv_.assign(uv.begin(), uv.end());
    uv_.resize(vertices_.size());
    Changed();
}

void Mesh::SetColors(const std::span<const Color32> colors) {
    colors_.assign(colors.begin(), colors.end());
    colors_.resize(vertices_.size(), Color32(255, 255, 255, 255));
    Changed();
}

void Mesh::SetColors(const std::span<const Color> colors) {
    colors_.resize(colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) colors_[i] = Color32(colors[i]);
    colors_.resize(vertices_.size(), Color32(255, 255, 255, 255));
    Changed();
}

void Mesh::SetBoneWeights(const std::span<const BoneWeight> weights) {
    boneWeights_.assign(weights.begin(), weights.end());
    // A missing entry is a default BoneWeight, which binds its vertex wholly to bone 0.
    boneWeights_.resize(vertices_.size());
    Changed();
}

void Mesh::SetSubMeshCount(const int32_t count) {
    // Sub-mesh 0 must exist for the default arguments of GetTriangles and SetTriangles, so a count
    // of 0 or less gives 1.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    Changed();
}

std::span<const int32_t> Mesh::GetTriangles(const int32_t subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(const std::span<const int32_t> triangles, const int32_t subMesh) {
    if (subMesh < 0 || subMesh >= SubMeshCount()) {
        Log::Error("Mesh '" + name_ + "': no sub-mesh " + std::to_string(subMesh));
        return false;
    }
    // All indices are checked before anything is stored, so a refusal keeps the old triangles and
    // revision. With 4 vertices, {0, 1, 4} is refused; an empty list passes and empties the
    // sub-mesh.
    if (triangles.size() % 3 != 0 ||
        std::any_of(triangles.begin(), triangles.end(), [&](const int32_t i) { return i < 0 || i >= VertexCount(); })) {
        Log::Error("Mesh '" + name_ + "': triangles must come in threes of vertex indices below " +
                   std::to_string(VertexCount()));
        return false;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)].assign(triangles.begin(), triangles.end());
    Changed();
    return true;
}

std::vector<int32_t> Mesh::Triangles() const {
    std::vector<int32_t> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetBindposes(const std::span<const Matrix4x4> bindposes) {
    bindposes_.assign(bindposes.begin(), bindposes.end());
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box: x values 5 and 7
    // give centre 6 and half-size 1.
    Vector3 min = vertices_[0];
    Vector3 max = vertices_[0];
    for (const Vector3& v : vertices_) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero);
    for (const auto& s : subMeshes_) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices_[static_cast<std::size_t>(s[i])];
            const Vector3& b = vertices_[static_cast<std::size_t>(s[i + 1])];
            const Vector3& c = vertices_[static_cast<std::size_t>(s[i + 2])];
            // Clockwise triangles seen from the front, as the engine's left-handed space draws them.
            const Vector3 n = Vector3::Cross(b - a, c - a);
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger triangles weigh more at a shared vertex.
            for (int k = 0; k < 3; ++k) normals_[static_cast<std::size_t>(s[i + k])] += n;
        }
    }
    // Vertices in no triangle, or whose normals cancel out, have no length to divide by and point
    // up.
    for (Vector3& n : normals_) n = n.SqrMagnitude() > 0.0f ? n.Normalized() : Vector3::up;
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    boneWeights_.clear();
    for (auto& s : subMeshes_) s.clear();
    subMeshes_.resize(1);
    bounds_ = {};
    readable_ = true;
    Changed();
}

void Mesh::CombineMeshes(const std::span<const CombineInstance> instances, const bool mergeSubMeshes,
                         const bool useMatrices) {
    // Everything is gathered in locals first, since an instance may name this very mesh as its
    // source.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    std::vector<std::vector<int32_t>> subMeshes;
    bool anyNormals = false;
    bool anyUv = false;
    bool anyColors = false;
    for (const CombineInstance& c : instances) {
        if (c.mesh == nullptr) continue;
        // One source with a stream gives it to the whole result, and the sources lacking it are
        // filled with defaults so that the streams stay parallel.
        anyNormals |= !c.mesh->normals_.empty();
        anyUv |= !c.mesh->uv_.empty();
        anyColors |= !c.mesh->colors_.empty();
    }
    for (const CombineInstance& c : instances) {
        if (c.mesh == nullptr || !c.mesh->readable_) continue;
        const Mesh& m = *c.mesh;
        // Indices shift by the vertices gathered so far: after a 4-vertex mesh, index 2 of the
        // next becomes 6.
        const auto base = static_cast<int32_t>(vertices.size());
        for (std::size_t i = 0; i < m.vertices_.size(); ++i) {
            vertices.push_back(useMatrices ? c.transform.MultiplyPoint3x4(m.vertices_[i]) : m.vertices_[i]);
            if (anyNormals) {
                const Vector3 n = m.normals_.empty() ? Vector3::up : m.normals_[i];
                normals.push_back(useMatrices ? c.transform.MultiplyVector(n).Normalized() : n);
            }
            if (anyUv) uv.push_back(m.uv_.empty() ? Vector2::zero : m.uv_[i]);
            if (anyColors) colors.push_back(m.colors_.empty() ? Color32(255, 255, 255, 255) : m.colors_[i]);
        }
        if (mergeSubMeshes && subMeshes.empty()) subMeshes.emplace_back();
        // Skipped instances get no sub-mesh, so numbers count the used ones: if the second of
        // three is null, the third becomes sub-mesh 1.
        if (!mergeSubMeshes) subMeshes.emplace_back();
        std::vector<int32_t>& target = subMeshes.back();
        for (const int32_t i : m.GetTriangles(c.subMeshIndex)) target.push_back(base + i);
    }
    vertices_ = std::move(vertices);
    normals_ = std::move(normals);
    uv_ = std::move(uv);
    colors_ = std::move(colors);
    boneWeights_.clear();
    subMeshes_ = subMeshes.empty() ? std::vector<std::vector<int32_t>>(1) : std::move(subMeshes);
    readable_ = true;
    RecalculateBounds();
    Changed();
}

void Mesh::UploadMeshData(const bool markNoLongerReadable) {
    // Set ahead of the upload so that the device can see it through DropAfterUpload.
    dropAfterUpload_ = markNoLongerReadable;
    if (Graphics::IsHeadless()) {
        // Nothing to upload to: a headless run drops the copy as the device would.
        if (markNoLongerReadable) DropCpuCopy();
        return;
    }
    Graphics::UploadMesh(*this);
    if (markNoLongerReadable) DropCpuCopy();
}

void Mesh::SetDeviceHandle(const MeshHandle handle, const uint32_t revision, const uint32_t deviceSerial) const {
    deviceHandle_ = handle;
    uploadedRevision_ = revision;
    deviceSerial_ = deviceSerial;
}

void Mesh::SetUploadedRanges(const std::span<const SubMeshRange> ranges) const {
    // The ranges outlive the index lists, which DropCpuCopy empties.
    uploadedRanges_.assign(ranges.begin(), ranges.end());
}

void Mesh::DropCpuCopy() {
    vertices_ = {};
    normals_ = {};
    uv_ = {};
    colors_ = {};
    boneWeights_ = {};
    // Only the contents go; the number of sub-meshes stays. The revision is not raised either, as
    // the uploaded copy is still the current one.
    for (auto& s : subMeshes_) s = {};
    readable_ = false;
    dropAfterUpload_ = false;
}

}  // namespace Engine
