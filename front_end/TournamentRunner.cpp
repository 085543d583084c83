/*
 * Takes the player from a mode button to a match and back: it loads the mode definitions, creates
 * or resumes a championship, opens team select or the hub, launches the match and books its result
 * on return. The championship manager holds the one active championship, and the steps here fetch
 * it afresh because quitting can clear it midway. A mode's own field shares that object while its
 * mode is active. LoadDefinitions has to run before modes are loaded or clicked, since CreateMode
 * gives null without a definition. A new championship follows one order: teams, SetupChampionship,
 * MatchPrepare, Save, hub.
 */
#include "front_end/TournamentRunner.h"

#include <array>

#include "career/Career.h"
#include "career/CareerAssets.h"
#include "championship/ChampionshipManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/CareerEditor.h"
#include "front_end/Energy.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/MatchLaunch.h"
#include "front_end/TeamSelect.h"
#include "league/Fixture.h"
#include "modes/Metrics.h"
#include "modes/ChallengeMode.h"
#include "modes/LeagueModes.h"
#include "modes/ModeAssets.h"
#include "modes/PlayNow.h"
#include "modes/WorldCup.h"
#include "players/TeamData.h"
#include "players/TeamList.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/ShellCareerServices.h"
#include "shell/ShellServices.h"

namespace Halyard {

namespace {

using Championship::ChampionshipManager;
using Championship::IChampionship;

// Makes the manager the first time it is needed and keeps it across scene loads, so the active
// championship is still there when a match returns to the menus. Code that just wants to look uses
// ChampionshipManager::Instance() instead, which may be null.
ChampionshipManager& Manager() {
    if (ChampionshipManager* const manager = ChampionshipManager::Instance()) return *manager;
    Engine::GameObject* const object = Engine::GameObject::Create("Championship manager");
    Engine::DontDestroyOnLoad(object);
    return *object->AddComponent<ChampionshipManager>();
}

}  // namespace

// ---- [Life]

void TournamentRunner::Awake() {
    // The first live runner becomes the shared instance; a later one leaves it in place but still
    // listens for the menu scene.
    if (!*_instance) *_instance = Engine::Ref<TournamentRunner>(this);
    _sceneLoaded = SceneLoader::EnterMenuSceneEvent().AddListener([this](const int32_t code) { OnSceneLoadedEvent(code); });
}

void TournamentRunner::OnEnable() { LoadTournaments(); }

void TournamentRunner::OnDestroy() {
    // The listener captures this object, so it has to be removed before the runner goes. The
    // shared instance is cleared just when it is this runner, so that destroying a second one does
    // not unset the first.
    SceneLoader::EnterMenuSceneEvent().RemoveListener(_sceneLoaded);
    if (_instance->Get() == this) *_instance = {};
}

// Returns how many definitions failed, the career's included. One failure is logged and does not
// stop the rest; that mode's settings keep what they had, and with no definition its button
// answers with a warning.
int32_t TournamentRunner::LoadDefinitions() {
    struct Named {
        ButtonSettings* Settings;
        const char* Asset;
    };
    const std::array<Named, 8> modes = {{{&SixNationsMode, "modes/SixNations"},
                                         {&FourNationsMode, "modes/FourNations"},
                                         {&AmericasCupMode, "modes/AmericasCup"},
                                         {&PacificCupMode, "modes/PacificCup"},
                                         {&WorldCupMode, "modes/WorldCup"},
                                         {&PlayNowMode, "modes/PlayNow"},
                                         {&ChallengeMode, "modes/Challenges"},
                                         {&AsianCupMode, "modes/AsianCup"}}};
    int32_t failed = 0;
    for (const Named& mode : modes) {
        // No Asian cup is authored yet: its button says so when pressed.
        if (!Engine::Resources::Exists(mode.Asset) && mode.Settings == &AsianCupMode) continue;
        const auto definition = ModeAssets::LoadMode(mode.Asset);
        if (!definition) {
            Engine::Log::Error(std::string("The mode definition '") + mode.Asset + "' could not be loaded: " + definition.Error());
            ++failed;
            continue;
        }
        mode.Settings->TournamentData = definition->Definition;
    }
    if (const auto career = CareerAssets::LoadCareerDefinition("career/Career")) {
        CareerMode.TournamentData = career.Asset();
    } else {
        Engine::Log::Error("The career definition 'career/Career' could not be loaded: " + career.Error());
        ++failed;
    }
    return failed;
}

// Makes a fresh championship from the definition, with its save store attached but nothing loaded
// yet. The store has to be set before FileExists, Load or Save is called on it. Null means there
// is no definition, or that it made something other than a rugby championship.
std::shared_ptr<RugbyChampionshipBase> TournamentRunner::CreateMode(const ButtonSettings& settings) const {
    if (!settings.TournamentData) return nullptr;
    auto mode = std::dynamic_pointer_cast<RugbyChampionshipBase>(settings.TournamentData->CreateChampionship());
    if (mode) mode->SetGameStateStore(Store ? Store : &ShellServices::Store());
    if (auto* const career = dynamic_cast<Career*>(mode.get())) career->SetServices(&ShellCareerServices::Instance());
    return mode;
}

// ---- [Loading]

template <class Mode>
std::shared_ptr<Mode> TournamentRunner::LoadMode(const ButtonSettings& settings) const {
    const std::shared_ptr<RugbyChampionshipBase> created = CreateMode(settings);
    auto mode = std::dynamic_pointer_cast<Mode>(created);
    // A save that is there but does not load stays kept aside by the mode's save slot: the
    // next save of this mode keeps it as ".unreadable" before writing.
    if (!mode || !mode->FileExists() || !mode->Load()) return nullptr;
    // If this mode is already the active championship, that object is returned and the copy just
    // loaded is dropped, so the field and the manager do not hold two diverging states. The
    // definitions are compared as well as the class, because both league cups are LeagueCup
    // objects.
    const ChampionshipManager* const manager = ChampionshipManager::Instance();
    const auto active = manager ? std::dynamic_pointer_cast<Mode>(manager->ActiveChampionship()) : nullptr;
    if (active && active->GetSettings() == settings.TournamentData.get()) return active;
    mode->MatchPrepare();
    return mode;
}

void TournamentRunner::LoadTournaments() {
    // A career made for a player edit and not yet saved stays until a saved one loads.
    if (auto career = LoadMode<::Career>(CareerMode)) _career = std::move(career);
    _sixNations = LoadMode<SixNations>(SixNationsMode);
    _fourNations = LoadMode<FourNations>(FourNationsMode);
    _worldCup = LoadMode<WorldCup>(WorldCupMode);
    // The two league cups are told apart by the definition the active one was made from. The
    // active cup's field takes the active object when its save loads (and keeps its value
    // otherwise); the other cup loads as an inactive one; another active league cup leaves both.
    const IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    const auto* const activeCup = dynamic_cast<const LeagueCup*>(active);
    const bool americasActive = activeCup && activeCup->GetSettings() == AmericasCupMode.TournamentData.get();
    const bool pacificActive = activeCup && activeCup->GetSettings() == PacificCupMode.TournamentData.get();
    if (americasActive) {
        if (auto cup = LoadMode<LeagueCup>(AmericasCupMode)) _americasCup = std::move(cup);
        _pacificCup = LoadMode<LeagueCup>(PacificCupMode);
    } else if (pacificActive) {
        if (auto cup = LoadMode<LeagueCup>(PacificCupMode)) _pacificCup = std::move(cup);
        _americasCup = LoadMode<LeagueCup>(AmericasCupMode);
    } else if (!activeCup) {
        _americasCup = LoadMode<LeagueCup>(AmericasCupMode);
        _pacificCup = LoadMode<LeagueCup>(PacificCupMode);
    }
    // Unlike the other modes, challenge mode is kept even without a save, so ActivateChallengeMode
    // has an object to activate on a first visit. The leading :: picks the class, since the member
    // ChallengeMode holds the button's settings.
    _challengeMode = std::dynamic_pointer_cast<::ChallengeMode>(CreateMode(ChallengeMode));
    if (_challengeMode && _challengeMode->FileExists()) _challengeMode->Load();
    ShowCareerPlayerButton();
    OnTournamentsLoaded.Invoke();
}

// ---- [Mode starts]

bool TournamentRunner::ActivateChallengeMode() {
    if (!_challengeMode) return false;
    Manager().SetActiveChampionship(_challengeMode);
    return true;
}

// Puts a championship into its starting state with no team chosen; the user's team is set later,
// in the tournament modes by SetTeamSelected.
void TournamentRunner::InitializeChampionship(IChampionship& champ) {
    champ.SetDefaults();
    champ.SetChampMode(true);
    champ.SetYourTeamId(kNoTeam);
}

// Chooses the next screen from the save. A career not yet started goes to the player editor; a
// mode with no loaded save, or play now, is reset and goes to team select; a started championship
// resumes at the hub; one loaded but not started goes to team select without a reset.
void TournamentRunner::OnModeClicked(const ButtonSettings* const modeSettings) {
    if (!modeSettings || !modeSettings->TournamentData) {
        Engine::Log::Warning("Definition not found");
        return;
    }
    const std::shared_ptr<RugbyChampionshipBase> mode = CreateMode(*modeSettings);
    if (!mode) {
        Engine::Log::Warning("Definition not found");
        return;
    }
    // The mode becomes active before the branches below, because StartNewCareer and later
    // SetTeamSelected take no championship and work on the active one.
    Manager().SetActiveChampionship(mode);
    const bool playNow = modeSettings == &PlayNowMode;
    // Play now always starts afresh, but reads its save first: the save holds its history.
    const bool loaded = mode->FileExists() && mode->Load();
    if (modeSettings == &CareerMode && !(loaded && mode->HasChampionshipStarted())) {
        // A career has no team select: its player is made, then the club chosen on the hub.
        if (!loaded) InitializeChampionship(*mode);
        StartNewCareer();
    } else if (!loaded || playNow) {
        InitializeChampionship(*mode);
        GoToTeamSelect(modeSettings->TeamSelectionMenu.Get(), modeSettings->TournamentData.get());
    } else if (mode->HasChampionshipStarted()) {
        Engine::Log::Info("Loaded. Your team: " + GetTeamName(mode->GetYourTeamId()));
        // A resumed championship needs its match prepared again before the hub shows it; a new one
        // gets this after team select.
        mode->MatchPrepare();
        GoToHub(modeSettings->HubMenu.Get(), false);
    } else {
        GoToTeamSelect(modeSettings->TeamSelectionMenu.Get(), modeSettings->TournamentData.get());
    }
}

template <class Mode>
void TournamentRunner::StartMode(const char* const text, const ButtonSettings& settings, std::shared_ptr<Mode>& field) {
    Engine::Log::Info(text);
    OnModeClicked(&settings);
    const ChampionshipManager* const manager = ChampionshipManager::Instance();
    // The field is read back from the manager once the click is handled, so it refers to the very
    // object the hub and the match will change.
    field = manager ? std::dynamic_pointer_cast<Mode>(manager->ActiveChampionship()) : nullptr;
}

void TournamentRunner::OnStartSixClicked() { StartMode("Six Nations mode", SixNationsMode, _sixNations); }
void TournamentRunner::OnStartFourClicked() { StartMode("Four Nations mode", FourNationsMode, _fourNations); }
void TournamentRunner::OnStartAmericasClicked() { StartMode("Americas Cup mode", AmericasCupMode, _americasCup); }
void TournamentRunner::OnStartPacificClicked() { StartMode("Pacific Cup mode", PacificCupMode, _pacificCup); }
void TournamentRunner::OnStartAsianClicked() { StartMode("Asian Cup mode", AsianCupMode, _asianCup); }
void TournamentRunner::OnStartWorldClicked() { StartMode("World Cup mode", WorldCupMode, _worldCup); }
void TournamentRunner::OnStartCareerClicked() { StartMode("Career mode", CareerMode, _career); }

void TournamentRunner::StartNewCareer() {
    // The new career's player is made first; confirming him starts the career, and a cancel
    // goes back with nothing started or saved.
    const bool opened = CareerEditPlayer::Open(
        [this] {
            // The edited player is applied first because BeginNewCareer sets the career up and
            // saves it; applied later, the changes would miss that save.
            if (auto* const career = dynamic_cast<::Career*>(FrontEndWidgets::ActiveChampionship())) career->ApplyPlayerChanges();
            BeginNewCareer();
        },
        [this] {
            if (MenuNavigation* const navigation = FrontEndNavigation.Get()) navigation->NavigateBack();
        });
    // When the editor cannot be opened neither callback will run, so the career starts at once
    // with the player as he is.
    if (!opened) BeginNewCareer();
}

void TournamentRunner::BeginNewCareer() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    if (!active) return;
    active->SetupChampionship();
    active->MatchPrepare();
    // A failed save is logged and the career carries on in memory, so the player still reaches the
    // hub.
    if (!active->Save()) Engine::Log::Error("The new career could not be saved.");
    GoToHub(CareerMode.HubMenu.Get(), false);
}
void TournamentRunner::OnPlayNowClicked() {
    Engine::Log::Info("Play Now mode");
    OnModeClicked(&PlayNowMode);
}

// ---- [Navigation]

void TournamentRunner::GoToTeamSelect(Engine::GameObject* menu, const RugbyChampionshipData* const modeData) {
    // A mode without its own team select uses the shared one. If that or the navigation is
    // missing, the player stays on the current menu and a warning is logged.
    if (!menu) menu = DefaultTeamSelectionMenu.Get();
    MenuNavigation* const navigation = FrontEndNavigation.Get();
    if (!menu || !navigation) {
        Engine::Log::Warning("Either the team select menu is null or the navigation script could not be found.");
        return;
    }
    navigation->NavigateForward(menu);
    // Play now's menu has no TeamSelectTournament and keeps its own leagues, so the list is passed
    // to the tournament screen alone. SetTeamList resets the choice and redraws, which replaces
    // whatever the screen showed for an earlier mode.
    if (TeamSelectTournament* const select = menu->GetComponent<TeamSelectTournament>()) select->SetTeamList(modeData);
}

void TournamentRunner::GoToHub(Engine::GameObject* hub, const bool fromTeamSelect) {
    if (!hub) hub = ChampionshipHub.Get();
    MenuNavigation* const navigation = FrontEndNavigation.Get();
    if (!hub || !navigation) {
        Engine::Log::Warning("Either the hub menu is null or the navigation script could not be found.");
        return;
    }
    // Team select is not kept on the menu stack.
    if (fromTeamSelect) {
        navigation->NavigateSideways(hub, true);
    } else {
        navigation->NavigateForward(hub);
    }
}

// Called by both team select screens. In play now the home side's id arrives as teamId, so the
// user plays the home side and the away side is the opponent. The ids are stored before
// SetUpAndGoToHub, which builds the championship around them.
void TournamentRunner::SetTeamSelected(const int32_t teamId, const int32_t playNowOpponentTeamId) {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    if (!active) return;
    active->SetYourTeamId(teamId);
    if (playNowOpponentTeamId != kNoOpponent) active->SetPlayNowOpponentTeamId(playNowOpponentTeamId);
    SetUpAndGoToHub();
}

void TournamentRunner::SetUpAndGoToHub() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    if (!active) return;
    active->SetupChampionship();
    active->MatchPrepare();
    if (!active->Save()) Engine::Log::Error("The championship could not be saved after team select.");
    // A null hub selects the shared ChampionshipHub, and true makes the hub take team select's
    // place, so going back from the hub does not return to it.
    GoToHub(nullptr, true);
}

// ---- [Hub]

void TournamentRunner::OnTournamentPlayClicked() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    if (!active) return;
    // Play now goes straight to the match, with no energy check and no kit select.
    if (dynamic_cast<PlayNow*>(active)) {
        GoIntoGame();
        return;
    }
    if (!active->IsNonMatchStage()) {
        MenuNavigation* const navigation = FrontEndNavigation.Get();
        // Energy is checked before kit select opens. With no energy controller there is no limit;
        // with too little energy the match does not start, whether or not there is a popup to
        // show.
        if (EnergyController* const energy = Energy.Get(); energy && !energy->CanPlayGame()) {
            if (navigation && EnergyPopup) navigation->PopupShow(EnergyPopup.Get());
            return;
        }
        // Kit select sets the match up and launches it; without one the match starts from here.
        if (navigation && KitSelectMenu) {
            navigation->NavigateForward(KitSelectMenu.Get());
        } else {
            GoIntoGame();
        }
        return;
    }
    // A stage without a match has nothing to launch, so play moves the tournament on, and the open
    // menu is refreshed to show the new stage.
    AdvanceTournament();
    if (MenuNavigation* const navigation = FrontEndNavigation.Get()) navigation->RefreshCurrentMenu();
}

void TournamentRunner::AdvanceTournament() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    if (!active) return;
    if (active->HasChampionshipEnded()) {
        // Play on a finished championship closes it: its save is deleted and the menu goes back.
        // The return is needed because OnQuitClick may have released the object that active points
        // to.
        OnQuitClick();
        if (MenuNavigation* const navigation = FrontEndNavigation.Get()) navigation->NavigateBack();
        return;
    }
    Manager().AdvanceTournament();
    // The new stage's match is prepared after the advance, since before it the championship still
    // stands at the old one.
    active->MatchPrepare();
}

void TournamentRunner::OnQuitClick() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    // Without a save there is nothing to delete, and the active championship is left as it is.
    if (!active || !active->FileExists()) return;
    if (!active->Delete()) Engine::Log::Error("The championship's save could not be deleted.");
    // The active championship is cleared before reloading because LoadTournaments keeps an active
    // cup's field when no save loads. After quitting the Americas Cup, no cup is active, both cups
    // are read again, and the Americas field becomes null as its file is gone.
    Manager().SetActiveChampionship(nullptr);
    LoadTournaments();
}

// Returns false with a log entry when there is no championship, no loader or no valid set-up;
// otherwise the result is the scene loader's answer.
bool TournamentRunner::GoIntoGame() {
    auto* const championship = dynamic_cast<RugbyChampionshipBase*>(FrontEndWidgets::ActiveChampionship());
    SceneLoader* const loader = SceneLoader::Instance();
    if (!championship || !loader) {
        Engine::Log::Warning("A match needs an active championship and the scene loader.");
        return false;
    }
    const SettingsData& settings = SettingsData::Instance();
    const MatchLaunch::GameSetUp setUp = MatchLaunch::BuildGameSetUp(*championship, settings, MatchLengthOverrideSeconds);
    if (!setUp.Record) {
        Engine::Log::Error("The match could not be set up: " + setUp.Error);
        return false;
    }
    const RugbyChampionshipData* const definition = championship->GetRugbySettings();
    // The match is counted once its set-up has succeeded, so a failed launch leaves no start in
    // the metrics.
    Metrics::StartGame(definition ? std::string_view(definition->DisplayName) : std::string_view(), settings.DifficultyIndex());
    MatchLaunch::MakeInGameBadges(*setUp.Record);
    return loader->OnGoPressed(setUp.Record);
}

// ---- [Results]

void TournamentRunner::OnSceneLoadedEvent(const int32_t exitCode) {
    // Exit code 1 books a win, 2 a loss and 3 a draw; other codes book nothing. This comes before
    // the active championship is fetched because booking a result advances the tournament and can
    // end it, and then there is no hub to open.
    if (exitCode == 3) OnDrawClicked();
    if (exitCode == 2) OnLoseClicked();
    if (exitCode == 1) OnWinClicked();
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    MenuNavigation* const navigation = FrontEndNavigation.Get();
    if (!active || !navigation || !ChampionshipHub) return;
    if (dynamic_cast<PlayNow*>(active)) return;
    if (dynamic_cast<::ChallengeMode*>(active)) {
        if (ChallengeMode.HubMenu) navigation->NavigateForwardNoFade(ChallengeMode.HubMenu.Get(), false);
        return;
    }
    navigation->NavigateForwardNoFade(ChampionshipHub.Get(), false);
}

// Books a one-try result and advances. Teams[0] is the user and Teams[1] the opponent, whichever
// side is at home, and conversionSide indexes the same pair, so it must be 0 or 1. With no fixture
// for the user nothing is booked and the tournament does not move.
void TournamentRunner::ApplyFixedResult(const bool userTry, const bool otherTry, const int32_t conversionSide) {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    Championship::Fixture* const fixture = active ? active->GetMyFixture() : nullptr;
    if (!fixture) return;
    Championship::MatchYourResult result;
    result.Teams[0].Tries = userTry ? 1 : 0;
    result.Teams[1].Tries = otherTry ? 1 : 0;
    // A refused result is tried once more with a conversion added for conversionSide. For a draw
    // both sides have one try, so if that is refused the user's side, 0, gets the conversion and
    // wins.
    if (!fixture->SetYourMatchResult(result)) {
        result.Teams[static_cast<size_t>(conversionSide)].Conversions = 1;
        fixture->SetYourMatchResult(result);
    }
    AdvanceTournament();
}

void TournamentRunner::OnWinClicked() { ApplyFixedResult(true, false, 0); }
void TournamentRunner::OnLoseClicked() { ApplyFixedResult(false, true, 1); }
void TournamentRunner::OnDrawClicked() { ApplyFixedResult(true, true, 0); }

void TournamentRunner::OnHomeWinClicked() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    const Championship::Fixture* const fixture = active ? active->GetMyFixture() : nullptr;
    // Turns a home win into the user's terms. With the user at home the call is (true, false, 0),
    // a win; with the user away it is (false, true, 1), a loss. Without a fixture the value does
    // not matter, since ApplyFixedResult returns early.
    const bool userAtHome = fixture && fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::First;
    ApplyFixedResult(userAtHome, !userAtHome, userAtHome ? 0 : 1);
}

void TournamentRunner::OnAwayWinClicked() {
    IChampionship* const active = FrontEndWidgets::ActiveChampionship();
    const Championship::Fixture* const fixture = active ? active->GetMyFixture() : nullptr;
    const bool userAtHome = fixture && fixture->YourTeam == Championship::ChampConstants::YourTeamInMatch::First;
    // The mirror of the home win: a user at home gets (false, true, 1), a loss, and a user away
    // gets (true, false, 0), a win.
    ApplyFixedResult(!userAtHome, userAtHome, userAtHome ? 1 : 0);
}

// ---- [Other]

void TournamentRunner::OnNoChampionshipClicked() {
    // The instance is tested first because Manager() would otherwise create a manager just to
    // clear it.
    if (ChampionshipManager::Instance()) Manager().SetActiveChampionship(nullptr);
    Engine::Log::Info("Single Match mode");
}

std::string TournamentRunner::GetTeamName(const int32_t id) const {
    // The master list is asked first and gives the full team name; an id it does not hold, or a
    // missing list, falls back to the championship manager's lookup.
    if (MasterTeamList) {
        if (const auto team = MasterTeamList->FindTeamById(id)) return RugbyBase::TeamDataExtensions::GetFullTeamName(*team);
    }
    return ChampionshipManager::GetTeamName(id);
}

}  // namespace Halyard
