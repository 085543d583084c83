/*
 * Runs a screen that compares a chosen starter with a chosen substitute and exchanges them, and
 * also places a texture panel on a kit material. Enabling the component raises a flag, and the
 * next Update answers it with Refresh, which looks up the championship and team that later calls
 * read. Row presses change one of four selection slots, and UpdatePlayerStats redraws panels,
 * bars, row lights and the swap button from those slots. A swap edits the championship team's
 * Lineup, saves it and redraws. Line-up positions and roster indices are different numbers;
 * PlayerAt turns the first into the second.
 */
#include "front_end/TeamManagement.h"

#include <string>

#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/FrontEndWidgets.h"
#include "league/ChampionshipTeam.h"
#include "localisation/Localisation.h"
#include "modes/RugbyChampionshipBase.h"
#include "players/PlayerData.h"
#include "players/PlayerDataExtensions.h"
#include "players/TeamData.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "shell/ShellWidgets.h"
#include "team_badges/TeamBadges.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;

using FrontEndWidgets::Term;

using FrontEndWidgets::SetText;

// An empty reference is ignored, and SetActive is called just when the object's own flag differs,
// so repeated redraws do not switch an object that is already in the wanted state.
void SetShown(const Engine::Ref<Engine::GameObject>& object, const bool shown) {
    if (Engine::GameObject* const o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// One pair of colours serves both the tabs and the player rows, so a change here alters both.
const Engine::Color kUnlitColour(0.05f, 0.12f, 0.08f, 1.0f);
const Engine::Color kLitColour(0.15f, 0.4f, 0.2f, 1.0f);

}  // namespace

// The order here is a contract: bar i, values[i] and statTerms[i] in CreateTeamManagement must all
// mean the same attribute. Reordering one without the others puts a value under the wrong label.
std::array<int32_t, TeamManagement::kStatsCount> TeamManagement::Attributes(const RugbyBase::PlayerData& p) {
    return {p.TackleSkill, p.Power, p.Speed, p.Stamina, p.Technique, p.Kicking};
}

// Carries out the refresh that OnEnable asked for, once per enabling. The flag is cleared before
// Refresh runs, so later frames return at the first test.
void TeamManagement::Update() {
    if (!_init) return;
    _init = false;
    Refresh();
}

// Rebuilds the screen's state from the active championship. Selections are cleared first because
// they are positions in a line-up that may belong to another team by now. With no manager, or an
// active championship of another type, _champ and _userTeam end up null, and the methods that need
// them return early.
void TeamManagement::Refresh() {
    ResetSelectedPlayers();
    SetShown(SwapButton, false);
    const Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    // _champ is a borrowed pointer that is fetched again at each Refresh, whereas _userTeam shares
    // ownership of the team record.
    _champ = manager ? dynamic_cast<RugbyChampionshipBase*>(manager->ActiveChampionship().get()) : nullptr;
    _userTeam = nullptr;
    if (_champ) {
        SetText(GameModeTitle, _champ->GetDisplayName());
        _userTeam = _champ->GetTeamData(_champ->GetYourTeamId());
        if (Engine::UI::Image* const badge = TeamBadge.Get(); badge && _userTeam) {
            RugbyBase::TeamBadges::SetBadgeImage(*_userTeam, badge);
            badge->SetColor(Engine::Color::white);
        }
        // Passing the stored flag back in reapplies the tab's groups and colours. This is how a
        // tab chosen through ForceTabSelected, which just stores the flag, becomes visible.
        ForwardsBackTabPressed(_backsSelected);
    }
    UpdatePlayerLineup();
    UpdatePlayerStats();
}

// Goes from position to player in two steps: the championship team's Lineup gives a roster index,
// and the user team's Roster gives the player. If Lineup[3] is 12, position 3 yields Roster[12],
// and rosterIndex receives 12. Null means no player for that position, and rosterIndex is then
// left untouched. The returned pointer is owned by the roster, so it must not be kept beyond the
// team record.
const RugbyBase::PlayerData* TeamManagement::PlayerAt(const int32_t position, int32_t* const rosterIndex) const {
    if (!_champ || !_userTeam || position < 0 || position >= kPlayerCount) return nullptr;
    const Championship::ChampionshipTeam* const team = _champ->GetChampionshipTeamById(_userTeam->TeamId);
    if (!team) return nullptr;
    const int32_t r = team->Lineup[static_cast<size_t>(position)];
    if (r < 0 || r >= static_cast<int32_t>(_userTeam->Roster.size())) return nullptr;  // a line-up naming no roster player
    if (rosterIndex) *rosterIndex = r;
    return _userTeam->Roster[static_cast<size_t>(r)].get();
}

// Fills all 23 rows, including those of the hidden tab, so switching tabs needs no new pass over
// the names. A position without a player gets an empty name, which clears whatever the row showed
// before.
void TeamManagement::UpdatePlayerLineup() {
    if (!_userTeam) return;
    const Engine::Color shirt = _userTeam->HomeColour();
    for (int32_t k = 0; k < kPlayerCount; ++k) {
        const RugbyBase::PlayerData* const player = PlayerAt(k);
        SetText(PlayerName[static_cast<size_t>(k)], player ? player->FullName() : std::string());
        if (Engine::UI::Image* const image = PlayerShirtImage[static_cast<size_t>(k)].Get()) image->SetColor(shirt);
    }
}

// The group of a position follows from its range, tested from the highest start downwards: 17 is
// below 20 but not below 15, so it lands in the forward substitute slot. Each slot holds one
// position, so a new choice in a group replaces the old one.
void TeamManagement::SelectPlayer(const int32_t index) {
    int32_t& slot = index >= kFirstBackSub      ? _selectedBackSub
                    : index >= kFirstForwardSub ? _selectedForwardSub
                    : index >= kFirstBack       ? _selectedBack
                                                : _selectedForward;
    // Pressing the selected row again clears its slot: 3 becomes -1, while pressing 4 when 3 is
    // held stores 4.
    slot = slot == index ? -1 : index;
    UpdatePlayerStats();
}

// Both tabs' buttons and Refresh come through here. The selection is dropped on each call, even
// when the tab is already shown, so that no choice from a hidden group stays behind. The closing
// UpdatePlayerStats then returns both panels to their hints and hides the swap button.
void TeamManagement::ForwardsBackTabPressed(const bool backs) {
    _backsSelected = backs;
    ResetSelectedPlayers();
    SetShown(Forwards, !backs);
    SetShown(ForwardSubs, !backs);
    SetShown(Backs, backs);
    SetShown(BackSubs, backs);
    if (Engine::UI::Image* const tab = ForwardsTab.Get()) tab->SetColor(backs ? kUnlitColour : kLitColour);
    if (Engine::UI::Image* const tab = BacksTab.Get()) tab->SetColor(backs ? kLitColour : kUnlitColour);
    UpdatePlayerStats();
}

// -1 means nothing is selected. It matches no row number, so the repaint that follows unlights
// every row. The statistics panels are not touched here; callers follow with UpdatePlayerStats.
void TeamManagement::ResetSelectedPlayers() {
    _selectedForward = _selectedBack = _selectedForwardSub = _selectedBackSub = -1;
    ShowRowSelection();
}

// Repaints all rows from the four slots instead of tracking which row changed, so a replaced
// selection loses its light without extra bookkeeping.
void TeamManagement::ShowRowSelection() {
    for (int32_t k = 0; k < kPlayerCount; ++k) {
        const bool lit = k == _selectedForward || k == _selectedBack || k == _selectedForwardSub || k == _selectedBackSub;
        if (Engine::UI::Image* const row = PlayerRow[static_cast<size_t>(k)].Get()) row->SetColor(lit ? kLitColour : kUnlitColour);
    }
}

// Redraws everything that depends on the selection, and can be called at any time because it
// starts from the slots alone. Just the pair belonging to the shown tab is read. Each side is
// filled on its own first; colours are compared afterwards, when both players are known.
void TeamManagement::UpdatePlayerStats() {
    ShowRowSelection();
    const int32_t starter = _backsSelected ? _selectedBack : _selectedForward;
    const int32_t sub = _backsSelected ? _selectedBackSub : _selectedForwardSub;
    // Gathers the widgets of one panel so a single loop can fill both. The members are references
    // to the component's own fields, so a Side must not outlive this call.
    struct Side {
        int32_t Position;
        const Engine::Ref<Engine::GameObject>&Unselected, &Selected;
        const Engine::Ref<Engine::UI::Text>&Name, &Weight, &Overall;
        std::array<Engine::Ref<Engine::UI::Image>, kStatsCount>& Bars;
    };
    std::array<const RugbyBase::PlayerData*, 2> players{};
    std::array<Side, 2> sides = {Side{starter, UnselectedStats, SelectedStats, SelectedPlayerName, SelectedWeight, SelectedOverall, StatsImage},
                                 Side{sub, UnselectedBench, SelectedBench, SelectedSubName, SelectedSubWeight, SelectedSubOverall, StatsBenchImage}};
    for (size_t s = 0; s < sides.size(); ++s) {
        const Side& side = sides[s];
        int32_t rosterIndex = -1;
        // A selected position whose line-up entry names no roster player gives null as well, and
        // is then shown as unselected.
        const RugbyBase::PlayerData* const player = side.Position < 0 ? nullptr : PlayerAt(side.Position, &rosterIndex);
        players[s] = player;
        SetShown(side.Unselected, !player);
        SetShown(side.Selected, player != nullptr);
        if (!player) continue;
        SetText(side.Name, player->FullName());
        SetText(side.Weight, Engine::Format(Term("Pause/WeightKg"), static_cast<int32_t>(player->Weight)));
        // The rating is asked for with the roster index that PlayerAt reported, not with the
        // line-up position. The cast below drops the fraction, so 78.9 is shown as 78.
        const float rating = RugbyBase::PlayerDataExtensions::RosterIndexRating(*player, rosterIndex);
        SetText(side.Overall, std::to_string(static_cast<int32_t>(rating)));
        const std::array<int32_t, kStatsCount> values = Attributes(*player);
        for (size_t i = 0; i < values.size(); ++i) {
            if (Engine::UI::Image* const bar = side.Bars[i].Get()) {
                bar->SetFillAmount(static_cast<float>(values[i]) / 100.0f);
                // Every bar goes back to the neutral colour before any comparison. Without this,
                // colours from an earlier pair would remain on equal attributes or on a side
                // compared with nobody.
                bar->SetColor(NormalColour);
            }
        }
    }
    // A swap needs two actual players, so with one side missing the button is hidden and the bars
    // stay neutral.
    if (!players[0] || !players[1]) {
        SetShown(SwapButton, false);
        return;
    }
    SetShown(SwapButton, true);
    const std::array<int32_t, kStatsCount> a = Attributes(*players[0]);
    const std::array<int32_t, kStatsCount> b = Attributes(*players[1]);
    for (size_t i = 0; i < a.size(); ++i) {
        // Equal values keep the neutral colour set above. With 80 against 70, the starter's bar is
        // filled to 0.8 in HigherColour and the substitute's to 0.7 in LowerColour.
        if (a[i] == b[i]) continue;
        if (Engine::UI::Image* const bar = StatsImage[i].Get()) bar->SetColor(a[i] > b[i] ? HigherColour : LowerColour);
        if (Engine::UI::Image* const bar = StatsBenchImage[i].Get()) bar->SetColor(a[i] > b[i] ? LowerColour : HigherColour);
    }
}

// Exchanges the selected starter and substitute of the shown tab. If either is missing it returns
// before touching the line-up, so nothing is saved either. The selection is cleared last, because
// the positions now hold different players.
void TeamManagement::SwapPlayers() {
    if (!_champ || !_userTeam) return;
    Championship::ChampionshipTeam* const team = _champ->GetChampionshipTeamById(_userTeam->TeamId);
    const int32_t starter = _backsSelected ? _selectedBack : _selectedForward;
    const int32_t sub = _backsSelected ? _selectedBackSub : _selectedForwardSub;
    if (!team || starter < 0 || sub < 0) return;
    team->LineupSwapByIndex(starter, sub);
    // Saved at once: a line-up changed and then left without a match is not lost.
    if (!_champ->Save()) Engine::Log::Error("The changed line-up could not be saved; it stands until the next save.");
    // Names are read again through the changed Lineup. The shirt numbers were written from the
    // position when the rows were built, so the player moving into position 3 takes number 4.
    UpdatePlayerLineup();
    UpdatePlayerStats();
    ResetSelectedPlayers();
    UpdatePlayerStats();
}

// ---- [Kit panels]

void PlayerInfoPanel::SetPlayerInformationPanel(const TextureRemapZone& zone, const int32_t panelX, const int32_t panelY,
                                                const int32_t numberPanelsInX, const int32_t numberPanelsInY, Engine::Renderer* const kitRenderer) {
    // The grid counts are divisors below, so zero and negative counts are refused here.
    if (!kitRenderer || numberPanelsInX <= 0 || numberPanelsInY <= 0) return;
    const float width = zone.XMaximum - zone.XMinimum;
    const float height = zone.YMaximum - zone.YMinimum;
    // Written as a negated comparison so that NaN is refused along with empty and reversed zones.
    // This comes before GetMaterial, so a refused call leaves the renderer on its shared material.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    // The renderer's own copy: the kit's shared material is drawn by every player in it.
    Engine::Material* const material = kitRenderer->GetMaterial();
    if (!material) return;
    static const int32_t remapZoneId = Engine::Shader::PropertyToID("_RemapZone");
    const float cellX = 1.0f / static_cast<float>(numberPanelsInX);
    const float cellY = 1.0f / static_cast<float>(numberPanelsInY);
    const Engine::Vector2 scale(cellX / width, cellY / height);
    // Solves uv * scale + offset so that the zone's minimum meets the cell's start and its maximum
    // the cell's end. For cell 1 of 2 across a zone from 0.5 to 1, the scale is 0.5 / 0.5 = 1 and
    // the offset 1 * 0.5 - 0.5 * 1 = 0, so the zone reads 0.5 to 1 of the overlay.
    const Engine::Vector2 offset(static_cast<float>(panelX) * cellX - zone.XMinimum * scale.x,
                                 static_cast<float>(panelY) * cellY - zone.YMinimum * scale.y);
    material->SetTextureScale("_OverlayTex", scale);
    material->SetTextureOffset("_OverlayTex", offset);
    material->SetVector(remapZoneId, Engine::Vector4(zone.XMinimum, zone.YMinimum, zone.XMaximum, zone.YMaximum));
}

// ---- [Building]

TeamManagement* CreateTeamManagement(Engine::GameObject* const parent) {
    // Builds the whole widget tree in code and stores a reference to each part the component later
    // updates. The root is switched off before the component is added, so the screen starts
    // hidden.
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Team management");
    root->SetActive(false);
    TeamManagement* const screen = root->AddComponent<TeamManagement>();
    screen->GameModeTitle = Engine::Ref<Engine::UI::Text>(Widgets::Label(root, "Title", 0.0f, 295.0f, 900.0f, "", 28, TextAnchor::MiddleCenter));
    Engine::GameObject* const badge = Widgets::Panel(root, "Badge", -580.0f, 285.0f, 56.0f, 56.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
    screen->TeamBadge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
    for (const bool backs : {false, true}) {
        Engine::UI::Button* const tab = Widgets::Button(root, backs ? "Backs tab" : "Forwards tab", backs ? -250.0f : -450.0f, 245.0f, 190.0f, 40.0f,
                                                        Term(backs ? "Pause/Backs" : "Pause/Forwards"), 20);
        (backs ? screen->BacksTab : screen->ForwardsTab) = Engine::Ref<Engine::UI::Image>(tab->GetComponent<Engine::UI::Image>());
        // The loop variable is captured by value, since the press comes long after the loop has
        // ended.
        tab->OnClick.AddListener([screen, backs] { screen->ForwardsBackTabPressed(backs); });
    }
    // The four groups: starters on the left, substitutes beside them.
    struct Group {
        const char* Name;
        int32_t First, Last;
        float X;
        Engine::Ref<Engine::GameObject> TeamManagement::*Field;
    };
    // These ranges must agree with kFirstBack, kFirstForwardSub and kFirstBackSub, which
    // SelectPlayer uses to sort a press into its slot. Together they cover 0 to 22 without a gap,
    // so each row array entry is filled. Forwards and backs share one place on the screen, as do
    // their substitutes, because one tab is shown at a time.
    for (const Group& g : {Group{"Forwards", 0, 7, -450.0f, &TeamManagement::Forwards}, Group{"Backs", 8, 14, -450.0f, &TeamManagement::Backs},
                           Group{"Forward substitutes", 15, 19, -210.0f, &TeamManagement::ForwardSubs},
                           Group{"Back substitutes", 20, 22, -210.0f, &TeamManagement::BackSubs}}) {
        Engine::GameObject* const group = Widgets::Box(root, g.Name, g.X, 0.0f, 230.0f, 440.0f)->GetGameObject();
        screen->*g.Field = Engine::Ref<Engine::GameObject>(group);
        for (int32_t k = g.First; k <= g.Last; ++k) {
            // Rows restart at the top of each group: position 15 is at 190 and position 17 at 190
            // - 100 = 90.
            const float y = 190.0f - 50.0f * static_cast<float>(k - g.First);
            Engine::UI::Button* const row = Widgets::Button(group, "Player", 0.0f, y, 226.0f, 44.0f, "", 14);
            screen->PlayerRow[static_cast<size_t>(k)] = Engine::Ref<Engine::UI::Image>(row->GetComponent<Engine::UI::Image>());
            // The button's own label gives way to the separate name label. It is looked up before
            // the shirt number and name are added, so the search cannot pick one of those instead.
            if (auto* const label = row->GetGameObject()->GetComponentInChildren<Engine::UI::Text>()) label->GetGameObject()->SetActive(false);
            row->OnClick.AddListener([screen, k] { screen->SelectPlayer(k); });
            Engine::GameObject* const shirt = Widgets::Panel(row->GetGameObject(), "Shirt", -95.0f, 0.0f, 26.0f, 30.0f, Engine::Color::white);
            screen->PlayerShirtImage[static_cast<size_t>(k)] = Engine::Ref<Engine::UI::Image>(shirt->GetComponent<Engine::UI::Image>());
            Widgets::Label(shirt, "Number", 0.0f, 0.0f, 26.0f, std::to_string(k + 1), 12, TextAnchor::MiddleCenter)->SetColor(Engine::Color::black);
            screen->PlayerName[static_cast<size_t>(k)] =
                Engine::Ref<Engine::UI::Text>(Widgets::Label(row->GetGameObject(), "Name", 20.0f, 0.0f, 170.0f, "", 14, TextAnchor::MiddleLeft));
        }
    }
    // The comparison: starter on the left, substitute on the right.
    const std::array<const char*, TeamManagement::kStatsCount> statTerms = {"Pause/Tackling", "Pause/Power", "Pause/Speed",
                                                                            "Pause/Stamina", "Pause/Technique", "Pause/Kicking"};
    for (const bool bench : {false, true}) {
        const float x = bench ? 410.0f : 110.0f;
        Engine::GameObject* const panel = Widgets::Panel(root, bench ? "Substitute" : "Starter", x, 20.0f, 290.0f, 400.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
        Engine::GameObject* const unselected = Widgets::Box(panel, "Unselected", 0.0f, 0.0f, 290.0f, 400.0f)->GetGameObject();
        Widgets::Label(unselected, "Hint", 0.0f, 0.0f, 270.0f, Term(bench ? "TeamManagement/ChooseSub" : "TeamManagement/ChooseStarter"), 18, TextAnchor::MiddleCenter);
        Engine::GameObject* const selected = Widgets::Box(panel, "Selected", 0.0f, 0.0f, 290.0f, 400.0f)->GetGameObject();
        (bench ? screen->UnselectedBench : screen->UnselectedStats) = Engine::Ref<Engine::GameObject>(unselected);
        (bench ? screen->SelectedBench : screen->SelectedStats) = Engine::Ref<Engine::GameObject>(selected);
        (bench ? screen->SelectedSubName : screen->SelectedPlayerName) =
            Engine::Ref<Engine::UI::Text>(Widgets::Label(selected, "Name", 0.0f, 175.0f, 270.0f, "", 18, TextAnchor::MiddleCenter));
        (bench ? screen->SelectedSubWeight : screen->SelectedWeight) =
            Engine::Ref<Engine::UI::Text>(Widgets::Label(selected, "Weight", -70.0f, 140.0f, 130.0f, "", 15, TextAnchor::MiddleCenter));
        (bench ? screen->SelectedSubOverall : screen->SelectedOverall) =
            Engine::Ref<Engine::UI::Text>(Widgets::Label(selected, "Overall", 70.0f, 140.0f, 130.0f, "", 22, TextAnchor::MiddleCenter));
        auto& bars = bench ? screen->StatsBenchImage : screen->StatsImage;
        // Bars run downwards in the order of statTerms, 48 units apart: the first at 90, the sixth
        // at 90 - 240 = -150.
        for (size_t i = 0; i < statTerms.size(); ++i) {
            const float y = 90.0f - 48.0f * static_cast<float>(i);
            Widgets::Label(selected, "Attribute", 0.0f, y + 12.0f, 260.0f, Term(statTerms[i]), 14, TextAnchor::MiddleLeft);
            Widgets::Panel(selected, "Bar back", 0.0f, y - 8.0f, 260.0f, 14.0f, Engine::Color(0.15f, 0.15f, 0.15f, 1.0f));
            Engine::GameObject* const bar = Widgets::Panel(selected, "Bar", 0.0f, y - 8.0f, 260.0f, 14.0f, screen->NormalColour);
            auto* const image = bar->GetComponent<Engine::UI::Image>();
            // The filled type is what lets SetFillAmount shorten the bar over its dark backing;
            // both have the same size and place.
            image->SetType(Engine::UI::ImageType::Filled);
            image->SetFillMethod(Engine::UI::FillMethod::Horizontal);
            bars[i] = Engine::Ref<Engine::UI::Image>(image);
        }
        // Starts on the hint; UpdatePlayerStats switches the two boxes when a player is chosen.
        selected->SetActive(false);
    }
    Engine::UI::Button* const swap = Widgets::Button(root, "Swap", 260.0f, -225.0f, 200.0f, 50.0f, Term("Pause/Swap"), 22);
    swap->OnClick.AddListener([screen] { screen->SwapPlayers(); });
    screen->SwapButton = Engine::Ref<Engine::GameObject>(swap->GetGameObject());
    swap->GetGameObject()->SetActive(false);
    Widgets::Button(root, "Back", -450.0f, -270.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        FrontEndWidgets::NavigateBack();
    });
    return screen;
}

}  // namespace Halyard
