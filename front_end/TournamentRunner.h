#pragma once
// TournamentRunner: turns the home menu's mode buttons into running modes. Whenever the home
// menu shows, it reloads every mode's saved progress so each panel can show its mode's state;
// a mode button creates the mode from its definition and makes it the one active championship;
// a new or unstarted mode goes through team select to the competition hub, a started one
// straight to the hub; the hub's play button launches the next match; and when the front end
// comes back from a match the hub shows again.
//
// Team id 999 means no team chosen; an opponent id of -1 means none given.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/World.h"

class Career;
class RugbyChampionshipBase;
class RugbyChampionshipData;
class SixNations;
class FourNations;
class LeagueCup;
class WorldCup;
class ChallengeMode;
class PlayNow;

namespace Championship {
class IChampionship;
class IGameStateStore;
}  // namespace Championship
namespace Engine {
class GameObject;
}
namespace RugbyBase {
class TeamList;
}

namespace Halyard {

class EditPlayerButton;
class EnergyController;
class MenuNavigation;

class TournamentRunner : public Engine::Component {
public:
    // One per mode: its definition and the screens it uses.
    struct ButtonSettings {
        std::shared_ptr<const RugbyChampionshipData> TournamentData;
        Engine::Ref<Engine::GameObject> HubMenu;
        Engine::Ref<Engine::GameObject> TeamSelectionMenu;
        Engine::Ref<Engine::GameObject> MainMenuPanel;
    };

    static constexpr int32_t kNoTeam = 999;
    static constexpr int32_t kNoOpponent = -1;

    Engine::Ref<MenuNavigation> FrontEndNavigation;
    Engine::Ref<Engine::GameObject> ChampionshipHub, DefaultTeamSelectionMenu, KitSelectMenu;
    // A competition match needs the energy; without it the popup opens instead of kit select.
    Engine::Ref<EnergyController> Energy;
    Engine::Ref<Engine::GameObject> EnergyPopup;
    std::shared_ptr<const RugbyBase::TeamList> MasterTeamList;
    ButtonSettings SixNationsMode, FourNationsMode, AmericasCupMode, AsianCupMode, PacificCupMode, WorldCupMode, CareerMode,
        PlayNowMode, ChallengeMode;
    // Where the modes save; null: the shell's store.
    Championship::IGameStateStore* Store = nullptr;
    // A positive length replaces the settings' match length (short demonstration and test matches).
    int32_t MatchLengthOverrideSeconds = 0;

    // After every reload of the modes' progress (the home menu's panels read it).
    Engine::Event<> OnTournamentsLoaded;

    static TournamentRunner* Instance() { return _instance->Get(); }

    // Fills the nine settings' definitions from the mode assets (assets/modes/<name>.json, the
    // career's assets/career/Career.json).
    // Gives how many failed to load; each failure is logged naming the asset.
    int32_t LoadDefinitions();

    // ---- [Mode starts]
    void OnStartSixClicked();
    void OnStartFourClicked();
    void OnStartAmericasClicked();
    void OnStartPacificClicked();
    void OnStartAsianClicked();
    void OnStartWorldClicked();
    void OnStartCareerClicked();
    // A new career: its player made in the editor, then (BeginNewCareer) set up, saved and on
    // to the hub, where the contract offers open.
    void StartNewCareer();
    void BeginNewCareer();
    void OnPlayNowClicked();
    void OnModeClicked(const ButtonSettings* modeSettings);
    static void InitializeChampionship(Championship::IChampionship& champ);

    // ---- [Loading]
    void LoadTournaments();
    ::Career* GetCareer() const { return _career.get(); }
    SixNations* GetSixNations() const { return _sixNations.get(); }
    FourNations* GetFourNations() const { return _fourNations.get(); }
    WorldCup* GetWorldCup() const { return _worldCup.get(); }
    LeagueCup* GetAmericasCup() const { return _americasCup.get(); }
    LeagueCup* GetAsianCup() const { return _asianCup.get(); }
    LeagueCup* GetPacificCup() const { return _pacificCup.get(); }
    ::ChallengeMode* GetChallengeMode() const { return _challengeMode.get(); }
    // Makes the challenge mode the active championship (the challenges menu's launch); false
    // without one.
    bool ActivateChallengeMode();
    PlayNow* GetPlayNow() const { return nullptr; }  // made afresh on every click

    // ---- [Navigation]
    void GoToTeamSelect(Engine::GameObject* teamSelectMenu, const RugbyChampionshipData* modeData);
    void GoToHub(Engine::GameObject* hubMenu, bool fromTeamSelect);
    void SetTeamSelected(int32_t teamId, int32_t playNowOpponentTeamId);
    void SetUpAndGoToHub();

    // ---- [Hub]
    void OnTournamentPlayClicked();
    void AdvanceTournament();
    void OnQuitClick();
    // Launches the active championship's next match; false (logged) when it cannot.
    bool GoIntoGame();

    // ---- [Results]
    void OnSceneLoadedEvent(int32_t exitCode);
    void OnWinClicked();
    void OnLoseClicked();
    void OnDrawClicked();
    void OnHomeWinClicked();
    void OnAwayWinClicked();

    // ---- [Career player editing]
    // The home menu's player button: the career player, or the create prompt.
    Engine::Ref<EditPlayerButton> EditProfileButton;
    // Opens the editor on the career's player from anywhere; the championship active before
    // is active again once the edit is confirmed or cancelled.
    void OnEditPlayerClick();
    void EditPlayerConfirm();
    void EditPlayerCancel();
    // Shows the career player (or, without a saved career, the create look) on the button.
    void ShowCareerPlayerButton();

    // ---- [Other]
    void OnNoChampionshipClicked();
    std::string GetTeamName(int32_t id) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RugbyChampionshipBase> CreateMode(const ButtonSettings& settings) const;
    // The mode of those settings, when its save exists and loads: the active championship when
    // that was made from the same definition, else the loaded one, prepared.
    template <class Mode>
    std::shared_ptr<Mode> LoadMode(const ButtonSettings& settings) const;
    template <class Mode>
    void StartMode(const char* text, const ButtonSettings& settings, std::shared_ptr<Mode>& field);
    // Applies a fixed result to the user's fixture: side 0 the user's; the second result
    // (with a conversion) when the fixture cannot end on the first.
    void ApplyFixedResult(bool userTry, bool otherTry, int32_t conversionSide);
    // The career of CareerMode's definition (loaded on first use), its save loaded when there
    // is one; null without a definition.
    std::shared_ptr<Career> LoadOrCreateCareer();
    void RestoreSavedChampionship();

    std::shared_ptr<SixNations> _sixNations;
    std::shared_ptr<FourNations> _fourNations;
    std::shared_ptr<WorldCup> _worldCup;
    std::shared_ptr<LeagueCup> _americasCup, _asianCup, _pacificCup;
    std::shared_ptr<::ChallengeMode> _challengeMode;
    std::shared_ptr<::Career> _career;
    // The active championship to restore after a career player edit.
    std::shared_ptr<Championship::IChampionship> _savedActiveChampionship;
    Engine::ListenerToken _sceneLoaded{};
    static inline Engine::WorldLocal<Engine::Ref<TournamentRunner>> _instance;
};

}  // namespace Halyard
