/*
 * Launches a test match from a developer menu and comes back when it ends. Start claims the single
 * launcher slot and prepares one set-up record. OnGoPressed fills that record from the selectors
 * and starts Transition, which waits for the build, resets the director and registers for its end
 * event. That event leads through TransitionBack to the menu scene. The record is kept between
 * launches, so a choice that is skipped leaves the previous value in place.
 */
#include "assembly/TestLoader.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "match/Match.h"
#include "match/StadiumPhysicsRoot.h"
#include "assembly/MatchAssembly.h"
#include "players/TeamData.h"
#include "crowd_audio/Crowd.h"
#include "presentation/StadiumWeather.h"

namespace RugbyBase {

namespace {

// An absent selector counts as off, as does a value other than 1.
bool ShowsOne(const std::optional<DropdownSelector>& selector) { return selector && selector->Value == 1; }

template <size_t N>
int32_t LengthFrom(const std::optional<DropdownSelector>& selector, const std::array<int32_t, N>& lengths) {
    // Clamping keeps the lookup inside the table: with five lengths, a Value of 7 reads entry 4.
    // An absent selector reads entry 0, which is 4800 seconds for normal time.
    const int32_t index = selector ? std::clamp(selector->Value, 0, static_cast<int32_t>(N) - 1) : 0;
    return lengths[static_cast<size_t>(index)];
}

template <size_t N>
void Fill(std::optional<DropdownSelector>& selector, const std::array<const char*, N>& names) {
    // Only the option names are replaced; the selected Value is left alone.
    if (!selector) return;
    selector->Options.assign(names.begin(), names.end());
}

}  // namespace

TestLoaderSettings& TestLoaderSettings::Instance() {
    static Engine::WorldLocal<TestLoaderSettings> settings;
    return *settings;
}

void TestLoader::SetShown(const Engine::Ref<Engine::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

void TestLoader::Start() {
    Engine::Ref<TestLoader>& alreadyGotOne = *_alreadyGotOne;
    // The newest launcher wins. The identity check keeps a launcher already in the slot from
    // destroying its own object.
    if (alreadyGotOne && alreadyGotOne.Get() != this) Engine::Destroy(alreadyGotOne->GetGameObject());
    alreadyGotOne = this;
    Engine::DontDestroyOnLoad(GetGameObject());
    // A root generator that already exists is reused, so the template is instantiated only when
    // there is none.
    if (!RootGenerator::Instance() && RootGeneratorTemplate) {
        if (RootGenerator* const root = RootGeneratorTemplate.Instantiate()) Engine::DontDestroyOnLoad(root->GetGameObject());
    }

    _directorSetup = std::make_shared<DirectorData>();
    auto match = std::make_shared<MatchData>();
    if (Teams.size() >= 2) {
        match->HomeTeam = std::make_shared<TeamDataHandle>(Teams[0]);
        match->AwayTeam = std::make_shared<TeamDataHandle>(Teams[1]);
    }
    // The pointer is shared, not copied, so the lengths written by OnGoPressed land in this same
    // record.
    if (!TimekeepingData.empty()) match->Timekeeping = TimekeepingData[0];
    match->Progression = std::make_shared<MatchProgressionData>();
    _directorSetup->Match = match;
    _directorSetup->GameplayOptions.ExpectedFrameRate = 60;
    _directorSetup->GameplayOptions.TimeToRecordForReplays = 7;
    _directorSetup->WeatherProfile = std::make_shared<StadiumWeatherProfile>();

    for (std::optional<DropdownSelector>* const selector : {&HomeSelector, &AwaySelector}) {
        if (!*selector) continue;
        (*selector)->Options.clear();
        // A null team still gets an empty entry, because OnGoPressed uses the option's position as
        // an index into Teams.
        for (const std::shared_ptr<TeamData>& team : Teams) (*selector)->Options.push_back(team ? team->FullTeamName : "");
    }
    if (AwaySelector && Teams.size() >= 2) AwaySelector->Value = 1;
    if (WeatherSelector) {
        WeatherSelector->Options.clear();
        for (const auto& [name, profile] : WeatherProfiles) WeatherSelector->Options.push_back(name);
    }
    Fill(MatchLengthSelector, kMatchLengthNames);
    Fill(ExtraTimeLengthSelector, kExtraTimeLengthNames);
    Fill(SuddenDeathLengthSelector, kSuddenDeathLengthNames);
    for (std::optional<DropdownSelector>* const selector :
         {&AutoSprintSelector, &AutoTrySelector, &AutoGroundSelector, &CameraHeightSelector, &CameraTypeSelector}) {
        // For the three assists 1 means on, as ShowsOne reads it; for the two camera selectors it
        // is the number later cast to the enum.
        if (*selector) (*selector)->Value = 1;
    }
}

void TestLoader::OnGoPressed() {
    if (!_directorSetup) return;
    MatchData& match = *_directorSetup->Match;
    const auto team = [this](const std::optional<DropdownSelector>& selector) -> std::shared_ptr<TeamData> {
        // An absent selector gives -1, which fails the range check just as index 2 does with two
        // teams. The null result then keeps the side's existing handle.
        const int32_t index = selector ? selector->Value : -1;
        return index >= 0 && index < static_cast<int32_t>(Teams.size()) ? Teams[static_cast<size_t>(index)] : nullptr;
    };
    if (auto home = team(HomeSelector)) match.HomeTeam = std::make_shared<TeamDataHandle>(home);
    if (auto away = team(AwaySelector)) match.AwayTeam = std::make_shared<TeamDataHandle>(away);
    // The && binds before the ?:, so an absent toggle selects Away.
    match.UserTeam = UserHomeSelector && UserHomeSelector->IsOn ? MatchData::UserTeamSelection::Home
                                                               : MatchData::UserTeamSelection::Away;
    GameplayOptions& options = _directorSetup->GameplayOptions;
    if (CameraHeightSelector) options.CameraHeight = static_cast<CameraHeight>(CameraHeightSelector->Value);
    if (CameraTypeSelector) options.GameplayCameraType = static_cast<CameraType>(CameraTypeSelector->Value);
    if (WeatherSelector && !WeatherProfiles.empty()) {
        // The emptiness check above must stay: with no profiles the upper bound would be -1, below
        // the lower bound, which std::clamp does not allow.
        const int32_t index = std::clamp(WeatherSelector->Value, 0, static_cast<int32_t>(WeatherProfiles.size()) - 1);
        _directorSetup->WeatherProfile = WeatherProfiles[static_cast<size_t>(index)].second;
    }
    // Without an authored timekeeping record the lengths go into one of the launcher's own.
    if (!match.Timekeeping) match.Timekeeping = std::make_shared<MatchTimekeepingData>();
    // The same position means different lengths in each table: Value 2 gives 300 seconds here but
    // 180 for extra time and sudden death.
    match.Timekeeping->NormalRealtimeDurationSeconds = LengthFrom(MatchLengthSelector, kMatchLengths);
    match.Timekeeping->ExtraTimeRealtimeDurationSeconds = LengthFrom(ExtraTimeLengthSelector, kExtraTimeLengths);
    match.Timekeeping->SuddenDeathRealtimeDurationSeconds = LengthFrom(SuddenDeathLengthSelector, kSuddenDeathLengths);
    match.Progression->CanTieEndOfNormalTime = CanTieMatchSelector && CanTieMatchSelector->IsOn;
    _directorSetup->DirectorTree = nullptr;
    // Starting from None drops the assists of an earlier launch before the chosen ones are
    // combined.
    GameplayOptions::AutoMode autoplay = GameplayOptions::AutoMode::None;
    if (ShowsOne(AutoSprintSelector)) autoplay = autoplay | GameplayOptions::AutoMode::Sprint;
    if (ShowsOne(AutoTrySelector)) autoplay = autoplay | GameplayOptions::AutoMode::Try;
    if (ShowsOne(AutoGroundSelector)) autoplay = autoplay | GameplayOptions::AutoMode::Ground;
    options.UserAutoplayOptions = autoplay;
    // Text() is null when Value lies outside the options; the scene name then becomes empty and
    // the match is not at night.
    const std::string* const stadium = StadiumSelector ? StadiumSelector->Text() : nullptr;
    _directorSetup->SceneOptions.StadiumSceneName = stadium ? *stadium : std::string();
    // The match is case-sensitive and may fall anywhere in the name.
    _directorSetup->SceneOptions.IsNight = stadium && stadium->find("night") != std::string::npos;
    if (_directorSetup->SceneOptions.IsNight) Engine::Log::Info("Use night shadows");
    SetShown(MenuRoot, false);
    StartRoutine(Transition());
}

Engine::Routine TestLoader::Transition() {
    SetShown(LoadingRoot, true);
    RootGenerator* const root = RootGenerator::Instance();
    // Cleared before LoadMatch, so that the result of an earlier launch cannot end the wait below
    // and a result delivered during the call is not wiped.
    _loaded.reset();
    if (root) root->LoadMatch(_directorSetup, [this](const bool ok) { _loaded = ok; });
    // Wait for the finished build (not only the stadium's director, which exists from the
    // build's first step), so the reset below runs on a complete match.
    while (root && RootGenerator::Instance() && !_loaded) co_yield Engine::NextFrame;
    // A failed build, a missing generator and one that vanished during the wait all end in a null
    // director, and so in the return to the menu.
    Director* const director = _loaded.value_or(false) && RootGenerator::Instance() ? RootGenerator::Instance()->CurrentDirector()
                                                                                     : nullptr;
    if (!director) {
        Engine::Log::Error("The match could not be loaded; back to the menu.");
        SetShown(LoadingRoot, false);
        SetShown(MenuRoot, true);
        co_return;
    }
    // Kept as a Ref because frames pass below; it is tested again before use, whereas the local
    // pointer is not used after the reset.
    _director = director;
    co_yield director->DirectorReset();
    while (!Crowd::Instance()) co_yield Engine::NextFrame;
    SetShown(LoadingRoot, false);
    if (_director) {
        _director->OnDirectorEnded.AddListener(this, &TestLoader::OnDirectorEnded);
        Crowd::Instance()->OnMatchCreated(_director->Match.Get());
    }
}

void TestLoader::OnDirectorEnded(const Director::EndCondition) {
    // Unregistering first means a further end event from this director cannot start a second way
    // back.
    if (_director) _director->OnDirectorEnded.RemoveListener(this, &TestLoader::OnDirectorEnded);
    StartRoutine(TransitionBack());
}

Engine::Routine TestLoader::TransitionBack() {
    co_yield Engine::NextFrame;
    if (LoadingRoot) {
        SetShown(LoadingRoot, true);
        // Gives the loading object a frame on display before the scene load begins.
        co_yield Engine::NextFrame;
    }
    LoadMenuScene();
    // Still reachable after the load because Start marked the launcher's object to outlive scene
    // changes.
    SetShown(LoadingRoot, false);
}

void TestLoader::LoadMenuScene() {
    Engine::SceneManager::LoadScene("TestMenu", Engine::LoadSceneMode::Single);
}

}  // namespace RugbyBase
