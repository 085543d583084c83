/*
 * Lets the user pair players on the pitch with bench players and hand the pairs to the team as
 * prepared substitutions. Populating builds a lookup from row index to player, split into four
 * consecutive groups, and the rows, selections and comparison panels all work from those indices.
 * A swap changes only this lookup and a local list; the team's own list grows when ConfirmSubs
 * runs. After a change to the lookup, UpdatePlayerLineup must run to refresh the rows and
 * UpdatePlayerStats to refresh the panels and swap button.
 */
#include "match_ui/GameMatchUITeamManagement.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "localisation/Localisation.h"
#include "match_ui/MatchUIBadges.h"
#include "match_ui/OverlayWidgets.h"
#include "players/PlayerDataExtensions.h"
#include "match/PlayerStats.h"
#include "players/Player.h"
#include "players/PlayerPosition.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace RugbyBase {

namespace {

void SetObjectActive(Engine::GameObject* const object, const bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetColour(Engine::UI::Image* const image, const Engine::Color& colour) {
    if (image != nullptr) image->SetColor(colour);
}

}  // namespace

// The widgets of one comparison panel, so that ShowSide can serve both. Sliders is a reference to
// the overlay's own vector, so a side must not outlive the overlay. PlayerSide and BenchSide fill
// the fields by position, so a change of order here must be made in both.
struct GameMatchUITeamManagement::ComparisonSide {
    Engine::GameObject* Unselected;
    Engine::GameObject* Selected;
    Engine::UI::Text* Name;
    Engine::GameObject* StarRating;
    const std::vector<Engine::UI::Slider*>& Sliders;
    Engine::UI::Text* Weight;
    Engine::UI::Text* Overall;
    Engine::UI::Image* OverallRadial;
};

// Every mark is set on or off at each call, so a row reused for another player does not keep the
// last one's marks. Condition is a percentage: 75 puts the slider at 0.75.
void InGameTeamManagementPlayer::SetPlayerInfo(const std::string_view fullName, const Engine::Color& teamColor,
                                               const int32_t shirtNumber, const int32_t condition, const bool isInjured,
                                               const bool hasBeenSubbed, const bool hasYellowCard, const bool hasRedCard) {
    if (PlayerName != nullptr) PlayerName->SetText(fullName);
    SetColour(PlayerShirtImage, teamColor);
    OverlayWidgets::SetNumber(PlayerShirtNumber, shirtNumber);
    // The number in black on a light shirt, in white on a dark one.
    const float luminance = 0.299f * teamColor.r + 0.587f * teamColor.g + 0.114f * teamColor.b;
    // The weights follow how bright each primary looks. Full red gives 0.299 and a white number;
    // full green gives 0.587 and a black one.
    if (PlayerShirtNumber != nullptr) PlayerShirtNumber->SetColor(luminance > 0.5f ? Engine::Color::black : Engine::Color::white);
    SetObjectActive(Injured, isInjured);
    SetObjectActive(Subbed, hasBeenSubbed);
    SetObjectActive(YellowCard, hasYellowCard);
    SetObjectActive(RedCard, hasRedCard);
    if (ConditionSlider != nullptr) {
        ConditionSlider->GetGameObject()->SetActive(true);
        ConditionSlider->SetValueWithoutNotify(static_cast<float>(condition) / 100.0f);
    }
}

Engine::UI::Toggle* InGameTeamManagementPlayer::EnsureToggle() {
    // Looked up on first use and then kept. If the object has no toggle the result stays null and
    // the search is repeated, so callers must check it.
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

// The order matters: the selections, the tab flag and _userTeam must be set before
// ResetSubstitutions, which builds the rows and panels from them.
void GameMatchUITeamManagement::PopulateWithTeam() {
    SetVisibility(true);
    if (NoticeText != nullptr) NoticeText->SetText("");
    ResetSelectedPlayers();
    if (SwapButton != nullptr) SwapButton->SetActive(false);
    if (BacksToggle != nullptr) BacksToggle->SetIsOnWithoutNotify(false);
    if (ForwardsToggle != nullptr) ForwardsToggle->SetIsOnWithoutNotify(true);
    _backsSelected = false;
    _userTeam = Team;
    if (TeamBadge != nullptr) TeamBadge->SetSprite(InGameBadgeSprite(_userTeam.Get()));
    ResetSubstitutions();
}

void GameMatchUITeamManagement::ResetSelectedPlayers() {
    for (InGameTeamManagementPlayer* const row : PlayerObjects) {
        if (row == nullptr) continue;
        // Cleared silently, so SelectPlayer is not called back for rows turning off while the
        // selections are being reset.
        if (Engine::UI::Toggle* const toggle = row->EnsureToggle()) toggle->SetIsOnWithoutNotify(false);
    }
    // One selection is kept for each row group, and -1 means none.
    _selectedForward = _selectedBack = _selectedForwardSub = _selectedBackSub = -1;
}

void GameMatchUITeamManagement::ResetSubstitutions() {
    // Swaps not yet confirmed are dropped here, and the rows are rebuilt from the team's active
    // players.
    _preparedSubstitutions.clear();
    InitilisePlayerLookup();
    UpdatePlayerLineup();
    UpdatePlayerStats();
}

void GameMatchUITeamManagement::AddToPlayerLookup(Player* const player) {
    const PlayerRef ref(player);
    bool subbed = false;
    if (_userTeam) {
        // A player on either side of a pair already prepared on the team counts as used, so
        // reopening the screen cannot offer him for a second substitution.
        for (const auto& [off, on] : _userTeam->PreparedSubstitutions) subbed = subbed || off == ref || on == ref;
        subbed = subbed || _userTeam->IsDisabled(player);
    }
    // The two lists share one index, so they must grow together.
    _toggleLookup.push_back(ref);
    _subbedFlagLookup.push_back(subbed);
}

void GameMatchUITeamManagement::InitilisePlayerLookup() {
    _toggleLookup.clear();
    _subbedFlagLookup.clear();
    // Each end is the index just past its group. With 8 forwards, 7 backs and 5 bench forwards
    // they become 8, 15 and 20, and the remaining rows are bench backs.
    _forwardsEnd = _backsEnd = _forwardBenchEnd = 0;
    if (!_userTeam) return;
    // The row ranges follow the line-up actually fielded, not a fixed eight, seven, five and three.
    std::vector<Player*> backs;
    if (_userTeam->TeamConstruction) {
        for (const PlayerPosition& position : _userTeam->TeamConstruction->Positions) {
            Player* const player = _userTeam->GetActivePlayer(position.PositionValue, position.SideValue);
            // An unfilled position takes no row, so a side with 7 forwards left has its backs
            // start at row 7.
            if (player == nullptr) continue;
            if (PlayerPositionExtensions::IsForwardPosition(position.PositionValue)) {
                AddToPlayerLookup(player);
            } else {
                // Held back until the positions are done, because forwards and backs may be mixed
                // in the list and each group must be unbroken.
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
        // A bench player without data counts as a back. Both loops below use this same test, so
        // each bench player gets exactly one row.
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
    // The tests run in rising order, so each needs only its upper end. With ends of 8, 15 and 20,
    // row 15 fails the first two and is a bench forward. An empty group has equal ends and matches
    // no row.
    if (index < _forwardsEnd) return RowGroup::Forwards;
    if (index < _backsEnd) return RowGroup::Backs;
    if (index < _forwardBenchEnd) return RowGroup::ForwardBench;
    return RowGroup::BackBench;
}

Player* GameMatchUITeamManagement::RowPlayer(const int32_t index) const {
    // The range check also turns the -1 of an empty selection into null, so selections can be
    // passed in unchecked.
    return index >= 0 && index < RowCount() ? _toggleLookup[static_cast<size_t>(index)].Get() : nullptr;
}

bool GameMatchUITeamManagement::RowSubbed(const int32_t index) const {
    return index >= 0 && index < RowCount() && _subbedFlagLookup[static_cast<size_t>(index)];
}

void GameMatchUITeamManagement::UpdatePlayerLineup() {
    if (!_userTeam) return;
    PlaceRows();
    // The shirts in the colour of the kit the side wears.
    Engine::Color kitColour = Engine::Color::white;
    if (const TeamData* const data = _userTeam->TeamData.get()) {
        // The active kit comes first, then the team's home colour; white is left for a team
        // without data.
        kitColour = data->ActiveKit ? data->ActiveKit->BaseColour : data->HomeColour();
    }
    // Players beyond the last row object are not shown, and rows beyond the last player were
    // already hidden by PlaceRows.
    const int32_t rows = std::min(RowCount(), static_cast<int32_t>(PlayerObjects.size()));
    for (int32_t index = 0; index < rows; ++index) {
        InGameTeamManagementPlayer* const row = PlayerObjects[static_cast<size_t>(index)];
        const Player* const player = RowPlayer(index);
        if (row == nullptr || player == nullptr) continue;
        const bool subbed = RowSubbed(index);
        const PlayerStats* const stats = player->PlayerStats.Get();
        // A player without stats gets no marks and, below, full condition.
        const auto marked = [stats](const PlayerStatsEventType type) { return stats != nullptr && stats->GetEventCount(type) > 0; };
        row->SetPlayerInfo(player->PlayerData ? player->PlayerData->FullName() : std::string(), kitColour,
                           player->PlayerData ? player->PlayerData->ShirtNumber : 0,
                           stats != nullptr ? stats->Condition() : 100, marked(PlayerStatsEventType::Injured), subbed,
                           marked(PlayerStatsEventType::SentOffYellowCard), marked(PlayerStatsEventType::SentOffRedCard));
        // Both cases are set, because a row disabled for one player may now hold another who is
        // still available.
        if (subbed) {
            row->DisableToggle();
        } else {
            row->EnableToggle();
        }
    }
}

// Choosing the selected row again clears it: with row 3 selected, 3 gives -1 and 5 gives 5. The
// other groups' selections are untouched, which lets a pitch player and a bench player be selected
// together.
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
    UpdatePlayerStats();
}

void GameMatchUITeamManagement::ForwardsBackTabPressed(const bool backs) {
    _backsSelected = backs;
    // All four selections go, so a swap after the change of tab must start from fresh choices.
    ResetSelectedPlayers();
    ShowTab();
    UpdatePlayerStats();
}

void GameMatchUITeamManagement::PlaceRows() {
    // Each row with a player goes, in row order, to the container of its group: the groups'
    // sizes follow the line-up, so no row is fixed to one.
    Engine::GameObject* const containers[] = {Forwards, Backs, ForwardSubs, BackSubs};
    for (int32_t index = 0; index < static_cast<int32_t>(PlayerObjects.size()); ++index) {
        InGameTeamManagementPlayer* const row = PlayerObjects[static_cast<size_t>(index)];
        if (row == nullptr) continue;
        const RowGroup group = RowPlayer(index) != nullptr ? GroupOf(index) : RowGroup::None;
        row->GetGameObject()->SetActive(group != RowGroup::None);
        if (group == RowGroup::None) continue;
        // The group's value is the array index, so the enum must number Forwards, Backs,
        // ForwardBench and BackBench from 0 to 3 in that order.
        Engine::GameObject* const container = containers[static_cast<int32_t>(group)];
        if (container == nullptr) continue;
        row->GetTransform()->SetParent(container->GetTransform(), false);
        // Moving each row to the end in rising index order leaves the container in row order, even
        // for rows that were already in it.
        row->GetTransform()->SetAsLastSibling();
    }
    ShowTab();
}

void GameMatchUITeamManagement::ShowTab() {
    SetObjectActive(Forwards, !_backsSelected);
    SetObjectActive(ForwardSubs, !_backsSelected);
    SetObjectActive(Backs, _backsSelected);
    SetObjectActive(BackSubs, _backsSelected);
}

// Attributes are scaled from hundredths, so 85 becomes 0.85. The order here decides which slider
// and which image stands for which attribute, so the widget lists must follow it.
std::array<float, GameMatchUITeamManagement::kStatsCount> GameMatchUITeamManagement::StatValues(const PlayerData& player) {
    const auto unit = [](const uint8_t attribute) { return static_cast<float>(attribute) / 100.0f; };
    return {unit(player.TackleSkill), unit(player.Power), unit(player.Speed),
            unit(player.Stamina),     unit(player.Technique), unit(player.Kicking)};
}

GameMatchUITeamManagement::ComparisonSide GameMatchUITeamManagement::PlayerSide() const {
    return {UnselectedStats, SelectedStats,  SelectedPlayerName, SelectedStarRating,
            Stats,           SelectedWeight, SelectedOverall,    SelectedOverallRadial};
}

GameMatchUITeamManagement::ComparisonSide GameMatchUITeamManagement::BenchSide() const {
    return {UnselectedBench, SelectedBench,     SelectedSubName,   SelectedSubStarRating,
            StatsBench,      SelectedSubWeight, SelectedSubOverall, SelectedSubOverallRadial};
}

void GameMatchUITeamManagement::ShowSide(const ComparisonSide& side, const Player* const player, const int32_t rowIndex) {
    const PlayerData* const data = player != nullptr ? player->PlayerData.get() : nullptr;
    SetObjectActive(side.Unselected, data == nullptr);
    SetObjectActive(side.Selected, data != nullptr);
    // With no player the panel's texts and sliders keep their old values; only the two objects
    // above change.
    if (data == nullptr) return;
    OverlayWidgets::SetText(side.Name, data->FullName());
    SetObjectActive(side.StarRating, false);
    const auto values = StatValues(*data);
    for (size_t i = 0; i < values.size() && i < side.Sliders.size(); ++i) {
        if (side.Sliders[i] != nullptr) side.Sliders[i]->SetValueWithoutNotify(values[i]);
    }
    OverlayWidgets::SetText(side.Weight,
                            Engine::Localisation::FormatTerm("Pause/WeightKg", static_cast<int32_t>(data->Weight)));
    // The rating for the roster slot of the row: a bench row is rated for its own bench slot.
    const float rating = PlayerDataExtensions::RosterIndexRating(*data, rowIndex);
    // The number drops the fraction while the radial keeps it: 81.7 shows as 81 with a fill of
    // 0.817.
    OverlayWidgets::SetNumber(side.Overall, static_cast<int32_t>(rating));
    if (side.OverallRadial != nullptr) side.OverallRadial->SetFillAmount(rating / 100.0f);
}

void GameMatchUITeamManagement::UpdatePlayerStats() {
    const Player* const onPitch = RowPlayer(SelectedPlayer());
    const Player* const bench = RowPlayer(SelectedSub());
    ShowSide(PlayerSide(), onPitch, SelectedPlayer());
    ShowSide(BenchSide(), bench, SelectedSub());
    // All colours are reset first, because the loop below skips equal values and would leave them
    // with the last comparison's colour.
    for (Engine::UI::Image* const image : StatsImage) SetColour(image, NormalColour);
    for (Engine::UI::Image* const image : StatsBenchImage) SetColour(image, NormalColour);
    // Done before the early return, so the button is also updated when one side is empty.
    UpdateSwapButton();
    if (onPitch == nullptr || bench == nullptr || !onPitch->PlayerData || !bench->PlayerData) return;
    const auto mine = StatValues(*onPitch->PlayerData);
    const auto theirs = StatValues(*bench->PlayerData);
    for (size_t i = 0; i < mine.size(); ++i) {
        // An exact comparison works here, as equal attributes go through the same division. For 80
        // against 72, the pitch player's image gets HigherColour and the bench player's
        // LowerColour.
        if (mine[i] == theirs[i]) continue;
        const bool higher = mine[i] > theirs[i];
        if (i < StatsImage.size()) SetColour(StatsImage[i], higher ? HigherColour : LowerColour);
        if (i < StatsBenchImage.size()) SetColour(StatsBenchImage[i], higher ? LowerColour : HigherColour);
    }
}

void GameMatchUITeamManagement::UpdateSwapButton() {
    if (SwapButton != nullptr) SwapButton->SetActive(SelectedPlayer() >= 0 && SelectedSub() >= 0);
}

void GameMatchUITeamManagement::Swap(const int32_t playerSelected, const int32_t subSelected) {
    Player* const onPitch = RowPlayer(playerSelected);
    Player* const bench = RowPlayer(subSelected);
    if (onPitch == nullptr || bench == nullptr) return;
    // The exchange is one for one, so the group ends stay valid. Rebuilding the lookup instead
    // would bring back the active players and lose the swap on screen.
    std::swap(_toggleLookup[static_cast<size_t>(playerSelected)], _toggleLookup[static_cast<size_t>(subSelected)]);
    // Both rows are marked, so UpdatePlayerLineup disables them and neither player can be picked
    // for another swap.
    _subbedFlagLookup[static_cast<size_t>(playerSelected)] = true;
    _subbedFlagLookup[static_cast<size_t>(subSelected)] = true;
    // The pair is the player going off, then the one coming on. It uses the pointers read before
    // the exchange, since the rows now hold the opposite players.
    _preparedSubstitutions.emplace_back(onPitch, bench);
}

void GameMatchUITeamManagement::SwapPlayers() {
    Swap(SelectedPlayer(), SelectedSub());
    UpdatePlayerLineup();
    UpdatePlayerStats();  // still the pair just swapped
    // Must follow UpdatePlayerStats, which needs the selections to show the pair. That call also
    // left the swap button on, so it is updated again once they are cleared.
    ResetSelectedPlayers();
    UpdateSwapButton();
}

void GameMatchUITeamManagement::ConfirmSubs() {
    // With nothing swapped, the screen stays and says so, rather than closing without a word.
    if (_preparedSubstitutions.empty() && NoticeText != nullptr) {
        NoticeText->SetText(Engine::Localisation::GetTranslationOrKey("Pause/NoSubstitution"));
        return;
    }
    if (_userTeam && !_preparedSubstitutions.empty()) {
        // Added to the end, so pairs prepared on an earlier visit are kept. The local list is
        // emptied when the screen is next populated.
        for (const auto& pair : _preparedSubstitutions) _userTeam->PreparedSubstitutions.push_back(pair);
    }
    OnBackButtonClicked();
}

// Also serves as cancel: swaps not confirmed have not reached the team, and the next populate
// discards them.
void GameMatchUITeamManagement::OnBackButtonClicked() {
    if (MatchUI == nullptr) return;
    MatchUI->ShowHideOverlay("teammanagement", false);
    MatchUI->ShowHideOverlay("pause", true);
}

}  // namespace RugbyBase
