#include "render/GltfLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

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
        const std::size_t offset = bin.size();
        bin.resize(offset + values.size() * sizeof(T));
        std::memcpy(bin.data() + offset, values.data(), values.size() * sizeof(T));
        while (bin.size() % 4 != 0) bin.push_back(0);
        return offset;
    }
};

std::string SkinnedJson(const Fixture&, const std::size_t positions, const std::size_t uvs, const std::size_t joints,
                        const std::size_t weights, const std::size_t indices, const std::size_t ibm, const std::size_t size,
                        const int indexCount = 3) {
    const auto view = [](std::size_t offset, std::size_t length) {
        return "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length) + "}";
    };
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

std::vector<uint8_t> SkinnedGlb(const int indexCount = 3, const std::vector<uint32_t>& indexValues = {0, 1, 2}) {
    Fixture f;
    const auto positions = f.Add(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1});
    const auto uvs = f.Add(std::vector<float>{0, 0, 1, 0, 0, 0.25f});
    const auto joints = f.Add(std::vector<uint8_t>{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    const auto weights = f.Add(std::vector<float>{0.75f, 0.25f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    const auto indices = f.Add(indexValues);
    // Joint 0's inverse bind: translation by (-1, 0, 0); joint 1's: identity plus (0, -2, 3).
    const auto ibm = f.Add(std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1,  //
                                              1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 3, 1});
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
    const Vector3 turned = model->nodes[2].localRotation * Vector3(1, 0, 0);
    // In the file, +x turned 90 degrees about +y points to -z; mirrored, -x goes to -z.
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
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
    EXPECT_FLOAT_EQ(skin.bindposes[0](0, 3), 1.0f);  // -(-1): the mirror reaches translations
    EXPECT_FLOAT_EQ(skin.bindposes[1](1, 3), -2.0f);
    EXPECT_FLOAT_EQ(skin.bindposes[1](2, 3), 3.0f);

    const Mesh& mesh = *model->meshes[0].mesh;
    EXPECT_EQ(mesh.Name(), "BodyMesh");
    ASSERT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.Vertices()[0], Vector3(-1, 0, 0));
    EXPECT_EQ(mesh.Uv()[2], Vector2(0, 0.75f));
    const auto triangles = mesh.GetTriangles(0);
    EXPECT_EQ(std::vector<int32_t>(triangles.begin(), triangles.end()), (std::vector<int32_t>{0, 2, 1}));
    ASSERT_EQ(mesh.BoneWeights().size(), 3u);
    EXPECT_EQ(mesh.BoneWeights()[0].boneIndex1, 1);
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[0].weight0, 0.75f);
    EXPECT_FLOAT_EQ(mesh.BoneWeights()[0].weight1, 0.25f);
    EXPECT_EQ(mesh.Bindposes().size(), 2u);
    EXPECT_EQ(model->materials[0].name, "Kit");
    ASSERT_NE(model->materials[0].material, nullptr);
    EXPECT_EQ(model->materials[0].material->GetMainColor(), Color(1, 0, 0, 1));
}

TEST(GltfLoader, BadDataGivesAnErrorNamingTheFileAndField) {
    struct Case {
        const char* what;
        std::vector<uint8_t> glb;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"an index beyond the vertices", SkinnedGlb(3, {0, 1, 7}), "fixture.glb: meshes[0].primitives[0].indices"},
        {"more indices than the view holds", SkinnedGlb(6), "fixture.glb: meshes[0].primitives[0].indices (accessor 4)"},
        {"not a glTF file", std::vector<uint8_t>{'n', 'o', 'p', 'e'}, "fixture.glb: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(GltfLoader::LoadBinary(c.glb, "fixture.glb", error), nullptr) << c.what;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

TEST(GltfLoader, ReadsNeighbouringBuffersButNothingOutsideTheModelFolder) {
    const auto dir = std::filesystem::temp_directory_path() / ("gltf_confine_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "models");
    const std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0};
    const auto write = [](const std::filesystem::path& path, const void* data, const std::size_t size) {
        std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    };
    write(dir / "models" / "tri.bin", positions.data(), 36);
    write(dir / "secret.bin", positions.data(), 36);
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
    const auto model = GltfLoader::LoadBinary(SkinnedGlb(), "models/Fixture.glb", error);
    ASSERT_NE(model, nullptr) << error;
    Reset();
    GameObject* const root = GltfLoader::Instantiate(*model);
    EXPECT_EQ(root->Name(), "Fixture");
    Transform* const spine = root->GetTransform()->Find("Armature/Hips/Spine");
    ASSERT_NE(spine, nullptr);
    Transform* const body = root->GetTransform()->Find("Armature/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(root->GetTransform()->GetChild(0)->GetChild(0)->GetGameObject()->Name(), "Hips");
    auto* const skinned = body->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    ASSERT_EQ(skinned->Bones().size(), 2u);
    EXPECT_EQ(skinned->Bones()[1], spine);
    EXPECT_EQ(skinned->RootBone(), spine->Parent());
    EXPECT_EQ(skinned->SharedMesh(), model->meshes[0].mesh);
    ASSERT_EQ(skinned->SharedMaterials().size(), 1u);
    EXPECT_EQ(skinned->SharedMaterials()[0]->Name(), "Kit");
    Reset();
}

}  // namespace
}  // namespace Engine
