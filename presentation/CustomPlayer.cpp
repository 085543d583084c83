/*
 * Keeps one player model in step with the record being edited and the team whose kit it wears.
 * SetFromPlayerData remakes the model on a change of build, dresses a new one in the remembered
 * team's kit, then passes look and skin to ApplyChanges. Materials are swapped by name: a
 * Get...Material method makes a fresh copy and ReplaceMaterials puts it in the slots whose
 * material name starts with a listed one. Templates, skins and base kit have to be set before the
 * first player is shown.
 */
#include "presentation/CustomPlayer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "kits/KitData.h"
#include "players/TeamData.h"
#include "presentation/AppearanceParts.h"
#include "presentation/CharacterShadow.h"
#include "presentation/PlayerGenerator.h"
#include "presentation/TeamPreviewPlayers.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace Halyard {

using RugbyBase::AppearanceNames;
using RugbyBase::TeamData;

namespace {

bool StartsWith(const std::string_view text, const std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

constexpr const char* kForwardBody = RugbyBase::TeamPreviewPlayers::kForwardBody;
constexpr const char* kForwardKit = RugbyBase::TeamPreviewPlayers::kForwardKit;
constexpr const char* kBackBody = RugbyBase::TeamPreviewPlayers::kBackBody;
constexpr const char* kBackKit = RugbyBase::TeamPreviewPlayers::kBackKit;
constexpr const char* kKitMaterialName = "PlayerKit";
constexpr const char* kColourisedKitShader = "Varnel/PlayerRendering/Kit Colourised";
constexpr const char* kKitShader = "Varnel/PlayerRendering/Kit";

}  // namespace

// ---- [Model]

void CustomPlayer::SetFromPlayerData(const PlayerData& player) {
    // The old model goes at once, so the new one is not made beside it under the same parent.
    if (Subject && CurrentBuild != player.BodyType) {
        Engine::DestroyImmediate(Subject.Get());
        Subject = nullptr;
    }
    // Also reached when an earlier template call returned null, so each later call tries again.
    if (!Subject) {
        Subject = Engine::Ref<Engine::GameObject>(RebuildFromTemplate(player.BodyType));
        // A fresh model carries its template's own kit material; without this step a change of
        // build would lose the team kit.
        if (Subject && _currentTeam) ReplaceMaterials(GetKitMaterial(*_currentTeam), KitMaterialsToReplace);
    }
    // A new record never equals CurrentLook by identity, so ApplyChanges switches the parts on
    // each call and, unless the index is -1, puts the skin on again. A rebuilt model needs that,
    // as it starts in its template's skin.
    auto look = std::make_shared<AppearanceInfo>();
    look->FaceType = player.FaceType;
    look->HeadModel = player.Head;
    look->HairStyle = player.HairStyle;
    look->FacialHair = player.FacialHair;
    look->HairColour = player.HairColour;
    look->Accessories = player.Accessories;
    look->ShirtNumber = player.ShirtNumber;
    ApplyChanges(player.SkinToneOverlay, look);
}

// A null team only clears the remembered one: the model keeps what it wears. A team given before
// there is a model is remembered and used by the first rebuild.
void CustomPlayer::SetKitFromTeam(const std::shared_ptr<const TeamData>& team) {
    if (team) ReplaceMaterials(GetKitMaterial(*team), KitMaterialsToReplace);
    _currentTeam = team;
}

Engine::GameObject* CustomPlayer::RebuildFromTemplate(const PlayerData::PlayerBuild build) {
    const bool forward = build == PlayerData::PlayerBuild::Forward;
    const ModelTemplate& source = forward ? ForwardTemplate : BackTemplate;
    Engine::GameObject* const model = source ? source(GetGameObject()) : nullptr;
    if (model == nullptr) {
        Engine::Log::Warning(std::string("Custom player: no ") + (forward ? "forward" : "back") + " model template");
        return nullptr;
    }
    const char* const body = forward ? kForwardBody : kBackBody;
    const char* const kit = forward ? kForwardKit : kBackKit;
    std::vector<Engine::SkinnedMeshRenderer*> meshes;
    for (Engine::SkinnedMeshRenderer* const renderer : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        const std::string& name = renderer->GetGameObject()->Name();
        // Whole names are compared, so only the body and kit meshes get the shadow material;
        // heads, hair and straps do not.
        if (name == body || name == kit) meshes.push_back(renderer);
    }
    AddShadowMaterialTo(meshes);
    // Set only after success: after a failed build CurrentBuild keeps its old value.
    CurrentBuild = build;
    return model;
}

void CustomPlayer::AddShadowMaterialTo(const std::vector<Engine::SkinnedMeshRenderer*>& list) const {
    if (!ShadowMaterial) return;
    for (Engine::SkinnedMeshRenderer* const renderer : list) {
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        // Appended last, so the other slots keep their index. A later swap leaves the shadow in
        // place as long as its name does not start with a listed one.
        materials.push_back(ShadowMaterial);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// ---- [Look]

std::string CustomPlayer::GetBaseModelName(const AppearanceInfo& h) const {
    return AppearanceNames::BaseModelName(h.FaceType, CurrentBuild, h.HeadModel);
}
std::string CustomPlayer::GetHeadModelName(const AppearanceInfo& h) const {
    return AppearanceNames::HeadModelName(h.FaceType, h.FacialHair, h.HairColour);
}
std::string CustomPlayer::GetHairModelName(const AppearanceInfo& h) const {
    return AppearanceNames::HairModelName(h.FaceType, h.HairStyle, h.HairColour);
}
std::string CustomPlayer::GetAccessoryModelName(const AppearanceInfo&, const PlayerData::Accessory accessory) const {
    return AppearanceNames::AccessoryModelName(CurrentBuild, accessory);
}

std::string CustomPlayer::MakeNoLODName(const std::string_view objectName) { return RugbyBase::NoLODName(objectName); }

void CustomPlayer::ApplyChanges(const int32_t skinIndex, const AppearanceRef& headInfo) {
    Engine::GameObject* const model = Subject.Get();
    if (model == nullptr || !headInfo) return;
    // With CurrentSkin 1, the same record and index 1 or -1 do nothing; the same record and 0
    // change only the skin; a new record and -1 change only the parts; a new record and 1 do both,
    // because the new face type may need the other skin.
    if (headInfo != CurrentLook) {
        RugbyBase::ShowAppearanceParts(*model->GetTransform(), RugbyBase::AppearancePartsOf(*headInfo, CurrentBuild));
        // Must come before GetSkinToneMaterial, which reads the face type from CurrentLook.
        CurrentLook = headInfo;
        if (skinIndex == -1) return;
    } else if (skinIndex == -1 || skinIndex == CurrentSkin) {
        return;
    }
    ReplaceMaterials(GetSkinToneMaterial(skinIndex), SkinMaterials);
    CurrentSkin = skinIndex;
}

// ---- [Materials]

std::shared_ptr<Engine::Material> CustomPlayer::GetSkinToneMaterial(const int32_t index) const {
    std::shared_ptr<Engine::Material> source;
    if (CurrentLook && CurrentLook->FaceType == PlayerData::ModelGroup::BlackOrPacific && SkinMaterials.size() >= 2) {
        source = SkinMaterials[1];
    } else if (!SkinMaterials.empty()) {
        source = SkinMaterials[0];
    }
    if (!source) return nullptr;
    // Copied from the listed skin and not from what the model wears, so an earlier overlay does
    // not linger.
    auto material = std::make_shared<Engine::Material>(*source);
    if (index >= 0 && Options && static_cast<std::size_t>(index) < Options->SkinTones.size()) {
        material->SetTexture(RugbyBase::KitData::kOverlayTexture, Options->SkinTones[static_cast<std::size_t>(index)]);
    }
    return material;
}

std::shared_ptr<Engine::Material> CustomPlayer::GetKitMaterial(const TeamData& team) const {
    if (!BaseKitMaterial) return nullptr;
    auto material = std::make_shared<Engine::Material>(*BaseKitMaterial);
    const RugbyBase::KitDataRef kit = team.HomeKit();
    if (!kit) return material;
    // The kit textures are colour masks: the kit's colours come with it, on the shader the
    // team's kit record names (the copy keeps the base material's name, so it is found again).
    TeamData copy = team;
    auto record = std::make_shared<RugbyBase::KitMaterial>();
    copy.PopulateKitMaterial(record, kit, kColourisedKitShader, kKitShader, false);
    // When the shader is found the material starts over from it, without the base copy's
    // properties or name; unnamed, the next ReplaceMaterials would not find its slot. Otherwise
    // the base copy stays and takes the same colours and textures.
    if (const Engine::Shader* const shader = Engine::Shader::Find(record->Shader)) {
        material = std::make_shared<Engine::Material>(shader);
        material->SetName(BaseKitMaterial->Name());
    }
    if (!kit->KitTextureName.empty()) material->SetMainTexture(Engine::Textures::Get(kit->KitTextureName));
    for (const auto& [property, colour] : record->Colours) material->SetColor(property, colour);
    for (const auto& [property, texture] : record->Textures) material->SetTexture(property, Engine::Textures::Get(texture));
    // Set after the record's textures, so the number overlay wins if the record fills the same
    // property.
    if (!kit->NumberOverlay.empty()) {
        material->SetTexture(RugbyBase::KitData::kOverlayTexture, Engine::Textures::Get(kit->NumberOverlay));
    }
    return material;
}

// All matching slots share the one replacement object. A listed material needs a name, since an
// empty one is a prefix of every slot's name and would match them all.
void CustomPlayer::ReplaceMaterials(const std::shared_ptr<Engine::Material>& replacement,
                                    const std::vector<std::shared_ptr<Engine::Material>>& toReplace) const {
    Engine::GameObject* const model = Subject.Get();
    if (!replacement || model == nullptr) return;
    for (Engine::SkinnedMeshRenderer* const renderer : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>()) {
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        for (auto& material : materials) {
            if (!material) continue;
            const bool replaced = std::any_of(toReplace.begin(), toReplace.end(), [&](const auto& old) {
                return old && StartsWith(material->Name(), old->Name());
            });
            if (replaced) material = replacement;
        }
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void CustomPlayer::UseAuthoredModels() {
    SkinMaterials = {Engine::Material::Load("materials/PlayerSkin_p01"), Engine::Material::Load("materials/PlayerSkin_p02")};
    std::erase(SkinMaterials, nullptr);
    if (const Engine::Shader* const shader = Engine::Shader::Find(kKitShader)) {
        BaseKitMaterial = std::make_shared<Engine::Material>(shader);
        BaseKitMaterial->SetName(kKitMaterialName);
        KitMaterialsToReplace = {BaseKitMaterial};
    }
    // The builder is a temporary; the shared pointer keeps its material alive after it is gone.
    ShadowMaterial = RugbyBase::CharacterShadow().ShadowMaterial();
    Options = std::make_shared<RugbyBase::PlayerAppearanceManager>();
    for (int tone = 0; tone < RugbyBase::PlayerGenerator::kSkinToneCount; ++tone) {
        // Pushed in tone order, so a tone's number is its index in SkinTones.
        Options->SkinTones.push_back(Engine::Textures::Get("models/SkinTone_" + std::to_string(tone)));
    }
    // The templates hold the skins and kit by value, so these must be set first, and changing the
    // members later does not reach the templates.
    const auto make = [skins = SkinMaterials, kit = BaseKitMaterial](const bool forward) {
        return [skins, kit, forward](Engine::GameObject* const parent) -> Engine::GameObject* {
            Engine::GameObject* const model = RugbyBase::TeamPreviewPlayers::LoadPreviewModel(forward, parent);
            if (model == nullptr) return nullptr;
            const std::string kitPrefix = forward ? RugbyBase::PlayerGenerator::kKitForward : RugbyBase::PlayerGenerator::kKitBack;
            for (Engine::SkinnedMeshRenderer* const renderer : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
                const std::string& part = renderer->GetGameObject()->Name();
                // The editor shows the nearest level of detail only.
                if (!part.ends_with("_LOD0")) renderer->SetEnabled(false);
                const bool kitPart = StartsWith(part, kitPrefix) || StartsWith(part, "strap_") || StartsWith(part, "helmet_");
                if (kitPart && kit) {
                    // The copy keeps the base name, so a team's kit can still find the slot.
                    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(*kit));
                } else if (!kitPart && !skins.empty()) {
                    // Each face type's meshes start in its own skin (the base skin texture differs).
                    const bool second = StartsWith(part, "p02") && skins.size() >= 2;
                    renderer->SetSharedMaterial(std::make_shared<Engine::Material>(*skins[second ? 1 : 0]));
                }
            }
            return model;
        };
    };
    ForwardTemplate = make(true);
    BackTemplate = make(false);
}

}  // namespace Halyard
