#pragma once
// The kit select screen between a competition's hub and its match. Each showing builds the
// whole match set-up record of the user's next fixture, shows both sides (names, ratings, the
// side the user plays, the area the preview players stand in) in kits that do not clash, and
// lets the user switch either side between its home and away kit: the kit shown is the kit
// worn. The advance button reports the match's start, hands the record to the scene loader
// and, in the career, spends the match's energy.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "front_end/TeamSelect.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Text;
class Toggle;
}  // namespace Engine::UI
namespace RugbyBase {
class DirectorData;
class TeamData;
}  // namespace RugbyBase

namespace Halyard {

class EnergyController;
class IEnergyEconomy;
class TournamentRunner;

class KitSelectTournament final : public Engine::Component {
public:
    // Real seconds of normal time for the settings' match-time choices 0, 1 and 2.
    static constexpr std::array<int32_t, 3> kMatchLengths = {180, 300, 600};
    static constexpr const char* kColourisedShader = "Varnel/PlayerRendering/Kit Colourised";
    static constexpr const char* kNonColourisedShader = "Varnel/PlayerRendering/Kit";

    Engine::Ref<EnergyController> Energy;
    Engine::Ref<TournamentRunner> Runner;
    // One panel per side: name, badge, kit swatches and the preview area.
    ShownTeamWidgets HomeTeam, AwayTeam;
    Engine::Ref<Engine::UI::Text> HomeBackStat, HomeForwardStat, HomeOverallStat, HomePackWeight;
    Engine::Ref<Engine::UI::Text> AwayBackStat, AwayForwardStat, AwayOverallStat, AwayPackWeight;
    Engine::Ref<Engine::GameObject> UserHomeTeamIcon, UserAwayTeamIcon;
    Engine::Ref<Engine::UI::Toggle> HomeHomeShirtToggle, HomeAwayShirtToggle, AwayHomeShirtToggle, AwayAwayShirtToggle;

    void OnEnable() override { Show(); }
    // Builds the record and the panels; false (logged) when there is no match to set up.
    bool Show();
    void SetHomeKit(int32_t away);
    void SetAwayKit(int32_t away);
    // Launches the match; false (logged) when there is none or the scene loader refuses it.
    bool AdvancePressed();

    const std::shared_ptr<RugbyBase::DirectorData>& GameSetup() const { return _gameSetup; }
    bool HomeKitAway() const { return _homeKitAway; }
    bool AwayKitAway() const { return _awayKitAway; }

    // The roster slot a preview model is dressed as: the first of slots 1 to 14 of that build
    // (forward or back), else slot 0.
    static int32_t PreviewRosterSlot(const RugbyBase::TeamData& team, bool forward);

private:
    RugbyBase::TeamData* Side(bool home) const;
    void DressSide(bool home, bool away);
    // Sets a side's kit and its toggles; false while the toggles are being set.
    bool ChooseKit(bool home, int32_t away);
    void ShowPanel(bool home);
    // The preview players of both sides in the kits chosen for them.
    void ShowPreview() const;

    std::shared_ptr<RugbyBase::DirectorData> _gameSetup;
    bool _homeKitAway = false;
    bool _awayKitAway = true;
    bool _settingToggles = false;
};

// The kit select menu (hidden) with its energy indicator.
KitSelectTournament* CreateKitSelectTournament(Engine::GameObject* parent, TournamentRunner* runner, EnergyController* energy);

// The energy controller, the energy popup, kit select and the hub's energy indicator, wired
// into the runner: the hub's play button then goes through the energy check and kit select.
void BuildKitSelectAndEnergy(Engine::GameObject* canvas, TournamentRunner* runner, Engine::GameObject* hub,
                             std::shared_ptr<IEnergyEconomy> economy);

}  // namespace Halyard
