#pragma once
// TeamPreviewPlayers: the two player models of the pre-match screens, standing side by side in
// the front end's pitch scene: a forward model for the home side and a back model for the away
// side. Each wears its side's kit and the head, hair and skin tone of one roster player; beside
// each side a panel shows the team's ratings and two shirt swatches, and two toggles switch the
// side between its home and away kit.
//
// Sections: [Rig] [Creation] [Dressing] [Kits] [Panels] [Showing]
//
// A model is never rebuilt: every head and hair variant is a mesh of its own under the model,
// and dressing only switches meshes on and off and edits the renderers' own materials, so the
// shared kit and skin assets are never touched. The kit material a side shows becomes that
// team's active kit, so the match dresses the side as the preview showed it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "kits/KitData.h"
#include "render/Material.h"
#include "render/Texture2D.h"

namespace Engine {
class GameObject;
class SkinnedMeshRenderer;
namespace UI {
class Image;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class KitMaterial;
class PlayerData;
class TeamData;

class TeamPreviewPlayers : public Engine::Component {
public:
    // ---- [Rig]
    static constexpr int32_t kNoSkinToneOverlay = 8;
    static constexpr const char* kModelPartFormat = "{0}_{1}_LOD0";
    static constexpr const char* kForwardBody = "player_forward_body_LOD0";
    static constexpr const char* kForwardKit = "player_forward_kit_LOD0";
    static constexpr const char* kBackBody = "player_back_body_LOD0";
    static constexpr const char* kBackKit = "player_back_kit_LOD0";
    // The roster players the screens dress: the hooker on the forward model, the fly-half on the back.
    static constexpr int kForwardRosterSlot = 1;
    static constexpr int kBackRosterSlot = 9;

    Engine::Ref<Engine::GameObject> HomePlayer;  // the forward model
    Engine::Ref<Engine::GameObject> AwayPlayer;  // the back model
    std::string NonColourisedShader = "Varnel/PlayerRendering/Kit";
    std::string ColourisedShader = "Varnel/PlayerRendering/Kit Colourised";
    std::shared_ptr<Engine::Material> ShadowMaterial;
    std::vector<std::shared_ptr<Engine::Texture2D>> SkinTones;
    // The base skin texture of each face type (WhiteOrAsian, BlackOrPacific).
    std::vector<std::shared_ptr<Engine::Texture2D>> SkinBaseTextures;

    Engine::Ref<Engine::UI::Text> HomeBackStat, HomeForwardStat, HomeOverallStat, HomePackWeight;
    Engine::Ref<Engine::UI::Image> HomeBackRadial, HomeForwardRadial, HomeOverallRadial;
    Engine::Ref<Engine::UI::Text> AwayBackStat, AwayForwardStat, AwayOverallStat, AwayPackWeight;
    Engine::Ref<Engine::UI::Image> AwayBackRadial, AwayForwardRadial, AwayOverallRadial;
    Engine::Ref<Engine::UI::Image> HomeShirtHomeTexture, HomeShirtAwayTexture, AwayShirtHomeTexture, AwayShirtAwayTexture;
    Engine::Ref<Engine::UI::Toggle> HomeHomeShirtToggle, HomeAwayShirtToggle, AwayHomeShirtToggle, AwayAwayShirtToggle;

    using RendererList = std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>>;

    // ---- [Creation]
    // Records the placements, gathers the meshes (switched off), finds the body and kit meshes
    // and adds the shadow pass. Runs once, when the component comes alive.
    void Awake() override;
    // Puts both models back where they stood when the screen was made.
    void OnEnable() override;
    // Every mesh of the list gets its own materials followed by ShadowMaterial.
    void AddShadowMaterialTo(const RendererList& list) const;
    // Every gathered mesh off, then the two bodies and the two kits on.
    void ResetSkinnedMeshes();

    // ---- [Dressing]
    // The model's head and hair meshes of the player, and his skin tone. A name that the model
    // does not hold falls back to the model's own build, then to its plain first head and no
    // hair (logged); false when the model has neither.
    bool DressHomePlayer(const PlayerData& player);
    bool DressAwayPlayer(const PlayerData& player);
    // The names the dressing looks for, "{base}_{part}_LOD0".
    static std::string HeadMeshName(const PlayerData& player);
    static std::string HairMeshName(const PlayerData& player);

    // ---- [Kits]
    // away = 1 shows the side's away kit, any other value its home kit; the kit becomes the
    // team's active kit.
    void SetHomeKit(int away);
    void SetAwayKit(int away);
    // The kits the kit clash rule gives the two teams, with the toggles set to match.
    void SetInitialKits();
    bool HomeKitAway() const { return _homeKitAway; }
    bool AwayKitAway() const { return _awayKitAway; }
    // The kit a side shows: the away kit when asked for and the team has one, else the home kit;
    // null when the team has no kit at all.
    static KitDataRef KitToShow(const TeamData& team, bool away);
    // The kit records the two sides show (what the teams' ActiveKitMaterial points at).
    const std::shared_ptr<KitMaterial>& HomeKitMaterial() const { return _homeKitMaterial; }
    const std::shared_ptr<KitMaterial>& AwayKitMaterial() const { return _awayKitMaterial; }

    // ---- [Panels]
    void ShowHomeStatistics(const TeamData& team);
    void ShowAwayStatistics(const TeamData& team);
    void ShowHomeShirtSwatches(const TeamData& team);
    void ShowAwayShirtSwatches(const TeamData& team);
    // The pack weight as the panel writes it: general format, up to seven significant digits.
    static std::string PackWeightText(float weight);

    // ---- [Showing]
    // A match of two teams (play now, live games): the home team's hooker on the forward model
    // and the away team's fly-half on the back model, both panels and swatches, then the kits
    // by the kit clash rule.
    void ShowTeams(const std::shared_ptr<TeamData>& home, const std::shared_ptr<TeamData>& away);
    // One team in both its kits (tournament team select): the forward model in its home kit and
    // the back model in its away kit, set directly without the toggles and without making them
    // the team's active kit; the home panel only.
    void ShowTeam(const std::shared_ptr<TeamData>& team);

    const RendererList& HomeRenderers() const { return _homeSkinnedMeshRendererList; }
    const RendererList& AwayRenderers() const { return _awaySkinnedMeshRendererList; }
    Engine::SkinnedMeshRenderer* HomeKitRenderer() const { return _homePlayerKitRenderer.Get(); }
    Engine::SkinnedMeshRenderer* AwayKitRenderer() const { return _awayPlayerKitRenderer.Get(); }

    // The authored look: the kit shaders, the skin textures and overlays of assets/models and
    // the ground shadow pass of the scene's light.
    void UseAuthoredAppearance();
    // A preview model: the player source model of the build (every part variant at every level
    // of detail) under `parent`, each mesh with a material of its own and standing at ease.
    // Null (logged) when the model cannot be read.
    static Engine::GameObject* LoadPreviewModel(bool forward, Engine::GameObject* parent);

private:
    struct Side;
    Side HomeSide();
    Side AwaySide();
    bool Dress(const Side& side, const PlayerData& player, bool forward);
    void SetKit(const Side& side, bool away);
    void ApplyKitMaterial(Engine::SkinnedMeshRenderer* renderer, const KitMaterial& kit) const;
    void ShowStatistics(const Side& side, const TeamData& team) const;
    void ShowShirtSwatches(const Side& side, const TeamData& team) const;
    void ChooseInitialKit(const Side& side, bool away);

    Engine::Vector3 _homePlayerPosition;
    Engine::Vector3 _awayPlayerPosition;
    Engine::Quaternion _homePlayerRotation;
    Engine::Quaternion _awayPlayerRotation;
    RendererList _homeSkinnedMeshRendererList;
    RendererList _awaySkinnedMeshRendererList;
    Engine::Ref<Engine::SkinnedMeshRenderer> _homePlayerBodyRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _awayPlayerBodyRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _homePlayerKitRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _awayPlayerKitRenderer;
    bool _homeKitAway = false;
    bool _awayKitAway = true;
    bool _created = false;

    std::shared_ptr<TeamData> _homeTeam;
    std::shared_ptr<TeamData> _awayTeam;
    std::shared_ptr<KitMaterial> _homeKitMaterial;
    std::shared_ptr<KitMaterial> _awayKitMaterial;
};

}  // namespace RugbyBase
