#pragma once
// PlayerGenerator: turns one player's record into the player's object on the pitch: a copy
// of the forward or back player template with a skinned, level-of-detail character built
// from named parts of a shared source model, the side's kit material with the player's shirt
// number, a skin-tone material, a shadow and, for the hero, a marker.
//
// Sections: [Appearance data] [Names] [Generator]
//
// Headless runs have no renderer, so there the generator makes the player object only
// (BuildCharacterModels is false) and the source models are only tracked, one per wave, as
// with models: a match plays the same drawn or not.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Vector4.h"
#include "match/Generator.h"
#include "players/PlayerData.h"
#include "presentation/CharacterShadow.h"
#include "render/GltfLoader.h"
#include "render/Material.h"
#include "render/Texture2D.h"

namespace RugbyBase {

class Player;
class KitMaterial;

// ---- [Appearance data]
// Skin-tone overlay textures by PlayerData.SkinToneOverlay (the other two lists are authoring
// data the game does not read).
class PlayerAppearanceManager {
public:
    std::vector<Engine::ObjectTemplate<Player>> BodyTemplates;
    std::vector<std::shared_ptr<Engine::Texture2D>> SkinTones;
    std::vector<std::shared_ptr<Engine::Mesh>> Head;
};

// A marker that player templates may carry; nothing looks for it.
class PlayerKit : public Engine::Component {};

// ---- [Names]
// The part-name rules, on the appearance codes themselves so the preview's records share them.
struct AppearanceNames {
    static std::string BaseModelName(PlayerData::ModelGroup faceType, PlayerData::PlayerBuild build, int32_t head);
    static std::string HeadModelName(PlayerData::ModelGroup faceType, PlayerData::FacialHairType facialHair, int32_t hairColour);
    static std::string HairModelName(PlayerData::ModelGroup faceType, int32_t hairStyle, int32_t hairColour);
    static std::string AccessoryModelName(PlayerData::PlayerBuild build, PlayerData::Accessory accessory);
    static std::string AccessoryFolderName(PlayerData::Accessory accessory);
    // The six accessories in ascending order.
    static constexpr std::array<PlayerData::Accessory, 6> kAccessories = {
        PlayerData::Accessory::ScrumCap,       PlayerData::Accessory::Headband,     PlayerData::Accessory::WristStrapLeft,
        PlayerData::Accessory::WristStrapRight, PlayerData::Accessory::LegStrapLeft, PlayerData::Accessory::LegStrapRight};
};

// ---- [Generator]
class PlayerGenerator : public Generator<Player> {
public:
    static constexpr const char* kKitForward = "player_forward_kit";
    static constexpr const char* kKitBack = "player_back_kit";
    static constexpr const char* kBodyForward = "player_forward_body";
    static constexpr const char* kBodyBack = "player_back_body";
    static constexpr const char* kPartNameFormat = "{0}/{0}_{1}";
    static constexpr const char* kAccessoryNameFormat = "{0}/{1}";

    static constexpr int kSkinToneCount = 6;  // models/SkinTone_0 .. _5
    static constexpr std::array<float, 4> kLODSettings = {0.73f, 0.45f, 0.21f, 0.01f};
    static constexpr float kTileWidth = 0.19921875f;
    static constexpr float kTileHeight = -0.19921875f;
    static constexpr int kTilesPerRow = 5;
    static constexpr int kStartingTile = 9;
    static constexpr float kOffsetToRow0 = -(kTileHeight * (kStartingTile / kTilesPerRow));
    static constexpr float kOffsetToCol0 = -(kTileWidth * (kStartingTile % kTilesPerRow));

    using SceneTemplate = Engine::ObjectTemplate<Engine::Transform>;

    std::string PlayerForwardModelName = "models/PlayerForwardModel";
    std::string PlayerBackModelName = "models/PlayerBackModel";
    SceneTemplate PlayerForwardModelTemplate;
    SceneTemplate PlayerBackModelTemplate;
    Engine::ObjectTemplate<Player> PlayerForwardTemplate;
    Engine::ObjectTemplate<Player> PlayerBackTemplate;
    std::vector<std::shared_ptr<Engine::Material>> BaseSkinMaterials;
    std::shared_ptr<PlayerAppearanceManager> AppearanceOptions;
    SceneTemplate BlobShadowTemplate;
    SceneTemplate NightShadowTemplate;
    SceneTemplate HeroMarkerTemplate;
    int HeroPlayerId = -1;
    // Whether players get their drawn character; off where nothing draws.
    bool BuildCharacterModels = false;

    // The authored look of drawn matches: characters on, the base skin materials per model
    // group and the skin-tone overlays of assets/models.
    void UseAuthoredAppearance();

    Player* GeneratePlayerWithSkinner(const std::shared_ptr<PlayerData>& playerData, CharacterShadow& shadowBuilder,
                                      const std::shared_ptr<KitMaterial>& kit, bool isNight = false,
                                      Engine::GameObject* parent = nullptr);

    void PrepareForwardSourceModel();
    void PrepareBackSourceModel();
    void DestroyForwardSourceModel();
    void DestroyBackSourceModel();
    bool ForwardSourceModelLoaded() const { return !_forwardSourceModelName.empty(); }
    bool BackSourceModelLoaded() const { return !_backSourceModelName.empty(); }
    int SourceModelLoads() const { return _sourceModelLoads; }
    // The source model a build's players are made from now, or null.
    const Engine::GameObject* SourceModel(bool forward) const;

    std::shared_ptr<Engine::Material> GetSkinToneMaterial(int index, int group);
    // The drawn material of a side's kit record, made once per record.
    std::shared_ptr<Engine::Material> GetKitMaterial(const std::shared_ptr<KitMaterial>& kit);

    static std::string GetBaseModelName(const PlayerData& playerData);
    static std::string GetHeadModelName(const PlayerData& playerData);
    static std::string GetHairModelName(const PlayerData& playerData);
    static std::string GetAccessoryModelName(const PlayerData& playerData, PlayerData::Accessory accessory);
    static std::string GetAccessoryFolderName(PlayerData::Accessory accessory);
    static std::vector<std::string> GetKitPartNames(const PlayerData& playerData);
    static std::vector<std::string> GetSkinPartNames(const PlayerData& playerData);

    static bool CalculateNumberOffsets(int number, Engine::Vector4& result);
    bool IsHeroPlayer(const Player& player) const;

    void OnDestroy() override;

private:
    Engine::GameObject* LoadSourceModel(const std::string& name);
    Engine::GameObject* TemplateSourceModel(bool forward);
    void BuildModel(Player& player, const PlayerData& playerData, CharacterShadow& shadowBuilder,
                    const std::shared_ptr<KitMaterial>& kit, bool isNight);

    std::map<std::string, std::shared_ptr<Engine::Material>> _cachedSkinTones;
    std::map<const KitMaterial*, std::pair<std::weak_ptr<KitMaterial>, std::shared_ptr<Engine::Material>>> _kitMaterials;
    std::string _forwardSourceModelName;
    std::string _backSourceModelName;
    Engine::Ref<Engine::GameObject> _forwardSourceModel;
    Engine::Ref<Engine::GameObject> _backSourceModel;
    Engine::Ref<Engine::GameObject> _forwardTemplateModel;
    Engine::Ref<Engine::GameObject> _backTemplateModel;
    std::shared_ptr<Engine::MaterialPropertyBlock> _materialPropertyBlock;
    int _sourceModelLoads = 0;
};

}  // namespace RugbyBase
