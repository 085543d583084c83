// The editor's player model on a small stand-in template: part names, accessories, a change
// of build, and skin and kit materials swapped by name without touching the shared ones.
#include "presentation/CustomPlayer.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "kits/KitData.h"
#include "players/TeamData.h"
#include "presentation/PlayerGenerator.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace Halyard {
namespace {

using RugbyBase::PlayerData;
using Engine::GameObject;

// No shader is needed: these tests look materials up by name and compare their textures.
std::shared_ptr<Engine::Material> Named(const char* name) {
    auto material = std::make_shared<Engine::Material>(nullptr);
    material->SetName(name);
    return material;
}

// One white pixel is enough, as the textures are compared by address and not by content.
std::shared_ptr<Engine::Texture2D> Swatch(const char* name) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    return Engine::Texture2D::Create(name, 1, 1, pixel);
}

// Sets up one viewer with two skins, a kit, a shadow material and two overlays, and with templates
// that assemble small models part by part. A test drives the viewer, then reads the result through
// Shown for visibility and Part for materials, while built counts the template calls. The viewer
// pointer is valid only between SetUp and TearDown, which both reset the engine.
class CustomPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        skin0 = Named("Skin p01");
        skin1 = Named("Skin p02");
        kit = Named("Kit");
        viewer = GameObject::Create("Viewer")->AddComponent<CustomPlayer>();
        // Entry 0 must be the p01 skin and entry 1 the p02 skin, since the viewer picks by
        // position.
        viewer->SkinMaterials = {skin0, skin1};
        viewer->BaseKitMaterial = kit;
        viewer->KitMaterialsToReplace = {kit};
        viewer->ShadowMaterial = Named("Shadow");
        viewer->Options = std::make_shared<RugbyBase::PlayerAppearanceManager>();
        viewer->Options->SkinTones = {Swatch("Tone 0"), Swatch("Tone 1")};
        // The two names differ for the forward build: base groups say fwd, while straps and body
        // say forward. The back build uses back for both.
        viewer->ForwardTemplate = [this](GameObject* parent) { return Model("fwd", "forward", parent); };
        viewer->BackTemplate = [this](GameObject* parent) { return Model("back", "back", parent); };
    }
    void TearDown() override { Engine::Reset(); }

    GameObject* Mesh(GameObject* parent, const std::string& name, const std::shared_ptr<Engine::Material>& material) {
        GameObject* const object = GameObject::Create(name, parent);
        // Each mesh wears its own copy, so the viewer has to recognise a slot by material name and
        // not by pointer, and skin0, skin1 and kit can be checked for being untouched.
        object->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>(*material));
        return object;
    }
    // Body and kit, the base groups p01_<b>_a and p02_<b>_a with their parts, a loose part of
    // p01_<b>_b at the top, and the strapping group.
    GameObject* Model(const std::string& b, const std::string& strap, GameObject* parent) {
        ++built;
        GameObject* const root = GameObject::Create("Model " + b, parent);
        Mesh(root, "player_" + std::string(b == "fwd" ? "forward" : "back") + "_body_LOD0", skin0);
        Mesh(root, "player_" + std::string(b == "fwd" ? "forward" : "back") + "_kit_LOD0", kit);
        for (const char* group : {"p01", "p02"}) {
            const std::string base = std::string(group) + "_" + b + "_a";
            GameObject* const folder = GameObject::Create(base, root);
            for (const char* part : {"head_01", "head_05", "head_07", "hair_00", "hair_04", "hair_06"}) {
                // Gives names such as p01_fwd_a_head_07_LOD0, wearing a copy of skin0; the p02
                // group wears copies of skin1.
                Mesh(folder, base + "_" + part + "_LOD0", std::string(group) == "p01" ? skin0 : skin1);
            }
        }
        // Has the same head number as the first look tested but another base letter, so it must
        // stay hidden.
        Mesh(root, "p01_" + b + "_b_head_01_LOD0", skin0);
        GameObject* const straps = GameObject::Create("accessories_strapping", root);
        for (const char* limb : {"wrist_l", "wrist_r", "leg_l", "leg_r"}) Mesh(straps, "strap_" + strap + "_" + limb + "_LOD0", kit);
        return root;
    }
    // Which parts of the current model are shown.
    std::map<std::string, bool> Shown() const {
        // Hidden parts are listed too, with false. A name the model lacks also reads as false
        // through operator[], so an expected false needs an exactly spelled name.
        std::map<std::string, bool> shown;
        for (auto* const renderer : viewer->Subject->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            // ActiveInHierarchy also takes in a switched-off parent, such as a whole base group.
            shown[renderer->GetGameObject()->Name()] = renderer->GetGameObject()->ActiveInHierarchy();
        }
        return shown;
    }
    Engine::SkinnedMeshRenderer* Part(const std::string& name) const {
        for (auto* const renderer : viewer->Subject->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            if (renderer->GetGameObject()->Name() == name) return renderer;
        }
        return nullptr;
    }

    std::shared_ptr<Engine::Material> skin0, skin1, kit;
    CustomPlayer* viewer = nullptr;
    int built = 0;
};

// One model goes through three looks, so each step also shows that the parts of the look before
// are switched off again.
TEST_F(CustomPlayerTest, TheLookSwitchesTheNamedHeadHairAndAccessoryParts) {
    PlayerData player;
    player.BodyType = PlayerData::PlayerBuild::Forward;
    viewer->SetFromPlayerData(player);
    ASSERT_TRUE(viewer->Subject);
    std::map<std::string, bool> shown = Shown();
    // Base p01_fwd_a, head 1 (no beard), hair 0: only those parts of that base.
    EXPECT_TRUE(shown["p01_fwd_a_head_01_LOD0"]);
    EXPECT_TRUE(shown["p01_fwd_a_hair_00_LOD0"]);
    EXPECT_FALSE(shown["p01_fwd_a_head_05_LOD0"]);
    EXPECT_FALSE(shown["p01_fwd_a_hair_06_LOD0"]);
    EXPECT_FALSE(shown["p02_fwd_a_head_01_LOD0"]);
    EXPECT_FALSE(shown["p01_fwd_b_head_01_LOD0"]);
    EXPECT_TRUE(shown["player_forward_body_LOD0"]);
    // Without accessories the group object itself is off, not just its meshes.
    EXPECT_FALSE(viewer->Subject->GetTransform()->Find("accessories_strapping")->GetGameObject()->ActiveSelf());

    // Long beard, hair colour 1: head 7; style 2: hair 6; with two straps.
    player.FacialHair = PlayerData::FacialHairType::LongBeard;
    player.HairColour = 1;
    player.HairStyle = 2;
    player.Accessories = PlayerData::Accessory::WristStrapLeft | PlayerData::Accessory::LegStrapRight;
    viewer->SetFromPlayerData(player);
    shown = Shown();
    EXPECT_TRUE(shown["p01_fwd_a_head_07_LOD0"]);
    EXPECT_TRUE(shown["p01_fwd_a_hair_06_LOD0"]);
    EXPECT_FALSE(shown["p01_fwd_a_head_01_LOD0"]);
    EXPECT_TRUE(shown["strap_forward_wrist_l_LOD0"]);
    EXPECT_TRUE(shown["strap_forward_leg_r_LOD0"]);
    EXPECT_FALSE(shown["strap_forward_wrist_r_LOD0"]);
    EXPECT_FALSE(shown["strap_forward_leg_l_LOD0"]);

    // The other face type: head 5, hair 4, its own skin material.
    player.FaceType = PlayerData::ModelGroup::BlackOrPacific;
    viewer->SetFromPlayerData(player);
    shown = Shown();
    EXPECT_TRUE(shown["p02_fwd_a_head_05_LOD0"]);
    EXPECT_TRUE(shown["p02_fwd_a_hair_04_LOD0"]);
    EXPECT_FALSE(shown["p01_fwd_a_head_07_LOD0"]);
    // The body started in a copy of skin0. Both skins are on the list to replace, so its p01 name
    // still lets the p02 copy in.
    EXPECT_EQ(Part("player_forward_body_LOD0")->SharedMaterials()[0]->Name(), "Skin p02");
    EXPECT_EQ(built, 1);  // one model throughout
}

// The kit is given while the forward model exists, so the back model can only get it from the
// remembered team.
TEST_F(CustomPlayerTest, ABuildChangeMakesTheOtherModelInTheRememberedKit) {
    auto team = std::make_shared<RugbyBase::TeamData>();
    auto home = std::make_shared<RugbyBase::KitData>();
    home->KitTextureName = "Kits/Test_Home";
    team->Kits = {home};
    PlayerData player;
    player.BodyType = PlayerData::PlayerBuild::Forward;
    viewer->SetFromPlayerData(player);
    viewer->SetKitFromTeam(team);
    const std::shared_ptr<Engine::Material> forwardKit = Part("player_forward_kit_LOD0")->SharedMaterials()[0];
    EXPECT_NE(forwardKit, kit);
    EXPECT_EQ(forwardKit->Name(), "Kit");  // a copy, found again by name
    // The kit keeps its shadow pass after the swap.
    ASSERT_EQ(Part("player_forward_kit_LOD0")->SharedMaterials().size(), 2u);
    EXPECT_EQ(Part("player_forward_kit_LOD0")->SharedMaterials()[1]->Name(), "Shadow");

    player.BodyType = PlayerData::PlayerBuild::Back;
    viewer->SetFromPlayerData(player);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(viewer->CurrentBuild, PlayerData::PlayerBuild::Back);
    EXPECT_EQ(viewer->GetGameObject()->GetTransform()->ChildCount(), 1);  // the forward model is gone
    ASSERT_NE(Part("player_back_kit_LOD0"), nullptr);
    const std::shared_ptr<Engine::Material> backKit = Part("player_back_kit_LOD0")->SharedMaterials()[0];
    EXPECT_NE(backKit, kit);
    // The second kit comes from its own GetKitMaterial call; the equal texture shows both were
    // made from the same home kit.
    EXPECT_EQ(backKit->GetTexture("_MainTex"), forwardKit->GetTexture("_MainTex"));
    EXPECT_TRUE(Shown()["p01_back_a_head_01_LOD0"]);
    EXPECT_EQ(kit->GetTexture("_MainTex"), nullptr);  // the shared material is untouched
}

// Overlays 0 and 1 exist, and the steps build on one another: index 1, the same again, -1 with a
// new record, then 5.
TEST_F(CustomPlayerTest, SkinChangesFollowTheRulesOfTheIndexAndTheRecord) {
    PlayerData player;
    player.SkinToneOverlay = 1;
    viewer->SetFromPlayerData(player);
    // A raw pointer is enough to compare: the slot holds the material until it is replaced, and
    // the replacement is made before the old one is let go, so the two cannot share an address.
    Engine::Material* const first = Part("player_back_body_LOD0")->SharedMaterials()[0].get();
    EXPECT_EQ(first->GetTexture("_OverlayTex"), viewer->Options->SkinTones[1].get());
    EXPECT_EQ(viewer->CurrentSkin, 1);
    // The same record and skin: nothing changes.
    viewer->ApplyChanges(1, viewer->CurrentLook);
    EXPECT_EQ(Part("player_back_body_LOD0")->SharedMaterials()[0].get(), first);
    // -1 changes the look only.
    viewer->ApplyChanges(-1, std::make_shared<CustomPlayer::AppearanceInfo>());
    EXPECT_EQ(Part("player_back_body_LOD0")->SharedMaterials()[0].get(), first);
    // An index beyond the overlays: a plain copy of the skin.
    viewer->ApplyChanges(5, viewer->CurrentLook);
    // CurrentSkin was left at 1 by the -1 call, so 5 counts as a change even though the record is
    // the same.
    const auto plain = Part("player_back_body_LOD0")->SharedMaterials()[0];
    EXPECT_NE(plain.get(), first);
    EXPECT_EQ(plain->GetTexture("_OverlayTex"), nullptr);
    EXPECT_EQ(viewer->CurrentSkin, 5);
    EXPECT_EQ(skin0->GetTexture("_OverlayTex"), nullptr);
}

}  // namespace
}  // namespace Halyard
