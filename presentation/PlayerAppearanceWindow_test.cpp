// Players drawn in a window (under Xvfb with Mesa's software renderer): a forward and a back
// in the two kits the kit clash picks for two red-first sides, seen from behind so their
// shirt numbers show, one in its bind pose and one mid-run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "animation/Animator.h"
#include "engine/Engine.h"
#include "kits/KitClash.h"
#include "players/Player.h"
#include "players/TeamData.h"
#include "presentation/CharacterPoser.h"
#include "presentation/MeshPool.h"
#include "presentation/PlayerGenerator.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "window/Window.h"
#include "presentation/PresentationTestSupport.h"

namespace RugbyBase {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

class PlayerAppearanceWindowTest : public Testing::WindowTest {
protected:
    // Sample points below are world positions put through the camera, so the window size, camera
    // pose and player positions belong together: changing one can move a sample off the shirt it
    // is meant to hit.
    PlayerAppearanceWindowTest() : WindowTest("player appearance", 480, 360) {}
    // Pooled meshes are reached through the class and belong to no scene object, so they are given
    // up explicitly in this hook.
    void ReleaseAfterReset() override { MeshPool::DestroyPooledMeshes(); }
};

// Builds one kit choice. Group and priority are what the clash weighs; the base and second colours
// are what the pixel checks later tell apart.
KitDataRef Kit(const char* texture, const KitClashGroup group, const int priority, const Color& base, const Color& second) {
    auto kit = std::make_shared<KitData>();
    kit->KitTextureName = texture;
    kit->TextureIsColourised = true;
    kit->BaseColour = base;
    kit->SecondColour = second;
    kit->ClashGroup = group;
    kit->Priority = priority;
    kit->NumberOverlay = "Kits/Numbers";
    return kit;
}

TEST_F(PlayerAppearanceWindowTest, AForwardAndABackInClashResolvedKitsWithNumbers) {
    // Both sides prefer red; the clash sends the away side out in blue.
    TeamData home;
    // Each side lists its priority 2 red kit first and a priority 1 alternative second, so Kits[1]
    // is the fallback in both lists.
    home.Kits = {Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.05f, 0.1f), Color(1, 1, 1)),
                 Kit("Kits/Wales_Away", KitClashGroup::White, 1, Color(0.95f, 0.95f, 0.95f), Color(0.8f, 0.05f, 0.1f))};
    TeamData away;
    away.Kits = {Kit("Kits/France_Away", KitClashGroup::Red, 2, Color(0.85f, 0.1f, 0.1f), Color(0.1f, 0.1f, 0.4f)),
                 Kit("Kits/France_Home", KitClashGroup::Blue, 1, Color(0.1f, 0.2f, 0.7f), Color(1, 1, 1))};
    KitDataRef homeKit;
    KitDataRef awayKit;
    // ASSERT rather than EXPECT: the kits returned here are used to fill materials next, so the
    // test must stop if none were chosen.
    ASSERT_TRUE(KitClash::ResolveKits(home, away, homeKit, awayKit));
    // Compares pointers: the result has to be the very kit in the list, not one with equal fields.
    ASSERT_EQ(awayKit, away.Kits[1]);
    const char* const colourised = "Varnel/PlayerRendering/Kit Colourised";
    const char* const plain = "Varnel/PlayerRendering/Kit";
    // Must run before the players are generated, because they are dressed from each side's
    // ActiveKitMaterial.
    home.PopulateKitMaterial(std::make_shared<KitMaterial>(), homeKit, colourised, plain, true);
    away.PopulateKitMaterial(std::make_shared<KitMaterial>(), awayKit, colourised, plain, true);

    // Registered before the Get below asks for it by name. The object already carries an LODGroup,
    // so BuildModel finds one and adds none.
    Engine::ObjectTemplates::Register<Player>("Player", [](GameObject& root) {
        root.AddComponent<Engine::LODGroup>();
        root.AddComponent<Engine::Animation::Animator>();
        return root.AddComponent<Player>();
    });
    GameObject* const generatorObject = GameObject::Create("Generator");
    auto* const generator = generatorObject->AddComponent<PlayerGenerator>();
    // Has to be set before the source models are prepared; while it is off, preparing loads no
    // model and players get no character.
    generator->BuildCharacterModels = true;
    generator->PlayerForwardTemplate = Engine::ObjectTemplates::Get<Player>("Player");
    // One template serves both builds, since the body comes from the record's BodyType and the
    // matching source model.
    generator->PlayerBackTemplate = generator->PlayerForwardTemplate;
    // The order matters: a record's face number is the index into this list, 0 for the forward
    // below and 1 for the back.
    generator->BaseSkinMaterials = {Engine::Material::Load("materials/PlayerSkin_p01"), Engine::Material::Load("materials/PlayerSkin_p02")};
    ASSERT_NE(generator->BaseSkinMaterials[0], nullptr);
    generator->AppearanceOptions = std::make_shared<PlayerAppearanceManager>();
    // Six tones give indices 0 to 5, which covers the overlays 1 and 4 used by the two records.
    for (int tone = 0; tone < 6; ++tone) {
        generator->AppearanceOptions->SkinTones.push_back(Engine::Textures::Get("models/SkinTone_" + std::to_string(tone)));
    }

    GameObject* const sun = GameObject::Create("Directional Light");
    sun->AddComponent<Engine::Light>()->SetIntensity(1.1f);
    // The light travels down and towards +z, the way the camera looks, so it falls on the backs
    // that are being sampled.
    sun->GetTransform()->SetForward(Vector3(0.3f, -1.0f, 0.45f));
    Engine::RenderSettings::SetAmbientLight(Color(0.45f, 0.45f, 0.5f));
    GameObject* const eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 1.25f, -3.6f});
    eye->GetTransform()->LookAt({0, 1.0f, 0});
    Engine::Camera* const camera = eye->AddComponent<Engine::Camera>();
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    // Green leads red and blue by 0.25, about 64 on a 0 to 255 scale, which clears the margin of
    // 30 in isGrass.
    camera->SetBackgroundColor(Color(0.25f, 0.5f, 0.25f, 1.0f));
    camera->SetFieldOfView(40.0f);

    CharacterShadow shadows;
    // The fixed looks lead to known part names: short beard with colour 1 gives head_03, and style
    // 2 with colour 1 gives hair_06 or hair_04 depending on the face type.
    auto record = [](const PlayerData::PlayerBuild build, const int number, const int face, const int tone) {
        auto p = std::make_shared<PlayerData>();
        p->BodyType = build;
        p->ShirtNumber = number;
        p->FaceType = static_cast<PlayerData::ModelGroup>(face);
        p->SkinToneOverlay = tone;
        p->Head = 2;
        p->HairStyle = 2;
        p->HairColour = 1;
        p->FacialHair = PlayerData::FacialHairType::ShortBeard;
        p->Accessories = PlayerData::Accessory::Headband | PlayerData::Accessory::WristStrapRight;
        return p;
    };
    // The source model has to exist while the player is generated; without it BuildModel logs a
    // warning and leaves the player bare. Each one is destroyed before the other build's is
    // prepared.
    generator->PrepareForwardSourceModel();
    Player* const forward = generator->GeneratePlayerWithSkinner(record(PlayerData::PlayerBuild::Forward, 3, 0, 1), shadows,
                                                                 home.ActiveKitMaterial);
    generator->DestroyForwardSourceModel();
    generator->PrepareBackSourceModel();
    Player* const back = generator->GeneratePlayerWithSkinner(record(PlayerData::PlayerBuild::Back, 14, 1, 4), shadows,
                                                              away.ActiveKitMaterial);
    generator->DestroyBackSourceModel();
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(back, nullptr);
    // Both face away from the camera (+z) so the numbers on their backs show.
    forward->GetTransform()->SetPosition({-0.55f, 0, 0});
    back->GetTransform()->SetPosition({0.55f, 0, 0});
    // The forward keeps its bind pose (no frame has posed it); the back is mid-stride.
    back->GetComponent<CharacterPoser>()->Play("Run", 0.0f);
    // Applied by hand, because no update runs between Play and the single rendered frame.
    back->GetComponent<CharacterPoser>()->ApplyPose();
    // Pins both players to the first detail level, so the picture does not depend on how large
    // they appear on screen.
    for (Player* const p : {forward, back}) p->GetComponent<Engine::LODGroup>()->ForceLOD(0);

    window_->SyncScreenSize();
    Engine::Graphics::RenderFrame();
    Keep("players-clash-kits");

    // The tests compare channels with each other so that shading may darken a shirt: (100, 40, 40)
    // is red, while a grey or white pixel fails all three, its channels being equal.
    const auto isRed = [](const std::array<int, 4>& c) { return c[0] > 90 && c[0] > 2 * c[1] && c[0] > 2 * c[2]; };
    const auto isBlue = [](const std::array<int, 4>& c) { return c[2] > 70 && c[2] > c[0] + 30; };
    const auto isGrass = [](const std::array<int, 4>& c) { return c[1] > c[0] + 30 && c[1] > c[2] + 30; };
    // Shirts at the small of the back, beside the number.
    EXPECT_TRUE(isRed(Pixel(*camera, {-0.55f, 1.12f, 0.0f})));
    EXPECT_TRUE(isBlue(Pixel(*camera, {0.55f, 1.1f, 0.0f})));
    // The background between them and above their heads.
    EXPECT_TRUE(isGrass(Pixel(*camera, {0.0f, 1.2f, 0.0f})));
    EXPECT_TRUE(isGrass(Pixel(*camera, {-0.55f, 2.15f, 0.0f})));
    // White digits on the blue back's upper back.
    int white = 0;
    // Sweeps a patch of about 30 by 25 points on the upper back, as the exact place of the digits'
    // strokes is not fixed. More than 20 white hits are enough.
    for (float x = 0.4f; x <= 0.7f; x += 0.01f) {
        for (float y = 1.25f; y <= 1.5f; y += 0.01f) {
            const auto c = Pixel(*camera, {x, y, 0.0f});
            // The comparison adds 1 or 0, and a point counts only when all three channels are
            // bright.
            white += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    }
    EXPECT_GT(white, 20);
    window_->Present();
}

}  // namespace
}  // namespace RugbyBase
