#pragma once
// MatchUISubstitutions: the plain interface's substitutions screen. Four lists (forwards on the
// pitch, forwards on the bench, backs on the pitch, backs on the bench) built from the user side
// and its pending pairs each time the screen opens; a swap pairs the one selected entry of a
// pitch list with the one of its bench list and appends the pair to the side's
// PreparedSubstitutions. While open, game time stands still (through a freeze token) and the
// game controls are paused; both are given back however the screen closes.
#include <cstdint>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/Director.h"
#include "players/Team.h"

namespace Engine::UI {
class Canvas;
class Toggle;
class ToggleGroup;
}  // namespace Engine::UI

namespace RugbyBase {

class MatchUISubstitutions : public Engine::Component {
public:
    // The canvas sits on the screen's own object: showing it runs the screen's enable work and
    // hiding it the disable work.
    Engine::UI::Canvas* SubstitutionsCanvas = nullptr;
    Engine::Ref<RugbyBase::Team> Team;
    Engine::Ref<RugbyBase::Director> Director;
    Engine::UI::ToggleGroup* ActiveForwards = nullptr;
    Engine::UI::ToggleGroup* SubForwards = nullptr;
    Engine::UI::ToggleGroup* ActiveBacks = nullptr;
    Engine::UI::ToggleGroup* SubBacks = nullptr;
    Engine::UI::Toggle* TemplateToggle = nullptr;

    void SetVisibility(bool visible);
    void Swap();
    void Close();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The player behind an entry, or null.
    Player* PlayerOf(const Engine::UI::Toggle* entry) const;
    int32_t EntryCount() const { return static_cast<int32_t>(_toggleLookup.size()); }
    bool HoldsTimeFreeze() const { return _holdsFreeze; }

private:
    void BuildLists();
    void AddEntry(Engine::UI::ToggleGroup* list, Player& player, bool selectable);
    void SwapLists(Engine::UI::ToggleGroup* active, Engine::UI::ToggleGroup* sub);
    Engine::UI::Toggle* SelectedEntry(const Engine::UI::ToggleGroup* list) const;
    void DestroyEntries(Engine::UI::ToggleGroup* list);
    void Release();

    std::unordered_map<int32_t, PlayerRef> _toggleLookup;
    // The screen's own freeze token and controls pause, so a close without an open gives back
    // nothing it did not take.
    bool _holdsFreeze = false;
    bool _pausedControls = false;
};

}  // namespace RugbyBase
