#pragma once
// GameMatchUITeamManagement: plans substitutions for the user side while play is paused. It
// lists the players on the pitch and the bench, records swaps, and on confirmation hands them
// to the side's Team, which plays them at the next stoppage. Each row is an
// InGameTeamManagementPlayer.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "match_ui/GameMatchUI.h"

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class Player;
class Team;

class InGameTeamManagementPlayer : public Engine::Component {
public:
    Engine::UI::Text* PlayerName = nullptr;
    Engine::UI::Text* PlayerShirtNumber = nullptr;
    Engine::GameObject* Subbed = nullptr;

    void SetPlayerInfo(std::string_view fullName, int32_t shirtNumber, bool hasBeenSubbed);
    Engine::UI::Toggle* EnsureToggle();
    void EnableToggle();
    void DisableToggle();
    void Awake() override { EnsureToggle(); }

private:
    Engine::UI::Toggle* _toggle = nullptr;
};

class GameMatchUITeamManagement : public GameMatchUIOverlay {
public:
    // The groups a row belongs to, by its place in the line-up.
    enum class RowGroup : int32_t { Forwards, Backs, ForwardBench, BackBench, None };

    Engine::UI::Canvas* TeamManagementCanvas = nullptr;
    Engine::GameObject* SwapButton = nullptr;
    std::vector<InGameTeamManagementPlayer*> PlayerObjects;
    Engine::Ref<RugbyBase::Director> Director;
    Engine::Ref<RugbyBase::Team> Team;
    GameMatchUI* MatchUI = nullptr;

    bool IsVisible() const override;
    void SetVisibility(bool visible) override;
    void Populate(std::string_view name, const Match& match) override;

    void PopulateWithTeam();
    void ResetSelectedPlayers();
    void ResetSubstitutions();
    void InitilisePlayerLookup();
    void UpdatePlayerLineup();
    void SelectPlayer(int32_t index);
    void ForwardsBackTabPressed(bool backs);
    void SwapPlayers();
    void Swap(int32_t playerSelected, int32_t subSelected);
    void ConfirmSubs();
    void OnBackButtonClicked();

    RowGroup GroupOf(int32_t index) const;
    // The player of a row, or null.
    Player* RowPlayer(int32_t index) const;
    bool RowSubbed(int32_t index) const;
    int32_t RowCount() const { return static_cast<int32_t>(_toggleLookup.size()); }
    // The open tab's selections (-1 = none).
    int32_t SelectedPlayer() const { return _backsSelected ? _selectedBack : _selectedForward; }
    int32_t SelectedSub() const { return _backsSelected ? _selectedBackSub : _selectedForwardSub; }
    const std::vector<std::pair<PlayerRef, PlayerRef>>& PreparedSubstitutions() const {
        return _preparedSubstitutions;
    }

private:
    void AddToPlayerLookup(Player* player);
    void UpdateSwapButton();

    Engine::Ref<RugbyBase::Team> _userTeam;
    int32_t _selectedForward = -1;
    int32_t _selectedBack = -1;
    int32_t _selectedForwardSub = -1;
    int32_t _selectedBackSub = -1;
    bool _backsSelected = false;
    // Row boundaries taken from the line-up: [0, forwardsEnd) forwards on the pitch, then the
    // backs, the forward bench and the back bench.
    int32_t _forwardsEnd = 0;
    int32_t _backsEnd = 0;
    int32_t _forwardBenchEnd = 0;
    std::vector<PlayerRef> _toggleLookup;
    std::vector<bool> _subbedFlagLookup;
    std::vector<std::pair<PlayerRef, PlayerRef>> _preparedSubstitutions;
};

}  // namespace RugbyBase
