/*
 * Runs the trips between the front end and a match as routines on one long-lived object.
 * OnGoPressed starts GameTransition, which waits for BetterSceneLoader and then listens to the
 * match's Director. When the director ends, OnGameDirectorEnded deals with the result and starts
 * TransitionBack, by way of HoldThenTransitionBack if the match was played out. The dummy match
 * takes a shorter way without that listener: ExitMenuSceneEvent leads to DummyGameTransition and
 * ExitGameSceneEvent to TransitionBack. Matches finished with no championship active go into a
 * history that is loaded once and then kept in memory.
 */
#include "shell/SceneLoader.h"

#include <exception>
#include <utility>

#include "assembly/MatchAssembly.h"
#include "championship/ChampionshipManager.h"
#include "crowd_audio/Crowd.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "league/Fixture.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "match/MatchRules.h"
#include "modes/Metrics.h"
#include "modes/RugbyChampionshipBase.h"
#include "players/Team.h"
#include "players/TeamData.h"
#include "saves/History.h"
#include "saves/SettingsData.h"
#include "shell/BetterSceneLoader.h"
#include "shell/CloudInterface.h"
#include "shell/ShellServices.h"

namespace Halyard {

using RugbyBase::Director;

namespace {

// The loaded flag tells a history not read yet from one that is empty.
struct FrontEndRecord {
    History history;
    bool loaded = false;
};

FrontEndRecord& FrontEndRecordState() {
    static Engine::WorldLocal<FrontEndRecord> record;
    return *record;
}

// Null when there is no manager, no active championship, or one that is not a
// RugbyChampionshipBase.
RugbyChampionshipBase* ActiveRugbyChampionship() {
    Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance();
    if (!manager) return nullptr;
    return dynamic_cast<RugbyChampionshipBase*>(manager->ActiveChampionship().get());
}

}  // namespace

// Invoking this event brings the game back to the front end: the listener added in Awake ends in
// TransitionBack with the given code.
SceneLoader::ChangeSceneEvent& SceneLoader::ExitGameSceneEvent() {
    static Engine::WorldLocal<ChangeSceneEvent> event;
    return *event;
}
// DummyGameTransition raises this after its load; GameTransition does not.
SceneLoader::ChangeSceneEvent& SceneLoader::EnterGameSceneEvent() {
    static Engine::WorldLocal<ChangeSceneEvent> event;
    return *event;
}
// Invoking this starts the dummy match through OnGoPressed(int32_t).
SceneLoader::ChangeSceneEvent& SceneLoader::ExitMenuSceneEvent() {
    static Engine::WorldLocal<ChangeSceneEvent> event;
    return *event;
}
SceneLoader::ChangeSceneEvent& SceneLoader::EnterMenuSceneEvent() {
    static Engine::WorldLocal<ChangeSceneEvent> event;
    return *event;
}

void SceneLoader::Awake() {
    // The first loader stays. A later one asks for its object to be destroyed before it has
    // registered anything, so an exit event is not handled twice.
    if (*_instance) {
        Engine::Destroy(GetGameObject());
        return;
    }
    *_instance = Engine::Ref<SceneLoader>(this);
    if (!_listenersRegistered) {
        _exitGameListener = ExitGameSceneEvent().AddListener([this](const int32_t code) { OnDirectorEnded(code); });
        _exitMenuListener = ExitMenuSceneEvent().AddListener([this](const int32_t code) { OnGoPressed(code); });
        _listenersRegistered = true;
    }
    // The transitions run as routines on this object while scenes are swapped, so it has to
    // outlive the scene it was created in.
    Engine::DontDestroyOnLoad(GetGameObject());
}

void SceneLoader::OnDestroy() {
    // The flag is still false on a duplicate turned away in Awake, which therefore removes no
    // listener.
    if (_listenersRegistered) {
        ExitGameSceneEvent().RemoveListener(_exitGameListener);
        ExitMenuSceneEvent().RemoveListener(_exitMenuListener);
        _listenersRegistered = false;
    }
    // The director's listener captures this, so it must not outlive the loader.
    if (Director* const director = _director.Get()) director->OnDirectorEnded.RemoveListener(_directorListener);
    if (_instance->Get() == this) *_instance = {};
}

// True means that the routine was started, not that the stadium loaded: GameTransition can still
// give up later.
bool SceneLoader::OnGoPressed(std::shared_ptr<RugbyBase::DirectorData> gameSetup) {
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    if (!loader || loader->IsTransitioning() || !gameSetup) return false;
    StartRoutine(GameTransition(std::move(gameSetup)));
    return true;
}

bool SceneLoader::OnGoPressed(int32_t stadiumIndex, const bool night, std::shared_ptr<RugbyBase::DirectorData> gameSetup) {
    const std::vector<std::string>& stadiums = night ? NightStadiums : DayStadiums;
    // An empty list is refused here because the fallback below needs a first stadium. With three
    // stadiums, index 5 or -1 is logged and becomes 0.
    if (!gameSetup || stadiums.empty()) return false;
    if (stadiumIndex < 0 || stadiumIndex >= static_cast<int32_t>(stadiums.size())) {
        Engine::Log::Warning("The live game's stadium " + std::to_string(stadiumIndex) + " is not one of the " +
                             std::to_string(stadiums.size()) + " stadiums; the first is used.");
        stadiumIndex = 0;
    }
    const std::string& scene = stadiums[static_cast<size_t>(stadiumIndex)];
    gameSetup->SceneOptions.IsNight = night;
    gameSetup->SceneOptions.StadiumSceneName = scene;
    gameSetup->SceneOptions.StadiumHumanName = scene;
    return OnGoPressed(std::move(gameSetup));
}

void SceneLoader::OnGoPressed(const int32_t exitCode) {
    RugbyChampionshipBase* const championship = ActiveRugbyChampionship();
    if (!championship) {
        Engine::Log::Warning("The dummy match needs an active championship.");
        return;
    }
    const RugbyChampionshipData* const settings = championship->GetRugbySettings();
    // A championship without settings is reported under an empty name.
    Metrics::StartGame(settings ? std::string_view(settings->DisplayName) : std::string_view(), SettingsData::Instance().Difficulty);
    StartRoutine(DummyGameTransition(exitCode));
}

Engine::Routine SceneLoader::GameTransition(std::shared_ptr<RugbyBase::DirectorData> gameSetup) {
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    if (!loader || !loader->LoadIntoGame(std::move(gameSetup))) co_return;
    while (BetterSceneLoader::Instance() && BetterSceneLoader::Instance()->IsTransitioning()) co_yield Engine::NextFrame;
    // The loader is fetched again because the one from before the wait may no longer exist.
    const BetterSceneLoader* const after = BetterSceneLoader::Instance();
    if (!after || !after->InStadiumScene()) co_return;  // the build failed: the front end is back
    RugbyBase::RootGenerator* const root = RugbyBase::RootGenerator::Instance();
    Director* const director = root ? root->CurrentDirector() : nullptr;
    if (!director) co_return;
    _director = Engine::Ref<Director>(director);
    _directorListener = director->OnDirectorEnded.AddListener([this](const Director::EndCondition end) { OnGameDirectorEnded(end); });
    if (RugbyBase::Crowd* const crowd = RugbyBase::Crowd::Instance()) crowd->OnMatchCreated(director->Match.Get());
}

Engine::Routine SceneLoader::DummyGameTransition(const int32_t exitCode) {
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    if (!loader || !loader->LoadIntoDummyGame({"DummyGame", "InGameMenus"})) co_return;
    while (BetterSceneLoader::Instance() && BetterSceneLoader::Instance()->IsTransitioning()) co_yield Engine::NextFrame;
    EnterGameSceneEvent().Invoke(exitCode);
}

History& SceneLoader::FrontEndHistory() {
    FrontEndRecord& record = FrontEndRecordState();
    if (!record.loaded) {
        record.history.Load(ShellServices::Store(), kFrontEndHistoryName);
        record.loaded = true;
    }
    return record.history;
}

bool SceneLoader::RecordFrontEndMatch(const RugbyBase::Match& match, const bool countTeam) {
    const RugbyBase::TeamRef user = match.UserTeam();
    const RugbyBase::TeamRef computer = match.AITeam();
    const RugbyBase::MatchRules* const rules = match.Rules.Get();
    if (!user || !computer || !rules || !user->TeamData || !computer->TeamData) return false;
    auto fixture = std::make_shared<Championship::Fixture>();
    // Scores are stored by ground, not by user. If the user plays away and loses 14 to 20,
    // YourTeam is Second, HomeTeam holds the computer's id and 20, and AwayTeam the user's id and
    // 14.
    const bool userAtHome = user == match.HomeTeam;
    fixture->Status = static_cast<int32_t>(Championship::FixtureStatus::Played);
    fixture->YourTeam = userAtHome ? Championship::ChampConstants::YourTeamInMatch::First : Championship::ChampConstants::YourTeamInMatch::Second;
    Championship::MatchResultTeam& home = fixture->HomeTeam();
    Championship::MatchResultTeam& away = fixture->AwayTeam();
    const RugbyBase::TeamRef homeTeam = userAtHome ? user : computer;
    const RugbyBase::TeamRef awayTeam = userAtHome ? computer : user;
    home.TeamId = homeTeam->TeamData->TeamId;
    away.TeamId = awayTeam->TeamData->TeamId;
    home.MatchPoints = rules->GetScore(homeTeam);
    away.MatchPoints = rules->GetScore(awayTeam);
    History& history = FrontEndHistory();
    history.AddResult(std::move(fixture));
    // Both saves are tried before either result is looked at, so a failed history save does not
    // keep the statistics from being stored. False can therefore follow a result that was partly
    // saved.
    const bool historySaved = history.Save(ShellServices::Store(), kFrontEndHistoryName);
    LifetimeStats& stats = CloudInterface::GetLifetimeStats();
    if (countTeam) stats.PlayedTeamId(*user->TeamData);
    const bool statsSaved = stats.Save(ShellServices::Store());
    if (!historySaved || !statsSaved) Engine::Log::Error("The match's result could not be saved.");
    return historySaved && statsSaved;
}

void SceneLoader::OnGameDirectorEnded(const Director::EndCondition endCondition) {
    Director* const director = _director.Get();
    // Done before the try block, so no listener or reference to this match is left behind even if
    // handing on the result throws.
    if (director) director->OnDirectorEnded.RemoveListener(_directorListener);
    _director = {};
    // Whatever fails while the result is handed on, the game still returns to the front end.
    try {
        RugbyChampionshipBase* const championship = ActiveRugbyChampionship();
        RugbyBase::Match* const match = director ? director->Match.Get() : nullptr;
        // A match the user left does not reach the championship or the history, though its scores
        // are still reported to analytics below.
        if (endCondition == Director::EndCondition::MatchFinish && championship && match) {
            // A result the user's fixture refuses is not advanced past.
            if (championship->OnUserMatchEnded(match)) {
                if (Championship::ChampionshipManager* const manager = Championship::ChampionshipManager::Instance()) manager->AdvanceTournament();
            } else {
                Engine::Log::Warning("The championship refused the match's result; the tournament is not advanced.");
            }
        }
        if (match && match->UserTeam() && match->AITeam() && match->Rules) {
            const int32_t userScore = match->Rules->GetScore(match->UserTeam());
            const int32_t aiScore = match->Rules->GetScore(match->AITeam());
            const bool quit = endCondition == Director::EndCondition::ManualExit;
            // A match the user left is never a win, whatever the score.
            const bool won = userScore > aiScore && !quit;
            // A draw is not a win either: 12 to 12 gives false, as does 20 to 12 when the user
            // quits.
            Metrics::EndGame(userScore, aiScore, won, quit);
            if (!championship) {
                // A live game's post counts the side it played in the lifetime statistics; the
                // record of the match then must not count it a second time.
                const int32_t gamesBefore = CloudInterface::GetLifetimeStats().GamesPlayed;
                if (match->UserTeam()->TeamData) {
                    CloudInterface::SendScoreForPlayersTeam(won, userScore, *match->UserTeam()->TeamData,
                                                            SettingsData::Instance().FavouriteTeamId);
                }
                const bool posted = CloudInterface::GetLifetimeStats().GamesPlayed != gamesBefore;
                if (endCondition == Director::EndCondition::MatchFinish) RecordFrontEndMatch(*match, !posted);
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The match's result could not be handed on: ") + error.what());
    }
    // A finished match goes through the full-time hold; any other ending skips it.
    StartRoutine(endCondition == Director::EndCondition::MatchFinish ? HoldThenTransitionBack(0) : TransitionBack(0));
}

std::function<bool()>& SceneLoader::FullTimeHold() {
    static Engine::WorldLocal<std::function<bool()>> held;
    return *held;
}

Engine::Routine SceneLoader::HoldThenTransitionBack(const int32_t exitCode) {
    for (;;) {
        // Fetched and asked anew on each pass, so a hold that is replaced or cleared during the
        // wait takes effect on the next frame.
        const std::function<bool()>& hold = FullTimeHold();
        if (!hold || !hold()) break;
        co_yield Engine::NextFrame;
    }
    co_yield TransitionBack(exitCode);
}

Engine::Routine SceneLoader::TransitionBack(const int32_t exitCode) {
    RugbyBase::RootGenerator* const root = RugbyBase::RootGenerator::Instance();
    // The director comes from RootGenerator because OnGameDirectorEnded has already cleared
    // _director, and a dummy match does not set it. Its options are copied before the load is
    // requested, ahead of the front end replacing the match.
    if (Director* const director = root ? root->CurrentDirector() : nullptr; director && director->DirectorData) {
        SettingsData& settings = SettingsData::Instance();
        settings.CameraHeight = director->DirectorData->GameplayOptions.CameraHeight;
        settings.AutoPlaySettings = director->DirectorData->GameplayOptions.UserAutoplayOptions;
        SettingsData::Save(ShellServices::Store());
    }
    BetterSceneLoader* const loader = BetterSceneLoader::Instance();
    // A transition still running (the match ended while it was being shown) is waited for.
    while (loader && BetterSceneLoader::Instance() && loader->IsTransitioning()) co_yield Engine::NextFrame;
    if (!loader || !loader->LoadIntoFrontEnd(BetterSceneLoader::kFrontEndScene, exitCode)) co_return;
    while (BetterSceneLoader::Instance() && BetterSceneLoader::Instance()->IsTransitioning()) co_yield Engine::NextFrame;
    // Raised after the wait for the transition; a refused load ends the routine without it.
    EnterMenuSceneEvent().Invoke(exitCode);
}

// Passes the event's exit code on to EnterMenuSceneEvent, while a match ended by its director
// comes back with 0.
void SceneLoader::OnDirectorEnded(const int32_t exitCode) { StartRoutine(TransitionBack(exitCode)); }

}  // namespace Halyard
