#include "match_ui/GameMatchUITeamManagement.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "match_ui/OverlayWidgets.h"
#include "players/Player.h"
#include "players/PlayerPosition.h"
#include "players/Team.h"
#include "ui/Canvas.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {

void InGameTeamManagementPlayer::SetPlayerInfo(const std::string_view fullName, const int32_t shirtNumber,
                                               const bool hasBeenSubbed) {
    if (PlayerName != nullptr) PlayerName->SetText(fullName);
    OverlayWidgets::SetNumber(PlayerShirtNumber, shirtNumber);
    if (Subbed != nullptr) Subbed->SetActive(hasBeenSubbed);
}

Engine::UI::Toggle* InGameTeamManagementPlayer::EnsureToggle() {
    if (_toggle == nullptr) _toggle = GetComponent<Engine::UI::Toggle>();
    return _toggle;
}

void InGameTeamManagementPlayer::EnableToggle() {
    if (Engine::UI::Toggle* const toggle = EnsureToggle()) toggle->SetInteractable(true);
}

void InGameTeamManagementPlayer::DisableToggle() {
    if (Engine::UI::Toggle* const toggle = EnsureToggle()) toggle->SetInteractable(false);
}

bool GameMatchUITeamManagement::IsVisible() const { return OverlayWidgets::CanvasVisible(TeamManagementCanvas); }

void GameMatchUITeamManagement::SetVisibility(const bool visible) {
    OverlayWidgets::SetCanvasVisible(TeamManagementCanvas, visible);
}

void GameMatchUITeamManagement::Populate(std::string_view, const Match&) { PopulateWithTeam(); }

void GameMatchUITeamManagement::PopulateWithTeam() {
    SetVisibility(true);
    ResetSelectedPlayers();
    if (SwapButton != nullptr) SwapButton->SetActive(false);
    _backsSelected = false;
    _userTeam = Team;
    ResetSubstitutions();
}

void GameMatchUITeamManagement::ResetSelectedPlayers() {
    for (InGameTeamManagementPlayer* const row : PlayerObjects) {
        if (row == nullptr) continue;
        if (Engine::UI::Toggle* const toggle = row->EnsureToggle()) toggle->SetIsOnWithoutNotify(false);
    }
    _selectedForward = _selectedBack = _selectedForwardSub = _selectedBackSub = -1;
}

void GameMatchUITeamManagement::ResetSubstitutions() {
    _preparedSubstitutions.clear();
    InitilisePlayerLookup();
    UpdatePlayerLineup();
    UpdateSwapButton();
}

void GameMatchUITeamManagement::AddToPlayerLookup(Player* const player) {
    const PlayerRef ref(player);
    bool subbed = false;
    if (_userTeam) {
        for (const auto& [off, on] : _userTeam->PreparedSubstitutions) subbed = subbed || off == ref || on == ref;
        subbed = subbed || _userTeam->IsDisabled(player);
    }
    _toggleLookup.push_back(ref);
    _subbedFlagLookup.push_back(subbed);
}

void GameMatchUITeamManagement::InitilisePlayerLookup() {
    _toggleLookup.clear();
    _subbedFlagLookup.clear();
    _forwardsEnd = _backsEnd = _forwardBenchEnd = 0;
    if (!_userTeam) return;
    // The row ranges follow the line-up actually fielded, not a fixed eight, seven, five and three.
    std::vector<Player*> backs;
    if (_userTeam->TeamConstruction) {
        for (const PlayerPosition& position : _userTeam->TeamConstruction->Positions) {
            Player* const player = _userTeam->GetActivePlayer(position.PositionValue, position.SideValue);
            if (player == nullptr) continue;
            if (PlayerPositionExtensions::IsForwardPosition(position.PositionValue)) {
                AddToPlayerLookup(player);
            } else {
                backs.push_back(player);
            }
        }
    }
    _forwardsEnd = RowCount();
    for (Player* const player : backs) AddToPlayerLookup(player);
    _backsEnd = RowCount();
    // The bench in roster order: forwards first, then backs.
    std::vector<Player*> bench;
    for (const Team::RosterPlayer& sub : _userTeam->SubPlayers) {
        if (sub) bench.push_back(sub.Get());
    }
    std::stable_sort(bench.begin(), bench.end(), [this](const Player* a, const Player* b) {
        return _userTeam->RosterIndexOf(a) < _userTeam->RosterIndexOf(b);
    });
    const auto preferredForward = [](const Player* p) {
        return p->PlayerData && PlayerPositionExtensions::IsForwardPosition(p->PlayerData->PreferredPosition);
    };
    for (Player* const player : bench) {
        if (preferredForward(player)) AddToPlayerLookup(player);
    }
    _forwardBenchEnd = RowCount();
    for (Player* const player : bench) {
        if (!preferredForward(player)) AddToPlayerLookup(player);
    }
}

GameMatchUITeamManagement::RowGroup GameMatchUITeamManagement::GroupOf(const int32_t index) const {
    if (index < 0 || index >= RowCount()) return RowGroup::None;
    if (index < _forwardsEnd) return RowGroup::Forwards;
    if (index < _backsEnd) return RowGroup::Backs;
    if (index < _forwardBenchEnd) return RowGroup::ForwardBench;
    return RowGroup::BackBench;
}

Player* GameMatchUITeamManagement::RowPlayer(const int32_t index) const {
    return index >= 0 && index < RowCount() ? _toggleLookup[static_cast<size_t>(index)].Get() : nullptr;
}

bool GameMatchUITeamManagement::RowSubbed(const int32_t index) const {
    return index >= 0 && index < RowCount() && _subbedFlagLookup[static_cast<size_t>(index)];
}

void GameMatchUITeamManagement::UpdatePlayerLineup() {
    if (!_userTeam) return;
    const int32_t rows = std::min(RowCount(), static_cast<int32_t>(PlayerObjects.size()));
    for (int32_t index = 0; index < rows; ++index) {
        InGameTeamManagementPlayer* const row = PlayerObjects[static_cast<size_t>(index)];
        const Player* const player = RowPlayer(index);
        if (row == nullptr || player == nullptr) continue;
        const bool subbed = RowSubbed(index);
        row->SetPlayerInfo(player->PlayerData ? player->PlayerData->FullName() : std::string(),
                           player->PlayerData ? player->PlayerData->ShirtNumber : 0, subbed);
        if (subbed) {
            row->DisableToggle();
        } else {
            row->EnableToggle();
        }
    }
}

void GameMatchUITeamManagement::SelectPlayer(const int32_t index) {
    int32_t* selection = nullptr;
    switch (GroupOf(index)) {
        case RowGroup::Forwards: selection = &_selectedForward; break;
        case RowGroup::Backs: selection = &_selectedBack; break;
        case RowGroup::ForwardBench: selection = &_selectedForwardSub; break;
        case RowGroup::BackBench: selection = &_selectedBackSub; break;
        case RowGroup::None: return;
    }
    *selection = *selection == index ? -1 : index;
    UpdateSwapButton();
}

void GameMatchUITeamManagement::ForwardsBackTabPressed(const bool backs) {
    _backsSelected = backs;
    ResetSelectedPlayers();
    UpdateSwapButton();
}

void GameMatchUITeamManagement::UpdateSwapButton() {
    if (SwapButton != nullptr) SwapButton->SetActive(SelectedPlayer() >= 0 && SelectedSub() >= 0);
}

void GameMatchUITeamManagement::Swap(const int32_t playerSelected, const int32_t subSelected) {
    Player* const onPitch = RowPlayer(playerSelected);
    Player* const bench = RowPlayer(subSelected);
    if (onPitch == nullptr || bench == nullptr) return;
    std::swap(_toggleLookup[static_cast<size_t>(playerSelected)], _toggleLookup[static_cast<size_t>(subSelected)]);
    _subbedFlagLookup[static_cast<size_t>(playerSelected)] = true;
    _subbedFlagLookup[static_cast<size_t>(subSelected)] = true;
    _preparedSubstitutions.emplace_back(onPitch, bench);
}

void GameMatchUITeamManagement::SwapPlayers() {
    Swap(SelectedPlayer(), SelectedSub());
    UpdatePlayerLineup();
    ResetSelectedPlayers();
    UpdateSwapButton();
}

void GameMatchUITeamManagement::ConfirmSubs() {
    if (_userTeam && !_preparedSubstitutions.empty()) {
        for (const auto& pair : _preparedSubstitutions) _userTeam->PreparedSubstitutions.push_back(pair);
    }
    OnBackButtonClicked();
}

void GameMatchUITeamManagement::OnBackButtonClicked() {
    if (MatchUI == nullptr) return;
    MatchUI->ShowHideOverlay("teammanagement", false);
    MatchUI->ShowHideOverlay("pause", true);
}

}  // namespace RugbyBase
