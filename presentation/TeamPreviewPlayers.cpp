/*
 * Dresses two preview models, one of forward build and one of back build, as players of the chosen
 * teams, and fills the rating and shirt panels beside them. Awake collects the meshes and poses
 * that the showing methods rely on, so it has to run before them. ShowTeams puts one team on each
 * model and lets the clash rules choose the shirts, while ShowTeam puts a single team on both. A
 * Side gathers what belongs to one model, so dressing, kits and panels share their steps. Meshes
 * are picked by name and switched on, and kit changes replace only the first material of the kit
 * mesh.
 */
#include "presentation/TeamPreviewPlayers.h"

#include <filesystem>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "kits/KitClash.h"
#include "players/PlayerData.h"
#include "players/TeamData.h"
#include "presentation/CharacterPoser.h"
#include "presentation/CharacterShadow.h"
#include "presentation/PlayerGenerator.h"
#include "render/GltfLoader.h"
#include "render/Renderer.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {
constexpr const char* kOverlayStrength = "_OverlayStrength";

// Matches the whole name and returns the first hit. References whose renderer is gone are passed
// over, and null means no such mesh.
Engine::SkinnedMeshRenderer* FindByName(const TeamPreviewPlayers::RendererList& list, const std::string& name) {
    for (const auto& ref : list) {
        Engine::SkinnedMeshRenderer* const renderer = ref.Get();
        if (renderer != nullptr && renderer->GetGameObject()->Name() == name) return renderer;
    }
    return nullptr;
}

void SwitchOn(Engine::SkinnedMeshRenderer* const renderer) {
    if (renderer != nullptr) renderer->GetGameObject()->SetActive(true);
}

// This and the three setters below skip an unset reference, so a screen can wire up just the
// widgets it has.
void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* const t = label.Get()) t->SetText(text);
}

void SetFill(const Engine::Ref<Engine::UI::Image>& image, const float amount) {
    if (Engine::UI::Image* const i = image.Get()) i->SetFillAmount(amount);
}

void SetTint(const Engine::Ref<Engine::UI::Image>& image, const Engine::Color& colour) {
    if (Engine::UI::Image* const i = image.Get()) i->SetColor(colour);
}

void SetToggle(const Engine::Ref<Engine::UI::Toggle>& toggle, const bool on) {
    if (Engine::UI::Toggle* const t = toggle.Get()) t->SetIsOn(on);
}

// The rating as the panel shows it: truncated toward zero.
std::string RatingText(const float rating) { return std::to_string(static_cast<int>(rating)); }

// Compares pointers, not contents. A null kit or a team with fewer than two kits gives false,
// which callers treat as the home kit.
bool IsSecondKit(const TeamData& team, const KitDataRef& kit) {
    return kit && team.Kits.size() >= 2 && kit == team.Kits[1];
}
}  // namespace

// Everything one side of the rig names, so both sides run the same steps.
struct TeamPreviewPlayers::Side {
    // The plain pointers are looked up when the Side is built and may be null. The reference
    // members write through to the component's own fields, so a Side is meant to live only for the
    // call it is built for.
    Engine::GameObject* model;
    RendererList& renderers;
    Engine::SkinnedMeshRenderer* body;
    Engine::SkinnedMeshRenderer* kit;
    bool& kitAway;
    std::shared_ptr<TeamData>& team;
    std::shared_ptr<KitMaterial>& kitMaterial;
    const Engine::Ref<Engine::UI::Text>& backStat;
    const Engine::Ref<Engine::UI::Text>& forwardStat;
    const Engine::Ref<Engine::UI::Text>& overallStat;
    const Engine::Ref<Engine::UI::Text>& packWeight;
    const Engine::Ref<Engine::UI::Image>& backRadial;
    const Engine::Ref<Engine::UI::Image>& forwardRadial;
    const Engine::Ref<Engine::UI::Image>& overallRadial;
    // From here on, home and away mean a team's two kits, not the side of the rig: the away side
    // has a homeShirt as well.
    const Engine::Ref<Engine::UI::Image>& homeShirt;
    const Engine::Ref<Engine::UI::Image>& awayShirt;
    const Engine::Ref<Engine::UI::Toggle>& homeToggle;
    const Engine::Ref<Engine::UI::Toggle>& awayToggle;
};

// Filled by position, so the order must follow the struct. Two swapped entries of the same type,
// such as two of the texts, would still compile and show the wrong figure.
TeamPreviewPlayers::Side TeamPreviewPlayers::HomeSide() {
    return {HomePlayer.Get(), _homeSkinnedMeshRendererList, _homePlayerBodyRenderer.Get(), _homePlayerKitRenderer.Get(),
            _homeKitAway, _homeTeam, _homeKitMaterial, HomeBackStat, HomeForwardStat, HomeOverallStat, HomePackWeight,
            HomeBackRadial, HomeForwardRadial, HomeOverallRadial, HomeShirtHomeTexture, HomeShirtAwayTexture,
            HomeHomeShirtToggle, HomeAwayShirtToggle};
}

// Must list its members in the same order as HomeSide. The doubled word in AwayAwayShirtToggle is
// the away side's toggle for its away kit.
TeamPreviewPlayers::Side TeamPreviewPlayers::AwaySide() {
    return {AwayPlayer.Get(), _awaySkinnedMeshRendererList, _awayPlayerBodyRenderer.Get(), _awayPlayerKitRenderer.Get(),
            _awayKitAway, _awayTeam, _awayKitMaterial, AwayBackStat, AwayForwardStat, AwayOverallStat, AwayPackWeight,
            AwayBackRadial, AwayForwardRadial, AwayOverallRadial, AwayShirtHomeTexture, AwayShirtAwayTexture,
            AwayHomeShirtToggle, AwayAwayShirtToggle};
}

// ---- [Creation]
void TeamPreviewPlayers::Awake() {
    // A second run would collect every renderer again and add the shadow material to each of them
    // twice.
    if (_created) return;
    _created = true;
    const auto gather = [](Engine::GameObject* const model, Engine::Vector3& position, Engine::Quaternion& rotation,
                           RendererList& list) {
        if (model == nullptr) return;
        position = model->GetTransform()->Position();
        rotation = model->GetTransform()->Rotation();
        // Dressing searches only the renderers collected here, so a mesh added to the model later
        // is not found.
        for (Engine::SkinnedMeshRenderer* const renderer : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
            list.emplace_back(renderer);
        }
        // Everything starts hidden. ResetSkinnedMeshes brings back the body and kit, and Dress
        // adds a head and hair.
        for (const auto& renderer : list) renderer->GetGameObject()->SetActive(false);
    };
    gather(HomePlayer.Get(), _homePlayerPosition, _homePlayerRotation, _homeSkinnedMeshRendererList);
    gather(AwayPlayer.Get(), _awayPlayerPosition, _awayPlayerRotation, _awaySkinnedMeshRendererList);
    // The home model is searched for the forward meshes and the away model for the back ones, in
    // step with the flags that DressHomePlayer and DressAwayPlayer pass.
    _homePlayerBodyRenderer = FindByName(_homeSkinnedMeshRendererList, kForwardBody);
    _homePlayerKitRenderer = FindByName(_homeSkinnedMeshRendererList, kForwardKit);
    _awayPlayerBodyRenderer = FindByName(_awaySkinnedMeshRendererList, kBackBody);
    _awayPlayerKitRenderer = FindByName(_awaySkinnedMeshRendererList, kBackKit);
    // Only a warning, because the later steps skip a null body or kit. A model that was never set
    // is not reported at all.
    if (HomePlayer && (!_homePlayerBodyRenderer || !_homePlayerKitRenderer)) {
        Engine::Log::Warning(Engine::Format("Preview model '{0}' has no {1} or {2}", HomePlayer->Name(), kForwardBody, kForwardKit));
    }
    if (AwayPlayer && (!_awayPlayerBodyRenderer || !_awayPlayerKitRenderer)) {
        Engine::Log::Warning(Engine::Format("Preview model '{0}' has no {1} or {2}", AwayPlayer->Name(), kBackBody, kBackKit));
    }
    AddShadowMaterialTo(_homeSkinnedMeshRendererList);
    AddShadowMaterialTo(_awaySkinnedMeshRendererList);
}

// Puts the models back into the pose recorded by Awake, so turning or moving them during one
// showing does not carry over to the next.
void TeamPreviewPlayers::OnEnable() {
    if (Engine::GameObject* const home = HomePlayer.Get()) {
        home->GetTransform()->SetPositionAndRotation(_homePlayerPosition, _homePlayerRotation);
    }
    if (Engine::GameObject* const away = AwayPlayer.Get()) {
        away->GetTransform()->SetPositionAndRotation(_awayPlayerPosition, _awayPlayerRotation);
    }
}

// The shadow goes to the end of each list, which leaves slot 0 to the skin or kit material.
// ApplyKitMaterial counts on that when it replaces slot 0.
void TeamPreviewPlayers::AddShadowMaterialTo(const RendererList& list) const {
    if (!ShadowMaterial) return;
    for (const auto& ref : list) {
        Engine::SkinnedMeshRenderer* const renderer = ref.Get();
        if (renderer == nullptr) continue;
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        materials.push_back(ShadowMaterial);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// Hides every mesh and then shows only the bodies and kits, which clears the last player's head
// and hair. It has to run before dressing, since afterwards it would hide the new head too.
void TeamPreviewPlayers::ResetSkinnedMeshes() {
    for (const RendererList* const list : {&_homeSkinnedMeshRendererList, &_awaySkinnedMeshRendererList}) {
        for (const auto& ref : *list) {
            if (Engine::SkinnedMeshRenderer* const renderer = ref.Get()) renderer->GetGameObject()->SetActive(false);
        }
    }
    SwitchOn(_homePlayerBodyRenderer.Get());
    SwitchOn(_awayPlayerBodyRenderer.Get());
    SwitchOn(_homePlayerKitRenderer.Get());
    SwitchOn(_awayPlayerKitRenderer.Get());
}

// ---- [Dressing]
std::string TeamPreviewPlayers::HeadMeshName(const PlayerData& player) {
    // The result has to equal a mesh name in the model exactly, because Dress passes it to
    // FindByName.
    return Engine::Format(kModelPartFormat, PlayerGenerator::GetBaseModelName(player), PlayerGenerator::GetHeadModelName(player));
}

std::string TeamPreviewPlayers::HairMeshName(const PlayerData& player) {
    return Engine::Format(kModelPartFormat, PlayerGenerator::GetBaseModelName(player), PlayerGenerator::GetHairModelName(player));
}

bool TeamPreviewPlayers::DressHomePlayer(const PlayerData& player) { return Dress(HomeSide(), player, true); }
bool TeamPreviewPlayers::DressAwayPlayer(const PlayerData& player) { return Dress(AwaySide(), player, false); }

// Returns true when both a head and hair were found, even if they are fallbacks. It only switches
// meshes on, so showing a different player needs ResetSkinnedMeshes first.
bool TeamPreviewPlayers::Dress(const Side& side, const PlayerData& player, const bool forward) {
    // A record of the other build (or a part this model lacks) is dressed in this model's
    // nearest look rather than showing a headless player.
    PlayerData asModel = player;
    asModel.BodyType = forward ? PlayerData::PlayerBuild::Forward : PlayerData::PlayerBuild::Back;
    PlayerData plain = asModel;
    plain.Head = 0;
    plain.FacialHair = PlayerData::FacialHairType::None;
    plain.HairStyle = 0;
    // Tries the player as recorded, then the same looks in this model's build, then head 0 with
    // hair 0 and no facial hair. A back's record on the forward model usually misses on the first
    // try and may match on the second. Head and hair are searched separately, so one can fall back
    // while the other keeps the recorded look.
    const auto find = [&](std::string (*name)(const PlayerData&)) {
        for (const PlayerData* const look : std::initializer_list<const PlayerData*>{&player, &asModel, &plain}) {
            if (Engine::SkinnedMeshRenderer* const found = FindByName(side.renderers, name(*look))) {
                if (look != &player) {
                    Engine::Log::Warning(Engine::Format("Preview of {0}: no mesh {1}, showing {2}", player.FullName(), name(player),
                                                        name(*look)));
                }
                return found;
            }
        }
        Engine::Log::Warning(Engine::Format("Preview of {0}: no mesh {1}", player.FullName(), name(player)));
        return static_cast<Engine::SkinnedMeshRenderer*>(nullptr);
    };
    Engine::SkinnedMeshRenderer* const head = find(&HeadMeshName);
    Engine::SkinnedMeshRenderer* const hair = find(&HairMeshName);
    SwitchOn(head);
    SwitchOn(hair);

    // The tone is an index into SkinTones: with five overlays, 0 to 4 are valid and 5 is reported
    // and shown without an overlay. The check must come before the lookup below, which indexes the
    // list directly.
    int32_t tone = player.SkinToneOverlay;
    if (tone != kNoSkinToneOverlay && (tone < 0 || static_cast<std::size_t>(tone) >= SkinTones.size())) {
        Engine::Log::Warning(Engine::Format("Preview of {0}: skin tone {1} is not one of the {2} overlays; showing none",
                                            player.FullName(), tone, static_cast<int>(SkinTones.size())));
        tone = kNoSkinToneOverlay;
    }
    const std::shared_ptr<Engine::Texture2D> overlay = tone == kNoSkinToneOverlay ? nullptr : SkinTones[static_cast<std::size_t>(tone)];
    const auto group = static_cast<std::size_t>(player.FaceType);
    // A face type beyond the list gives no base, and the main texture then stays as it is.
    const std::shared_ptr<Engine::Texture2D> base = group < SkinBaseTextures.size() ? SkinBaseTextures[group] : nullptr;
    for (Engine::SkinnedMeshRenderer* const renderer : {side.body, head, hair}) {
        if (renderer == nullptr) continue;
        Engine::Material* const material = renderer->GetMaterial();
        if (material == nullptr) continue;
        if (base) material->SetMainTexture(base);
        // Set even when null, so the previous player's overlay does not linger.
        material->SetTexture(KitData::kOverlayTexture, overlay);
        // An unset overlay samples white: the strength keeps the bare skin showing then.
        material->SetFloat(kOverlayStrength, overlay ? 1.0f : 0.0f);
    }
    if (side.kit != nullptr) {
        // The shirt number is chosen by shifting the overlay texture. The shift goes into a
        // property block on this renderer, so the kit material itself is not changed. It starts
        // from the material's own scale and offset, or from 1, 1, 0, 0 (full size, no shift) when
        // there is no material.
        Engine::MaterialPropertyBlock block;
        Engine::Vector4 offsets = side.kit->SharedMaterial() ? side.kit->SharedMaterial()->GetVector("_OverlayTex_ST")
                                                             : Engine::Vector4(1, 1, 0, 0);
        if (PlayerGenerator::CalculateNumberOffsets(player.ShirtNumber, offsets)) {
            block.SetVector("_OverlayTex_ST", offsets);
            side.kit->SetPropertyBlock(block);
        } else {
            // Without offsets for this number, those of the previous player must go, or his number
            // would still show.
            side.kit->ClearPropertyBlock();
        }
    }
    return head != nullptr && hair != nullptr;
}

// ---- [Kits]
void TeamPreviewPlayers::SetHomeKit(const int away) { SetKit(HomeSide(), away == 1); }
void TeamPreviewPlayers::SetAwayKit(const int away) { SetKit(AwaySide(), away == 1); }

void TeamPreviewPlayers::SetKit(const Side& side, const bool away) {
    // Recorded before the team check, so the choice is kept even while no team is shown.
    side.kitAway = away;
    if (!side.team) return;
    const KitDataRef kit = KitToShow(*side.team, away);
    if (!kit) {
        // Nothing of the team shown before stays on the shirt.
        Engine::Log::Warning("Preview of " + side.team->FullTeamName + ": the team has no kit");
        KitMaterial plain;
        plain.Shader = NonColourisedShader;
        ApplyKitMaterial(side.kit, plain);
        return;
    }
    // A fresh record each time: the previous one may already be a team's active kit of an
    // earlier showing, and the match reads the one it was handed.
    side.kitMaterial = std::make_shared<KitMaterial>();
    side.team->PopulateKitMaterial(side.kitMaterial, kit, ColourisedShader, NonColourisedShader, true);
    ApplyKitMaterial(side.kit, *side.kitMaterial);
}

// A team without an away kit falls back to its home kit. Null therefore means that the team has no
// home kit either, or, when home was asked for, just no home kit.
KitDataRef TeamPreviewPlayers::KitToShow(const TeamData& team, const bool away) {
    const KitDataRef second = away ? team.AwayKit() : nullptr;
    return second ? second : team.HomeKit();
}

// Builds the material from the record and puts it in the first slot. When the shader cannot be
// found it returns early and the shirt keeps its current material.
void TeamPreviewPlayers::ApplyKitMaterial(Engine::SkinnedMeshRenderer* const renderer, const KitMaterial& kit) const {
    if (renderer == nullptr) return;
    const Engine::Shader* const shader = Engine::Shader::Find(kit.Shader);
    if (shader == nullptr) {
        Engine::Log::Warning("Preview kit: no shader '" + kit.Shader + "'");
        return;
    }
    // A new material of this renderer's own, so nothing of the previous kit's shader stays.
    auto material = std::make_shared<Engine::Material>(shader);
    // The name is the texture's, or the shader's for a plain shirt.
    material->SetName(kit.MainTexture.empty() ? kit.Shader : kit.MainTexture);
    if (!kit.MainTexture.empty()) material->SetMainTexture(Engine::Textures::Get(kit.MainTexture));
    for (const auto& [property, colour] : kit.Colours) material->SetColor(property, colour);
    for (const auto& [property, texture] : kit.Textures) material->SetTexture(property, Engine::Textures::Get(texture));
    // Both are checked: the record must name an overlay and the material must really hold a
    // texture for it. A number texture that did not arrive leaves the flag unset.
    if (kit.GetTexture(KitData::kOverlayTexture) && material->GetTexture(KitData::kOverlayTexture) != nullptr) {
        material->SetFloat("_HasOverlay", 1.0f);
    }
    std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        // Only slot 0 changes, so the shadow material that Awake appended stays in place.
        materials[0] = std::move(material);
    }
    renderer->SetSharedMaterials(std::move(materials));
}

void TeamPreviewPlayers::SetInitialKits() {
    // The clash is settled between two teams, so with one of them missing neither shirt is
    // touched.
    if (!_homeTeam || !_awayTeam) return;
    KitDataRef homeKit;
    KitDataRef awayKit;
    KitClash::ResolveKits(*_homeTeam, *_awayTeam, homeKit, awayKit);
    // Identity with the second kit, not equal content: a team may author two alike kits.
    ChooseInitialKit(HomeSide(), IsSecondKit(*_homeTeam, homeKit));
    ChooseInitialKit(AwaySide(), IsSecondKit(*_awayTeam, awayKit));
}

void TeamPreviewPlayers::ChooseInitialKit(const Side& side, const bool away) {
    side.kitAway = away;
    // The toggle going off first, so a toggle group never sees both on.
    SetToggle(away ? side.homeToggle : side.awayToggle, false);
    SetToggle(away ? side.awayToggle : side.homeToggle, true);
    // Set directly instead of relying on the toggles, so the shirt is right on a screen that has
    // none.
    SetKit(side, away);
}

// ---- [Panels]
std::string TeamPreviewPlayers::PackWeightText(const float weight) { return Engine::Format("{0:G7}", weight); }

void TeamPreviewPlayers::ShowHomeStatistics(const TeamData& team) { ShowStatistics(HomeSide(), team); }
void TeamPreviewPlayers::ShowAwayStatistics(const TeamData& team) { ShowStatistics(AwaySide(), team); }
void TeamPreviewPlayers::ShowHomeShirtSwatches(const TeamData& team) { ShowShirtSwatches(HomeSide(), team); }
void TeamPreviewPlayers::ShowAwayShirtSwatches(const TeamData& team) { ShowShirtSwatches(AwaySide(), team); }

// Ratings are taken as 0 to 100 and the radials fill from 0 to 1: a rating of 87.6 fills 0.876 of
// the ring, while the text beside it reads 87.
void TeamPreviewPlayers::ShowStatistics(const Side& side, const TeamData& team) const {
    const float backs = TeamDataExtensions::GetBacksRating(team);
    SetFill(side.backRadial, backs / 100.0f);
    SetText(side.backStat, RatingText(backs));
    const float forwards = TeamDataExtensions::GetForwardsRating(team);
    SetFill(side.forwardRadial, forwards / 100.0f);
    SetText(side.forwardStat, RatingText(forwards));
    SetText(side.packWeight, PackWeightText(TeamDataExtensions::GetPackWeight(team)));
    const float overall = TeamDataExtensions::GetOverallRating(team);
    SetFill(side.overallRadial, overall / 100.0f);
    SetText(side.overallStat, RatingText(overall));
}

// The swatches are tinted with the team's two colours; no kit texture is involved.
void TeamPreviewPlayers::ShowShirtSwatches(const Side& side, const TeamData& team) const {
    SetTint(side.homeShirt, team.HomeColour());
    SetTint(side.awayShirt, team.AwayColour());
}

// ---- [Showing]
namespace {
// Returns null, with a warning, for a slot outside the roster or an empty one. The pointer belongs
// to the team's roster, so it must not be kept longer than the team.
const PlayerData* RosterPlayer(const TeamData& team, const int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= team.Roster.size() || !team.Roster[static_cast<std::size_t>(slot)]) {
        Engine::Log::Warning(Engine::Format("Preview of {0}: no roster player in slot {1}", team.FullTeamName, slot));
        return nullptr;
    }
    return team.Roster[static_cast<std::size_t>(slot)].get();
}
}  // namespace

// The teams are stored first because SetInitialKits reads them at the end. A missing roster player
// costs only the head and hair, and the panels are still filled. A null team leaves its model with
// body and kit but no head.
void TeamPreviewPlayers::ShowTeams(const std::shared_ptr<TeamData>& home, const std::shared_ptr<TeamData>& away) {
    _homeTeam = home;
    _awayTeam = away;
    ResetSkinnedMeshes();
    if (home) {
        if (const PlayerData* const p = RosterPlayer(*home, kForwardRosterSlot)) DressHomePlayer(*p);
        ShowHomeStatistics(*home);
        ShowHomeShirtSwatches(*home);
    }
    if (away) {
        if (const PlayerData* const p = RosterPlayer(*away, kBackRosterSlot)) DressAwayPlayer(*p);
        ShowAwayStatistics(*away);
        ShowAwayShirtSwatches(*away);
    }
    SetInitialKits();
}

// The home model shows the team's forward in the home kit, the away model its back in the away
// kit. No clash is resolved and no toggle is moved.
void TeamPreviewPlayers::ShowTeam(const std::shared_ptr<TeamData>& team) {
    _homeTeam = team;
    _awayTeam = team;
    ResetSkinnedMeshes();
    if (!team) return;
    // Straight onto the models' own materials: choosing a side to play is not choosing kits.
    const auto show = [&](Engine::SkinnedMeshRenderer* const renderer, const KitDataRef& kit) {
        // A local record, so the kit materials kept for each side stay as they were.
        KitMaterial record;
        if (!kit) {
            Engine::Log::Warning("Preview of " + team->FullTeamName + ": the team has no kit");
            record.Shader = NonColourisedShader;
            ApplyKitMaterial(renderer, record);
            return;
        }
        record.Shader = kit->TextureIsColourised ? ColourisedShader : NonColourisedShader;
        // The swap colours go only with a colourised texture and its shader: base colour to G,
        // second colour to R.
        if (kit->TextureIsColourised) {
            record.SetColor("_ColorSwapG", kit->BaseColour);
            record.SetColor("_ColorSwapR", kit->SecondColour);
        }
        record.MainTexture = kit->KitTextureName;
        if (!kit->NumberOverlay.empty()) record.SetTexture(KitData::kOverlayTexture, kit->NumberOverlay);
        ApplyKitMaterial(renderer, record);
    };
    show(_homePlayerKitRenderer.Get(), KitToShow(*team, false));
    show(_awayPlayerKitRenderer.Get(), KitToShow(*team, true));
    _homeKitAway = false;
    // Asks which kit was really shown: a team with a single kit wears it on both models, and the
    // flag stays false.
    _awayKitAway = IsSecondKit(*team, KitToShow(*team, true));
    if (const PlayerData* const p = RosterPlayer(*team, kForwardRosterSlot)) DressHomePlayer(*p);
    if (const PlayerData* const p = RosterPlayer(*team, kBackRosterSlot)) DressAwayPlayer(*p);
    // Both models belong to one team, so only the home panel is filled.
    ShowHomeStatistics(*team);
}

// ---- [Authored look]
void TeamPreviewPlayers::UseAuthoredAppearance() {
    // Clearing first lets this run again without the list growing, and keeps each tone's number
    // equal to its index, which Dress depends on.
    SkinTones.clear();
    for (int tone = 0; tone < PlayerGenerator::kSkinToneCount; ++tone) {
        SkinTones.push_back(Engine::Textures::Get(Engine::Format("models/SkinTone_{0}", tone)));
    }
    // Indexed by the player's face type, so the order matters.
    SkinBaseTextures = {Engine::Textures::Get("models/SkinBase_p01"), Engine::Textures::Get("models/SkinBase_p02")};
    // Awake is what appends this material to the meshes, so it has to be set before Awake runs.
    ShadowMaterial = CharacterShadow().ShadowMaterial();
}

// Gives the new model's root, or null after logging why the file could not be resolved or loaded.
Engine::GameObject* TeamPreviewPlayers::LoadPreviewModel(const bool forward, Engine::GameObject* const parent) {
    const std::string name = forward ? "models/PlayerForwardModel" : "models/PlayerBackModel";
    const Engine::Resources::ResolvedName resolved = Engine::Resources::Resolve(name, ".glb");
    if (!resolved.error.empty()) {
        Engine::Log::Error("Preview model '" + name + "': " + resolved.error);
        return nullptr;
    }
    std::string error;
    // The loader makes no materials because the loop below assigns them to each part.
    const auto model = Engine::GltfLoader::Load(resolved.path, error, {.shaderName = "Standard", .makeMaterials = false});
    if (!model) {
        Engine::Log::Error("Preview model '" + name + "': " + error);
        return nullptr;
    }
    Engine::GameObject* const root = Engine::GltfLoader::Instantiate(*model, parent, std::filesystem::path(name).filename().string());
    const std::shared_ptr<Engine::Material> skin = Engine::Material::Load("materials/PlayerSkin_p01");
    const Engine::Shader* const kitShader = Engine::Shader::Find("Varnel/PlayerRendering/Kit");
    const std::string kitPrefix = forward ? PlayerGenerator::kKitForward : PlayerGenerator::kKitBack;
    for (Engine::SkinnedMeshRenderer* const renderer : root->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
        const std::string& part = renderer->GetGameObject()->Name();
        // A search that must match at position 0 is a test for a prefix: "strap_x" counts as a kit
        // part, "my_strap_x" does not.
        const bool kitPart = part.rfind(kitPrefix, 0) == 0 || part.rfind("strap_", 0) == 0 || part.rfind("helmet_", 0) == 0;
        if (kitPart) {
            // A bare kit material that holds the slot until ApplyKitMaterial puts a team's kit
            // there.
            if (kitShader != nullptr) renderer->SetSharedMaterial(std::make_shared<Engine::Material>(kitShader));
        } else if (skin) {
            // Each part gets its own copy of the skin, since Dress writes a player's textures into
            // it and a shared one would change the other model as well.
            renderer->SetSharedMaterial(std::make_shared<Engine::Material>(*skin));
        }
    }
    // Accessories are not part of the preview.
    for (int i = 0; i < root->GetTransform()->ChildCount(); ++i) {
        Engine::GameObject* const child = root->GetTransform()->GetChild(i)->GetGameObject();
        // Only direct children of the root are looked at, so a nested accessory would stay
        // visible.
        if (child->Name().rfind("accessories_", 0) == 0) child->SetActive(false);
    }
    root->AddComponent<CharacterPoser>()->Play("Idle", 0.0f);
    return root;
}

}  // namespace RugbyBase
