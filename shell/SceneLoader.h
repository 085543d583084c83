#pragma once
// SceneLoader: takes a finished match set-up into the game and brings the game back to the
// front end. At the end of a real match it hands the result to the active championship,
// reports both scores to analytics, posts a live game's score, records the match in the match
// history and the lifetime statistics, copies the in-match camera and assist options back
// into the stored settings and reloads the front end. It owns the four process-wide scene
// events that carry an exit code (0 none, 1 win, 2 loss, 3 draw).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "match/Director.h"

class History;

namespace RugbyBase {
class DirectorData;
class Match;
}  // namespace RugbyBase

namespace Halyard {

class SceneLoader : public Engine::Component {
public:
    using ChangeSceneEvent = Engine::Event<int32_t>;

    // The history of the matches played from the front end's set-up screen (blob "history").
    static constexpr const char* kFrontEndHistoryName = "quickmatch";

    std::vector<std::string> DayStadiums;
    std::vector<std::string> NightStadiums;

    static ChangeSceneEvent& ExitGameSceneEvent();
    static ChangeSceneEvent& EnterGameSceneEvent();
    static ChangeSceneEvent& ExitMenuSceneEvent();
    static ChangeSceneEvent& EnterMenuSceneEvent();

    static SceneLoader* Instance() { return _instance->Get(); }

    // After a match played to its end the return to the front end waits while this answers
    // true (the full-time panel still being read); none: the return starts at once.
    static void SetFullTimeHold(std::function<bool()> held) { FullTimeHold() = std::move(held); }

    // False when the game transition could not start (one is already running).
    bool OnGoPressed(std::shared_ptr<RugbyBase::DirectorData> gameSetup);
    // A live game's launch: the stadium by index, day or night. An index outside the stadium
    // lists falls back to the first stadium (logged).
    bool OnGoPressed(int32_t stadiumIndex, bool night, std::shared_ptr<RugbyBase::DirectorData> gameSetup);
    void OnGoPressed(int32_t exitCode);

    Engine::Routine GameTransition(std::shared_ptr<RugbyBase::DirectorData> gameSetup);
    Engine::Routine DummyGameTransition(int32_t exitCode);
    Engine::Routine TransitionBack(int32_t exitCode);
    void OnGameDirectorEnded(RugbyBase::Director::EndCondition endCondition);
    void OnDirectorEnded(int32_t exitCode);

    // The record of the front end's matches, loaded on first use.
    static History& FrontEndHistory();
    // Records a finished match of the user's side: the front end's history and the lifetime
    // statistics, both saved. A match without a user's side records nothing (false). A live
    // game's post has counted the side in the lifetime statistics already: `countTeam` false
    // leaves it at that.
    static bool RecordFrontEndMatch(const RugbyBase::Match& match, bool countTeam = true);

    void Awake() override;
    void OnDestroy() override;

private:
    static std::function<bool()>& FullTimeHold();
    Engine::Routine HoldThenTransitionBack(int32_t exitCode);
    Engine::Ref<RugbyBase::Director> _director;
    Engine::ListenerToken _directorListener{};
    bool _listenersRegistered = false;
    Engine::ListenerToken _exitGameListener{};
    Engine::ListenerToken _exitMenuListener{};
    static inline Engine::WorldLocal<Engine::Ref<SceneLoader>> _instance;
};

}  // namespace Halyard
