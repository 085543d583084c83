// The player generator's names, number tiles, skin tones and builds, and the character
// shadows, on the generated source models (CPU data only).
#include "presentation/PlayerGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "players/Player.h"
#include "players/TeamData.h"
#include "presentation/CharacterBuilding.h"
#include "presentation/CharacterPoser.h"
#include "presentation/CharacterShadow.h"
#include "presentation/MeshPool.h"
#include "render/Renderer.h"

namespace RugbyBase {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::Vector4;
using PD = PlayerData;

// Sets the appearance fields alone. Shirt number, player id and skin tone keep the record's
// defaults, which is enough for the part-name functions; Record() below adds those three for tests
// that generate players.
PD Appearance(const PD::PlayerBuild build, const PD::ModelGroup face, const int head, const int style, const int colour,
              const PD::FacialHairType beard, const PD::Accessory accessories = PD::Accessory::None) {
    PD p;
    p.BodyType = build;
    p.FaceType = face;
    p.Head = head;
    p.HairStyle = style;
    p.HairColour = colour;
    p.FacialHair = beard;
    p.Accessories = accessories;
    return p;
}

// Checks the complete part lists, order included, since the vectors are compared element by
// element. Kit parts begin with the build's kit mesh, followed by accessories; skin parts are
// body, head, then hair.
TEST(PlayerGeneratorNames, PartListsFollowTheAppearanceCodes) {
    struct Case {
        PD player;
        std::vector<std::string> kit, skin;
    };
    const auto fwd = PD::PlayerBuild::Forward;
    const auto back = PD::PlayerBuild::Back;
    // The first two rows differ in face type alone, so they show that it changes the prefix (p01
    // or p02) and also the head and hair numbers: 07 and 06 become 05 and 04 for the same codes.
    // In the third row head 4 gives the letter e, yet the headband's name keeps "_a", because an
    // accessory name depends on build and accessory but not on the head. In the last row the empty
    // letter leaves "p01_fwd_", and the format adds its own underscore, hence the double one in
    // "p01_fwd__head_00".
    const std::vector<Case> cases = {
        {Appearance(fwd, PD::ModelGroup::WhiteOrAsian, 0, 2, 1, PD::FacialHairType::LongBeard),
         {"player_forward_kit"},
         {"player_forward_body", "p01_fwd_a/p01_fwd_a_head_07", "p01_fwd_a/p01_fwd_a_hair_06"}},
        {Appearance(fwd, PD::ModelGroup::BlackOrPacific, 0, 2, 1, PD::FacialHairType::LongBeard),
         {"player_forward_kit"},
         {"player_forward_body", "p02_fwd_a/p02_fwd_a_head_05", "p02_fwd_a/p02_fwd_a_hair_04"}},
        {Appearance(back, PD::ModelGroup::WhiteOrAsian, 4, 0, 3, PD::FacialHairType::ShortBeard,
                    PD::Accessory::Headband | PD::Accessory::LegStrapRight),
         {"player_back_kit", "accessories_headband/strap_p01_back_a_head", "accessories_strapping/strap_back_leg_r"},
         {"player_back_body", "p01_back_e/p01_back_e_head_05", "p01_back_e/p01_back_e_hair_00"}},
        // Out-of-range codes: no head letter, head number 0.
        {Appearance(fwd, PD::ModelGroup::WhiteOrAsian, 7, 1, 0, static_cast<PD::FacialHairType>(9),
                    PD::Accessory::ScrumCap | PD::Accessory::WristStrapLeft),
         {"player_forward_kit", "accessories_helmet/helmet_p01_fwd_a", "accessories_strapping/strap_forward_wrist_l"},
         {"player_forward_body", "p01_fwd_/p01_fwd__head_00", "p01_fwd_/p01_fwd__hair_01"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerGenerator::GetKitPartNames(c.player), c.kit);
        EXPECT_EQ(PlayerGenerator::GetSkinPartNames(c.player), c.skin);
    }
    // Wrist and leg straps share one folder; the part name after the slash tells them apart.
    EXPECT_EQ(PlayerGenerator::GetAccessoryFolderName(PD::Accessory::WristStrapRight), "accessories_strapping");
}

// Tiles count from zero along rows of five, so shirt number n uses tile n - 1 and the authored
// tile 9 is number 10. The offsets are corrections relative to that tile, which is why 10 must
// leave the vector as it was.
TEST(PlayerGeneratorNumbers, EachTileShiftsTheAuthoredTileNine) {
    // Tile 9 sits in row 9 / 5 = 1 and column 9 % 5 = 4. Going back to the origin is therefore one
    // tile height, 0.19921875, and four tile widths, 4 * 0.19921875 = 0.796875, to the left. The
    // row sign is positive because the tile height is negative.
    EXPECT_FLOAT_EQ(PlayerGenerator::kOffsetToRow0, 0.19921875f);
    EXPECT_FLOAT_EQ(PlayerGenerator::kOffsetToCol0, -0.796875f);
    // x and y are the tile's scale, z and w its offset. Numbering moves the offset and must leave
    // the scale alone.
    const Vector4 authored(0.19921875f, -0.19921875f, 0.796875f, 0.80078125f);
    struct Case {
        int number;
        bool ok;
        float du, dv;
    };
    // Number 7 is tile 6, row 1 and column 1: du = 0.19921875 - 0.796875 = -0.59765625, and dv is
    // 0 as the row is the authored one. Number 25 is tile 24, row 4 and column 4: dv = 0.19921875
    // - 4 * 0.19921875 = -0.59765625. Numbers 0 and 26 lie just outside the 25 tiles.
    for (const Case& c : std::vector<Case>{{10, true, 0, 0}, {1, true, -0.796875f, 0.19921875f}, {25, true, 0, -0.59765625f},
                                           {7, true, -0.59765625f, 0}, {0, false, 0, 0}, {26, false, 0, 0}}) {
        // A fresh copy per case, because the function edits its argument in place. For a rejected
        // number the checks below also prove that the vector was not touched.
        Vector4 v = authored;
        EXPECT_EQ(PlayerGenerator::CalculateNumberOffsets(c.number, v), c.ok) << c.number;
        EXPECT_FLOAT_EQ(v.x, authored.x);
        EXPECT_FLOAT_EQ(v.y, authored.y);
        EXPECT_NEAR(v.z - authored.z, c.du, 1e-6f) << c.number;
        EXPECT_NEAR(v.w - authored.w, c.dv, 1e-6f) << c.number;
    }
}

// Shared ground for the generator and shadow tests. Object templates and the mesh pool are reached
// through static calls, so they outlive a single test and are set up again here; tests that count
// pooled meshes rely on starting from an empty pool.
class PlayerGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
        // The callback builds the object and returns the component that the typed template stands
        // for. The same name must be used in Get below.
        Engine::ObjectTemplates::Register<Player>("TestPlayer", [](GameObject& root) {
            root.AddComponent<Engine::LODGroup>();
            root.AddComponent<Engine::Animation::Animator>();
            return root.AddComponent<Player>();
        });
        // The mesh filter matters to the tests: they tell a night shadow from a blob by the mesh
        // it holds.
        Engine::ObjectTemplates::Register<Engine::Transform>("TestShadow", [](GameObject& root) {
            root.AddComponent<Engine::MeshFilter>();
            root.AddComponent<Engine::MeshRenderer>();
            return root.GetTransform();
        });
        // An empty object is enough, as the marker is looked up by its name.
        Engine::ObjectTemplates::Register<Engine::Transform>("TestMarker", [](GameObject& root) { return root.GetTransform(); });
        generator = GameObject::Create("Generator")->AddComponent<PlayerGenerator>();
        generator->PlayerForwardTemplate = Engine::ObjectTemplates::Get<Player>("TestPlayer");
        // Both builds use one player template, so differences between forwards and backs in these
        // tests come from the source models and part names.
        generator->PlayerBackTemplate = generator->PlayerForwardTemplate;
        // Off by default; without it the generator makes the bare player object, and the checks on
        // renderers, materials and shadows would find nothing.
        generator->BuildCharacterModels = true;
        // The position in this list is the group index passed to GetSkinToneMaterial: SkinA is
        // group 0 and SkinB group 1.
        for (const char* name : {"SkinA", "SkinB"}) {
            auto skin = std::make_shared<Engine::Material>(Engine::Shader::Find("Varnel/PlayerRendering/Skin"));
            skin->SetName(name);
            generator->BaseSkinMaterials.push_back(skin);
        }
        generator->AppearanceOptions = std::make_shared<PlayerAppearanceManager>();
        // Tones 0 to 3 get a texture, which leaves 9 as a tone beyond the list. The four bytes are
        // the single texel of a 1 x 1 image.
        for (int tone = 0; tone < 4; ++tone) {
            generator->AppearanceOptions->SkinTones.push_back(Engine::Texture2D::Create("Tone" + std::to_string(tone), 1, 1,
                                                                                        std::vector<uint8_t>(4, 255)));
        }
        // The shader name has to be one that the engine knows, since a record with an unknown
        // shader yields no material.
        kit = std::make_shared<KitMaterial>();
        kit->Shader = "Varnel/PlayerRendering/Kit Colourised";
    }
    // Repeats the clearing done in SetUp, so that neither scene objects nor pooled meshes carry
    // over to whatever test runs next in the process.
    void TearDown() override {
        Engine::Reset();
        MeshPool::DestroyPooledMeshes();
    }

    // Fixed looks with a variable build, number and id. The face type selects base material group
    // 1 and the overlay is 2, so the skin material of such a player is named "SkinB:2". The
    // default id of 1 keeps the player from being the hero when the hero id is 7.
    std::shared_ptr<PD> Record(const PD::PlayerBuild build, const int number, const int id = 1) {
        auto p = std::make_shared<PD>(Appearance(build, PD::ModelGroup::BlackOrPacific, 1, 1, 1, PD::FacialHairType::ShortBeard));
        p->ShirtNumber = number;
        p->PlayerId = id;
        p->SkinToneOverlay = 2;
        return p;
    }

    PlayerGenerator* generator = nullptr;
    std::shared_ptr<KitMaterial> kit;
};

// The cache must return the same object for the same base and tone, because players share these
// materials by pointer.
TEST_F(PlayerGeneratorTest, SkinToneMaterialsAreMadeOncePerBaseAndTone) {
    const auto a = generator->GetSkinToneMaterial(3, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "SkinA:3");
    // The tone doubles as the index into SkinTones, so tone 3 takes the fourth texture.
    EXPECT_EQ(a->GetTexture("_OverlayTex"), generator->AppearanceOptions->SkinTones[3].get());
    EXPECT_EQ(generator->GetSkinToneMaterial(3, 0), a);
    EXPECT_NE(generator->GetSkinToneMaterial(3, 1), a);
    // A tone beyond the textures: an unchanged copy, cached under its key all the same.
    const auto plain = generator->GetSkinToneMaterial(9, 0);
    ASSERT_NE(plain, nullptr);
    // The name keeps no ":9" suffix, as no overlay was applied. It is still a separate object from
    // the base material, so changing it would not alter the base.
    EXPECT_EQ(plain->Name(), "SkinA");
    EXPECT_NE(plain, generator->BaseSkinMaterials[0]);
    EXPECT_EQ(generator->GetSkinToneMaterial(9, 0), plain);
    // A group beyond the base materials, or an empty slot, has none.
    EXPECT_EQ(generator->GetSkinToneMaterial(0, 2), nullptr);
    EXPECT_EQ(generator->GetSkinToneMaterial(0, -1), nullptr);
    // Tone 0 of group 1 has not been requested before in this test, so no cached material can
    // answer and the empty slot itself is tested.
    generator->BaseSkinMaterials[1] = nullptr;
    EXPECT_EQ(generator->GetSkinToneMaterial(0, 1), nullptr);
}

// Follows a kit from its data through TeamData's kit record to the drawn material. The record is
// filled first, because GetKitMaterial works from what it holds.
TEST_F(PlayerGeneratorTest, AKitRecordBecomesOneMaterialShowingTileNineUntilNumbered) {
    TeamData team;
    auto kitData = std::make_shared<KitData>();
    kitData->KitTextureName = "Kits/Wales_Home";
    kitData->TextureIsColourised = true;
    kitData->BaseColour = Engine::Color(0.8f, 0.05f, 0.1f);
    kitData->NumberOverlay = "Kits/Numbers";
    team.Kits = {kitData};
    // Both shader names are supplied, one for colourised textures and one for plain ones; the kit
    // data above marks its texture as colourised. The result is read from ActiveKitMaterial
    // afterwards.
    team.PopulateKitMaterial(std::make_shared<KitMaterial>(), kitData, "Varnel/PlayerRendering/Kit Colourised",
                             "Varnel/PlayerRendering/Kit", true);
    const auto material = generator->GetKitMaterial(team.ActiveKitMaterial);
    ASSERT_NE(material, nullptr);
    // A second request with the same record must give the same material, so a whole side can share
    // one.
    EXPECT_EQ(generator->GetKitMaterial(team.ActiveKitMaterial), material);
    ASSERT_NE(material->MainTexture(), nullptr);
    EXPECT_EQ(material->MainTexture()->Name(), "Kits/Wales_Home");
    ASSERT_NE(material->GetTexture("_OverlayTex"), nullptr);
    EXPECT_EQ(material->GetTexture("_OverlayTex")->Name(), "Kits/Numbers");
    EXPECT_FLOAT_EQ(material->GetFloat("_HasOverlay"), 1.0f);
    EXPECT_EQ(material->GetColor("_ColorSwapG"), Engine::Color(0.8f, 0.05f, 0.1f));
    // The starting offset is tile 9: 4 * 0.19921875 = 0.796875 across, and 1 - 0.19921875 =
    // 0.80078125 for the second row. CalculateNumberOffsets shifts from exactly these values, so
    // the two must stay in step.
    const Vector4 st = material->GetVector("_OverlayTex_ST");
    EXPECT_EQ(st, Vector4(0.19921875f, -0.19921875f, 0.796875f, 0.80078125f));
    // An unknown shader gives no material rather than a broken one.
    auto unknown = std::make_shared<KitMaterial>();
    unknown->Shader = "No/Such Shader";
    EXPECT_EQ(generator->GetKitMaterial(unknown), nullptr);
}

// Builds a numbered hero, then a second player with another id and a number out of range, and
// compares what the two share with what differs.
TEST_F(PlayerGeneratorTest, APlayerGetsItsCharacterNumberToneAndProjectedShadowByDay) {
    generator->HeroMarkerTemplate = Engine::ObjectTemplates::Get<Engine::Transform>("TestMarker");
    // Must equal the id given to the first record below, as the marker is granted by player id and
    // not by shirt number.
    generator->HeroPlayerId = 7;
    generator->PrepareForwardSourceModel();
    ASSERT_NE(generator->SourceModel(true), nullptr);
    CharacterShadow shadows;
    Player* const player = generator->GeneratePlayerWithSkinner(Record(PD::PlayerBuild::Forward, 1, 7), shadows, kit);
    ASSERT_NE(player, nullptr);
    GameObject* const o = player->GetGameObject();
    // Kit and skin are separate renderers at detail levels 0 to 3. A copy made from a template
    // carries "(Clone)" after the template's name.
    for (const char* part : {"Hips", "Kit_LOD0", "Skin_LOD0", "Kit_LOD3", "Skin_LOD3", "TestMarker(Clone)"}) {
        EXPECT_NE(o->GetTransform()->Find(part), nullptr) << part;
    }
    EXPECT_NE(o->GetComponent<CharacterPoser>(), nullptr);
    const auto* const kitRenderer = o->GetTransform()->Find("Kit_LOD0")->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    Engine::MaterialPropertyBlock block;
    // The shirt number lives in the renderer's property block, so players with different numbers
    // can still share one kit material.
    kitRenderer->GetPropertyBlock(block);
    const Vector4 st = block.GetVector(Engine::Shader::PropertyToID("_OverlayTex_ST"));
    // From the authored offsets: 0.796875 - 0.796875 = 0 across and 0.80078125 + 0.19921875 = 1
    // for the row.
    EXPECT_NEAR(st.z, 0.0f, 1e-6f);  // number 1: the first column of the first row
    EXPECT_NEAR(st.w, 1.0f, 1e-6f);
    // Kit material, then the shadow material last on every renderer of the character.
    ASSERT_EQ(kitRenderer->SharedMaterials().size(), 2u);
    EXPECT_EQ(kitRenderer->SharedMaterials()[1], shadows.ShadowMaterial());
    const auto* const skin = o->GetTransform()->Find("Skin_LOD1")->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    EXPECT_EQ(skin->SharedMaterials()[0]->Name(), "SkinB:2");
    // A second player of the same tone shares the material; one out of the number range has
    // no number override.
    Player* const other = generator->GeneratePlayerWithSkinner(Record(PD::PlayerBuild::Forward, 26), shadows, kit);
    GameObject* const p2 = other->GetGameObject();
    EXPECT_EQ(p2->GetTransform()->Find("Skin_LOD0")->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->SharedMaterials()[0],
              skin->SharedMaterials()[0]);
    // Without a block the renderer uses the kit material's own offsets.
    EXPECT_FALSE(p2->GetTransform()->Find("Kit_LOD0")->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>()->HasPropertyBlock());
    EXPECT_EQ(p2->GetTransform()->Find("TestMarker(Clone)"), nullptr);
}

// Preparing a model that is already held is a no-op, and the load count is a running total:
// destroying the forward model does not lower it, so loading the back one brings it to 2.
TEST_F(PlayerGeneratorTest, SourceModelsAreHeldOneWaveAtATime) {
    generator->PrepareForwardSourceModel();
    generator->PrepareForwardSourceModel();
    EXPECT_EQ(generator->SourceModelLoads(), 1);
    EXPECT_NE(generator->SourceModel(true), nullptr);
    EXPECT_EQ(generator->SourceModel(false), nullptr);
    generator->DestroyForwardSourceModel();
    EXPECT_EQ(generator->SourceModel(true), nullptr);
    generator->PrepareBackSourceModel();
    EXPECT_NE(generator->SourceModel(false), nullptr);
    EXPECT_EQ(generator->SourceModelLoads(), 2);
}

// By day the templates are ignored. At night the night template wins if both exist, the blob
// serves when it is alone, and with neither the projected shadow remains.
TEST_F(PlayerGeneratorTest, NightShadowsFollowTheTemplatesThatExist) {
    const auto shadowTemplate = Engine::ObjectTemplates::Get<Engine::Transform>("TestShadow");
    struct Case {
        bool blob, night, isNight;
        const char* expect;  // "projected", "blob" or "night"
    };
    for (const Case& c : std::vector<Case>{{true, true, false, "projected"},
                                           {true, false, true, "blob"},
                                           {true, true, true, "night"},
                                           {false, false, true, "projected"}}) {
        // Both templates are assigned in each pass, empty or not, because the generator is shared
        // by the cases and would otherwise keep the previous choice.
        generator->BlobShadowTemplate = c.blob ? shadowTemplate : PlayerGenerator::SceneTemplate{};
        generator->NightShadowTemplate = c.night ? shadowTemplate : PlayerGenerator::SceneTemplate{};
        generator->PrepareBackSourceModel();
        CharacterShadow shadows;
        Player* const player = generator->GeneratePlayerWithSkinner(Record(PD::PlayerBuild::Back, 10), shadows, kit, c.isNight);
        // The projected shadow is an extra material and adds no child object, so finding no shadow
        // child is read as "projected" here.
        const Engine::Transform* const shadow = player->GetGameObject()->GetTransform()->Find("TestShadow(Clone)");
        const std::string kind = shadow == nullptr ? "projected"
                                 : shadow->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh() == shadows.NightShadowMesh()
                                     ? "night"
                                     : "blob";
        EXPECT_EQ(kind, c.expect);
    }
}

// ---- [character shadows]
class CharacterShadowTest : public PlayerGeneratorTest {};

// The low tier draws no shadow at any time of day and the medium tier uses the blob. On the high
// tier the time of day decides between the projected and the night shadow.
TEST_F(CharacterShadowTest, TheTierAndTimeOfDayChooseTheShadow) {
    const auto shadowTemplate = Engine::ObjectTemplates::Get<Engine::Transform>("TestShadow");
    using P = CharacterShadow::DevicePerformance;
    struct Case {
        bool isDay;
        P tier;
        bool nightTemplate;
        const char* expect;
    };
    for (const Case& c : std::vector<Case>{{true, P::PerformanceHigh, true, "projected"},
                                           {true, P::PerformanceMedium, true, "blob"},
                                           {true, P::PerformanceLow, true, "none"},
                                           {false, P::PerformanceHigh, true, "night"},
                                           {false, P::PerformanceMedium, false, "blob"},
                                           {false, P::PerformanceLow, true, "none"}}) {
        CharacterShadow shadows;
        GameObject* const character = GameObject::Create("Character");
        auto* const renderer = GameObject::Create("Body", character)->AddComponent<Engine::MeshRenderer>();
        // The renderer starts with exactly one material, so a count of two below means that the
        // shadow material was appended.
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
        // This call takes isDay, the opposite sense of the isNight argument of
        // GeneratePlayerWithSkinner.
        shadows.AddCharacterShadow(character, c.tier, c.isDay, shadowTemplate, c.nightTemplate ? shadowTemplate : PlayerGenerator::SceneTemplate{});
        const Engine::Transform* const shadow = character->GetTransform()->Find("TestShadow(Clone)");
        std::string kind = "none";
        if (renderer->SharedMaterials().size() == 2) kind = "projected";
        // Checked after the material count, so a shadow child takes precedence in naming the kind.
        if (shadow != nullptr) {
            kind = shadow->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh() == shadows.NightShadowMesh() ? "night" : "blob";
        }
        EXPECT_EQ(kind, c.expect) << c.isDay << " " << static_cast<int>(c.tier);
    }
}

TEST_F(CharacterShadowTest, LightReachIsBoundedForAFlatLight) {
    EXPECT_FLOAT_EQ(CharacterShadow::calculateLightDistance(2, Vector3(0, 1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(CharacterShadow::calculateLightDistance(2, Vector3(0.5f, -0.5f, 0)), 2.0f);
    EXPECT_NEAR(CharacterShadow::calculateLightDistance(2, Vector3(0.5f, -0.5f, 0).Normalized()), 2.0f, 1e-5f);
    // No vertical part: as steep as the shader draws it (a tenth of its length), not infinite.
    const float flat = CharacterShadow::calculateLightDistance(2, Vector3(1, 0, 0));
    EXPECT_TRUE(std::isfinite(flat));
    EXPECT_FLOAT_EQ(flat, 20.0f);
    EXPECT_FLOAT_EQ(CharacterShadow::calculateLightDistance(2, Vector3::zero), 0.0f);
}

// Bounds decide whether a renderer is culled. A projected shadow falls outside the body, so the
// box has to cover it or the shadow would vanish together with an off-screen character.
TEST_F(CharacterShadowTest, TheProjectedShadowWidensSkinnedBoundsToTheLightReach) {
    GameObject* const light = GameObject::Create("Directional Light");
    light->AddComponent<Engine::Light>();
    // The light is placed before the shadow is added, since the reach is worked out during that
    // call. This slope gives a reach equal to the height, here 2.
    light->GetTransform()->SetForward(Vector3(0.5f, -0.5f, 0));
    CharacterShadow shadows;
    GameObject* const character = GameObject::Create("Character");
    auto* const skinned = GameObject::Create("Kit", character)->AddComponent<Engine::SkinnedMeshRenderer>();
    skinned->SetSharedMaterial(std::make_shared<Engine::Material>(nullptr));
    // The second vector is the full size, so the extents start at 0.3, 1 and 0.25. Afterwards y
    // and z equal the reach of 2; it replaces them and is not added, which would give 3 and 2.25.
    skinned->SetLocalBounds(Engine::Bounds(Vector3(0, 1, 0), Vector3(0.6f, 2.0f, 0.5f)));
    shadows.AddCharacterShadow(character, CharacterShadow::DevicePerformance::PerformanceHigh, true, {}, {});
    EXPECT_NEAR(skinned->LocalBounds().extents.x, 0.3f, 1e-6f);
    EXPECT_NEAR(skinned->LocalBounds().extents.y, 2.0f, 1e-5f);
    EXPECT_NEAR(skinned->LocalBounds().extents.z, 2.0f, 1e-5f);
    EXPECT_EQ(skinned->LocalBounds().center, Vector3(0, 1, 0));
    EXPECT_EQ(skinned->SharedMaterials().back(), shadows.ShadowMaterial());
}

// Checks sharing first, then the quad data through the static helpers, because the finished mesh
// is no longer readable.
TEST_F(CharacterShadowTest, TheNightMeshHoldsFourTurnedQuadsSharedByEveryPlayer) {
    const auto shadowTemplate = Engine::ObjectTemplates::Get<Engine::Transform>("TestShadow");
    CharacterShadow shadows;
    GameObject* const a = GameObject::Create("A");
    GameObject* const b = GameObject::Create("B");
    shadows.SetShadowsForNight(a->GetTransform(), shadowTemplate);
    shadows.SetShadowsForNight(b->GetTransform(), shadowTemplate);
    const auto& mesh = shadows.NightShadowMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(b->GetTransform()->Find("TestShadow(Clone)")->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh);
    EXPECT_FALSE(mesh->IsReadable());  // uploaded once, its readable copy released
    // The mesh's data: four quads of the unit quad, laid on the ground and turned.
    std::vector<Vector3> vertices(16);
    const float expected[] = {60, 120, 240, 300};
    for (int k = 0; k < 4; ++k) CharacterShadow::RotateBlob(vertices, k * 4, 4, expected[k]);
    const auto indices = CharacterShadow::CopyNightShadowIndices();
    ASSERT_EQ(indices.size(), 24u);
    // Six indices per quad, each quad shifted by four vertices: the last one is 12 plus 0, 3, 2,
    // 3, 0, 1.
    EXPECT_EQ(std::vector<int32_t>(indices.begin() + 18, indices.end()), (std::vector<int32_t>{12, 15, 14, 15, 12, 13}));
    EXPECT_EQ(CharacterShadow::CopyFourTimes<Engine::Vector2>(CharacterShadow::_textureCoordinates).size(), 16u);
    // Each quad's far end (the middle of points 0 and 1, 2 m out) points along its angle.
    for (int k = 0; k < 4; ++k) {
        const Vector3 tip = (vertices[static_cast<std::size_t>(k * 4)] + vertices[static_cast<std::size_t>(k * 4 + 1)]) * 0.5f;
        // With x before z the angle is measured from the +z axis towards +x, then turned from
        // radians into degrees.
        const float angle = std::atan2(tip.x, tip.z) * 57.29578f;
        // atan2 yields -180 to 180, so 240 arrives as -120. Adding 360 repairs that, and fmod
        // brings 60 + 360 = 420 back to 60.
        EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), expected[k], 1e-3f);
        EXPECT_NEAR(tip.Magnitude(), 2.0f, 1e-5f);
        EXPECT_NEAR(tip.y, 0.0f, 1e-6f);
    }
    GameObject* const c = GameObject::Create("C");
    shadows.SetShadowsForMediumPerformance(c->GetTransform(), shadowTemplate);
    shadows.SetShadowsForMediumPerformance(a->GetTransform(), shadowTemplate);
    EXPECT_EQ(c->GetTransform()->Find("TestShadow(Clone)")->GetGameObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(),
              shadows.BlobShadowMesh());
    // One night mesh and one blob mesh, although four shadows were added to three characters.
    EXPECT_EQ(MeshPool::PooledMeshCount(), 2u);
}

TEST_F(PlayerGeneratorTest, UnloadingDestroysEveryRunTimeMesh) {
    generator->PrepareForwardSourceModel();
    CharacterShadow shadows;
    Player* const player = generator->GeneratePlayerWithSkinner(Record(PD::PlayerBuild::Forward, 4), shadows, kit);
    const auto* const kitRenderer = player->GetGameObject()->GetTransform()->Find("Kit_LOD0")->GetGameObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    // Holding a shared pointer keeps the mesh object alive after the pool lets go of it, so its
    // emptied state can be inspected below.
    const std::shared_ptr<Engine::Mesh> mesh = kitRenderer->SharedMesh();
    EXPECT_GT(mesh->VertexCount(), 0);
    // Kit and skin at four detail levels make 2 * 4 = 8 meshes; the daytime projected shadow adds
    // none.
    EXPECT_EQ(MeshPool::PooledMeshCount(), 8u);
    MeshPool::DestroyPooledMeshes();
    EXPECT_EQ(MeshPool::PooledMeshCount(), 0u);
    // Destroying must release the vertex data itself, even while a renderer or this test still
    // holds the mesh.
    EXPECT_EQ(mesh->VertexCount(), 0);
    // The pool stays usable after being emptied, and counting starts again from zero.
    MeshPool::CreatePooledMesh();
    EXPECT_EQ(MeshPool::PooledMeshCount(), 1u);
}

}  // namespace
}  // namespace RugbyBase
