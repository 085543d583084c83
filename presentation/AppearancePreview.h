#pragma once
// Looking at player appearance outside a match, in preview scenes driven by scene controls:
// PlayerCustomiser shows a whole player template with every part variant as a child and
// switches variants and the skin tone to match an appearance; FullCombineTest runs the
// character builder's bone and mesh combining on its own object once, when it comes alive.
// Also the authoring-only types of the player models, which do nothing at run time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "players/PlayerData.h"
#include "render/Material.h"

namespace RugbyBase {

class Player;
class PlayerAppearanceManager;
class PlayerGenerator;
class TeamData;

class PlayerCustomiser : public Engine::Component {
public:
    struct AppearanceInfo {
        PlayerData::ModelGroup FaceType = PlayerData::ModelGroup::WhiteOrAsian;
        int HeadModel = 0;
        int HairStyle = 0;
        PlayerData::FacialHairType FacialHair = PlayerData::FacialHairType::None;
        int HairColour = 0;
        PlayerData::Accessory Accessories = PlayerData::Accessory::None;
        int ShirtNumber = 0;
    };
    using AppearanceRef = std::shared_ptr<const AppearanceInfo>;

    Engine::Ref<Player> Subject;
    std::shared_ptr<PlayerAppearanceManager> Options;
    Engine::ObjectTemplate<Player> BackTemplate;
    Engine::ObjectTemplate<Player> ForwardTemplate;
    std::shared_ptr<Engine::Material> BaseSkinMaterial;
    std::vector<std::shared_ptr<Engine::Material>> SkinMaterialsToReplace;
    std::shared_ptr<Engine::Material> BaseKitMaterial;
    std::vector<std::shared_ptr<Engine::Material>> KitMaterialsToReplace;
    std::vector<std::shared_ptr<TeamData>> teamList;
    Engine::Ref<PlayerGenerator> generator;
    PlayerData::PlayerBuild CurrentBuild = PlayerData::PlayerBuild::Back;
    AppearanceRef CurrentLook = std::make_shared<AppearanceInfo>();
    int CurrentSkin = -1;
    int SelectedTeamIndex = -1;
    int SelectedPlayerIndex = -1;

    void Awake() override;
    Player* RebuildFromTemplate(PlayerData::PlayerBuild build);
    // Applies an appearance (a record other than the last applied) and a skin tone (-1: keep).
    void ApplyChanges(int skinIndex, const AppearanceRef& headInfo);
    std::shared_ptr<Engine::Material> GetKitMaterial(const TeamData& team) const;

    std::string GetBaseModelName(const AppearanceInfo& headInfo) const;
    std::string GetHeadModelName(const AppearanceInfo& headInfo) const;
    std::string GetHairModelName(const AppearanceInfo& headInfo) const;
    std::string GetAccessoryModelName(const AppearanceInfo& headInfo, PlayerData::Accessory accessory) const;
    static std::string MakeNoLODName(std::string_view objectName);

    // A new material each call.
    std::shared_ptr<Engine::Material> GetSkinToneMaterial(int index) const;
    void ReplaceMaterials(const std::shared_ptr<Engine::Material>& replacement,
                          const std::vector<std::shared_ptr<Engine::Material>>& toReplace) const;
    static void FixLODs(Player& player);
};

class FullCombineTest : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Source;
    std::vector<std::string> KitMeshObjectNames;
    std::vector<std::string> SkinMeshObjectNames;
    std::vector<std::shared_ptr<Engine::Material>> KitMaterials;
    std::vector<std::shared_ptr<Engine::Material>> SkinMaterials;
    std::vector<float> LODLevelSettings;

    void Awake() override;
};

// Authoring helpers of the player models: nothing at run time.
class VertexBaker : public Engine::Component {};
class VertexLightBaker : public Engine::Component {};

struct ModelReplaceTool {
    struct OnModelReplacedAttribute {
        int priority = 0;
        OnModelReplacedAttribute() = default;
        explicit OnModelReplacedAttribute(const int priority_) : priority(priority_) {}
    };
};

}  // namespace RugbyBase
