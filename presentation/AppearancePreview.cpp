/*
 * Keeps one preview player in step with a chosen appearance, and separately builds a combined
 * character from a source model. The customiser instantiates a whole player from a template, sorts
 * its renderers into detail levels, then switches parts by name and swaps skin materials as looks
 * arrive. CurrentBuild, CurrentLook and CurrentSkin remember what was last applied, so repeated
 * requests cost nothing. The combining component does all its work in Awake, so its fields must be
 * filled before its object becomes active.
 */
#include "presentation/AppearancePreview.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "players/Player.h"
#include "players/TeamData.h"
#include "presentation/AppearanceParts.h"
#include "presentation/CharacterBuilding.h"
#include "presentation/PlayerGenerator.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace RugbyBase {

namespace {
bool PreviewStartsWith(const std::string_view text, const std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

// ---- [customiser]
void PlayerCustomiser::Awake() {
    // A subject that is already assigned is kept exactly as it is, without the level sorting or
    // centring done below.
    if (Subject) return;
    Subject = RebuildFromTemplate(CurrentBuild);
}

// Returns the new player without storing it, so the caller has to put it in Subject. CurrentBuild
// changes only on success; with an empty template the result is null and the build stays as it
// was.
Player* PlayerCustomiser::RebuildFromTemplate(const PlayerData::PlayerBuild build) {
    const Engine::ObjectTemplate<Player>& source = build == PlayerData::PlayerBuild::Forward ? ForwardTemplate : BackTemplate;
    Player* const player = source ? source.Instantiate(GetGameObject()) : nullptr;
    if (player == nullptr) return nullptr;
    FixLODs(*player);
    Engine::Vector3 at = player->GetTransform()->Position();
    // Only the sideways position is reset; height and depth come from the template.
    at.x = 0.0f;
    player->GetTransform()->SetPosition(at);
    CurrentBuild = build;
    return player;
}

std::string PlayerCustomiser::GetBaseModelName(const AppearanceInfo& h) const {
    return AppearanceNames::BaseModelName(h.FaceType, CurrentBuild, h.HeadModel);
}
std::string PlayerCustomiser::GetHeadModelName(const AppearanceInfo& h) const {
    return AppearanceNames::HeadModelName(h.FaceType, h.FacialHair, h.HairColour);
}
std::string PlayerCustomiser::GetHairModelName(const AppearanceInfo& h) const {
    return AppearanceNames::HairModelName(h.FaceType, h.HairStyle, h.HairColour);
}
std::string PlayerCustomiser::GetAccessoryModelName(const AppearanceInfo&, const PlayerData::Accessory accessory) const {
    return AppearanceNames::AccessoryModelName(CurrentBuild, accessory);
}

std::string PlayerCustomiser::MakeNoLODName(const std::string_view objectName) { return NoLODName(objectName); }

void PlayerCustomiser::ApplyChanges(const int skinIndex, const AppearanceRef& headInfo) {
    Player* const subject = Subject.Get();
    if (subject == nullptr || !headInfo) return;
    // Records are compared by pointer, not by content. A fresh record with equal fields is applied
    // again, while a record edited in place counts as already applied.
    if (headInfo != CurrentLook) {
        ShowAppearanceParts(*subject->GetTransform(), AppearancePartsOf(*headInfo, CurrentBuild));
        // Must be set before the skin step, because GetSkinToneMaterial reads the face type from
        // CurrentLook. For the same reason a new look with an unchanged tone still gets a new skin
        // material.
        CurrentLook = headInfo;
        if (skinIndex == -1) return;
    } else if (skinIndex == -1 || skinIndex == CurrentSkin) {
        return;
    }
    ReplaceMaterials(GetSkinToneMaterial(skinIndex), SkinMaterialsToReplace);
    CurrentSkin = skinIndex;
}

std::shared_ptr<Engine::Material> PlayerCustomiser::GetSkinToneMaterial(const int index) const {
    std::shared_ptr<Engine::Material> material;
    // This face type uses the second entry of the list when there is one; otherwise the base skin,
    // then the first entry, serves as the source. A copy is made in each case so that setting the
    // overlay leaves the source material alone.
    if (CurrentLook && CurrentLook->FaceType == PlayerData::ModelGroup::BlackOrPacific && SkinMaterialsToReplace.size() > 1 &&
        SkinMaterialsToReplace[1]) {
        material = std::make_shared<Engine::Material>(*SkinMaterialsToReplace[1]);
    } else if (BaseSkinMaterial) {
        material = std::make_shared<Engine::Material>(*BaseSkinMaterial);
    } else if (!SkinMaterialsToReplace.empty() && SkinMaterialsToReplace[0]) {
        material = std::make_shared<Engine::Material>(*SkinMaterialsToReplace[0]);
    }
    // The sign is tested before the cast, since -1 would become a huge index. An index past the
    // last tone still yields a material, with whatever overlay the source had.
    if (material && index >= 0 && Options && static_cast<std::size_t>(index) < Options->SkinTones.size()) {
        material->SetTexture("_OverlayTex", Options->SkinTones[static_cast<std::size_t>(index)]);
    }
    return material;
}

void PlayerCustomiser::ReplaceMaterials(const std::shared_ptr<Engine::Material>& replacement,
                                        const std::vector<std::shared_ptr<Engine::Material>>& toReplace) const {
    Player* const subject = Subject.Get();
    if (!replacement || subject == nullptr) return;
    // Hidden variants are included, so a part that is switched on later already wears the current
    // skin.
    for (Engine::SkinnedMeshRenderer* const renderer : subject->GetGameObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->SharedMaterials();
        for (auto& material : materials) {
            if (!material) continue;
            const bool replaced = std::any_of(toReplace.begin(), toReplace.end(), [&](const auto& old) {
                // Matching by name prefix lets "Skin_Base" also catch a longer name such as
                // "Skin_Base_2". The replacement needs a matching name too if a later call is to
                // find it again.
                return old && PreviewStartsWith(material->Name(), old->Name());
            });
            if (replaced) material = replacement;
        }
        // The loop edited a local list, so the renderer sees the change only through this call.
        renderer->SetSharedMaterials(std::move(materials));
    }
}

// Rebuilds the renderer lists of the LOD group from object names and keeps the group's own
// transition heights. Level 1 takes each renderer whose object name contains "LOD1"; a name
// without a level lands in no list.
void PlayerCustomiser::FixLODs(Player& player) {
    auto* const group = player.GetGameObject()->GetComponent<Engine::LODGroup>();
    if (group == nullptr) {
        Engine::Log::Warning("Can't find a LOD group");
        return;
    }
    std::vector<Engine::LOD> lods = group->GetLODs();
    const auto renderers = player.GetGameObject()->GetComponentsInChildren<Engine::Renderer>(true);
    for (std::size_t i = 0; i < lods.size(); ++i) {
        const std::string level = "LOD" + std::to_string(i);
        lods[i].renderers.clear();
        for (Engine::Renderer* const renderer : renderers) {
            if (renderer->GetGameObject()->Name().find(level) != std::string::npos) lods[i].renderers.push_back(renderer);
        }
    }
    group->SetLODs(std::move(lods));
}

// Gives a new copy of the base kit material on each call, or null without a base. A team with no
// home kit gets the copy with its textures unchanged.
std::shared_ptr<Engine::Material> PlayerCustomiser::GetKitMaterial(const TeamData& team) const {
    if (!BaseKitMaterial) return nullptr;
    auto material = std::make_shared<Engine::Material>(*BaseKitMaterial);
    if (const KitDataRef kit = team.HomeKit()) {
        material->SetMainTexture(Engine::Textures::Get(kit->KitTextureName));
        if (!kit->NumberOverlay.empty()) material->SetTexture(KitData::kOverlayTexture, Engine::Textures::Get(kit->NumberOverlay));
    }
    return material;
}

// ---- [combining test]
void FullCombineTest::Awake() {
    const Engine::GameObject* const source = Source.Get();
    if (source == nullptr) return;
    // The number of settings decides how many levels are built; with none, no mesh is combined.
    const int levels = static_cast<int>(LODLevelSettings.size());
    BoneHierarchy hierarchy;
    for (int lod = 0; lod < levels; ++lod) {
        CharacterBuilding::AddBonesToHierarchy(hierarchy, source, KitMeshObjectNames, lod);
        CharacterBuilding::AddBonesToHierarchy(hierarchy, source, SkinMeshObjectNames, lod);
    }
    // The bones of all levels are collected before this point, so kit and skin meshes at each
    // level are combined against one shared hierarchy.
    hierarchy.DeriveBoneHierarchy(source->GetTransform());
    hierarchy.InstantiateBoneHierarchy(source->GetTransform());
    ModelHelpers::RendererGrid grid(static_cast<std::size_t>(levels));
    for (int lod = 0; lod < levels; ++lod) {
        // One grid row per level, holding the kit mesh first and the skin mesh second.
        grid[static_cast<std::size_t>(lod)] = {
            CharacterBuilding::CombineMeshes(source, GetGameObject(), KitMeshObjectNames, "Kit", lod, KitMaterials, hierarchy),
            CharacterBuilding::CombineMeshes(source, GetGameObject(), SkinMeshObjectNames, "Skin", lod, SkinMaterials, hierarchy)};
    }
    if (levels >= 2) ModelHelpers::GroupMeshesIntoLODs(GetGameObject(), grid, LODLevelSettings);
    CharacterBuilding::RecreateAnimator(GetGameObject());
}

}  // namespace RugbyBase
