#pragma once
// The hub's team management screen: the user's 23-man match-day line-up in the active
// championship (eight forwards, seven backs, five forward and three back substitutes), a
// forwards/backs tab, the side-by-side comparison of a selected starter and substitute with
// the better value of each attribute coloured, and the swap, which changes the championship
// team's line-up and saves the championship.
// Also the kit overlay helper that aims one cell of a grid of panels at a zone of the kit.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class RugbyChampionshipBase;
namespace Engine {
class Renderer;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine
namespace RugbyBase {
class PlayerData;
class TeamData;
}

namespace Halyard {

class TeamManagement final : public Engine::Component {
public:
    static constexpr int32_t kPlayerCount = 23;
    static constexpr int32_t kStatsCount = 6;
    // Line-up positions by group: 0..7 forwards, 8..14 backs, 15..19 forward and 20..22 back
    // substitutes.
    static constexpr int32_t kFirstBack = 8, kFirstForwardSub = 15, kFirstBackSub = 20;

    Engine::Ref<Engine::UI::Text> GameModeTitle;
    Engine::Ref<Engine::UI::Image> TeamBadge;
    Engine::Ref<Engine::UI::Image> ForwardsTab, BacksTab;  // lit while shown
    Engine::Ref<Engine::GameObject> Forwards, ForwardSubs, Backs, BackSubs;
    std::array<Engine::Ref<Engine::UI::Text>, kPlayerCount> PlayerName;
    std::array<Engine::Ref<Engine::UI::Image>, kPlayerCount> PlayerShirtImage;
    std::array<Engine::Ref<Engine::UI::Image>, kPlayerCount> PlayerRow;  // lit while selected
    Engine::Ref<Engine::GameObject> SwapButton;
    Engine::Ref<Engine::GameObject> UnselectedStats, SelectedStats, UnselectedBench, SelectedBench;
    Engine::Ref<Engine::UI::Text> SelectedPlayerName, SelectedSubName, SelectedWeight, SelectedSubWeight, SelectedOverall, SelectedSubOverall;
    // Each bar's fill is the attribute / 100, its colour the comparison.
    std::array<Engine::Ref<Engine::UI::Image>, kStatsCount> StatsImage, StatsBenchImage;
    Engine::Color NormalColour{0.75f, 0.75f, 0.75f, 1.0f};
    Engine::Color HigherColour{0.2f, 0.8f, 0.3f, 1.0f};
    Engine::Color LowerColour{0.85f, 0.25f, 0.2f, 1.0f};

    void OnEnable() override { _init = true; }
    void Update() override;

    void SelectPlayer(int32_t index);
    void ForwardsBackTabPressed(bool backs);
    void SwapPlayers();
    void ForceTabSelected(bool backs) { _backsSelected = backs; }
    void ResetSelectedPlayers();
    void UpdatePlayerLineup();
    void UpdatePlayerStats();
    void Refresh();

    int32_t SelectedForward() const { return _selectedForward; }
    int32_t SelectedForwardSub() const { return _selectedForwardSub; }
    int32_t SelectedBack() const { return _selectedBack; }
    int32_t SelectedBackSub() const { return _selectedBackSub; }
    // The six compared attributes in bar order: tackling, power, speed, stamina, technique, kicking.
    static std::array<int32_t, kStatsCount> Attributes(const RugbyBase::PlayerData& player);

private:
    const RugbyBase::PlayerData* PlayerAt(int32_t position, int32_t* rosterIndex = nullptr) const;
    void ShowRowSelection();

    RugbyChampionshipBase* _champ = nullptr;
    std::shared_ptr<const RugbyBase::TeamData> _userTeam;
    int32_t _selectedForward = -1, _selectedBack = -1, _selectedForwardSub = -1, _selectedBackSub = -1;
    bool _backsSelected = false;
    bool _init = false;
};

namespace PlayerInfoPanel {

// A rectangle in the kit's texture coordinates that a panel is drawn into.
struct TextureRemapZone {
    float XMinimum = 0.0f, YMinimum = 0.0f, XMaximum = 1.0f, YMaximum = 1.0f;
};
// Aims cell (panelX, panelY) of an nX × nY grid of panels in the overlay texture at the zone,
// on the renderer's own material, so the other players sharing the kit keep theirs.
void SetPlayerInformationPanel(const TextureRemapZone& zone, int32_t panelX, int32_t panelY, int32_t numberPanelsInX,
                               int32_t numberPanelsInY, Engine::Renderer* kitRenderer);

}  // namespace PlayerInfoPanel

// The screen (hidden; the hub's team button opens it).
TeamManagement* CreateTeamManagement(Engine::GameObject* parent);

}  // namespace Halyard
