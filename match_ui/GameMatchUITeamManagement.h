#pragma once
// GameMatchUITeamManagement: plans substitutions for the user side while play is paused. It
// lists the players on the pitch and the bench, records swaps, and on confirmation hands them
// to the side's Team, which plays them at the next stoppage. Each row is an
// InGameTeamManagementPlayer.
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "match_ui/GameMatchUI.h"

namespace Engine {
class GameObject;
namespace UI {
class Canvas;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace UI
}  // namespace Engine

namespace RugbyBase {

class Player;
class PlayerData;
class Team;

class InGameTeamManagementPlayer : public Engine::Component {
public:
    Engine::UI::Text* PlayerName = nullptr;
    Engine::UI::Image* PlayerShirtImage = nullptr;
    Engine::UI::Text* PlayerShirtNumber = nullptr;
    // Marks, each shown while it holds.
    Engine::GameObject* Injured = nullptr;
    Engine::GameObject* Subbed = nullptr;
    Engine::GameObject* RedCard = nullptr;
    Engine::GameObject* YellowCard = nullptr;
    Engine::UI::Slider* ConditionSlider = nullptr;

    // `condition` is 0..100.
    void SetPlayerInfo(std::string_view fullName, const Engine::Color& teamColor, int32_t shirtNumber, int32_t condition,
                       bool isInjured, bool hasBeenSubbed, bool hasYellowCard, bool hasRedCard);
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
    static constexpr int32_t kStatsCount = 6;

    Engine::UI::Canvas* TeamManagementCanvas = nullptr;
    Engine::UI::Image* TeamBadge = nullptr;
    Engine::UI::Toggle* ForwardsToggle = nullptr;
    Engine::UI::Toggle* BacksToggle = nullptr;
    std::vector<InGameTeamManagementPlayer*> PlayerObjects;
    // Row containers: a row sits in the one of its group while the screen is open.
    Engine::GameObject* Forwards = nullptr;
    Engine::GameObject* ForwardSubs = nullptr;
    Engine::GameObject* Backs = nullptr;
    Engine::GameObject* BackSubs = nullptr;
    Engine::GameObject* SwapButton = nullptr;
    // Says why Confirm did nothing when no pair was swapped; empty otherwise.
    Engine::UI::Text* NoticeText = nullptr;
    // The comparison of the selected player on the pitch (and, "Sub", on the bench).
    Engine::GameObject* UnselectedStats = nullptr;
    Engine::GameObject* SelectedStats = nullptr;
    Engine::GameObject* UnselectedBench = nullptr;
    Engine::GameObject* SelectedBench = nullptr;
    Engine::UI::Text* SelectedPlayerName = nullptr;
    Engine::UI::Text* SelectedSubName = nullptr;
    Engine::GameObject* SelectedStarRating = nullptr;
    Engine::GameObject* SelectedSubStarRating = nullptr;
    // One slider and one image per compared attribute: tackling, power, speed, stamina,
    // technique, kicking.
    std::vector<Engine::UI::Slider*> Stats = std::vector<Engine::UI::Slider*>(kStatsCount);
    std::vector<Engine::UI::Slider*> StatsBench = std::vector<Engine::UI::Slider*>(kStatsCount);
    std::vector<Engine::UI::Image*> StatsImage = std::vector<Engine::UI::Image*>(kStatsCount);
    std::vector<Engine::UI::Image*> StatsBenchImage = std::vector<Engine::UI::Image*>(kStatsCount);
    Engine::Color NormalColour{0.85f, 0.88f, 0.92f, 1.0f};
    Engine::Color HigherColour{0.30f, 0.82f, 0.36f, 1.0f};
    Engine::Color LowerColour{0.90f, 0.30f, 0.25f, 1.0f};
    Engine::UI::Text* SelectedWeight = nullptr;
    Engine::UI::Text* SelectedSubWeight = nullptr;
    Engine::UI::Text* SelectedOverall = nullptr;
    Engine::UI::Image* SelectedOverallRadial = nullptr;
    Engine::UI::Text* SelectedSubOverall = nullptr;
    Engine::UI::Image* SelectedSubOverallRadial = nullptr;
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
    // Refreshes both sides of the comparison for the open tab.
    void UpdatePlayerStats();
    // The six compared attributes of a player, 0..1, in slider order.
    static std::array<float, kStatsCount> StatValues(const PlayerData& player);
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
    struct ComparisonSide;
    void AddToPlayerLookup(Player* player);
    void UpdateSwapButton();
    void PlaceRows();
    void ShowTab();
    static void ShowSide(const ComparisonSide& side, const Player* player, int32_t rowIndex);
    ComparisonSide PlayerSide() const;
    ComparisonSide BenchSide() const;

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
