/*
 * Checks the preview components against a small hand-made player model and one real model file.
 * The fixture registers a template whose child names cover the cases the part switching
 * distinguishes, then wakes a customiser that instantiates it. The tests apply looks and tones and
 * read back active flags and shared materials by object path. The last test leaves that customiser
 * aside and runs the combining component on a loaded model.
 */
#include "presentation/AppearancePreview.h"

#include <gtest/gtest.h>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "players/Player.h"
#include "presentation/MeshPool.h"
#include "presentation/PlayerGenerator.h"
#include "render/GltfLoader.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Info = PlayerCustomiser::AppearanceInfo;

// A whole forward with a few part variants:
//   p01_fwd_a/{p01_fwd_a_head_01_LOD0, p01_fwd_a_hair_00_LOD0}
//   p01_fwd_b/{p01_fwd_b_head_01_LOD0, p01_fwd_b_head_02_LOD0, p01_fwd_b_hair_00_LOD1}
//   p01_fwd_b_head_01_LOD2, p01_fwd_b_hair_03_LOD0, p02_fwd_a
//   accessories_helmet/{helmet_p01_back_a_LOD0, helmet_p01_fwd_a_LOD1}
//   Other
class AppearancePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::ObjectTemplates::Register<Player>("Whole", [](GameObject& root) {
            auto* const group = root.AddComponent<Engine::LODGroup>();
            // Three levels with heights but no renderers; filling the lists is left to FixLODs.
            group->SetLODs(std::vector<Engine::LOD>{{0.6f, {}}, {0.3f, {}}, {0.1f, {}}});
            const auto skin = std::make_shared<Engine::Material>(nullptr);
            skin->SetName("Skin_Base");
            const auto part = [&](const char* name, GameObject* parent) {
                GameObject* const o = GameObject::Create(name, parent);
                // All parts share one material, whose name matches the entry the customiser is
                // told to replace.
                o->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(skin);
                return o;
            };
            GameObject* const a = GameObject::Create("p01_fwd_a", &root);
            part("p01_fwd_a_head_01_LOD0", a);
            part("p01_fwd_a_hair_00_LOD0", a);
            GameObject* const b = GameObject::Create("p01_fwd_b", &root);
            part("p01_fwd_b_head_01_LOD0", b);
            part("p01_fwd_b_head_02_LOD0", b);
            part("p01_fwd_b_hair_00_LOD1", b);
            part("p01_fwd_b_head_01_LOD2", &root);
            part("p01_fwd_b_hair_03_LOD0", &root);
            GameObject::Create("p02_fwd_a", &root);
            GameObject* const helmets = GameObject::Create("accessories_helmet", &root);
            part("helmet_p01_back_a_LOD0", helmets);
            part("helmet_p01_fwd_a_LOD1", helmets);
            // Starts hidden, so a switch that wrongly showed unrelated children would be noticed.
            GameObject::Create("Other", &root)->SetActive(false);
            // All three coordinates are non-zero, so the test can tell that x alone is reset.
            root.GetTransform()->SetPosition({3, 1, 2});
            return root.AddComponent<Player>();
        });
        GameObject* const o = GameObject::Create("Customiser");
        // The object stays inactive while the fields are filled, because Awake instantiates the
        // template as soon as the object becomes active.
        o->SetActive(false);
        customiser = o->AddComponent<PlayerCustomiser>();
        customiser->ForwardTemplate = Engine::ObjectTemplates::Get<Player>("Whole");
        // Both builds share one template, so the model holds forward and back helmets alike.
        customiser->BackTemplate = customiser->ForwardTemplate;
        customiser->CurrentBuild = PlayerData::PlayerBuild::Forward;
        auto base = std::make_shared<Engine::Material>(nullptr);
        base->SetName("Skin_Base");
        customiser->SkinMaterialsToReplace = {base};
        customiser->Options = std::make_shared<PlayerAppearanceManager>();
        // The only tone, at index 0; any higher index is out of range.
        customiser->Options->SkinTones.push_back(Engine::Texture2D::Create("Tone0", 1, 1, std::vector<uint8_t>(4, 200)));
        o->SetActive(true);
    }
    // The mesh pool is emptied as a step of its own after the engine reset, so pooled meshes do
    // not carry over into the next test.
    void TearDown() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
    }
    // Reads the object's own flag, not its parents': a part can be on inside a hidden group. A
    // path that does not exist also counts as off.
    bool On(const char* path) const {
        const Engine::Transform* const t = customiser->Subject->GetTransform()->Find(path);
        return t != nullptr && t->GetGameObject()->ActiveSelf();
    }
    // The path must lead to an object with a skinned renderer, as each step is dereferenced
    // directly.
    std::shared_ptr<Engine::Material> SkinOf(const char* path) const {
        return customiser->Subject->GetTransform()->Find(path)->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterial();
    }
    PlayerCustomiser* customiser = nullptr;
};

TEST_F(AppearancePreviewTest, TheSubjectIsBuiltAtTheCentreWithItsRenderersSortedIntoLevels) {
    ASSERT_TRUE(customiser->Subject);
    EXPECT_EQ(customiser->Subject->GetTransform()->Position(), Engine::Vector3(0, 1, 2));
    const auto& lods = customiser->Subject->GetComponent<Engine::LODGroup>()->GetLODs();
    ASSERT_EQ(lods.size(), 3u);
    EXPECT_FLOAT_EQ(lods[1].screenRelativeTransitionHeight, 0.3f);
    // Two names contain "LOD1", one nested under a base and one under the accessory group, so the
    // search has to go below the direct children. They arrive in hierarchy order.
    ASSERT_EQ(lods[1].renderers.size(), 2u);
    EXPECT_EQ(lods[1].renderers[0]->GetGameObject()->Name(), "p01_fwd_b_hair_00_LOD1");
    EXPECT_EQ(lods[1].renderers[1]->GetGameObject()->Name(), "helmet_p01_fwd_a_LOD1");
    EXPECT_EQ(lods[2].renderers.size(), 1u);
    EXPECT_EQ(PlayerCustomiser::MakeNoLODName("helmet_p01_back_a_LOD0"), "helmet_p01_back_a");
    EXPECT_EQ(PlayerCustomiser::MakeNoLODName("Other"), "Other");
}

TEST_F(AppearancePreviewTest, ApplyingAnAppearanceSwitchesTheVariantsOfItsBaseModel) {
    auto look = std::make_shared<Info>();
    // Head model 1 on a forward selects the base "p01_fwd_b"; the other fields keep their
    // defaults, which give head "01" and hair "00".
    look->HeadModel = 1;
    customiser->ApplyChanges(-1, look);
    EXPECT_FALSE(On("p01_fwd_a"));
    EXPECT_FALSE(On("p02_fwd_a"));
    EXPECT_TRUE(On("p01_fwd_b"));
    EXPECT_TRUE(On("p01_fwd_b/p01_fwd_b_head_01_LOD0"));
    EXPECT_FALSE(On("p01_fwd_b/p01_fwd_b_head_02_LOD0"));
    EXPECT_TRUE(On("p01_fwd_b/p01_fwd_b_hair_00_LOD1"));
    // These two are loose children beside the base object. The first starts with the head prefix,
    // while "hair_03" fails against "hair_00".
    EXPECT_TRUE(On("p01_fwd_b_head_01_LOD2"));
    EXPECT_FALSE(On("p01_fwd_b_hair_03_LOD0"));
    // The look wears no accessory, so the whole group is off.
    EXPECT_FALSE(On("accessories_helmet"));
    EXPECT_FALSE(customiser->Subject->GetTransform()->Find("Other")->GetGameObject()->ActiveSelf());  // never touched
    EXPECT_EQ(customiser->CurrentLook, look);
    // Tone -1 leaves the skin untouched, so the starting value remains.
    EXPECT_EQ(customiser->CurrentSkin, -1);

    // A scrum cap on a back: only the back's helmet shows.
    customiser->CurrentBuild = PlayerData::PlayerBuild::Back;
    // A new record is needed here, since ApplyChanges would skip the old pointer even with changed
    // fields.
    auto capped = std::make_shared<Info>(*look);
    capped->Accessories = PlayerData::Accessory::ScrumCap;
    customiser->ApplyChanges(-1, capped);
    EXPECT_TRUE(On("accessories_helmet"));
    EXPECT_TRUE(On("accessories_helmet/helmet_p01_back_a_LOD0"));
    // Both helmets sit in the same visible group; only the build part of the name tells them
    // apart.
    EXPECT_FALSE(On("accessories_helmet/helmet_p01_fwd_a_LOD1"));
}

TEST_F(AppearancePreviewTest, TheSkinToneChangesOnlyWhenItIsNew) {
    auto look = std::make_shared<Info>();
    // The default record has the same field values as the customiser's starting one but is another
    // object, so it is applied in full.
    customiser->ApplyChanges(0, look);
    const auto first = SkinOf("p01_fwd_a/p01_fwd_a_head_01_LOD0");
    EXPECT_EQ(customiser->CurrentSkin, 0);
    EXPECT_NE(first->Name(), "");
    EXPECT_EQ(first->GetTexture("_OverlayTex"), customiser->Options->SkinTones[0].get());
    // The same record and tone again: nothing is made anew.
    customiser->ApplyChanges(0, look);
    EXPECT_EQ(SkinOf("p01_fwd_a/p01_fwd_a_head_01_LOD0"), first);
    // The same record with another tone: only the skin changes (inactive parts included).
    customiser->SkinMaterialsToReplace = {first};
    // Tone 3 lies beyond the single registered tone, so the result is a plain copy of the first
    // material. It is still a new object, and the index is recorded as given.
    customiser->ApplyChanges(3, look);
    const auto second = SkinOf("p01_fwd_b/p01_fwd_b_head_02_LOD0");
    EXPECT_NE(second, first);
    // One replacement is shared by all matching renderers, whether their parts are shown or
    // hidden.
    EXPECT_EQ(SkinOf("p01_fwd_a/p01_fwd_a_head_01_LOD0"), second);
    EXPECT_EQ(customiser->CurrentSkin, 3);
    EXPECT_EQ(customiser->CurrentLook, look);
}

TEST_F(AppearancePreviewTest, TheCombiningTestBuildsLevelsFromTheSourceModel) {
    std::string error;
    // Materials are not made on loading, and the component's material lists stay empty too; the
    // test looks at structure only.
    const auto model = Engine::GltfLoader::Load(std::string(RUGBY_ASSET_DIR) + "/models/PlayerBackModel.glb", error,
                                                {.shaderName = "Standard", .makeMaterials = false});
    ASSERT_NE(model, nullptr) << error;
    GameObject* const source = Engine::GltfLoader::Instantiate(*model);
    GameObject* const o = GameObject::Create("Combined");
    // Kept inactive until the source, names and levels are set, since the combining runs once in
    // Awake.
    o->SetActive(false);
    o->AddComponent<Engine::LODGroup>();
    o->AddComponent<Engine::Animation::Animator>();
    auto* const combine = o->AddComponent<FullCombineTest>();
    combine->Source = source;
    combine->KitMeshObjectNames = {"player_back_kit"};
    // The second entry is a path, reaching a head mesh nested under its base object.
    combine->SkinMeshObjectNames = {"player_back_body", "p01_back_a/p01_back_a_head_01"};
    // Two settings give levels 0 and 1, the fewest for which the meshes are grouped into LODs.
    combine->LODLevelSettings = {0.5f, 0.1f};
    o->SetActive(true);
    EXPECT_NE(o->GetTransform()->Find("Kit_LOD1"), nullptr);
    EXPECT_NE(o->GetTransform()->Find("Skin_LOD0"), nullptr);
    EXPECT_EQ(o->GetTransform()->Find("Hips"), nullptr);  // the skeleton copy sits under the source
    EXPECT_EQ(o->GetComponent<Engine::LODGroup>()->LodCount(), 2);
    EXPECT_TRUE(o->GetComponent<Engine::Animation::Animator>()->ApplyRootMotion());
}

}  // namespace
}  // namespace RugbyBase
