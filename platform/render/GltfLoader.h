#pragma once
// Engine::GltfLoader: glTF 2.0 models (binary .glb or .gltf with embedded or neighbouring
// buffers) read into CPU data, then built into a scene object tree.
//
//   std::string error;
//   auto model = GltfLoader::Load("assets/models/Stadium.glb", error);   // null + error
//   GameObject* root = GltfLoader::Instantiate(*model);                 // the node tree
//
// Sections: [Model] the data read; [Loading]; [Building].
//
// The file's right-handed frame (+z toward the viewer) becomes the engine's left-handed one by
// mirroring x: positions, normals, rotations, matrices and triangle winding all follow, so a
// model looks the same and a skin binds the same. Texture rows run bottom first, so v becomes
// 1 - v. Node names and the node hierarchy are kept exactly (code finds parts by name); a
// skin keeps its joints in order with their inverse bind matrices as bind poses and four
// weights a vertex. Meshes are shared: every node that shows a mesh draws the same Mesh.
//
// Bad data never crashes: an index out of range, an accessor whose type or size does not fit
// its use, or a buffer outside the file gives a clear error naming the file and the field.
// External buffers and images are read only from the model's own folder.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Texture2D.h"

namespace Engine {

class GameObject;

// ---- [Model]
struct GltfNode {
    std::string name;
    int32_t parent = -1;  // -1: a root
    std::vector<int32_t> children;
    Vector3 localPosition = Vector3::zero;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;
    int32_t mesh = -1;  // index in GltfModel::meshes
    int32_t skin = -1;  // index in GltfModel::skins
};

// One glTF mesh: its primitives as the sub-meshes of one Engine::Mesh.
struct GltfMesh {
    std::string name;
    std::shared_ptr<Mesh> mesh;
    std::vector<int32_t> materials;  // per sub-mesh, index in GltfModel::materials or -1
};

struct GltfSkin {
    std::string name;
    std::vector<int32_t> joints;       // node indices, in the order the weights use
    std::vector<Matrix4x4> bindposes;  // one per joint (identity when the file gives none)
    int32_t skeleton = -1;             // the node the file names as the skeleton's root, or -1
};

struct GltfMaterial {
    std::string name;
    Color baseColor = Color::white;
    int32_t baseColorTexture = -1;  // index in GltfModel::textures
    bool doubleSided = false;
    bool alphaBlend = false;
    std::shared_ptr<Material> material;  // made with the shader the options name
};

struct GltfModel {
    // The deepest node hierarchy read (the root is level 0): the game's models are a few
    // levels deep, and every walk of the tree built from one stays bounded.
    static constexpr int32_t kMaxDepth = 256;

    std::string sourceName;  // the file it came from, for messages
    std::vector<GltfNode> nodes;
    std::vector<int32_t> roots;  // the default scene's root nodes, in order
    std::vector<GltfMesh> meshes;
    std::vector<GltfSkin> skins;
    std::vector<GltfMaterial> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;

    // The first node of that name, or -1.
    int32_t FindNode(std::string_view name) const;
};

struct GltfLoadOptions {
    // The shader of every material made; "Standard" is lit and textured.
    std::string shaderName = "Standard";
    // False skips building Engine::Material objects (tools that read geometry only).
    bool makeMaterials = true;
};

class GltfLoader {
public:
    // ---- [Loading]
    // A .glb or .gltf file; null with `error` naming the file and field when it cannot be read.
    static std::shared_ptr<const GltfModel> Load(const std::string& path, std::string& error,
                                                 const GltfLoadOptions& options = {});
    // A .glb held in memory; `sourceName` names it in messages. External files are refused.
    static std::shared_ptr<const GltfModel> LoadBinary(std::span<const uint8_t> glb, const std::string& sourceName,
                                                       std::string& error, const GltfLoadOptions& options = {});

    // ---- [Building]
    // A new object (named `rootName`, or the file's stem when empty) holding the default
    // scene's nodes as children, each with its name, local pose and children. A node with a
    // mesh gets a MeshFilter and MeshRenderer, or with a skin a SkinnedMeshRenderer whose
    // bones are the built joint objects, root bone the skeleton root (or the first joint) and
    // local bounds the mesh's bounds.
    static GameObject* Instantiate(const GltfModel& model, GameObject* parent = nullptr, std::string rootName = {});
};

// A binary glTF (.glb) of a JSON chunk and a binary chunk, each padded to four bytes as the
// format requires (the JSON with spaces, the binary with zeros). Content tools write with it.
std::vector<uint8_t> PackGlb(std::string_view json, std::span<const uint8_t> binary);

}  // namespace Engine
