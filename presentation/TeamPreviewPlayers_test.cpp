// The preview rig of the pre-match screens on a small stand-in rig: two models whose head and
// hair variants are meshes of their own, as the player source models hold them.
#include "presentation/TeamPreviewPlayers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "kits/KitClash.h"
#include "players/PlayerData.h"
#include "players/TeamData.h"
#include "presentation/PresentationTestSupport.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::SkinnedMeshRenderer;

// The names follow "{base}_{part}_LOD0", so the p01_fwd_a heads 01 and 03, the hairs 00 and 02 and
// the single p02_fwd_b pair are the only looks this forward can wear. The LOD1 entry must be
// gathered like the rest, but no dressing or reset may switch it on.
constexpr const char* kForwardParts[] = {"player_forward_body_LOD0", "player_forward_kit_LOD0", "p01_fwd_a_head_01_LOD0",
                                         "p01_fwd_a_head_03_LOD0",   "p01_fwd_a_hair_00_LOD0",  "p01_fwd_a_hair_02_LOD0",
                                         "p02_fwd_b_head_01_LOD0",   "p02_fwd_b_hair_00_LOD0",  "p01_fwd_a_head_01_LOD1"};
// The back holds one plain look and one other, p01_back_c with head 04 and hair 07. A test that
// dresses a back in anything else ends in the fallback.
constexpr const char* kBackParts[] = {"player_back_body_LOD0", "player_back_kit_LOD0", "p01_back_a_head_01_LOD0",
                                      "p01_back_a_hair_00_LOD0", "p01_back_c_head_04_LOD0", "p01_back_c_hair_07_LOD0"};

// All swatches share the same white pixel, so the tests tell them apart by pointer, never by what
// they look like.
std::shared_ptr<Engine::Texture2D> Swatch(const char* name) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    return Engine::Texture2D::Create(name, 1, 1, pixel);
}

// The group and the priority feed the kit clash rule. The base colour is what the swatches and the
// kit material's "_ColorSwapG" are checked against, and the texture name doubles as the expected
// name of the material on the kit mesh.
KitDataRef Kit(const char* texture, const KitClashGroup group, const int priority, const Color& base) {
    auto kit = std::make_shared<KitData>();
    kit->KitTextureName = texture;
    kit->TextureIsColourised = true;
    kit->BaseColour = base;
    kit->SecondColour = Color::white;
    kit->ClashGroup = group;
    kit->Priority = priority;
    return kit;
}

// Every skill is 70, so a rating averaged from such players is 70 as well and a test need only
// work out the players it changes. The weight 110.25 is exact in binary, which lets the pack
// weight be compared as text.
std::shared_ptr<PlayerData> Player(const PlayerData::PlayerBuild build, const int head, const int hairStyle, const int hairColour,
                                   const PlayerData::FacialHairType facialHair, const int tone,
                                   const PlayerData::ModelGroup face = PlayerData::ModelGroup::WhiteOrAsian) {
    auto p = std::make_shared<PlayerData>();
    p->FirstName = "Test";
    p->LastName = "Player";
    p->BodyType = build;
    p->FaceType = face;
    p->Head = head;
    p->HairStyle = hairStyle;
    p->HairColour = hairColour;
    p->FacialHair = facialHair;
    p->SkinToneOverlay = tone;
    p->TackleSkill = p->Speed = p->Stamina = p->Technique = p->Kicking = p->Power = p->Mental = 70;
    p->Weight = 110.25f;
    return p;
}

// A team of fifteen alike players: the hooker and the fly-half dressed as asked.
std::shared_ptr<TeamData> Team(const char* name, std::vector<KitDataRef> kits, std::shared_ptr<PlayerData> hooker,
                               std::shared_ptr<PlayerData> flyHalf) {
    auto team = std::make_shared<TeamData>();
    team->FullTeamName = name;
    team->Kits = std::move(kits);
    // Slots 0 to 7 are the pack and 8 to 14 the backs. The panel ratings and the pack weight
    // expected further down rest on this split.
    for (int slot = 0; slot < 15; ++slot) {
        team->Roster.push_back(Player(slot < 8 ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back, 0, 0, 0,
                                      PlayerData::FacialHairType::None, 0));
        // Shirt numbers count from 1 while roster slots count from 0, so the hooker in slot 1
        // wears 2 and the fly-half in slot 9 wears 10.
        team->Roster.back()->ShirtNumber = slot + 1;
    }
    // These two slots are the ones the rig dresses from, kForwardRosterSlot and kBackRosterSlot.
    // If either constant moves, the replacements must move with it, or the tests would see the
    // plain filler players instead.
    team->Roster[1] = std::move(hooker);
    team->Roster[9] = std::move(flyHalf);
    return team;
}

// Each test gets a fresh rig on a screen of its own, with two models and no panel, swatch or
// toggle set. Tests that need those add them afterwards.
class TeamPreviewPlayersTest : public Testing::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        shadow_ = std::make_shared<Engine::Material>(nullptr);
        shadow_->SetName("shadow");
        GameObject* const screen = GameObject::Create("Screen");
        // The screen stays off while the rig is filled in. Awake gathers the meshes and adds the
        // shadow material when the component comes alive, so the models and ShadowMaterial have to
        // be in place before the screen is switched on at the end of this method.
        screen->SetActive(false);
        rig_ = screen->AddComponent<TeamPreviewPlayers>();
        rig_->HomePlayer = Model("Forward", kForwardParts, {-0.6f, 0, 0});
        rig_->AwayPlayer = Model("Back", kBackParts, {0.6f, 0, 0});
        rig_->ShadowMaterial = shadow_;
        // Ten tones are more than kNoSkinToneOverlay (8) needs, so index 8 is a real entry. That
        // lets a test show that 8 means no overlay by rule and not because the list ran out.
        for (int tone = 0; tone < 10; ++tone) rig_->SkinTones.push_back(Swatch(("tone" + std::to_string(tone)).c_str()));
        // The order follows the face types: index 0 is the base skin of WhiteOrAsian and index 1
        // that of BlackOrPacific.
        rig_->SkinBaseTextures = {Swatch("p01"), Swatch("p02")};
        screen->SetActive(true);
    }

    // The parts parameter is taken by reference to the array itself, so the nine forward names and
    // the six back names both keep their length for the loop.
    GameObject* Model(const char* name, const auto& parts, const Engine::Vector3& at) {
        GameObject* const model = GameObject::Create(name);
        model->GetTransform()->SetPosition(at);
        // The meshes hang one level below the model, so gathering them has to search the whole
        // tree and not just the model's direct children.
        GameObject* const folder = GameObject::Create("parts", model);
        for (const char* const part : parts) {
            auto* const renderer = GameObject::Create(part, folder)->AddComponent<SkinnedMeshRenderer>();
            // Two materials named after their part let a test check that the mesh keeps both, in
            // their order, once the shadow material is appended.
            auto skin = std::make_shared<Engine::Material>(nullptr);
            skin->SetName(std::string(part) + " skin");
            auto second = std::make_shared<Engine::Material>(nullptr);
            second->SetName(std::string(part) + " second");
            renderer->SetSharedMaterials({skin, second});
        }
        return model;
    }

    // Reads each mesh's own switch, whatever the state of its parents. The result is sorted, so
    // expected lists must be in the same order: hair before head, and the "p01" names before the
    // "player" ones.
    std::vector<std::string> ActiveParts(const bool home) const {
        std::vector<std::string> names;
        for (const auto& r : home ? rig_->HomeRenderers() : rig_->AwayRenderers()) {
            if (r->GetGameObject()->ActiveSelf()) names.push_back(r->GetGameObject()->Name());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Gives null for a name that was not gathered. The callers use the result unchecked, so they
    // may only ask for names in the part lists above.
    const SkinnedMeshRenderer* Part(const bool home, const std::string& name) const {
        for (const auto& r : home ? rig_->HomeRenderers() : rig_->AwayRenderers()) {
            if (r->GetGameObject()->Name() == name) return r.Get();
        }
        return nullptr;
    }

    // Kept by the fixture so that tests can check for this very material on a mesh, not merely one
    // of the same name.
    std::shared_ptr<Engine::Material> shadow_;
    // A plain pointer to the component on the screen object; the fixture does not own it.
    TeamPreviewPlayers* rig_ = nullptr;
};

TEST_F(TeamPreviewPlayersTest, CreationGathersEveryMeshSwitchedOffWithTheShadowPassLast) {
    // The count takes in the LOD1 mesh too: gathering is by renderer, and the names matter only
    // once something is switched on.
    ASSERT_EQ(rig_->HomeRenderers().size(), std::size(kForwardParts));
    ASSERT_EQ(rig_->AwayRenderers().size(), std::size(kBackParts));
    EXPECT_TRUE(ActiveParts(true).empty());
    EXPECT_TRUE(ActiveParts(false).empty());
    // Two materials before, three after: both of its own in order, then the shadow.
    const auto& materials = Part(true, "p01_fwd_a_head_03_LOD0")->SharedMaterials();
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0]->Name(), "p01_fwd_a_head_03_LOD0 skin");
    EXPECT_EQ(materials[1]->Name(), "p01_fwd_a_head_03_LOD0 second");
    EXPECT_EQ(materials[2], shadow_);

    rig_->ResetSkinnedMeshes();
    EXPECT_EQ(ActiveParts(true), (std::vector<std::string>{"player_forward_body_LOD0", "player_forward_kit_LOD0"}));
    EXPECT_EQ(ActiveParts(false), (std::vector<std::string>{"player_back_body_LOD0", "player_back_kit_LOD0"}));

    // Each showing puts the models back where the screen found them.
    rig_->HomePlayer->GetTransform()->SetPosition({3, 0, 3});
    // Switching the screen off and on runs OnEnable again but not Awake, so the recorded place is
    // still the one from creation, x = -0.6, and not the (3, 0, 3) set just before. The models are
    // not children of the screen, so they stay on meanwhile.
    rig_->GetGameObject()->SetActive(false);
    rig_->GetGameObject()->SetActive(true);
    Testing::ExpectNear(rig_->HomePlayer->GetTransform()->Position(), {-0.6f, 0, 0});
}

TEST_F(TeamPreviewPlayersTest, DressingSwitchesOnTheHeadAndHairOfTheNamesOrTheNearestTheModelHolds) {
    using FH = PlayerData::FacialHairType;
    using B = PlayerData::PlayerBuild;
    // One player on one model, with the head and hair that must be switched on for him.
    struct Case {
        const char* what;
        std::shared_ptr<PlayerData> player;
        bool home;
        // The hair comes first and the head second; the name check at the end of the loop reads
        // the head as parts[1].
        std::vector<std::string> parts;  // besides body and kit
        // True when the name built from the record is the very head shown, false when the model
        // had to fall back to another. It is not the return value of the dressing, which is true
        // in both situations.
        bool exact;
    };
    // In the exact cases the build picks "fwd" or "back", the face type "p01" or "p02", and Head
    // 0, 1 or 2 the letter a, b or c. Hair and beard change the numbers: the plain forward has
    // head 01 and hair 00, while the one with style 1, colour 1 and a short beard has head 03 and
    // hair 02.
    const Case cases[] = {
        {"plain forward", Player(B::Forward, 0, 0, 0, FH::None, 8), true, {"p01_fwd_a_hair_00_LOD0", "p01_fwd_a_head_01_LOD0"}, true},
        {"bearded with hair", Player(B::Forward, 0, 1, 1, FH::ShortBeard, 0), true,
         {"p01_fwd_a_hair_02_LOD0", "p01_fwd_a_head_03_LOD0"}, true},
        {"second face group", Player(B::Forward, 1, 0, 0, FH::None, 0, PlayerData::ModelGroup::BlackOrPacific), true,
         {"p02_fwd_b_hair_00_LOD0", "p02_fwd_b_head_01_LOD0"}, true},
        {"back on the back model", Player(B::Back, 2, 2, 2, FH::ShortBeard, 0), false,
         {"p01_back_c_hair_07_LOD0", "p01_back_c_head_04_LOD0"}, true},
        // A back's record on the forward model is dressed as a forward of the same look.
        {"back record on the forward model", Player(B::Back, 0, 1, 1, FH::ShortBeard, 0), true,
         {"p01_fwd_a_hair_02_LOD0", "p01_fwd_a_head_03_LOD0"}, false},
        // A look the model lacks falls back to its plain first head and no hair.
        {"unknown head", Player(B::Forward, 4, 3, 3, FH::LongBeard, 0), true,
         {"p01_fwd_a_hair_00_LOD0", "p01_fwd_a_head_01_LOD0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one rig, so each must start from bodies and kits alone, or the head and
        // hair of the case before could still be on.
        rig_->ResetSkinnedMeshes();
        const bool exact = c.home ? rig_->DressHomePlayer(*c.player) : rig_->DressAwayPlayer(*c.player);
        // A fallback also counts as success; false is left for a model that has not even its plain
        // first head and no-hair mesh.
        EXPECT_TRUE(exact);
        std::vector<std::string> expected = c.parts;
        expected.push_back(c.home ? "player_forward_body_LOD0" : "player_back_body_LOD0");
        expected.push_back(c.home ? "player_forward_kit_LOD0" : "player_back_kit_LOD0");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ActiveParts(c.home), expected);
        // HeadMeshName works from the record alone and knows nothing of the model. For the back's
        // record it names a back head, which cannot equal the p01_fwd_a_head_03 shown on the
        // forward, so the comparison is false as the case says.
        EXPECT_EQ(rig_->HeadMeshName(*c.player) == c.parts[1], c.exact);
    }
    EXPECT_EQ(TeamPreviewPlayers::HeadMeshName(*Player(B::Forward, 0, 0, 0, FH::None, 8)), "p01_fwd_a_head_01_LOD0");
    EXPECT_EQ(TeamPreviewPlayers::HairMeshName(*Player(B::Forward, 0, 0, 0, FH::None, 8)), "p01_fwd_a_hair_00_LOD0");
}

TEST_F(TeamPreviewPlayersTest, SkinToneOverlayOnBodyHeadAndHairAndNoneForEightOrAToneOutOfRange) {
    using FH = PlayerData::FacialHairType;
    using B = PlayerData::PlayerBuild;
    // Dressing edits the renderer's own material, so the overlay is read through GetMaterial and
    // not from the shared list.
    const auto overlay = [&](const char* part) {
        return const_cast<SkinnedMeshRenderer*>(Part(true, part))->GetMaterial()->GetTexture("_OverlayTex");
    };
    const auto strength = [&](const char* part) {
        return const_cast<SkinnedMeshRenderer*>(Part(true, part))->GetMaterial()->GetFloat("_OverlayStrength");
    };
    rig_->ResetSkinnedMeshes();
    rig_->DressHomePlayer(*Player(B::Forward, 0, 1, 1, FH::ShortBeard, 3));
    for (const char* const part : {"player_forward_body_LOD0", "p01_fwd_a_head_03_LOD0", "p01_fwd_a_hair_02_LOD0"}) {
        SCOPED_TRACE(part);
        // Tone 3 is used directly as an index into SkinTones, and the overlay is turned on by a
        // strength of 1.
        EXPECT_EQ(overlay(part), rig_->SkinTones[3].get());
        EXPECT_EQ(strength(part), 1.0f);
        EXPECT_EQ(const_cast<SkinnedMeshRenderer*>(Part(true, part))->GetMaterial()->MainTexture(), rig_->SkinBaseTextures[0].get());
    }
    // 8 is no overlay even with ten tones to hand; a tone past the list is shown as none too.
    for (const int tone : {8, 12, -1}) {
        SCOPED_TRACE(tone);
        // The meshes checked below already carry tone 3 at strength 1 from the first dressing.
        // Finding null and 0 on them therefore shows that dressing without an overlay clears an
        // old one instead of leaving it alone.
        rig_->ResetSkinnedMeshes();
        rig_->DressHomePlayer(*Player(B::Forward, 0, 1, 1, FH::ShortBeard, tone));
        for (const char* const part : {"player_forward_body_LOD0", "p01_fwd_a_head_03_LOD0", "p01_fwd_a_hair_02_LOD0"}) {
            EXPECT_EQ(overlay(part), nullptr);
            EXPECT_EQ(strength(part), 0.0f);
        }
    }
    // The shared materials the model came with are never changed.
    EXPECT_EQ(Part(true, "player_forward_body_LOD0")->SharedMaterials()[1]->GetTexture("_OverlayTex"), nullptr);
}

TEST_F(TeamPreviewPlayersTest, ShowingASecondMatchLeavesNoHeadOrHairOfTheFirst) {
    using FH = PlayerData::FacialHairType;
    using B = PlayerData::PlayerBuild;
    // Both teams get one red and one blue kit, since ShowTeams also resolves kits; this test looks
    // only at the meshes.
    const auto red = Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.1f, 0.1f));
    const auto blue = Kit("Kits/France_Home", KitClashGroup::Blue, 2, Color(0.1f, 0.2f, 0.7f));
    // The looks are crossed on purpose: team A's fly-half and team B's hooker are plain and must
    // not appear, as the home side shows its hooker and the away side its fly-half. No panel or
    // toggle is set here, so the call must also manage with those references empty.
    rig_->ShowTeams(Team("A", {red, blue}, Player(B::Forward, 0, 1, 1, FH::ShortBeard, 0), Player(B::Back, 0, 0, 0, FH::None, 0)),
                    Team("B", {blue, red}, Player(B::Forward, 0, 0, 0, FH::None, 0), Player(B::Back, 2, 2, 2, FH::ShortBeard, 0)));
    EXPECT_EQ(ActiveParts(true), (std::vector<std::string>{"p01_fwd_a_hair_02_LOD0", "p01_fwd_a_head_03_LOD0", "player_forward_body_LOD0",
                                                           "player_forward_kit_LOD0"}));
    EXPECT_EQ(ActiveParts(false), (std::vector<std::string>{"p01_back_c_hair_07_LOD0", "p01_back_c_head_04_LOD0", "player_back_body_LOD0",
                                                            "player_back_kit_LOD0"}));
    // Now everyone is plain. Had the first match's meshes stayed on, the forward would list six
    // parts, with head 03 and hair 02 among them, instead of four.
    rig_->ShowTeams(Team("C", {red, blue}, Player(B::Forward, 0, 0, 0, FH::None, 0), Player(B::Back, 0, 0, 0, FH::None, 0)),
                    Team("D", {blue, red}, Player(B::Forward, 0, 0, 0, FH::None, 0), Player(B::Back, 0, 0, 0, FH::None, 0)));
    EXPECT_EQ(ActiveParts(true), (std::vector<std::string>{"p01_fwd_a_hair_00_LOD0", "p01_fwd_a_head_01_LOD0", "player_forward_body_LOD0",
                                                           "player_forward_kit_LOD0"}));
    EXPECT_EQ(ActiveParts(false), (std::vector<std::string>{"p01_back_a_hair_00_LOD0", "p01_back_a_head_01_LOD0", "player_back_body_LOD0",
                                                            "player_back_kit_LOD0"}));
}

// Adds the four kit toggles to the rig, so that tests can follow which kit each side is shown to
// have chosen.
class TeamPreviewKitsTest : public TeamPreviewPlayersTest {
protected:
    void SetUp() override {
        TeamPreviewPlayersTest::SetUp();
        GameObject* const panel = GameObject::Create("Panel");
        // Takes the rig's reference field itself, so the new toggle is assigned straight into the
        // component.
        const auto toggle = [&](Engine::Ref<Engine::UI::Toggle>& ref, const char* name) {
            ref = GameObject::Create(name, panel)->AddComponent<Engine::UI::Toggle>();
        };
        toggle(rig_->HomeHomeShirtToggle, "home home");
        toggle(rig_->HomeAwayShirtToggle, "home away");
        toggle(rig_->AwayHomeShirtToggle, "away home");
        toggle(rig_->AwayAwayShirtToggle, "away away");
        // Both away toggles start on, a state no kit choice leaves behind. A test that then finds
        // exactly one of them on knows that the rig switched the other off.
        rig_->AwayHomeShirtToggle->SetIsOn(true);
        rig_->AwayAwayShirtToggle->SetIsOn(true);
    }
    std::shared_ptr<PlayerData> Plain(const PlayerData::PlayerBuild build) const {
        return Player(build, 0, 0, 0, PlayerData::FacialHairType::None, 0);
    }
};

TEST_F(TeamPreviewKitsTest, InitialKitsFollowTheClashRuleAndSetTheToggles) {
    using B = PlayerData::PlayerBuild;
    // Both prefer red: the away side goes out in its second kit.
    const auto home = Team("Home", {Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.1f, 0.1f)),
                                    Kit("Kits/Wales_Away", KitClashGroup::White, 1, Color::white)},
                           Plain(B::Forward), Plain(B::Back));
    // Each side's first kit has priority 2 and its second priority 1, so red against red is the
    // favourite pairing but clashes. Home red against away blue is the result expected below.
    const auto away = Team("Away", {Kit("Kits/Tonga_Home", KitClashGroup::Red, 2, Color(0.7f, 0.0f, 0.1f)),
                                    Kit("Kits/Tonga_Away", KitClashGroup::Blue, 1, Color(0.1f, 0.2f, 0.7f))},
                           Plain(B::Forward), Plain(B::Back));
    rig_->ShowTeams(home, away);
    EXPECT_FALSE(rig_->HomeKitAway());
    EXPECT_TRUE(rig_->AwayKitAway());
    EXPECT_TRUE(rig_->HomeHomeShirtToggle->IsOn());
    EXPECT_FALSE(rig_->HomeAwayShirtToggle->IsOn());
    EXPECT_FALSE(rig_->AwayHomeShirtToggle->IsOn());
    EXPECT_TRUE(rig_->AwayAwayShirtToggle->IsOn());
    // The kits shown are the teams' active kits, on the records the preview holds.
    EXPECT_EQ(home->ActiveKit, home->Kits[0]);
    // Kits are compared as pointers: the active kit must be the team's own record, not a copy that
    // reads the same.
    EXPECT_EQ(away->ActiveKit, away->Kits[1]);
    EXPECT_EQ(home->ActiveKitMaterial, rig_->HomeKitMaterial());
    EXPECT_EQ(away->ActiveKitMaterial, rig_->AwayKitMaterial());
    EXPECT_EQ(away->ActiveKitMaterial->MainTexture, "Kits/Tonga_Away");
    // The kit's base colour reaches the match through this colour slot of the shared kit record.
    EXPECT_EQ(away->ActiveKitMaterial->GetColor("_ColorSwapG"), away->Kits[1]->BaseColour);

    // The toggles: 1 the away kit, anything else the home kit.
    rig_->SetAwayKit(0);
    EXPECT_FALSE(rig_->AwayKitAway());
    EXPECT_EQ(away->ActiveKit, away->Kits[0]);
    rig_->SetHomeKit(1);
    EXPECT_TRUE(rig_->HomeKitAway());
    EXPECT_EQ(home->ActiveKit, home->Kits[1]);
    // The value 2 is used because it is neither 0 nor 1: a check for any non-zero value would
    // wrongly pick the away kit here.
    rig_->SetHomeKit(2);
    EXPECT_FALSE(rig_->HomeKitAway());

    // No clash: the away side keeps its first kit, its home toggle on.
    const auto green = Team("Green", {Kit("Kits/Ireland_Home", KitClashGroup::Green, 2, Color(0.1f, 0.6f, 0.2f)),
                                      Kit("Kits/Ireland_Away", KitClashGroup::White, 1, Color::white)},
                            Plain(B::Forward), Plain(B::Back));
    // Red against green needs no change, so both sides go out in Kits[0] and the away side's
    // toggles swap over from the first match.
    rig_->ShowTeams(home, green);
    EXPECT_FALSE(rig_->AwayKitAway());
    EXPECT_TRUE(rig_->AwayHomeShirtToggle->IsOn());
    EXPECT_FALSE(rig_->AwayAwayShirtToggle->IsOn());
}

TEST_F(TeamPreviewKitsTest, TheAwayFlagIsIdentityWithTheSecondKitNotEqualContent) {
    using B = PlayerData::PlayerBuild;
    const auto home = Team("Home", {Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.1f, 0.1f)),
                                    Kit("Kits/Wales_Away", KitClashGroup::White, 1, Color::white)},
                           Plain(B::Forward), Plain(B::Back));
    const auto first = Kit("Kits/Tonga_Home", KitClashGroup::Red, 2, Color(0.7f, 0.0f, 0.1f));
    // A copy with equal contents but an address of its own, so only a pointer comparison can tell
    // the two kits apart.
    const auto twin = std::make_shared<KitData>(*first);
    const auto away = Team("Away", {first, twin}, Plain(B::Forward), Plain(B::Back));
    // Every pair with the home red clashes, so the home side changes and the away side keeps
    // a red kit: the one that is Kits[0], although Kits[1] reads the same.
    KitDataRef homeKit;
    KitDataRef awayKit;
    // The clash rule is asked directly, and its answer is what the rig's flags are measured
    // against.
    KitClash::ResolveKits(*home, *away, homeKit, awayKit);
    rig_->ShowTeams(home, away);
    // The rest depends on the rule having chosen the first of the twins, so the test stops here if
    // it did not.
    ASSERT_EQ(awayKit, first);
    EXPECT_FALSE(rig_->AwayKitAway());
    EXPECT_EQ(rig_->HomeKitAway(), homeKit == home->Kits[1]);
    // With only one kit a team's away choice is its home kit, and never the away flag.
    const auto single = Team("Single", {first}, Plain(B::Forward), Plain(B::Back));
    rig_->ShowTeams(home, single);
    EXPECT_FALSE(rig_->AwayKitAway());
    // The away kit is asked for outright, and KitToShow has to answer with the home kit because
    // the list holds a single entry.
    rig_->SetAwayKit(1);
    EXPECT_EQ(single->ActiveKit, first);
    // An away entry left empty is the same as none.
    const auto gap = Team("Gap", {first, nullptr}, Plain(B::Forward), Plain(B::Back));
    // This list has two entries, so its length alone does not tell whether there is an away kit;
    // the entry itself has to be looked at.
    rig_->ShowTeams(home, gap);
    rig_->SetAwayKit(1);
    EXPECT_EQ(gap->ActiveKit, first);
    EXPECT_EQ(rig_->AwayKitRenderer()->SharedMaterial()->Name(), "Kits/Tonga_Home");
    // A team with no kit at all: a plain shirt, never the kit of the team shown before.
    const auto bare = Team("Bare", {}, Plain(B::Forward), Plain(B::Back));
    // The capture must exist before the team is shown, or the warning would be logged unseen.
    Engine::LogCapture log;
    rig_->ShowTeams(home, bare);
    rig_->SetAwayKit(1);
    // The kit mesh was wearing Tonga's kit a moment ago. A null texture shows that it was actively
    // made plain and not just left as it was.
    EXPECT_EQ(rig_->AwayKitRenderer()->SharedMaterial()->MainTexture(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Preview of Bare: the team has no kit"));
}

TEST_F(TeamPreviewKitsTest, PanelsShowTheRatingsAndTheShirtColours) {
    using B = PlayerData::PlayerBuild;
    GameObject* const panel = GameObject::Create("Stats");
    // The labels and images are put straight into the rig's reference fields. Only the home side
    // gets stat labels and radials, while the swatches are set for both sides.
    const auto text = [&](Engine::Ref<Engine::UI::Text>& ref) { ref = GameObject::Create("label", panel)->AddComponent<Engine::UI::Text>(); };
    const auto image = [&](Engine::Ref<Engine::UI::Image>& ref) { ref = GameObject::Create("image", panel)->AddComponent<Engine::UI::Image>(); };
    text(rig_->HomeBackStat);
    text(rig_->HomeForwardStat);
    text(rig_->HomeOverallStat);
    text(rig_->HomePackWeight);
    image(rig_->HomeBackRadial);
    image(rig_->HomeForwardRadial);
    image(rig_->HomeOverallRadial);
    image(rig_->HomeShirtHomeTexture);
    image(rig_->HomeShirtAwayTexture);
    image(rig_->AwayShirtHomeTexture);
    image(rig_->AwayShirtAwayTexture);

    const auto team = Team("Team", {Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.1f, 0.1f, 0.5f)),
                                    Kit("Kits/Wales_Away", KitClashGroup::White, 1, Color(0.9f, 0.9f, 0.9f))},
                           Plain(B::Forward), Plain(B::Back));
    // Forwards rate 70 but the loosehead, who rates 40 (so 66.25); the backs 70.
    team->Roster[0]->Power = team->Roster[0]->TackleSkill = team->Roster[0]->Stamina = team->Roster[0]->Technique = 40;
    // Slot 7 is the last of the pack, so this weight counts only if the sum runs over all of slots
    // 0 to 7.
    team->Roster[7]->Weight = 100.5f;
    const auto single = Team("Single", {Kit("Kits/Tonga_Home", KitClashGroup::Blue, 2, Color(0.1f, 0.2f, 0.7f))},
                             Plain(B::Forward), Plain(B::Back));
    rig_->ShowTeams(team, single);
    // The pack averages (7 x 70 + 40) / 8 = 66.25. The label shows a whole number, while the
    // radial keeps the fraction as 66.25 / 100.
    EXPECT_EQ(rig_->HomeForwardStat->GetText(), "66");
    EXPECT_FLOAT_EQ(rig_->HomeForwardRadial->FillAmount(), 0.6625f);
    EXPECT_EQ(rig_->HomeBackStat->GetText(), "70");
    EXPECT_FLOAT_EQ(rig_->HomeBackRadial->FillAmount(), 0.7f);
    EXPECT_EQ(rig_->HomeOverallStat->GetText(), "68");
    // The overall is the mean of the two unit ratings, (66.25 + 70) / 2 = 68.125. Averaging all
    // fifteen players would give 1020 / 15 = 68 and a fill of 0.68 instead.
    EXPECT_FLOAT_EQ(rig_->HomeOverallRadial->FillAmount(), 0.68125f);
    // Seven forwards of 110.25 kg and one of 100.5.
    EXPECT_EQ(rig_->HomePackWeight->GetText(), "872.25");
    // Whole weights are written without a decimal point or trailing zeros.
    EXPECT_EQ(TeamPreviewPlayers::PackWeightText(880.0f), "880");
    // All seven digits are needed here; the usual six of the general format would give "1234.57".
    EXPECT_EQ(TeamPreviewPlayers::PackWeightText(1234.567f), "1234.567");
    // Swatches in the kits' base colours, alpha included; a team with one kit shows it twice.
    EXPECT_EQ(rig_->HomeShirtHomeTexture->Color(), Color(0.8f, 0.1f, 0.1f, 0.5f));
    EXPECT_EQ(rig_->HomeShirtAwayTexture->Color(), Color(0.9f, 0.9f, 0.9f));
    EXPECT_EQ(rig_->AwayShirtHomeTexture->Color(), Color(0.1f, 0.2f, 0.7f));
    EXPECT_EQ(rig_->AwayShirtAwayTexture->Color(), Color(0.1f, 0.2f, 0.7f));
}

TEST_F(TeamPreviewKitsTest, OneTeamShowsItsHomeKitOnTheForwardAndItsAwayKitOnTheBackWithoutChoosingKits) {
    using B = PlayerData::PlayerBuild;
    const auto team = Team("Team", {Kit("Kits/Wales_Home", KitClashGroup::Red, 2, Color(0.8f, 0.1f, 0.1f)),
                                    Kit("Kits/Wales_Away", KitClashGroup::White, 1, Color::white)},
                           Plain(B::Forward), Plain(B::Back));
    // One team fills both models, so no clash rule is involved: Kits[0] goes on the forward and
    // Kits[1] on the back.
    rig_->ShowTeam(team);
    EXPECT_EQ(rig_->HomeKitRenderer()->SharedMaterial()->Name(), "Kits/Wales_Home");
    EXPECT_EQ(rig_->AwayKitRenderer()->SharedMaterial()->Name(), "Kits/Wales_Away");
    // Putting a kit on a mesh replaces its kit material but must leave the shadow pass as the last
    // one.
    EXPECT_EQ(rig_->AwayKitRenderer()->SharedMaterials().back(), shadow_);
    // Still null, as in a newly made team: looking at a team in this way must not decide what it
    // wears in a match.
    EXPECT_EQ(team->ActiveKitMaterial, nullptr);
    EXPECT_EQ(ActiveParts(true), (std::vector<std::string>{"p01_fwd_a_hair_00_LOD0", "p01_fwd_a_head_01_LOD0", "player_forward_body_LOD0",
                                                           "player_forward_kit_LOD0"}));
}

}  // namespace
}  // namespace RugbyBase
