/*
 * Builds small glTF models in memory or in a temporary folder, loads them through GltfLoader and
 * checks the data read, the error text and the object tree built. Fixture::Add packs the bytes and
 * returns offsets, SkinnedJson writes those offsets into the JSON, and SkinnedGlb joins the two
 * with PackGlb; ChainGlb makes files of nodes alone. Expected values are worked by hand from the x
 * mirror, the winding flip and 1 - v, so changing a number in a fixture means changing the
 * matching expectations. The two tests that instantiate a model call Reset before building and
 * again at the end.
 */
#include "render/GltfLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Transform.h"
#include "render/Renderer.h"

namespace Engine {
namespace {

// A skinned triangle under an armature of two joints, with a translated and rotated node:
//   Armature
//     Hips (joint 0, at x = 1)
//       Spine (joint 1, turned 90 degrees about +y in the file's frame)
//     Body (the skinned mesh)
struct Fixture {
    std::vector<uint8_t> bin;
    template <class T>
    std::size_t Add(const std::vector<T>& values) {
        // The padding below keeps the size a multiple of four, so every block starts aligned. In
        // SkinnedGlb the blocks of 36, 24, 12, 48, 12 and 128 bytes land at 0, 36, 60, 72, 120 and
        // 132, and the buffer ends at 260.
        const std::size_t offset = bin.size();
        bin.resize(offset + values.size() * sizeof(T));
        // The bytes are copied in the host's order, while glTF data is little-endian, so the
        // fixtures rely on a little-endian host. T must be trivially copyable.
        std::memcpy(bin.data() + offset, values.data(), values.size() * sizeof(T));
        while (bin.size() % 4 != 0) bin.push_back(0);
        return offset;
    }
};

// Accessor n reads buffer view n, so a view added in the middle shifts the numbers used by the
// attributes, the indices and the inverse bind matrices. The view lengths are constants that fit
// three vertices, three 32-bit indices and two matrices; indexCount changes the accessor's count
// but not the 12 bytes of its view.
std::string SkinnedJson(const Fixture&, const std::size_t positions, const std::size_t uvs, const std::size_t joints,
                        const std::size_t weights, const std::size_t indices, const std::size_t ibm, const std::size_t size,
                        const int indexCount = 3) {
    const auto view = [](std::size_t offset, std::size_t length) {
        return "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length) + "}";
    };
    // Nodes are referred to by their place in this list: Armature 0, Hips 1, Spine 2, Body 3. The
    // children, joints and skeleton fields and the tests' expectations depend on that order.
    return std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],") +
           "\"nodes\":[{\"name\":\"Armature\",\"children\":[1,3]}," +
           "{\"name\":\"Hips\",\"translation\":[1,0,0],\"children\":[2]}," +
           "{\"name\":\"Spine\",\"rotation\":[0,0.70710678,0,0.70710678]}," +
           "{\"name\":\"Body\",\"mesh\":0,\"skin\":0}]," +
           "\"skins\":[{\"joints\":[1,2],\"inverseBindMatrices\":5,\"skeleton\":1}]," +
           "\"meshes\":[{\"name\":\"BodyMesh\",\"primitives\":[{\"attributes\":{\"POSITION\":0,\"TEXCOORD_0\":1,"
           "\"JOINTS_0\":2,\"WEIGHTS_0\":3},\"indices\":4,\"material\":0}]}]," +
           "\"materials\":[{\"name\":\"Kit\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,1]}}]," +
           "\"accessors\":[" +
           "{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,1]}," +
           "{\"bufferView\":1,\"componentType\":5126,\"count\":3,\"type\":\"VEC2\"}," +
           "{\"bufferView\":2,\"componentType\":5121,\"count\":3,\"type\":\"VEC4\"}," +
           "{\"bufferView\":3,\"componentType\":5126,\"count\":3,\"type\":\"VEC4\"}," +
           "{\"bufferView\":4,\"componentType\":5125,\"count\":" + std::to_string(indexCount) + ",\"type\":\"SCALAR\"}," +
           "{\"bufferView\":5,\"componentType\":5126,\"count\":2,\"type\":\"MAT4\"}]," +
           "\"bufferViews\":[" + view(positions, 36) + "," + view(uvs, 24) + "," + view(joints, 12) + "," + view(weights, 48) +
           "," + view(indices, 12) + "," + view(ibm, 128) + "]," + "\"buffers\":[{\"byteLength\":" + std::to_string(size) + "}]}";
}

// The defaults give a model that loads, and each argument can spoil one thing: the count claimed
// for the indices, their values, or the joint of the last vertex. Keep indexValues at three
// entries, since the view's length does not follow it.
std::vector<uint8_t> SkinnedGlb(const int indexCount = 3, const std::vector<uint32_t>& indexValues = {0, 1, 2},
                                const uint8_t lastJoint = 0) {
    Fixture f;
    // These corners span 0 to 1 on each axis, which the min and max written in the JSON's first
    // accessor repeat; change both together.
    const auto positions = f.Add(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1});
    const auto uvs = f.Add(std::vector<float>{0, 0, 1, 0, 0, 0.25f});
    // Four joint slots a vertex, counted within the skin's joints list and not among the nodes:
    // slot value 1 means Spine, which is node 2. Vertex 0 uses joints 0 and 1, vertex 1 uses joint
    // 1, vertex 2 uses lastJoint.
    const auto joints = f.Add(std::vector<uint8_t>{0, 1, 0, 0, 1, 0, 0, 0, lastJoint, 0, 0, 0});
    // The weights of a vertex add up to 1. Vertex 2 puts its whole weight on lastJoint, so a bad
    // joint there is one that really moves the vertex, not an unused slot.
    const auto weights = f.Add(std::vector<float>{0.75f, 0.25f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    const auto indices = f.Add(indexValues);
    // Joint 0's inverse bind: translation by (-1, 0, 0); joint 1's: identity plus (0, -2, 3).
    const auto ibm = f.Add(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1,  //
                                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 3, 1});
    // The buffer's size is taken after the last Add, so the declared byteLength covers every block
    // and its padding.
    const std::string json = SkinnedJson(f, positions, uvs, joints, weights, indices, ibm, f.bin.size(), indexCount);
    return PackGlb(json, f.bin);
}

TEST(GltfLoader, KeepsNamesHierarchyAndPosesInTheEngineFrame) {
    std::string error;
    const auto model = GltfLoader::LoadBinary(SkinnedGlb(), "fixture.glb", error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->nodes.size(), 4u);
    EXPECT_EQ(model->roots, std::vector<int32_t>{0});
    EXPECT_EQ(model->nodes[0].name, "Armature");
    EXPECT_EQ(model->nodes[0].children, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(model->nodes[2].parent, 1);
    EXPECT_EQ(model->FindNode("Body"), 3);
    EXPECT_EQ(model->FindNode("Missing"), -1);
    // x mirrored: the hips sit at -1; a quarter turn about +y turns the other way.
    EXPECT_EQ(model->nodes[1].localPosition, Vector3(-1, 0, 0));
    // Mirroring x keeps a quaternion's x and w and negates y and z, so the file's (0, 0.707, 0,
    // 0.707) corresponds to (0, -0.707, 0, 0.707).
    const Vector3 turned = model->nodes[2].localRotation * Vector3(1, 0, 0);
    // In the file, +x turned 90 degrees about +y points to -z; mirrored, -x goes to -z.
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    // The sign is what matters here: a rotation taken over without the mirror would give -1.
    EXPECT_NEAR(turned.z, 1.0f, 1e-5f);
}

TEST(GltfLoader, ReadsSkinWeightsBindPosesAndFlipsWindingAndV) {
    std::string error;
    const auto model = GltfLoader::LoadBinary(SkinnedGlb(), "fixture.glb", error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->skins.size(), 1u);
    const GltfSkin& skin = model->skins[0];
    EXPECT_EQ(skin.joints, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(skin.skeleton, 1);
    ASSERT_EQ(skin.bindposes.size(), 2u);
    // With S = diag(-1, 1, 1) a matrix M becomes S * M * S: entries in row 0 or column 0 change
    // sign, except (0, 0), which flips twice. The file stores matrices by columns, so the
    // thirteenth float, -1, is entry (0, 3), while the y and z translations checked next stay as
    // written.
    EXPECT_FLOAT_EQ(skin.bindposes[0](0, 3), 1.0f);  // -(-1): the mirror reaches translations
    EXPECT_FLOAT_EQ(skin.bindposes[1](1, 3), -2.0f);
    EXPECT_FLOAT_EQ(skin.bindposes[1](2, 3), 3.0f);

    const Mesh& mesh = *model->meshes[0].mesh;
    EXPECT_EQ(mesh.Name(), "BodyMesh");
    ASSERT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.Vertices()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.Uv()[2], Vector2(0, 0.75f));
    const auto triangles = mesh.GetTriangles(0);
    // Mirroring one axis turns a triangle's facing around, so two corners swap to turn it back: 0,
    // 1, 2 becomes 0, 2, 1.
    EXPECT_EQ(std::vector<int32_t>(triangles.begin(), triangles.end()), (std::vector<int32_t>{0, 2, 1}));
    ASSERT_EQ(mesh.BoneWeights().size(), 3u);
    EXPECT_EQ(mesh.BoneWeights()[0].boneIndex1, 1);
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[0].weight0, 0.75f);
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[0].weight1, 0.25f);
    EXPECT_EQ(mesh.Bindposes().size(), 2u);
    EXPECT_EQ(model->materials[0].name, "Kit");
    // The default options leave makeMaterials true, so a material object is expected beside the
    // plain data.
    ASSERT_NE(model->materials[0].material, nullptr);
    EXPECT_EQ(model->materials[0].material->GetMainColor(), Color(1, 0, 0, 1));
}

TEST(GltfLoader, BadDataGivesAnErrorNamingTheFileAndField) {
    struct Case {
        const char* what;
        std::vector<uint8_t> glb;
        const char* expected;
    };
    // Each of the first three cases departs from the good fixture in one argument: index 7 with
    // three vertices, six indices (24 bytes) in a 12-byte view, and joint 2 in a skin that has
    // joints 0 and 1. The last is four bytes, shorter than a .glb header, and its expected text
    // stops after the file name.
    const std::vector<Case> cases = {
        {"an index beyond the vertices", SkinnedGlb(3, {0, 1, 7}), "fixture.glb: meshes[0].primitives[0].indices"},
        {"more indices than the view holds", SkinnedGlb(6), "fixture.glb: meshes[0].primitives[0].indices (accessor 4)"},
        {"a weight on a joint the skin lacks", SkinnedGlb(3, {0, 1, 2}, 2), "fixture.glb: meshes[0].JOINTS_0: joint 2 beyond"},
        {"not a glTF file", std::vector<uint8_t>{'n', 'o', 'p', 'e'}, "fixture.glb: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(GltfLoader::LoadBinary(c.glb, "fixture.glb", error), nullptr) << c.what;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

// Node chains: n nodes, each the parent of the next; `loop` makes the last the parent of the first.
std::vector<uint8_t> ChainGlb(const int n, const bool loop) {
    std::string json = "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[";
    for (int i = 0; i < n; ++i) {
        // For three nodes the children are 1, 2 and then none, or 0 when looping. A loop leaves no
        // node without a parent, so a search for roots alone would find nothing to walk.
        const int child = i + 1 < n ? i + 1 : (loop ? 0 : -1);
        json += std::string(i > 0 ? "," : "") + (child >= 0 ? "{\"children\":[" + std::to_string(child) + "]}" : "{}");
    }
    return PackGlb(json + "]}", {});
}

TEST(GltfLoader, NodeChainsAreBoundedInDepthAndCheckedForCyclesOnce) {
    // A chain of 256 nodes fills levels 0 to 255 and loads; one more node reaches level 256 and is
    // refused. The long cycle must be reported as a cycle, not as too deep. At 100,000 nodes a
    // walk that recursed per node could exhaust the stack, and climbing to the root from every
    // node would take about five billion steps.
    const struct {
        const char* what;
        std::vector<uint8_t> glb;
        const char* expected;  // null: loads
    } cases[] = {
        {"a chain at the depth limit", ChainGlb(GltfModel::kMaxDepth, false), nullptr},
        {"a chain one deeper", ChainGlb(GltfModel::kMaxDepth + 1, false), "is deeper than 256 levels"},
        {"a chain of 100,000 nodes", ChainGlb(100000, false), "is deeper than 256 levels"},
        {"a cycle of 100,000 nodes", ChainGlb(100000, true), "has a cycle"},
        {"a cycle of two", ChainGlb(2, true), "has a cycle"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto model = GltfLoader::LoadBinary(c.glb, "chain.glb", error);
        if (c.expected == nullptr) {
            EXPECT_NE(model, nullptr) << c.what << ": " << error;
            continue;
        }
        EXPECT_EQ(model, nullptr) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(GltfLoader, OnlyARegularFileIsOpened) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("gltf_regular_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder.glb");
    // Opening a pipe for reading normally blocks until a writer appears, so the loader has to look
    // at the file's type before opening it, or this test would hang.
    ASSERT_EQ(mkfifo((dir / "pipe.glb").c_str(), 0600), 0);
    for (const char* name : {"folder.glb", "pipe.glb", "missing.glb"}) {
        std::string error;
        EXPECT_EQ(GltfLoader::Load((dir / name).string(), error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(name) == "missing.glb" ? ": file not found" : ": not a file"), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(GltfLoader, ReadsNeighbouringBuffersButNothingOutsideTheModelFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("gltf_confine_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models");
    const std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0};
    const auto write = [](const std::filesystem::path& path, const void* data, const std::size_t size) {
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a load reads them.
        std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    };
    write(dir / "models" / "tri.bin", positions.data(), 36);
    // This file has the same bytes and size as tri.bin, so its place outside the models folder is
    // the one reason left to refuse it.
    write(dir / "secret.bin", positions.data(), 36);
    // The model has no scene, no indices and no byteOffset, so a successful load also covers those
    // defaults.
    const auto gltf = [](const std::string& uri) {
        return "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"name\":\"T\",\"mesh\":0}],\"meshes\":[{\"primitives\":"
               "[{\"attributes\":{\"POSITION\":0}}]}],\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,"
               "\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,0]}],\"bufferViews\":[{\"buffer\":0,\"byteLength\":36}],"
               "\"buffers\":[{\"byteLength\":36,\"uri\":\"" + uri + "\"}]}";
    };
    const auto save = [&](const std::string& name, const std::string& text) {
        write(dir / "models" / name, text.data(), text.size());
        return (dir / "models" / name).string();
    };
    std::string error;
    const auto inside = GltfLoader::Load(save("inside.gltf", gltf("tri.bin")), error);
    ASSERT_NE(inside, nullptr) << error;
    EXPECT_EQ(inside->meshes[0].mesh->VertexCount(), 3);
    EXPECT_EQ(inside->nodes[0].name, "T");

    error.clear();
    EXPECT_EQ(GltfLoader::Load(save("outside.gltf", gltf("../secret.bin")), error), nullptr);
    EXPECT_NE(error.find("outside.gltf"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(GltfLoader, InstantiateBuildsTheTreeAndBindsTheSkinToItsJoints) {
    std::string error;
    // The folder and extension in this name matter: with no rootName given, the root object takes
    // the stem, "Fixture".
    const auto model = GltfLoader::LoadBinary(SkinnedGlb(), "models/Fixture.glb", error);
    ASSERT_NE(model, nullptr) << error;
    Reset();
    GameObject* const root = GltfLoader::Instantiate(*model);
    EXPECT_EQ(root->Name(), "Fixture");
    Transform* const spine = root->GetTransform()->Find("Armature/Hips/Spine");
    ASSERT_NE(spine, nullptr);
    Transform* const body = root->GetTransform()->Find("Armature/Body");
    ASSERT_NE(body, nullptr);
    // The first GetChild reaches Armature, the second Hips, which shows that the file's child
    // order, Hips before Body, is kept.
    EXPECT_EQ(root->GetTransform()->GetChild(0)->GetChild(0)->GetGameObject()->Name(), "Hips");
    auto* const skinned = body->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->Bones().size(), 2u);
    // Bones follow the skin's joint order, which the vertex weights index: joint 1 is node 2,
    // Spine. The root bone below is Hips, the node the skin names as its skeleton.
    EXPECT_EQ(skinned->Bones()[1], spine);
    EXPECT_EQ(skinned->RootBone(), spine->Parent());
    EXPECT_EQ(skinned->SharedMesh(), model->meshes[0].mesh);
    ASSERT_EQ(skinned->SharedMaterials().size(), 1u);
    EXPECT_EQ(skinned->SharedMaterials()[0]->Name(), "Kit");
    Reset();
}

// A static textured quad: the image comes from a buffer view, its sampler clamps and picks
// the nearest texel, and the node gets a plain mesh renderer.
TEST(GltfLoader, ReadsTexturesAndBuildsStaticMeshes) {
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
        0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03,
        0xfd, 0x98, 0x79, 0xd7, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};  // 2 x 1: red, blue
    Fixture f;
    const auto positions = f.Add(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});
    // The image starts at byte 36, right after three positions of 12 bytes. Its view is given
    // png.size() below, so the padding Add may append is not part of the image.
    const auto image = f.Add(png);
    const std::string json =
        "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"name\":\"Board\",\"mesh\":0,\"translation\":[2,0,0]}],"
        "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"material\":0}]}],"
        "\"materials\":[{\"name\":\"Advert\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}}}],"
        "\"textures\":[{\"source\":0,\"sampler\":0}],\"samplers\":[{\"magFilter\":9728,\"wrapS\":33071}],"
        "\"images\":[{\"name\":\"advert\",\"bufferView\":1,\"mimeType\":\"image/png\"}],"
        "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":3,\"type\":\"VEC3\",\"min\":[0,0,0],\"max\":[1,1,0]}],"
        "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":" + std::to_string(positions) + ",\"byteLength\":36},"
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(image) + ",\"byteLength\":" + std::to_string(png.size()) + "}],"
        "\"buffers\":[{\"byteLength\":" + std::to_string(f.bin.size()) + "}]}";
    std::string error;
    const auto model = GltfLoader::LoadBinary(PackGlb(json, f.bin), "board.glb", error);
    ASSERT_NE(model, nullptr) << error;
    ASSERT_EQ(model->textures.size(), 1u);
    const Texture2D& texture = *model->textures[0];
    EXPECT_EQ(texture.Width(), 2);
    // The mask drops the alpha byte, leaving only the colour to compare.
    EXPECT_EQ(texture.GetPixel(0, 0) & 0xffffffu, 0x0000ffu);  // red, as RGBA bytes read little-endian
    EXPECT_EQ(texture.Wrap(), TextureWrapMode::Clamp);
    EXPECT_EQ(texture.Filter(), FilterMode::Point);
    ASSERT_NE(model->materials[0].material, nullptr);
    // Comparing addresses shows that the material draws with the model's own texture object and
    // not a copy.
    EXPECT_EQ(model->materials[0].material->MainTexture(), model->textures[0].get());
    EXPECT_TRUE(model->roots == std::vector<int32_t>{0});  // no scene: every parentless node

    Reset();
    // A name passed in replaces the file's stem, so this root is not called "board".
    GameObject* const root = GltfLoader::Instantiate(*model, nullptr, "Stadium");
    const Transform* const board = root->GetTransform()->Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->LocalPosition(), Vector3(-2, 0, 0));
    EXPECT_EQ(board->GetGameObject()->GetComponent<MeshFilter>()->SharedMesh(), model->meshes[0].mesh);
    ASSERT_NE(board->GetGameObject()->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(board->GetGameObject()->GetComponent<MeshRenderer>()->SharedMaterial(), model->materials[0].material);
    Reset();
}

}  // namespace
}  // namespace Engine
