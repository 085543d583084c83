/*
 * Builds the substitutions screen out of copies of one template toggle and turns picks on it into
 * pending pairs. Opening activates the object, and OnEnable takes the freeze and the pause before
 * it fills the lists. AddEntry records each copy's instance id against its player, and Swap reads
 * selections back through that lookup. A swap only records the pair and relabels and locks the two
 * entries; nothing here moves a player between the side's lists. OnDisable destroys the copies,
 * empties the lookup and releases what was taken.
 */
#include "match_ui/MatchUISubstitutions.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "players/Player.h"
#include "players/PlayerData.h"
#include "players/PlayerPosition.h"
#include "ui/Canvas.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/WidgetCopy.h"

namespace RugbyBase {

namespace {

bool PairTakesOff(const Team& team, const Player* const player) {
    return std::any_of(team.PreparedSubstitutions.begin(), team.PreparedSubstitutions.end(),
                       [player](const Team::SubstitutionPair& pair) { return pair.first.Get() == player; });
}

bool PairBringsOn(const Team& team, const Player* const player) {
    return std::any_of(team.PreparedSubstitutions.begin(), team.PreparedSubstitutions.end(),
                       [player](const Team::SubstitutionPair& pair) { return pair.second.Get() == player; });
}

std::string FullNameOf(const Player& player) { return player.PlayerData ? player.PlayerData->FullName() : std::string(); }

// The search includes inactive children, since AddEntry writes the label while the copy is still
// hidden.
void SetEntryText(Engine::UI::Toggle* const entry, const std::string& text) {
    if (auto* const label = entry->GetGameObject()->GetComponentInChildren<Engine::UI::Text>(true)) label->SetText(text);
}

}  // namespace

void MatchUISubstitutions::SetVisibility(const bool visible) {
    if (SubstitutionsCanvas == nullptr) return;
    SubstitutionsCanvas->GetGameObject()->SetActive(visible);
    SubstitutionsCanvas->SetEnabled(visible);
}

void MatchUISubstitutions::OnEnable() {
    // Leaving before the freeze and the pause keeps both flags false, so the later OnDisable has
    // nothing to release.
    if (!Team || !Director) return;
    if (TemplateToggle != nullptr) TemplateToggle->GetGameObject()->SetActive(false);
    if (!_holdsFreeze) {
        Engine::Time::FreezeTime();
        _holdsFreeze = true;
    }
    if (!_pausedControls && Director->GameControls) {
        Director->GameControls->Pause();
        _pausedControls = true;
    }
    if (TemplateToggle != nullptr) BuildLists();
}

// Reads the side afresh and appends in its list order. TemplateToggle must be set, because
// AddEntry copies it unchecked; OnEnable tests that first.
void MatchUISubstitutions::BuildLists() {
    const RugbyBase::Team& team = *Team;
    // Players on the pitch: one already paired to go off is listed, locked, with the bench.
    for (const Team::RosterPlayer& ref : team.ActivePlayerList) {
        Player* const player = ref.Get();
        if (player == nullptr) continue;
        const bool forward = PlayerPositionExtensions::IsForwardPosition(player->PlayerPosition);
        if (PairTakesOff(team, player)) {
            AddEntry(forward ? SubForwards : SubBacks, *player, false);
        } else {
            AddEntry(forward ? ActiveForwards : ActiveBacks, *player, true);
        }
    }
    // The bench: one already paired to come on is listed, locked, with the pitch, by the place
    // he will take; the others by the place they prefer.
    for (const Team::RosterPlayer& ref : team.SubPlayers) {
        Player* const player = ref.Get();
        if (player == nullptr) continue;
        if (PairBringsOn(team, player)) {
            const bool forward = PlayerPositionExtensions::IsForwardPosition(player->PlayerPosition);
            AddEntry(forward ? ActiveForwards : ActiveBacks, *player, false);
        } else {
            // A bench player without a record counts as a back.
            const bool forward = player->PlayerData &&
                                 PlayerPositionExtensions::IsForwardPosition(player->PlayerData->PreferredPosition);
            AddEntry(forward ? SubForwards : SubBacks, *player, true);
        }
    }
}

void MatchUISubstitutions::AddEntry(Engine::UI::ToggleGroup* const list, Player& player, const bool selectable) {
    if (list == nullptr) return;
    Engine::GameObject* const copy = Engine::UI::Instantiate(TemplateToggle->GetGameObject(), list->GetGameObject());
    auto* const entry = copy != nullptr ? copy->GetComponent<Engine::UI::Toggle>() : nullptr;
    if (entry == nullptr) return;
    const std::string name = FullNameOf(player);
    copy->SetName(name);
    SetEntryText(entry, name);
    // Switched off before it joins the group, so a template left on cannot bring a selection with
    // it.
    entry->SetIsOnWithoutNotify(false);
    entry->SetGroup(list);
    entry->SetInteractable(selectable);
    // Shown last, once its name, group and lock are set.
    copy->SetActive(true);
    _toggleLookup[entry->GetInstanceID()] = PlayerRef(&player);
}

Player* MatchUISubstitutions::PlayerOf(const Engine::UI::Toggle* const entry) const {
    if (entry == nullptr) return nullptr;
    const auto found = _toggleLookup.find(entry->GetInstanceID());
    return found != _toggleLookup.end() ? found->second.Get() : nullptr;
}

Engine::UI::Toggle* MatchUISubstitutions::SelectedEntry(const Engine::UI::ToggleGroup* const list) const {
    if (list == nullptr) return nullptr;
    for (Engine::UI::Toggle* const toggle : list->ActiveToggles()) {
        // Skipping locked entries stops a player already paired from being paired again, even if
        // his toggle is on.
        if (toggle->Interactable() && PlayerOf(toggle) != nullptr) return toggle;
    }
    return nullptr;
}

void MatchUISubstitutions::Swap() {
    SwapLists(ActiveForwards, SubForwards);
    SwapLists(ActiveBacks, SubBacks);
}

void MatchUISubstitutions::SwapLists(Engine::UI::ToggleGroup* const active, Engine::UI::ToggleGroup* const sub) {
    Engine::UI::Toggle* const off = SelectedEntry(active);
    Engine::UI::Toggle* const on = SelectedEntry(sub);
    const auto clear = [active, sub] {
        if (active != nullptr) active->SetAllTogglesOff(false);
        if (sub != nullptr) sub->SetAllTogglesOff(false);
    };
    // No usable selection on either side, yet a locked entry may still be switched on, so both
    // groups are cleared.
    if (off == nullptr && on == nullptr) {
        clear();
        return;
    }
    // One selection alone waits for its partner.
    if (off == nullptr || on == nullptr || !Team) return;
    // Neither can be null: SelectedEntry returns only entries that PlayerOf can resolve.
    Player* const goingOff = PlayerOf(off);
    Player* const comingOn = PlayerOf(on);
    // Leaving player first, arriving player second: PairTakesOff and PairBringsOn read the pair in
    // that order.
    Team->PreparedSubstitutions.emplace_back(PlayerRef(goingOff), PlayerRef(comingOn));
    // Each entry now names the player who will stand in its place.
    SetEntryText(off, FullNameOf(*comingOn));
    SetEntryText(on, FullNameOf(*goingOff));
    off->SetInteractable(false);
    on->SetInteractable(false);
    clear();
}

void MatchUISubstitutions::Close() { GetGameObject()->SetActive(false); }

void MatchUISubstitutions::DestroyEntries(Engine::UI::ToggleGroup* const list) {
    if (list == nullptr) return;
    const Engine::Transform* const parent = list->GetTransform();
    const Engine::GameObject* const templateObject = TemplateToggle != nullptr ? TemplateToggle->GetGameObject() : nullptr;
    // Counting down keeps the remaining indices right even if a child leaves the list during the
    // loop. The template is passed over, as later openings copy it.
    for (int32_t index = parent->ChildCount() - 1; index >= 0; --index) {
        Engine::GameObject* const child = parent->GetChild(index)->GetGameObject();
        if (child == templateObject) continue;
        // Taken out of the group at once: the copy itself goes at the end of the frame.
        if (auto* const toggle = child->GetComponent<Engine::UI::Toggle>()) toggle->SetGroup(nullptr);
        Engine::Destroy(child);
    }
}

void MatchUISubstitutions::OnDisable() {
    // The copies outlive this call until the end of the frame, but the cleared lookup makes
    // PlayerOf return null for them at once.
    for (Engine::UI::ToggleGroup* const list : {ActiveForwards, SubForwards, ActiveBacks, SubBacks}) DestroyEntries(list);
    _toggleLookup.clear();
    Release();
}

void MatchUISubstitutions::OnDestroy() { Release(); }

// Each flag is dropped as its hold is given back, so running from OnDisable and again from
// OnDestroy releases once.
void MatchUISubstitutions::Release() {
    if (_holdsFreeze) {
        Engine::Time::UnfreezeTime();
        _holdsFreeze = false;
    }
    if (_pausedControls) {
        if (Director && Director->GameControls) Director->GameControls->Resume();
        _pausedControls = false;
    }
}

}  // namespace RugbyBase
