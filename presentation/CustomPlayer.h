#pragma once
// CustomPlayer: the career player as a 3D model in the player editor. It makes a forward-build
// or back-build model from a template, switches on the head, hair and accessory parts of the
// player's appearance, gives the skin meshes a skin material with his skin-tone overlay and
// dresses the kit meshes in a team's home kit. Every change of the edited player goes to the
// same model; only a change of build makes a new one.
//
// Sections: [Model] [Look] [Materials]
//
// Template content the model relies on: the body and kit meshes
// "player_forward_body_LOD0"/"player_forward_kit_LOD0" (back: "player_back_..."); head and hair
// parts among the direct children whose names start with "p0" (a child named exactly a base
// model name, such as "p01_fwd_a", holds that base's parts); one direct child whose name starts
// with "accessories_" per accessory group, its meshes named by the accessory model name and a
// level suffix. Material slots are found by name: a slot whose material's name starts with the
// name of a material to replace takes the replacement, and copies keep their source's name.
// A screen changes only fresh copies of materials, never the shared assets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "players/PlayerData.h"
#include "render/Material.h"

namespace Engine {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace Engine
namespace RugbyBase {
class PlayerAppearanceManager;
class TeamData;
}  // namespace RugbyBase

namespace Halyard {

class CustomPlayer : public Engine::Component {
public:
    using PlayerData = RugbyBase::PlayerData;

    // The look of a player's head; a record is compared by identity, never by value.
    struct AppearanceInfo {
        PlayerData::ModelGroup FaceType = PlayerData::ModelGroup::WhiteOrAsian;
        int32_t HeadModel = 0;
        int32_t HairStyle = 0;
        PlayerData::FacialHairType FacialHair = PlayerData::FacialHairType::None;
        int32_t HairColour = 0;
        PlayerData::Accessory Accessories = PlayerData::Accessory::None;
        int32_t ShirtNumber = 0;  // recorded, not shown on the model
    };
    using AppearanceRef = std::shared_ptr<const AppearanceInfo>;
    // Makes one model under `parent`; null when it cannot.
    using ModelTemplate = std::function<Engine::GameObject*(Engine::GameObject* parent)>;

    // ---- [Model]
    Engine::Ref<Engine::GameObject> Subject;
    std::shared_ptr<RugbyBase::PlayerAppearanceManager> Options;  // its SkinTones: the overlays
    ModelTemplate BackTemplate;
    ModelTemplate ForwardTemplate;
    std::shared_ptr<Engine::Material> ShadowMaterial;
    // Entry 0 the skin of face type WhiteOrAsian, entry 1 of BlackOrPacific.
    std::vector<std::shared_ptr<Engine::Material>> SkinMaterials;
    std::shared_ptr<Engine::Material> BaseKitMaterial;
    std::vector<std::shared_ptr<Engine::Material>> KitMaterialsToReplace;
    PlayerData::PlayerBuild CurrentBuild = PlayerData::PlayerBuild::Back;
    AppearanceRef CurrentLook = std::make_shared<AppearanceInfo>();
    int32_t CurrentSkin = -1;

    // Shows the player: a new model when his build changed, then his look and skin.
    void SetFromPlayerData(const PlayerData& player);
    // Dresses the model in that team's home kit, and every model made later too.
    void SetKitFromTeam(const std::shared_ptr<const RugbyBase::TeamData>& team);
    const std::shared_ptr<const RugbyBase::TeamData>& CurrentTeam() const { return _currentTeam; }

    Engine::GameObject* RebuildFromTemplate(PlayerData::PlayerBuild build);
    // Each mesh of the list gets its own materials followed by ShadowMaterial.
    void AddShadowMaterialTo(const std::vector<Engine::SkinnedMeshRenderer*>& list) const;

    // ---- [Look]
    // A record other than CurrentLook switches the parts; skinIndex -1 leaves the skin.
    void ApplyChanges(int32_t skinIndex, const AppearanceRef& headInfo);
    std::string GetBaseModelName(const AppearanceInfo& headInfo) const;
    std::string GetHeadModelName(const AppearanceInfo& headInfo) const;
    std::string GetHairModelName(const AppearanceInfo& headInfo) const;
    std::string GetAccessoryModelName(const AppearanceInfo& headInfo, PlayerData::Accessory accessory) const;
    // The text before the last "_" of an object name (the whole name without one).
    static std::string MakeNoLODName(std::string_view objectName);

    // ---- [Materials]
    // A new copy of the face type's skin material, with overlay `index` when Options holds it.
    std::shared_ptr<Engine::Material> GetSkinToneMaterial(int32_t index) const;
    // A new copy of BaseKitMaterial wearing the team's home kit; null without a base material.
    std::shared_ptr<Engine::Material> GetKitMaterial(const RugbyBase::TeamData& team) const;
    void ReplaceMaterials(const std::shared_ptr<Engine::Material>& replacement,
                          const std::vector<std::shared_ptr<Engine::Material>>& toReplace) const;

    // The game's own player models (assets/models) as the two templates, with the authored
    // skin, kit and shadow materials and the skin-tone overlays.
    void UseAuthoredModels();

private:
    std::shared_ptr<const RugbyBase::TeamData> _currentTeam;
};

}  // namespace Halyard
