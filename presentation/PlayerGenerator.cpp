/*
 * Turns a PlayerData record into a player object with body, kit, skin, number, shadow and, for the
 * hero, a marker. GeneratePlayerWithSkinner makes the object from a template and BuildModel
 * dresses it: the record is mapped to part names, the parts are taken from a source model, and
 * materials come from two caches. The source model for a build has to be prepared before players
 * of that build are generated and may be destroyed after. A source model made from a template
 * takes precedence over one loaded from a file. Missing source models leave a player without a
 * character rather than failing the call.
 */
#include "presentation/PlayerGenerator.h"

#include <filesystem>

#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/TeamData.h"
#include "presentation/CharacterBuilding.h"
#include "presentation/CharacterPoser.h"
#include "render/Renderer.h"

namespace RugbyBase {

namespace {
bool Has(const PlayerData::Accessory flags, const PlayerData::Accessory accessory) {
    // True when the two values share at least one bit, so a combined flag set can be tested for
    // one item.
    return (flags & accessory) != PlayerData::Accessory::None;
}
}  // namespace

// ---- [Names]
std::string AppearanceNames::BaseModelName(const PlayerData::ModelGroup faceType, const PlayerData::PlayerBuild build,
                                           const int32_t head) {
    // Face type, build and head letter are joined: WhiteOrAsian, Back and head 2 give
    // "p01_back_c". A head outside 0 to 4 adds no letter, leaving "p01_back_".
    std::string name = faceType == PlayerData::ModelGroup::WhiteOrAsian ? "p01_" : "p02_";
    name += build != PlayerData::PlayerBuild::Back ? "fwd_" : "back_";
    if (head >= 0 && head <= 4) name += static_cast<char>('a' + head);
    return name;
}

std::string AppearanceNames::HeadModelName(const PlayerData::ModelGroup faceType, const PlayerData::FacialHairType facialHair,
                                           const int32_t hairColour) {
    // Numbers run on from one beard type to the next: 1 is clean-shaven, short beards start at 2,
    // and long beards start at 6 for WhiteOrAsian and at 4 otherwise. With colour 1, a short beard
    // is head_03 and a long one head_07 or head_05. An unknown type stays at 0.
    int number = 0;
    switch (facialHair) {
        case PlayerData::FacialHairType::None: number = 1; break;
        case PlayerData::FacialHairType::ShortBeard: number = hairColour + 2; break;
        case PlayerData::FacialHairType::LongBeard:
            number = hairColour + (faceType != PlayerData::ModelGroup::WhiteOrAsian ? 4 : 6);
            break;
    }
    return Engine::Format("head_{0:00}", number);
}

std::string AppearanceNames::HairModelName(const PlayerData::ModelGroup faceType, const int32_t hairStyle, const int32_t hairColour) {
    // Style 0 has a single model whatever the colour or face type.
    if (hairStyle == 0) return "hair_00";
    // Each style takes a block of k numbers, one per colour. Style 2 with colour 1 is (2 - 1) * 4
    // + 1 + 1 = 6, or 4 when k is 2. The colour has to stay below k: style 1 with colour 4 would
    // give 5, which is style 2 with colour 0.
    const int k = faceType == PlayerData::ModelGroup::WhiteOrAsian ? 4 : 2;
    return Engine::Format("hair_{0:00}", (hairStyle - 1) * k + hairColour + 1);
}

std::string AppearanceNames::AccessoryModelName(const PlayerData::PlayerBuild build, const PlayerData::Accessory accessory) {
    const bool forward = build == PlayerData::PlayerBuild::Forward;
    // Head items have names of their own, always with p01 because the face type plays no part in
    // the choice. What is left is treated as strapping.
    switch (accessory) {
        case PlayerData::Accessory::ScrumCap: return std::string("helmet_") + (forward ? "p01_fwd_a" : "p01_back_a");
        case PlayerData::Accessory::Headband: return std::string("strap_") + (forward ? "p01_fwd_a" : "p01_back_a") + "_head";
        default: break;
    }
    const bool wrist = accessory == PlayerData::Accessory::WristStrapLeft || accessory == PlayerData::Accessory::WristStrapRight;
    const bool left = accessory == PlayerData::Accessory::WristStrapLeft || accessory == PlayerData::Accessory::LegStrapLeft;
    // Anything that is not a wrist strap is named as a leg strap, and anything not left as right.
    // Back with WristStrapRight gives "strap_back_wrist_r".
    return std::string("strap_") + (forward ? "forward_" : "back_") + (wrist ? "wrist_" : "leg_") + (left ? "l" : "r");
}

std::string AppearanceNames::AccessoryFolderName(const PlayerData::Accessory accessory) {
    switch (accessory) {
        case PlayerData::Accessory::ScrumCap: return "accessories_helmet";
        case PlayerData::Accessory::Headband: return "accessories_headband";
        // The four wrist and leg straps share this folder.
        default: return "accessories_strapping";
    }
}

// These wrappers pick the fields of a record that each naming rule depends on, so the rules
// themselves can be used without a PlayerData.
std::string PlayerGenerator::GetBaseModelName(const PlayerData& p) {
    return AppearanceNames::BaseModelName(p.FaceType, p.BodyType, p.Head);
}
std::string PlayerGenerator::GetHeadModelName(const PlayerData& p) {
    return AppearanceNames::HeadModelName(p.FaceType, p.FacialHair, p.HairColour);
}
std::string PlayerGenerator::GetHairModelName(const PlayerData& p) {
    return AppearanceNames::HairModelName(p.FaceType, p.HairStyle, p.HairColour);
}
std::string PlayerGenerator::GetAccessoryModelName(const PlayerData& p, const PlayerData::Accessory accessory) {
    return AppearanceNames::AccessoryModelName(p.BodyType, accessory);
}
std::string PlayerGenerator::GetAccessoryFolderName(const PlayerData::Accessory accessory) {
    return AppearanceNames::AccessoryFolderName(accessory);
}

// Lists the parts that wear the kit material: the kit body first, then each worn accessory in the
// order of kAccessories, whatever order the flags were set in.
std::vector<std::string> PlayerGenerator::GetKitPartNames(const PlayerData& p) {
    std::vector<std::string> names{p.BodyType == PlayerData::PlayerBuild::Forward ? kKitForward : kKitBack};
    for (const PlayerData::Accessory accessory : AppearanceNames::kAccessories) {
        if (Has(p.Accessories, accessory)) {
            names.push_back(Engine::Format(kAccessoryNameFormat, GetAccessoryFolderName(accessory), GetAccessoryModelName(p, accessory)));
        }
    }
    return names;
}

// Lists the parts that wear the skin material: body, head and hair. Head and hair names include
// the base model name, so they change with face type, build and head as well.
std::vector<std::string> PlayerGenerator::GetSkinPartNames(const PlayerData& p) {
    const std::string base = GetBaseModelName(p);
    return {p.BodyType == PlayerData::PlayerBuild::Forward ? kBodyForward : kBodyBack,
            Engine::Format(kPartNameFormat, base, GetHeadModelName(p)), Engine::Format(kPartNameFormat, base, GetHairModelName(p))};
}

// Finds the texture offset of a shirt number in a sheet laid out in rows of kTilesPerRow. Numbers
// 1 to 25 are accepted: 14 is tile 13, while 0 and 26 become tiles -1 and 25 and are refused with
// the result untouched. The offset is added to z and w, so what the caller put there counts as a
// starting point, and x and y keep their scale.
bool PlayerGenerator::CalculateNumberOffsets(const int number, Engine::Vector4& result) {
    const int tile = number - 1;
    if (tile < 0 || tile > 24) return false;
    const int row = tile / kTilesPerRow;
    const int column = tile % kTilesPerRow;
    result.z += kOffsetToCol0 + static_cast<float>(column) * kTileWidth;
    result.w += kOffsetToRow0 + static_cast<float>(row) * kTileHeight;
    return true;
}

bool PlayerGenerator::IsHeroPlayer(const Player& player) const {
    // A player without data is never the hero.
    return player.PlayerData && HeroPlayerId == player.PlayerData->PlayerId;
}

// ---- [Generator]
std::shared_ptr<Engine::Material> PlayerGenerator::GetSkinToneMaterial(const int index, const int group) {
    // A group beyond the authored materials has no base, rather than a read past the list.
    if (group < 0 || static_cast<std::size_t>(group) >= BaseSkinMaterials.size()) return nullptr;
    const std::shared_ptr<Engine::Material>& base = BaseSkinMaterials[static_cast<std::size_t>(group)];
    if (!base) return nullptr;
    // The key is the base material's name plus the tone index, so the materials in
    // BaseSkinMaterials need distinct names to keep their cached tones apart.
    const std::string key = Engine::Format("{0}:{1}", base->Name(), index);
    if (const auto it = _cachedSkinTones.find(key); it != _cachedSkinTones.end()) return it->second;
    // Works on a copy, since setting the overlay on the base would change it for every other tone.
    auto material = std::make_shared<Engine::Material>(*base);
    // An index outside the tone list is no error: the plain copy is cached and returned without an
    // overlay.
    if (index >= 0 && AppearanceOptions && static_cast<std::size_t>(index) < AppearanceOptions->SkinTones.size()) {
        material->SetTexture("_OverlayTex", AppearanceOptions->SkinTones[static_cast<std::size_t>(index)]);
        material->SetName(key);
    }
    _cachedSkinTones.emplace(key, material);
    return material;
}

std::shared_ptr<Engine::Material> PlayerGenerator::GetKitMaterial(const std::shared_ptr<KitMaterial>& kit) {
    if (!kit) return nullptr;
    // The cache is keyed by address, and an address can be reused once a kit is freed. The weak
    // pointer stored beside the material shows whether the entry still belongs to a living kit; if
    // not, it is rebuilt. While the kit lives, its material is not refreshed, so later changes to
    // its colours or textures do not appear.
    if (const auto it = _kitMaterials.find(kit.get()); it != _kitMaterials.end() && !it->second.first.expired()) {
        return it->second.second;
    }
    const Engine::Shader* const shader = Engine::Shader::Find(kit->Shader);
    // Nothing is cached on this path, so the shader is looked up again on the next call.
    if (shader == nullptr) return nullptr;
    auto material = std::make_shared<Engine::Material>(shader);
    material->SetName(kit->MainTexture.empty() ? kit->Shader : kit->MainTexture);
    if (!kit->MainTexture.empty()) material->SetMainTexture(Engine::Textures::Get(kit->MainTexture));
    for (const auto& [property, colour] : kit->Colours) material->SetColor(property, colour);
    for (const auto& [property, texture] : kit->Textures) material->SetTexture(property, Engine::Textures::Get(texture));
    // Asks both that the kit names an overlay and that the material ended up with a texture for
    // it, so the flag is not raised for a missing picture.
    if (material->GetTexture(KitData::kOverlayTexture) != nullptr && kit->GetTexture(KitData::kOverlayTexture)) {
        material->SetFloat("_HasOverlay", 1.0f);
    }
    // Also replaces an entry whose kit has expired.
    _kitMaterials[kit.get()] = {kit, material};
    return material;
}

// Call this before preparing source models, because they are loaded only while
// BuildCharacterModels is on.
void PlayerGenerator::UseAuthoredAppearance() {
    BuildCharacterModels = true;
    // The list is indexed by the record's FaceType, so its order must match that enum's values.
    BaseSkinMaterials = {Engine::Material::Load("materials/PlayerSkin_p01"), Engine::Material::Load("materials/PlayerSkin_p02")};
    AppearanceOptions = std::make_shared<PlayerAppearanceManager>();
    for (int tone = 0; tone < kSkinToneCount; ++tone) {
        AppearanceOptions->SkinTones.push_back(Engine::Textures::Get(Engine::Format("models/SkinTone_{0}", tone)));
    }
}

Player* PlayerGenerator::GeneratePlayerWithSkinner(const std::shared_ptr<PlayerData>& playerData, CharacterShadow& shadowBuilder,
                                                   const std::shared_ptr<KitMaterial>& kit, const bool isNight,
                                                   Engine::GameObject* const parent) {
    // A missing record falls to the back template, and the player is then returned without a name
    // or character.
    const bool forward = playerData && playerData->BodyType == PlayerData::PlayerBuild::Forward;
    Player* const player = GenerateInstance(forward ? PlayerForwardTemplate : PlayerBackTemplate, parent);
    if (!player) return nullptr;
    player->PlayerData = playerData;
    if (playerData) player->GetGameObject()->SetName(playerData->FullName());
    if (BuildCharacterModels && playerData) BuildModel(*player, *playerData, shadowBuilder, kit, isNight);
    return player;
}

void PlayerGenerator::BuildModel(Player& player, const PlayerData& playerData, CharacterShadow& shadowBuilder,
                                 const std::shared_ptr<KitMaterial>& kit, const bool isNight) {
    const bool forward = playerData.BodyType == PlayerData::PlayerBuild::Forward;
    // Looked up before anything is attached, so a player without a source keeps just what its
    // template gave it.
    const Engine::GameObject* const source = SourceModel(forward);
    if (source == nullptr) {
        Engine::Log::Warning("No source model for " + std::string(forward ? "forwards" : "backs") + ": " + playerData.FullName() +
                             " is built without a character");
        return;
    }
    CharacterDefinition definition;
    definition.KitMaterial = GetKitMaterial(kit);
    // Either material may come back null here, for example for a face type beyond the list.
    definition.SkinMaterial = GetSkinToneMaterial(playerData.SkinToneOverlay, static_cast<int>(playerData.FaceType));
    definition.KitObjectNames = GetKitPartNames(playerData);
    definition.SkinObjectNames = GetSkinPartNames(playerData);
    if (!_materialPropertyBlock) _materialPropertyBlock = std::make_shared<Engine::MaterialPropertyBlock>();
    // Starts from the material's own scale (x, y) and offset (z, w), or from scale 1 and offset 0
    // without a material. Being a fresh local, it does not pile up the offsets of earlier players.
    Engine::Vector4 offsets = definition.KitMaterial ? definition.KitMaterial->GetVector("_OverlayTex_ST") : Engine::Vector4(1, 1, 0, 0);
    if (CalculateNumberOffsets(playerData.ShirtNumber, offsets)) {
        _materialPropertyBlock->SetVector("_OverlayTex_ST", offsets);
        // The definition takes the block's contents, because the one block is filled again for the
        // next player.
        definition.PropertyBlock = *_materialPropertyBlock;
    } else {
        // Without a valid number the definition gets no block, and the offsets of the player
        // before are cleared.
        _materialPropertyBlock->Clear();
    }
    Engine::GameObject* const target = player.GetGameObject();
    // The levels need a group to choose between them, or all four would draw at once.
    if (target->GetComponentInChildren<Engine::LODGroup>(true) == nullptr) target->AddComponent<Engine::LODGroup>();
    CharacterBuilding::BuildCharacter(source, target, definition, kLODSettings);
    // Added after the character is built, and only once if the template already has one.
    if (target->GetComponent<CharacterPoser>() == nullptr) target->AddComponent<CharacterPoser>();

    // Night shadows need at least one of the two templates. At night with neither, this is true
    // and the daytime kind is used.
    const bool isDay = !isNight || (!NightShadowTemplate && !BlobShadowTemplate);
    shadowBuilder.AddCharacterShadow(target, CharacterShadow::DevicePerformance::PerformanceHigh, isDay, BlobShadowTemplate,
                                     NightShadowTemplate);
    if (HeroMarkerTemplate && IsHeroPlayer(player)) {
        HeroMarkerTemplate.Instantiate(target);  // placed as the template places it, under the player
    }
}

Engine::GameObject* PlayerGenerator::LoadSourceModel(const std::string& name) {
    // The model itself is resolved under the asset root, so a link cannot lead out of it.
    const Engine::Resources::ResolvedName resolved = Engine::Resources::Resolve(name, ".glb");
    // Name and load errors are logged here and end in null, which callers store as having no
    // source model.
    if (!resolved.error.empty()) {
        Engine::Log::Error("Source model '" + name + "': " + resolved.error);
        return nullptr;
    }
    std::string error;
    // Materials are left out because BuildModel supplies kit and skin materials of its own.
    const auto model = Engine::GltfLoader::Load(resolved.path, error, {.shaderName = "Standard", .makeMaterials = false});
    if (!model) {
        Engine::Log::Error("Source model '" + name + "': " + error);
        return nullptr;
    }
    // Held inactive under the generator: its parts are read, never drawn.
    Engine::GameObject* const holder = Engine::GameObject::Create(name + " (source)", GetGameObject());
    holder->SetActive(false);
    Engine::GltfLoader::Instantiate(*model, holder, std::filesystem::path(name).filename().string());
    // Returns the model below the holder, not the holder itself, so whoever destroys it has to go
    // through its parent.
    return holder->GetTransform()->GetChild(0)->GetGameObject();
}

Engine::GameObject* PlayerGenerator::TemplateSourceModel(const bool forward) {
    SceneTemplate& source = forward ? PlayerForwardModelTemplate : PlayerBackModelTemplate;
    Engine::Ref<Engine::GameObject>& made = forward ? _forwardTemplateModel : _backTemplateModel;
    if (!source) return nullptr;
    // Instantiated on first use and then kept: the Destroy methods below release only the models
    // loaded from files.
    if (!made) {
        Engine::GameObject* const holder = Engine::GameObject::Create("Source model template", GetGameObject());
        holder->SetActive(false);
        if (Engine::Transform* const copy = source.Instantiate(holder)) made = copy->GetGameObject();
    }
    return made.Get();
}

const Engine::GameObject* PlayerGenerator::SourceModel(const bool forward) const {
    const Engine::Ref<Engine::GameObject>& fromTemplate = forward ? _forwardTemplateModel : _backTemplateModel;
    // Follows the same preference as the Prepare methods, which skip the file when a template
    // model exists.
    if (fromTemplate) return fromTemplate.Get();
    return (forward ? _forwardSourceModel : _backSourceModel).Get();
}

void PlayerGenerator::PrepareForwardSourceModel() {
    if (BuildCharacterModels && TemplateSourceModel(true) != nullptr) return;
    // The stored name doubles as the mark that preparing was done, so repeated calls load once. It
    // is set even when loading fails or models are off; a new attempt needs
    // DestroyForwardSourceModel first.
    if (!_forwardSourceModelName.empty()) return;
    _forwardSourceModelName = PlayerForwardModelName;
    ++_sourceModelLoads;
    if (BuildCharacterModels) _forwardSourceModel = LoadSourceModel(PlayerForwardModelName);
}

// Mirrors the forward version with its own name and model, so either build can be prepared or
// released without the other.
void PlayerGenerator::PrepareBackSourceModel() {
    if (BuildCharacterModels && TemplateSourceModel(false) != nullptr) return;
    if (!_backSourceModelName.empty()) return;
    _backSourceModelName = PlayerBackModelName;
    ++_sourceModelLoads;
    if (BuildCharacterModels) _backSourceModel = LoadSourceModel(PlayerBackModelName);
}

void PlayerGenerator::DestroyForwardSourceModel() {
    _forwardSourceModelName.clear();
    // Destroys the holder made by LoadSourceModel, which takes the model below it along. The
    // cleared name lets the next Prepare load again.
    if (Engine::GameObject* const model = _forwardSourceModel.Get()) Engine::Destroy(model->Parent());
    // Emptied here so that SourceModel stops handing out the destroyed model.
    _forwardSourceModel = nullptr;
}

void PlayerGenerator::DestroyBackSourceModel() {
    _backSourceModelName.clear();
    if (Engine::GameObject* const model = _backSourceModel.Get()) Engine::Destroy(model->Parent());
    _backSourceModel = nullptr;
}

void PlayerGenerator::OnDestroy() {
    // Both calls do nothing harmful when no model was loaded, as the references are checked first.
    DestroyForwardSourceModel();
    DestroyBackSourceModel();
}

}  // namespace RugbyBase
