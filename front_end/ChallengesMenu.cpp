/*
 * Draws the challenge ladder, starts the match behind a pressed button and shows the completed
 * count on the home menu. Each time the menu is enabled, BuildButtons reads the unlocked stage
 * from the runner's challenge mode and makes one ChallengeButton per list entry. A press goes back
 * through the menu's GoIntoGame, which marks the stage on the mode, has BuildChallengeSetUp turn
 * the ChallengeData into a match record and passes that to the scene loader. The menu has to be
 * created before the home panel, because the panel takes its list from it.
 */
#include "front_end/ChallengesMenu.h"

#include "assembly/MatchAssembly.h"
#include "championship/ChampionshipManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "front_end/FrontEndWidgets.h"
#include "front_end/TournamentRunner.h"
#include "localisation/Localisation.h"
#include "match/MatchData.h"
#include "modes/ChallengeMode.h"
#include "modes/Metrics.h"
#include "players/PlayerAssets.h"
#include "players/PlayerLimits.h"
#include "players/TeamData.h"
#include "presentation/StadiumWeather.h"
#include "saves/SettingsData.h"
#include "shell/MenuNavigation.h"
#include "shell/SceneLoader.h"
#include "shell/ShellWidgets.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace Halyard {

namespace {

using Engine::UI::TextAnchor;
using RugbyBase::MatchData;
using RugbyBase::TeamData;

using FrontEndWidgets::Term;

using FrontEndWidgets::SetText;

}  // namespace

// ---- [Buttons]

int32_t ChallengeButton::CalculateScore(const int32_t tries, const int32_t conversions, const int32_t penalties, const int32_t dropGoals) {
    // The parameters run conversions before penalties, while the initial state in
    // BuildChallengeSetUp lists penalties first. All four are plain integers, so a swapped pair
    // still compiles: one try and one conversion make 7, swapped they make 8.
    return tries * 5 + conversions * 2 + penalties * 3 + dropGoals * 3;
}

// Fills all three views whatever the state is, so that Update only has to switch between them.
void ChallengeButton::PopulateData(const ChallengeData& challenge, const int32_t index, const State state) {
    Index = index;
    _state = state;
    // Positions count from 0 in the list and from 1 on screen.
    const std::string number = std::to_string(index + 1);
    for (const auto* text : {&ActiveNumber, &LockedNumber, &CompletedNumber}) SetText(*text, number);
    const std::string type = Term(challenge.TypeKey);
    for (const auto* text : {&ActiveChallengeType, &LockedChallengeType, &CompletedChallengeType}) SetText(*text, type);
    // Only the active and completed views show the teams; the locked view has no widgets for them.
    ShowTeam(ActiveHome, challenge.HomeTeam.get());
    ShowTeam(CompletedHome, challenge.HomeTeam.get());
    ShowTeam(ActiveAway, challenge.AwayTeam.get());
    ShowTeam(CompletedAway, challenge.AwayTeam.get());
    SetText(ActiveHomeTeamScore, std::to_string(CalculateScore(challenge.HomeTryCount, challenge.HomeConversionCount,
                                                               challenge.HomePenaltyGoalCount, challenge.HomeDropGoalCount)));
    SetText(ActiveAwayTeamScore, std::to_string(CalculateScore(challenge.AwayTryCount, challenge.AwayConversionCount,
                                                               challenge.AwayPenaltyGoalCount, challenge.AwayDropGoalCount)));
    SetText(ActiveInstructions, Term(challenge.DescriptionKey));
    // The difficulty's numeric value is the index into a three-entry array with no bounds check,
    // so the enum and kDifficultyTerms must keep the same order and length.
    const std::string difficulty = Term(kDifficultyTerms[static_cast<size_t>(challenge.Difficulty)]);
    for (const auto* text : {&ActiveDifficulty, &LockedDifficulty, &CompletedDifficulty}) SetText(*text, difficulty);
    // Shows the view for the new state at once instead of waiting for the component's next update.
    Update();
}

void ChallengeButton::Update() {
    const auto show = [](const Engine::Ref<Engine::GameObject>& view, const bool shown) {
        // SetActive is called only on a real change, so a repeated Update with the same state does
        // nothing. A view that is not set is skipped.
        if (Engine::GameObject* const object = view.Get(); object && object->ActiveSelf() != shown) object->SetActive(shown);
    };
    show(ActiveCanvas, _state == State::Unlocked);
    show(LockedCanvas, _state == State::Locked);
    show(CompletedCanvas, _state == State::Completed);
}

void ChallengeButton::ButtonPressed() {
    // Index is the position in the challenge list, not in the menu's _buttons; the two differ once
    // BuildButtons has skipped an empty entry.
    if (MenuChallenges* const menu = Menu.Get()) menu->GoIntoGame(Index);
}

// ---- [Menu]

ChallengeButton::State MenuChallenges::StateFor(const int32_t index, const int32_t unlockedStage) {
    // The unlocked stage is the index of the next challenge to play and so also the number
    // completed. With stage 2, entries 0 and 1 are completed, 2 is unlocked and 3 onwards are
    // locked. When the stage equals the list's length, every entry is completed.
    if (index < unlockedStage) return ChallengeButton::State::Completed;
    return index == unlockedStage ? ChallengeButton::State::Unlocked : ChallengeButton::State::Locked;
}

namespace {

// One button: its three views over one frame.
ChallengeButton* CreateButton(Engine::GameObject* const parent, MenuChallenges* const menu, const float x) {
    // The frame carries the component and is the parent of all three views, so destroying the
    // frame is enough to remove a button.
    Engine::GameObject* const frame = Widgets::Panel(parent, "Challenge", x, 0.0f, 236.0f, 470.0f, Engine::Color(0.02f, 0.08f, 0.05f, 0.9f));
    ChallengeButton* const button = frame->AddComponent<ChallengeButton>();
    button->Menu = Engine::Ref<MenuChallenges>(menu);
    const auto label = [](Engine::GameObject* view, const char* name, const float y, const int32_t size) {
        return Engine::Ref<Engine::UI::Text>(Widgets::Label(view, name, 0.0f, y, 220.0f, "", size, TextAnchor::MiddleCenter));
    };
    // Sets both references of one ShownTeamWidgets; PopulateData fills them with a team later.
    const auto side = [](Engine::GameObject* view, const float y, ShownTeamWidgets& shown) {
        Engine::GameObject* const badge = Widgets::Panel(view, "Badge", -80.0f, y, 50.0f, 50.0f, Engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        shown.Badge = Engine::Ref<Engine::UI::Image>(badge->GetComponent<Engine::UI::Image>());
        shown.Name = Engine::Ref<Engine::UI::Text>(Widgets::Label(view, "Team", 20.0f, y, 130.0f, "", 16, TextAnchor::MiddleLeft));
    };
    const auto view = [frame](const char* name, const Engine::Color colour) {
        return Widgets::Panel(frame, name, 0.0f, 0.0f, 236.0f, 470.0f, colour);
    };

    Engine::GameObject* const active = view("Active", Engine::Color(0.05f, 0.25f, 0.12f, 1.0f));
    button->ActiveCanvas = Engine::Ref<Engine::GameObject>(active);
    button->ActiveNumber = label(active, "Number", 205.0f, 30);
    button->ActiveChallengeType = label(active, "Type", 170.0f, 18);
    side(active, 115.0f, button->ActiveHome);
    side(active, 55.0f, button->ActiveAway);
    button->ActiveHomeTeamScore = Engine::Ref<Engine::UI::Text>(Widgets::Label(active, "Home score", 85.0f, 115.0f, 40.0f, "", 20, TextAnchor::MiddleRight));
    button->ActiveAwayTeamScore = Engine::Ref<Engine::UI::Text>(Widgets::Label(active, "Away score", 85.0f, 55.0f, 40.0f, "", 20, TextAnchor::MiddleRight));
    button->ActiveInstructions = label(active, "Instructions", -40.0f, 15);
    button->ActiveDifficulty = label(active, "Difficulty", -140.0f, 16);
    // The listener keeps a raw pointer to the component. The Play widget sits under the frame that
    // owns that component, so the two go together when BuildButtons destroys the frame.
    Widgets::Button(active, "Play challenge", 0.0f, -195.0f, 190.0f, 48.0f, Term("FrontEnd/Play"), 22)->OnClick.AddListener([button] {
        button->ButtonPressed();
    });

    // This view gets no Widgets::Button, so a locked challenge offers nothing to press.
    Engine::GameObject* const locked = view("Locked", Engine::Color(0.12f, 0.12f, 0.12f, 1.0f));
    button->LockedCanvas = Engine::Ref<Engine::GameObject>(locked);
    button->LockedNumber = label(locked, "Number", 205.0f, 30);
    button->LockedChallengeType = label(locked, "Type", 170.0f, 18);
    Widgets::Label(locked, "Locked", 0.0f, 40.0f, 220.0f, Term("Challenges/Locked"), 22, TextAnchor::MiddleCenter);
    button->LockedDifficulty = label(locked, "Difficulty", -140.0f, 16);

    // Shows the teams but no starting score or instructions. Replay takes the same path as Play,
    // with the same Index.
    Engine::GameObject* const completed = view("Completed", Engine::Color(0.10f, 0.16f, 0.28f, 1.0f));
    button->CompletedCanvas = Engine::Ref<Engine::GameObject>(completed);
    button->CompletedNumber = label(completed, "Number", 205.0f, 30);
    button->CompletedChallengeType = label(completed, "Type", 170.0f, 18);
    side(completed, 115.0f, button->CompletedHome);
    side(completed, 55.0f, button->CompletedAway);
    Widgets::Label(completed, "Completed", 0.0f, -40.0f, 220.0f, Term("Challenges/Completed"), 22, TextAnchor::MiddleCenter);
    button->CompletedDifficulty = label(completed, "Difficulty", -140.0f, 16);
    Widgets::Button(completed, "Replay challenge", 0.0f, -195.0f, 190.0f, 48.0f, Term("Challenges/Replay"), 20)->OnClick.AddListener([button] {
        button->ButtonPressed();
    });
    return button;
}

}  // namespace

void MenuChallenges::BuildButtons() {
    for (const Engine::Ref<ChallengeButton>& button : _buttons) {
        // The old frames must be gone before new ones are laid over the same places, hence the
        // immediate destroy. A reference whose button no longer exists gives null and is skipped.
        if (ChallengeButton* const shown = button.Get()) Engine::DestroyImmediate(shown->GetGameObject());
    }
    _buttons.clear();
    Engine::GameObject* const parent = ButtonParentContainer.Get();
    // Checked after the old buttons are cleared, so a menu without a container or a list ends up
    // empty rather than stale.
    if (!parent || !Challenges) return;
    const TournamentRunner* const runner = Runner.Get();
    const ::ChallengeMode* const mode = runner ? runner->GetChallengeMode() : nullptr;
    // Without a challenge mode the ladder is drawn as unplayed, with the first entry unlocked;
    // pressing it then only logs a warning in GoIntoGame.
    const int32_t unlocked = mode ? mode->SaveData.UnlockedStage : 0;
    const int32_t count = static_cast<int32_t>(Challenges->Challenges.size());
    const float step = 246.0f;
    // Centres the row on the container. Five challenges start at -246 * 4 / 2 = -492 and end at
    // 492, and since a frame is 236 wide, a step of 246 leaves a gap of 10.
    const float first = -step * static_cast<float>(count - 1) / 2.0f;
    for (int32_t i = 0; i < count; ++i) {
        const auto& challenge = Challenges->Challenges[static_cast<size_t>(i)];
        // An empty entry leaves a hole in the row, and the later buttons keep their list
        // positions, which the stage is compared with.
        if (!challenge) continue;
        ChallengeButton* const button = CreateButton(parent, this, first + step * static_cast<float>(i));
        button->PopulateData(*challenge, i, StateFor(i, unlocked));
        _buttons.emplace_back(button);
    }
}

bool MenuChallenges::GoIntoGame(const int32_t challengeDataIndex) {
    TournamentRunner* const runner = Runner.Get();
    ::ChallengeMode* const mode = runner ? runner->GetChallengeMode() : nullptr;
    // The index is tested before it is cast to size_t, where a negative value would become a huge
    // one, and before the entry is read.
    if (!mode || !Challenges || challengeDataIndex < 0 || challengeDataIndex >= static_cast<int32_t>(Challenges->Challenges.size()) ||
        !Challenges->Challenges[static_cast<size_t>(challengeDataIndex)]) {
        Engine::Log::Warning(Engine::Format("Challenge {0} cannot be started: no challenge mode or no such challenge.", challengeDataIndex));
        return false;
    }
    const ChallengeData& challenge = *Challenges->Challenges[static_cast<size_t>(challengeDataIndex)];
    // The mode becomes active and gets its stage before the record is built. Both stay set if a
    // later step fails; the menu test relies on this, as it presses a button with no match scene
    // to load.
    runner->ActivateChallengeMode();
    mode->SetChampStage(challengeDataIndex);
    const std::string name = mode->GetDisplayName();
    const MatchLaunch::GameSetUp setUp = BuildChallengeSetUp(challenge, SettingsData::Instance(), name);
    // An empty Record is the sign of failure, and Error then holds the reason.
    if (!setUp.Record) {
        Engine::Log::Error("The challenge could not be set up: " + setUp.Error);
        return false;
    }
    MatchLaunch::MakeInGameBadges(*setUp.Record);
    const RugbyChampionshipData* const definition = mode->GetRugbySettings();
    // Sent before the loader is looked up, so a start is counted even where no match can be
    // loaded. A mode without a definition is reported with an empty name.
    Metrics::StartGameChallenge(definition ? std::string_view(definition->DisplayName) : std::string_view(), challengeDataIndex);
    SceneLoader* const loader = SceneLoader::Instance();
    if (!loader) {
        Engine::Log::Warning("A challenge match needs the scene loader.");
        return false;
    }
    return loader->OnGoPressed(setUp.Record);
}

// ---- [Match record]

MatchLaunch::GameSetUp BuildChallengeSetUp(const ChallengeData& c, const SettingsData& settings, const std::string& tournamentName) {
    // Each early return leaves Record empty and Error set. The record is built in a local and
    // moved into setUp only at the very end, so a caller never receives a half-filled one.
    MatchLaunch::GameSetUp setUp;
    if (!c.HomeTeam || !c.AwayTeam) {
        setUp.Error = "the challenge has no two teams";
        return setUp;
    }
    // Dressing the teams in a kit and giving them limits both write to the team data, so
    // everything below works on these copies.
    const auto home = std::make_shared<TeamData>(*c.HomeTeam);
    const auto away = std::make_shared<TeamData>(*c.AwayTeam);
    // The kits by the clash rule, as kit select first offers them.
    const MatchLaunch::KitChoice kits = MatchLaunch::FirstKits(*home, *away);
    MatchLaunch::DressInKit(*home, kits.HomeSideAway);
    MatchLaunch::DressInKit(*away, kits.AwaySideAway);
    // The two difficulty enums are matched by number alone, so their values must stay in step.
    const auto difficulty = static_cast<RugbyBase::PlayerAssets::Difficulty>(static_cast<int32_t>(c.Difficulty));
    const bool userAway = c.UserTeam == MatchData::UserTeamSelection::Away;
    // The first pass loads the user's limits, the second the computer's. With the user away, true
    // == true picks away and then false == true picks home; with the user at home, true == false
    // picks home and then false == false picks away. Each side therefore gets exactly one set.
    for (const bool user : {true, false}) {
        const auto limits = RugbyBase::PlayerAssets::LoadLimits(RugbyBase::PlayerAssets::LimitsName(user, difficulty));
        if (!limits) {
            setUp.Error = "the player limits could not be loaded: " + limits.Error();
            return setUp;
        }
        (user == userAway ? away : home)->PlayerLimits = limits.Asset();
    }

    auto record = std::make_shared<RugbyBase::DirectorData>();
    // The profile index comes from the challenge and is used unchecked, so it must stay inside
    // kWeatherProfiles; snow, for example, gives 8.
    const char* const profileName = MatchLaunch::kWeatherProfiles[static_cast<size_t>(c.WeatherProfileIndex())];
    const auto profile = RugbyBase::StadiumWeatherProfile::Load(profileName);
    if (!profile) {
        setUp.Error = std::string("the weather profile '") + profileName + "' could not be loaded: " + profile.Error();
        return setUp;
    }
    // The record gets its own copy of the loaded profile.
    record->WeatherProfile = std::make_shared<RugbyBase::StadiumWeatherProfile>(*profile);
    // Only the camera height and the autoplay options come from the player's settings; the other
    // gameplay options are fixed for challenges.
    record->GameplayOptions.CameraHeight = settings.CameraHeight;
    record->GameplayOptions.GameplayCameraType = RugbyBase::CameraType::GameplayFollowBehind;
    record->GameplayOptions.UserAutoplayOptions = settings.AutoPlaySettings;
    record->GameplayOptions.ExpectedFrameRate = 60;
    record->GameplayOptions.TimeToRecordForReplays = 7;

    auto match = std::make_shared<MatchData>();
    match->HomeTeam = std::make_shared<RugbyBase::TeamDataHandle>(home);
    match->AwayTeam = std::make_shared<RugbyBase::TeamDataHandle>(away);
    match->UserTeam = c.UserTeam;
    match->TournamentName = tournamentName;
    match->Timekeeping = RugbyBase::MatchTimekeepingData::CreateBasedOnMatchTimeRemaining(c.StartTime, c.RemainingTime);
    // The clock divides by these budgets: never below one second.
    const int32_t quarter = std::max(1, match->Timekeeping->NormalRealtimeDurationSeconds / 4);
    // The quarter is a whole-number division: 90 seconds of normal time give 22, and 3 seconds
    // give 0, which the lower limit raises to 1.
    match->Timekeeping->ExtraTimeRealtimeDurationSeconds = quarter;
    match->Timekeeping->SuddenDeathRealtimeDurationSeconds = quarter;
    match->Timekeeping->MatchStartTimeMinutes = c.StartTime;
    match->Progression = std::make_shared<RugbyBase::MatchProgressionData>();
    match->Progression->CanTieEndOfNormalTime = true;
    RugbyBase::MatchInitialState initial;
    initial.State = c.StartingMatchState;
    initial.NormalisedPitchPosition = c.StartingPosition;
    initial.HomeTeamPossession = c.HomeTeamInPossession;
    // The order here is tries, penalties, conversions, drop goals. Two tries and one conversion
    // must be written {2, 0, 1, 0}, worth 12; with the middle pair swapped they would count as 13.
    initial.HomeTeamInitialState = {c.HomeTryCount, c.HomePenaltyGoalCount, c.HomeConversionCount, c.HomeDropGoalCount};
    initial.AwayTeamInitialState = {c.AwayTryCount, c.AwayPenaltyGoalCount, c.AwayConversionCount, c.AwayDropGoalCount};
    match->InitialState = initial;
    record->Match = match;

    record->SceneOptions.IsNight = c.IsNight;
    const std::string& stadium = home->StadiumSceneName;
    // Only the scene name takes the night suffix; the human name below stays the same by day and
    // night.
    record->SceneOptions.StadiumSceneName = c.IsNight ? Engine::Format("{0}_night", stadium) : stadium;
    record->SceneOptions.StadiumHumanName = stadium;
    setUp.Record = std::move(record);
    return setUp;
}

// ---- [Home menu panel]

std::string MainMenuChallenges::CompletedTextFor(const int32_t unlockedStage, const int32_t challengeCount) {
    // The unlocked stage serves as the completed count, by the same rule as StateFor.
    return Engine::Format("{0}/{1}", unlockedStage, challengeCount);
}

// CreateChallengesPanel leaves the text blank, so this has to be called before the count appears.
// Without a mode the count is 0, and without a list the total is 0.
void MainMenuChallenges::Refresh() {
    const TournamentRunner* const runner = Runner.Get();
    const ::ChallengeMode* const mode = runner ? runner->GetChallengeMode() : nullptr;
    const int32_t count = Challenges ? static_cast<int32_t>(Challenges->Challenges.size()) : 0;
    SetText(CompletedText, CompletedTextFor(mode ? mode->SaveData.UnlockedStage : 0, count));
}

// ---- [Building]

MenuChallenges* CreateChallengesMenu(Engine::GameObject* const parent, TournamentRunner* const runner) {
    Engine::GameObject* const root = FrontEndWidgets::Menu(parent, "Challenges menu");
    // Hidden before the component is added, so that OnEnable builds the buttons only when the menu
    // is opened, by which time the runner, container and list are in place.
    root->SetActive(false);
    MenuChallenges* const menu = root->AddComponent<MenuChallenges>();
    menu->Runner = Engine::Ref<TournamentRunner>(runner);
    // Without a runner the menu stays bare: it has no container, so BuildButtons makes nothing.
    if (!runner) return menu;
    Widgets::Label(root, "Title", 0.0f, 290.0f, 900.0f, Term("FrontEnd/Challenges"), 30, TextAnchor::MiddleCenter);
    Engine::GameObject* const container = Widgets::Box(root, "Challenge buttons", 0.0f, 20.0f, 1260.0f, 470.0f)->GetGameObject();
    menu->ButtonParentContainer = Engine::Ref<Engine::GameObject>(container);
    // If the load fails, the menu can still be opened and left, with a title and a Back button but
    // no challenges.
    if (const auto list = ChallengesList::Load("challenges/ChallengesList")) {
        menu->Challenges = list.Asset();
    } else {
        Engine::Log::Error("The challenges could not be loaded: " + list.Error());
    }
    runner->ChallengeMode.HubMenu = Engine::Ref<Engine::GameObject>(root);
    Widgets::Button(root, "Back", -450.0f, -270.0f, 200.0f, 54.0f, Term("FrontEnd/Back"), 22)->OnClick.AddListener([] {
        FrontEndWidgets::NavigateBack();
    });
    return menu;
}

MainMenuChallenges* CreateChallengesPanel(Engine::GameObject* const panel, TournamentRunner* const runner, MenuChallenges* const challengesMenu) {
    MainMenuChallenges* const shown = panel->AddComponent<MainMenuChallenges>();
    shown->Runner = Engine::Ref<TournamentRunner>(runner);
    // Shares the menu's list, so the total on the panel matches the ladder. It is taken once,
    // here; a list given to the menu later would not reach the panel.
    shown->Challenges = challengesMenu ? challengesMenu->Challenges : nullptr;
    Widgets::Label(panel, "Completed label", 0.0f, 90.0f, 270.0f, Term("Challenges/CompletedCount"), 18, TextAnchor::MiddleCenter);
    shown->CompletedText = Engine::Ref<Engine::UI::Text>(Widgets::Label(panel, "Completed", 0.0f, 40.0f, 270.0f, "", 34, TextAnchor::MiddleCenter));
    // The listener holds a raw pointer to the menu, which must live as long as this button. The
    // navigation is looked up at the press, so it need not exist when the panel is built.
    Widgets::Button(panel, "Open challenges", 0.0f, -160.0f, 240.0f, 54.0f, Term("FrontEnd/Play"), 24)->OnClick.AddListener([challengesMenu] {
        MenuNavigation* const navigation = MenuNavigation::Instance();
        if (navigation && challengesMenu) navigation->NavigateForward(challengesMenu->GetGameObject());
    });
    return shown;
}

}  // namespace Halyard
