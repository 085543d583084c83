#pragma once
// Engine::Mesh: vertices with normals, texture coordinates, colours and up to four bone
// weights each, triangles in sub-meshes, bind poses for skinning, and bounds.
//
// A mesh is uploaded to the device at its first draw after a change. UploadMeshData(true)
// uploads now and drops the CPU copy (a static mesh's memory goes to the GPU only); reads of
// a dropped mesh see no vertices. Changing a dynamic mesh each frame reuses its buffers: the
// per-frame form is SetVertices/SetColors/SetTriangles with spans, which allocate nothing
// once the mesh has held that many vertices before.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "render/RenderHandle.h"

namespace Engine {

// An axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // The box around this one after the affine `m`.
    Bounds Transformed(const Matrix4x4& m) const;
};

struct BoneWeight {
    int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    float weight0 = 1.0f, weight1 = 0.0f, weight2 = 0.0f, weight3 = 0.0f;
};

class Mesh;

// One mesh to combine, with its transform (ignored when combining without matrices).
struct CombineInstance {
    const Mesh* mesh = nullptr;
    int32_t subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- [vertices]
    int32_t VertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& Uv() const { return uv_; }
    const std::vector<Color32>& Colors() const { return colors_; }
    const std::vector<BoneWeight>& BoneWeights() const { return boneWeights_; }
    // Setting the positions resizes the other streams that are present and recalculates
    // nothing else: call RecalculateBounds (and RecalculateNormals) when needed.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUv(std::span<const Vector2> uv);
    void SetColors(std::span<const Color32> colors);
    void SetColors(std::span<const Color> colors);
    void SetBoneWeights(std::span<const BoneWeight> weights);

    // ---- [triangles]
    int32_t SubMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    void SetSubMeshCount(int32_t count);
    // The indices of a sub-mesh (0 when there is only one); indices out of range are refused.
    std::span<const int32_t> GetTriangles(int32_t subMesh = 0) const;
    bool SetTriangles(std::span<const int32_t> triangles, int32_t subMesh = 0);
    // Every sub-mesh's indices in order.
    std::vector<int32_t> Triangles() const;

    // ---- [skinning]
    const std::vector<Matrix4x4>& Bindposes() const { return bindposes_; }
    void SetBindposes(std::span<const Matrix4x4> bindposes);

    // ---- [bounds and derived data]
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

    // Combines `instances` into this mesh: one sub-mesh each unless `mergeSubMeshes`; with
    // `useMatrices` false the vertices are taken as they are, without their transforms.
    void CombineMeshes(std::span<const CombineInstance> instances, bool mergeSubMeshes = true, bool useMatrices = true);

    // ---- [upload]
    // Marks the mesh for upload now; `markNoLongerReadable` drops the CPU copy afterwards.
    void UploadMeshData(bool markNoLongerReadable);
    bool IsReadable() const { return readable_; }
    uint32_t Revision() const { return revision_; }
    // The device's copy: its handle, and the revision it holds.
    MeshHandle DeviceHandle(const uint32_t deviceSerial) const { return deviceSerial == deviceSerial_ ? deviceHandle_ : MeshHandle{}; }
    uint32_t UploadedRevision() const { return uploadedRevision_; }
    void SetDeviceHandle(MeshHandle handle, uint32_t revision, uint32_t deviceSerial) const;
    // What the device needs once it has uploaded a dropped mesh: index ranges per sub-mesh.
    struct SubMeshRange {
        uint32_t first = 0;
        uint32_t count = 0;
    };
    std::span<const SubMeshRange> UploadedRanges() const { return uploadedRanges_; }
    void SetUploadedRanges(std::span<const SubMeshRange> ranges) const;
    // Called by the device after uploading a mesh marked no longer readable.
    void DropCpuCopy();
    bool DropAfterUpload() const { return dropAfterUpload_; }

private:
    void Changed() { ++revision_; }

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colors_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<std::vector<int32_t>> subMeshes_{1};
    std::vector<Matrix4x4> bindposes_;
    Bounds bounds_;
    bool readable_ = true;
    bool dropAfterUpload_ = false;
    uint32_t revision_ = 1;
    mutable MeshHandle deviceHandle_;
    mutable uint32_t uploadedRevision_ = 0;
    mutable uint32_t deviceSerial_ = 0;
    mutable std::vector<SubMeshRange> uploadedRanges_;
};

}  // namespace Engine
