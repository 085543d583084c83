// Character building on small source models made in code, and on the generated player models.
#include "presentation/CharacterBuilding.h"

#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "presentation/MeshPool.h"
#include "render/GltfLoader.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Matrix4x4;
using Engine::SkinnedMeshRenderer;
using Engine::Transform;
using Engine::Vector3;

// Source
//   Hips            (used)
//     Mid           (used by no part)
//       Tip         (used)
//   kitA_LOD<n>, kitB_LOD<n>, skinA_LOD<n>   (n = 0..levels-1; kitB missing at `missingLevel`)
class CharacterBuildingTest : public ::testing::Test {
protected:
    // The pool is emptied as well as the engine, since tests below assert exact pooled mesh
    // counts.
    void SetUp() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
    }
    void TearDown() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
    }

    // One triangle from x to x + 1, its three vertices all bound to the same bone index of the
    // part. The index is not checked against the pose list, so a test can pass one that is out of
    // range.
    static std::shared_ptr<Engine::Mesh> Triangle(const float x, std::vector<Matrix4x4> poses, const int32_t bone) {
        auto mesh = std::make_shared<Engine::Mesh>();
        const std::vector<Vector3> v{{x, 0, 0}, {x, 1, 0}, {x + 1, 0, 0}};
        mesh->SetVertices(v);
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2});
        std::vector<Engine::BoneWeight> w(3);
        for (auto& weight : w) weight.boneIndex0 = bone;
        mesh->SetBoneWeights(w);
        mesh->SetBindposes(poses);
        mesh->RecalculateBounds();
        return mesh;
    }

    // Makes a part under source, or under parent when one is given, so source must exist when
    // parent is omitted. bone is an index into bones.
    SkinnedMeshRenderer* Part(const std::string& name, std::vector<Transform*> bones, std::vector<Matrix4x4> poses,
                              const int32_t bone, const float x, GameObject* parent = nullptr) {
        GameObject* const o = GameObject::Create(name, parent != nullptr ? parent : source);
        auto* const r = o->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(Triangle(x, std::move(poses), bone));
        r->SetBones(std::move(bones));
        // Set by hand to a cube of side 2 around (x, 0, 0), so x = 6 spans 5 to 7; combining reads
        // these bounds and not the mesh's.
        r->SetLocalBounds(Engine::Bounds(Vector3(x, 0, 0), Vector3(2, 2, 2)));
        return r;
    }

    // Builds the tree sketched above the class. The default missingLevel of -1 matches no level,
    // so kitB then exists at each one.
    void MakeSource(const int levels, const int missingLevel = -1) {
        source = GameObject::Create("Source");
        hips = GameObject::Create("Hips", source)->GetTransform();
        mid = GameObject::Create("Mid", hips->GetGameObject())->GetTransform();
        mid->SetLocalPosition({0, 0.5f, 0});
        tip = GameObject::Create("Tip", mid->GetGameObject())->GetTransform();
        tip->SetLocalPosition({0, 0.25f, 0});
        const Matrix4x4 a = Matrix4x4::Translate({0, -1, 0});
        const Matrix4x4 b = Matrix4x4::Translate({0, -2, 0});
        for (int lod = 0; lod < levels; ++lod) {
            const std::string n = std::to_string(lod);
            // kitA lists Tip before Hips, so the collection order differs from the hierarchy
            // order, and its vertices use index 1, Hips.
            Part("kitA_LOD" + n, {tip, hips}, {a, Matrix4x4::identity}, 1, 0);
            if (lod != missingLevel) Part("kitB_LOD" + n, {tip}, {a}, 0, 3);  // same bone, same pose as kitA's
            Part("skinA_LOD" + n, {tip}, {b}, 0, 6);                          // same bone, another pose
        }
    }

    GameObject* MakeTarget() {
        GameObject* const target = GameObject::Create("Player");
        target->AddComponent<Engine::LODGroup>();
        auto* const animator = target->AddComponent<Engine::Animation::Animator>();
        animator->SetUpdateMode(Engine::Animation::AnimatorUpdateMode::AnimatePhysics);
        animator->SetCullingMode(Engine::Animation::AnimatorCullingMode::CullCompletely);
        return target;
    }

    // "missing" names a part that MakeSource creates at no level, so a build with these kit names
    // also covers the skipping of unresolved ones. PropertyBlock stays empty, and a test that
    // needs one adds it. The material names let a test tell kit from skin.
    CharacterDefinition Definition() {
        CharacterDefinition d;
        d.KitObjectNames = {"kitA", "kitB", "missing"};
        d.SkinObjectNames = {"skinA"};
        d.KitMaterial = std::make_shared<Engine::Material>(nullptr);
        d.KitMaterial->SetName("KitMaterial");
        d.SkinMaterial = std::make_shared<Engine::Material>(nullptr);
        d.SkinMaterial->SetName("SkinMaterial");
        return d;
    }

    static std::vector<std::string> ChildNames(const GameObject* o) {
        std::vector<std::string> names;
        for (int i = 0; i < o->GetTransform()->ChildCount(); ++i) names.push_back(o->GetTransform()->GetChild(i)->GetGameObject()->Name());
        return names;
    }

    GameObject* source = nullptr;
    Transform* hips = nullptr;
    Transform* mid = nullptr;
    Transform* tip = nullptr;
};

TEST_F(CharacterBuildingTest, LevelNamesUseTheSuffixFormat) {
    EXPECT_EQ(CharacterBuilding::CreateLODName("Kit", 0), "Kit_LOD0");
    // The first name is a path: the suffix lands on the last segment alone, which is the object
    // that GetMeshRendererFromMeshName looks for.
    const std::vector<std::string> names{"p01_fwd_a/p01_fwd_a_head_03", "player_back_kit"};
    EXPECT_EQ(CharacterBuilding::CreateLODNames(names, 2),
              (std::vector<std::string>{"p01_fwd_a/p01_fwd_a_head_03_LOD2", "player_back_kit_LOD2"}));
}

// kitA supplies both bones; skinA's Tip is already present and nothing_LOD0 resolves to nothing,
// so neither adds an entry. Mid is bound by no part and has to come from the walk up from Tip.
TEST_F(CharacterBuildingTest, BonesAreCollectedByNameAndTheHierarchyKeepsUnusedBonesBetween) {
    MakeSource(1);
    BoneHierarchy hierarchy;
    const std::vector<std::string> names{"kitA_LOD0", "skinA_LOD0", "nothing_LOD0"};
    hierarchy.AddBonesFromMeshList(source, names);
    ASSERT_EQ(hierarchy.Bones().size(), 2u);  // Tip, Hips: in the first part's bone order
    EXPECT_EQ(hierarchy.Bones()[0]->Name(), "Tip");
    EXPECT_EQ(hierarchy.Bones()[1]->Name(), "Hips");

    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    ASSERT_NE(hierarchy.Root(), nullptr);
    EXPECT_EQ(hierarchy.Root()->Name(), "Hips");
    const auto* const midInfo = hierarchy.Find("Mid");
    ASSERT_NE(midInfo, nullptr);
    EXPECT_EQ(midInfo->ToString(), "Mid (parent Hips), with 1 children");
    // The parent's name comes from the source scene, so Source appears here although it was never
    // collected.
    EXPECT_EQ(hierarchy.Find("Hips")->ToString(), "Hips (parent Source), with 1 children");

    GameObject* const target = GameObject::Create("Target");
    Transform* const root = hierarchy.InstantiateBoneHierarchy(target->GetTransform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ChildNames(target), std::vector<std::string>{"Hips"});  // the dummy is gone
    Transform* const copiedTip = target->GetTransform()->Find("Hips/Mid/Tip");
    ASSERT_NE(copiedTip, nullptr);
    // Mid is copied with its offset of 0.5, so a local 0.25 puts Tip 0.75 above Hips, as in the
    // source.
    EXPECT_EQ(copiedTip->LocalPosition(), Vector3(0, 0.25f, 0));
    EXPECT_EQ(hierarchy.GetBoneTransformByName("Tip"), copiedTip);
    EXPECT_EQ(hierarchy.GetRootBoneTransform(), root);
}

// Tip is the only collected bone and its parent is Mid, not Source. The walk enters Mid, Hips and
// then Source itself, which was created without a parent, and stops. Hips does hang under Source,
// but only bones collected before the walk can become the root, so none is found.
TEST_F(CharacterBuildingTest, WithoutABoneUnderTheSourceRootNoSkeletonIsCopied) {
    MakeSource(1);
    BoneHierarchy hierarchy;
    GameObject* const loose = GameObject::Create("Loose", source);
    Part("looseKit", {tip}, {Matrix4x4::identity}, 0, 0, loose);
    const std::vector<std::string> names{"Loose/looseKit"};
    hierarchy.AddBonesFromMeshList(source, names);
    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    EXPECT_EQ(hierarchy.Root(), nullptr);
    GameObject* const target = GameObject::Create("Target");
    EXPECT_EQ(hierarchy.InstantiateBoneHierarchy(target->GetTransform()), nullptr);
    // Instantiation returned before making its dummy object, so not even that was left behind.
    EXPECT_EQ(target->GetTransform()->ChildCount(), 0);
}

// The parts have four bone entries between them but only three bindings: kitB's Tip repeats
// kitA's, while skinA's Tip differs in bind pose.
TEST_F(CharacterBuildingTest, CombiningMergesEqualBindingsOnceAndRemapsEachPartsWeights) {
    MakeSource(1);
    BoneHierarchy hierarchy;
    const std::vector<std::string> all{"kitA_LOD0", "kitB_LOD0", "skinA_LOD0"};
    hierarchy.AddBonesFromMeshList(source, all);
    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    GameObject* const target = GameObject::Create("Target");
    hierarchy.InstantiateBoneHierarchy(target->GetTransform());

    SkinnedMeshRenderer* const combined = ModelHelpers::CombineMeshes(source, target, all, "Both", {}, hierarchy);
    ASSERT_NE(combined, nullptr);
    EXPECT_EQ(combined->GetGameObject()->Name(), "Both");
    EXPECT_EQ(combined->SharedMesh()->Name(), "Both");
    // kitA: Tip (pose a), Hips; kitB: Tip (pose a) again; skinA: Tip with pose b.
    Transform* const copiedTip = hierarchy.GetBoneTransformByName("Tip");
    Transform* const copiedHips = hierarchy.GetBoneTransformByName("Hips");
    EXPECT_EQ(combined->Bones(), (std::vector<Transform*>{copiedTip, copiedHips, copiedTip}));
    ASSERT_EQ(combined->SharedMesh()->Bindposes().size(), 3u);
    EXPECT_EQ(combined->SharedMesh()->Bindposes()[2], Matrix4x4::Translate({0, -2, 0}));
    const auto& w = combined->SharedMesh()->BoneWeights();
    // Three parts of three vertices each, so entries 0, 3 and 6 are the first vertices of kitA,
    // kitB and skinA.
    ASSERT_EQ(w.size(), 9u);
    EXPECT_EQ(w[0].boneIndex0, 1);  // kitA's bone 1 is Hips
    EXPECT_EQ(w[3].boneIndex0, 0);  // kitB's Tip is the same binding as kitA's
    EXPECT_EQ(w[6].boneIndex0, 2);  // skinA's Tip has its own pose
    EXPECT_EQ(combined->SharedMesh()->VertexCount(), 9);
    EXPECT_EQ(combined->SharedMesh()->SubMeshCount(), 1);
    EXPECT_EQ(combined->RootBone(), copiedHips);
    EXPECT_EQ(combined->ShadowCasting(), Engine::ShadowCastingMode::Off);
    EXPECT_FALSE(combined->ReceiveShadows());
    // Bounds grow from a box at the origin over every part's local bounds.
    EXPECT_EQ(combined->LocalBounds().Min(), Vector3(-1, -1, -1));
    // skinA sits at x = 6 with a half width of 1, which gives the 7; the -1 above comes from kitA
    // at x = 0.
    EXPECT_EQ(combined->LocalBounds().Max(), Vector3(7, 1, 1));
    EXPECT_EQ(MeshPool::PooledMeshCount(), 1u);
}

// Runs the whole build over four levels, with kitB left out at level 2 to show that a missing part
// shrinks a level instead of failing it.
TEST_F(CharacterBuildingTest, BuildingGivesEveryLevelAKitAndSkinMeshAndGroupsThem) {
    MakeSource(4, 2);
    GameObject* const target = MakeTarget();
    CharacterDefinition definition = Definition();
    definition.PropertyBlock.emplace();
    definition.PropertyBlock->SetVector("_OverlayTex_ST", {1, 2, 3, 4});
    const std::vector<float> lods{0.73f, 0.45f, 0.21f, 0.01f};
    CharacterBuilding::BuildCharacter(source, target, definition, lods);

    // Hips comes first because the skeleton is copied before any mesh is combined; kit and skin
    // then alternate level by level. The dummy and the unresolved names leave no children.
    EXPECT_EQ(ChildNames(target), (std::vector<std::string>{"Hips", "Kit_LOD0", "Skin_LOD0", "Kit_LOD1", "Skin_LOD1",
                                                            "Kit_LOD2", "Skin_LOD2", "Kit_LOD3", "Skin_LOD3"}));
    const auto* const group = target->GetComponent<Engine::LODGroup>();
    ASSERT_EQ(group->LodCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Engine::LOD& lod = group->GetLODs()[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(lod.screenRelativeTransitionHeight, lods[static_cast<std::size_t>(i)]);
        ASSERT_EQ(lod.renderers.size(), 2u);
        EXPECT_EQ(lod.renderers[0]->GetGameObject()->Name(), "Kit_LOD" + std::to_string(i));
        EXPECT_EQ(lod.renderers[1]->GetGameObject()->Name(), "Skin_LOD" + std::to_string(i));
        EXPECT_TRUE(lod.renderers[0]->HasPropertyBlock());
        EXPECT_FALSE(lod.renderers[1]->HasPropertyBlock());
        EXPECT_EQ(lod.renderers[0]->SharedMaterials()[0]->Name(), "KitMaterial");
        EXPECT_EQ(lod.renderers[1]->SharedMaterials()[0]->Name(), "SkinMaterial");
    }
    // The part missing at level 2 leaves that level's kit one triangle short.
    const auto kitVertices = [&](const int level) {
        // The group holds base Renderer pointers; the cast holds because BuildCharacter fills the
        // grid with skinned renderers only.
        return static_cast<const SkinnedMeshRenderer*>(group->GetLODs()[static_cast<std::size_t>(level)].renderers[0])
            ->SharedMesh()->VertexCount();
    };
    // kitA and kitB give 3 + 3 = 6 vertices at level 1; at level 2 only kitA's 3 remain.
    EXPECT_EQ(kitVertices(1), 6);
    EXPECT_EQ(kitVertices(2), 3);
    // The animator is a new one on the copied skeleton, its modes kept and root motion on.
    const auto* const animator = target->GetComponent<Engine::Animation::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->ApplyRootMotion());
    EXPECT_EQ(animator->UpdateMode(), Engine::Animation::AnimatorUpdateMode::AnimatePhysics);
    EXPECT_EQ(animator->CullingMode(), Engine::Animation::AnimatorCullingMode::CullCompletely);
    // One pooled mesh per combined mesh: 4 levels times kit and skin.
    EXPECT_EQ(MeshPool::PooledMeshCount(), 8u);
}

// The number of levels is the number of thresholds, here one, and grouping starts at two.
// MakeTarget adds an LODGroup, so the count of 0 shows that the group was left alone, not that it
// was absent.
TEST_F(CharacterBuildingTest, OneLevelIsNotGroupedAndNoBlockMeansNoOverride) {
    MakeSource(1);
    GameObject* const target = MakeTarget();
    const std::vector<float> lods{0.5f};
    CharacterBuilding::BuildCharacter(source, target, Definition(), lods);
    EXPECT_EQ(target->GetComponent<Engine::LODGroup>()->LodCount(), 0);
    auto* const kit = target->GetTransform()->Find("Kit_LOD0")->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(kit->HasPropertyBlock());
}

// The bad part has one bone, yet its vertices name index 5. kitA fills merged slots 0 and 1; this
// part's Tip has an identity pose, unlike kitA's, and takes slot 2. Index 5 falls back to the
// part's first bone, so its vertices end up at 2, below the list size of 3.
TEST_F(CharacterBuildingTest, AWeightBeyondItsPartsBonesStaysInsideTheMergedList) {
    MakeSource(1);
    SkinnedMeshRenderer* const bad = Part("bad_LOD0", {tip}, {Matrix4x4::identity}, 5, 0);
    (void)bad;
    BoneHierarchy hierarchy;
    const std::vector<std::string> names{"kitA_LOD0", "bad_LOD0"};
    hierarchy.AddBonesFromMeshList(source, names);
    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    GameObject* const target = GameObject::Create("Target");
    hierarchy.InstantiateBoneHierarchy(target->GetTransform());
    SkinnedMeshRenderer* const combined = ModelHelpers::CombineMeshes(source, target, names, "C", {}, hierarchy);
    const int32_t bones = static_cast<int32_t>(combined->Bones().size());
    for (const auto& w : combined->SharedMesh()->BoneWeights()) EXPECT_LT(w.boneIndex0, bones);
}

// The generated source models: parts carry the names the generator asks for, at four levels,
// all skinned to one skeleton whose root hangs under the model's root.
TEST_F(CharacterBuildingTest, TheGeneratedModelsHoldEveryNamedPartAndBuildACharacter) {
    for (const char* file : {"PlayerForwardModel", "PlayerBackModel"}) {
        std::string error;
        Engine::GltfLoadOptions options;
        // The characters get their materials from Definition(), so the file's own are not made.
        options.makeMaterials = false;
        const auto model = Engine::GltfLoader::Load(std::string(RUGBY_ASSET_DIR) + "/models/" + file + ".glb", error, options);
        ASSERT_NE(model, nullptr) << error;
        GameObject* const root = Engine::GltfLoader::Instantiate(*model);
        const bool forward = std::string(file) == "PlayerForwardModel";
        const std::string build = forward ? "fwd" : "back";
        // Order matters: the build below picks entries 0, 1, 2, 4 and 7 by index as kit, body,
        // head, hair and helmet.
        const std::vector<std::string> parts{
            forward ? "player_forward_kit" : "player_back_kit",
            forward ? "player_forward_body" : "player_back_body",
            "p01_" + build + "_a/p01_" + build + "_a_head_09",
            "p02_" + build + "_e/p02_" + build + "_e_head_07",
            "p01_" + build + "_c/p01_" + build + "_c_hair_12",
            "p02_" + build + "_b/p02_" + build + "_b_hair_08",
            "p01_" + build + "_d/p01_" + build + "_d_hair_00",
            "accessories_helmet/helmet_p01_" + build + "_a",
            "accessories_headband/strap_p01_" + build + "_a_head",
            "accessories_strapping/strap_" + std::string(forward ? "forward" : "back") + "_wrist_l",
            "accessories_strapping/strap_" + std::string(forward ? "forward" : "back") + "_leg_r",
        };
        for (const std::string& part : parts) {
            for (int lod = 0; lod < 4; ++lod) {
                const std::string name = CharacterBuilding::CreateLODName(part, lod);
                const SkinnedMeshRenderer* const renderer = ModelHelpers::GetMeshRendererFromMeshName(root, name);
                ASSERT_NE(renderer, nullptr) << file << ": " << name;
                EXPECT_FALSE(renderer->Bones().empty()) << name;
            }
        }
        EXPECT_EQ(ModelHelpers::GetMeshRendererFromMeshName(root, "player_forward_kit_LOD4"), nullptr);

        GameObject* const target = MakeTarget();
        CharacterDefinition definition = Definition();
        definition.KitObjectNames = {parts[0], parts[7]};
        definition.SkinObjectNames = {parts[1], parts[2], parts[4]};
        const std::vector<float> lods{0.73f, 0.45f, 0.21f, 0.01f};
        CharacterBuilding::BuildCharacter(root, target, definition, lods);
        // The path starts with Hips directly under the target, and finding Head proves that the
        // chain between them was copied unbroken.
        ASSERT_NE(target->GetTransform()->Find("Hips/Spine/Chest/Neck/Head"), nullptr);
        const auto* const kit = target->GetTransform()->Find("Kit_LOD0")->GetGameObject()->GetComponent<SkinnedMeshRenderer>();
        EXPECT_GT(kit->SharedMesh()->VertexCount(), 100);
        // The merged list can outgrow that of a single part, because a bone counts once for each
        // distinct bind pose, so the limit is checked on the combined renderer.
        EXPECT_LE(static_cast<int>(kit->Bones().size()), SkinnedMeshRenderer::kMaxBones);
        // Fewer vertices at every further level.
        const auto* const group = target->GetComponent<Engine::LODGroup>();
        // Starts at 1073741824, far above the counts expected here, so level 0 passes and sets the
        // first real limit.
        int previous = 1 << 30;
        for (const Engine::LOD& lod : group->GetLODs()) {
            const int count = static_cast<const SkinnedMeshRenderer*>(lod.renderers[1])->SharedMesh()->VertexCount();
            EXPECT_LT(count, previous);
            previous = count;
        }
        // Reset between the two models, so that the second build does not start from the first
        // one's state.
        Engine::Reset();
    }
}

}  // namespace
}  // namespace RugbyBase
